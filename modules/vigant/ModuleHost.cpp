/*
 * Loads the two information modules from the shared folder on first request and serves their
 * entries as answer lines. A module's number is its index in Modules_: Initialize appends a module
 * once and afterwards only counts users, Destroy only counts down, and the destructor calls each
 * module's DestroyDLL. Every sub entry passes through the private SubInfoLine, so the masking of
 * the SysFacts environment root also holds for SubInfoLines and SubInfoBatch. The overview helpers
 * open a module file afresh through a local TLibrary instead of using the loaded instances.
 */
#include "ModuleHost.h"

#include "AgentCommands.h"
#include "report/Vocabulary.h"
#include "sources/InfoModule.h"
#include "sources/LibraryLocator.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"

#include <array>
#include <cstring>
#include <map>

namespace ostero::vigant {

namespace {

// Module record fields need not end in NUL; strnlen stops at N, so a full 32-byte field gives 32
// characters and nothing past the array is read.
template <size_t N> std::string Text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace

struct TModuleHost::TModule {
    std::string BaseName; // "DevSurvey" or "SysFacts"
    std::string Path;
    sources::TLibrary Library;
    int Users = 0;
    sources::TEnumRootInfos EnumRootInfos = nullptr;
    sources::TEnumSubInfos EnumSubInfos = nullptr;
    sources::TGetDLLErrorMsg ErrorMessage = nullptr;
    sources::TDestroyDLL Destroy = nullptr;

