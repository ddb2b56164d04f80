// The system information page with this computer: the session through the modules inside the
// program and through the real agent process, fetching root entries on demand, the sensors and
// their refresh, failed queries and the end of the session.
#include "AgentProcess.h"
#include "ModalAnswer.h"
#include "SysInfoFixture.h"

#include "ForwardingPlatform.h"

#include "export/XmlExport.h"
#include "report/ReportCompare.h"
#include "report/ReportFile.h"
#include "settings/AutoReport.h"
#include "settings/Startup.h"
#include "sources/AgentChannel.h"
#include "sources/AgentProtocol.h"
#include "sources/InfoModule.h"
#include "support/platform/Ipc.h"
#include "support/platform/Platform.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/SysInfoSession.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

using namespace ostero;
using report::TTreeNode;
using ui::TConnectionMode;
using namespace std::chrono_literals;

namespace {

class SysInfoSession : public guitest::SysInfoFixture {
protected:
    void SetUp() override {
        // The stage folder holds the staged program and agent, and every helper below builds its
        // paths from it; the ASSERT ends the set-up early when it is not set.
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        Stage_ = stage;
        // A namespace of its own: no agent answers unless the test starts one.
        const std::string space = "sysinfo-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        // Runs after the namespace variable is set, so whatever the base set-up creates already
        // sees this test's namespace; `Form_` exists only after this call, which is why `Prepare`
        // follows it.
        SysInfoFixture::SetUp();
        // The window made by the base set-up gets the staged program folder and a model tester,
        // like every later window made through `UseTimeout` or `UseTestDialogLibrary`.
        Prepare();
    }
    // Tear-down order matters: the window goes first so its session ends while the agent still
    // runs, then the agent is killed and its objects removed, and only then the environment is
    // restored.
    void TearDown() override {
        // Destroys the window, and with it the view's model and the model tester parented to that
        // model.
        Form_.reset();
        // The agent is killed outright; a stopped or hung agent would not react to a gentler
        // signal.
        StopAgent(SIGKILL);
        // Runs while the test's namespace variable is still set, which is removed just below.
        ostero::testing::RemoveAgentObjects();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        // `OldPath_` holds a value only when a test changed PATH (`UseTestDialogLibrary` or the
        // time-out dialog test); the log variable is unset as well, which is harmless where it was
        // never set.
        if (OldPath_) {
            ::setenv("PATH", OldPath_->c_str(), 1);
            ::unsetenv("OSTERO_TESTLIB_LOG");
        }
        // The base tear-down comes last, after everything this fixture added is undone.
        SysInfoFixture::TearDown();
    }

    // The window finds the staged modules as the installed program does.
    // Every change of the view's model, on every path of these tests (connect, fetch, refresh,
    // Debug Mode, live comparison, close compare), is checked for consistency as it happens.
    void Prepare() {
        // The trailing slash is part of the folder string the session is given.
        Form_->SysInfoSession().SetProgramFolder(Stage_ + "/Ostero/");
        // The tester is parented to the model, so it lives exactly as long as that model; Fatal
        // mode aborts at the first inconsistent signal instead of only logging it. Each new window
        // needs its own tester, which is why every window swap calls `Prepare` again.
        new QAbstractItemModelTester(&Form_->SysInfoView().Model(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     &Form_->SysInfoView().Model());
    }
    // A new window that reads `timeoutMs` as its query time-out.
    void UseTimeout(int timeoutMs) {
        // The value is written as "Timeout;" plus the number, e.g. 300 gives "Timeout;300". It
        // must be in place before `MakeForm`, because the new window reads it when it is built.
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kRemoteSettingsKey, "Timeout [ms]",
                                            "Timeout;" + std::to_string(timeoutMs));
        // Assigning a new window destroys the previous one together with its session and model.
        Form_ = MakeForm();
        // The new window needs the program folder and a model tester of its own.
        Prepare();
    }

    // The recording dialog library is found through PATH, as an installed one would be, and
    // logs its calls into `log`; a new window sees it. Undone at the end of the test.
    void UseTestDialogLibrary(const std::string& log) {
        // The folder of the recording test libraries; without it the test cannot go on.
        const char* libs = std::getenv("OSTERO_TESTLIB_DIR");
        ASSERT_NE(libs, nullptr);
        // Saved before PATH changes, so the tear-down can restore it; an unset PATH is kept as an
        // empty string.
        OldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv(
            "PATH",
            ((std::filesystem::path(libs) / "full" / "Shared").string() + ":" + *OldPath_).c_str(),
            1);
        ::setenv("OSTERO_TESTLIB_LOG", log.c_str(), 1);
        // Only a window built after PATH changed finds the recording library.
        Form_ = MakeForm();
        Prepare();
        // Shows that the new window really found the dialog library through PATH.
        ASSERT_TRUE(Form_->OptionsAvailable());
    }

    // Every entry of the session fetched and saved as report `name`; then connected afresh, as
    // the user would before comparing with it.
    std::string SaveLiveReport(const std::string& name) {
        // `Path` places the report among the test's own files.
        const std::string file = Path(name);
        // Every entry is fetched first, so the saved report holds the whole tree and not only the
        // root names.
        EXPECT_TRUE(Session().CollectLiveTree());
        // Saves the view's document, i.e. the tree just collected.
        EXPECT_TRUE(report::SaveReport(View().Document(), file, true));
        // The button toggles: this click disconnects and the next one connects again, so the
        // comparison starts from a fresh session.
        Button("ImageButtonConnect").click();
        Button("ImageButtonConnect").click();
        // Checks that the second click really connected.
        EXPECT_TRUE(Session().InSession());
        return file;
    }

    // The agent program; `sharedFolder` replaces the folder it loads the modules from.
    void StartAgent(const std::string& sharedFolder = {}) {
        // Without a folder the agent gets no arguments and loads its modules from its usual place.
        std::vector<std::string> args;
        if (!sharedFolder.empty())
            args = {"--shared-folder", sharedFolder};
        // The agent binary is taken from the stage folder; the ASSERT ends the calling test when
        // it cannot start.
        ASSERT_TRUE(Agent_.Start(Stage_ + "/Vigant/vigantd", args)) << "the agent did not start";
    }
    // The signal is passed on, so tests choose between stopping the agent and killing it.
    void StopAgent(int signal) { Agent_.Stop(signal); }

    // Finds a tool button of the window by its object name; the expectation names the missing
    // button.
    QToolButton& Button(const char* name) {
        auto* button = Form_->findChild<QToolButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // A null node yields an empty list, because the loop condition checks the pointer before every
    // child access.
    static std::vector<std::string> ChildTexts(const TTreeNode* node) {
        std::vector<std::string> texts;
        for (size_t i = 0; node != nullptr && i < node->ChildCount(); ++i)
            texts.push_back(node->Child(i)->Text());
        return texts;
    }
    // The root entry names a module gives, read straight from it.
    std::vector<std::string> ModuleRootNames(const char* module) {
        // The module is located in the staged program folder, the same one the session is given in
        // `Prepare`.
        const std::string path = sources::LocateInfoModule(module, Stage_ + "/Ostero/");
        EXPECT_FALSE(path.empty()) << module;
        // The module is loaded independently of the session, so its roots can be compared with
        // what the view shows.
        sources::TModuleHandle handle = sources::LoadInfoModule(path, nullptr);
        EXPECT_NE(handle, nullptr) << path;
        std::vector<std::string> names;
        // Each root the module enumerates contributes its name, in the module's own order.
        for (const auto& root : sources::EnumModuleRoots(handle, 0, nullptr))
            names.push_back(root.Name);
        // The handle is released before returning, so the session later works with a module nobody
        // else holds.
        sources::UnloadInfoModule(handle, nullptr);
        return names;
    }
    // The first root entry of `category` that is not known to be empty and not fetched yet.
    TTreeNode* FetchableEntry(TTreeNode* category, int module) {
        for (size_t i = 0; category != nullptr && i < category->ChildCount(); ++i) {
            // Entries without root info, entries of Empty kind and entries that already have lines
            // are all skipped.
            const ui::TAddRootInfo* info = Session().RootInfo(module, i);
            if (info != nullptr && info->Kind != report::TRootKind::Empty &&
                category->Child(i)->ChildCount() == 0)
                return category->Child(i);
        }
        // No fetchable entry was found; callers ASSERT against this.
        return nullptr;
    }
    // Selects the node and presses the Right arrow, as a user opens an entry.
    void Open(TTreeNode* node) {
        // Selection comes first, because the key press acts on the selected row.
        View().SetSelected(node);
        // In a Qt tree view the Right arrow expands a collapsed row, and that expansion is what
        // makes the session fetch the entry.
        QTest::keyClick(&View().TreeView(), Qt::Key_Right);
    }
    bool Expanded(const TTreeNode* node) {
        // The node is mapped to its model index, since the tree view only knows indexes.
        return View().TreeView().isExpanded(View().Model().IndexOf(node));
    }
    // The first showing has connected quietly; the button connects again with messages.
    void PressSysInfo() {
        // The first showing connects without messages; disconnecting afterwards lets the button
        // click below perform a full connect that reports its messages.
        Form_->show();
        if (Session().InSession())
            Session().DisconnectSession();
        // Connects again, this time with messages collected in `Messages_`.
        Button("ImageButtonSysInfo").click();
    }

    // Root of the staged program and agent, read in `SetUp`.
    std::string Stage_;
    // The agent process the test may start; the tear-down kills it.
    ostero::testing::TAgentProcess Agent_;
    // PATH as it was before a test changed it; empty when PATH was never changed.
    std::optional<std::string> OldPath_;
};

// Without a report to open, the first showing alone selects the system information page and
// connects through the modules inside the program.
TEST_F(SysInfoSession, TheFirstShowingWithoutAReportConnectsToThisComputer) {
    Form_->show();
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::SysInfo);
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // Three categories when no agent runs; the agent adds a fourth.
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402}));
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer]");
    // The first showing reports nothing.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // Pressing the button again keeps the session and its caption.
    const TTreeNode* first = View().Tree().First();
    // Pressing the button again keeps the session: `First()` still returns the same node pointer,
    // so the tree was not rebuilt.
    Button("ImageButtonSysInfo").click();
    EXPECT_EQ(View().Tree().First(), first);
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer]");
}

