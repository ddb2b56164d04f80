// The report page of the main window: opening, comparing, stepping through differences, the
// in-report search, the context menu and dropped files.
#include "FormMainTest.h"

#include "report/ReportFile.h"
#include "ui/report/ExtTreeView.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <iterator>

using namespace ostero;
using report::AddNode;
using report::TTreeNode;
namespace fs = std::filesystem;

namespace {

// Adds lookups and report helpers on top of the form fixture. Open and Compare push the file name
// onto Answers_ and then click the button. A click with nothing pushed, or with an empty name, is
// what these tests treat as a cancelled dialog.
class FormMainReport : public guitest::FormMainFixture {
protected:
    // Searches every widget below the form by object name. A missing name is recorded as a test
    // failure that carries the name.
    QToolButton& Button(const char* name) {
        auto* button = Form_->findChild<QToolButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // Looks first among the menu's children, then falls back to the menu's action list, since an
    // action added to a QMenu need not be parented by it. If several listed actions share the
    // name, the last one wins.
    QAction& Item(const char* name) {
        auto* action = Form_->PopupMenu().findChild<QAction*>(name);
        if (action == nullptr) {
            for (QAction* a : Form_->PopupMenu().actions()) {
                if (a->objectName() == name)
                    action = a;
            }
        }
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    ui::TExtTreeView& View() { return Form_->ReportView(); }
    // Compares the selection across steps by its text rather than by node.
    QString Selected() { return View().SelectedText(); }

    // Hardware > CPUs with two properties, and Errors with two entries of image code 110.
    // `changed` turns "Present" to "No" and drops "Cores".
    std::string WriteReport(const std::string& name, bool changed = false) {
        // Builds the document in memory and writes it with SaveReport. With `changed` false and
        // true, the two files differ in exactly the Present value and the Cores line, which gives
        // the comparison tests their differences.
        report::TReportDocument doc;
        TTreeNode* c =
            AddNode(doc.Tree, nullptr, report::kCategoryHardware, 0, "Hardwaredevices", 0);
        c = AddNode(doc.Tree, c, 3, 0, "CPUs", 1);
        c = AddNode(doc.Tree, c, 11, 0, changed ? "Present=No" : "Present=Yes", 10);
        if (!changed)
            c = AddNode(doc.Tree, c, 11, 0, "Cores=8", 10);
        c = AddNode(doc.Tree, c, 3, 0, "Disks", 1);
        c = AddNode(doc.Tree, c, 110, 0, "SMART=Failing", 10);
        c = AddNode(doc.Tree, c, 110, 0, "Spare=Low", 10);
        c = AddNode(doc.Tree, c, 38, 0, "Temperature=High", 10);
        const std::string file = Path(name);
        EXPECT_TRUE(report::SaveReport(doc, file, true));
        return file;
    }

    void Open(const std::string& file) {
        Answers_.push_back(file);
        Button("ImageButtonOpenReport").click();
    }
    void Compare(const std::string& file) {
        Answers_.push_back(file);
        Button("ImageButtonReportCompare").click();
    }
    // Two sections for a single report (name and Value) and three in compare mode (name, Old
    // value, New value).
    int Columns() { return View().TreeView().header()->count(); }
};

TEST_F(FormMainReport, OpenThroughTheDialogShowsTheReport) {
    const std::string file = WriteReport("pc 01.trp");
    EXPECT_FALSE(Button("ImageButtonSearch").isEnabled());
    EXPECT_FALSE(Button("ImageButtonReportCompare").isEnabled());
    // The difference buttons stay hidden until a comparison runs.
    EXPECT_FALSE(Button("ImageButtonPreviousDiff").isVisibleTo(Form_.get()));

    Open(file);
    // Take drains what was collected, so every later check sees only what the last action
    // produced.
    EXPECT_TRUE(Messages_.Take().empty());
    EXPECT_EQ(View().Tree().TopCount(), 1u);
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), file);
    // The title carries only the file name, space included, not the folder.
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [pc 01.trp]");
    EXPECT_TRUE(Button("ImageButtonSearch").isEnabled());
    EXPECT_TRUE(Button("ImageButtonReportCompare").isEnabled());
    EXPECT_TRUE(Button("ImageButtonReportSave").isVisibleTo(Form_.get()));
    // Find next stays disabled until a search has found something.
    EXPECT_FALSE(Button("ImageButtonSearchNext").isEnabled());
    EXPECT_EQ(Columns(), 2);
    // The only top-level node is opened one level.
    EXPECT_TRUE(View().TreeView().isExpanded(View().Model().IndexOf(View().Tree().First())));
    // The documents folder has no report folder, so the dialog starts there.
    ASSERT_EQ(DialogFolders_.size(), 1u);
    // Here the expected folder ends in a slash, while the report folder in the next test does not.
    EXPECT_EQ(DialogFolders_[0], (Root_ / "Documents").string() + "/");
    EXPECT_EQ(DialogFilter_, "Taveric Report (*.trp);;Sobrane Report (*.srp);;All Files (*)");

