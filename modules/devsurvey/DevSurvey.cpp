// The hardware module: processors, memory, mainboard and BIOS, PCI and USB devices, disks,
// network adapters, displays, input devices, batteries, sound and the board's own devices, read
// from /proc and /sys.
#include "CpuTopology.h"
#include "DevSurveyEntries.h"
#include "DeviceNames.h"
#include "Virtualization.h"

#include "support/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace ostero::modules {

// Reads at most 4096 bytes of one sysfs file and keeps only its first line, trimmed. A file the
// process may not read still gets a row, showing kRootNeeded, so the reader sees that the value
// exists but needs root. A file that gives no text adds nothing.
void SysProperty(TSubList& list, const std::string& name, const std::string& path, int32_t flags,
                 uint16_t image) {
    auto result = ReadSysFile(path, 4096);
    if (result.Denied) {
        list.Property(name, kRootNeeded, image, flags);
        return;
    }
    if (!result.Text)
        return;
    // When the text has no newline, find returns npos and substr keeps the whole text.
    const std::string value = Trim(result.Text->substr(0, result.Text->find('\n')));
    list.PropertyIf(name, value, image, flags);
}

// Masks to the low 16 bits and prints four zero-padded upper-case hex digits, so 0x46d becomes
// "046D". The 8-byte buffer holds the four digits and the terminator with room to spare.
std::string Hex4(uint64_t value) {
    char text[8];
    std::snprintf(text, sizeof(text), "%04X", static_cast<unsigned>(value & 0xFFFF));
    return text;
}

// Resolves the symlink first, because the bus addresses only appear in the real path. Every
// component is tested, and a later match replaces an earlier one, so behind bridges the address
// nearest the leaf wins. A path with no such component gives an empty string.
std::string PciAddressOf(const std::string& devicePath) {
    // ".../pci0000:00/0000:00:1c.0/0000:03:00.0/virtio2": the last component of that form.
    std::string address;
    for (const std::string& part : SplitFields(RealPath(devicePath), '/')) {
        if (part.size() == 12 && part[4] == ':' && part[7] == ':' && part[10] == '.')
            address = part;
    }
    return address;
}

namespace {

// "2400 MHz" from kHz.
std::string Megahertz(uint64_t kilohertz) {
    // Adds 500 before dividing, so the result rounds to the nearest MHz. For example, 2399500 kHz
    // gives 2400 MHz, and 2399499 kHz gives 2399 MHz.
    return std::to_string((kilohertz + 500) / 1000) + " MHz";
}

// --- Processors.

// "Spec store bypass" for "spec_store_bypass", as lscpu names them.
std::string VulnerabilityName(std::string file) {
    // Replaces every underscore and capitalises only the first letter, so "spectre_v2" becomes
    // "Spectre v2".
    std::replace(file.begin(), file.end(), '_', ' ');
    if (!file.empty())
        file[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(file[0])));
    return file;
}

void FillVulnerabilities(TSubList& list) {
    const std::string base = "/sys/devices/system/cpu/vulnerabilities";
    const auto files = ListFolder(base);
    // A kernel without the vulnerabilities folder gets no group at all, not an empty one.
    if (files.empty())
        return;
    list.Group(0, icCpus, "Vulnerabilities");
    for (const std::string& file : files) {
        const std::string state = ReadValue(base + "/" + file);
        // Files that read as empty are skipped, so they leave no blank rows.
        if (state.empty())
            continue;
        // The kernel says "Vulnerable" (or "Vulnerable: ...") where nothing protects the
        // machine: a warning the tree search finds.
        const bool vulnerable = StartsWith(state, "Vulnerable");
        list.Property(VulnerabilityName(file), state, vulnerable ? icWarning : 0,
                      vulnerable ? nfHighlight : 0);
    }
}

