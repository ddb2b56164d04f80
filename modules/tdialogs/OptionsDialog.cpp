/*
 * Builds the options dialog from the stored program options: a language combo box whose item data
 * are language numbers, plus number fields for the remote port and query time-out. Apply assembles
 * these three into new options and stores them if port and time-out pass TakePortAndTimeout.
 */
#include "OptionsDialog.h"

#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ostero::tdialogs {

TOptionsDialog::TOptionsDialog(QWidget* owner) : TDialogFrame(owner) {
    setObjectName("FormOptions");
    setWindowTitle(tr("Program options"));
    // The program the options belong to: the one that called (this library runs inside it).
    const std::string version = support::GetFileVersionText(platform::Platform().ProgramPath());
    SetMessage(version.empty()
                   ? tr("Taveric Ostero")
                   : tr("Taveric Ostero, version %1").arg(QString::fromStdString(version)));

    const app::TProgramOptions stored = app::ReadProgramOptions();
    auto* languageLabel = new QLabel(tr("Interface &language:"), this);
    ComboBoxLanguage_ = new QComboBox(this);
    ComboBoxLanguage_->setObjectName("ComboBoxLanguage");
    // Item 0 follows the desktop; the others are the table's names, each in its own language.
    ComboBoxLanguage_->addItem(tr("Automatic (the language of the desktop)"),
                               app::kAutomaticLanguage);
    // Each table entry below kNoLanguage is added with its index as data, so an item's data equals
    // the value stored as Language; item 0 carries kAutomaticLanguage instead.
    for (uint8_t i = 0; i < support::kNoLanguage; ++i)
        ComboBoxLanguage_->addItem(FromAnsi(support::LanguageTable[i].DisplayName), int{i});
    // When the stored language matches no item, findData returns -1 and the box shows no
    // selection.
    ComboBoxLanguage_->setCurrentIndex(ComboBoxLanguage_->findData(stored.Language));
    languageLabel->setBuddy(ComboBoxLanguage_);
    Content().addWidget(languageLabel, 0, 0);
    Content().addWidget(ComboBoxLanguage_, 0, 1);

    EditPort_ = AddNumberField(1, tr("Remote &port:"), "EditPort", stored.RemotePort);
    EditTimeout_ =
        AddNumberField(2, tr("Query &time-out (ms):"), "EditTimeout", stored.QueryTimeout);
    ComboBoxLanguage_->setFocus();
}

bool TOptionsDialog::Apply() {
    // Starts from a default-constructed value, not the stored options, then fills language, port
    // and time-out.
    app::TProgramOptions options;
    options.Language = ComboBoxLanguage_->currentData().toInt();
    // && stops at a failed port or time-out check, so nothing is stored then.
    return TakePortAndTimeout(EditPort_, EditTimeout_, options) && StoreOptions(options);
}

} // namespace ostero::tdialogs