    // A cancelled dialog leaves the shown report and its name alone.
    Button("ImageButtonOpenReport").click();
    EXPECT_EQ(View().Tree().TopCount(), 1u);
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), file);
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [pc 01.trp]");

    // Runs only when the variable is set. Expanding everything and processing events lets the
    // layout settle before the window is grabbed into the given file.
    if (const char* shot = std::getenv("OSTERO_SCREENSHOT")) {
        Form_->resize(900, 520);
        Form_->show();
        View().TreeView().expandAll();
        QApplication::processEvents();
        Form_->grab().save(QString::fromLocal8Bit(shot));
    }
}

// The folder exists before MakeForm builds the form. OpenDialogFolder then reports the same folder
// the dialog was given.
TEST_F(FormMainReport, DialogStartsInTheReportFolderOfTheDocumentsWhenThereIsOne) {
    fs::create_directories(Root_ / "Documents" / "Taveric Reports");
    auto form = MakeForm();
    form->ReportPage().OpenReport();
    ASSERT_EQ(DialogFolders_.size(), 1u);
    EXPECT_EQ(DialogFolders_[0], (Root_ / "Documents" / "Taveric Reports").string());
    EXPECT_EQ(form->OpenDialogFolder().toStdString(), DialogFolders_[0]);
}

// With no Documents folder, the start folder falls back to the home directory that Qt reports.
TEST_F(FormMainReport, DialogStartsAtHomeWithoutADocumentsFolder) {
    fs::remove_all(Root_ / "Documents");
    auto form = MakeForm();
    form->ReportPage().OpenReport();
    ASSERT_EQ(DialogFolders_.size(), 1u);
    EXPECT_EQ(DialogFolders_[0], QDir::homePath().toStdString());
}

TEST_F(FormMainReport, FailedLoadsNameTheFileAndKeepThePreviousName) {
    const std::string good = WriteReport("good.trp");
    // These two byte strings are taken only as inputs; the expected messages below are what each
    // one produces.
    std::ofstream(Path("damaged.trp"), std::ios::binary) << std::string("\4TR", 3);
    std::ofstream(Path("newer.trp"), std::ios::binary)
        << std::string("\4TRPT\2", 6) + std::string(15, '\0');
    Open(good);
    struct TCase {
        std::string File;
        std::string Message;
        bool Cleared; // the loader ran and left the view empty
    };
    const std::vector<TCase> cases = {
        {Path("missing.trp"), "E: File '" + Path("missing.trp") + "' not found", false},
        {Path("damaged.trp"),
         "E: File '" + Path("damaged.trp") +
             "' is not a valid report file, or the file is damaged!",
         true},
        {Path("newer.trp"),
         "E: File '" + Path("newer.trp") +
             "' is a new file format. You have to update the program to read this file.",
         true},
    };
    // Every case starts from good.trp shown and the messages drained. Then only the failing open
    // is judged.
    for (const TCase& c : cases) {
        Open(good);
        Messages_.Take();
        Open(c.File);
        EXPECT_EQ(Messages_.Take(), std::vector<std::string>{c.Message}) << c.File;
        // In all three cases the page keeps the earlier file name, even where the view was
        // cleared.
        EXPECT_EQ(Form_->ReportPage().ReportFileName(), good) << c.File;
        // The missing file is refused before any loading, so good.trp stays on screen. The other
        // two ran the loader and left the view empty.
        EXPECT_EQ(View().Tree().TopCount() == 0, c.Cleared) << c.File;
        EXPECT_EQ(Button("ImageButtonSearch").isEnabled(), !c.Cleared) << c.File;
        EXPECT_EQ(Button("ImageButtonReportCompare").isEnabled(), !c.Cleared) << c.File;
        // A cleared view also disables Search and Compare and drops the bracketed name from the
        // title, even though ReportFileName still holds good.trp.
        EXPECT_EQ(Form_->windowTitle().toStdString(),
                  c.Cleared ? "Taveric Ostero" : "Taveric Ostero [good.trp]")
            << c.File;
    }
}

