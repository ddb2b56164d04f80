// Disks: each disk with its geometry, discard support and health, linked to its partitions,
// their file systems and mount points; device-mapper and RAID devices with what they are built
// on; compressed RAM disks (zram).
#include "BlockDevices.h"
#include "DevSurveyEntries.h"
#include "DiskHealth.h"
#include "MountTable.h"

#include <map>

namespace ostero::modules {

namespace {

// The uses of every block device are gathered once and then shared by all entries.
struct TUse {
    // One device can be mounted at several places, so each device number maps to a list of mount
    // texts.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> MountPoints;
    // Keyed by the device path; only whether a key is present is checked here.
    std::map<std::string, uint64_t> Swap;
};

// FillDisks calls this once, so the mount table and swap list are read a single time, however many
// disks and partitions are shown.
TUse ReadUse() {
    TUse use;
    // Every place the device's files show, as lsblk lists them; a bind mount says what of them.
    for (const TMount& m : ReadMountTable())
        if (m.Major != 0)
            use.MountPoints[{m.Major, m.Minor}].push_back(
                m.BindOf.empty() ? m.MountPoint
                                 : m.MountPoint + " (bind mount of " + m.BindOf + ")");
    // The bind-mount suffix makes an entry read, for example, "/srv (bind mount of /data)".
    // Entries whose major number is 0 are left out.
    use.Swap = SwapAreas();
    return use;
}

// Items are joined with ", ". For example, {"/", "/home"} gives "/, /home", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// What lies on a disk, a partition or a mapped device: its file system and where it is used.
void AddContents(TSubList& list, const std::string& name, const TUse& use) {
    uint32_t major = 0, minor = 0;
    // A name with no device number adds nothing at all.
    if (!BlockDeviceNumber(name, major, minor))
        return;
    AddFileSystemId(list, FileSystemIdOf(major, minor), true);
    const auto mounted = use.MountPoints.find({major, minor});
    if (mounted != use.MountPoints.end())
        list.Property("Mounted at", Joined(mounted->second));
    // The swap list may name the device either way, so both forms are tried. The loop stops at the
    // first match so that "Used as" appears only once.
    for (const std::string& path : {"/dev/" + name, BlockDevicePath(name)}) {
        const auto swap = use.Swap.find(path);
        if (swap != use.Swap.end()) {
            list.Property("Used as", "swap space");
            break;
        }
    }
    std::vector<std::string> holders;
    for (const std::string& holder : BlockHolders(name)) {
        const std::string mapped = DeviceMapperName(holder);
        // A holder with a device-mapper name is shown as "holder (mapped name)"; otherwise it is
        // shown by its name alone.
        holders.push_back(mapped.empty() ? holder : holder + " (" + mapped + ")");
    }
    if (!holders.empty())
        list.Property("Part of", Joined(holders));
}

void AddHealth(TSubList& list, const std::string& name, const std::string& dir) {
    if (StartsWith(name, "nvme")) {
        // The health log belongs to the controller ("nvme0" of "nvme0n1").
        const std::string controller = LinkName(dir + "/device");
        TNvmeHealth health;
        // When there is no device link, the controller comes from the name. In "nvme0n1" the
        // search for 'n' starts at index 4, finds it at index 5 and yields "nvme0"; "nvme10n1"
        // yields "nvme10".
        switch (ReadNvmeHealth(controller.empty() ? name.substr(0, name.find('n', 4)) : controller,
                               health)) {
        case THealthRead::Read:
            AddNvmeHealth(list, health);
            break;
        case THealthRead::NeedsRoot:
            list.Property("Health", "Root rights are needed to read the drive's health log");
            break;
        case THealthRead::Unavailable:
            // If no health data can be read, the property is left out rather than shown as
            // unknown.
            break;
        }
    } else if (Trim(ReadValue(dir + "/device/vendor")) == "ATA") {
        TAtaHealth health = TAtaHealth::Unknown;
        switch (ReadAtaHealth(name, health)) {
        case THealthRead::Read:
            // Only a failing drive gets the warning icon and the alert flag. An unknown result is
            // reported as "no clear answer".
            if (health == TAtaHealth::Failing)
                list.Property("Health", "SMART: the drive predicts its failure", icWarning,
                              nfAlert);
            else
                list.Property("Health", health == TAtaHealth::Passed
                                            ? "SMART: passed"
                                            : "SMART: the drive gave no clear answer");
            break;
        case THealthRead::NeedsRoot:
            list.Property("Health", "Root rights are needed to read the SMART state");
            break;
        case THealthRead::Unavailable:
            break;
        }
    }
}

void AddQueue(TSubList& list, const std::string& dir) {
    const std::string logical = ReadValue(dir + "/queue/logical_block_size");
    if (!logical.empty())
        list.Property("Logical sector size", FormatBytes(ToNumber(logical)));
    const std::string physical = ReadValue(dir + "/queue/physical_block_size");
    if (!physical.empty())
        list.Property("Physical sector size", FormatBytes(ToNumber(physical)));
    const std::string discard = ReadValue(dir + "/queue/discard_max_bytes");
    // The granularity is read only when discard_max_bytes exists. A value of 0 in that attribute
    // is shown as "not supported".
    if (!discard.empty()) {
        const uint64_t granularity = ToNumber(ReadValue(dir + "/queue/discard_granularity"));
        list.Property("Discard (TRIM)", ToNumber(discard) == 0
                                            ? std::string("not supported")
                                            : "supported (granularity " + FormatBytes(granularity) +
                                                  ", at most " + FormatBytes(ToNumber(discard)) +
                                                  " at once)");
    }
    const std::string scheduler = ReadValue(dir + "/queue/scheduler");
    list.PropertyIf("I/O scheduler", scheduler);
}

void FillZram(TSubList& list, const std::string& name, const TUse& use) {
    const std::string dir = "/sys/block/" + name;
    const uint64_t size = ToNumber(ReadValue(dir + "/disksize"));
    list.Group(0, icMassStorage, name + " (compressed RAM disk)");
    list.Property("Device", "/dev/" + name);
    // A size of 0 means the device has not been set up.
    list.Property("Size", size == 0 ? std::string("0 bytes (not set up)") : FormatBytesExact(size));
    // "lzo [lzo-rle] lz4": the one in brackets is in use.
    const std::string algorithms = ReadValue(dir + "/comp_algorithm");
    // In "lzo [lzo-rle] lz4" the '[' is at index 4 and the ']' at index 12, so substr(5, 7) gives
    // "lzo-rle".
    const size_t open = algorithms.find('['), close = algorithms.find(']');
    if (open != std::string::npos && close > open)
        list.Property("Compression", algorithms.substr(open + 1, close - open - 1));
    // A device that is not set up shows only its name, size and compression, with no usage or
    // contents.
    if (size == 0)
        return;
    // mm_stat: original data, compressed data, memory used, ...
    const std::vector<std::string> stat = SplitWords(ReadValue(dir + "/mm_stat"));
    // If mm_stat has fewer than three fields, none of the three values is shown.
    if (stat.size() >= 3) {
        list.Property("Data stored", FormatBytes(ToNumber(stat[0])), 0, nfVolatile);
        list.Property("Compressed to", FormatBytes(ToNumber(stat[1])), 0, nfVolatile);
        list.Property("Memory used", FormatBytes(ToNumber(stat[2])), 0, nfVolatile);
    }
    AddContents(list, name, use);
}

// A device-mapper or software RAID device: its own name, what it is, what it is built on.
void FillVirtualDisk(TSubList& list, const std::string& name, const TUse& use) {
    const std::string dir = "/sys/block/" + name;
    const std::string mapped = DeviceMapperName(name);
    // The device counts as RAID only when its sysfs folder has an md subfolder; every other device
    // is described by its device-mapper kind.
    const bool raid = PathExists(dir + "/md");
    list.Group(0, icMassStorage, mapped.empty() ? name : mapped + " (" + name + ")");
    list.Property("Device", BlockDevicePath(name));
    if (raid) {
        const std::string level = ReadValue(dir + "/md/level");
        const std::string state = ReadValue(dir + "/md/array_state");
        list.Property("Kind", "software RAID" + (level.empty() ? "" : " (" + level + ")"));
        if (!state.empty()) {
            // Any nonzero count in md/degraded adds ", degraded" and marks the state with the
            // warning icon and the alert flag.
            const bool degraded = ToNumber(ReadValue(dir + "/md/degraded")) > 0;
            list.Property("State", state + (degraded ? ", degraded" : ""), degraded ? icWarning : 0,
                          nfVolatile | (degraded ? nfAlert : 0));
        }
    } else {
        list.Property("Kind", DeviceMapperKind(name));
    }
    // The size file counts 512-byte sectors, so 2097152 sectors are 1073741824 bytes.
    list.Property("Size", FormatBytesExact(ToNumber(ReadValue(dir + "/size")) * 512));
    const auto slaves = BlockSlaves(name);
    if (!slaves.empty())
        list.Property("Built on", Joined(slaves));
    list.Property("Read only", ReadValue(dir + "/ro") == "1" ? "Yes" : "No");
    AddContents(list, name, use);
}

} // namespace

void FillDisks(TSubList& list) {
    const TUse use = ReadUse();
    int count = 0;
    for (const std::string& name : ListFolder("/sys/block")) {
        // Loop and plain RAM block devices are never shown. "zram" does not start with "ram", so
        // it reaches the next check.
        if (StartsWith(name, "loop") || StartsWith(name, "ram"))
            continue;
        if (StartsWith(name, "zram")) {
            ++count;
            FillZram(list, name, use);
            continue;
        }
        if (StartsWith(name, "dm-") || StartsWith(name, "md")) {
            ++count;
            FillVirtualDisk(list, name, use);
            continue;
        }
        const std::string dir = "/sys/block/" + name;
        const uint64_t sectors = ToNumber(ReadValue(dir + "/size"));
        const bool removable = ReadValue(dir + "/removable") == "1";
        const bool rotational = ReadValue(dir + "/queue/rotational") == "1";
        const bool optical = StartsWith(name, "sr");
        // Removable and optical drives are listed even without a medium, and their size then reads
        // "no medium".
        if (sectors == 0 && !removable && !optical)
            continue; // no medium behind it
        ++count;
        std::string model = Trim(ReadValue(dir + "/device/model"));
        const std::string vendor = Trim(ReadValue(dir + "/device/vendor"));
        // Optical is checked first, so an optical drive that is also removable gets the CD icon.
        const uint16_t icon = optical ? icCdrom : removable ? icRemovable : icHarddisk;
        list.Group(0, icon, model.empty() ? name : model + " (" + name + ")");
        list.PropertyIf("Vendor", vendor);
        list.Property("Device", "/dev/" + name + " (" + ReadValue(dir + "/dev") + ")");
        // The kernel counts 512-byte sectors whatever the drive's own sector size.
        list.Property("Size", sectors ? FormatBytesExact(sectors * 512) : "no medium");
        // A drive on a USB port shows it in its device path.
        const bool usb = RealPath(dir).find("/usb") != std::string::npos;
        // The checks run in order, so a USB-attached spinning disk is reported as "USB drive", not
        // "hard disk".
        if (!optical)
            list.Property("Kind", StartsWith(name, "nvme") ? "NVMe solid-state disk"
                                  : StartsWith(name, "vd") ? "virtual disk (virtio)"
                                  : usb                    ? "USB drive"
                                  : rotational             ? "hard disk"
                                                           : "solid-state or virtual disk");
        list.Property("Removable", removable ? "Yes" : "No");
        list.Property("Read only", ReadValue(dir + "/ro") == "1" ? "Yes" : "No");
        // NVMe names the firmware revision, SCSI and ATA disks the product revision.
        std::string firmware = ReadValue(dir + "/device/firmware_rev");
        if (firmware.empty())
            firmware = Trim(ReadValue(dir + "/device/rev"));
        list.PropertyIf("Firmware", firmware);
        // The serial number is looked for in device/serial first and then in the disk's own serial
        // attribute.
        std::string serial = ReadValue(dir + "/device/serial");
        if (serial.empty())
            serial = ReadValue(dir + "/serial");
        list.PropertyIf("Serial number", serial, icSerial, nfPrivate);
        AddQueue(list, dir);
        AddHealth(list, name, dir);
        // A file system on the whole disk, without a partition table.
        AddContents(list, name, use);
        // Only subfolders that hold a "partition" file are partitions. Each one is listed at level
        // 1, below its disk.
        for (const std::string& part : ListFolder(dir)) {
            if (!PathExists(dir + "/" + part + "/partition"))
                continue;
            list.Group(1, icMassStorage, "Partition " + part);
            list.Property("Size",
                          FormatBytesExact(ToNumber(ReadValue(dir + "/" + part + "/size")) * 512));
            uint32_t major = 0, minor = 0;
            if (BlockDeviceNumber(part, major, minor)) {
                auto udev = UdevProperties(major, minor);
                if (!udev["ID_PART_ENTRY_TYPE"].empty())
                    list.Property("Partition type", PartitionTypeName(udev["ID_PART_ENTRY_TYPE"]));
                if (!udev["ID_PART_ENTRY_NAME"].empty())
                    list.Property("Partition name", DecodeUdevText(udev["ID_PART_ENTRY_NAME"]));
            }
            // Each partition gets its own file system, mount and holder lines, separate from those
            // of the whole disk.
            AddContents(list, part, use);
        }
    }
    // The count covers every zram, virtual and physical entry shown, so the note appears only when
    // nothing at all was listed.
    if (count == 0)
        list.Note("No disks found", icInfo);
}

} // namespace ostero::modules
