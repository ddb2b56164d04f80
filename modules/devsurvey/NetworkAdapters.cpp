// Network adapters: kind, driver and its version, the PCI address, MAC address, link state,
// speed and duplex as the kernel reports them, and the packet, error and drop counters.
#include "DevSurveyEntries.h"

#include <map>

namespace ostero::modules {

namespace {

// What a virtual interface is, from what the kernel shows of it.
std::string VirtualKind(const std::string& dir) {
    if (PathExists(dir + "/bridge"))
        return "bridge";
    if (PathExists(dir + "/bonding"))
        return "bond";
    if (PathExists(dir + "/tun_flags"))
        return "tunnel (tun/tap)";
    for (const std::string& line : SplitLines(ReadText(dir + "/uevent", 4096)))
        if (StartsWith(line, "DEVTYPE="))
            return line.substr(8);
    return "virtual";
}

// ethtool's "version": the driver module's own version, else that of the kernel it came with.
std::string DriverVersion(const std::string& module) {
    const std::string own = ReadValue("/sys/module/" + module + "/version");
    if (!own.empty())
        return own;
    if (PathExists("/sys/module/" + module))
        return ReadValue("/proc/sys/kernel/osrelease");
    return {};
}

// "1.0 GiB (12,345 packets, 0 errors, 3 dropped)".
std::string TrafficText(const std::string& stats, const char* direction) {
    const std::string prefix = stats + "/" + direction;
    return FormatBytes(ToNumber(ReadValue(prefix + "_bytes"))) + " (" +
           FormatCount(ToNumber(ReadValue(prefix + "_packets"))) + " packets, " +
           FormatCount(ToNumber(ReadValue(prefix + "_errors"))) + " errors, " +
           FormatCount(ToNumber(ReadValue(prefix + "_dropped"))) + " dropped)";
}

} // namespace

void FillNetwork(TSubList& list) {
    int count = 0;
    for (const std::string& name : ListFolder("/sys/class/net")) {
        const std::string dir = "/sys/class/net/" + name;
        if (ReadValue(dir + "/type") == "772")
            continue; // loopback
        ++count;
        const bool wireless = PathExists(dir + "/wireless") || PathExists(dir + "/phy80211");
        const bool physical = PathExists(dir + "/device");
        list.Group(0, wireless ? icWireless : icPciNetwork, name);
        list.Property("Kind", wireless   ? std::string("wireless")
                              : physical ? std::string("wired")
                                         : VirtualKind(dir));
        const std::string driver = LinkName(dir + "/device/driver");
        if (!driver.empty()) {
            const std::string module = LinkName(dir + "/device/driver/module");
            const std::string version = DriverVersion(module.empty() ? driver : module);
            list.Property("Driver", driver + (version.empty() ? "" : ", version " + version));
        }
        if (physical) {
            const std::string pci = PciAddressOf(dir + "/device");
            list.PropertyIf("PCI address", pci);
        }
        const std::string mac = ReadValue(dir + "/address");
        list.PropertyIf("MAC address", mac, 0, nfPrivate);
        const std::string state = ReadValue(dir + "/operstate");
        list.Property("State", state, 0,
                      nfVolatile | (physical && state == "down" ? nfHighlight : 0));
        // The kernel refuses to read the carrier of an interface that is down: no link then.
        list.Property("Link detected", ReadValue(dir + "/carrier") == "1" ? "yes" : "no", 0,
                      nfVolatile);
        if (physical) {
            // "-1" and "unknown" are the kernel's own words for a speed it does not know; an
            // interface that is down refuses to say.
            const std::string speed = ReadValue(dir + "/speed");
            const uint64_t mbits = ToNumber(speed);
            list.Property("Speed",
                          mbits == 0 || mbits == 0xFFFFFFFF ? std::string("unknown")
                                                            : FormatCount(mbits) + " Mbit/s",
                          0, nfVolatile);
            const std::string duplex = ReadValue(dir + "/duplex");
            list.Property("Duplex", duplex.empty() ? std::string("unknown") : duplex, 0,
                          nfVolatile);
        }
        list.Property("MTU", ReadValue(dir + "/mtu"));
        const std::string stats = dir + "/statistics";
        list.Property("Received", TrafficText(stats, "rx"), 0, nfVolatile);
        list.Property("Sent", TrafficText(stats, "tx"), 0, nfVolatile);
        const uint64_t errors =
            ToNumber(ReadValue(stats + "/rx_errors")) + ToNumber(ReadValue(stats + "/tx_errors"));
        if (errors > 0)
            list.Property("Errors", FormatCount(errors), icWarning, nfVolatile | nfHighlight);
    }
    if (count == 0)
        list.Note("No network adapters found", icInfo);
}

} // namespace ostero::modules
