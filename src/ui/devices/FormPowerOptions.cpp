/*
 * Qt dialog that acts as the view driven by session::TPowerOptions, while the core holds the logic
 * behind each button. The constructor builds every button disabled and hides the iAMT and IPMI
 * groups; the core then shows and enables what applies through ShowGroup and SetButtons. Run shows
 * the dialog and queries the power state before it enters exec. A click disables its button and
 * runs the matching core command; the dialog closes as accepted on success and otherwise takes the
 * core's button states again. WaitDepth_ counts the override cursors still pushed so the
 * destructor can pop them.
 */
#include "ui/devices/FormPowerOptions.h"

#include "ui/shell/QtBridge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

namespace ostero::ui {

namespace {

// Every command button starts disabled; SetButtons enables only those the core allows.
QPushButton* Button(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setEnabled(false);
    return button;
}

} // namespace

TFormPowerOptions::TFormPowerOptions(const devices::TRemoteClient& device, int32_t port,
                                     int timeoutMs, session::TConnectionMode connected,
                                     const std::string& programFolder,
                                     support::TMessageSink& messages,
                                     TPasswordDialog passwordDialog, QWidget* parent)
    : QDialog(parent), Messages_(messages), PasswordDialog_(std::move(passwordDialog)) {
    setObjectName("FormPowerOptions");
    auto* layout = new QVBoxLayout(this);
    auto* state = new QHBoxLayout;
    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    LabelPowerState_ = new QLabel(this);
    LabelPowerState_->setObjectName("LabelPowerState");
    state->addWidget(Label1_);
    state->addWidget(LabelPowerState_, 1);
    layout->addLayout(state);
    ButtonWOL_ = Button("ButtonWOL", this);
    layout->addWidget(ButtonWOL_);

    GroupBoxVigant_ = new QGroupBox(this);
    GroupBoxVigant_->setObjectName("GroupBoxVigant");
    GroupBoxVigant_->setEnabled(false);
    auto* agent = new QHBoxLayout(GroupBoxVigant_);
    BtnVigantRestart_ = Button("BtnVigantRestart", GroupBoxVigant_);
    BtnVigantShutdown_ = Button("BtnVigantShutdown", GroupBoxVigant_);
    agent->addWidget(BtnVigantRestart_);
    agent->addWidget(BtnVigantShutdown_);
    layout->addWidget(GroupBoxVigant_);

    GroupBoxIAMT_ = new QGroupBox(this);
    GroupBoxIAMT_->setObjectName("GroupBoxIAMT");
    auto* iamt = new QHBoxLayout(GroupBoxIAMT_);
    BtnIAMTReset_ = Button("BtnIAMTReset", GroupBoxIAMT_);
    BtnIAMTCycle_ = Button("BtnIAMTCycle", GroupBoxIAMT_);
    BtnIAMTPower_ = Button("BtnIAMTPower", GroupBoxIAMT_);
    for (QPushButton* button : {BtnIAMTReset_, BtnIAMTCycle_, BtnIAMTPower_})
        iamt->addWidget(button);
    // Hidden until ShowGroup makes one of the two groups visible, and never both at once.
    GroupBoxIAMT_->setVisible(false);
    layout->addWidget(GroupBoxIAMT_);

    GroupBoxIPMI_ = new QGroupBox(this);
    GroupBoxIPMI_->setObjectName("GroupBoxIPMI");
    auto* ipmi = new QHBoxLayout(GroupBoxIPMI_);
    BtnIPMICycle_ = Button("BtnIPMICycle", GroupBoxIPMI_);
    BtnIPMIPower_ = Button("BtnIPMIPower", GroupBoxIPMI_);
    ipmi->addWidget(BtnIPMICycle_);
    ipmi->addWidget(BtnIPMIPower_);
    GroupBoxIPMI_->setVisible(false);
    layout->addWidget(GroupBoxIPMI_);

    BitBtnCancel_ = Button("BitBtnCancel", this);
    layout->addWidget(BitBtnCancel_, 0, Qt::AlignRight);
    StatusBar_ = new QStatusBar(this);
    StatusBar_->setObjectName("StatusBar");
    StatusBar_->setSizeGripEnabled(false);
    layout->addWidget(StatusBar_);
    // The width is fixed; the height follows adjustSize in ShowGroup.
    setFixedWidth(246);

    // Cancel only rejects. It starts disabled like the others, and its state comes from the core's
    // Cancel flag.
    connect(BitBtnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The core is created after all widgets exist and before RetranslateUi, which reads the core's
    // buttons to caption the power buttons.
    Core_.reset(new session::TPowerOptions(device, port, timeoutMs, connected, programFolder,
                                           static_cast<session::TPowerOptionsView&>(*this)));
    connect(ButtonWOL_, &QPushButton::clicked, this,
            [this] { Click(ButtonWOL_, &session::TPowerOptions::ButtonWOLClick); });
    connect(BtnVigantRestart_, &QPushButton::clicked, this,
            [this] { Click(BtnVigantRestart_, &session::TPowerOptions::BtnVigantRestartClick); });
    connect(BtnVigantShutdown_, &QPushButton::clicked, this,
            [this] { Click(BtnVigantShutdown_, &session::TPowerOptions::BtnVigantShutdownClick); });
    connect(BtnIAMTReset_, &QPushButton::clicked, this,
            [this] { Click(BtnIAMTReset_, &session::TPowerOptions::BtnIAMTResetClick); });
    connect(BtnIAMTCycle_, &QPushButton::clicked, this,
            [this] { Click(BtnIAMTCycle_, &session::TPowerOptions::BtnIAMTCycleClick); });
    connect(BtnIAMTPower_, &QPushButton::clicked, this,
            [this] { Click(BtnIAMTPower_, &session::TPowerOptions::BtnIAMTPowerClick); });
    connect(BtnIPMICycle_, &QPushButton::clicked, this,
            [this] { Click(BtnIPMICycle_, &session::TPowerOptions::BtnIPMICycleClick); });
    connect(BtnIPMIPower_, &QPushButton::clicked, this,
            [this] { Click(BtnIPMIPower_, &session::TPowerOptions::BtnIPMIPowerClick); });
    RetranslateUi();
}

// Pops each wait cursor still pushed, so a dialog destroyed during a wait does not leave the busy
// cursor behind.
TFormPowerOptions::~TFormPowerOptions() {
    while (WaitDepth_-- > 0)
        QApplication::restoreOverrideCursor();
}

void TFormPowerOptions::RetranslateUi() {
    setWindowTitle(tr("Power Options"));
    Label1_->setText(tr("Current Power State:"));
    // The stored state text is translated again, so a language change reaches the current state
    // too.
    LabelPowerState_->setText(TranslatedText({PowerStateText_, {}}));
    ButtonWOL_->setText(tr("Wake up on LAN"));
    GroupBoxVigant_->setTitle(tr("Vigant Power Options"));
    BtnVigantRestart_->setText(tr("Restart"));
    BtnVigantShutdown_->setText(tr("Shutdown"));
    GroupBoxIAMT_->setTitle(tr("iAMT Power Options"));
    BtnIAMTReset_->setText(tr("Reset"));
    BtnIAMTCycle_->setText(tr("Cycle"));
    GroupBoxIPMI_->setTitle(tr("IPMI Power Options"));
    BtnIPMICycle_->setText(tr("Cycle"));
    // The same rule as SetButtons: the core's PowerOff flag decides the caption of both power
    // buttons.
    const QString power = Core_->Buttons().PowerOff ? tr("Power Off") : tr("Power On");
    BtnIAMTPower_->setText(power);
    BtnIPMIPower_->setText(power);
    BitBtnCancel_->setText(tr("Cancel"));
}

void TFormPowerOptions::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormPowerOptions::ShowGroup(session::TPowerGroup group) {
    GroupBoxIAMT_->setVisible(group == session::TPowerGroup::Iamt);
    GroupBoxIPMI_->setVisible(group == session::TPowerGroup::Ipmi);
    // adjustSize refits the height to the visible group. processEvents repaints now, because the
    // core keeps working on this thread.
    adjustSize();
    QCoreApplication::processEvents();
}

void TFormPowerOptions::SetPowerState(const std::string& text) {
    PowerStateText_ = text;
    // The state texts are the program's own: "Power On", "S5: soft off", ...
    LabelPowerState_->setText(QCoreApplication::translate("Messages", text.c_str()));
}

void TFormPowerOptions::SetStatus(const support::TUserMessage& message) {
    // An empty Format clears the status bar. Events are processed so the text appears during a
    // long operation.
    StatusBar_->showMessage(message.Format.empty() ? QString() : TranslatedText(message));
    QCoreApplication::processEvents();
}

void TFormPowerOptions::SetButtons(const session::TPowerButtons& buttons) {
    ButtonWOL_->setEnabled(buttons.WakeOnLan);
    GroupBoxVigant_->setEnabled(buttons.AgentGroup);
    BtnVigantRestart_->setEnabled(buttons.Restart);
    BtnVigantShutdown_->setEnabled(buttons.Shutdown);
    BtnIAMTReset_->setEnabled(buttons.IamtReset);
    BtnIAMTCycle_->setEnabled(buttons.IamtCycle);
    BtnIAMTPower_->setEnabled(buttons.IamtPower);
    BtnIPMICycle_->setEnabled(buttons.IpmiCycle);
    BtnIPMIPower_->setEnabled(buttons.IpmiPower);
    BitBtnCancel_->setEnabled(buttons.Cancel);
    const QString power = buttons.PowerOff ? tr("Power Off") : tr("Power On");
    BtnIAMTPower_->setText(power);
    BtnIPMIPower_->setText(power);
}

void TFormPowerOptions::Error(const support::TUserMessage& message) {
    Messages_.ShowError(message);
}

void TFormPowerOptions::Information(const support::TUserMessage& message) {
    Messages_.ShowInformation(message);
}

int32_t TFormPowerOptions::PasswordDialog(const std::string& message, std::string* user,
                                          std::string& password) {
    // With no prompt supplied, returns 0 without asking.
    if (!PasswordDialog_)
        return 0;
    // A non-empty message is translated as a caption and handed on through ToAnsi; an empty one is
    // passed unchanged.
    return PasswordDialog_(message.empty() ? message : ToAnsi(TranslatedCaption(message.c_str())),
                           user, password);
}

// Calls nest: each "on" pushes one cursor, and "off" pops one only while any remain. Example: on,
// on, off leaves a depth of 1, so the wait cursor still shows; an unmatched off is ignored.
void TFormPowerOptions::WaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++WaitDepth_;
    } else if (WaitDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --WaitDepth_;
    }
}

