// The remote variant's device pane and the device properties dialog, in the real main window:
// the program's folder holds the test remote-query library (so the remote variant is in force)
// and the staged information modules; the device list lies in a common data folder of the test.
#include "FormMainTest.h"

#include "DeviceListFiles.h"
#include "ForwardingPlatform.h"

#include "devices/DeviceList.h"
#include "report/ReportFile.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"
#include "ui/devices/ClientProperties.h"
#include "ui/devices/DeviceTree.h"
#include "ui/pages/DevicePane.h"
#include "ui/pages/MenuBand.h"
#include "ui/pages/SysInfoPage.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/SysInfoSession.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <thread>

using namespace ostero;
using ostero::testing::DeviceListXml;
using ostero::testing::DeviceXml;
using ui::TDeviceTreeView;
using ui::TFormClientProperties;

namespace {

namespace fs = std::filesystem;

// The running program seen in a folder of the test's making; what it hands to the desktop to
// open is written down.
class TProgramFolderPlatform : public ostero::testing::TOpenRecorder {
public:
    // `real` is handed to the recorder; `program` is the path answered as the running program's.
    // Root_/Ostero/ostero makes Root_/Ostero the program's folder, so whatever the test puts there
    // (the remote-query library or nothing) decides the variant the window takes.
    TProgramFolderPlatform(platform::TPlatform& real, std::string program)
        : TOpenRecorder(real), Program_(std::move(program)) {}
    // The only answer changed here. TheLocalVariantHasNoPane removes Tav_Rem.so from this folder,
    // and the window then has no remote variant, so the variant follows what lies beside this
    // path.
    std::string ProgramPath() override { return Program_; }

private:
    std::string Program_;
};

// Builds a small installation under Root_ for each test, with the program's folder, shared
// modules, common data and a bin folder, then points the platform, PATH and the Taveric variables
// at it. TearDown undoes these steps in reverse order. Tests write the device list, optionally
// install a fake RDP client or the real library, and only then call Open.
class DevicePane : public guitest::FormMainFixture {
protected:
    // The base fixture's SetUp runs first so Root_, Messages_ and MakeForm are ready. Any form it
    // made is dropped at once, because the window must only be built after the folders, library,
    // platform and environment below are in place.
    void SetUp() override {
        FormMainFixture::SetUp();
        Form_.reset();
        // No agent answers in a namespace of its own: this computer is read by the modules.
        const std::string space = "devices-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        // The staged build (with the information modules) and the folder of the recording test
        // libraries, both named by the test program's environment.
        const fs::path stage = std::getenv("OSTERO_STAGE_DIR");
        const fs::path libraries = std::getenv("OSTERO_TESTLIB_DIR");
        // Ostero is the program's folder, Shared holds the modules, common is the common data
        // folder the device list lives in, and bin becomes the whole PATH.
        for (const char* folder : {"Ostero", "Shared", "common", "bin"})
            fs::create_directories(Root_ / folder);
        // A copy of the recording library. UseRealRemoteLibrary overwrites it in place, and the
        // local-variant test deletes it to lose the remote variant.
        fs::copy_file(libraries / "remote" / "Tav_Rem.so", Root_ / "Ostero" / "Tav_Rem.so");
        // Links to the staged modules rather than copies; they are only read.
        for (const char* module : {"DevSurvey.so", "SysFacts.so"})
            fs::create_symlink(stage / "Shared" / module, Root_ / "Shared" / module);
        // The test's platform must stay alive until TearDown puts Previous_ back, which is why the
        // fixture owns it.
        Platform_ = std::make_unique<TProgramFolderPlatform>(
            platform::Platform(), (Root_ / "Ostero" / "ostero").string());
        Previous_ = platform::SetPlatform(Platform_.get());
        ::setenv("TAVERIC_COMMON_APPDATA", (Root_ / "common").c_str(), 1);
        // Kept so TearDown can restore PATH exactly, since the line below replaces it with the
        // test's bin folder alone.
        OldPath_ = std::getenv("PATH");
        // Only the test's programs: whether a remote desktop client is installed is the test's.
        ::setenv("PATH", (Root_ / "bin").c_str(), 1);
        // Read once the test's platform is in force. Local_ is the name of the extra node the tree
        // shows last, with picture 9. Title_ is saved because the remote variant changes the
        // program-wide title, which TearDown restores.
        Local_ = support::GetLocalComputerName();
        Title_ = ui::ProgramTitle();
    }
    // Everything SetUp changed is undone in reverse order, ending with the base fixture's own
    // teardown.
    void TearDown() override {
        // Before the tree: its model resets itself while it goes.
        Tester_.reset();
        // The window goes while the test's platform and environment still answer, so nothing it
        // does on closing reaches the real ones.
        Form_.reset();
        // The remote variant's title belongs to the program, not to one window.
        ui::SetProgramTitle(Title_);
        // Puts the platform that was in force before SetUp back.
        platform::SetPlatform(Previous_);
        ::setenv("PATH", OldPath_.c_str(), 1);
        ::unsetenv("TAVERIC_COMMON_APPDATA");
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        // Last, so the base fixture's state (Root_ and the rest) outlives everything above.
        FormMainFixture::TearDown();
    }

