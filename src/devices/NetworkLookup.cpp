/*
 * Wraps the platform's name resolution and neighbour lookup for the device properties, and formats
 * a found MAC address as text.
 */
#include "devices/NetworkLookup.h"

#include "support/platform/Network.h"

#include <cstdio>

namespace ostero::devices {

std::string ResolveHostAddress(const std::string& host) {
    return platform::ResolveIPv4Address(host);
}

std::string LookupMacAddress(const std::string& address, std::chrono::milliseconds timeout) {
    const std::optional<platform::TMacAddress> mac =
        platform::NeighbourMacAddress(address, timeout);
    if (!mac)
        return {};
    // Six two-digit pairs and five hyphens make 17 characters; the 18th holds the terminating NUL.
    char text[18];
    std::snprintf(text, sizeof text, "%2.2x-%2.2x-%2.2x-%2.2x-%2.2x-%2.2x", (*mac)[0], (*mac)[1],
                  (*mac)[2], (*mac)[3], (*mac)[4], (*mac)[5]);
    return text;
}

} // namespace ostero::devices
