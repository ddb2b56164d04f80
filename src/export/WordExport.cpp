/*
 * Builds a Word document from a report tree on top of a Word template. SaveWordDocument loads the
 * template, lets a TWordWriter visit the export walk and packs the parts it returns into a zip
 * file. The writer streams the body XML into one writer, Doc_: a styled heading for each group
 * node, a picture for each chart node, and a two-column table for each run of properties that
 * share a parent. Begin must come before the walk and Finish after it. Finish adds the notice and
 * section properties, then lists the content types, main part, its relationships, the template's
 * other parts (core properties renewed), the footer and the chart pictures.
 */
#include "export/WordExport.h"

#include "export/ExportWalk.h"
#include "export/WordTemplate.h"
#include "export/ZipPackage.h"
#include "support/TextCodec.h"
#include "support/Translatable.h"
#include "support/UserMessage.h"
#include "support/XmlDocument.h"
#include "support/platform/Platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

namespace ostero::exporting {

using report::TTreeListObj;
using report::TTreeNode;

namespace {

// Package namespaces, relationship types and content types; kRelCoreProperties is compared with
// the template's relationship types as exact strings, so its text must match them byte for byte.
constexpr const char* kNsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kNsRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kNsDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kNsPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kNsContentTypes =
    "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kRelFooter =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
constexpr const char* kRelImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
constexpr const char* kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr const char* kTypeFooter =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";

// Marked for translation but kept in English here; Finish passes it through Text, so the document
// carries the interface-language notice.
constexpr const char* kNotice =
    OSTERO_TR_NOOP("TExport", "The names of actual companies and products mentioned herein may "
                              "be the trademarks of their respective owners.");
// The font of the fixed-pitch lines, written into the ascii, hAnsi and cs slots of a run so every
// script uses it.
constexpr const char* kCourier = "Courier New";

// Chart pictures as the pages have them; 96 pixels to the inch, 914400 EMU to the inch.
constexpr int kChartWidth = 640;
// 640 x 440 pixels at 96 per inch; at 9525 EMU a pixel the full size is 6096000 x 4191000 EMU.
constexpr int kChartHeight = 440;
// 914400 / 96 = 9525 EMU per pixel, and 914400 / 1440 = 635 EMU per twip; Picture uses both to
// compare the drawing with the text width.
constexpr int64_t kEmuPerPixel = 9525;
constexpr int64_t kEmuPerTwip = 635;

// Column widths of a table that fits its contents, as the Courier New of its fixed-pitch lines
// at the template's usual 10 points takes them (6 points a character), with the cell margins.
constexpr int kCharTwips = 120;
// With kCharTwips, a column of 10 characters asks for 10 * 120 + 240 = 1440 twips, one inch.
constexpr int kCellPadTwips = 240;

// --- Texts

// Each Windows-1252 byte as the document carries it: UTF-8 with the markup characters escaped.
// Control characters and the five bytes Windows-1252 leaves undefined cannot be carried by a
// Word document and become "?" (tab and line breaks are written as their own elements).
struct TWordTextTable {
    // Out holds the replacement for each byte; it is consulted only for bytes that are not Plain.
    std::array<std::string, 256> Out;
    // Plain bytes are copied as they stand, in runs, without a lookup in Out.
    std::array<bool, 256> Plain{};
    TWordTextTable() {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const char32_t cp = support::AnsiCharToUnicode(static_cast<unsigned char>(b));
            // Only printable ASCII other than the four markup characters is plain; the apostrophe
            // stays plain because the text goes into elements and double-quoted attributes.
            Plain[b] = b >= 0x20 && b < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
            // Bytes below 0x20 and bytes whose code point falls in the C1 control range become
            // "?"; tab and line breaks never get here from RunText, which splits them out first.
            if (b < 0x20 || (cp >= 0x80 && cp < 0xA0))
                Out[b] = "?";
            else if (c == '&')
                Out[b] = "&amp;";
            else if (c == '<')
                Out[b] = "&lt;";
            else if (c == '>')
                Out[b] = "&gt;";
            else if (c == '"')
                Out[b] = "&quot;";
            else
                Out[b] = support::AnsiToUtf8(std::string_view(&c, 1));
        }
    }
};

// Copies the stretch of plain bytes before each special byte in one append, then its replacement:
// "a<b" becomes "a", "&lt;", "b".
void AppendWordText(std::string& out, std::string_view text) {
    // Built on the first call only; a function-local static is initialised once even when several
    // threads reach it.
    static const TWordTextTable table;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (table.Plain[byte])
            continue;
        // The bytes from `plain` up to, not including, the special byte at i.
        out.append(text.data() + plain, i - plain);
        out += table.Out[byte];
        plain = i + 1;
    }
    // The plain tail after the last special byte, the whole text when there was none.
    out.append(text.data() + plain, text.size() - plain);
}

