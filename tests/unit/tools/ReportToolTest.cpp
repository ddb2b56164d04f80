/*
 * Drives the report command-line tool through RunReportTool with captured output and error
 * streams, covering the dump, convert, find, compare, scan, export and sensorlog commands and
 * their option handling. The fixture gives each test its own temporary folder and a sample report
 * built by WriteSample, which most tests dump, change or compare. Status codes follow one pattern
 * across commands: 0 for success or a hit, 1 when a search finds nothing or a comparison shows
 * differences, and 2 for errors and wrong arguments, with the message written to the error stream.
 */
#include "tools/report/ReportTool.h"

#include "export/ZipPackage.h"
#include "report/ReportFile.h"

#include "../report/SiblingReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <cstdlib>
#include <ctime>

namespace fs = std::filesystem;
using namespace ostero::report;
using ostero::tools::RunReportTool;

namespace {

class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder_ = fs::temp_directory_path() /
                  ("ostero-report-tool-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder_);
        fs::create_directories(Folder_);
    }
    void TearDown() override { fs::remove_all(Folder_); }

    // Both streams are emptied first, so each expectation sees only the output of this one run.
    int Run(const std::vector<std::string>& args) {
        Out_.str({});
        Err_.str({});
        return RunReportTool(args, Out_, Err_);
    }
    // A report with groups, properties with awkward texts, a private value and a chart.
    std::string WriteSample() {
        TReportDocument doc;
        // Each AddNode gets the node returned before it as parent. Yet the dump lists the three
        // properties side by side at depth 2 and puts Sensorlog back at depth 0, so the parent
        // argument alone does not decide where a node lands.
        TTreeNode* c = AddNode(doc.Tree, nullptr, 401, 0, "Hardwaredevices", 0);
        c = AddNode(doc.Tree, c, 3, 0, "CPUs", 1);
        // The name holds a tab and a byte outside ASCII, and the serial holds a backslash, so the
        // dump's escaping and re-encoding get exercised. The serial carries nfPrivate, and it is
        // what --no-private removes.
        c = AddNode(doc.Tree, c, 11, nfHighlight, "Name=Caf\xE9 CPU\twith tab", 10);
        c = AddNode(doc.Tree, c, 43, nfPrivate, "Serial=AB\\12", 12);
        c = AddNode(doc.Tree, c, 0, 0, "Status=OK", 21);
        TTreeNode* log = AddNode(doc.Tree, c, 407, 0, "Sensorlog", 0);
        auto& cpu = doc.Chart.AddSeries("CPU [\xB0"
                                        "C]");
        cpu.AddPoint(46000.5, 40);
        cpu.AddPoint(46000.6, 41);
        auto& fan = doc.Chart.AddSeries("Fan [RPM]");
        fan.AddPoint(46000.5, 1200);
        // The fan series gets one real point and one missing point. This shows up as the last
        // field of its series line in the dump.
        fan.AddMissing(46000.6, 1200);
        auto object = std::make_unique<TChartObject>();
        object->Chart = &doc.Chart;
        log->SetObject(std::move(object));
        // The chart object and its line nodes go under the Sensorlog node. The two line nodes show
        // up in dump output but not in compare output.
        ArrangeChartAxes(doc.Chart, true);
        AddChartLineNodes(*log, doc.Chart);
        const std::string file = (Folder_ / "sample.trp").string();
        EXPECT_TRUE(SaveReport(doc, file, true));
        return file;
    }
    fs::path Folder_;
    std::ostringstream Out_, Err_;
};

