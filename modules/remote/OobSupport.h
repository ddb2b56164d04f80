#pragma once
// What the out-of-band functions of the remote-query library share: the library's own settings
// file, the sessions a root list opens, the last error text per protocol, the host texts, and
// the root and sub list lines the viewer reads (sources/AnswerLines.h).
//
// Settings ("Tav_Rem.ini", INI syntax, read afresh by every call so a change applies at once):
//   $TAVERIC_REMOTE_CONFIG when set, else $XDG_CONFIG_HOME/Taveric/Tav_Rem.ini (default
//   ~/.config), else /etc/taveric/Tav_Rem.ini. The first file that exists is read.
//
//   [SNMP]
//   Community=public      ; SNMP v2c community for every host ...
//   Timeout=2000          ; ms per request; Retries=1
//   [SNMP 192.0.2.17]
//   Community=secret      ; ... unless the host has a section of its own
//   [IPMI]
//   Timeout=5000          ; ms for a whole IPMI session (a rejected password costs this long)
//   [iAMT]
//   Port=16992            ; the WS-Management port when the host text names none
//   Timeout=5000
//   [WOL]
//   Broadcast=255.255.255.255   ; where magic packets go: a subnet's broadcast on routed networks
//
// A host text may carry a port ("192.0.2.5:16230"), for controllers and agents on other ports.
// The communities are secrets: the file should be readable by its owner only.

#include "sources/RemoteQueryApi.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ostero::remote {

enum class TOobKind { IAmt = 0, Ipmi = 1, Snmp = 2 };

struct TOobSettings {
    std::string SnmpCommunity = "public";
    int SnmpTimeoutMs = 2000;
    int SnmpRetries = 1;
    int IpmiTimeoutMs = 5000;
    int AmtPort = 16992;
    int AmtTimeoutMs = 5000;
    std::string WolBroadcast = "255.255.255.255";
};

// The settings file in force (empty when none exists).
std::string OobSettingsFile();
// The settings for `host` (its own SNMP section when it has one).
TOobSettings ReadOobSettings(const std::string& host = {});

// One session of a root list: what its sub lists need again. The password stays in memory only.
struct TOobSession {
    TOobKind Kind = TOobKind::Ipmi;
    std::string Host, User, Password;
    std::vector<int> Roots; // the protocol's own root numbers, in the order of the root lines
};

// The sessions of this process. Ids are positive and never reused; the oldest session goes when
// more than kMaxSessions are open (a viewer that never releases them cannot grow the table).
class TOobSessions {
public:
    static constexpr size_t kMaxSessions = 64;
    int32_t Open(TOobSession session);
    // False when the id is unknown or of another protocol.
    bool Find(int32_t id, TOobKind kind, TOobSession& session) const;
    void Remove(int32_t id);

private:
    mutable std::mutex Mutex_;
    std::map<int32_t, TOobSession> Sessions_;
    int32_t Next_ = 1;
};
TOobSessions& OobSessions();

// The text of the last failure of each protocol and of Wake-on-LAN, for the *ErrorMessage calls.
void SetOobError(TOobKind kind, std::string text);
std::string OobError(TOobKind kind);
void SetWolError(std::string text);
std::string WolError();

// The call's wide texts as Windows-1252 (null gives empty).
std::string Narrow(const char16_t* text);
// A malloc'ed UTF-16 copy of a Windows-1252 text, for the caller to free().
char16_t* WideCopy(const std::string& ansi);

// "host:port" apart; `port` keeps its value when the text names none. "[v6]:port" and a bare
// IPv6 address are understood.
void SplitHostPort(const std::string& text, std::string& host, int& port);

// Lines of the out-of-band list formats, each ending with CR LF.
std::string RootListLine(int imageCode, int kind, const std::string& name, const std::string& key);
std::string SubListLine(int levelOrType, int imageCode, const std::string& name,
                        const std::string& value = {});

// Root kinds of the lines: fetched once, again on demand, live (every 5 seconds while open).
inline constexpr int kRootOnce = 0, kRootOnDemand = 1, kRootLive = 2;
// Level-or-type codes of sub lines: a group one below the entry, a bold and an indented property.
inline constexpr int kGroup = 1, kProperty = 10, kIndented = 11;

} // namespace ostero::remote
