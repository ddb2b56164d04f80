#include "SharedMemConfigDialog.h"

#include "settings/ProgramOptions.h"
#include "settings/Startup.h"
#include "support/platform/Platform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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

TSharedMemConfigDialog::TSharedMemConfigDialog(QWidget* owner, const QString& text,
                                               int32_t timeoutMs, const sources::TAgentState& agent)
    : TDialogFrame(owner) {
    setObjectName("FormSharedMemConfig");
    setWindowTitle(tr("Taveric Vigant on this computer"));
    SetMessage(text);

    setMinimumWidth(440);
    auto* state = new QGroupBox(tr("Agent"), this);
    state->setObjectName("GroupBoxAgent");
    auto* lines = new QVBoxLayout(state);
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
    // The agent's remote-access settings join here, below the viewer's own.
    EditTimeout_->setFocus();
}

QString TSharedMemConfigDialog::StateText(const sources::TAgentState& agent) {
    if (!agent.Running)
        return tr("Taveric Vigant is not running on this computer. The viewer reads this "
                  "computer's information itself, without sensors.");
    return tr("Taveric Vigant is running on this computer.");
}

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

bool TSharedMemConfigDialog::Apply() {
    const auto timeout = TakeTimeout(EditTimeout_);
    if (!timeout)
        return false;
    app::TProgramOptions options = app::ReadProgramOptions();
    options.QueryTimeout = *timeout;
    return StoreOptions(options);
}

} // namespace ostero::tdialogs