    // Found through TAVERIC_COMMON_APPDATA, which SetUp points at Root_/common. The Taveric folder
    // under it does not exist until WriteList makes it.
    fs::path ListFile() const { return Root_ / "common" / "Taveric" / "RemoteClients.XML"; }
    // Makes the folder on every call, and tests may call it again while the window is open to
    // change the list behind the pane's back. Binary mode writes the text byte for byte.
    void WriteList(const std::string& text) const {
        fs::create_directories(ListFile().parent_path());
        std::ofstream(ListFile(), std::ios::binary) << text;
    }
    // The file's bytes as they are, so a test can compare them with an earlier read. The result is
    // an empty string when there is no file.
    std::string ReadList() const {
        std::ifstream in(ListFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A remote desktop client that writes down its arguments.
    void InstallRdpClient() const {
        // The only program on PATH, so the pane sees a remote desktop client exactly while this
        // file exists. The script writes its arguments to a .tmp file and then moves it, so
        // rdp.args never appears half-written while RemoteDesktopStartsTheClientWithTheHost polls
        // for it.
        const fs::path client = Root_ / "bin" / "xfreerdp";
        std::ofstream(client) << "#!/bin/sh\necho \"$@\" > \"" << (Root_ / "rdp.args").string()
                              << ".tmp\"\n/bin/mv \"" << (Root_ / "rdp.args").string()
                              << ".tmp\" \"" << (Root_ / "rdp.args").string() << "\"\n";
        // Executable for everyone, as a program on PATH must be.
        fs::permissions(client, fs::perms(0755));
    }
    // The real remote-query library instead of the recording one, with nothing listening on the
    // agents' port (1): this computer falls back to its own channels, as without remote access.
    void UseRealRemoteLibrary() const {
        // The folder of the real library, named by the test program's environment; its copy
        // replaces the recording one beside the program.
        const fs::path real = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
        fs::copy_file(real / "Tav_Rem.so", Root_ / "Ostero" / "Tav_Rem.so",
                      fs::copy_options::overwrite_existing);
        // Stored as the current user's setting through the real platform. Tests call this before
        // Open.
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kRemoteSettingsKey, "Port", "Port;1");
    }
    // The window as the user starts it: shown, with the system information page of the remote
    // variant up.
    void Open() {
        // MakeForm belongs to the base fixture; it runs here, after SetUp has prepared everything
        // the window reads.
        Form_ = MakeForm();
        // The tree's model is checked through every change of these tests.
        Tester_ = std::make_unique<QAbstractItemModelTester>(
            Tree().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Shown first, then one pass of the event loop, so layout, the first selection and the
        // focus are settled before any check.
        Form_->show();
        QApplication::processEvents();
    }

    // The pane, the tree and the page live inside the form, so these accessors are only usable
    // between Open and TearDown.
    ui::TDevicePane& Pane() const { return Form_->DevicePane(); }
    TDeviceTreeView& Tree() const { return Pane().Tree(); }
    ui::TSysInfoPage& Page() const { return Form_->SysInfoPage(); }
    // Found by object name among the page's children, as the window's own buttons are named.
    QToolButton& Button(const char* name) const { return *Page().findChild<QToolButton*>(name); }
    // Looked up by the node's text; the result is null when the tree holds no such node, which
    // ANodeTheListNoLongerHoldsIsReachedByTheAddressInItsText and the removal test rely on.
    QTreeWidgetItem* Node(const std::string& text) const { return Tree().FindNode(text); }
    // The tree in one line: text(picture), the devices of a group in brackets.
    std::string Shown() const {
        std::string out;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* top = Tree().topLevelItem(i);
            // The separator comes before every node but the first; the same pattern is used for
            // the devices inside a group.
            out += (i ? ", " : "") + TDeviceTreeView::NodeText(top) + "(" +
                   std::to_string(TDeviceTreeView::Image(top)) + ")";
            if (TDeviceTreeView::IsGroup(top)) {
                out += "[";
                for (int j = 0; j < top->childCount(); ++j)
                    out += (j ? ", " : "") + TDeviceTreeView::NodeText(top->child(j));
                out += "]";
            }
        }
        return out;
    }
    // A click on a node, as the user makes it.
    void Click(QTreeWidgetItem* node) {
        // A fatal failure here only leaves Click; the calling test carries on.
        ASSERT_NE(node, nullptr);
        // The click goes to the centre of the node's visual rectangle, which lies in the viewport
        // only once the node is scrolled into view.
        Tree().scrollToItem(node);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {},
                          Tree().visualItemRect(node).center());
        QApplication::processEvents();
    }
    // The context menu's items as it would open now.
    void OpenPopup() const { emit Pane().PopupMenu().aboutToShow(); }
    // The properties dialog answers with `fill`, then OK.
    void AnswerDialog(std::function<void(TFormClientProperties&)> fill) {
        // Takes the place of the dialog's own modal run. It counts each opening in Dialogs_, lets
        // `fill` type into the fields, then presses OK. The dialog's result is returned as it
        // stands, so a refused OK can come back as something other than Accepted.
        Pane().SetDialogRunner([this, fill](TFormClientProperties& dialog) {
            ++Dialogs_;
            if (fill)
                fill(dialog);
            dialog.accept();
            return dialog.result();
        });
    }
    // `name` is the child's object name, and it is printed with the failure when no such child
    // exists.
    template <typename T> static T& Field(TFormClientProperties& dialog, const char* name) {
        T* field = dialog.findChild<T*>(name);
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }

