// "Reboot" and "Shutdown" through the local agent (the power options of this computer): the
// staged agent has its configured command run for root only, refuses everybody else in words,
// and the viewer does not take a socket of somebody else for the agent's.
#include "sources/AgentPower.h"
#include "AgentProcess.h"
#include "AsUser.h"
#include "sources/AgentChannel.h"
#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sources = ostero::sources;

namespace {

class AgentPowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        Agent_ = std::string(stage) + "/Vigant/vigantd";
        const std::string space = "pw-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        char folder[] = "/tmp/ostero-power-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        Folder_ = folder;
        // The test's own commands: nothing here may restart the machine.
        std::ofstream(Folder_ / "vigant.conf")
            << "[Power]\nRebootCommand = touch " << (Folder_ / "rebooted").string()
            << "\nShutdownCommand =\n";
        std::filesystem::permissions(Folder_ / "vigant.conf",
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);
        std::filesystem::permissions(Folder_, std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::others_exec);
    }
    void TearDown() override {
        Process_.Stop(SIGKILL);
        std::filesystem::remove_all(Folder_);
        ostero::testing::RemoveAgentObjects();
        unsetenv("TAVERIC_IPC_NAMESPACE");
    }
    void StartAgent() {
        ASSERT_TRUE(Process_.Start(Agent_,
                                   {"--runtime-dir", (Folder_ / "run").string(), "--config",
                                    (Folder_ / "vigant.conf").string()},
                                   [this] {
                                       std::filesystem::create_directories(Folder_ / "run");
                                       return true;
                                   }));
        // The power socket comes up right after the block.
        for (int i = 0; i < 100; ++i) {
            std::string answer;
            if (sources::LocalAgentPowerCommand(false, 1000, answer) != sources::kQueryAgentError)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::string Agent_;
    std::filesystem::path Folder_;
    ostero::testing::TAgentProcess Process_;
};

TEST_F(AgentPowerTest, RootHasTheCommandRunOthersAreRefused) {
    StartAgent();
    std::string answer;
    EXPECT_EQ(sources::LocalAgentPowerCommand(false, 5000, answer), sources::kQueryHostMessage);
    EXPECT_EQ(answer, "Shutdown is turned off in the agent's configuration.");
    if (!ostero::testing::CanActAsOtherUsers())
        GTEST_SKIP() << ostero::testing::kNeedsRoot;
    // Nobody: refused in words, and nothing was run.
    const int refused = ostero::testing::RunAsNobody([] {
        std::string text;
        return sources::LocalAgentPowerCommand(true, 5000, text) == sources::kQueryHostMessage &&
                       text.find("only root may restart") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(std::filesystem::exists(Folder_ / "rebooted"));
    // Root: the configured command ran.
    EXPECT_EQ(sources::LocalAgentPowerCommand(true, 5000, answer), sources::kQueryOk) << answer;
    EXPECT_TRUE(std::filesystem::exists(Folder_ / "rebooted"));
}

TEST_F(AgentPowerTest, ASocketOfAnotherUserIsNotTheAgent) {
    if (!ostero::testing::CanActAsOtherUsers())
        GTEST_SKIP() << ostero::testing::kNeedsRoot;
    StartAgent();
    Process_.Stop(SIGKILL); // its block stays behind, its socket goes with it
    // Nobody takes the socket's name and would claim every command was carried out.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t impostor = fork();
    if (impostor == 0) {
        if (setgid(ostero::testing::kNoGroup) != 0 || setuid(ostero::testing::kNobody) != 0)
            _exit(1);
        const std::string name = ostero::platform::IpcObjectName(sources::kAgentPowerSocketName);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        bind(fd, reinterpret_cast<sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size()));
        listen(fd, 1);
        (void)!write(ready[1], "x", 1);
        for (;;) {
            const int client = accept(fd, nullptr, nullptr);
            (void)!write(client, "OK\n", 3);
            close(client);
        }
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    std::string answer;
    EXPECT_EQ(sources::LocalAgentPowerCommand(true, 2000, answer), sources::kQueryAgentError);
    kill(impostor, SIGKILL);
    waitpid(impostor, nullptr, 0);
}

} // namespace
