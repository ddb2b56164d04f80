// The report file search page (the scan thread, its list, sorting, copying and opening) and the
// in-report search dialog.
#include "FormMainTest.h"

#include "../unit/report/SiblingReport.h"
#include "report/ReportFile.h"
#include "report/ReportTree.h"
#include "ui/shell/FormSearch.h"
#include "ui/shell/SearchResultItem.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QUrl>

#include <chrono>

using namespace ostero;
using ostero::testing::SiblingHeader;
using ostero::testing::SiblingRecord;
namespace fs = std::filesystem;

namespace {

// Each test starts on the search page of a main window made by FormMainFixture, with an empty scan
// folder under Root_ that the helpers below fill and scan.
class SearchPage : public guitest::FormMainFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates Root_ and Form_, which the next two lines
        // use.
        FormMainFixture::SetUp();
        // The folder exists even when a test writes nothing, so a scan of it lists nothing instead
        // of naming a missing directory.
        fs::create_directories(Root_ / "scan");
        Form_->ActivatePage(ui::TFormMain::TPage::Search);
    }
    template <typename T> T& Child(const char* name) {
        // Widgets are found by object name; a name the form lacks is reported as a failure that
        // names the widget.
        auto* child = Form_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    QPushButton& Start() { return Child<QPushButton>("ButtonSearchStart"); }
    QTreeWidget& List() { return Child<QTreeWidget>("ListViewReports"); }
    // Context-menu actions of the result list are found by object name; an unknown name is
    // reported as a failure and the first action is returned, so the caller still gets a
    // reference.
    QAction& ListItem(const char* name) {
        for (QAction* action : List().actions()) {
            if (action->objectName() == name)
                return *action;
        }
        ADD_FAILURE() << name;
        return *List().actions().front();
    }

    // A sibling-format report whose property line carries `value`.
    void WriteSibling(const std::string& name, const std::string& value) {
        // The header and the three records all pass 3 as their first argument: a system category,
        // a "Board" node under it, and a property line carrying `value`.
        std::string bytes = SiblingHeader(3);
        bytes += SiblingRecord(3, report::kCategorySystem, 0, "Systeminformation");
        bytes += SiblingRecord(3, 3, 1, "Board");
        bytes += SiblingRecord(3, 0, 10, value);
        // Binary mode writes the bytes unchanged.
        std::ofstream(Root_ / "scan" / name, std::ios::binary) << bytes;
    }
    void SetAge(const std::string& name, int hours) {
        // The modification time is moved back by `hours`; a negative count moves it into the
        // future.
        fs::last_write_time(Root_ / "scan" / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(hours));
    }

    // Starts a scan for `text` in the scan folder and waits until it ended.
    void Scan(const QString& text) {
        // The folder and text are set before the spy and the click, so Start's enabled state
        // already reflects both.
        Child<QLineEdit>("EditSearchDirectory").setText(QString::fromStdString(Path("scan")));
        Child<QLineEdit>("EditText").setText(text);
        // The spy exists before the click, so a scan that ends at once is still recorded; wait
        // gives up after 10 seconds and the assertion fails.
        QSignalSpy finished(&Form_->SearchPage(), &ui::TSearchPage::SearchFinished);
        ASSERT_TRUE(Start().isEnabled());
        Start().click();
        ASSERT_TRUE(finished.wait(10000));
    }
    QStringList Names() {
        // Rows are read in their current order, so after a header click this shows the sort.
        QStringList names;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            names << List().topLevelItem(i)->text(0);
        return names;
    }
};

