#pragma once
// The program options: interface language ("automatic" or one of the eight), remote port and
// query time-out, stored as the records the program's ReadSettings reads.

#include "DialogKit.h"

#include "settings/ProgramOptions.h"

class QComboBox;
class QLineEdit;

namespace ostero::tdialogs {

class TOptionsDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TOptionsDialog)

public:
    explicit TOptionsDialog(QWidget* owner);

protected:
    bool Apply() override;

private:
    QComboBox* ComboBoxLanguage_ = nullptr;
    QLineEdit* EditPort_ = nullptr;
    QLineEdit* EditTimeout_ = nullptr;
};

} // namespace ostero::tdialogs
