/*
 * Implements the ostero-report command line. RunReportTool chooses a handler by the first argument
 * and passes it the whole list; each handler reads its options and operands through Parse, loads
 * the report through Load (an existence check, then the loader's result turned into a message),
 * and writes results to out and messages to err. Each handler answers 0 on success, 1 when a
 * search finds nothing or a comparison finds differences, and 2 on a usage, read or write error.
 * DumpReport is shared by dump and compare.
 */
#include "tools/report/ReportTool.h"

#include "export/HtmlExport.h"
#include "export/JsonExport.h"
#include "export/TextExport.h"
#include "export/WordExport.h"
#include "export/XmlExport.h"
#include "report/ReportCompare.h"
#include "report/ReportFile.h"
#include "report/ReportScan.h"
#include "report/SensorLog.h"
#include "report/TreeSearch.h"
#include "support/CommandLine.h"
#include "support/Language.h"
#include "support/TextCodec.h"
#include "support/UserMessage.h"
#include "support/platform/FileReplace.h"
#include "support/platform/Platform.h"

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

namespace ostero::tools {

using report::TReportDocument;
using report::TTreeNode;

namespace {

// Printed after every usage error, and ahead of kHelp for --help.
constexpr const char* kUsage = "usage: ostero-report dump FILE\n"
                               "       ostero-report convert IN OUT [--no-private]\n"
                               "       ostero-report compare A B [--summary]\n"
                               "       ostero-report find FILE (--text T | --errors | --warnings)\n"
                               "       ostero-report scan DIR (--text T | --errors | --warnings)"
                               " [--from TIME] [--to TIME]\n"
                               "       ostero-report sensorlog LOG OUT\n"
                               "       ostero-report export IN --format "
                               "trp|html|mht|xml|txt|csv|wmf|json|docx OUT [--no-private] "
                               "[--language CODE]\n"
                               "       ostero-report --help | --version\n";

// Its exit-status line matches what the handlers below return.
constexpr const char* kHelp =
    "Reads, converts, compares, searches and exports Taveric Ostero reports (.trp) and the\n"
    "sibling program's reports (.srp). Options may stand anywhere after the command;\n"
    "\"--\" ends them.\n"
    "\n"
    "  dump       one line per node, then one line per chart series\n"
    "  convert    a report written again as .trp (--no-private leaves out private data)\n"
    "  compare    B merged into A as the viewer compares; --summary counts the states\n"
    "  find       the hits of the in-report search\n"
    "  scan       the reports of a folder with a match (--from/--to: YYYY-MM-DD[ HH:MM[:SS]])\n"
    "  sensorlog  a sensor log as a report with its chart\n"
    "  export     the whole report as trp, html, mht, xml, txt, csv, wmf, json or docx\n"
    "\n"
    "Exit status: 0 success, 1 nothing found or differences found, 2 error.\n";

// The arguments of a command after its name: operands and options, or the usage on error.
bool Parse(const std::vector<std::string>& args, const std::vector<support::TOptionSpec>& spec,
           size_t operands, support::TCommandLine& line, std::ostream& err) {
    // args[0] is the command name, so it is dropped before the rest is handed to the parser; any
    // error the parser reports is printed together with the usage.
    line = support::ParseCommandLine(std::vector<std::string>(args.begin() + 1, args.end()), spec);
    if (!line.Error.empty()) {
        err << "ostero-report: " << line.Error << "\n" << kUsage;
        return false;
    }
    // The count must match exactly: dump with two files, or convert with one, prints only the
    // usage.
    if (line.Operands.size() != operands) {
        err << kUsage;
        return false;
    }
    return true;
}

// Backslash, tab, CR and LF written so that one node stays one line of seven fields.
std::string EscapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Example: the three characters a, tab, b come out as a, backslash, t, b.
    for (char c : text) {
        switch (c) {
        // The backslash is doubled so that a literal backslash followed by t in a text cannot be
        // read back as an escaped tab.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Node texts are held in the ANSI code page and converted to UTF-8 after escaping; scan hit names
// get only EscapeControls.
std::string Escape(const std::string& ansi) {
    return support::AnsiToUtf8(EscapeControls(ansi));
}

// The fourth field of a dump line. The checks run in this order, so a node that answers more than
// one gets the first matching letter; a property with type code 3 is written P3.
std::string Kind(const TTreeNode& node) {
    if (const auto* property = node.Property())
        return "P" + std::to_string(property->TypeCode);
    if (node.ChartObject())
        return "C";
    if (node.ChartLine())
        return "L";
    if (node.ReportInfo())
        return "R";
    return "G";
}

// The format's single %s is filled with the file by FormatMessage, and the result is converted
// from ANSI to UTF-8 and written as one line.
void Fail(std::ostream& err, const char* format, const std::string& file) {
    err << support::AnsiToUtf8(support::TUserMessage::FormatMessage(format, {file})) << "\n";
}

// Checked before loading, so a missing path or a folder gives "not found" rather than a loader
// message; the error_code overload reports filesystem errors as false instead of throwing.
bool Exists(const std::string& file, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return true;
    Fail(err, "File '%s' not found", file);
    return false;
}

// 0, or 2 after printing the message of a load result.
int LoadResult(int result, const std::string& file, std::ostream& err) {
    if (result == 0)
        return 0;
    // The message format depends on the loader's result code and is filled with the file name.
    Fail(err, report::LoadFailureMessage(result, file).Format.c_str(), file);
    return 2;
}

// Loads a report as the viewer does; answers 0, or 2 after printing the message.
int Load(TReportDocument& doc, const std::string& file, std::ostream& err) {
    if (!Exists(file, err))
        return 2;
    return LoadResult(report::LoadReport(doc, file, nullptr), file, err);
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args, {}, 1, line, err))
        return 2;
    TReportDocument doc;
    // A nonzero status can only be 2 here, and it becomes the exit status unchanged.
    if (const int status = Load(doc, line.Operands[0], err))
        return status;
    DumpReport(doc, out);
    return 0;
}

int Convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args, {{"--no-private"}}, 2, line, err))
        return 2;
    TReportDocument doc;
    if (const int status = Load(doc, line.Operands[0], err))
        return status;
    // --no-private is inverted into SaveReport's keep flag, so without it private data are written
    // as well.
    if (!report::SaveReport(doc, line.Operands[1], !line.Has("--no-private"))) {
        Fail(err, "Cannot write the report file '%s'", line.Operands[1]);
        return 2;
    }
    return 0;
}

