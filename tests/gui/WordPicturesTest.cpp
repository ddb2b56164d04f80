// The chart pictures of Word documents, made by the chart painter as the viewer draws charts.
#include "chart/ChartPainter.h"
#include "chart/ExportPictures.h"
#include "export/WordExport.h"
#include "export/ZipPackage.h"
#include "report/ReportDocument.h"

#include "GuiApplication.h"
#include "PythonDocx.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace ostero;
using namespace ostero::report;

namespace {

class WordPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        // Each process gets its own folder, named after its pid, and any leftover from an earlier
        // run with the same pid is cleared before it is made again.
        Folder_ =
            fs::temp_directory_path() / ("ostero-word-pictures-" + std::to_string(::getpid()));
        fs::remove_all(Folder_);
        fs::create_directories(Folder_);
        // The name is split into two literals so that the C after the byte 0xB0 is not read as
        // part of the hex escape.
        TChartSeries& cpu = Doc_.Chart.AddSeries("CPU [\xB0"
                                                 "C]");
        TChartSeries& fan = Doc_.Chart.AddSeries("Fan [RPM]");
        // Ten points on each series, with x rising by 1/1440 per step from 46000.5. The CPU values
        // run from 40 to 49 and the fan values from 1200 to 1245.
        for (int i = 0; i < 10; ++i) {
            cpu.AddPoint(46000.5 + i / 1440.0, 40 + i);
            fan.AddPoint(46000.5 + i / 1440.0, 1200 + 5 * i);
        }
        // This is called only after all the points are added.
        ArrangeChartAxes(Doc_.Chart, true);
    }
    void TearDown() override { fs::remove_all(Folder_); }

    fs::path Folder_;
    TReportDocument Doc_;
    chart::TQtExportPictures Pictures_;
};

// Counts only pixels that equal the colour exactly, so blended edge pixels of a different shade
// are not counted.
int CountColor(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

// The picture is the chart as the pages show it: 640 x 440, drawn on white, with the legend
// on its yellowish background.
TEST_F(WordPictures, ChartPngIsTheChartWithItsLegend) {
    const std::string png = Pictures_.ChartPng(Doc_.Chart, 640, 440);
    QImage image;
    // A failed decode stops the test here, before the size and pixel checks run on an empty image.
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(640, 440));
    chart::TChartStyle style;
    style.ShowLegend = true;
    // The reference is drawn directly by the chart painter with the legend shown. Both images are
    // converted to RGB32, so a difference in pixel format alone cannot make equal pixels compare
    // unequal.
    const QImage expected = chart::ChartImage(Doc_.Chart, QSize(640, 440), style);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
    // More than 1000 pixels in exactly the legend's colour show that the legend was drawn.
    EXPECT_GT(CountColor(image, chart::LegendBackground()), 1000);
}

// A chart reached twice (the contents' chart node and, through a category, the report's chart
// node) is one picture part shown twice; python-docx finds the picture and its size.
TEST_F(WordPictures, ChartsBecomePicturesOfTheDocument) {
    TTreeNode* log = AddNode(Doc_.Tree, nullptr, kCategorySensorLog, 0, "Sensorlog", 0);
    auto object = std::make_unique<TChartObject>();
    object->Chart = &Doc_.Chart;
    log->SetObject(std::move(object));
    AddChartLineNodes(*log, Doc_.Chart);
    TReportTree contents;
    // Two top entries reach the same Doc_.Chart, one directly and one through the log subtree.
    TTreeNode* chartOnly = contents.AppendTop("Sensorlog", kCategorySensorLog);
    chartOnly->SetStateIndex(kContentsChecked);
    auto info = std::make_unique<TReportInfo>();
    info->Chart = &Doc_.Chart;
    chartOnly->SetObject(std::move(info));
    TTreeNode* whole = contents.AppendTop("Report", 0);
    auto lead = std::make_unique<TReportInfo>();
    lead->Subtree = log;
    whole->SetObject(std::move(lead));

    exporting::TWordOptions options;
    options.TemplatePath =
        std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/" + exporting::kWordTemplateName;
    options.Pictures = &Pictures_;
    const fs::path file = Folder_ / "chart.docx";
    std::string error;
    ASSERT_TRUE(exporting::SaveWordDocument(contents, file.string(), options, &error)) << error;

    std::vector<exporting::TPackagePart> parts;
    ASSERT_TRUE(exporting::ReadZipPackageFile(file.string(), parts, error)) << error;
    int pictures = 0;
    // Only the parts under word/media/ count, and there must be exactly one despite the two
    // references to the chart.
    for (const auto& part : parts)
        pictures += part.Name.starts_with("word/media/") ? 1 : 0;
    EXPECT_EQ(pictures, 1);

    // The zip-level check above has already run when a missing python-docx skips the rest.
    if (const std::string missing = ostero::testing::PythonDocxMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    std::string output;
    ASSERT_TRUE(ostero::testing::ReadWithPythonDocx(file.string(), output)) << output;
    // 640 x 440 pixels shown 16 cm wide, the text width of the template's A4 page.
    const std::string picture = "P Standard picture 640x440 image/png 5760720x3960495\n";
    // The same picture line appears under both headings. Its height is the width scaled by the
    // pixel ratio: 5760720 × 440 / 640 = 3960495.
    EXPECT_EQ(output, "styles: ok\nP Level 0 Sensorlog\n" + picture + "P Level 0 Report\n" +
                          "P Level 1 Sensorlog\n" + picture +
                          "P Standard \nP Standard [i] The names of actual companies and products "
                          "mentioned herein may be the trademarks of their respective owners.\n");
}

} // namespace
