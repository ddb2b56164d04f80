#include "DiskSpace.h"

#include "ModuleKit.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace ostero::modules {

namespace {

// used * 100 / total, rounded up as df rounds it: a file system with a single block in use is
// not "0 %" used.
int PercentRoundedUp(uint64_t used, uint64_t total) {
    if (total == 0)
        return -1;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(used) * 100;
    return static_cast<int>(scaled / total + (scaled % total != 0 ? 1 : 0));
}

} // namespace

TDiskSpace DiskSpaceOf(const TStatvfsNumbers& n) {
    TDiskSpace space;
    const uint64_t unit = n.FragmentSize;
    // A file system may claim more free blocks than it has (a damaged count): never below zero.
    const uint64_t freeBlocks = std::min(n.FreeBlocks, n.Blocks);
    const uint64_t availableBlocks = std::min(n.AvailableBlocks, freeBlocks);
    space.Size = n.Blocks * unit;
    space.Used = (n.Blocks - freeBlocks) * unit;
    space.Available = availableBlocks * unit;
    space.Reserved = (freeBlocks - availableBlocks) * unit;
    space.UsePercent = PercentRoundedUp(space.Used, space.Used + space.Available);
    space.Inodes = n.Files;
    space.InodesFree = std::min(n.FreeFiles, n.Files);
    space.InodesUsed = n.Files - space.InodesFree;
    space.InodesUsePercent = PercentRoundedUp(space.InodesUsed, n.Files);
    return space;
}

std::optional<TDiskSpace> MeasureDiskSpace(const std::string& mountPoint) {
    struct statvfs st {};
    if (::statvfs(mountPoint.c_str(), &st) != 0)
        return std::nullopt;
    TStatvfsNumbers numbers;
    numbers.Blocks = st.f_blocks;
    numbers.FreeBlocks = st.f_bfree;
    numbers.AvailableBlocks = st.f_bavail;
    numbers.FragmentSize = st.f_frsize ? st.f_frsize : st.f_bsize;
    numbers.Files = st.f_files;
    numbers.FreeFiles = st.f_ffree;
    return DiskSpaceOf(numbers);
}

std::string UsePercentText(const TDiskSpace& space) {
    if (space.UsePercent < 0)
        return "-";
    return std::to_string(space.UsePercent) + " % (used " + FormatBytes(space.Used) + " of " +
           FormatBytes(space.Used + space.Available) + ")";
}

} // namespace ostero::modules
