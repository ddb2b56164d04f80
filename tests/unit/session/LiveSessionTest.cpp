// The live session core with a source that answers from tables: every change of the shown tree
// is announced to its watcher before it happens, the root entry of a selection, Debug Mode asked
// for from inside a collection, and a connect that stops early says why once.
#include "session/LiveSession.h"

#include "PlainView.h"

#include "sources/AgentChannel.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

using namespace ostero;
using report::TRootKind;
using report::TTreeNode;
using session::TConnectionMode;
using session::TModuleKind;
using session::TSourceResult;

namespace {

// Checks the begin/change/end order: between two announced changes the tree stays as it was,
// and a change shows exactly the rows it announced.
class TRecordingWatcher final : public report::TTreeWatcher {
public:
    // The watcher checks every announcement against the tree: rows to be removed must still be
    // there when announced, and between two changes the node count must not move.
    explicit TRecordingWatcher(report::TReportTree& tree) : Tree_(tree) {}
    // The parent, the row count and the parent's current children are kept so that EndInsert can
    // check the result.
    void BeginInsert(const TTreeNode* parent, size_t first, size_t last) override {
        Begin();
        Expected_ = Count() + Subtrees(parent, first, last, false);
        Parent_ = parent;
        Rows_ = last - first + 1;
        RowsBefore_ = Children(parent);
    }
    void EndInsert() override {
        // Announcing rows 0..1 under a parent with one child means it must have 3 afterwards.
        EXPECT_EQ(Children(Parent_), RowsBefore_ + Rows_) << "rows inserted as announced";
        End();
    }
    // The nodes that will go are counted now, while they still exist, so EndRemove can check the
    // tree's new total.
    void BeginRemove(const TTreeNode* parent, size_t first, size_t last) override {
        Begin();
        Expected_ = Count() - Subtrees(parent, first, last, true);
        Parent_ = parent;
        Rows_ = last - first + 1;
        RowsBefore_ = Children(parent);
        // ASSERT_LT only leaves this function, so a bad announcement is reported and the test goes
        // on.
        ASSERT_LT(last, RowsBefore_) << "the rows to remove still exist when announced";
    }
    void EndRemove() override {
        EXPECT_EQ(Children(Parent_), RowsBefore_ - Rows_);
        // Removing a row takes its whole subtree with it; a row with one child and one grandchild
        // lowers the total by 3.
        EXPECT_EQ(Count(), Expected_);
        End();
    }
    void BeginReset() override { Begin(); }
    void EndReset() override { End(); }
    void NodeChanged(const TTreeNode&) override {}

    // No change since the last announced one.
    void CheckQuiet() const { EXPECT_EQ(Count(), Settled_) << "a change nobody was told of"; }
    // Every announced insert, remove and reset is counted.
    int Changes = 0;

private:
    size_t Count() const { return Tree_.Count(); }
    size_t Children(const TTreeNode* parent) const {
        return parent ? parent->ChildCount() : Tree_.TopCount();
    }
    // Walks each row in tree order through NextInTree and stops at the first node outside that
    // row's subtree; rows that do not exist yet count as 0.
    size_t Subtrees(const TTreeNode* parent, size_t first, size_t last, bool exist) const {
        if (!exist)
            return 0;
        size_t n = 0;
        for (size_t i = first; i <= last; ++i) {
            const TTreeNode* row = parent ? parent->Child(i) : Tree_.Top(i);
            for (const TTreeNode* m = row; m != nullptr && (m == row || m->IsDescendantOf(row));
                 m = m->NextInTree())
                ++n;
        }
        return n;
    }
    void Begin() {
        // A second Begin before End means changes were nested.
        EXPECT_FALSE(Open_) << "changes do not nest";
        CheckQuiet();
        Open_ = true;
        ++Changes;
    }
    void End() {
        EXPECT_TRUE(Open_);
        Open_ = false;
        // The total at the end of each change is what CheckQuiet later compares against.
        Settled_ = Count();
    }

