/*
 * Reads, checks and rewrites the agent's configuration file. ParseAgentConfig walks the text line
 * by line, tracking the current section, and hands each NAME = VALUE to ApplySetting, which parses
 * it into TRemoteSettings; the first problem stops parsing and reports its line. LoadAgentConfig
 * and ReadAgentConfig both read through ReadConfigText and parse through ParseConfigText, but only
 * LoadAgentConfig checks the file's owner and mode. StoreConfigValues edits the text with
 * SetConfigValue, which changes or adds single lines and keeps the rest, and then replaces the
 * file whole. The remaining functions format the listen address, pick a new file's owner, test
 * write permission and choose the state folder.
 */
#include "AgentConfig.h"

#include "PasswordHash.h"
#include "support/platform/FileRead.h"
#include "support/platform/FileReplace.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace ostero::vigant {

namespace {

// Size cap of 1 MiB passed to every read of the file.
constexpr size_t kMaxConfigBytes = 1 << 20;
// The user the agent service runs as (packaging/vigant.service).
constexpr const char* kServiceUser = "vigant";

// Returns a view into the same buffer; text made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// from_chars must consume the whole text, so "12x", "", "+5" and out-of-range numbers all fail;
// `value` is written only on success, so the default stays in place.
bool ParseInteger(std::string_view text, int low, int high, int& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return false;
    value = number;
    return true;
}

// Case-insensitive through Lower; `value` is left as it was when the word is not recognised.
bool ParseBool(std::string_view text, bool& value) {
    const std::string word = Lower(text);
    if (word == "yes" || word == "true" || word == "on" || word == "1")
        value = true;
    else if (word == "no" || word == "false" || word == "off" || word == "0")
        value = false;
    else
        return false;
    return true;
}

// The section of a "[name]" line, lower-cased; empty for any other line.
std::string SectionOf(std::string_view line) {
    // "[ Remote ]" gives "remote"; "[]" gives an empty name, which ParseAgentConfig then rejects
    // as an unknown section.
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return {};
    return Lower(Trim(line.substr(1, line.size() - 2)));
}

// Blank lines count as comments; only a leading '#' or ';' (after blanks) makes a comment, so a
// later '#' stays part of the value.
bool IsComment(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.front() == '#' || line.front() == ';';
}

// One "name = value" of a known section; the text of the problem when it cannot be taken.
std::string ApplySetting(const std::string& section, const std::string& name,
                         std::string_view value, TRemoteSettings& settings) {
    // `name` arrives lower-cased, so a message reads like "maxconnections must be a number from 1
    // to 4096"; `target` keeps its old value on failure.
    const auto integer = [&](int low, int high, int& target) -> std::string {
        if (ParseInteger(value, low, high, target))
            return {};
        return name + " must be a number from " + std::to_string(low) + " to " +
               std::to_string(high);
    };
    if (section == "remote") {
        if (name == "enabled")
            return ParseBool(value, settings.Enabled) ? "" : "Enabled must be yes or no";
        if (name == "listen")
            return ParseListen(value, settings.Address, settings.Port)
                       ? ""
                       : "Listen must be [ADDRESS:]PORT (an IPv6 address in brackets)";
        if (name == "passwordhash") {
            // The hash is stored before it is checked, so after an error `settings` still holds
            // it; an empty value is accepted.
            settings.PasswordHash.assign(value);
            return value.empty() || UsableHash(settings.PasswordHash)
                       ? ""
                       : "PasswordHash is not a yescrypt or SHA-512 hash; set the password "
                         "with vigantd --set-password";
        }
        if (name == "keyfile") {
            settings.KeyFile.assign(value);
            return {};
        }
        if (name == "certificatefile") {
            settings.CertificateFile.assign(value);
            return {};
        }
        if (name == "maxconnections")
            return integer(1, 4096, settings.MaxConnections);
        if (name == "maxconnectionsperaddress")
            return integer(1, 4096, settings.MaxConnectionsPerAddress);
        if (name == "idletimeout")
            return integer(1, 86400, settings.IdleTimeoutSeconds);
        if (name == "logintimeout")
            return integer(1, 3600, settings.LoginTimeoutSeconds);
    } else if (section == "power") {
        if (name == "rebootcommand") {
            settings.RebootCommand.assign(value);
            return {};
        }
        if (name == "shutdowncommand") {
            settings.ShutdownCommand.assign(value);
            return {};
        }
    }
    // Reached by any name not matched above, including a name that belongs to the other section.
    return "unknown setting '" + name + "' in section [" + section + "]";
}

// The file's text; `info` receives its status.
TConfigRead ReadConfigText(const std::string& path, std::string& text, struct stat& info,
                           std::string& error) {
    switch (platform::ReadFileContents(path, kMaxConfigBytes, text, error, &info)) {
    case platform::TFileRead::Missing:
        return TConfigRead::Missing;
    case platform::TFileRead::Failed:
        return TConfigRead::Unreadable;
    case platform::TFileRead::Ok:
        break;
    }
    return TConfigRead::Ok;
}

TConfigRead ParseConfigText(const std::string& path, std::string_view text,
                            TRemoteSettings& settings, std::string& error) {
    const TConfigResult parsed = ParseAgentConfig(text, settings);
    if (parsed.Ok)
        return TConfigRead::Ok;
    error = path + ", line " + std::to_string(parsed.Line) + ": " + parsed.Message;
    return TConfigRead::Invalid;
}

bool MayWrite(const std::filesystem::path& path, int mode) {
    // AT_EACCESS checks against the effective user and group, the ones the process actually acts
    // as.
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

} // namespace

std::string FormatListen(const std::string& address, int port) {
    if (address.empty())
        return std::to_string(port);
    // Brackets keep an IPv6 address whole, and blanks at its ends, which the line's trimming
    // would take; an address with a ']' never had them.
    const bool blankEnd = Trim(address).size() != address.size();
    if ((address.find(':') != std::string::npos || blankEnd) &&
        address.find(']') == std::string::npos)
        return "[" + address + "]:" + std::to_string(port);
    return address + ":" + std::to_string(port);
}

bool ParseListen(std::string_view text, std::string& address, int& port) {
    text = Trim(text);
    std::string_view host;
    std::string_view number = text;
    // "[::1]:2027" gives close 4, host "::1" and number "2027"; "[::1]" and "[]:80" fail.
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        host = text.substr(1, close - 1);
        number = text.substr(close + 2);
        if (host.empty())
            return false;
    } else if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        // More than one colon without brackets: an IPv6 address whose port cannot be told.
        if (text.find(':', colon + 1) != std::string_view::npos)
            return false;
        host = text.substr(0, colon);
        number = text.substr(colon + 1);
        if (host.empty())
            return false;
    }
    // With no colon the whole text is the port and the host stays empty (every address); port 0
    // passes the range. Address and port are written only on success.
    int value = 0;
    if (!ParseInteger(number, 0, 65535, value))
        return false;
    address.assign(host);
    port = value;
    return true;
}

