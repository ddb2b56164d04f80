/*
 * Scans a folder on a background thread for report files that match a text, error entries or
 * warnings, optionally within a date range, and lists the hits by name and last change.
 * StartOrStopSearch builds a folder scan from the widgets, clears the list and starts a
 * TSearchThread whose signals add hits, put counts on the status bar and finally call SearchEnded.
 * Scanning_ and SearchThread_ are set together when a scan starts and cleared together when it
 * ends; meanwhile the start button serves as a stop button. SearchFolder_, fixed when a scan
 * starts, is prefixed to each listed name to open or copy that file.
 */
#include "ui/pages/SearchPage.h"

#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SearchResultItem.h"
#include "ui/shell/SearchThread.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

#include <chrono>

namespace ostero::ui {

TSearchPage::TSearchPage(TPageHost& host, QWidget* parent) : QWidget(parent), Host_(host) {
    setObjectName("TabSheetSearch");
    setProperty(kHelpContextProperty, kHelpSearchPage);
    // The default folder browser; SetFolderDialog can replace it, e.g. with one that returns a
    // fixed path.
    FolderDialog_ = [](QWidget* owner, const QString& prompt, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, prompt, start);
    };
    auto* grid = new QGridLayout(this);
    FolderLabel_ = new QLabel(this);
    FolderLabel_->setObjectName("Label1");
    auto* directory = new QWidget(this);
    directory->setObjectName("PanelSearchDirectory");
    auto* directoryLayout = new QHBoxLayout(directory);
    directoryLayout->setContentsMargins(0, 0, 0, 0);
    FolderEdit_ = new QLineEdit(directory);
    FolderEdit_->setObjectName("EditSearchDirectory");
    FolderButton_ = new QPushButton("...", directory);
    FolderButton_->setObjectName("BtnFolderSelection");
    directoryLayout->addWidget(FolderEdit_, 1);
    directoryLayout->addWidget(FolderButton_);
    StartButton_ = new QPushButton(this);
    StartButton_->setObjectName("ButtonSearchStart");
    // Start stays off until UpdateStartButton finds a folder and, for a text search, a text.
    StartButton_->setEnabled(false);
    TextChoice_ = new QRadioButton(this);
    TextChoice_->setObjectName("RBText");
    TextChoice_->setChecked(true);
    TextEdit_ = new QLineEdit(this);
    TextEdit_->setObjectName("EditText");
    ErrorsChoice_ = new QRadioButton(this);
    ErrorsChoice_->setObjectName("RBErrors");
    WarningsChoice_ = new QRadioButton(this);
    WarningsChoice_->setObjectName("RBWarnings");
    DateRangeCheck_ = new QCheckBox(this);
    DateRangeCheck_->setObjectName("CheckBoxDateRange");
    auto* dates = new QWidget(this);
    dates->setObjectName("PanelDate");
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    StartLabel_ = new QLabel(dates);
    EndLabel_ = new QLabel(dates);
    const QDateTime now = QDateTime::currentDateTime();
    StartPicker_ = new QDateTimeEdit(now.addDays(-1), dates);
    StartPicker_->setObjectName("DateTimePickerStart");
    StartPicker_->setCalendarPopup(true);
    EndPicker_ = new QDateTimeEdit(now, dates);
    EndPicker_->setObjectName("DateTimePickerEnd");
    EndPicker_->setCalendarPopup(true);
    datesLayout->addWidget(StartLabel_);
    datesLayout->addWidget(StartPicker_);
    datesLayout->addWidget(EndLabel_);
    datesLayout->addWidget(EndPicker_);
    datesLayout->addStretch(1);
    // The date pickers are unusable until the date range box is ticked, which enables this panel.
    dates->setEnabled(false);
    Results_ = new QTreeWidget(this);
    Results_->setObjectName("ListViewReports");
    Results_->setColumnCount(2);
    Results_->setRootIsDecorated(false);
    // Several results may be selected, so all of them can be copied at once.
    Results_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Results_->header()->setStretchLastSection(false);
    // The name column takes the spare width; the date column keeps 163 pixels.
    Results_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Results_->header()->resizeSection(1, 163);
    Results_->header()->setSectionsClickable(true);
    Results_->header()->setSortIndicatorShown(true);
    // The first column is marked as sorted while the list is still empty.
    Results_->header()->setSortIndicator(0, Qt::DescendingOrder);

