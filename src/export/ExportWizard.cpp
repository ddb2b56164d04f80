/*
 * Serves the export wizard: a table gives each format its extension and translated texts, helpers
 * build the target file name, and the contents tree's check states are kept consistent while the
 * user toggles nodes. The chart node is removed or rebuilt for the chosen format with one child
 * line per series; before writing, those lines' checks become the series' Active flags and the
 * lines are deleted. WriteExport then hands the prepared contents to the writer of the chosen
 * format.
 */
#include "export/ExportWizard.h"

#include "export/ExportWalk.h"
#include "export/HtmlExport.h"
#include "export/JsonExport.h"
#include "export/TextExport.h"
#include "export/WordExport.h"
#include "export/XmlExport.h"
#include "report/ReportFile.h"
#include "support/SysUtils.h"
#include "support/Translatable.h"
#include "support/UserMessage.h"

#include <algorithm>
#include <memory>

namespace ostero::exporting {

using report::TChart;
using report::TReportInfo;
using report::TReportTree;
using report::TTreeNode;

namespace {

// The contents child of one chart series.
constexpr int32_t kSeriesImageCode = 91;
// A comment line: a property whose "=" splits it into name and value.
constexpr uint32_t kCommentLineType = 21;
// The size of a chart written as a picture, as the clipboard copy has it.
constexpr int kChartPictureWidth = 640;
constexpr int kChartPictureHeight = 480;

// One row of kFormats; Row indexes the table by the enumerator's number, so the rows must stay in
// the order of TExportFormat.
struct TFormatRow {
    TExportFormat Format;
    const char* Extension;
    const char* StepText;
    const char* FilterName;
};

// The step and filter texts are shown in the interface language (the wizard translates them).
constexpr TFormatRow kFormats[] = {
    {TExportFormat::OwnReport, ".trp", OSTERO_TR_NOOP("Captions", "Saving report..."),
     OSTERO_TR_NOOP("Captions", "Taveric Reports (*.trp)")},
    {TExportFormat::Html, ".htm", OSTERO_TR_NOOP("Captions", "Export to HTML document..."),
     OSTERO_TR_NOOP("Captions", "HTML documents (*.htm)")},
    {TExportFormat::MimeHtml, ".mht", OSTERO_TR_NOOP("Captions", "Export to MIME HTML document..."),
     OSTERO_TR_NOOP("Captions", "MIME HTML documents (*.mht)")},
    {TExportFormat::Xml, ".xml", OSTERO_TR_NOOP("Captions", "Export to XML document..."),
     OSTERO_TR_NOOP("Captions", "XML documents (*.xml)")},
    {TExportFormat::Json, ".json", OSTERO_TR_NOOP("Captions", "Export to JSON document..."),
     OSTERO_TR_NOOP("Captions", "JSON documents (*.json)")},
    {TExportFormat::Text, ".txt", OSTERO_TR_NOOP("Captions", "Export to textfile..."),
     OSTERO_TR_NOOP("Captions", "Textfiles (*.txt)")},
    {TExportFormat::Csv, ".csv", OSTERO_TR_NOOP("Captions", "Export to textfile..."),
     OSTERO_TR_NOOP("Captions", "Textfiles (*.csv)")},
    {TExportFormat::ChartPicture, ".wmf", OSTERO_TR_NOOP("Captions", "Export to grafikfile..."),
     OSTERO_TR_NOOP("Captions", "Grafikfiles (*.wmf)")},
    {TExportFormat::Word, ".docx", OSTERO_TR_NOOP("Captions", "Export to Word document..."),
     OSTERO_TR_NOOP("Captions", "Word documents (*.docx)")},
};

// The enumerator's number is the index: kFormats must hold one row for each TExportFormat, in
// declaration order.
const TFormatRow& Row(TExportFormat format) {
    return kFormats[static_cast<size_t>(format)];
}

// Partly checked counts as chosen, so a category with any chosen child is written.
bool Chosen(const TTreeNode& node) {
    const int32_t state = node.StateIndex();
    return state == report::kContentsChecked || state == report::kContentsPartlyChecked;
}

// Sets `state` on `node` and every node below it that carries a state, disabled ones excepted.
void SetStateBelow(TTreeNode& node, int32_t state) {
    const int level = node.Level();
    // Goes forward in tree order while the level stays deeper than the node's own; the first node
    // at its level or above ends the subtree. Nodes with a negative state (no check box) are
    // passed over.
    for (TTreeNode* n = &node; n != nullptr && (n == &node || n->Level() > level);
         n = n->NextInTree()) {
        if (n->StateIndex() >= 0 && n->StateIndex() != report::kContentsDisabled)
            n->SetStateIndex(state);
    }
}

// A node's state from its children's: all checked, all unchecked, or partly.
void FollowChildren(TTreeNode& parent) {
    // Partly checked children count both ways. Example: one checked and one unchecked child set
    // both flags, giving partly checked; children that are all disabled set neither, and the
    // parent keeps its state.
    bool anyChecked = false;
    bool anyUnchecked = false;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        const int32_t state = parent.Child(i)->StateIndex();
        anyChecked |= state == report::kContentsChecked || state == report::kContentsPartlyChecked;
        anyUnchecked |=
            state == report::kContentsUnchecked || state == report::kContentsPartlyChecked;
    }
    if (anyChecked && !anyUnchecked)
        parent.SetStateIndex(report::kContentsChecked);
    else if (anyUnchecked && !anyChecked)
        parent.SetStateIndex(report::kContentsUnchecked);
    else if (anyChecked)
        parent.SetStateIndex(report::kContentsPartlyChecked);
}

// Own reports and CSV start with every series checked; the other formats start from the series the
// chart shows as active.
bool KeepsEverySeries(TExportFormat format) {
    return format == TExportFormat::OwnReport || format == TExportFormat::Csv;
}

// An empty line is blank too, since all_of holds for no characters.
bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
}

} // namespace

