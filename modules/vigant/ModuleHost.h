#pragma once
// The information modules the agent loads for its callers: one instance of each module, shared
// by every viewer, loaded by the first InitializeDLL and kept until the agent stops.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::vigant {

class TModuleHost {
public:
    explicit TModuleHost(std::string sharedFolder);
    ~TModuleHost();
    TModuleHost(const TModuleHost&) = delete;
    TModuleHost& operator=(const TModuleHost&) = delete;

    // Loads and initialises the module of that file name ("DevSurvey.dll", "SysFacts.dll";
    // only those two) and answers its number, or nothing with the reason in `error`.
    std::optional<int> Initialize(std::string_view fileName, std::string& error);
    // A root or sub entry as an answer line, or an error text when the module fails.
    std::string RootInfoLine(int module, int index, bool debug);
    std::string SubInfoLine(int module, int rootIndex, int index);
    // Every line of a root entry at once, up to and including the one that ends them (or the
    // error text). The modules keep one root entry's lines at a time; a caller that hands out
    // this copy line by line gives a consistent picture even while others ask in between.
    std::vector<std::string> SubInfoLines(int module, int rootIndex);
    // The lines from index `first` on, each ended by "\n", as many as fit `limit` bytes (at
    // least one), up to and including the one that ends them.
    std::string SubInfoBatch(int module, int rootIndex, int first, size_t limit);
    // Gives one use of the module back; the module stays initialised until the agent stops.
    // Answers "OK", or an error for a number no module has.
    std::string Destroy(int module);
    // The uses callers hold of the module (0 for a number no module has).
    int UsesOf(int module) const;

    // For the overview: the operating-system text and the system name from the DMI tables
    // (empty when the modules cannot tell), and the version of each module file.
    std::string OsVersionText();
    std::string SystemName();
    std::vector<std::pair<std::string, std::string>> ModuleVersions() const;

private:
    struct TModule;
    TModule* Find(int module) const;
    static bool IsEnvironmentRoot(TModule& module, int rootIndex);
    TModule* LoadUnused(const std::string& baseName, std::string& error);
    // The line, and whether another may follow it.
    std::string SubInfoLine(int module, int rootIndex, int index, bool& more);

    std::string SharedFolder_;
    std::vector<std::unique_ptr<TModule>> Modules_;
};

} // namespace ostero::vigant