// By the expected text, the columns are: depth, the code given to AddNode, a field that is -1 here
// and holds the comparison result under compare, the kind (with the property's sort number after
// P), flags, name and value. Tabs in values print as \t and backslashes are doubled. The flags
// field is 1 for the highlighted name and 8 for the private serial.
TEST_F(ReportToolTest, DumpPrintsOneLinePerNodeThenTheSeries) {
    const std::string file = WriteSample();
    ASSERT_EQ(Run({"dump", file}), 0) << Err_.str();
    EXPECT_EQ(Out_.str(), "0\t401\t-1\tG\t0\tHardwaredevices\t\n"
                          "1\t3\t-1\tG\t0\tCPUs\t\n"
                          "2\t11\t-1\tP10\t1\tName\tCaf\xC3\xA9 CPU\\twith tab\n"
                          "2\t43\t-1\tP12\t8\tSerial\tAB\\\\12\n"
                          "2\t0\t-1\tP21\t0\tStatus\tOK\n"
                          "0\t407\t-1\tC\t0\tSensorlog\t\n"
                          "1\t93\t-1\tL\t0\tCPU [\xC2\xB0"
                          "C]\t\n"
                          "1\t94\t-1\tL\t0\tFan [RPM]\t\n"
                          "series\t0\tCPU [\xC2\xB0"
                          "C]\t1\tL\t2\t0\n"
                          "series\t1\tFan [RPM]\t1\tR\t2\t1\n");
}

// Convert must keep everything the dump shows, so dumping the copy gives the same text.
TEST_F(ReportToolTest, ConvertedFileDumpsIdentically) {
    const std::string file = WriteSample();
    ASSERT_EQ(Run({"dump", file}), 0);
    const std::string original = Out_.str();
    const std::string copy = (Folder_ / "copy.trp").string();
    ASSERT_EQ(Run({"convert", file, copy}), 0) << Err_.str();
    ASSERT_EQ(Run({"dump", copy}), 0);
    EXPECT_EQ(Out_.str(), original);

    // Without private data the serial number is gone, the rest stays.
    const std::string open = (Folder_ / "open.trp").string();
    ASSERT_EQ(Run({"convert", file, open, "--no-private"}), 0);
    ASSERT_EQ(Run({"dump", open}), 0);
    EXPECT_EQ(Out_.str().find("Serial"), std::string::npos);
    EXPECT_NE(Out_.str().find("Status"), std::string::npos);
}

TEST_F(ReportToolTest, FindPrintsTheHitsWithTheirTreeOrderIndex) {
    const std::string file = WriteSample();
    EXPECT_EQ(Run({"find", file, "--text", "cpu"}), 0);
    EXPECT_EQ(Out_.str(), "1\tCPUs\n6\tCPU [\xC2\xB0"
                          "C]\n");
    EXPECT_EQ(Run({"find", file, "--text", "nothing like it"}), 1);
    EXPECT_EQ(Out_.str(), "");
    // The sample has no error or warning entries, so both searches find nothing. An unknown option
    // is a usage error with status 2.
    EXPECT_EQ(Run({"find", file, "--errors"}), 1);
    EXPECT_EQ(Run({"find", file, "--warnings"}), 1);
    EXPECT_EQ(Run({"find", file, "--bogus"}), 2);
}

