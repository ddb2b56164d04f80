/*
 * Shows a password prompt, optionally with a user name field, with both fields limited to
 * OSTERO_DIALOG_TEXT_CAPACITY characters. The caller reads UserName and Password once the dialog
 * is accepted. Apply changes nothing: it only refuses text with characters outside the single-byte
 * set, naming the offending field.
 */
#include "PasswordDialog.h"

#include "sources/DialogLibraryApi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ostero::tdialogs {

TPasswordDialog::TPasswordDialog(QWidget* owner, const QString& message, bool askUserName,
                                 const QString& userName, const QString& password)
    : TDialogFrame(owner) {
    setObjectName("FormPassword");
    setWindowTitle(askUserName ? tr("Logon") : tr("Password"));
    SetMessage(message);
    int row = 0;
    // Without askUserName, EditUserName_ stays null; UserName and Apply test for that.
    if (askUserName) {
        auto* label = new QLabel(tr("&User name:"), this);
        EditUserName_ = new QLineEdit(userName, this);
        EditUserName_->setObjectName("EditUserName");
        EditUserName_->setMaxLength(OSTERO_DIALOG_TEXT_CAPACITY);
        label->setBuddy(EditUserName_);
        Content().addWidget(label, row, 0);
        Content().addWidget(EditUserName_, row, 1);
        ++row;
    }
    auto* label = new QLabel(tr("&Password:"), this);
    EditPassword_ = new QLineEdit(password, this);
    EditPassword_->setObjectName("EditPassword");
    EditPassword_->setEchoMode(QLineEdit::Password);
    EditPassword_->setMaxLength(OSTERO_DIALOG_TEXT_CAPACITY);
    EditPassword_->setMinimumWidth(220);
    label->setBuddy(EditPassword_);
    Content().addWidget(label, row, 0);
    Content().addWidget(EditPassword_, row, 1);

    // The field the user has to fill first.
    QLineEdit* first =
        EditUserName_ != nullptr && userName.isEmpty() ? EditUserName_ : EditPassword_;
    first->setFocus();
    first->selectAll();
}

QString TPasswordDialog::UserName() const {
    // An empty string when no user name field was shown.
    return EditUserName_ != nullptr ? EditUserName_->text() : QString();
}

QString TPasswordDialog::Password() const {
    return EditPassword_->text();
}

// The user name is checked first, so with both bad only its problem is shown. Nothing is changed
// on failure.
bool TPasswordDialog::Apply() {
    // The caller takes Windows-1252: a character it has no byte for would silently change the
    // password into another one.
    if (EditUserName_ != nullptr && !FitsAnsi(EditUserName_->text())) {
        ShowProblem(tr("The user name contains characters that cannot be passed on. Please use "
                       "Western European characters only."),
                    EditUserName_);
        return false;
    }
    if (!FitsAnsi(EditPassword_->text())) {
        ShowProblem(tr("The password contains characters that cannot be passed on. Please use "
                       "Western European characters only."),
                    EditPassword_);
        return false;
    }
    return true;
}

} // namespace ostero::tdialogs