// Prints every hit as the in-report search walks them: its tree-order index (0 for the first
// node) and its title. The error search falls back to the second set when the first finds
// nothing, as the main window does.
int Find(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args, {{"--text", true}, {"--errors"}, {"--warnings"}}, 1, line, err))
        return 2;
    const bool text = line.Has("--text");
    const bool warnings = line.Has("--warnings");
    // The three flags add up to 0, 1, 2 or 3, so giving none or more than one search prints the
    // usage and returns 2.
    if (text + line.Has("--errors") + warnings != 1) {
        err << kUsage;
        return 2;
    }
    TReportDocument doc;
    if (const int status = Load(doc, line.Operands[0], err))
        return status;
    report::TTreeSearch search(doc.Tree);
    bool found = false;
    // The search text arrives as UTF-8 and is converted to the ANSI form the tree holds.
    if (text)
        found = search.FindText(support::Utf8ToAnsi(line.Value("--text")));
    else if (warnings)
        found = search.FindImageCodes(report::WarningCodes());
    else
        found = search.FindImageCodes(report::ErrorEntryCodes()) ||
                search.FindImageCodes(report::ErrorEntrySecondTry());
    // Nothing found gives exit 1 and no output.
    if (!found)
        return 1;
    // Hits come in tree order, so one running count gives every index.
    size_t index = 0;
    // node and index carry over from hit to hit. Example: with hits at the third and sixth node,
    // the first walk counts 0 to 2 and prints 2, and the next continues from there to 5.
    const TTreeNode* node = doc.Tree.First();
    while (found) {
        for (; node != search.Current(); node = node->NextInTree())
            ++index;
        out << index << '\t' << Escape(node->Text()) << '\n';
        // The next call must continue the same kind of search: text hits go on with FindTextNext,
        // error and warning hits with FindImageCodesNext.
        found = text ? search.FindTextNext() : search.FindImageCodesNext();
    }
    return 0;
}

// -1 is printed as "none"; any value not listed becomes "other", while the summary still shows its
// number beside the name.
const char* StateName(int32_t state) {
    switch (state) {
    case report::ssAdded:
        return "added";
    case report::ssRemoved:
        return "removed";
    case report::ssContainsChanges:
        return "contains changes";
    case report::ssChanged:
        return "changed";
    case report::ssVolatileChanged:
        return "volatile changed";
    case report::ssVolatileAdded:
        return "volatile added";
    case report::ssVolatileRemoved:
        return "volatile removed";
    case report::ssSame:
        return "same";
    case -1:
        return "none";
    default:
        return "other";
    }
}