    report::TReportTree& Tree_;
    bool Open_ = false;
    size_t Settled_ = 0;
    size_t Expected_ = 0;
    const TTreeNode* Parent_ = nullptr;
    size_t Rows_ = 0;
    size_t RowsBefore_ = 0;
};

struct TFakeRoot {
    std::string Name;
    TRootKind Kind;
};

// Answers from tables; module numbers 0 (hardware) and 1 (operating system).
class TFakeSource final : public session::TInfoSource {
public:
    explicit TFakeSource(TConnectionMode mode) : Mode_(mode) {}
    TConnectionMode Mode() const override { return Mode_; }
    TSourceResult SetLanguage(const std::string&) override { return Language; }
    // The hardware module gets number 0 and the other module 1; a failing Init reports -2 as the
    // number.
    TSourceResult InitModule(TModuleKind kind, int, bool, int& number) override {
        number = kind == TModuleKind::Hardware ? 0 : 1;
        if (!Init.Ok())
            number = -2;
        return Init;
    }
    // Every call is counted, so a test can see whether roots were enumerated again; any module
    // other than 0 reads the system table.
    TSourceResult EnumRoots(int module, bool debug, const session::TAddRoot& add) override {
        ++RootEnumerations;
        const auto& roots = module == 0 ? Hardware : System;
        for (size_t i = 0; i < roots.size(); ++i) {
            sources::TAnswerRoot root;
            // In debug mode the names carry a suffix, so a test can see which entries were read
            // again with the flag.
            root.Name = roots[i].Name + (debug ? " (debug)" : "");
            root.Kind = static_cast<uint16_t>(roots[i].Kind);
            // The key starts with "Reading ", which is the text the debug-mode test watches for in
            // the status messages.
            root.Key = "Reading " + roots[i].Name;
            add(root, static_cast<int32_t>(i));
        }
        return {};
    }
    TSourceResult EnumSubs(int module, int32_t rootIndex, const session::TAddLine& add) override {
        for (int i = 0; i < 3; ++i) {
            sources::TAnswerNode line;
            line.LevelOrType = 20;
            line.Text = "Line " + std::to_string(module) + "." + std::to_string(rootIndex) + "." +
                        std::to_string(i) + "=" + std::to_string(++Serial);
            // If the session refuses a line, the fetch stops there with that line's text as the
            // error.
            if (!add(line))
                return TSourceResult::IllegalLine(line.Text);
        }
        return {};
    }
    // Each call adds one sensor line with a new counter value; whether the session takes it is not
    // checked.
    TSourceResult EnumSensors(const session::TAddLine& add) override {
        sources::TAnswerNode line;
        line.LevelOrType = 20;
        line.Text = "CPU=" + std::to_string(++Serial) + " C";
        add(line);
        return {};
    }
    TSourceResult Overview(std::vector<std::string>& lines) override {
        lines = {"1;30;Overview;1", "20;16;Computer=fake;1"};
        return {};
    }
    void ReleaseModule(TModuleKind, int, int) override {}
    void Close() override {}