// Five files are written, but notes.txt is not counted as scanned, so the status reads 4 scanned:
// a, b, c and d.
TEST_F(SearchPage, ScanListsTheReportsWithAMatch) {
    WriteSibling("a.srp", "Vendor=Acme");
    WriteSibling("b.srp", "Vendor=Other");
    {
        // Our own reports are searched too (a nightly report folder).
        report::TReportDocument own;
        // A report in this program's own format: a Hardware category with one property child,
        // saved as c.trp next to the sibling files.
        report::TTreeNode* c =
            report::AddNode(own.Tree, nullptr, report::kCategoryHardware, 0, "Hardware", 0);
        report::AddNode(own.Tree, c, 11, 0, "Vendor=Acme Ltd", 10);
        ASSERT_TRUE(report::SaveReport(own, Path("scan") + "/c.trp", true));
    }
    WriteSibling("d.SRP", "Vendor=ACME Inc.");
    std::ofstream(Root_ / "scan" / "notes.txt") << "Acme";

    Scan("acme");
    // Found 3: b.srp holds "Other"; the lower-case "acme" matches "Acme" and "ACME", and the
    // upper-case .SRP extension is still scanned.
    EXPECT_EQ(Form_->StatusText(), "Scanned: 4, Found: 3");
    QStringList names = Names();
    // Sorted before comparing, so the check does not depend on the order in which hits arrive.
    names.sort();
    EXPECT_EQ(names, QStringList({"a.srp", "c.trp", "d.SRP"}));
    EXPECT_EQ(Start().text(), "Start");
    EXPECT_TRUE(Start().isEnabled());
    EXPECT_FALSE(Form_->SearchPage().Scanning());
    // The search folder is kept with a trailing slash.
    EXPECT_EQ(Form_->SearchPage().SearchFolder().toStdString(), Path("scan") + "/");
    EXPECT_FALSE(List().topLevelItem(0)->text(1).isEmpty());

    // Opening a result shows it on the report page.
    List().setCurrentItem(List().findItems("d.SRP", Qt::MatchExactly).front());
    // The open action works on the current item, so d.SRP is set current first.
    ListItem("PMI_Search_Open").trigger();
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), Path("scan") + "/d.SRP");
    EXPECT_TRUE(Messages_.Take().empty());

    // A new start clears the list first.
    Form_->ActivatePage(ui::TFormMain::TPage::Search);
    EXPECT_TRUE(Form_->StatusText().isEmpty()); // leaving the report page cleared it
    // No file matches, so a count of 0 shows that the earlier rows were removed; Scanned stays 4.
    Scan("nothing like it");
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_EQ(Form_->StatusText(), "Scanned: 4, Found: 0");
}

TEST_F(SearchPage, AnEmptyFolderListsNothingAndStartStaysUsable) {
    Scan("Acme");
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_TRUE(Messages_.Take().empty());
    EXPECT_EQ(Start().text(), "Start");
    EXPECT_TRUE(Start().isEnabled());
}

TEST_F(SearchPage, StopEndsTheScanAndSaysSo) {
    // A thousand files keep the scan running long enough for the Stop click to land during it.
    for (int i = 0; i < 1000; ++i)
        WriteSibling("r" + std::to_string(i) + ".srp", "Vendor=Acme");
    Child<QLineEdit>("EditSearchDirectory").setText(QString::fromStdString(Path("scan")));
    // The errors search needs no text, so the text edit is disabled and Start is offered with only
    // a folder.
    Child<QRadioButton>("RBErrors").click();
    EXPECT_FALSE(Child<QLineEdit>("EditText").isEnabled());
    QSignalSpy finished(&Form_->SearchPage(), &ui::TSearchPage::SearchFinished);
    Start().click();
    EXPECT_EQ(Start().text(), "Stop");
    EXPECT_TRUE(Form_->SearchPage().Scanning());
    // Edits while scanning leave the Stop button alone.
    Child<QLineEdit>("EditSearchDirectory").setText("");
    EXPECT_TRUE(Start().isEnabled());
    Start().click();
    ASSERT_TRUE(finished.wait(10000));
    const QString status = Form_->StatusText();
    EXPECT_TRUE(status.startsWith("Scanned: ")) << status.toStdString();
    // Only the prefix and suffix are checked, because how many files were scanned before the stop
    // varies.
    EXPECT_TRUE(status.endsWith(", Found: 0, Search canceled")) << status.toStdString();
    EXPECT_EQ(Start().text(), "Start");
    EXPECT_FALSE(Form_->SearchPage().Scanning());
}

TEST_F(SearchPage, ClosingTheWindowDuringAScanEndsTheScanFirst) {
    for (int i = 0; i < 1000; ++i)
        WriteSibling("r" + std::to_string(i) + ".srp", "Vendor=Acme");
    Child<QLineEdit>("EditSearchDirectory").setText(QString::fromStdString(Path("scan")));
    Child<QLineEdit>("EditText").setText("Acme");
    Start().click();
    ASSERT_TRUE(Form_->SearchPage().Scanning());
    QApplication::processEvents(); // some hits arrive
    // The window is closed while the scan thread still runs; the test passes when nothing crashes.
    Form_->close();
    Form_.reset(); // waits for the thread; its late hits find no list
    // Delivers any events the thread queued before it ended, after the list is gone.
    QApplication::processEvents();
    SUCCEED();
}

