/*
 * Hands the tests page's choice to the test program through registry values under the current
 * user's parameters key. WriteTestParameters creates the key and writes numbers as DWORDs. The
 * logon texts are converted between Windows-1252 and UTF-8, and the password is also scrambled.
 * ReadTestParameters parses each number back from its decimal text and keeps the field's default
 * for any value that is absent or malformed.
 */
#include "hwtests/TestParameters.h"

#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"

#include <charconv>

namespace ostero::hwtests {

using platform::Platform;
using platform::TRegistryHive;

namespace {

constexpr TRegistryHive kHive = TRegistryHive::CurrentUser;

// A 32-bit value as the registry gives it back (decimal text of the unsigned pattern).
std::optional<uint32_t> ReadNumber(const char* name) {
    // An absent value gives nothing, so the caller falls back to its default.
    const auto text = Platform().RegReadString(kHive, kParametersKey, name);
    if (!text)
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The parse must consume the whole text and fit in 32 bits. "12abc", "-1" and "4294967296" all
    // give nothing.
    if (error != std::errc() || end != text->data() + text->size() || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::string ReadText(const char* name) {
    return support::Utf8ToAnsi(
        Platform().RegReadString(kHive, kParametersKey, name).value_or(std::string()));
}

} // namespace

bool WriteTestParameters(const TTestParameters& p) {
    auto& registry = Platform();
    // If the key cannot be created, the function returns before any value is written.
    if (!registry.RegCreateKey(kHive, kParametersKey))
        return false;
    const auto dword = [&](const char* name, uint32_t value) {
        registry.RegWriteDword(kHive, kParametersKey, name, value);
    };
    const auto text = [&](const char* name, const std::string& ansi) {
        registry.RegWriteString(kHive, kParametersKey, name, support::AnsiToUtf8(ansi));
    };
    dword("FunctionTests", p.FunctionTests);
    dword("Benchmark", p.Benchmark);
    // The cast stores -1 as 4294967295; reading it back turns it into -1 again.
    dword("StresstestIndex", static_cast<uint32_t>(p.StresstestIndex));
    dword("StressTimeIndex", static_cast<uint32_t>(p.StressTimeIndex));
    dword("Reboot", p.Reboot ? 1 : 0);
    if (p.Reboot) {
        // The logon name is cut to its first 254 bytes before conversion.
        text("AutoLogonUser", p.AutoLogonUser.substr(0, kMaxAutoLogonUser));
        text("AutoLogonPassword", support::ScrambleText(p.AutoLogonPassword));
    } else {
        // No restarts: no logon either, and no password left behind from an earlier choice.
        registry.RegDeleteValue(kHive, kParametersKey, "AutoLogonUser");
        registry.RegDeleteValue(kHive, kParametersKey, "AutoLogonPassword");
    }
    dword("Sensorlog", p.Sensorlog ? 1 : 0);
    // Unlike the logon texts, the path is written without the code-page conversion.
    registry.RegWriteString(kHive, kParametersKey, "ResultFileName", p.ResultFileName);
    return true;
}

std::optional<TTestParameters> ReadTestParameters() {
    if (!Platform().RegKeyExists(kHive, kParametersKey))
        return std::nullopt;
    TTestParameters p;
    p.FunctionTests = ReadNumber("FunctionTests").value_or(0);
    p.Benchmark = ReadNumber("Benchmark").value_or(0);
    // A missing value gives UINT32_MAX, which the cast turns into -1, meaning no choice. A stored
    // 4294967295 reads back the same way.
    p.StresstestIndex = static_cast<int32_t>(ReadNumber("StresstestIndex").value_or(UINT32_MAX));
    p.StressTimeIndex = static_cast<int32_t>(ReadNumber("StressTimeIndex").value_or(0));
    p.Reboot = ReadNumber("Reboot").value_or(0) != 0;
    p.AutoLogonUser = ReadText("AutoLogonUser");
    p.AutoLogonPassword = support::UnscrambleText(ReadText("AutoLogonPassword"));
    p.Sensorlog = ReadNumber("Sensorlog").value_or(0) != 0;
    // The whole string, as the viewer reads it.
    p.ResultFileName =
        Platform().RegReadString(kHive, kParametersKey, "ResultFileName").value_or(std::string());
    return p;
}

std::string DefaultResultFileName() {
    std::string folder = support::GetSpecialFolder(platform::kFolderCommonAppData);
    // The separator is added so that the subpath joins the folder as one path.
    support::AddTrailingBackslash(folder);
    return folder + "Taveric/TestResults.trp";
}

} // namespace ostero::hwtests
