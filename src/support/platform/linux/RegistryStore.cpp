// The registry hives as files in .reg syntax, shared between processes. Readers take no lock:
// the data file is only ever replaced whole by renaming a synced temporary file over it, so a
// reader always sees one whole version. Writers serialise their read-change-replace under an
// exclusive lock on a separate file beside it, "<file>.lock", which only its owner can open, so
// that no other user can hold it and stall the writers (a lock on a descriptor opened for
// reading is as good as any other).

#include "support/platform/linux/PlatformLinux.h"

#include "support/platform/FileReplace.h"
#include "support/platform/SharedFile.h"

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace ostero::platform {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

TRegistryParseResult IoFailure(std::string detail) {
    TRegistryParseResult result;
    result.Status = TRegistryStatus::IoError;
    result.Detail = std::move(detail);
    return result;
}

// Reads and parses the file; a writer holds the lock, a reader needs none.
TRegistryParseResult LoadLocked(const std::string& path, TRegistryFile& registry) {
    std::string text;
    std::string error;
    switch (ReadWholeFile(path, kRegistryMaxFileSize, text, error)) {
    case TReadFileOutcome::Missing:
        registry = TRegistryFile();
        return {};
    case TReadFileOutcome::TooLarge: {
        registry = TRegistryFile();
        TRegistryParseResult result;
        result.Status = TRegistryStatus::TooLarge;
        return result;
    }
    case TReadFileOutcome::Failed:
        registry = TRegistryFile();
        return IoFailure(error);
    case TReadFileOutcome::Ok:
        break;
    }
    return registry.Parse(text);
}

std::string FullKey(TRegistryHive hive, const std::string& key) {
    const std::string normalized = NormalizeKeyPath(key);
    std::string full(RegistryRootName(hive));
    if (!normalized.empty())
        full += "\\" + normalized;
    return full;
}

bool IsHiveRoot(const std::string& key) {
    return NormalizeKeyPath(key).empty();
}

// The current user's settings may hold stored passwords; the machine's are for everybody.
unsigned NewFileMode(TRegistryHive hive) {
    return hive == TRegistryHive::CurrentUser ? 0600 : 0644;
}

TRegistryFile Load(TRegistryHive hive) {
    TRegistryFile registry;
    ReadRegistryFile(RegistryFilePath(hive), registry);
    return registry;
}

bool Update(TRegistryHive hive, const std::function<TRegistryChange(TRegistryFile&)>& change) {
    return UpdateRegistryFile(RegistryFilePath(hive), change, NewFileMode(hive));
}

TRegistryChange Outcome(bool ok, bool changed) {
    if (!ok)
        return TRegistryChange::Failed;
    return changed ? TRegistryChange::Changed : TRegistryChange::Unchanged;
}

} // namespace

std::string HomeFolder() {
    std::string home = EnvValue("HOME");
    if (!home.empty())
        return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "/";
}