// UTF-8 text from the template (relationship targets, ids): markup escaped, control characters
// that XML cannot carry made "?".
void AppendUtf8Text(std::string& out, std::string_view text) {
    // Byte by byte, so multi-byte UTF-8 sequences pass through AppendXmlEscaped one byte at a
    // time.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab, LF and CR are the only control characters XML 1.0 allows, so they are kept.
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += '?';
        else
            support::AppendXmlEscaped(out, std::string_view(&c, 1));
    }
}

// Now in UTC as W3C date and time ("2026-01-31T12:00:00Z").
std::string W3cNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r is the POSIX, reentrant form of gmtime: the time is broken down in UTC into a local
    // tm.
    gmtime_r(&now, &tm);
    char text[32];
    // strftime returns the number of characters written, or 0 when they would not fit, so the
    // string holds exactly the formatted text or nothing.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm));
}

// The fixed-pitch lines whose blanks line up columns are set in Courier New.
bool IsCourierType(int type) {
    // One test for both the run's table layout in WriteRun and the font of each cell.
    return report::KeepsBlanksType(type);
}

// The longest line of a text, in characters (Windows-1252: one byte each).
std::size_t LongestLine(std::string_view text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    // `<=` lets the loop see the empty line after a final LF; find's npos is clamped to the size,
    // so the last line ends at the text's end. "ab\ncde" gives 2, then 3, so 3; a CR before an LF
    // is counted as a character.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

std::string FolderOf(std::string_view part) {
    // "word/document.xml" gives "word"; a name without a slash lies at the package root and gives
    // the empty folder.
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash));
}

// --- The document

class TWordWriter final : public TExportVisitor {
public:
    TWordWriter(const TWordTemplate& t, const TWordOptions& options)
        : T_(t), Options_(options), Folder_(FolderOf(t.MainPart)) {
        // Seeds the taken names and ids with the template's own, so NewPartName and
        // NewRelationshipId never clash with them.
        for (const TPackagePart& part : t.Parts)
            PartNames_.insert(part.Name);
        for (const TPackageRelationship& r : t.MainRelationships)
            RelationshipIds_.insert(r.Id);
    }

    void Enter(const TTreeNode& node, int depth) override {
        // Properties are not written at once: they are gathered into Run_ and written as one table
        // by WriteRun.
        if (node.Property() != nullptr) {
            // A run is the written properties among one parent's children that no group or
            // other node interrupts; its rows are exactly those properties.
            if (!Run_.empty() && Run_.back()->Parent() != node.Parent())
                WriteRun();
            // The table's indent follows the depth of its first property.
            if (Run_.empty())
                RunDepth_ = depth;
            Run_.push_back(&node);
            return;
        }
        // A group ends the pending table first, so the table stays in front of the heading in the
        // document.
        WriteRun();
        Heading(node, depth);
        const report::TChart* chart = nullptr;
        // A report node's chart comes first; a chart object's chart is only looked at when the
        // node has no report info.
        if (const report::TReportInfo* info = node.ReportInfo())
            chart = info->Chart;
        else if (const report::TChartObject* object = node.ChartObject())
            chart = object->Chart;
        if (chart != nullptr)
            Picture(*chart);
    }
    void Leave(const TTreeNode& node, int) override {
        // When a group ends, the properties gathered last inside it are written before anything
        // that follows it.
        if (node.Property() == nullptr)
            WriteRun();
    }