// Merges every block that has no "processor" key into one machine map. Keeps the per-processor
// blocks in file order, which later drives both the summary (first block) and the one group per
// CPU.
void FillProcessors(TSubList& list) {
    // Blocks without a processor number describe the machine (ARM: "Hardware", "Serial").
    std::vector<TCpuInfoBlock> blocks;
    TCpuInfoBlock machine;
    for (auto& block : ReadCpuInfo()) {
        if (block.count("processor"))
            blocks.push_back(std::move(block));
        else
            machine.insert(block.begin(), block.end());
    }
    // The group is opened before the empty check, so the failure note appears under "Summary".
    list.Group(0, icCpus, "Summary");
    if (blocks.empty()) {
        list.Note("No processor information found (/proc/cpuinfo)", icFailed, nfAlert);
        return;
    }
    const TCpuTopology topology = ReadCpuTopology();
    const auto& first = blocks.front();
    list.Property("Processor", topology.Model, icCpu, 0, tcBold);
    list.PropertyIf("Vendor", topology.Vendor);
    list.Property("Sockets", std::to_string(topology.Sockets));
    list.Property("Cores", std::to_string(topology.Cores));
    list.Property("Threads", std::to_string(topology.Threads));
    // Shown only when the division is exact, which also guards against dividing by zero. For
    // example, 2 sockets and 16 cores give 8 cores per socket, while 3 sockets and 16 cores give
    // no row.
    if (topology.Sockets > 0 && topology.Cores % topology.Sockets == 0)
        list.Property("Cores per socket", std::to_string(topology.Cores / topology.Sockets));
    // Same rule as above: 16 cores and 32 threads give 2 threads per core, and an uneven count
    // gives no row.
    if (topology.Cores > 0 && topology.Threads % topology.Cores == 0)
        list.Property("Threads per core", std::to_string(topology.Threads / topology.Cores));
    for (const auto& [key, name] :
         std::initializer_list<std::pair<const char*, const char*>>{{"cpu family", "Family"},
                                                                    {"model", "Model"},
                                                                    {"stepping", "Stepping"},
                                                                    {"microcode", "Microcode"}}) {
        // Family, model, stepping and microcode are taken from the first processor's block only.
        if (!CpuInfoValue(first, key).empty())
            list.Property(name, CpuInfoValue(first, key));
    }
    list.PropertyIf("Address sizes", topology.AddressSizes);
    for (const TCacheTotal& cache : topology.Caches)
        list.Property(cache.Name + " cache", CacheText(cache));
    if (topology.NumaNodes > 0)
        list.Property("NUMA nodes", std::to_string(topology.NumaNodes));
    // x86 kernels name the flag list "flags", and ARM kernels name it "Features", so both are
    // tried.
    std::string flags = CpuInfoValue(first, "flags");
    if (flags.empty())
        flags = CpuInfoValue(first, "Features");
    list.PropertyIf("Features", flags);
    // These values come from the merged machine map, not from a processor block.
    if (!CpuInfoValue(machine, "Hardware").empty())
        list.Property("Hardware", CpuInfoValue(machine, "Hardware"));
    if (!CpuInfoValue(machine, "Serial").empty())
        list.Property("Serial number", CpuInfoValue(machine, "Serial"), icSerial, nfPrivate);
    const std::string bugs = CpuInfoValue(first, "bugs");
    list.PropertyIf("Known processor bugs", bugs, 0, nfHighlight);
    FillVulnerabilities(list);

    // One group per cpuinfo block. The number names both the group and the sysfs folder whose
    // topology and cpufreq files are read.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto& b = blocks[i];
        const std::string number =
            CpuInfoValue(b, "processor").empty() ? std::to_string(i) : CpuInfoValue(b, "processor");
        const std::string cpuDir = "/sys/devices/system/cpu/cpu" + number;
        list.Group(0, icCpu, "CPU " + number);
        std::string socket = ReadValue(cpuDir + "/topology/physical_package_id");
        // An unreadable package id, or the value -1, falls back to cpuinfo's "physical id".
        if (socket.empty() || socket == "-1")
            socket = CpuInfoValue(b, "physical id");
        std::string core = ReadValue(cpuDir + "/topology/core_id");
        if (core.empty())
            core = CpuInfoValue(b, "core id");
        list.PropertyIf("Socket", socket);
        list.PropertyIf("Core", core);
        const std::string current = ReadValue(cpuDir + "/cpufreq/scaling_cur_freq");
        // scaling_cur_freq is in kHz. The fallback "cpu MHz" is a decimal MHz figure, so it is
        // scaled to kHz first: "2793.436" becomes 2793436 kHz, which rounds to 2793 MHz.
        if (!current.empty())
            list.Property("Current clock", Megahertz(ToNumber(current)), icFrequency, nfVolatile);
        else if (!CpuInfoValue(b, "cpu MHz").empty())
            list.Property("Current clock",
                          Megahertz(static_cast<uint64_t>(
                              std::atof(CpuInfoValue(b, "cpu MHz").c_str()) * 1000)),
                          icFrequency, nfVolatile);
        const std::string maxFreq = ReadValue(cpuDir + "/cpufreq/cpuinfo_max_freq");
        if (!maxFreq.empty())
            list.Property("Maximum clock", Megahertz(ToNumber(maxFreq)));
        const std::string governor = ReadValue(cpuDir + "/cpufreq/scaling_governor");
        list.PropertyIf("Governor", governor);
    }
}

// --- Memory.

uint16_t Word(const std::string& raw, size_t offset) {
    // Little-endian 16-bit read; bytes 0x00 then 0x40 give 0x4000. Returns 0 when fewer than two
    // bytes remain, so short records read as zero instead of past their end.
    return offset + 1 < raw.size()
               ? static_cast<uint16_t>(static_cast<uint8_t>(raw[offset]) |
                                       static_cast<uint8_t>(raw[offset + 1]) << 8)
               : 0;
}

// String number `index` (1-based) of an SMBIOS structure.
std::string SmbiosString(const std::string& raw, size_t offset) {
    // Byte 1 of an SMBIOS structure is the length of its formatted part, and the strings follow
    // it, each ending in a null byte.
    if (offset >= raw.size() || raw.size() < 2)
        return {};
    const uint8_t index = static_cast<uint8_t>(raw[offset]);
    const size_t length = static_cast<uint8_t>(raw[1]);
    // Index 0 means the field has no string. A length beyond the buffer leaves no string area to
    // walk.
    if (index == 0 || length > raw.size())
        return {};
    size_t pos = length;
    // Counts the strings from 1. For example, with strings "DIMM A", "BANK 0" and index 2, the
    // first pass skips "DIMM A" and the second returns "BANK 0". An empty string ends the set, so
    // an index past the last string gives an empty result.
    for (uint8_t n = 1; pos < raw.size(); ++n) {
        const size_t end = raw.find('\0', pos);
        if (end == std::string::npos || end == pos)
            return {};
        if (n == index)
            return Trim(raw.substr(pos, end - pos));
        pos = end + 1;
    }
    return {};
}

// Codes not in this switch, including ones SMBIOS itself defines, all show as "Other".
const char* MemoryTypeName(uint8_t type) {
    switch (type) {
    case 0x12:
        return "DDR";
    case 0x13:
        return "DDR2";
    case 0x18:
        return "DDR3";
    case 0x1A:
        return "DDR4";
    case 0x1B:
        return "LPDDR";
    case 0x1C:
        return "LPDDR2";
    case 0x1D:
        return "LPDDR3";
    case 0x1E:
        return "LPDDR4";
    case 0x22:
        return "DDR5";
    case 0x23:
        return "LPDDR5";
    case 0x07:
        return "RAM";
    default:
        return "Other";
    }
}

// One installed module as decoded from a type 17 record. Speed is in MT/s, and 0 means the record
// gave none.
struct TMemoryModule {
    std::string Slot, Bank, Maker, Part, Serial, Type;
    uint64_t Bytes = 0;
    uint16_t Speed = 0;
};

// Missing: the DMI entries folder does not exist. Denied: a module record could not be read for
// lack of rights. Read: the folder was walked, even if it held no modules.
enum class TModuleTable { Missing, Denied, Read };

