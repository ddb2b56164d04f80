// The agent's side of remote connections, without the network: authentication before anything
// else, module numbers of each connection's own, and the commands that act on the host.
#include "RemoteSession.h"
#include "AgentServer.h"
#include "ModuleHost.h"
#include "PasswordHash.h"

#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace ostero::vigant;
using ostero::support::ScrambleText;

namespace {

// Each test runs against a fresh server and access settings, but the password hash is made once
// for the whole suite and shared through Hash_.
class RemoteSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The hash is of the UTF-8 bytes, while logins below send the viewer's single-byte
        // Windows-1252 text, so a successful login shows the session converting that text before
        // matching.
        Hash_ = MakePasswordHash("s3cret\xC3\xA9", error); // typed as UTF-8 at the agent
        ASSERT_FALSE(Hash_.empty()) << error;
    }
    void SetUp() override {
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        Server_ = std::make_unique<TAgentServer>(std::string(stage) + "/Shared");
        TRemoteSettings settings;
        settings.PasswordHash = Hash_;
        // An empty ShutdownCommand turns shutdown off; the power test expects the refusal that
        // follows from it.
        settings.RebootCommand = "reboot-now";
        settings.ShutdownCommand = "";
        Access_ = std::make_unique<TRemoteAccess>(settings, std::string());
        // RunCommand only records the command in Ran_; an empty result means success, so
        // "reboot-now" succeeds and any other command reports a failure text.
        Access_->RunCommand = [this](const std::string& command) {
            Ran_.push_back(command);
            return command == "reboot-now" ? std::string()
                                           : std::string("ended with exit status 3");
        };
        // The returned text comes back to the viewer as a host message ("E: ").
        Access_->StartRemoteDesktop = [] { return std::string("No remote desktop server here."); };
    }
    // Sessions made here share one server and its modules, but each has its own login state and
    // its own module numbers.
    std::unique_ptr<TRemoteSession> Session(const std::string& peer = "10.0.0.2") {
        return std::make_unique<TRemoteSession>(*Server_, *Access_, peer);
    }
    // The viewer sends its Windows-1252 text scrambled.
    static std::string Login(const std::string& ansiPassword) {
        // ScrambleText is applied to the ANSI text before it goes after "AUTHENTICATE:".
        return "AUTHENTICATE:" + ScrambleText(ansiPassword);
    }
    // "E: " marks host messages and "A: " ordinary answers, so one string comparison checks both
    // the kind and the text.
    static std::string Say(const TRemoteSession::TReply& reply) {
        return (reply.HostMessage ? "E: " : "A: ") + reply.Text;
    }

    static inline std::string Hash_;
    std::unique_ptr<TAgentServer> Server_;
    std::unique_ptr<TRemoteAccess> Access_;
    std::vector<std::string> Ran_;
};

// Known, power and unknown commands alike get the same refusal before a login.
TEST_F(RemoteSessionTest, NothingIsAnsweredBeforeTheRightPassword) {
    auto session = Session();
    for (const char* command : {"GetComputerName", "InitializeDLL:DevSurvey.dll", "Overview:",
                                "ENUMVIGANT:1;2", "Reboot", "EnableRemoteDesktop", "nonsense"})
        EXPECT_EQ(Say(session->Execute(command)),
                  "E: Authentication required: send AUTHENTICATE first.")
            << command;
    // Without the last character the password does not match, and the session stays closed.
    EXPECT_EQ(Say(session->Execute(Login("s3cret"))), "A: Password is invalid");
    EXPECT_EQ(Say(session->Execute("GetComputerName")),
              "E: Authentication required: send AUTHENTICATE first.");
    EXPECT_EQ(Say(session->Execute(Login("s3cret\xE9"))), "A: OK");
    EXPECT_TRUE(session->Authenticated());
    EXPECT_EQ(Say(session->Execute("GetComputerName")),
              "A: " + ostero::platform::Platform().ComputerName());
    // A wrong password later ends what the right one opened.
    EXPECT_EQ(Say(session->Execute(Login("guess"))), "A: Password is invalid");
    EXPECT_EQ(Say(session->Execute("GetComputerName")),
              "E: Authentication required: send AUTHENTICATE first.");
    // No power command ever reached RunCommand, because "Reboot" was refused before the login.
    EXPECT_TRUE(Ran_.empty());
}

TEST_F(RemoteSessionTest, WithoutAPasswordSetEveryLoginIsRefusedWithTheReason) {
    // Default settings carry no password hash, so even an empty password is refused, and the reply
    // points to setting one.
    TRemoteAccess open(TRemoteSettings{}, std::string());
    TRemoteSession session(*Server_, open, "10.0.0.2");
    EXPECT_EQ(Say(session.Execute(Login(""))),
              "E: Remote access is not set up on this host: it has no password (vigantd "
              "--set-password).");
    EXPECT_FALSE(session.Authenticated());
}

