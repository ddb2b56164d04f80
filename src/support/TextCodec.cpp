/*
 * Converts text between Windows-1252 bytes and Unicode (UTF-8 or UTF-16) and upper-cases
 * Windows-1252 letters. Each direction goes through one per-character pair: AnsiCharToUnicode and
 * UnicodeToAnsiChar. Both map bytes outside 0x80..0x9F to the same number and use kHighTable
 * inside that range. The string converters loop over their input and call that pair for every
 * character. UTF-8 input is read through DecodeUtf8, whose rejected bytes Utf8ToAnsi copies
 * unchanged. AnsiSameText compares two strings byte by byte after folding each byte with
 * AnsiUpperChar.
 */
#include "support/TextCodec.h"

namespace ostero::support {

namespace {

// 0x80..0x9F of Windows-1252; the undefined slots keep their C1 code.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The mask keeps the lead byte's payload bits, and min is the smallest code point that
        // needs this length. An overlong form such as C0 80 decodes to 0, which is below 0x80, so
        // the check at the end rejects it.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed, and the continuation bytes are
    // never read past the end.
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Also rejects UTF-16 surrogate values and anything above Unicode's range. For example, F4 90
    // 80 80 decodes to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

// The thresholds pick the length. For example, U+20AC is below 0x10000, so it takes three bytes:
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t AnsiCharToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F)
        return kHighTable[c - 0x80];
    return c;
}

// 0xA0..0xFF are the same in Latin-1 and Windows-1252. Anything else is looked up in the table
// with a linear scan, so 0x20AC gives 0x80 and 0x81 gives back 0x81.
int UnicodeToAnsiChar(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k) {
        if (kHighTable[k] == cp)
            return 0x80 + k;
    }
    return -1;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    // Adds an eighth to the size because each byte from 0x80 up grows to two or three UTF-8 bytes.
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char c : ansi)
        AppendUtf8(out, AnsiCharToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            out += utf8[i]; // not UTF-8: keep the byte as it is
            ++i;
            continue;
        }
        const int b = UnicodeToAnsiChar(cp);
        out += b < 0 ? replacement : static_cast<char>(b);
        i += len;
    }
    return out;
}

std::string Utf16ToAnsi(std::u16string_view utf16, char replacement) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate followed by a low one takes both units. A lone surrogate goes on to
        // UnicodeToAnsiChar, which returns -1, so it also becomes the replacement.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ++i; // a pair outside the basic plane has no Windows-1252 byte
            out += replacement;
            continue;
        }
        const int b = UnicodeToAnsiChar(u);
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        out += static_cast<char16_t>(AnsiCharToUnicode(static_cast<unsigned char>(c)));
    return out;
}

char AnsiUpperChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Subtracting 0x20 maps 0xE0..0xFE onto 0xC0..0xDE. 0xF7 is excluded because it is the
    // division sign, not a letter.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        // These capitals lie 0x10 lower, for example 0x9A becomes 0x8A.
        return static_cast<char>(b - 0x10);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

std::string AnsiUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = AnsiUpperChar(c);
    return upper;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so strings of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i]))
            return false;
    }
    return true;
}

} // namespace ostero::support