// The memory devices of the DMI tables (type 17) that hold a module.
TModuleTable ReadMemoryModules(std::vector<TMemoryModule>& modules) {
    const std::string base = "/sys/firmware/dmi/entries";
    // Missing and Denied let FillMemoryModules print a different note for each case.
    if (!PathExists(base))
        return TModuleTable::Missing;
    for (const std::string& entry : ListFolder(base)) {
        // Entry folders are named by structure type and instance, so "17-3" is the fourth memory
        // device.
        if (!StartsWith(entry, "17-"))
            continue;
        auto result = ReadSysFile(base + "/" + entry + "/raw", 4096);
        // Stops at the first record it may not read, because the rest of the table needs the same
        // rights.
        if (result.Denied)
            return TModuleTable::Denied;
        const std::string raw = result.Text.value_or("");
        // Records shorter than 0x15 bytes, or whose type byte is not 17, are skipped. Because the
        // check needs at least 0x15 bytes, the type byte at 0x12 is always inside the buffer.
        if (raw.size() < 0x15 || static_cast<uint8_t>(raw[0]) != 17)
            continue;
        uint64_t sizeMiB = Word(raw, 0x0C);
        if (sizeMiB == 0 || sizeMiB == 0xFFFF)
            continue; // empty slot or unknown
        TMemoryModule m;
        // 0x7FFF means the size is in the 32-bit extended field at 0x1C, counted in MiB with the
        // top bit masked off. For example, 0x00010000 gives 65536 MiB, which is 64 GiB. Otherwise,
        // bit 15 selects KiB: 0x8200 gives 512 KiB, and 0x2000 gives 8192 MiB, which is 8 GiB.
        if (sizeMiB == 0x7FFF && raw.size() >= 0x20)
            m.Bytes = ((Word(raw, 0x1C) | uint64_t{Word(raw, 0x1E)} << 16) & 0x7FFFFFFF) << 20;
        else if (sizeMiB & 0x8000)
            m.Bytes = (sizeMiB & 0x7FFF) << 10; // given in KiB
        else
            m.Bytes = sizeMiB << 20;
        m.Slot = SmbiosString(raw, 0x10);
        m.Bank = SmbiosString(raw, 0x11);
        m.Type = MemoryTypeName(static_cast<uint8_t>(raw[0x12]));
        // The speed word needs bytes 0x15 and 0x16, so shorter records report no speed.
        m.Speed = raw.size() > 0x16 ? Word(raw, 0x15) : 0;
        // SmbiosString returns empty for offsets past the record, so older, shorter records simply
        // lack these fields.
        m.Maker = SmbiosString(raw, 0x17);
        m.Serial = SmbiosString(raw, 0x18);
        m.Part = SmbiosString(raw, 0x1A);
        modules.push_back(m);
    }
    return TModuleTable::Read;
}

// Runs after the main memory rows so that module detail follows the totals. Each module becomes a
// level-1 group under "Memory modules".
void FillMemoryModules(TSubList& list, TModuleTable table,
                       const std::vector<TMemoryModule>& modules) {
    list.Group(0, icMemoryModules, "Memory modules");
    if (table == TModuleTable::Missing) {
        list.Note("No DMI tables found on this machine", icInfo);
        return;
    }
    if (table == TModuleTable::Denied) {
        list.Note("Root rights are needed to read the memory module table", icInfo, nfHighlight);
        return;
    }
    int number = 0;
    for (const TMemoryModule& m : modules) {
        ++number;
        // Modules without a slot label are numbered by their order in the list, starting at 1.
        list.Group(1, icMemoryModule, m.Slot.empty() ? "Module " + std::to_string(number) : m.Slot);
        list.Property("Size", FormatBytes(m.Bytes));
        list.Property("Type", m.Type);
        if (m.Speed != 0)
            list.Property("Speed", std::to_string(m.Speed) + " MT/s", icFrequency);
        list.PropertyIf("Bank", m.Bank);
        list.PropertyIf("Manufacturer", m.Maker);
        list.PropertyIf("Part number", m.Part);
        list.PropertyIf("Serial number", m.Serial, icSerial, nfPrivate);
    }
    // Read with no modules is a separate case from Missing, so it gets its own note after the
    // loop.
    if (modules.empty())
        list.Note("No memory modules listed in the DMI tables", icInfo);
}

// The memory the kernel manages in blocks, as lsmem adds it up: the installed memory less what
// the firmware keeps, before the kernel takes its share.
uint64_t OnlineMemory() {
    const std::string base = "/sys/devices/system/memory";
    // block_size_bytes is written in hex without a prefix, so it is parsed in base 16. For
    // example, "8000000" is 128 MiB, and 64 online blocks then add up to 8 GiB.
    const uint64_t blockSize = ToNumber(ReadValue(base + "/block_size_bytes"), 16);
    uint64_t total = 0;
    for (const std::string& block : ListFolder(base)) {
        // Only "memoryN" folders whose online file reads "1" are counted. A missing folder gives
        // 0, and FillMemory then skips the row.
        if (StartsWith(block, "memory") && ReadValue(base + "/" + block + "/online") == "1")
            total += blockSize;
    }
    return total;
}

void FillNumaNodes(TSubList& list) {
    const std::string base = "/sys/devices/system/node";
    std::vector<std::string> nodes;
    // Keeps only "node" followed by digits, so other files in the folder are not treated as nodes.
    for (const std::string& node : ListFolder(base))
        if (StartsWith(node, "node") &&
            node.find_first_not_of("0123456789", 4) == std::string::npos)
            nodes.push_back(node);
    if (nodes.empty())
        return;
    list.Group(0, icMemoryModule, "NUMA nodes");
    for (const std::string& node : nodes) {
        uint64_t bytes = 0;
        // Each node's meminfo gives MemTotal in kB. 24683608 kB becomes 25276014592 bytes, and a
        // node without the line reports 0.
        for (const std::string& line :
             SplitLines(ReadText(base + "/" + node + "/meminfo", 65536))) {
            // "Node 0 MemTotal:       24683608 kB"
            const size_t at = line.find("MemTotal:");
            if (at != std::string::npos)
                bytes = ToNumber(line.substr(at + 9)) * 1024;
        }
        const std::string cpus = ReadValue(base + "/" + node + "/cpulist");
        list.Property("Node " + node.substr(4),
                      (cpus.empty() ? std::string("no processors") : "processors " + cpus) + ", " +
                          FormatBytes(bytes));
    }
}

