#pragma once
// The local agent channel: the agent's state as this user sees it (running or not, as the
// service or started by hand, whether this user may query it and how to be allowed), the query
// time-out of this user's viewer, and the agent's remote access as its configuration file holds
// it: on or off, the port and a new password (stored as its hash). Only a user who may change
// that file changes them; everybody else sees them read-only, with the reason.

#include "DialogKit.h"

#include "AgentConfig.h"
#include "sources/AgentState.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ostero::tdialogs {

// The agent's configuration file the dialog shows: the file OSTERO_DIALOG_AGENT_CONFIG_VARIABLE
// names, else the agent's default.
std::string AgentConfigFile();

class TSharedMemConfigDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TSharedMemConfigDialog)

public:
    // `timeoutMs`: the time-out the caller works with, shown when none is stored.
    // `agentConfigFile`: the agent's configuration file.
    TSharedMemConfigDialog(QWidget* owner, const QString& text, int32_t timeoutMs,
                           const sources::TAgentState& agent, std::string agentConfigFile);

    // The lines that describe the agent's state to the user.
    static QString StateText(const sources::TAgentState& agent);
    static QString StartText(const sources::TAgentState& agent);
    static QString AccessText(const sources::TAgentState& agent);
    // When a changed remote access or port takes effect.
    static QString RestartText(const sources::TAgentState& agent);

protected:
    bool Apply() override;

private:
    void AddRemoteAccess(const sources::TAgentState& agent);
    // Stores what changed in the agent's file; false when the input cannot be taken or the
    // file not written (the reason shown).
    bool ApplyRemoteAccess();
    // The restart note is shown while remote access or its port differ from the file.
    void ShowRestartNote();

    QLineEdit* EditTimeout_ = nullptr;
    std::string ConfigFile_;
    vigant::TRemoteSettings Stored_; // what the agent's file holds
    bool RemoteChangeable_ = false;
    QCheckBox* CheckBoxRemote_ = nullptr;
    QLineEdit* EditRemotePort_ = nullptr;
    QLabel* LabelPassword_ = nullptr;
    QLineEdit* EditNewPassword_ = nullptr;
    QLineEdit* EditRepeatPassword_ = nullptr;
    QLabel* LabelRestart_ = nullptr;
};

} // namespace ostero::tdialogs