// The button is disabled first, so it cannot be clicked again while the command runs and events
// get processed. On failure the core's button states come back, which may re-enable this button.
void TFormPowerOptions::Click(QPushButton* button, bool (session::TPowerOptions::*command)()) {
    button->setEnabled(false);
    if (((*Core_).*command)())
        accept();
    else
        SetButtons(Core_->Buttons());
}

void TFormPowerOptions::QueryState() {
    // The window paints before the first (possibly slow) query.
    QCoreApplication::processEvents();
    // A short pause between two event passes lets the freshly shown window lay out and paint
    // before the query blocks.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    Core_->QueryState();
}

bool TFormPowerOptions::Run() {
    // Preset to Rejected, so a close during QueryState without an accept reads as not accepted.
    setResult(QDialog::Rejected);
    show();
    QueryState();
    // Closed while the state was asked for: the answer is in already.
    if (!isVisible())
        return result() == QDialog::Accepted;
    // Otherwise runs modally until a command succeeds or Cancel rejects.
    return exec() == QDialog::Accepted;
}

bool ShowPowerOptions(const devices::TRemoteClient& device, int32_t port, int timeoutMs,
                      session::TConnectionMode connected, const std::string& programFolder,
                      support::TMessageSink& messages,
                      TFormPowerOptions::TPasswordDialog passwordDialog, QWidget* parent) {
    // The dialog lives on the stack, and the core lives as long as the dialog. True only when a
    // command succeeded and accepted the dialog.
    TFormPowerOptions dialog(device, port, timeoutMs, connected, programFolder, messages,
                             std::move(passwordDialog), parent);
    return dialog.Run();
}

} // namespace ostero::ui
