// The session's out-of-band sources and the power options' rules through the staged Tav_Rem.so,
// against real peers the tests start on loopback: ipmi_sim, snmpd and the WS-Management
// responder.
#include "session/LiveSession.h"

#include "PlainView.h"
#include "session/PowerOptions.h"

#include "sources/AgentChannel.h"

#include "OobPeers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace ostero;
using report::TTreeNode;
using session::TConnectionMode;
using sources::TOobProtocol;
namespace peers = ostero::testing;

namespace {

// Gives the folder of the staged library with a trailing separator; with OSTERO_REMOTE_LIBRARY_DIR
// unset the result is just "/".
std::string Library() {
    const char* dir = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
    return std::string(dir ? dir : "") + "/";
}

// Each test gets its own scratch folder holding a Tav_Rem.ini, and TAVERIC_REMOTE_CONFIG points at
// that file until TearDown.
class OobFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep concurrent runs and separate tests from sharing
        // a folder.
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-oobs-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same pid and test name before the folder
        // is recreated.
        std::filesystem::remove_all(Folder_);
        std::filesystem::create_directories(Folder_);
        // The SNMP community here is the one the SNMP test starts its snmpd with, and Retries=0
        // keeps the silent-host cases from repeating requests.
        peers::WriteFile(Folder_ / "Tav_Rem.ini",
                         "[IPMI]\nTimeout=1500\n[SNMP]\nCommunity=ostero18\nTimeout=500\n"
                         "Retries=0\n[iAMT]\nTimeout=3000\n");
        ::setenv("TAVERIC_REMOTE_CONFIG", (Folder_ / "Tav_Rem.ini").c_str(), 1);
    }
    // The variable is unset before the folder goes, so nothing reads a config file that no longer
    // exists.
    void TearDown() override {
        ::unsetenv("TAVERIC_REMOTE_CONFIG");
        std::filesystem::remove_all(Folder_);
    }
    // A loopback address on a free UDP port where nothing listens, so requests sent there get no
    // answer.
    static std::string SilentHost() {
        return "127.0.0.1:" + std::to_string(peers::FreeLoopbackPort(SOCK_DGRAM));
    }
    std::filesystem::path Folder_;
};

// A session of the remote variant (the library beside the "program") with a device that is
// reached out of band only.
class OutOfBandSession : public OobFixture {
protected:
    // Builds a session whose hooks record every error and every password prompt, answering prompts
    // from Answers in order.
    void SetUp() override {
        OobFixture::SetUp();
        session::TSessionHooks hooks;
        hooks.Error = [this](const support::TUserMessage& message) {
            Errors.push_back(message.Text());
        };
        // A prompt is recorded with "|user" when a user field is offered and "|password only"
        // otherwise; each answer is used once, and the dialog returns 2 once none are left and 1
        // after filling the password.
        hooks.PasswordDialog = [this](const std::string& message, std::string* user,
                                      std::string& password) {
            Asked.push_back(message + (user != nullptr ? "|user" : "|password only"));
            if (Answers.empty())
                return 2; // cancelled
            password = Answers.front();
            Answers.erase(Answers.begin());
            return 1;
        };
        // The hooks capture this fixture, so the session must not outlive it; TearDown resets it
        // first.
        Session_ = std::make_unique<session::TLiveSession>(Doc_, nullptr, View_, hooks);
        // The session looks for the remote library in this folder.
        Session_->Settings().ProgramFolder = Library();
        Session_->Settings().QueryTimeout = 2000;
    }
    void TearDown() override {
        // The session is destroyed while its config file and folder still exist; the base TearDown
        // removes them afterwards.
        Session_.reset();
        OobFixture::TearDown();
    }
    // Linear search of the top-level entries by image code; nullptr when no category has that
    // code.
    const TTreeNode* Category(int32_t code) const {
        for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i)
            if (Doc_.Tree.Top(i)->ImageCode() == code)
                return Doc_.Tree.Top(i);
        return nullptr;
    }

    // Filled by the session on connect and emptied again on disconnect.
    report::TReportDocument Doc_;
    ostero::testing::TPlainView View_;
    std::unique_ptr<session::TLiveSession> Session_;
    // Answers is consumed front first by the password hook; Errors and Asked only grow.
    std::vector<std::string> Errors, Asked, Answers;
};

