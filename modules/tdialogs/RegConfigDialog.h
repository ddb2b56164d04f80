#pragma once
// The registry configuration: the values of one section of the program's settings (or of all of
// them) in a table with their stored records; the value column is edited, checked and stored
// as field 2 of each record.

#include "DialogKit.h"

#include "settings/ProgramOptions.h"

#include <vector>

class QTableWidget;

namespace ostero::tdialogs {

class TRegConfigDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TRegConfigDialog)

public:
    // `section`: "" for all of the program's settings, else the name of a section ("REMOTE").
    TRegConfigDialog(QWidget* owner, const QString& section);

    // The columns of the table.
    enum { ColumnKey, ColumnName, ColumnValue, ColumnRecord, ColumnCount };

protected:
    bool Apply() override;

private:
    QTableWidget* TableValues_ = nullptr;
    std::vector<app::TSettingValue> Values_;
};

} // namespace ostero::tdialogs
