#pragma once
// The main window: its birth (settings, variant, title), the menu band that switches the pages,
// the caption, the status bar, help and options, dropped files and the first showing (the
// joined command line). What each page does lives in its own class under ui/pages.

#include "chart/ExportPictures.h"
#include "settings/Startup.h"
#include "support/Language.h"
#include "support/UserMessage.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/ReportPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/TestsPage.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;

namespace ostero::ui {

class TDevicePane;
class TExtTreeView;
class TMenuBand;
class TSysInfoPage;
class TSysInfoSession;
class TTreePage;
class TViewActions;

// The file chosen in the open dialog, empty when it was cancelled.
// (parent, initial folder, filter in Qt's ";;" form)
using TOpenFileDialog =
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;

class TFormMain : public QMainWindow, public TPageHost {
    Q_OBJECT

public:
    using TPage = ui::TPage;

    // `args`: the command-line arguments after the program name; `helpFile`: the application
    // help file chosen at program start (empty for none).
    TFormMain(std::vector<std::string> args, std::string helpFile,
              support::TLanguageModuleLoader& languageLoader, QWidget* parent = nullptr);
    ~TFormMain() override;

    const app::TSettings& Settings() const override { return Settings_; }
    // Whether the options button may show: the dialog library can be found.
    bool OptionsAvailable() const override { return OptionsAvailable_; }
    // Whether the help button may show: a help file or an existing help document.
    bool HelpAvailable() const { return HelpAvailable_; }
    // What the first showing took from the command line.
    const app::TFirstShowAction& FirstShow() const { return FirstShow_; }
    bool FirstShown() const { return FirstShown_; }

    // Reads the registry settings; `atStart` during creation. Afterwards (the options dialog
    // reported a change) the session ends, the window is configured again, the remembered
    // page is activated again and the shown report is read again.
    void ReadSettings(bool atStart);
    // Help button, program variant, title.
    void ConfigureMainWindow();

    // Where error and information boxes go; nullptr restores the message boxes.
    void SetMessageSink(support::TMessageSink* sink);
    // The dialogs a test answers in place of the user.
    void SetOpenFileDialog(TOpenFileDialog dialog) { OpenFileDialog_ = std::move(dialog); }
    void SetFolderDialog(TFolderDialog dialog) { SearchPage_->SetFolderDialog(std::move(dialog)); }
    void SetSearchDialog(TSearchDialog dialog) { ReportPage_->SetSearchDialog(std::move(dialog)); }
    void SetSaveFileDialog(TSaveFileDialog dialog) { SaveFileDialog_ = std::move(dialog); }

    TPage ActivePage() const override;
    void ActivatePage(TPage page) override;
    TReportPage& ReportPage() const { return *ReportPage_; }
    TSysInfoPage& SysInfoPage() const { return *SysInfoPage_; }
    TSearchPage& SearchPage() const { return *SearchPage_; }
    TTestsPage& TestsPage() const { return *TestsPage_; }
    TMenuBand& MenuBand() const { return *MenuBand_; }
    // The device pane of the menu band (shown in the remote variant only).
    TDevicePane& DevicePane() const { return *DevicePane_; }
    TExtTreeView& ReportView() const;
    TExtTreeView& SysInfoView() const;
    TSysInfoSession& SysInfoSession() const;
    // The view of the active tree page (the report view on the other pages).
    TExtTreeView& ActiveView() const;
    // The folder the open dialog starts in (set at the first open without a name).
    const QString& OpenDialogFolder() const { return OpenDialogFolder_; }
    QString StatusText() const;

    // The System information button: this computer's session, with messages when
    // `fromClick`.
    void SysInfoButtonClick(bool fromClick);
    // Shows the help topic for `context` as the help routing answers it; the topic shown.
    int ShowHelp(int context);
    // Applies the enabling rules of the shared context menu to the active page.
    void UpdatePopupMenu();
    // The shared context menu (its items are named like PMI_FindText).
    QMenu& PopupMenu() const;

    // The page host.
    void ShowError(const support::TUserMessage& message) override;
    void ShowInformation(const support::TUserMessage& message) override;
    bool AskYesNo(const support::TUserMessage& message) override;
    support::TMessageSink& Messages() override { return *Sink_; }
    void SetStatusText(const QString& text) override;
    void SetCaption(const QString& suffix) override;
    const QString& CaptionSuffix() const override { return CaptionSuffix_; }
    QString ChooseReportFile(bool settleFolder) override;
    QWidget* DialogOwner() override { return this; }
    void SettingsChanged() override { ReadSettings(false); }
    void MenuStateChanged() override { UpdatePopupMenu(); }
    void OpenReportPage(const QString& file) override;
    TExportEnvironment ExportEnvironment() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FirstShowing();
    void RetranslateUi();
    void ReportButtonClick(bool fromClick);
    void TestsButtonClick();
    void HelpButtonClick();
    void OptionsButtonClick();
    TTreePage& ActiveTreePage() const;
    // Fills the device tree in the remote variant; a list that fails is said at once when the
    // window shows, else at its first showing.
    void FillDeviceTree();

    std::vector<std::string> Args_;
    support::TLanguageModuleLoader& LanguageLoader_;
    app::TSettings Settings_;
    app::TFirstShowAction FirstShow_;
    bool OptionsAvailable_ = false;
    bool HelpAvailable_ = false;
    bool FirstShown_ = false;
    QString CaptionSuffix_;
    std::string TestSerialNumber_; // "SN" of the hardware-test key, for the test report
    QString OpenDialogFolder_;

    std::unique_ptr<support::TMessageSink> BoxSink_;
    support::TMessageSink* Sink_ = nullptr;
    TOpenFileDialog OpenFileDialog_;
    TSaveFileDialog SaveFileDialog_;
    chart::TQtExportPictures ExportPictures_;

    TMenuBand* MenuBand_ = nullptr;
    QStackedWidget* PageControl_ = nullptr;
    TReportPage* ReportPage_ = nullptr;
    TSysInfoPage* SysInfoPage_ = nullptr;
    TSearchPage* SearchPage_ = nullptr;
    TDevicePane* DevicePane_ = nullptr;
    std::optional<support::TUserMessage> DeviceListError_;
    TTestsPage* TestsPage_ = nullptr;
    TViewActions* ViewActions_ = nullptr;
    QLabel* StatusText_ = nullptr;
    QLabel* StatusLine_ = nullptr;
};

} // namespace ostero::ui