TEST_F(SearchPage, CopyPutsTheSelectedFilesOnTheClipboard) {
    // Four files, all matching; the first three rows are then selected.
    for (const char* name : {"one.srp", "two.srp", "three.srp", "four.srp"})
        WriteSibling(name, "Vendor=Acme");
    Scan("Acme");
    ASSERT_EQ(List().topLevelItemCount(), 4);
    for (int i = 0; i < 3; ++i)
        List().topLevelItem(i)->setSelected(true);
    ListItem("PMI_Search_CopyToClipboard").trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QUrl::fromLocalFile(QString::fromStdString(Path("scan")) + "/" +
                                        List().topLevelItem(i)->text(0))
                        .toString();
    QStringList urls;
    for (const QUrl& url : data->urls())
        urls << url.toString();
    EXPECT_EQ(urls, expected);
    // Besides the URL list, the clipboard holds "copy" followed by one file URL per line, in row
    // order.
    EXPECT_EQ(QString::fromUtf8(data->data("x-special/gnome-copied-files")),
              "copy\n" + expected.join('\n'));
}

TEST_F(SearchPage, HeaderClicksSortByNameOrDate) {
    // Ages: pc10 newest, pc2 oldest.
    const std::vector<std::pair<std::string, int>> files = {
        {"pc2.srp", 30}, {"pc10.srp", 1}, {"pc1.srp", 20}};
    for (const auto& [name, hours] : files) {
        WriteSibling(name, "Vendor=Acme");
        SetAge(name, hours);
    }
    Scan("Acme");
    QHeaderView& header = *List().header();
    // The first click on the date column sorts newest first; a second click reverses it.
    emit header.sectionClicked(1);
    EXPECT_EQ(Names(), QStringList({"pc10.srp", "pc1.srp", "pc2.srp"})); // newest first
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    emit header.sectionClicked(1);
    EXPECT_EQ(Names(), QStringList({"pc2.srp", "pc1.srp", "pc10.srp"}));
    // The first click on the name column sorts ascending, with digit runs compared by value, so
    // pc2 comes before pc10.
    emit header.sectionClicked(0);
    EXPECT_EQ(Names(), QStringList({"pc1.srp", "pc2.srp", "pc10.srp"})); // digits by value
    EXPECT_EQ(header.sortIndicatorSection(), 0);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    emit header.sectionClicked(0);
    EXPECT_EQ(Names(), QStringList({"pc10.srp", "pc2.srp", "pc1.srp"}));
}

TEST_F(SearchPage, DateRangeKeepsOnlyFilesChangedInsideIt) {
    WriteSibling("old.srp", "Vendor=Acme");
    SetAge("old.srp", 30);
    WriteSibling("new.srp", "Vendor=Acme");
    SetAge("new.srp", 1);
    WriteSibling("future.srp", "Vendor=Acme");
    // -5 hours sets the time five hours ahead, which is after the range's end.
    SetAge("future.srp", -5);
    QCheckBox& range = Child<QCheckBox>("CheckBoxDateRange");
    auto& start = Child<QDateTimeEdit>("DateTimePickerStart");
    auto& end = Child<QDateTimeEdit>("DateTimePickerEnd");
    EXPECT_FALSE(start.isEnabled());
    range.setChecked(true);
    EXPECT_TRUE(start.isEnabled());
    // The range runs from 10 hours ago to now: only new.srp (1 hour old) lies inside; old.srp (30
    // hours) and future.srp do not.
    start.setDateTime(QDateTime::currentDateTime().addSecs(-10 * 3600));
    end.setDateTime(QDateTime::currentDateTime());
    Scan("Acme");
    EXPECT_EQ(Names(), QStringList({"new.srp"}));
    // Files outside the range are not counted as scanned either.
    EXPECT_EQ(Form_->StatusText(), "Scanned: 1, Found: 1");
    // Without the range, the same scan finds all three.
    range.setChecked(false);
    Scan("Acme");
    EXPECT_EQ(List().topLevelItemCount(), 3);
}

