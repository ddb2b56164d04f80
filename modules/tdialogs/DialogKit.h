#pragma once
// What the dialogs of the dialog library share: one call's surroundings (an application object
// when the caller has none, the library's own translations, the owner window), the translated
// texts, the Windows-1252 texts of the C interface, and a dialog frame with a message line and
// OK/Cancel that checks its input before it closes.
//
// The library is unloaded after every call: nothing of it may outlive the call (no object left
// to a later deletion, no timer, no translator installed in the application, no meta-object),
// which is why the dialogs are plain QDialog classes without Q_OBJECT.

#include "settings/ProgramOptions.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QApplication;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTranslator;

namespace ostero::tdialogs {

// The texts of the running call in its language: `source` of `context` translated by the
// library's language module, else `source` itself.
QString DialogText(const char* context, const char* source);

// Gives a dialog class the tr() of the library's translations under its own name. The
// translation step knows this macro as it knows Q_DECLARE_TR_FUNCTIONS.
#define OSTERO_DIALOG_TR_FUNCTIONS(context)                                                        \
public:                                                                                            \
    static QString tr(const char* source) {                                                        \
        return ::ostero::tdialogs::DialogText(#context, source);                                   \
    }                                                                                              \
                                                                                                   \
private:

// One call of an exported function: makes what the dialogs need and removes it again.
class TDialogCall {
public:
    // `owner`: the caller's window (a QWidget), or null.
    explicit TDialogCall(void* owner);
    ~TDialogCall();
    TDialogCall(const TDialogCall&) = delete;
    TDialogCall& operator=(const TDialogCall&) = delete;

    // False when the caller's application object cannot show widgets (a console program's
    // QCoreApplication): then no dialog can be shown.
    bool CanShowDialogs() const { return CanShowDialogs_; }
    QWidget* Owner() const { return Owner_; }

private:
    std::unique_ptr<QApplication> OwnApplication_;
    std::unique_ptr<QTranslator> Translator_;
    QWidget* Owner_ = nullptr;
    bool CanShowDialogs_ = true;
};

// The language module of the library for a code: the library's own file with the extension
// replaced by "." and the code ("Shared/tDialogs.DE"). Empty for English or an unknown code.
std::string DialogLanguageModule(const std::string& code);

// Windows-1252 of the C interface <-> QString.
QString FromAnsi(const char* text);
std::string ToAnsi(const QString& text);
// True when every character of `text` has a Windows-1252 byte, so it reaches the caller as it
// was typed.
bool FitsAnsi(const QString& text);

// What is wrong with a typed value, in the call's language (one text for every dialog).
class TCheckTexts {
    OSTERO_DIALOG_TR_FUNCTIONS(TCheckTexts)

public:
    static QString BadPort();
    static QString BadTimeout();
    static QString BadLanguage();
    static QString BadCharacter();
    static QString NotStored();
};

// A dialog with a message line at the top, the content below it, a line for what is wrong with
// the input and OK/Cancel at the bottom. OK (and Enter) run Apply(): the dialog closes only when
// it answers true; otherwise it has shown the reason with ShowProblem.
class TDialogFrame : public QDialog {
    OSTERO_DIALOG_TR_FUNCTIONS(TDialogFrame)

public:
    explicit TDialogFrame(QWidget* owner);

    void accept() override;
    // True when OK stored something that differs from what was stored before.
    bool Changed() const { return Changed_; }

protected:
    // The content's grid (two columns: captions and fields).
    QGridLayout& Content() const { return *Content_; }
    // The message line above the content; hidden while empty.
    void SetMessage(const QString& text);
    // Shows why the input cannot be taken and puts the focus on the field concerned.
    void ShowProblem(const QString& text, QWidget* field);
    void ClearProblem();
    // Checks and stores the input; true when the dialog may close.
    virtual bool Apply() = 0;
    // A row of the content: a caption (with its accelerator) and a field for a whole number.
    QLineEdit* AddNumberField(int row, const QString& caption, const char* name, int32_t value);
    // The number of a port or time-out field, or nothing when it is not valid: then the reason
    // is shown on the field.
    std::optional<int32_t> TakePort(QLineEdit* field);
    std::optional<int32_t> TakeTimeout(QLineEdit* field);
    // Both into `options`; false when one is not valid.
    bool TakePortAndTimeout(QLineEdit* port, QLineEdit* timeout, app::TProgramOptions& options);
    // Stores the program options, noting whether that changed anything; false (the reason
    // shown) when they could not be stored.
    bool StoreOptions(const app::TProgramOptions& options);
    // The texts of the frame in the call's language; dialogs call it from their own.
    void RetranslateFrame();

    QPushButton* OkButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    bool Changed_ = false;

private:
    QLabel* Message_ = nullptr;
    QGridLayout* Content_ = nullptr;
    QLabel* Problem_ = nullptr;
};

} // namespace ostero::tdialogs
