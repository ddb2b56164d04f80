// Look-ups of addresses: getaddrinfo for names; for MAC addresses the kernel's routing table
// (netlink) decides whether the address lies on an attached network, a datagram makes the kernel
// resolve it, and the ARP table (/proc/net/arp) holds the answer.

#include "support/platform/Network.h"

#include "support/platform/SharedFile.h"
#include "support/platform/linux/PlatformLinux.h"
#include "support/platform/linux/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace ostero::platform {

namespace {

// Upper bound in bytes for one read of /proc/net/arp (4 MiB); a table larger than this is not
// searched.
constexpr std::size_t kMaxArpTable = 4 * 1024 * 1024;
// Pause between re-reads of the ARP table while waiting for an answer, so a 1000 ms timeout gives
// roughly 100 re-reads.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct TRoute {
    bool OnLink = false; // no gateway between us and the address
    // Outgoing interface index from RTA_OIF; it stays 0 when the answer has no such attribute, and
    // then the device name becomes empty and any device matches.
    int Interface = 0;
};

// The kernel's route to `address` (RTM_GETROUTE); none when there is no unicast route.
std::optional<TRoute> RouteTo(const in_addr& address) {
    // A NETLINK_ROUTE socket, owned by TUniqueFd, carries a single route query and its answer.
    TUniqueFd socket(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!socket.Valid())
        return std::nullopt;
    // One-second receive timeout, so a kernel that does not answer makes recv fail instead of
    // blocking; the result of setsockopt is not checked.
    const timeval wait{1, 0};
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

    // The request is laid out as header, route message and one attribute; value-initialisation
    // leaves every field not set below at zero.
    struct {
        nlmsghdr Header;
        rtmsg Route;
        char Attributes[RTA_SPACE(sizeof(in_addr))];
    } request{};
    request.Header.nlmsg_type = RTM_GETROUTE;
    // NLM_F_REQUEST without NLM_F_DUMP asks for the one route the kernel would use, answered by an
    // RTM_NEWROUTE message or by an error message.
    request.Header.nlmsg_flags = NLM_F_REQUEST;
    request.Header.nlmsg_seq = 1;
    request.Route.rtm_family = AF_INET;
    // A destination length of 32 bits asks for the route to exactly this host, not to a network.
    request.Route.rtm_dst_len = 32;
    auto* destination = reinterpret_cast<rtattr*>(request.Attributes);
    destination->rta_type = RTA_DST;
    destination->rta_len = RTA_LENGTH(sizeof(in_addr));
    std::memcpy(RTA_DATA(destination), &address, sizeof(in_addr));
    // Total length is the aligned header plus route message, then the attribute: NLMSG_LENGTH(12)
    // = 28, plus RTA_SPACE(4) = 8, gives 36 bytes.
    request.Header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg)) + RTA_SPACE(sizeof(in_addr));
    if (::send(socket.Get(), &request, request.Header.nlmsg_len, 0) < 0)
        return std::nullopt;

    // Aligned for nlmsghdr so that the casts of the received bytes to message headers are valid.
    alignas(nlmsghdr) char buffer[8192];
    ssize_t got = 0;
    // A signal interrupting recv does not count as a failure; the receive is retried.
    do {
        got = ::recv(socket.Get(), buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    // Zero bytes, the one-second timeout or any other error all mean no route.
    if (got <= 0)
        return std::nullopt;
    int length = static_cast<int>(got);
    // Only the first message is inspected, because every branch of the loop body returns.
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, length);
         header = NLMSG_NEXT(header, length)) {
        if (header->nlmsg_type != RTM_NEWROUTE)
            return std::nullopt; // an error answer: no route (ENETUNREACH and the like)
        const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
        if (route->rtm_type != RTN_UNICAST)
            return std::nullopt; // local, broadcast, blackhole, unreachable ...
        TRoute result;
        // On-link until a gateway attribute shows that the address lies beyond a router.
        result.OnLink = true;
        // RTM_PAYLOAD gives the bytes of attributes that follow the rtmsg within this message.
        int attributesLength = static_cast<int>(RTM_PAYLOAD(header));
        for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, attributesLength);
             attribute = RTA_NEXT(attribute, attributesLength)) {
            // A route through a gateway, even one that also has RTA_OIF, counts as not on-link.
            if (attribute->rta_type == RTA_GATEWAY)
                result.OnLink = false;
            else if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(int))
                std::memcpy(&result.Interface, RTA_DATA(attribute), sizeof(int));
        }
        return result;
    }
    return std::nullopt;
}

