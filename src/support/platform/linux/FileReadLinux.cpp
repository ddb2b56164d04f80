/*
 * Reads the whole regular file at `path` into `text`, up to `maxBytes`, and copies its fstat
 * status to `info` when one is passed. The open never waits, a non-regular file fails after fstat,
 * and reading goes in 8 KiB chunks until end of file.
 */
#include "support/platform/FileRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ostero::platform {

TFileRead ReadFileContents(const std::string& path, size_t maxBytes, std::string& text,
                           std::string& error, struct stat* info) {
    text.clear();
    // Non-blocking: opening a FIFO put in a file's place does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return TFileRead::Missing;
        // Any open failure other than a missing name, such as no permission, ends as Failed with
        // the system's reason.
        error = "cannot read " + path + ": " + std::strerror(errno);
        return TFileRead::Failed;
    }
    struct stat status {};
    TFileRead result = TFileRead::Ok;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "cannot read " + path + ": not a regular file";
        result = TFileRead::Failed;
    }
    char buffer[8192];
    while (result == TFileRead::Ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            result = TFileRead::Failed;
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(got) > maxBytes) {
            error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
            result = TFileRead::Failed;
        } else {
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    // A failure leaves no partial text behind, and `info` is written only on success.
    if (result != TFileRead::Ok)
        text.clear();
    else if (info != nullptr)
        *info = status;
    return result;
}

} // namespace ostero::platform
