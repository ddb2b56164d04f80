#pragma once
// The space of a mounted file system with df's definitions, so that our figures and df's agree:
// used = all blocks less the free ones; available = what ordinary users may still write;
// reserved = the free blocks kept for root; use = used / (used + available), rounded up.

#include <cstdint>
#include <optional>
#include <string>

namespace ostero::modules {

// What statvfs says, in its own units.
struct TStatvfsNumbers {
    uint64_t Blocks = 0;
    uint64_t FreeBlocks = 0;      // free, root's reserve included
    uint64_t AvailableBlocks = 0; // free for ordinary users
    uint64_t FragmentSize = 0;    // the unit of the block counts
    uint64_t Files = 0;
    uint64_t FreeFiles = 0;
};

struct TDiskSpace {
    uint64_t Size = 0;
    uint64_t Used = 0;
    uint64_t Available = 0;
    uint64_t Reserved = 0;
    int UsePercent = -1; // df's "Use%"; -1 when the file system has no blocks to speak of
    uint64_t Inodes = 0;
    uint64_t InodesUsed = 0;
    uint64_t InodesFree = 0;
    int InodesUsePercent = -1; // -1 when the file system has no inode count (vfat, btrfs)
};

TDiskSpace DiskSpaceOf(const TStatvfsNumbers& numbers);

// The running machine's file system mounted at `mountPoint`; nothing when it cannot be asked.
// Never call it for a network file system: a server that went away leaves it hanging.
std::optional<TDiskSpace> MeasureDiskSpace(const std::string& mountPoint);

// The use as df shows it, with what it is measured against: "19 % (used 17.6 GiB of 95.6 GiB)";
// "-" for a file system without blocks.
std::string UsePercentText(const TDiskSpace& space);

} // namespace ostero::modules
