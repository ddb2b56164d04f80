/*
 * Serves the out-of-band calls. It finds the settings file and reads range-checked values from it,
 * and it keeps a bounded, locked table of sessions keyed by id. It also holds the last error text
 * per protocol and for Wake-on-LAN behind a single mutex. The remaining helpers convert texts
 * between UTF-16 and Windows-1252, split "host:port" texts, and build the CR LF lines of the root
 * and sub lists.
 */
#include "OobSupport.h"

#include "sources/AnswerLines.h"
#include "support/IniFile.h"
#include "support/TextCodec.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ostero::remote {

namespace {

std::mutex gErrorMutex;
// Indexed by the TOobKind values 0 to 2, one text per protocol.
std::string gErrors[3];
std::string gWolError;

// The error_code overload keeps a missing or unreadable path from throwing; a directory does not
// count as existing.
bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string OobSettingsFile() {
    if (const char* named = std::getenv("TAVERIC_REMOTE_CONFIG"); named && *named)
        return Exists(named) ? named : std::string();
    std::string user;
    // Only absolute values are used; a relative XDG_CONFIG_HOME falls back to HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        user = std::string(config) + "/Taveric/Tav_Rem.ini";
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        user = std::string(home) + "/.config/Taveric/Tav_Rem.ini";
    if (Exists(user))
        return user;
    const std::string system = "/etc/taveric/Tav_Rem.ini";
    return Exists(system) ? system : std::string();
}

TOobSettings ReadOobSettings(const std::string& host) {
    TOobSettings settings;
    const std::string file = OobSettingsFile();
    if (file.empty())
        return settings;
    const support::TMemIniFile ini(file);
    // An out-of-range value falls back to the default: "Timeout=50" under [SNMP] leaves 2000 ms,
    // because 100 is the lowest allowed.
    const auto number = [&](const char* section, const char* name, int fallback, int low,
                            int high) {
        const int value = ini.ReadInteger(section, name, fallback);
        return value < low || value > high ? fallback : value;
    };
    settings.SnmpCommunity = ini.ReadString("SNMP", "Community", settings.SnmpCommunity);
    // The host's own section overrides the global community and falls back to it when it has no
    // Community key.
    if (!host.empty())
        settings.SnmpCommunity =
            ini.ReadString("SNMP " + host, "Community", settings.SnmpCommunity);
    settings.SnmpTimeoutMs = number("SNMP", "Timeout", settings.SnmpTimeoutMs, 100, 60000);
    settings.SnmpRetries = number("SNMP", "Retries", settings.SnmpRetries, 0, 10);
    settings.IpmiTimeoutMs = number("IPMI", "Timeout", settings.IpmiTimeoutMs, 500, 120000);
    settings.AmtPort = number("iAMT", "Port", settings.AmtPort, 1, 65535);
    settings.AmtTimeoutMs = number("iAMT", "Timeout", settings.AmtTimeoutMs, 100, 120000);
    settings.WolBroadcast = ini.ReadString("WOL", "Broadcast", settings.WolBroadcast);
    return settings;
}

int32_t TOobSessions::Open(TOobSession session) {
    std::lock_guard lock(Mutex_);
    // The map is ordered by id, so the entry with the smallest id is erased until there is room
    // for one more.
    while (Sessions_.size() >= kMaxSessions)
        Sessions_.erase(Sessions_.begin());
    const int32_t id = Next_;
    // Positive ids only; after 2^31 sessions the count starts again well clear of live ones.
    Next_ = Next_ == INT32_MAX ? 1 : Next_ + 1;
    Sessions_[id] = std::move(session);
    return id;
}

bool TOobSessions::Find(int32_t id, TOobKind kind, TOobSession& session) const {
    std::lock_guard lock(Mutex_);
    const auto found = Sessions_.find(id);
    if (found == Sessions_.end() || found->second.Kind != kind)
        return false;
    // The session is copied out so the caller holds nothing inside the map once the lock is
    // released.
    session = found->second;
    return true;
}

void TOobSessions::Remove(int32_t id) {
    std::lock_guard lock(Mutex_);
    Sessions_.erase(id);
}

TOobSessions& OobSessions() {
    static TOobSessions sessions;
    return sessions;
}

void SetOobError(TOobKind kind, std::string text) {
    std::lock_guard lock(gErrorMutex);
    gErrors[static_cast<int>(kind)] = std::move(text);
}

std::string OobError(TOobKind kind) {
    std::lock_guard lock(gErrorMutex);
    return gErrors[static_cast<int>(kind)];
}

void SetWolError(std::string text) {
    std::lock_guard lock(gErrorMutex);
    gWolError = std::move(text);
}

std::string WolError() {
    std::lock_guard lock(gErrorMutex);
    return gWolError;
}

std::string Narrow(const char16_t* text) {
    if (text == nullptr)
        return {};
    return support::Utf16ToAnsi(std::u16string_view(text));
}

char16_t* WideCopy(const std::string& ansi) {
    const std::u16string wide = support::AnsiToUtf16(ansi);
    // One more unit for the terminator, which memcpy copies from c_str(). A failed allocation
    // yields null.
    auto* out = static_cast<char16_t*>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
    if (out == nullptr)
        return nullptr;
    std::memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    return out;
}

void SplitHostPort(const std::string& text, std::string& host, int& port) {
    host = text;
    const auto parsePort = [&](const std::string& digits) {
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int value = std::atoi(digits.c_str());
        if (value < 1 || value > 65535)
            return false;
        port = value;
        return true;
    };
    // "[fe80::1]:623" gives host "fe80::1" and port 623. "[fe80::1]" leaves the port as it was,
    // and a '[' without ']' leaves the whole text as the host.
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size() && text[close + 1] == ':')
            parsePort(text.substr(close + 2));
        return;
    }
    const size_t colon = text.find(':');
    // More than one colon: a bare IPv6 address.
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return;
    // The host is cut only when the port is valid: "box:abc" and "box:0" stay whole hosts, and the
    // port is unchanged.
    if (parsePort(text.substr(colon + 1)))
        host = text.substr(0, colon);
}

std::string RootListLine(int imageCode, int kind, const std::string& name, const std::string& key) {
    return sources::AnswerLine({std::to_string(imageCode), std::to_string(kind), name, key}) +
           "\r\n";
}

std::string SubListLine(int levelOrType, int imageCode, const std::string& name,
                        const std::string& value) {
    // The fourth field stays empty, so sub lines carry five fields to the root lines' four.
    return sources::AnswerLine(
               {std::to_string(levelOrType), std::to_string(imageCode), name, "", value}) +
           "\r\n";
}

} // namespace ostero::remote
