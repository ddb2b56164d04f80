// The agent's configuration file: what it reads, what it refuses, and how the password line is
// changed without disturbing the operator's other lines.
#include "AgentConfig.h"
#include "AsUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ostero::vigant;

namespace {

TEST(AgentConfig, ReadsEverySetting) {
    TRemoteSettings settings;
    // A full file with mixed CRLF and LF endings, comments starting with '#' or ';', blanks around
    // a line, and section and setting names in any case. The boolean is written "Yes".
    const TConfigResult result =
        ParseAgentConfig("# the lab's agent\r\n"
                         "[remote]\r\n"
                         "enabled = Yes\n"
                         "  Listen=192.168.1.5:2028  \n"
                         "PasswordHash = $6$salt$hash\n"
                         "KeyFile = /srv/vigant/key.pem\n"
                         "CertificateFile = /srv/vigant/cert.pem\n"
                         "MaxConnections = 8\n"
                         "MaxConnectionsPerAddress = 2\n"
                         "; seconds\n"
                         "IdleTimeout = 90\n"
                         "LoginTimeout = 5\n"
                         "[Power]\n"
                         "RebootCommand = /sbin/shutdown -r +1 \"# remote\"\n"
                         "ShutdownCommand =\n",
                         settings);
    ASSERT_TRUE(result.Ok) << result.Line << ": " << result.Message;
    EXPECT_TRUE(settings.Enabled);
    EXPECT_EQ(settings.Address, "192.168.1.5");
    EXPECT_EQ(settings.Port, 2028);
    EXPECT_EQ(settings.PasswordHash, "$6$salt$hash");
    EXPECT_EQ(settings.KeyFile, "/srv/vigant/key.pem");
    EXPECT_EQ(settings.CertificateFile, "/srv/vigant/cert.pem");
    EXPECT_EQ(settings.MaxConnections, 8);
    EXPECT_EQ(settings.MaxConnectionsPerAddress, 2);
    EXPECT_EQ(settings.IdleTimeoutSeconds, 90);
    EXPECT_EQ(settings.LoginTimeoutSeconds, 5);
    // A '#' inside a value is part of the value, not a comment, and the value's quotes are kept
    // verbatim.
    EXPECT_EQ(settings.RebootCommand, "/sbin/shutdown -r +1 \"# remote\"");
    EXPECT_EQ(settings.ShutdownCommand, "") << "an empty command turns Shutdown off";
}

TEST(AgentConfig, DefaultsAreOffWithTheUsualPortAndPowerCommands) {
    TRemoteSettings settings;
    // Empty text parses successfully and leaves every setting at its default.
    ASSERT_TRUE(ParseAgentConfig("", settings).Ok);
    EXPECT_FALSE(settings.Enabled);
    EXPECT_EQ(settings.Address, "");
    EXPECT_EQ(settings.Port, 2027);
    EXPECT_EQ(settings.RebootCommand, "systemctl reboot");
    EXPECT_EQ(settings.ShutdownCommand, "systemctl poweroff");
}

// Name becomes the test instance's name. Line is the 1-based line the parser must report.
struct TBadConfig {
    const char* Name;
    const char* Text;
    int Line;
    const char* Message;
};

class AgentConfigRefused : public ::testing::TestWithParam<TBadConfig> {};

TEST_P(AgentConfigRefused, WithTheLineAndWhy) {
    TRemoteSettings settings;
    const TConfigResult result = ParseAgentConfig(GetParam().Text, settings);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Line, GetParam().Line);
    EXPECT_EQ(result.Message, GetParam().Message);
}

