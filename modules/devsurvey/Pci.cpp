// PCI devices: by class, each with its names (pci.ids, subsystem included), the bound driver
// and the function driver behind it (virtio_blk behind virtio-pci), interrupts, memory and I/O
// ranges, capabilities and the PCI Express link; then the bus tree.
#include "DevSurveyEntries.h"
#include "DeviceNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace ostero::modules {

namespace {

uint16_t PciIcon(uint8_t classCode, uint8_t subclass) {
    switch (classCode) {
    case 0x01:
        return icPciStorage;
    case 0x02:
        return icPciNetwork;
    case 0x03:
        return icPciDisplay;
    case 0x04:
        return icPciMultimedia;
    case 0x06:
        return icPciBridge;
    case 0x0C:
        return subclass == 0x03 ? icPciUsb : icPciDevice;
    case 0x0D:
        return icWireless;
    default:
        return icPciDevice;
    }
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(value));
    return text;
}

// "24 (MSI-X, 5 vectors)", "16 (legacy)": the interrupt line and the message interrupts.
std::string InterruptText(const std::string& dir) {
    const std::string irq = ReadValue(dir + "/irq");
    const auto vectors = ListFolder(dir + "/msi_irqs");
    if (vectors.empty())
        return irq.empty() || irq == "0" ? std::string() : irq + " (legacy)";
    const std::string kind =
        ReadValue(dir + "/msi_irqs/" + vectors.front()) == "msix" ? "MSI-X" : "MSI";
    return vectors.front() + " (" + kind + ", " + std::to_string(vectors.size()) +
           (vectors.size() == 1 ? " vector)" : " vectors)");
}

// The device's address ranges: six base address registers, the expansion ROM, and a bridge's
// windows, each "start end flags" in hexadecimal.
void AddRanges(TSubList& list, const std::string& dir) {
    // Flags of include/linux/ioport.h.
    constexpr uint64_t kIo = 0x100, kMem = 0x200, kPrefetch = 0x2000, kMem64 = 0x00100000,
                       kDisabled = 0x10000000;
    const auto lines = SplitLines(ReadText(dir + "/resource", 4096));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = SplitWords(lines[i]);
        if (f.size() < 3)
            continue;
        const uint64_t start = ToNumber(f[0], 16), end = ToNumber(f[1], 16),
                       flags = ToNumber(f[2], 16);
        if (end == 0 || end < start || (flags & kDisabled) || !(flags & (kIo | kMem)))
            continue;
        const bool io = flags & kIo;
        std::string name = i == 6  ? "Expansion ROM"
                           : i > 6 ? (io ? "I/O window" : "Memory window")
                           : io    ? "I/O ports"
                                   : "Memory range";
        std::string value = Hex(start) + "-" + Hex(end) + " (" + FormatBytes(end - start + 1);
        if (!io && (flags & kMem64))
            value += ", 64-bit";
        if (!io && (flags & kPrefetch))
            value += ", prefetchable";
        list.Property(name, value + ")");
    }
}

const char* CapabilityName(uint8_t id) {
    switch (id) {
    case 0x01:
        return "Power Management";
    case 0x02:
        return "AGP";
    case 0x03:
        return "Vital Product Data";
    case 0x04:
        return "Slot Identification";
    case 0x05:
        return "MSI";
    case 0x06:
        return "CompactPCI Hot Swap";
    case 0x07:
        return "PCI-X";
    case 0x08:
        return "HyperTransport";
    case 0x09:
        return "Vendor Specific";
    case 0x0A:
        return "Debug Port";
    case 0x0C:
        return "Hot Plug";
    case 0x0D:
        return "Bridge Subsystem Vendor";
    case 0x0E:
        return "AGP 8x";
    case 0x0F:
        return "Secure Device";
    case 0x10:
        return "PCI Express";
    case 0x11:
        return "MSI-X";
    case 0x12:
        return "SATA";
    case 0x13:
        return "Advanced Features";
    case 0x14:
        return "Enhanced Allocation";
    default:
        return nullptr;
    }
}

