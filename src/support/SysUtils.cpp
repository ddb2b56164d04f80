// The parts of the system utilities that do not touch the operating system.
#include "support/SysUtils.h"

#include <algorithm>
#include <utility>

namespace ostero::support {

bool BitIsSet(uint32_t set, unsigned bit) {
    if (bit < 1 || bit > 32)
        return false;
    return (set & (uint32_t{1} << (bit - 1))) != 0;
}

bool SetBit(uint32_t& set, unsigned bit) {
    if (bit < 1 || bit > 32)
        return false;
    set |= uint32_t{1} << (bit - 1);
    return true;
}

std::string FormatLocalTime(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

namespace {

bool IsFieldEnd(char c) {
    return c == ';' || c == '\r' || c == '\n';
}

} // namespace

namespace {

// Where field `index` (1-based) of a record lies: [start, end) with its quotes, and where the
// next field begins. False when the record has fewer fields.
struct TFieldSpan {
    size_t Start = 0;
    size_t End = 0;
    size_t Next = 0;
};

bool FindSeparatedField(std::string_view record, unsigned index, TFieldSpan& span) {
    if (index == 0)
        return false;
    const size_t len = record.size();
    size_t pos = 0;
    for (unsigned n = 1;; ++n) {
        if (pos >= len)
            return false;
        const size_t start = pos;
        size_t end = len;
        if (record[pos] == '"') {
            // A quoted field ends at a quote directly followed by a separator or the end.
            for (size_t j = pos + 1; j < len; ++j) {
                if (record[j] == '"' && (j + 1 == len || IsFieldEnd(record[j + 1]))) {
                    end = j + 1;
                    break;
                }
            }
        } else {
            for (size_t j = pos; j < len; ++j) {
                if (IsFieldEnd(record[j])) {
                    end = j;
                    break;
                }
            }
        }
        pos = end;
        if (pos < len && record[pos] == ';')
            ++pos;
        if (pos < len && record[pos] == '\n')
            ++pos;
        if (pos < len && record[pos] == '\r')
            ++pos;
        if (n == index) {
            span = {start, end, pos};
            return true;
        }
    }
}

} // namespace

std::string GetSeparatedField(std::string_view record, unsigned index) {
    TFieldSpan span;
    if (!FindSeparatedField(record, index, span))
        return {};
    std::string field(record.substr(span.Start, span.End - span.Start));
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    // Every run of double quotes collapses to one.
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        if (c == '"' && !out.empty() && out.back() == '"')
            continue;
        out += c;
    }
    return out;
}

std::string ReplaceSeparatedField(std::string_view record, unsigned index, std::string_view value) {
    if (index == 0)
        return std::string(record);
    std::string field(value);
    // Quoted when it would otherwise end early or lose its first quote.
    if (field.find_first_of(";\r\n") != std::string::npos || (!field.empty() && field[0] == '"'))
        field = '"' + field + '"';
    TFieldSpan span;
    if (FindSeparatedField(record, index, span)) {
        std::string out(record);
        out.replace(span.Start, span.End - span.Start, field);
        return out;
    }
    // Fewer fields: empty ones up to the wanted one. A record that ends with its separator
    // already has the place of the next field.
    std::string out(record);
    unsigned count = 0;
    for (TFieldSpan at; FindSeparatedField(record, count + 1, at);)
        ++count;
    // An empty record has one empty field.
    const unsigned have = std::max(count, 1u);
    const bool open = !out.empty() && IsFieldEnd(out.back());
    for (unsigned n = have + (open ? 1 : 0); n < index; ++n)
        out += ';';
    return out + field;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

namespace {

int ScrambleShift(size_t length, size_t position) {
    return static_cast<int>((length + position) % 3) + 1;
}

} // namespace

std::string ScrambleText(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const int c = static_cast<unsigned char>(out[i]);
        if (c < 32 || c > 126)
            continue;
        int r = c + ScrambleShift(out.size(), i + 1);
        if (r >= 127)
            r -= 95;
        out[i] = static_cast<char>(r);
    }
    return out;
}

std::string UnscrambleText(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const int c = static_cast<unsigned char>(out[i]);
        if (c < 32 || c > 126)
            continue;
        int r = c - ScrambleShift(out.size(), i + 1);
        if (r <= 31)
            r += 95;
        out[i] = static_cast<char>(r);
    }
    return out;
}

void AddTrailingBackslash(std::string& path) {
    if (!path.empty() && path.back() != kPathSeparator)
        path += kPathSeparator;
}

namespace {

std::function<void()>& MessagesHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

void SetProcessMessagesHandler(std::function<void()> handler) {
    MessagesHandler() = std::move(handler);
}

void ProcessMessages() {
    // A copy: the events it handles may install another handler while this one runs.
    if (const auto handler = MessagesHandler())
        handler();
}

} // namespace ostero::support
