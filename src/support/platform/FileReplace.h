#pragma once
// Replacing a file's contents whole or not at all, for every writer of the program's own files
// (INI store, XML document, registry file).

#include <optional>
#include <string>
#include <string_view>

namespace ostero::platform {

// Who a file belongs to, by number.
struct TFileOwner {
    unsigned User = 0;
    unsigned Group = 0;
};

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over `path`.
// A replaced file keeps its mode, less the bits `modeMask` leaves out (a file that must not be
// open to others is narrowed so), and its owner and group as far as this user may give them
// (root keeps both, others the group); a new file gets `newFileMode` exactly, or the usual mode
// under the umask when it is negative, and `newFileOwner` when one is given (root making a file
// for a service). Owner and mode are set on the new file before it takes the name. A
// symbolic link is followed to the file it names and stays a link, except a link in a sticky,
// world-writable folder (/tmp) that belongs neither to the effective user nor to the folder's
// owner: that one is refused, as the kernel refuses to follow it, because another user may have
// planted it to make us overwrite a file of their choosing. Anything but a regular file is refused.
// On failure the old file is untouched, no temporary file remains, and `error` says why ("Cannot
// write <path>: <reason>").
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error,
                         int newFileMode = -1, unsigned modeMask = 07777,
                         std::optional<TFileOwner> newFileOwner = std::nullopt);

// The same, for a writer that produces a file in pieces: Begin, any number of Write, Commit.
// Until Commit succeeds the old file is untouched; without Commit (or after a failure) the new
// file is removed when the object goes.
class TFileReplacement {
public:
    TFileReplacement() = default;
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    bool Begin(const std::string& path, std::string& error, int newFileMode = -1,
               unsigned modeMask = 07777, std::optional<TFileOwner> newFileOwner = std::nullopt);
    bool Write(std::string_view bytes);
    bool Commit(std::string& error);

private:
    std::string Path_;      // the file being replaced (a link resolved)
    std::string Temporary_; // the new file beside it
    std::string Failure_;   // the first write error
    int Fd_ = -1;
    int NewFileMode_ = -1;
    bool Replacing_ = false;
    unsigned PreviousMode_ = 0;
    TFileOwner Previous_;
    std::optional<TFileOwner> NewOwner_;
};

} // namespace ostero::platform
