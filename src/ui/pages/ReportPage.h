#pragma once
// The report page: a report file in the report view, opened, compared with a second file,
// searched and stepped through difference by difference.

#include "report/ReportScan.h"
#include "report/TreeSearch.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/TreePage.h"

#include <QString>

#include <functional>
#include <string>

class QToolButton;

namespace ostero::ui {

class TGradientToolbar;

// What the in-report search dialog asks for; false when it was cancelled.
struct TSearchRequest {
    report::TSearchKind Kind = report::TSearchKind::Text;
    QString Text;
};
using TSearchDialog = std::function<bool(QWidget* parent, TSearchRequest& request)>;

class TReportPage : public TTreePage {
    Q_OBJECT

public:
    // What "Find next" continues with.
    enum class TInReportSearch { None, Text, Errors, Warnings };

    TReportPage(TPageHost& host, QWidget* parent);

    TExtTreeView& View() const override { return *View_; }
    TPageMenuState MenuState() const override;
    const std::string& ReportFileName() const { return ReportFileName_; }
    TInReportSearch InReportSearchMode() const { return SearchMode_; }
    void SetSearchDialog(TSearchDialog dialog) { SearchDialog_ = std::move(dialog); }

    // Loads a report; without a name the open dialog asks for one.
    void OpenReport(const QString& fileName = {});
    // Merges a second report, chosen in the open dialog, into the shown one.
    void CompareReport();
    // Save: the export wizard with the shown report's contents; a report file the user opened
    // from its result link is shown.
    void SaveReport();
    // The in-report search: the search dialog, then the first match.
    void FindText() override;
    void FindNext() override;
    // The caption for the shown report: " [name]" while it holds nodes.
    void ShowCaption();
    void RetranslateUi();

private:
    TGradientToolbar* Toolbar_;
    QToolButton* OpenButton_;
    QToolButton* CompareButton_;
    QToolButton* SaveButton_;
    QToolButton* SearchButton_;
    QToolButton* FindNextButton_;
    TExtTreeView* View_;
    TSearchDialog SearchDialog_;
    std::string ReportFileName_;
    TInReportSearch SearchMode_ = TInReportSearch::None;
};

} // namespace ostero::ui
