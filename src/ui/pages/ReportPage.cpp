/*
 * Shows one report file in a tree view and drives it from a toolbar: opening a file, merging a
 * second file into it for comparison, exporting, and searching inside the loaded tree. OpenReport
 * is the central step: it clears and reloads the view, enables Save, Search and Compare by whether
 * the tree now holds nodes, and records the file name only for a load that left nodes.
 * CompareReport and the base page's difference buttons work on that loaded tree. FindText starts a
 * search and sets SearchMode_, which FindNext continues until it runs out of hits. Each action
 * ends by telling the host that the menu state changed.
 */
#include "ui/pages/ReportPage.h"

#include "report/ExportContents.h"
#include "report/ReportFile.h"
#include "ui/pages/Toolbar.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/FormSearch.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"

#include <QFileInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;

namespace ostero::ui {

namespace {

// The last component of a stored path, e.g. "/data/a.trp" gives "a.trp", as shown in the window
// caption.
QString FileNameOnly(const std::string& path) {
    return QFileInfo(FromPath(path)).fileName();
}

} // namespace

// Until a report with nodes is loaded only Open is usable: OpenReport enables Save, Search and
// Compare, and a successful FindText enables Find next.
TReportPage::TReportPage(TPageHost& host, QWidget* parent) : TTreePage(host, parent) {
    setObjectName("TabSheetReport");
    setProperty(kHelpContextProperty, kHelpReportPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar_ = new TGradientToolbar(this);
    Toolbar_->setObjectName("PanelReportTop");
    OpenButton_ = Toolbar_->AddButton("ImageButtonOpenReport");
    CompareButton_ = Toolbar_->AddButton("ImageButtonReportCompare");
    SaveButton_ = Toolbar_->AddButton("ImageButtonReportSave");
    SearchButton_ = Toolbar_->AddButton("ImageButtonSearch");
    FindNextButton_ = Toolbar_->AddButton("ImageButtonSearchNext");
    AddDifferenceButtons(*Toolbar_, "ImageButtonPreviousDiff", "ImageButtonNextDiff");
    CompareButton_->setEnabled(false);
    SaveButton_->setEnabled(false);
    SearchButton_->setEnabled(false);
    FindNextButton_->setEnabled(false);
    layout->addWidget(Toolbar_);

    View_ = new TExtTreeView(this);
    View_->setObjectName("ExtTreeListReport");
    layout->addWidget(View_, 1);

    // The page is made active before the open dialog, so the load is shown on it.
    connect(OpenButton_, &QToolButton::clicked, this, [this] {
        Host_.ActivatePage(TPage::Report);
        OpenReport();
    });
    connect(CompareButton_, &QToolButton::clicked, this, [this] { CompareReport(); });
    connect(SaveButton_, &QToolButton::clicked, this, [this] { SaveReport(); });
    connect(SearchButton_, &QToolButton::clicked, this, [this] { FindText(); });
    connect(FindNextButton_, &QToolButton::clicked, this, [this] { FindNext(); });
}

// Find and Find next in the context menu mirror the toolbar buttons' enabled state, so menu and
// toolbar never disagree.
TPageMenuState TReportPage::MenuState() const {
    TPageMenuState state;
    state.Search = true;
    state.FindEnabled = SearchButton_->isEnabled();
    state.FindNextEnabled = FindNextButton_->isEnabled();
    ApplyDifferenceState(state);
    return state;
}

void TReportPage::RetranslateUi() {
    const auto set = [](QToolButton* button, const QString& caption, const QString& hint) {
        button->setText(caption);
        button->setToolTip(hint);
    };
    set(OpenButton_, tr("Open"), tr("Open a report file"));
    set(CompareButton_, tr("Compare"), tr("Compare with a second file"));
    set(SaveButton_, tr("Save"), tr("Save or export"));
    set(SearchButton_, tr("Search..."), tr("Search text or entrys in the report"));
    set(FindNextButton_, tr("Find next"), tr("Find next ocurrence"));
    RetranslateDifferenceButtons();
}

void TReportPage::ShowCaption() {
    // A failed load may have emptied the view while the name of the last good file is kept.
    if (!ReportFileName_.empty() && !View_->Tree().Empty())
        Host_.SetCaption(" [" + FileNameOnly(ReportFileName_) + "]");
    else
        Host_.SetCaption({});
}

void TReportPage::OpenReport(const QString& requested) {
    // The suffix shown before the dialog is kept: a cancelled dialog or a missing file puts it
    // back, so the report still shown keeps its caption.
    const QString shownCaption = Host_.CaptionSuffix();
    Host_.SetCaption({});
    QString fileName = requested;
    if (fileName.isEmpty())
        fileName = Host_.ChooseReportFile(true);
    // Created only after the dialog has closed, so the busy cursor covers the load and not the
    // user's choice of file.
    TWaitCursor wait;

    bool attempted = false; // the view was cleared for a load
    const std::string path = ToPath(fileName);
    std::error_code error;
    // The error_code overload returns false instead of throwing for a path that cannot be
    // examined; an empty name from a cancelled dialog skips both branches and leaves the view
    // untouched.
    if (!fileName.isEmpty() && fs::is_regular_file(path, error)) {
        attempted = true;
        View_->ClearReport();
        View_->SetCompareMode(false);
        SaveButton_->setVisible(true);
        SaveButton_->setEnabled(false);
        HideDifferenceButtons();
        // Repainted at once so the changed buttons are drawn before LoadReport blocks the event
        // loop.
        Toolbar_->repaint();

        // A non-zero result is a failed load; ShowLoadFailure reports the code with the file name,
        // and the view may still hold what was read before the failure.
        const int result = View_->LoadReport(path);
        if (result != 0) {
            ShowLoadFailure(Host_, result, fileName);
        } else {
            report::TReportTree& tree = View_->Tree();
            if (report::TTreeNode* first = tree.First()) {
                View_->SetSelected(first);
                // A report with a single top entry is expanded at once; with several top entries
                // only the first is selected.
                if (tree.TopCount() == 1)
                    View_->TreeView().expand(View_->Model().IndexOf(first));
            }
            // After a good load the view jumps to the first error entry, if the report holds one.
            View_->ShowSearchHit(View_->Search().FindImageCodes(report::ErrorEntryCodes()));
        }
    } else if (!fileName.isEmpty()) {
        Host_.ShowError(
            Message(OSTERO_TR_NOOP("Messages", "File '%s' not found"), {ToAnsi(fileName)}));
    }

    // Taken from the view, not from the load result, so a partly read file still enables saving,
    // searching and comparing.
    const bool hasNodes = !View_->Tree().Empty();
    SaveButton_->setEnabled(hasNodes);
    SearchButton_->setEnabled(hasNodes);
    CompareButton_->setEnabled(hasNodes);
    // Whatever the view shows now came from this file, also what a damaged file gave before
    // its damage: the page and its caption name it.
    if (attempted && hasNodes) {
        ReportFileName_ = path;
        // A new file ends the previous in-report search; Find next stays off until FindText finds
        // something in it.
        SearchMode_ = TInReportSearch::None;
        FindNextButton_->setEnabled(false);
    }
    // Without a load the shown report, and its caption, stay.
    if (attempted)
        ShowCaption();
    else
        Host_.SetCaption(shownCaption);
    Host_.MenuStateChanged();
    View_->TreeView().setFocus();
}

void TReportPage::CompareReport() {
    // The status text is set before the dialog and cleared at the end, whether or not a comparison
    // happened.
    Host_.ActivatePage(TPage::Report);
    Host_.SetStatusText(tr("Comparing..."));
    // `false`: the comparison's dialog does not settle the folder the open dialog starts in.
    const QString fileName = Host_.ChooseReportFile(false);
    TWaitCursor wait;
    // Empty: cancelled.
    if (!fileName.isEmpty() && ReportFileExists(fileName) && MergeReportFile(fileName)) {
        // The view switched to the three columns "Property", "Old value", "New value".
        Host_.SetCaption(" [" + FileNameOnly(ReportFileName_) + " : " +
                         QFileInfo(fileName).fileName() + "]");
        // Compare stays off and Save hidden for the comparison; the next OpenReport makes Save
        // visible and enables Compare again.
        CompareButton_->setEnabled(false);
        SaveButton_->setVisible(false);
        ShowFirstDifference();
    }
    Host_.SetStatusText(QString());
    Host_.MenuStateChanged();
}

// The contents callback fills the wizard from the shown tree, and no live-data gatherer is passed.
// A linked result whose suffix is "trp" in any case, e.g. "Out.TRP", is loaded on this page by
// name, which skips the open dialog.
void TReportPage::SaveReport() {
    const TExportResult result = ShowExportWizard(
        Host_.DialogOwner(), QString(),
        [this](report::TReportTree& contents, std::vector<std::string>& comments) {
            report::FillReportContents(View_->Tree(), contents, comments);
        },
        nullptr, Host_.ExportEnvironment());
    if (!result.LinkedFile.isEmpty() && QFileInfo(result.LinkedFile).suffix().toUpper() == "TRP")
        OpenReport(result.LinkedFile);
}

void TReportPage::FindText() {
    TSearchRequest request;
    // A dialog set by SetSearchDialog replaces the built-in search form; with either one a cancel
    // returns before the search mode changes.
    if (SearchDialog_) {
        if (!SearchDialog_(Host_.DialogOwner(), request))
            return;
    } else {
        TFormSearch dialog(Host_.DialogOwner());
        if (dialog.exec() != QDialog::Accepted)
            return;
        request.Kind = dialog.Kind();
        request.Text = dialog.Text();
    }
    report::TTreeSearch& search = View_->Search();
    bool found = false;
    switch (request.Kind) {
    case report::TSearchKind::Text:
        SearchMode_ = TInReportSearch::Text;
        found = View_->ShowSearchHit(search.FindText(ToAnsi(request.Text)));
        if (!found)
            Host_.ShowInformation(Message(OSTERO_TR_NOOP("Messages", "Cannot find text '%s'"),
                                          {ToAnsi(request.Text)}));
        break;
    // Errors are sought with ErrorEntryCodes first; only when none match is the second code set
    // tried, and the message shows only if both miss.
    case report::TSearchKind::Errors:
        SearchMode_ = TInReportSearch::Errors;
        found = View_->ShowSearchHit(search.FindImageCodes(report::ErrorEntryCodes()));
        if (!found)
            found = View_->ShowSearchHit(search.FindImageCodes(report::ErrorEntrySecondTry()));
        if (!found)
            Host_.ShowInformation(Message(OSTERO_TR_NOOP("Messages", "No error entrys found")));
        break;
    case report::TSearchKind::Warnings:
        SearchMode_ = TInReportSearch::Warnings;
        found = View_->ShowSearchHit(search.FindImageCodes(report::WarningCodes()));
        if (!found)
            Host_.ShowInformation(Message(OSTERO_TR_NOOP("Messages", "No warnings found")));
        break;
    }
    // A hit enables Find next; FindNext turns it off again once it runs out of hits.
    if (found)
        FindNextButton_->setEnabled(true);
    Host_.MenuStateChanged();
}

void TReportPage::FindNext() {
    report::TTreeSearch& search = View_->Search();
    // None: there is no search to continue, so the button only turns off.
    switch (SearchMode_) {
    case TInReportSearch::None:
        FindNextButton_->setEnabled(false);
        break;
    case TInReportSearch::Text:
        // The text search continues after the last hit; at its end the mode falls back to None, so
        // Find next does nothing more until FindText runs again.
        if (!View_->ShowSearchHit(search.FindTextNext())) {
            FindNextButton_->setEnabled(false);
            Host_.ShowInformation(
                Message(OSTERO_TR_NOOP("Messages", "Cannot find another occurrence of the text")));
            SearchMode_ = TInReportSearch::None;
        }
        break;
    case TInReportSearch::Errors:
    case TInReportSearch::Warnings:
        // Errors and warnings share FindImageCodesNext, which continues the last image-code
        // search; the mode only picks the message.
        if (!View_->ShowSearchHit(search.FindImageCodesNext())) {
            FindNextButton_->setEnabled(false);
            Host_.ShowInformation(
                Message(SearchMode_ == TInReportSearch::Errors
                            ? OSTERO_TR_NOOP("Messages", "No more error entrys found")
                            : OSTERO_TR_NOOP("Messages", "No more warnings found")));
            SearchMode_ = TInReportSearch::None;
        }
        break;
    }
    Host_.MenuStateChanged();
}

} // namespace ostero::ui
