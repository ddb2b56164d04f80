#include "ui/shell/FormMain.h"

#include "pictures/Pictures.h"
#include "report/ReportTree.h"
#include "settings/AutoReport.h"
#include "sources/DialogLibrary.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"
#include "ui/devices/DeviceTree.h"
#include "ui/pages/DevicePane.h"
#include "ui/pages/MenuBand.h"
#include "ui/pages/SysInfoPage.h"
#include "ui/pages/ViewActions.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/AutoReport.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SysInfoSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace ostero::ui {

namespace {

// A message box shown in the middle of a long operation gets the normal pointer, not the
// hourglass of the operation.
struct TNormalCursor {
    TNormalCursor() : Active(QApplication::overrideCursor() != nullptr) {
        if (Active)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TNormalCursor() {
        if (Active)
            QApplication::restoreOverrideCursor();
    }
    bool Active;
};

} // namespace

TFormMain::TFormMain(std::vector<std::string> args, std::string helpFile,
                     support::TLanguageModuleLoader& languageLoader, QWidget* parent)
    : QMainWindow(parent), Args_(std::move(args)), LanguageLoader_(languageLoader) {
    setObjectName("FormMain");
    setProperty(kHelpContextProperty, kHelpMainWindow);
    // The categories of the trees are named in the interface language.
    report::SetCategoryNameTranslator(&TranslatedCategoryName);
    Settings_.HelpFile = std::move(helpFile);
    setWindowTitle(ProgramTitle());
    setMinimumSize(200, 130);
    // The design size, which the menu band and the two columns of the views are made for.
    resize(821, 546);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setAcceptDrops(true);

    BoxSink_ = std::make_unique<TMessageBoxSink>(this);
    Sink_ = BoxSink_.get();
    OpenFileDialog_ = [](QWidget* owner, const QString& folder, const QString& filter) {
        QFileDialog dialog(owner, QString(), folder, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("trp");
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };

    auto* central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName("Splitter1");
    central->setHandleWidth(5);
    setCentralWidget(central);
    MenuBand_ = new TMenuBand(central);
    central->addWidget(MenuBand_);
    PageControl_ = new QStackedWidget(central);
    PageControl_->setObjectName("PageControl");
    central->addWidget(PageControl_);
    central->setStretchFactor(1, 1);
    central->setSizes({175, 820});

    ReportPage_ = new TReportPage(*this, PageControl_);
    SysInfoPage_ = new TSysInfoPage(*this, PageControl_);
    SearchPage_ = new TSearchPage(*this, PageControl_);
    TestsPage_ = new TTestsPage(*this, PageControl_);
    for (QWidget* page : {static_cast<QWidget*>(ReportPage_), static_cast<QWidget*>(SysInfoPage_),
                          static_cast<QWidget*>(SearchPage_), static_cast<QWidget*>(TestsPage_)})
        PageControl_->addWidget(page);
    DevicePane_ = new TDevicePane(*this, *SysInfoPage_, MenuBand_);
    MenuBand_->SetDevicePane(DevicePane_);

    ViewActions_ = new TViewActions(this, [this]() -> TTreePage& { return ActiveTreePage(); });
    for (TTreePage* page :
         {static_cast<TTreePage*>(ReportPage_), static_cast<TTreePage*>(SysInfoPage_)}) {
        page->View().SetImages(pictures::IconImage);
        page->View().SetStateImages(pictures::StateImage);
        ViewActions_->Attach(*page);
    }
    connect(ViewActions_, &TViewActions::HelpRequested, this, [this] { ShowHelp(kHelpPopupMenu); });

    StatusText_ = new QLabel(this);
    StatusText_->setObjectName("StatusPanel0");
    StatusLine_ = new QLabel(this);
    StatusLine_->setObjectName("StatusPanel1");
    StatusLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(StatusText_, 1);
    statusBar()->addPermanentWidget(StatusLine_);

    connect(&MenuBand_->ReportButton(), &QToolButton::clicked, this,
            [this] { ReportButtonClick(true); });
    connect(&MenuBand_->SearchButton(), &QToolButton::clicked, this, [this] {
        ActivatePage(TPage::Search);
        SetCaption({});
    });
    connect(&MenuBand_->SysInfoButton(), &QToolButton::clicked, this,
            [this] { SysInfoButtonClick(true); });
    connect(&MenuBand_->TestsButton(), &QToolButton::clicked, this, [this] { TestsButtonClick(); });
    // The test program runs on its own and starts the viewer again with its results.
    connect(TestsPage_, &TTestsPage::TestProgramStarted, this, &QWidget::close);
    connect(&MenuBand_->HelpButton(), &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (HelpAvailable_)
            HelpButtonClick();
    });
    connect(&MenuBand_->OptionsButton(), &QToolButton::clicked, this,
            [this] { OptionsButtonClick(); });
    connect(&MenuBand_->ExitButton(), &QToolButton::clicked, this, &QWidget::close);
    // The automatic test report runs once the connect that read the results has unwound.
    connect(&SysInfoSession(), &TSysInfoSession::TestResultsRead, this, [this] {
        QTimer::singleShot(0, this, [this] { WriteTestReport(*this, TestSerialNumber_); });
    });
    connect(SearchPage_, &TSearchPage::OpenRequested, this,
            [this](const QString& file) { OpenReportPage(file); });

    RetranslateUi();
    ActivatePage(TPage::Report);

    // Settings start from their defaults, then the registry; then variant and title.
    Settings_.RemotePort = 2027;
    Settings_.QueryTimeout = 5000;
    ReadSettings(true);
    ConfigureMainWindow();
    FillDeviceTree();
}

TFormMain::~TFormMain() = default;

TExtTreeView& TFormMain::ReportView() const {
    return ReportPage_->View();
}

TExtTreeView& TFormMain::SysInfoView() const {
    return SysInfoPage_->View();
}

TSysInfoSession& TFormMain::SysInfoSession() const {
    return SysInfoPage_->Session();
}

QMenu& TFormMain::PopupMenu() const {
    return ViewActions_->Menu();
}

void TFormMain::RetranslateUi() {
    setWindowTitle(ProgramTitle() + CaptionSuffix_);
    MenuBand_->RetranslateUi();
    ReportPage_->RetranslateUi();
    SysInfoPage_->RetranslateUi();
    SearchPage_->RetranslateUi();
    TestsPage_->RetranslateUi();
    ViewActions_->RetranslateUi();
    StatusLine_->setText(tr("Hardware and system information"));
}

void TFormMain::ReadSettings(bool atStart) {
    const TPage remembered = ActivePage();
    // Without a stored language (the options chose "automatic") the start's choice applies.
    const int automatic = atStart ? -1 : app::SessionLanguageIndex(std::getenv("SessionLanguage"));
    const int language = app::ReadRegistrySettings(Settings_, automatic);
    bool switched = false;
    if (language >= 0) {
        // Every window re-translates itself in place: the session goes on and the views keep
        // their selection, expansion and scroll position (the agent and the modules answer in
        // English whatever the language, so nothing of the session is stale).
        switched = support::SwitchLanguage(static_cast<uint8_t>(language), false, LanguageLoader_);
        const std::string help =
            app::SelectHelpFile(platform::Platform().ProgramPath(), support::CurrentLanguageCode());
        if (!help.empty())
            Settings_.HelpFile = help;
    }
    if (atStart)
        return;
    ConfigureMainWindow();
    MenuBand_->LayOut(false);
    if (DevicePane_->Tree().topLevelItemCount() == 0)
        FillDeviceTree();
    // A new language was applied in place; reading the page again would lose what it shows.
    if (switched)
        return;
    // The page that was shown comes back with what the new settings give.
    switch (remembered) {
    case TPage::Report:
        ReportButtonClick(false);
        if (!ReportPage_->ReportFileName().empty())
            ReportPage_->OpenReport(FromPath(ReportPage_->ReportFileName()));
        break;
    case TPage::SysInfo:
        SysInfoButtonClick(false);
        if (ActivePage() == TPage::SysInfo && SysInfoView().isEnabled())
            SysInfoView().TreeView().setFocus();
        break;
    case TPage::Search:
    case TPage::Tests:
        ActivatePage(remembered);
        break;
    }
}

void TFormMain::ConfigureMainWindow() {
    const std::string programPath = platform::Platform().ProgramPath();
    if (!Settings_.HelpFile.empty()) {
        HelpAvailable_ = true;
    } else {
        Settings_.HelpDocument =
            app::ReadHelpDocument(app::IniFilePath(programPath), support::CurrentLanguageCode());
        HelpAvailable_ = !Settings_.HelpDocument.empty();
    }
    OptionsAvailable_ = sources::TDialogLibrary::Present();
    MenuBand_->HelpButton().setVisible(HelpAvailable_);
    MenuBand_->OptionsButton().setVisible(OptionsAvailable_);
    ViewActions_->SetHelpItemVisible(HelpAvailable_ && Settings_.HelpDocument.empty());
    Settings_.RemoteVariant = app::IsRemoteVariant(support::ProgramFolder());
    SysInfoPage_->SetConnectVisible(Settings_.RemoteVariant);
    DevicePane_->SetHelp(Settings_.HelpFile.empty() ? TShowHelp() : TShowHelp([this](int context) {
        ShowHelp(context);
    }));
    if (Settings_.RemoteVariant) {
        SetProgramTitle(FromAnsi(app::ApplicationTitle(true)));
        setWindowTitle(ProgramTitle() + CaptionSuffix_);
    }
    // The tests are offered when the test program's list file is there.
    MenuBand_->TestsButton().setVisible(TestsPage_->FillTestsPage());
    UpdatePopupMenu();
}

void TFormMain::SetMessageSink(support::TMessageSink* sink) {
    Sink_ = sink != nullptr ? sink : BoxSink_.get();
}

void TFormMain::ShowError(const support::TUserMessage& message) {
    TNormalCursor normal;
    Sink_->ShowError(message);
}

void TFormMain::ShowInformation(const support::TUserMessage& message) {
    TNormalCursor normal;
    Sink_->ShowInformation(message);
}

bool TFormMain::AskYesNo(const support::TUserMessage& message) {
    TNormalCursor normal;
    return Sink_->AskYesNo(message);
}

QString TFormMain::StatusText() const {
    return StatusText_->text();
}

void TFormMain::SetStatusText(const QString& text) {
    StatusText_->setText(text);
    // Drawn now: the operation that follows keeps the event loop waiting.
    if (StatusText_->isVisible())
        StatusText_->repaint();
}

void TFormMain::SetCaption(const QString& suffix) {
    CaptionSuffix_ = suffix;
    setWindowTitle(ProgramTitle() + suffix);
}

QString TFormMain::ChooseReportFile(bool settleFolder) {
    if (settleFolder && OpenDialogFolder_.isEmpty()) {
        std::string documents = platform::Platform().SpecialFolder(platform::kFolderPersonal);
        if (!documents.empty() && documents.back() != '/')
            documents += '/';
        std::error_code error;
        const std::string reports = documents + "Taveric Reports";
        if (fs::is_directory(reports, error))
            OpenDialogFolder_ = FromPath(reports);
        else if (fs::is_directory(documents, error))
            OpenDialogFolder_ = FromPath(documents);
        else // no documents folder (a server account): home, not the working folder
            OpenDialogFolder_ = QDir::homePath();
    }
    return OpenFileDialog_(this, OpenDialogFolder_, ReportFilter());
}

// --- Pages

TFormMain::TPage TFormMain::ActivePage() const {
    const QWidget* page = PageControl_->currentWidget();
    if (page == SysInfoPage_)
        return TPage::SysInfo;
    if (page == SearchPage_)
        return TPage::Search;
    if (page == TestsPage_)
        return TPage::Tests;
    return TPage::Report;
}

TTreePage& TFormMain::ActiveTreePage() const {
    if (ActivePage() == TPage::SysInfo)
        return *SysInfoPage_;
    return *ReportPage_;
}

TExtTreeView& TFormMain::ActiveView() const {
    return ActiveTreePage().View();
}

void TFormMain::ActivatePage(TPage page) {
    const TPage previous = ActivePage();
    // The status texts belong to the page that wrote them.
    if (previous != page && previous != TPage::Tests)
        SetStatusText(QString());
    // Another page ends the comparison and the session with this computer.
    if (page != TPage::SysInfo) {
        SysInfoPage_->EndLiveCompare();
        if (SysInfoSession().InSession())
            SysInfoSession().DisconnectSession();
    }
    QWidget* sheet = ReportPage_;
    switch (page) {
    case TPage::Report:
        break;
    case TPage::SysInfo:
        sheet = SysInfoPage_;
        break;
    case TPage::Search:
        sheet = SearchPage_;
        break;
    case TPage::Tests:
        sheet = TestsPage_;
        break;
    }
    PageControl_->setCurrentWidget(sheet);
    MenuBand_->SetPressed(page);
    // The device pane shows on the system information page of the remote variant.
    MenuBand_->LayOut(page == TPage::SysInfo && Settings_.RemoteVariant);
    // The shortcuts of the context menu follow the page now shown.
    UpdatePopupMenu();
}

void TFormMain::UpdatePopupMenu() {
    if (ViewActions_ != nullptr)
        ViewActions_->Apply();
}

void TFormMain::ReportButtonClick(bool fromClick) {
    ActivatePage(TPage::Report);
    ReportPage_->ShowCaption();
    if (!ReportView().Tree().Empty())
        ReportView().TreeView().setFocus();
    else if (fromClick)
        ReportPage_->OpenReport();
}

void TFormMain::TestsButtonClick() {
    SysInfoSession().UpdateTimer().stop();
    ActivatePage(TPage::Tests);
    SetCaption({});
}

void TFormMain::OpenReportPage(const QString& file) {
    ReportButtonClick(false);
    ReportPage_->OpenReport(file);
}

TExportEnvironment TFormMain::ExportEnvironment() {
    TExportEnvironment env;
    env.Messages = Sink_;
    env.DocumentsFolder = platform::Platform().SpecialFolder(platform::kFolderPersonal);
    env.ProgramFolder = support::ProgramFolder();
    env.RemoteVariant = Settings_.RemoteVariant;
    env.Version = support::GetFileVersionText(platform::Platform().ProgramPath());
    // The Word footer: what the caption names between its brackets.
    const qsizetype open = CaptionSuffix_.indexOf('[');
    const qsizetype close = CaptionSuffix_.indexOf(']', open + 1);
    if (open >= 0 && close > open)
        env.FooterText = ToAnsi(CaptionSuffix_.mid(open + 1, close - open - 1));
    env.Pictures = &ExportPictures_;
    if (!Settings_.HelpFile.empty())
        env.Help = [this](int context) { ShowHelp(context); };
    env.Open = [](const std::string& file) { platform::Platform().ShellExecute(file); };
    env.SaveDialog = SaveFileDialog_;
    return env;
}

void TFormMain::FillDeviceTree() {
    if (!Settings_.RemoteVariant)
        return;
    const devices::TDeviceListResult filled = DevicePane_->FillTree();
    if (filled.Ok)
        return;
    if (FirstShown_)
        ShowError(filled.Message);
    else
        DeviceListError_ = filled.Message;
}

void TFormMain::SysInfoButtonClick(bool fromClick) {
    const QTreeWidgetItem* selected = DevicePane_->Tree().Selected();
    ActivatePage(TPage::SysInfo);
    // The remote variant connects to the device the pane chooses, when the user asks.
    if (Settings_.RemoteVariant) {
        SysInfoPage_->ShowDevicePage();
        // A selection the pane made just now has offered its device already.
        if (DevicePane_->Tree().Selected() == selected && !SysInfoSession().InSession())
            DevicePane_->DeviceSelection();
        if (DevicePane_->Tree().isVisible())
            DevicePane_->Tree().setFocus();
        return;
    }
    // This computer; when that leaves no session the report page takes over.
    if (!SysInfoPage_->ShowThisComputer(fromClick))
        ReportButtonClick(false);
}

void TFormMain::HelpButtonClick() {
    if (Settings_.HelpFile.empty()) {
        if (!Settings_.HelpDocument.empty())
            platform::Platform().ShellExecute(Settings_.HelpDocument);
        return;
    }
    // The topic of the control that has the focus, or of the nearest parent that has one.
    int context = 0;
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr && context == 0;
         w = w->parentWidget())
        context = w->property(kHelpContextProperty).toInt();
    ShowHelp(context != 0 ? context : kHelpMainWindow);
}