// An unknown setting is reported in lower case together with its section in lower case, while an
// unknown section is quoted as written. "::1:2027" is refused because an IPv6 address needs
// brackets. 70000 is above the largest port, 65535. A PasswordHash must be a crypt string of the
// yescrypt or SHA-512 kind, so plain text and "$1$" are both refused.
INSTANTIATE_TEST_SUITE_P(
    Files, AgentConfigRefused,
    ::testing::Values(
        TBadConfig{"MisspeltSetting", "[Remote]\nMaxConection = 3\n", 2,
                   "unknown setting 'maxconection' in section [remote]"},
        TBadConfig{"SettingOfAnotherSection", "[Power]\nEnabled = yes\n", 2,
                   "unknown setting 'enabled' in section [power]"},
        TBadConfig{"UnknownSection", "[Remote]\n[Network]\n", 2, "unknown section [Network]"},
        TBadConfig{"SettingBeforeAnySection", "Enabled = yes\n", 1,
                   "a setting before the first section"},
        TBadConfig{"LineWithoutValue", "[Remote]\nEnabled\n", 2, "expected NAME = VALUE"},
        TBadConfig{"NotABoolean", "[Remote]\nEnabled = sometimes\n", 2,
                   "Enabled must be yes or no"},
        TBadConfig{"IPv6WithoutBrackets", "[Remote]\nListen = ::1:2027\n", 2,
                   "Listen must be [ADDRESS:]PORT (an IPv6 address in brackets)"},
        TBadConfig{"PortTooLarge", "[Remote]\nListen = 70000\n", 2,
                   "Listen must be [ADDRESS:]PORT (an IPv6 address in brackets)"},
        TBadConfig{"NoConnectionsAllowed", "[Remote]\nMaxConnections = 0\n", 2,
                   "maxconnections must be a number from 1 to 4096"},
        TBadConfig{"PlainTextPassword", "[Remote]\nPasswordHash = secret\n", 2,
                   "PasswordHash is not a yescrypt or SHA-512 hash; set the password with "
                   "vigantd --set-password"},
        TBadConfig{"WeakHashMethod", "[Remote]\nPasswordHash = $1$abc$def\n", 2,
                   "PasswordHash is not a yescrypt or SHA-512 hash; set the password with "
                   "vigantd --set-password"}),
    [](const ::testing::TestParamInfo<TBadConfig>& info) { return std::string(info.param.Name); });

struct TListenCase {
    const char* Name;
    const char* Text;
    bool Ok;
    const char* Address;
    int Port;
};

class ListenOption : public ::testing::TestWithParam<TListenCase> {};

TEST_P(ListenOption, IsAddressAndPort) {
    // Both outputs start with values that no parse produces, so a refused text can be shown to
    // leave them untouched.
    std::string address = "unchanged";
    int port = -1;
    EXPECT_EQ(ParseListen(GetParam().Text, address, port), GetParam().Ok);
    if (GetParam().Ok) {
        EXPECT_EQ(address, GetParam().Address);
        EXPECT_EQ(port, GetParam().Port);
        // Written back as the agent reads it.
        std::string again;
        int portAgain = -1;
        // FormatListen must give text that ParseListen reads back the same. For "::1" this
        // requires brackets, since an unbracketed IPv6 form is refused.
        ASSERT_TRUE(ParseListen(FormatListen(address, port), again, portAgain))
            << FormatListen(address, port);
        EXPECT_EQ(again, address);
        EXPECT_EQ(portAgain, port);
    } else {
        EXPECT_EQ(address, "unchanged");
    }
}

// Port 0 and host names are accepted. An address with no port, a port with an empty address, empty
// brackets, words and a negative number are all refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, ListenOption,
    ::testing::Values(TListenCase{"PortAlone", "2027", true, "", 2027},
                      TListenCase{"AnyFreePort", "127.0.0.1:0", true, "127.0.0.1", 0},
                      TListenCase{"IPv4", "10.0.0.5:2028", true, "10.0.0.5", 2028},
                      TListenCase{"IPv6", "[::1]:2027", true, "::1", 2027},
                      TListenCase{"Name", "agent.lab:2027", true, "agent.lab", 2027},
                      TListenCase{"NoPort", "10.0.0.5:", false, "", 0},
                      TListenCase{"NoAddress", ":2027", false, "", 0},
                      TListenCase{"EmptyBrackets", "[]:2027", false, "", 0},
                      TListenCase{"Words", "port 2027", false, "", 0},
                      TListenCase{"Negative", "-1", false, "", 0}),
    [](const ::testing::TestParamInfo<TListenCase>& info) { return std::string(info.param.Name); });