// The address of the adapter that holds `address` as its own; none for loopback or when no
// adapter holds it. `own` tells whether it is an address of this computer at all.
std::optional<TMacAddress> OwnAdapterAddress(const in_addr& address, bool& own) {
    // Reset first, so a failing getifaddrs leaves the caller with own == false.
    own = false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::string adapter;
    // First pass finds the interface that holds the IPv4 address; a loopback match sets own but
    // leaves adapter empty, so the second pass is skipped and the result is none.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet->sin_addr.s_addr == address.s_addr) {
            own = true;
            if ((entry->ifa_flags & IFF_LOOPBACK) == 0)
                adapter = entry->ifa_name;
            break;
        }
    }
    std::optional<TMacAddress> mac;
    // Second pass looks for the AF_PACKET entry of that interface name, which carries the
    // link-layer address; the first such entry ends the search.
    for (const ifaddrs* entry = list; entry != nullptr && !adapter.empty();
         entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
            adapter != entry->ifa_name)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // Only 6-byte hardware addresses are taken; an interface with another length yields none
        // although own is true.
        if (link->sll_halen == 6) {
            TMacAddress bytes{};
            std::memcpy(bytes.data(), link->sll_addr, bytes.size());
            mac = bytes;
        }
        break;
    }
    ::freeifaddrs(list);
    return mac;
}

// Makes the kernel resolve an attached address: an empty datagram to the discard port waits in
// the kernel's queue until the neighbour answered (or did not).
void ProvokeResolution(const in_addr& address) {
    // Non-blocking, so the send neither waits for resolution nor blocks the caller; failures to
    // create or send are ignored.
    TUniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid())
        return;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Port 9 is the discard service; the payload only needs to exist, not to be received.
    target.sin_port = htons(9);
    target.sin_addr = address;
    ::sendto(socket.Get(), "", 0, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&target),
             sizeof target);
}

std::optional<TMacAddress> ParseMac(std::string_view text) {
    TMacAddress bytes{};
    // Exactly six hex pairs and five colons, as in "aa:bb:cc:dd:ee:ff" (17 characters).
    if (text.size() != 17)
        return std::nullopt;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Pair i starts at i*3 and its separator sits just before, e.g. for i = 2 the pair is at
        // 6..7 and the colon at 5.
        if (i > 0 && text[i * 3 - 1] != ':')
            return std::nullopt;
        unsigned value = 0;
        for (const char c : text.substr(i * 3, 2)) {
            // Each digit shifts in four bits: "3F" gives 3, then (3 << 4) | 15 = 63.
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        bytes[i] = static_cast<uint8_t>(value);
    }
    return bytes;
}

} // namespace

