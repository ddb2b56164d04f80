#pragma once
// The agent's configuration file (default /etc/taveric/vigant.conf): remote access and the
// power commands. Operators write it; `vigantd --set-password` changes its password line and
// keeps every other line as it stands.
//
//   # Remote viewers over TCP with TLS 1.3
//   [Remote]
//   Enabled = yes
//   # [ADDRESS:]PORT; without an address every address of the host
//   Listen = 0.0.0.0:2027
//   # written by vigantd --set-password
//   PasswordHash = $y$j9T$...
//   KeyFile = /var/lib/vigant/vigant.key
//   CertificateFile = /var/lib/vigant/vigant.crt
//   MaxConnections = 64
//   MaxConnectionsPerAddress = 16
//   # seconds without a command before a connection is closed
//   IdleTimeout = 600
//   # seconds to authenticate after connecting
//   LoginTimeout = 30
//   [Power]
//   RebootCommand = systemctl reboot
//   ShutdownCommand = systemctl poweroff
//
// Lines beginning with '#' or ';' are comments (a '#' later in a line is part of the value);
// section and setting names compare without regard to case. An empty power command turns that
// command off. A setting the agent does not know is an error: a misspelt limit must not
// pass unnoticed. The agent runs the power commands, so it refuses a file that others than its
// owner may write, or whose owner is neither root nor the agent's user.

#include "support/platform/FileReplace.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::vigant {

inline constexpr const char* kDefaultConfigFile = "/etc/taveric/vigant.conf";

struct TRemoteSettings {
    bool Enabled = false;
    std::string Address; // empty: every address of the host
    int Port = 2027;
    std::string PasswordHash;
    std::string KeyFile;         // empty: "vigant.key" in the state folder
    std::string CertificateFile; // empty: "vigant.crt" in the state folder
    int MaxConnections = 64;
    int MaxConnectionsPerAddress = 16;
    int IdleTimeoutSeconds = 600;
    int LoginTimeoutSeconds = 30;
    std::string RebootCommand = "systemctl reboot";
    std::string ShutdownCommand = "systemctl poweroff";
};

struct TConfigResult {
    bool Ok = true;
    int Line = 0; // 1-based line of the first problem
    std::string Message;
};

// Reads the settings from the file's text, over the values `settings` holds.
TConfigResult ParseAgentConfig(std::string_view text, TRemoteSettings& settings);
// "[ADDRESS:]PORT": "2027", "192.168.1.5:2027", "[::1]:2027". False when it is not of that form.
bool ParseListen(std::string_view text, std::string& address, int& port);

// "[ADDRESS:]PORT" as ParseListen reads it back: the port alone for every address, an IPv6
// address in brackets.
std::string FormatListen(const std::string& address, int port);

// Loads the file. A missing file gives the defaults unless `required`; a file the agent must
// not trust, or cannot read, or whose text has an error, gives false with the reason.
bool LoadAgentConfig(const std::string& path, bool required, TRemoteSettings& settings,
                     std::string& error);

// The file as a program that shows or changes it reads it (the agent's dialog): its settings
// as the agent takes them, without the agent's check of owner and mode, which depends on the
// user the agent runs as.
enum class TConfigRead {
    Ok,
    Missing,    // no file yet: the defaults
    Unreadable, // `error` says why (no permission, not a plain file, too large)
    Invalid,    // `error` names the line and its problem; nothing may be changed by a program
};
TConfigRead ReadAgentConfig(const std::string& path, TRemoteSettings& settings, std::string& error);
// The text with `name` in `section` set to `value`: the line that held it is replaced, or the
// setting is added at the end of its section (the section is added when missing).
std::string SetConfigValue(std::string_view text, std::string_view section, std::string_view name,
                           std::string_view value);
// One setting of the file: its section, its name and its new value.
struct TConfigValue {
    std::string Section;
    std::string Name;
    std::string Value;
};
// The owner a new file gets (root makes the service's file for the service's user).
using TFileOwner = platform::TFileOwner;
// Sets `values` in the file and keeps every other line as it stands (SetConfigValue). The file
// is replaced whole, or not at all; it keeps its owner, group and mode, except that others lose
// any access to it. A missing file is made (with its folder) for its owner alone, mode 0600,
// owned by `newFileOwner` when one is given.
bool StoreConfigValues(const std::string& path, const std::vector<TConfigValue>& values,
                       std::string& error, std::optional<TFileOwner> newFileOwner = std::nullopt);
// Writes `hash` as the password of the file (StoreConfigValues).
bool StorePasswordHash(const std::string& path, const std::string& hash, std::string& error);
// The owner of a new configuration file: the service's user ("vigant") when root makes the
// service's file (the default one), so that the service can read it; otherwise none (the maker).
std::optional<TFileOwner> NewConfigFileOwner(const std::string& path);
// Whether this process may change the file: replace it (write it and its folder), or make it
// when it is missing. Root may, unless the file system is read-only.
bool MayChangeFile(const std::string& path);

// Where the agent keeps its key and certificate when the file names none: systemd's state
// folder ($STATE_DIRECTORY) for the service, else the configuration file's folder.
std::string DefaultStateFolder(const std::string& configPath);

} // namespace ostero::vigant