TEST_F(SysInfoSession, WithoutAgentTheModulesInsideTheProgramShowThisComputer) {
    // The expected root names come straight from the modules, independent of the session.
    const std::vector<std::string> hardware = ModuleRootNames(sources::kHardwareModuleName);
    const std::vector<std::string> system = ModuleRootNames(sources::kSystemModuleName);
    // An empty module would make the comparisons below prove nothing.
    ASSERT_FALSE(hardware.empty());
    ASSERT_FALSE(system.empty());

    // Connects again through the button, with messages.
    PressSysInfo();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::SysInfo);
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402}));
    // The model's top rows match the tree's categories.
    EXPECT_EQ(View().Model().rowCount(), 3) << "the view learnt every category";
    // The hardware category lists the hardware module's roots in the module's own order.
    EXPECT_EQ(ChildTexts(Category(401)), hardware);
    EXPECT_EQ(ChildTexts(Category(402)), system);
    // The test expects -1 here, before any entry has been fetched.
    EXPECT_EQ(Session().CurrentModule(), -1);
    // While connected, the toggle button offers to disconnect.
    EXPECT_EQ(Button("ImageButtonConnect").text().toStdString(), "Disconnect");
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer]");

    // Basic information: the overview of this computer and the program modules with versions.
    const TTreeNode* basic = Category(400);
    // "Basic information" has exactly these two entries, in this order.
    ASSERT_EQ(ChildTexts(basic), (std::vector<std::string>{"System Overview", "Program modules"}));
    // The overview's lines are its children; one of them must be the date and time.
    const std::vector<std::string> overview = ChildTexts(basic->Child(0));
    ASSERT_FALSE(overview.empty());
    EXPECT_TRUE(std::any_of(overview.begin(), overview.end(),
                            [](const std::string& t) { return t == "Date/Time"; }));
    // The program-modules entry holds pairs of lines such as "Filename" and "Version"; each one is
    // collected as "name=value", e.g. "Filename=DevSurvey.so".
    const TTreeNode* modules = basic->Child(1);
    std::vector<std::string> files;
    for (size_t i = 0; i < modules->ChildCount(); ++i) {
        const TTreeNode* line = modules->Child(i);
        if (line->Text() == "Filename" || line->Text() == "Version")
            files.push_back(line->Text() + "=" + line->Property()->Value);
    }
    // Both modules inside the program must be listed by file name.
    EXPECT_NE(std::find(files.begin(), files.end(), "Filename=DevSurvey.so"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "Filename=SysFacts.so"), files.end());
    // An empty version would show up as "Version=".
    for (const std::string& f : files)
        EXPECT_NE(f, "Version=") << "every module has a version from its version section";

    // Opening a root entry fetches its lines from the module.
    TTreeNode* entry = FetchableEntry(Category(401), Session().HardwareModule());
    ASSERT_NE(entry, nullptr);
    // Nothing has been fetched before opening.
    EXPECT_EQ(entry->ChildCount(), 0u);
    // Opening, not selecting, is what fetches the entry.
    Open(entry);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The fetch makes the hardware module the current one.
    EXPECT_EQ(Session().CurrentModule(), Session().HardwareModule());
    EXPECT_GT(entry->ChildCount(), 0u) << entry->Text();
    EXPECT_TRUE(Expanded(entry));
    // The model was told about the new lines: its row count under the entry equals the node's
    // child count.
    EXPECT_EQ(View().Model().rowCount(View().Model().IndexOf(entry)),
              static_cast<int>(entry->ChildCount()));
    // The status bar shows the opened entry's text.
    EXPECT_EQ(Form_->StatusText().toStdString(), entry->Text());

    // A click on an entry fetches it as well.
    TTreeNode* clicked = FetchableEntry(Category(402), Session().SystemModule());
    ASSERT_NE(clicked, nullptr);
    // The category is expanded first, or the entry has no visible row to click.
    View().TreeView().expand(View().Model().IndexOf(Category(402)));
    // The click point is taken from this index after scrolling, so it lies inside the viewport.
    const QModelIndex at = View().Model().IndexOf(clicked);
    View().TreeView().scrollTo(at);
    QTest::mouseClick(View().TreeView().viewport(), Qt::LeftButton, {},
                      View().TreeView().visualRect(at).center());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(Session().CurrentModule(), Session().SystemModule());
    EXPECT_GT(clicked->ChildCount(), 0u) << clicked->Text();
    // Fetching the second entry does not collapse the first one.
    EXPECT_TRUE(Expanded(entry)) << "the other open entry stays open";
    // Collapsed again, so the screenshot below shows the basic information category.
    View().TreeView().collapse(View().Model().IndexOf(Category(402)));

    // This computer's page, as a user sees it.
    Form_->resize(1000, 700);
    // Expands "Basic information" and its overview, so the saved picture shows real lines.
    View().TreeView().expand(View().Model().IndexOf(Category(400)));
    View().TreeView().expand(View().Model().IndexOf(Category(400)->Child(0)));
    View().SetSelected(entry);
    // Lets the window lay out and paint before it is grabbed.
    QApplication::processEvents();
    // Writes a picture of the page to a fixed file under /tmp; the test only checks that the save
    // succeeds.
    EXPECT_TRUE(Form_->grab().save("/tmp/ostero-sysinfo.png"));

    // Disconnect empties the page.
    Button("ImageButtonConnect").click();
    // Disconnecting empties both the tree and the model.
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_EQ(View().Model().rowCount(), 0);
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    // After disconnecting the test expects the hardware module number to read -2.
    EXPECT_EQ(Session().HardwareModule(), -2);
    EXPECT_EQ(Button("ImageButtonConnect").text().toStdString(), "Connect");
    // Without a session the caption loses the bracketed part.
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero");

    // Connect again, then another page ends the session.
    Button("ImageButtonConnect").click();
    // Reconnecting restores the three categories.
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402}));
    // Switching to the report page ends the session and empties the tree.
    Button("ImageButtonReport").click();
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// The machine's serial number in the overview is private, like the module's own serial
// numbers: the export wizard lists it among the private entries.
TEST_F(SysInfoSession, TheSystemSerialNumberInTheOverviewIsPrivate) {
    // Points the modules at the test data's sample system tree, which supplies the serial number
    // checked below.
    const std::string sysroot =
        std::string(std::getenv("OSTERO_TEST_DATA")) + "/sysroot/laptop_battery_edid";
    ::setenv("OSTERO_SYSROOT", sysroot.c_str(), 1);
    // The destructor unsets the variable however the test ends, including an early return from an
    // ASSERT.
    struct TUnset {
        ~TUnset() { ::unsetenv("OSTERO_SYSROOT"); }
    } unset;
    // The variable is set before connecting, so the modules read the sample tree.
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // The first child of "Basic information" is the overview.
    const TTreeNode* overview = Category(400)->Child(0);
    ASSERT_EQ(overview->Text(), "System Overview");
    // Returns the property of the first overview line with this name; a missing line records a
    // failure and yields null, which the ASSERT below catches.
    const auto line = [&](const std::string& name) -> const report::TTreeListObj* {
        for (size_t i = 0; i < overview->ChildCount(); ++i)
            if (overview->Child(i)->Text() == name)
                return overview->Child(i)->Property();
        ADD_FAILURE() << "no line " << name;
        return nullptr;
    };
    const report::TTreeListObj* serial = line("System serial number");
    const report::TTreeListObj* name = line("System name");
    ASSERT_TRUE(serial && name);
    // The value comes from the sample system tree.
    EXPECT_EQ(serial->Value, "PF1ABCDE");
    // Only the serial number carries the private flag; the system name, read from the same
    // overview, does not.
    EXPECT_NE(serial->Flags & report::nfPrivate, 0u);
    EXPECT_EQ(name->Flags & report::nfPrivate, 0u);
    // Private entries are listed as "parent -> line = value"; on failure the whole list is
    // printed.
    EXPECT_TRUE(
        View().CollectPrivate().contains("System Overview -> System serial number = PF1ABCDE"))
        << View().CollectPrivate().join('\n').toStdString();
}

// Lines of a live entry are fetched again on a timer while the entry stays open, and the selection
// and expansion survive each refresh.
TEST_F(SysInfoSession, AnOpenLiveEntryIsFetchedAgainAndTheViewStaysWhereItWas) {
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    TTreeNode* system = Category(402);
    TTreeNode* live = nullptr;
    // The first live entry (uptime and load): its lines keep their names between fetches,
    // while the processes come and go and could take the selected line with them.
    for (size_t i = 0; i < system->ChildCount() && live == nullptr; ++i) {
        // Root info is looked up by position, just like the category's children.
        const ui::TAddRootInfo* info = Session().RootInfo(Session().SystemModule(), i);
        if (info != nullptr && info->Kind == report::TRootKind::Live)
            live = system->Child(i);
    }
    // The operating-system module needs at least one live entry for this test.
    ASSERT_NE(live, nullptr) << "the operating-system module has a live entry";
    // The category must be expanded so the live entry has a visible row to open.
    View().TreeView().expand(View().Model().IndexOf(system));
    Open(live);
    ASSERT_GT(live->ChildCount(), 0u);
    // Opening a live entry starts the update timer.
    EXPECT_TRUE(Session().UpdateTimer().isActive());

    // A line deep in the entry is selected; a stale text shows whether the lines were fetched
    // again.
    TTreeNode* line = live;
    // Walks down by last children to the deepest line, so the selection must survive at more than
    // one level.
    while (line->ChildCount() > 0)
        line = line->LastChild();
    // Text and depth are recorded so the same line can be recognised after the refresh has
    // replaced the nodes.
    View().SetSelected(line);
    const std::string text = line->Text();
    const int depth = line->Level();
    // A marker only a fresh fetch removes.
    live->FirstChild()->SetText("stale");
    // With a 50 ms interval, the 400 ms wait below spans several refreshes.
    Session().UpdateTimer().setInterval(50);
    QTest::qWait(400);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The marker is gone, so the lines were fetched again.
    EXPECT_NE(live->FirstChild()->Text(), "stale");
    ASSERT_NE(View().Selected(), nullptr);
    // The selection was moved to the line with the same text at the same depth.
    EXPECT_EQ(View().Selected()->Text(), text);
    EXPECT_EQ(View().Selected()->Level(), depth);
    EXPECT_TRUE(Expanded(live));
    EXPECT_TRUE(Session().UpdateTimer().isActive()) << "it goes on while the entry is open";

    // Closing the entry, or selecting outside it, ends the updates.
    View().SetSelected(live);
    View().TreeView().collapse(View().Model().IndexOf(live));
    // Collapsing the open live entry stops the updates; expanding it starts them again.
    EXPECT_FALSE(Session().UpdateTimer().isActive());
    View().TreeView().expand(View().Model().IndexOf(live));
    EXPECT_TRUE(Session().UpdateTimer().isActive());
    // Selecting outside the live entry also stops them.
    View().SetSelected(Category(400));
    EXPECT_FALSE(Session().UpdateTimer().isActive());
}

