#pragma once
// The look-ups of the "Check" button of the device properties: a name to its address, an
// address on the local network to its MAC address.

#include <chrono>
#include <string>

namespace ostero::devices {

// The first IPv4 address of `host`, dotted ("192.168.1.20"); empty when it cannot be resolved.
std::string ResolveHostAddress(const std::string& host);

// The MAC address of the IPv4 address `address` on the local network as six pairs of lower-case
// hexadecimal digits joined by "-" ("00-1a-2b-3c-4d-5e"); empty for an address on another
// network, one that does not answer within `timeout`, or a text that is no address.
std::string LookupMacAddress(const std::string& address,
                             std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));

} // namespace ostero::devices