TEST(AgentConfig, APasswordLineIsReplacedOrAddedAndNothingElseMoves) {
    // Replaced where it stands, whatever its spelling.
    EXPECT_EQ(SetConfigValue("# lab\n[Remote]\nEnabled = yes\npasswordhash=$6$old\nPort = 1\n",
                             "Remote", "PasswordHash", "$y$new"),
              "# lab\n[Remote]\nEnabled = yes\nPasswordHash = $y$new\nPort = 1\n");
    // Added at the end of its section, before the next one and its comment.
    EXPECT_EQ(SetConfigValue("[Remote]\nEnabled = yes\n\n[Power]\nRebootCommand = true\n", "Remote",
                             "PasswordHash", "$y$new"),
              "[Remote]\nEnabled = yes\nPasswordHash = $y$new\n\n[Power]\nRebootCommand = true\n");
    // The section itself is added when missing.
    EXPECT_EQ(SetConfigValue("[Power]\nRebootCommand = true", "Remote", "PasswordHash", "$y$new"),
              "[Power]\nRebootCommand = true\n\n[Remote]\nPasswordHash = $y$new\n");
    EXPECT_EQ(SetConfigValue("", "Remote", "PasswordHash", "$y$new"),
              "[Remote]\nPasswordHash = $y$new\n");
    // A commented-out line is a comment.
    EXPECT_EQ(SetConfigValue("[Remote]\n# PasswordHash = $6$old\n", "Remote", "PasswordHash", "x"),
              "[Remote]\n# PasswordHash = $6$old\nPasswordHash = x\n");
}

class AgentConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own folder, named from the process id and the test name, so parallel
        // runs do not share files. It is emptied both before the test and after it.
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-agentconfig-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder_);
        std::filesystem::create_directories(Folder_);
        File_ = (Folder_ / "vigant.conf").string();
    }
    void TearDown() override { std::filesystem::remove_all(Folder_); }
    void Write(const std::string& text, mode_t mode) {
        // chmod runs after writing, so the mode is exactly the one given whatever the umask. When
        // the file already exists, the ofstream keeps its old mode.
        std::ofstream(File_) << text;
        ::chmod(File_.c_str(), mode);
    }
    std::string Text() const {
        std::ifstream in(File_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    mode_t Mode() const {
        struct stat info {};
        ::stat(File_.c_str(), &info);
        // Only the permission bits and the setuid, setgid and sticky bits are kept; the file-type
        // bits are dropped.
        return info.st_mode & 07777;
    }
    uid_t Owner() const {
        struct stat info {};
        ::stat(File_.c_str(), &info);
        return info.st_uid;
    }
    std::filesystem::path Folder_;
    std::string File_;
};

TEST_F(AgentConfigFile, AFileOthersMayChangeIsRefused) {
    // 0620 lets the group write, so loading is refused. Read access for the group or others (0644)
    // is allowed.
    Write("[Remote]\nEnabled = yes\n", 0620);
    TRemoteSettings settings;
    std::string error;
    EXPECT_FALSE(LoadAgentConfig(File_, true, settings, error));
    EXPECT_EQ(error, "the configuration file " + File_ +
                         " may be changed by others than root and the agent's user; refused");
    ::chmod(File_.c_str(), 0644);
    EXPECT_TRUE(LoadAgentConfig(File_, true, settings, error)) << error;
    EXPECT_TRUE(settings.Enabled);
}

TEST_F(AgentConfigFile, AMissingFileIsTheDefaultsUnlessItWasNamed) {
    TRemoteSettings settings;
    std::string error;
    // The second argument says whether the file was named. An unnamed missing file gives the
    // defaults; a named one is an error that quotes strerror's text.
    EXPECT_TRUE(LoadAgentConfig(File_, false, settings, error));
    EXPECT_FALSE(settings.Enabled);
    EXPECT_FALSE(LoadAgentConfig(File_, true, settings, error));
    EXPECT_EQ(error, "cannot read the configuration file " + File_ + ": No such file or directory");
}

TEST_F(AgentConfigFile, AnErrorNamesFileAndLine) {
    Write("[Remote]\n\nIdleTimeout = forever\n", 0600);
    TRemoteSettings settings;
    std::string error;
    EXPECT_FALSE(LoadAgentConfig(File_, true, settings, error));
    EXPECT_EQ(error, File_ + ", line 3: idletimeout must be a number from 1 to 86400");
}

TEST_F(AgentConfigFile, TheStoredPasswordIsAHashOthersCannotRead) {
    std::string error;
    // A new file: made for its owner alone.
    ASSERT_TRUE(StorePasswordHash(File_, "$y$first", error)) << error;
    EXPECT_EQ(Text(), "[Remote]\nPasswordHash = $y$first\n");
    // A new file gets 0600. An existing file loses its bits for others, so 0644 becomes 0640,
    // while the group keeps read access.
    EXPECT_EQ(Mode(), 0600u);
    // An existing file keeps its lines and its group's access; others lose theirs.
    Write("# lab\n[Remote]\nEnabled = yes\nPasswordHash = $y$first\n[Power]\nRebootCommand = x\n",
          0644);
    ASSERT_TRUE(StorePasswordHash(File_, "$y$second", error)) << error;
    EXPECT_EQ(
        Text(),
        "# lab\n[Remote]\nEnabled = yes\nPasswordHash = $y$second\n[Power]\nRebootCommand = x\n");
    EXPECT_EQ(Mode(), 0640u);
}

TEST_F(AgentConfigFile, ReadForADialogItTellsWhyItCannotBeShown) {
    TRemoteSettings settings;
    std::string error;
    // Unlike LoadAgentConfig, ReadAgentConfig sorts the outcome into Missing, Invalid, Ok or
    // Unreadable instead of a bare success flag.
    EXPECT_EQ(ReadAgentConfig(File_, settings, error), TConfigRead::Missing);
    EXPECT_FALSE(settings.Enabled);

    Write("[Remote]\nEnabled = maybe\n", 0600);
    EXPECT_EQ(ReadAgentConfig(File_, settings, error), TConfigRead::Invalid);
    EXPECT_EQ(error, File_ + ", line 2: Enabled must be yes or no");

    // The agent refuses a file others may change; a dialog still shows what it holds.
    Write("[Remote]\nEnabled = yes\nListen = 2030\n", 0666);
    // Reset so that Enabled and Port can only come from this read, not from the earlier one.
    settings = {};
    EXPECT_EQ(ReadAgentConfig(File_, settings, error), TConfigRead::Ok) << error;
    EXPECT_TRUE(settings.Enabled);
    EXPECT_EQ(settings.Port, 2030);
    EXPECT_FALSE(LoadAgentConfig(File_, true, settings, error));

    std::filesystem::remove(File_);
    // A directory in the file's place counts as Unreadable, not as Missing.
    std::filesystem::create_directory(File_);
    EXPECT_EQ(ReadAgentConfig(File_, settings, error), TConfigRead::Unreadable);
    EXPECT_EQ(error, "cannot read " + File_ + ": not a regular file");
}

TEST_F(AgentConfigFile, ChangedSettingsKeepEveryOtherLineAndTheFilesOwner) {
    Write("# lab\n[Remote]\nenabled = yes\nListen = 10.0.0.5:2027\n[Power]\nRebootCommand = x\n",
          0644);
    const bool asRoot = ostero::testing::CanActAsOtherUsers();
    // Root changes the file of the agent's user for it.
    if (asRoot) {
        ASSERT_EQ(::chown(File_.c_str(), ostero::testing::kNobody, ostero::testing::kNoGroup), 0);
    }
    std::string error;
    // All three changes go through one call. Enabled is rewritten in place with its spelling
    // corrected. Listen is rewritten with its new port. PasswordHash is added at the end of
    // [Remote], before [Power].
    ASSERT_TRUE(StoreConfigValues(File_,
                                  {{"Remote", "Enabled", "no"},
                                   {"Remote", "Listen", FormatListen("10.0.0.5", 2100)},
                                   {"Remote", "PasswordHash", "$y$new"}},
                                  error))
        << error;
    EXPECT_EQ(Text(), "# lab\n[Remote]\nEnabled = no\nListen = 10.0.0.5:2100\nPasswordHash = "
                      "$y$new\n[Power]\nRebootCommand = x\n");
    EXPECT_EQ(Mode(), 0640u) << "others lose their access to the hash";
    // The owner is only checked when the test could hand the file to nobody first, which requires
    // root.
    if (asRoot) {
        EXPECT_EQ(Owner(), ostero::testing::kNobody);
    }
}

TEST_F(AgentConfigFile, ANewFileIsMadeWithItsFolderForTheOwnerGiven) {
    // Neither "etc" nor "taveric" exists yet; storing must create both folders.
    File_ = (Folder_ / "etc" / "taveric" / "vigant.conf").string();
    const bool asRoot = ostero::testing::CanActAsOtherUsers();
    const TFileOwner owner{asRoot ? ostero::testing::kNobody : ::geteuid(),
                           asRoot ? ostero::testing::kNoGroup : ::getegid()};
    std::string error;
    // The owner passed in is applied to the new file; as root this is nobody, otherwise the test's
    // own user and group.
    ASSERT_TRUE(StoreConfigValues(File_, {{"Remote", "Enabled", "yes"}}, error, owner)) << error;
    EXPECT_EQ(Text(), "[Remote]\nEnabled = yes\n");
    EXPECT_EQ(Mode(), 0600u);
    EXPECT_EQ(Owner(), owner.User);
    // Only the service's own file is made for the service's user.
    EXPECT_EQ(NewConfigFileOwner(File_), std::nullopt);
}

// Who may change the file: whoever may replace it in its folder, or make it when it is missing.
TEST_F(AgentConfigFile, MayBeChangedByWhoeverMayReplaceIt) {
    Write("[Remote]\n", 0644);
    // A path whose folders do not exist yet still counts, since whoever may make them may make the
    // file.
    EXPECT_TRUE(MayChangeFile(File_));
    EXPECT_TRUE(MayChangeFile((Folder_ / "new" / "deeper" / "vigant.conf").string()));
    if (!ostero::testing::CanActAsOtherUsers())
        GTEST_SKIP() << ostero::testing::kNeedsRoot;
    // The folder becomes 0711, so other users may pass through it but may not create or replace
    // files in it.
    std::filesystem::permissions(Folder_, std::filesystem::perms::owner_all |
                                              std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    const std::string file = File_;
    const std::string folder = Folder_.string();
    const std::string own = "/tmp/ostero-agentconfig-nobody-" + std::to_string(::getpid());
    // Nobody may read root's file but not replace it, nor make a file in root's folder; he may
    // make one in a folder of his own.
    EXPECT_EQ(ostero::testing::RunAsNobody([&] {
                  // Each unexpected answer sets its own bit (1, 2 or 4), so a failure shows which
                  // check went wrong; 0 means all three held.
                  return (!MayChangeFile(file) ? 0 : 1) |
                         (!MayChangeFile(folder + "/other.conf") ? 0 : 2) |
                         (MayChangeFile(own + "/vigant.conf") ? 0 : 4);
              }),
              0);
}

} // namespace
