#pragma once
// Block devices by the kernel's names and numbers: what lies behind a mount, what udev learnt
// about a device (file system, UUID, label), device-mapper names, and what a device is part of.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostero::modules {

// The kernel's name of the block device major:minor ("sda2", "dm-0"); empty when there is none.
std::string BlockDeviceName(uint32_t major, uint32_t minor);
// The device's major:minor from /sys/class/block/NAME/dev; false when it has none.
bool BlockDeviceNumber(const std::string& name, uint32_t& major, uint32_t& minor);

// udev's properties of the block device ("ID_FS_TYPE" -> "ext4"), from its database; empty
// where udev does not run (containers).
std::map<std::string, std::string> UdevProperties(uint32_t major, uint32_t minor);

// udev's escapes ("EFI\x20System") undone.
std::string DecodeUdevText(const std::string& text);
// A partition type for people: "EFI System" for its GPT GUID or MBR number, else the code.
std::string PartitionTypeName(const std::string& type);

struct TFileSystemId {
    std::string Type;
    std::string Uuid;
    std::string Label;
};
// What udev found on the device.
TFileSystemId FileSystemIdOf(uint32_t major, uint32_t minor);

class TSubList;
// The identity lines of a file system: its type (when `withType`), UUID and label.
void AddFileSystemId(TSubList& list, const TFileSystemId& id, bool withType);

// A device-mapper device's own name ("vg-root" for "dm-0"); empty for other devices.
std::string DeviceMapperName(const std::string& name);
// "LVM logical volume", "encrypted volume (LUKS)", "multipath device", ... from the dm UUID.
std::string DeviceMapperKind(const std::string& name);
// The devices this one is built on ("slaves") and those built on it ("holders").
std::vector<std::string> BlockSlaves(const std::string& name);
std::vector<std::string> BlockHolders(const std::string& name);
// The device's name for people: "/dev/mapper/vg-root" for dm-0, else "/dev/NAME".
std::string BlockDevicePath(const std::string& name);

// The swap areas in use (/proc/swaps): file or device path -> size in bytes.
std::map<std::string, uint64_t> SwapAreas();

} // namespace ostero::modules