TEST_F(ReportToolTest, CompareMergesTheSecondFileAndReportsDifferences) {
    const std::string file = WriteSample();
    TReportDocument doc;
    ASSERT_EQ(LoadReport(doc, file, nullptr), 0);
    // The second file changes the Name value, deletes Status (the third child of CPUs) and adds a
    // Cache property with sort number 10.
    TTreeNode* cpus = doc.Tree.First()->Child(0);
    cpus->Child(0)->Property()->Value = "Other CPU";
    cpus->Child(2)->Delete();
    AddNode(doc.Tree, cpus, 12, 0, "Cache=8 MB", 10);
    const std::string second = (Folder_ / "second.trp").string();
    ASSERT_TRUE(SaveReport(doc, second, true));

    // The third field now holds the result code, and a changed value prints old and new joined by
    // '|'. The parents of changes get 7, the removed Status 6, the new Cache 5, and unchanged
    // nodes 99. Chart lines are not listed.
    EXPECT_EQ(Run({"compare", file, second}), 1) << Err_.str();
    EXPECT_EQ(Out_.str(), "0\t401\t7\tG\t0\tHardwaredevices\t\n"
                          "1\t3\t7\tG\t0\tCPUs\t\n"
                          "2\t11\t8\tP10\t1\tName\tCaf\xC3\xA9 CPU\\twith tab|Other CPU\n"
                          "2\t43\t99\tP12\t8\tSerial\tAB\\\\12\n"
                          "2\t0\t6\tP21\t0\tStatus\tOK\n"
                          "2\t12\t5\tP10\t0\tCache\t8 MB\n"
                          "0\t407\t99\tC\t0\tSensorlog\t\n"
                          "series\t0\tCPU [\xC2\xB0"
                          "C]\t1\tL\t2\t0\n"
                          "series\t1\tFan [RPM]\t1\tR\t2\t1\n");
    // The summary counts nodes per result code: 1 added (Cache), 1 removed (Status), 2 containing
    // changes (Hardwaredevices and CPUs), 1 changed (Name) and 2 the same (Serial and Sensorlog).
    EXPECT_EQ(Run({"compare", file, second, "--summary"}), 1);
    EXPECT_EQ(Out_.str(), "5\tadded\t1\n6\tremoved\t1\n7\tcontains changes\t2\n"
                          "8\tchanged\t1\n99\tsame\t2\n");

    // A report compared with itself has no difference; its chart lines are gone from the tree.
    EXPECT_EQ(Run({"compare", file, file, "--summary"}), 0);
    // Six nodes: the eight lines of the dump minus its two chart lines.
    EXPECT_EQ(Out_.str(), "99\tsame\t6\n");

    EXPECT_EQ(Run({"compare", file, (Folder_ / "none.trp").string()}), 2);
    EXPECT_NE(Err_.str().find("not found"), std::string::npos);
    const std::string sibling = (Folder_ / "sibling.srp").string();
    // Scan reads files in the sibling format, but compare refuses them with status 2.
    std::ofstream(sibling, std::ios::binary)
        << ostero::testing::SiblingHeader(3) << ostero::testing::SiblingRecord(3, 1, 0, "X");
    EXPECT_EQ(Run({"compare", file, sibling}), 2) << "only the own format is compared";
    EXPECT_NE(Err_.str().find("is not a valid report file"), std::string::npos);
}

