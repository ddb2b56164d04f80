#pragma once
// The agents this user trusts, like ssh's known_hosts: the fingerprint of each agent's
// certificate, pinned the first time the user connects to it. A host that later offers another
// certificate is refused until the user forgets the old fingerprint (the IP configuration
// dialog offers that, for an agent that was set up again).
//
// The file is "$XDG_CONFIG_HOME/Taveric/known_hosts" (default ~/.config), mode 0600, one line
// per host and port:
//
//   192.168.1.20 2027 SHA256:nThbg6kXUpJWGl7E1IGOCspRomTxdCARLviKw6E5SY8
//
// Host names compare without regard to case. Lines that are not of this form are kept as they
// stand; changes replace the file whole, under a lock, so viewers may pin at the same time.

#include <string>

namespace ostero::remote {

std::string KnownHostsPath();

// The fingerprint pinned for the host and port, empty when there is none (or the file cannot
// be read, which `error` then tells).
std::string PinnedFingerprint(const std::string& file, const std::string& host, int port,
                              std::string* error = nullptr);
// Pins `fingerprint`, replacing a pin of the same host and port. False with the reason.
bool PinFingerprint(const std::string& file, const std::string& host, int port,
                    const std::string& fingerprint, std::string& error);
// Forgets the pin of the host and port; true when none remains.
bool ForgetFingerprint(const std::string& file, const std::string& host, int port,
                       std::string& error);

} // namespace ostero::remote