// The IPMI host is silent, so the session must move on to the second address, where the wrong
// password fails and the single queued answer succeeds.
TEST_F(OutOfBandSession, IpmiEntriesAfterTheCredentialsWereAskedAgain) {
    if (!peers::TIpmiSimulator::Installed())
        GTEST_SKIP() << "ipmi_sim is not installed (Debian package openipmi)";
    peers::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(2)) << bmc.Log();
    session::TSessionDevice device;
    device.Name = "rack-7";
    device.IpmiHost = SilentHost(); // silent: the second address answers
    device.SecondAddress = bmc.Host();
    device.IpmiUser = "admin";
    device.IpmiPassword = "wrong";
    Session_->SetDevice(device);
    Answers = {"s3cret"};

    ASSERT_TRUE(Session_->ConnectSession(true)) << ::testing::PrintToString(Errors);
    EXPECT_TRUE(Errors.empty()) << ::testing::PrintToString(Errors);
    // Exactly one prompt, and it offered a user field.
    EXPECT_EQ(Asked, (std::vector<std::string>{"Username or password is invalid...|user"}));
    EXPECT_EQ(Session_->Mode(), TConnectionMode::RemoteHost);
    // The address that answered replaces the silent one in the session's device.
    EXPECT_EQ(Session_->Device().IpmiHost, bmc.Host());
    // IPMI is the only out-of-band module here, so it gets number 0.
    EXPECT_EQ(Session_->OobModule(TOobProtocol::Ipmi), 0);
    ASSERT_EQ(Doc_.Tree.TopCount(), 1u);
    const TTreeNode* ipmi = Category(report::kCategoryIpmi);
    ASSERT_NE(ipmi, nullptr);
    // Five IPMI entries, with "Sensors" third.
    ASSERT_EQ(ipmi->ChildCount(), 5u);
    EXPECT_EQ(ipmi->Child(2)->Text(), "Sensors");
    // Root info is looked up by module 0 and entry index 2, the Sensors entry.
    const session::TAddRootInfo* info = Session_->RootInfo(0, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind, report::TRootKind::Live);

    TTreeNode* sensors = ipmi->Child(2);
    // Sub-entries are fetched on demand for module 0 and hung under the Sensors node.
    ASSERT_TRUE(Session_->EnumerateSubEntries(sensors, 0));
    ASSERT_EQ(sensors->ChildCount(), 1u); // the group of the temperatures
    const TTreeNode* group = sensors->Child(0);
    EXPECT_EQ(group->Text(), "Temperature");
    ASSERT_GE(group->ChildCount(), 2u);
    EXPECT_EQ(group->Child(0)->Text(), "Temp 1");
    ASSERT_NE(group->Child(0)->Property(), nullptr);
    EXPECT_EQ(group->Child(0)->Property()->Value, "30.00 C");

    Session_->DisconnectSession();
    // After disconnecting, the IPMI module number reads -2 and the tree is emptied.
    EXPECT_EQ(Session_->OobModule(TOobProtocol::Ipmi), -2);
    EXPECT_TRUE(Doc_.Tree.Empty());
}

// With both peers up, the categories appear IPMI first, then SNMP, and the module numbers follow
// that order: 0 and 1.
TEST_F(OutOfBandSession, IpmiAndSnmpTakeTheNextModuleNumbers) {
    if (!peers::TIpmiSimulator::Installed() || !peers::TSnmpAgent::Installed())
        GTEST_SKIP() << "ipmi_sim or snmpd is not installed (Debian packages openipmi, snmpd)";
    peers::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(1)) << bmc.Log();
    peers::TSnmpAgent snmp(Folder_ / "snmp", "ostero18");
    ASSERT_TRUE(snmp.Start());
    session::TSessionDevice device;
    device.Name = "switch-and-bmc";
    device.IpmiHost = bmc.Host();
    device.SnmpHost = snmp.Host();
    device.IpmiUser = "admin";
    device.IpmiPassword = "s3cret";
    Session_->SetDevice(device);
    ASSERT_TRUE(Session_->ConnectSession(true)) << ::testing::PrintToString(Errors);
    // The stored credentials are right, so no prompt appears.
    EXPECT_TRUE(Asked.empty());
    ASSERT_EQ(Doc_.Tree.TopCount(), 2u);
    EXPECT_EQ(Doc_.Tree.Top(0)->ImageCode(), report::kCategoryIpmi);
    EXPECT_EQ(Doc_.Tree.Top(1)->ImageCode(), report::kCategorySnmp);
    EXPECT_EQ(Session_->OobModule(TOobProtocol::Ipmi), 0);
    EXPECT_EQ(Session_->OobModule(TOobProtocol::Snmp), 1);
    // The first SNMP entry is enumerated through module 1, the SNMP module's number.
    TTreeNode* system = Doc_.Tree.Top(1)->Child(0);
    ASSERT_TRUE(Session_->EnumerateSubEntries(system, 1));
    bool located = false;
    // Passes if any child is a Location entry carrying the agent's location text.
    for (size_t i = 0; i < system->ChildCount(); ++i)
        located |= system->Child(i)->Text() == "Location" &&
                   system->Child(i)->Property()->Value == "Test rack 7";
    EXPECT_TRUE(located);
}