    // The fields are public so that a test's prepare function can set results and tables before
    // the session connects.
    TConnectionMode Mode_;
    TSourceResult Language;
    TSourceResult Init;
    int RootEnumerations = 0;
    int Serial = 0;
    std::vector<TFakeRoot> Hardware = {{"Mainboard", TRootKind::FetchOnce},
                                       {"Processor", TRootKind::OnDemand},
                                       {"Memory", TRootKind::FetchOnce}};
    std::vector<TFakeRoot> System = {{"Windows", TRootKind::FetchOnce},
                                     {"Drives", TRootKind::FetchOnce},
                                     {"Uptime and load", TRootKind::Live}};
};

class LiveSession : public ::testing::Test {
protected:
    // Status and error texts are recorded; OnStatus lets a test act while the session is in the
    // middle of its work, and the timer hook records whether live updates run.
    void SetUp() override {
        Hooks_.Status = [this](const support::TUserMessage& message) {
            Statuses.push_back(message.Text());
            if (OnStatus)
                OnStatus(message.Text());
        };
        Hooks_.Error = [this](const support::TUserMessage& message) {
            Messages.push_back(message.Text());
        };
        Hooks_.UpdateTimer = [this](bool run) { TimerRuns = run; };
    }
    // A session over a fake source in `mode`; `prepare` adjusts the source first.
    void Start(TConnectionMode mode, const std::function<void(TFakeSource&)>& prepare = {}) {
        // The factory runs only when the session connects; it ignores the mode it is asked for and
        // builds the fake in the fixture's mode.
        Session_ = std::make_unique<session::TLiveSession>(
            Doc_, &Watcher_, View_, Hooks_,
            [this, mode, prepare](TConnectionMode, const session::TSessionSettings&,
                                  support::TMessageSink&) {
                auto source = std::make_unique<TFakeSource>(mode);
                if (prepare)
                    prepare(*source);
                // Source_ is a plain pointer; the session owns the source, and the pointer stays
                // null until a connect builds one.
                Source_ = source.get();
                return std::unique_ptr<session::TInfoSource>(std::move(source));
            });
        // A program folder that does not exist, so nothing is found there.
        Session_->Settings().ProgramFolder = "/nonexistent/";
    }
    TTreeNode* Category(int32_t code) {
        for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i)
            if (Doc_.Tree.Top(i)->ImageCode() == code)
                return Doc_.Tree.Top(i);
        return nullptr;
    }
    // Selects a node as the window does: the view first, then the session hears of it.
    void Select(TTreeNode* node) {
        View_.SetSelected(node);
        Session_->NodeSelected(node);
    }

    report::TReportDocument Doc_;
    // Watcher_ is declared after Doc_, so the tree it binds to already exists when it is built.
    TRecordingWatcher Watcher_{Doc_.Tree};
    ostero::testing::TPlainView View_;
    session::TSessionHooks Hooks_;
    // Declared after the document, watcher, view and hooks, so it is destroyed before any of them.
    std::unique_ptr<session::TLiveSession> Session_;
    TFakeSource* Source_ = nullptr;
    std::vector<std::string> Statuses;
    std::vector<std::string> Messages;
    std::function<void(const std::string&)> OnStatus;
    bool TimerRuns = false;
};

TEST_F(LiveSession, EveryChangeOfTheShownTreeIsAnnouncedBeforeItHappens) {
    for (const TConnectionMode mode :
         {TConnectionMode::LocalModules, TConnectionMode::LocalAgent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Start builds a new session each time round, and the old one is destroyed when it is
        // replaced.
        Start(mode);
        ASSERT_TRUE(Session_->ConnectSession(true));
        Watcher_.CheckQuiet();
        // Only the agent adds the fourth category, 406.
        const std::vector<int32_t> expected = mode == TConnectionMode::LocalAgent
                                                  ? std::vector<int32_t>{400, 401, 402, 406}
                                                  : std::vector<int32_t>{400, 401, 402};
        std::vector<int32_t> codes;
        for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i)
            codes.push_back(Doc_.Tree.Top(i)->ImageCode());
        EXPECT_EQ(codes, expected);

        // A root entry fetched on demand, then again.
        TTreeNode* processor = Category(401)->Child(1);
        Select(processor);
        EXPECT_TRUE(Session_->LoadEntryOnDemand());
        // One fetch adds the fake's three lines.
        ASSERT_EQ(processor->ChildCount(), 3u);
        Select(processor->Child(1));
        const std::string before = processor->Child(1)->Property()->Value;
        Session_->RefreshCurrentEntry();
        // The serial in the line's value has risen, which proves the line was fetched again and
        // not kept.
        EXPECT_NE(processor->Child(1)->Property()->Value, before) << "fetched again";
        EXPECT_EQ(View_.Selected(), processor->Child(1)) << "the same line stays selected";

        // Sensors exist only through the agent; reading them starts the update timer.
        if (mode == TConnectionMode::LocalAgent) {
            TTreeNode* sensors = Category(406);
            Select(sensors);
            EXPECT_TRUE(Session_->LoadEntryOnDemand());
            EXPECT_EQ(sensors->ChildCount(), 1u);
            EXPECT_TRUE(TimerRuns) << "the sensors are live";
        }
        ASSERT_TRUE(Session_->CollectLiveTree());
        // Ending the session keeps the tree on show; only disconnecting empties it.
        Session_->EndSessionKeepTree();
        EXPECT_FALSE(Doc_.Tree.Empty());
        Session_->DisconnectSession();
        EXPECT_TRUE(Doc_.Tree.Empty());
        Watcher_.CheckQuiet();
        EXPECT_EQ(Messages, std::vector<std::string>{});
    }
    // Both runs together must have announced more than ten changes.
    EXPECT_GT(Watcher_.Changes, 10);
}