// A category is never treated as a live entry, even when its row position matches a live root
// entry's position.
TEST_F(SysInfoSession, ACategoryIsNoLiveEntryEvenWhereItsPositionNamesOne) {
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    TTreeNode* system = Category(402);
    ASSERT_NE(system, nullptr);
    const std::vector<std::string> entries = ChildTexts(system);
    View().TreeView().expand(View().Model().IndexOf(system));
    // Neither selecting nor re-expanding the category may start the update timer.
    View().SetSelected(system);
    EXPECT_FALSE(Session().UpdateTimer().isActive()) << "selecting the category";
    View().TreeView().collapse(View().Model().IndexOf(system));
    View().TreeView().expand(View().Model().IndexOf(system));
    EXPECT_FALSE(Session().UpdateTimer().isActive()) << "expanding the category";
    // What the timer would run, called directly: the category keeps its root entries.
    Session().RefreshCurrentEntry();
    // The category's root entries are unchanged by that refresh.
    EXPECT_EQ(ChildTexts(system), entries);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// The sensor log file from the settings appears as its own category when it can be read; a bad
// value gives one error and no category, and a missing file is skipped without a message.
TEST_F(SysInfoSession, TheSensorLogOfThisComputerIsShownWhenItCanBeRead) {
    // One case: a name for the trace, the file's lines after its title line (null for no file),
    // whether the category shows, and the start of the expected error.
    struct TCase {
        const char* Name;
        const char* Data; // the log's lines after its title line
        bool Shown;
        const char* Error; // the start of the message, empty for none
    };
    // Values use a comma as decimal separator; "hot" in the second case cannot be read as a
    // number.
    const TCase cases[] = {
        {"good", "10.12.2026;10:00:00;45,5\r\n10.12.2026;10:00:10;46\r\n", true, ""},
        {"bad number", "10.12.2026;10:00:00;45,5\r\n10.12.2026;10:00:10;hot\r\n", false,
         "E: An error occurred while reading sensorlogfile '"},
        {"missing", nullptr, false, ""},
    };
    // Every case builds a new window, so settings and files from the previous case do not carry
    // over.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The file is removed first, so the missing case really has no file.
        const std::string file = Path("sensors.csv");
        std::filesystem::remove(file);
        // The title literal is split before "C]" because `\xB0C` would read as a single hex escape
        // taking in the C.
        if (c.Data != nullptr)
            std::ofstream(file, std::ios::binary) << "Date;Time;CPU [\xB0"
                                                  << "C]\r\n"
                                                  << c.Data;
        // Points the sensor logger's Logfile setting at this case's file, in the "Logfile;path"
        // format.
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kSensorLoggerKey, "Logfile", "Logfile;" + file);
        // The viewer reads its settings once its own key is there.
        UseTimeout(5000);
        // Connects with messages, so a reading error is reported.
        PressSysInfo();
        // Messages are taken at once, before other calls can add to them.
        const std::vector<std::string> messages = Messages_.Take();
        ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
        // The sensor log has a category code of its own.
        const TTreeNode* log = Category(report::kCategorySensorLog);
        EXPECT_EQ(log != nullptr, c.Shown);
        if (log != nullptr) {
            // The sensor log comes after the module categories.
            EXPECT_EQ(TopCodes().back(), report::kCategorySensorLog);
            EXPECT_EQ(log->Text(), "Sensorlog");
            // The category carries a chart object, and the document's chart has one series.
            EXPECT_NE(log->ChartObject(), nullptr);
            EXPECT_EQ(View().Document().Chart.Series.size(), 1u);
        } else {
            // Without a sensor log the document's chart stays empty.
            EXPECT_TRUE(View().Document().Chart.Empty());
        }
        // An empty error string means no message is expected.
        if (*c.Error == 0) {
            EXPECT_EQ(messages, std::vector<std::string>{});
        } else {
            ASSERT_EQ(messages.size(), 1u);
            // `rfind(prefix, 0) == 0` checks that the message starts with the prefix, which ends
            // with the file name and "': "; the rest of the message varies.
            EXPECT_EQ(messages.front().rfind(std::string(c.Error) + file + "': ", 0), 0u)
                << messages.front();
        }
        // The categories of the modules are there in every case.
        EXPECT_NE(Category(401), nullptr);
    }
}

// Test results handed over through the registry become a category whose first failing line is
// selected and shown expanded; a damaged file gives one message and leaves the hand-over in place.
TEST_F(SysInfoSession, TestResultsHandedOverAreShownAtTheirFirstFailure) {
    // A short retry delay keeps the damaged case quick; the destructor below restores 200 ms
    // however the test ends.
    report::SetLoadRetryDelay(1ms);
    struct TRestoreDelay {
        ~TRestoreDelay() { report::SetLoadRetryDelay(200ms); }
    } restoreDelay;
    // Each node is added under the previous one, giving a chain "Processor test" > "Arithmetic=OK"
    // > "Cache" > "Level 2=ERROR".
    const std::string good = Path("results.trp");
    {
        report::TReportDocument doc;
        TTreeNode* c = report::AddNode(doc.Tree, nullptr, 3, 0, "Processor test", 0);
        c = report::AddNode(doc.Tree, c, 33, 0, "Arithmetic=OK", 10);
        c = report::AddNode(doc.Tree, c, 3, 0, "Cache", 1);
        c = report::AddNode(doc.Tree, c, 32, 0, "Level 2=ERROR", 10);
        ASSERT_TRUE(report::SaveReport(doc, good, true));
    }
    // A few bytes that are not a report.
    const std::string damaged = Path("damaged.trp");
    std::ofstream(damaged, std::ios::binary) << "TRPT not really";

    struct TCase {
        std::string File;
        bool Shown;
        std::vector<std::string> Messages;
    };
    const TCase cases[] = {
        {good, true, {}},
        {damaged,
         false,
         {"E: File '" + damaged + "' is not a valid report file, or the file is damaged!"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // The file name is handed over under the hardware-test key.
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kHardwareTestKey, "ResultFileName", c.File);
        // The hardware-test program starts the viewer to read its results back.
        Form_ = std::make_unique<ui::TFormMain>(std::vector<std::string>{"ReadTestResults"}, "",
                                                Loader_);
        // The new window's messages go to `Messages_` like the fixture's own window.
        Form_->SetMessageSink(&Messages_);
        // The new window gets the staged program folder and a model tester.
        Prepare();
        // Its first showing connects to this computer and reads them.
        Form_->show();
        // The good file gives no message; the damaged one gives exactly the file error.
        EXPECT_EQ(Messages_.Take(), c.Messages);
        ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
        const TTreeNode* results = Category(report::kCategoryTestResults);
        EXPECT_EQ(results != nullptr, c.Shown);
        // The key exists afterwards only when the results could not be shown.
        EXPECT_EQ(platform::Platform().RegKeyExists(platform::TRegistryHive::CurrentUser,
                                                    app::kHardwareTestKey),
                  !c.Shown)
            << "the hand-over is cleared once read, kept otherwise";
        if (results != nullptr) {
            EXPECT_EQ(results->Text(), "Testresults");
            ASSERT_NE(View().Selected(), nullptr);
            // The line added as "Level 2=ERROR" is selected and shows as "Level 2".
            EXPECT_EQ(View().Selected()->Text(), "Level 2");
            EXPECT_TRUE(Expanded(results));
        }
    }
}

// After the results were read the test report follows: serial number and the smallest free
// number, into the folder of the AutoReport key, which serves that one report.
TEST_F(SysInfoSession, TheTestReportFollowsTheResultsIntoTheAutoReportFolder) {
    using platform::TRegistryHive;
    // The platform object holds the registry used by both the window and the test.
    auto& registry = platform::Platform();
    // A results file with one failing line, so a test report follows.
    const std::string results = Path("results.trp");
    {
        report::TReportDocument doc;
        TTreeNode* c = report::AddNode(doc.Tree, nullptr, 3, 0, "Memory test", 0);
        report::AddNode(doc.Tree, c, 32, 0, "Pattern=ERROR", 10);
        ASSERT_TRUE(report::SaveReport(doc, results, true));
    }
    // Two older reports with numbers 1 and 3 already exist, so the smallest free number for serial
    // 4711 is 2 and the expected name is "4711_2.trp".
    const std::filesystem::path folder = Path("reports");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "4711_1.trp") << "older";
    std::ofstream(folder / "4711_3.trp") << "older";
    struct TCase {
        const char* Name;
        std::string Folder;
        std::vector<std::string> Messages;
        const char* Written; // in `folder`
    };
    // The missing folder is never created, so writing fails with a message and nothing lands in
    // `folder`.
    const TCase cases[] = {
        {"GapFilledFirst", folder.string(), {}, "4711_2.trp"},
        {"MissingFolder",
         Path("nowhere"),
         {"E: Cannot write report. Directory '" + Path("nowhere") + "' not found"},
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case hands over the results again, since reading them removes the key.
        registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "ResultFileName",
                                results);
        registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "SN", "4711");
        // The AutoReport key names the folder for this single report.
        registry.RegWriteString(TRegistryHive::CurrentUser, app::kAutoReportKey, "Path", c.Folder);
        Form_ = std::make_unique<ui::TFormMain>(std::vector<std::string>{"ReadTestResults"}, "",
                                                Loader_);
        Form_->SetMessageSink(&Messages_);
        Prepare();
        Form_->show();
        ASSERT_NE(Category(report::kCategoryTestResults), nullptr);
        // The report is written only after the connect has returned, so pending events must run
        // first.
        QApplication::processEvents(); // the report runs once the connect has unwound
        EXPECT_EQ(Messages_.Take(), c.Messages);
        // Both keys are gone in both cases, including the one whose write failed.
        EXPECT_FALSE(registry.RegKeyExists(TRegistryHive::CurrentUser, app::kAutoReportKey));
        EXPECT_FALSE(registry.RegKeyExists(TRegistryHive::CurrentUser, app::kHardwareTestKey));
        if (c.Written != nullptr) {
            report::TReportDocument doc;
            // `LoadReport` returns 0 on success; the written report must contain the test-results
            // category.
            ASSERT_EQ(report::LoadReport(doc, (folder / c.Written).string(), nullptr), 0);
            bool resultsWritten = false;
            for (size_t i = 0; i < doc.Tree.TopCount(); ++i)
                resultsWritten |= doc.Tree.Top(i)->ImageCode() == report::kCategoryTestResults;
            EXPECT_TRUE(resultsWritten);
        }
    }
    // Two older files plus the single new one; the failing case added nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
    // Without a fresh key a later run writes nothing.
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "ResultFileName",
                            results);
    // The hand-over is given again, but without an AutoReport key.
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "SN", "4711");
    Form_ =
        std::make_unique<ui::TFormMain>(std::vector<std::string>{"ReadTestResults"}, "", Loader_);
    Form_->SetMessageSink(&Messages_);
    Prepare();
    Form_->show();
    // Gives a report, if one were written, the same chance to run as above.
    QApplication::processEvents();
    // No report and no message without the AutoReport key.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
}