TEST_F(FormMainReport, ComparingWithItselfFindsNoDifferences) {
    const std::string file = WriteReport("a.trp");
    Open(file);
    Compare(file);
    // Comparing a file with itself still enters compare mode; the only sign of the result is this
    // message.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"E: No differences found!"});
    EXPECT_TRUE(View().CompareMode());
    EXPECT_EQ(Columns(), 3);
    const QAbstractItemModel& model = View().Model();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Old value");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "New value");
    // The value column keeps a width of 250 in compare mode, and again after leaving it.
    EXPECT_EQ(View().TreeView().header()->sectionSize(1), 250);
    EXPECT_EQ(View().Selected(), View().Tree().First());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [a.trp : a.trp]");
    EXPECT_TRUE(Button("ImageButtonNextDiff").isVisibleTo(Form_.get()));
    // Both difference buttons show while comparing. With no differences, both stay disabled.
    EXPECT_FALSE(Button("ImageButtonNextDiff").isEnabled());
    EXPECT_TRUE(Button("ImageButtonPreviousDiff").isVisibleTo(Form_.get()));
    EXPECT_FALSE(Button("ImageButtonPreviousDiff").isEnabled());
    // While comparing, Save is hidden and Compare is disabled, so a comparison cannot be stacked
    // on another.
    EXPECT_FALSE(Button("ImageButtonReportSave").isVisibleTo(Form_.get()));
    EXPECT_FALSE(Button("ImageButtonReportCompare").isEnabled());
    EXPECT_TRUE(Form_->StatusText().isEmpty());
}

