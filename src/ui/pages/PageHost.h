#pragma once
// What a page of the main window asks of the window: messages, the status text and caption,
// the shared open dialog, page switching and the settings. The window implements it; pages
// know nothing else of it.

#include "settings/Startup.h"
#include "support/Translatable.h"
#include "support/UserMessage.h"
#include "ui/dialogs/FormExport.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace ostero::ui {

enum class TPage { Report, SysInfo, Search, Tests };

class TPageHost {
public:
    virtual ~TPageHost() = default;
    virtual void ShowError(const support::TUserMessage& message) = 0;
    virtual void ShowInformation(const support::TUserMessage& message) = 0;
    virtual bool AskYesNo(const support::TUserMessage& message) = 0;
    // Where the dialog library and other cores send their messages.
    virtual support::TMessageSink& Messages() = 0;
    // Status panel 0, drawn at once: a long operation that follows does not let events run.
    virtual void SetStatusText(const QString& text) = 0;
    // The window caption: the program title followed by `suffix` (" [a.trp]").
    virtual void SetCaption(const QString& suffix) = 0;
    virtual const QString& CaptionSuffix() const = 0;
    // The open dialog shared by opening and comparing; empty when cancelled. `settleFolder`:
    // the first open without a name settles the folder it starts in.
    virtual QString ChooseReportFile(bool settleFolder) = 0;
    virtual void ActivatePage(TPage page) = 0;
    // The report page with `file` opened on it (a saved report, a search result).
    virtual void OpenReportPage(const QString& file) = 0;
    virtual TPage ActivePage() const = 0;
    virtual const app::TSettings& Settings() const = 0;
    // A configuration dialog stored changed settings: they are read again.
    virtual void SettingsChanged() = 0;
    virtual bool OptionsAvailable() const = 0;
    virtual QWidget* DialogOwner() = 0;
    // A page's buttons changed: the context menu follows.
    virtual void MenuStateChanged() = 0;
    // What the export wizard needs of the program: messages, folders, pictures, help.
    virtual TExportEnvironment ExportEnvironment() = 0;
};

// The messages of a page, with the format and arguments of the core's messages.
inline support::TUserMessage Message(const std::string& format,
                                     const std::vector<std::string>& args = {}) {
    return {format, args};
}

} // namespace ostero::ui