// Through the running agent the page shows the module categories plus a sensor category whose live
// lines refresh without moving the selection.
TEST_F(SysInfoSession, TheAgentProcessShowsTheSameCategoriesAndTheSensors) {
    // Started before connecting, so the connect finds the agent instead of the modules inside the
    // program.
    StartAgent();
    const std::vector<std::string> hardware = ModuleRootNames(sources::kHardwareModuleName);

    PressSysInfo();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The session went through the agent process.
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // The agent adds a fourth category, code 406.
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402, 406}));
    EXPECT_EQ(View().Model().rowCount(), 4);
    // The agent's hardware category lists the same roots as the module read directly.
    EXPECT_EQ(ChildTexts(Category(401)), hardware);
    EXPECT_FALSE(Category(402)->ChildCount() == 0);
    const std::vector<std::string> basic = ChildTexts(Category(400));
    EXPECT_NE(std::find(basic.begin(), basic.end(), "System Overview"), basic.end());
    EXPECT_NE(std::find(basic.begin(), basic.end(), "Program modules"), basic.end());
    EXPECT_EQ(Category(406)->Text(), "Sensors and usage");
    EXPECT_EQ(Button("ImageButtonConnect").text().toStdString(), "Disconnect");

    // A root entry is fetched from the agent when opened.
    TTreeNode* entry = FetchableEntry(Category(402), Session().SystemModule());
    ASSERT_NE(entry, nullptr);
    Open(entry);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_GT(entry->ChildCount(), 0u) << entry->Text();
    EXPECT_TRUE(Expanded(entry));

    // The sensors: fetched on opening, live, and fetched again without moving the view.
    TTreeNode* sensors = Category(406);
    // Opening the sensor category fetches its lines.
    Open(sensors);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_GT(sensors->ChildCount(), 0u);
    const std::vector<std::string> lines = ChildTexts(sensors);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Processor load"), lines.end());
    EXPECT_TRUE(Expanded(sensors));
    // The sensor category is a live entry, so opening it starts the update timer.
    EXPECT_TRUE(Session().UpdateTimer().isActive()) << "an open live entry is updated";

    // The first sensor line is selected and its text recorded.
    TTreeNode* line = sensors->Child(0);
    const std::string text = line->Text();
    View().SetSelected(line);
    EXPECT_TRUE(Session().UpdateTimer().isActive());
    // Runs one refresh directly instead of waiting for the timer.
    Session().RefreshCurrentEntry();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_NE(View().Selected(), nullptr);
    // After the refresh the selection is on a line with the same text under the same parent.
    EXPECT_EQ(View().Selected()->Text(), text) << "the selection stays on its line";
    EXPECT_EQ(View().Selected()->Parent(), sensors);
    EXPECT_TRUE(Expanded(sensors));

    // Closing the live entry stops its updates.
    View().SetSelected(sensors);
    // Collapsing the open live category stops its updates.
    View().TreeView().collapse(View().Model().IndexOf(sensors));
    EXPECT_FALSE(Session().UpdateTimer().isActive());

    // Disconnecting empties the tree and ends the session.
    Button("ImageButtonConnect").click();
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    // The channel no longer holds the agent's block after the session ends.
    EXPECT_FALSE(sources::QueryChannel().AgentOpened()) << "the agent's block is released";
}

// A late agent gives a time-out message but the session goes on; a query lock held by another
// process ends the session.
TEST_F(SysInfoSession, FailedQueriesAreShownAndALostChannelEndsTheSession) {
    // A short time-out keeps the waits of this test short.
    UseTimeout(300);
    // Started after `UseTimeout`, so the new window uses the 300 ms time-out with the agent.
    StartAgent();
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    ASSERT_EQ(Messages_.Take(), std::vector<std::string>{});

    // Another viewer gives the hardware module back in the agent, more often than it took it:
    // the module stays for this session.
    TTreeNode* entry = FetchableEntry(Category(401), Session().HardwareModule());
    ASSERT_NE(entry, nullptr);
    // The session's module number is sent with the command.
    const std::string number = std::to_string(Session().HardwareModule());
    std::string answer;
    // The module is given back twice over the locked channel with a 1000 ms wait, and each call
    // must succeed.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(sources::SourceQueryLocked("DESTROYDLL:" + number, 1000, true, answer),
                  sources::kQueryOk);
    // The entry still opens without a message.
    Open(entry);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_GT(entry->ChildCount(), 0u);

    // An agent that does not answer in time: the message, and the session stays.
    ::kill(Agent_.Pid(), SIGSTOP);
    // Fetching this entry must now time out, since the agent is stopped.
    entry = FetchableEntry(Category(402), Session().SystemModule());
    ASSERT_NE(entry, nullptr);
    // After the 300 ms time-out exactly one error message is shown.
    Open(entry);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{
                                    "E: " + sources::QueryErrorText(sources::kQueryAgentTimeout)});
    // The session and its tree stay after a time-out.
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    EXPECT_FALSE(View().Tree().Empty());

    // The agent goes on: its late answer to the timed-out command is not taken for the next.
    ::kill(Agent_.Pid(), SIGCONT);
    // Gives the resumed agent time to send its late answer before the next query.
    std::this_thread::sleep_for(200ms);

    // Another viewer holds the query lock: the channel is unusable and the session ends.
    std::unique_ptr<platform::TProcessLock> other =
        platform::OpenProcessLock(sources::kQueryLockName);
    // Another handle on the same named lock, standing in for a second viewer.
    ASSERT_NE(other, nullptr);
    // `taken` reports whether the holder got the lock within 1000 ms; `release` tells it to let
    // go.
    std::promise<bool> taken;
    std::promise<void> release;
    // The lock is taken and given back on the same thread, which waits in between until the test
    // lets it go.
    std::thread holder([&] {
        taken.set_value(other->Take(1000));
        release.get_future().wait();
        other->Give();
    });
    // The holder lets go however the test ends.
    struct TRelease {
        std::promise<void>& Release;
        std::thread& Holder;
        ~TRelease() {
            Release.set_value();
            Holder.join();
        }
    } letGo{release, holder};
    // Waits until the holder really has the lock before querying.
    ASSERT_TRUE(taken.get_future().get());
    entry = FetchableEntry(Category(401), Session().HardwareModule());
    ASSERT_NE(entry, nullptr);
    // This fetch finds the lock held and reports it.
    Open(entry);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{
                                    "E: " + sources::QueryErrorText(sources::kQueryAgentLocked)});
    // A locked channel ends the session, empties the tree, and re-enables the connect button.
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_EQ(Button("ImageButtonConnect").text().toStdString(), "Connect");
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
}

using guitest::Differences;