// Needs no peers: both hosts are silent, so connecting fails with a single error naming the
// device.
TEST_F(OutOfBandSession, CancelledCredentialsAndSilentHostsLeaveNothing) {
    session::TSessionDevice device;
    device.Name = "dark-server";
    device.IpmiHost = SilentHost();
    device.IamtHost = SilentHost(); // no password: would be asked for once reachable
    Session_->SetDevice(device);
    EXPECT_FALSE(Session_->ConnectSession(true));
    // Prompts happen only after a host answers, so none appear here even though the iAMT host has
    // no password.
    EXPECT_TRUE(Asked.empty()) << "nothing answered, so nothing was asked";
    EXPECT_EQ(Errors,
              (std::vector<std::string>{"Cannot get remote access to host 'dark-server'."}));
    EXPECT_EQ(Session_->Mode(), TConnectionMode::None);
    // The device keeps its hosts for the next try.
    EXPECT_EQ(Session_->Device().IpmiHost, device.IpmiHost);
}

// The power options' rules, with a view that records what the dialog would show.
class TRecordingPowerView final : public session::TPowerOptionsView {
public:
    // Only the latest group, state and buttons are kept; statuses, errors, information and prompts
    // accumulate.
    void ShowGroup(session::TPowerGroup group) override { Group = group; }
    void SetPowerState(const std::string& text) override { State = text; }
    void SetStatus(const support::TUserMessage& message) override {
        // Status messages with an empty format are not recorded, so Statuses lists only real
        // texts.
        if (!message.Format.empty())
            Statuses.push_back(message.Text());
    }
    void SetButtons(const session::TPowerButtons& buttons) override { Buttons = buttons; }
    void Error(const support::TUserMessage& message) override { Errors.push_back(message.Text()); }
    void Information(const support::TUserMessage& message) override {
        Informations.push_back(message.Text());
    }
    // Fills the user with "admin" when a user field is offered; returns 2 once Answers runs out,
    // otherwise 1 with the next answer.
    int32_t PasswordDialog(const std::string& message, std::string* user,
                           std::string& password) override {
        Asked.push_back(message);
        if (Answers.empty())
            return 2;
        if (user != nullptr)
            *user = "admin";
        password = Answers.front();
        Answers.erase(Answers.begin());
        return 1;
    }
    // Each "on" adds one and each "off" subtracts one, so balanced wait-cursor calls leave 0.
    void WaitCursor(bool on) override { Cursor += on ? 1 : -1; }

    session::TPowerGroup Group = session::TPowerGroup::None;
    std::string State;
    session::TPowerButtons Buttons;
    std::vector<std::string> Statuses, Errors, Informations, Asked, Answers;
    int Cursor = 0;
};

class PowerOptions : public OobFixture {};

// The simulator's chassis reads S5, so the dialog offers Wake-on-LAN and the IPMI power-on button,
// and a click sends power up.
TEST_F(PowerOptions, AnIpmiDeviceThatIsOffShowsSoftOffAndIsPoweredOn) {
    if (!peers::TIpmiSimulator::Installed())
        GTEST_SKIP() << "ipmi_sim is not installed (Debian package openipmi)";
    peers::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(0, false)) << bmc.Log();
    devices::TRemoteClient device;
    device.Name = "rack-7";
    device.IpmiHost = bmc.Host();
    device.IpmiUser = "admin";
    device.IpmiPassword = "s3cret";
    device.WolEnabled = true;
    device.MacAddress = "00-11-22-33-44-55";
    TRecordingPowerView view;
    // Mode None: the state has to be read from the out-of-band host.
    session::TPowerOptions power(device, 2027, 2000, TConnectionMode::None, Library(), view);
    power.QueryState();
    EXPECT_EQ(view.Group, session::TPowerGroup::Ipmi);
    EXPECT_EQ(view.State, "S5: soft off");
    EXPECT_FALSE(power.PoweredOn());
    session::TPowerButtons expected;
    expected.WakeOnLan = true; // off, with Wake-on-LAN and a MAC address
    expected.IpmiPower = true; // reads "Power On"
    expected.Cancel = true;
    EXPECT_EQ(view.Buttons, expected);
    // Every wait-cursor "on" during the query was matched by an "off".
    EXPECT_EQ(view.Cursor, 0);
    // Exactly one status was shown during the query.
    EXPECT_EQ(view.Statuses, (std::vector<std::string>{"Scanning IPMI information"}));

    EXPECT_TRUE(power.BtnIPMIPowerClick());
    EXPECT_EQ(bmc.Power(), "1") << "chassis control 1 (power up) reached the controller";
}