// Searches text in the /proc/net/arp layout for a complete entry whose address equals `address` as
// text; an empty `device` matches any interface.
std::optional<TMacAddress> FindArpEntry(std::string_view table, std::string_view address,
                                        std::string_view device) {
    constexpr unsigned kComplete = 0x2;   // ATF_COM: the neighbour answered
    // With no newline at all start is npos and the loop never runs, so the result is none.
    std::size_t start = table.find('\n'); // the first line names the columns
    while (start != std::string_view::npos && start < table.size()) {
        // Steps past the newline; a trailing newline yields one empty line, which has no fields
        // and is skipped.
        ++start;
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos)
            end = table.size();
        const std::string_view line = table.substr(start, end - start);
        start = end;
        // IP address, HW type, Flags, HW address, Mask, Device
        std::string_view fields[6];
        std::size_t count = 0;
        // Fields are split on runs of blanks and tabs, and at most six are kept.
        for (std::size_t pos = 0; pos < line.size() && count < 6;) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            std::size_t stop = pos;
            while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t')
                ++stop;
            if (stop > pos)
                fields[count++] = line.substr(pos, stop - pos);
            pos = stop;
        }
        if (count < 6 || fields[0] != address || (!device.empty() && fields[5] != device))
            continue;
        // Flags are hex text such as "0x2"; strtoul with base 16 accepts the 0x prefix, so "0x2"
        // passes the test below and "0x0" (incomplete) is skipped.
        const unsigned long flags = std::strtoul(std::string(fields[2]).c_str(), nullptr, 16);
        if ((flags & kComplete) == 0)
            continue;
        // An entry whose hardware address does not parse or equals a default TMacAddress is
        // skipped and the search goes on.
        if (auto mac = ParseMac(fields[3]); mac && *mac != TMacAddress{})
            return mac;
    }
    return std::nullopt;
}

std::string ResolveIPv4Address(const std::string& host) {
    // An empty host gives the same empty result as a failed look-up.
    if (host.empty())
        return {};
    addrinfo hints{};
    // IPv4 only; SOCK_STREAM limits getaddrinfo to one entry per address instead of one per socket
    // type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    std::string text;
    // Only the first result is used.
    if (found->ai_addr != nullptr && found->ai_addr->sa_family == AF_INET) {
        char dotted[INET_ADDRSTRLEN] = {};
        const auto* inet = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        if (::inet_ntop(AF_INET, &inet->sin_addr, dotted, sizeof dotted) != nullptr)
            text = dotted;
    }
    ::freeaddrinfo(found);
    return text;
}

std::optional<TMacAddress> NeighbourMacAddress(const std::string& address,
                                               std::chrono::milliseconds timeout) {
    in_addr target{};
    // Only dotted IPv4 text is accepted here; names have to go through ResolveIPv4Address first.
    if (::inet_pton(AF_INET, address.c_str(), &target) != 1)
        return std::nullopt;
    bool own = false;
    // An address of this computer is answered from its own interfaces and nothing is sent; a
    // loopback address gives none.
    if (auto mac = OwnAdapterAddress(target, own); own)
        return mac;
    // Only a neighbour has a MAC address to be known; nothing goes out for anything else.
    const std::optional<TRoute> route = RouteTo(target);
    // No route, or a route through a gateway, returns none before any datagram is sent.
    if (!route || !route->OnLink)
        return std::nullopt;
    char name[IF_NAMESIZE] = {};
    // If the index cannot be named, the empty device lets FindArpEntry match the address on any
    // interface.
    const std::string device =
        ::if_indextoname(static_cast<unsigned>(route->Interface), name) ? name : "";
    // The dotted form as the kernel writes it ("010.0.0.1" names the same address).
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &target, dotted, sizeof dotted);

    // Each call re-reads the whole table; a failed read counts as not found rather than as an
    // error.
    const auto lookUp = [&]() -> std::optional<TMacAddress> {
        std::string table;
        std::string error;
        if (ReadWholeFile("/proc/net/arp", kMaxArpTable, table, error) != TReadFileOutcome::Ok)
            return std::nullopt;
        return FindArpEntry(table, dotted, device);
    };
    // An entry already present returns at once, without provoking traffic.
    if (auto known = lookUp())
        return known;
    ProvokeResolution(target);
    // Only one datagram is sent; with a zero timeout the loop does not run and the result is none.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Sleeping before each read means the last read can fall up to one interval after the
        // deadline.
        std::this_thread::sleep_for(kPollInterval);
        if (auto answered = lookUp())
            return answered;
    }
    return std::nullopt;
}

} // namespace ostero::platform