    void Begin();
    // The document's parts, the template's included, in the order they are packed.
    std::vector<TPackagePart> Finish();

private:
    // The text stays Windows-1252, as AppendWordText expects when a run writes it;
    // SaveWordDocument's own messages convert theirs to UTF-8 instead.
    std::string Text(const char* english) const {
        return Options_.Translate ? Options_.Translate(english) : std::string(english);
    }
    void Open(std::string_view name) { Doc_.OpenElement(name); }
    void Close() { Doc_.CloseElement(); }
    void Attr(std::string_view name, std::string_view value) { Doc_.AddAttribute(name, value); }
    void Attr(std::string_view name, int64_t value) {
        Doc_.AddAttribute(name, std::to_string(value));
    }
    // An element with one attribute and nothing inside.
    void Leaf(std::string_view name, std::string_view attribute, std::string_view value) {
        Open(name);
        Attr(attribute, value);
        Close();
    }
    void Leaf(std::string_view name) {
        Open(name);
        Close();
    }
    // Leaves w:p open after its properties: the caller adds runs and then closes the paragraph.
    void OpenParagraph(const std::string& styleId) {
        Open("w:p");
        Open("w:pPr");
        Leaf("w:pStyle", "w:val", styleId);
        Close();
    }
    // The text of a run: line breaks and tabs as their own elements between the pieces.
    void RunText(std::string_view text);
    void Run(std::string_view text, bool bold, bool italic, bool courier);
    void Heading(const TTreeNode& node, int depth);
    void Picture(const report::TChart& chart);
    void WriteRun();
    void Cell(std::string_view text, int width, bool autoWidth, bool span, bool bold, bool italic,
              bool courier);
    void Section();
    std::string NewRelationshipId();
    std::string NewPartName(const std::string& stem, const char* extension);
    // A part in the main part's folder as its relationships name it.
    std::string RelativeToMain(const std::string& part) const {
        // Assumes the part lies in Folder_, as NewPartName makes it: "word/media/chart1.png" with
        // folder "word" gives "media/chart1.png".
        return Folder_.empty() ? part : part.substr(Folder_.size() + 1);
    }
    std::string FooterXml() const;
    std::string RelationshipsXml() const;
    std::string ContentTypesXml() const;
    std::string CorePropertiesXml() const;

    const TWordTemplate& T_;
    const TWordOptions& Options_;
    const std::string Folder_; // the main part's folder: our parts go there too
    support::TXmlStreamWriter Doc_;
    // The gathered properties of the current table; the nodes belong to the tree and must outlive
    // the walk.
    std::vector<const TTreeNode*> Run_;
    int RunDepth_ = 0;
    std::set<std::string> PartNames_;
    std::set<std::string> RelationshipIds_;
    // Written after the template's relationships in RelationshipsXml; Added_.size() also sets
    // where NewRelationshipId starts counting.
    std::vector<TPackageRelationship> Added_; // relationships of the main part we add
    std::vector<TPackagePart> Media_;
    // Keyed by the chart's address; a chart with no PNG is stored with an empty id and false, so
    // ChartPng is asked once for it, not on every visit.
    std::map<const report::TChart*, std::pair<std::string, bool>> Pictures_; // id, has bytes
    // Counts the drawings written; its value is the docPr and cNvPr id of each, and each drawing
    // gets its own id even when one chart appears twice.
    int Drawings_ = 0;
    // Set only in Finish, and only when there is footer text; empty means the template's footers
    // stay as they are.
    std::string FooterPart_;
    std::string FooterId_;
};

// set::insert reports false for an id already taken, so the loop moves on: with rIdOstero1 taken
// in the template and nothing added yet, the first id is rIdOstero2.
std::string TWordWriter::NewRelationshipId() {
    for (int n = static_cast<int>(Added_.size()) + 1;; ++n) {
        std::string id = "rIdOstero" + std::to_string(n);
        if (RelationshipIds_.insert(id).second)
            return id;
    }
}

std::string TWordWriter::NewPartName(const std::string& stem, const char* extension) {
    // Folder "word" and stem "media/chart" give "word/media/chart1.png", then chart2 and so on,
    // skipping any name the template already has.
    const std::string prefix = Folder_.empty() ? stem : Folder_ + "/" + stem;
    for (int n = 1;; ++n) {
        std::string name = prefix + std::to_string(n) + extension;
        if (PartNames_.insert(name).second)
            return name;
    }
}

void TWordWriter::RunText(std::string_view text) {
    // Empty pieces, such as those between two breaks in a row, write no w:t.
    const auto piece = [this](std::string_view part) {
        if (part.empty())
            return;
        Open("w:t");
        // Word drops blanks at the ends of a text, and runs of blanks, unless told to keep them.
        if (part.front() == ' ' || part.back() == ' ' || part.find("  ") != std::string_view::npos)
            Attr("xml:space", "preserve");
        // The piece is escaped and converted to UTF-8 by AppendWordText.
        Doc_.SetAsText(part, AppendWordText);
        Close();
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\t' && c != '\n' && c != '\r')
            continue;
        piece(text.substr(start, i - start));
        start = i + 1;
        if (c == '\t')
            Leaf("w:tab");
        else if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n')
            Leaf("w:br"); // CR LF, LF and a lone CR each break the line once
    }
    piece(text.substr(start));
}

