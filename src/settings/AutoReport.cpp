/*
 * Builds the names of automatically written report files and reads the registry values that
 * request such reports. A report for a computer is named from a folder, the computer name and a
 * date. Before writing over it, RotateReportBackup keeps the previous ".trp" file as ".bak". A
 * test report instead takes the first unused number after the device serial. TakeAutoReportTarget
 * reads the requested destination once and removes it.
 */
#include "settings/AutoReport.h"

#include "settings/Startup.h"
#include "support/platform/Platform.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace ostero::app {

using platform::Platform;
using platform::TRegistryHive;

namespace {

// An empty folder stays empty, so the name that follows is relative to the working directory.
void AddSlash(std::string& folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
}

bool Exists(const std::string& path) {
    std::error_code error;
    // Uses symlink_status, so a link whose target is gone still counts as existing and its name is
    // not reused.
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

std::string AutoReportDate(const std::tm& local) {
    char text[40];
    // Fields run year, day, month: 25 December 2025 gives "20252512".
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mday,
                  local.tm_mon + 1);
    return text;
}

std::string CreateReportBase(std::string folder, const std::string& computer,
                             const std::tm& local) {
    AddSlash(folder);
    return folder + computer + "_" + AutoReportDate(local);
}

void RotateReportBackup(const std::string& base) {
    std::error_code error;
    const std::string backup = base + ".bak";
    // Any error lands in `error` and is ignored. A failed remove or rename leaves the files as
    // they were, and the call still returns normally.
    if (Exists(backup))
        fs::remove(backup, error);
    if (Exists(base + ".trp"))
        fs::rename(base + ".trp", backup, error);
}

std::string FreeTestReportName(std::string folder, const std::string& serial) {
    AddSlash(folder);
    // The numbers are tried from 1 upward on every call. With "_1.trp" and "_2.trp" present, the
    // result is "_3.trp", and a gap left by a deleted "_1" is filled first.
    for (unsigned n = 1;; ++n) {
        std::string name = folder + serial + "_" + std::to_string(n) + ".trp";
        if (!Exists(name))
            return name;
    }
}

std::string ReadTestSerialNumber() {
    return Platform()
        .RegReadString(TRegistryHive::CurrentUser, kHardwareTestKey, "SN")
        .value_or(std::string());
}

std::optional<TAutoReportTarget> TakeAutoReportTarget() {
    if (!Platform().RegKeyExists(TRegistryHive::CurrentUser, kAutoReportKey))
        return std::nullopt;
    const auto read = [](const char* name) {
        return Platform()
            .RegReadString(TRegistryHive::CurrentUser, kAutoReportKey, name)
            .value_or(std::string());
    };
    // A value missing from the key becomes an empty string rather than failing the whole read.
    TAutoReportTarget target{read("Path"), read("NetUserName"), read("NetPassword")};
    // The key is deleted whether or not its values were present, and the target is returned even
    // if the delete fails.
    Platform().RegDeleteKey(TRegistryHive::CurrentUser, kAutoReportKey);
    return target;
}

bool IsNetworkSharePath(const std::string& path) {
    // rfind at position 0 is a prefix test.
    return path.rfind("\\\\", 0) == 0 || path.rfind("//", 0) == 0;
}

} // namespace ostero::app
