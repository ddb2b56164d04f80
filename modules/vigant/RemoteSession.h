#pragma once
// The agent's side of one remote connection: authentication first, then the command
// vocabulary, with module numbers that belong to this connection. A connection can neither
// enumerate with nor give back another connection's modules, and when it goes, whatever uses
// it still held are given back.

#include "AgentConfig.h"
#include "LoginThrottle.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::vigant {

class TAgentServer;

// What the connections share: the settings, the password, the slowing of failed logins.
class TRemoteAccess {
public:
    // `configFile`: where the password hash is read again after `vigantd --set-password`
    // changed it (empty: the hash of `settings` stays).
    TRemoteAccess(TRemoteSettings settings, std::string configFile);

    const TRemoteSettings& Settings() const { return Settings_; }
    // The stored hash as the configuration file holds it now.
    std::string PasswordHash();
    TLoginThrottle& Throttle() { return Throttle_; }

    // Runs a power command of the configuration: "" when it ran and succeeded, else the reason.
    // Tests replace how it runs.
    std::function<std::string(const std::string& command)> RunCommand;
    // Starts the host's remote desktop server: "" when one runs, else the reason.
    std::function<std::string()> StartRemoteDesktop;

private:
    TRemoteSettings Settings_;
    std::string ConfigFile_;
    std::mutex Mutex_;
    std::string Hash_;
    long long Stamp_ = -1; // of the file the hash was read from
    TLoginThrottle Throttle_;
};

// The default ways of the two actions: /bin/sh -c with a time-out, and systemd's units of
// xrdp and gnome-remote-desktop.
std::string RunHostCommand(const std::string& command);
std::string StartRemoteDesktopServer();

class TRemoteSession {
public:
    struct TReply {
        bool HostMessage = false; // the text is an error message of the host
        std::string Text;
    };

    // `peer`: the client's address, which failed logins are counted by.
    TRemoteSession(TAgentServer& server, TRemoteAccess& access, std::string peer);
    ~TRemoteSession();
    TRemoteSession(const TRemoteSession&) = delete;
    TRemoteSession& operator=(const TRemoteSession&) = delete;

    TReply Execute(std::string_view command);
    bool Authenticated() const { return Authenticated_; }

private:
    struct TModuleUse {
        int Module = -1; // the agent's own number of the module
        int Uses = 0;
    };
    TReply Authenticate(const std::string& scrambled);
    // The agent's number of this connection's module `number`, -1 when it has none in use.
    int AgentModule(int number) const;
    TReply Release(int number);
    TReply RunPower(const std::string& what, const std::string& command);

    TAgentServer& Server_;
    TRemoteAccess& Access_;
    std::string Peer_;
    bool Authenticated_ = false;
    std::vector<TModuleUse> Modules_; // index = this connection's module number
    // The lines of the root entry being enumerated, taken from the module at once.
    // The lines of a root entry of the agent's `module` (the client's `clientModule`), read
    // again when `afresh` or when another root entry was asked last.
    void CacheSubLines(int module, int clientModule, int root, bool afresh);
    int CachedModule_ = -1;
    int CachedRoot_ = -1;
    std::vector<std::string> CachedLines_;
};

} // namespace ostero::vigant
