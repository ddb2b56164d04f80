// File systems: each mount once, with the device behind it, its identity (UUID, label), its
// options, and its space and inodes with df's definitions.
#include "BlockDevices.h"
#include "DiskSpace.h"
#include "MountTable.h"
#include "SysFactsEntries.h"

namespace ostero::modules {

namespace {

// "sda2 (8:2)"; for a device-mapper device also what it is and what it is built on.
std::string BlockDeviceText(const TMount& m, const std::string& name) {
    std::string text = name + " (" + std::to_string(m.Major) + ":" + std::to_string(m.Minor) + ")";
    if (!DeviceMapperName(name).empty()) {
        text += ", " + DeviceMapperKind(name);
        const auto slaves = BlockSlaves(name);
        for (size_t i = 0; i < slaves.size(); ++i)
            text += (i == 0 ? " on " : ", ") + slaves[i];
    }
    return text;
}

void AddSpace(TSubList& list, const TMount& m) {
    const auto measured = MeasureDiskSpace(m.MountPoint);
    if (!measured || measured->Size == 0)
        return;
    const TDiskSpace& space = *measured;
    // Nearly full (95 % of what users may write): the next write may fail.
    const bool full = !m.ReadOnly() && space.UsePercent >= 95;
    list.Property("Size", FormatBytesExact(space.Size));
    list.Property("Used", FormatBytesExact(space.Used), 0, nfVolatile);
    list.Property("Available", FormatBytesExact(space.Available), 0, nfVolatile);
    list.Property("Reserved for root", FormatBytesExact(space.Reserved), 0, nfVolatile);
    list.Property("Use", UsePercentText(space), full ? icWarning : 0,
                  nfVolatile | (full ? nfAlert : 0));
    if (space.Inodes > 0) {
        const bool noInodes = !m.ReadOnly() && space.InodesUsePercent >= 95;
        list.Property("Inodes",
                      FormatCount(space.Inodes) + " (used " + FormatCount(space.InodesUsed) +
                          ", free " + FormatCount(space.InodesFree) + ", " +
                          std::to_string(space.InodesUsePercent) + " %)",
                      noInodes ? icWarning : 0, nfVolatile | (noInodes ? nfAlert : 0));
    }
}

} // namespace

void FillFileSystems(TSubList& list) {
    int count = 0;
    for (const TMount& m : ReadMountTable()) {
        if (IsPseudoFileSystem(m.Type))
            continue;
        ++count;
        const bool network = IsNetworkFileSystem(m.Type);
        list.Group(0, network ? icNetworkDrive : icHarddisk, m.MountPoint);
        list.Property("Device", m.Source);
        const std::string block = BlockDeviceName(m.Major, m.Minor);
        if (!block.empty())
            list.Property("Block device", BlockDeviceText(m, block));
        list.Property("File system", m.Type);
        if (!block.empty())
            AddFileSystemId(list, FileSystemIdOf(m.Major, m.Minor), false);
        list.PropertyIf("Bind mount of", m.BindOf);
        list.Property("Options", m.Options());
        list.Property("Access", m.ReadOnly() ? "read only" : "read and write");
        if (network) {
            // A file server that went away would leave statvfs hanging.
            list.Property("Size", "not asked of network file systems");
            continue;
        }
        if (ReadingLiveSystem())
            AddSpace(list, m);
    }
    if (count == 0)
        list.Note("No mounted file systems found", icFailed, nfAlert);
}

} // namespace ostero::modules