int TFormMain::ShowHelp(int context) {
    const int topic = RoutedHelpContext(context, ReportView());
    if (Settings_.HelpFile.empty())
        return topic;
    // An HTML help document names its topics by anchors; other formats open at their start.
    const QString file = FromPath(Settings_.HelpFile);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == "htm" || suffix == "html")
        platform::Platform().ShellExecute(
            ToPath(QUrl::fromLocalFile(file).toString() + "#" + QString::number(topic)));
    else
        platform::Platform().ShellExecute(Settings_.HelpFile);
    return topic;
}

void TFormMain::OptionsButtonClick() {
    // The live entry's refresh waits while the dialog is open.
    QTimer& timer = SysInfoSession().UpdateTimer();
    const bool timerRan = timer.isActive();
    timer.stop();
    {
        // The owner handed to the dialogs is this window.
        sources::TDialogLibrary dialogs(*Sink_, static_cast<QWidget*>(this));
        if (dialogs.ShowOptionsDialog(0, 0) == 1)
            ReadSettings(false);
    }
    MenuBand_->OptionsButton().setDown(false);
    if (timerRan && SysInfoSession().InSession())
        timer.start();
}

// --- Window events

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FirstShown_) {
        FirstShown_ = true;
        if (const QScreen* at = screen())
            move(at->availableGeometry().center() - rect().center());
        FirstShowing();
    }
}

void TFormMain::FirstShowing() {
    if (DeviceListError_)
        ShowError(*std::exchange(DeviceListError_, std::nullopt));
    FirstShow_ = app::FirstShowAction(Args_);
    if (FirstShow_.Kind == app::TFirstShowKind::ReadTestResults) {
        Settings_.TestResultFile = app::ReadTestResultFile();
        // Taken now: the session deletes the test key once it has read the results.
        TestSerialNumber_ = app::ReadTestSerialNumber();
    } else if (FirstShow_.Kind == app::TFirstShowKind::OpenReport)
        ReportPage_->OpenReport(FromPath(FirstShow_.ReportPath));
    // Without a report to show, the program shows this computer (quietly: a failed connect
    // falls back to the report page).
    if (ReportView().Tree().Empty()) {
        SysInfoButtonClick(false);
        if (ActivePage() == TPage::SysInfo && !Settings_.RemoteVariant)
            SysInfoView().TreeView().setFocus();
    } else {
        ReportButtonClick(false);
    }
}

void TFormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        ReportButtonClick(false);
        ReportPage_->OpenReport(url.toLocalFile());
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    SearchPage_->StopScan();
    QMainWindow::closeEvent(event);
}

} // namespace ostero::ui