// Merges B into A as the report comparison does and prints the merged tree, or with --summary
// the number of nodes per state. Exit 1 when a node is added, removed or changed.
int Compare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args, {{"--summary"}}, 2, line, err))
        return 2;
    const bool summary = line.Has("--summary");
    const std::string& a = line.Operands[0];
    const std::string& b = line.Operands[1];
    TReportDocument doc;
    // A is loaded as an ordinary report and B is merged into the same document, so B is checked
    // only after A has loaded.
    if (const int status = Load(doc, a, err))
        return status;
    if (!Exists(b, err))
        return 2;
    if (const int status = LoadResult(report::LoadCompareReport(doc, b), b, err))
        return status;
    std::map<int32_t, size_t> counts;
    // Every node of the merged tree is counted under its state index; the map keeps the summary
    // lines sorted by state number.
    for (const TTreeNode* node = doc.Tree.First(); node; node = node->NextInTree())
        ++counts[node->StateIndex()];
    if (summary) {
        for (const auto& [state, count] : counts)
            out << state << '\t' << StateName(state) << '\t' << count << '\n';
    } else {
        DumpReport(doc, out);
    }
    // Only added, removed and changed decide the exit status; nodes that only contain changes or
    // have a volatile state still give 0.
    for (int32_t state : {report::ssAdded, report::ssRemoved, report::ssChanged}) {
        if (counts.count(state) != 0)
            return 1;
    }
    return 0;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (also with "T"), local time.
bool ParseTime(const std::string& text, std::chrono::system_clock::time_point& time) {
    std::string normal = text;
    // A "T" right after the ten date characters becomes a space, so the ISO form matches the same
    // formats.
    if (normal.size() > 10 && normal[10] == 'T')
        normal[10] = ' ';
    // The longest format is tried first, and each try must use up the whole text: a date alone
    // fails the two time formats, and a date with a time leaves text over for the date-only
    // format.
    for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
        std::tm tm{};
        std::istringstream in(normal);
        in >> std::get_time(&tm, format);
        if (in.fail() || in.peek() != std::char_traits<char>::eof())
            continue;
        // -1 lets mktime decide from the local zone whether daylight saving applies.
        tm.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&tm);
        // A time mktime cannot represent rejects the text at once instead of trying a shorter
        // format.
        if (seconds == -1)
            return false;
        time = std::chrono::system_clock::from_time_t(seconds);
        return true;
    }
    return false;
}

// Local time in the longest form ParseTime accepts, so a printed time can be given back as --from
// or --to.
std::string FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

// Scans a folder as the report-file search does and prints each listed file with its last
// change, then the final counts. Exit 1 when no file matched.
int Scan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args,
               {{"--text", true}, {"--errors"}, {"--warnings"}, {"--from", true}, {"--to", true}},
               1, line, err))
        return 2;
    report::TFolderScan scan;
    scan.Folder = line.Operands[0];
    // The same exactly-one rule as find.
    if (line.Has("--text") + line.Has("--errors") + line.Has("--warnings") != 1) {
        err << kUsage;
        return 2;
    }
    if (line.Has("--text")) {
        scan.Kind = report::TSearchKind::Text;
        scan.Text = support::Utf8ToAnsi(line.Value("--text"));
        // An empty --text value is refused here with the usage.
        if (scan.Text.empty()) {
            err << kUsage;
            return 2;
        }
    } else {
        scan.Kind =
            line.Has("--errors") ? report::TSearchKind::Errors : report::TSearchKind::Warnings;
    }
    // One bound alone leaves the other side open.
    scan.Start = std::chrono::system_clock::time_point::min();
    scan.End = std::chrono::system_clock::time_point::max();
    // --from is parsed before --to; a bad value for either ends the run with 2.
    for (const char* bound : {"--from", "--to"}) {
        if (!line.Has(bound))
            continue;
        const std::string text = line.Value(bound);
        // The comparison is made as text through string_view, not by pointer.
        if (!ParseTime(text, bound == std::string_view("--from") ? scan.Start : scan.End)) {
            err << "ostero-report: '" << text << "' is not a time (YYYY-MM-DD [HH:MM[:SS]])\n";
            return 2;
        }
        scan.DateRange = true;
    }
    std::error_code ec;
    // The folder is checked only after all options are valid, so option errors are reported first.
    if (!std::filesystem::is_directory(scan.Folder, ec)) {
        Fail(err, "Folder '%s' not found", scan.Folder);
        return 2;
    }
    const report::TScanProgress result =
        report::ScanReportFolder(scan, [&out](const report::TScanHit& hit) {
            out << EscapeControls(hit.Name) << '\t' << FormatTime(hit.LastChange) << '\n';
        });
    out << result.StatusText() << '\n';
    // Exit 1 when no file matched.
    return result.Found > 0 ? 0 : 1;
}