void FillMemory(TSubList& list) {
    std::map<std::string, uint64_t> info;
    // Every value in /proc/meminfo is scaled by 1024 to turn kB into bytes. Later lookups use
    // operator[], so a missing key reads as 0 instead of failing.
    for (const std::string& line : SplitLines(ReadText("/proc/meminfo"))) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            info[line.substr(0, colon)] = ToNumber(line.substr(colon + 1)) * 1024;
    }
    std::vector<TMemoryModule> modules;
    const TModuleTable table = ReadMemoryModules(modules);
    // The total of the DMI modules, which is 0 when the table is missing, denied or empty.
    uint64_t installed = 0;
    for (const TMemoryModule& m : modules)
        installed += m.Bytes;
    list.Group(0, icMemoryModule, "Main memory");
    if (installed > 0)
        list.Property("Installed", FormatBytes(installed) + " (memory modules)");
    const uint64_t online = OnlineMemory();
    if (online > 0)
        list.Property("Online", FormatBytes(online) + " (memory blocks)");
    if (info.empty()) {
        list.Note("No memory information found (/proc/meminfo)", icFailed, nfAlert);
    } else {
        // The figures of free: used is what is not available.
        const uint64_t total = info["MemTotal"];
        const uint64_t available =
            info.count("MemAvailable") ? info["MemAvailable"] : info["MemFree"];
        list.Property("Usable", FormatBytesExact(total), icMemoryModule, 0, tcBold);
        // Prefers the module total and otherwise uses the online blocks. The difference is shown
        // only when that figure exceeds MemTotal, so an unsigned subtraction never wraps.
        const uint64_t whole = installed > 0 ? installed : online;
        if (whole > total)
            list.Property("Kept by firmware and kernel", FormatBytes(whole - total));
        // Less than a twentieth available: the machine is short of memory.
        const int32_t low = total > 0 && available < total / 20 ? nfAlert : 0;
        // Clamps to 0 if the available figure exceeds the total.
        list.Property("Used", FormatBytes(total > available ? total - available : 0), 0,
                      nfVolatile);
        list.Property("Available", FormatBytes(available), low ? icWarning : 0, nfVolatile | low);
        list.Property("Free", FormatBytes(info["MemFree"]), 0, nfVolatile);
        list.Property("Shared", FormatBytes(info["Shmem"]), 0, nfVolatile);
        list.Property("Buffers and cache",
                      FormatBytes(info["Buffers"] + info["Cached"] + info["SReclaimable"]), 0,
                      nfVolatile);
        list.Property("Swap total", FormatBytesExact(info["SwapTotal"]));
        // The min keeps the unsigned difference from wrapping if SwapFree ever exceeds SwapTotal.
        list.Property(
            "Swap used",
            FormatBytes(info["SwapTotal"] - std::min(info["SwapTotal"], info["SwapFree"])), 0,
            nfVolatile);
        list.Property("Swap free", FormatBytes(info["SwapFree"]), 0, nfVolatile);
    }
    // NUMA nodes and then modules are added after the main memory group, in that order.
    FillNumaNodes(list);
    FillMemoryModules(list, table, modules);
}

// --- Mainboard and BIOS.

// SMBIOS chassis types (DMI type 3).
std::string ChassisTypeName(const std::string& number) {
    // Slot 0 is an empty placeholder so that the SMBIOS code indexes the array directly.
    static const char* const kNames[] = {"",
                                         "Other",
                                         "Unknown",
                                         "Desktop",
                                         "Low profile desktop",
                                         "Pizza box",
                                         "Mini tower",
                                         "Tower",
                                         "Portable",
                                         "Laptop",
                                         "Notebook",
                                         "Hand held",
                                         "Docking station",
                                         "All in one",
                                         "Sub notebook",
                                         "Space-saving",
                                         "Lunch box",
                                         "Main server chassis",
                                         "Expansion chassis",
                                         "Sub chassis",
                                         "Bus expansion chassis",
                                         "Peripheral chassis",
                                         "RAID chassis",
                                         "Rack mount chassis",
                                         "Sealed-case PC",
                                         "Multi-system chassis",
                                         "Compact PCI",
                                         "Advanced TCA",
                                         "Blade",
                                         "Blade enclosure",
                                         "Tablet",
                                         "Convertible",
                                         "Detachable",
                                         "IoT gateway",
                                         "Embedded PC",
                                         "Mini PC",
                                         "Stick PC"};
    const uint64_t type = ToNumber(number);
    // Empty text, 0, or codes past the table return the raw text unchanged. Otherwise name and
    // code are both shown: "3" gives "Desktop (3)".
    if (number.empty() || type == 0 || type >= std::size(kNames))
        return number;
    return std::string(kNames[type]) + " (" + number + ")";
}

