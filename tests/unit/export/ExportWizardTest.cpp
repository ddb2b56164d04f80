// The export wizard's rules without the dialog: file names, the formats offered, the contents
// tree's check states and chart node, the comment category, and what each format writes of the
// user's choice (read back with the report reader and the writers' own outputs).
#include "export/ExportWizard.h"

#include "export/TextExport.h"
#include "export/XmlExport.h"
#include "report/ExportContents.h"
#include "report/ReportFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ostero;
using exporting::TExportFormat;
using report::AddNode;
using report::TReportDocument;
using report::TReportTree;
using report::TTreeNode;
namespace fs = std::filesystem;

namespace {

// One file name case: the name as typed, the chosen format, and the full path expected.
struct TNameCase {
    const char* Name;
    const char* Typed;
    TExportFormat Format;
    const char* Expected;
};

class ExportFileNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(ExportFileNames, GoIntoTheReportsFolderWithTheFormatsExtension) {
    const TNameCase& c = GetParam();
    // The last argument stands for the user's documents folder; names typed without a folder are
    // placed in a reports folder below it.
    EXPECT_EQ(exporting::ExportFileName(c.Typed, c.Format, "/home/ann/Documents"), c.Expected);
}

// A typed extension is replaced with the format's own. A dot in a folder name is not taken as an
// extension, and a name starting with a dot keeps that dot and gets the extension added.
INSTANTIATE_TEST_SUITE_P(
    , ExportFileNames,
    ::testing::Values(
        TNameCase{"BareName", "pc01", TExportFormat::OwnReport,
                  "/home/ann/Documents/Taveric Reports/pc01.trp"},
        TNameCase{"TypedExtensionReplaced", "pc01.htm", TExportFormat::OwnReport,
                  "/home/ann/Documents/Taveric Reports/pc01.trp"},
        TNameCase{"FolderKept", "/srv/out/pc01.txt", TExportFormat::Html, "/srv/out/pc01.htm"},
        TNameCase{"DotInTheFolderOnly", "/srv/v1.2/pc01", TExportFormat::Xml, "/srv/v1.2/pc01.xml"},
        TNameCase{"HiddenFileKeepsItsName", "/srv/.pc01", TExportFormat::Json, "/srv/.pc01.json"},
        TNameCase{"Word", "notes.doc", TExportFormat::Word,
                  "/home/ann/Documents/Taveric Reports/notes.docx"},
        TNameCase{"ChartAsCsv", "/tmp/log.txt", TExportFormat::Csv, "/tmp/log.csv"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ExportFormats, ChartOnlyDecidesWhatIsOffered) {
    struct TCase {
        TExportFormat Format;
        bool Plain;
        bool ChartOnly;
    };
    // Plain means offered when the whole report is exported, ChartOnly when only the chart is. The
    // chart picture exists only for the chart, and Xml and Json only for the whole report.
    const TCase cases[] = {
        {TExportFormat::OwnReport, true, true},     {TExportFormat::Html, true, true},
        {TExportFormat::MimeHtml, true, true},      {TExportFormat::Xml, true, false},
        {TExportFormat::Json, true, false},         {TExportFormat::Text, true, true},
        {TExportFormat::ChartPicture, false, true}, {TExportFormat::Word, true, true},
    };
    for (const TCase& c : cases) {
        // The format is printed as a number so a failing row can be identified.
        EXPECT_EQ(exporting::FormatAvailable(c.Format, false), c.Plain) << int(c.Format);
        EXPECT_EQ(exporting::FormatAvailable(c.Format, true), c.ChartOnly) << int(c.Format);
    }
    // Text asked for with only the chart becomes Csv; other formats and non-chart exports keep the
    // format chosen.
    EXPECT_EQ(exporting::EffectiveFormat(TExportFormat::Text, true), TExportFormat::Csv);
    EXPECT_EQ(exporting::EffectiveFormat(TExportFormat::Text, false), TExportFormat::Text);
    EXPECT_EQ(exporting::EffectiveFormat(TExportFormat::Html, true), TExportFormat::Html);
}

// A shown report: two categories with two sections each, and the sensor log with four series
// of three units, one of them inactive.
struct TShownReport {
    // Doc is the report as shown; Contents is the check tree built from it for the wizard's
    // contents page.
    TReportDocument Doc;
    TReportDocument Contents;
    std::vector<std::string> Comments;

    TShownReport() {
        TReportTree& t = Doc.Tree;
        // Each AddNode call gets the node just added, so the tree is built in reading order. The
        // serial number line is the only one marked private.
        TTreeNode* c = AddNode(t, nullptr, report::kCategoryHardware, 0, "Hardwaredevices", 0);
        c = AddNode(t, c, 3, 0, "CPUs", 1);
        c = AddNode(t, c, 11, 0, "Name=EPYC", 10);
        c = AddNode(t, c, 4, 0, "Memory", 1);
        c = AddNode(t, c, 43, report::nfPrivate, "Serial number=SN-1", 10);
        c = AddNode(t, c, report::kCategorySystem, 0, "Systeminformation", 0);
        c = AddNode(t, c, 50, 0, "Users", 1);
        c = AddNode(t, c, 50, 0, "User=ann", 10);
        c = AddNode(t, c, 51, 0, "Groups", 1);
        c = AddNode(t, c, 51, 0, "Group=adm", 10);
        TTreeNode* log = AddNode(t, c, report::kCategorySensorLog, 0, "Sensorlog", 0);
        // The degree sign is ended as its own literal so the hex escape does not absorb the
        // following "C".
        for (const char* title : {"CPU [\xB0"
                                  "C]",
                                  "Fan [RPM]", "Vcore [V]",
                                  "Board [\xB0"
                                  "C]"}) {
            report::TChartSeries& series = Doc.Chart.AddSeries(title);
            series.AddPoint(46000.25, 40);
            series.AddPoint(46000.5, 42);
        }
        // Series 2 is made inactive so formats that follow the active series show it unchecked.
        Doc.Chart.Series[2].Active = false;
        report::ArrangeChartAxes(Doc.Chart, false);
        auto object = std::make_unique<report::TChartObject>();
        object->Chart = &Doc.Chart;
        // The chart is attached to the log node as an object and gets one line node per series, in
        // series order. FindChartNode and ChartOf rely on this.
        log->SetObject(std::move(object));
        report::AddChartLineNodes(*log, Doc.Chart);
        // The contents tree is filled only after the chart lines exist, so it carries the chart
        // node with its series.
        report::FillReportContents(Doc.Tree, Contents.Tree, Comments);
    }
    // The chart node after the contents page's rules for `format`.
    TTreeNode* ChartNode(TExportFormat format, bool chartOnly, bool& filled) {
        return exporting::ApplyChartNodeRules(
            Contents.Tree, exporting::FindChartNode(Contents.Tree), format, chartOnly, filled);
    }
    TTreeNode* Top(const char* text) {
        // A linear search over the top-level categories, giving nullptr when none has this text.
        for (size_t i = 0; i < Contents.Tree.TopCount(); ++i)
            if (Contents.Tree.Top(i)->Text() == text)
                return Contents.Tree.Top(i);
        return nullptr;
    }
};

// The parent's state first, then each direct child's, matching the Lines column of the chart
// cases.
std::vector<int32_t> States(const TTreeNode& parent) {
    std::vector<int32_t> states{parent.StateIndex()};
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        states.push_back(parent.Child(i)->StateIndex());
    return states;
}

// Contents start fully checked. Unchecking one section makes the category partly checked. Clicking
// a partly checked category does nothing and returns false. Unchecking the last section unchecks
// the category, and clicking the category sets all its sections to its new state.
TEST(ExportContentsStates, AClickChangesTheNodeEverythingBelowAndTheCategory) {
    TShownReport shown;
    TTreeNode* hardware = shown.Top("Hardwaredevices");
    ASSERT_NE(hardware, nullptr);
    ASSERT_EQ(hardware->ChildCount(), 2u);
    constexpr int32_t P = report::kContentsPartlyChecked, U = report::kContentsUnchecked,
                      D = report::kContentsDisabled, C = report::kContentsChecked;
    const auto click = [&](TTreeNode* node) {
        return exporting::ToggleContentsNode(*node, nullptr, TExportFormat::Html);
    };

    EXPECT_TRUE(click(hardware->Child(0)));
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{P, U, C}));
    EXPECT_FALSE(click(hardware)) << "a partly checked node keeps its state";
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{P, U, C}));
    EXPECT_TRUE(click(hardware->Child(1)));
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{U, U, U}));
    EXPECT_TRUE(click(hardware));
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{C, C, C}));
    EXPECT_TRUE(click(hardware));
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{U, U, U}));

    // A disabled section ignores its own click and is skipped when its category is toggled.
    hardware->Child(0)->SetStateIndex(D);
    EXPECT_FALSE(click(hardware->Child(0)));
    EXPECT_TRUE(click(hardware));
    EXPECT_EQ(States(*hardware), (std::vector<int32_t>{C, D, C})) << "disabled stays disabled";

    // Next needs a chosen category.
    for (size_t i = 0; i < shown.Contents.Tree.TopCount(); ++i)
        shown.Contents.Tree.Top(i)->SetStateIndex(U);
    // With every category unchecked nothing can be exported. A partly checked category counts as
    // chosen.
    EXPECT_FALSE(exporting::AnyCategoryChosen(shown.Contents.Tree));
    shown.Top("Systeminformation")->SetStateIndex(P);
    EXPECT_TRUE(exporting::AnyCategoryChosen(shown.Contents.Tree));
}

