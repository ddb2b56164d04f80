/*
 * Tests the Word export end to end. A fixture builds a source report tree and a contents tree
 * whose nodes point into it. SaveWordDocument writes the chosen contents into a .docx built from a
 * template, and each test reads the package back. Checks compare parts with golden files, read the
 * document through python-docx, list its headings, or search for exact XML runs. Parameterized
 * suites vary privacy, check states, broken templates and text bytes; the other tests cover a
 * user's own template, progress and translation, charts, empty contents, self-reference and an
 * unwritable folder. Every test works in its own temporary folder, and the template comes from
 * OSTERO_STAGE_DIR.
 */
#include "export/WordExport.h"
#include "export/WordTemplate.h"
#include "export/ZipPackage.h"
#include "report/Chart.h"
#include "report/ReportDocument.h"

#include "AsUser.h"
#include "PythonDocx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace ostero;
using namespace ostero::report;
using exporting::TPackagePart;

namespace {

// Main tree:                                Contents tree:
//   Hardwaredevices (401)                     Commentary (405): Checked by=Ann (21)
//     CPUs (3)                                Hardwaredevices (401, partly checked)
//       Name=AMD EPYC (10)                      CPUs (3, checked) -> CPUs' children
//       Clock=2450 MHz (11)                     Memory (4, checked) -> Memory's children
//       Serial=A1 (20, private)                 Mass Storage (6, unchecked) -> its children
//       Cache (10, no value)                  Systeminformation (402, unchecked) -> Users
//       Core 0 (11): Load=3 % (20)            Sensorlog (407, checked) -> only the chart
//       Vendor=AMD (20)
//     Memory (4)
//       Layout=  A  B (31)
//       Total=24 GB (40)
//     Mass Storage (6): Size=100 GB (10)
//   Systeminformation (402)
//     Users (50): User=admin (10, private)
struct TWordFixture {
    // The source tree that holds the properties. It is declared before Contents, so it is
    // destroyed after it; the contents nodes keep raw pointers into it.
    TReportTree Main;
    // The tree the export is given, plus the chart that the Sensorlog node points at.
    TReportDocument Contents;
    // Contents nodes kept so that the choice tests can change their check states after
    // construction.
    TTreeNode* Hardware;
    TTreeNode* Cpus;
    TTreeNode* Memory;
    TTreeNode* Disks;
    TTreeNode* System;
    TTreeNode* Sensorlog;

    // Builds Main first, because Lead needs its nodes, then builds the contents tree whose
    // sections lead into Main.
    TWordFixture() {
        TTreeNode* hw = AddNode(Main, nullptr, 401, 0, "Hardwaredevices", 0);
        TTreeNode* cpus = AddNode(Main, hw, 3, 0, "CPUs", 1);
        AddNode(Main, cpus, 0, 0, "Name=AMD EPYC", 10);
        AddNode(Main, cpus, 0, 0, "Clock=2450 MHz", 11);
        // The only private line under CPUs; the KeepPrivate option decides whether it is written.
        AddNode(Main, cpus, 43, nfPrivate, "Serial=A1", 20);
        // A line without "=" has no value; the python-docx reading shows it as a merged row
        // ("Cache{b} | <<").
        AddNode(Main, cpus, 0, 0, "Cache", 10);
        TTreeNode* core = AddNode(Main, cpus, 11, 0, "Core 0", 2);
        AddNode(Main, core, 0, 0, "Load=3 %", 20);
        AddNode(Main, cpus, 0, 0, "Vendor=AMD", 20);
        // Memory hangs under cpus here, and Mass Storage under memory, so Lead's FirstChild for
        // each of them starts inside that nested chain.
        TTreeNode* memory = AddNode(Main, cpus, 4, 0, "Memory", 1);
        AddNode(Main, memory, 0, 0, "Layout=  A  B", 31);
        AddNode(Main, memory, 0, 0, "Total=24 GB", 40);
        TTreeNode* disks = AddNode(Main, memory, 6, 0, "Mass Storage", 1);
        AddNode(Main, disks, 0, 0, "Size=100 GB", 10);
        TTreeNode* sys = AddNode(Main, nullptr, 402, 0, "Systeminformation", 0);
        TTreeNode* users = AddNode(Main, sys, 50, 0, "Users", 1);
        AddNode(Main, users, 0, nfPrivate, "User=admin", 10);
        Contents.Chart
            .AddSeries("CPU [\xB0"
                       "C]")
            .AddPoint(46000.5, 41.5);

        // The contents tree starts with a plain Commentary group that has no TReportInfo; every
        // heading list expects it first.
        TReportTree& tree = Contents.Tree;
        TTreeNode* comments = AddNode(tree, nullptr, 405, 0, "Commentary", 0);
        AddNode(tree, comments, 0, 0, "Checked by=Ann", 21);
        Hardware = tree.AppendTop("Hardwaredevices", 401);
        // Partly checked, so Hardwaredevices is written only through its checked sections.
        Hardware->SetStateIndex(kContentsPartlyChecked);
        Cpus = Lead(Hardware->AppendChild("CPUs", 3), kContentsChecked, cpus);
        Memory = Lead(Hardware->AppendChild("Memory", 4), kContentsChecked, memory);
        Disks = Lead(Hardware->AppendChild("Mass Storage", 6), kContentsUnchecked, disks);
        // Unchecked by default, so the users line appears only in tests that check this node.
        System = Lead(tree.AppendTop("Systeminformation", 402), kContentsUnchecked, sys);
        Sensorlog = tree.AppendTop("Sensorlog", 407);
        Sensorlog->SetStateIndex(kContentsChecked);
        // Sensorlog gets an info with a chart and no Subtree, so only its heading (and a picture,
        // where pictures can be made) comes from it.
        auto info = std::make_unique<TReportInfo>();
        info->Chart = &Contents.Chart;
        Sensorlog->SetObject(std::move(info));
    }

