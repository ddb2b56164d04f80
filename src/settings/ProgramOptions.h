#pragma once
// The program options the configuration dialogs edit: the interface language, the remote port
// and the query time-out. They are stored as the records ReadRegistrySettings reads: under
// kSettingsKey and kRemoteSettingsKey, each value a semicolon-separated record whose field 1 is
// the value's name and field 2 the value ("Port;2027", "Language;Deutsch"). Qt-free: the dialog
// library writes through these functions, so what it stores is what the program reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::app {

// The language follows "SessionLanguage" and the locale: no "Language" value is stored.
constexpr int kAutomaticLanguage = -1;
constexpr int32_t kDefaultRemotePort = 2027;
constexpr int32_t kDefaultQueryTimeout = 5000;
constexpr int32_t kMaxQueryTimeout = 3600000; // one hour: longer is a typing error, not a wait

struct TProgramOptions {
    int Language = kAutomaticLanguage; // index in LanguageTable (0..7) or automatic
    int32_t RemotePort = kDefaultRemotePort;
    int32_t QueryTimeout = kDefaultQueryTimeout; // milliseconds
    bool operator==(const TProgramOptions&) const = default;
};

// The options as stored; a missing, empty or invalid value gives its default (an unknown
// language name gives automatic).
TProgramOptions ReadProgramOptions();

// The value of a text the user typed, or nothing when it is not valid: a port is a whole number
// from 1 to 65535, a time-out a whole number of milliseconds from 1 to kMaxQueryTimeout.
// Blanks around the number are allowed.
std::optional<int32_t> ParsePort(std::string_view text);
std::optional<int32_t> ParseQueryTimeout(std::string_view text);

enum class TWriteResult {
    Unchanged, // every value was stored as it is already
    Written,   // at least one value was written
    Failed,    // the registry file could not be written (nothing or only part is stored)
};

// Stores the values of `options` that differ from the stored ones (automatic removes
// "Language"). Invalid values are never stored: a port or time-out outside its range fails.
TWriteResult WriteProgramOptions(const TProgramOptions& options);

// --- One value of a settings section, as the registry configuration dialog shows and edits it.

struct TSettingValue {
    std::string Key;    // full key path below the current user ("Software\Taveric\...")
    std::string Name;   // value name ("Port")
    std::string Record; // the stored record, empty when the value is not stored
    bool Stored = false;
    std::string Value() const; // field 2 of the record (UTF-8, as the registry file holds it)
};

// The key of all the program's settings: "" names it in ShowRegConfigDialog.
inline constexpr const char* kConfigKey = "Software\\Taveric\\Ostero\\Config";

// The key of a settings section: "" gives kConfigKey; otherwise the key below kConfigKey whose
// path ends with `section`, compared without regard to case: the program's own sections first
// ("REMOTE" is "Settings\Remote", stored or not), else the shallowest stored key. Empty when
// there is none.
std::string FindSettingsSection(std::string_view section);
// Every value below `key` (its sub keys included), in key and name order, with the program's
// own values (Language, Port, Timeout [ms]) added unstored where they belong and are missing.
std::vector<TSettingValue> ReadSettingValues(const std::string& key);

// Whether `value` may be stored as field 2 of the named value.
enum class TSettingCheck {
    Valid,
    BadPort,      // "Port": not a whole number from 1 to 65535
    BadTimeout,   // "Timeout [ms]": not a whole number from 1 to kMaxQueryTimeout
    BadLanguage,  // "Language": neither empty nor a display name of LanguageTable
    BadCharacter, // a double quote or a line break, which the record cannot keep
};
TSettingCheck CheckSettingValue(const std::string& key, const std::string& name,
                                const std::string& value);
// Stores `value` as field 2 of the named value's record, the other fields kept (a new record
// gets the name as field 1). False when it is not valid or cannot be written.
bool WriteSettingValue(const TSettingValue& setting, const std::string& value);

} // namespace ostero::app