TEST_F(FormMainReport, DifferencesAreSteppedBothWaysUntilTheEnds) {
    const std::string a = WriteReport("a.trp");
    const std::string b = WriteReport("b.trp", true);
    Open(a);
    Compare(b);
    EXPECT_TRUE(Messages_.Take().empty());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [a.trp : b.trp]");
    ASSERT_TRUE(Button("ImageButtonNextDiff").isEnabled());
    const QString first = Selected();
    EXPECT_FALSE(first.isEmpty());

    // The context menu mirrors the difference buttons while comparing.
    Form_->UpdatePopupMenu();
    // At the start the selection sits on the first difference. Next is offered and Previous is
    // not.
    EXPECT_TRUE(Item("PMI_NextDiff").isVisible());
    EXPECT_TRUE(Item("PMI_NextDiff").isEnabled());
    EXPECT_TRUE(Item("PMI_PreviousDiff").isVisible());
    EXPECT_FALSE(Item("PMI_PreviousDiff").isEnabled());

    // The caps stop a button that never disables from hanging the test. The second loop goes on
    // counting from where the first stopped, up to 40.
    int steps = 0;
    while (Button("ImageButtonNextDiff").isEnabled() && steps < 20) {
        Item("PMI_NextDiff").trigger(); // F8
        ++steps;
    }
    EXPECT_GE(steps, 2);
    // Reaching the end produces one message, not one per extra step.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"I: No more differences found!"});
    EXPECT_TRUE(Button("ImageButtonPreviousDiff").isEnabled());

    const QString last = Selected();
    Button("ImageButtonPreviousDiff").click();
    EXPECT_NE(Selected(), last);
    EXPECT_TRUE(Button("ImageButtonNextDiff").isEnabled());
    while (Button("ImageButtonPreviousDiff").isEnabled() && steps < 40) {
        Button("ImageButtonPreviousDiff").click();
        ++steps;
    }
    // Stepping back ends on the same node where stepping forward began.
    EXPECT_EQ(Selected(), first);
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"I: No previous differences found"});

    // A cancelled open dialog keeps the comparison; opening a file ends it.
    Button("ImageButtonOpenReport").click();
    EXPECT_TRUE(View().CompareMode());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [a.trp : b.trp]");
    // Opening a file ends the comparison and restores the two-column layout with its Value header.
    Open(b);
    EXPECT_FALSE(View().CompareMode());
    EXPECT_EQ(Columns(), 2);
    EXPECT_EQ(View().Model().headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(View().TreeView().header()->sectionSize(1), 250);
    EXPECT_FALSE(Button("ImageButtonNextDiff").isVisibleTo(Form_.get()));
    EXPECT_FALSE(Button("ImageButtonPreviousDiff").isVisibleTo(Form_.get()));
    EXPECT_TRUE(Button("ImageButtonReportSave").isVisibleTo(Form_.get()));
    EXPECT_TRUE(Button("ImageButtonReportCompare").isEnabled());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [b.trp]");
    Form_->UpdatePopupMenu();
    EXPECT_FALSE(Item("PMI_NextDiff").isVisible());
}

TEST_F(FormMainReport, CompareFailuresLeaveTheStatusEmpty) {
    Open(WriteReport("a.trp"));
    // A missing second file gives only the not-found error and leaves compare mode off.
    Compare(Path("gone.trp"));
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"E: File '" + Path("gone.trp") + "' not found"});
    EXPECT_TRUE(Form_->StatusText().isEmpty());
    EXPECT_FALSE(View().CompareMode());
    // An empty answer counts as a cancel. It gives no message and leaves Compare usable.
    Compare(""); // cancelled
    EXPECT_TRUE(Messages_.Take().empty());
    EXPECT_TRUE(Button("ImageButtonReportCompare").isEnabled());
}

TEST_F(FormMainReport, InReportSearchesAndFindNext) {
    Open(WriteReport("a.trp"));
    ui::TSearchRequest request;
    // The stub copies `request`, which it captures by reference. Each assignment below changes
    // what the next search asks for, whether it comes from the menu item or the Search button.
    Form_->SetSearchDialog([&](QWidget*, ui::TSearchRequest& out) {
        out = request;
        return true;
    });
    using Kind = report::TSearchKind;

    // No entry of the error set: the second try with 110 finds both, and F3 continues with it.
    request = {Kind::Errors, {}};
    Item("PMI_FindText").trigger();
    EXPECT_EQ(Selected(), "SMART=Failing");
    // A hit leaves the page in the mode of that search, and Find next continues in it. Running off
    // the end resets the mode to None and disables the button.
    EXPECT_EQ(Form_->ReportPage().InReportSearchMode(), ui::TReportPage::TInReportSearch::Errors);
    ASSERT_TRUE(Button("ImageButtonSearchNext").isEnabled());
    Item("PMI_FindNext").trigger();
    EXPECT_EQ(Selected(), "Spare=Low");
    Item("PMI_FindNext").trigger();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"I: No more error entrys found"});
    EXPECT_FALSE(Button("ImageButtonSearchNext").isEnabled());
    EXPECT_EQ(Form_->ReportPage().InReportSearchMode(), ui::TReportPage::TInReportSearch::None);

    request = {Kind::Warnings, {}};
    Button("ImageButtonSearch").click();
    EXPECT_EQ(Selected(), "Temperature=High");
    Button("ImageButtonSearchNext").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"I: No more warnings found"});
    // With nothing left to continue, Find next only disables itself.
    Form_->ReportPage().FindNext();
    EXPECT_TRUE(Messages_.Take().empty());

    // The lowercase "pu" occurs in no node text. It matches "CPUs", so text search ignores case.
    request = {Kind::Text, "pu"};
    Button("ImageButtonSearch").click();
    EXPECT_EQ(Selected(), "CPUs");
    Button("ImageButtonSearchNext").click();
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"I: Cannot find another occurrence of the text"});
    request = {Kind::Text, "nowhere"};
    Button("ImageButtonSearch").click();
    // A search that finds nothing names the text it looked for and leaves Find next disabled.
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"I: Cannot find text 'nowhere'"});
    EXPECT_FALSE(Button("ImageButtonSearchNext").isEnabled());
}