void TWordWriter::Run(std::string_view text, bool bold, bool italic, bool courier) {
    Open("w:r");
    // w:rPr is written only when there is some formatting; a plain run carries its text alone.
    if (bold || italic || courier) {
        Open("w:rPr");
        if (courier) {
            Open("w:rFonts");
            Attr("w:ascii", kCourier);
            Attr("w:hAnsi", kCourier);
            Attr("w:cs", kCourier);
            Close();
        }
        if (bold)
            Leaf("w:b");
        if (italic)
            Leaf("w:i");
        Close();
    }
    RunText(text);
    Close();
}

void TWordWriter::Heading(const TTreeNode& node, int depth) {
    // Depth is clamped to the style list: negative depths take the first style, deeper levels than
    // there are styles share the last.
    const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(std::max(depth, 0)),
                                                    std::size(T_.LevelStyleIds) - 1);
    // Progress is reported only for the top two levels, so a large tree does not call it for every
    // node.
    if (depth <= 1 && Options_.Progress)
        Options_.Progress(support::TUserMessage::FormatMessage(
            Text(OSTERO_TR_NOOP("TExport", "Writing data: %s")), {node.Text()}));
    const std::string keyword = report::IconKeyword(node.ImageCode());
    OpenParagraph(T_.LevelStyleIds[level]);
    // The keyword prefix matches the text export, as in "Keyword: text".
    Run(keyword.empty() ? node.Text() : keyword + ": " + node.Text(), false, false, false);
    Close();
}

void TWordWriter::Picture(const report::TChart& chart) {
    auto found = Pictures_.find(&chart);
    if (found == Pictures_.end()) {
        // One picture part per chart, however often the contents lead to it.
        std::string png;
        if (Options_.Pictures != nullptr)
            png = Options_.Pictures->ChartPng(chart, kChartWidth, kChartHeight);
        std::string id;
        if (!png.empty()) {
            const std::string part = NewPartName("media/chart", ".png");
            id = NewRelationshipId();
            Added_.push_back({id, kRelImage, RelativeToMain(part), {}});
            Media_.push_back({part, std::move(png)});
        }
        // Stored even without a picture, so a chart whose PNG is empty is not asked for again.
        found = Pictures_.emplace(&chart, std::make_pair(id, !id.empty())).first;
    }
    if (!found->second.second)
        return;
    // As large as drawn, made smaller to fit between the margins.
    int64_t cx = kChartWidth * kEmuPerPixel;
    int64_t cy = kChartHeight * kEmuPerPixel;
    // Text width in twips as EMU. With 9026 twips the room is 5731510 EMU, less than 6096000, so
    // cy becomes 4191000 * 5731510 / 6096000 = 3940413 and the aspect is kept.
    const int64_t room = static_cast<int64_t>(T_.Page.TextWidth()) * kEmuPerTwip;
    if (cx > room) {
        cy = cy * room / cx;
        cx = room;
    }
    // The drawing number starts at 1, because Drawings_ is incremented before use.
    const int number = ++Drawings_;
    const std::string name = "Chart " + std::to_string(number);
    OpenParagraph(T_.StandardStyleId);
    Open("w:r");
    Open("w:drawing");
    Open("wp:inline");
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        Attr(distance, "0");
    Open("wp:extent");
    Attr("cx", cx);
    Attr("cy", cy);
    Close();
    Open("wp:docPr");
    Attr("id", number);
    Attr("name", name);
    Close();
    Open("wp:cNvGraphicFramePr");
    Open("a:graphicFrameLocks");
    Attr("xmlns:a", kNsDrawingMain);
    // Word keeps the picture's proportions when it is resized.
    Attr("noChangeAspect", "1");
    Close();
    Close();
    Open("a:graphic");
    Attr("xmlns:a", kNsDrawingMain);
    Open("a:graphicData");
    Attr("uri", kNsPicture);
    Open("pic:pic");
    Attr("xmlns:pic", kNsPicture);
    Open("pic:nvPicPr");
    Open("pic:cNvPr");
    Attr("id", number);
    Attr("name", name);
    Close();
    Leaf("pic:cNvPicPr");
    Close();
    Open("pic:blipFill");
    // r:embed names the image relationship added for this chart, which leads to the PNG part.
    Leaf("a:blip", "r:embed", found->second.first);
    Open("a:stretch");
    Leaf("a:fillRect");
    Close();
    Close();
    Open("pic:spPr");
    Open("a:xfrm");
    Open("a:off");
    Attr("x", "0");
    Attr("y", "0");
    Close();
    Open("a:ext");
    Attr("cx", cx);
    Attr("cy", cy);
    Close();
    Close();
    Open("a:prstGeom");
    Attr("prst", "rect");
    Leaf("a:avLst");
    Close();
    Close();
    Close(); // pic:pic
    Close(); // a:graphicData
    Close(); // a:graphic
    Close(); // wp:inline
    Close(); // w:drawing
    Close(); // w:r
    Close(); // w:p
}