TEST_F(RemoteSessionTest, ModuleNumbersAndUsesBelongToTheirConnection) {
    auto first = Session("10.0.0.2");
    auto second = Session("10.0.0.3");
    ASSERT_EQ(Say(first->Execute(Login("s3cret\xE9"))), "A: OK");
    ASSERT_EQ(Say(second->Execute(Login("s3cret\xE9"))), "A: OK");
    // Each connection numbers the modules in the order it asked for them.
    ASSERT_EQ(Say(first->Execute("InitializeDLL:DevSurvey.dll")), "A: 0");
    ASSERT_EQ(Say(first->Execute("InitializeDLL:SysFacts.dll")), "A: 1");
    ASSERT_EQ(Say(second->Execute("InitializeDLL:SysFacts.dll")), "A: 0");
    const std::string hardwareRoot = first->Execute("ENUMROOTINFOS:0;0;0").Text;
    const std::string systemRoot = first->Execute("ENUMROOTINFOS:1;0;0").Text;
    EXPECT_NE(hardwareRoot, systemRoot);
    // The second connection's module 0 is SysFacts.dll, the first connection's module 1, so both
    // give the same root text.
    EXPECT_EQ(second->Execute("ENUMROOTINFOS:0;0;0").Text, systemRoot);
    EXPECT_EQ(Say(second->Execute("ENUMROOTINFOS:1;0;0")), "A: Module 1 is not initialised");
    // Batches of sub entries take the connection's own module numbers too, and give the lines
    // the line-by-line questions give.
    std::string lineByLine;
    // Builds the expected batch by joining the line-by-line answers with "\n", up to and including
    // the line whose field 4 is not "1".
    for (int index = 0; index < 4096; ++index) {
        const std::string line = second->Execute("ENUMSUBINFOS:0;0;" + std::to_string(index)).Text;
        lineByLine += line + "\n";
        if (ostero::support::GetSeparatedField(line, 4) != "1")
            break;
    }
    EXPECT_EQ(second->Execute("ENUMSUBINFOLINES:0;0;0").Text, lineByLine);

    // The second connection can give back only its own use; the first keeps enumerating.
    ostero::vigant::TModuleHost& modules = Server_->Modules();
    // The second connection holds only one module, so its number 1 names nothing.
    EXPECT_EQ(Say(second->Execute("DESTROYDLL:1")), "A: Module 1 is not initialised");
    EXPECT_EQ(Say(second->Execute("DESTROYDLL:0")), "A: OK");
    // A released number stays released: asking again reports it as not initialised.
    EXPECT_EQ(Say(second->Execute("DESTROYDLL:0")), "A: Module 0 is not initialised");
    EXPECT_EQ(first->Execute("ENUMROOTINFOS:1;0;0").Text, systemRoot);
    EXPECT_EQ(first->Execute("ENUMSUBINFOS:1;0;0").HostMessage, false);
    // UsesOf counts uses per module of the host, not per connection: DevSurvey.dll (0) and
    // SysFacts.dll (1) are now each held once, by the first connection.
    EXPECT_EQ(modules.UsesOf(0), 1);
    EXPECT_EQ(modules.UsesOf(1), 1);

    // A connection that goes gives back what it held; the modules stay for everyone else.
    ASSERT_EQ(Say(second->Execute("InitializeDLL:DevSurvey.dll")), "A: 1");
    EXPECT_EQ(modules.UsesOf(0), 2);
    // Destroying the first session gives back both of its uses: DevSurvey.dll drops to 1 and
    // SysFacts.dll to 0.
    first.reset();
    EXPECT_EQ(modules.UsesOf(0), 1);
    EXPECT_EQ(modules.UsesOf(1), 0);
    // The second connection's module 1 is DevSurvey.dll, so its root matches the first
    // connection's module 0.
    EXPECT_EQ(second->Execute("ENUMROOTINFOS:1;0;0").Text, hardwareRoot);
}

TEST_F(RemoteSessionTest, PowerCommandsRunAsConfiguredAndSayWhyTheyFailed) {
    auto session = Session();
    ASSERT_EQ(Say(session->Execute(Login("s3cret\xE9"))), "A: OK");
    // The configured reboot command runs, and its empty result is answered "OK".
    EXPECT_EQ(Say(session->Execute("Reboot")), "A: OK");
    EXPECT_EQ(Say(session->Execute("Shutdown")),
              "E: Shutdown is turned off in the agent's configuration.");
    // A failed remote-desktop start passes its own reason to the viewer.
    EXPECT_EQ(Say(session->Execute("EnableRemoteDesktop")), "E: No remote desktop server here.");
    // Only the reboot ran; the turned-off shutdown never reached RunCommand.
    EXPECT_EQ(Ran_, std::vector<std::string>{"reboot-now"});
}

TEST_F(RemoteSessionTest, ANewPasswordStoredInTheFileCountsAtTheNextLogin) {
    // The process id in the folder name keeps test processes running side by side from sharing a
    // configuration file.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ostero-newpassword-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "vigant.conf").string();
    std::string error;
    ASSERT_TRUE(StorePasswordHash(file, Hash_, error)) << error;
    TRemoteSettings settings;
    ASSERT_TRUE(LoadAgentConfig(file, true, settings, error)) << error;
    // The access knows the file it was loaded from, so a hash stored there later takes effect at
    // the next login of the same session, as the three logins below show.
    TRemoteAccess access(settings, file);
    TRemoteSession session(*Server_, access, "10.0.0.2");
    EXPECT_EQ(Say(session.Execute(Login("s3cret\xE9"))), "A: OK");
    ASSERT_TRUE(StorePasswordHash(file, MakePasswordHash("changed", error), error)) << error;
    EXPECT_EQ(Say(session.Execute(Login("s3cret\xE9"))), "A: Password is invalid");
    EXPECT_EQ(Say(session.Execute(Login("changed"))), "A: OK");
    std::filesystem::remove_all(folder);
}

} // namespace