TEST_F(FormMainReport, CopyItemFollowsTheSelection) {
    Open(WriteReport("a.trp"));
    // With nothing selected, the copy item keeps its generic caption and is disabled, and so is
    // Expand.
    View().SetSelected(nullptr);
    Form_->UpdatePopupMenu();
    EXPECT_EQ(Item("PMI_CopyToClipboard").text(), "Copy to clipboard");
    EXPECT_FALSE(Item("PMI_CopyToClipboard").isEnabled());
    EXPECT_FALSE(Item("PMI_Expand").isEnabled());
    EXPECT_EQ(Item("PMI_CopyToClipboard").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

    // First() is Hardwaredevices, and CPUs is its first child. The selection below is Present=Yes,
    // the first child of CPUs.
    TTreeNode* cpus = View().Tree().First()->FirstChild();
    View().SetSelected(cpus->FirstChild());
    // The caption follows the selection without another UpdatePopupMenu call.
    EXPECT_EQ(Item("PMI_CopyToClipboard").text(), "Copy text");
    EXPECT_TRUE(Item("PMI_CopyToClipboard").isEnabled());
    EXPECT_FALSE(Item("PMI_Expand").isEnabled()); // a property has no children
    Item("PMI_CopyToClipboard").trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Present=Yes");

    // Collapse on a property closes its parent with everything below.
    View().TreeView().expand(View().Model().IndexOf(cpus));
    Form_->UpdatePopupMenu();
    EXPECT_TRUE(Item("PMI_Collapse").isEnabled());
    Item("PMI_Collapse").trigger();
    EXPECT_FALSE(View().TreeView().isExpanded(View().Model().IndexOf(cpus)));
}

TEST_F(FormMainReport, DroppedFilesOpenOneAfterAnother) {
    const std::string a = WriteReport("a.trp");
    const std::string b = WriteReport("b.trp", true);
    Form_->ActivatePage(ui::TFormMain::TPage::Search);
    Form_->show();
    QMimeData data;
    // The missing file sits between two good ones. Its error must not stop b.trp from opening
    // after it.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(Path("missing.trp").c_str()),
                  QUrl::fromLocalFile(QString::fromStdString(b))});
    // A drop goes to the widget that accepted the drag on entering.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form_.get(), &drop);
    // A drop switches from the Search page to the report page.
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"E: File '" + Path("missing.trp") + "' not found"});
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), b);
    EXPECT_TRUE(DialogFolders_.empty()); // dropping never asks for a file
}

TEST_F(FormMainReport, CommandLineReportOpensOnTheFirstShowing) {
    const std::string file = WriteReport("pc 02.trp");
    // The path containing a space arrives split into two arguments. The form joins them with a
    // space to find "pc 02.trp".
    std::vector<std::string> args = {Path("pc"), "02.trp"};
    ui::TFormMain form(args, "", Loader_);
    form.SetMessageSink(&Messages_);
    form.show();
    // Lets the work queued by the first show run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(Messages_.Take().empty());
    EXPECT_EQ(form.ReportPage().ReportFileName(), file);
    EXPECT_EQ(form.windowTitle(), "Taveric Ostero [pc 02.trp]");
}