const char* FormatExtension(TExportFormat format) {
    return Row(format).Extension;
}

const char* FormatStepText(TExportFormat format) {
    return Row(format).StepText;
}

const char* FormatFilterName(TExportFormat format) {
    return Row(format).FilterName;
}

bool FormatAvailable(TExportFormat format, bool chartOnly) {
    switch (format) {
    case TExportFormat::Xml:
    case TExportFormat::Json:
        return !chartOnly;
    case TExportFormat::ChartPicture:
        return chartOnly;
    default:
        return true;
    }
}

// Text drops the chart node in ApplyChartNodeRules, so a report that is only a chart is written as
// CSV instead.
TExportFormat EffectiveFormat(TExportFormat chosen, bool chartOnly) {
    if (chosen == TExportFormat::Text && chartOnly)
        return TExportFormat::Csv;
    return chosen;
}

// Example: "/home/u/Documents" and "/home/u/Documents/" both give "/home/u/Documents/Taveric
// Reports/"; an empty folder gives the relative "Taveric Reports/".
std::string ReportsFolder(const std::string& documents) {
    std::string folder = documents;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "Taveric Reports/";
}

std::string ExportFileName(const std::string& typed, TExportFormat format,
                           const std::string& documents) {
    std::string name = typed;
    if (name.find('/') == std::string::npos)
        name = ReportsFolder(documents) + name;
    // After the reports folder is prefixed, the name always holds a slash. The extension is cut
    // only when its dot lies after the last slash and is not the name's first character: "a/b.txt"
    // for Html gives "a/b.htm", while "a/.profile" gives "a/.profile.htm".
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > slash + 1)
        name.erase(dot);
    return name + FormatExtension(format);
}

// A chart object node holds the chart itself; a report-info node may point to one; any other node
// has none.
TChart* ChartOf(const TTreeNode& chartNode) {
    if (const report::TChartObject* chart = chartNode.ChartObject())
        return chart->Chart;
    if (const TReportInfo* info = chartNode.ReportInfo())
        return info->Chart;
    return nullptr;
}

// Returns the first chart of either kind in tree order; later charts are not looked at.
TTreeNode* FindChartNode(TReportTree& contents) {
    for (TTreeNode* node = contents.First(); node != nullptr; node = node->NextInTree()) {
        if (node->ChartObject() != nullptr || (node->ReportInfo() && node->ReportInfo()->Chart))
            return node;
    }
    return nullptr;
}

TTreeNode* ApplyChartNodeRules(TReportTree& contents, TTreeNode* chartNode, TExportFormat format,
                               bool chartOnly, bool& filled) {
    if (chartNode == nullptr)
        return nullptr;
    // Returning null tells the caller that the contents no longer hold a chart node.
    if (format == TExportFormat::Xml || format == TExportFormat::Json ||
        format == TExportFormat::Text) {
        // Filled again when the user goes back for another format, which may carry it.
        chartNode->Delete();
        filled = false;
        return nullptr;
    }
    TChart* chart = ChartOf(*chartNode);
    if (chart == nullptr)
        return chartNode;
    // A report that is only a chart is rebuilt as a single checked top node whose TReportInfo
    // points at the same chart, and every other node is dropped; clearing `filled` marks the tree
    // to be filled again.
    if (chartOnly) {
        filled = false;
        const std::string text = chartNode->Text();
        contents.Clear();
        chartNode = contents.AppendTop(text, report::kCategorySensorLog);
        auto info = std::make_unique<TReportInfo>();
        info->Chart = chart;
        chartNode->SetObject(std::move(info));
        chartNode->SetStateIndex(report::kContentsChecked);
    }
    // Series lines are added only to a node without children, so lines already there keep the
    // user's checks. Any unchecked series makes the chart node partly checked; otherwise it keeps
    // its state.
    if (chartNode->ChildCount() == 0) {
        for (const report::TChartSeries& series : chart->Series) {
            TTreeNode* line = chartNode->AppendChild(series.Title, kSeriesImageCode);
            const bool checked = KeepsEverySeries(format) || series.Active;
            line->SetStateIndex(checked ? report::kContentsChecked : report::kContentsUnchecked);
            if (!checked)
                chartNode->SetStateIndex(report::kContentsPartlyChecked);
        }
    }
    return chartNode;
}

