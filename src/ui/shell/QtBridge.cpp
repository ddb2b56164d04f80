/*
 * Converts between the cores' Windows-1252 strings and QString, shows the cores' messages in Qt
 * message boxes or on standard error, and swaps Qt translators when the language changes. ToAnsi
 * first replaces each character that has no Windows-1252 byte with a best-fit letter, so the final
 * UTF-8-to-ANSI conversion only sees characters it can encode. TranslatedText looks up a message's
 * format in the "Messages" context and puts its arguments in; both sinks show messages through it.
 * TQtLanguageLoader keeps at most one program translator and one qtbase translator installed, and
 * replaces both on each InstallModule.
 */
#include "ui/shell/QtBridge.h"

#include "settings/Startup.h"
#include "sources/DialogLibraryApi.h"
#include "support/TextCodec.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace ostero::ui {

QString FromAnsi(const std::string& ansi) {
    return QString::fromStdString(support::AnsiToUtf8(ansi));
}

namespace {

// The Windows-1252 stand-in of a character that has no byte there, as Windows' best fit gives
// it: the base letter of an accented one ("ł" and "ą" of a Polish text become "l" and "a"),
// else a question mark.
QChar BestFit(char32_t cp) {
    // Letters with a stroke, and the dotless i, have no canonical decomposition. NFD alone would
    // turn them into "?", so their base letters are given here.
    switch (cp) {
    case U'\u0141': // L with stroke
        return u'L';
    case U'\u0142':
        return u'l';
    case U'\u0110': // D with stroke
        return u'D';
    case U'\u0111':
        return u'd';
    case U'\u0131': // dotless i
        return u'i';
    default:
        break;
    }
    // NFD splits a precomposed letter into its base and combining marks, e.g. "ź" (U+017A) into
    // "z" plus a combining acute. The base is kept only when it is an ASCII letter; a CJK
    // character, for example, gives "?".
    const QString decomposed =
        QString(QString::fromUcs4(&cp, 1)).normalized(QString::NormalizationForm_D);
    if (!decomposed.isEmpty() && decomposed.front().unicode() < 0x80 &&
        decomposed.front().isLetter())
        return decomposed.front();
    return u'?';
}

} // namespace

std::string ToAnsi(const QString& text) {
    QString fitted;
    fitted.reserve(text.size());
    // Works per code point, so a surrogate pair counts as one character. "łódź" becomes "lódz":
    // "ł" through the switch, "ó" kept because Windows-1252 has it, "ź" through NFD.
    for (const char32_t cp : text.toUcs4()) {
        // A negative result counts as "no Windows-1252 byte".
        if (support::UnicodeToAnsiChar(cp) >= 0)
            fitted += QString::fromUcs4(&cp, 1);
        else
            fitted += BestFit(cp);
    }
    return support::Utf8ToAnsi(fitted.toStdString());
}

QString FromPath(const std::string& path) {
    return QString::fromStdString(path);
}

std::string ToPath(const QString& path) {
    return path.toStdString();
}

namespace {
// Built from ApplicationTitle(false) on first use; SetProgramTitle overwrites this same object, so
// every later caption follows it.
QString& Title() {
    static QString title = FromAnsi(app::ApplicationTitle(false));
    return title;
}
} // namespace

const QString& ProgramTitle() {
    return Title();
}

void SetProgramTitle(const QString& title) {
    Title() = title;
}

QString TranslatedCaption(const char* english) {
    return QCoreApplication::translate("Captions", english);
}

std::string TranslatedCategoryName(const char* english) {
    return ToAnsi(TranslatedCaption(english));
}

QString TranslatedText(const support::TUserMessage& message) {
    const QString format = QCoreApplication::translate("Messages", message.Format.c_str());
    QString out;
    size_t next = 0;
    // Only %s and %d are placeholders, and each takes the next argument in order whatever its
    // letter. "Cannot open %s (%d)" with {"a.trp", "5"} gives "Cannot open a.trp (5)". A
    // placeholder with no argument left is dropped, extra arguments are ignored, and any other "%"
    // is copied.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() &&
            (format[i + 1] == u's' || format[i + 1] == u'd')) {
            if (next < message.Args.size())
                out += FromAnsi(message.Args[next++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void TMessageBoxSink::ShowError(const support::TUserMessage& message) {
    QMessageBox::critical(Parent_, ProgramTitle(), TranslatedText(message));
}

void TMessageBoxSink::ShowInformation(const support::TUserMessage& message) {
    QMessageBox::information(Parent_, QCoreApplication::translate("Messages", "Information"),
                             TranslatedText(message));
}

// Yes is the default button; any result but Yes, including closing the box, counts as No.
bool TMessageBoxSink::AskYesNo(const support::TUserMessage& message) {
    return QMessageBox::question(Parent_, ProgramTitle(), TranslatedText(message),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

namespace {
void PrintMessage(const support::TUserMessage& message) {
    std::fprintf(stderr, "ostero: %s\n", TranslatedText(message).toLocal8Bit().constData());
    std::fflush(stderr);
}
} // namespace

void TStandardErrorSink::ShowError(const support::TUserMessage& message) {
    PrintMessage(message);
    if (Boxes_ != nullptr)
        Boxes_->ShowError(message);
}

void TStandardErrorSink::ShowInformation(const support::TUserMessage& message) {
    PrintMessage(message);
    if (Boxes_ != nullptr)
        Boxes_->ShowInformation(message);
}

// Never shows a box, even when Boxes_ is set, so an unattended run cannot wait for an answer.
bool TStandardErrorSink::AskYesNo(const support::TUserMessage& message) {
    PrintMessage(message);
    return false;
}

// On a load failure of the module this returns before touching the installed translators, so the
// current language stays. A built-in request leaves both new pointers null: the old translators
// are removed and none replace them. A missing qtbase translation is not a failure.
bool TQtLanguageLoader::InstallModule(const std::string& path, bool builtIn) {
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
    if (!builtIn) {
        translator = std::make_unique<QTranslator>();
        if (!translator->load(FromPath(path)))
            return false;
        // The language of the module is its extension ("ostero.DE").
        const QString code = QFileInfo(FromPath(path)).suffix().toLower();
        qtTranslator = std::make_unique<QTranslator>();
        if (!qtTranslator->load(QLocale(code), "qtbase", "_",
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtTranslator.reset();
    }
    // Removed while still alive; the move-assignments below then delete them.
    for (QTranslator* old : {Translator_.get(), QtTranslator_.get()}) {
        if (old != nullptr)
            QCoreApplication::removeTranslator(old);
    }
    Translator_ = std::move(translator);
    QtTranslator_ = std::move(qtTranslator);
    // The qtbase translator goes in first and the program's last; Qt searches the most recently
    // installed first, so the program's texts win.
    if (QtTranslator_)
        QCoreApplication::installTranslator(QtTranslator_.get());
    return !Translator_ || QCoreApplication::installTranslator(Translator_.get());
}

void TQtLanguageLoader::ReloadFormResources() {
    // The dialog library speaks the language now in use.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY,
                                 QString::fromStdString(support::CurrentLanguageCode()));
    // Installing or removing a translator already posts LanguageChange to every widget; send it
    // once more so windows re-translate even when Qt found nothing to change.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Sent synchronously to each top-level window.
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(widget, &event);
    }
}

} // namespace ostero::ui