    grid->addWidget(FolderLabel_, 0, 0);
    grid->addWidget(directory, 0, 1);
    grid->addWidget(StartButton_, 0, 2);
    grid->addWidget(TextChoice_, 1, 0);
    grid->addWidget(TextEdit_, 1, 1);
    grid->addWidget(ErrorsChoice_, 2, 0, 1, 2);
    grid->addWidget(WarningsChoice_, 3, 0, 1, 2);
    grid->addWidget(DateRangeCheck_, 4, 0);
    grid->addWidget(dates, 4, 1, 1, 2);
    grid->addWidget(Results_, 5, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);

    ResultsMenu_ = new QMenu(this);
    ResultsMenu_->setObjectName("PopupMenuSearchResults");
    OpenAction_ = ResultsMenu_->addAction(QString());
    OpenAction_->setObjectName("PMI_Search_Open");
    ResultsMenu_->addSeparator();
    SelectAllAction_ = ResultsMenu_->addAction(QString());
    SelectAllAction_->setObjectName("PMI_Search_SelectAll");
    SelectAllAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    CopyAction_ = ResultsMenu_->addAction(QString());
    CopyAction_->setObjectName("PMI_Search_CopyToClipboard");
    CopyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Added to the list as well, with this context, so Ctrl+A and Ctrl+C act whenever the list or
    // a child of it has focus, without the menu being open.
    for (QAction* action : {OpenAction_, SelectAllAction_, CopyAction_}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        Results_->addAction(action);
    }
    Results_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Results_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The entries are enabled anew at each opening: Open and Select all need an entry in the
        // list, Copy needs a selection.
        const bool empty = Results_->topLevelItemCount() == 0;
        OpenAction_->setEnabled(!empty);
        SelectAllAction_->setEnabled(!empty);
        CopyAction_->setEnabled(!empty && !Results_->selectedItems().isEmpty());
        ResultsMenu_->exec(Results_->viewport()->mapToGlobal(at));
    });
    connect(OpenAction_, &QAction::triggered, this, [this] { OpenSearchResult(); });
    connect(Results_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSearchResult(); });
    connect(SelectAllAction_, &QAction::triggered, Results_, &QTreeWidget::selectAll);
    connect(CopyAction_, &QAction::triggered, this, [this] { CopySearchResults(); });
    connect(Results_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortSearchResults(column); });

    connect(FolderButton_, &QPushButton::clicked, this, [this] {
        const QString current = FolderEdit_->text();
        // The browser starts in the typed folder only when that names an existing directory;
        // otherwise the dialog picks its start.
        const QString start = QFileInfo(current).isDir() ? current : QString();
        const QString folder = FolderDialog_(this, tr("Select a directory to examine:"), start);
        // A cancelled browser returns an empty name, which keeps the typed folder.
        if (!folder.isEmpty())
            FolderEdit_->setText(folder);
    });
    // Reaching the text choice by the keyboard chooses it, as a click would.
    TextChoice_->installEventFilter(this);
    connect(TextChoice_, &QRadioButton::toggled, this, [this](bool on) {
        TextEdit_->setEnabled(on);
        if (on)
            TextEdit_->setFocus();
        UpdateStartButton();
    });
    // Only Text and Errors are watched: the three choices share a parent and so exclude each
    // other, and choosing Warnings turns one of the other two off, which runs the update.
    connect(ErrorsChoice_, &QRadioButton::toggled, this, [this] { UpdateStartButton(); });
    connect(TextEdit_, &QLineEdit::textChanged, this, [this] { UpdateStartButton(); });
    connect(FolderEdit_, &QLineEdit::textChanged, this, [this] { UpdateStartButton(); });
    connect(DateRangeCheck_, &QCheckBox::toggled, dates, &QWidget::setEnabled);
    connect(StartButton_, &QPushButton::clicked, this, [this] { StartOrStopSearch(); });
}