// The context menu's shortcuts follow the page shown, also right after a page switch: the
// rules of another page do not stay applied.
class FormMainReportShortcuts : public FormMainReport,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(FormMainReportShortcuts, WorkWhileTheViewHasTheFocus) {
    Open(WriteReport("a.trp"));
    Compare(WriteReport("b.trp", true));
    Form_->show();
    QApplication::setActiveWindow(Form_.get());
    // When the parameter is true, the popup menu is built on the system information page before
    // returning, so any shortcuts set there would still be in place.
    if (GetParam()) {
        Form_->ActivatePage(ui::TFormMain::TPage::SysInfo);
        Form_->UpdatePopupMenu(); // the menu opened there
        Form_->ActivatePage(ui::TFormMain::TPage::Report);
    }
    QWidget& tree = View().TreeView();
    tree.setFocus();
    QApplication::processEvents();
    // The keys below go to the tree, so they only test the menu's shortcuts if the tree has the
    // focus.
    ASSERT_TRUE(tree.hasFocus());
    const QString first = Selected();
    // F8 steps to the next difference, and F7 steps back to the starting node.
    QTest::keyClick(&tree, Qt::Key_F8);
    EXPECT_NE(Selected(), first);
    EXPECT_TRUE(Button("ImageButtonPreviousDiff").isEnabled());
    QTest::keyClick(&tree, Qt::Key_F7);
    EXPECT_EQ(Selected(), first);

    // Ctrl+C copies the selected node's text.
    QTest::keyClick(&tree, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), first);

    bool asked = false;
    Form_->SetSearchDialog([&](QWidget*, ui::TSearchRequest& request) {
        asked = true;
        request = {report::TSearchKind::Text, "Disks"};
        return true;
    });
    // Ctrl+F opens the stubbed search dialog, and F3 continues the search. "Disks" occurs once, so
    // F3 finds nothing more.
    QTest::keyClick(&tree, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Selected(), "Disks");
    QTest::keyClick(&tree, Qt::Key_F3);
    EXPECT_EQ(Messages_.Take(),
              std::vector<std::string>{"I: Cannot find another occurrence of the text"});
}

// Empty prefix; the two runs are named by whether the system information page was visited first.
INSTANTIATE_TEST_SUITE_P(, FormMainReportShortcuts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AfterTheSystemInformationPage")
                                               : std::string("FromTheStart");
                         });

TEST_F(FormMainReport, ReportButtonAsksForAFileOnlyWhileTheViewIsEmpty) {
    Form_->ActivatePage(ui::TFormMain::TPage::Search);
    Button("ImageButtonReport").click();
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    EXPECT_TRUE(Button("ImageButtonReport").isChecked());
    // With the view empty, clicking the Report button opened the dialog once. DialogFolders_
    // records one start folder per dialog.
    EXPECT_EQ(DialogFolders_.size(), 1u);
    Open(WriteReport("a.trp"));
    DialogFolders_.clear();
    Button("ImageButtonSearchReports").click();
    // On the Search page the title loses the report name.
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero");
    Button("ImageButtonReport").click();
    // Returning while a report is shown asks for nothing and puts the name back in the title.
    EXPECT_TRUE(DialogFolders_.empty());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [a.trp]");
}

TEST_F(FormMainReport, CopyTakesTheChartWhileItIsShown) {
    report::TReportDocument doc;
    TTreeNode* c = AddNode(doc.Tree, nullptr, report::kCategoryHardware, 0, "Hardwaredevices", 0);
    c = AddNode(doc.Tree, c, 11, 0, "Present=Yes", 10);
    TTreeNode* log = AddNode(doc.Tree, c, report::kCategorySensorLog, 0, "Sensorlog", 0);
    doc.Chart.AddSeries("Fan [RPM]");
    // Five points, with x rising in steps of 1/1440 from 45000 and y running from 1200 to 1204.
    for (int i = 0; i < 5; ++i)
        doc.Chart.Series[0].AddPoint(45000 + i / 1440.0, 1200 + i);
    auto object = std::make_unique<report::TChartObject>();
    // The object points at doc.Chart, which stays alive through SaveReport.
    object->Chart = &doc.Chart;
    log->SetObject(std::move(object));
    ASSERT_TRUE(report::SaveReport(doc, Path("chart.trp"), true));
    Form_->show();
    Open(Path("chart.trp"));
    // Selecting this node puts the chart on screen, as ChartShown confirms after events are
    // processed.
    View().SetSelected(View().Tree().Top(1));
    QApplication::processEvents();
    ASSERT_TRUE(View().ChartShown());
    Form_->UpdatePopupMenu();
    // While the chart shows, the copy item is captioned for the chart and puts an image on the
    // clipboard.
    EXPECT_EQ(Item("PMI_CopyToClipboard").text(), "Copy chart");
    QApplication::clipboard()->clear();
    Item("PMI_CopyToClipboard").trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

} // namespace

