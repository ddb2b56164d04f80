#pragma once
// Reading the program's own small files (settings, pinned fingerprints, configuration) whole
// and bounded: a regular file of at most `maxBytes`, never a FIFO or a device that would block.

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::platform {

enum class TFileRead {
    Ok,
    Missing, // no such file: for most callers the empty default, no error
    Failed,  // `error` says why ("cannot read <path>: <reason>")
};

// The file's bytes into `text`. `info` (when given) receives the status of the file that was
// read, for callers that check its owner and mode.
TFileRead ReadFileContents(const std::string& path, size_t maxBytes, std::string& text,
                           std::string& error, struct stat* info = nullptr);

// The lines of a text split at LF; a CR before the LF stays with its line, and a text that ends
// with LF has no empty last line.
std::vector<std::string_view> TextLines(std::string_view text);

} // namespace ostero::platform
