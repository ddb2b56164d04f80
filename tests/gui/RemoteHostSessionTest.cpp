// The system information page with a remote host, for real: the agent runs in one network
// namespace, the viewer's session with the real remote-query library in another, joined by a
// veth link (as root; otherwise on loopback, with a note). Connect, the password dialog, the
// second address, the host's name, a whole enumeration equal to the local channel's and a live
// comparison, configuration, remote desktop, a changed certificate and the fallback of this
// computer; and a capture of the conversation that never shows the password.
#include "SysInfoFixture.h"

#include "AgentObjects.h"
#include "ByteProxy.h"
#include "KnownHosts.h"
#include "NetworkNamespaces.h"
#include "RemoteAgent.h"

#include "pictures/Pictures.h"
#include "report/ReportCompare.h"
#include "report/ReportFile.h"
#include "settings/Startup.h"
#include "sources/AgentProtocol.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Ipc.h"
#include "support/platform/Platform.h"
#include "ui/pages/SysInfoPage.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/SysInfoSession.h"

#include <QAbstractItemModelTester>
#include <QToolButton>

#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

using namespace ostero;
using report::TTreeNode;
using ui::TConnectionMode;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPassword = "Lab\xE9 pass"; // Windows-1252, as the viewer holds it

class RemoteHostSession : public guitest::SysInfoFixture {
protected:
    void SetUp() override {
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        const char* library = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(library, nullptr);
        Stage_ = stage;
        LibraryFolder_ = std::string(library) + "/";
        ::setenv("TAVERIC_IPC_NAMESPACE",
                 ("remotehost-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .c_str(),
                 1);
        SysInfoFixture::SetUp();
        std::string why;
        TwoHosts_ = Pair_.Make(why);
        if (!TwoHosts_)
            std::cout << "[   NOTE   ] " << why << "\n";
        Agent_ = std::make_unique<ostero::testing::TRemoteAgent>(Stage_, Root_ / "agent");
    }
    void TearDown() override {
        Form_.reset();
        Proxy_.reset();
        Pair_.Leave();
        Agent_.reset();
        ostero::testing::RemoveAgentObjects();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        ::unsetenv("OSTERO_TESTLIB_PASSWORDS");
        ::unsetenv("OSTERO_TESTLIB_LOG");
        if (OldPath_)
            ::setenv("PATH", OldPath_->c_str(), 1);
        SysInfoFixture::TearDown();
    }

    // The agent on its host (the password as the operator typed it, UTF-8), this thread on the
    // viewer's; then a window whose session uses the remote-query library and `port`.
    void StartAgent(const std::string& powerLines = {}) {
        Agent_->Configure({}, powerLines);
        ASSERT_EQ(Agent_->SetPassword(support::AnsiToUtf8(kPassword)), 0);
        ASSERT_TRUE(Agent_->Start(
            TwoHosts_ ? std::string(ostero::testing::TNamespacePair::kAgentAddress) + ":2027"
                      : "127.0.0.1:0",
            TwoHosts_ ? &Pair_ : nullptr))
            << Agent_->Log();
        // On loopback by name: 127.0.0.1 itself is this computer, which has fallbacks of its own.
        AgentHost_ = TwoHosts_ ? ostero::testing::TNamespacePair::kAgentAddress : "localhost";
        if (TwoHosts_) {
            ASSERT_TRUE(Pair_.EnterViewer());
        }
        UseWindow(Agent_->Port());
    }
    // A new window that reads `port` and `timeoutMs` from the settings, with the recording
    // dialog library on PATH.
    void UseWindow(int port, int timeoutMs = 5000) {
        const char* libs = std::getenv("OSTERO_TESTLIB_DIR");
        ASSERT_NE(libs, nullptr);
        if (!OldPath_) {
            OldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
            ::setenv("PATH", (std::string(libs) + "/full/Shared:" + *OldPath_).c_str(), 1);
        }
        ::setenv("OSTERO_TESTLIB_LOG", Path("dialogs.log").c_str(), 1);
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kRemoteSettingsKey, "Port",
                                            "Port;" + std::to_string(port));
        platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                            app::kRemoteSettingsKey, "Timeout [ms]",
                                            "Timeout;" + std::to_string(timeoutMs));
        Form_ = MakeForm();
        Session().SetProgramFolder(LibraryFolder_);
        new QAbstractItemModelTester(&Form_->SysInfoView().Model(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     &Form_->SysInfoView().Model());
    }
    session::TSessionDevice Device(const std::string& password = kPassword) const {
        session::TSessionDevice device;
        device.Name = "lab-pc";
        device.AgentHost = AgentHost_;
        device.AgentPassword = password;
        return device;
    }
    void Connect(const session::TSessionDevice& device) {
        Form_->SysInfoPage().SetDevice(device);
        Form_->SysInfoPage().ConnectButtonClick();
    }
    std::vector<std::string> DialogCalls() {
        std::ifstream in(Path("dialogs.log"));
        std::vector<std::string> calls;
        for (std::string line; std::getline(in, line);)
            calls.push_back(line);
        return calls;
    }
    // Fetches the first root entry of the category that is not known to be empty.
    TTreeNode* Fetch(int32_t code, int module) {
        TTreeNode* category = Category(code);
        for (size_t i = 0; category != nullptr && i < category->ChildCount(); ++i) {
            const ui::TAddRootInfo* info = Session().RootInfo(module, i);
            if (info == nullptr || info->Kind == report::TRootKind::Empty)
                continue;
            View().SetSelected(category->Child(i));
            Session().LoadEntryOnDemand();
            return category->Child(i);
        }
        return nullptr;
    }
    std::string Caption() { return Form_->windowTitle().toStdString(); }
    // Whether the system information toolbar shows `frame` of the connection picture: 30
    // pixels from its right end, 1 from its top, every opaque pixel of the picture in place.
    bool ShowsConnectionPicture(int frame) {
        // The window at its design size, laid out as the user sees it.
        Form_->resize(821, 546);
        Form_->show();
        QApplication::processEvents();
        auto* toolbar = Form_->findChild<QWidget*>("PanelSysInfoTop");
        const QImage shot = toolbar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = pictures::MenuImage(frame + pictures::miConnectionFrame1 - 1)
                                   .convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) != 255)
                    continue;
                ++opaque;
                if ((shot.pixel(toolbar->width() - 30 + x, 1 + y) & 0xFFFFFF) != (pixel & 0xFFFFFF))
                    return false;
            }
        }
        return opaque > 0;
    }

    std::string Stage_;
    std::string LibraryFolder_;
    ostero::testing::TNamespacePair Pair_;
    bool TwoHosts_ = false;
    std::unique_ptr<ostero::testing::TRemoteAgent> Agent_;
    std::unique_ptr<ostero::testing::TByteProxy> Proxy_;
    std::string AgentHost_;
    std::optional<std::string> OldPath_;
};