TConfigResult ParseAgentConfig(std::string_view text, TRemoteSettings& settings) {
    TConfigResult result;
    std::string section;
    int number = 0;
    // The count includes comments and blank lines, so Line is the file's 1-based line number.
    for (std::string_view line : platform::TextLines(text)) {
        ++number;
        if (IsComment(line))
            continue;
        const auto fail = [&](std::string message) {
            result.Ok = false;
            result.Line = number;
            result.Message = std::move(message);
            return result;
        };
        // front() is safe because IsComment already skipped every line that trims to empty. A '['
        // line without a closing ']' gets an empty section and fails as unknown.
        if (Trim(line).front() == '[') {
            section = SectionOf(line);
            if (section != "remote" && section != "power")
                return fail("unknown section " + std::string(Trim(line)));
            continue;
        }
        // The split is at the first '=', so the value itself may contain '='.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("expected NAME = VALUE");
        if (section.empty())
            return fail("a setting before the first section");
        const std::string name = Lower(Trim(line.substr(0, equals)));
        if (std::string problem =
                ApplySetting(section, name, Trim(line.substr(equals + 1)), settings);
            !problem.empty())
            return fail(std::move(problem));
    }
    return result;
}

bool LoadAgentConfig(const std::string& path, bool required, TRemoteSettings& settings,
                     std::string& error) {
    std::string text;
    struct stat info {};
    // The default branch covers Unreadable; ReadConfigText never returns Invalid.
    switch (ReadConfigText(path, text, info, error)) {
    case TConfigRead::Missing:
        if (!required)
            return true;
        error = "cannot read the configuration file " + path + ": No such file or directory";
        return false;
    case TConfigRead::Ok:
        break;
    default:
        return false;
    }
    // The owner must be root or this process's effective user, and there must be no write bit for
    // group or others: a root-owned file with mode 0664 is refused because of S_IWGRP.
    if ((info.st_uid != 0 && info.st_uid != ::geteuid()) ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        // Its power commands run as the agent: nobody else may be able to change them.
        error = "the configuration file " + path +
                " may be changed by others than root and the agent's user; refused";
        return false;
    }
    return ParseConfigText(path, text, settings, error) == TConfigRead::Ok;
}

TConfigRead ReadAgentConfig(const std::string& path, TRemoteSettings& settings,
                            std::string& error) {
    std::string text;
    struct stat info {};
    const TConfigRead read = ReadConfigText(path, text, info, error);
    if (read != TConfigRead::Ok)
        return read;
    return ParseConfigText(path, text, settings, error);
}

