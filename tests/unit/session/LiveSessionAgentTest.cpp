// The live session core with the real agent process: connect, a root entry fetched on demand
// and the sensors, all through the shared block.
#include "session/LiveSession.h"

#include "PlainView.h"

#include "AgentProcess.h"

#include "sources/AgentChannel.h"
#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using namespace ostero;
using namespace std::chrono_literals;
using report::TTreeNode;
using session::TConnectionMode;

namespace {

// Each test starts the staged agent binary with its own IPC namespace and its own runtime folder,
// and stops it again in TearDown.
class LiveSessionAgent : public ::testing::Test {
protected:
    void SetUp() override {
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        const std::string agent = std::string(stage) + "/Vigant/vigantd";
        ASSERT_TRUE(std::filesystem::exists(agent)) << agent;
        // The namespace is derived from the process id, so every test process gets its own IPC
        // names.
        const std::string space = "session-" + std::to_string(::getpid());
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        // mkdtemp rewrites the trailing XXXXXX of this array in place, so it must be writable and
        // not a string literal.
        char folder[] = "/tmp/ostero-session-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        Runtime_ = folder;
        ASSERT_TRUE(Agent_.Start(agent, {"--runtime-dir", Runtime_})) << "the agent did not start";
    }
    void TearDown() override {
        // The session goes before the agent is killed, so it never outlives the process it talks
        // to.
        Session_.reset();
        Agent_.Stop(SIGKILL);
        std::filesystem::remove_all(Runtime_);
        ostero::testing::RemoveAgentObjects();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
    }
    // Returns the first top-level category with the given image code, or nullptr if none has it.
    TTreeNode* Category(int32_t code) {
        for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i)
            if (Doc_.Tree.Top(i)->ImageCode() == code)
                return Doc_.Tree.Top(i);
        return nullptr;
    }

    ostero::testing::TAgentProcess Agent_;
    std::string Runtime_;
    report::TReportDocument Doc_;
    ostero::testing::TPlainView View_;
    std::vector<std::string> Messages_;
    std::unique_ptr<session::TLiveSession> Session_;
};

TEST_F(LiveSessionAgent, ConnectsFetchesARootEntryAndReadsTheSensors) {
    session::TSessionHooks hooks;
    hooks.Error = [this](const support::TUserMessage& m) { Messages_.push_back(m.Text()); };
    // No tree watcher is passed; the test only looks at the tree afterwards.
    Session_ = std::make_unique<session::TLiveSession>(Doc_, nullptr, View_, hooks);
    ASSERT_TRUE(Session_->ConnectSession(true));
    EXPECT_EQ(Messages_, std::vector<std::string>{});
    EXPECT_EQ(Session_->Mode(), TConnectionMode::LocalAgent);
    std::vector<int32_t> codes;
    for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i)
        codes.push_back(Doc_.Tree.Top(i)->ImageCode());
    // Connected through the agent there are four categories; 406 is the one read through the
    // sensors path below.
    EXPECT_EQ(codes, (std::vector<int32_t>{400, 401, 402, 406}));

    // The first hardware entry that is not known to be empty.
    TTreeNode* hardware = Category(401);
    ASSERT_NE(hardware, nullptr);
    TTreeNode* entry = nullptr;
    // Root info is looked up by the entry's position under the hardware category, and entries
    // known to be empty are skipped because fetching them would add no lines.
    for (size_t i = 0; i < hardware->ChildCount() && entry == nullptr; ++i) {
        const session::TAddRootInfo* info = Session_->RootInfo(Session_->HardwareModule(), i);
        if (info != nullptr && info->Kind != report::TRootKind::Empty)
            entry = hardware->Child(i);
    }
    ASSERT_NE(entry, nullptr);
    // The view is told of the selection first and then the session, the same order the window
    // uses.
    View_.SetSelected(entry);
    Session_->NodeSelected(entry);
    EXPECT_TRUE(Session_->LoadEntryOnDemand());
    // The entry has children only once the on-demand fetch has filled it.
    EXPECT_GT(entry->ChildCount(), 0u) << entry->Text();

    TTreeNode* sensors = Category(report::kCategorySensors);
    View_.SetSelected(sensors);
    Session_->NodeSelected(sensors);
    EXPECT_TRUE(Session_->LoadEntryOnDemand());
    EXPECT_GT(sensors->ChildCount(), 0u);
    EXPECT_EQ(Messages_, std::vector<std::string>{});

    // Disconnecting empties the tree and closes the agent channel that the session had opened.
    Session_->DisconnectSession();
    EXPECT_TRUE(Doc_.Tree.Empty());
    EXPECT_FALSE(sources::QueryChannel().AgentOpened());
}

} // namespace
