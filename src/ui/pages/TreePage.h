#pragma once
// A page that shows a report tree (the report page, the system information page): its view,
// what the shared context menu offers on it, the menu's actions that act on the page, and the
// Previous/Next buttons that step through the differences of a compared tree.

#include "ui/pages/PageHost.h"

#include <QString>
#include <QWidget>

class QToolButton;

namespace ostero::ui {

class TExtTreeView;
class TGradientToolbar;

// The context menu items that depend on the page.
struct TPageMenuState {
    bool Search = false; // "Search..." and "Find next" offered
    bool FindEnabled = false;
    bool FindNextEnabled = false;
    bool Live = false; // "Update" and "Debug Mode" offered
    bool UpdateEnabled = false;
    bool DebugEnabled = false;
    bool PreviousEnabled = false;
    bool NextEnabled = false;
};

class TTreePage : public QWidget {
    Q_OBJECT

public:
    TTreePage(TPageHost& host, QWidget* parent) : QWidget(parent), Host_(host) {}

    virtual TExtTreeView& View() const = 0;
    virtual TPageMenuState MenuState() const = 0;
    virtual void FindText() {}
    virtual void FindNext() {}
    virtual void Update() {}
    virtual void SetDebugMode(bool on) { Q_UNUSED(on); }
    // Previous and Next on a compared tree, with their messages.
    void PreviousDiff() { StepToDifference(false); }
    void NextDiff() { StepToDifference(true); }

protected:
    // Appends the hidden, disabled Previous and Next buttons to the page's toolbar.
    void AddDifferenceButtons(TGradientToolbar& toolbar, const char* previousName,
                              const char* nextName);
    // After a merge: Previous and Next shown, the first difference selected, or the message
    // when there is none.
    void ShowFirstDifference();
    void HideDifferenceButtons();
    // Previous and Next of the context menu, as the buttons are.
    void ApplyDifferenceState(TPageMenuState& state) const;
    void RetranslateDifferenceButtons();
    // False, with the message, when `fileName` names no file.
    bool ReportFileExists(const QString& fileName);
    // Merges `fileName` into the view (the compare engine); false, with the message, when that
    // failed.
    bool MergeReportFile(const QString& fileName);

    TPageHost& Host_;
    QToolButton* PreviousDiffButton_ = nullptr;
    QToolButton* NextDiffButton_ = nullptr;

private:
    void StepToDifference(bool forward);
};

// The file filter of the open dialog.
QString ReportFilter();
// The message of a failed report load (LoadReport's or LoadCompareReport's result).
void ShowLoadFailure(TPageHost& host, int result, const QString& fileName);

} // namespace ostero::ui
