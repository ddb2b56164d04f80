// The staged information modules on this machine against the tools an administrator would open
// instead: lscpu, free -b, df -B1, ip -j, lsblk -J -b and systemctl. Each comparison runs where
// its tool is installed and says so where it is not.
#include "sources/InfoModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace ostero::sources;

namespace {

// A tool's standard output; nothing when it is not installed or fails.
std::string Output(const std::string& command) {
    // stderr goes to /dev/null so only standard output is captured. The unique_ptr with pclose as
    // its deleter closes the pipe on every return, and a popen that cannot start gives null and an
    // empty result.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"),
                                               pclose);
    if (!pipe)
        return {};
    std::string out;
    char buffer[4096];
    // The output is read in 4096-byte chunks until fread returns 0. Each chunk is appended by its
    // length n, so a short last chunk needs no terminator.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

bool Installed(const std::string& tool) {
    // `command -v` exits 0 only when the shell finds the tool, so this is true for executables,
    // builtins and functions alike.
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The text is split at '\n'. A last line without a newline is kept, empty text gives no lines, and
// a trailing '\r' stays for Trim to remove.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Leading spaces and tabs are cut, and trailing ones along with '\r' and '\n': "  4 \r" gives "4".
// A string of blanks only gives "", and whenever first is found, last is found at or after it.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// One root entry: groups and properties as the module gives them (Windows-1252).
struct TEntry {
    // As Value and Values read them, a Level below 10 marks a group title and any higher Level
    // marks a property of the nearest title above it.
    struct TLine {
        int Level;
        std::string Name, Value;
    };
    std::vector<TLine> Lines;

    // The value of `name` in the first group titled `group` (any group when empty).
    std::string Value(const std::string& name, const std::string& group = "") const {
        // inGroup starts true for an empty group, so properties before the first title also count.
        // Every title line resets it, and the first property named `name` in document order is
        // returned. An absent property and an empty value both give "".
        bool inGroup = group.empty();
        for (const TLine& l : Lines) {
            if (l.Level < 10)
                inGroup = group.empty() || l.Name == group;
            else if (inGroup && l.Name == name)
                return l.Value;
        }
        return {};
    }
    // All values of `name` below groups whose title satisfies `match`.
    template <typename Match>
    std::vector<std::string> Values(const std::string& name, Match match) const {
        std::vector<std::string> values;
        // Unlike Value, this starts outside every group, so properties that come before the first
        // title are never collected. Every matching group contributes, in document order.
        bool inGroup = false;
        for (const TLine& l : Lines) {
            if (l.Level < 10)
                inGroup = match(l.Name);
            else if (inGroup && l.Name == name)
                values.push_back(l.Value);
        }
        return values;
    }
    // Only title lines count here; a property that happens to carry the same name does not.
    bool HasGroup(const std::string& title) const {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const TLine& l) { return l.Level < 10 && l.Name == title; });
    }
};

// "476.9 GiB (512,110,190,592 bytes)" -> 512110190592; "0 bytes" -> 0.
uint64_t ExactBytes(const std::string& value) {
    // In "476.9 GiB (512,110,190,592 bytes)" the first pattern captures "512,110,190,592", which
    // becomes 512110190592 once the commas are gone. The second pattern covers a value that starts
    // with the count, such as "0 bytes".
    std::smatch m;
    if (std::regex_search(value, m, std::regex(R"(\(([0-9,]+) bytes\))")) ||
        std::regex_search(value, m, std::regex(R"(^([0-9,]+) bytes)"))) {
        std::string digits = m[1];
        digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
        // A count beyond 64 bits makes stoull throw std::out_of_range, and the test errors out.
        return std::stoull(digits);
    }
    // UINT64_MAX marks "no byte count found", and callers test for it. It never equals a real
    // figure from the tools.
    return UINT64_MAX;
}

