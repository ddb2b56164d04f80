#pragma once
// The agent's own TLS identity: a private key and a self-signed certificate, made at the first
// start with remote access. Viewers pin the certificate's fingerprint, so the pair is kept for
// good; the key file is readable by the agent's user only, and the agent refuses one that
// others may read.

#include <string>

namespace ostero::vigant {

// Makes whatever of the pair is missing (the certificate from an existing key), then checks
// both. `fingerprint` receives the certificate's fingerprint as viewers show it.
bool EnsureAgentCertificate(const std::string& keyFile, const std::string& certificateFile,
                            std::string& fingerprint, std::string& error);

} // namespace ostero::vigant