TEST_F(ReportToolTest, ScanListsMatchingReportsOfAFolder) {
    using ostero::testing::SiblingHeader;
    using ostero::testing::SiblingRecord;
    // With TZ set to UTC, the times set through timegm print unchanged as local times.
    setenv("TZ", "UTC", 1);
    tzset();
    const fs::path folder = Folder_ / "reports";
    // A folder named like a sibling report is skipped, and so is e.txt. That is why every
    // full-range scan reports 4 files scanned.
    fs::create_directories(folder / "sub.srp");
    auto write = [&](const std::string& name, const std::string& bytes, int day) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, which gives the year and month in the
        // expected output. Only the day differs from file to file.
        tm.tm_year = 126;
        tm.tm_mon = 11;
        tm.tm_mday = day;
        tm.tm_hour = 10;
        const auto time = std::chrono::system_clock::from_time_t(timegm(&tm));
        fs::last_write_time(folder / name, std::chrono::file_clock::from_sys(time));
    };
    // Sibling image codes are one above the codes searched for.
    write("a.srp",
          SiblingHeader(3) + SiblingRecord(3, 2, 0, "Hardware") +
              SiblingRecord(3, 12, 10, "CPU=Xeon"),
          1);
    // By the expectations, code 20 in a sibling file and code 19 in an own report count as errors,
    // and code 39 in a sibling file counts as a warning.
    write("b.SRP", SiblingHeader(2) + SiblingRecord(2, 20, 10, "Device=broken"), 2);
    write("c.tv", SiblingHeader(1) + SiblingRecord(1, 39, 10, "Fan=Xeon cooler"), 3);
    {
        // Our own reports are searched too; their image codes are the codes searched for.
        ostero::report::TReportDocument own;
        auto* c = ostero::report::AddNode(own.Tree, nullptr, 401, 0, "Hardware", 0);
        ostero::report::AddNode(own.Tree, c, 19, 0, "CPU=Xeon", 10);
        ASSERT_TRUE(ostero::report::SaveReport(own, (folder / "own.trp").string(), true));
        // The saved report is read back and rewritten through write, so its modification time is
        // set like the other files'.
        std::ifstream in(folder / "own.trp", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        fs::remove(folder / "own.trp");
        write("d.trp", bytes, 4);
    }
    write("e.txt", "Xeon", 5);
    const std::string dir = folder.string();

    EXPECT_EQ(Run({"scan", dir, "--text", "xeon"}), 0) << Err_.str();
    // Text matching ignores case. a, c and d hold 'Xeon', and b does not.
    EXPECT_EQ(Out_.str(), "a.srp\t2026-12-01 10:00:00\nc.tv\t2026-12-03 10:00:00\n"
                          "d.trp\t2026-12-04 10:00:00\nScanned: 4, Found: 3\n");
    EXPECT_EQ(Run({"scan", dir, "--errors"}), 0);
    EXPECT_EQ(Out_.str(),
              "b.SRP\t2026-12-02 10:00:00\nd.trp\t2026-12-04 10:00:00\nScanned: 4, Found: 2\n");
    EXPECT_EQ(Run({"scan", dir, "--warnings"}), 0);
    EXPECT_EQ(Out_.str(), "c.tv\t2026-12-03 10:00:00\nScanned: 4, Found: 1\n");

    // The range excludes its start and includes its end.
    EXPECT_EQ(Run({"scan", dir, "--text", "e", "--from", "2026-12-01 10:00:00", "--to",
                   "2026-12-02T10:00"}),
              0);
    // a sits exactly at the start and is left out, while b at the end is kept. Only files inside
    // the range count as scanned, and 'e' is found in b's texts. The end is given with a T
    // separator and no seconds, a form the tool also accepts.
    EXPECT_EQ(Out_.str(), "b.SRP\t2026-12-02 10:00:00\nScanned: 1, Found: 1\n");
    // c lies one second before the start, so only d is scanned. No hit gives status 1.
    EXPECT_EQ(Run({"scan", dir, "--warnings", "--from", "2026-12-03 10:00:01"}), 1);
    EXPECT_EQ(Out_.str(), "Scanned: 1, Found: 0\n");

    // An unreadable time, a missing folder and an empty search text are all usage errors with
    // status 2.
    EXPECT_EQ(Run({"scan", dir, "--errors", "--from", "yesterday"}), 2);
    EXPECT_EQ(Run({"scan", (Folder_ / "none").string(), "--errors"}), 2);
    EXPECT_EQ(Run({"scan", dir, "--text", ""}), 2);
    unsetenv("TZ");
    tzset();
}

TEST_F(ReportToolTest, ExportWritesEachTextFormat) {
    const std::string file = WriteSample();
    struct TCase {
        const char* Format;
        const char* Contains;
    };
    // Each format is checked for one marker only. The txt export keeps the name in its stored byte
    // form, unlike the dump.
    for (const TCase& c :
         {TCase{"txt", "    CPU: Name=Caf\xE9 CPU"}, TCase{"xml", "<Taveric_Report>"},
          TCase{"json", "\"children\""}, TCase{"csv", "Date;Time;"}}) {
        const std::string out = (Folder_ / (std::string("out.") + c.Format)).string();
        ASSERT_EQ(Run({"export", file, "--format", c.Format, out}), 0) << c.Format << Err_.str();
        std::ifstream in(out, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(c.Contains), std::string::npos) << c.Format << "\n" << text;
    }
    // Private data stays out on request.
    const std::string open = (Folder_ / "open.json").string();
    ASSERT_EQ(Run({"export", file, "--format", "json", open, "--no-private"}), 0);
    std::ifstream in(open, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}).find("Serial"),
              std::string::npos);

    // Without the picture library the picture formats say so; a report without chart has no CSV.
    EXPECT_EQ(Run({"export", file, "--format", "html", (Folder_ / "x.htm").string()}), 2);
    EXPECT_NE(Err_.str().find("picture library"), std::string::npos);
    const std::string plain = (Folder_ / "plain.trp").string();
    TReportDocument doc;
    AddNode(doc.Tree, nullptr, 401, 0, "Hardwaredevices", 0);
    ASSERT_TRUE(SaveReport(doc, plain, true));
    EXPECT_EQ(Run({"export", plain, "--format", "csv", (Folder_ / "x.csv").string()}), 2);
    EXPECT_NE(Err_.str().find("has no chart"), std::string::npos);
    // pdf and an unknown language code are also refused with status 2.
    EXPECT_EQ(Run({"export", file, "--format", "pdf", (Folder_ / "x.pdf").string()}), 2);
    EXPECT_EQ(
        Run({"export", file, "--format", "txt", (Folder_ / "x.txt").string(), "--language", "XX"}),
        2);
}