const char* ExtendedCapabilityName(uint16_t id) {
    static const std::map<uint16_t, const char*> kNames = {
        {0x01, "Advanced Error Reporting"},
        {0x02, "Virtual Channel"},
        {0x03, "Device Serial Number"},
        {0x04, "Power Budgeting"},
        {0x05, "Root Complex Link Declaration"},
        {0x06, "Root Complex Internal Link Control"},
        {0x07, "Root Complex Event Collector"},
        {0x08, "Multi-Function Virtual Channel"},
        {0x09, "Virtual Channel"},
        {0x0A, "Root Complex Register Block"},
        {0x11, "Multi-Root I/O Virtualization"},
        {0x12, "Multicast"},
        {0x16, "Dynamic Power Allocation"},
        {0x1D, "Downstream Port Containment"},
        {0x2E, "Data Object Exchange"},
        {0x0B, "Vendor Specific"},
        {0x0D, "Access Control Services"},
        {0x0E, "Alternative Routing-ID"},
        {0x0F, "Address Translation Services"},
        {0x10, "SR-IOV"},
        {0x13, "Page Request"},
        {0x15, "Resizable BAR"},
        {0x17, "TLP Processing Hints"},
        {0x18, "Latency Tolerance Reporting"},
        {0x19, "Secondary PCI Express"},
        {0x1B, "PASID"},
        {0x1E, "L1 PM Substates"},
        {0x1F, "Precision Time Measurement"},
        {0x23, "Designated Vendor Specific"},
        {0x25, "Data Link Feature"},
        {0x26, "Physical Layer 16 GT/s"},
        {0x27, "Lane Margining"},
        {0x2A, "Physical Layer 32 GT/s"},
    };
    const auto it = kNames.find(id);
    return it == kNames.end() ? nullptr : it->second;
}