    // A contents node that leads to the children of `target`.
    static TTreeNode* Lead(TTreeNode* node, int32_t state, TTreeNode* target) {
        // Sets the state before attaching the info; the two are independent, and the choice tests
        // override the state later.
        node->SetStateIndex(state);
        auto info = std::make_unique<TReportInfo>();
        // Points at the first child, not at target itself, so the contents node supplies the
        // heading and the export walks target's children.
        info->Subtree = target->FirstChild();
        info->SourceNode = target;
        // The node takes ownership of the info; SourceNode and Subtree stay raw pointers into the
        // source tree.
        node->SetObject(std::move(info));
        return node;
    }
};

std::string StagedTemplate() {
    // Joins OSTERO_STAGE_DIR, "/Ostero/" and the template's file name into the staged template
    // path.
    return std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/" + exporting::kWordTemplateName;
}

std::string ReadFile(const fs::path& path) {
    // Binary mode, so CR LF and non-ASCII bytes come back as they are; a file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // A temporary stream that truncates the file, writes the bytes and closes at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<TPackagePart> ReadPackage(const fs::path& path) {
    std::vector<TPackagePart> parts;
    std::string error;
    // EXPECT, not ASSERT: a broken package records a failure and the caller gets whatever parts
    // were read, possibly none.
    EXPECT_TRUE(exporting::ReadZipPackageFile(path.string(), parts, error)) << error;
    return parts;
}

// Returns the first part with exactly this name.
std::string PartOf(const std::vector<TPackagePart>& parts, const std::string& name) {
    for (const TPackagePart& part : parts) {
        if (part.Name == name)
            return part.Bytes;
    }
    // A missing part fails the test without stopping it; the empty result then makes the caller's
    // comparison fail as well.
    ADD_FAILURE() << "no part " << name;
    return {};
}

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    // Only the folder's direct entries, by file name, so stray temporary files beside a document
    // show up.
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The headings of a document part as "<level> <text>", in order.
std::vector<std::string> Headings(const std::string& xml) {
    std::vector<std::string> headings;
    const std::string style = "<w:pStyle w:val=\"Level";
    // Each search continues one character past the last match, so every Level style is found in
    // document order.
    for (size_t at = xml.find(style); at != std::string::npos; at = xml.find(style, at + 1)) {
        // Skips to the end of the first <w:t ...> tag after the style, so attributes such as
        // xml:space do not end up in the text.
        const size_t text = xml.find('>', xml.find("<w:t", at)) + 1;
        // Takes a single character after "Level" as the level. For `<w:pStyle
        // w:val="Level1"/>…<w:t>CPUs: CPUs</w:t>` this gives "1 CPUs: CPUs".
        headings.push_back(xml.substr(at + style.size(), 1) + " " +
                           xml.substr(text, xml.find("</w:t>", text) - text));
    }
    return headings;
}

// The XML without the line ends and indentation between its elements.
std::string Compact(const std::string& xml) {
    std::string out;
    for (size_t i = 0; i < xml.size(); ++i) {
        // Only CR LF starts a removal; a lone LF or a blank inside text stays, which the
        // line-break and blank rows rely on.
        if (xml[i] == '\r' && i + 1 < xml.size() && xml[i + 1] == '\n') {
            for (i += 2; i < xml.size() && xml[i] == ' ';)
                ++i;
            // Steps back one, because the for loop's ++i would otherwise skip the first character
            // after the blanks. For example, "<a>\r\n    <b>" becomes "<a><b>".
            --i;
            continue;
        }
        out += xml[i];
    }
    return out;
}

std::string Lines(const std::vector<std::string>& lines) {
    // Ends every line with "\n", so a failed EXPECT_EQ shows the two lists line by line.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class WordExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs apart. Parameterized test names
        // contain "/", which is why create_directories is used below.
        Folder_ = fs::temp_directory_path() /
                  ("ostero-word-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left behind by an earlier run of the same test.
        fs::remove_all(Folder_);
        fs::create_directories(Folder_);
        // Every test starts from the staged template and a footer text; tests change Options_
        // before calling Save.
        Options_.TemplatePath = StagedTemplate();
        Options_.FooterText = "Report of testhost";
    }
    void TearDown() override {
        // Gives the owner full rights on the folder again before removing it, because a test
        // narrows them to 0755.
        fs::permissions(Folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Folder_);
    }
    // Writes the fixture's contents; answers the document's file.
    fs::path Save(const char* name = "report.docx") {
        // Writes into this test's folder, so tests never share an output file.
        const fs::path file = Folder_ / name;
        std::string error;
        // A failed save is recorded without stopping the test, and the path is returned anyway.
        EXPECT_TRUE(exporting::SaveWordDocument(F_.Contents.Tree, file.string(), Options_, &error))
            << error;
        return file;
    }
    std::string DocumentXml(const fs::path& file) {
        // The main document part, read back from the saved package.
        return PartOf(ReadPackage(file), "word/document.xml");
    }

    // A fresh fixture for every test, so state changes made by one test do not leak into the next.
    TWordFixture F_;
    exporting::TWordOptions Options_;
    fs::path Folder_;
};

// The parts the export writes, byte for byte: headings with keywords, one table per run of
// properties with its depth's indent, the merged row of a property without value, bold and
// italic by type code, Courier New and fitting columns for the fixed-pitch lines, the footer,
// and the template's relationships and content types carried over.
TEST_F(WordExport, WritesThePartsAsExpected) {
    // Uses the default options from SetUp, so the golden files hold the private line left out and
    // the footer "Report of testhost".
    const std::vector<TPackagePart> parts = ReadPackage(Save());
    const std::string golden = std::string(std::getenv("OSTERO_TEST_DATA")) + "/word/";
    for (const char* name : {"word/document.xml", "word/footer1.xml",
                             "word/_rels/document.xml.rels", "[Content_Types].xml"}) {
        std::string file = name;
        // Golden files are named after their part with "/" turned into ".", for example
        // "word/_rels/document.xml.rels" becomes "word._rels.document.xml.rels".
        std::replace(file.begin(), file.end(), '/', '.');
        EXPECT_EQ(PartOf(parts, name), ReadFile(golden + file)) << name << " differs from " << file;
    }
    // The template's own parts come along unchanged, the core properties made anew.
    std::vector<TPackagePart> templateParts;
    std::string error;
    // ASSERT here, because the comparisons below mean nothing without the template's parts.
    ASSERT_TRUE(exporting::ReadZipPackageFile(StagedTemplate(), templateParts, error)) << error;
    for (const char* name : {"word/styles.xml", "word/settings.xml", "word/fontTable.xml",
                             "_rels/.rels", "docProps/app.xml"})
        EXPECT_EQ(PartOf(parts, name), PartOf(templateParts, name)) << name;
    // Only the created element is checked; its timestamp changes with every run, so the part
    // cannot be compared with a golden file.
    EXPECT_NE(
        PartOf(parts, "docProps/core.xml").find("<dcterms:created xsi:type=\"dcterms:W3CDTF\">"),
        std::string::npos);
    // The content types part must come first in the archive.
    EXPECT_EQ(parts.front().Name, "[Content_Types].xml");
    EXPECT_EQ(parts.size(), templateParts.size() + 1); // and the footer; no picture without them
}

struct TPrivacyRow {
    const char* Name;
    bool KeepPrivate;
};

class WordExportPrivacy : public WordExport, public ::testing::WithParamInterface<TPrivacyRow> {};

// The document as python-docx reads it. Every row is the property it shows: the private line
// left out shifts nothing (the merged row is Cache's), and the group after the first run gets
// its heading and table, and the line after the group a table of its own.
TEST_P(WordExportPrivacy, AsPythonDocxReadsIt) {
    // The only difference between the two rows.
    Options_.KeepPrivate = GetParam().KeepPrivate;
    // Saves before the python-docx check, so the export runs even where that check is skipped.
    const fs::path file = Save();
    std::vector<std::string> expected = {
        "styles: ok",
        "P Level 0 Commentary",
        "T indent=340 fit=0 width=dxa",
        "R Checked by{i} | Ann{bi}",
        "P Standard ",
        "P Level 0 Hardwaredevices",
        "P Level 1 CPUs: CPUs",
        "T indent=510 fit=0 width=dxa",
        "R Name{b} | AMD EPYC{b}",
        "R   Clock{i} | 2450 MHz{bi}",
        "R Cache{b} | <<",
        "P Standard ",
        "P Level 2 CPU: Core 0",
        "T indent=680 fit=0 width=dxa",
        "R Load{i} | 3 %{bi}",
        "P Standard ",
        "T indent=510 fit=0 width=dxa",
        "R Vendor{i} | AMD{bi}",
        "P Standard ",
        "P Level 1 DIM Modules: Memory",
        "T indent=510 fit=1 width=auto",
        "R Layout{ic} |   A  B{bic}",
        "R   Total{bc} | 24 GB{bc}",
        "P Standard ",
        "P Level 0 Sensorlog",
        "P Standard ",
        "P Standard [i] The names of actual companies and products mentioned herein may be the "
        "trademarks of their respective owners.",
        "F center Report of testhost",
    };
    // Index 10 is Cache's row (0 styles, 1 Commentary, 2 table, 3 Checked by, 4 Standard, 5
    // Hardwaredevices, 6 CPUs, 7 table, 8 Name, 9 Clock). Serial therefore lands between Clock and
    // Cache, as it does in the source tree.
    if (GetParam().KeepPrivate)
        expected.insert(expected.begin() + 10, "R Serial{i} | A1{bi}");
    // Skips when python-docx is not available, with the message explaining why.
    if (const std::string missing = ostero::testing::PythonDocxMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    std::string output;
    // The helper's output doubles as the failure message when the read fails.
    ASSERT_TRUE(ostero::testing::ReadWithPythonDocx(file.string(), output)) << output;
    EXPECT_EQ(output, Lines(expected));
}

INSTANTIATE_TEST_SUITE_P(Word, WordExportPrivacy,
                         ::testing::Values(TPrivacyRow{"PrivateLeftOut", false},
                                           TPrivacyRow{"PrivateKept", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TChoiceRow {
    const char* Name;
    int32_t Hardware, Cpus, Memory, Disks, System;
    std::vector<std::string> Headings;
};

class WordExportChoice : public WordExport, public ::testing::WithParamInterface<TChoiceRow> {};

// Only what the contents tree chooses: nodes in states 1 and 4 are written, an unchecked
// section or category with everything below it is not.
TEST_P(WordExportChoice, WritesOnlyTheChosenSections) {
    // Overrides the states the fixture set, so each row alone decides what gets written.
    const TChoiceRow& row = GetParam();
    F_.Hardware->SetStateIndex(row.Hardware);
    F_.Cpus->SetStateIndex(row.Cpus);
    F_.Memory->SetStateIndex(row.Memory);
    F_.Disks->SetStateIndex(row.Disks);
    F_.System->SetStateIndex(row.System);
    // Private lines are kept, so the admin line is present exactly when the Users section is
    // written.
    Options_.KeepPrivate = true;
    const std::string xml = DocumentXml(Save());
    // Commentary and Sensorlog are untouched by the rows, so they always frame the expected
    // headings.
    std::vector<std::string> expected = {"0 Commentary"};
    expected.insert(expected.end(), row.Headings.begin(), row.Headings.end());
    expected.push_back("0 Sensorlog");
    EXPECT_EQ(Lines(Headings(xml)), Lines(expected));
    // The Mass Storage value must appear exactly when its heading is expected. For example, the
    // PartlyChecked row has neither.
    EXPECT_EQ(xml.find("100 GB") != std::string::npos,
              std::find(expected.begin(), expected.end(), "1 Mass Storage Devices: Mass Storage") !=
                  expected.end());
    EXPECT_EQ(xml.find("admin") != std::string::npos,
              std::find(expected.begin(), expected.end(), "1 User: Users") != expected.end());
}

// The Hardwaredevices headings when all of its sections are written, in document order.
const std::vector<std::string> kHardwareAll = {"0 Hardwaredevices", "1 CPUs: CPUs", "2 CPU: Core 0",
                                               "1 DIM Modules: Memory",
                                               "1 Mass Storage Devices: Mass Storage"};

INSTANTIATE_TEST_SUITE_P(
    Word, WordExportChoice,
    ::testing::Values(TChoiceRow{"EverythingChecked",
                                 4,
                                 4,
                                 4,
                                 4,
                                 4,
                                 {kHardwareAll[0], kHardwareAll[1], kHardwareAll[2],
                                  kHardwareAll[3], kHardwareAll[4], "0 Systeminformation",
                                  "1 User: Users"}},
                      TChoiceRow{"PartlyCheckedCategoryWritesItsCheckedSectionsOnly",
                                 1,
                                 2,
                                 4,
                                 2,
                                 2,
                                 {"0 Hardwaredevices", "1 DIM Modules: Memory"}},
                      TChoiceRow{"UncheckedCategoryWritesNothing",
                                 2,
                                 2,
                                 2,
                                 2,
                                 4,
                                 {"0 Systeminformation", "1 User: Users"}},
                      TChoiceRow{"DisabledSectionIsLeftOut",
                                 1,
                                 3,
                                 4,
                                 4,
                                 1,
                                 {"0 Hardwaredevices", "1 DIM Modules: Memory",
                                  "1 Mass Storage Devices: Mass Storage", "0 Systeminformation",
                                  "1 User: Users"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// One broken or missing template, and the message the export must give for it.
struct TTemplateRow {
    const char* Name;
    // Makes the template in `folder` and answers its path.
    std::function<std::string(const fs::path& folder)> Make;
    // Only the start of the message is compared, so a longer reason may follow it.
    const char* Error;
};

// A template derived from the staged one: `change` edits its parts.
std::string DerivedTemplate(const fs::path& folder, const char* name,
                            const std::function<void(std::vector<TPackagePart>&)>& change) {
    // Starts from the staged template, so each row differs from a working template only by its one
    // change.
    std::vector<TPackagePart> parts;
    std::string error, archive;
    EXPECT_TRUE(exporting::ReadZipPackageFile(StagedTemplate(), parts, error)) << error;
    // Applied before packing, so a change such as removing a part shapes the archive itself.
    change(parts);
    EXPECT_TRUE(exporting::WriteZipPackage(parts, {}, archive, error)) << error;
    // Written into the test's folder, which SetUp made and TearDown removes.
    const fs::path path = folder / name;
    WriteFile(path, archive);
    return path.string();
}

void ReplaceInPart(std::vector<TPackagePart>& parts, const std::string& name,
                   const std::string& from, const std::string& to) {
    for (TPackagePart& part : parts) {
        if (part.Name == name) {
            // Only the first occurrence is replaced.
            const size_t at = part.Bytes.find(from);
            // An ASSERT in a void helper returns only from the helper; the failure is recorded,
            // but the caller goes on with the unchanged part.
            ASSERT_NE(at, std::string::npos) << from;
            part.Bytes.replace(at, from.size(), to);
            return;
        }
    }
    FAIL() << "no part " << name;
}

class WordExportTemplate : public WordExport, public ::testing::WithParamInterface<TTemplateRow> {};

// A template that cannot serve gives its message, and the file that was there stays as it was.
TEST_P(WordExportTemplate, FailsWithTheMessageAndKeepsTheOldFile) {
    // Makes the row's template inside this test's folder.
    Options_.TemplatePath = GetParam().Make(Folder_);
    const fs::path target = Folder_ / "report.docx";
    WriteFile(target, "the previous document");
    std::string error;
    EXPECT_FALSE(exporting::SaveWordDocument(F_.Contents.Tree, target.string(), Options_, &error));
    // Compares only the row's prefix; the full message is shown if it differs.
    EXPECT_EQ(error.substr(0, std::string(GetParam().Error).size()), GetParam().Error) << error;
    EXPECT_EQ(ReadFile(target), "the previous document");
}

INSTANTIATE_TEST_SUITE_P(
    Word, WordExportTemplate,
    ::testing::Values(
        TTemplateRow{"Missing",
                     [](const fs::path& folder) { return (folder / "Nowhere.dotx").string(); },
                     "Word template 'Nowhere.dotx' not found"},
        TTemplateRow{"WithoutLevel3",
                     [](const fs::path& folder) {
                         // Renames the style so that no paragraph style is called "Level 3", while
                         // Levels 0 to 2 stay.
                         return DerivedTemplate(folder, "Old Report.dotx", [](auto& parts) {
                             ReplaceInPart(parts, "word/styles.xml", "w:val=\"Level 3\"",
                                           "w:val=\"Heading 3\"");
                         });
                     },
                     "Word template 'Old Report.dotx' has no paragraph style 'Level 3'"},
        TTemplateRow{"WithoutStandard",
                     [](const fs::path& folder) {
                         // The Standard style loses its name, so the lookup by name finds nothing.
                         return DerivedTemplate(folder, "t.dotx", [](auto& parts) {
                             ReplaceInPart(parts, "word/styles.xml", "<w:name w:val=\"Standard\"/>",
                                           "<w:name w:val=\"Normal\"/>");
                         });
                     },
                     "Word template 't.dotx' has no paragraph style 'Standard'"},
        TTemplateRow{
            "Level0OnlyACharacterStyle",
            [](const fs::path& folder) {
                // Keeps the id and name but makes the style a character style, so matching must
                // also check the style type.
                return DerivedTemplate(folder, "t.dotx", [](auto& parts) {
                    ReplaceInPart(
                        parts, "word/styles.xml",
                        "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"Level0\">",
                        "<w:style w:type=\"character\" w:customStyle=\"1\" w:styleId=\"Level0\">");
                });
            },
            "Word template 't.dotx' has no paragraph style 'Level 0'"},
        TTemplateRow{"WithoutStyles",
                     [](const fs::path& folder) {
                         // Without a styles part, the first style looked up, Level 0, is the one
                         // reported.
                         return DerivedTemplate(folder, "t.dotx", [](auto& parts) {
                             std::erase_if(parts, [](const TPackagePart& part) {
                                 return part.Name == "word/styles.xml";
                             });
                         });
                     },
                     "Word template 't.dotx' has no paragraph style 'Level 0'"},
        TTemplateRow{"NoZipArchive",
                     [](const fs::path& folder) {
                         // Starts with "PK", like a ZIP archive, but is not one, so this check
                         // goes past the first two bytes.
                         WriteFile(folder / "t.dotx", "PK but not really a template");
                         return (folder / "t.dotx").string();
                     },
                     "Word template 't.dotx' is damaged or no Word template: not a ZIP archive"},
        TTemplateRow{"NoMainDocument",
                     [](const fs::path& folder) {
                         // Points the package's root relationship at a part that does not exist,
                         // so the main document is found through _rels/.rels and not by a fixed
                         // name.
                         return DerivedTemplate(folder, "t.dotx", [](auto& parts) {
                             ReplaceInPart(parts, "_rels/.rels", "Target=\"word/document.xml\"",
                                           "Target=\"word/nothing.xml\"");
                         });
                     },
                     "Word template 't.dotx' is damaged or no Word template: it has no main "
                     "document part"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A template of the user's own: the styles are found by name whatever their ids (and in
// another letter case, as Word finds them), its page setup and its header come along, and our
// footer stands beside its footer of the first page.
TEST_F(WordExport, UsesAReplacedTemplateByStyleNames) {
    // Gives one style a different id and another its name in capitals, so only a case-insensitive
    // lookup by name finds both.
    Options_.TemplatePath = DerivedTemplate(Folder_, "Own.dotx", [](auto& parts) {
        ReplaceInPart(parts, "word/styles.xml", "w:styleId=\"Level0\">", "w:styleId=\"Titel0\">");
        ReplaceInPart(parts, "word/styles.xml", "<w:name w:val=\"Level 1\"/>",
                      "<w:name w:val=\"LEVEL 1\"/>");
        // Replaces the page size with a landscape one, a default header, a first-page footer and
        // titlePg, all of which the export must carry over.
        ReplaceInPart(parts, "word/document.xml", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>",
                      "<w:headerReference w:type=\"default\" r:id=\"rId9\"/>"
                      "<w:footerReference w:type=\"first\" r:id=\"rId10\"/>"
                      "<w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/><w:titlePg/>");
        // The relationships and content types for the new header and footer, so the derived
        // template is a complete package.
        ReplaceInPart(parts, "word/_rels/document.xml.rels", "</Relationships>",
                      "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
                      "<Relationship Id=\"rId10\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/footer\" Target=\"footer1.xml\"/>"
                      "</Relationships>");
        ReplaceInPart(parts, "[Content_Types].xml", "</Types>",
                      "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
                      "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/></Types>");
        const char* ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
        // The header and footer parts themselves; their texts are looked for in the saved
        // document.
        parts.push_back(
            {"word/header1.xml",
             std::string("<w:hdr ") + ns + "><w:p><w:r><w:t>Letterhead</w:t></w:r></w:p></w:hdr>"});
        parts.push_back(
            {"word/footer1.xml",
             std::string("<w:ftr ") + ns + "><w:p><w:r><w:t>First page</w:t></w:r></w:p></w:ftr>"});
    });
    const std::vector<TPackagePart> parts = ReadPackage(Save());
    const std::string xml = PartOf(parts, "word/document.xml");
    // The document uses the template's own style ids: Titel0 for Level 0 and the unchanged Level1
    // for "LEVEL 1".
    EXPECT_NE(xml.find("<w:pStyle w:val=\"Titel0\"></w:pStyle>"), std::string::npos);
    EXPECT_NE(xml.find("<w:pStyle w:val=\"Level1\"></w:pStyle>"), std::string::npos);
    // Everything from the section properties to the end of the part, written with CR LF and
    // indentation, and empty elements as open/close pairs.
    const std::string section = xml.substr(xml.find("<w:sectPr>"));
    EXPECT_EQ(
        section,
        "<w:sectPr>\r\n"
        "      <w:headerReference w:type=\"default\" r:id=\"rId9\"></w:headerReference>\r\n"
        "      <w:footerReference w:type=\"default\" r:id=\"rIdOstero1\"></w:footerReference>\r\n"
        "      <w:footerReference w:type=\"first\" r:id=\"rId10\"></w:footerReference>\r\n"
        "      <w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"></w:pgSz>\r\n"
        "      <w:pgMar w:top=\"1134\" w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\" "
        "w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"></w:pgMar>\r\n"
        "      <w:titlePg></w:titlePg>\r\n"
        "    </w:sectPr>\r\n"
        "  </w:body>\r\n"
        "</w:document>\r\n");
    // Our footer takes a name the template leaves free; the template's parts stay.
    EXPECT_NE(PartOf(parts, "word/footer2.xml").find("Report of testhost"), std::string::npos);
    // The name footer1.xml stays with the template's first-page footer, which is why the export's
    // footer moved to footer2.xml.
    EXPECT_NE(PartOf(parts, "word/footer1.xml").find("First page"), std::string::npos);
    EXPECT_NE(PartOf(parts, "word/header1.xml").find("Letterhead"), std::string::npos);
    const std::string rels = PartOf(parts, "word/_rels/document.xml.rels");
    // The template's own relationship id is kept next to the new rIdOstero1.
    EXPECT_NE(rels.find("Id=\"rId9\""), std::string::npos);
    EXPECT_NE(rels.find("Id=\"rIdOstero1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                        "2006/relationships/footer\" Target=\"footer2.xml\""),
              std::string::npos);
    // The wider page gives the tables more room: 15840 - 2 x 1417 - 510 of indent.
    EXPECT_NE(xml.find("<w:tblW w:w=\"12496\" w:type=\"dxa\">"), std::string::npos);
}

struct TTextRow {
    const char* Name;
    // Raw bytes in Windows-1252, placed after "N=" in the property line.
    const char* Value; // Windows-1252
    // Compared after Compact, so line ends and indentation between elements don't matter.
    const char* Xml;   // the run's content in document.xml
};

class WordExportText : public WordExport, public ::testing::WithParamInterface<TTextRow> {};

// Report texts are Windows-1252; the document carries them as UTF-8, with the markup
// characters escaped, line breaks and tabs as Word has them and nothing XML cannot carry.
TEST_P(WordExportText, ValueAsTheDocumentCarriesIt) {
    // Its own minimal tree with one group and one property, so the run under test is the only
    // value text in the document.
    TReportTree tree;
    TTreeNode* group = AddNode(tree, nullptr, 0, 0, "G", 0);
    AddNode(tree, group, 0, 0, std::string("N=") + GetParam().Value, 20);
    const fs::path file = Folder_ / "text.docx";
    std::string error;
    ASSERT_TRUE(exporting::SaveWordDocument(tree, file.string(), Options_, &error)) << error;
    // Compact joins the run's elements onto one line, so multi-element rows such as line breaks
    // match as a single string.
    const std::string xml = Compact(DocumentXml(file));
    EXPECT_NE(xml.find(GetParam().Xml), std::string::npos) << xml;
}

// The string literals in the WindowsCharacters row are split after "\xB0" because a hex escape
// would otherwise swallow the following "C"; the fixture's series name is split the same way.
INSTANTIATE_TEST_SUITE_P(
    Word, WordExportText,
    ::testing::Values(
        TTextRow{"WindowsCharacters",
                 "71 \xB0"
                 "C \x80 \x93q\x94 caf\xE9",
                 "<w:t>71 \xC2\xB0"
                 "C \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D caf\xC3\xA9</w:t>"},
        TTextRow{"Markup", "a<b & \"c\">", "<w:t>a&lt;b &amp; &quot;c&quot;&gt;</w:t>"},
        // The value is its own cell: an "=" in it splits nothing.
        TTextRow{"EqualsSignsStayInTheValue", "a=b; c==d", "<w:t>a=b; c==d</w:t>"},
        TTextRow{"ControlsAndUndefinedBytes", "x\x01y\x81z", "<w:t>x?y?z</w:t>"},
        TTextRow{"LineBreaksAndTab", "one\r\ntwo\nthree\tfour",
                 "<w:t>one</w:t><w:br></w:br><w:t>two</w:t><w:br></w:br><w:t>three</w:t>"
                 "<w:tab></w:tab><w:t>four</w:t>"},
        TTextRow{"BlanksKept", "  two  blanks ",
                 "<w:t xml:space=\"preserve\">  two  blanks </w:t>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The wizard's second result label shows what is being written; interface-language texts come
// through the translation.
TEST_F(WordExport, ReportsProgressAndTranslates) {
    // Collected in call order, so the list also checks the order in which the export reports.
    std::vector<std::string> progress;
    Options_.Progress = [&progress](const std::string& text) { progress.push_back(text); };
    // Every interface text gets a "DE " prefix, so translated texts can be told apart from report
    // data.
    Options_.Translate = [](const char* english) { return std::string("DE ") + english; };
    const std::string xml = DocumentXml(Save());
    // Categories and their sections, not the groups below them.
    EXPECT_EQ(Lines(progress), Lines({"DE Creating document...", "DE Writing data: Commentary",
                                      "DE Writing data: Hardwaredevices", "DE Writing data: CPUs",
                                      "DE Writing data: Memory", "DE Writing data: Sensorlog"}));
    // The notice is interface text, so it appears translated in the document.
    EXPECT_NE(xml.find("<w:t>DE The names of actual companies"), std::string::npos);

    // A second export with a missing template shows that error messages go through the translation
    // too; the template name stays inside the translated text.
    Options_.TemplatePath = (Folder_ / "none.dotx").string();
    std::string error;
    EXPECT_FALSE(exporting::SaveWordDocument(F_.Contents.Tree, (Folder_ / "x.docx").string(),
                                             Options_, &error));
    EXPECT_EQ(error, "DE Word template 'none.dotx' not found");
}

// A chart the contents lead to becomes a picture only when pictures can be made; without
// them the heading stands alone and the package has no picture part.
TEST_F(WordExport, NoPictureWithoutPictures) {
    // The fixture's Sensorlog leads to a chart, so this test covers the case where a picture could
    // have been written.
    const std::vector<TPackagePart> parts = ReadPackage(Save());
    for (const TPackagePart& part : parts)
        EXPECT_EQ(part.Name.find("media/"), std::string::npos) << part.Name;
    EXPECT_EQ(PartOf(parts, "word/document.xml").find("<w:drawing>"), std::string::npos);
}

// An empty contents tree still makes a valid document: the notice alone; without footer text
// there is no footer part.
TEST_F(WordExport, EmptyContentsGiveTheNoticeAlone) {
    // With an empty footer text, no footer part is written at all.
    Options_.FooterText.clear();
    const fs::path file = Folder_ / "empty.docx";
    std::string error;
    // A tree with no nodes: neither Commentary nor any category appears.
    TReportTree empty;
    ASSERT_TRUE(exporting::SaveWordDocument(empty, file.string(), Options_, &error)) << error;
    if (const std::string missing = ostero::testing::PythonDocxMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    std::string output;
    ASSERT_TRUE(ostero::testing::ReadWithPythonDocx(file.string(), output)) << output;
    EXPECT_EQ(output, "styles: ok\nP Standard \nP Standard [i] The names of actual companies and "
                      "products mentioned herein may be the trademarks of their respective "
                      "owners.\n");
    // Checks every part name, including relationships and content types.
    for (const TPackagePart& part : ReadPackage(file))
        EXPECT_EQ(part.Name.find("footer"), std::string::npos) << part.Name;
}

// A contents node that leads back into its own tree would be written without end: refused,
// and the old file stays.
TEST_F(WordExport, SelfReferenceIsRefused) {
    TReportTree tree;
    TTreeNode* loop = tree.AppendTop("Loop", 0);
    auto info = std::make_unique<TReportInfo>();
    // The node is its own subtree, so following Subtree never ends.
    info->Subtree = loop;
    loop->SetObject(std::move(info));
    const fs::path target = Folder_ / "loop.docx";
    // An existing file whose contents must survive the refusal.
    WriteFile(target, "old");
    std::string error;
    EXPECT_FALSE(exporting::SaveWordDocument(tree, target.string(), Options_, &error));
    EXPECT_EQ(error, "The report is nested too deeply to be exported.");
    EXPECT_EQ(ReadFile(target), "old");
}

// A folder the user may not write to: the export fails with the reason and the previous
// document stays whole, with nothing left beside it.
TEST_F(WordExport, ReadOnlyFolderKeepsTheOldDocument) {
    // The folder that is made read-only, holding a previous document.
    const fs::path folder = Folder_ / "locked";
    fs::create_directory(folder);
    WriteFile(folder / "report.docx", "the previous document");
    // The template where the unprivileged user can read it.
    fs::copy_file(StagedTemplate(), Folder_ / "t.dotx");
    Options_.TemplatePath = (Folder_ / "t.dotx").string();
    fs::permissions(Folder_, fs::perms(0755));
    // The file itself is writable; only the folder's rights (0555) stand in the way.
    fs::permissions(folder / "report.docx", fs::perms(0666));
    fs::permissions(folder, fs::perms(0555));
    const std::string target = (folder / "report.docx").string();
    // Returns 0 only when the save fails with "Cannot write". An int result lets it run in another
    // process under RunAsNobody.
    const auto attempt = [&] {
        std::string error;
        const bool written =
            exporting::SaveWordDocument(F_.Contents.Tree, target, Options_, &error);
        return !written && error.find("Cannot write") != std::string::npos ? 0 : 1;
    };
    int result = 0;
    // Root ignores file permissions, so under root the attempt runs as nobody, or the test is
    // skipped when that is impossible.
    if (::geteuid() == 0) {
        if (!ostero::testing::CanActAsOtherUsers())
            GTEST_SKIP() << ostero::testing::kNeedsRoot;
        result = ostero::testing::RunAsNobody(attempt);
    } else {
        result = attempt();
    }
    EXPECT_EQ(result, 0) << "the export did not fail as expected";
    // Checked in this process after the attempt: the old bytes are intact.
    EXPECT_EQ(ReadFile(target), "the previous document");
    // Nothing else is left in the folder, such as a partly written temporary file.
    EXPECT_EQ(Listing(folder), std::set<std::string>{"report.docx"});
}

} // namespace
