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

#include <string>
#include <string_view>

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

// Loads the file. A missing file gives the defaults unless `required`; a file the agent must
// not trust, or cannot read, or whose text has an error, gives false with the reason.
bool LoadAgentConfig(const std::string& path, bool required, TRemoteSettings& settings,
                     std::string& error);
// The text with `name` in `section` set to `value`: the line that held it is replaced, or the
// setting is added at the end of its section (the section is added when missing).
std::string SetConfigValue(std::string_view text, std::string_view section, std::string_view name,
                           std::string_view value);
// Writes `hash` as the password of the file (made, mode 0600, when missing). The file is
// replaced whole; it keeps its mode, except that others lose any access to it.
bool StorePasswordHash(const std::string& path, const std::string& hash, std::string& error);

// Where the agent keeps its key and certificate when the file names none: systemd's state
// folder ($STATE_DIRECTORY) for the service, else the configuration file's folder.
std::string DefaultStateFolder(const std::string& configPath);

} // namespace ostero::vigant
