#pragma once
// The password prompt: the agent password alone, or user name and password (iAMT, IPMI), with
// the caller's message line ("Password is invalid...").

#include "DialogKit.h"

class QLineEdit;

namespace ostero::tdialogs {

class TPasswordDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TPasswordDialog)

public:
    // `askUserName`: with the user name field.
    TPasswordDialog(QWidget* owner, const QString& message, bool askUserName,
                    const QString& userName, const QString& password);

    QString UserName() const;
    QString Password() const;

protected:
    bool Apply() override;

private:
    QLineEdit* EditUserName_ = nullptr;
    QLineEdit* EditPassword_ = nullptr;
};

} // namespace ostero::tdialogs
