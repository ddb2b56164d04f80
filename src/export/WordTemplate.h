#pragma once
// The Word template the Word export takes its styles from ("Taveric Report.dotx" beside the
// program, which a user may replace): its package, the styles by name, the page setup, and
// the readers of the few parts of it that the export needs to understand.
//
// The readers take the XML of a part as it comes (UTF-8, any namespace prefixes, empty-element
// tags, comments) and pick out elements and attributes by their local names. They never fail:
// what they cannot make sense of, they pass over.

#include "export/ZipPackage.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostero::exporting {

// A style of styles.xml: its id (what a document refers to), its name (what the user sees)
// and its type ("paragraph", "character", "table", "numbering").
struct TWordStyle {
    std::string Id;
    std::string Name;
    std::string Type;
};
std::vector<TWordStyle> ReadWordStyles(std::string_view stylesXml);

// A relationship of a ".rels" part.
struct TPackageRelationship {
    std::string Id;
    std::string Type;
    std::string Target;
    std::string TargetMode; // "External" for addresses outside the package
};
std::vector<TPackageRelationship> ReadRelationships(std::string_view relsXml);

// "[Content_Types].xml": content types by extension and by part name ("/word/document.xml").
struct TContentTypes {
    std::vector<std::pair<std::string, std::string>> Defaults;
    std::vector<std::pair<std::string, std::string>> Overrides;
};
TContentTypes ReadContentTypes(std::string_view xml);

// The page of the main document's last section, in twentieths of a point. Without one (or
// for a value that is missing or no number): A4 portrait with margins of 2.5 cm left and
// right, 2 cm top and bottom.
struct TPageSetup {
    int Width = 11906;
    int Height = 16838;
    bool Landscape = false;
    int Top = 1134, Right = 1417, Bottom = 1134, Left = 1417;
    int Header = 709, Footer = 709, Gutter = 0;
    bool TitlePage = false; // a first page with its own header and footer
    // The section's header and footer parts: kind ("default", "first", "even") and relationship
    // id, in the order found.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::vector<std::pair<std::string, std::string>> Footers;

    // The width between the left and right margins (at least one inch).
    int TextWidth() const;
};
TPageSetup ReadPageSetup(std::string_view documentXml);

// The styles every document of the export uses, by the names the template gives them.
inline constexpr const char* kWordLevelStyles[] = {"Level 0", "Level 1", "Level 2", "Level 3",
                                                   "Level 4", "Level 5", "Level 6"};
inline constexpr const char* kWordStandardStyle = "Standard";

// What a template failed on.
enum class TWordTemplateFault {
    None,
    NotFound,    // no such file
    Damaged,     // unreadable, no ZIP package, no main document part
    MissingStyle // a paragraph style the export needs is not there (TWordTemplate::Missing)
};

struct TWordTemplate {
    std::vector<TPackagePart> Parts; // the whole package, as read
    std::string MainPart;            // "word/document.xml" usually
    std::vector<TPackageRelationship> MainRelationships;
    TContentTypes ContentTypes;
    TPageSetup Page;
    std::string LevelStyleIds[7]; // style ids of "Level 0" .. "Level 6"
    std::string StandardStyleId;  // style id of "Standard"
    std::string FooterStyleId;    // the footer's paragraph style; empty when none
    std::string Missing;          // the name of a missing style
    std::string Detail;           // why the package is damaged, in English

    // The part of that name, or nullptr.
    const TPackagePart* Part(std::string_view name) const;
};

// Reads the template file and checks it for the styles. TWordTemplateFault::None when it can
// be used.
TWordTemplateFault LoadWordTemplate(const std::string& path, TWordTemplate& result);
// The same for a package already read (`Parts` filled).
TWordTemplateFault ReadWordTemplate(TWordTemplate& result);

// The part a relationship of `source` ("word/document.xml") points to ("styles.xml" ->
// "word/styles.xml", "/word/x.xml" -> "word/x.xml", ".." resolved); empty when it leaves the
// package.
std::string ResolvePartName(std::string_view source, std::string_view target);
// The ".rels" part of a part ("word/document.xml" -> "word/_rels/document.xml.rels").
std::string RelationshipsPartOf(std::string_view part);

} // namespace ostero::exporting