// Whatever a damaged file gave before its damage is what the page shows: the page, its caption
// and a later reload name that file, not the one shown before.
TEST_F(FormMainReport, APartlyReadFileNamesThePage) {
    const std::string good = WriteReport("good.trp");
    const std::string whole = WriteReport("whole.trp", true);
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string truncated = Path("truncated.trp");
    // The file keeps all but its last five bytes.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() - 5);
    Open(good);
    Open(truncated);
    // Unlike the damaged file in the failed-load cases, here something was read. The page
    // therefore takes the new name instead of keeping good.trp.
    ASSERT_FALSE(View().Tree().Empty()) << "the reader keeps what came before the damage";
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"E: File '" + truncated +
                                                         "' is not a valid report file, or "
                                                         "the file is damaged!"});
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), truncated);
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [truncated.trp]");
}

// Input that arrives while a comparison runs waits until the comparison is done: no window
// event runs inside the merge, on a tree the merge still holds.
TEST_F(FormMainReport, InputDuringAComparisonRunsAfterIt) {
    const std::string a = WriteReport("a.trp");
    const std::string b = WriteReport("b.trp", true);
    const std::string c = WriteReport("c.trp");
    Open(a);
    Form_->show();
    QApplication::processEvents();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(c))});
    // The stub runs while the comparison is starting. The drag entry is sent at once, but the drop
    // is only posted, so it waits in the queue.
    Form_->SetOpenFileDialog([&](QWidget*, const QString&, const QString&) {
        // A file dropped on the window while the dialog closes.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Form_.get(), &enter);
        QCoreApplication::postEvent(
            Form_.get(),
            new QDropEvent(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier));
        return QString::fromStdString(b);
    });
    Button("ImageButtonReportCompare").click();
    // When Compare returns, the posted drop has not run: the comparison of a.trp and b.trp stands
    // and the name is still a.trp.
    EXPECT_TRUE(View().CompareMode());
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [a.trp : b.trp]");
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), a);

    // Processing events now delivers the drop. It opens c.trp, which ends the comparison.
    QApplication::processEvents();
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), c);
    EXPECT_FALSE(View().CompareMode());
}

// Save hands the shown report to the wizard; a report saved and opened through the result link
// is shown on the page.
TEST_F(FormMainReport, SaveWritesTheShownReportAndShowsTheSavedFile) {
    // Save stays disabled until a report is shown.
    EXPECT_FALSE(Button("ImageButtonReportSave").isEnabled());
    const std::string a = WriteReport("a.trp");
    Open(a);
    ASSERT_TRUE(Button("ImageButtonReportSave").isEnabled());
    const std::string saved = Path("saved.trp");
    // The callback drives the export wizard to write saved.trp once the wizard opens.
    guitest::WhenWizardShows(
        [&](ui::TFormExport& wizard) { guitest::SaveThroughWizard(wizard, saved); });
    Button("ImageButtonReportSave").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(Form_->ReportPage().ReportFileName(), saved);
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [saved.trp]");
    report::TReportDocument original;
    // LoadReport returns 0 on success. Equal node counts show that the page holds the saved copy
    // of the same tree.
    ASSERT_EQ(report::LoadReport(original, a, nullptr), 0);
    EXPECT_EQ(View().Tree().Count(), original.Tree.Count());
    // A comparison shows no Save.
    Compare(WriteReport("b.trp", true));
    EXPECT_TRUE(Button("ImageButtonReportSave").isHidden());
}
