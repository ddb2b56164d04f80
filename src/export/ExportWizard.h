#pragma once
// The rules of the export wizard that do not depend on the dialog: the formats with their
// extensions and file filters, which format is offered when, the file name a typed name
// becomes, the contents tree's check states and chart node, the comment category, and the one
// call that writes the chosen format. The dialog (ui/dialogs/FormExport) shows these rules.

#include "report/ReportDocument.h"

#include <functional>
#include <string>
#include <vector>

namespace ostero::exporting {

class TExportPictures;

// In the order of the wizard's choices. JSON follows XML and keeps its rules (no chart node).
enum class TExportFormat { OwnReport, Html, MimeHtml, Xml, Json, Text, Csv, ChartPicture, Word };

// ".trp", ".htm", ".mht", ".xml", ".json", ".txt", ".csv", ".wmf", ".docx".
const char* FormatExtension(TExportFormat format);
// What the end page says while the format is written ("Saving report..."), a caption of the
// cores (English; the wizard shows it translated).
const char* FormatStepText(TExportFormat format);
// The first entry of the save dialog's filter, "Taveric Reports (*.trp)", a caption of the cores
// like the step text.
const char* FormatFilterName(TExportFormat format);

// Whether the format may be chosen: XML and JSON only without chart only, the chart picture
// only with it; the others always (text becomes CSV with chart only).
bool FormatAvailable(TExportFormat format, bool chartOnly);
// The text choice writes the chart as CSV while chart only is set.
TExportFormat EffectiveFormat(TExportFormat chosen, bool chartOnly);

// The folder a name without folder part is put into, and the save dialog starts in:
// `documents` + "/Taveric Reports/" (documents may end with "/" or not).
std::string ReportsFolder(const std::string& documents);
// The file the wizard writes for the typed name: a name without folder goes into
// ReportsFolder(documents); the extension (after the last "." of the file name part) is
// replaced by the format's.
std::string ExportFileName(const std::string& typed, TExportFormat format,
                           const std::string& documents);

// The first node in tree order whose object is a chart object, or a contents object that
// refers to a chart; nullptr when there is none.
report::TTreeNode* FindChartNode(report::TReportTree& contents);
// The chart a chart node stands for (nullptr for none).
report::TChart* ChartOf(const report::TTreeNode& chartNode);

// The contents page's rules for the chart node, applied when the page is shown. XML, JSON and
// text drop the chart node (answers nullptr) and clear `filled`. With chart only, the contents
// become a single checked node for the chart (image code 407) and `filled` is cleared, so the file
// page fills them again. A chart node without children gets one child per series (image code 91):
// checked for the own report and CSV, else checked while its series is active, and an
// unchecked child makes the chart node partly checked. Answers the chart node.
report::TTreeNode* ApplyChartNodeRules(report::TReportTree& contents, report::TTreeNode* chartNode,
                                       TExportFormat format, bool chartOnly, bool& filled);

// A click on the check state of `node`: disabled and partly checked nodes keep their state, a
// checked node is unchecked with everything below it, an unchecked one checked with everything
// below it (a series of the chart node under the two-unit rule, except for the own report and
// CSV, which keep every series). Then the parent follows its children. False when nothing
// changed.
bool ToggleContentsNode(report::TTreeNode& node, const report::TTreeNode* chartNode,
                        TExportFormat format);
// Next may leave the contents page: a top-level node is checked or partly checked.
bool AnyCategoryChosen(const report::TReportTree& contents);

// Before writing: each series of the chart node's chart is active exactly when its child is
// checked or partly checked, the axes are arranged for them, and the children go.
void PrepareChartForWriting(report::TTreeNode& chartNode);

// The comment lines as the first top-level node "Commentary" (image code 405); only lines with
// text after trimming, each unchanged (a line with "=" becomes a property). Nothing without
// such lines.
void AddCommentary(report::TReportTree& contents, const std::vector<std::string>& lines);

struct TExportRequest {
    TExportFormat Format = TExportFormat::OwnReport;
    std::string FileName;
    bool KeepPrivate = true;
    // The HTML page's interface language (the MIME document always takes 255).
    int LanguageIndex = 255;
    TExportPictures* Pictures = nullptr;
    // Interface-language texts of the writers, Windows-1252 in and out.
    std::function<std::string(const char* english)> Translate;
    // The Word document's footer and template (empty: the one beside the running program), and
    // where its progress goes.
    std::string FooterText;
    std::string WordTemplate;
    std::function<void(const std::string&)> Progress;
};

// Writes the chosen contents in the request's format (the chart node's chart for CSV and the
// chart picture). False with `error` (UTF-8) set when nothing was written; the file that was
// there stays as it was.
bool WriteExport(report::TReportDocument& contents, const report::TTreeNode* chartNode,
                 const TExportRequest& request, std::string* error);

} // namespace ostero::exporting