TEST_F(RemoteHostSession, AWrongPasswordThenTheRightOneThroughTheDialogAndNoPasswordOnTheWire) {
    StartAgent();
    // The viewer talks to the agent through a proxy on its own host that records every byte.
    const std::string viewerHost =
        TwoHosts_ ? ostero::testing::TNamespacePair::kViewerAddress : "127.0.0.1";
    Proxy_ = std::make_unique<ostero::testing::TByteProxy>(viewerHost, AgentHost_, Agent_->Port());
    UseWindow(Proxy_->Port());
    ::setenv("OSTERO_TESTLIB_PASSWORDS", kPassword, 1);
    session::TSessionDevice device = Device("wrong pass");
    device.AgentHost = viewerHost;
    Connect(device);

    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    EXPECT_EQ(DialogCalls(),
              (std::vector<std::string>{
                  "ShowPasswordDialog|owner|Password is invalid...|(null)|wrong pass"}));
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402, 406}));
    // The host's own name names the device from now on.
    const std::string name = platform::Platform().ComputerName();
    EXPECT_EQ(Session().DeviceName(), name);
    EXPECT_EQ(Caption(), "Taveric Ostero [" + name + "]");
    EXPECT_EQ(Session().ConnectionFrame(), 1);
    EXPECT_TRUE(ShowsConnectionPicture(1)) << "drawn at the toolbar's right end";
    EXPECT_EQ(Form_->findChild<QToolButton*>("ImageButtonConnect")->text().toStdString(),
              "Disconnect");

    // Entries and the live sensors come from the other host on demand.
    TTreeNode* entry = Fetch(report::kCategorySystem, Session().SystemModule());
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->ChildCount(), 0u) << entry->Text();
    TTreeNode* sensors = Category(report::kCategorySensors);
    View().SetSelected(sensors);
    Session().NodeSelected(sensors);
    EXPECT_TRUE(Session().LoadEntryOnDemand());
    EXPECT_GT(sensors->ChildCount(), 3u);
    EXPECT_TRUE(Session().UpdateTimer().isActive()) << "a live entry of a remote host too";
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});

    Form_->SysInfoPage().ConnectButtonClick();
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_EQ(Form_->StatusText().toStdString(), "Disconnected...");
    EXPECT_FALSE(ShowsConnectionPicture(1)) << "only while connected to a host";
    EXPECT_FALSE(
        remote::PinnedFingerprint(Path("config/Taveric/known_hosts"), viewerHost, Proxy_->Port())
            .empty())
        << "pinned on first use";

    // Neither password crosses the link in any form the AUTHENTICATE command could carry.
    const std::string capture = Proxy_->Capture();
    ASSERT_GT(capture.size(), 2000u);
    EXPECT_EQ(capture[0], '\x16') << "the conversation opens with a TLS handshake";
    for (const std::string& secret : {std::string(kPassword), std::string("wrong pass")}) {
        for (const std::string& form :
             {secret, support::ScrambleText(secret), support::AnsiToUtf8(secret),
              "AUTHENTICATE:" + support::ScrambleText(secret)})
            EXPECT_EQ(capture.find(form), std::string::npos) << form;
    }
    EXPECT_EQ(capture.find("AUTHENTICATE"), std::string::npos);
    EXPECT_EQ(capture.find("InitializeDLL"), std::string::npos) << "nor any other command";
}

