/*
 * Turns query commands into text and back, in one place for both sides. The Format functions write
 * a keyword constant followed by its arguments: text as given, or numbers joined by ";" through
 * Join. ParseAgentCommand matches a text against the same constants, without regard to case, and
 * checks the arguments against the form the table gives. A text that fits no keyword is Unknown;
 * one that fits a keyword but not its arguments is Malformed, with every other field reset.
 */
#include "sources/AgentCommands.h"

#include "support/TextCodec.h"

#include <charconv>

namespace ostero::sources {

namespace {

constexpr std::string_view kInitializeDll = "InitializeDLL:";
constexpr std::string_view kEnumRootInfos = "ENUMROOTINFOS:";
constexpr std::string_view kEnumSubInfos = "ENUMSUBINFOS:";
constexpr std::string_view kEnumSubInfoLines = "ENUMSUBINFOLINES:";
constexpr std::string_view kDestroyDll = "DESTROYDLL:";
constexpr std::string_view kOverview = "Overview:";
constexpr std::string_view kEnumVigant = "ENUMVIGANT:";
constexpr std::string_view kSetLanguage = "SetLanguage:";
constexpr std::string_view kGetComputerName = "GetComputerName";
constexpr std::string_view kAuthenticate = "AUTHENTICATE:";
constexpr std::string_view kReboot = "Reboot";
constexpr std::string_view kShutdown = "Shutdown";
constexpr std::string_view kEnableRemoteDesktop = "EnableRemoteDesktop";

// Only the first keyword.size() characters are compared, through support::AnsiSameText; the rest
// of the text is left to the caller.
bool StartsWithNoCase(std::string_view text, std::string_view keyword) {
    return text.size() >= keyword.size() &&
           support::AnsiSameText(text.substr(0, keyword.size()), keyword);
}

// Takes decimal digits only, and they must fill the whole field, fit int32_t and not be below
// zero: "12" gives 12, while "", "12a", " 12" and "99999999999" return false. On false, value
// keeps what it held.
bool ParseNumber(std::string_view text, int32_t& value) {
    int32_t number = 0;
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0)
        return false;
    value = number;
    return true;
}

// Exactly `count` numbers separated by ";".
bool ParseNumbers(std::string_view text, int count, int32_t* values) {
    for (int i = 0; i < count; ++i) {
        // Each field but the last ends at the next ";", and the last runs to the end of the text,
        // so a trailing ";" or an extra field fails: "1;2;3;4" with count 3 leaves "3;4" for the
        // third number.
        const size_t end = i + 1 < count ? text.find(';') : std::string_view::npos;
        if (i + 1 < count && end == std::string_view::npos)
            return false;
        if (!ParseNumber(text.substr(0, end), values[i]))
            return false;
        if (end != std::string_view::npos)
            text.remove_prefix(end + 1);
    }
    return true;
}

// No ";" follows the last number: kEnumRootInfos with {5, 0, 1} gives "ENUMROOTINFOS:5;0;1".
std::string Join(std::string_view keyword, std::initializer_list<int32_t> numbers) {
    std::string command(keyword);
    bool first = true;
    for (int32_t number : numbers) {
        if (!first)
            command += ';';
        first = false;
        command += std::to_string(number);
    }
    return command;
}

} // namespace