void FillMainboard(TSubList& list) {
    // The virtualization group is always written, even on machines without DMI data.
    const TVirtualization virtualization = DetectVirtualization();
    list.Group(0, icSystem, "Virtualization");
    list.Property("Kind", VirtualizationText(virtualization), 0, 0, tcBold);
    // Each source row appears only when the matching kind was detected.
    if (!virtualization.Machine.empty())
        list.Property("Hypervisor seen in", virtualization.MachineSource);
    if (!virtualization.Container.empty())
        list.Property("Container seen in", virtualization.ContainerSource);

    const std::string dmi = "/sys/class/dmi/id/";
    if (!PathExists(dmi)) {
        list.Note("No DMI information on this machine (/sys/class/dmi/id)", icInfo);
    } else {
        struct TField {
            const char* Name;
            const char* File;
            int32_t Flags;
            uint16_t Image;
        };
        // A group only where the firmware fills one of its fields (a virtual machine often
        // describes no mainboard).
        const auto group = [&](uint16_t icon, const char* title,
                               std::initializer_list<TField> fields) {
            TSubList lines;
            for (const TField& f : fields) {
                // The chassis type is a number to translate, so it bypasses SysProperty. An
                // unreadable type file therefore shows no root-needed row.
                if (std::string_view(f.File) == "chassis_type") {
                    const std::string chassis = ReadValue(dmi + f.File);
                    if (!chassis.empty())
                        lines.Property(f.Name, ChassisTypeName(chassis));
                } else {
                    // Private fields such as serials and the UUID go through SysProperty, so a
                    // file readable only by root still shows kRootNeeded.
                    SysProperty(lines, f.Name, dmi + f.File, f.Flags, f.Image);
                }
            }
            if (lines.Records().empty())
                return;
            list.Group(0, icon, title);
            list.Append(lines);
        };
        // The order of the fields here is the order of the rows within each group.
        group(icSystem, "System",
              {{"Manufacturer", "sys_vendor", 0, 0},
               {"Product", "product_name", 0, 0},
               {"Version", "product_version", 0, 0},
               {"Family", "product_family", 0, 0},
               {"Serial number", "product_serial", nfPrivate, icSerial},
               {"UUID", "product_uuid", nfPrivate, 0}});
        group(icMainboard, "Mainboard",
              {{"Manufacturer", "board_vendor", 0, 0},
               {"Product", "board_name", 0, 0},
               {"Version", "board_version", 0, 0},
               {"Serial number", "board_serial", nfPrivate, icSerial},
               {"Asset tag", "board_asset_tag", nfPrivate, 0}});
        group(icDmi, "Chassis",
              {{"Manufacturer", "chassis_vendor", 0, 0},
               {"Type", "chassis_type", 0, 0},
               {"Serial number", "chassis_serial", nfPrivate, icSerial}});
        group(icBios, "BIOS",
              {{"Vendor", "bios_vendor", 0, 0},
               {"Version", "bios_version", 0, 0},
               {"Date", "bios_date", 0, 0},
               {"Release", "bios_release", 0, 0}});
    }
    list.Group(0, icBios, "Firmware");
    // The presence of the efi folder alone decides between UEFI and BIOS.
    const bool uefi = PathExists("/sys/firmware/efi");
    list.Property("Boot mode", uefi ? "UEFI" : "BIOS");
    if (uefi) {
        // The variable's 4 bytes of attributes, then 1 when Secure Boot is in force.
        const std::string secureBoot = ReadText(
            "/sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c", 64);
        // The size check guarantees byte 4 exists. Shorter or unreadable data adds no Secure Boot
        // row.
        if (secureBoot.size() >= 5)
            list.Property("Secure Boot", secureBoot[4] == 1 ? "enabled" : "disabled");
        const std::string platform = ReadValue("/sys/firmware/efi/fw_platform_size");
        // The file holds the bit width alone, so "64" is shown as "64 bits".
        if (!platform.empty())
            list.Property("Firmware word size", platform + " bits");
    }
}

// --- USB devices.

const char* UsbClassName(uint8_t code) {
    // Returns an empty string for codes not listed, including 0, and the caller tests the first
    // character to drop the row.
    switch (code) {
    case 0x01:
        return "Audio";
    case 0x02:
        return "Communications";
    case 0x03:
        return "Human interface device";
    case 0x06:
        return "Image";
    case 0x07:
        return "Printer";
    case 0x08:
        return "Mass storage";
    case 0x09:
        return "Hub";
    case 0x0A:
        return "CDC data";
    case 0x0B:
        return "Smart card";
    case 0x0E:
        return "Video";
    case 0xE0:
        return "Wireless controller";
    case 0xEF:
        return "Miscellaneous";
    case 0xFF:
        return "Vendor specific";
    default:
        return "";
    }
}

void FillUsb(TSubList& list) {
    const std::string base = "/sys/bus/usb/devices";
    const auto entries = ListFolder(base);
    // Only the names of the makers present are kept of the thousands in usb.ids.
    std::set<uint16_t> vendors;
    // The first pass only gathers vendor IDs, so the ID database load can keep just those vendors.
    // The second pass builds the groups.
    for (const std::string& name : entries) {
        const std::string vendor = ReadValue(base + "/" + name + "/idVendor");
        if (!vendor.empty())
            vendors.insert(static_cast<uint16_t>(ToNumber(vendor, 16)));
    }
    if (vendors.empty()) {
        list.Note("No USB devices found", icInfo);
        return;
    }
    const TIdDatabase ids = TIdDatabase::Load(
        {"/usr/share/misc/usb.ids", "/var/lib/usbutils/usb.ids", "/usr/share/hwdata/usb.ids"},
        &vendors);
    int count = 0;
    for (const std::string& name : entries) {
        const std::string dir = base + "/" + name;
        const std::string vendorText = ReadValue(dir + "/idVendor");
        // Entries without idVendor are interfaces. Root hubs do have one, so they are listed and
        // counted.
        if (vendorText.empty())
            continue; // an interface, not a device
        ++count;
        const auto vendor = static_cast<uint16_t>(ToNumber(vendorText, 16));
        const auto product = static_cast<uint16_t>(ToNumber(ReadValue(dir + "/idProduct"), 16));
        // The title comes first from the device's own product string, then from the ID database,
        // and last from the raw IDs, as in "USB device 046D:C52B".
        std::string title = ReadValue(dir + "/product");
        if (title.empty())
            title = ids.Device(vendor, product);
        if (title.empty())
            title = "USB device " + Hex4(vendor) + ":" + Hex4(product);
        const auto deviceClass =
            static_cast<uint8_t>(ToNumber(ReadValue(dir + "/bDeviceClass"), 16));
        // Drivers of the device's interfaces ("1-1:1.0"); a device none of whose interfaces has
        // a driver is not in use.
        std::set<std::string> drivers;
        bool anyInterface = false;
        for (const std::string& sub : entries) {
            // The colon in the prefix keeps a child device such as "1-1.2" from counting as an
            // interface of "1-1". The drivers go into a set, so they come out sorted and without
            // duplicates.
            if (!StartsWith(sub, name + ":"))
                continue;
            anyInterface = true;
            const std::string driver = LinkName(base + "/" + sub + "/driver");
            if (!driver.empty())
                drivers.insert(driver);
        }
        // A device that exposes no interface entries is not flagged, because there is nothing to
        // judge by.
        const bool missingDriver = anyInterface && drivers.empty();
        list.Group(0, missingDriver ? icIdentError : icUsbDevice, title);
        std::string maker = ReadValue(dir + "/manufacturer");
        if (maker.empty())
            maker = ids.Vendor(vendor);
        list.PropertyIf("Manufacturer", maker);
        list.Property("Vendor and product ID", Hex4(vendor) + ":" + Hex4(product));
        // Shown as bus:device followed by the sysfs name, as in "1:3 (1-1)".
        list.Property("Bus and device", ReadValue(dir + "/busnum") + ":" +
                                            ReadValue(dir + "/devnum") + " (" + name + ")");
        const std::string version = ReadValue(dir + "/version");
        list.PropertyIf("USB version", version);
        const std::string speed = ReadValue(dir + "/speed");
        // The speed file holds a bare number, so "480" becomes "480 Mbit/s".
        if (!speed.empty())
            list.Property("Speed", speed + " Mbit/s");
        if (UsbClassName(deviceClass)[0] != '\0')
            list.Property("Class", UsbClassName(deviceClass));
        const std::string power = ReadValue(dir + "/bMaxPower");
        list.PropertyIf("Maximum power", power);
        const std::string serial = ReadValue(dir + "/serial");
        list.PropertyIf("Serial number", serial, icSerial, nfPrivate);
        std::string driverText;
        for (const auto& d : drivers)
            driverText += (driverText.empty() ? "" : ", ") + d;
        if (missingDriver)
            list.Property("Driver", "none (the device is not in use)", icIdentError, nfAlert);
        else if (!driverText.empty())
            list.Property("Driver", driverText);
    }
    if (count == 0)
        list.Note("No USB devices found", icInfo);
}

