#pragma once
// The report as a Word document (Office Open XML, .docx), written directly: a heading per
// category and group in the template's styles "Level 0" .. "Level 6" (with the icon keyword in
// front), each run of properties as a two-column table, charts as pictures, a centred footer
// text and a closing notice. The styles, the page setup and the other parts of the look come
// from the template "Taveric Report.dotx", which a user may replace with his own.
//
// The tables: one row per property written (private properties left out unless kept), the
// name in the first column, the value in bold in the second; a property without value is one
// cell across both columns. Type codes 10, 12, 32 and 40 are bold, all others italic; 31, 32,
// 40 and 41 are set in Courier New, and a table holding any of them fits its columns to their
// contents (the others share the text width evenly); 11, 12, 40 and 41 begin the name with two
// blanks. A table is indented by 0.3 cm x (the properties' depth + 1).

#include "export/HtmlExport.h"
#include "report/ReportTree.h"

#include <functional>
#include <string>

namespace ostero::exporting {

// The template's file name; it lies beside the program.
inline constexpr const char* kWordTemplateName = "Taveric Report.dotx";

// The template beside the program file `programPath` (its folder and kWordTemplateName).
std::string WordTemplateBeside(const std::string& programPath);

struct TWordOptions {
    bool KeepPrivate = false;            // write properties marked nfPrivate
    std::string FooterText;              // centred page footer; empty: no footer text
    std::string TemplatePath;            // "Taveric Report.dotx" beside the program
    TExportPictures* Pictures = nullptr; // charts as pictures (PNG 640 x 440); none: no picture
    // Progress texts for the wizard ("Creating document...", "Writing data: <category>"),
    // Windows-1252, in the interface language.
    std::function<void(const std::string& progress)> Progress;
    // Interface-language texts (progress, messages, the closing notice), Windows-1252 in and
    // out; without one the English text is used.
    std::function<std::string(const char* english)> Translate;
};

// Writes `contents` (an export contents tree: nodes with check states 1..4 or none, whose
// TReportInfo objects lead into the shown report, see report/ExportContents.h and
// export/ExportWalk.h) as a .docx file, replacing the file whole (a failure leaves the old
// file). Texts of the tree and the footer are Windows-1252. An empty TemplatePath takes the
// template beside the running program.
//
// False with `error` set (UTF-8, like the file-system messages of the other writers): a
// missing template gives "Word template '%s' not found" with the template's file name; a
// template without one of the paragraph styles "Level 0" .. "Level 6" and "Standard" gives
// "Word template '%s' has no paragraph style '%s'"; a file that is no Word template, a report
// nested too deeply or a file that cannot be written give their own messages.
bool SaveWordDocument(const report::TReportTree& contents, const std::string& fileName,
                      const TWordOptions& options, std::string* error = nullptr);

} // namespace ostero::exporting