TAgentCommand ParseAgentCommand(std::string_view command) {
    TAgentCommand parsed;
    struct TKeyword {
        std::string_view Word;
        TCommandKind Kind;
        int Numbers; // -1: a text argument, 0: none
    };
    // No keyword here is the start of another, so at most one entry can match, and the table order
    // does not decide the kind.
    static constexpr TKeyword kKeywords[] = {
        {kInitializeDll, TCommandKind::InitializeDll, -1},
        {kEnumRootInfos, TCommandKind::EnumRootInfos, 3},
        {kEnumSubInfos, TCommandKind::EnumSubInfos, 3},
        {kEnumSubInfoLines, TCommandKind::EnumSubInfoLines, 3},
        {kDestroyDll, TCommandKind::DestroyDll, 1},
        {kOverview, TCommandKind::Overview, 0},
        {kEnumVigant, TCommandKind::EnumVigant, 2},
        {kSetLanguage, TCommandKind::SetLanguage, -1},
        {kGetComputerName, TCommandKind::GetComputerName, 0},
        {kAuthenticate, TCommandKind::Authenticate, -1},
        {kReboot, TCommandKind::Reboot, 0},
        {kShutdown, TCommandKind::Shutdown, 0},
        {kEnableRemoteDesktop, TCommandKind::EnableRemoteDesktop, 0},
    };
    for (const TKeyword& keyword : kKeywords) {
        // The first keyword the text starts with decides the kind, so extra characters make it
        // Malformed rather than Unknown: "Rebootnow" is a malformed Reboot.
        if (!StartsWithNoCase(command, keyword.Word))
            continue;
        const std::string_view rest = command.substr(keyword.Word.size());
        bool ok;
        if (keyword.Numbers < 0) {
            parsed.Text.assign(rest);
            // A password may be empty; a module or language must be named.
            ok = keyword.Kind == TCommandKind::Authenticate || !rest.empty();
        } else if (keyword.Numbers == 0) {
            ok = rest.empty();
        } else {
            ok = ParseNumbers(rest, keyword.Numbers, parsed.Args);
        }
        // "ENUMVIGANT:" has one form only.
        if (ok && keyword.Kind == TCommandKind::EnumVigant)
            ok = parsed.Args[0] == 1 && parsed.Args[1] == 2;
        if (!ok) {
            // Nothing of a command that does not fit is passed on.
            parsed = TAgentCommand();
            parsed.Kind = TCommandKind::Malformed;
            return parsed;
        }
        parsed.Kind = keyword.Kind;
        return parsed;
    }
    parsed.Kind = TCommandKind::Unknown;
    return parsed;
}

// Text arguments go out unchanged, since the parser takes everything after the keyword as the
// text.
std::string FormatInitializeDll(std::string_view moduleFile) {
    return std::string(kInitializeDll) + std::string(moduleFile);
}
// The debug flag is written as 1 or 0.
std::string FormatEnumRootInfos(int32_t module, int32_t index, bool debug) {
    return Join(kEnumRootInfos, {module, index, debug ? 1 : 0});
}
std::string FormatEnumSubInfos(int32_t module, int32_t rootIndex, int32_t index) {
    return Join(kEnumSubInfos, {module, rootIndex, index});
}
std::string FormatEnumSubInfoLines(int32_t module, int32_t rootIndex, int32_t first) {
    return Join(kEnumSubInfoLines, {module, rootIndex, first});
}
std::string FormatDestroyDll(int32_t module) {
    return Join(kDestroyDll, {module});
}
std::string FormatOverview() {
    return std::string(kOverview);
}
// The fixed arguments 1 and 2 are the only ones ParseAgentCommand accepts for this keyword.
std::string FormatEnumVigant() {
    return Join(kEnumVigant, {1, 2});
}
std::string FormatSetLanguage(std::string_view code) {
    return std::string(kSetLanguage) + std::string(code);
}
std::string FormatGetComputerName() {
    return std::string(kGetComputerName);
}
// An empty password gives "AUTHENTICATE:" alone, which the parser still accepts as Authenticate
// with empty Text.
std::string FormatAuthenticate(std::string_view scrambledPassword) {
    return std::string(kAuthenticate) + std::string(scrambledPassword);
}
std::string FormatReboot() {
    return std::string(kReboot);
}
std::string FormatShutdown() {
    return std::string(kShutdown);
}
std::string FormatEnableRemoteDesktop() {
    return std::string(kEnableRemoteDesktop);
}

} // namespace ostero::sources
