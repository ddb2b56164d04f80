/*
 * Reads what sysfs, udev's runtime database and /proc/swaps say about block devices, addressed
 * either by kernel name ("sda2", "dm-0") or by major:minor number. Number builds the "8:2" text
 * that serves as the link name under /sys/dev/block and inside udev's data file name.
 * FileSystemIdOf builds on UdevProperties and DecodeUdevText, and BlockDevicePath builds on
 * DeviceMapperName. The functions share no state, so they may be called in any order.
 */
#include "BlockDevices.h"

#include "ModuleKit.h"
#include "MountTable.h"

#include <cctype>

namespace ostero::modules {

namespace {

std::string Number(uint32_t major, uint32_t minor) {
    return std::to_string(major) + ":" + std::to_string(minor);
}

} // namespace

// Each "\xHH" with two hex digits becomes that byte and everything else is copied as is, so
// "EFI\x20System" reads "EFI System". The bound i + 3 < size keeps both digits inside the text, so
// a trailing "\x2" stays literal. Adding 3 plus the loop's own step moves past all four escape
// characters.
std::string DecodeUdevText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>(ToNumber(text.substr(i + 2, 2), 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PartitionTypeName(const std::string& type) {
    // GPT types are listed as lowercase GUIDs and MBR types as "0x" hex without leading zeros
    // ("0xc", not "0x0c").
    static const std::pair<const char*, const char*> kTypes[] = {
        {"c12a7328-f81f-11d2-ba4b-00a0c93ec93b", "EFI System"},
        {"21686148-6449-6e6f-744e-656564454649", "BIOS boot"},
        {"0fc63daf-8483-4772-8e79-3d69d8477de4", "Linux file system"},
        {"4f68bce3-e8cd-4db1-96e7-fbcaf984b709", "Linux root (x86-64)"},
        {"0657fd6d-a4ab-43c4-84e5-0933c84b4f4f", "Linux swap"},
        {"a19d880f-05fc-4d3b-a006-743f0f84911e", "Linux RAID"},
        {"e6d6d379-f507-44c2-a23c-238f2a3df928", "Linux LVM"},
        {"933ac7e1-2eb4-4f13-b844-0e14e2aef915", "Linux home"},
        {"bc13c2ff-59e6-4262-a352-b275fd6f7172", "Linux extended boot"},
        {"ebd0a0a2-b9e5-4433-87c0-68b6b72699c7", "Microsoft basic data"},
        {"e3c9e316-0b5c-4db8-817d-f92df00215ae", "Microsoft reserved"},
        {"de94bba4-06d1-4d40-a16a-bfd50179d6ac", "Windows recovery"},
        {"0x83", "Linux"},
        {"0x82", "Linux swap"},
        {"0x8e", "Linux LVM"},
        {"0xfd", "Linux RAID autodetect"},
        {"0xef", "EFI System"},
        {"0xc", "W95 FAT32 (LBA)"},
        {"0xb", "W95 FAT32"},
        {"0x7", "HPFS/NTFS/exFAT"},
        {"0x5", "Extended"},
        {"0xf", "W95 extended (LBA)"},
    };
    // When the table has no name for the code, the caller gets the code back unchanged.
    const char* name = NameOf(kTypes, type);
    return name ? name : type;
}

namespace {

std::vector<std::string> Folder(const std::string& name, const char* kind) {
    return ListFolder("/sys/class/block/" + name + "/" + kind);
}

} // namespace

std::string BlockDeviceName(uint32_t major, uint32_t minor) {
    // Major 0 is the kernel's range for devices with no block device behind them (tmpfs, overlay
    // and the like), so there is no /sys/dev/block link to follow.
    if (major == 0)
        return {};
    return LinkName("/sys/dev/block/" + Number(major, minor));
}

bool BlockDeviceNumber(const std::string& name, uint32_t& major, uint32_t& minor) {
    // The file holds "8:2". A missing or empty file has no colon, so the function returns false
    // and leaves major and minor as they were.
    const std::string dev = ReadValue("/sys/class/block/" + name + "/dev");
    const size_t colon = dev.find(':');
    if (colon == std::string::npos)
        return false;
    major = static_cast<uint32_t>(ToNumber(dev.substr(0, colon)));
    minor = static_cast<uint32_t>(ToNumber(dev.substr(colon + 1)));
    return true;
}

std::map<std::string, std::string> UdevProperties(uint32_t major, uint32_t minor) {
    std::map<std::string, std::string> properties;
    // Reads at most 65536 bytes of /run/udev/data/b8:2.
    for (const std::string& line :
         SplitLines(ReadText("/run/udev/data/b" + Number(major, minor), 65536))) {
        // "E:ID_FS_TYPE=ext4"
        const size_t eq = line.find('=');
        // Only "E:" lines that have an '=' become properties. The key lies between "E:" and the
        // first '=', and the value may itself contain '='. A repeated key keeps its last value.
        if (StartsWith(line, "E:") && eq != std::string::npos)
            properties[line.substr(2, eq - 2)] = line.substr(eq + 1);
    }
    return properties;
}

TFileSystemId FileSystemIdOf(uint32_t major, uint32_t minor) {
    auto udev = UdevProperties(major, minor);
    TFileSystemId id;
    // operator[] yields an empty string for a property udev did not record, which is why the map
    // is a non-const local copy.
    id.Type = udev["ID_FS_TYPE"];
    id.Uuid = udev["ID_FS_UUID"];
    // The encoded label is preferred and decoded, so escaped characters come back as their bytes.
    id.Label = udev.count("ID_FS_LABEL_ENC") ? DecodeUdevText(udev["ID_FS_LABEL_ENC"])
                                             : udev["ID_FS_LABEL"];
    return id;
}

void AddFileSystemId(TSubList& list, const TFileSystemId& id, bool withType) {
    if (withType)
        list.PropertyIf("File system", id.Type);
    list.PropertyIf("UUID", id.Uuid);
    list.PropertyIf("Label", id.Label);
}

std::string DeviceMapperName(const std::string& name) {
    return ReadValue("/sys/class/block/" + name + "/dm/name");
}

std::string DeviceMapperKind(const std::string& name) {
    const std::string uuid = ReadValue("/sys/class/block/" + name + "/dm/uuid");
    if (StartsWith(uuid, "LVM-"))
        return "LVM logical volume";
    // "CRYPT-LUKS" must be tested before "CRYPT-", since every LUKS UUID also starts with "CRYPT-"
    // and would otherwise be reported as a plain encrypted volume.
    if (StartsWith(uuid, "CRYPT-LUKS"))
        return "encrypted volume (LUKS)";
    if (StartsWith(uuid, "CRYPT-"))
        return "encrypted volume";
    if (StartsWith(uuid, "mpath-"))
        return "multipath device";
    if (StartsWith(uuid, "part"))
        return "partition of a device-mapper device";
    return "device-mapper device";
}

std::vector<std::string> BlockSlaves(const std::string& name) {
    return Folder(name, "slaves");
}

std::vector<std::string> BlockHolders(const std::string& name) {
    return Folder(name, "holders");
}

std::string BlockDevicePath(const std::string& name) {
    const std::string mapped = DeviceMapperName(name);
    // dm-0 with dm/name "vg-root" gives "/dev/mapper/vg-root". Other devices have no dm/name and
    // give "/dev/sda2".
    return mapped.empty() ? "/dev/" + name : "/dev/mapper/" + mapped;
}

std::map<std::string, uint64_t> SwapAreas() {
    std::map<std::string, uint64_t> areas;
    for (const std::string& line : SplitLines(ReadText("/proc/swaps", 65536))) {
        // "/dev/sda3  partition  8388604  0  -2", sizes in KiB
        const std::vector<std::string> f = SplitWords(line);
        // This skips the header line and any line with fewer than three words. The path is
        // unescaped like a mount field, and the KiB size is turned into bytes: 8388604 becomes
        // 8589930496.
        if (f.size() >= 3 && f[0] != "Filename")
            areas[UnescapeMountField(f[0])] = ToNumber(f[2]) * 1024;
    }
    return areas;
}

} // namespace ostero::modules
