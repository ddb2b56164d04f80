/*
 * Builds a dialog that reports the local agent's state, edits this user's query time-out and, when
 * the agent's configuration file can be read, shows its remote access: on/off, listen port and
 * password hash. The constructor fills the state lines from TAgentState and then the time-out
 * field. AddRemoteAccess reads the file into Stored_ and sets RemoteChangeable_. Apply takes the
 * time-out first, then lets ApplyRemoteAccess write only the values that differ from Stored_, and
 * stores the program options last. Stored_ follows each successful write, so a repeated OK writes
 * nothing twice.
 */
#include "SharedMemConfigDialog.h"

#include "PasswordHash.h"
#include "settings/ProgramOptions.h"
#include "settings/Startup.h"
#include "sources/DialogLibraryApi.h"
#include "support/platform/Platform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>
#include <vector>

namespace ostero::tdialogs {

namespace {

QLabel* StateLine(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// A set, non-empty environment variable names the file; otherwise the default path is used.
std::string AgentConfigFile() {
    const char* named = std::getenv(OSTERO_DIALOG_AGENT_CONFIG_VARIABLE);
    return named != nullptr && *named != '\0' ? std::string(named)
                                              : std::string(vigant::kDefaultConfigFile);
}

TSharedMemConfigDialog::TSharedMemConfigDialog(QWidget* owner, const QString& text,
                                               int32_t timeoutMs, const sources::TAgentState& agent,
                                               std::string agentConfigFile)
    : TDialogFrame(owner), ConfigFile_(std::move(agentConfigFile)) {
    setObjectName("FormSharedMemConfig");
    setWindowTitle(tr("Taveric Vigant on this computer"));
    SetMessage(text);

    setMinimumWidth(440);
    auto* state = new QGroupBox(tr("Agent"), this);
    state->setObjectName("GroupBoxAgent");
    auto* lines = new QVBoxLayout(state);
    // AccessText is empty when the agent is not running, so the third line stays blank then.
    lines->addWidget(StateLine(state, "LabelAgentState", StateText(agent)));
    lines->addWidget(StateLine(state, "LabelAgentStart", StartText(agent)));
    lines->addWidget(StateLine(state, "LabelAgentAccess", AccessText(agent)));
    Content().addWidget(state, 0, 0, 1, 2);

    // This user's viewer: how long a query may take.
    const auto stored = platform::Platform().RegReadString(platform::TRegistryHive::CurrentUser,
                                                           app::kRemoteSettingsKey, "Timeout [ms]");
    const int32_t shown = stored ? app::ReadProgramOptions().QueryTimeout
                                 : (timeoutMs > 0 ? timeoutMs : app::kDefaultQueryTimeout);
    EditTimeout_ = AddNumberField(1, tr("Query &time-out (ms):"), "EditTimeout", shown);
    // The agent's remote access, below the viewer's own setting.
    AddRemoteAccess(agent);
    EditTimeout_->setFocus();
}

void TSharedMemConfigDialog::AddRemoteAccess(const sources::TAgentState& agent) {
    auto* group = new QGroupBox(tr("Remote access"), this);
    group->setObjectName("GroupBoxRemote");
    auto* lines = new QVBoxLayout(group);
    const QString file = QString::fromStdString(ConfigFile_);
    lines->addWidget(StateLine(group, "LabelRemoteFile", tr("Configuration file: %1").arg(file)));
    Content().addWidget(group, 2, 0, 1, 2);

    std::string error;
    // Fills Stored_ and error. On Unreadable or Invalid the method returns before
    // RemoteChangeable_ is set or any remote field is made.
    const vigant::TConfigRead read = vigant::ReadAgentConfig(ConfigFile_, Stored_, error);
    // Why the settings cannot be changed, or what OK does with a missing file.
    QLabel* hintLine = StateLine(group, "LabelRemoteHint", {});
    // Adds the hint label when called; each path calls it once, so the hint is always the group's
    // last line, hidden when empty.
    const auto showHint = [&](const QString& hint) {
        hintLine->setText(hint);
        hintLine->setVisible(!hint.isEmpty());
        lines->addWidget(hintLine);
    };
    QString hint;
    if (read == vigant::TConfigRead::Unreadable) {
        hint = tr("The agent's configuration file cannot be read: %1")
                   .arg(QString::fromStdString(error));
    } else if (read == vigant::TConfigRead::Invalid) {
        hint = tr("The agent's configuration file has an error: %1. Correct it first; the agent "
                  "does not start with it.")
                   .arg(QString::fromStdString(error));
    }
    if (!hint.isEmpty()) {
        // What the file holds is not known: nothing to show, nothing to change.
        showHint(hint);
        return;
    }
    // A Missing file also gets here; the fields then show Stored_ as ReadAgentConfig left it.
    RemoteChangeable_ = vigant::MayChangeFile(ConfigFile_);

    auto* settings = new QWidget(group);
    settings->setObjectName("WidgetRemoteSettings");
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(settings);
    int row = 0;
    const auto addRow = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, settings);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    };
    CheckBoxRemote_ =
        new QCheckBox(tr("Serve viewers on other &computers (TCP with TLS 1.3)"), settings);
    CheckBoxRemote_->setObjectName("CheckBoxRemoteEnabled");
    CheckBoxRemote_->setChecked(Stored_.Enabled);
    grid->addWidget(CheckBoxRemote_, row++, 0, 1, 2);
    EditRemotePort_ = new QLineEdit(QString::number(Stored_.Port), settings);
    EditRemotePort_->setObjectName("EditRemotePort");
    EditRemotePort_->setMaxLength(10);
    addRow(tr("Remote p&ort:"), EditRemotePort_);
    // The hash itself is never shown, only whether one is stored.
    LabelPassword_ = StateLine(settings, "LabelRemotePassword",
                               Stored_.PasswordHash.empty()
                                   ? tr("No password is set yet: every login is refused.")
                                   : tr("A password is set."));
    grid->addWidget(new QLabel(tr("Password:"), settings), row, 0);
    grid->addWidget(LabelPassword_, row++, 1);
    const auto passwordField = [&](const char* name) {
        auto* edit = new QLineEdit(settings);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(OSTERO_DIALOG_TEXT_CAPACITY);
        return edit;
    };
    EditNewPassword_ = passwordField("EditNewPassword");
    addRow(tr("&New password:"), EditNewPassword_);
    EditRepeatPassword_ = passwordField("EditRepeatPassword");
    addRow(tr("Re&peat the new password:"), EditRepeatPassword_);
    grid->addWidget(StateLine(settings, "LabelRemotePasswordNote",
                              tr("Stored as a salted hash, never as the password. A running agent "
                                 "takes a new password at the next login; empty fields keep the "
                                 "password.")),
                    row++, 0, 1, 2);
    // Built from the agent's state now and hidden until ShowRestartNote finds a change.
    LabelRestart_ = StateLine(group, "LabelRemoteRestart", RestartText(agent));
    LabelRestart_->hide();
    lines->addWidget(LabelRestart_);
    // Both signals re-run the comparison, so undoing a change hides the note again.
    connect(CheckBoxRemote_, &QCheckBox::toggled, this, [this] { ShowRestartNote(); });
    connect(EditRemotePort_, &QLineEdit::textChanged, this, [this] { ShowRestartNote(); });