TEST(ExportContentsChart, TheChartNodeOffersItsSeriesByFormat) {
    struct TCase {
        const char* Name;
        TExportFormat Format;
        bool Kept;                  // the chart node stays
        std::vector<int32_t> Lines; // its children's states; the node's own first
    };
    constexpr int32_t P = report::kContentsPartlyChecked, U = report::kContentsUnchecked,
                      C = report::kContentsChecked;
    // Own report and Csv check every series. Html and Word check only the active series, so the
    // inactive third line is unchecked and the node partly checked. Xml, Json and Text drop the
    // chart node from the contents.
    const TCase cases[] = {
        {"OwnReportKeepsEverySeries", TExportFormat::OwnReport, true, {C, C, C, C, C}},
        {"CsvKeepsEverySeries", TExportFormat::Csv, true, {C, C, C, C, C}},
        {"HtmlFollowsTheActiveSeries", TExportFormat::Html, true, {P, C, C, U, C}},
        {"WordFollowsTheActiveSeries", TExportFormat::Word, true, {P, C, C, U, C}},
        {"XmlCarriesNoChart", TExportFormat::Xml, false, {}},
        {"JsonCarriesNoChart", TExportFormat::Json, false, {}},
        {"TextCarriesNoChart", TExportFormat::Text, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TShownReport shown;
        TTreeNode* chartNode = exporting::FindChartNode(shown.Contents.Tree);
        ASSERT_NE(chartNode, nullptr);
        EXPECT_EQ(chartNode->Text(), "Sensorlog");
        // filled starts true so a false result shows the rules set it.
        bool filled = true;
        chartNode =
            exporting::ApplyChartNodeRules(shown.Contents.Tree, chartNode, c.Format, false, filled);
        EXPECT_EQ(filled, c.Kept) << "contents without their chart are filled again";
        EXPECT_EQ(chartNode != nullptr, c.Kept);
        EXPECT_EQ(shown.Top("Sensorlog") != nullptr, c.Kept);
        if (chartNode != nullptr) {
            EXPECT_EQ(States(*chartNode), c.Lines);
            // The second line's text and image code show the line nodes stay in series order and
            // keep their image.
            EXPECT_EQ(chartNode->Child(1)->Text(), "Fan [RPM]");
            EXPECT_EQ(chartNode->Child(1)->ImageCode(), 91);
        }
    }
}

TEST(ExportContentsChart, ChartOnlyLeavesTheChartAlone) {
    TShownReport shown;
    bool filled = true;
    // Chart-only export reduces the contents to the checked chart node alone, with its four lines.
    // The node still reaches the document's chart, and filled is false so the contents are rebuilt
    // later.
    TTreeNode* chartNode = shown.ChartNode(TExportFormat::Csv, true, filled);
    EXPECT_FALSE(filled) << "the file page fills the contents again";
    ASSERT_EQ(shown.Contents.Tree.TopCount(), 1u);
    EXPECT_EQ(chartNode, shown.Contents.Tree.First());
    EXPECT_EQ(chartNode->ImageCode(), report::kCategorySensorLog);
    EXPECT_EQ(chartNode->StateIndex(), report::kContentsChecked);
    EXPECT_EQ(exporting::ChartOf(*chartNode), &shown.Doc.Chart);
    EXPECT_EQ(chartNode->ChildCount(), 4u);
}

// The series units are degrees C, RPM, V and degrees C again, so checking the volts line would
// make three units.
TEST(ExportContentsChart, SeriesKeepAtMostTwoUnitsExceptInTheReportAndCsv) {
    for (const TExportFormat format : {TExportFormat::Html, TExportFormat::OwnReport}) {
        SCOPED_TRACE(int(format));
        TShownReport shown;
        bool filled = true;
        TTreeNode* chartNode = shown.ChartNode(format, false, filled);
        TTreeNode* vcore = chartNode->Child(2);
        // Own report starts with every line checked, so the volts line is switched off first to
        // start from the same state as Html.
        if (format == TExportFormat::OwnReport)
            exporting::ToggleContentsNode(*vcore, chartNode, format); // all checked: off first
        ASSERT_EQ(vcore->StateIndex(), report::kContentsUnchecked);
        // Switching the third unit on switches the second unit (RPM) off, but not in the report.
        EXPECT_TRUE(exporting::ToggleContentsNode(*vcore, chartNode, format));
        EXPECT_EQ(vcore->StateIndex(), report::kContentsChecked);
        const bool limited = format != TExportFormat::OwnReport;
        EXPECT_EQ(chartNode->Child(1)->StateIndex(),
                  limited ? report::kContentsUnchecked : report::kContentsChecked);
        EXPECT_EQ(chartNode->StateIndex(),
                  limited ? report::kContentsPartlyChecked : report::kContentsChecked);

        // What is written follows the choice: the series of the checked lines are active.
        exporting::PrepareChartForWriting(*chartNode);
        EXPECT_EQ(chartNode->ChildCount(), 0u);
        EXPECT_EQ(shown.Doc.Chart.Series[1].Active, !limited);
        EXPECT_TRUE(shown.Doc.Chart.Series[2].Active);
    }
}

TEST(ExportCommentary, OnlyLinesWithTextBecomeTheFirstCategory) {
    TReportTree contents;
    contents.AppendTop("Hardwaredevices", report::kCategoryHardware);
    // An empty list and lines holding only whitespace add no category.
    exporting::AddCommentary(contents, {});
    exporting::AddCommentary(contents, {"  ", "\t"});
    EXPECT_EQ(contents.TopCount(), 1u) << "no lines, no category";
    // Blank and whitespace-only lines are dropped. A key=value line becomes a property named by
    // the key, and the commentary goes before the existing category.
    exporting::AddCommentary(contents, {"Checked by Ann", "", "   ", "Ticket=4711", " padded "});
    ASSERT_EQ(contents.TopCount(), 2u);
    const TTreeNode* commentary = contents.First();
    EXPECT_EQ(commentary->Text(), "Commentary");
    EXPECT_EQ(commentary->ImageCode(), report::kCategoryCommentary);
    ASSERT_EQ(commentary->ChildCount(), 3u);
    EXPECT_EQ(commentary->Child(0)->Text(), "Checked by Ann");
    EXPECT_EQ(commentary->Child(0)->Property()->TypeCode, 21);
    EXPECT_EQ(commentary->Child(1)->Text(), "Ticket");
    EXPECT_EQ(commentary->Child(1)->Property()->Value, "4711");
    // Whitespace is only used to decide whether a line is blank; kept lines are not trimmed.
    EXPECT_EQ(commentary->Child(2)->Text(), " padded ") << "kept unchanged";
}

class ExportWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test writes into its own folder named from the process id and the test name,
        // cleared before and after.
        Folder_ = fs::temp_directory_path() /
                  ("ostero-wizard-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder_);
        fs::create_directories(Folder_);
    }
    void TearDown() override { fs::remove_all(Folder_); }
    std::string Path(const std::string& name) const { return (Folder_ / name).string(); }

    // One line per node: level, image code, text and, for a property, type code and value.
    static std::string Dump(const TReportTree& tree) {
        std::ostringstream out;
        for (const TTreeNode* n = tree.First(); n != nullptr; n = n->NextInTree()) {
            out << n->Level() << ' ' << n->ImageCode() << ' ' << n->Text();
            if (const report::TTreeListObj* p = n->Property())
                out << " (" << int(p->TypeCode) << ") =" << p->Value;
            out << '\n';
        }
        return out.str();
    }
    static std::string Read(const std::string& file) {
        // Binary mode returns the file's bytes unchanged for exact comparison.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path Folder_;
};

TEST_F(ExportWrite, TheReportFileHoldsWhatWasChosenAndReadsBackAsShown) {
    // Everything chosen: the file reads back as the report that was shown, chart included.
    TShownReport shown;
    exporting::TExportRequest request;
    request.FileName = Path("all.trp");
    // The request is left at its default format with a .trp name, and no chart node is passed. The
    // file still carries the chart's four series with their points.
    ASSERT_TRUE(exporting::WriteExport(shown.Contents, nullptr, request, nullptr));
    TReportDocument back;
    ASSERT_EQ(report::LoadReport(back, request.FileName, nullptr), 0);
    EXPECT_EQ(Dump(back.Tree), Dump(shown.Doc.Tree));
    ASSERT_EQ(back.Chart.Series.size(), 4u);
    EXPECT_EQ(back.Chart.Series[1].Points.size(), 2u);

    // One section and the private line left out, a comment added.
    exporting::ToggleContentsNode(*shown.Top("Systeminformation")->Child(1), nullptr,
                                  TExportFormat::OwnReport);
    exporting::AddCommentary(shown.Contents.Tree, {"Audit 2026"});
    request.FileName = Path("chosen.trp");
    // Without KeepPrivate the private serial line is left out while the rest of its Memory section
    // is written.
    request.KeepPrivate = false;
    ASSERT_TRUE(exporting::WriteExport(shown.Contents, nullptr, request, nullptr));
    // Loading into the same document must replace its earlier tree, or Groups from the first file
    // would still be found.
    ASSERT_EQ(report::LoadReport(back, request.FileName, nullptr), 0);
    const std::string dump = Dump(back.Tree);
    EXPECT_EQ(back.Tree.First()->Text(), "Commentary");
    EXPECT_NE(dump.find("Users"), std::string::npos);
    EXPECT_EQ(dump.find("Groups"), std::string::npos);
    EXPECT_EQ(dump.find("SN-1"), std::string::npos);
    EXPECT_NE(dump.find("Memory"), std::string::npos);
}

// A property right below a category that also has sections has no entry of its own: the
// category is offered as a whole, so the saved report still holds it.
TEST_F(ExportWrite, APropertyBesideSectionsIsNotLost) {
    TReportDocument shown;
    TTreeNode* c = AddNode(shown.Tree, nullptr, report::kCategoryTestResults, 0, "Testresults", 0);
    AddNode(shown.Tree, c, 33, 0, "Result=PASSED", 10);
    c = AddNode(shown.Tree, c, 3, 0, "Processor test", 1);
    AddNode(shown.Tree, c, 33, 0, "Arithmetic=OK", 10);
    TReportDocument contents;
    std::vector<std::string> comments;
    report::FillReportContents(shown.Tree, contents.Tree, comments);
    ASSERT_EQ(contents.Tree.TopCount(), 1u);
    // The category gets no child entries, so choosing it writes its direct property and its
    // section alike.
    EXPECT_EQ(contents.Tree.First()->ChildCount(), 0u) << "chosen as a whole";
    exporting::TExportRequest request;
    request.FileName = Path("results.trp");
    ASSERT_TRUE(exporting::WriteExport(contents, nullptr, request, nullptr));
    TReportDocument back;
    ASSERT_EQ(report::LoadReport(back, request.FileName, nullptr), 0);
    EXPECT_EQ(Dump(back.Tree), Dump(shown.Tree));
}

TEST_F(ExportWrite, ChartFormatsWriteTheChartNodesChart) {
    TShownReport shown;
    bool filled = true;
    // The chart node comes from chart-only Csv and is prepared first, so the file holds the series
    // as checked.
    TTreeNode* chartNode = shown.ChartNode(TExportFormat::Csv, true, filled);
    exporting::PrepareChartForWriting(*chartNode);
    exporting::TExportRequest request;
    request.Format = TExportFormat::Csv;
    request.FileName = Path("log.csv");
    ASSERT_TRUE(exporting::WriteExport(shown.Contents, chartNode, request, nullptr));
    // The written file must match byte for byte what RenderChartCsv produces for the same chart.
    EXPECT_EQ(Read(request.FileName), exporting::RenderChartCsv(shown.Doc.Chart));

    // Without a chart node neither chart format writes anything.
    std::string error;
    request.FileName = Path("none.csv");
    // With no chart node, Csv fails with a reason and leaves no file behind.
    EXPECT_FALSE(exporting::WriteExport(shown.Contents, nullptr, request, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(request.FileName));
}

// Each writer keeps the old file on failure (its own tests show it); the wizard's call answers
// the failure with a reason for every format.
TEST_F(ExportWrite, AFailedWriteIsAnsweredWithItsReason) {
    TShownReport shown;
    const std::string blocker = Path("not-a-folder");
    // A plain file where the folder should be makes every target path under it impossible to
    // create.
    std::ofstream(blocker) << "a file where the folder should be";
    for (const TExportFormat format :
         {TExportFormat::OwnReport, TExportFormat::Html, TExportFormat::MimeHtml,
          TExportFormat::Xml, TExportFormat::Json, TExportFormat::Text}) {
        exporting::TExportRequest request;
        request.Format = format;
        request.FileName = blocker + "/report" + exporting::FormatExtension(format);
        std::string error;
        EXPECT_FALSE(exporting::WriteExport(shown.Contents, nullptr, request, &error))
            << int(format);
        EXPECT_FALSE(error.empty()) << int(format);
    }
    // The blocking file keeps its contents after all six failed writes.
    EXPECT_EQ(Read(blocker), "a file where the folder should be");
}

} // namespace