// A report of the live machine compared with the machine itself shows differences only in volatile
// states, and closing the comparison connects again.
TEST_F(SysInfoSession, ComparingTheLiveMachineWithItsOwnReportShowsOnlyVolatileChanges) {
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // What the session can show, fetched completely and saved as a report.
    ASSERT_TRUE(Session().CollectLiveTree());
    // Collecting is over once the call returns.
    EXPECT_FALSE(Session().Collecting());
    const std::string saved = Path("this-computer.trp");
    ASSERT_TRUE(report::SaveReport(View().Document(), saved, true));
    // Counts the lines that carry a property; more than 50 shows the entries were fetched, not
    // only named.
    size_t lines = 0;
    for (const TTreeNode* n = View().Tree().First(); n != nullptr; n = n->NextInTree())
        lines += n->Property() != nullptr;
    ASSERT_GT(lines, 50u) << "every entry was fetched";
    // Collecting does not end the session.
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalModules) << "collecting alone keeps it";

    // Connected again, then compared with that report.
    Button("ImageButtonConnect").click();
    Button("ImageButtonConnect").click();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // Compare is available in a fresh session.
    EXPECT_TRUE(Button("ImageButtonSysInfoCompare").isEnabled());
    // Queues the saved file as the answer for the file dialog the Compare button opens.
    Answers_.push_back(saved);
    Button("ImageButtonSysInfoCompare").click();
    // Comparing ends the session but keeps the merged tree in the view.
    EXPECT_EQ(Session().Mode(), TConnectionMode::None) << "the session ended, the tree stayed";
    // The hardware module number reads -2 again once the session has ended.
    EXPECT_EQ(Session().HardwareModule(), -2);
    ASSERT_TRUE(View().CompareMode());
    // Compare mode adds a third column.
    EXPECT_EQ(View().Model().columnCount(), 3);
    // The caption names both sides: this computer and the report file.
    EXPECT_EQ(Form_->windowTitle().toStdString(),
              "Taveric Ostero [This computer : this-computer.trp]");
    // Values that change by nature (clock, load, free memory) differ in the volatile states;
    // nothing else may differ.
    EXPECT_EQ(Differences(View().Tree()), std::vector<std::string>{});
    // Finding no differences is reported as an error message.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"E: No differences found!"});
    bool volatileChange = false;
    for (const TTreeNode* n = View().Tree().First(); n != nullptr; n = n->NextInTree())
        volatileChange |= n->StateIndex() == report::ssVolatileChanged;
    EXPECT_TRUE(volatileChange) << "at least the date and time moved on";

    // In compare mode the buttons for a live session are hidden and the comparison's buttons are
    // shown.
    for (const char* hidden : {"ImageButtonSysInfoCompare", "ImageButtonSysInfoSave",
                               "ImageButtonSysInfoConfig", "ImageButtonConnect"})
        EXPECT_TRUE(Button(hidden).isHidden()) << hidden;
    for (const char* shown : {"ImageButtonSysInfoCloseCompare", "ImageButtonSysInfoPreviousDiff",
                              "ImageButtonSysInfoNextDiff"})
        EXPECT_FALSE(Button(shown).isHidden()) << shown;
    // With no differences both stepping buttons are disabled.
    EXPECT_FALSE(Button("ImageButtonSysInfoNextDiff").isEnabled());
    EXPECT_FALSE(Button("ImageButtonSysInfoPreviousDiff").isEnabled());
    // The popup menu's actions are updated before being read.
    Form_->UpdatePopupMenu();
    const auto item = [&](const char* name) {
        return Form_->PopupMenu().findChild<QAction*>(name);
    };
    ASSERT_NE(item("PMI_NextDiff"), nullptr);
    EXPECT_TRUE(item("PMI_NextDiff")->isVisible());
    // The menu item is visible but disabled, like the button.
    EXPECT_FALSE(item("PMI_NextDiff")->isEnabled());

    // Close Compare connects to this computer again.
    Button("ImageButtonSysInfoCloseCompare").click();
    // Closing the comparison drops the third column and connects to this computer again.
    EXPECT_FALSE(View().CompareMode());
    EXPECT_EQ(View().Model().columnCount(), 2);
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402}));
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer]");
    EXPECT_TRUE(Button("ImageButtonSysInfoCloseCompare").isHidden());
    EXPECT_FALSE(Button("ImageButtonSysInfoCompare").isHidden());
    // Configuration comes back after the comparison.
    EXPECT_FALSE(Button("ImageButtonSysInfoConfig").isHidden()) << "back after the comparison";
    EXPECT_TRUE(Button("ImageButtonSysInfoNextDiff").isHidden());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// A report that lacks an entry and holds an older value shows both as differences; Next and F8
// step through them, and another page ends the comparison.
TEST_F(SysInfoSession, ALiveComparisonShowsTheDifferencesAndEndsWithAnotherPage) {
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // The whole tree is fetched before parts of it are changed.
    ASSERT_TRUE(Session().CollectLiveTree());
    // The saved report lacks one category's first entry and has an operating-system value of
    // its own.
    TTreeNode* system = Category(402);
    // More than one entry is needed so the category keeps entries after one is deleted.
    ASSERT_GT(system->ChildCount(), 1u);
    const std::string removed = system->Child(0)->Text();
    // The deletion is wrapped in a model reset, so the model tester sees an announced change
    // instead of a row vanishing behind its back.
    View().Model().BeginTreeReset();
    system->Child(0)->Delete();
    View().Model().EndTreeReset();
    // The loop stops as soon as `NextInTree` leaves the category, so the value is taken from the
    // operating-system category only.
    TTreeNode* value = nullptr;
    for (TTreeNode* n = system->FirstChild(); n != nullptr && n->IsDescendantOf(system);
         n = n->NextInTree())
        if (n->Property() != nullptr && (n->Property()->Flags & report::nfVolatile) == 0) {
            value = n;
            break;
        }
    ASSERT_NE(value, nullptr);
    // The live value is kept to check the merged value column later.
    const std::string live = value->Property()->Value;
    const std::string changed = value->Text();
    // The report gets a value the live machine does not have.
    value->Property()->Value = "an older value";
    const std::string saved = Path("older.trp");
    // The changed document is saved as the older report.
    ASSERT_TRUE(report::SaveReport(View().Document(), saved, true));
    // Reconnecting restores the full live tree, without the deletion and the changed value.
    Button("ImageButtonConnect").click();
    Button("ImageButtonConnect").click();

    // The older report is the file the Compare button will open.
    Answers_.push_back(saved);
    Button("ImageButtonSysInfoCompare").click();
    ASSERT_TRUE(View().CompareMode());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    const std::vector<std::string> differences = Differences(View().Tree());
    // The changed value is expected in state 8, the entry missing from the report in state 6.
    EXPECT_NE(std::find(differences.begin(), differences.end(), changed + " (8)"),
              differences.end());
    EXPECT_NE(std::find(differences.begin(), differences.end(), removed + " (6)"),
              differences.end())
        << "the live machine has the entry the report lacks";
    // The first difference is selected; Next and F8 step on.
    ASSERT_NE(View().Selected(), nullptr);
    // The first difference is selected.
    EXPECT_TRUE(report::IsDifferenceState(View().Selected()->StateIndex()));
    // Only Next is enabled at the first difference.
    EXPECT_TRUE(Button("ImageButtonSysInfoNextDiff").isEnabled());
    EXPECT_FALSE(Button("ImageButtonSysInfoPreviousDiff").isEnabled());
    // Kept to check that F8 moves the selection.
    const TTreeNode* first = View().Selected();
    // Shortcuts reach an active window only; nothing above let the window's events run.
    QApplication::setActiveWindow(Form_.get());
    View().TreeView().setFocus();
    QApplication::processEvents();
    // F8 steps to the next difference, which makes Previous available.
    QTest::keyClick(&View().TreeView(), Qt::Key_F8);
    EXPECT_NE(View().Selected(), first);
    EXPECT_TRUE(Button("ImageButtonSysInfoPreviousDiff").isEnabled());
    // The value columns show the live value and the report's.
    bool merged = false;
    // The value column joins the live value and the report's with a bar, e.g. "value|an older
    // value".
    for (const TTreeNode* n = View().Tree().First(); n != nullptr; n = n->NextInTree())
        merged |= n->Property() != nullptr && n->Property()->Value == live + "|an older value";
    EXPECT_TRUE(merged);

    // The report page ends the comparison: the compared tree goes.
    Button("ImageButtonReport").click();
    // The report page ends compare mode and empties the tree.
    EXPECT_FALSE(View().CompareMode());
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_TRUE(Button("ImageButtonSysInfoCloseCompare").isHidden());
    // The compare buttons return to their normal state.
    EXPECT_FALSE(Button("ImageButtonSysInfoCompare").isHidden());
}

// A compared file that cannot be read keeps the collected live tree: a missing file leaves the
// session running, a damaged one ends the session without merging anything.
TEST_F(SysInfoSession, ALiveComparisonWithAFileItCannotReadKeepsTheCollectedTree) {
    struct TCase {
        const char* Name;
        // An empty byte string means the file is not created at all.
        std::string Bytes; // empty: the file does not exist
        const char* Message;
    };
    const TCase cases[] = {
        {"missing.trp", {}, "E: File '%s' not found"},
        {"damaged.trp", "not a report at all",
         "E: File '%s' is not a valid report file, or the file is damaged!"},
    };
    // Connects once; the loop reconnects only when a case has ended the session.
    PressSysInfo();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A case that ends the session leaves the page without one, so the button connects again
        // before the next case.
        if (!Session().InSession())
            Button("ImageButtonSysInfo").click();
        ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
        const std::string file = Path(c.Name);
        // Only the damaged case writes a file.
        if (!c.Bytes.empty())
            std::ofstream(file, std::ios::binary) << c.Bytes;
        Answers_.push_back(file);
        Button("ImageButtonSysInfoCompare").click();
        std::string message = c.Message;
        // The placeholder in the expected message is replaced by the file path.
        message.replace(message.find("%s"), 2, file);
        EXPECT_EQ(Messages_.Take(), std::vector<std::string>{message});
        EXPECT_FALSE(View().CompareMode());
        // The live tree stays in the view after either failure.
        EXPECT_FALSE(View().Tree().Empty()) << "the live tree is not lost";
        EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
        EXPECT_TRUE(Button("ImageButtonSysInfoCloseCompare").isHidden());
        // A missing file leaves the session running; a damaged file ends it.
        if (c.Bytes.empty()) {
            EXPECT_TRUE(Session().InSession()) << "a missing file does not end the session";
        } else {
            EXPECT_FALSE(Session().InSession());
            // Compare stays available for the next file.
            EXPECT_TRUE(Button("ImageButtonSysInfoCompare").isEnabled());
            // Every root entry of the operating-system category keeps the state -1, so nothing was
            // merged.
            for (const TTreeNode* n = Category(402)->FirstChild(); n != nullptr;
                 n = n->NextSibling())
                EXPECT_EQ(n->StateIndex(), -1) << "nothing was merged";
        }
    }
}

