#pragma once
// The ZIP container of Office Open XML files (.docx, .dotx): reading a package that comes from
// outside (a template the user may replace), bounded in size, and writing one in memory.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::exporting {

// One part of a package: its name inside the archive ("word/document.xml") and its bytes.
struct TPackagePart {
    std::string Name;
    std::string Bytes;
};

// Limits for a package read from outside, so that a damaged or hostile file (a "ZIP bomb")
// cannot exhaust memory.
constexpr std::size_t kMaxPackageFileSize = std::size_t{64} << 20;   // the archive itself
constexpr std::size_t kMaxPackagePartSize = std::size_t{64} << 20;   // one part, unpacked
constexpr std::size_t kMaxPackageTotalSize = std::size_t{256} << 20; // all parts, unpacked
constexpr std::size_t kMaxPackageParts = 4096;

// Reads every file of the archive in `bytes` (at most kMaxPackageFileSize), in archive order;
// folder entries are passed over. False with `error` set when it is no ZIP archive, an entry
// cannot be unpacked (damaged, encrypted, an unknown method) or a limit is exceeded.
bool ReadZipPackage(std::string_view bytes, std::vector<TPackagePart>& parts, std::string& error);

// Reads a package file (see ReadZipPackage). False with `error` set when the file cannot be
// read or is larger than kMaxPackageFileSize.
bool ReadZipPackageFile(const std::string& path, std::vector<TPackagePart>& parts,
                        std::string& error);

struct TZipWriteOptions {
    // Deflate level 1 (fastest) .. 9 (smallest); 0 takes the library's default.
    int Level = 0;
    // The time stamp of every entry; 0 takes the current time. A fixed one makes the same
    // parts give the same bytes (the template the build makes).
    std::time_t Time = 0;
};

// The parts as one ZIP archive in memory, deflated, in the given order. False with `error` set
// when the library fails (two parts of one name, for example).
bool WriteZipPackage(const std::vector<TPackagePart>& parts, const TZipWriteOptions& options,
                     std::string& archive, std::string& error);

} // namespace ostero::exporting
