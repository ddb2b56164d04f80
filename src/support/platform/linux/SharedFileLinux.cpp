/*
 * Reads a whole file up to a size limit, takes an exclusive update lock on a "<path>.lock" file
 * beside a data file, and creates a folder shared with a group. ReadWholeFile sizes its buffer
 * from fstat but keeps reading to end of file, so a file that grows during the read is still held
 * to the limit. TUpdateLock::Take first releases any lock it holds, then opens or creates the lock
 * file, checks its kind, owner and mode, and polls flock until a deadline. The locked descriptor
 * stays in Fd_ until Give unlocks and closes it. CreateSharedFolder sets the setgid bit on folders
 * it makes, so entries made in them take the folder's group.
 */
#include "support/platform/SharedFile.h"

#include "support/platform/linux/PlatformLinux.h"
#include "support/platform/linux/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostero::platform {

namespace {

// Must be called right after the failing call, since any call in between may change errno and the
// text would then describe another failure.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Polls a non-blocking exclusive flock instead of blocking, so the wait can end at the deadline.
// It returns false at the deadline or on any error other than "would block" or an interrupt. The
// deadline is checked only after a try, so even a zero timeout makes one attempt.
bool Lock(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Short pauses: a long one would let a busy writer take the lock again and again first.
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        // The pause doubles and is capped at one millisecond: 100, 200, 400, 800, then 1000
        // microseconds before each further try.
        pause = std::min(pause * 2, std::chrono::microseconds(1000));
    }
}

} // namespace

TReadFileOutcome ReadWholeFile(const std::string& path, std::size_t maxSize, std::string& text,
                               std::string& error) {
    // Cleared first, so text is empty when Missing is returned.
    text.clear();
    // O_NONBLOCK keeps the open from waiting on a FIFO at the path; such a file is then refused by
    // the S_ISREG check below.
    TUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid()) {
        // Only ENOENT counts as Missing; every other open error is Failed with error set.
        if (errno == ENOENT)
            return TReadFileOutcome::Missing;
        error = ErrnoText("cannot open " + path);
        return TReadFileOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = ErrnoText("cannot examine " + path);
        return TReadFileOutcome::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return TReadFileOutcome::Failed;
    }
    // A file already over the limit is refused before anything is read.
    if (static_cast<uint64_t>(info.st_size) > maxSize)
        return TReadFileOutcome::TooLarge;
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t used = 0;
    // One byte more than the file's size is asked for, so a file that grew meanwhile is noticed.
    for (;;) {
        // When the buffer is full it doubles, capped at maxSize + 1; filling that size proves the
        // file is larger than maxSize. With maxSize 100 and a 10-byte file that keeps growing, the
        // buffer goes 11, 22, 44, 88, 101, and a full 101 gives TooLarge.
        if (used == text.size()) {
            if (text.size() > maxSize)
                return TReadFileOutcome::TooLarge;
            text.resize(std::min(text.size() * 2, maxSize + 1));
        }
        const ssize_t got = ::read(fd.Get(), text.data() + used, text.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrnoText("cannot read " + path);
            return TReadFileOutcome::Failed;
        }
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    // Drops the unused spare bytes, so text holds exactly what was read.
    text.resize(used);
    return TReadFileOutcome::Ok;
}