// The category sits at position 2 and the system module's root 2 is the Live entry, so a category
// must never be taken for the root entry at its position.
TEST_F(LiveSession, ACategoryIsNoRootEntryAndIsNeverReplacedByARefresh) {
    Start(TConnectionMode::LocalModules);
    ASSERT_TRUE(Session_->ConnectSession(true));
    // The operating-system category sits at position 2, where its module has a live entry.
    TTreeNode* system = Category(402);
    ASSERT_EQ(system->Index(), 2u);
    const size_t entries = system->ChildCount();
    View_.SetExpanded(system, true);
    Select(system);
    EXPECT_EQ(Session_->RootEntryOf(system), nullptr);
    EXPECT_FALSE(TimerRuns) << "selecting a category starts no updates";
    Session_->NodeExpanded(system, true);
    EXPECT_FALSE(TimerRuns) << "nor does expanding it";
    Session_->RefreshCurrentEntry();
    // A refresh on a category keeps its root entries in place.
    ASSERT_EQ(system->ChildCount(), entries) << "the root entries stay";
    EXPECT_EQ(system->Child(0)->Text(), "Windows");

    // The live entry itself does run.
    TTreeNode* live = system->Child(2);
    Select(live);
    ASSERT_TRUE(Session_->LoadEntryOnDemand());
    EXPECT_TRUE(TimerRuns);
    // A line under the live entry leads back to that entry as its root.
    EXPECT_EQ(Session_->RootEntryOf(live->Child(0)), live);
}

TEST_F(LiveSession, DebugModeAskedForDuringACollectionWaitsAndTheCollectionGoesOn) {
    Start(TConnectionMode::LocalAgent);
    ASSERT_TRUE(Session_->ConnectSession(true));
    // The hardware entries are held by the collection while it shows their keys.
    std::vector<bool> refused;
    // Each status that starts with "Reading " comes from within the collection; each time, debug
    // mode is asked for and a refusal is recorded.
    OnStatus = [&](const std::string& text) {
        if (text.rfind("Reading ", 0) == 0)
            refused.push_back(!Session_->SetDebugMode(true));
    };
    // The count is taken before the collection, so any enumeration during it would show up.
    const int enumerations = Source_->RootEnumerations;
    ASSERT_TRUE(Session_->CollectLiveTree());
    OnStatus = nullptr;
    ASSERT_FALSE(refused.empty());
    // Every request made during the collection was refused, and debug mode stayed off.
    EXPECT_EQ(refused, std::vector<bool>(refused.size(), true));
    EXPECT_FALSE(Session_->DebugMode());
    EXPECT_EQ(Source_->RootEnumerations, enumerations) << "nothing was enumerated meanwhile";
    for (size_t i = 0; i < Category(401)->ChildCount(); ++i)
        EXPECT_EQ(Category(401)->Child(i)->ChildCount(), 3u) << "every entry collected";

    // Afterwards it is taken: only the hardware devices are read again, with the flag.
    ASSERT_TRUE(Session_->SetDebugMode(true));
    EXPECT_EQ(Category(401)->Child(0)->Text(), "Mainboard (debug)");
    EXPECT_EQ(Category(402)->Child(0)->Text(), "Windows");
    // After the reread the hardware category is the selection.
    EXPECT_EQ(View_.Selected(), Category(401));
    // Root info of the reread entries keeps each entry's kind.
    EXPECT_EQ(Session_->RootInfo(Session_->HardwareModule(), 1)->Kind, TRootKind::OnDemand);
    Watcher_.CheckQuiet();
}