    std::unique_ptr<TProgramFolderPlatform> Platform_;
    platform::TPlatform* Previous_ = nullptr;
    std::string OldPath_;
    std::string Local_;
    QString Title_;
    std::unique_ptr<QAbstractItemModelTester> Tester_;
    // Counts the dialogs the runner was asked to show; a test checks that it stays 0 when nothing
    // may open a dialog.
    int Dialogs_ = 0;
};

// Four devices. srv is a server with the agent, remote desktop and a web configuration address.
// printer is a periphery asked through SNMP only, in a group spelled "lab" where srv's is "Lab";
// the tree shows one group, the dialog offers both spellings. sleeper asks no source and has
// Wake-on-LAN without a MAC address. Alpha asks the agent and has no category.
const std::string kLab = DeviceListXml(
    {DeviceXml({{"Name", "srv"},
                {"IPAddress", "10.0.0.5"},
                {"Category", "1"},
                {"Group", "Lab"},
                {"QueryVigant", "1"},
                {"EnableRemoteDesktop", "1"},
                {"EnableWOL", "0"},
                {"EnableConfig", "1"},
                {"ConfigCommand", "http://10.0.0.5/"}}),
     DeviceXml({{"Name", "printer"},
                {"IPAddress", "10.0.0.9"},
                {"Category", "2"},
                {"Group", "lab"},
                {"QueryVigant", "0"},
                {"QuerySNMP", "1"}}),
     DeviceXml({{"Name", "sleeper"},
                {"IPAddress", "10.0.0.7"},
                {"QueryVigant", "0"},
                {"EnableWOL", "1"},
                {"MACAddress", ""}}),
     DeviceXml({{"Name", "Alpha"}, {"IPAddress", "10.0.0.2"}, {"QueryVigant", "1"}})});

// --- The pane in the menu band

TEST_F(DevicePane, TheRemoteVariantShowsThePaneBetweenThePageButtonsAndTheOthers) {
    // Tests start by writing the list, because the window reads it when it opens.
    WriteList(kLab);
    Open();
    ASSERT_TRUE(Form_->Settings().RemoteVariant);
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero Remote");
    EXPECT_EQ(Form_->ActivePage(), ui::TPage::SysInfo);
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_TRUE(Button("ImageButtonConnect").isVisible());
    // Nothing connects by itself; the first node is the device of the next session.
    EXPECT_FALSE(Form_->SysInfoSession().InSession());
    // Groups come first, Lab ahead of Alpha although it sorts after it. Devices follow by name,
    // Alpha before sleeper, unlike their order in the list, and this computer comes last. Inside
    // the group printer precedes srv, again unlike the list.
    EXPECT_EQ(Shown(), "Lab(13)[printer, srv], Alpha(10), sleeper(10), " + Local_ + "(9)");
    EXPECT_EQ(Tree().Selected(), Tree().topLevelItem(0));
    EXPECT_TRUE(Tree().hasFocus());

    ui::TMenuBand& band = Form_->MenuBand();
    const QWidget& sysInfo = band.SysInfoButton();
    // The first of the buttons below the pane that shows (the tests button only with a test
    // program installed).
    const auto below = [&band]() -> const QWidget& {
        for (const QWidget* button :
             {&band.TestsButton(), &band.OptionsButton(), &band.HelpButton(), &band.ExitButton()})
            if (button->isVisible())
                return *button;
        return band.ExitButton();
    };
    // The pane fills the band's full width and the gap between the system information button and
    // the next visible button.
    EXPECT_EQ(Pane().y(), sysInfo.y() + sysInfo.height());
    EXPECT_EQ(below().y(), Pane().y() + Pane().height());
    EXPECT_EQ(band.ExitButton().y() + band.ExitButton().height(), band.height());
    EXPECT_EQ(Pane().width(), band.width());
    EXPECT_EQ(Pane().AddButton().height(), 23);
    // The page buttons, the menu's top, the buttons below, Add Device... and 20 pixels.
    int buttons = 0;
    for (const QWidget* button :
         {&band.ReportButton(), &band.SearchButton(), &band.SysInfoButton(), &band.TestsButton(),
          &band.ExitButton(), &band.HelpButton(), &band.OptionsButton()})
        buttons += button->isVisible() ? button->height() : 0;
    // The sum covers only the buttons that show, so it holds whether or not the tests button is
    // there.
    EXPECT_EQ(band.minimumHeight(), buttons + 62 + 23 + 20);
    // The pane follows a resized window.
    Form_->resize(Form_->width(), Form_->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(below().y(), Pane().y() + Pane().height());

    // The other pages hide it; the buttons stack from the top again.
    band.ReportButton().click();
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_EQ(below().y(), sysInfo.y() + sysInfo.height());
    band.SysInfoButton().click();
    EXPECT_TRUE(Pane().isVisible());
}

TEST_F(DevicePane, TheLocalVariantHasNoPane) {
    // Without the remote-query library beside the program, the window takes the local variant.
    fs::remove(Root_ / "Ostero" / "Tav_Rem.so");
    WriteList(kLab);
    Open();
    EXPECT_FALSE(Form_->Settings().RemoteVariant);
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_EQ(Tree().topLevelItemCount(), 0) << "the list is not read in the local variant";
}

TEST_F(DevicePane, AListThatCannotBeReadIsSaidWhenTheWindowShowsAndTheRestIsShown) {
    // The first device's Category is not a number, so that entry cannot be read. srv is still
    // shown, with picture 12 as a server.
    WriteList(DeviceListXml(
        {DeviceXml({{"Name", "odd"}, {"Category", "x"}}), DeviceXml({{"Name", "srv"},
                                                                     {"IPAddress", "10.0.0.5"},
                                                                     {"Category", "1"},
                                                                     {"QueryVigant", "1"}})}));
    Open();
    // The message names the list file's full path, the field and the device, and quotes the bad
    // value.
    const std::string fault = "E: In the device list '" + ListFile().string() +
                              "', \"Category\" of the device 'odd' is not a number: 'x'";
    // Said for the tree, then for the first node: it cannot be looked up, so it offers nothing.
    EXPECT_EQ(Messages_.Take(), (std::vector<std::string>{fault, fault}));
    EXPECT_EQ(Shown(), "odd(10), srv(12), " + Local_ + "(9)");
    // The first node, odd, is selected when the window opens, and it cannot be looked up, so
    // Connect starts disabled. Choosing srv enables it and says nothing more.
    EXPECT_FALSE(Button("ImageButtonConnect").isEnabled());
    Click(Node("srv"));
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
    EXPECT_TRUE(Messages_.Take().empty());
}

// --- Device selection

TEST_F(DevicePane, TheSelectionDecidesTheDeviceAndItsButtons) {
    InstallRdpClient();
    WriteList(kLab);
    Open();
    QToolButton& connect = Button("ImageButtonConnect");
    QToolButton& config = Button("ImageButtonSysInfoConfig");
    QToolButton& rdp = Button("ImageButtonRemoteDesktop");
    QToolButton& power = Button("ImageButtonSysInfoPower");
    // Group members have a visual rectangle to click only once their group is expanded.
    Tree().expandAll();

    Click(Node("srv"));
    // A reference to the session's device. The checks below read it again through SysInfoSession
    // after each click, so they see the device of the newest selection.
    const devices::TRemoteClient& device = Form_->SysInfoSession().Device();
    EXPECT_EQ(device.Name, "srv");
    EXPECT_EQ(device.AgentHost, "10.0.0.5");
    EXPECT_EQ(device.Category, devices::dcServer);
    EXPECT_TRUE(connect.isEnabled());
    EXPECT_TRUE(config.isEnabled());
    EXPECT_TRUE(rdp.isVisible());
    EXPECT_TRUE(rdp.isEnabled());
    // The agent offers its restart and shutdown.
    EXPECT_TRUE(power.isVisible());
    EXPECT_TRUE(power.isEnabled());

    // A group offers nothing, whatever was offered before.
    Click(Node("Lab"));
    // The group keeps its group picture; being selected changes nothing about that.
    EXPECT_EQ(TDeviceTreeView::Image(Node("Lab")), devices::kImageGroup);
    EXPECT_FALSE(connect.isEnabled());
    EXPECT_FALSE(config.isEnabled());
    EXPECT_FALSE(rdp.isVisible());
    EXPECT_FALSE(power.isVisible());

    // Without any source to ask: nothing to connect to. Wake-on-LAN without a MAC address is no
    // power option either.
    Click(Node("sleeper"));
    EXPECT_EQ(Form_->SysInfoSession().Device().Name, "sleeper");
    EXPECT_FALSE(connect.isEnabled());
    EXPECT_FALSE(rdp.isVisible());
    EXPECT_FALSE(power.isVisible());

    // A periphery asked through SNMP only can be connected, but SNMP has no power commands.
    Click(Node("printer"));
    // The SNMP host comes from the device's first address.
    EXPECT_EQ(Form_->SysInfoSession().Device().SnmpHost, "10.0.0.9");
    EXPECT_TRUE(connect.isEnabled());
    EXPECT_FALSE(config.isEnabled());
    EXPECT_FALSE(power.isVisible());

    // This computer, not in the list: its agent here.
    Click(Node(Local_));
    // This computer is reached through its agent on the loopback address, with the description the
    // dialog also proposes.
    EXPECT_EQ(Form_->SysInfoSession().Device().AgentHost, "127.0.0.1");
    EXPECT_EQ(Form_->SysInfoSession().Device().Description, "This computer");
    EXPECT_TRUE(connect.isEnabled());

    // Without a remote desktop client nothing offers remote desktop.
    fs::remove(Root_ / "bin" / "xfreerdp");
    Click(Node("srv"));
    EXPECT_FALSE(rdp.isVisible());
    EXPECT_TRUE(Messages_.Take().empty());
}

TEST_F(DevicePane, ConfigurationOpensTheDevicesWebAddressAndNothingElse) {
    // One device whose command is a web address and one whose command is a file path.
    WriteList(DeviceListXml({DeviceXml({{"Name", "printer"},
                                        {"IPAddress", "10.0.0.9"},
                                        {"EnableConfig", "1"},
                                        {"ConfigCommand", "http://10.0.0.9/admin"}}),
                             DeviceXml({{"Name", "trap"},
                                        {"IPAddress", "10.0.0.8"},
                                        {"EnableConfig", "1"},
                                        {"ConfigCommand", "/home/someone/script.sh"}})}));
    Open();
    QToolButton& config = Button("ImageButtonSysInfoConfig");
    Click(Node("printer"));
    ASSERT_TRUE(config.isEnabled());
    config.click();
    // The address is handed to the desktop through the platform and recorded by TOpenRecorder, not
    // opened for real.
    EXPECT_EQ(Platform_->Opened, std::vector<std::string>{"http://10.0.0.9/admin"});
    // The shared list names no program to run.
    Click(Node("trap"));
    config.click();
    // Still one recorded opening: the path was not handed on, only reported as an error.
    EXPECT_EQ(Platform_->Opened.size(), 1u);
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{
                  "E: Error executing command '/home/someone/script.sh', errorcode 5"});
}

TEST_F(DevicePane, ANodeTheListNoLongerHoldsIsReachedByTheAddressInItsText) {
    // The first node's text has an address in front, while its own IPAddress differs. The second
    // has no address at all.
    WriteList(DeviceListXml({DeviceXml({{"Name", "10.0.0.7 (old box)"},
                                        {"IPAddress", "10.9.9.9"},
                                        {"QueryVigant", "0"},
                                        {"QuerySNMP", "1"}}),
                             DeviceXml({{"Name", "gone"}, {"QueryVigant", "1"}})}));
    Open();
    // Another viewer removed both meanwhile. Nothing is known to reach a plain name by.
    WriteList(DeviceListXml({}));
    Click(Node("gone"));
    EXPECT_FALSE(Button("ImageButtonConnect").isEnabled());
    Click(Node("10.0.0.7 (old box)"));
    const devices::TRemoteClient& device = Form_->SysInfoSession().Device();
    EXPECT_EQ(device.Name, "old box");
    EXPECT_EQ(device.AgentHost, "10.0.0.7");
    EXPECT_EQ(device.SnmpHost, "");
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
}

TEST_F(DevicePane, ConnectReachesTheRemoteQueryLibraryAndFailsWithTheSessionsMessage) {
    // Both addresses are unreachable, so the recording library's connect fails.
    WriteList(DeviceListXml({DeviceXml({{"Name", "far"},
                                        {"IPAddress", "unreachable"},
                                        {"IPAddress2", "unreachable"},
                                        {"QueryVigant", "1"}})}));
    ::setenv("OSTERO_TESTLIB_LOG", (Root_ / "calls.log").c_str(), 1);
    Open();
    Click(Node("far"));
    OpenPopup();
    ASSERT_TRUE(Pane().ConnectItem().isEnabled());
    EXPECT_EQ(Pane().ConnectItem().text(), "Connect");
    Pane().ConnectItem().trigger();
    ::unsetenv("OSTERO_TESTLIB_LOG");
    // The library's error number is passed through into the message unchanged.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"E: Cannot get remote access to host "
                                                         "'far'. Test error 352321538"});
    EXPECT_FALSE(Form_->SysInfoSession().InSession());
    EXPECT_EQ(Form_->StatusText(), "Disconnected...");
    std::ifstream log(Root_ / "calls.log");
    std::string first;
    std::getline(log, first);
    // The first recorded call names the device's first address. The fields are separated by '|' as
    // the recording library writes them.
    EXPECT_EQ(first, "SocketConnectServer|unreachable|2027|5000");
    // The failed connect leaves the pane free.
    EXPECT_TRUE(Pane().AddButton().isEnabled());
}

