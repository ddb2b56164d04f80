/*
 * Finds shared libraries by file name, ignoring case. The program's "Shared" subfolder, or else
 * the shared folder of the program folder, is tried first, then the folders of PATH in order.
 * TLibrary holds one loaded library handle and frees the old one before it takes another.
 */
#include "sources/LibraryLocator.h"

#include "support/SysUtils.h"

#include <cstdlib>
#include <sstream>

namespace ostero::sources {

using platform::Platform;

namespace {

std::string ProgramFolderOr(const std::string& programFolder) {
    // An empty argument means the running program's folder. Names are appended directly to the
    // result, as in folder + "Shared", so it must end with its separator.
    std::string folder = programFolder.empty() ? support::ProgramFolder() : programFolder;
    support::AddTrailingBackslash(folder);
    return folder;
}

std::string SharedFolderForLibraries(const std::string& programFolder) {
    const std::string folder = ProgramFolderOr(programFolder);
    // A "Shared" subfolder of the program folder wins over SharedFolderOf.
    if (support::DirectoryPresent(folder + "Shared"))
        return folder + "Shared/";
    return support::SharedFolderOf(folder);
}

// The file in the first folder of PATH that has it; empty when none does. The system's own
// search for a bare library name does not look there, so the full path is handed on.
std::string FindOnPath(const std::string& fileName) {
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty PATH entries are skipped rather than read as the working folder.
        if (folder.empty())
            continue;
        std::string found = Platform().FindFileNoCase(folder, fileName);
        if (!found.empty())
            return found;
    }
    return {};
}

} // namespace

std::string LocateSharedLibrary(const std::string& fileName, const std::string& programFolder) {
    std::string found =
        Platform().FindFileNoCase(SharedFolderForLibraries(programFolder), fileName);
    if (found.empty())
        found = FindOnPath(fileName);
    // With no file found, the bare name is returned, so the loader's own search still applies.
    return found.empty() ? fileName : found;
}

bool SharedLibraryPresent(const std::string& fileName, const std::string& programFolder) {
    // Present when either search finds the file. The bare-name fallback of LocateSharedLibrary
    // does not count here.
    return !Platform().FindFileNoCase(SharedFolderForLibraries(programFolder), fileName).empty() ||
           !FindOnPath(fileName).empty();
}

std::string FindInProgramFolder(const std::string& fileName, const std::string& programFolder) {
    return Platform().FindFileNoCase(ProgramFolderOr(programFolder), fileName);
}

TLibrary& TLibrary::operator=(TLibrary&& other) noexcept {
    // Moving onto itself does nothing. Otherwise the old handle is freed and other gives up its
    // handle, so only one object frees it.
    if (this != &other) {
        Free();
        Handle_ = other.Handle_;
        other.Handle_ = nullptr;
    }
    return *this;
}

bool TLibrary::Load(const std::string& path) {
    // Any previous handle is freed first, even when the new load then fails.
    Free();
    Handle_ = Platform().LoadLibrary(path);
    return Handle_ != nullptr;
}

void TLibrary::Free() {
    if (Handle_) {
        Platform().FreeLibrary(Handle_);
        Handle_ = nullptr;
    }
}

} // namespace ostero::sources
