/*
 * Reads a Word template package into a TWordTemplate. LoadWordTemplate checks the file and has
 * ReadZipPackageFile fill the parts. ReadWordTemplate then goes from [Content_Types].xml and the
 * root relationships to the main document part, its relationships, its page setup and its styles
 * part. Every reader here uses one tolerant tag scanner (NextTag with Attribute) that compares
 * local names only, so any namespace prefix is accepted and broken text ends a scan instead of
 * failing it. The template is usable only when the result is None: MissingStyle leaves Missing
 * naming the first required style not found, and Damaged leaves a reason in Detail.
 */
#include "export/WordTemplate.h"

#include "support/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace ostero::exporting {

namespace {

// --- A tolerant scan over the tags of an XML text. It never recurses and never fails: a tag
// that does not end ends the scan.

struct TTag {
    std::string_view Name;       // the local name, without a namespace prefix
    std::string_view Attributes; // the text between the name and ">" (or "/>")
    bool End = false;            // "</name>"
    bool Empty = false;          // "<name/>"
};

// Keeps the part after the last colon, so "w:style" gives "style" and "style" stays as it is; the
// readers compare these local names, so whichever prefix a package uses does not matter.
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The four XML whitespace characters; they separate a tag's name from its attributes and one
// attribute from the next.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Skips to the end of a construct that ends with `terminator`; false when it never ends.
bool SkipPast(std::string_view xml, std::size_t& pos, std::string_view terminator) {
    const std::size_t end = xml.find(terminator, pos);
    if (end == std::string_view::npos)
        return false;
    pos = end + terminator.size();
    return true;
}

// The next element tag at or after `pos`; comments, processing instructions, CDATA sections,
// declarations and text are passed over. `pos` moves past the tag.
bool NextTag(std::string_view xml, std::size_t& pos, TTag& tag) {
    while (true) {
        const std::size_t open = xml.find('<', pos);
        if (open == std::string_view::npos)
            return false;
        const std::string_view rest = xml.substr(open);
        // pos moves past "<" before anything else, so a construct that is skipped or a tag with an
        // empty name is not found again by the next find.
        pos = open + 1;
        // Comments, CDATA sections, processing instructions and declarations, each up to its
        // end; "<!" alone last, as it begins the first two as well.
        static constexpr std::pair<std::string_view, std::string_view> kSkipped[] = {
            {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
        bool skipped = false;
        for (const auto& [opening, closing] : kSkipped) {
            if (rest.starts_with(opening)) {
                if (!SkipPast(xml, pos, closing))
                    return false;
                skipped = true;
                break;
            }
        }
        if (skipped)
            continue;
        // The tag ends at the first ">" outside a quoted attribute value.
        std::size_t end = pos;
        // quote holds the opening quote character while inside a value, so the ">" in title='a>b'
        // does not end the tag.
        char quote = 0;
        for (; end < xml.size(); ++end) {
            const char c = xml[end];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        // There is no closing ">" before the end of the text, so the scan stops here instead of
        // failing.
        if (end >= xml.size())
            return false;
        std::string_view inner = xml.substr(pos, end - pos);
        pos = end + 1;
        tag = TTag{};
        // A leading "/" marks an end tag and a trailing one an empty element; "<br/>" gives Name
        // "br" with Empty set.
        if (inner.starts_with('/')) {
            tag.End = true;
            inner.remove_prefix(1);
        } else if (inner.ends_with('/')) {
            tag.Empty = true;
            inner.remove_suffix(1);
        }
        std::size_t nameEnd = 0;
        while (nameEnd < inner.size() && !IsSpace(inner[nameEnd]))
            ++nameEnd;
        tag.Name = LocalName(inner.substr(0, nameEnd));
        tag.Attributes = inner.substr(nameEnd);
        // A tag such as "</>" or "< x>" has no name and is passed over instead of being returned.
        if (tag.Name.empty())
            continue;
        return true;
    }
}

// An attribute value with its entity and character references resolved; a reference that
// makes no sense stays as written.
std::string DecodeValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semicolon = raw.find(';', i);
        // The ";" found bounds the reference name; with no ";" at all, or one more than 12
        // characters on, the "&" is copied as written.
        if (semicolon == std::string_view::npos || semicolon - i > 12) {
            out += raw[i];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (const auto& [entity, c] : kNamed) {
            if (name == entity) {
                out += c;
                done = true;
            }
        }
        // Numeric references such as "&#65;" and "&#x41;" both give "A". Zero, surrogates, values
        // past U+10FFFF and digits followed by other characters are left as written.
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (ec == std::errc() && end == digits.data() + digits.size() && cp > 0 &&
                cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
                support::AppendUtf8(out, cp);
                done = true;
            }
        }
        if (!done) {
            out += raw[i];
            continue;
        }
        // Jumps to the ";" so that the loop's increment goes on after the whole reference.
        i = semicolon;
    }
    return out;
}

// The value of the attribute whose local name is `name`, or nothing.
std::optional<std::string> Attribute(std::string_view attributes, std::string_view name) {
    std::size_t i = 0;
    // Walks the name=value pairs in order and returns the first whose local name matches, so
    // "w:val" answers a request for "val".
    while (i < attributes.size()) {
        while (i < attributes.size() && IsSpace(attributes[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < attributes.size() && attributes[i] != '=' && !IsSpace(attributes[i]))
            ++i;
        const std::string_view found = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && IsSpace(attributes[i]))
            ++i;
        if (i >= attributes.size() || attributes[i] != '=') {
            ++i; // a word without value: passed over
            continue;
        }
        ++i;
        while (i < attributes.size() && IsSpace(attributes[i]))
            ++i;
        if (i >= attributes.size())
            break;
        const char quote = attributes[i];
        // An unquoted value is not read; the scan goes on from its first character as if that
        // character began a new name.
        if (quote != '"' && quote != '\'')
            continue;
        const std::size_t valueEnd = attributes.find(quote, i + 1);
        // A quote that is never closed ends the search with no result.
        if (valueEnd == std::string_view::npos)
            break;
        const std::string_view raw = attributes.substr(i + 1, valueEnd - i - 1);
        i = valueEnd + 1;
        // Only the matching value is decoded, e.g. val="a&amp;b" gives "a&b".
        if (LocalName(found) == name)
            return DecodeValue(raw);
    }
    return std::nullopt;
}

std::string AttributeOr(std::string_view attributes, std::string_view name) {
    return Attribute(attributes, name).value_or(std::string());
}

// A whole number within [low, high], or `fallback`.
int NumberOr(std::string_view attributes, std::string_view name, int fallback, int low, int high) {
    // For example w="11906" gives 11906 when it is in range, while "720.5", " 720", "+720" or an
    // out-of-range number give fallback, because from_chars must use up the whole text.
    const std::optional<std::string> text = Attribute(attributes, name);
    if (!text)
        return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || value < low || value > high)
        return fallback;
    return value;
}

// An on/off property: present without value, or with one of the words for "on".
bool OnOff(std::string_view attributes) {
    const std::optional<std::string> value = Attribute(attributes, "val");
    // Only the lowercase words "1", "true" and "on" mean on; "0", "false", "off" and any other
    // word, such as "True", mean off.
    return !value || *value == "1" || *value == "true" || *value == "on";
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Folds only A..Z, so letters outside ASCII must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The id of the paragraph style named `name`: an exact match first, else one that differs
// only in letter case (as Word matches names); empty when there is none.
std::string ParagraphStyleId(const std::vector<TWordStyle>& styles, std::string_view name) {
    // loose holds the first case-insensitive hit, but the loop goes on, so a later exact match
    // still wins. With "level 0" listed before "Level 0", a search for "Level 0" returns the
    // second style's id. Styles of other types or without an id are ignored.
    const TWordStyle* loose = nullptr;
    for (const TWordStyle& style : styles) {
        if (style.Type != "paragraph" || style.Id.empty())
            continue;
        if (style.Name == name)
            return style.Id;
        if (loose == nullptr && SameTextAscii(style.Name, name))
            loose = &style;
    }
    return loose != nullptr ? loose->Id : std::string();
}

// Percent-escapes of a part name resolved ("%20" is a blank).
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // Only a "%" followed by two hex digits is decoded; "%2" at the end or "%zz" is copied
        // unchanged.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr ==
                text.data() + i + 3) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::vector<TWordStyle> ReadWordStyles(std::string_view stylesXml) {
    std::vector<TWordStyle> styles;
    std::size_t pos = 0;
    TTag tag;
    // inStyle is true between a style's start and end tags. named keeps the first name element of
    // a style, so a later name tag inside the same style cannot replace it.
    bool inStyle = false;
    bool named = false;
    TWordStyle current;
    while (NextTag(stylesXml, pos, tag)) {
        if (tag.Name == "style") {
            if (tag.End) {
                if (inStyle)
                    styles.push_back(std::move(current));
                inStyle = false;
                continue;
            }
            if (inStyle)
                styles.push_back(std::move(current)); // one left open: it ends here
            current = TWordStyle{
                AttributeOr(tag.Attributes, "styleId"), {}, AttributeOr(tag.Attributes, "type")};
            // A style without type is a paragraph style.
            if (current.Type.empty())
                current.Type = "paragraph";
            named = false;
            // An empty style element has no children, so it is stored at once with an empty name.
            inStyle = !tag.Empty;
            if (tag.Empty)
                styles.push_back(std::move(current));
        } else if (inStyle && !named && !tag.End && tag.Name == "name") {
            current.Name = AttributeOr(tag.Attributes, "val");
            named = true;
        }
    }
    // A style still open when the text ends is kept as well.
    if (inStyle)
        styles.push_back(std::move(current));
    return styles;
}

std::vector<TPackageRelationship> ReadRelationships(std::string_view relsXml) {
    std::vector<TPackageRelationship> relationships;
    std::size_t pos = 0;
    TTag tag;
    while (NextTag(relsXml, pos, tag)) {
        if (tag.End || tag.Name != "Relationship")
            continue;
        // Missing attributes give empty strings, and entries without an Id are dropped.
        TPackageRelationship relationship{
            AttributeOr(tag.Attributes, "Id"), AttributeOr(tag.Attributes, "Type"),
            AttributeOr(tag.Attributes, "Target"), AttributeOr(tag.Attributes, "TargetMode")};
        if (!relationship.Id.empty())
            relationships.push_back(std::move(relationship));
    }
    return relationships;
}

TContentTypes ReadContentTypes(std::string_view xml) {
    TContentTypes types;
    std::size_t pos = 0;
    TTag tag;
    while (NextTag(xml, pos, tag)) {
        if (tag.End)
            continue;
        // Defaults map an extension and Overrides map a part name to a content type, both kept in
        // document order; entries without that key are dropped.
        if (tag.Name == "Default") {
            const std::string extension = AttributeOr(tag.Attributes, "Extension");
            if (!extension.empty())
                types.Defaults.emplace_back(extension, AttributeOr(tag.Attributes, "ContentType"));
        } else if (tag.Name == "Override") {
            const std::string part = AttributeOr(tag.Attributes, "PartName");
            if (!part.empty())
                types.Overrides.emplace_back(part, AttributeOr(tag.Attributes, "ContentType"));
        }
    }
    return types;
}

int TPageSetup::TextWidth() const {
    // The width left for text, in twips, never below 1440 (one inch). For example 11906 - 1417 -
    // 1417 - 0 = 9072, while margins wider than the page still give 1440.
    return std::max(1440, Width - Left - Right - Gutter);
}

TPageSetup ReadPageSetup(std::string_view documentXml) {
    constexpr int kMaxTwips = 31680 * 2; // 44 inches, beyond any paper
    TPageSetup result;
    TPageSetup current;
    int depth = 0; // sectPr within sectPr: a recorded revision of the section
    std::size_t pos = 0;
    TTag tag;
    while (NextTag(documentXml, pos, tag)) {
        // Each top-level sectPr starts from a fresh TPageSetup. result takes it when its end tag
        // brings depth back to 0, or at once when the element is empty, so the last top-level
        // section in the text wins.
        if (tag.Name == "sectPr") {
            if (tag.End) {
                if (depth > 0 && --depth == 0)
                    result = current;
            } else if (depth > 0) {
                // A nested sectPr only changes depth; its children lie at depth 2 and are skipped
                // below.
                depth += tag.Empty ? 0 : 1;
            } else {
                current = TPageSetup{};
                if (tag.Empty)
                    result = current;
                else
                    depth = 1;
            }
            continue;
        }
        // Only start or empty tags that are direct children of a top-level sectPr are read.
        if (depth != 1 || tag.End)
            continue;
        const std::string_view a = tag.Attributes;
        if (tag.Name == "pgSz") {
            // A size outside 1440..63360 twips keeps the value already in current.
            current.Width = NumberOr(a, "w", current.Width, 1440, kMaxTwips);
            current.Height = NumberOr(a, "h", current.Height, 1440, kMaxTwips);
            current.Landscape = AttributeOr(a, "orient") == "landscape";
        } else if (tag.Name == "pgMar") {
            // Top and bottom margins may be negative; the other margins must be at least 0.
            current.Top = NumberOr(a, "top", current.Top, -kMaxTwips, kMaxTwips);
            current.Right = NumberOr(a, "right", current.Right, 0, kMaxTwips);
            current.Bottom = NumberOr(a, "bottom", current.Bottom, -kMaxTwips, kMaxTwips);
            current.Left = NumberOr(a, "left", current.Left, 0, kMaxTwips);
            current.Header = NumberOr(a, "header", current.Header, 0, kMaxTwips);
            current.Footer = NumberOr(a, "footer", current.Footer, 0, kMaxTwips);
            current.Gutter = NumberOr(a, "gutter", current.Gutter, 0, kMaxTwips);
        } else if (tag.Name == "headerReference" || tag.Name == "footerReference") {
            // A reference without a type counts as the default one; a reference without an id is
            // not recorded.
            std::string kind = AttributeOr(a, "type");
            const std::string id = AttributeOr(a, "id");
            if (kind.empty())
                kind = "default";
            if (!id.empty())
                (tag.Name == "headerReference" ? current.Headers : current.Footers)
                    .emplace_back(std::move(kind), id);
        } else if (tag.Name == "titlePg") {
            current.TitlePage = OnOff(a);
        }
    }
    return result;
}

// A linear, case-sensitive search by exact name; null when there is no such part.
const TPackagePart* TWordTemplate::Part(std::string_view name) const {
    for (const TPackagePart& part : Parts) {
        if (part.Name == name)
            return &part;
    }
    return nullptr;
}

// Resolves target against the folder of source. From "word/document.xml", "media/a.png" gives
// "word/media/a.png", "/word/styles.xml" gives "word/styles.xml" and "../x" gives "x". URLs, empty
// targets, a ".." above the package root and results without any segment give an empty string.
std::string ResolvePartName(std::string_view source, std::string_view target) {
    const std::string unescaped = Unescape(target);
    std::string_view path = unescaped;
    if (path.empty() || path.find("://") != std::string_view::npos)
        return {};
    std::vector<std::string_view> segments;
    const auto add = [&segments](std::string_view text) {
        std::size_t start = 0;
        // Using <= lets the segment after the last slash be handled too; empty and "." segments
        // are dropped, and ".." removes the segment before it.
        while (start <= text.size()) {
            const std::size_t slash = std::min(text.find('/', start), text.size());
            const std::string_view segment = text.substr(start, slash - start);
            start = slash + 1;
            if (segment.empty() || segment == ".")
                continue;
            if (segment == "..") {
                if (segments.empty())
                    return false;
                segments.pop_back();
                continue;
            }
            segments.push_back(segment);
        }
        return true;
    };
    if (path.front() == '/') {
        path.remove_prefix(1);
    } else {
        // The source's folder is everything before its last slash; a source without a slash, such
        // as the root's "", adds nothing.
        const std::size_t slash = source.rfind('/');
        if (slash != std::string_view::npos && !add(source.substr(0, slash)))
            return {};
    }
    if (!add(path) || segments.empty())
        return {};
    std::string name;
    for (const std::string_view segment : segments) {
        if (!name.empty())
            name += '/';
        name += segment;
    }
    return name;
}

// For example "word/document.xml" gives "word/_rels/document.xml.rels", and "doc.xml" at the root
// gives "_rels/doc.xml.rels".
std::string RelationshipsPartOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    if (slash == std::string_view::npos)
        return "_rels/" + std::string(part) + ".rels";
    return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) +
           ".rels";
}