TEST_F(RemoteHostSession, TheSecondAddressIsUsedWhenTheFirstDoesNotAnswer) {
    StartAgent();
    UseWindow(Agent_->Port(), 1500);
    session::TSessionDevice device = Device();
    // Two hosts: an address of the link nobody answers. Loopback: one nobody listens on.
    device.AgentHost = TwoHosts_ ? ostero::testing::TNamespacePair::kSilentAddress : "127.0.0.2";
    device.SecondAddress = AgentHost_;
    Connect(device);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    EXPECT_EQ(Session().Device().AgentHost, AgentHost_) << "every later command goes there";
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402, 406}));
    EXPECT_NE(Fetch(report::kCategoryHardware, Session().HardwareModule()), nullptr);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_TRUE(DialogCalls().empty()) << "the right password needs no dialog";
}

using guitest::Differences;

TEST_F(RemoteHostSession, TheWholeTreeOfTheHostEqualsItsLocalChannelsAndComparesLive) {
    StartAgent();
    // The same agent over its shared memory (the local channel of that host), fetched whole.
    Session().SetProgramFolder(Stage_ + "/Ostero/");
    ASSERT_TRUE(Form_->SysInfoPage().ShowThisComputer(true));
    ASSERT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    ASSERT_TRUE(Session().CollectLiveTree());
    const std::string local = Path("local.trp");
    ASSERT_TRUE(report::SaveReport(View().Document(), local, true));
    size_t lines = 0;
    for (const TTreeNode* n = View().Tree().First(); n != nullptr; n = n->NextInTree())
        lines += n->Property() != nullptr;
    ASSERT_GT(lines, 100u);
    Form_->SysInfoPage().ConnectButtonClick();

    // Over the network, compared with it: only values that change by nature may differ.
    Session().SetProgramFolder(LibraryFolder_);
    Connect(Device());
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    Answers_.push_back(local);
    Form_->findChild<QToolButton*>("ImageButtonSysInfoCompare")->click();
    EXPECT_EQ(Session().Mode(), TConnectionMode::None) << "the session ended, the tree stayed";
    ASSERT_TRUE(View().CompareMode());
    EXPECT_EQ(Differences(View().Tree()), std::vector<std::string>{});
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"E: No differences found!"});
    size_t compared = 0;
    for (const TTreeNode* n = View().Tree().First(); n != nullptr; n = n->NextInTree())
        compared += n->Property() != nullptr;
    EXPECT_GE(compared, lines) << "every entry and the sensors came over the network";
    EXPECT_EQ(Caption(),
              "Taveric Ostero [" + platform::Platform().ComputerName() + " : local.trp]");
}

TEST_F(RemoteHostSession, ACancelledPasswordDialogEndsTheConnectWithoutAMessage) {
    StartAgent();
    ::setenv("OSTERO_TESTLIB_PASSWORDS", "cancel", 1);
    Connect(Device(""));
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // Without a password the dialog asks without a message.
    EXPECT_EQ(DialogCalls(), (std::vector<std::string>{"ShowPasswordDialog|owner||(null)|"}));
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_EQ(Form_->StatusText().toStdString(), "Disconnected...");
    EXPECT_TRUE(Form_->findChild<QToolButton*>("ImageButtonConnect")->isEnabled());
}