void TWordWriter::Cell(std::string_view text, int width, bool autoWidth, bool span, bool bold,
                       bool italic, bool courier) {
    Open("w:tc");
    Open("w:tcPr");
    Open("w:tcW");
    Attr("w:w", autoWidth ? 0 : width);
    Attr("w:type", autoWidth ? "auto" : "dxa");
    Close();
    // A cell spanning both grid columns, for a property without a value.
    if (span)
        Leaf("w:gridSpan", "w:val", "2");
    Close();
    OpenParagraph(T_.StandardStyleId);
    // An empty text still gets its paragraph: Word requires every cell to end with one.
    if (!text.empty())
        Run(text, bold, italic, courier);
    Close();
    Close();
}

void TWordWriter::WriteRun() {
    // No gathered properties, no table; callers flush freely at every group boundary.
    if (Run_.empty())
        return;
    bool fixed = false;
    // One fixed-pitch property makes the whole table fit its contents.
    for (const TTreeNode* node : Run_)
        fixed |= IsCourierType(node->Property()->TypeCode);
    // Indented property types get two leading blanks, in the widths as well as in the cells.
    const auto prefixOf = [](int type) { return report::IsIndentedType(type) ? "  " : ""; };
    // 0.3 cm for each step of depth, counting from one.
    const int indent = static_cast<int>(std::lround(0.3 * (RunDepth_ + 1) * 1440.0 / 2.54));
    // At least one inch of room, even when the indent eats the whole text width.
    const int room = std::max(1440, T_.Page.TextWidth() - indent);
    // Halves of the room; an odd room leaves the extra twip in the second column.
    int first = room / 2;
    int second = room - first;
    if (fixed) {
        std::size_t names = 0, values = 0;
        for (const TTreeNode* node : Run_) {
            const TTreeListObj& property = *node->Property();
            if (property.Value.empty())
                continue; // one cell across both columns
            names = std::max(names, LongestLine(node->Text()) + std::char_traits<char>::length(
                                                                    prefixOf(property.TypeCode)));
            values = std::max(values, LongestLine(property.Value));
        }
        const int64_t wanted1 = static_cast<int64_t>(names) * kCharTwips + kCellPadTwips;
        const int64_t wanted2 = static_cast<int64_t>(values) * kCharTwips + kCellPadTwips;
        const int64_t wanted = wanted1 + wanted2;
        // A table wider than the room is shrunk in proportion: names 20 (2640 twips) and values 30
        // (3840 twips) in a room of 5000 give 2640 * 5000 / 6480 = 2037, and 2963 for the second.
        first = static_cast<int>(wanted > room ? wanted1 * room / wanted : wanted1);
        second = static_cast<int>(wanted > room ? room - first : wanted2);
    }
    Open("w:tbl");
    Open("w:tblPr");
    Open("w:tblW");
    // A fitted table leaves its width to Word; otherwise it takes the room exactly.
    Attr("w:w", fixed ? 0 : room);
    Attr("w:type", fixed ? "auto" : "dxa");
    Close();
    Open("w:tblInd");
    Attr("w:w", indent);
    Attr("w:type", "dxa");
    Close();
    Open("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        Open(side);
        Attr("w:val", "single");
        Attr("w:sz", "4");
        Attr("w:space", "0");
        Attr("w:color", "auto");
        Close();
    }
    Close();
    // The columns share the width evenly and keep it; a table with fixed-pitch lines fits
    // its columns to their contents.
    Leaf("w:tblLayout", "w:type", fixed ? "autofit" : "fixed");
    Close();
    Open("w:tblGrid");
    Leaf("w:gridCol", "w:w", std::to_string(first));
    Leaf("w:gridCol", "w:w", std::to_string(second));
    Close();
    for (const TTreeNode* node : Run_) {
        const TTreeListObj& property = *node->Property();
        const int type = property.TypeCode;
        const bool bold = report::IsBoldType(type);
        const bool courier = IsCourierType(type);
        const std::string name = prefixOf(type) + node->Text();
        Open("w:tr");
        if (property.Value.empty()) {
            // A property without value spans both columns; when it is not bold it is set in
            // italics.
            Cell(name, first + second, fixed, true, bold, !bold, courier);
        } else {
            Cell(name, first, fixed, false, bold, !bold, courier);
            // The second column is bold throughout.
            Cell(property.Value, second, fixed, false, true, !bold, courier);
        }
        Close();
    }
    Close();
    // The paragraph after the table keeps the next table apart from this one.
    OpenParagraph(T_.StandardStyleId);
    Close();
    // The run is written; the next property starts a new table.
    Run_.clear();
}

