// The board's own devices that lshw lists beside the buses: serial ports with their UART type and
// address, and the Plug and Play devices the firmware describes.
#include "DevSurveyEntries.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ostero::modules {

namespace {

// UART types of include/uapi/linux/serial_core.h, by number.
const char* UartName(uint64_t type) {
    static const char* const kNames[] = {"unknown",
                                         "8250",
                                         "16450",
                                         "16550",
                                         "16550A",
                                         "Cirrus",
                                         "16650",
                                         "16650V2",
                                         "16750",
                                         "Startech",
                                         "16C950",
                                         "16654",
                                         "16850",
                                         "RSA",
                                         "NS16550A",
                                         "XScale",
                                         "RM9000",
                                         "Octeon",
                                         "AR7",
                                         "U6 16550A",
                                         "Tegra",
                                         "XR17D15X",
                                         "LPC3220",
                                         "8250 CIR",
                                         "XR17V35X",
                                         "Trumanage",
                                         "Altera 16550 F32",
                                         "Altera 16550 F64",
                                         "Altera 16550 F128",
                                         "RT2880",
                                         "16550A FSL64"};
    // The type number indexes the table; a number past its end gives nullptr, and the caller then
    // shows "type N".
    return type < std::size(kNames) ? kNames[type] : nullptr;
}

void FillSerialPorts(TSubList& list) {
    bool group = false;
    for (const std::string& name : ListFolder("/sys/class/tty")) {
        // Only lines named ttyS, ttyAMA or ttyMFD are considered.
        if (!StartsWith(name, "ttyS") && !StartsWith(name, "ttyAMA") && !StartsWith(name, "ttyMFD"))
            continue;
        const std::string dir = "/sys/class/tty/" + name;
        const TReadResult type = ReadSysFile(dir + "/type", 64);
        // A line whose type file is missing is skipped, but one the user may not read is still
        // listed.
        if (!type.Text && !type.Denied)
            continue;
        // Type 0: the kernel found no UART behind this line.
        if (type.Text && ToNumber(*type.Text) == 0)
            continue;
        // The group is added just before the first listed port, so no empty "Serial ports" group
        // appears.
        if (!group) {
            list.Group(0, icSerial, "Serial ports");
            group = true;
        }
        if (type.Denied) {
            // Without the type, the other attributes are not read; the line shows kRootNeeded as
            // its value.
            list.Property(name, kRootNeeded, icSerial);
            continue;
        }
        const char* uart = UartName(ToNumber(*type.Text));
        // Example: type "4" gives "16550A" from the table, and "99" gives "type 99".
        std::string value = uart ? uart : "type " + Trim(*type.Text);
        // I/O ports (io_type 0) or memory-mapped registers.
        const std::string port = ReadValue(dir + "/port");
        const std::string memory = ReadValue(dir + "/iomem_base");
        // An I/O port is shown only for io_type "0". Otherwise a memory address is shown only when
        // it parses as non-zero hexadecimal.
        if (ReadValue(dir + "/io_type") == "0" && !port.empty())
            value += ", I/O port " + port;
        else if (!memory.empty() && ToNumber(memory, 16) != 0)
            value += ", memory " + memory;
        const std::string irq = ReadValue(dir + "/irq");
        if (!irq.empty() && irq != "0")
            value += ", IRQ " + irq;
        const uint64_t clock = ToNumber(ReadValue(dir + "/uartclk"));
        // The baud rate is the UART clock divided by 16: 1843200 gives "up to 115,200 baud", and
        // clocks below 16 are left out. A full value reads "16550A, I/O port 0x3f8, IRQ 4, up to
        // 115,200 baud".
        if (clock >= 16)
            value += ", up to " + FormatCount(clock / 16) + " baud";
        list.Property(name, value, icSerial);
    }
}

// Names of the common Plug and Play IDs, as lshw and the ACPI tables use them.
const char* PnpName(std::string id) {
    // The copy is upper-cased, so "pnp0501" and "PNP0501" find the same name.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const std::pair<const char*, const char*> kNames[] = {
        {"PNP0000", "AT interrupt controller"},
        {"PNP0100", "AT timer"},
        {"PNP0103", "high precision event timer (HPET)"},
        {"PNP0200", "AT DMA controller"},
        {"PNP0303", "IBM enhanced keyboard (PS/2)"},
        {"PNP0400", "printer port"},
        {"PNP0401", "ECP printer port"},
        {"PNP0501", "16550A-compatible serial port"},
        {"PNP0700", "floppy disk controller"},
        {"PNP0800", "PC speaker"},
        {"PNP0A03", "PCI bus"},
        {"PNP0A08", "PCI Express bus"},
        {"PNP0B00", "AT real-time clock"},
        {"PNP0C01", "system board"},
        {"PNP0C02", "motherboard resources"},
        {"PNP0C04", "math coprocessor"},
        {"PNP0C09", "embedded controller"},
        {"PNP0C0A", "battery"},
        {"PNP0C0B", "fan"},
        {"PNP0C0C", "power button"},
        {"PNP0C0D", "lid switch"},
        {"PNP0C0E", "sleep button"},
        {"PNP0C0F", "PCI interrupt link"},
        {"PNP0C14", "Windows management instrumentation"},
        {"PNP0F03", "PS/2 mouse"},
        {"PNP0F13", "PS/2 mouse"},
        {"IPI0001", "IPMI system interface"},
    };
    return NameOf(kNames, id);
}

