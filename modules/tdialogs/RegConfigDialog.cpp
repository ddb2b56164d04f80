/*
 * Lists the values of one settings section in a four-column table where only the Value column is
 * editable, and stores the changed values on OK. Values_ is read once in the constructor and its
 * order matches the table rows. Apply compares each Value cell with Values_[i].Value() to find
 * changes. It checks every change before writing any, then writes them in row order.
 */
#include "RegConfigDialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace ostero::tdialogs {

namespace {

// The table takes ownership through setItem; clearing ItemIsEditable keeps the edit triggers from
// opening an editor in Key, Name and Record cells.
QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Valid maps to an empty text; Apply only calls this for a failed check.
QString ReasonOf(app::TSettingCheck check) {
    switch (check) {
    case app::TSettingCheck::BadPort:
        return TCheckTexts::BadPort();
    case app::TSettingCheck::BadTimeout:
        return TCheckTexts::BadTimeout();
    case app::TSettingCheck::BadLanguage:
        return TCheckTexts::BadLanguage();
    case app::TSettingCheck::BadCharacter:
        return TCheckTexts::BadCharacter();
    case app::TSettingCheck::Valid:
        break;
    }
    return {};
}

} // namespace

TRegConfigDialog::TRegConfigDialog(QWidget* owner, const QString& section) : TDialogFrame(owner) {
    setObjectName("FormRegConfig");
    setWindowTitle(tr("Settings"));
    const std::string key = app::FindSettingsSection(section.toStdString());
    // With no section found, Values_ stays empty, the table has no rows, and Apply stores nothing
    // and returns true.
    if (key.empty())
        SetMessage(tr("There is no settings section '%1' under %2.")
                       .arg(section.trimmed(), QString::fromLatin1(app::kConfigKey)));
    else
        SetMessage(tr("Settings under %1. Change a value in the column Value; it is stored as "
                      "the second field of its record.")
                       .arg(QString::fromStdString(key)));
    if (!key.empty())
        Values_ = app::ReadSettingValues(key);

    TableValues_ = new QTableWidget(static_cast<int>(Values_.size()), ColumnCount, this);
    TableValues_->setObjectName("TableValues");
    TableValues_->setHorizontalHeaderLabels({tr("Key"), tr("Name"), tr("Value"), tr("Record")});
    TableValues_->verticalHeader()->hide();
    TableValues_->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableValues_->setSelectionMode(QAbstractItemView::SingleSelection);
    TableValues_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    // The prefix is kConfigKey plus one separator character. With a 20-character kConfigKey the
    // prefix is 21, so a 30-character key shows its last 9 characters; a key no longer than the
    // prefix shows empty.
    const size_t prefix = std::string(app::kConfigKey).size() + 1;
    for (size_t i = 0; i < Values_.size(); ++i) {
        const app::TSettingValue& value = Values_[i];
        const int row = static_cast<int>(i);
        const QString shortKey = value.Key.size() > prefix
                                     ? QString::fromStdString(value.Key.substr(prefix))
                                     : QString();
        TableValues_->setItem(row, ColumnKey, Cell(shortKey, false));
        TableValues_->setItem(row, ColumnName, Cell(QString::fromStdString(value.Name), false));
        TableValues_->setItem(row, ColumnValue, Cell(QString::fromStdString(value.Value()), true));
        TableValues_->setItem(
            row, ColumnRecord,
            Cell(value.Stored ? QString::fromStdString(value.Record) : tr("(not stored)"), false));
    }
    TableValues_->resizeColumnsToContents();
    // Room to type a value, also where none is stored yet.
    TableValues_->setColumnWidth(ColumnValue,
                                 std::max(TableValues_->columnWidth(ColumnValue), 160));
    TableValues_->horizontalHeader()->setStretchLastSection(true);
    TableValues_->setMinimumSize(520, 220);
    Content().addWidget(TableValues_, 0, 0, 1, 2);
    if (!Values_.empty()) {
        // Starts on the first row's Value cell, so with AnyKeyPressed the first key typed begins
        // editing it.
        TableValues_->setCurrentCell(0, ColumnValue);
        TableValues_->setFocus();
    }
}

bool TRegConfigDialog::Apply() {
    // Every changed value is checked before the first one is stored.
    std::vector<std::pair<size_t, std::string>> changed;
    for (size_t i = 0; i < Values_.size(); ++i) {
        const QTableWidgetItem* cell = TableValues_->item(static_cast<int>(i), ColumnValue);
        // A missing cell counts as empty text.
        const std::string value = cell != nullptr ? cell->text().toStdString() : std::string();
        // Unchanged rows are neither checked nor written.
        if (value == Values_[i].Value())
            continue;
        const app::TSettingCheck check =
            app::CheckSettingValue(Values_[i].Key, Values_[i].Name, value);
        if (check != app::TSettingCheck::Valid) {
            // Selects the failing cell and returns before any write, so one invalid value leaves
            // every stored value as it was.
            TableValues_->setCurrentCell(static_cast<int>(i), ColumnValue);
            ShowProblem(QString::fromStdString(Values_[i].Name) + ": " + ReasonOf(check),
                        TableValues_);
            return false;
        }
        changed.emplace_back(i, value);
    }
    for (const auto& [index, value] : changed) {
        // A failed write stops the rest; values written before it stay stored and have already set
        // Changed_.
        if (!app::WriteSettingValue(Values_[index], value)) {
            ShowProblem(TCheckTexts::NotStored(), TableValues_);
            return false;
        }
        Changed_ = true;
    }
    return true;
}

} // namespace ostero::tdialogs