TEST(NaturalCompare, DigitRunsCompareByValue) {
    struct TCase {
        const char* A;
        const char* B;
        int Sign;
    };
    // pc010 beats pc9 because 10 > 9; pc007 equals pc7 because leading zeros do not change the
    // value; case is ignored; a prefix sorts first; after equal digit runs the letters decide.
    for (const TCase& c : std::vector<TCase>{{"pc2", "pc10", -1},
                                             {"pc010", "pc9", 1},
                                             {"pc007", "pc7", 0},
                                             {"PC2", "pc2", 0},
                                             {"a", "ab", -1},
                                             {"report 3b", "report 3a", 1}}) {
        const int result = ui::NaturalCompare(c.A, c.B);
        // Only the sign of the result is checked, so any magnitude passes.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.A << " vs " << c.B;
    }
}

TEST_F(SearchPage, StartIsOfferedOnlyWithSomethingToLookFor) {
    QLineEdit& folder = Child<QLineEdit>("EditSearchDirectory");
    QLineEdit& text = Child<QLineEdit>("EditText");
    // Start needs a folder and, for a text search, a text; the warnings search needs only the
    // folder.
    EXPECT_FALSE(Start().isEnabled());
    folder.setText(QString::fromStdString(Path("scan")));
    EXPECT_FALSE(Start().isEnabled()); // a text search without a text
    Child<QRadioButton>("RBWarnings").click();
    EXPECT_TRUE(Start().isEnabled());
    Child<QRadioButton>("RBText").click();
    EXPECT_TRUE(text.isEnabled());
    EXPECT_FALSE(Start().isEnabled());
    text.setText("x");
    EXPECT_TRUE(Start().isEnabled());
    folder.setText("");
    EXPECT_FALSE(Start().isEnabled());

    // A folder that does not exist is named, and nothing is started.
    folder.setText(QString::fromStdString(Path("nowhere")));
    // The nonexistent folder is named in an error, no scan starts, and Start is left disabled.
    Start().click();
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"E: Directory '" + Path("nowhere") + "' not found"});
    EXPECT_FALSE(Form_->SearchPage().Scanning());
    EXPECT_FALSE(Start().isEnabled());
}

// Reaching the text choice by the keyboard (Tab, a mnemonic) chooses it, as a click does: the
// text edit opens for typing and Start follows the text.
TEST_F(SearchPage, TheTextChoiceIsChosenWhenItGetsTheFocus) {
    // The window is shown and made active so the radio button can really take the focus.
    Form_->show();
    QApplication::setActiveWindow(Form_.get());
    Form_->ActivatePage(ui::TFormMain::TPage::Search);
    Child<QLineEdit>("EditSearchDirectory").setText(QString::fromStdString(Path("scan")));
    QRadioButton& text = Child<QRadioButton>("RBText");
    Child<QRadioButton>("RBErrors").click();
    ASSERT_FALSE(text.isChecked());
    EXPECT_TRUE(Start().isEnabled());
    // TabFocusReason stands for reaching the button by the keyboard; processEvents delivers the
    // focus change.
    text.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(text.isChecked());
    EXPECT_TRUE(Child<QLineEdit>("EditText").isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("EditText").hasFocus());
    EXPECT_FALSE(Start().isEnabled()); // no text yet
}

TEST(FormSearchDialog, StartNeedsATextOnlyForTheTextSearch) {
    // The dialog is used on its own, so only a GUI application is needed, not the main window.
    EnsureGuiApplication();
    ui::TFormSearch dialog;
    // The text search is the default, so an empty text keeps Start disabled.
    EXPECT_TRUE(dialog.RBText().isChecked());
    EXPECT_FALSE(dialog.BtnStart().isEnabled());
    dialog.EditText().setText("CPU");
    EXPECT_TRUE(dialog.BtnStart().isEnabled());
    EXPECT_EQ(dialog.Kind(), report::TSearchKind::Text);
    EXPECT_EQ(dialog.Text(), "CPU");
    dialog.EditText().clear();
    dialog.RBErrors().click();
    EXPECT_FALSE(dialog.EditText().isEnabled());
    EXPECT_TRUE(dialog.BtnStart().isEnabled());
    EXPECT_EQ(dialog.Kind(), report::TSearchKind::Errors);
    dialog.RBText().click();
    EXPECT_FALSE(dialog.BtnStart().isEnabled());
    // Start is enabled by hand to show that clicking it accepts the dialog.
    dialog.BtnStart().setEnabled(true);
    dialog.BtnStart().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