// After a comparison whose file could not be read, the collected tree takes the next file: Compare
// merges it, and the agent's Configuration is offered again meanwhile.
TEST_F(SysInfoSession, AfterAFailedLiveComparisonTheNextFileIsCompared) {
    // The dialog library makes Configuration available, which is checked below.
    UseTestDialogLibrary(Path("dialogs.log"));
    // The live tree must come from the agent for Configuration to apply.
    StartAgent();
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // A readable report of the live machine, saved with the session connected again afterwards.
    const std::string good = SaveLiveReport("good.trp");

    // A file the comparison cannot read.
    const std::string damaged = Path("damaged.trp");
    std::ofstream(damaged, std::ios::binary) << "not a report at all";
    Answers_.push_back(damaged);
    Button("ImageButtonSysInfoCompare").click();
    // The damaged file gives one message and no comparison.
    EXPECT_EQ(Messages_.Take().size(), 1u);
    EXPECT_FALSE(View().CompareMode());
    EXPECT_TRUE(Button("ImageButtonSysInfoCompare").isEnabled());
    // A module category is selected so the Configuration button has an entry to act on.
    View().SetSelected(Category(401));
    EXPECT_TRUE(Button("ImageButtonSysInfoConfig").isEnabled()) << "the tree came from the agent";

    // The good report is queued for the next Compare.
    Answers_.push_back(good);
    Button("ImageButtonSysInfoCompare").click();
    // The next file is merged into the same collected tree.
    EXPECT_TRUE(View().CompareMode());
    EXPECT_FALSE(Button("ImageButtonSysInfoCloseCompare").isHidden());
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer : good.trp]");
}

// The System information button on a shown comparison ends it: the page connects again into a
// plain two-column tree whose entries open.
TEST_F(SysInfoSession, TheSystemInformationButtonEndsAShownComparison) {
    // The System information button ends a shown comparison and connects again into a plain
    // two-column tree whose entries open.
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // The saved report is queued for the Compare button.
    Answers_.push_back(SaveLiveReport("saved.trp"));
    Button("ImageButtonSysInfoCompare").click();
    ASSERT_TRUE(View().CompareMode());
    // Discards whatever the comparison reported.
    Messages_.Take();

    // Pressing the page button while comparing ends the comparison.
    Button("ImageButtonSysInfo").click();
    EXPECT_FALSE(View().CompareMode());
    EXPECT_EQ(View().Model().columnCount(), 2);
    // A new session follows at once.
    EXPECT_TRUE(Session().InSession());
    EXPECT_TRUE(Button("ImageButtonSysInfoCloseCompare").isHidden());
    EXPECT_FALSE(Button("ImageButtonSysInfoCompare").isHidden());
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [This computer]");
    // An entry of the new session opens and fetches as usual.
    TTreeNode* entry = FetchableEntry(Category(401), Session().HardwareModule());
    ASSERT_NE(entry, nullptr);
    Open(entry);
    EXPECT_GT(entry->ChildCount(), 0u);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// A change in the options dialog reads the settings again and brings the page back as it was:
// the shown report is read again from its file; the live session goes on with its updates.
TEST_F(SysInfoSession, ChangedOptionsBringBackThePageThatWasShown) {
    // The options dialog comes from the recording library.
    UseTestDialogLibrary(Path("dialogs.log"));
    // The sensor category needs the agent.
    StartAgent();
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);

    // The system information page: the session stays, the open live entry updates on.
    TTreeNode* sensors = Category(406);
    ASSERT_NE(sensors, nullptr);
    // An open live entry, so it can be seen whether the updates go on.
    Open(sensors);
    ASSERT_TRUE(Session().UpdateTimer().isActive());
    // On the system information page the options change keeps the session and its update timer.
    Button("ImageButtonOptions").click();
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::SysInfo);
    EXPECT_TRUE(Session().InSession());
    EXPECT_TRUE(Session().UpdateTimer().isActive());
    // The options button is not left pressed.
    EXPECT_FALSE(Button("ImageButtonOptions").isDown());

    // The report page: the report is read again, as its file is now.
    const std::string file = Path("shown.trp");
    // A full report of the live tree, to be opened on the report page.
    ASSERT_TRUE(Session().CollectLiveTree());
    ASSERT_TRUE(report::SaveReport(View().Document(), file, true));
    Button("ImageButtonReport").click();
    // Opens the report file just written.
    Form_->ReportPage().OpenReport(QString::fromStdString(file));
    const size_t before = Form_->ReportView().Tree().TopCount();
    // More than one category, so the shrunken file below can be told apart.
    ASSERT_GT(before, 1u);
    {
        // The file is overwritten with a single category.
        report::TReportDocument smaller;
        report::AddNode(smaller.Tree, nullptr, 400, 0, "Only this", 0);
        ASSERT_TRUE(report::SaveReport(smaller, file, true));
    }
    // After the options change the report is read again from its file.
    Button("ImageButtonOptions").click();
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    // The report page now shows the file's current single category.
    EXPECT_EQ(Form_->ReportView().Tree().TopCount(), 1u);
    EXPECT_EQ(Form_->windowTitle().toStdString(), "Taveric Ostero [shown.trp]");
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// The export contents mirror the live tree, and gathering data fetches every chosen entry except
// the one left out, so the writers find the lines.
TEST_F(SysInfoSession, TheLiveTreeIsExportedThroughItsContentsWithEveryEntryFetched) {
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    report::TReportTree contents;
    // Builds the contents tree from the live tree.
    Session().FillLiveContents(contents);
    // One contents item for each category.
    ASSERT_EQ(contents.TopCount(), View().Tree().TopCount());
    for (size_t i = 0; i < contents.TopCount(); ++i) {
        const TTreeNode* top = contents.Top(i);
        const TTreeNode* category = View().Tree().Top(i);
        EXPECT_EQ(top->Text(), category->Text());
        EXPECT_EQ(top->ImageCode(), category->ImageCode());
        // Every category starts out checked.
        EXPECT_EQ(top->StateIndex(), report::kContentsChecked);
        // One item for each entry.
        ASSERT_EQ(top->ChildCount(), category->ChildCount()) << top->Text();
        for (size_t c = 0; c < top->ChildCount(); ++c) {
            // Each item has report info pointing at its source.
            const report::TReportInfo* info = top->Child(c)->ReportInfo();
            ASSERT_NE(info, nullptr);
            // The entries of a module can be fetched; "Basic information" has no module.
            EXPECT_EQ(info->SourceNode,
                      category->ImageCode() == 400 ? nullptr : category->Child(c));
        }
    }
    // One entry is left out by the user; every other is fetched before writing.
    TTreeNode* system = Category(402);
    // The first operating-system entry with no lines yet is the one left out.
    TTreeNode* skipped = nullptr;
    for (size_t c = 0; c < system->ChildCount() && skipped == nullptr; ++c)
        if (system->Child(c)->ChildCount() == 0)
            skipped = system->Child(c);
    ASSERT_NE(skipped, nullptr);
    // The third contents item belongs to the operating-system category, matching the order 400,
    // 401, 402.
    TTreeNode* systemContents = contents.Top(2);
    // Its parent becomes partly checked, and the skipped entry's item is given state 2.
    systemContents->SetStateIndex(report::kContentsPartlyChecked);
    systemContents->Child(skipped->Index())->SetStateIndex(2);

    std::vector<std::string> shown;
    // The callback collects each key that is shown while the entries are fetched.
    ASSERT_TRUE(Session().GatherLiveData(
        contents, [&](const QString& key) { shown.push_back(key.toStdString()); }));
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_FALSE(shown.empty());
    // The skipped entry still has no lines.
    EXPECT_EQ(skipped->ChildCount(), 0u) << "an entry left out is not fetched";
    // Every other hardware and operating-system entry has lines, unless its kind is Empty or
    // OnDemand.
    for (int32_t code : {401, 402}) {
        const TTreeNode* category = Category(code);
        const int module = code == 401 ? Session().HardwareModule() : Session().SystemModule();
        for (size_t c = 0; c < category->ChildCount(); ++c) {
            const TTreeNode* entry = category->Child(c);
            if (entry == skipped)
                continue;
            const ui::TAddRootInfo* info = Session().RootInfo(module, c);
            EXPECT_TRUE(entry->ChildCount() > 0 || info->Kind == report::TRootKind::Empty ||
                        info->Kind == report::TRootKind::OnDemand)
                << entry->Text();
            // The contents item of the same entry, under item 1 for hardware and 2 for the
            // operating system.
            const TTreeNode* item = contents.Top(code == 401 ? 1 : 2)->Child(c);
            // Each item's subtree is the entry's first line in the live tree.
            EXPECT_EQ(item->ReportInfo()->Subtree, entry->FirstChild()) << entry->Text();
        }
    }

    // The writers follow the contents into the live tree.
    const std::string xml = exporting::RenderXml(contents, true);
    // The XML contains a line of the first hardware entry.
    EXPECT_NE(xml.find("Name=\"" + Category(401)->Child(0)->FirstChild()->Text() + "\""),
              std::string::npos);
    // The skipped entry does not appear in the XML.
    EXPECT_EQ(xml.find("Name=\"" + skipped->Text() + "\""), std::string::npos);
}