// --- Displays (EDID).

std::string EdidText(const std::string& e, size_t offset) {
    // A display descriptor keeps its 13 text bytes starting 5 bytes into the 18-byte slot. The
    // text ends at a newline, and the trim removes the padding after it. With slots ending at byte
    // 126, the substr always stays inside a 128-byte block.
    std::string text = e.substr(offset + 5, 13);
    const size_t end = text.find('\n');
    return Trim(text.substr(0, end));
}

void FillDisplays(TSubList& list) {
    int count = 0;
    for (const std::string& name : ListFolder("/sys/class/drm")) {
        // Only connector entries such as "card0-HDMI-A-1" pass this test, not the bare "card0".
        if (!StartsWith(name, "card") || name.find('-') == std::string::npos)
            continue;
        const std::string dir = "/sys/class/drm/" + name;
        const std::string status = ReadValue(dir + "/status");
        const std::string edid = ReadText(dir + "/edid", 32768);
        // Everything after the first dash is the connector, so "card0-HDMI-A-1" gives "HDMI-A-1".
        const std::string connector = name.substr(name.find('-') + 1);
        // Without a full 128-byte base block, a connected output gets a group with a note, and a
        // disconnected one is skipped entirely.
        if (edid.size() < 128) {
            if (status == "connected") {
                ++count;
                list.Group(0, icMonitor, connector);
                list.Property("Status", status, 0, nfVolatile);
                list.Note("The display sends no identification (EDID)", icIdentUnknown);
            }
            continue;
        }
        static const char kHeader[] = "\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00";
        ++count;
        // Displays whose 8-byte header does not match are counted but get only an error note.
        if (edid.compare(0, 8, std::string(kHeader, 8)) != 0) {
            list.Group(0, icIdentError, connector);
            list.Note("The display's identification (EDID) is damaged", icFailed, nfAlert);
            continue;
        }
        auto byte = [&edid](size_t i) { return static_cast<uint8_t>(edid[i]); };
        // Bytes 8 and 9 are big-endian and hold three 5-bit letters, where 1 stands for 'A'. For
        // example, 0x0421 splits into 1, 1, 1 and gives "AAA".
        const uint16_t id = static_cast<uint16_t>(byte(8) << 8 | byte(9));
        std::string maker = {static_cast<char>('A' - 1 + ((id >> 10) & 31)),
                             static_cast<char>('A' - 1 + ((id >> 5) & 31)),
                             static_cast<char>('A' - 1 + (id & 31))};
        std::string model, serial, text;
        // Walks the four descriptor slots at 54, 72, 90 and 108. A slot whose first two bytes are
        // zero holds text, and byte 3 tags its kind. Any other slot is a timing.
        for (size_t d = 54; d + 18 <= 126; d += 18) {
            if (byte(d) != 0 || byte(d + 1) != 0)
                continue;
            if (byte(d + 3) == 0xFC)
                model = EdidText(edid, d);
            else if (byte(d + 3) == 0xFF)
                serial = EdidText(edid, d);
            else if (byte(d + 3) == 0xFE)
                text = EdidText(edid, d); // laptop panels name their part here
        }
        // When there is no name descriptor, the free text is used as the title.
        if (model.empty())
            model = text;
        list.Group(0, icMonitor, (model.empty() ? "Display" : model) + " (" + connector + ")");
        list.Property("Manufacturer ID", maker);
        // The product code is little-endian, the reverse of the manufacturer ID.
        list.Property("Product code", Hex4(byte(10) | byte(11) << 8));
        list.PropertyIf("Serial number", serial, icSerial, nfPrivate);
        // A year byte of 0 leaves out the whole row. The week is shown only when it lies in 1..54,
        // so byte 16 = 12 and byte 17 = 30 give "week 12 2020".
        if (byte(17) > 0)
            list.Property(
                "Manufactured",
                (byte(16) > 0 && byte(16) <= 54 ? "week " + std::to_string(byte(16)) + " " : "") +
                    std::to_string(1990 + byte(17)));
        list.Property("EDID version", std::to_string(byte(18)) + "." + std::to_string(byte(19)));
        // A size of 0 in either byte leaves the size undefined, and no row is written.
        if (byte(21) > 0 && byte(22) > 0)
            list.Property("Size",
                          std::to_string(byte(21)) + " x " + std::to_string(byte(22)) + " cm");
        // A non-zero pixel clock marks the first slot as the preferred timing. Each dimension
        // joins 8 low bits with the upper nibble of a shared byte: 56 = 0x80 and 58 = 0x70 give
        // 0x780, which is 1920. Likewise 59 = 0x38 and 61 = 0x40 give 1080.
        if (byte(54) != 0 || byte(55) != 0) {
            const unsigned width = byte(56) | (byte(58) & 0xF0) << 4;
            const unsigned height = byte(59) | (byte(61) & 0xF0) << 4;
            list.Property("Preferred resolution",
                          std::to_string(width) + " x " + std::to_string(height));
        }
        list.Property("Status", status, 0, nfVolatile);
    }
    if (count == 0)
        list.Note("No connected displays found", icInfo);
}