// The configuration space, read where asked: every access of it is a bus cycle of the device
// (and a trap to the hypervisor in a virtual machine), so only the capability headers are read,
// never the whole 4 KiB.
class TConfigSpace {
public:
    explicit TConfigSpace(const std::string& path)
        : Fd_(::open(SysPath(path).c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~TConfigSpace() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    TConfigSpace(const TConfigSpace&) = delete;
    TConfigSpace& operator=(const TConfigSpace&) = delete;
    // The little-endian value of `size` bytes at `offset`; nothing where it cannot be read
    // (beyond the first 64 bytes only root may read).
    std::optional<uint32_t> Read(size_t offset, size_t size) const {
        unsigned char bytes[4] = {};
        if (Fd_ < 0 || size > sizeof bytes ||
            ::pread(Fd_, bytes, size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size))
            return std::nullopt;
        uint32_t value = 0;
        for (size_t i = size; i-- > 0;)
            value = value << 8 | bytes[i];
        return value;
    }

private:
    int Fd_;
};

// The capability lists of the configuration space. Beyond its first 64 bytes only root may
// read it; then the entry says so instead of listing nothing.
void AddCapabilities(TSubList& list, const std::string& dir) {
    const TConfigSpace config(dir + "/config");
    const auto status = config.Read(0x06, 2);
    if (!status || (*status & 0x10) == 0)
        return; // no capability list
    std::string names;
    auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
    // Standard capabilities: a chain of (id, next, ...) from the pointer at 0x34, bounded
    // against loops.
    uint32_t at = config.Read(0x34, 1).value_or(0) & 0xFC;
    for (int step = 0; at >= 0x40 && step < 48; ++step) {
        const auto header = config.Read(at, 4);
        if (!header) {
            if (step == 0) {
                list.Property("Capabilities", kRootNeeded);
                return;
            }
            break;
        }
        const auto id = static_cast<uint8_t>(*header);
        const char* name = CapabilityName(id);
        std::string text = name ? name : "ID " + Hex4(id).substr(2);
        if (id == 0x10) {
            // The port type in bits 4..7 of the capabilities register.
            static const char* const kTypes[] = {"Endpoint",
                                                 "Legacy Endpoint",
                                                 "",
                                                 "",
                                                 "Root Port",
                                                 "Upstream Port",
                                                 "Downstream Port",
                                                 "PCI Express to PCI Bridge",
                                                 "PCI to PCI Express Bridge",
                                                 "Root Complex Integrated Endpoint",
                                                 "Root Complex Event Collector"};
            const unsigned type = (*header >> 20) & 0x0F;
            if (type < std::size(kTypes) && kTypes[type][0] != '\0')
                text += std::string(" (") + kTypes[type] + ")";
        }
        add(text);
        at = (*header >> 8) & 0xFC;
    }
    // Extended capabilities of PCI Express: a chain of 32-bit headers from 0x100 (a
    // conventional device's space ends before it).
    uint32_t extended = 0x100;
    for (int step = 0; extended >= 0x100 && step < 64; ++step) {
        const auto header = config.Read(extended, 4);
        if (!header || *header == 0 || *header == 0xFFFFFFFF)
            break;
        const uint16_t id = *header & 0xFFFF;
        const char* name = ExtendedCapabilityName(id);
        add(name ? name : "extended ID " + Hex4(id));
        extended = (*header >> 20) & 0xFFC;
    }
    if (!names.empty())
        list.Property("Capabilities", names);
}

// Drivers of the functions a transport device carries (virtio_blk behind virtio-pci).
std::string FunctionDrivers(const std::string& dir) {
    std::string drivers;
    for (const std::string& child : ListFolder(dir)) {
        if (!StartsWith(child, "virtio"))
            continue;
        const std::string driver = LinkName(dir + "/" + child + "/driver");
        if (!driver.empty())
            drivers += (drivers.empty() ? "" : ", ") + driver + " (" + child + ")";
    }
    return drivers;
}

struct TDevice {
    std::string Address;
    uint32_t Class = 0;
    std::string Title;
    std::string Parent; // the bridge it sits behind, empty on a root bus
    std::string Bus;    // the root bus ("pci0000:00") of its path
};

void FillBusTree(TSubList& list, const std::vector<TDevice>& devices) {
    std::map<std::string, std::vector<const TDevice*>> children; // parent -> devices
    std::map<std::string, std::string> buses;                    // root bus -> title
    for (const TDevice& d : devices) {
        children[d.Parent.empty() ? d.Bus : d.Parent].push_back(&d);
        if (d.Parent.empty())
            buses[d.Bus] = d.Bus;
    }
    if (buses.empty())
        return;
    list.Group(0, icPciBridge, "Bus tree");
    // Depth first: a bridge is a group holding what lies behind it; levels stop at the deepest
    // the records allow.
    auto walk = [&](auto&& self, const std::string& parent, uint16_t level) -> void {
        for (const TDevice* d : children[parent]) {
            const bool bridge = children.count(d->Address) > 0;
            if (bridge) {
                list.Group(std::min<uint16_t>(level, 8), icPciBridge, d->Address + " " + d->Title);
                self(self, d->Address, static_cast<uint16_t>(level + 1));
            } else {
                list.Property(d->Address, d->Title,
                              PciIcon(static_cast<uint8_t>(d->Class >> 16),
                                      static_cast<uint8_t>(d->Class >> 8)));
            }
        }
    };
    for (const auto& [bus, title] : buses) {
        // "pci0000:00" is the host bridge of domain 0000, bus 00.
        list.Group(1, icPciBridge,
                   StartsWith(bus, "pci") ? "Bus " + bus.substr(3) : std::string("Devices"));
        walk(walk, bus, 2);
    }
}

} // namespace

void FillPci(TSubList& list) {
    const std::string base = "/sys/bus/pci/devices";
    const auto addresses = ListFolder(base);
    if (addresses.empty()) {
        list.Note("No PCI devices found", icInfo);
        return;
    }
    // The makers of the devices and of the products they are built into.
    std::set<uint16_t> vendors;
    for (const std::string& address : addresses)
        for (const char* file : {"/vendor", "/subsystem_vendor"})
            vendors.insert(
                static_cast<uint16_t>(ToNumber(ReadValue(base + "/" + address + file), 16)));
    const TIdDatabase ids = TIdDatabase::Load(
        {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"}, &vendors);
    std::vector<TDevice> devices;
    for (const std::string& address : addresses) {
        TDevice d;
        d.Address = address;
        d.Class = static_cast<uint32_t>(ToNumber(ReadValue(base + "/" + address + "/class"), 16));
        // "/sys/devices/pci0000:00/0000:00:1c.0/0000:03:00.0": the root bus and the bridge.
        const std::vector<std::string> path = SplitFields(RealPath(base + "/" + address), '/');
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            if (StartsWith(path[i], "pci") && path[i].find(':') != std::string::npos)
                d.Bus = path[i];
            if (path[i + 1] == address && i > 0 && path[i].size() == 12 && path[i][4] == ':')
                d.Parent = path[i];
        }
        devices.push_back(d);
    }
    // Grouped by class, in address order inside a class.
    std::vector<TDevice*> byClass;
    for (TDevice& d : devices)
        byClass.push_back(&d);
    std::stable_sort(byClass.begin(), byClass.end(), [](const TDevice* a, const TDevice* b) {
        return (a->Class >> 16) < (b->Class >> 16);
    });
    int lastClass = -1;
    for (TDevice* device : byClass) {
        const auto classCode = static_cast<uint8_t>(device->Class >> 16);
        const auto subclass = static_cast<uint8_t>(device->Class >> 8);
        if (classCode != lastClass) {
            lastClass = classCode;
            std::string className = ids.Class(classCode);
            if (className.empty())
                className = "Class " + Hex4(classCode).substr(2);
            list.Group(0, PciIcon(classCode, subclass), className);
        }
        const std::string dir = base + "/" + device->Address;
        const auto vendor = static_cast<uint16_t>(ToNumber(ReadValue(dir + "/vendor"), 16));
        const auto id = static_cast<uint16_t>(ToNumber(ReadValue(dir + "/device"), 16));
        std::string vendorName = ids.Vendor(vendor);
        std::string deviceName = ids.Device(vendor, id);
        if (vendorName.empty())
            vendorName = "Vendor " + Hex4(vendor);
        if (deviceName.empty())
            deviceName = "Device " + Hex4(id);
        device->Title = vendorName + " " + deviceName;
        const std::string driver = LinkName(dir + "/driver");
        // A bridge without a driver is normal; any other device without one is not working.
        const bool missingDriver = driver.empty() && classCode != 0x06;
        list.Group(
            1, missingDriver ? static_cast<uint16_t>(icIdentError) : PciIcon(classCode, subclass),
            device->Title);
        list.Property("Address", device->Address);
        list.Property("Vendor ID", Hex4(vendor));
        list.Property("Device ID", Hex4(id));
        const auto subVendor =
            static_cast<uint16_t>(ToNumber(ReadValue(dir + "/subsystem_vendor"), 16));
        const auto subDevice =
            static_cast<uint16_t>(ToNumber(ReadValue(dir + "/subsystem_device"), 16));
        if (subVendor != 0) {
            std::string subName = ids.Subsystem(vendor, id, subVendor, subDevice);
            if (subName.empty())
                subName = ids.Vendor(subVendor);
            list.Property("Subsystem", Hex4(subVendor) + ":" + Hex4(subDevice) +
                                           (subName.empty() ? "" : " (" + subName + ")"));
        }
        const std::string subclassName = ids.Subclass(classCode, subclass);
        list.PropertyIf("Type", subclassName);
        const std::string revision = ReadValue(dir + "/revision");
        list.PropertyIf("Revision", revision);
        if (!driver.empty())
            list.Property("Driver", driver);
        else if (missingDriver)
            list.Property("Driver", "none (the device is not in use)", icIdentError, nfAlert);
        else
            list.Property("Driver", "none");
        const std::string functions = FunctionDrivers(dir);
        list.PropertyIf("Function driver", functions);
        const std::string interrupt = InterruptText(dir);
        list.PropertyIf("Interrupt", interrupt);
        AddRanges(list, dir);
        AddCapabilities(list, dir);
        const std::string speed = ReadValue(dir + "/current_link_speed");
        if (!speed.empty() && speed != "Unknown") {
            std::string link = speed + ", x" + ReadValue(dir + "/current_link_width");
            const std::string maxSpeed = ReadValue(dir + "/max_link_speed");
            if (!maxSpeed.empty())
                link += " (maximum " + maxSpeed + ", x" + ReadValue(dir + "/max_link_width") + ")";
            list.Property("Link", link, 0, nfVolatile);
        }
        list.PropertyIf("Behind bridge", device->Parent);
    }
    FillBusTree(list, devices);
}

} // namespace ostero::modules