// Writes the whole report in one of the export formats.
int Export(const std::vector<std::string>& args, std::ostream& err,
           const TToolEnvironment& environment) {
    support::TCommandLine line;
    if (!Parse(args, {{"--format", true}, {"--no-private"}, {"--language", true}}, 2, line, err))
        return 2;
    if (!line.Has("--format")) {
        err << kUsage;
        return 2;
    }
    const std::string& in = line.Operands[0];
    const std::string format = line.Value("--format");
    const std::string& out = line.Operands[1];
    const bool keepPrivate = !line.Has("--no-private");
    // 255 stays when no --language is given; with it the value becomes the index of a matching row
    // among the first eight of LanguageTable, or -1 when no row matches.
    int language = 255;
    if (line.Has("--language")) {
        const std::string code = support::AnsiUpperCase(line.Value("--language"));
        language = -1;
        // The loop does not stop at a match, so if two rows shared a code the later one would win.
        for (int index = 0; index < 8; ++index) {
            if (code == support::LanguageTable[static_cast<size_t>(index)].Code)
                language = index;
        }
        if (language < 0) {
            err << "ostero-report: unknown language '" << line.Value("--language") << "'\n";
            return 2;
        }
    }
    // Formats that draw pictures are refused before the report is loaded when the environment has
    // no picture library; the wmf branch calls Pictures directly and relies on this check.
    const bool pictures = format == "html" || format == "mht" || format == "wmf";
    if (pictures && environment.Pictures == nullptr) {
        err << "ostero-report: the format '" << format
            << "' needs the picture library, which this build does not have\n";
        return 2;
    }
    TReportDocument doc;
    if (const int status = Load(doc, in, err))
        return status;
    std::string error;
    bool written = false;
    if (format == "html" || format == "mht") {
        exporting::THtmlOptions options;
        options.KeepPrivate = keepPrivate;
        options.Mime = format == "mht";
        // The mime variant gets 255 whatever --language asked.
        options.LanguageIndex = options.Mime ? 255 : language;
        options.Pictures = environment.Pictures;
        written = exporting::SaveHtml(doc.Tree, out, options, &error);
    } else if (format == "txt") {
        written = exporting::SaveText(doc.Tree, out, keepPrivate, &error);
    } else if (format == "xml") {
        written = exporting::SaveXml(doc.Tree, out, keepPrivate, &error);
    } else if (format == "json") {
        written = exporting::SaveJson(doc, out, keepPrivate, &error);
    } else if (format == "trp") {
        written = report::SaveReport(doc, out, keepPrivate);
    } else if (format == "docx") {
        exporting::TWordOptions options;
        options.KeepPrivate = keepPrivate;
        // The viewer puts the report's name into the footer; here it is the file's.
        options.FooterText = support::Utf8ToAnsi(std::filesystem::path(in).filename().string());
        // A template given by the environment is used first; otherwise the path is derived from
        // the program's own path.
        options.TemplatePath =
            environment.WordTemplate.empty()
                ? exporting::WordTemplateBeside(platform::Platform().ProgramPath())
                : environment.WordTemplate;
        options.Pictures = environment.Pictures;
        written = exporting::SaveWordDocument(doc.Tree, out, options, &error);
    } else if (format == "csv") {
        // csv and wmf need chart series; a report without any ends with the no-chart message and
        // 2, after it has been loaded.
        if (doc.Chart.Series.empty()) {
            Fail(err, "File '%s' has no chart", in);
            return 2;
        }
        written = exporting::SaveChartCsv(&doc.Chart, out, &error);
    } else if (format == "wmf") {
        if (doc.Chart.Series.empty()) {
            Fail(err, "File '%s' has no chart", in);
            return 2;
        }
        // The chart as the clipboard and the export get it: 640 x 480 with title and legend.
        written = platform::ReplaceFileContents(
            out, environment.Pictures->ChartEmf(doc.Chart, 640, 480), error);
    } else {
        // An unknown format is found only after the report has loaded, so a missing input is
        // reported first.
        err << "ostero-report: unknown format '" << format << "'\n" << kUsage;
        return 2;
    }
    // A detail the writer left in error is printed on its own line after the general message.
    if (!written) {
        Fail(err, "Cannot write the file '%s'", out);
        if (!error.empty())
            err << error << "\n";
        return 2;
    }
    return 0;
}

