// Wake-on-LAN: the magic packet (six bytes 0xFF, then the MAC address 16 times) as a UDP
// broadcast to the address of the library's settings.

#include "OobClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace ostero::remote {

// Returns 0 on success, or kOobFailed with the reason in error. The MAC address must be exactly 12
// hexadecimal digits of either case, with no separators.
int32_t SendMagicPacket(const std::string& mac, const char16_t* portText, std::string& error) {
    if (mac.size() != 12 || mac.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        error = "The MAC address '" + mac + "' is not 12 hexadecimal digits.";
        return kOobFailed;
    }
    int port = 9;
    if (portText != nullptr) {
        const std::string text = Narrow(portText);
        // At most five digits keeps atoi clear of overflow. Empty or non-digit text becomes 0, so
        // "", "0" and "70000" all fail the range check.
        port = text.empty() || text.size() > 5 ||
                       text.find_first_not_of("0123456789") != std::string::npos
                   ? 0
                   : std::atoi(text.c_str());
        if (port < 1 || port > 65535) {
            error = "The Wake-on-LAN port '" + text + "' is not a port number.";
            return kOobFailed;
        }
    }
    const std::string broadcast = ReadOobSettings().WolBroadcast;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, broadcast.c_str(), &target.sin_addr) != 1) {
        error = "The broadcast address '" + broadcast + "' of the settings is no IPv4 address.";
        return kOobFailed;
    }
    std::array<uint8_t, 6 + 16 * 6> packet{};
    std::fill_n(packet.begin(), 6, 0xFF);
    // Example: for MAC 001122334455, byte i lands at 6 + copy*6 + i, so packet[6..11] holds 00 11
    // 22 33 44 55, repeated 16 times for 102 bytes in all.
    for (size_t i = 0; i < 6; ++i) {
        const uint8_t byte = static_cast<uint8_t>(std::stoi(mac.substr(i * 2, 2), nullptr, 16));
        for (size_t copy = 0; copy < 16; ++copy)
            packet[6 + copy * 6 + i] = byte;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Without SO_BROADCAST the kernel refuses to send to a broadcast address. A short send counts
    // as a failure.
    const bool sent =
        fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 &&
        ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target),
                 sizeof target) == static_cast<ssize_t>(packet.size());
    // Saved before close, which may change errno itself.
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    if (!sent) {
        error = "The wake-up packet could not be sent to " + broadcast + ":" +
                std::to_string(port) + ": " + std::strerror(reason) + ".";
        return kOobFailed;
    }
    return 0;
}

} // namespace ostero::remote