// Save writes the live tree: the wizard fetches every chosen entry not fetched yet, and the
// saved report opened through its link shows on the report page.
TEST_F(SysInfoSession, SaveWritesTheLiveTreeWithEveryEntryFetched) {
    // Save writes the live tree through the export wizard, fetching each chosen unfetched entry,
    // and the saved report then shows on the report page.
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // Save is available while connected.
    ASSERT_TRUE(Button("ImageButtonSysInfoSave").isEnabled());
    // An unfetched hardware entry shows whether Save fetches before writing.
    TTreeNode* entry = FetchableEntry(Category(401), Session().HardwareModule());
    ASSERT_NE(entry, nullptr);
    const std::string entryText = entry->Text();
    // It has no lines before saving.
    ASSERT_EQ(entry->ChildCount(), 0u);
    const std::string saved = Path("live.trp");
    guitest::WhenWizardShows(
        [&](ui::TFormExport& wizard) { guitest::SaveThroughWizard(wizard, saved); });
    // The wizard registered above saves into `saved`.
    Button("ImageButtonSysInfoSave").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // After saving, the report page shows the written file.
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), saved);
    report::TReportDocument back;
    // The file is loaded independently of the window; 0 means success.
    ASSERT_EQ(report::LoadReport(back, saved, nullptr), 0);
    // Finds the hardware category of the written report.
    const TTreeNode* hardware = nullptr;
    for (size_t i = 0; i < back.Tree.TopCount(); ++i)
        if (back.Tree.Top(i)->ImageCode() == report::kCategoryHardware)
            hardware = back.Tree.Top(i);
    ASSERT_NE(hardware, nullptr);
    // Finds the entry by the text recorded before saving.
    const TTreeNode* written = nullptr;
    for (size_t i = 0; i < hardware->ChildCount(); ++i)
        if (hardware->Child(i)->Text() == entryText)
            written = hardware->Child(i);
    ASSERT_NE(written, nullptr);
    // The written entry has lines, so it was fetched before writing.
    EXPECT_GT(written->ChildCount(), 0u) << "fetched before it was written";
}

// Debug Mode rebuilds the in-program session; through the agent only the hardware category is read
// again; without a session the item is disabled.
TEST_F(SysInfoSession, DebugModeAsksTheSourcesAgain) {
    // In process: the session is built anew with the flag.
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // A marker that only reading the sources again removes.
    Category(401)->Child(0)->SetText("stale");
    // The popup menu's actions are updated before being read.
    Form_->UpdatePopupMenu();
    QAction* debug = Form_->PopupMenu().findChild<QAction*>("PMI_DebugMode");
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->isVisible());
    ASSERT_TRUE(debug->isEnabled());
    // Switches Debug Mode on.
    debug->trigger();
    EXPECT_TRUE(debug->isChecked());
    EXPECT_TRUE(Session().DebugMode());
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    // The in-program session was rebuilt, so the marker is gone and the categories are back.
    EXPECT_NE(Category(401)->Child(0)->Text(), "stale");
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402}));
    // Switches Debug Mode off before moving on to the agent.
    debug->trigger();
    EXPECT_FALSE(Session().DebugMode());

    // Through the agent only the hardware devices are read again.
    Button("ImageButtonConnect").click();
    // The agent starts between the two clicks, so the reconnect reaches it.
    StartAgent();
    Button("ImageButtonConnect").click();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // Markers in the hardware and the operating-system categories.
    Category(401)->Child(0)->SetText("stale");
    Category(402)->Child(0)->SetText("kept");
    Form_->UpdatePopupMenu();
    // Switches Debug Mode on again, now through the agent.
    debug->trigger();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // Only the hardware category was read again; the operating-system marker stays.
    EXPECT_NE(Category(401)->Child(0)->Text(), "stale");
    EXPECT_EQ(Category(402)->Child(0)->Text(), "kept");
    // The selection is on the hardware category.
    EXPECT_EQ(View().Selected(), Category(401));
    // The model's rows under the hardware category match its children.
    EXPECT_EQ(View().Model().rowCount(View().Model().IndexOf(Category(401))),
              static_cast<int>(Category(401)->ChildCount()));

    // Without a session there is nothing to ask.
    Button("ImageButtonConnect").click();
    // Updated after disconnecting, so the item's state reflects no session.
    Form_->UpdatePopupMenu();
    EXPECT_FALSE(debug->isEnabled());
}

// The agent as an installed service that has stopped: the platform says so, and starting the
// service starts the real agent program.
class TStoppedServicePlatform : public ostero::testing::TForwardingPlatform {
public:
    using TForwardingPlatform::TForwardingPlatform;
    // The platform reports administrator rights.
    bool IsAdministrator() override { return true; }
    // Records each service asked about; the state follows `Running`.
    platform::TServiceState ServiceState(const std::string& name) override {
        Asked.push_back(name);
        return Running ? platform::TServiceState::Running : platform::TServiceState::Stopped;
    }
    // Records the service, runs the `Start` hook if one is set, then reports the service as
    // running.
    bool StartService(const std::string& name) override {
        Started.push_back(name);
        if (Start)
            Start();
        Running = true;
        return true;
    }
    // False until `StartService` is called.
    bool Running = false;
    // The hook the test uses to start the real agent.
    std::function<void()> Start;
    // Service names in the order they were asked about.
    std::vector<std::string> Asked;
    // Service names in the order they were started.
    std::vector<std::string> Started;
};

// A dead agent gives a time-out and a restart question; a yes restarts the service and reconnects
// through the agent, a no reconnects through the modules inside the program.
TEST_F(SysInfoSession, AStoppedAgentServiceIsOfferedARestartElseTheModulesTakeOver) {
    struct TCase {
        bool Restart;
        TConnectionMode After;
    };
    // Each case gets its own window, agent and platform.
    for (const TCase c :
         {TCase{true, TConnectionMode::LocalAgent}, TCase{false, TConnectionMode::LocalModules}}) {
        SCOPED_TRACE(c.Restart ? "restart" : "modules");
        // A new window with a 300 ms time-out, so the failing fetch returns quickly.
        UseTimeout(300);
        StartAgent();
        PressSysInfo();
        // The case starts from a session through the agent.
        ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
        // Forwards everything to the current platform except the service calls.
        TStoppedServicePlatform stopped(platform::Platform());
        // Starting the service starts the real agent again.
        stopped.Start = [this] { StartAgent(); };
        // Swapped in after connecting; the destructor below restores the previous platform however
        // the case ends.
        platform::TPlatform* previous = platform::SetPlatform(&stopped);
        struct TRestore {
            platform::TPlatform* Previous;
            ~TRestore() { platform::SetPlatform(Previous); }
        } restore{previous};

        // The agent dies; the next fetch fails.
        StopAgent(SIGKILL);
        // The queued answer to the restart question: true for restart.
        Messages_.Answers.push_back(c.Restart);
        // An unfetched operating-system entry, whose fetch now fails.
        TTreeNode* entry = FetchableEntry(Category(402), Session().SystemModule());
        ASSERT_NE(entry, nullptr);
        Open(entry);
        // First the time-out error, then the question.
        EXPECT_EQ(Messages_.Take(),
                  (std::vector<std::string>{
                      "E: " + sources::QueryErrorText(sources::kQueryAgentTimeout),
                      "Q: The service Taveric Vigant has stopped working. Restart the service?"}));
        // The service is asked about once, under the name "VIGANT".
        EXPECT_EQ(stopped.Asked, std::vector<std::string>{"VIGANT"});
        // The failure ends the session and empties the tree.
        EXPECT_TRUE(View().Tree().Empty());
        EXPECT_EQ(Session().Mode(), TConnectionMode::None);
        if (c.Restart) {
            // A restart shows the start of the service in the status bar.
            EXPECT_EQ(Form_->StatusText().toStdString(), "Starting service 'Taveric Vigant'...");
        }
        // The service is started only when the answer was yes.
        EXPECT_EQ(stopped.Started,
                  c.Restart ? std::vector<std::string>{"VIGANT"} : std::vector<std::string>{});

        // The new connect follows once the failure has unwound.
        QTRY_COMPARE_WITH_TIMEOUT(Session().Mode(), c.After, 8000);
        // The reconnect reports nothing and fills the tree again.
        EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
        EXPECT_FALSE(View().Tree().Empty());
        // Disconnects before the agent is killed, so the next case starts clean.
        Button("ImageButtonConnect").click();
        StopAgent(SIGKILL);
        // Removes the agent's block left by the killed process, so the next case's agent starts
        // without it.
        platform::RemoveSharedBlock(sources::kAgentBlockName);
    }
}

// Configuration is disabled for the modules inside the program and enabled for every category in
// an agent session; it pauses nothing and is disabled without a session.
TEST_F(SysInfoSession, ConfigurationOpensTheAgentsDialogOnlyForTheAgentsEntries) {
    // The recording library writes its calls to this log.
    const std::string log = Path("dialogs.log");
    UseTestDialogLibrary(log);
    // Made after the dialog library, so the final window has both.
    UseTimeout(400);
    ASSERT_TRUE(Form_->OptionsAvailable());
    // Keeps each log line's first and last field separated by a bar, e.g. "A|b|c" becomes "A|c"; a
    // line without a bar comes out as itself twice around a bar.
    const auto logged = [&] {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.find('|')) + "|" +
                            line.substr(line.rfind('|') + 1));
        return lines;
    };

    // The modules inside the program have nothing to configure.
    PressSysInfo();
    // Connected through the modules inside the program.
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    View().SetSelected(Category(401));
    // Nothing to configure without the agent.
    EXPECT_FALSE(Button("ImageButtonSysInfoConfig").isEnabled());

    // Disconnects, starts the agent, and connects through it.
    Button("ImageButtonConnect").click();
    StartAgent();
    Button("ImageButtonConnect").click();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    struct TCase {
        int32_t Category;
        bool Enabled;
    };
    // In an agent session every category enables the button.
    for (const TCase c : {TCase{400, true}, TCase{401, true}, TCase{402, true}, TCase{406, true}}) {
        SCOPED_TRACE(c.Category);
        View().SetSelected(Category(c.Category));
        EXPECT_EQ(Button("ImageButtonSysInfoConfig").isEnabled(), c.Enabled);
    }
    // A live entry's updates pause while the dialog is open and go on afterwards.
    Open(Category(406));
    // The live sensor category is open, so the timer runs.
    ASSERT_TRUE(Session().UpdateTimer().isActive());
    Button("ImageButtonSysInfoConfig").click();
    // One dialog call was logged, with its first and last field.
    EXPECT_EQ(logged(), std::vector<std::string>{"ShowSharedMemConfigDialog|400"});
    // After the dialog closes, the updates go on.
    EXPECT_TRUE(Session().UpdateTimer().isActive());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});

    // Without a session the button is off.
    Button("ImageButtonConnect").click();
    // Without a session the button is disabled.
    EXPECT_FALSE(Button("ImageButtonSysInfoConfig").isEnabled());
}