TWordTemplateFault ReadWordTemplate(TWordTemplate& t) {
    // Stores the reason the package cannot be used and returns Damaged; the early returns below
    // use it.
    const auto damaged = [&t](std::string detail) {
        t.Detail = std::move(detail);
        return TWordTemplateFault::Damaged;
    };
    const TPackagePart* types = t.Part("[Content_Types].xml");
    const TPackagePart* rootRels = t.Part("_rels/.rels");
    if (types == nullptr || rootRels == nullptr)
        return damaged("it is no Office Open XML package");
    t.ContentTypes = ReadContentTypes(types->Bytes);
    t.MainPart.clear();
    // The first internal relationship whose type ends in "/officeDocument" names the main part.
    // Its target is resolved from the root, so "word/document.xml" and "/word/document.xml" name
    // the same part.
    for (const TPackageRelationship& r : ReadRelationships(rootRels->Bytes)) {
        if (EndsWith(r.Type, "/officeDocument") && r.TargetMode != "External") {
            t.MainPart = ResolvePartName("", r.Target);
            break;
        }
    }
    const TPackagePart* main = t.MainPart.empty() ? nullptr : t.Part(t.MainPart);
    if (main == nullptr)
        return damaged("it has no main document part");
    const TPackagePart* mainRels = t.Part(RelationshipsPartOf(t.MainPart));
    // A main part without its own relationships is allowed. In that case no styles are found, and
    // the check below reports a missing style.
    t.MainRelationships = mainRels != nullptr ? ReadRelationships(mainRels->Bytes)
                                              : std::vector<TPackageRelationship>{};
    t.Page = ReadPageSetup(main->Bytes);

    std::vector<TWordStyle> styles;
    // Only the first internal styles relationship is used; if its target part is absent, styles
    // stays empty.
    for (const TPackageRelationship& r : t.MainRelationships) {
        if (EndsWith(r.Type, "/styles") && r.TargetMode != "External") {
            if (const TPackagePart* part = t.Part(ResolvePartName(t.MainPart, r.Target)))
                styles = ReadWordStyles(part->Bytes);
            break;
        }
    }
    t.Missing.clear();
    // Missing keeps the first required name that is not found, level styles in order and then the
    // standard style, for the error message.
    for (std::size_t level = 0; level < std::size(kWordLevelStyles); ++level) {
        t.LevelStyleIds[level] = ParagraphStyleId(styles, kWordLevelStyles[level]);
        if (t.LevelStyleIds[level].empty() && t.Missing.empty())
            t.Missing = kWordLevelStyles[level];
    }
    t.StandardStyleId = ParagraphStyleId(styles, kWordStandardStyle);
    if (t.StandardStyleId.empty() && t.Missing.empty())
        t.Missing = kWordStandardStyle;
    // The footer style is looked up but is optional: an empty id is not a fault.
    t.FooterStyleId = ParagraphStyleId(styles, "footer");
    return t.Missing.empty() ? TWordTemplateFault::None : TWordTemplateFault::MissingStyle;
}

TWordTemplateFault LoadWordTemplate(const std::string& path, TWordTemplate& result) {
    // Resets the result first, so nothing from an earlier load is left behind on any of the
    // returns.
    result = TWordTemplate{};
    std::error_code ec;
    // A path that does not exist, is a folder or cannot be checked gives NotFound; passing ec
    // keeps the check from throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return TWordTemplateFault::NotFound;
    // Detail is handed to the package reader to hold its reason when the file cannot be read.
    if (!ReadZipPackageFile(path, result.Parts, result.Detail))
        return TWordTemplateFault::Damaged;
    return ReadWordTemplate(result);
}

} // namespace ostero::exporting