// The iAMT host is a free TCP port with no listener, so the second address is tried; the old
// password fails and the one answer is used.
TEST_F(PowerOptions, AnIamtDeviceIsAskedThroughItsSecondAddressAndReset) {
    peers::TWsmanResponder amt(Folder_ / "amt", "admin", "P@ssw0rd");
    ASSERT_TRUE(amt.Start(2));
    devices::TRemoteClient device;
    device.Name = "desk-12";
    device.IamtHost = "127.0.0.1:" + std::to_string(peers::FreeLoopbackPort(SOCK_STREAM));
    device.SecondAddress = amt.Host();
    device.IamtUser = "admin";
    device.IamtPassword = "old";
    // A documentation-range address; only its presence matters, making the agent's buttons appear.
    device.AgentHost = "192.0.2.1"; // offers the agent's group too
    TRecordingPowerView view;
    view.Answers = {"P@ssw0rd"};
    session::TPowerOptions power(device, 2027, 2000, TConnectionMode::None, Library(), view);
    power.QueryState();
    EXPECT_EQ(view.Asked, (std::vector<std::string>{"Username or password is invalid..."}));
    EXPECT_EQ(view.State, "Power On");
    EXPECT_TRUE(power.PoweredOn());
    // The answering second address replaces the unreachable iAMT host.
    EXPECT_EQ(power.Device().IamtHost, amt.Host());
    EXPECT_TRUE(view.Buttons.IamtReset && view.Buttons.IamtCycle && view.Buttons.IamtPower);
    EXPECT_TRUE(view.Buttons.PowerOff);
    // The device is on, so Wake-on-LAN is not offered.
    EXPECT_FALSE(view.Buttons.WakeOnLan);
    EXPECT_TRUE(view.Buttons.AgentGroup && view.Buttons.Restart && view.Buttons.Shutdown);
    EXPECT_TRUE(power.BtnIAMTResetClick());
    EXPECT_TRUE(power.BtnIAMTPowerClick()); // on: power down
    // The responder logged the reset request and then the power request, in that order.
    EXPECT_EQ(amt.Requests(), "10\n8\n");
}

// In RemoteHost mode the device is taken as on without any query, so the silent IPMI host is never
// contacted and no group or status is shown.
TEST_F(PowerOptions, AConnectedDeviceIsOnWithoutAskingAndNoHostsKeepUnknown) {
    devices::TRemoteClient device;
    device.Name = "host";
    device.AgentHost = "192.0.2.1";
    device.IpmiHost = SilentHost(); // never asked: the session speaks with the agent
    device.WolEnabled = true;
    device.MacAddress = "001122334455";
    TRecordingPowerView connected;
    session::TPowerOptions on(device, 2027, 2000, TConnectionMode::RemoteHost, Library(),
                              connected);
    on.QueryState();
    EXPECT_EQ(connected.State, "Power On");
    EXPECT_EQ(connected.Group, session::TPowerGroup::None);
    EXPECT_FALSE(connected.Buttons.WakeOnLan);
    EXPECT_TRUE(connected.Statuses.empty());

    devices::TRemoteClient bare;
    bare.Name = "printer";
    TRecordingPowerView unknown;
    // A device with no hosts at all is left "Unknown", and only Cancel is offered.
    session::TPowerOptions none(bare, 2027, 2000, TConnectionMode::None, Library(), unknown);
    none.QueryState();
    EXPECT_EQ(unknown.State, "Unknown");
    EXPECT_EQ(unknown.Group, session::TPowerGroup::None);
    session::TPowerButtons onlyCancel;
    onlyCancel.Cancel = true;
    EXPECT_EQ(unknown.Buttons, onlyCancel);
}

} // namespace
