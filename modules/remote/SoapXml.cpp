/*
 * Builds a TXmlElement tree from text by recursive descent. ParseXml starts ReadContent at depth
 * zero on an unnamed element, and each start tag adds a child whose content a nested call reads
 * until the next end tag. Text between tags (entities resolved) and CDATA build up as the
 * element's own text, trimmed once it ends. Comments, declarations and processing instructions are
 * passed over, and end tag names are never compared with their start tags. Find and FindText then
 * search the finished tree depth first.
 */
#include "SoapXml.h"

#include "support/TextCodec.h"

#include <cstdlib>

namespace ostero::remote {

namespace {

// Past this depth a start tag still becomes an empty child. Its content is read as the current
// element's own, and its end tag closes the current element.
constexpr int kMaxDepth = 64;

// Only the part after the first colon is kept, e.g. "s:Body" gives "Body"; a name without a colon
// is returned whole.
std::string_view LocalName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A character reference within Unicode; others (and NUL) are dropped.
void AppendCharacter(std::string& out, unsigned long code) {
    if (code != 0 && code <= 0x10FFFF)
        support::AppendUtf8(out, static_cast<char32_t>(code));
}

// A '&' with no ';' within 12 characters is kept as a literal character. A name it does not know
// is copied whole, '&' and ';' included. A numeric reference that does not parse reads as 0 and is
// dropped by AppendCharacter, e.g. "&#x;" yields nothing, while "&#60;" yields '<'.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        if (end == std::string_view::npos || end - i > 12) {
            out += text[i];
            continue;
        }
        const std::string_view entity = text.substr(i + 1, end - i - 1);
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#')
            AppendCharacter(out,
                            entity[1] == 'x'
                                ? std::strtoul(std::string(entity.substr(2)).c_str(), nullptr, 16)
                                : std::strtoul(std::string(entity.substr(1)).c_str(), nullptr, 10));
        else
            out.append(text.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

// Text made only of blanks, tabs and line ends becomes empty.
std::string Trim(std::string text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads the content of `element` from `at` up to its end tag (or the end of the text).
void ReadContent(std::string_view text, size_t& at, TXmlElement& element, int depth) {
    std::string own;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        own +=
            Unescape(text.substr(at, (open == std::string_view::npos ? text.size() : open) - at));
        if (open == std::string_view::npos) {
            at = text.size();
            break;
        }
        at = open;
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t end = text.find("-->", at + 4);
            at = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        if (text.compare(at, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", at + 9);
            own +=
                text.substr(at + 9, (end == std::string_view::npos ? text.size() : end) - at - 9);
            at = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!')) {
            const size_t end = text.find('>', at);
            at = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos) {
            at = text.size();
            break;
        }
        if (text[at + 1] == '/') {
            at = close + 1;
            // The document itself has no end tag: a stray one there is passed over.
            if (depth == 0)
                continue;
            break; // the end tag of this element
        }
        std::string_view tag = text.substr(at + 1, close - at - 1);
        // A tag ending in '/' has no content to read, so no nested call is made for it. The name
        // stops at the first blank or '/', which leaves attributes unread.
        const bool empty = !tag.empty() && tag.back() == '/';
        const size_t nameEnd = tag.find_first_of(" \t\r\n/");
        TXmlElement child;
        child.Name = std::string(LocalName(tag.substr(0, nameEnd)));
        at = close + 1;
        if (!empty && depth < kMaxDepth)
            ReadContent(text, at, child, depth + 1);
        element.Children.push_back(std::move(child));
    }
    element.Text = Trim(std::move(own));
}

} // namespace

// Pre-order: each child is tested and then searched fully before the next sibling is looked at. A
// deep match under the first child therefore wins over a direct match in the second.
const TXmlElement* TXmlElement::Find(std::string_view name) const {
    for (const TXmlElement& child : Children) {
        if (child.Name == name)
            return &child;
        if (const TXmlElement* found = child.Find(name))
            return found;
    }
    return nullptr;
}

std::string TXmlElement::FindText(std::string_view name) const {
    const TXmlElement* found = Find(name);
    return found != nullptr ? found->Text : std::string();
}

TXmlElement ParseXml(std::string_view text) {
    TXmlElement document;
    size_t at = 0;
    ReadContent(text, at, document, 0);
    return document;
}

} // namespace ostero::remote