void TWordWriter::Begin() {
    // Must be called once before the walk: it opens w:document and w:body, which stay open for the
    // walk and for Finish.
    if (Options_.Progress)
        Options_.Progress(Text(OSTERO_TR_NOOP("TExport", "Creating document...")));
    Doc_.SetEncoding("UTF-8");
    Open("w:document");
    Attr("xmlns:w", kNsMain);
    Attr("xmlns:r", kNsRelationships);
    Attr("xmlns:wp", kNsDrawing);
    Open("w:body");
}

void TWordWriter::Section() {
    // The section properties come last in the body and take the template's page setup and header
    // references as they are.
    Open("w:sectPr");
    for (const auto& [kind, id] : T_.Page.Headers) {
        Open("w:headerReference");
        Attr("w:type", kind);
        Attr("r:id", id);
        Close();
    }
    // Our footer takes the place of the template's usual one; its first-page and even-page
    // footers stay.
    if (!FooterPart_.empty()) {
        Open("w:footerReference");
        Attr("w:type", "default");
        Attr("r:id", FooterId_);
        Close();
    }
    for (const auto& [kind, id] : T_.Page.Footers) {
        // Only the template's default footer gives way to ours; without our footer all of the
        // template's are kept.
        if (FooterPart_.empty() || kind != "default") {
            Open("w:footerReference");
            Attr("w:type", kind);
            Attr("r:id", id);
            Close();
        }
    }
    const TPageSetup& page = T_.Page;
    Open("w:pgSz");
    Attr("w:w", page.Width);
    Attr("w:h", page.Height);
    if (page.Landscape)
        Attr("w:orient", "landscape");
    Close();
    Open("w:pgMar");
    Attr("w:top", page.Top);
    Attr("w:right", page.Right);
    Attr("w:bottom", page.Bottom);
    Attr("w:left", page.Left);
    Attr("w:header", page.Header);
    Attr("w:footer", page.Footer);
    Attr("w:gutter", page.Gutter);
    Close();
    // w:titlePg lets a first-page header or footer take effect.
    if (page.TitlePage)
        Leaf("w:titlePg");
    Close();
}

std::string TWordWriter::FooterXml() const {
    support::TXmlStreamWriter out;
    out.SetEncoding("UTF-8");
    out.OpenElement("w:ftr");
    out.AddAttribute("xmlns:w", kNsMain);
    out.AddAttribute("xmlns:r", kNsRelationships);
    out.OpenElement("w:p");
    out.OpenElement("w:pPr");
    // The template's footer style when it has one; centring is set either way.
    if (!T_.FooterStyleId.empty()) {
        out.OpenElement("w:pStyle");
        out.AddAttribute("w:val", T_.FooterStyleId);
        out.CloseElement();
    }
    out.OpenElement("w:jc");
    out.AddAttribute("w:val", "center");
    out.CloseElement();
    out.CloseElement();
    out.OpenElement("w:r");
    out.OpenElement("w:t");
    out.AddAttribute("xml:space", "preserve");
    // One line: the footer has no room for more.
    std::string line = Options_.FooterText;
    // Tabs and line breaks become blanks, so the footer stays one line.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    out.SetAsText(line, AppendWordText);
    return out.Finish();
}

std::string TWordWriter::RelationshipsXml() const {
    support::TXmlStreamWriter out;
    out.SetEncoding("UTF-8");
    out.OpenElement("Relationships");
    out.AddAttribute("xmlns", kNsPackageRelationships);
    // Every attribute goes through AppendUtf8Text, because ids and targets are UTF-8 from the
    // template, not Windows-1252.
    const auto add = [&out](const TPackageRelationship& r) {
        out.OpenElement("Relationship");
        out.AddAttribute("Id", r.Id, AppendUtf8Text);
        out.AddAttribute("Type", r.Type, AppendUtf8Text);
        out.AddAttribute("Target", r.Target, AppendUtf8Text);
        if (!r.TargetMode.empty())
            out.AddAttribute("TargetMode", r.TargetMode, AppendUtf8Text);
        out.CloseElement();
    };
    // The template's relationships stay first and unchanged; those of our chart pictures and
    // footer follow.
    for (const TPackageRelationship& r : T_.MainRelationships)
        add(r);
    for (const TPackageRelationship& r : Added_)
        add(r);
    return out.Finish();
}