bool ToggleContentsNode(TTreeNode& node, const TTreeNode* chartNode, TExportFormat format) {
    // Only checked and unchecked nodes toggle, each taking its whole subtree along; false tells
    // the caller that nothing changed.
    switch (node.StateIndex()) {
    case report::kContentsChecked:
        SetStateBelow(node, report::kContentsUnchecked);
        break;
    case report::kContentsUnchecked:
        if (chartNode != nullptr && node.Parent() == chartNode && !KeepsEverySeries(format))
            report::LimitChartUnits(node, true);
        SetStateBelow(node, report::kContentsChecked);
        break;
    default: // disabled, partly checked, or no contents node
        return false;
    }
    // Every ancestor follows its children, so that nothing chosen below stays under an
    // unchecked category (which the writers would pass over).
    for (TTreeNode* parent = node.Parent(); parent != nullptr; parent = parent->Parent())
        FollowChildren(*parent);
    return true;
}

// Only top-level nodes are looked at; ToggleContentsNode makes ancestors follow their children, so
// a chosen node deeper down already marks its category.
bool AnyCategoryChosen(const TReportTree& contents) {
    for (size_t i = 0; i < contents.TopCount(); ++i) {
        if (Chosen(*contents.Top(i)))
            return true;
    }
    return false;
}

void PrepareChartForWriting(TTreeNode& chartNode) {
    TChart* chart = ChartOf(chartNode);
    if (chart == nullptr)
        return;
    // Series and lines pair by index; taking the smaller count keeps a chart whose series differ
    // in number from its lines within both ranges. The lines are deleted afterwards, so
    // ApplyChartNodeRules adds them again for another export.
    const size_t count = std::min(chart->Series.size(), chartNode.ChildCount());
    for (size_t i = 0; i < count; ++i)
        chart->Series[i].Active = Chosen(*chartNode.Child(i));
    report::ArrangeChartAxes(*chart, false);
    chartNode.DeleteChildren();
}

void AddCommentary(TReportTree& contents, const std::vector<std::string>& lines) {
    TTreeNode* commentary = nullptr;
    for (const std::string& line : lines) {
        if (Blank(line))
            continue;
        // The commentary category is made only at the first line that is not blank and becomes the
        // first top node, so blank lines alone add nothing.
        if (commentary == nullptr)
            commentary = contents.Root()->InsertChild(
                0, report::CategoryName(report::kCategoryCommentary, true),
                report::kCategoryCommentary);
        report::AddNode(contents, commentary, 0, 0, line, kCommentLineType);
    }
}

bool WriteExport(report::TReportDocument& contents, const TTreeNode* chartNode,
                 const TExportRequest& request, std::string* error) {
    const std::string& file = request.FileName;
    const TChart* chart = chartNode != nullptr ? ChartOf(*chartNode) : nullptr;
    // Stores the reason only when the caller asked for it and always returns false, so each case
    // can return it directly.
    const auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    switch (request.Format) {
    case TExportFormat::OwnReport:
        return report::SaveReport(contents, file, request.KeepPrivate, error);
    case TExportFormat::Html:
    case TExportFormat::MimeHtml: {
        THtmlOptions options;
        options.KeepPrivate = request.KeepPrivate;
        options.Mime = request.Format == TExportFormat::MimeHtml;
        options.LanguageIndex = options.Mime ? 255 : request.LanguageIndex;
        options.Pictures = request.Pictures;
        options.Translate = request.Translate;
        return SaveHtml(contents.Tree, file, options, error);
    }
    case TExportFormat::Xml:
        return SaveXml(contents.Tree, file, request.KeepPrivate, error);
    case TExportFormat::Json:
        return SaveJson(contents, file, request.KeepPrivate, error);
    case TExportFormat::Text:
        return SaveText(contents.Tree, file, request.KeepPrivate, error);
    case TExportFormat::Csv:
        // CSV writes only the chart, so a report without one fails before any file is touched.
        if (chart == nullptr)
            return fail("the report holds no chart");
        return SaveChartCsv(chart, file, error);
    case TExportFormat::ChartPicture:
        // A picture needs a chart with at least one series and the pictures service that draws it;
        // the resulting bytes then go through WriteExportFile with its retries.
        if (chart == nullptr || chart->Series.empty())
            return fail("the report holds no chart");
        if (request.Pictures == nullptr)
            return fail("chart pictures are not available");
        return WriteExportFile(
            file, request.Pictures->ChartEmf(*chart, kChartPictureWidth, kChartPictureHeight),
            error);
    case TExportFormat::Word: {
        TWordOptions options;
        options.KeepPrivate = request.KeepPrivate;
        options.FooterText = request.FooterText;
        options.TemplatePath = request.WordTemplate;
        options.Pictures = request.Pictures;
        options.Progress = request.Progress;
        options.Translate = request.Translate;
        return SaveWordDocument(contents.Tree, file, options, error);
    }
    }
    // Reached only for a Format value that is none of the enumerators, since every case returns.
    return fail("unknown format");
}

} // namespace ostero::exporting
