/*
 * Shared helpers of the tree pages: the open-dialog filter, the load-failure message, and the
 * Previous/Next buttons whose enabled state follows where the view's difference walk stands.
 * ShowFirstDifference starts the walk after a merge and StepToDifference moves it. Each of the two
 * ends with MenuStateChanged, so the host reapplies the context menu, whose Previous/Next items
 * ApplyDifferenceState copies from the buttons. AddDifferenceButtons has to run before the other
 * button methods, since they all dereference both button pointers.
 */
#include "ui/pages/TreePage.h"

#include "report/ReportFile.h"
#include "ui/pages/Toolbar.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/QtBridge.h"

#include <QCoreApplication>
#include <QToolButton>

#include <filesystem>

namespace ostero::ui {

// Qt file dialogs read ";;" as the break between filters, so this gives three entries, each
// translated in the TFormMain context.
QString ReportFilter() {
    return QCoreApplication::translate("TFormMain", "Taveric Report (*.trp)") + ";;" +
           QCoreApplication::translate("TFormMain", "Sobrane Report (*.srp)") + ";;" +
           QCoreApplication::translate("TFormMain", "All Files (*)");
}

// The loader's nonzero result code becomes text in report::LoadFailureMessage, with the file name
// passed as ANSI text.
void ShowLoadFailure(TPageHost& host, int result, const QString& fileName) {
    host.ShowError(report::LoadFailureMessage(result, ToAnsi(fileName)));
}

void TTreePage::AddDifferenceButtons(TGradientToolbar& toolbar, const char* previousName,
                                     const char* nextName) {
    PreviousDiffButton_ = toolbar.AddButton(previousName);
    NextDiffButton_ = toolbar.AddButton(nextName);
    // Both buttons start hidden and disabled; ShowFirstDifference shows them once a compared tree
    // exists.
    HideDifferenceButtons();
    connect(PreviousDiffButton_, &QToolButton::clicked, this, [this] { PreviousDiff(); });
    connect(NextDiffButton_, &QToolButton::clicked, this, [this] { NextDiff(); });
}

void TTreePage::HideDifferenceButtons() {
    for (QToolButton* button : {PreviousDiffButton_, NextDiffButton_}) {
        button->setEnabled(false);
        button->setVisible(false);
    }
}

void TTreePage::RetranslateDifferenceButtons() {
    PreviousDiffButton_->setText(tr("Previous"));
    PreviousDiffButton_->setToolTip(tr("Goto previous difference (F7)"));
    NextDiffButton_->setText(tr("Next"));
    NextDiffButton_->setToolTip(tr("Goto next difference (F8)"));
}

void TTreePage::ApplyDifferenceState(TPageMenuState& state) const {
    // Outside compare mode both menu items stay off, even when a button was left enabled.
    const bool compare = View().CompareMode();
    state.PreviousEnabled = compare && PreviousDiffButton_->isEnabled();
    state.NextEnabled = compare && NextDiffButton_->isEnabled();
}

void TTreePage::ShowFirstDifference() {
    TExtTreeView& view = View();
    PreviousDiffButton_->setVisible(true);
    // Previous starts disabled, because the walk begins before the first difference and nothing
    // lies behind it yet.
    PreviousDiffButton_->setEnabled(false);
    NextDiffButton_->setVisible(true);
    // With no selected row, NextDifference gets no row to start from.
    view.SetSelected(nullptr);
    if (view.NextDifference()) {
        NextDiffButton_->setEnabled(true);
    } else {
        // When there is no difference, the first row is selected so that the view still has a
        // selection while the error shows.
        view.SetSelected(view.Tree().First());
        NextDiffButton_->setEnabled(false);
        Host_.ShowError(Message(OSTERO_TR_NOOP("Messages", "No differences found!")));
    }
    // The host reapplies the menu state, which reads these buttons through ApplyDifferenceState.
    Host_.MenuStateChanged();
}

void TTreePage::StepToDifference(bool forward) {
    TExtTreeView& view = View();
    if (forward) {
        // A forward step leaves a difference behind, so Previous becomes usable. At the end only
        // Next is switched off, and the selection stays where it was.
        if (view.NextDifference()) {
            PreviousDiffButton_->setEnabled(true);
        } else {
            NextDiffButton_->setEnabled(false);
            Host_.ShowInformation(
                Message(OSTERO_TR_NOOP("Messages", "No more differences found!")));
        }
    } else if (view.PreviousDifference()) {
        // Stepping back makes Next usable again. At the start only Previous is switched off.
        NextDiffButton_->setEnabled(true);
    } else {
        PreviousDiffButton_->setEnabled(false);
        Host_.ShowInformation(Message(OSTERO_TR_NOOP("Messages", "No previous differences found")));
    }
    Host_.MenuStateChanged();
}

bool TTreePage::ReportFileExists(const QString& fileName) {
    // The error_code overload keeps is_regular_file from throwing. An error counts as not found,
    // and so does a directory.
    std::error_code error;
    if (std::filesystem::is_regular_file(ToPath(fileName), error))
        return true;
    Host_.ShowError(Message(OSTERO_TR_NOOP("Messages", "File '%s' not found"), {ToAnsi(fileName)}));
    return false;
}

bool TTreePage::MergeReportFile(const QString& fileName) {
    // Zero means success; any other value is a code for ShowLoadFailure. On success the view has
    // already switched to compare mode and selected the first row.
    const int result = View().LoadCompareReport(ToPath(fileName));
    if (result != 0)
        ShowLoadFailure(Host_, result, fileName);
    return result == 0;
}

} // namespace ostero::ui