std::string SetConfigValue(std::string_view text, std::string_view section, std::string_view name,
                           std::string_view value) {
    std::vector<std::string_view> lines = platform::TextLines(text);
    const std::string wantedSection = Lower(section);
    const std::string wantedName = Lower(name);
    const std::string setting = std::string(name) + " = " + std::string(value);
    std::string current;
    long replace = -1;
    // Ends as the last non-blank line of the section's last occurrence, so trailing blank lines
    // stay after an added setting, while a trailing comment stays before it.
    long sectionEnd = -1; // the line after which a new setting goes
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Any non-comment line starting with '[' switches the section, even a malformed one, which
        // makes current empty.
        if (!IsComment(line) && Trim(line).front() == '[') {
            current = SectionOf(line);
            if (current == wantedSection)
                sectionEnd = static_cast<long>(i);
            continue;
        }
        if (current != wantedSection)
            continue;
        if (!Trim(line).empty())
            sectionEnd = static_cast<long>(i);
        const size_t equals = line.find('=');
        if (!IsComment(line) && equals != std::string_view::npos &&
            Lower(Trim(line.substr(0, equals))) == wantedName)
            replace = static_cast<long>(i);
    }
    std::string out;
    // Every line is written back with '\n', so the output always ends with a newline.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<long>(i) == replace) {
            out += setting;
        } else {
            out += lines[i];
        }
        out += '\n';
        if (replace < 0 && static_cast<long>(i) == sectionEnd)
            out += setting + "\n";
    }
    // With no such section anywhere, it is appended under the caller's spelling, for example
    // "[Remote]".
    if (replace < 0 && sectionEnd < 0) {
        // A blank line between the last section and the new one.
        if (!out.empty() && !(out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0))
            out += '\n';
        out += "[" + std::string(section) + "]\n" + setting + "\n";
    }
    return out;
}

bool StoreConfigValues(const std::string& path, const std::vector<TConfigValue>& values,
                       std::string& error, std::optional<TFileOwner> newFileOwner) {
    std::string text;
    const platform::TFileRead read = platform::ReadFileContents(path, kMaxConfigBytes, text, error);
    // Only Failed stops here; a missing file continues from `text` as read, and SetConfigValue
    // adds its section.
    if (read == platform::TFileRead::Failed)
        return false;
    const bool existed = read == platform::TFileRead::Ok;
    if (!existed) {
        std::error_code ignored;
        // Errors are ignored here; the write below is left to report any failure.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    }
    // Values apply in order, each to the previous result, so a later value for the same setting
    // wins.
    for (const TConfigValue& value : values)
        text = SetConfigValue(text, value.Section, value.Name, value.Value);
    // Like /etc/shadow, the hash is nobody else's business: others lose any access at once. The
    // file stays whose it was (root writes the agent user's file for it).
    return platform::ReplaceFileContents(path, text, error, 0600, 07770, newFileOwner);
}

bool StorePasswordHash(const std::string& path, const std::string& hash, std::string& error) {
    // "Remote" is also the header's spelling when the section must be added.
    return StoreConfigValues(path, {{"Remote", "PasswordHash", hash}}, error);
}

std::optional<TFileOwner> NewConfigFileOwner(const std::string& path) {
    // Only root writing the default path gets an owner; a missing "vigant" account also gives
    // none.
    if (::geteuid() != 0 || path != kDefaultConfigFile)
        return std::nullopt;
    const passwd* user = ::getpwnam(kServiceUser);
    if (user == nullptr)
        return std::nullopt;
    return TFileOwner{user->pw_uid, user->pw_gid};
}

bool MayChangeFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::path file(path);
    // A link is replaced in the folder of the file it names.
    if (fs::is_symlink(file, failed)) {
        // canonical resolves the whole chain of links, so the folder tested is the final target's.
        file = fs::canonical(file, failed);
        if (failed)
            return false;
    }
    // A bare file name is taken to be in the current folder.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (fs::exists(file, failed))
        return MayWrite(file, W_OK) && MayWrite(folder, W_OK | X_OK);
    // A missing file is made, with the folders it needs, below the nearest one that exists.
    while (!fs::exists(folder, failed) && folder.has_parent_path() &&
           folder.parent_path() != folder)
        folder = folder.parent_path();
    return MayWrite(folder, W_OK | X_OK);
}

std::string DefaultStateFolder(const std::string& configPath) {
    // Only an absolute value counts; of several colon-separated folders the first is taken, for
    // example "/var/lib/vigant:/var/lib/x" gives "/var/lib/vigant".
    if (const char* state = std::getenv("STATE_DIRECTORY"); state != nullptr && *state == '/') {
        const std::string folders = state;
        return folders.substr(0, folders.find(':'));
    }
    const std::filesystem::path folder = std::filesystem::path(configPath).parent_path();
    // A path with no folder, such as "vigant.conf", gives ".".
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace ostero::vigant
