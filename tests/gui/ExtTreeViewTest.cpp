/*
 * Exercises the report tree view widget through its item model, its painted viewport and its mouse
 * handling. The `ExtTreeView` fixture writes small report files with a chart into a per-process
 * temporary folder and loads them, so loading, compare mode, the chart pane and chart export go
 * through the real file path. The `ExtTreeViewPointer` fixture instead edits the view's tree
 * directly between `BeginTreeReset` and `EndTreeReset` and shows the view, so row geometry, hints
 * and cursors can be measured in pixels. Screenshots grabbed from the viewport are searched for
 * the solid colours `SolidPicture` gives each picture entry, which tells which pictures were drawn
 * where. Wherever `QAbstractItemModelTester` runs in Fatal mode, any model inconsistency during
 * loading aborts the test.
 */
#include "ui/report/ExtTreeView.h"

#include "ForwardingPlatform.h"
#include "GuiApplication.h"
#include "report/ReportFile.h"
#include "support/platform/Platform.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ostero;
using report::AddNode;
using report::TTreeNode;
namespace fs = std::filesystem;

namespace {

class ExtTreeView : public ::testing::Test {
protected:
    // Widgets need a `QApplication` before they are built, so one is ensured once for the whole
    // suite rather than per test.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        // The folder carries the process id so concurrent test processes never write into each
        // other's files; `SetUp` creates it and `TearDown` deletes it with everything inside.
        Folder_ = fs::temp_directory_path() / ("ostero-view-" + std::to_string(getpid()));
        fs::create_directories(Folder_);
    }
    void TearDown() override { fs::remove_all(Folder_); }

    // A report with a chart; `variant` changes a value to "No" and drops a property.
    std::string WriteReport(const std::string& name, int variant) {
        // Each `AddNode` call is given the node added just before it. The tests read the result
        // back as two top nodes: the category, with CPUs and its properties (Present, Flag, Cores
        // only for variant 0, Homepage) below it, and the Sensorlog node. Variant 1 therefore
        // differs in exactly two places, the Present value and the missing Cores.
        report::TReportDocument doc;
        TTreeNode* c =
            AddNode(doc.Tree, nullptr, report::kCategoryHardware, 0, "Hardwaredevices", 0);
        c = AddNode(doc.Tree, c, 3, 0, "CPUs", 1);
        c = AddNode(doc.Tree, c, 11, 0, variant ? "Present=No" : "Present=Yes", 10);
        c = AddNode(doc.Tree, c, 11, 0, "Flag", 10);
        if (variant == 0)
            c = AddNode(doc.Tree, c, 11, 0, "Cores=8", 10);
        c = AddNode(doc.Tree, c, 16, report::nfLink, "Homepage=https://example.org/", 10);
        TTreeNode* log = AddNode(doc.Tree, c, report::kCategorySensorLog, 0, "Sensorlog", 0);
        doc.Chart.AddSeries("CPU [\xB0"
                            "C]");
        doc.Chart.AddSeries("Fan [RPM]");
        // Both series get five points at the same x values, 1/1440 apart. Series 0 rises from 40
        // to 44; series 1 stays at 1200.
        for (int i = 0; i < 5; ++i) {
            doc.Chart.Series[0].AddPoint(45000 + i / 1440.0, 40 + i);
            doc.Chart.Series[1].AddPoint(45000 + i / 1440.0, 1200);
        }
        // The chart object only holds a pointer to `doc.Chart`, so it is valid only while `doc`
        // lives; the report is saved before this function returns.
        auto object = std::make_unique<report::TChartObject>();
        object->Chart = &doc.Chart;
        log->SetObject(std::move(object));
        const std::string file = (Folder_ / name).string();
        // `EXPECT` rather than `ASSERT`, so the path is still returned; a failed save then shows
        // up again as a failed `LoadReport` in the caller.
        EXPECT_TRUE(report::SaveReport(doc, file, true));
        return file;
    }

    // Recreated for each test in `SetUp`, and every report written by `WriteReport` lands inside
    // it.
    fs::path Folder_;
};