TEST_F(RemoteHostSession, RemoteDesktopWithoutAServerOnTheHostSaysSoAndStartsTheClientAnyway) {
    StartAgent();
    // The client the platform starts: a stand-in on PATH that writes down how it was started.
    const std::filesystem::path bin = Root_ / "bin";
    std::filesystem::create_directories(bin);
    const std::string started = Path("client-started");
    {
        std::ofstream script(bin / "xfreerdp");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << started << "'\n";
    }
    ::chmod((bin / "xfreerdp").c_str(), 0755);
    ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
    session::TSessionDevice device = Device();
    device.RemoteDesktopHost = "lab-pc.rdp";
    Connect(device);
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    Form_->SysInfoPage().RemoteDesktopClick();
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"E: Errormessage from remote host '" +
                                       platform::Platform().ComputerName() +
                                       "' received: No remote desktop server (xrdp or "
                                       "gnome-remote-desktop) is installed on this host."});
    EXPECT_EQ(Session().Mode(), TConnectionMode::RemoteHost) << "the session goes on";
    std::string arguments;
    for (int i = 0; i < 200 && arguments.empty(); ++i) {
        std::ifstream in(started);
        std::getline(in, arguments);
        if (arguments.empty())
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(arguments, "/v:lab-pc.rdp");
}

TEST_F(RemoteHostSession, ConfigurationShowsTheIpDialogThenConnectsAndAuthenticatesAgain) {
    StartAgent();
    ::setenv("OSTERO_TESTLIB_PASSWORDS", "", 1);
    Connect(Device());
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    const int hardware = Session().HardwareModule();
    View().SetSelected(Category(report::kCategoryHardware));
    Session().NodeSelected(Category(report::kCategoryHardware));
    EXPECT_TRUE(Form_->findChild<QToolButton*>("ImageButtonSysInfoConfig")->isEnabled());

    Form_->SysInfoPage().ConfigButtonClick();
    EXPECT_EQ(DialogCalls(),
              (std::vector<std::string>{"ShowIpConfigDialog|owner|" + AgentHost_ + "|" + kPassword +
                                        "|" + std::to_string(Agent_->Port()) + "|5000"}));
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The new connection serves the tree's entries: its modules were taken up again.
    ASSERT_EQ(Session().Mode(), TConnectionMode::RemoteHost);
    EXPECT_EQ(Session().HardwareModule(), hardware);
    TTreeNode* entry = Fetch(report::kCategoryHardware, hardware);
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->ChildCount(), 0u);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});

    // A host that is gone when the dialog closes: said, and the session ends.
    Agent_->Stop();
    Form_->SysInfoPage().ConfigButtonClick();
    const std::vector<std::string> messages = Messages_.Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("E: Error in query to remote host '" +
                                    platform::Platform().ComputerName() +
                                    "'. Cannot connect to the agent at ",
                                0),
              0u)
        << messages[0];
    EXPECT_NE(messages[0].find("Connection refused"), std::string::npos) << messages[0];
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_TRUE(View().Tree().Empty());
}

TEST_F(RemoteHostSession, AHostWithAnotherCertificateThanThePinnedOneIsRefused) {
    StartAgent();
    const std::string pinned = "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    std::string error;
    ASSERT_TRUE(remote::PinFingerprint(Path("config/Taveric/known_hosts"), AgentHost_,
                                       Agent_->Port(), pinned, error))
        << error;
    Connect(Device());
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"E: Cannot get remote access to host 'lab-pc'. Host " +
                                       AgentHost_ + ":" + std::to_string(Agent_->Port()) +
                                       " offers certificate " + Agent_->Fingerprint() +
                                       ", not the pinned " + pinned +
                                       ". If its agent was set up again, forget the pinned one."});
    EXPECT_EQ(Session().Mode(), TConnectionMode::None);
    EXPECT_TRUE(View().Tree().Empty());
    EXPECT_TRUE(DialogCalls().empty()) << "no password was offered to it";
}

TEST_F(RemoteHostSession, ThisComputerWithoutRemoteAccessFallsBackToItsLocalAgent) {
    StartAgent();
    // No agent listens on this host's loopback at the settings' port.
    int port = 2027;
    if (!TwoHosts_) {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(probe);
    }
    UseWindow(port);
    ASSERT_TRUE(Form_->SysInfoPage().ShowThisComputer(true));
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(Session().Mode(), TConnectionMode::LocalAgent);
    EXPECT_EQ(TopCodes(), (std::vector<int32_t>{400, 401, 402, 406}));
    EXPECT_EQ(Caption(), "Taveric Ostero [This computer]");
}

} // namespace