std::string TWordWriter::ContentTypesXml() const {
    // The template's default content types, extended only where one of ours is missing.
    std::vector<std::pair<std::string, std::string>> defaults = T_.ContentTypes.Defaults;
    // The extensions of the parts we write, unless the template names them already.
    static const std::pair<const char*, const char*> kOurs[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
        {"xml", "application/xml"},
        {"png", "image/png"}};
    for (const auto& ours : kOurs) {
        const bool known = std::any_of(defaults.begin(), defaults.end(), [&ours](const auto& d) {
            // Extensions compare case-insensitively: a template naming "PNG" already covers "png".
            return support::AnsiSameText(d.first, ours.first);
        });
        if (!known)
            defaults.emplace_back(ours.first, ours.second);
    }
    std::vector<std::pair<std::string, std::string>> overrides;
    const std::string main = "/" + T_.MainPart;
    bool mainTyped = false;
    for (const auto& [part, type] : T_.ContentTypes.Overrides) {
        // A document made from a template is a document.
        if (support::AnsiSameText(part, main)) {
            overrides.emplace_back(part, kTypeDocument);
            mainTyped = true;
        } else {
            overrides.emplace_back(part, type);
        }
    }
    // A template with no override for its main part gets one, so the package still types it as a
    // document.
    if (!mainTyped)
        overrides.emplace_back(main, kTypeDocument);
    // Our footer has no default content type of its own, so it is named explicitly.
    if (!FooterPart_.empty())
        overrides.emplace_back("/" + FooterPart_, kTypeFooter);

    support::TXmlStreamWriter out;
    out.SetEncoding("UTF-8");
    out.OpenElement("Types");
    out.AddAttribute("xmlns", kNsContentTypes);
    for (const auto& [extension, type] : defaults) {
        out.OpenElement("Default");
        out.AddAttribute("Extension", extension, AppendUtf8Text);
        out.AddAttribute("ContentType", type, AppendUtf8Text);
        out.CloseElement();
    }
    for (const auto& [part, type] : overrides) {
        out.OpenElement("Override");
        out.AddAttribute("PartName", part, AppendUtf8Text);
        out.AddAttribute("ContentType", type, AppendUtf8Text);
        out.CloseElement();
    }
    return out.Finish();
}

std::string TWordWriter::CorePropertiesXml() const {
    support::TXmlStreamWriter out;
    out.SetEncoding("UTF-8");
    out.OpenElement("cp:coreProperties");
    out.AddAttribute("xmlns:cp",
                     "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    out.AddAttribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    out.AddAttribute("xmlns:dcterms", "http://purl.org/dc/terms/");
    out.AddAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    const std::string now = W3cNow();
    // Creation and modification are both the moment of writing; the template's dates are not
    // carried over.
    for (const char* name : {"dcterms:created", "dcterms:modified"}) {
        out.OpenElement(name);
        out.AddAttribute("xsi:type", "dcterms:W3CDTF");
        out.SetAsText(now);
        out.CloseElement();
    }
    return out.Finish();
}

std::vector<TPackagePart> TWordWriter::Finish() {
    // The properties of the last group may still be pending after the walk.
    WriteRun();
    // The closing notice, after an empty line.
    OpenParagraph(T_.StandardStyleId);
    Close();
    OpenParagraph(T_.StandardStyleId);
    Run(Text(kNotice), false, true, false);
    Close();
    // The footer part and its relationship must exist before Section writes its reference and
    // before RelationshipsXml lists the relationships.
    if (!Options_.FooterText.empty()) {
        FooterPart_ = NewPartName("footer", ".xml");
        FooterId_ = NewRelationshipId();
        Added_.push_back({FooterId_, kRelFooter, RelativeToMain(FooterPart_), {}});
    }
    Section();
    std::string document = Doc_.Finish();

    // The core properties of a new document: made now.
    std::string coreProperties;
    // The core-properties part is found through the root relationships; only an internal target
    // names a part in the package.
    if (const TPackagePart* rootRels = T_.Part("_rels/.rels")) {
        for (const TPackageRelationship& r : ReadRelationships(rootRels->Bytes)) {
            if (r.Type == kRelCoreProperties && r.TargetMode != "External")
                coreProperties = ResolvePartName("", r.Target);
        }
    }
    const std::string mainRels = RelationshipsPartOf(T_.MainPart);
    std::vector<TPackagePart> parts;
    // [Content_Types].xml is listed first, then the main part and its relationships, all rebuilt
    // here.
    parts.push_back({"[Content_Types].xml", ContentTypesXml()});
    parts.push_back({T_.MainPart, std::move(document)});
    parts.push_back({mainRels, RelationshipsXml()});
    for (const TPackagePart& part : T_.Parts) {
        // These three parts were rebuilt above; copying the template's versions as well would
        // duplicate them.
        if (part.Name == "[Content_Types].xml" || part.Name == T_.MainPart || part.Name == mainRels)
            continue;
        if (part.Name == coreProperties)
            parts.push_back({part.Name, CorePropertiesXml()});
        else
            parts.push_back(part);
    }
    if (!FooterPart_.empty())
        parts.push_back({FooterPart_, FooterXml()});
    // Our chart pictures come last, their bytes moved out of Media_, which is left holding empty
    // parts.
    for (TPackagePart& media : Media_)
        parts.push_back(std::move(media));
    return parts;
}

std::string FileNameOf(const std::string& path) {
    // Only the file name, for the messages about the template.
    return std::filesystem::path(path).filename().string();
}

} // namespace