// Pictures of one colour per entry, so that a drawn picture can be found in a screenshot.
QImage SolidPicture(int entry) {
    // The hue advances 37 degrees per entry, wrapping at 360. Because 37 and 360 share no factor,
    // any 360 consecutive entries get distinct colours. For example, entry 73 gives hue 2701 mod
    // 360 = 181, and entry 16 gives 592 mod 360 = 232.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((entry * 37) % 360, 255, 200));
    return image;
}

// Scans the rectangle with both edges included and skips pixels that fall outside the image, so a
// search area may overhang the grab. Colours must match exactly, so a blended or antialiased pixel
// never counts as a hit.
bool ImageHasColorIn(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(ExtTreeView, TheModelReadsTheTreeInPlace) {
    ui::TExtTreeView view;
    QAbstractItemModelTester tester(&view.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(view.LoadReport(WriteReport("a.trp", 0)), 0);
    // Two top rows: the hardware category and the Sensorlog node.
    ASSERT_EQ(view.Model().rowCount(), 2);
    // Every node's index leads back to the node, in tree order.
    size_t count = 0;
    // `NextInTree` walks the whole tree in order. For every node, the index must map back to the
    // same node, and the parent index must map to the node's parent. For top nodes, that means the
    // invalid root index has to agree with their parent.
    for (TTreeNode* node = view.Tree().First(); node; node = node->NextInTree(), ++count) {
        const QModelIndex index = view.Model().IndexOf(node);
        EXPECT_EQ(view.Model().Node(index), node);
        EXPECT_EQ(view.Model().Node(view.Model().parent(index)), node->Parent());
    }
    // Matching the tree's own count proves the walk reached every node once.
    EXPECT_EQ(count, view.Tree().Count());
    // CPUs is the first child of the first top row. Column 1 of its first child holds Present's
    // value, shown without the name and the `=`.
    const QModelIndex cpus = view.Model().index(0, 0, view.Model().index(0, 0));
    EXPECT_EQ(view.Model().data(view.Model().index(0, 1, cpus)).toString(), "Yes");

    // `Child(1)` under CPUs is Flag, whose text has no `=` of its own.
    view.SetSelected(view.Tree().First()->Child(0)->Child(1));
    EXPECT_EQ(view.SelectedText(), "Flag=") << "a property without value ends with =";
}

TEST_F(ExtTreeView, CompareModeShowsOldAndNewValuesAndStepsThroughDifferences) {
    ui::TExtTreeView view;
    QAbstractItemModelTester tester(&view.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Pictures are set so that drawn icons carry the colours `ImageHasColorIn` looks for below.
    view.SetImages(SolidPicture);
    view.SetStateImages(SolidPicture);
    view.resize(800, 400);
    view.show();
    ASSERT_EQ(view.LoadReport(WriteReport("a.trp", 0)), 0);
    // The second report is variant 1, so Present changes from Yes to No and Cores exists only on
    // the old side.
    ASSERT_EQ(view.LoadCompareReport(WriteReport("b.trp", 1)), 0);
    EXPECT_TRUE(view.CompareMode());
    ASSERT_EQ(view.Model().columnCount(), 3);
    EXPECT_EQ(view.Model().headerData(1, Qt::Horizontal).toString(), "Old value");
    EXPECT_EQ(view.Model().headerData(2, Qt::Horizontal).toString(), "New value");

    TTreeNode* present = view.Tree().First()->Child(0)->Child(0);
    const QModelIndex index = view.Model().IndexOf(present);
    EXPECT_EQ(view.Model().data(index.siblingAtColumn(1)).toString(), "Yes");
    EXPECT_EQ(view.Model().data(index.siblingAtColumn(2)).toString(), "No");

    // With no selection, stepping starts before the first node in tree order.
    view.SetSelected(nullptr);
    // There are exactly two differences: the changed Present value, then the Cores property
    // missing from the new report. A third forward step finds nothing and returns false.
    ASSERT_TRUE(view.NextDifference());
    EXPECT_EQ(view.Selected(), present);
    ASSERT_TRUE(view.NextDifference());
    EXPECT_EQ(view.Selected()->Text(), "Cores");
    EXPECT_FALSE(view.NextDifference());
    // Stepping back from Cores lands on Present again.
    ASSERT_TRUE(view.PreviousDifference());
    EXPECT_EQ(view.Selected(), present);

    // The old value Yes shows as its picture (icon 74, entry 73), the new one as text.
    view.TreeView().expandAll();
    // Expanding and processing events lets the layout and paint settle before the viewport is
    // grabbed.
    QApplication::processEvents();
    const QImage shot = view.TreeView().viewport()->grab().toImage();
    const QRect row = view.TreeView().visualRect(index);
    const int valueLeft = view.TreeView().header()->sectionViewportPosition(1);
    const int newLeft = view.TreeView().header()->sectionViewportPosition(2);
    // The first 30 pixels of the old-value column must show entry 73's colour. The 200 pixels of
    // the new-value column must not show it, because there the value is drawn as text.
    EXPECT_TRUE(ImageHasColorIn(shot, QRect(valueLeft, row.top(), 30, row.height()),
                                SolidPicture(73).pixelColor(0, 0)));
    EXPECT_FALSE(ImageHasColorIn(shot, QRect(newLeft, row.top(), 200, row.height()),
                                 SolidPicture(73).pixelColor(0, 0)));

    // Leaving the comparison: the tree goes, then the third column.
    view.ClearReport();
    // After leaving compare mode, only the name and value columns remain.
    view.SetCompareMode(false);
    EXPECT_EQ(view.Model().columnCount(), 2);
}

TEST_F(ExtTreeView, TheChartPaneOpensForChartNodesWithTwoThirdsOfTheHeight) {
    ui::TExtTreeView view;
    view.resize(600, 600);
    view.show();
    ASSERT_EQ(view.LoadReport(WriteReport("a.trp", 0)), 0);
    QApplication::processEvents();
    // The second top node is Sensorlog, the node that `WriteReport` gave the chart object.
    TTreeNode* log = view.Tree().Top(1);
    ASSERT_NE(log->ChartObject(), nullptr);
    view.SetSelected(log);
    QApplication::processEvents();
    EXPECT_TRUE(view.ChartShown());
    // 600 / 3 * 2 = 400 pixels, within 3 pixels.
    EXPECT_NEAR(view.ChartPaneHeight(), 600 / 3 * 2, 3);

    // It keeps its share when the view is resized.
    view.resize(600, 300);
    QApplication::processEvents();
    // After the window shrinks to 300 pixels high, two thirds gives 200.
    EXPECT_NEAR(view.ChartPaneHeight(), 200, 3);

    // A click on a line node switches its line off.
    TTreeNode* line = log->Child(0);
    ASSERT_TRUE(line->ChartLine()->Active);
    // The log node is expanded so that its line row has a visible rectangle to click.
    view.TreeView().expand(view.Model().IndexOf(log));
    QApplication::processEvents();
    const QRect rect = view.TreeView().visualRect(view.Model().IndexOf(line));
    QTest::mouseClick(view.TreeView().viewport(), Qt::LeftButton, {}, rect.center());
    // The click turns off both the node's line and series 0 of the view's document, so both refer
    // to the same series state.
    EXPECT_FALSE(line->ChartLine()->Active);
    EXPECT_FALSE(view.Document().Chart.Series[0].Active);

    // A group without object closes it.
    view.SetSelected(view.Tree().First());
    EXPECT_FALSE(view.ChartShown());
}

TEST_F(ExtTreeView, TheChartGoesToTheClipboardAndIntoAMetafile) {
    ui::TExtTreeView view;
    // Before any report is loaded there is no chart, so neither the clipboard data nor the
    // metafile can be produced.
    EXPECT_EQ(view.ChartMimeData(), nullptr) << "no chart, nothing to copy";
    EXPECT_FALSE(view.SaveChartMetafile((Folder_ / "none.emf").string()));
    ASSERT_EQ(view.LoadReport(WriteReport("a.trp", 0)), 0);
    std::unique_ptr<QMimeData> data(view.ChartMimeData());
    ASSERT_NE(data, nullptr);
    const QByteArray emf = data->data("image/x-emf");
    // The data must be longer than 88 bytes, so the four bytes read at offset 40 lie inside it.
    ASSERT_GT(emf.size(), 88);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF", 4)) << "the metafile signature";
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    // The PNG size does not depend on the widget, which is never shown or resized in this test.
    EXPECT_EQ(png.size(), QSize(640, 480));
    EXPECT_TRUE(data->data("image/svg+xml").contains("<svg"));

    const std::string file = (Folder_ / "chart.wmf").string();
    ASSERT_TRUE(view.SaveChartMetafile(file));
    // The `.wmf` file gets exactly as many bytes as the clipboard's `image/x-emf` entry.
    EXPECT_EQ(fs::file_size(file), static_cast<uintmax_t>(emf.size()));
}

TEST_F(ExtTreeView, PointingAtALinkShowsTheHand) {
    ui::TExtTreeView view;
    view.resize(800, 400);
    view.show();
    ASSERT_EQ(view.LoadReport(WriteReport("a.trp", 0)), 0);
    view.TreeView().expandAll();
    QApplication::processEvents();
    // Under CPUs, `Child(3)` is Homepage, after Present, Flag and Cores.
    TTreeNode* link = view.Tree().First()->Child(0)->Child(3);
    ASSERT_EQ(link->Text(), "Homepage");
    const QRect row = view.TreeView().visualRect(view.Model().IndexOf(link));
    const int valueLeft = view.TreeView().header()->sectionViewportPosition(1);
    // Ten pixels into the value column the pointer is on the link's text, so the hand shows. At x
    // = 20 it is in the name column's indent, so the hand goes away.
    QTest::mouseMove(view.TreeView().viewport(), QPoint(valueLeft + 10, row.center().y()));
    EXPECT_EQ(view.TreeView().viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view.TreeView().viewport(), QPoint(20, row.center().y()));
    EXPECT_NE(view.TreeView().viewport()->cursor().shape(), Qt::PointingHandCursor);
}

namespace {

// A shown view with pictures and this tree (state 2 on "Name", so its group keeps state slots):
//   Hardware (group, icon)            level 0
//     CPUs (group, no icon)           level 1
//       Name=Xeon (bold, icon)        level 2
//       Homepage=https://... (link)   level 2
//       Flag (no value, type 11: one indent more)  level 2
//   Empty (group without children)    level 0
class ExtTreeViewPointer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        View_.SetImages(SolidPicture);
        View_.SetStateImages(SolidPicture);
        View_.resize(800, 400);
        // The tree is edited directly, so the edits are bracketed by the reset pair; the model and
        // the view rebuild only at `EndTreeReset`.
        View_.Model().BeginTreeReset();
        report::TReportTree& tree = View_.Tree();
        TTreeNode* c = AddNode(tree, nullptr, 3, 0, "Hardware", 0);
        c = AddNode(tree, c, 0, 0, "CPUs", 1);
        c = AddNode(tree, c, 5, 0, "Name=Xeon", 10);
        c = AddNode(tree, c, 0, report::nfLink, "Homepage=https://example.org/", 10);
        c = AddNode(tree, c, 0, 0, "Flag", 11);
        // Added after Flag, yet it comes out as a top node: the fixture's tree diagram places it
        // at level 0.
        AddNode(tree, c, 0, 0, "Empty", 0);
        View_.Model().EndTreeReset();
        // The state index is set after the reset, on the Name node only. Its group still keeps
        // state slots, which the hit-test geometry relies on.
        Find("Name")->SetStateIndex(2);
        View_.show();
        View_.TreeView().expandAll();
        QApplication::processEvents();
    }

    // Searches in tree order for the first node whose text equals `text`. `Text()` returns only
    // the part before `=`, so the search key is "Name", not "Name=Xeon". On a miss it records a
    // failure and returns the first node, so callers never get a null pointer.
    TTreeNode* Find(const std::string& text) {
        for (TTreeNode* node = View_.Tree().First(); node; node = node->NextInTree()) {
            if (node->Text() == text)
                return node;
        }
        ADD_FAILURE() << "no node " << text;
        return View_.Tree().First();
    }
    // Returns the vertical centre of the node's row, in viewport coordinates.
    int RowY(const std::string& text) {
        return View_.TreeView().visualRect(View_.Model().IndexOf(Find(text))).center().y();
    }
    QWidget* Viewport() { return View_.TreeView().viewport(); }
    bool HandShown() { return Viewport()->cursor().shape() == Qt::PointingHandCursor; }

    ui::TExtTreeView View_;
};

// Joins the names of the set bits with `|`, following the order of the table rather than bit
// value. Expected strings must list parts in that order, e.g. "OnItem|OnLabel". No bits set gives
// an empty string.
std::string HitNames(ui::THitTests hits) {
    static const std::pair<ui::THitTests, const char*> names[] = {
        {ui::htAbove, "Above"},       {ui::htBelow, "Below"},
        {ui::htNowhere, "Nowhere"},   {ui::htOnItem, "OnItem"},
        {ui::htOnButton, "OnButton"}, {ui::htOnIcon, "OnIcon"},
        {ui::htOnIndent, "OnIndent"}, {ui::htOnLabel, "OnLabel"},
        {ui::htOnRight, "OnRight"},   {ui::htOnStateIcon, "OnStateIcon"},
        {ui::htToLeft, "ToLeft"},     {ui::htToRight, "ToRight"}};
    std::string text;
    for (const auto& [bit, name] : names) {
        if ((hits & bit) != 0)
            text += (text.empty() ? "" : "|") + std::string(name);
    }
    return text;
}

} // namespace

// Indent 19 per level, pictures 16 wide; a group keeps a 16-pixel slot for its expand picture
// (the state list is set), a property starts 15 pixels into its own indent; 4 pixels before
// the icon, 3 after it.
TEST_F(ExtTreeViewPointer, HitTestNamesThePartOfTheRowUnderThePoint) {
    struct Case {
        const char* name;
        const char* row; // nullptr: a y of its own
        int x;
        int y;
        const char* expected;
    };
    // Cases outside the rows use the viewport's edges: y = -1 is just above, y = height is the
    // first pixel below, and x = width is just past the right edge.
    const int width = Viewport()->width();
    const int height = Viewport()->height();
    // Tracing the fixture comment for Name at level 2: 2 × 19 = 38, plus 15 puts the state icon at
    // 53–68. Adding 4 puts the icon at 73–88, and the label starts after 3 more, at about 92.
    // Homepage leaves the state slot at 53–68 empty. Flag's extra indent of 19 moves its state
    // slot to 72–87.
    const Case cases[] = {
        {"expand picture of a group", "Hardware", 5, 0, "OnButton"},
        {"gap before a group's icon", "Hardware", 17, 0, "OnIndent"},
        {"group icon", "Hardware", 25, 0, "OnItem|OnIcon"},
        {"group text", "Hardware", 42, 0, "OnItem|OnLabel"},
        {"right of a group's text", "Hardware", 400, 0, "OnRight"},
        {"no expand picture without children", "Empty", 5, 0, "OnIndent"},
        {"group text without icon", "Empty", 22, 0, "OnItem|OnLabel"},
        {"indent of a level-1 group", "CPUs", 10, 0, "OnIndent"},
        {"expand picture one level in", "CPUs", 20, 0, "OnButton"},
        {"indent of a property", "Name", 50, 0, "OnIndent"},
        {"state icon", "Name", 55, 0, "OnItem|OnStateIcon"},
        {"property icon", "Name", 75, 0, "OnItem|OnIcon"},
        {"property name", "Name", 95, 0, "OnItem|OnLabel"},
        {"right of a short name", "Name", 240, 0, "OnRight"},
        {"property value", "Name", 300, 0, "OnRight"},
        {"empty state slot", "Homepage", 55, 0, "OnIndent"},
        {"name without icon", "Homepage", 76, 0, "OnItem|OnLabel"},
        {"extra indent of type 11", "Flag", 60, 0, "OnIndent"},
        {"state slot after the extra indent", "Flag", 80, 0, "OnIndent"},
        {"name after the extra indent", "Flag", 95, 0, "OnItem|OnLabel"},
        {"below the last row", nullptr, 100, height - 2, "Nowhere"},
        {"above", nullptr, 100, -1, "Above"},
        {"below", nullptr, 100, height, "Below"},
        {"to the left", nullptr, -1, 5, "ToLeft"},
        {"to the right", nullptr, width, 5, "ToRight"},
        {"below and to the right", nullptr, width + 5, height + 5, "Below|ToRight"},
    };
    for (const Case& c : cases) {
        // Each failure is reported with the case's name.
        SCOPED_TRACE(c.name);
        // Row cases use the row's centre; the other cases use their own y.
        const int y = c.row ? RowY(c.row) : c.y;
        EXPECT_EQ(HitNames(View_.HitTest(c.x, y)), c.expected);
    }
}

TEST_F(ExtTreeViewPointer, TheHintNamesThePropertyOrTheLinkUnderThePointer) {
    struct Case {
        const char* name;
        const char* row;
        int x; // < 0: from the right edge of the first column
        const char* hint;
        bool hand;
    };
    // With no horizontal scrolling, column 1 starts where column 0's width ends.
    const int col0Right = View_.TreeView().header()->sectionSize(0);
    const Case cases[] = {
        {"name and value", "Name", 95, "Name=Xeon", false},
        {"over the value", "Name", 300, "Name=Xeon", false},
        {"over the state icon", "Name", 55, "Name=Xeon", false},
        {"a name without value", "Flag", 95, "Flag", false},
        {"over a link", "Homepage", -10, "Click here to follow the link", true},
        {"beside a link's text", "Homepage", -500, "Homepage=https://example.org/", false},
        {"on a link's name", "Homepage", 80, "Homepage=https://example.org/", false},
        {"not in a property's indent", "Name", 50, "", false},
        {"not on groups", "Hardware", 42, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From a row without hint, so that every case enters its node afresh.
        QTest::mouseMove(Viewport(), QPoint(42, RowY("Empty")));
        // The Empty group row gives no hint, which confirms the pointer left the previous node.
        ASSERT_EQ(View_.Hint(), "");
        // A negative x counts into the value column: -10 gives 10 pixels past column 0, on the
        // link text. -500 gives a point far right of the link text but still on the row.
        const int x = c.x >= 0 ? c.x : col0Right - c.x;
        QTest::mouseMove(Viewport(), QPoint(x, RowY(c.row)));
        EXPECT_EQ(View_.Hint().toStdString(), c.hint);
        EXPECT_EQ(HandShown(), c.hand);
    }
}

TEST_F(ExtTreeViewPointer, TheHintFollowsTheNodeAndTheHandFollowsTheLink) {
    const int col0Right = View_.TreeView().header()->sectionSize(0);
    const int link = RowY("Homepage");
    // Over the link's name, the hint is the full property text.
    QTest::mouseMove(Viewport(), QPoint(80, link));
    ASSERT_EQ(View_.Hint(), "Homepage=https://example.org/");
    // Along the same row the hint stays; the hand comes and goes with the link's text.
    QTest::mouseMove(Viewport(), QPoint(col0Right + 10, link));
    EXPECT_EQ(View_.Hint(), "Homepage=https://example.org/");
    EXPECT_TRUE(HandShown());
    QTest::mouseMove(Viewport(), QPoint(80, link));
    EXPECT_FALSE(HandShown());
    // Leaving the tree forgets the node: coming back over the link gives the link's hint.
    QEvent leave(QEvent::Leave);
    // The leave event goes to the tree view, not to its viewport, and it clears the remembered
    // node and the hint.
    QApplication::sendEvent(&View_.TreeView(), &leave);
    EXPECT_EQ(View_.Hint(), "");
    QTest::mouseMove(Viewport(), QPoint(col0Right + 10, link));
    // Entering the row straight onto the link picks the link hint this time.
    EXPECT_EQ(View_.Hint(), "Click here to follow the link");
}

TEST_F(ExtTreeViewPointer, NoHintBeyondTheColumns) {
    QHeaderView& header = *View_.TreeView().header();
    // Without stretching, columns 0 and 1 end at 350 pixels. Point 300 lies in the value column,
    // while 600 lies past every column.
    header.setStretchLastSection(false);
    header.resizeSection(0, 250);
    header.resizeSection(1, 100);
    QApplication::processEvents();
    QTest::mouseMove(Viewport(), QPoint(300, RowY("Name")));
    ASSERT_EQ(View_.Hint(), "Name=Xeon");
    QTest::mouseMove(Viewport(), QPoint(600, RowY("Flag")));
    EXPECT_EQ(View_.Hint(), "");
    // Even without a hint, the hit test still reports the point as right of the row's content.
    EXPECT_EQ(HitNames(View_.HitTest(600, RowY("Flag"))), "OnRight") << "still on the row";
}

// The selection box lies under the row's pictures: a selected group still shows its expand
// picture, a selected property its state and icon pictures.
TEST_F(ExtTreeViewPointer, TheSelectionBoxLeavesThePicturesOfTheRowVisible) {
    // The test expects this exact colour somewhere along the selected row.
    const QColor selectionFill(0xD8, 0xE8, 0xFF);
    struct Case {
        const char* row;
        int pictureLeft;
        int entry; // the picture's entry in the state or icon list
    };
    // Picture positions follow the hit-test geometry: group expand pictures at level × 19, the
    // state picture at 53, the icon at 73. The expand picture of an expanded group is entry 16,
    // the state picture is entry 2 (Name's state index), and icon 5 is drawn with entry 4.
    const Case cases[] = {
        {"Hardware", 0, 16}, // expanded group: its expand picture
        {"CPUs", 19, 16},    // one level in
        {"Name", 53, 2},     // state picture of a property
        {"Name", 73, 4},     // icon 5 of the same property
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.pictureLeft));
        View_.SetSelected(Find(c.row));
        QApplication::processEvents();
        const QImage shot = Viewport()->grab().toImage();
        const QRect row = View_.TreeView().visualRect(View_.Model().IndexOf(Find(c.row)));
        // An 8-pixel strip starting 4 pixels into the picture avoids its edges, where the
        // selection box meets it.
        EXPECT_TRUE(ImageHasColorIn(shot, QRect(c.pictureLeft + 4, row.top(), 8, row.height()),
                                    SolidPicture(c.entry).pixelColor(0, 0)));
        EXPECT_TRUE(ImageHasColorIn(shot, QRect(0, row.top(), 400, row.height()), selectionFill))
            << "the row is selected";
    }
}

