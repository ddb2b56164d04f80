#pragma once
// The dialog "Power Options" (TFormPowerOptions): the power state of the selected device and
// the power commands to it. Its rules live in session::TPowerOptions; this is their widgets.

#include "session/PowerOptions.h"
#include "support/UserMessage.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace ostero::ui {

class TFormPowerOptions : public QDialog, private session::TPowerOptionsView {
    Q_OBJECT

public:
    // `passwordDialog`: the dialog library's password dialog (1 = OK).
    using TPasswordDialog = std::function<int32_t(const std::string& message, std::string* user,
                                                  std::string& password)>;

    TFormPowerOptions(const devices::TRemoteClient& device, int32_t port, int timeoutMs,
                      session::TConnectionMode connected, const std::string& programFolder,
                      support::TMessageSink& messages, TPasswordDialog passwordDialog,
                      QWidget* parent = nullptr);
    ~TFormPowerOptions() override;

    // Shows the dialog, queries the state and waits for the user; true when a command went out.
    bool Run();
    // The state query alone (tests drive the buttons after it).
    void QueryState();
    const session::TPowerOptions& Core() const { return *Core_; }

private:
    void ShowGroup(session::TPowerGroup group) override;
    void SetPowerState(const std::string& text) override;
    void SetStatus(const support::TUserMessage& message) override;
    void SetButtons(const session::TPowerButtons& buttons) override;
    void Error(const support::TUserMessage& message) override;
    void Information(const support::TUserMessage& message) override;
    int32_t PasswordDialog(const std::string& message, std::string* user,
                           std::string& password) override;
    void WaitCursor(bool on) override;
    // Runs a button's command; OK closes the dialog.
    void Click(QPushButton* button, bool (session::TPowerOptions::*command)());
    void RetranslateUi();
    void changeEvent(QEvent* event) override;

    std::unique_ptr<session::TPowerOptions> Core_;
    support::TMessageSink& Messages_;
    TPasswordDialog PasswordDialog_;
    std::string PowerStateText_ = "Unknown";
    int WaitDepth_ = 0;
    QLabel* Label1_;
    QLabel* LabelPowerState_;
    QPushButton* ButtonWOL_;
    QGroupBox* GroupBoxVigant_;
    QPushButton* BtnVigantRestart_;
    QPushButton* BtnVigantShutdown_;
    QGroupBox* GroupBoxIAMT_;
    QPushButton* BtnIAMTReset_;
    QPushButton* BtnIAMTCycle_;
    QPushButton* BtnIAMTPower_;
    QGroupBox* GroupBoxIPMI_;
    QPushButton* BtnIPMICycle_;
    QPushButton* BtnIPMIPower_;
    QPushButton* BitBtnCancel_;
    QStatusBar* StatusBar_;
};

// The dialog for the device; true when it closed with OK (a command was carried out).
bool ShowPowerOptions(const devices::TRemoteClient& device, int32_t port, int timeoutMs,
                      session::TConnectionMode connected, const std::string& programFolder,
                      support::TMessageSink& messages,
                      TFormPowerOptions::TPasswordDialog passwordDialog, QWidget* parent);

} // namespace ostero::ui