// --- Input devices.

void FillInput(TSubList& list) {
    int count = 0;
    // Holds one device's lines keyed by their letter. Reads through operator[] add empty entries,
    // and clear() after each device drops them.
    std::map<char, std::string> fields;
    auto flush = [&]() {
        if (fields.empty())
            return;
        std::string name = fields['N'];
        const size_t q = name.find('"');
        if (q != std::string::npos)
            name = name.substr(q + 1,
                               name.rfind('"') > q ? name.rfind('"') - q - 1 : std::string::npos);
        ++count;
        list.Group(0, icInputDevice, name.empty() ? "Input device" : name);
        if (!fields['I'].empty())
            list.Property("Identification", fields['I']);
        // Skips the "Phys=" prefix of 5 characters, and the min keeps substr in range for short
        // values.
        const std::string phys = Trim(fields['P'].substr(std::min(fields['P'].size(), size_t{5})));
        list.PropertyIf("Connection", phys);
        // Skips the 9-character "Handlers=" prefix in the same way.
        const std::string handlers = fields['H'].substr(std::min(fields['H'].size(), size_t{9}));
        if (!Trim(handlers).empty())
            list.Property("Handlers", Trim(handlers));
        fields.clear();
    };
    for (const std::string& line : SplitLines(ReadText("/proc/bus/input/devices"))) {
        // Blank lines separate devices, and any line not shaped "X: ..." closes the current one.
        if (line.size() < 3 || line[1] != ':') {
            flush();
            continue;
        }
        // A letter that repeats within one device, such as "B:", keeps only its last line.
        fields[line[0]] = Trim(line.substr(3));
    }
    // The last device may not be followed by a blank line, so it is flushed here.
    flush();
    if (count == 0)
        list.Note("No input devices found", icInfo);
}

// --- Batteries and power supplies.

void FillBatteries(TSubList& list) {
    int count = 0;
    for (const std::string& name : ListFolder("/sys/class/power_supply")) {
        const std::string dir = "/sys/class/power_supply/" + name;
        const std::string type = ReadValue(dir + "/type");
        ++count;
        // Every entry is counted. Entries other than batteries get only a connected row, and an
        // empty type shows as "power supply".
        if (type != "Battery") {
            list.Group(0, icBattery, name + " (" + (type.empty() ? "power supply" : type) + ")");
            const std::string online = ReadValue(dir + "/online");
            if (!online.empty())
                list.Property("Connected", online == "1" ? "Yes" : "No", 0, nfVolatile);
            continue;
        }
        list.Group(0, icBattery, name);
        SysProperty(list, "Manufacturer", dir + "/manufacturer");
        SysProperty(list, "Model", dir + "/model_name");
        SysProperty(list, "Technology", dir + "/technology");
        SysProperty(list, "Serial number", dir + "/serial_number", nfPrivate, icSerial);
        SysProperty(list, "Status", dir + "/status", nfVolatile);
        const std::string capacity = ReadValue(dir + "/capacity");
        if (!capacity.empty()) {
            // Nearly empty: a warning the search finds.
            const bool low = ToNumber(capacity) < 10;
            list.Property("Charge", capacity + " %", low ? icWarning : 0,
                          nfVolatile | (low ? nfAlert : 0));
        }
        std::string full = ReadValue(dir + "/energy_full"),
                    design = ReadValue(dir + "/energy_full_design");
        const char* unit = "Wh";
        // Energy files, in µWh, are preferred. Without them, the charge files, in µAh, are used,
        // and the unit label switches to match.
        if (full.empty()) {
            full = ReadValue(dir + "/charge_full");
            design = ReadValue(dir + "/charge_full_design");
            unit = "Ah";
        }
        auto amount = [unit](uint64_t micro) {
            char text[32];
            // Divides by a million, so 57000000 µWh prints as "57.0 Wh".
            std::snprintf(text, sizeof(text), "%.1f %s", static_cast<double>(micro) / 1e6, unit);
            return std::string(text);
        };
        if (!full.empty())
            list.Property("Full capacity", amount(ToNumber(full)));
        // The test on the design value guards the division. For example, full 45600000 and design
        // 57000000 give 80 %, truncated toward zero.
        if (!design.empty() && ToNumber(design) > 0) {
            list.Property("Design capacity", amount(ToNumber(design)));
            const uint64_t health = ToNumber(full) * 100 / ToNumber(design);
            // Below half of its design capacity a battery is worn out.
            list.Property("Health", std::to_string(health) + " %", health < 50 ? icWarning : 0,
                          health < 50 ? nfAlert : 0);
        }
        SysProperty(list, "Charge cycles", dir + "/cycle_count");
    }
    if (count == 0)
        list.Note("No batteries or power supplies found", icInfo);
}

// --- Sound.