// The scan thread is a child of this page; it is asked to stop and waited for here, before the
// children are destroyed, since Qt aborts when a running thread is destroyed. Disconnecting first
// keeps its last signals from reaching a page being torn down.
TSearchPage::~TSearchPage() {
    // A running scan must not outlive the list it reports to.
    if (SearchThread_ != nullptr) {
        SearchThread_->disconnect(this);
        SearchThread_->requestInterruption();
        SearchThread_->wait();
    }
}

bool TSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // Only focus arriving while the choice is unchecked is acted on; the event is passed on in
    // every case.
    if (watched == TextChoice_ && event->type() == QEvent::FocusIn && !TextChoice_->isChecked())
        TextChoice_->setChecked(true);
    return QWidget::eventFilter(watched, event);
}

void TSearchPage::RetranslateUi() {
    FolderLabel_->setText(tr("Directory:"));
    // Retranslated while a scan runs, the button keeps reading "Stop".
    StartButton_->setText(Scanning_ ? tr("Stop") : tr("Start"));
    // Not "&Text:": Alt+T belongs to the menu band's "Hardware&tests" in this window.
    TextChoice_->setText(tr("Te&xt:"));
    ErrorsChoice_->setText(tr("&Error entrys"));
    WarningsChoice_->setText(tr("&Warnings"));
    DateRangeCheck_->setText(tr("Check Date Range"));
    StartLabel_->setText(tr("Start:"));
    EndLabel_->setText(tr("End:"));
    Results_->setHeaderLabels({tr("Filename"), tr("Last change")});
    OpenAction_->setText(tr("Open"));
    SelectAllAction_->setText(tr("Select all"));
    CopyAction_->setText(tr("Copy to clipboard"));
}

void TSearchPage::UpdateStartButton() {
    // While a scan runs the button only stops it.
    if (Scanning_)
        return;
    // E.g. with a folder and Errors chosen Start is enabled even though the text is empty; with
    // Text chosen both edits must be filled.
    StartButton_->setEnabled(!FolderEdit_->text().isEmpty() &&
                             (!TextChoice_->isChecked() || !TextEdit_->text().isEmpty()));
}

void TSearchPage::StartOrStopSearch() {
    // Turned off first: after a stop request it stays off until SearchEnded, so no second stop is
    // sent while the thread winds down; after a refused start it stays off until an edit changes.
    StartButton_->setEnabled(false);
    if (Scanning_) {
        SearchThread_->requestInterruption();
        return;
    }
    const QString folder = FolderEdit_->text();
    if (!QFileInfo(folder).isDir()) {
        // The button stays disabled until one of the edits changes. A silent refusal would
        // leave the user guessing why nothing was searched.
        Host_.ShowError(
            Message(OSTERO_TR_NOOP("Messages", "Directory '%s' not found"), {ToAnsi(folder)}));
        return;
    }
    report::TFolderScan scan;
    // Given a trailing separator, e.g. "C:/reports" becomes "C:/reports/", so a listed name
    // appended to it forms the file's full path.
    SearchFolder_ = folder.endsWith('/') ? folder : folder + '/';
    scan.Folder = ToPath(SearchFolder_);
    if (ErrorsChoice_->isChecked()) {
        scan.Kind = report::TSearchKind::Errors;
    } else if (WarningsChoice_->isChecked()) {
        scan.Kind = report::TSearchKind::Warnings;
    } else {
        scan.Kind = report::TSearchKind::Text;
        // The text is passed only for a text search; error and warning searches go by kind alone.
        scan.Text = ToAnsi(TextEdit_->text());
    }
    // The range is taken at the start: the user may touch the pickers while the scan runs.
    scan.DateRange = DateRangeCheck_->isChecked();
    // Converts the pickers' local times to system_clock points through milliseconds since the
    // epoch.
    const auto toTime = [](const QDateTime& at) {
        return std::chrono::system_clock::time_point(
            std::chrono::milliseconds(at.toMSecsSinceEpoch()));
    };
    scan.Start = toTime(StartPicker_->dateTime());
    scan.End = toTime(EndPicker_->dateTime());
    // The list is cleared before the new thread exists, so no hit of this scan can arrive before
    // the clear.
    Results_->clear();

    // The page is the thread's parent; SearchEnded schedules its deletion.
    SearchThread_ = new TSearchThread(std::move(scan), this);
    connect(SearchThread_, &TSearchThread::Hit, this, &TSearchPage::SearchHit);
    connect(SearchThread_, &TSearchThread::Progress, this,
            [this](qulonglong scanned, qulonglong found, bool canceled) {
                // E.g. 120 files scanned and 3 found give "Scanned: 120, Found: 3", with ", Search
                // canceled" appended after a stop.
                QString text = tr("Scanned: %1, Found: %2").arg(scanned).arg(found);
                if (canceled)
                    text += tr(", Search canceled");
                Host_.SetStatusText(text);
            });
    connect(SearchThread_, &QThread::finished, this, &TSearchPage::SearchEnded);
    // Set before start, so the finished signal always finds Scanning_ true and the pointer set.
    Scanning_ = true;
    StartButton_->setText(tr("Stop"));
    StartButton_->setEnabled(true);
    SearchThread_->start();
}