// Reads a sensor log into a "Sensorlog" category node, as the session does, and saves it.
int SensorLog(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    support::TCommandLine line;
    if (!Parse(args, {}, 2, line, err))
        return 2;
    const std::string& log = line.Operands[0];
    const std::string& file = line.Operands[1];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(log, ec)) {
        Fail(err, "File '%s' not found", log);
        return 2;
    }
    TReportDocument doc;
    // A fresh document gets a single category node with no parent; the loader fills that node and
    // doc.Chart.
    TTreeNode* node = report::AddNode(doc.Tree, nullptr, report::kCategorySensorLog, 0,
                                      report::CategoryName(report::kCategorySensorLog, true), 0);
    std::string error;
    if (!report::LoadSensorLog(log, doc.Chart, node, error)) {
        err << support::AnsiToUtf8(support::TUserMessage::FormatMessage(
            "An error occurred while reading sensorlogfile '%s'", {log}));
        // The detail completes the message line; when the loader gives none, the log is reported
        // as not being a sensor log.
        err << (error.empty() ? std::string(": not a sensor log")
                              : ": " + support::AnsiToUtf8(error))
            << "\n";
        return 2;
    }
    // Private data are always kept in the saved report.
    if (!report::SaveReport(doc, file, true)) {
        Fail(err, "Cannot write the report file '%s'", file);
        return 2;
    }
    return 0;
}

} // namespace

// Writes one line per node in tree order with seven tab-separated fields: level, image code, state
// index, kind, property flags, escaped text and escaped property value. Nodes without a property
// write 0 flags and an empty value, so every line keeps seven fields.
void DumpReport(const TReportDocument& doc, std::ostream& out) {
    for (const TTreeNode* node = doc.Tree.First(); node; node = node->NextInTree()) {
        const auto* property = node->Property();
        out << node->Level() << '\t' << node->ImageCode() << '\t' << node->StateIndex() << '\t'
            << Kind(*node) << '\t' << (property ? property->Flags : 0) << '\t'
            << Escape(node->Text()) << '\t' << (property ? Escape(property->Value) : "") << '\n';
    }
    // Series lines begin with "series" and give the index, escaped title, 1 or 0 for active, L or
    // R for the axis, the point count and the missing count.
    for (size_t i = 0; i < doc.Chart.Series.size(); ++i) {
        const auto& series = doc.Chart.Series[i];
        out << "series\t" << i << '\t' << Escape(series.Title) << '\t' << (series.Active ? 1 : 0)
            << '\t' << (series.Axis == report::TAxisSide::Left ? 'L' : 'R') << '\t'
            << series.Points.size() << '\t' << series.MissingCount() << '\n';
    }
}

// Only the first argument is read here, and --help, -h and --version are recognized only in that
// place. Each handler gets the full list, command name included, and skips the name itself.
int RunReportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const TToolEnvironment& environment) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        out << kUsage << "\n" << kHelp;
        return 0;
    }
    if (args[0] == "--version") {
        out << support::VersionText("ostero-report");
        return 0;
    }
    if (args[0] == "dump")
        return Dump(args, out, err);
    if (args[0] == "convert")
        return Convert(args, out, err);
    if (args[0] == "find")
        return Find(args, out, err);
    if (args[0] == "compare")
        return Compare(args, out, err);
    if (args[0] == "scan")
        return Scan(args, out, err);
    if (args[0] == "sensorlog")
        return SensorLog(args, out, err);
    // export writes only files, so it gets no output stream but the environment with the picture
    // library and the Word template path.
    if (args[0] == "export")
        return Export(args, err, environment);
    err << "ostero-report: unknown command '" << args[0] << "'\n" << kUsage;
    return 2;
}

} // namespace ostero::tools