// The own format through the export command, as "convert" writes it; the Word document with
// the template the tool finds beside itself (here: the one the build stages) and the file's
// name in its footer.
TEST_F(ReportToolTest, ExportWritesTheOwnFormatAndWordDocuments) {
    const std::string file = WriteSample();
    ASSERT_EQ(Run({"dump", file}), 0);
    const std::string original = Out_.str();
    const std::string copy = (Folder_ / "copy.trp").string();
    ASSERT_EQ(Run({"export", file, "--format", "trp", copy}), 0) << Err_.str();
    ASSERT_EQ(Run({"dump", copy}), 0);
    EXPECT_EQ(Out_.str(), original);
    ASSERT_EQ(Run({"export", file, "--format", "trp", copy, "--no-private"}), 0);
    ASSERT_EQ(Run({"dump", copy}), 0);
    EXPECT_EQ(Out_.str().find("Serial"), std::string::npos);

    ostero::tools::TToolEnvironment environment;
    // The template path is built from OSTERO_STAGE_DIR, so this test needs that variable set.
    environment.WordTemplate =
        std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/Taveric Report.dotx";
    const auto word = [&](const std::vector<std::string>& args) {
        Out_.str({});
        Err_.str({});
        return RunReportTool(args, Out_, Err_, environment);
    };
    const std::string docx = (Folder_ / "sample.docx").string();
    // Runs once with private data and once without. Only whether the serial appears in
    // word/document.xml may differ between the two.
    for (const bool keepPrivate : {true, false}) {
        std::vector<std::string> args = {"export", file, "--format", "docx", docx};
        if (!keepPrivate)
            args.push_back("--no-private");
        ASSERT_EQ(word(args), 0) << Err_.str();
        std::vector<ostero::exporting::TPackagePart> parts;
        std::string error;
        ASSERT_TRUE(ostero::exporting::ReadZipPackageFile(docx, parts, error)) << error;
        std::string document, footer;
        for (const auto& part : parts) {
            if (part.Name == "word/document.xml")
                document = part.Bytes;
            if (part.Name == "word/footer1.xml")
                footer = part.Bytes;
        }
        // The w:t element ends right after 'CPU', which is where the name's tab stands.
        EXPECT_NE(document.find("<w:t>Caf\xC3\xA9 CPU</w:t>"), std::string::npos);
        EXPECT_EQ(document.find("AB\\12") != std::string::npos, keepPrivate);
        // The footer carries the report's file name without its folder.
        EXPECT_NE(footer.find(">sample.trp</w:t>"), std::string::npos);
    }

    environment.WordTemplate = (Folder_ / "none.dotx").string();
    EXPECT_EQ(word({"export", file, "--format", "docx", docx}), 2);
    // The message names the missing template by file name only.
    EXPECT_NE(Err_.str().find("Word template 'none.dotx' not found"), std::string::npos)
        << Err_.str();
}

