#pragma once
// Files that several processes, and the users of one group, read and rewrite (the registry files,
// the device list): a bounded whole read that never blocks on something planted in place of the
// file, and the writers' lock that keeps two read-change-replace cycles from losing one another's
// change. Readers take no lock: writers only ever replace such a file whole (FileReplace.h), so a
// reader always sees one complete version.

#include <chrono>
#include <cstddef>
#include <string>

namespace ostero::platform {

enum class TReadFileOutcome {
    Ok,
    Missing,  // no file of that name
    TooLarge, // more than the limit
    Failed,   // `error` says why (not a regular file, no permission, a read error)
};

// The whole regular file at `path`, refusing more than `maxSize` bytes. A FIFO or device put in
// place of the file fails at once instead of blocking the caller.
TReadFileOutcome ReadWholeFile(const std::string& path, std::size_t maxSize, std::string& text,
                               std::string& error);

// The exclusive lock of the writers of one file: a kernel lock (flock) on "<file>.lock" beside it,
// so that a holder that dies leaves it free. Given back when the object goes.
//
// The lock file is a regular file (never followed through a link, which would make us create or
// lock a file elsewhere) with exactly the permission bits `mode` allows:
// - 0600, a file of one user: it must belong to this user or to the owner of its folder;
// - 0660, a file the members of a group share: any member may have made it.
// One open to more than `mode` allows (left by an older version) is narrowed by its owner and
// refused by everybody else, since whoever can open it can hold it and stall every writer.
class TUpdateLock {
public:
    TUpdateLock() = default;
    ~TUpdateLock() { Give(); }
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

    // Takes the lock of `path`, waiting at most `timeout`. False with `error` set when the lock
    // file cannot be had or stays locked by another process.
    bool Take(const std::string& path, unsigned mode, std::chrono::milliseconds timeout,
              std::string& error);
    void Give();
    bool Held() const { return Fd_ >= 0; }

private:
    int Fd_ = -1;
};

// Creates the folder `folder` (and its missing parents) for data the members of a group share:
// mode 2770, so that files made in it keep its group. Its group is `group` when that group exists,
// this user may give it and the folder lies outside the user's home (a common folder, not the
// user's own data folder); otherwise the user's. True when the folder exists afterwards (one that
// existed before is left as it is); `error` says why not.
bool CreateSharedFolder(const std::string& folder, const std::string& group, std::string& error);

// A writer that holds the lock longer than this belongs to a stuck process.
inline constexpr std::chrono::milliseconds kUpdateLockTimeout{10000};

} // namespace ostero::platform
