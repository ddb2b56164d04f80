/*
 * Supplies the surroundings of one exported call and the pieces every dialog is built from.
 * TDialogCall's constructor makes a QApplication when the caller has none, decides whether widgets
 * can be shown, and loads the library's language module into a translator. DialogText reaches that
 * translator through a file-scope pointer, and the destructor clears the pointer and tears
 * everything down in reverse order. TDialogFrame lays out the message line, the content grid, the
 * problem line and the buttons. Its accept runs the subclass's Apply and closes only on success;
 * the Take helpers and StoreOptions report bad input through ShowProblem.
 */
#include "DialogKit.h"

#include "settings/ProgramOptions.h"
#include "sources/DialogLibraryApi.h"
#include "support/Language.h"
#include "support/TextCodec.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <sys/stat.h>

namespace ostero::tdialogs {

namespace {

// The translations of the running call; null outside a call and for English.
const QTranslator* gTranslator = nullptr;

// The library's own file, found through an address inside it.
std::string LibraryPath() {
    Dl_info info{};
    // dladdr on a function defined in this library names the shared object it was loaded from. A
    // failure gives an empty path, so no language module is found.
    if (dladdr(reinterpret_cast<void*>(&DialogLanguageModule), &info) == 0 ||
        info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

bool IsFile(const std::string& path) {
    struct stat info {};
    // An empty path is refused before stat, and only a regular file counts.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

QString DialogText(const char* context, const char* source) {
    if (gTranslator != nullptr) {
        const QString text = gTranslator->translate(context, source);
        // An empty translation means the module lacks the text, so the source, read as UTF-8, is
        // shown instead.
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

std::string DialogLanguageModule(const std::string& code) {
    const int index = support::LanguageIndexOfCode(code);
    // A negative index is an unknown code. Both it and English give an empty path, which IsFile
    // rejects, so no translator is loaded.
    if (index < 0 || index == support::kLanguageEnglish)
        return {};
    return support::LanguageModulePath(static_cast<uint8_t>(index), LibraryPath());
}

TDialogCall::TDialogCall(void* owner) : Owner_(static_cast<QWidget*>(owner)) {
    // A caller without Qt: the dialogs get an application object for the length of the call.
    if (QApplication::instance() == nullptr) {
        // QApplication keeps referring to argc and argv for its whole life, so they are static
        // rather than locals.
        static int argc = 1;
        static char name[] = "tDialogs";
        static char* argv[] = {name, nullptr};
        OwnApplication_ = std::make_unique<QApplication>(argc, argv);
    }
    // Checked after the call's own application was made, so that one always passes; a caller's
    // plain QCoreApplication fails the cast.
    CanShowDialogs_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // The caller's interface language, else the user's.
    QString code =
        QApplication::instance()->property(OSTERO_DIALOG_LANGUAGE_PROPERTY).toString().toUpper();
    if (code.isEmpty())
        code = QString::fromStdString(support::DetectUiLanguage());
    const std::string module = DialogLanguageModule(code.toStdString());
    // When the module is missing or does not load, both Translator_ and gTranslator stay null, and
    // DialogText returns the source texts.
    if (IsFile(module)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromStdString(module))) {
            Translator_ = std::move(translator);
            // The translator is never installed in the application; this pointer is the only way
            // the static tr() functions reach it.
            gTranslator = Translator_.get();
        }
    }
}

TDialogCall::~TDialogCall() {
    // Cleared before the translator is destroyed, so DialogText never reads a destroyed object.
    gTranslator = nullptr;
    Translator_.reset();
    // Whatever the dialogs left for later goes now, while their code is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only an application made by this call is destroyed; a caller's stays.
    OwnApplication_.reset();
}

QString FromAnsi(const char* text) {
    return text != nullptr ? QString::fromStdString(support::AnsiToUtf8(text)) : QString();
}

std::string ToAnsi(const QString& text) {
    return support::Utf8ToAnsi(text.toStdString());
}

bool FitsAnsi(const QString& text) {
    // toUcs4 checks a character outside the BMP as one code point, not two surrogates. Any
    // negative answer means there is no byte, and empty text answers true.
    for (const char32_t cp : text.toUcs4()) {
        if (support::UnicodeToAnsiChar(cp) < 0)
            return false;
    }
    return true;
}

// --- Texts shared by the dialogs.

QString TCheckTexts::BadPort() {
    return tr("The port must be a whole number from 1 to 65535.");
}

QString TCheckTexts::BadTimeout() {
    return tr("The query time-out must be a whole number of milliseconds from 1 to %1.")
        .arg(app::kMaxQueryTimeout);
}

QString TCheckTexts::BadLanguage() {
    QStringList names;
    // Lists every language below kNoLanguage in table order, joined with ", ".
    for (uint8_t i = 0; i < support::kNoLanguage; ++i)
        names << FromAnsi(support::LanguageTable[i].DisplayName);
    return tr("The language must be one of %1, or empty for the language of the desktop.")
        .arg(names.join(", "));
}

QString TCheckTexts::BadCharacter() {
    return tr("A value cannot hold double quotes or line breaks.");
}

QString TCheckTexts::NotStored() {
    return tr("The settings could not be stored. Please check that the settings file can be "
              "written.");
}

// --- The frame.

TDialogFrame::TDialogFrame(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    Message_ = new QLabel(this);
    Message_->setObjectName("LabelMessage");
    Message_->setWordWrap(true);
    Message_->hide();
    layout->addWidget(Message_);
    Content_ = new QGridLayout;
    layout->addLayout(Content_);
    Problem_ = new QLabel(this);
    Problem_->setObjectName("LabelProblem");
    Problem_->setWordWrap(true);
    QPalette red = Problem_->palette();
    // The problem line's text is drawn in dark red through its palette.
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    Problem_->setPalette(red);
    Problem_->hide();
    layout->addWidget(Problem_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton_ = new QPushButton(this);
    OkButton_->setObjectName("BtnOK");
    OkButton_->setDefault(true);
    CancelButton_ = new QPushButton(this);
    CancelButton_->setObjectName("BtnCancel");
    buttons->addWidget(OkButton_);
    buttons->addWidget(CancelButton_);
    layout->addLayout(buttons);
    // Routes OK, and Enter through the default button, to the overridden accept so that Apply
    // runs.
    connect(OkButton_, &QPushButton::clicked, this, [this] { accept(); });
    connect(CancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    // Gives the buttons their text at once; dialogs call it again from their own retranslation.
    RetranslateFrame();
}

void TDialogFrame::RetranslateFrame() {
    OkButton_->setText(tr("OK"));
    CancelButton_->setText(tr("Cancel"));
}

void TDialogFrame::accept() {
    // The previous reason is cleared first, so only this attempt's problem shows. When Apply
    // answers false, the dialog stays open.
    ClearProblem();
    if (Apply())
        QDialog::accept();
}

QLineEdit* TDialogFrame::AddNumberField(int row, const QString& caption, const char* name,
                                        int32_t value) {
    auto* label = new QLabel(caption, this);
    auto* field = new QLineEdit(QString::number(value), this);
    field->setObjectName(name);
    field->setMaxLength(10);
    // The buddy lets the caption's accelerator put the focus on the field.
    label->setBuddy(field);
    Content_->addWidget(label, row, 0);
    Content_->addWidget(field, row, 1);
    return field;
}

std::optional<int32_t> TDialogFrame::TakePort(QLineEdit* field) {
    const auto port = app::ParsePort(field->text().toStdString());
    if (!port)
        ShowProblem(TCheckTexts::BadPort(), field);
    return port;
}

std::optional<int32_t> TDialogFrame::TakeTimeout(QLineEdit* field) {
    const auto timeout = app::ParseQueryTimeout(field->text().toStdString());
    if (!timeout)
        ShowProblem(TCheckTexts::BadTimeout(), field);
    return timeout;
}

bool TDialogFrame::TakePortAndTimeout(QLineEdit* port, QLineEdit* timeout,
                                      app::TProgramOptions& options) {
    // The port is checked first; if it is bad, the time-out is not examined. Both are assigned
    // only when both are valid, so options are never half updated.
    const auto portValue = TakePort(port);
    if (!portValue)
        return false;
    const auto timeoutValue = TakeTimeout(timeout);
    if (!timeoutValue)
        return false;
    options.RemotePort = *portValue;
    options.QueryTimeout = *timeoutValue;
    return true;
}

bool TDialogFrame::StoreOptions(const app::TProgramOptions& options) {
    const app::TWriteResult result = app::WriteProgramOptions(options);
    // Failure keeps the dialog open with a problem not tied to any field. Any other result lets it
    // close, but only Written marks a change.
    if (result == app::TWriteResult::Failed) {
        ShowProblem(TCheckTexts::NotStored(), nullptr);
        return false;
    }
    // Once true, it stays true for later stores within the same dialog.
    Changed_ = Changed_ || result == app::TWriteResult::Written;
    return true;
}

void TDialogFrame::SetMessage(const QString& text) {
    Message_->setText(text);
    Message_->setVisible(!text.isEmpty());
}

void TDialogFrame::ShowProblem(const QString& text, QWidget* field) {
    Problem_->setText(text);
    Problem_->show();
    if (field != nullptr) {
        field->setFocus();
        // Only a line edit has its text selected, so typing replaces the rejected value.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
}

void TDialogFrame::ClearProblem() {
    Problem_->clear();
    Problem_->hide();
}

} // namespace ostero::tdialogs
