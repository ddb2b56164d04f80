#pragma once
// Just enough XML for the SOAP answers of WS-Management: elements by their local name (the
// namespace prefix dropped), their text with the five entities and character references
// resolved, and their children. Attributes, comments and processing instructions are skipped.
// Malformed input gives what was read up to the fault, never more than the input holds; the
// nesting is bounded.

#include <string>
#include <string_view>
#include <vector>

namespace ostero::remote {

struct TXmlElement {
    std::string Name; // local name
    std::string Text; // the element's own text, trimmed
    std::vector<TXmlElement> Children;

    // The first element of that local name below this one (depth first), or nullptr.
    const TXmlElement* Find(std::string_view name) const;
    // Its text, or empty.
    std::string FindText(std::string_view name) const;
};

// The document as an element without a name whose children are the top-level elements.
TXmlElement ParseXml(std::string_view text);

} // namespace ostero::remote
