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
    for (uint8_t i = 0; i < support::kNoLanguage; ++i)
        ComboBoxLanguage_->addItem(FromAnsi(support::LanguageTable[i].DisplayName), int{i});
    ComboBoxLanguage_->setCurrentIndex(ComboBoxLanguage_->findData(stored.Language));
    languageLabel->setBuddy(ComboBoxLanguage_);
    Content().addWidget(languageLabel, 0, 0);
    Content().addWidget(ComboBoxLanguage_, 0, 1);

    auto* portLabel = new QLabel(tr("Remote &port:"), this);
    EditPort_ = new QLineEdit(QString::number(stored.RemotePort), this);
    EditPort_->setObjectName("EditPort");
    EditPort_->setMaxLength(10);
    portLabel->setBuddy(EditPort_);
    Content().addWidget(portLabel, 1, 0);
    Content().addWidget(EditPort_, 1, 1);

    auto* timeoutLabel = new QLabel(tr("Query &time-out (ms):"), this);
    EditTimeout_ = new QLineEdit(QString::number(stored.QueryTimeout), this);
    EditTimeout_->setObjectName("EditTimeout");
    EditTimeout_->setMaxLength(10);
    timeoutLabel->setBuddy(EditTimeout_);
    Content().addWidget(timeoutLabel, 2, 0);
    Content().addWidget(EditTimeout_, 2, 1);
    ComboBoxLanguage_->setFocus();
}

bool TOptionsDialog::Apply() {
    const auto port = app::ParsePort(EditPort_->text().toStdString());
    if (!port) {
        ShowProblem(TCheckTexts::BadPort(), EditPort_);
        return false;
    }
    const auto timeout = app::ParseQueryTimeout(EditTimeout_->text().toStdString());
    if (!timeout) {
        ShowProblem(TCheckTexts::BadTimeout(), EditTimeout_);
        return false;
    }
    app::TProgramOptions options;
    options.Language = ComboBoxLanguage_->currentData().toInt();
    options.RemotePort = *port;
    options.QueryTimeout = *timeout;
    const app::TWriteResult result = app::WriteProgramOptions(options);
    if (result == app::TWriteResult::Failed) {
        ShowProblem(TCheckTexts::NotStored(), nullptr);
        return false;
    }
    Changed_ = result == app::TWriteResult::Written;
    return true;
}

} // namespace ostero::tdialogs
