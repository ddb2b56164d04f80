#pragma once
// The local agent channel: the agent's state as this user sees it (running or not, as the
// service or started by hand, whether this user may query it and how to be allowed), and the
// query time-out of this user's viewer.

#include "DialogKit.h"

#include "sources/AgentState.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ostero::tdialogs {

class TSharedMemConfigDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TSharedMemConfigDialog)

public:
    // `timeoutMs`: the time-out the caller works with, shown when none is stored.
    TSharedMemConfigDialog(QWidget* owner, const QString& text, int32_t timeoutMs,
                           const sources::TAgentState& agent);

    // The lines that describe the agent's state to the user.
    static QString StateText(const sources::TAgentState& agent);
    static QString StartText(const sources::TAgentState& agent);
    static QString AccessText(const sources::TAgentState& agent);

protected:
    bool Apply() override;

private:
    QLineEdit* EditTimeout_ = nullptr;
};

} // namespace ostero::tdialogs