// A link value from a report or an agent is followed only when it is a web address; any other
// value looks, hints and clicks like plain text.
TEST(ExtTreeViewLinks, OnlyWebAddressesLookLikeLinksAndOpen) {
    // A plain `TEST` has no fixture to ensure the application, so it is done here.
    EnsureGuiApplication();
    struct Case {
        const char* Name;
        std::string Value;
        const char* Opened; // nullptr: plain text, nothing opens
    };
    const Case cases[] = {
        {"https", "https://example.org/", "https://example.org/"},
        {"www", "www.example.org", "http://www.example.org"},
        {"blanks around", "  HTTP://example.org/a  ", "HTTP://example.org/a"},
        {"file", "file:///etc/passwd", nullptr},
        {"script", "javascript:alert(1)", nullptr},
        {"desktop file", "/usr/share/applications/evil.desktop", nullptr},
        {"custom scheme", "steam://run/1", nullptr},
        {"two lines", "https://example.org/\nfile:///etc/passwd", nullptr},
    };
    // The recorder is given the current platform and put in its place. `TRestore` puts the
    // previous platform back when the test body is left by any path, including a failed `ASSERT`.
    ostero::testing::TOpenRecorder recorder(platform::Platform());
    platform::TPlatform* previous = platform::SetPlatform(&recorder);
    struct TRestore {
        platform::TPlatform* Previous;
        ~TRestore() { platform::SetPlatform(Previous); }
    } restore{previous};

    ui::TExtTreeView view;
    view.resize(800, 400);
    view.Model().BeginTreeReset();
    TTreeNode* group = AddNode(view.Tree(), nullptr, 3, 0, "Links", 0);
    std::vector<TTreeNode*> rows;
    for (const Case& c : cases) {
        // Each row is added under the group and fetched as its last child. Its value is then
        // overwritten in place, so bytes such as a newline reach the view without going through
        // text parsing.
        AddNode(view.Tree(), group, 0, report::nfLink, "Home=x", 10);
        rows.push_back(group->Child(group->ChildCount() - 1));
        rows.back()->Property()->Value = c.Value; // as read from a file: any bytes
    }
    view.Model().EndTreeReset();
    view.show();
    view.TreeView().expandAll();
    QApplication::processEvents();
    QWidget* viewport = view.TreeView().viewport();
    // Ten pixels into the value column.
    const int valueX = view.TreeView().header()->sectionSize(0) + 10;
    // The screenshot is taken once, before any hovering, so the colours come from ordinary
    // painting.
    const QImage shot = viewport->grab().toImage();
    const QColor linkBlue(0, 0, 255);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        const bool link = c.Opened != nullptr;
        const QRect row = view.TreeView().visualRect(view.Model().IndexOf(rows[i]));
        // Only rows expected to open may contain the pure blue used for links.
        EXPECT_EQ(ImageHasColorIn(shot, QRect(valueX - 10, row.top(), 200, row.height()), linkBlue),
                  link)
            << "drawn in the link's blue";
        // From a group row, so that every case enters its node afresh.
        QTest::mouseMove(
            viewport,
            QPoint(30, view.TreeView().visualRect(view.Model().IndexOf(group)).center().y()));
        QTest::mouseMove(viewport, QPoint(valueX, row.center().y()));
        EXPECT_EQ(viewport->cursor().shape() == Qt::PointingHandCursor, link);
        EXPECT_EQ(view.Hint() == "Click here to follow the link", link)
            << view.Hint().toStdString();
        // The list is cleared before each click, so the comparison sees only what this click
        // opened.
        recorder.Opened.clear();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(valueX, row.center().y()));
        // The row getting selected proves the click landed on it, so an empty `Opened` means
        // nothing was opened rather than that the click missed.
        EXPECT_EQ(view.Selected(), rows[i]) << "the click reached the row";
        EXPECT_EQ(recorder.Opened,
                  link ? std::vector<std::string>{c.Opened} : std::vector<std::string>{});
    }
}

