#pragma once
// The machine's mount table, as its first process sees it: the agent service runs in a mount
// namespace of its own, where its sandbox shows every file system read only and /tmp private.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::modules {

struct TMount {
    uint32_t Id = 0;
    uint32_t Parent = 0;
    // The device number of the mounted file system; 0:0 when the table does not tell.
    uint32_t Major = 0;
    uint32_t Minor = 0;
    std::string Root;       // the folder of the file system shown here ("/" for all of it)
    std::string MountPoint; // unescaped ("/mnt/my files")
    std::string MountOptions;
    std::string Type;
    std::string Source; // "/dev/sda2", "server:/export", "tmpfs"
    std::string SuperOptions;
    // A bind mount: where the same files show elsewhere ("/srv/data/www"); empty otherwise.
    std::string BindOf;

    // The options findmnt shows: the mount's own, then those of the file system.
    std::string Options() const;
    bool ReadOnly() const;
};

// Every line of a /proc/PID/mountinfo text; damaged lines are left out.
std::vector<TMount> ParseMountInfo(std::string_view text);
// Every line of a /proc/PID/mounts text (the older format, without device numbers).
std::vector<TMount> ParseMounts(std::string_view text);
// Each mount point once, the mount on top where several are stacked, in the order of the
// table; bind mounts know what they show (BindOf).
std::vector<TMount> VisibleMounts(std::vector<TMount> mounts);
// The machine's visible mounts (below the root folder: /proc/1, else this process's own).
std::vector<TMount> ReadMountTable();

// The table's octal escapes ("\040" for a blank) undone.
std::string UnescapeMountField(std::string_view text);
bool IsNetworkFileSystem(std::string_view type);
// File systems of the kernel's own that hold no files of the user (proc, sysfs, cgroup, ...).
bool IsPseudoFileSystem(std::string_view type);

} // namespace ostero::modules