// While a session runs the device stays the one connected to, and the list cannot be edited.
TEST_F(DevicePane, TheSelectionStaysDuringASession) {
    // The real library with nothing on the configured port: connecting to this computer then goes
    // through its own channels and succeeds without an agent.
    WriteList(kLab);
    UseRealRemoteLibrary();
    Open();
    Click(Node(Local_));
    Button("ImageButtonConnect").click();
    // On failure, the messages collected so far are printed to show why no session began.
    ASSERT_TRUE(Form_->SysInfoSession().InSession()) << ::testing::PrintToString(Messages_.Lines);
    EXPECT_EQ(Button("ImageButtonConnect").text(), "Disconnect");
    EXPECT_FALSE(Pane().AddButton().isEnabled());
    EXPECT_EQ(Form_->windowTitle(),
              QString::fromStdString("Taveric Ostero Remote [" + Local_ + "]"));

    // Neither a click on another device nor a key press may move the selection away from the
    // connected node while the session runs.
    QTreeWidgetItem* connected = Tree().Selected();
    Click(Node("Alpha"));
    QTest::keyClick(&Tree(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(Tree().Selected(), connected);
    EXPECT_EQ(Form_->SysInfoSession().Device().Name, Local_);
    OpenPopup();
    EXPECT_FALSE(Pane().PropertiesItem().isEnabled());
    EXPECT_FALSE(Pane().RemoveItem().isEnabled());
    EXPECT_TRUE(Pane().ConnectItem().isEnabled());
    EXPECT_EQ(Pane().ConnectItem().text(), "Disconnect");
    // A double click on the connected node opens no dialog during a session.
    Tree().itemDoubleClicked(connected, 0);
    EXPECT_EQ(Dialogs_, 0);

    // Disconnect frees it again, and the device is offered anew.
    Pane().ConnectItem().trigger();
    EXPECT_FALSE(Form_->SysInfoSession().InSession());
    EXPECT_TRUE(Pane().AddButton().isEnabled());
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
    Click(Node("Alpha"));
    EXPECT_EQ(Form_->SysInfoSession().Device().Name, "Alpha");
}

// A comparison keeps the device too; Close Compare offers it again without connecting.
TEST_F(DevicePane, TheSelectionStaysWhileAComparisonIsShown) {
    // A live comparison is reached by connecting, collecting the live tree, saving it as a report
    // file and comparing against that file.
    WriteList(kLab);
    UseRealRemoteLibrary();
    Open();
    Click(Node(Local_));
    Button("ImageButtonConnect").click();
    ASSERT_TRUE(Form_->SysInfoSession().InSession());
    const std::string saved = Path("live.trp");
    ASSERT_TRUE(Form_->SysInfoSession().CollectLiveTree());
    ASSERT_TRUE(report::SaveReport(Page().View().Document(), saved, true));
    // The saved report's path is queued in the base fixture's answers before LiveCompare runs.
    Answers_.push_back(saved);
    Page().LiveCompare();
    ASSERT_TRUE(Page().View().CompareMode());
    // The comparison ends the live session, yet the selection below stays locked as during one.
    EXPECT_FALSE(Form_->SysInfoSession().InSession());
    Messages_.Take(); // whatever the comparison found

    QTreeWidgetItem* compared = Tree().Selected();
    Click(Node("Alpha"));
    EXPECT_EQ(Tree().Selected(), compared);
    OpenPopup();
    EXPECT_FALSE(Pane().PropertiesItem().isEnabled());
    EXPECT_FALSE(Pane().RemoveItem().isEnabled());

    // Closing the comparison leaves an empty tree and offers Connect; it does not reconnect by
    // itself.
    Button("ImageButtonSysInfoCloseCompare").click();
    EXPECT_FALSE(Page().View().CompareMode());
    EXPECT_FALSE(Form_->SysInfoSession().InSession()) << "the remote variant connects on request";
    EXPECT_TRUE(Page().View().Tree().Empty());
    EXPECT_TRUE(Button("ImageButtonConnect").isVisible());
    EXPECT_TRUE(Button("ImageButtonConnect").isEnabled());
    Click(Node("Alpha"));
    EXPECT_EQ(Form_->SysInfoSession().Device().Name, "Alpha");
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

TEST_F(DevicePane, TheContextMenuOffersNothingForAGroup) {
    WriteList(kLab);
    Open();
    Click(Node("Lab"));
    OpenPopup();
    for (const QAction* item :
         {&Pane().PropertiesItem(), &Pane().RemoveItem(), &Pane().ConnectItem()})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // The default action stays Properties even when it is disabled for a group.
    EXPECT_EQ(Pane().PopupMenu().defaultAction(), &Pane().PropertiesItem());
    Click(Node("Alpha"));
    OpenPopup();
    for (const QAction* item :
         {&Pane().PropertiesItem(), &Pane().RemoveItem(), &Pane().ConnectItem()})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

// The fake client writes down its arguments, so the command line can be checked.
TEST_F(DevicePane, RemoteDesktopStartsTheClientWithTheHost) {
    InstallRdpClient();
    WriteList(kLab);
    Open();
    Tree().expandAll();
    Click(Node("srv"));
    QToolButton& rdp = Button("ImageButtonRemoteDesktop");
    ASSERT_TRUE(rdp.isVisible());
    rdp.click();
    const fs::path args = Root_ / "rdp.args";
    // Waits up to 500 times 10 milliseconds for the client's file; the move in the script makes
    // the file complete once it exists.
    for (int i = 0; i < 500 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    std::string line;
    std::getline(in, line);
    // The host goes to the client as /v: followed by the device's first address.
    EXPECT_EQ(line, "/v:10.0.0.5");
}

// --- Editing the list

TEST_F(DevicePane, RemoveTakesTheNodeAtOnceAndLeavesAnEmptyGroup) {
    // The group holds a single device, so removing it leaves the group without devices.
    WriteList(DeviceListXml(
        {DeviceXml({{"Name", "only"}, {"Group", "Lab"}}), DeviceXml({{"Name", "other"}})}));
    Open();
    Tree().expandAll();
    Click(Node("only"));
    OpenPopup();
    Pane().RemoveItem().trigger();
    EXPECT_EQ(Node("only"), nullptr);
    // The emptied group stays in the tree, shown with empty brackets.
    EXPECT_EQ(Shown(), "Lab(13)[], other(10), " + Local_ + "(9)");
    // The removal is saved to the file at once, with no dialog or confirmation.
    EXPECT_EQ(ReadList().find("only"), std::string::npos);
    EXPECT_TRUE(Messages_.Take().empty());
}

TEST_F(DevicePane, AddDeviceWithoutANameSavesItUnderItsAddressAndSelectsIt) {
    // The dialog is answered with a first address and group "Lab", but no name.
    WriteList(kLab);
    Open();
    AnswerDialog([](TFormClientProperties& dialog) {
        QTest::keyClicks(&Field<QLineEdit>(dialog, "EditIPAddress1"), "10.1.1.1");
        Field<QComboBox>(dialog, "ComboBoxGroup").setCurrentText("Lab");
    });
    Pane().AddButton().click();
    EXPECT_EQ(Dialogs_, 1);
    // The address becomes the node's text and is sorted inside the group ahead of printer and srv.
    EXPECT_EQ(Shown(),
              "Lab(13)[10.1.1.1, printer, srv], Alpha(10), sleeper(10), " + Local_ + "(9)");
    EXPECT_EQ(TDeviceTreeView::NodeText(Tree().Selected()), "10.1.1.1");
    EXPECT_EQ(Form_->SysInfoSession().Device().AgentHost, "10.1.1.1");
    // The address is stored as the device's name in the list file.
    EXPECT_NE(ReadList().find("<Name>10.1.1.1</Name>"), std::string::npos);
}

TEST_F(DevicePane, ARenamedDeviceShowsItsNewNameAndIsLookedUpUnderIt) {
    WriteList(kLab);
    Open();
    Click(Node("Alpha"));
    // Both the name and the address change in one dialog.
    AnswerDialog([](TFormClientProperties& dialog) {
        QLineEdit& name = Field<QLineEdit>(dialog, "EditName");
        name.clear();
        QTest::keyClicks(&name, "Beta");
        QLineEdit& address = Field<QLineEdit>(dialog, "EditIPAddress1");
        address.clear();
        QTest::keyClicks(&address, "10.0.0.3");
    });
    OpenPopup();
    Pane().PropertiesItem().trigger();
    // The old node is gone and the renamed one is selected. Its device is looked up under the new
    // name, so it also has the new address.
    EXPECT_EQ(Node("Alpha"), nullptr);
    EXPECT_EQ(TDeviceTreeView::NodeText(Tree().Selected()), "Beta");
    EXPECT_EQ(Form_->SysInfoSession().Device().Name, "Beta");
    EXPECT_EQ(Form_->SysInfoSession().Device().AgentHost, "10.0.0.3");
    EXPECT_EQ(Shown(), "Lab(13)[printer, srv], Beta(10), sleeper(10), " + Local_ + "(9)");
}

TEST_F(DevicePane, AChangedCategoryChangesThePictureInPlace) {
    WriteList(kLab);
    Open();
    Click(Node("Alpha"));
    // Only the category changes; the node keeps its place, and its picture and device category
    // follow.
    AnswerDialog([](TFormClientProperties& dialog) {
        Field<QRadioButton>(dialog, "RadioButtonServer").click();
    });
    // A double click on the selected device opens the same properties dialog as the menu item.
    Tree().itemDoubleClicked(Tree().Selected(), 0);
    EXPECT_EQ(Dialogs_, 1);
    EXPECT_EQ(TDeviceTreeView::Image(Node("Alpha")), devices::kImageServer);
    EXPECT_EQ(Form_->SysInfoSession().Device().Category, devices::dcServer);
    // A group's double click opens nothing.
    Tree().itemDoubleClicked(Node("Lab"), 0);
    EXPECT_EQ(Dialogs_, 1);
}

// A refused save keeps the dialog open with what was typed; the list stays as it was.
TEST_F(DevicePane, APortThatIsNoNumberKeepsTheDialogOpen) {
    WriteList(kLab);
    Open();
    const std::string before = ReadList();
    Click(Node("Alpha"));
    bool stayedOpen = false;
    // OK is pressed with a port that is not a number. stayedOpen records whether the dialog
    // refused it and kept the typed text. The dialog is then cancelled so the runner can end.
    Pane().SetDialogRunner([&](TFormClientProperties& dialog) {
        Field<QLineEdit>(dialog, "EditWOLPort").setText("nine");
        dialog.accept();
        stayedOpen = dialog.result() != QDialog::Accepted &&
                     Field<QLineEdit>(dialog, "EditWOLPort").text() == "nine";
        dialog.reject();
        return dialog.result();
    });
    OpenPopup();
    Pane().PropertiesItem().trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(
        Messages_.Take(),
        std::vector<std::string>{"E: The Wake-on-LAN port 'nine' is not a number from 0 to 65535"});
    // The refused save leaves the file byte for byte as it was before.
    EXPECT_EQ(ReadList(), before);
}

// --- The dialog's own rules

class DeviceProperties : public DevicePane {
protected:
    // The dialog is tested on its own, with its store on the same list file; no window is opened.
    void SetUp() override {
        DevicePane::SetUp();
        WriteList(kLab);
        Store_ = std::make_unique<devices::TDeviceListStore>(ListFile().string());
    }
    std::unique_ptr<TFormClientProperties> Dialog(const std::string& name) {
        // An empty help handler, which the first test shows hides the help button;
        // TheHelpButtonShowsTheDialogsTopic passes one and the button shows.
        auto dialog = std::make_unique<TFormClientProperties>(*Store_, Messages_, ui::TShowHelp());
        EXPECT_TRUE(dialog->Prepare(name));
        return dialog;
    }
    std::unique_ptr<devices::TDeviceListStore> Store_;
};

TEST_F(DeviceProperties, ANameWithAnAddressInFrontIsTakenApart) {
    // Spaces inside the parentheses are trimmed off the name. The whole text is kept as the
    // previous name.
    auto dialog = Dialog("192.168.7.20 ( Print Room )");
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditName").text(), "Print Room");
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditIPAddress1").text(), "192.168.7.20");
    EXPECT_EQ(dialog->PreviousName(), "192.168.7.20 ( Print Room )");
    // -1 because no device of that name is in the list.
    EXPECT_EQ(dialog->StoredCategory(), -1);
    EXPECT_TRUE(Field<QPushButton>(*dialog, "BitBtnOK").isEnabled());
    EXPECT_EQ(Field<QTabWidget>(*dialog, "PageControl").currentWidget()->objectName(),
              "TabSheetProperties");
    EXPECT_TRUE(Field<QToolButton>(*dialog, "SButtonHelp").isHidden()) << "no help file";
}

TEST_F(DeviceProperties, AListedDeviceFillsTheFields) {
    // "SRV" finds the listed device srv, whatever the case of the letters.
    auto dialog = Dialog("SRV");
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditIPAddress1").text(), "10.0.0.5");
    EXPECT_TRUE(Field<QRadioButton>(*dialog, "RadioButtonServer").isChecked());
    EXPECT_EQ(dialog->StoredCategory(), devices::dcServer);
    QComboBox& group = Field<QComboBox>(*dialog, "ComboBoxGroup");
    // Both spellings of the group are offered; the device's is chosen.
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(group.itemText(0), "(None)");
    EXPECT_EQ(group.currentText(), "Lab");
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxConfig").isChecked());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxWOL").isChecked());
    EXPECT_FALSE(Field<QLineEdit>(*dialog, "EditWOLPort").isEnabled());
    EXPECT_TRUE(Field<QLineEdit>(*dialog, "EditConfigCommand").isEnabled());
}

TEST_F(DeviceProperties, ThisComputerNotInTheListGetsItsOwnDefaults) {
    // This computer is not in the list, but it still gets the loopback address, the agent and the
    // description.
    auto dialog = Dialog(Local_);
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditIPAddress1").text(), "127.0.0.1");
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditDescription").text(), "This computer");
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxVigant").isChecked());
    for (const char* box : {"CheckBoxRemoteDesktop", "CheckBoxIAMT", "CheckBoxIPMI", "CheckBoxWOL",
                            "CheckBoxSNMP", "CheckBoxConfig"})
        EXPECT_FALSE(Field<QCheckBox>(*dialog, box).isChecked()) << box;
}

TEST_F(DeviceProperties, AddressFieldsTakeDigitsAndDotsOnlyAlsoWhenPasted) {
    auto dialog = Dialog("");
    // Both address fields follow the same rules, so each is checked in turn.
    for (const char* name : {"EditIPAddress1", "EditIPAddress2"}) {
        QLineEdit& address = Field<QLineEdit>(*dialog, name);
        address.setFocus();
        // Typed "10.a0-/.1 " keeps only digits and dots: the letter, '-', '/' and the space are
        // dropped, leaving "10.0.1".
        QTest::keyClicks(&address, "10.a0-/.1 ");
        EXPECT_EQ(address.text(), "10.0.1") << name;
        QTest::keyClick(&address, Qt::Key_Backspace);
        EXPECT_EQ(address.text(), "10.0.") << name;
        QGuiApplication::clipboard()->setText("1x");
        QTest::keyClick(&address, Qt::Key_V, Qt::ControlModifier);
        // A paste holding any letter is refused as a whole; the "1" in "1x" is not kept either.
        EXPECT_EQ(address.text(), "10.0.") << name << ": a pasted letter";
        QGuiApplication::clipboard()->setText("99");
        QTest::keyClick(&address, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(address.text(), "10.0.99") << name << ": pasted digits";
    }
    // OK needs a first address, Check a name.
    QPushButton& ok = Field<QPushButton>(*dialog, "BitBtnOK");
    QPushButton& check = Field<QPushButton>(*dialog, "BtnCheck");
    // OK is enabled because the first address still holds "10.0.". Check is disabled because the
    // name is empty.
    EXPECT_TRUE(ok.isEnabled());
    EXPECT_FALSE(check.isEnabled());
    Field<QLineEdit>(*dialog, "EditIPAddress1").clear();
    EXPECT_FALSE(ok.isEnabled());
    QTest::keyClicks(&Field<QLineEdit>(*dialog, "EditName"), "x");
    EXPECT_TRUE(check.isEnabled());
}

TEST_F(DeviceProperties, APeripheryIsAskedThroughSnmpOnlyAndSwitchingBackKeepsThat) {
    auto dialog = Dialog("Alpha");
    // Switching to periphery clears every box except SNMP, and disables the second address and its
    // label.
    QRadioButton& periphery = Field<QRadioButton>(*dialog, "RadioButtonPeriphery");
    periphery.click();
    for (const char* box :
         {"CheckBoxVigant", "CheckBoxIAMT", "CheckBoxWOL", "CheckBoxRemoteDesktop", "CheckBoxIPMI"})
        EXPECT_FALSE(Field<QCheckBox>(*dialog, box).isChecked()) << box;
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxSNMP").isChecked());
    EXPECT_FALSE(Field<QLineEdit>(*dialog, "EditIPAddress2").isEnabled());
    EXPECT_FALSE(Field<QLabel>(*dialog, "Label5").isEnabled());

    // The Remote Access page of a periphery: the command in place of Wake-on-LAN.
    QTabWidget& pages = Field<QTabWidget>(*dialog, "PageControl");
    // Shown so isVisible can be true; page 1 is the Remote Access page.
    dialog->show();
    pages.setCurrentIndex(1);
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxVigant").isEnabled());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxIAMT").isEnabled());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxRemoteDesktop").isEnabled());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxIPMI").isEnabled());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxWOL").isVisible());
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxConfig").isVisible());
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxSNMP").isEnabled());

    pages.setCurrentIndex(0);
    // Back to client: the agent box stays unchecked, but it is enabled again, and Wake-on-LAN
    // takes the command's place.
    Field<QRadioButton>(*dialog, "RadioButtonClient").click();
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxVigant").isChecked());
    EXPECT_TRUE(Field<QLineEdit>(*dialog, "EditIPAddress2").isEnabled());
    pages.setCurrentIndex(1);
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxWOL").isVisible());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxConfig").isVisible());
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxVigant").isEnabled());
    EXPECT_FALSE(Field<QCheckBox>(*dialog, "CheckBoxIPMI").isEnabled()) << "IPMI: servers only";
    pages.setCurrentIndex(0);
    Field<QRadioButton>(*dialog, "RadioButtonServer").click();
    pages.setCurrentIndex(1);
    EXPECT_TRUE(Field<QCheckBox>(*dialog, "CheckBoxIPMI").isEnabled());
    // The fields follow their boxes.
    QCheckBox& ipmi = Field<QCheckBox>(*dialog, "CheckBoxIPMI");
    // Each click toggles the box, and the IPMI fields follow its state both ways.
    ipmi.click();
    EXPECT_TRUE(Field<QLineEdit>(*dialog, "EditIPMIUser").isEnabled());
    EXPECT_TRUE(Field<QLineEdit>(*dialog, "EditIPMIPassword").isEnabled());
    ipmi.click();
    EXPECT_FALSE(Field<QLineEdit>(*dialog, "EditIPMIUser").isEnabled());
}