    // The buffer is zeroed and its last byte forced to NUL, so an unterminated text still ends
    // inside it. Code 5 with text "x" gives "Error 5 in SysFacts: x"; with no text, or no
    // GetDLLErrorMsg entry, it gives just "Error 5 in SysFacts".
    std::string ErrorText(int32_t code) const {
        std::array<char, 257> buffer{};
        if (ErrorMessage != nullptr)
            ErrorMessage(code, buffer.data());
        buffer.back() = '\0';
        const std::string text = buffer.data();
        return "Error " + std::to_string(code) + " in " + BaseName +
               (text.empty() ? std::string() : ": " + text);
    }
};

// Asks SysFacts for the root entry itself, without debug; only a result of 1 with the key
// ENVIRONMENT, in any case, masks it, so on an error the entry is served as usual.
bool TModuleHost::IsEnvironmentRoot(TModule& module, int rootIndex) {
    if (module.BaseName != "SysFacts")
        return false;
    sources::RootInfoRecord record{};
    return module.EnumRootInfos(&record, rootIndex, 0) == 1 &&
           support::AnsiSameText(Text(record.Key), "ENVIRONMENT");
}

TModuleHost::TModuleHost(std::string sharedFolder) : SharedFolder_(std::move(sharedFolder)) {
    if (!SharedFolder_.empty() && SharedFolder_.back() != '/')
        SharedFolder_ += '/';
}

// DestroyDLL runs once per loaded module, whatever its Users count.
TModuleHost::~TModuleHost() {
    for (auto& module : Modules_) {
        if (module && module->Destroy != nullptr)
            module->Destroy();
    }
}

// Negative or too-large numbers give nullptr, which callers answer with a not-initialised text or
// with 0.
TModuleHost::TModule* TModuleHost::Find(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= Modules_.size())
        return nullptr;
    return Modules_[static_cast<size_t>(number)].get();
}

std::optional<int> TModuleHost::Initialize(std::string_view fileName, std::string& error) {
    // Only the two information modules, by their names: a caller must not make the agent load
    // a library of its choice.
    std::string baseName;
    // The name matches, without case, "X.dll", "X.so" or a bare "X" for one of the two known
    // names; "sysfacts.DLL" picks SysFacts, and any other name is refused before a file is
    // touched.
    for (const char* known : {"DevSurvey", "SysFacts"}) {
        const std::string dll = std::string(known) + ".dll";
        const std::string so = std::string(known) + ".so";
        if (support::AnsiSameText(fileName, dll) || support::AnsiSameText(fileName, so) ||
            support::AnsiSameText(fileName, known))
            baseName = known;
    }
    const bool sysFacts = baseName == "SysFacts";
    if (baseName.empty()) {
        error = "Unknown module '" + std::string(fileName.substr(0, 100)) + "'";
        return std::nullopt;
    }
    // A loaded module is shared: the same number comes back with one more user, and InitializeDLL
    // is not called again.
    for (size_t i = 0; i < Modules_.size(); ++i) {
        if (Modules_[i] && Modules_[i]->BaseName == baseName) {
            ++Modules_[i]->Users;
            return static_cast<int>(i);
        }
    }
    auto module = std::make_unique<TModule>();
    module->BaseName = baseName;
    // Whatever name the caller gave, the .so file of that base name is looked up without case; an
    // empty path means it was not found.
    module->Path = platform::Platform().FindFileNoCase(SharedFolder_, baseName + ".so");
    if (module->Path.empty() || !module->Library.Load(module->Path)) {
        error = sysFacts ? "Please retry!"
                         : "Cannot load library '" + SharedFolder_ + baseName + ".so'";
        return std::nullopt;
    }
    // GetDLLErrorMsg and DestroyDLL may be missing; the other three entries are required. On any
    // failure the unique_ptr drops the half-built module, so Modules_ holds only initialised
    // modules.
    const auto initialize = module->Library.Entry<sources::TInitializeDLL>("InitializeDLL");
    module->EnumRootInfos = module->Library.Entry<sources::TEnumRootInfos>("EnumRootInfos");
    module->EnumSubInfos = module->Library.Entry<sources::TEnumSubInfos>("EnumSubInfos");
    module->ErrorMessage = module->Library.Entry<sources::TGetDLLErrorMsg>("GetDLLErrorMsg");
    module->Destroy = module->Library.Entry<sources::TDestroyDLL>("DestroyDLL");
    if (!initialize || !module->EnumRootInfos || !module->EnumSubInfos) {
        error = sysFacts ? "Please retry!" : module->Path + " is not an information module";
        return std::nullopt;
    }
    const int32_t result = initialize();
    // Compared as unsigned, every negative result also lies above kModuleResultLimit and counts as
    // a failure.
    if (static_cast<uint32_t>(result) > static_cast<uint32_t>(sources::kModuleResultLimit)) {
        error = sysFacts ? "Please retry!" : module->ErrorText(result);
        return std::nullopt;
    }
    // Appending keeps earlier numbers valid; nothing here removes a module.
    module->Users = 1;
    Modules_.push_back(std::move(module));
    return static_cast<int>(Modules_.size() - 1);
}

std::string TModuleHost::RootInfoLine(int number, int index, bool debug) {
    TModule* module = Find(number);
    if (module == nullptr)
        return "Module " + std::to_string(number) + " is not initialised";
    sources::RootInfoRecord record{};
    const int32_t result = module->EnumRootInfos(&record, index, debug ? 1 : 0);
    // Above kModuleResultLimit the result is an error code; kModuleEntry means the record is
    // filled; any other value, such as the end of the list, goes out in the fifth field with zeros
    // and empty texts.
    if (result > sources::kModuleResultLimit)
        return module->ErrorText(result);
    if (result != sources::kModuleEntry)
        return AnswerLine({"0", "0", "", "", std::to_string(result)});
    return AnswerLine({std::to_string(record.ImageCode), std::to_string(record.Kind),
                       Text(record.Name), Text(record.Key), "1"});
}

std::string TModuleHost::SubInfoLine(int number, int rootIndex, int index) {
    bool more = false;
    return SubInfoLine(number, rootIndex, index, more);
}

std::string TModuleHost::SubInfoLine(int number, int rootIndex, int index, bool& more) {
    // Reset first, so every early return (unknown module, error, end) stops the loops of
    // SubInfoLines and SubInfoBatch.
    more = false;
    TModule* module = Find(number);
    if (module == nullptr)
        return "Module " + std::to_string(number) + " is not initialised";
    // The environment entry describes the program that reads it. In the agent that is the
    // agent's own environment, which may hold the service's secrets: it is not served.
    if (IsEnvironmentRoot(*module, rootIndex)) {
        // Index 0 is the one note line; every later index answers an end line, so a walk through
        // the entries sees one note and stops.
        if (index != 0)
            return AnswerLine({"0", "0", "", "0", ""});
        more = true;
        // A line without value, as the modules write their notes.
        return AnswerLine(
            {std::to_string(report::tcPlain), "16", "Not available through the agent", "1", "0"});
    }
    sources::SubInfoRecord record{};
    const int32_t result = module->EnumSubInfos(&record, rootIndex, index);
    if (result > sources::kModuleResultLimit)
        return module->ErrorText(result);
    if (result != sources::kModuleEntry)
        return AnswerLine({"0", "0", "", std::to_string(result), ""});
    more = true;
    return AnswerLine({std::to_string(record.Level), std::to_string(record.ImageCode),
                       Text(record.Text), "1", std::to_string(record.Flags)});
}

std::vector<std::string> TModuleHost::SubInfoLines(int number, int rootIndex) {
    std::vector<std::string> lines;
    bool more = true;
    // At most kMaxSubEntries lines are asked for; the line that cleared `more` is kept, so the
    // list carries its end or error line unless the cap cut it.
    for (int index = 0; more && index < sources::kMaxSubEntries; ++index)
        lines.push_back(SubInfoLine(number, rootIndex, index, more));
    return lines;
}

std::string TModuleHost::SubInfoBatch(int number, int rootIndex, int first, size_t limit) {
    std::string batch;
    bool more = true;
    for (int index = first; more && index < sources::kMaxSubEntries; ++index) {
        const std::string line = SubInfoLine(number, rootIndex, index, more);
        // The first line is taken even when it alone exceeds limit. Later, with limit 100 and 90
        // bytes held, a 15-byte line needs 90+15+1 = 106 bytes and is left out.
        if (!batch.empty() && batch.size() + line.size() + 1 > limit)
            break; // asked for again as the first of the next batch
        batch += line;
        batch += '\n';
    }
    return batch;
}

std::string TModuleHost::Destroy(int number) {
    TModule* module = Find(number);
    if (module == nullptr)
        return "Module " + std::to_string(number) + " is not initialised";
    // One use given back. The module stays initialised while the agent runs: uses are not tied
    // to the viewer that took them, so one viewer's DESTROYDLL must never pull the module from
    // under the others. The agent shuts its modules down when it stops.
    if (module->Users > 0)
        --module->Users;
    return "OK";
}

int TModuleHost::UsesOf(int number) const {
    const TModule* module = Find(number);
    return module != nullptr ? module->Users : 0;
}

// Opens SysFacts.so for this one call; without the entry the text is empty. The 261-byte buffer is
// zeroed and its last byte forced to NUL, so the text ends inside it.
std::string TModuleHost::OsVersionText() {
    const std::string path = platform::Platform().FindFileNoCase(SharedFolder_, "SysFacts.so");
    sources::TLibrary library(path);
    const auto version = library.Entry<sources::TGetOSVersionString>("GetOSVersionString");
    if (!version)
        return {};
    std::array<char, 261> buffer{};
    version(buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string TModuleHost::SystemName() {
    const std::string path = platform::Platform().FindFileNoCase(SharedFolder_, "DevSurvey.so");
    sources::TLibrary library(path);
    const auto scan = library.Entry<sources::TDevScanDMI>("fnDevScanDMI");
    if (!scan)
        return {};
    sources::DmiRecord record{};
    // One DMI scan into a zeroed record, of which only the system name is kept.
    scan(&record);
    return sources::DmiTextsFromRecord(record).SystemName;
}

std::vector<std::pair<std::string, std::string>> TModuleHost::ModuleVersions() const {
    std::vector<std::pair<std::string, std::string>> versions;
    for (const char* file : {"DevSurvey.so", "SysFacts.so"}) {
        const std::string path = platform::Platform().FindFileNoCase(SharedFolder_, file);
        if (path.empty())
            continue;
        std::map<std::string, std::string> values;
        platform::Platform().ReadVersionSection(path, values);
        // Files not found are skipped; a file without a FileVersion value gets an empty version,
        // as operator[] inserts one.
        versions.emplace_back(file, values["FileVersion"]);
    }
    return versions;
}

} // namespace ostero::vigant
