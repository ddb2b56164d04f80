#pragma once
// The remote desktop client of this desktop: the first RDP client on PATH, xfreerdp3 or
// xfreerdp (both take "/v:" and the host), else remmina (which takes "-c rdp://" and the host).

#include <string>
#include <vector>

namespace ostero::platform {

struct TRemoteDesktopClient {
    std::string Program; // full path; empty when no client is installed
    bool Remmina = false;

    bool Found() const { return !Program.empty(); }
    // The arguments that open a session to `host`.
    std::vector<std::string> Arguments(const std::string& host) const;
};

TRemoteDesktopClient FindRemoteDesktopClient();
// Starts the client for `host` on its own, without waiting for it; false when there is no
// client or it could not be started.
bool StartRemoteDesktop(const TRemoteDesktopClient& client, const std::string& host);

} // namespace ostero::platform