// "io 0x3f8-0x3ff", "irq 4" lines of the device's resources, as "I/O 0x3f8-0x3ff, IRQ 4".
std::string PnpResources(const std::string& dir) {
    std::string text;
    // Reads at most 4096 bytes; an unreadable file gives no lines and an empty text.
    for (const std::string& line : SplitLines(ReadText(dir + "/resources", 4096))) {
        const std::vector<std::string> f = SplitWords(line);
        // The "state" line and lines without a value are skipped; kinds not listed below are shown
        // under their own word.
        if (f.size() < 2 || f[0] == "state")
            continue;
        const std::string kind = f[0] == "io"    ? "I/O"
                                 : f[0] == "mem" ? "memory"
                                 : f[0] == "irq" ? "IRQ"
                                 : f[0] == "dma" ? "DMA"
                                                 : f[0];
        // Example: lines "state active", "io 0x3f8-0x3ff" and "irq 4" give "I/O 0x3f8-0x3ff, IRQ
        // 4".
        text += (text.empty() ? "" : ", ") + kind + " " + f[1];
    }
    return text;
}

void FillPnp(TSubList& list) {
    const std::string base = "/sys/bus/pnp/devices";
    const auto devices = ListFolder(base);
    // With no devices in the folder, nothing is added, not even the group.
    if (devices.empty())
        return;
    // The group stays even when every device is later skipped for lacking ids.
    list.Group(0, icMainboard, "Plug and Play devices");
    for (const std::string& device : devices) {
        const std::string dir = base + "/" + device;
        const std::vector<std::string> ids = SplitLines(ReadText(dir + "/id", 4096));
        if (ids.empty())
            continue;
        // The device's own ID first; a name from it or from an ID it is compatible with.
        std::string value = Trim(ids.front());
        // The first ID in file order with a known name supplies it. Example: "PNP0501" gives
        // "PNP0501 16550A-compatible serial port", followed by " (I/O 0x3f8-0x3ff, IRQ 4)" when
        // resources exist.
        for (const std::string& id : ids) {
            if (const char* name = PnpName(Trim(id))) {
                value += std::string(" ") + name;
                break;
            }
        }
        const std::string resources = PnpResources(dir);
        if (!resources.empty())
            value += " (" + resources + ")";
        // The device's folder name is the property name.
        list.Property(device, value);
    }
}

} // namespace

void FillBoardDevices(TSubList& list) {
    FillSerialPorts(list);
    // Serial ports come first, then the Plug and Play devices.
    FillPnp(list);
    // The note appears only when the list holds no records at all after both fills, including any
    // the caller added before.
    if (list.Records().empty())
        list.Note("No serial ports or Plug and Play devices found", icInfo);
}

} // namespace ostero::modules