void FillSound(TSubList& list) {
    const auto lines = SplitLines(ReadText("/proc/asound/cards"));
    int count = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Card lines look like " 0 [Id   ]: Driver - Long name". The number comes before the
        // bracket, the id between the brackets, and the driver before " - ".
        const size_t bracket = line.find('[');
        const size_t colon = line.find("]:");
        if (bracket == std::string::npos || colon == std::string::npos)
            continue;
        const std::string number = Trim(line.substr(0, bracket));
        // Only lines that begin with a card number pass. The indented description lines are read
        // by the card line above them.
        if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])))
            continue;
        ++count;
        const std::string rest = line.substr(colon + 2);
        const size_t dash = rest.find(" - ");
        const std::string driver = Trim(rest.substr(0, dash));
        // With no " - " in the line, the driver also serves as the title.
        const std::string name = dash == std::string::npos ? driver : Trim(rest.substr(dash + 3));
        list.Group(0, icPciMultimedia, name);
        list.Property("Card",
                      number + " (" + Trim(line.substr(bracket + 1, colon - bracket - 1)) + ")");
        list.Property("Driver", driver);
        if (i + 1 < lines.size() && !Trim(lines[i + 1]).empty() && lines[i + 1][0] == ' ')
            list.Property("Description", Trim(lines[i + 1]));
        // Each codec file adds a row from its first line, but only when that line starts with
        // "Codec: ".
        for (const std::string& file : ListFolder("/proc/asound/card" + number)) {
            if (!StartsWith(file, "codec#"))
                continue;
            const std::string codec = ReadText("/proc/asound/card" + number + "/" + file, 4096);
            const auto codecLines = SplitLines(codec);
            if (!codecLines.empty() && StartsWith(codecLines[0], "Codec: "))
                list.Property("Codec", codecLines[0].substr(7));
        }
    }
    // Streams open no group of their own, so their rows land under the group opened last, which is
    // the last card.
    for (const std::string& line : SplitLines(ReadText("/proc/asound/pcm"))) {
        const auto parts = line.find(':');
        if (parts == std::string::npos)
            continue;
        // "00-00: id : name : playback 1 : capture 1"
        std::vector<std::string> f;
        const std::string rest = line.substr(parts + 1);
        size_t start = 0;
        for (size_t sep; (sep = rest.find(" : ", start)) != std::string::npos; start = sep + 3)
            f.push_back(Trim(rest.substr(start, sep - start)));
        f.push_back(Trim(rest.substr(start)));
        // Streams are skipped when no card was listed, or when there are fewer than three fields.
        // For example, "00-00: id : name : playback 1 : capture 1" gives the row "Stream 00-00"
        // with the value "id (playback 1, capture 1)".
        if (count == 0 || f.size() < 3)
            continue;
        std::string directions;
        for (size_t i = 2; i < f.size(); ++i)
            directions += (i > 2 ? ", " : "") + f[i];
        list.Property("Stream " + line.substr(0, parts), f[0] + " (" + directions + ")");
    }
    if (count == 0)
        list.Note("No sound cards found", icInfo);
}

// Twelve sections, each pairing an icon, a title and a key with the function that fills its list.
TInfoModule gModule({
    {icCpus, TRootKind::FetchOnce, false, "Processors", "CPU", FillProcessors},
    {icMemoryModules, TRootKind::FetchOnce, false, "Memory", "MEMORY", FillMemory},
    {icMainboard, TRootKind::FetchOnce, false, "Mainboard and BIOS", "MAINBOARD", FillMainboard},
    {icPciDevices, TRootKind::FetchOnce, false, "PCI devices", "PCI", FillPci},
    {icUsbDevices, TRootKind::FetchOnce, false, "USB devices", "USB", FillUsb},
    {icHarddisk, TRootKind::FetchOnce, false, "Disks", "DISKS", FillDisks},
    {icPciNetwork, TRootKind::FetchOnce, false, "Network adapters", "NETWORK", FillNetwork},
    {icMonitor, TRootKind::FetchOnce, false, "Displays", "DISPLAYS", FillDisplays},
    {icInputDevice, TRootKind::FetchOnce, false, "Input devices", "INPUT", FillInput},
    {icBattery, TRootKind::FetchOnce, false, "Batteries and power supplies", "POWER",
     FillBatteries},
    {icPciMultimedia, TRootKind::FetchOnce, false, "Sound", "SOUND", FillSound},
    {icMainboard, TRootKind::FetchOnce, false, "Board devices", "BOARD", FillBoardDevices},
});

} // namespace

} // namespace ostero::modules

OSTERO_DEFINE_INFO_MODULE_EXPORTS(ostero::modules::gModule)

// The DMI texts: fields of 66 bytes; 0..2 BIOS vendor, version and date, 5..8 system maker,
// product, version and serial number, 9..11 board maker, product and version, 12 chassis maker.
OSTERO_MODULE_EXPORT void fnDevScanDMI(ostero::sources::DmiRecord* record) {
    using namespace ostero::modules;
    // A null record is left alone, and nothing is read.
    if (!record)
        return;
    // Each pair gives a field index in the record and the sysfs file that fills it. Indices 3 and
    // 4 have no file and are never written here.
    static const std::pair<int, const char*> kFields[] = {
        {0, "bios_vendor"},  {1, "bios_version"},    {2, "bios_date"},      {5, "sys_vendor"},
        {6, "product_name"}, {7, "product_version"}, {8, "product_serial"}, {9, "board_vendor"},
        {10, "board_name"},  {11, "board_version"},  {12, "chassis_vendor"}};
    try {
        for (const auto& [field, file] : kFields) {
            // Each value is converted from UTF-8 before copying, and a file that cannot be read
            // gives an empty text.
            const std::string text =
                ostero::support::Utf8ToAnsi(ReadValue(std::string("/sys/class/dmi/id/") + file));
            // Field n starts at n × kDmiFieldWidth, and the width bound keeps each text inside its
            // own field.
            CopyText(record->Data + field * ostero::sources::kDmiFieldWidth,
                     ostero::sources::kDmiFieldWidth, text);
        }
    } catch (...) {
        // A record left partly empty is all the caller needs to cope with.
    }
}
