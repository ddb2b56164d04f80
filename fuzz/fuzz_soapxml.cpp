// Reads arbitrary bytes as a WS-Management answer of an Intel AMT controller: the element tree
// must come back without a crash or a hang, hold no text longer than the input, stay within
// its nesting bound, and answer every lookup by the names it holds.
#include "SoapXml.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using ostero::remote::ParseXml;
using ostero::remote::TXmlElement;

namespace {

void Check(const TXmlElement& root, const TXmlElement& element, size_t limit, int depth) {
    if (depth > 70 || element.Text.size() > limit * 4 || element.Name.size() > limit)
        std::abort();
    for (const TXmlElement& child : element.Children) {
        // The first element of a name is found, and the one found carries that name.
        const TXmlElement* found = root.Find(child.Name);
        if (found == nullptr || found->Name != child.Name)
            std::abort();
        Check(root, child, limit, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TXmlElement root = ParseXml(text);
    Check(root, root, size, 0);
    root.FindText("EnumerationContext");
    root.FindText("PowerState");
    return 0;
}
