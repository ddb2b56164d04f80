/*
 * Reads, validates and writes the program's options and the generic settings entries, all stored
 * as semicolon-separated records under the current user's registry hive. ReadProgramOptions and
 * WriteProgramOptions handle the three known values, Language, Port and Timeout [ms].
 * WriteProgramOptions compares against a fresh read so that only changed values are written.
 * FindSettingsSection and ReadSettingValues walk the key tree below kConfigKey with CollectKeys,
 * which visits each key before its children in case-insensitive order. CheckSettingValue applies
 * the same range rules as the option parsers, so the generic editor cannot store what
 * ReadProgramOptions would reject.
 */
#include "settings/ProgramOptions.h"

#include "settings/Startup.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"

#include <algorithm>
#include <charconv>

namespace ostero::app {

using platform::Platform;
using platform::TRegistryHive;
using support::TrimBlanks;

namespace {

constexpr const char* kLanguageName = "Language";
constexpr const char* kPortName = "Port";
constexpr const char* kTimeoutName = "Timeout [ms]";

// Accepts only unsigned digits after trimming. " 2027 " gives 2027, "2027x" fails the end check,
// and "70000" fails the port bound. A sign is rejected up front because from_chars would accept a
// leading '-'. Parsing into int64_t lets values just past int32 reach the range check instead of
// failing as overflow.
std::optional<int32_t> ParseRange(std::string_view text, int32_t low, int32_t high) {
    text = TrimBlanks(text);
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool SameKey(std::string_view a, std::string_view b) {
    return support::AnsiSameText(a, b);
}

std::string StoredField(const char* key, const char* name) {
    const auto record = Platform().RegReadString(TRegistryHive::CurrentUser, key, name);
    // A missing record and an empty field 2 both give "", which every parser here treats as "use
    // the default".
    return record ? support::GetSeparatedField(*record, 2) : std::string();
}

// The record with `value` as field 2: the stored one with its other fields, else "name;value".
std::string RecordWith(const std::optional<std::string>& stored, const std::string& name,
                       const std::string& value) {
    // A stored record whose field 1 is empty is not extended; a fresh record is built from the
    // value name instead.
    if (stored && !support::GetSeparatedField(*stored, 1).empty())
        return support::ReplaceSeparatedField(*stored, 2, value);
    return support::ReplaceSeparatedField(name, 2, value);
}

bool WriteField(const std::string& key, const std::string& name, const std::string& value) {
    // Reads before writing so that any fields beyond 2 in the stored record survive the update.
    const auto stored = Platform().RegReadString(TRegistryHive::CurrentUser, key, name);
    return Platform().RegWriteString(TRegistryHive::CurrentUser, key, name,
                                     RecordWith(stored, name, value));
}

// The program's own values and where they live.
struct TKnownValue {
    const char* Key;
    const char* Name;
};
// ReadSettingValues uses this table to list these values even when they are not stored, so the
// dialog can still offer them for editing.
constexpr TKnownValue kKnownValues[] = {
    {kSettingsKey, kLanguageName},
    {kRemoteSettingsKey, kPortName},
    {kRemoteSettingsKey, kTimeoutName},
};

bool IsBelowOrAt(std::string_view key, std::string_view base) {
    // Requires a backslash or the end right after the prefix, so "...\Settings2" is not below
    // "...\Settings", while "...\settings\Remote" is, since case is ignored.
    return key.size() >= base.size() && SameKey(key.substr(0, base.size()), base) &&
           (key.size() == base.size() || key[base.size()] == '\\');
}

// Depth-first with the parent pushed before its children. Siblings are sorted by upper-cased name,
// so "a", "B", "c" come in that order regardless of registry order.
void CollectKeys(const std::string& key, std::vector<std::string>& keys) {
    keys.push_back(key);
    std::vector<std::string> children = Platform().RegSubKeyNames(TRegistryHive::CurrentUser, key);
    std::sort(children.begin(), children.end(), [](const std::string& a, const std::string& b) {
        return support::AnsiUpperCase(a) < support::AnsiUpperCase(b);
    });
    for (const std::string& child : children)
        CollectKeys(key + "\\" + child, keys);
}

} // namespace

std::optional<int32_t> ParsePort(std::string_view text) {
    return ParseRange(text, 1, 65535);
}

std::optional<int32_t> ParseQueryTimeout(std::string_view text) {
    return ParseRange(text, 1, kMaxQueryTimeout);
}

TProgramOptions ReadProgramOptions() {
    TProgramOptions options;
    // Display names are Windows-1252 in the table; the registry file holds UTF-8.
    const std::string language = support::Utf8ToAnsi(StoredField(kSettingsKey, kLanguageName));
    const int index = support::LanguageIndexOfName(language);
    // Any index outside the table, such as the one for an unknown name, leaves the language
    // automatic.
    if (index >= 0 && index < support::kNoLanguage)
        options.Language = index;
    if (const auto port = ParsePort(StoredField(kRemoteSettingsKey, kPortName)))
        options.RemotePort = *port;
    if (const auto timeout = ParseQueryTimeout(StoredField(kRemoteSettingsKey, kTimeoutName)))
        options.QueryTimeout = *timeout;
    return options;
}

TWriteResult WriteProgramOptions(const TProgramOptions& options) {
    // All three values are checked before any write, so an invalid field leaves the registry
    // untouched.
    if (options.RemotePort < 1 || options.RemotePort > 65535 || options.QueryTimeout < 1 ||
        options.QueryTimeout > kMaxQueryTimeout ||
        (options.Language != kAutomaticLanguage &&
         (options.Language < 0 || options.Language >= support::kNoLanguage)))
        return TWriteResult::Failed;

    // Compares against the current registry contents rather than the caller's earlier copy, so
    // only real differences are written. Changing only the port from 2027 to 3000 writes one
    // record and returns Written.
    const TProgramOptions stored = ReadProgramOptions();
    bool written = false;
    bool failed = false;
    // Records every attempt. Any single failure makes the result Failed even if other values were
    // written.
    const auto outcome = [&](bool ok) {
        written = written || ok;
        failed = failed || !ok;
    };
    if (options.Language != stored.Language) {
        if (options.Language == kAutomaticLanguage) {
            outcome(
                Platform().RegDeleteValue(TRegistryHive::CurrentUser, kSettingsKey, kLanguageName));
        } else {
            outcome(WriteField(
                kSettingsKey, kLanguageName,
                support::AnsiToUtf8(support::LanguageTable[options.Language].DisplayName)));
        }
    }
    if (options.RemotePort != stored.RemotePort)
        outcome(WriteField(kRemoteSettingsKey, kPortName, std::to_string(options.RemotePort)));
    if (options.QueryTimeout != stored.QueryTimeout)
        outcome(WriteField(kRemoteSettingsKey, kTimeoutName, std::to_string(options.QueryTimeout)));
    if (failed)
        return TWriteResult::Failed;
    return written ? TWriteResult::Written : TWriteResult::Unchanged;
}

std::string TSettingValue::Value() const {
    return support::GetSeparatedField(Record, 2);
}

std::string FindSettingsSection(std::string_view section) {
    section = TrimBlanks(section);
    if (section.empty())
        return kConfigKey;
    const auto endsWith = [&](std::string_view key) {
        // The key must be longer than the section plus a backslash, with that backslash right
        // before it. "Remote" matches "...\Settings\Remote", but not "...\XRemote" and not a key
        // that is the section alone.
        return key.size() > section.size() + 1 && key[key.size() - section.size() - 1] == '\\' &&
               SameKey(key.substr(key.size() - section.size()), section);
    };
    // The program's own sections first, stored or not ("REMOTE" is its remote settings).
    for (const char* known : {kRemoteSettingsKey, kSettingsKey}) {
        if (endsWith(known))
            return known;
    }
    // Else the shallowest stored key whose path ends with the section, the first in order.
    std::vector<std::string> keys;
    CollectKeys(kConfigKey, keys);
    const std::string* best = nullptr;
    for (const std::string& key : keys) {
        // Depth is the number of backslashes. The strict "<" keeps the earliest key in CollectKeys
        // order when two matches are equally deep.
        if (endsWith(key) && (best == nullptr || std::count(key.begin(), key.end(), '\\') <
                                                     std::count(best->begin(), best->end(), '\\')))
            best = &key;
    }
    // best points into `keys`, which is still alive here, so the string is copied out before
    // return.
    return best != nullptr ? *best : std::string();
}

std::vector<TSettingValue> ReadSettingValues(const std::string& key) {
    std::vector<std::string> keys;
    CollectKeys(key, keys);
    // The program's own sections belong here even when nothing of them is stored.
    for (const char* known : {kSettingsKey, kRemoteSettingsKey}) {
        // Only the sections inside the requested subtree are added, and only when CollectKeys
        // found no stored key of that name.
        if (IsBelowOrAt(known, key) && std::none_of(keys.begin(), keys.end(), [&](const auto& k) {
                return SameKey(k, known);
            }))
            keys.emplace_back(known);
    }
    // Sorted again because the added sections were appended at the end. The final order is by
    // upper-cased full path.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return support::AnsiUpperCase(a) < support::AnsiUpperCase(b);
    });

