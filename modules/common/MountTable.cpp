/*
 * Turns the kernel's mount tables into TMount records and reduces them to the mounts in use.
 * ReadMountTable picks a table text and passes it through ParseMountInfo or ParseMounts, then
 * through VisibleMounts. VisibleMounts marks bind mounts by comparing device numbers and roots,
 * and keeps only the topmost of stacked mounts. UnescapeMountField restores the path fields, and
 * Options and ReadOnly read the comma lists stored in each record.
 */
#include "MountTable.h"

#include "ModuleKit.h"

#include <algorithm>
#include <map>

namespace ostero::modules {

namespace {

// Matches whole comma items only, so "ro" is not found in "rootcontext=x" or "errors=remount-ro".
bool HasOption(std::string_view options, std::string_view option) {
    for (const std::string& item : SplitFields(options, ','))
        if (item == option)
            return true;
    return false;
}

// Takes the first item beginning "name=". Example: "subvol=/@,ssd" with "subvol" gives "/@". A
// missing option and an empty value both give "".
std::string OptionValue(std::string_view options, std::string_view name) {
    for (const std::string& item : SplitFields(options, ','))
        if (StartsWith(item, std::string(name) + "="))
            return item.substr(name.size() + 1);
    return {};
}

// Whether `inner` lies in `outer` (both folders of one file system, "/" its top).
bool Within(const std::string& inner, const std::string& outer) {
    // The added "/" keeps "/www2" from counting as within "/www"; "/" as outer contains every
    // folder.
    return outer == "/" || inner == outer || StartsWith(inner, outer + "/");
}

} // namespace

std::string TMount::Options() const {
    // Example: mount options "rw,noatime" and file system options "rw,errors=continue" give
    // "rw,noatime,errors=continue"; items already present are not repeated.
    std::string merged = MountOptions;
    for (const std::string& option : SplitFields(SuperOptions, ',')) {
        // "rw" and "ro" of the file system repeat or contradict the mount's own, which counts.
        if (option.empty() || option == "rw" || option == "ro" || HasOption(merged, option))
            continue;
        merged += (merged.empty() ? "" : ",") + option;
    }
    return merged;
}

bool TMount::ReadOnly() const {
    return HasOption(MountOptions, "ro");
}

std::string UnescapeMountField(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by three octal digits is an escape, so "/mnt/my\040files"
        // gives "/mnt/my files". Any other backslash is copied as it is. The mask keeps values up
        // to "\777" within one byte.
        if (text[i] == '\\' && i + 3 < text.size() &&
            text.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
            out += static_cast<char>(ToNumber(text.substr(i + 1, 3), 8) & 0xFF);
            // Together with the loop's increment, this skips the backslash and its three digits.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<TMount> ParseMountInfo(std::string_view text) {
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
    std::vector<TMount> mounts;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = SplitWords(line);
        const auto dash = std::find(f.begin(), f.end(), "-");
        // The example gives id 36, parent 35, device 98:0, root /mnt1, mount point /mnt2 and
        // options "rw,noatime". After "-" come type ext3, source /dev/root and the file system
        // options. Optional fields such as "master:1" are skipped. Lines with fewer than ten
        // words, without "-", or with "-" before the seventh word are dropped.
        if (f.size() < 10 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
            continue;
        const size_t colon = f[2].find(':');
        if (colon == std::string::npos)
            continue;
        TMount m;
        m.Id = static_cast<uint32_t>(ToNumber(f[0]));
        m.Parent = static_cast<uint32_t>(ToNumber(f[1]));
        m.Major = static_cast<uint32_t>(ToNumber(f[2].substr(0, colon)));
        m.Minor = static_cast<uint32_t>(ToNumber(f[2].substr(colon + 1)));
        m.Root = UnescapeMountField(f[3]);
        m.MountPoint = UnescapeMountField(f[4]);
        m.MountOptions = f[5];
        m.Type = dash[1];
        m.Source = UnescapeMountField(dash[2]);
        m.SuperOptions = dash + 3 < f.end() ? dash[3] : "";
        mounts.push_back(std::move(m));
    }
    return mounts;
}

// This format has no ids, device numbers or root, so Root stays empty and VisibleMounts finds no
// bind mounts among these records.
std::vector<TMount> ParseMounts(std::string_view text) {
    // "/dev/sda2 / ext4 rw,relatime,errors=remount-ro 0 0"
    std::vector<TMount> mounts;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = SplitWords(line);
        if (f.size() < 4)
            continue;
        TMount m;
        m.Source = UnescapeMountField(f[0]);
        m.MountPoint = UnescapeMountField(f[1]);
        m.Type = f[2];
        m.MountOptions = f[3];
        mounts.push_back(std::move(m));
    }
    return mounts;
}

std::vector<TMount> VisibleMounts(std::vector<TMount> mounts) {
    // A later mount of a file system already mounted shows (part of) the same files: a bind
    // mount. A btrfs subvolume mounted by its own option is a file system of its own.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<size_t>> seen;
    for (size_t i = 0; i < mounts.size(); ++i) {
        TMount& m = mounts[i];
        // Records without a root, or with device 0:0 showing the whole file system, are neither
        // compared nor remembered.
        if (m.Root.empty() || (m.Major == 0 && m.Minor == 0 && m.Root == "/"))
            continue;
        // References into the map stay valid while later keys are inserted. `mounts` is not
        // resized in this loop, so `best` may point into it.
        auto& earlier = seen[{m.Major, m.Minor}];
        const bool ownSubvolume =
            m.Type == "btrfs" && OptionValue(m.SuperOptions, "subvol") == m.Root;
        // The earlier mount that shows most of the same folder names it best.
        const TMount* best = nullptr;
        // Among earlier mounts with roots of equal length, the first one found stays best.
        for (size_t e : earlier) {
            const TMount& first = mounts[e];
            if (!ownSubvolume && first.Type == m.Type && Within(m.Root, first.Root) &&
                (!best || first.Root.size() > best->Root.size()))
                best = &first;
        }
        if (best) {
            // The part of that mount's folder shown here: "" or "/www".
            std::string rest = best->Root == "/" ? m.Root : m.Root.substr(best->Root.size());
            if (rest == "/")
                rest.clear();
            m.BindOf =
                best->MountPoint == "/" ? (rest.empty() ? "/" : rest) : best->MountPoint + rest;
        }
        earlier.push_back(i);
    }
    // Stacked mounts: the one mounted last is the one in use.
    std::map<std::string, size_t> top;
    // The map ends with the last index of each mount point, so of two mounts on "/" only the
    // second is kept, at its own place in the order.
    for (size_t i = 0; i < mounts.size(); ++i)
        top[mounts[i].MountPoint] = i;
    std::vector<TMount> visible;
    for (size_t i = 0; i < mounts.size(); ++i)
        if (top[mounts[i].MountPoint] == i)
            visible.push_back(std::move(mounts[i]));
    return visible;
}

std::vector<TMount> ReadMountTable() {
    // Pid 1's table comes first; this process's own is used when that gives no mounts. The older
    // format is tried only when no mountinfo text parses. Each file is read up to 4 MiB (4 << 20
    // bytes).
    for (const char* path : {"/proc/1/mountinfo", "/proc/self/mountinfo"}) {
        auto mounts = ParseMountInfo(ReadText(path, 4 << 20));
        if (!mounts.empty())
            return VisibleMounts(std::move(mounts));
    }
    for (const char* path : {"/proc/1/mounts", "/proc/self/mounts", "/proc/mounts"}) {
        auto mounts = ParseMounts(ReadText(path, 4 << 20));
        if (!mounts.empty())
            return VisibleMounts(std::move(mounts));
    }
    return {};
}

bool IsNetworkFileSystem(std::string_view type) {
    // Types are compared whole and case-sensitively, so a FUSE file system counts only under its
    // full "fuse." name from this list.
    static const char* const network[] = {
        "nfs",   "nfs4",      "cifs", "smb3",           "smbfs",      "fuse.sshfs", "9p",
        "ceph",  "glusterfs", "afs",  "fuse.glusterfs", "fuse.s3fs",  "davfs",      "fuse.rclone",
        "ncpfs", "lustre",    "gfs2", "ocfs2",          "fuse.cephfs"};
    return std::find(std::begin(network), std::end(network), type) != std::end(network);
}

bool IsPseudoFileSystem(std::string_view type) {
    static const char* const pseudo[] = {
        "proc",     "sysfs",    "devpts", "cgroup",      "cgroup2",  "securityfs",
        "debugfs",  "tracefs",  "pstore", "bpf",         "mqueue",   "hugetlbfs",
        "configfs", "fusectl",  "autofs", "binfmt_misc", "efivarfs", "rpc_pipefs",
        "nsfs",     "devtmpfs", "ramfs",  "selinuxfs"};
    return std::find(std::begin(pseudo), std::end(pseudo), type) != std::end(pseudo);
}

} // namespace ostero::modules
