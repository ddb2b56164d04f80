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

    // True when OK stored something that differs from what was stored before.
    bool Changed() const { return Changed_; }

protected:
    bool Apply() override;

private:
    QComboBox* ComboBoxLanguage_ = nullptr;
    QLineEdit* EditPort_ = nullptr;
    QLineEdit* EditTimeout_ = nullptr;
    bool Changed_ = false;
};

} // namespace ostero::tdialogs