// A fixed-pitch row is fixed-pitch throughout: its value is drawn in the same font as its name.
TEST_F(ExtTreeView, FixedPitchRowsDrawTheirValueInTheFixedPitchFont) {
    ui::TExtTreeView view;
    view.resize(800, 300);
    // Nodes are added before the reset pair, and the empty `BeginTreeReset`/`EndTreeReset` that
    // follows makes the model pick them up.
    TTreeNode* group = AddNode(view.Tree(), nullptr, 3, 0, "Group", 0);
    // Narrow letters: a proportional font draws them in a fraction of a fixed-pitch cell.
    const std::string narrow = "=iiiiiiiiiiiiiiii";
    AddNode(view.Tree(), group, 11, 0, "Plain" + narrow, 10);
    // These five type codes are expected to draw in the fixed-pitch font; the plain row uses type
    // code 10.
    for (const uint32_t code : {30u, 31u, 32u, 40u, 41u})
        AddNode(view.Tree(), group, 11, 0, "Fixed" + narrow, code);
    const TTreeNode* plain = group->Child(0);
    view.Model().BeginTreeReset();
    view.Model().EndTreeReset();
    view.show();
    view.TreeView().expandAll();
    QApplication::processEvents();
    const QImage shot = view.TreeView().viewport()->grab().toImage();
    const int valueLeft = view.TreeView().header()->sectionViewportPosition(1);
    // How far the value's ink reaches to the right in a row.
    const auto inkWidth = [&](const TTreeNode* node) {
        const QRect row = view.TreeView().visualRect(view.Model().IndexOf(node));
        int right = valueLeft;
        for (int y = row.top() + 1; y < row.bottom(); ++y)
            for (int x = valueLeft + 1; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right - valueLeft;
    };
    const int proportional = inkWidth(plain);
    ASSERT_GT(proportional, 0);
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        const TTreeNode* fixed = group->Child(i);
        if (fixed == plain)
            continue;
        // Wide fixed-pitch cells must carry the ink more than twice as far as the proportional
        // font does for the same narrow letters.
        EXPECT_GT(inkWidth(fixed), proportional * 2) << fixed->Property()->TypeCode;
    }
}
