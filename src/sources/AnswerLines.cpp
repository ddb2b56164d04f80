/*
 * Reads and writes the semicolon-separated answer lines of enumerations. Each Parse*Line function
 * reads its numeric fields through ParseAnswerNumber, either directly or via ParseInRange and
 * ParseFlags, and answers a TLineStatus. A bad or out-of-range number makes the line Illegal. In
 * the two info lines, a result other than 1 gives NoEntry, and an empty name or text gives
 * Skipped. QuoteField and AnswerLine work the other way, writing fields that GetSeparatedField
 * splits back apart.
 */
#include "sources/AnswerLines.h"

#include "support/SysUtils.h"
#include "support/Translatable.h"

#include <charconv>

namespace ostero::sources {

using support::GetSeparatedField;

namespace {

// Level-or-type codes end where AddNode's type codes end.
constexpr int32_t kMaxLevelOrType = 255;

// The bounds are inclusive, and value is written only on success. With INT32_MIN..INT32_MAX the
// check adds nothing to ParseAnswerNumber's own 32-bit limit.
bool ParseInRange(std::string_view field, int32_t low, int32_t high, int32_t& value) {
    const auto number = ParseAnswerNumber(field);
    if (!number || *number < low || *number > high)
        return false;
    value = *number;
    return true;
}

// Flags where an empty field reads as 0.
bool ParseFlags(const std::string& field, int32_t& flags) {
    // An empty field, or one of only blanks and tabs, counts as no flags rather than as a bad
    // number.
    if (field.find_first_not_of(" \t") == std::string::npos) {
        flags = 0;
        return true;
    }
    const auto number = ParseAnswerNumber(field);
    if (!number)
        return false;
    flags = *number;
    return true;
}

// Shared by the root-info and root-list lines, which agree on fields 1 to 4: image code, kind,
// name and key.
bool ParseRootFields(std::string_view line, TAnswerRoot& root) {
    int32_t image = 0;
    int32_t kind = 0;
    if (!ParseInRange(GetSeparatedField(line, 1), INT32_MIN, INT32_MAX, image) ||
        !ParseInRange(GetSeparatedField(line, 2), 0, 0xFFFF, kind))
        return false;
    root.ImageCode = image;
    // Kind codes 256 and above carry the sorted mark. 259 gives Kind 3 with Sorted true, while 3
    // gives Kind 3 with Sorted false. The 0xFFFF bound keeps kind - 256 inside uint16_t.
    root.Sorted = kind >= 256;
    root.Kind = static_cast<uint16_t>(root.Sorted ? kind - 256 : kind);
    root.Name = GetSeparatedField(line, 3);
    root.Key = GetSeparatedField(line, 4);
    return true;
}

// Level-or-type code and image code of fields 1 and 2.
bool ParseNodeHead(std::string_view line, TAnswerNode& node) {
    // Unlike ParseSubInfoLine, the level is taken as it stands, with no shift.
    return ParseInRange(GetSeparatedField(line, 1), 0, kMaxLevelOrType, node.LevelOrType) &&
           ParseInRange(GetSeparatedField(line, 2), INT32_MIN, INT32_MAX, node.ImageCode);
}

} // namespace

std::optional<int32_t> ParseAnswerNumber(std::string_view field) {
    // Blanks and tabs around the number are cut before parsing, and an empty or blank field gives
    // nothing.
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const size_t last = field.find_last_not_of(" \t");
    field = field.substr(first, last - first + 1);
    // from_chars accepts a leading minus but not a plus, so one plus is removed here: " +7 " gives
    // 7.
    if (field.front() == '+')
        field.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole trimmed text must be the number. "12a" fails because end stops at the a, and
    // values beyond 32 bits fail with result_out_of_range.
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

TLineStatus ParseRootInfoLine(std::string_view line, TAnswerRoot& root, int32_t& result) {
    // Field 5 is checked first. result is set whenever it is a number, even when the line then
    // ends the enumeration.
    const auto number = ParseAnswerNumber(GetSeparatedField(line, 5));
    if (!number)
        return TLineStatus::Illegal;
    result = *number;
    // Any result other than 1 returns before ParseRootFields, so root keeps its previous values.
    if (result != 1)
        return TLineStatus::NoEntry;
    if (!ParseRootFields(line, root))
        return TLineStatus::Illegal;
    return root.Name.empty() ? TLineStatus::Skipped : TLineStatus::Entry;
}

TLineStatus ParseSubInfoLine(std::string_view line, TAnswerNode& node, int32_t& result) {
    const auto number = ParseAnswerNumber(GetSeparatedField(line, 4));
    if (!number)
        return TLineStatus::Illegal;
    result = *number;
    if (result != 1)
        return TLineStatus::NoEntry;
    // The raw level is a module record's (16 bits); shifted, it must still be a valid code.
    int32_t level = 0;
    if (!ParseInRange(GetSeparatedField(line, 1), 0, kMaxLevelOrType, level) ||
        !ParseInRange(GetSeparatedField(line, 2), INT32_MIN, INT32_MAX, node.ImageCode) ||
        !ParseFlags(GetSeparatedField(line, 5), node.Flags))
        return TLineStatus::Illegal;
    // Same shift as ShiftModuleLevel. The 0..255 check runs before the shift, so the shifted level
    // stays within 1..255.
    node.LevelOrType = level < 10 ? level + 1 : level;
    node.Text = GetSeparatedField(line, 3);
    return node.Text.empty() ? TLineStatus::Skipped : TLineStatus::Entry;
}

TLineStatus ParseRootListLine(std::string_view line, TAnswerRoot& root) {
    if (!ParseRootFields(line, root))
        return TLineStatus::Illegal;
    return root.Name.empty() ? TLineStatus::Skipped : TLineStatus::Entry;
}

TLineStatus ParseSubListLine(std::string_view line, TAnswerNode& node) {
    if (!ParseNodeHead(line, node))
        return TLineStatus::Illegal;
    // Sub list lines carry no flags field, so flags from an earlier line are reset.
    node.Flags = 0;
    node.Text = GetSeparatedField(line, 3);
    if (node.Text.empty())
        return TLineStatus::Skipped;
    // Field 4 is not read. Field 5 is appended only when non-empty: name "Speed" with value "100"
    // gives "Speed=100", and with no value just "Speed".
    const std::string value = GetSeparatedField(line, 5);
    if (!value.empty())
        node.Text += "=" + value;
    return TLineStatus::Entry;
}

TLineStatus ParseOverviewLine(std::string_view line, TAnswerNode& node) {
    if (!ParseNodeHead(line, node) || !ParseFlags(GetSeparatedField(line, 4), node.Flags))
        return TLineStatus::Illegal;
    node.Text = GetSeparatedField(line, 3);
    return node.Text.empty() ? TLineStatus::Skipped : TLineStatus::Entry;
}

TLineStatus ParseVigantLine(std::string_view line, TAnswerNode& node) {
    if (!ParseNodeHead(line, node) || !ParseFlags(GetSeparatedField(line, 6), node.Flags))
        return TLineStatus::Illegal;
    node.Text = GetSeparatedField(line, 3);
    if (node.Text.empty())
        return TLineStatus::Skipped;
    // The two value parts are joined with no separator, and "=" is added even when both are empty:
    // "Port", "80", "" gives "Port=80".
    node.Text += "=" + GetSeparatedField(line, 4) + GetSeparatedField(line, 5);
    return TLineStatus::Entry;
}

support::TUserMessage IllegalAnswerMessage(std::string_view line) {
    // Only the text before the first CR or LF is shown. Without either, npos keeps the whole line.
    const size_t end = line.find_first_of("\r\n");
    return {OSTERO_TR_NOOP("Messages", "Illegal answer received: %s"),
            {std::string(line.substr(0, end))}};
}

std::string QuoteField(std::string_view field) {
    // Fields without a separator, quote or line break pass through unchanged.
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
        // Every quote that remains is doubled, which GetSeparatedField undoes: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

// The result has no trailing separator, and an empty list gives an empty line.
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

} // namespace ostero::sources
