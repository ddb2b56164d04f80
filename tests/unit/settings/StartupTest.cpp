/*
 * Tests the decisions made at start-up. These cover how the first command-line argument picks a
 * start mode, what the joined arguments open when the window is first shown, and how a session
 * language code maps to an index. Against a private registry and temporary folders, they also
 * cover how stored settings, the test result file, help files, the INI help document and the
 * remote variant are found. StartupFiles saves XDG_CONFIG_HOME, points it at a per-test folder and
 * restores it afterwards.
 */
#include "settings/Startup.h"

#include "support/Language.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ostero::app;

namespace {

// The arguments passed in, and the mode and text ParseFirstArgument must return for them.
struct TArgumentCase {
    const char* Name;
    std::vector<std::string> Args;
    TStartMode Mode;
    std::string Text;
};

class FirstArgument : public ::testing::TestWithParam<TArgumentCase> {};

TEST_P(FirstArgument, Dispatch) {
    const auto& c = GetParam();
    const TStartCommand command = ParseFirstArgument(c.Args);
    EXPECT_EQ(command.Mode, c.Mode);
    EXPECT_EQ(command.Text, c.Text);
}

// The table fixes the rules. '/', '-' or nothing may come before CONFIG or CREATEREPORT, the
// keyword ignores case, and ':' or '=' follows it. A SharedMem rest matches regardless of case and
// outer blanks; any other CONFIG rest is upper-cased but not trimmed; a CREATEREPORT rest keeps
// its case. Only the first argument counts, and a doubled slash or an ordinary path starts the
// program interactively.
INSTANTIATE_TEST_SUITE_P(
    Startup, FirstArgument,
    ::testing::Values(
        TArgumentCase{"None", {}, TStartMode::Interactive, ""},
        TArgumentCase{"SlashSharedMem", {"/CONFIG:SharedMem"}, TStartMode::ConfigSharedMem, ""},
        TArgumentCase{"LowerCaseSharedMem", {"/config:sharedmem"}, TStartMode::ConfigSharedMem, ""},
        TArgumentCase{
            "SharedMemWithBlanks", {"-CONFIG: SharedMem  "}, TStartMode::ConfigSharedMem, ""},
        TArgumentCase{"DashRemote", {"-CONFIG=REMOTE"}, TStartMode::ConfigRegistry, "REMOTE"},
        TArgumentCase{"RestUpperCasedUntrimmed",
                      {"/Config:remote x "},
                      TStartMode::ConfigRegistry,
                      "REMOTE X "},
        TArgumentCase{"ConfigAlone", {"CONFIG"}, TStartMode::ConfigRegistry, ""},
        TArgumentCase{"OnlyFirstArgumentCounts",
                      {"report.trp", "/CONFIG:SharedMem"},
                      TStartMode::Interactive,
                      ""},
        TArgumentCase{"TwoSlashes", {"//CONFIG:SharedMem"}, TStartMode::Interactive, ""},
        TArgumentCase{"CreateReportKeepsCase",
                      {"-CREATEREPORT:/srv/Reports/Daily"},
                      TStartMode::CreateReport,
                      "/srv/Reports/Daily"},
        TArgumentCase{"CreateReportLowerCase",
                      {"/createreport=/tmp/out"},
                      TStartMode::CreateReport,
                      "/tmp/out"},
        TArgumentCase{"CreateReportAlone", {"/CREATEREPORT"}, TStartMode::CreateReport, ""},
        TArgumentCase{"ReportPath", {"/home/anna/My Report.trp"}, TStartMode::Interactive, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The arguments are joined with one blank between them and the outer blanks are dropped, so a
// report path that was split at its blanks comes back whole: three pieces give one path with two
// blanks.
TEST(FirstShowing, JoinedArgumentsKeepAPathWithBlanksWhole) {
    const auto action = FirstShowAction({"/home/anna/My", "Reports/pc", "01.trp"});
    EXPECT_EQ(action.Kind, TFirstShowKind::OpenReport);
    EXPECT_EQ(action.ReportPath, "/home/anna/My Reports/pc 01.trp");
    EXPECT_EQ(JoinArguments({"  a", "b  "}), "a b");
}

// ReadTestResults is recognised regardless of case and outer blanks, but only when it is the
// entire joined line. With a leading slash or a second word, the line is opened as a report path
// instead.
TEST(FirstShowing, ReadTestResultsMustBeTheWholeCommandLine) {
    EXPECT_EQ(FirstShowAction({}).Kind, TFirstShowKind::None);
    EXPECT_EQ(FirstShowAction({"ReadTestResults"}).Kind, TFirstShowKind::ReadTestResults);
    EXPECT_EQ(FirstShowAction({" readtestresults "}).Kind, TFirstShowKind::ReadTestResults);
    const auto slashed = FirstShowAction({"/ReadTestResults"});
    EXPECT_EQ(slashed.Kind, TFirstShowKind::OpenReport);
    EXPECT_EQ(slashed.ReportPath, "/ReadTestResults");
    EXPECT_EQ(FirstShowAction({"ReadTestResults", "now"}).Kind, TFirstShowKind::OpenReport);
}

// The language state is reset first, so DefaultLanguage() comes from a fresh state. Codes match
// regardless of case, and an unknown, empty or null code falls back to that default.
TEST(SessionLanguage, CodeIgnoresCaseAndFallsBackToTheDefault) {
    ostero::support::ResetLanguageState();
    EXPECT_EQ(SessionLanguageIndex("fr"), 3);
    EXPECT_EQ(SessionLanguageIndex("PL"), 7);
    EXPECT_EQ(SessionLanguageIndex("XX"), ostero::support::DefaultLanguage());
    EXPECT_EQ(SessionLanguageIndex(""), ostero::support::DefaultLanguage());
    EXPECT_EQ(SessionLanguageIndex(nullptr), ostero::support::DefaultLanguage());
}

// A private registry and folders for each test.
class StartupFiles : public ::testing::Test {
protected:
    // The test name is added to the process id in the folder name, so every test of the fixture
    // gets its own tree.
    void SetUp() override {
        Root_ = fs::temp_directory_path() /
                ("ostero-startup-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "config");
        // The earlier value, or the fact that there was none, is kept so TearDown can restore
        // exactly what was there before.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        OldConfig_ = old ? old : "";
        HadConfig_ = old != nullptr;
        ::setenv("XDG_CONFIG_HOME", (Root_ / "config").c_str(), 1);
        ostero::support::ResetLanguageState();
    }
    // Puts back the saved XDG_CONFIG_HOME, or unsets it if it was unset, and then deletes the
    // test's tree.
    void TearDown() override {
        if (HadConfig_)
            ::setenv("XDG_CONFIG_HOME", OldConfig_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(Root_);
    }
    // Writes one string value into the current-user hive of the private registry and fails if the
    // write fails.
    void Write(const char* key, const char* name, const std::string& value) {
        ASSERT_TRUE(ostero::platform::Platform().RegWriteString(
            ostero::platform::TRegistryHive::CurrentUser, key, name, value));
    }
    // Creates the parent folders and a one-byte file, which is enough for the existence checks of
    // the help and library lookups.
    void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    fs::path Root_;
    std::string OldConfig_;
    bool HadConfig_ = false;
};

// Stored values have the form "name;value" and the second field is taken. A trailing ';' is
// ignored and surrounding double quotes are removed, as the Port and Timeout values show.
TEST_F(StartupFiles, RegistrySettingsTakeField2) {
    Write(kSettingsKey, "Language", "Language;English");
    Write(kRemoteSettingsKey, "Port", "Port;2030;");
    Write(kRemoteSettingsKey, "Timeout [ms]", "\"T\";\"7000\"");
    Write(kSensorLoggerKey, "Logfile", "Logfile;/var/log/sensors.log");
    TSettings settings;
    EXPECT_EQ(ReadRegistrySettings(settings), 1); // English differs from "no language yet"
    EXPECT_EQ(settings.RemotePort, 2030);
    EXPECT_EQ(settings.QueryTimeout, 7000);
    EXPECT_EQ(settings.SensorLogFile, "/var/log/sensors.log");
}

// An empty, non-numeric or missing second field leaves that setting as it was, and no usable
// language gives -1.
TEST_F(StartupFiles, EmptyOrBadFieldsKeepTheSettings) {
    Write(kSettingsKey, "Language", "Language;");
    Write(kRemoteSettingsKey, "Port", "Port;");
    Write(kRemoteSettingsKey, "Timeout [ms]", "Timeout;12abc");
    Write(kSensorLoggerKey, "Logfile", "Logfile");
    TSettings settings;
    settings.SensorLogFile = "/kept";
    EXPECT_EQ(ReadRegistrySettings(settings), -1);
    // 2027 and 5000 are the values of a freshly built TSettings, left untouched.
    EXPECT_EQ(settings.RemotePort, 2027);
    EXPECT_EQ(settings.QueryTimeout, 5000);
    EXPECT_EQ(settings.SensorLogFile, "/kept");
}

// The stored bytes are compared with the language names to give index 3, the same index
// SessionLanguageIndex gives for "fr".
TEST_F(StartupFiles, LanguageNameMatchesWithoutRegardToCase) {
    Write(kSettingsKey, "Language",
          "x;fran\xC3\xA7"
          "ais"); // UTF-8 in the registry file
    TSettings settings;
    EXPECT_EQ(ReadRegistrySettings(settings), 3);
    // An unknown language name gives -1 even after a good name was read by an earlier call.
    Write(kSettingsKey, "Language", "x;Klingon");
    EXPECT_EQ(ReadRegistrySettings(settings), -1);
}

TEST_F(StartupFiles, WithoutALanguageValueTheAutomaticLanguageApplies) {
    TSettings settings;
    // No settings key at all, then a key without the value: the automatic language is asked for
    // unless it is the current one; at start (-1) nothing is.
    EXPECT_EQ(ReadRegistrySettings(settings, 5), 5);
    EXPECT_EQ(ReadRegistrySettings(settings), -1);
    // A port alone under the remote key still leaves the language value missing, so the result is
    // the same as with no key at all.
    Write(kRemoteSettingsKey, "Port", "Port;2030");
    EXPECT_EQ(ReadRegistrySettings(settings, 5), 5);
    EXPECT_EQ(ReadRegistrySettings(settings, ostero::support::kNoLanguage), -1);
    // A stored language wins over the automatic one.
    Write(kSettingsKey, "Language", "Language;Polski");
    // 7 is the index SessionLanguageIndex gives for "PL".
    EXPECT_EQ(ReadRegistrySettings(settings, 5), 7);
}

// Unlike the settings values, the result file name is not split at ';': the whole stored string is
// returned.
TEST_F(StartupFiles, TestResultFileIsTheWholeString) {
    Write(kHardwareTestKey, "ResultFileName", "/home/t/TestResults.trp;x");
    EXPECT_EQ(ReadTestResultFile(), "/home/t/TestResults.trp;x");
}

// Each Touch adds a better candidate and the choice moves to it. That gives the order: code .html,
// plain .html, code .chm, plain .chm, code .hlp, plain .hlp, where "code" is the program path, '_'
// and the language code. With none of these files present, the result is empty.
TEST_F(StartupFiles, HelpFileCandidatesInOrder) {
    const std::string program = (Root_ / "Ostero" / "ostero").string();
    EXPECT_EQ(SelectHelpFile(program, "FR"), "");
    Touch(Root_ / "Ostero" / "ostero.hlp");
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + ".hlp");
    Touch(Root_ / "Ostero" / "ostero_FR.hlp");
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + "_FR.hlp");
    Touch(Root_ / "Ostero" / "ostero.chm");
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + ".chm");
    Touch(Root_ / "Ostero" / "ostero_FR.chm");
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + "_FR.chm");
    // Without a language module the code is empty: base + "_" + ".chm" comes first.
    Touch(Root_ / "Ostero" / "ostero_.chm");
    EXPECT_EQ(SelectHelpFile(program, ""), program + "_.chm");
    // The HTML document a browser opens at a topic goes before both.
    Touch(Root_ / "Ostero" / "ostero.html");
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + ".html");
    EXPECT_EQ(SelectHelpFile(program, ""), program + ".html");
    Touch(Root_ / "Ostero" / "ostero_DE.html");
    EXPECT_EQ(SelectHelpFile(program, "DE"), program + "_DE.html");
    // FR has no HTML file of its own, so it falls back to the plain one even though the FR .chm
    // exists.
    EXPECT_EQ(SelectHelpFile(program, "FR"), program + ".html");
}

// The INI is written with CRLF line ends and with blanks around '=' on the language key.
// HelpFile.<code> wins and plain HelpFile is the fallback. A named document that does not exist,
// or a missing INI, gives an empty string.
TEST_F(StartupFiles, HelpDocumentFromTheIniFile) {
    const fs::path ini = Root_ / "Ostero" / "ostero.INI";
    Touch(Root_ / "docs" / "manual_fr.pdf");
    Touch(Root_ / "docs" / "manual.pdf");
    fs::create_directories(ini.parent_path());
    std::ofstream(ini) << "[Program]\r\nHelpFile.FR = "
                       << (Root_ / "docs" / "manual_fr.pdf").string()
                       << "\r\nHelpFile=" << (Root_ / "docs" / "manual.pdf").string() << "\r\n";
    EXPECT_EQ(ReadHelpDocument(ini.string(), "FR"), (Root_ / "docs" / "manual_fr.pdf").string());
    EXPECT_EQ(ReadHelpDocument(ini.string(), "DE"), (Root_ / "docs" / "manual.pdf").string());
    fs::remove(Root_ / "docs" / "manual.pdf");
    EXPECT_EQ(ReadHelpDocument(ini.string(), "DE"), "");
    EXPECT_EQ(ReadHelpDocument((Root_ / "missing.INI").string(), "DE"), "");
    // IniFilePath replaces the extension of the last path component with .INI, or appends it when
    // there is none; the dot in a folder name does not count.
    EXPECT_EQ(IniFilePath("/opt/Ostero/ostero"), "/opt/Ostero/ostero.INI");
    EXPECT_EQ(IniFilePath("/opt/v1.2/ostero.bin"), "/opt/v1.2/ostero.INI");
}

// The remote variant is recognised by TAV_REM.so in the given folder; the folder is passed with a
// trailing '/'.
TEST_F(StartupFiles, RemoteVariantByTheLibraryBesideTheProgram) {
    const fs::path folder = Root_ / "Ostero";
    fs::create_directories(folder);
    EXPECT_FALSE(IsRemoteVariant(folder.string() + "/"));
    Touch(folder / "TAV_REM.so");
    EXPECT_TRUE(IsRemoteVariant(folder.string() + "/"));
    EXPECT_EQ(ApplicationTitle(true), "Taveric Ostero Remote");
    EXPECT_EQ(ApplicationTitle(false), "Taveric Ostero");
}

} // namespace