std::string XdgConfigHome() {
    const std::string configured = EnvValue("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (!configured.empty() && configured.front() == '/')
        return configured;
    return HomeFolder() + "/.config";
}

std::string XdgDataHome() {
    const std::string configured = EnvValue("XDG_DATA_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    return HomeFolder() + "/.local/share";
}

std::string_view RegistryRootName(TRegistryHive hive) {
    return hive == TRegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string RegistryFilePath(TRegistryHive hive) {
    if (hive == TRegistryHive::LocalMachine) {
        const std::string overridden = EnvValue("TAVERIC_LOCAL_MACHINE_REGISTRY");
        return overridden.empty() ? "/etc/Taveric/registry.reg" : overridden;
    }
    return XdgConfigHome() + "/Taveric/registry.reg";
}

TRegistryParseResult ReadRegistryFile(const std::string& path, TRegistryFile& registry) {
    return LoadLocked(path, registry);
}

bool UpdateRegistryFile(const std::string& path,
                        const std::function<TRegistryChange(TRegistryFile&)>& change,
                        unsigned newFileMode, std::string* error) {
    std::string ignored;
    std::string& message = error ? *error : ignored;
    message.clear();

    std::error_code folderError;
    std::filesystem::create_directories(FolderOf(path), folderError);
    if (folderError) {
        message = "cannot create the folder of " + path + ": " + folderError.message();
        return false;
    }
    // The lock file is the owner's alone, also beside the machine's file that everybody reads:
    // whoever could open it could hold it and stall every writer.
    TUpdateLock lock;
    if (!lock.Take(path, 0600, kUpdateLockTimeout, message))
        return false;

    TRegistryFile registry;
    const TRegistryParseResult loaded = LoadLocked(path, registry);
    if (!loaded.Ok()) {
        message = loaded.Message();
        return false;
    }
    switch (change(registry)) {
    case TRegistryChange::Failed:
        return false;
    case TRegistryChange::Unchanged:
        return true;
    case TRegistryChange::Changed:
        break;
    }
    const std::string text = registry.Serialize();
    if (text.size() > kRegistryMaxFileSize) {
        message = "the change would make " + path + " larger than the limit of " +
                  std::to_string(kRegistryMaxFileSize) + " bytes";
        return false;
    }
    return ReplaceFileContents(path, text, message, static_cast<int>(newFileMode));
}

bool TPlatformLinux::RegKeyExists(TRegistryHive hive, const std::string& key) {
    // The hive's root always exists.
    return IsHiveRoot(key) || Load(hive).KeyExists(FullKey(hive, key));
}

std::optional<std::string> TPlatformLinux::RegReadString(TRegistryHive hive, const std::string& key,
                                                         const std::string& name) {
    const TRegistryFile registry = Load(hive);
    const TRegValue* value = registry.FindValue(FullKey(hive, key), name);
    if (!value)
        return std::nullopt;
    switch (value->Kind) {
    case TRegValueKind::String:
        return value->Text;
    case TRegValueKind::Dword:
        return std::to_string(value->Dword);
    case TRegValueKind::Raw:
    case TRegValueKind::Line:
        break;
    }
    // Binary and other kinds have no text form.
    return std::nullopt;
}

std::vector<std::string> TPlatformLinux::RegValueNames(TRegistryHive hive, const std::string& key) {
    return Load(hive).ValueNames(FullKey(hive, key));
}

std::vector<std::string> TPlatformLinux::RegSubKeyNames(TRegistryHive hive,
                                                        const std::string& key) {
    return Load(hive).SubKeyNames(FullKey(hive, key));
}

bool TPlatformLinux::RegCreateKey(TRegistryHive hive, const std::string& key) {
    if (IsHiveRoot(key))
        return true;
    const std::string full = FullKey(hive, key);
    return Update(hive, [&](TRegistryFile& registry) {
        bool changed = false;
        const bool ok = registry.CreateKey(full, &changed);
        return Outcome(ok, changed);
    });
}

bool TPlatformLinux::RegWriteString(TRegistryHive hive, const std::string& key,
                                    const std::string& name, const std::string& value) {
    const std::string full = FullKey(hive, key);
    return Update(hive, [&](TRegistryFile& registry) {
        bool changed = false;
        const bool ok = registry.SetString(full, name, value, &changed);
        return Outcome(ok, changed);
    });
}

bool TPlatformLinux::RegWriteDword(TRegistryHive hive, const std::string& key,
                                   const std::string& name, uint32_t value) {
    const std::string full = FullKey(hive, key);
    return Update(hive, [&](TRegistryFile& registry) {
        bool changed = false;
        const bool ok = registry.SetDword(full, name, value, &changed);
        return Outcome(ok, changed);
    });
}

bool TPlatformLinux::RegDeleteValue(TRegistryHive hive, const std::string& key,
                                    const std::string& name) {
    const std::string full = FullKey(hive, key);
    return Update(hive, [&](TRegistryFile& registry) {
        return Outcome(registry.DeleteValue(full, name), true);
    });
}

bool TPlatformLinux::RegDeleteKey(TRegistryHive hive, const std::string& key) {
    if (IsHiveRoot(key))
        return false;
    const std::string full = FullKey(hive, key);
    return Update(hive,
                  [&](TRegistryFile& registry) { return Outcome(registry.DeleteKey(full), true); });
}

} // namespace ostero::platform
