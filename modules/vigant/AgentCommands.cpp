#include "AgentCommands.h"

namespace ostero::vigant {

std::string QuoteField(std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        // A line break would end the answer line; it becomes a blank.
        if (c == '\r' || c == '\n')
            c = ' ';
        // The viewer ends a quoted field at the first quote that a separator follows, however
        // many quotes come before it: a quote before ";" cannot be written as a quote.
        if (c == '"' && i + 1 < field.size() && field[i + 1] == ';')
            c = '\'';
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::string AnswerLine(std::initializer_list<std::string_view> fields) {
    std::string line;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            line += ';';
        first = false;
        line += QuoteField(field);
    }
    return line;
}

} // namespace ostero::vigant