bool TUpdateLock::Take(const std::string& path, unsigned mode, std::chrono::milliseconds timeout,
                       std::string& error) {
    // Any lock this object already holds is released first, so Take may be called again on the
    // same object.
    Give();
    const std::string lockPath = path + ".lock";
    // Read access is all a kernel lock needs, so the members of a group need no more than that.
    TUniqueFd lock(::open(lockPath.c_str(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                          mode));
    if (!lock.Valid()) {
        error = ErrnoText("cannot open the lock file " + lockPath);
        return false;
    }
    struct stat info {};
    if (::fstat(lock.Get(), &info) != 0) {
        error = ErrnoText("cannot examine the lock file " + lockPath);
        return false;
    }
    // O_NOFOLLOW refused a symbolic link as the last component; this refuses a FIFO, device or
    // folder at the lock path.
    if (!S_ISREG(info.st_mode)) {
        error = "the lock file " + lockPath + " is not a regular file";
        return false;
    }
    // Group bits in mode mean group members are meant to open the lock file too, so its owner is
    // then not checked.
    const bool shared = (mode & 070) != 0;
    struct stat folder {};
    const bool folderKnown = ::stat(FolderOf(path).c_str(), &folder) == 0;
    // Otherwise the file must belong to this user or to the owner of the data file's folder; if
    // that folder cannot be examined, only this user is accepted.
    if (!shared && info.st_uid != ::geteuid() && !(folderKnown && info.st_uid == folder.st_uid)) {
        error = "the lock file " + lockPath + " belongs to another user";
        return false;
    }
    // Exactly the mode asked for: wider is narrowed, and a creation that the umask narrowed is
    // opened up to the group again.
    if ((info.st_mode & 0777) != (mode & 0777) && ::fchmod(lock.Get(), mode & 0777) != 0 &&
        (info.st_mode & 0777 & ~mode) != 0) {
        // Reached only when fchmod failed and the file still grants bits outside mode; a mode that
        // is merely narrower than asked is accepted.
        error = ErrnoText("the lock file " + lockPath + " is open to other users");
        return false;
    }
    // Locked only after every check, so a refused file is never locked; on any failure the
    // TUniqueFd closes the descriptor.
    if (!Lock(lock.Get(), timeout)) {
        error = "the file " + path + " stays locked by another process";
        return false;
    }
    // From here the object owns the descriptor, and Give unlocks and closes it.
    Fd_ = lock.Release();
    return true;
}

// An existing folder is accepted at once without touching its group or mode; only a folder this
// call finds missing is created and adjusted.
bool CreateSharedFolder(const std::string& folder, const std::string& group, std::string& error) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        error = folder + " is not a folder";
        return false;
    }
    std::error_code parentError;
    std::filesystem::create_directories(FolderOf(folder), parentError);
    if (parentError) {
        error = "cannot create " + FolderOf(folder) + ": " + parentError.message();
        return false;
    }
    // Made 0700 so it stays private until its group and mode are set; EEXIST means another process
    // made it in the meantime.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = ErrnoText("cannot create " + folder);
        return false;
    }
    // Another process may have made it just now; only a folder of this user is given its mode.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        // lstat, unlike the first stat, does not follow a symbolic link, so a link placed at the
        // path is refused here.
        error = folder + " is not a folder";
        return false;
    }
    // A folder that belongs to another user is left as it is and still counts as success.
    if (info.st_uid != ::geteuid())
        return true;
    std::string home = HomeFolder();
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    // The folder is the user's own when it lies strictly below the home folder with trailing
    // slashes trimmed: with home "/home/u/", "/home/u/x" is own but "/home/ux" is not, since the
    // character after the prefix must be '/'. A home of "/" never counts.
    const bool own = home.size() > 1 && folder.size() > home.size() &&
                     folder.compare(0, home.size(), home) == 0 && folder[home.size()] == '/';
    // Only folders outside the home are handed to the named group, and only when that group
    // exists.
    if (!own && !group.empty()) {
        struct group entry {};
        struct group* found = nullptr;
        char buffer[16384];
        if (::getgrnam_r(group.c_str(), &entry, buffer, sizeof buffer, &found) == 0 && found) {
            // Refused unless this user is root or a member of the group: then it keeps his own.
            [[maybe_unused]] const int ignored =
                ::chown(folder.c_str(), static_cast<uid_t>(-1), found->gr_gid);
        }
    }
    // 02770: the setgid bit makes new entries take the folder's group; owner and group get full
    // access, others none.
    if (::chmod(folder.c_str(), 02770) != 0) {
        error = ErrnoText("cannot set the mode of " + folder);
        return false;
    }
    return true;
}

// Does nothing when no lock is held, so calling it more than once is harmless.
void TUpdateLock::Give() {
    if (Fd_ < 0)
        return;
    ::flock(Fd_, LOCK_UN);
    ::close(Fd_);
    Fd_ = -1;
}

} // namespace ostero::platform