void TSearchPage::StopScan() {
    // Only a request: the button and Scanning_ change once the thread has finished and SearchEnded
    // runs.
    if (SearchThread_ != nullptr)
        SearchThread_->requestInterruption();
}

void TSearchPage::SearchHit(const QString& name, const QDateTime& lastChange) {
    // Hits are appended in arrival order; the list is sorted only when a header is clicked.
    Results_->addTopLevelItem(new TSearchResultItem(name, lastChange));
}

void TSearchPage::SearchEnded() {
    // Queued hits and counts were delivered before this, in the order they were sent.
    SearchThread_->deleteLater();
    SearchThread_ = nullptr;
    Scanning_ = false;
    StartButton_->setText(tr("Start"));
    StartButton_->setEnabled(true);
    emit SearchFinished();
}

void TSearchPage::OpenSearchResult() {
    // The current item is preferred; with none, the first selected one is used, and with neither
    // nothing is opened.
    QTreeWidgetItem* item = Results_->currentItem();
    if (item == nullptr && !Results_->selectedItems().isEmpty())
        item = Results_->selectedItems().front();
    if (item == nullptr)
        return;
    // Listed names are relative to the scanned folder, e.g. "C:/reports/" + "a.trp".
    emit OpenRequested(SearchFolder_ + item->text(0));
}

void TSearchPage::CopySearchResults() {
    const QList<QTreeWidgetItem*> selected = Results_->selectedItems();
    if (selected.isEmpty())
        return;
    // The selection goes to the clipboard in three forms: file URLs, the list GNOME-style file
    // managers read for a file copy, and plain text with one full path per line.
    QList<QUrl> urls;
    QByteArray gnome = "copy";
    QString text;
    for (const QTreeWidgetItem* item : selected) {
        const QUrl url = QUrl::fromLocalFile(SearchFolder_ + item->text(0));
        urls << url;
        // The GNOME form is "copy" followed by one encoded URL per line.
        gnome += '\n' + url.toEncoded();
        text += SearchFolder_ + item->text(0) + '\n';
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setData("x-special/gnome-copied-files", gnome);
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

void TSearchPage::SortSearchResults(int column) {
    if (column < 0 || column > 1)
        return;
    // The other column loses its mark, so it starts over when clicked next.
    for (int i = 0; i < 2; ++i) {
        if (i != column)
            SortMarks_[i] = -1;
    }
    // Toggles between 0 and 1, and a column marked -1 becomes 0, i.e. ascending. Example: from {0,
    // 0}, a click on column 1 gives {-1, 1} and sorts it descending; a click on column 0 then
    // gives {0, -1} and sorts ascending; another click on column 0 sorts descending.
    SortMarks_[column] = SortMarks_[column] == 0 ? 1 : 0;
    const Qt::SortOrder order = SortMarks_[column] == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    Results_->sortItems(column, order);
    Results_->header()->setSortIndicator(column, order);
}

} // namespace ostero::ui