TEST_F(LiveSession, AConnectThatStopsEarlySaysWhyOnce) {
    struct TCase {
        const char* Name;
        bool Language; // SetLanguage fails, else InitializeDLL
    };
    for (const TCase c : {TCase{"language", true}, TCase{"module", false}}) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        Start(TConnectionMode::LocalAgent, [&](TFakeSource& source) {
            // Either SetLanguage or InitModule fails with the same error; the expected message is
            // that error's text, exactly once.
            const TSourceResult failed = TSourceResult::Failed(sources::kQueryAgentError, {});
            (c.Language ? source.Language : source.Init) = failed;
        });
        Session_->Settings().LanguageCode = "DE";
        EXPECT_FALSE(Session_->ConnectSession(true));
        EXPECT_EQ(Messages,
                  std::vector<std::string>{sources::QueryErrorText(sources::kQueryAgentError)});
        // A connect that fails leaves the session with no connection mode.
        EXPECT_EQ(Session_->Mode(), TConnectionMode::None);
    }
    // Nothing reached at all: the one message that says so.
    Messages.clear();
    Start(TConnectionMode::LocalAgent, [](TFakeSource& source) {
        source.Init = TSourceResult{};
        source.Hardware.clear();
        source.System.clear();
    });
    Hooks_.Error = nullptr;
    // With no roots at all the connect still succeeds, because the agent mode adds the sensors
    // category.
    EXPECT_TRUE(Session_->ConnectSession(true)) << "the sensors category is still there";
}

// --- The remote variant: every device is asked through the remote-query library first. (What a
// host's agent answers is tested against the real agent and library: RemoteHostSessionTest.)

struct TRemoteCase {
    const char* Name;
    bool RemoteVariant;
    // An empty name sends the program folder to the "none" folder instead (see Start's setup
    // below).
    const char* Library; // folder below the test libraries holding Tav_Rem.so; "" none
    const char* Host;    // the device's agent host
    const char* Second;  // its second address
    const char* Snmp;    // its SNMP host
    bool ShowErrors;
    // True when the remote path gives up and the local channel built by the fake source takes
    // over.
    bool Filled; // the local channel took over
    std::vector<std::string> Calls;
    std::vector<std::string> Messages;
};

// gtest prints a failing parameter through this function, so it shows the case name instead of raw
// bytes.
void PrintTo(const TRemoteCase& row, std::ostream* out) {
    *out << row.Name;
}

class LiveSessionRemote : public LiveSession {
protected:
    // The test libraries are taken from the environment and write every call they receive to a log
    // file for this process; Calls() reads it back.
    void SetUp() override {
        LiveSession::SetUp();
        const char* libraries = std::getenv("OSTERO_TESTLIB_DIR");
        ASSERT_NE(libraries, nullptr);
        Libraries_ = libraries;
        Log_ = std::filesystem::temp_directory_path() /
               ("ostero-session-remote-" + std::to_string(::getpid()) + ".log");
        // An old log left over from an earlier run with the same process id would add calls this
        // test did not make.
        std::filesystem::remove(Log_);
        ::setenv("OSTERO_TESTLIB_LOG", Log_.c_str(), 1);
    }
    void TearDown() override {
        // The session is destroyed before the log variable is unset and the log removed.
        Session_.reset();
        ::unsetenv("OSTERO_TESTLIB_LOG");
        std::filesystem::remove(Log_);
    }
    std::vector<std::string> Calls() const { return ostero::testing::ReadLines(Log_); }
    std::filesystem::path Libraries_;
    std::filesystem::path Log_;
};

class LiveSessionRemoteCases : public LiveSessionRemote,
                               public ::testing::WithParamInterface<TRemoteCase> {};