    // Disabling the container disables every remote field while its values stay visible.
    if (!RemoteChangeable_) {
        settings->setEnabled(false);
        hint = tr("Only root, or a user who may write %1, changes the agent's remote access: you "
                  "see it read-only. To change it, open this dialog as root (ostero "
                  "/CONFIG:SharedMem).")
                   .arg(file);
    } else if (read == vigant::TConfigRead::Missing) {
        hint = tr("The file does not exist yet: OK makes it when you change something.");
    }
    // A missing file that this user may not write gets both sentences, the "does not exist" one
    // first; a writable user only gets "does not exist yet".
    if (read == vigant::TConfigRead::Missing && !RemoteChangeable_)
        hint.prepend(tr("The file does not exist: the agent runs without remote access.") + " ");
    showHint(hint);
}

// There are three cases. An agent running while the service runs or starts is told to restart with
// systemctl. A running agent outside the service is ended and started. A stopped agent takes the
// change when it starts.
QString TSharedMemConfigDialog::RestartText(const sources::TAgentState& agent) {
    using platform::TServiceState;
    if (agent.Running &&
        (agent.Service == TServiceState::Running || agent.Service == TServiceState::StartPending))
        return tr("The agent takes a change of remote access or port when it is restarted: "
                  "systemctl restart vigant.service");
    if (agent.Running)
        return tr("The agent takes a change of remote access or port when it is started again: "
                  "end it and start it once more.");
    return tr("The agent takes a change of remote access or port when it starts.");
}

void TSharedMemConfigDialog::ShowRestartNote() {
    // Compares the trimmed port text with Stored_.Port in decimal: with 8443 stored, " 8443 " is
    // no change but "08443" is.
    const bool changed = CheckBoxRemote_->isChecked() != Stored_.Enabled ||
                         EditRemotePort_->text().trimmed() != QString::number(Stored_.Port);
    LabelRestart_->setVisible(changed);
}

QString TSharedMemConfigDialog::StateText(const sources::TAgentState& agent) {
    if (!agent.Running)
        return tr("Taveric Vigant is not running on this computer. The viewer reads this "
                  "computer's information itself, without sensors.");
    return tr("Taveric Vigant is running on this computer.");
}

// Stopped and StopPending tell an agent started by hand apart from none running. NotInstalled and
// Unknown fall through to the texts after the switch.
QString TSharedMemConfigDialog::StartText(const sources::TAgentState& agent) {
    using platform::TServiceState;
    switch (agent.Service) {
    case TServiceState::Running:
        return tr("It runs as the service vigant.service (user %1).")
            .arg(QString::fromStdString(agent.Owner));
    case TServiceState::StartPending:
        return tr("The service vigant.service is starting.");
    case TServiceState::Stopped:
    case TServiceState::StopPending:
        return agent.Running ? tr("It was started by hand by the user %1; the service "
                                  "vigant.service is installed but stopped.")
                                   .arg(QString::fromStdString(agent.Owner))
                             : tr("The service vigant.service is installed but stopped. An "
                                  "administrator starts it with: systemctl start vigant.service");
    case TServiceState::NotInstalled:
    case TServiceState::Unknown:
        break;
    }
    return agent.Running ? tr("It was started by hand by the user %1.")
                               .arg(QString::fromStdString(agent.Owner))
                         : tr("The service vigant.service is not installed.");
}

// The tests run in order: may query, trusted owner, served to a group, listed but not yet a member
// (a new login is needed). Anything left gets the usermod hint with agent.User.
QString TSharedMemConfigDialog::AccessText(const sources::TAgentState& agent) {
    if (!agent.Running)
        return {};
    if (agent.MayQuery)
        return tr("You may query it: the viewer shows its information, sensors included.");
    const QString group = QString::fromStdString(agent.Group);
    if (!agent.TrustedOwner)
        return tr("You may not query it: it runs as the user %1, whom the viewer does not trust. "
                  "Only the service's agent (user vigant) and agents you start yourself are "
                  "queried.")
            .arg(QString::fromStdString(agent.Owner));
    if (!agent.GroupShared)
        return tr("You may not query it: it serves only the user %1, who started it.")
            .arg(QString::fromStdString(agent.Owner));
    if (agent.GroupListed && !agent.GroupMember)
        return tr("You may not query it yet: you were added to the group %1. Log out and in "
                  "again to use it.")
            .arg(group);
    return tr("You may not query it: only members of the group %1 may. An administrator adds "
              "you with: usermod -aG %1 %2")
        .arg(group, QString::fromStdString(agent.User));
}

// The checks run in this order: port, matching repeat, character set, then a password being
// needed. Enabling with a stored hash and empty fields passes and writes only Enabled.
bool TSharedMemConfigDialog::ApplyRemoteAccess() {
    const auto port = TakePort(EditRemotePort_);
    if (!port)
        return false;
    const QString password = EditNewPassword_->text();
    if (password != EditRepeatPassword_->text()) {
        ShowProblem(tr("The two new passwords differ."), EditRepeatPassword_);
        return false;
    }
    if (!FitsAnsi(password)) {
        // The viewers send the password as Windows-1252 text: another character never arrives.
        ShowProblem(tr("The password may hold only characters of Western European languages "
                       "(Windows-1252): the viewers cannot send others."),
                    EditNewPassword_);
        return false;
    }
    const bool enabled = CheckBoxRemote_->isChecked();
    if (enabled && password.isEmpty() && Stored_.PasswordHash.empty()) {
        ShowProblem(tr("Remote access needs a password: type a new one."), EditNewPassword_);
        return false;
    }
    std::vector<vigant::TConfigValue> values;
    // Only values that differ are collected. The port is written as Listen and keeps the stored
    // address.
    if (enabled != Stored_.Enabled)
        values.push_back({"Remote", "Enabled", enabled ? "yes" : "no"});
    if (*port != Stored_.Port)
        values.push_back({"Remote", "Listen", vigant::FormatListen(Stored_.Address, *port)});
    std::string hash;
    std::string error;
    // Empty fields keep the stored hash.
    if (!password.isEmpty()) {
        hash = vigant::MakePasswordHash(password.toStdString(), error);
        if (hash.empty()) {
            ShowProblem(
                tr("The password could not be stored: %1").arg(QString::fromStdString(error)),
                EditNewPassword_);
            return false;
        }
        values.push_back({"Remote", "PasswordHash", hash});
    }
    // With nothing changed the file is not touched, so a missing file is made only when something
    // changes.
    if (values.empty())
        return true;
    if (!vigant::StoreConfigValues(ConfigFile_, values, error,
                                   vigant::NewConfigFileOwner(ConfigFile_))) {
        ShowProblem(tr("The agent's configuration could not be stored: %1")
                        .arg(QString::fromStdString(error)),
                    nullptr);
        return false;
    }
    // Stored: a second OK (after a problem below) does not store it again.
    Stored_.Enabled = enabled;
    Stored_.Port = *port;
    if (!hash.empty())
        Stored_.PasswordHash = hash;
    // Cleared so a second OK neither hashes nor writes the password again.
    EditNewPassword_->clear();
    EditRepeatPassword_->clear();
    Changed_ = true;
    return true;
}

bool TSharedMemConfigDialog::Apply() {
    // The time-out is checked first, so a bad time-out stops before the agent's file is touched.
    const auto timeout = TakeTimeout(EditTimeout_);
    if (!timeout)
        return false;
    // The remote fields exist only when the file was read, and are applied only when the file may
    // be changed.
    if (RemoteChangeable_ && !ApplyRemoteAccess())
        return false;
    // The options are read fresh so that only QueryTimeout changes. A failure here leaves an agent
    // write already done, with Stored_ updated.
    app::TProgramOptions options = app::ReadProgramOptions();
    options.QueryTimeout = *timeout;
    return StoreOptions(options);
}

} // namespace ostero::tdialogs