// The real dialog library's shared-memory dialog: a new query time-out applies to the running
// session at once, which goes on.
TEST_F(SysInfoSession, ATimeoutChangedInTheAgentsDialogAppliesAtOnce) {
    // Saved so the tear-down restores PATH; the staged Shared folder then puts the real dialog
    // library first.
    OldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (Stage_ + "/Shared:" + *OldPath_).c_str(), 1);
    // A new window that finds the real library.
    Form_ = MakeForm();
    Prepare();
    // The options and configuration depend on that library.
    ASSERT_TRUE(Form_->OptionsAvailable());
    StartAgent();
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // A module category is selected so Configuration applies.
    View().SetSelected(Category(401));
    ASSERT_TRUE(Button("ImageButtonSysInfoConfig").isEnabled());
    // The first function answers the modal dialog; the second opens it by pressing Configuration.
    guitest::AnswerModal(
        [](QDialog& dialog) {
            // The label tells what the agent allows.
            EXPECT_EQ(dialog.findChild<QLabel*>("LabelAgentAccess")->text().toStdString(),
                      "You may query it: the viewer shows its information, sensors included.");
            // Sets a time-out of 7000 ms and confirms.
            dialog.findChild<QLineEdit*>("EditTimeout")->setText("7000");
            dialog.findChild<QPushButton*>("BtnOK")->click();
        },
        [&] {
            Button("ImageButtonSysInfoConfig").click();
            return 0;
        });
    // The new time-out applies at once to the window's settings.
    EXPECT_EQ(Form_->Settings().QueryTimeout, 7000);
    // The session goes on after the change.
    EXPECT_TRUE(Session().InSession());
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::SysInfo);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// Entry kinds decide the fetch: a live entry is fetched and sorted, a known empty one is never
// asked, one that yields nothing becomes empty, and an on-demand one is asked again.
TEST_F(SysInfoSession, EntryKindsDecideWhatIsFetchedSortedAndShownAsEmpty) {
    const char* libs = std::getenv("OSTERO_TESTLIB_DIR");
    // The test module's folder is required.
    ASSERT_NE(libs, nullptr);
    ::setenv("OSTERO_TESTLIB_MODE", "kinds", 1);
    // The destructor unsets the mode however the test ends.
    struct TRestore {
        ~TRestore() { ::unsetenv("OSTERO_TESTLIB_MODE"); }
    } restore;
    // A hardware module whose entries are one of each kind, and no operating-system module.
    Form_->SysInfoSession().SetProgramFolder(std::string(libs) + "/infomodule/Ostero/");
    // Shows the window with the test modules' folder in place.
    Form_->show();
    // Disconnects so the button's connect uses the test module.
    Session().DisconnectSession();
    Button("ImageButtonSysInfo").click();
    // Connected through the test module inside the program.
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalModules);
    TTreeNode* hardware = Category(401);
    // The test module's four entries, one of each kind.
    ASSERT_EQ(ChildTexts(hardware),
              (std::vector<std::string>{"Live sorted", "Known empty", "Yields nothing",
                                        "Again on demand"}));
    // The category is expanded so its entries can be opened.
    View().TreeView().expand(View().Model().IndexOf(hardware));
    // Reads the current kind of the entry at a position in the hardware module.
    const auto kind = [&](size_t position) {
        return Session().RootInfo(Session().HardwareModule(), position)->Kind;
    };

    // 258: live, and its lines sorted by the rank of their pictures.
    TTreeNode* live = hardware->Child(0);
    // Opening the live entry fetches its lines, in the order shown.
    Open(live);
    EXPECT_EQ(ChildTexts(live), (std::vector<std::string>{"Mainboard", "Processor", "Unknown"}));
    EXPECT_EQ(kind(0), report::TRootKind::Live);
    // The first entry is marked sorted.
    EXPECT_TRUE(Session().RootInfo(Session().HardwareModule(), 0)->Sorted);
    // The live entry starts the updates.
    EXPECT_TRUE(Session().UpdateTimer().isActive());

    // 3: known to be empty, never asked, and said so.
    TTreeNode* empty = hardware->Child(1);
    // Selecting the known empty entry stops the updates and shows the status text.
    View().SetSelected(empty);
    EXPECT_FALSE(Session().UpdateTimer().isActive());
    EXPECT_EQ(Form_->StatusText().toStdString(), "Known empty: No information available");
    // A known empty entry is never asked.
    EXPECT_FALSE(Session().LoadEntryOnDemand());

    // 0 that yields nothing becomes 3; 1 stays 1, so it is asked again next time.
    struct TCase {
        // Position of the entry and its expected kind after opening.
        size_t Position;
        report::TRootKind KindAfter;
    };
    // The entry at 2 becomes Empty after yielding nothing; the one at 3 stays OnDemand.
    for (const TCase c :
         {TCase{2, report::TRootKind::Empty}, TCase{3, report::TRootKind::OnDemand}}) {
        TTreeNode* entry = hardware->Child(c.Position);
        SCOPED_TRACE(entry->Text());
        Open(entry);
        // Neither entry gets any lines.
        EXPECT_EQ(entry->ChildCount(), 0u);
        EXPECT_EQ(kind(c.Position), c.KindAfter);
        // The status text tells that nothing is available.
        EXPECT_EQ(Form_->StatusText().toStdString(), entry->Text() + ": No information available");
        // Selects away and back, so the entry is asked about again.
        View().SetSelected(hardware);
        View().SetSelected(entry);
        // Only an OnDemand entry is loaded on demand.
        EXPECT_EQ(Session().LoadEntryOnDemand(), c.KindAfter == report::TRootKind::OnDemand);
    }
    // No messages for any kind.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// A module error in the middle of an entry comes back as an answer that is no entry line: it is
// shown, the session stays, and the entry is not marked empty.
TEST_F(SysInfoSession, AnAnswerThatIsNoEntryLineIsShownAndTheEntryMayBeAskedAgain) {
    // The agent's hardware module fails in the middle of an entry: the agent answers with the
    // module's error text instead of an entry line.
    const char* libs = std::getenv("OSTERO_TESTLIB_DIR");
    // The test modules' folder is required.
    ASSERT_NE(libs, nullptr);
    // A folder of the agent's own that holds only the test hardware module.
    const std::filesystem::path shared = Root_ / "agent-shared";
    std::filesystem::create_directories(shared);
    // Only the test module is linked in, so the agent loads it instead of the real one.
    std::filesystem::create_symlink(std::filesystem::path(libs) / "infomodule" / "Shared" /
                                        "DevSurvey.so",
                                    shared / "DevSurvey.so");
    ::setenv("OSTERO_TESTLIB_MODE", "sub-error", 1);
    // The agent inherits the error mode set just before; the variable is unset right after, so
    // later windows and modules do not see it.
    StartAgent(shared.string());
    ::unsetenv("OSTERO_TESTLIB_MODE");
    // Connects through the agent with the failing module.
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    ASSERT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The first hardware entry is the one whose fetch fails.
    TTreeNode* entry = Category(401)->Child(0);
    ASSERT_NE(entry, nullptr);
    Open(entry);
    // The module's error text is shown as an illegal answer.
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{
                  "E: Illegal answer received: Error 99 in DevSurvey: Test module error 99"});
    // The session stays through the agent.
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // The entry's kind is not Empty, so it may be asked again.
    EXPECT_NE(Session().RootInfo(Session().HardwareModule(), entry->Index())->Kind,
              report::TRootKind::Empty);
}

// An agent without the operating-system module leaves that category out but keeps the others.
TEST_F(SysInfoSession, AnAgentWithoutItsOperatingSystemModuleLeavesThatCategoryOut) {
    // The agent finds the hardware module only; it answers "Please retry!" for the other.
    const std::filesystem::path shared = Root_ / "agent-shared";
    // Only the real hardware module is linked into the agent's folder.
    std::filesystem::create_directories(shared);
    std::filesystem::create_symlink(std::filesystem::path(Stage_) / "Shared" / "DevSurvey.so",
                                    shared / "DevSurvey.so");
    // The agent loads modules from that folder alone.
    StartAgent(shared.string());
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // Code 402 is missing, while 406 remains.
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 406}));
    // The operating-system module has no valid number, while the hardware module does.
    EXPECT_LT(Session().SystemModule(), 0);
    EXPECT_GE(Session().HardwareModule(), 0);
    // The hardware category has entries.
    EXPECT_GT(Category(401)->ChildCount(), 0u);
}

// After the session ended with its tree kept, the next connect reaches an agent started meanwhile.
TEST_F(SysInfoSession, AfterALiveComparisonTheNextConnectReachesAnAgentStartedMeanwhile) {
    StartAgent();
    PressSysInfo();
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    // Fetches every entry, as a comparison would.
    ASSERT_TRUE(Session().CollectLiveTree());
    // Ends the session but keeps its tree.
    Session().EndSessionKeepTree();
    EXPECT_FALSE(View().Tree().Empty()) << "the tree stays for the comparison";
    // No session remains.
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);

    // The agent is replaced before the user connects again.
    StopAgent(SIGKILL);
    // Removes the killed agent's block, so the new agent starts clean.
    platform::RemoveSharedBlock(sources::kAgentBlockName);
    // A new agent replaces the old one.
    StartAgent();
    // The page button connects again.
    Button("ImageButtonSysInfo").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The new agent is reached, with all four categories.
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402, 406}));
}

} // namespace