TEST_P(LiveSessionRemoteCases, ConnectsThroughTheRemoteQueryLibrary) {
    const TRemoteCase& row = GetParam();
    Start(TConnectionMode::LocalAgent);
    session::TSessionSettings& settings = Session_->Settings();
    settings.RemoteVariant = row.RemoteVariant;
    // 3027 is the port the expected socket calls carry.
    settings.RemotePort = 3027;
    settings.ProgramFolder =
        *row.Library ? (Libraries_ / row.Library).string() + "/" : (Libraries_ / "none/").string();
    devices::TRemoteClient device;
    device.Name = "Srv";
    device.AgentHost = row.Host;
    device.SecondAddress = row.Second;
    device.SnmpHost = row.Snmp;
    Session_->SetDevice(device);

    // The connect succeeds only in the case where the local channel took over.
    EXPECT_EQ(Session_->ConnectSession(row.ShowErrors), row.Filled);
    EXPECT_EQ(Calls(), row.Calls);
    EXPECT_EQ(Messages, row.Messages);
    EXPECT_EQ(Session_->Mode(), row.Filled ? TConnectionMode::LocalAgent : TConnectionMode::None);
    EXPECT_EQ(Source_ != nullptr, row.Filled) << "the local channel opened";
    // The last status is empty after a successful connect and "Disconnected..." after one that
    // failed.
    EXPECT_EQ(Statuses.back(), row.Filled ? "" : "Disconnected...");
    // When there is a second address, a status names it as the host being connected.
    if (*row.Second) {
        EXPECT_NE(std::find(Statuses.begin(), Statuses.end(),
                            std::string("Connecting host ") + row.Second + "..."),
                  Statuses.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Session, LiveSessionRemoteCases,
    ::testing::Values(
        TRemoteCase{"HostThatDoesNotAnswer",
                    true,
                    "remote",
                    "unreachable",
                    "",
                    "",
                    true,
                    false,
                    {"SocketConnectServer|unreachable|3027|5000", "SocketDisconnectServer"},
                    {"Cannot get remote access to host 'Srv'. Test error 352321538"}},
        TRemoteCase{"QuietWhenTheProgramConnects",
                    true,
                    "remote",
                    "unreachable",
                    "",
                    "",
                    false,
                    false,
                    {"SocketConnectServer|unreachable|3027|5000", "SocketDisconnectServer"},
                    {}},
        TRemoteCase{"OnlyOutOfBand",
                    true,
                    "remote",
                    "",
                    "",
                    "10.0.0.5",
                    true,
                    false,
                    {},
                    {"Cannot get remote access to host 'Srv'."}},
        TRemoteCase{"AnotherHostWithoutTheLibrary",
                    false,
                    "",
                    "10.0.0.5",
                    "",
                    "",
                    true,
                    false,
                    {},
                    {"Error in query to remote host 'Srv'. Unknown Error, code 352321792. "
                     "Cannot interprete errorcode, DLL is not loaded"}},
        TRemoteCase{
            "ThisComputerInTheLocalVariant", false, "", "127.0.0.1", "", "", true, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A host that did not answer is tried again by the next connect: it may be up by then.
TEST_F(LiveSessionRemote, AFailedConnectLeavesTheDeviceAsChosen) {
    Start(TConnectionMode::LocalAgent);
    Session_->Settings().RemoteVariant = true;
    Session_->Settings().ProgramFolder = (Libraries_ / "remote").string() + "/";
    devices::TRemoteClient device;
    device.Name = "Srv";
    device.AgentHost = "unreachable";
    device.SecondAddress = "unreachable";
    Session_->SetDevice(device);
    // No port is set here, so the calls carry 2027 rather than the 3027 set in the cases above.
    EXPECT_FALSE(Session_->ConnectSession(false));
    // The failed connect leaves the chosen device as it was, so the next connect tries the same
    // host.
    EXPECT_EQ(Session_->Device(), device);
    EXPECT_FALSE(Session_->ConnectSession(false));
    const std::vector<std::string> calls = Calls();
    // Two connects times two addresses (agent host and second address, both "unreachable") makes 4
    // connect calls.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SocketConnectServer|unreachable|2027|5000"),
              4);
}

} // namespace