class MachineComparison : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // OSTERO_SYSROOT is removed before any module is loaded, so a value left in the caller's
        // environment cannot reach the modules.
        unsetenv("OSTERO_SYSROOT");
        // OSTERO_STAGE_DIR must be set: std::string is built straight from getenv's result. The
        // modules are looked up in its Ostero subfolder.
        const std::string programFolder = std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/";
        // Both modules are loaded, read completely and unloaded once for the whole suite. Every
        // test then compares against this one snapshot, taken before the first tool runs.
        for (const char* name : {kHardwareModuleName, kSystemModuleName}) {
            TModuleHandle handle = LoadInfoModule(LocateInfoModule(name, programFolder), nullptr);
            // A fatal assertion here returns from SetUpTestSuite, so a module that does not load
            // leaves the shared map without its roots.
            ASSERT_NE(handle, nullptr) << name;
            const auto roots = EnumModuleRoots(handle, 0, nullptr);
            // r is the root's index in the enumeration and is passed back to EnumModuleSubs, so
            // the sub lists are fetched by position. Roots of the same name from the two modules
            // append to one entry.
            for (size_t r = 0; r < roots.size(); ++r) {
                TEntry& entry = Entries()[roots[r].Name];
                for (const auto& e : EnumModuleSubs(handle, static_cast<int32_t>(r), nullptr)) {
                    // Each line is split at its first '=': "Sockets=1" gives name "Sockets" and
                    // value "1", a value may hold further '=', and a line without '=' becomes a
                    // name with an empty value.
                    const size_t eq = e.Text.find('=');
                    entry.Lines.push_back({e.LevelOrType, e.Text.substr(0, eq),
                                           eq == std::string::npos ? "" : e.Text.substr(eq + 1)});
                }
            }
            UnloadInfoModule(handle, nullptr);
        }
    }
    // The map is a function-local static that SetUpTestSuite fills and every test then reads; the
    // tests never write to it.
    static std::map<std::string, TEntry>& Entries() {
        static std::map<std::string, TEntry> entries;
        return entries;
    }
    // operator[] inserts an empty TEntry for a root the modules did not give, so such a lookup
    // yields empty values and the comparison fails instead of the lookup throwing.
    static const TEntry& Entry(const std::string& root) { return Entries()[root]; }
};

// Vulnerability texts as lscpu rewrites the kernel's ("Mitigation; X", "STIBP disabled").
std::string Plain(std::string text) {
    // Colons and semicolons are removed on both sides, so "Mitigation; X" and "Mitigation: X"
    // compare equal. Spaces are kept, so only this punctuation may differ.
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    text.erase(std::remove(text.begin(), text.end(), ';'), text.end());
    return text;
}

