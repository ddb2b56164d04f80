// The dialog "Power Options" offscreen, against ipmi_sim and the WS-Management responder: the
// groups by controller, the state texts and captions, the commands reaching the controller, and
// the close box.
#include "GuiApplication.h"

#include "OobPeers.h"

#include "ui/devices/FormPowerOptions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace ostero;
namespace peers = ostero::testing;

namespace {

// Keeps each message as text with an "E: " or "I: " prefix in Shown instead of showing a box, so a
// test can check what a user would have seen. AskYesNo always answers no.
class TRecordingSink final : public support::TMessageSink {
public:
    void ShowError(const support::TUserMessage& message) override {
        Shown.push_back("E: " + message.Text());
    }
    void ShowInformation(const support::TUserMessage& message) override {
        Shown.push_back("I: " + message.Text());
    }
    bool AskYesNo(const support::TUserMessage&) override { return false; }
    std::vector<std::string> Shown;
};

class PowerOptionsDialog : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process id and test name, holding a Tav_Rem.ini with
    // the IPMI and iAMT timeouts. TAVERIC_REMOTE_CONFIG points the dialog at that file.
    void SetUp() override {
        EnsureGuiApplication();
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-powerdlg-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first drops anything left by an earlier run with the same process id and test
        // name.
        std::filesystem::remove_all(Folder_);
        std::filesystem::create_directories(Folder_);
        peers::WriteFile(Folder_ / "Tav_Rem.ini", "[IPMI]\nTimeout=1500\n[iAMT]\nTimeout=3000\n");
        ::setenv("TAVERIC_REMOTE_CONFIG", (Folder_ / "Tav_Rem.ini").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TAVERIC_REMOTE_CONFIG");
        std::filesystem::remove_all(Folder_);
    }
    // Builds the dialog for `device`, with no session connected unless a mode is given. The
    // library folder comes from OSTERO_REMOTE_LIBRARY_DIR with a slash appended, so an unset
    // variable gives "/". The callback passed in always returns 2.
    std::unique_ptr<ui::TFormPowerOptions>
    Dialog(const devices::TRemoteClient& device,
           session::TConnectionMode connected = session::TConnectionMode::None) {
        const char* library = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
        return std::make_unique<ui::TFormPowerOptions>(
            device, 2027, 2000, connected, std::string(library ? library : "") + "/", Sink_,
            [](const std::string&, std::string*, std::string&) { return 2; });
    }
    // Looks a widget up by object name and records a failure naming it when none is found.
    template <typename T> static T& Child(QWidget& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    std::filesystem::path Folder_;
    TRecordingSink Sink_;
};

TEST_F(PowerOptionsDialog, AnIpmiServerThatIsOffIsPoweredOnByItsController) {
    // The test is skipped rather than failed on machines without the simulator.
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
    auto dialog = Dialog(device);
    dialog->show();
    // The height hint is taken before the state query so that it can be compared afterwards: only
    // the query shows the IPMI group.
    const int small = dialog->sizeHint().height();
    dialog->QueryState();
    EXPECT_EQ(Child<QLabel>(*dialog, "LabelPowerState").text(), "S5: soft off");
    EXPECT_TRUE(Child<QGroupBox>(*dialog, "GroupBoxIPMI").isVisible());
    EXPECT_FALSE(Child<QGroupBox>(*dialog, "GroupBoxIAMT").isVisible());
    EXPECT_GT(dialog->sizeHint().height(), small) << "the dialog grew by the group";
    QPushButton& power = Child<QPushButton>(*dialog, "BtnIPMIPower");
    EXPECT_EQ(power.text(), "Power On");
    EXPECT_TRUE(power.isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "BtnIPMICycle").isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "ButtonWOL").isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(*dialog, "GroupBoxVigant").isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "BitBtnCancel").isEnabled());

    // The power button sends its command to the controller and accepts the dialog. The simulator
    // must then report power "1", and the sink must stay empty.
    power.click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(bmc.Power(), "1");
    EXPECT_TRUE(Sink_.Shown.empty()) << ::testing::PrintToString(Sink_.Shown);
}

TEST_F(PowerOptionsDialog, AnIamtClientThatIsOnIsCycled) {
    peers::TWsmanResponder amt(Folder_ / "amt", "admin", "P@ssw0rd");
    ASSERT_TRUE(amt.Start(2));
    devices::TRemoteClient device;
    device.Name = "desk-12";
    device.IamtHost = amt.Host();
    device.IamtUser = "admin";
    device.IamtPassword = "P@ssw0rd";
    auto dialog = Dialog(device);
    dialog->show();
    dialog->QueryState();
    EXPECT_EQ(Child<QLabel>(*dialog, "LabelPowerState").text(), "Power On");
    EXPECT_TRUE(Child<QGroupBox>(*dialog, "GroupBoxIAMT").isVisible());
    EXPECT_FALSE(Child<QGroupBox>(*dialog, "GroupBoxIPMI").isVisible());
    EXPECT_EQ(Child<QPushButton>(*dialog, "BtnIAMTPower").text(), "Power Off");
    EXPECT_TRUE(Child<QPushButton>(*dialog, "BtnIAMTReset").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "ButtonWOL").isEnabled());
    // Cycling must accept the dialog and leave exactly one recorded request, "5", at the
    // responder.
    Child<QPushButton>(*dialog, "BtnIAMTCycle").click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(amt.Requests(), "5\n");
}

TEST_F(PowerOptionsDialog, TheCloseBoxAnswersFalseAndAnErrorKeepsTheDialogOpen) {
    devices::TRemoteClient device;
    device.Name = "printer";
    auto dialog = Dialog(device);
    // A zero-delay timer fires only once Run's own event loop is running. The label is therefore
    // checked while the dialog is shown, and close() then acts as the close box, so Run must
    // answer false.
    QTimer::singleShot(0, dialog.get(), [&] {
        EXPECT_EQ(Child<QLabel>(*dialog, "LabelPowerState").text(), "Unknown");
        dialog->close();
    });
    EXPECT_FALSE(dialog->Run());

    // A controller that fails: the error box, the dialog stays, its buttons usable again.
    peers::TWsmanResponder amt(Folder_ / "amt", "admin", "P@ssw0rd");
    ASSERT_TRUE(amt.Start(2));
    devices::TRemoteClient iamt;
    iamt.Name = "desk-12";
    iamt.IamtHost = amt.Host();
    iamt.IamtUser = "admin";
    iamt.IamtPassword = "P@ssw0rd";
    auto refusing = Dialog(iamt);
    refusing->show();
    refusing->QueryState();
    // The controller goes silent before the command.
    QPushButton& reset = Child<QPushButton>(*refusing, "BtnIAMTReset");
    // Stopping the responder after the state query lets the dialog come up usable, then makes the
    // reset command fail.
    amt.Stop();
    reset.click();
    EXPECT_NE(refusing->result(), QDialog::Accepted);
    ASSERT_EQ(Sink_.Shown.size(), 1u);
    // rfind at position 0 tests for a prefix: the single message must be an error that begins with
    // the iAMT query text. The dialog must also stay unaccepted, with the reset button enabled
    // again.
    EXPECT_EQ(Sink_.Shown[0].rfind("E: Error in iAMT query to remote host '", 0), 0u)
        << Sink_.Shown[0];
    EXPECT_TRUE(reset.isEnabled());
}

} // namespace
