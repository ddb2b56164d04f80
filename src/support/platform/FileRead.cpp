/*
 * Splits a text into line views at each LF without copying; the views point into the caller's text
 * and last only as long as it does.
 */
#include "support/platform/FileRead.h"

namespace ostero::platform {

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps past the LF, so a final LF ends the loop without an empty last line; an empty text
        // gives no lines.
        start = end + 1;
    }
    return lines;
}

} // namespace ostero::platform