TEST_F(MachineComparison, ProcessorsAsLscpuCountsThem) {
    if (!Installed("lscpu"))
        GTEST_SKIP() << "lscpu is not installed";
    std::map<std::string, std::string> lscpu;
    // LC_ALL=C keeps lscpu's labels in English, so keys such as "Socket(s)" match. Each line is
    // split at its first colon, so later colons stay in the value.
    for (const std::string& line : Lines(Output("LC_ALL=C lscpu"))) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            lscpu[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    const TEntry& cpus = Entry("Processors");
    // stoi throws when lscpu prints no "Socket(s)" line, because operator[] then yields "". Cores
    // are sockets times cores per socket: 2 × 8 gives "16".
    const int sockets = std::stoi(lscpu["Socket(s)"]);
    EXPECT_EQ(cpus.Value("Sockets", "Summary"), lscpu["Socket(s)"]);
    EXPECT_EQ(cpus.Value("Cores", "Summary"),
              std::to_string(sockets * std::stoi(lscpu["Core(s) per socket"])));
    EXPECT_EQ(cpus.Value("Threads per core", "Summary"), lscpu["Thread(s) per core"]);
    // The processors online: "0-3,6" counts five.
    int online = 0;
    std::istringstream list(lscpu["On-line CPU(s) list"]);
    // Each comma-separated piece is one processor or an inclusive range: "0-7,16-23" gives 8 + 8 =
    // 16.
    for (std::string range; std::getline(list, range, ',');) {
        const size_t dash = range.find('-');
        online += dash == std::string::npos
                      ? 1
                      : std::stoi(range.substr(dash + 1)) - std::stoi(range.substr(0, dash)) + 1;
    }
    EXPECT_EQ(cpus.Value("Threads", "Summary"), std::to_string(online));
    EXPECT_EQ(cpus.Value("Address sizes", "Summary"), lscpu["Address sizes"]);
    // NUMA nodes and caches are compared only where lscpu prints them. An empty string means the
    // key was missing and operator[] created it.
    if (!lscpu["NUMA node(s)"].empty()) {
        EXPECT_EQ(cpus.Value("NUMA nodes", "Summary"), lscpu["NUMA node(s)"]);
    }
    for (const char* cache : {"L1d", "L1i", "L2", "L3"}) {
        const std::string theirs = lscpu[std::string(cache) + " cache"];
        if (!theirs.empty()) {
            EXPECT_EQ(cpus.Value(std::string(cache) + " cache", "Summary"), theirs) << cache;
        }
    }
    int vulnerabilities = 0;
    // rfind(prefix, 0) == 0 is a starts-with test. substr(14) drops the 14 characters of
    // "Vulnerability ", so "Vulnerability Spectre v2" is looked up as "Spectre v2" in the module's
    // "Vulnerabilities" group.
    for (const auto& [key, value] : lscpu) {
        if (key.rfind("Vulnerability ", 0) != 0)
            continue;
        ++vulnerabilities;
        EXPECT_EQ(Plain(cpus.Value(key.substr(14), "Vulnerabilities")), Plain(value)) << key;
    }
    // This runs only when lscpu names a hypervisor. Its vendor word, followed by " virtual
    // machine", must appear somewhere in the module's Kind text.
    if (!lscpu["Hypervisor vendor"].empty()) {
        const std::string kind = Entry("Mainboard and BIOS").Value("Kind", "Virtualization");
        EXPECT_NE(kind.find(lscpu["Hypervisor vendor"] + " virtual machine"), std::string::npos)
            << kind;
    }
}

TEST_F(MachineComparison, MemoryAsFreeCountsIt) {
    if (!Installed("free"))
        GTEST_SKIP() << "free is not installed";
    const TEntry& memory = Entry("Memory");
    // With -b, free prints bytes. Each row is read as its label and first number, which is the
    // total column. The header row starts with "total", and the number fails to read, so it
    // matches neither label.
    for (const std::string& line : Lines(Output("LC_ALL=C free -b"))) {
        std::istringstream fields(line);
        std::string label;
        uint64_t total = 0;
        fields >> label >> total;
        if (label == "Mem:") {
            EXPECT_EQ(ExactBytes(memory.Value("Usable", "Main memory")), total);
        } else if (label == "Swap:") {
            EXPECT_EQ(ExactBytes(memory.Value("Swap total", "Main memory")), total);
        }
    }
}

TEST_F(MachineComparison, FileSystemsAsDfCountsThem) {
    if (!Installed("df"))
        GTEST_SKIP() << "df is not installed";
    const TEntry& fileSystems = Entry("File systems");
    int compared = 0;
    // --output fixes the column order. The header row and any mount point containing a space fail
    // the five-field read and are skipped.
    for (const std::string& line :
         Lines(Output("LC_ALL=C df -B1 --output=target,size,used,avail,pcent"))) {
        std::istringstream fields(line);
        std::string target, percent;
        uint64_t size = 0, used = 0, available = 0;
        if (!(fields >> target >> size >> used >> available >> percent) || target == "Mounted")
            continue;
        // Only mount points that the module lists as a group title are compared.
        if (!fileSystems.HasGroup(target))
            continue;
        const std::string ours = fileSystems.Value("Size", target);
        // A Size with no byte count (UINT64_MAX) means the module did not measure this file
        // system.
        if (ours.empty() || ExactBytes(ours) == UINT64_MAX)
            continue; // not measured: network file systems
        SCOPED_TRACE(target);
        ++compared;
        EXPECT_EQ(ExactBytes(ours), size);
        // Others write meanwhile: the figures of two looks agree within a small margin.
        const double margin = std::max(64.0 * 1024 * 1024, 0.01 * static_cast<double>(size));
        EXPECT_NEAR(static_cast<double>(ExactBytes(fileSystems.Value("Used", target))),
                    static_cast<double>(used), margin);
        EXPECT_NEAR(static_cast<double>(ExactBytes(fileSystems.Value("Available", target))),
                    static_cast<double>(available), margin);
        EXPECT_NEAR(static_cast<double>(ExactBytes(fileSystems.Value("Reserved for root", target))),
                    static_cast<double>(size - used - available), margin);
        const std::string use = fileSystems.Value("Use", target);
        // df prints "-" when it has no percentage. stoi reads the leading digits, so "42%" is 42,
        // and the margin of 1 absorbs different rounding.
        if (percent != "-") {
            EXPECT_NEAR(std::stoi(use), std::stoi(percent), 1) << use;
        }
    }
    // At least one file system must be measured by both sides, or the test would pass having
    // checked nothing.
    EXPECT_GT(compared, 0) << "no file system measured by both";
}

TEST_F(MachineComparison, AddressesAndRoutesAsIpShowsThem) {
    if (!Installed("ip"))
        GTEST_SKIP() << "ip is not installed";
    const TEntry& network = Entry("Network configuration");
    // With allow_exceptions false, empty or invalid output parses to a discarded value instead of
    // throwing, for example from an ip that does not know -j.
    const auto addresses = nlohmann::json::parse(Output("ip -j addr"), nullptr, false);
    ASSERT_FALSE(addresses.is_discarded());
    for (const auto& link : addresses) {
        const std::string name = link.value("ifname", "");
        // Loopback addresses are not compared.
        if (name == "lo")
            continue;
        for (const auto& address : link.value("addr_info", nlohmann::json::array())) {
            const bool v6 = address.value("family", "") == "inet6";
            std::string expected =
                address.value("local", "") + "/" + std::to_string(address.value("prefixlen", 0));
            if (!v6 && address.contains("broadcast"))
                expected += ", broadcast " + address.value("broadcast", "");
            const auto values =
                network.Values(name + (v6 ? " IPv6" : " IPv4"),
                               [](const std::string& group) { return group == "Addresses"; });
            EXPECT_TRUE(
                std::any_of(values.begin(), values.end(),
                            [&](const std::string& v) { return v.rfind(expected, 0) == 0; }))
                << name << " " << expected;
        }
    }
    // Each family is checked separately. One whose listing does not parse, such as an IPv6 table
    // that is unavailable, is skipped.
    for (const auto& [command, family] :
         {std::pair{"ip -j route", "IPv4"}, std::pair{"ip -j -6 route", "IPv6"}}) {
        const auto routes = nlohmann::json::parse(Output(command), nullptr, false);
        if (routes.is_discarded())
            continue;
        for (const auto& route : routes) {
            // Only default routes that have a gateway are compared.
            if (route.value("dst", "") != "default" || !route.contains("gateway"))
                continue;
            const std::string name = std::string("Default route (") + family + ")";
            const auto values =
                network.Values(name, [](const std::string& g) { return g == "Routes"; });
            // If the module names a default route per device, for example "Default route (IPv4) on
            // eth0", those values are searched. Otherwise the unqualified name is used. A matching
            // value must start with "via <gateway> on <device>".
            auto more = network.Values(name + " on " + route.value("dev", ""),
                                       [](const std::string& g) { return g == "Routes"; });
            bool found = false;
            for (const auto& v : more.empty() ? values : more)
                found |=
                    v.rfind("via " + route.value("gateway", "") + " on " + route.value("dev", ""),
                            0) == 0;
            EXPECT_TRUE(found) << name << " via " << route.value("gateway", "");
        }
    }
}

TEST_F(MachineComparison, DisksAsLsblkShowsThem) {
    if (!Installed("lsblk"))
        GTEST_SKIP() << "lsblk is not installed";
    // -b gives sizes in bytes. MOUNTPOINTS comes as an array per device, and lsblk puts null into
    // it for a device that is not mounted.
    const auto tree =
        nlohmann::json::parse(Output("lsblk -J -b -o NAME,TYPE,SIZE,MOUNTPOINTS"), nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    const TEntry& disks = Entry("Disks");
    int compared = 0;
    // A lambda cannot name itself, so it takes itself as `self` and passes that on to recurse into
    // children.
    auto check = [&](const nlohmann::json& device, auto&& self) -> void {
        const std::string name = device.value("name", "");
        const std::string type = device.value("type", "");
        // Only disks and partitions are compared. Other types, such as loop or lvm devices, are
        // only walked for their children.
        if (type == "disk" || type == "part") {
            SCOPED_TRACE(name);
            ++compared;
            // A group belongs to the device if its title is the name, "Partition <name>", starts
            // with "<name> (" or ends with "(<name>)". For sda1, "Data (sda1)" qualifies. The size
            // test keeps the compare offset in range and requires some text before the
            // parentheses.
            const auto named = [&](const std::string& group) {
                return group == name || group == "Partition " + name ||
                       group.rfind(name + " (", 0) == 0 ||
                       (group.size() > name.size() + 2 &&
                        group.compare(group.size() - name.size() - 2, std::string::npos,
                                      "(" + name + ")") == 0);
            };
            const auto sizes = disks.Values("Size", named);
            // Exactly one Size must match, so a name that fits two groups fails. The fatal
            // assertion returns from this call of the lambda, and that device's children are then
            // not visited.
            ASSERT_EQ(sizes.size(), 1u);
            EXPECT_EQ(ExactBytes(sizes[0]), device.value("size", uint64_t{0})) << sizes[0];
            const auto mounted = disks.Values("Mounted at", named);
            for (const auto& point : device.value("mountpoints", nlohmann::json::array())) {
                // Null entries for devices that are not mounted are skipped.
                if (!point.is_string())
                    continue;
                // "[SWAP]" is lsblk's marker for swap. The module must then say what the device is
                // used as instead of where it is mounted.
                if (point == "[SWAP]") {
                    EXPECT_FALSE(disks.Values("Used as", named).empty());
                    continue;
                }
                // Only the first "Mounted at" value is searched, as a substring, so it may list
                // several mount points.
                EXPECT_TRUE(!mounted.empty() &&
                            mounted[0].find(point.get<std::string>()) != std::string::npos)
                    << point;
            }
        }
        for (const auto& child : device.value("children", nlohmann::json::array()))
            self(child, self);
    };
    for (const auto& device : tree.value("blockdevices", nlohmann::json::array()))
        check(device, check);
    EXPECT_GT(compared, 0);
}

// systemd's own words for each unit file, as systemctl reads them from the files (it needs no
// running systemd for that); aliases are named with their unit, not listed as units.
TEST_F(MachineComparison, ServicesAsSystemctlStatesThem) {
    if (!Installed("systemctl"))
        GTEST_SKIP() << "systemctl is not installed";
    const std::string listing =
        Output("systemctl --root=/ list-unit-files --type=service --no-legend --no-pager");
    if (listing.empty())
        GTEST_SKIP() << "systemctl lists no unit files here";
    const TEntry& services = Entry("Services");
    // "..., also called a, b": the aliases each unit is named with.
    std::set<std::string> aliases;
    // Every property of the entry is scanned, whatever its group. 12 is the length of "also called
    // ", and the rest is split at commas and trimmed, so "enabled, also called sshd" yields
    // {"sshd"}.
    for (const auto& l : services.Lines) {
        const size_t at = l.Value.find("also called ");
        if (at == std::string::npos)
            continue;
        std::istringstream names(l.Value.substr(at + 12));
        for (std::string alias; std::getline(names, alias, ',');)
            aliases.insert(Trim(alias));
    }
    int compared = 0;
    for (const std::string& line : Lines(listing)) {
        std::istringstream fields(line);
        std::string unit, state;
        fields >> unit >> state;
        // Only names that end in ".service" and are longer than the 8-character suffix count. The
        // suffix is then cut off to give the property name.
        if (unit.size() <= 8 || unit.compare(unit.size() - 8, 8, ".service") != 0)
            continue;
        const std::string name = unit.substr(0, unit.size() - 8);
        SCOPED_TRACE(unit);
        ++compared;
        const std::string value = services.Value(name, "Services");
        // An alias must have no property of its own and must appear in some unit's "also called"
        // list.
        if (state == "alias") {
            EXPECT_TRUE(value.empty()) << value;
            EXPECT_TRUE(aliases.count(name)) << name << " is named with the unit it stands for";
        } else {
            // The state is the value up to the first space or comma: "enabled, also called sshd"
            // gives "enabled". An empty value gives "" and fails.
            EXPECT_EQ(value.substr(0, value.find_first_of(" ,")), state) << value;
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
