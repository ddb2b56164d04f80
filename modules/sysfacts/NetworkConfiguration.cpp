// Network configuration: each interface's addresses with their prefixes (and IPv4 broadcast),
// the IPv4 and IPv6 routes in CIDR form with the default routes, name resolution.
#include "SysFactsEntries.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <bit>
#include <optional>

namespace ostero::modules {

namespace {

// One row of the Addresses group. Prefix is a length in bits; Broadcast is empty for IPv6 and
// wherever none is known.
struct TAddress {
    std::string Interface;
    bool IPv6 = false;
    std::string Text; // "192.168.0.23"
    unsigned Prefix = 0;
    std::string Broadcast;
    std::string Notes; // "link", "temporary", ...
};

// Takes the address as its four bytes in memory, in network order, the way s_addr holds it.
std::string IPv4Text(uint32_t networkOrder) {
    in_addr address{};
    address.s_addr = networkOrder;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

// An address of the kernel's tables, written in hexadecimal in the host's byte order.
uint32_t TableIPv4(const std::string& hex) {
    // Example: "0100A8C0" on a little-endian machine parses to 0x0100A8C0, whose bytes in memory
    // are C0 A8 00 01, that is 192.168.0.1. The result therefore serves directly as network order.
    return static_cast<uint32_t>(ToNumber(hex, 16));
}

std::optional<uint32_t> ParseIPv4(const std::string& text) {
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return address.s_addr;
}

unsigned PrefixOfMask(uint32_t networkOrderMask) {
    return static_cast<unsigned>(std::popcount(networkOrderMask));
}

// 32 hexadecimal digits of /proc/net/if_inet6 and /proc/net/ipv6_route, in the usual form.
std::string IPv6Text(const std::string& hex) {
    // Any other length gives an empty text, which callers treat as no address.
    if (hex.size() != 32)
        return {};
    in6_addr address{};
    for (size_t i = 0; i < 16; ++i)
        address.s6_addr[i] = static_cast<uint8_t>(ToNumber(hex.substr(i * 2, 2), 16));
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &address, text, sizeof(text));
    return text;
}

struct TRoute4 {
    std::string Interface;
    uint32_t Destination = 0, Gateway = 0, Mask = 0;
    uint64_t Flags = 0, Metric = 0;
};

std::vector<TRoute4> ReadRoutes4() {
    std::vector<TRoute4> routes;
    for (const std::string& line : SplitLines(ReadText("/proc/net/route", 1 << 20))) {
        const std::vector<std::string> f = SplitWords(line);
        // The columns are interface, destination, gateway, flags, reference count, use, metric and
        // mask; the header line names them and is skipped.
        if (f.size() < 8 || f[0] == "Iface")
            continue;
        routes.push_back({f[0], TableIPv4(f[1]), TableIPv4(f[2]), TableIPv4(f[7]),
                          ToNumber(f[3], 16), ToNumber(f[6])});
    }
    return routes;
}

// The IPv4 addresses of a recorded machine: the local addresses and broadcasts of the kernel's
// routing trie, each given the interface and prefix of the network route that holds it.
std::vector<TAddress> RecordedIPv4(const std::vector<TRoute4>& routes) {
    std::vector<uint32_t> locals, broadcasts;
    std::string last;
    // The trie prints an address line "|-- a.b.c.d" followed by lines such as "/32 host LOCAL";
    // last keeps the most recent address for those lines.
    for (const std::string& line : SplitLines(ReadText("/proc/net/fib_trie", 4 << 20))) {
        const std::string t = Trim(line);
        if (StartsWith(t, "|-- ")) {
            last = t.substr(4);
            continue;
        }
        const auto address = ParseIPv4(last);
        // Lines before the first address, and prefix lines other than /32, are skipped.
        if (!address || !StartsWith(t, "/32 "))
            continue;
        // An address listed more than once is kept only once.
        auto& into = t.ends_with(" LOCAL") ? locals : broadcasts;
        if ((t.ends_with(" LOCAL") || t.ends_with(" BROADCAST")) &&
            std::find(into.begin(), into.end(), *address) == into.end())
            into.push_back(*address);
    }
    std::vector<TAddress> addresses;
    for (uint32_t local : locals) {
        const TRoute4* best = nullptr;
        for (const TRoute4& r : routes)
            if ((r.Flags & 0x2) == 0 && (local & r.Mask) == r.Destination && r.Mask != 0 &&
                (!best || PrefixOfMask(r.Mask) > PrefixOfMask(best->Mask)))
                best = &r;
        if (!best)
            continue; // loopback, or an address without a route of its network
        TAddress a{best->Interface, false, IPv4Text(local), PrefixOfMask(best->Mask), "", ""};
        for (uint32_t b : broadcasts)
            if ((b & best->Mask) == best->Destination && b != best->Destination)
                a.Broadcast = IPv4Text(b);
        addresses.push_back(a);
    }
    return addresses;
}

// The running machine's IPv4 addresses as the kernel keeps them (through netlink).
std::vector<TAddress> LiveIPv4() {
    std::vector<TAddress> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries without an address and loopback interfaces are skipped, which matches the
        // recorded path, where loopback finds no route.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        TAddress address;
        address.Interface = a->ifa_name;
        address.Text = IPv4Text(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        if (a->ifa_netmask)
            address.Prefix =
                PrefixOfMask(reinterpret_cast<sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
        if ((a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr)
            address.Broadcast =
                IPv4Text(reinterpret_cast<sockaddr_in*>(a->ifa_broadaddr)->sin_addr.s_addr);
        addresses.push_back(address);
    }
    ::freeifaddrs(list);
    return addresses;
}

// "fe80000000000000020c29fffe123456 02 40 20 80     eth0": address, index, prefix, scope, flags.
std::vector<TAddress> IPv6Addresses() {
    std::vector<TAddress> addresses;
    for (const std::string& line : SplitLines(ReadText("/proc/net/if_inet6", 1 << 20))) {
        const std::vector<std::string> f = SplitWords(line);
        // Needs all six columns; loopback is skipped.
        if (f.size() < 6 || f[5] == "lo")
            continue;
        TAddress a;
        a.Interface = f[5];
        a.IPv6 = true;
        a.Text = IPv6Text(f[0]);
        // The prefix column is hexadecimal: "40" is 64.
        a.Prefix = static_cast<unsigned>(ToNumber(f[2], 16));
        const uint64_t scope = ToNumber(f[3], 16), flags = ToNumber(f[4], 16);
        std::vector<std::string> notes;
        // The kernel's scope values: 0x20 link, 0x40 site, 0 global; any other value is shown as
        // host.
        notes.push_back(scope == 0x20   ? "link"
                        : scope == 0x40 ? "site"
                        : scope == 0    ? "global"
                                        : "host");
        static const std::pair<uint64_t, const char*> kFlags[] = {{0x01, "temporary"},
                                                                  {0x08, "duplicate address"},
                                                                  {0x20, "deprecated"},
                                                                  {0x40, "tentative"}};
        for (const auto& [bit, name] : kFlags)
            if (flags & bit)
                notes.push_back(name);
        for (const std::string& note : notes)
            a.Notes += (a.Notes.empty() ? "" : ", ") + note;
        // An unparsable address is dropped only after its notes are built.
        if (!a.Text.empty())
            addresses.push_back(a);
    }
    return addresses;
}

struct TRouteLine {
    std::string Destination; // "default" or CIDR
    std::string Interface;
    std::string Value;
};

// The routes of the main table as "ip route" shows them.
std::vector<TRouteLine> RouteLines4(const std::vector<TRoute4>& routes) {
    std::vector<TRouteLine> lines;
    for (const TRoute4& r : routes) {
        // Flag 0x1 means up and 0x2 means a gateway; 0x200 (reject) replaces "via" or "direct" but
        // keeps the interface and metric.
        if ((r.Flags & 0x1) == 0)
            continue; // not up
        const bool isDefault = r.Destination == 0 && r.Mask == 0;
        std::string value = (r.Flags & 0x2) ? "via " + IPv4Text(r.Gateway) : std::string("direct");
        if (r.Flags & 0x200)
            value = "unreachable";
        value += " on " + r.Interface;
        if (r.Metric != 0)
            value += ", metric " + std::to_string(r.Metric);
        lines.push_back({isDefault
                             ? "default"
                             : IPv4Text(r.Destination) + "/" + std::to_string(PrefixOfMask(r.Mask)),
                         r.Interface, value});
    }
    return lines;
}

std::vector<TRouteLine> RouteLines6() {
    // Flags of include/uapi/linux/ipv6_route.h and route.h.
    constexpr uint64_t kUp = 0x1, kGateway = 0x2, kReject = 0x200, kAnycast = 0x00100000,
                       kCache = 0x01000000, kLocal = 0x80000000;
    std::vector<TRouteLine> lines;
    for (const std::string& line : SplitLines(ReadText("/proc/net/ipv6_route", 4 << 20))) {
        const std::vector<std::string> f = SplitWords(line);
        // The columns are destination, prefix, source, source prefix, next hop, metric, reference
        // count, use, flags and interface; shorter lines are skipped.
        if (f.size() < 10)
            continue;
        const uint64_t flags = ToNumber(f[8], 16);
        const std::string destination = IPv6Text(f[0]);
        // Hexadecimal like the other columns, so "40" is /64 and "00" is the default route.
        const unsigned prefix = static_cast<unsigned>(ToNumber(f[1], 16));
        // The local table, cached and anycast routes, multicast and the kernel's "unreachable"
        // fallbacks on the loopback interface are no part of the machine's configured routes.
        if ((flags & kUp) == 0 || (flags & (kLocal | kCache | kAnycast)) ||
            StartsWith(f[0], "ff") || ((flags & kReject) && f[9] == "lo") || destination.empty())
            continue;
        std::string value = (flags & kGateway) ? "via " + IPv6Text(f[4]) : std::string("direct");
        value += " on " + f[9];
        const uint64_t metric = ToNumber(f[5], 16);
        if (metric != 0)
            value += ", metric " + std::to_string(metric);
        lines.push_back(
            {prefix == 0 ? "default" : destination + "/" + std::to_string(prefix), f[9], value});
    }
    return lines;
}

// Default routes are named by family; where there are several, by their interface too.
void AddRoutes(TSubList& list, const std::vector<TRouteLine>& lines, const char* family) {
    // Counted within one family, since AddRoutes is called once for IPv4 and once for IPv6.
    // Example: defaults on eth0 and wlan0 give "Default route (IPv4) on eth0" and "Default route
    // (IPv4) on wlan0", while a single default is just "Default route (IPv4)".
    const auto defaults = std::count_if(
        lines.begin(), lines.end(), [](const TRouteLine& l) { return l.Destination == "default"; });
    for (const TRouteLine& l : lines) {
        std::string name = l.Destination;
        if (l.Destination == "default")
            name = std::string("Default route (") + family + ")" +
                   (defaults > 1 ? " on " + l.Interface : std::string());
        list.Property(name, l.Value, 0, nfPrivate);
    }
}

} // namespace

void FillNetworkConfiguration(TSubList& list) {
    const std::vector<TRoute4> routes = ReadRoutes4();
    // A recorded machine has no interfaces to ask, so its IPv4 addresses are derived from the
    // saved routing files; IPv6 always comes from /proc/net/if_inet6.
    std::vector<TAddress> addresses = ReadingLiveSystem() ? LiveIPv4() : RecordedIPv4(routes);
    for (TAddress& a : IPv6Addresses())
        addresses.push_back(std::move(a));
    // By interface, IPv4 before IPv6, in the kernel's order within each.
    std::stable_sort(addresses.begin(), addresses.end(), [](const TAddress& a, const TAddress& b) {
        // false sorts before true, so each interface's IPv4 rows come before its IPv6 rows, and
        // stable_sort keeps the kernel's order within each.
        return a.Interface != b.Interface ? a.Interface < b.Interface : a.IPv6 < b.IPv6;
    });
    list.Group(0, icPciNetwork, "Addresses");
    for (const TAddress& a : addresses) {
        std::string value = a.Text + "/" + std::to_string(a.Prefix);
        if (!a.Broadcast.empty())
            value += ", broadcast " + a.Broadcast;
        if (!a.Notes.empty())
            value += " (" + a.Notes + ")";
        list.Property(a.Interface + (a.IPv6 ? " IPv6" : " IPv4"), value, 0, nfPrivate | nfVolatile);
    }
    // Loopback addresses are never collected, so this note covers a machine with loopback only, or
    // with nothing at all.
    if (addresses.empty())
        list.Note("No addresses besides the loopback interface's", icInfo, nfHighlight);

    list.Group(0, icSetting, "Routes");
    const auto lines4 = RouteLines4(routes);
    const auto lines6 = RouteLines6();
    AddRoutes(list, lines4, "IPv4");
    AddRoutes(list, lines6, "IPv6");
    if (lines4.empty() && lines6.empty())
        list.Note("No routes", icInfo, nfHighlight);
    else if (std::none_of(lines4.begin(), lines4.end(),
                          [](const TRouteLine& l) { return l.Destination == "default"; }) &&
             std::none_of(lines6.begin(), lines6.end(),
                          [](const TRouteLine& l) { return l.Destination == "default"; }))
        list.Note("No default route: only the networks above are reached", icInfo, nfHighlight);

    list.Group(0, icSetting, "Name resolution");
    int servers = 0;
    for (const std::string& line : SplitLines(ReadText("/etc/resolv.conf", 65536))) {
        const std::string t = Trim(line);
        if (StartsWith(t, "nameserver")) {
            // "nameserver" is 10 characters, so the rest of the line is the address; servers are
            // numbered from 1 in file order.
            list.Property("DNS server " + std::to_string(++servers), Trim(t.substr(10)), 0,
                          nfPrivate);
        } else if (StartsWith(t, "search") || StartsWith(t, "domain")) {
            // "search" and "domain" are both 6 characters long, and a later line of either kind
            // sets the same property again.
            list.Property("Search domains", Trim(t.substr(6)), 0, nfPrivate);
        }
    }
    if (servers == 0)
        list.Note("No DNS server configured (/etc/resolv.conf)", icInfo, nfHighlight);
    const std::string hostName = ReadValue("/etc/hostname");
    if (!hostName.empty())
        list.Property("Host name", hostName, 0, nfPrivate);
}

} // namespace ostero::modules