    std::vector<TSettingValue> values;
    for (const std::string& at : keys) {
        std::vector<std::string> names = Platform().RegValueNames(TRegistryHive::CurrentUser, at);
        for (const TKnownValue& known : kKnownValues) {
            // A known value is added only under its own key and only when absent. It then appears
            // with Stored false and an empty Record.
            if (SameKey(at, known.Key) &&
                std::none_of(names.begin(), names.end(),
                             [&](const std::string& n) { return SameKey(n, known.Name); }))
                names.emplace_back(known.Name);
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return support::AnsiUpperCase(a) < support::AnsiUpperCase(b);
        });
        for (const std::string& name : names) {
            TSettingValue value{at, name, {}, false};
            if (const auto record =
                    Platform().RegReadString(TRegistryHive::CurrentUser, at, name)) {
                value.Record = *record;
                value.Stored = true;
            }
            values.push_back(std::move(value));
        }
    }
    return values;
}

TSettingCheck CheckSettingValue(const std::string& key, const std::string& name,
                                const std::string& value) {
    // Checked first, so "20\"27" for Port reports BadCharacter rather than BadPort.
    if (value.find_first_of("\"\r\n") != std::string::npos)
        return TSettingCheck::BadCharacter;
    if (SameKey(key, kRemoteSettingsKey) && SameKey(name, kPortName))
        return ParsePort(value) ? TSettingCheck::Valid : TSettingCheck::BadPort;
    if (SameKey(key, kRemoteSettingsKey) && SameKey(name, kTimeoutName))
        return ParseQueryTimeout(value) ? TSettingCheck::Valid : TSettingCheck::BadTimeout;
    if (SameKey(key, kSettingsKey) && SameKey(name, kLanguageName)) {
        const int index = support::LanguageIndexOfName(support::Utf8ToAnsi(value));
        // An empty Language is valid because it stands for "automatic".
        return value.empty() || (index >= 0 && index < support::kNoLanguage)
                   ? TSettingCheck::Valid
                   : TSettingCheck::BadLanguage;
    }
    // Names other than the three known ones accept any text free of quotes and line breaks.
    return TSettingCheck::Valid;
}

bool WriteSettingValue(const TSettingValue& setting, const std::string& value) {
    // Validates with the entry's own key and name, so Port and Timeout keep their ranges when
    // edited through the generic dialog.
    if (CheckSettingValue(setting.Key, setting.Name, value) != TSettingCheck::Valid)
        return false;
    return WriteField(setting.Key, setting.Name, value);
}

} // namespace ostero::app