TEST_F(DeviceProperties, EnablingConfigurationProposesTheDevicesWebPage) {
    auto dialog = Dialog("Alpha");
    dialog->show();
    // The category changes while the Remote Access page is shown, then the pages are switched
    // before the configuration box is used.
    Field<QTabWidget>(*dialog, "PageControl").setCurrentIndex(1);
    Field<QRadioButton>(*dialog, "RadioButtonPeriphery").click();
    Field<QTabWidget>(*dialog, "PageControl").setCurrentIndex(0);
    Field<QTabWidget>(*dialog, "PageControl").setCurrentIndex(1);
    QCheckBox& config = Field<QCheckBox>(*dialog, "CheckBoxConfig");
    QLineEdit& command = Field<QLineEdit>(*dialog, "EditConfigCommand");
    EXPECT_FALSE(command.isEnabled());
    config.click();
    EXPECT_EQ(command.text(), "http://10.0.0.2/");
    EXPECT_TRUE(command.isEnabled());
    // A command of its own stays.
    config.click();
    // Typed while the box is off; checking the box again does not overwrite it with the proposal.
    command.setText("https://printer.lab/admin");
    config.click();
    EXPECT_EQ(command.text(), "https://printer.lab/admin");
}

TEST_F(DeviceProperties, CheckLooksTheNameUpAndKeepsAnUnknownMacAddress) {
    auto dialog = Dialog("");
    QLineEdit& name = Field<QLineEdit>(*dialog, "EditName");
    QTest::keyClicks(&name, "localhost");
    Field<QLineEdit>(*dialog, "EditMACAddress").setText("00-11-22-33-44-55");
    Field<QPushButton>(*dialog, "BtnCheck").click();
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditIPAddress1").text(), "127.0.0.1");
    // Loopback has no MAC address: the field keeps what it had.
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditMACAddress").text(), "00-11-22-33-44-55");
    EXPECT_TRUE(Field<QPushButton>(*dialog, "BtnCheck").isEnabled());
    // This computer gets its description.
    name.setText(QString::fromStdString(Local_));
    Field<QPushButton>(*dialog, "BtnCheck").click();
    EXPECT_EQ(Field<QLineEdit>(*dialog, "EditDescription").text(), "This computer");
}

TEST_F(DeviceProperties, TheHelpButtonShowsTheDialogsTopic) {
    std::vector<int> shown;
    // The handler records each topic number it is asked to show.
    TFormClientProperties dialog(*Store_, Messages_,
                                 [&](int context) { shown.push_back(context); });
    ASSERT_TRUE(dialog.Prepare(""));
    QToolButton& help = Field<QToolButton>(dialog, "SButtonHelp");
    EXPECT_FALSE(help.isHidden());
    help.click();
    // One press shows the dialog's topic once, with the number 100.
    EXPECT_EQ(shown, std::vector<int>{100});
}

} // namespace
