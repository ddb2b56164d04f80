/*
 * Looks through one folder for report files that contain a text or any of a set of image codes. It
 * lists the entry names, sorts them and filters each by extension, kind and optional date range.
 * Each file that passes goes to ScanReportFile. Counts, hits and cancellation are reported through
 * the given callbacks and the returned TScanProgress.
 */
#include "report/ReportScan.h"

#include "report/ReportFile.h"
#include "report/Vocabulary.h"
#include "support/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ostero::report {

namespace fs = std::filesystem;

// A text search passes an empty code set, so ScanReportFile looks only for the text.
std::vector<int> FileScanCodes(TSearchKind kind) {
    switch (kind) {
    case TSearchKind::Errors:
        return {kErrorEntryCodes.begin(), kErrorEntryCodes.end()};
    case TSearchKind::Warnings:
        // The text is left empty for code searches, so those match on image codes alone.
        return {kScanWarningCodes.begin(), kScanWarningCodes.end()};
    default:
        return {};
    }
}

std::string TScanProgress::StatusText() const {
    std::string text = "Scanned: " + std::to_string(Scanned) + ", Found: " + std::to_string(Found);
    if (Canceled)
        text += ", Search canceled";
    return text;
}

namespace {

bool IsScannedExtension(const fs::path& name) {
    // The extension is upper-cased so any case of ".trp", ".srp" or ".tv" matches.
    const std::string extension = support::AnsiUpperCase(name.extension().string());
    return extension == ".TRP" || extension == ".SRP" || extension == ".TV";
}

} // namespace

TScanProgress ScanReportFolder(const TFolderScan& scan,
                               const std::function<void(const TScanHit&)>& onHit,
                               const std::function<void(const TScanProgress&)>& onProgress,
                               const std::function<bool()>& stopRequested) {
    TScanProgress progress;
    std::error_code ec;
    std::vector<fs::path> names;
    // A listing error ends the listing quietly; the names found so far are still scanned.
    for (fs::directory_iterator it(scan.Folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename());
    std::sort(names.begin(), names.end());

    const std::vector<int> codes = FileScanCodes(scan.Kind);
    const std::string text = scan.Kind == TSearchKind::Text ? scan.Text : std::string();
    for (const fs::path& name : names) {
        if (stopRequested && stopRequested()) {
            progress.Canceled = true;
            break;
        }
        if (!IsScannedExtension(name))
            continue;
        const fs::path path = fs::path(scan.Folder) / name;
        // The error code is shared; each check sets it again, and a failed check only skips this
        // entry.
        if (!fs::is_regular_file(path, ec))
            continue;
        const auto written = fs::last_write_time(path, ec);
        if (ec)
            continue;
        // The file clock's time is converted to the system clock so it can be compared with the
        // range and reported.
        const auto lastChange = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written));
        // The start is exclusive, the end inclusive.
        if (scan.DateRange && !(lastChange > scan.Start && lastChange <= scan.End))
            continue;
        ++progress.Scanned;
        // Only a positive result counts as found. Files that are refused, too new or unreadable
        // still count as scanned.
        if (ScanReportFile(path.string(), text, codes) > 0) {
            ++progress.Found;
            if (onHit)
                onHit({name.string(), lastChange});
        }
        if (onProgress)
            onProgress(progress);
    }
    return progress;
}

} // namespace ostero::report