TEST_F(ReportToolTest, SensorLogBecomesASensorlogReport) {
    const std::string log = (Folder_ / "sensors.csv").string();
    // Fields are split by ';', the decimal mark is a comma, and the fan's empty second value
    // becomes a missing point. So the result dumps exactly like the sample's chart part.
    std::ofstream(log, std::ios::binary) << "Date;Time;CPU [\xB0"
                                            "C];Fan [RPM]\r\n"
                                            "10.12.2026;08:00:00;40,5;1200\r\n"
                                            "10.12.2026;08:00:10;41;\r\n";
    const std::string out = (Folder_ / "sensors.trp").string();
    ASSERT_EQ(Run({"sensorlog", log, out}), 0) << Err_.str();
    ASSERT_EQ(Run({"dump", out}), 0);
    EXPECT_EQ(Out_.str(), "0\t407\t-1\tC\t0\tSensorlog\t\n"
                          "1\t93\t-1\tL\t0\tCPU [\xC2\xB0"
                          "C]\t\n"
                          "1\t94\t-1\tL\t0\tFan [RPM]\t\n"
                          "series\t0\tCPU [\xC2\xB0"
                          "C]\t1\tL\t2\t0\n"
                          "series\t1\tFan [RPM]\t1\tR\t2\t1\n");

    // A date with day 32 and month 13 cannot be read, so the command fails with status 2.
    std::ofstream(log, std::ios::binary) << "Date;Time;CPU\r\n32.13.2026;08:00:00;1\r\n";
    EXPECT_EQ(Run({"sensorlog", log, out}), 2);
    EXPECT_NE(Err_.str().find("An error occurred while reading sensorlogfile"), std::string::npos);
}

TEST_F(ReportToolTest, ErrorsGiveStatusTwoAndTheMessage) {
    const std::string missing = (Folder_ / "missing.trp").string();
    EXPECT_EQ(Run({"dump", missing}), 2);
    EXPECT_EQ(Err_.str(), "File '" + missing + "' not found\n");

    const std::string damaged = (Folder_ / "damaged.trp").string();
    std::ofstream(damaged) << "not a report at all";
    EXPECT_EQ(Run({"dump", damaged}), 2);
    EXPECT_EQ(Err_.str(),
              "File '" + damaged + "' is not a valid report file, or the file is damaged!\n");

    const std::string newer = (Folder_ / "newer.trp").string();
    // The file is 21 header bytes followed by filler. The tool reads that header as a newer format
    // and refuses the file.
    std::ofstream(newer, std::ios::binary)
        << std::string("\x04TRPT\x07", 6) << std::string(15, '\0') << std::string(20, 'x');
    EXPECT_EQ(Run({"dump", newer}), 2);
    EXPECT_EQ(Err_.str(), "File '" + newer +
                              "' is a new file format. You have to update the program to read "
                              "this file.\n");

    // No command, an unknown command and a missing file operand are usage errors, and none of them
    // writes to standard output.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_EQ(Run({"dump"}), 2);
    EXPECT_TRUE(Out_.str().empty());
}

} // namespace

// Options stand before, between or after the operands; --help and --version answer on standard
// output with status 0.
TEST_F(ReportToolTest, OptionsStandAnywhereAndHelpAndVersionAnswer) {
    const std::string file = WriteSample();
    // --summary gives the same output before the operands as after them.
    EXPECT_EQ(Run({"compare", "--summary", file, file}), 0) << Err_.str();
    const std::string summary = Out_.str();
    EXPECT_EQ(Run({"compare", file, file, "--summary"}), 0);
    EXPECT_EQ(Out_.str(), summary);
    EXPECT_EQ(summary.rfind("99\tsame\t", 0), 0u) << summary;

    const std::string txt = (Folder_ / "out.txt").string();
    // Options also take their value after '=', and options may come before the operands.
    EXPECT_EQ(Run({"export", "--format=txt", "--no-private", file, txt}), 0) << Err_.str();
    EXPECT_TRUE(std::filesystem::exists(txt));
    EXPECT_EQ(Run({"find", "--text=cpu", file}), 0);
    EXPECT_FALSE(Out_.str().empty());

    // A command's unknown option and an option missing its value are errors, and the message names
    // the problem.
    EXPECT_EQ(Run({"dump", file, "--bogus"}), 2);
    EXPECT_NE(Err_.str().find("unknown option '--bogus'"), std::string::npos) << Err_.str();
    EXPECT_EQ(Run({"export", file, txt, "--format"}), 2);
    EXPECT_NE(Err_.str().find("needs a value"), std::string::npos);

    // --help and --version work without a command, print to standard output and leave the error
    // stream empty.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(Out_.str().find("usage: ostero-report dump FILE"), std::string::npos);
    EXPECT_TRUE(Err_.str().empty());
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_NE(Out_.str().find("ostero-report ("), std::string::npos) << Out_.str();
}