std::string WordTemplateBeside(const std::string& programPath) {
    // The template name, kWordTemplateName, joined to the program's own folder.
    return (std::filesystem::path(programPath).parent_path() / kWordTemplateName).string();
}

bool SaveWordDocument(const report::TReportTree& contents, const std::string& fileName,
                      const TWordOptions& options, std::string* error) {
    std::string why;
    const auto fail = [&](const std::string& message) {
        if (error != nullptr)
            *error = message;
        return false;
    };
    // Messages go to the caller as UTF-8, while Translate gives Windows-1252.
    const auto text = [&options](const char* english) {
        return support::AnsiToUtf8(options.Translate ? options.Translate(english)
                                                     : std::string(english));
    };
    // Without a path in the options, the template beside the program is used.
    const std::string templatePath = options.TemplatePath.empty()
                                         ? WordTemplateBeside(platform::Platform().ProgramPath())
                                         : options.TemplatePath;
    const std::string templateName = FileNameOf(templatePath);
    TWordTemplate wordTemplate;
    // Each fault ends the export with a message naming the template; only None goes on.
    switch (LoadWordTemplate(templatePath, wordTemplate)) {
    case TWordTemplateFault::None:
        break;
    case TWordTemplateFault::NotFound:
        return fail(support::TUserMessage::FormatMessage(
            text(OSTERO_TR_NOOP("TExport", "Word template '%s' not found")), {templateName}));
    case TWordTemplateFault::Damaged:
        return fail(support::TUserMessage::FormatMessage(
                        text(OSTERO_TR_NOOP("TExport",
                                            "Word template '%s' is damaged or no Word template")),
                        {templateName}) +
                    ": " + wordTemplate.Detail);
    case TWordTemplateFault::MissingStyle:
        return fail(support::TUserMessage::FormatMessage(
            text(OSTERO_TR_NOOP("TExport", "Word template '%s' has no paragraph style '%s'")),
            {templateName, wordTemplate.Missing}));
    }

    std::vector<TPackagePart> parts;
    // The writer lives only inside the try block; its XML and the parts are complete only when
    // Finish returns.
    try {
        TWordWriter writer(wordTemplate, options);
        writer.Begin();
        TExportWalkRule rule;
        rule.KeepPrivate = options.KeepPrivate;
        // No chart lines as text; ChartContents is set, so the walk reaches the chart nodes that
        // Enter turns into pictures.
        rule.ChartLines = false;
        rule.ChartContents = true;
        WalkExport(contents, rule, writer);
        parts = writer.Finish();
    } catch (const TExportError& e) {
        return fail(e.what());
    } catch (const support::XmlError& e) {
        return fail(e.Message());
    }
    // A fast deflate level: the document's XML repeats itself so much that it packs well even
    // so (a 100k-node report in 1.5 MB), in a third of the time the default level takes.
    TZipWriteOptions packing;
    packing.Level = 3;
    std::string archive;
    if (!WriteZipPackage(parts, packing, archive, why))
        return fail("Cannot make the Word document: " + why);
    // The bytes of the parts are released before the file is written; the archive holds them now.
    parts.clear();
    // WriteExportFile writes the whole archive to fileName and sets `why` on failure.
    if (!WriteExportFile(fileName, archive, &why))
        return fail(why);
    return true;
}

} // namespace ostero::exporting
