#pragma once
// Name and address look-ups for the device list: a host name to its IPv4 address, and an IPv4
// address on an attached network to its link-layer (MAC) address.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace ostero::platform {

using TMacAddress = std::array<uint8_t, 6>;

// The first IPv4 address the system's resolver gives for `host` (a name or a dotted address),
// in dotted form; empty when it cannot be resolved.
std::string ResolveIPv4Address(const std::string& host);

// How long NeighbourMacAddress waits for an attached host to answer.
inline constexpr std::chrono::milliseconds kNeighbourTimeout{1500};

// The link-layer address of the dotted IPv4 address `address`:
// - an address of this computer: the address of its network adapter (none for loopback);
// - an address on an attached network: the kernel's neighbour table, after a datagram to the
//   address made the kernel ask for it, waiting at most `timeout` for the answer;
// - anything else (an address reached through a gateway, no route, not an address): none, and
//   nothing is sent.
std::optional<TMacAddress>
NeighbourMacAddress(const std::string& address,
                    std::chrono::milliseconds timeout = kNeighbourTimeout);

} // namespace ostero::platform
