// Services: each systemd service once, under its real name, with the state systemd gives its
// unit file (enabled, disabled, static, masked, ...) and, while systemd runs, its run state.
// Aliases ("dbus-org.freedesktop.timesync1" for systemd-timesyncd) are named with the service
// they stand for, not listed as services of their own.
#include "SysFactsEntries.h"
#include "SystemdBus.h"

#include <cstring>
#include <map>
#include <set>
#include <unistd.h>

namespace ostero::modules {

namespace {

enum class TFolderKind { Config, Runtime, Generated, Vendor };

struct TUnitFolder {
    const char* Path;
    TFolderKind Kind;
};

// Where systemd looks for unit files, in its order: the first folder that holds a name wins.
const TUnitFolder kFolders[] = {
    {"/run/systemd/generator.early", TFolderKind::Generated},
    {"/etc/systemd/system", TFolderKind::Config},
    {"/run/systemd/system", TFolderKind::Runtime},
    {"/run/systemd/generator", TFolderKind::Generated},
    {"/usr/local/lib/systemd/system", TFolderKind::Vendor},
    {"/usr/lib/systemd/system", TFolderKind::Vendor},
    {"/lib/systemd/system", TFolderKind::Vendor},
    {"/run/systemd/generator.late", TFolderKind::Generated},
};

constexpr std::string_view kSuffix = ".service";

struct TService {
    std::string File; // the unit file's path
    TFolderKind Kind = TFolderKind::Vendor;
    std::string AliasOf; // for an alias: the unit it names
    std::string State;
    std::string Description;
    std::set<std::string> WantedBy; // targets whose links enable it
    std::vector<std::string> Aliases;
    std::string RunState;
    bool Failed = false;
};

// A link's text, empty for anything else.
std::string LinkText(const std::string& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(SysPath(path).c_str(), buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool InSearchFolders(const std::string& folder) {
    for (const TUnitFolder& f : kFolders)
        if (folder == f.Path)
            return true;
    return false;
}

// "getty@tty1.service" is an instance of "getty@.service".
std::string TemplateOf(const std::string& name) {
    const size_t at = name.find('@');
    if (at == std::string::npos || name.compare(at + 1, std::string::npos, kSuffix) == 0)
        return name;
    return name.substr(0, at + 1) + std::string(kSuffix);
}

std::string ShortName(const std::string& name) {
    return name.ends_with(kSuffix) ? name.substr(0, name.size() - kSuffix.size()) : name;
}

struct TInstall {
    bool Rules = false; // WantedBy=, RequiredBy=, UpheldBy= or Alias=
    bool Also = false;
    std::string Description;
};

TInstall ReadUnitFile(const std::string& path) {
    TInstall install;
    std::string section;
    for (const std::string& raw : SplitLines(ReadText(path, 65536))) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            section = line;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (section == "[Unit]" && key == "Description")
            install.Description = value;
        else if (section == "[Install]" && !value.empty() &&
                 (key == "WantedBy" || key == "RequiredBy" || key == "UpheldBy" || key == "Alias"))
            install.Rules = true;
        else if (section == "[Install]" && key == "Also" && !value.empty())
            install.Also = true;
    }
    return install;
}

// The links in the configuration folders that enable a unit: in "<target>.wants" and the like,
// and aliases made by "systemctl enable". Unit name -> (target, in /run).
std::map<std::string, std::map<std::string, bool>> EnablingLinks() {
    std::map<std::string, std::map<std::string, bool>> links;
    for (const TUnitFolder& folder : kFolders) {
        if (folder.Kind != TFolderKind::Config && folder.Kind != TFolderKind::Runtime)
            continue;
        const bool runtime = folder.Kind == TFolderKind::Runtime;
        for (const std::string& entry : ListFolder(folder.Path)) {
            for (const char* kind : {".wants", ".requires", ".upholds"}) {
                if (!entry.ends_with(kind))
                    continue;
                const std::string target = entry.substr(0, entry.size() - std::strlen(kind));
                for (const std::string& unit : ListFolder(std::string(folder.Path) + "/" + entry)) {
                    // The link's own name counts; so does the unit it leads to.
                    links[unit].emplace(target, runtime);
                    links[TemplateOf(unit)].emplace(target, runtime);
                    const std::string pointed =
                        BaseName(LinkText(std::string(folder.Path) + "/" + entry + "/" + unit));
                    if (!pointed.empty() && pointed != unit)
                        links[pointed].emplace(target, runtime);
                }
            }
            // An alias link in a configuration folder enables the unit it names.
            const std::string pointed = BaseName(LinkText(std::string(folder.Path) + "/" + entry));
            if (entry.ends_with(kSuffix) && !pointed.empty() && pointed != entry &&
                pointed.ends_with(kSuffix))
                links[pointed].emplace("", runtime);
        }
    }
    return links;
}

std::map<std::string, TService> ReadUnitFiles() {
    std::map<std::string, TService> services;
    for (const TUnitFolder& folder : kFolders) {
        for (const std::string& name : ListFolder(folder.Path)) {
            if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix) ||
                TemplateOf(name) != name || services.count(name))
                continue;
            TService& s = services[name];
            s.File = std::string(folder.Path) + "/" + name;
            s.Kind = folder.Kind;
        }
    }
    const auto links = EnablingLinks();
    for (auto& [name, s] : services) {
        const std::string link = LinkText(s.File);
        const std::string pointed = BaseName(link);
        if (!link.empty() && (link == "/dev/null" || pointed == "null")) {
            s.State = s.Kind == TFolderKind::Runtime ? "masked-runtime" : "masked";
            continue;
        }
        if (!link.empty() && pointed != name) {
            s.AliasOf = pointed;
            s.State = "alias";
            continue;
        }
        // A link that keeps the name leads to the file itself; an absolute one is read below
        // the root folder like every other path.
        const TInstall install =
            ReadUnitFile(link.empty()            ? s.File
                         : link.starts_with("/") ? link
                                                 : FolderOf(s.File) + "/" + link);
        s.Description = install.Description;
        const auto enabled = links.find(name);
        bool persistent = false;
        if (enabled != links.end()) {
            for (const auto& [target, runtime] : enabled->second) {
                persistent |= !runtime;
                if (!target.empty())
                    s.WantedBy.insert(target);
            }
        }
        const std::string linkedFolder = link.empty() ? std::string() : FolderOf(link);
        if (s.Kind == TFolderKind::Generated)
            s.State = "generated";
        else if (!link.empty() && linkedFolder.starts_with("/") && !InSearchFolders(linkedFolder))
            s.State = s.Kind == TFolderKind::Runtime ? "linked-runtime" : "linked";
        else if (enabled != links.end())
            s.State = persistent ? "enabled" : "enabled-runtime";
        else if (install.Rules)
            s.State = "disabled";
        else if (install.Also)
            s.State = "indirect";
        else
            s.State = "static";
    }
    return services;
}

// Run states from the running systemd; instances and transient units it has loaded are added.
void AddRunStates(std::map<std::string, TService>& services, const TSystemdAnswers& systemd) {
    for (const auto& [name, state] : systemd.FileStates) {
        const auto it = services.find(name);
        if (it != services.end() && it->second.AliasOf.empty() && state != "alias")
            it->second.State = state;
    }
    for (const auto& [name, unit] : systemd.Units) {
        if (!name.ends_with(kSuffix) || name.size() <= kSuffix.size())
            continue;
        auto it = services.find(name);
        if (it == services.end()) {
            // An instance of a template, or a unit without a file of its own.
            TService& added = services[name];
            const std::string templateName = TemplateOf(name);
            added.State =
                templateName != name ? "instance of " + ShortName(templateName) : "transient";
            it = services.find(name);
        }
        TService& s = it->second;
        if (!unit.Description.empty())
            s.Description = unit.Description;
        s.RunState =
            unit.Active +
            (unit.Sub.empty() || unit.Sub == unit.Active ? std::string() : " (" + unit.Sub + ")");
        s.Failed = unit.Active == "failed";
    }
}

} // namespace

void FillServices(TSubList& list) {
    std::map<std::string, TService> services = ReadUnitFiles();
    if (services.empty()) {
        list.Note("No systemd services found", icInfo);
        return;
    }
    const bool systemdRuns = PathExists("/run/systemd/system");
    std::optional<TSystemdAnswers> systemd;
    if (systemdRuns && ReadingLiveSystem())
        systemd = AskSystemd();
    if (systemd)
        AddRunStates(services, *systemd);
    // Each alias goes to the service it names; an alias of nothing installed stays visible.
    for (auto& [name, s] : services) {
        if (s.AliasOf.empty())
            continue;
        const auto target = services.find(s.AliasOf);
        if (target != services.end() && target->second.AliasOf.empty())
            target->second.Aliases.push_back(ShortName(name));
    }
    list.Group(0, icService, "Services");
    if (!systemdRuns)
        list.Note("systemd is not running on this machine: the services' run states are unknown",
                  icInfo);
    else if (!systemd && ReadingLiveSystem())
        list.Note("systemd does not answer on the system bus: the services' run states are unknown",
                  icInfo, nfHighlight);
    for (const auto& [name, s] : services) {
        if (!s.AliasOf.empty() && services.count(s.AliasOf) &&
            services.at(s.AliasOf).AliasOf.empty())
            continue;
        std::string value = s.State;
        if (!s.AliasOf.empty())
            value += " of " + ShortName(s.AliasOf) + ", which is not installed";
        if (!s.WantedBy.empty()) {
            std::string targets;
            for (const std::string& target : s.WantedBy)
                targets += (targets.empty() ? "" : ", ") + target;
            value += " (" + targets + ")";
        }
        if (!s.RunState.empty())
            value += ", " + s.RunState;
        if (!s.Description.empty())
            value += ", " + s.Description;
        if (!s.Aliases.empty()) {
            value += ", also called ";
            for (size_t i = 0; i < s.Aliases.size(); ++i)
                value += (i ? ", " : "") + s.Aliases[i];
        }
        // A failed service is the first thing to look at: a warning the search finds.
        list.Property(ShortName(name), value, s.Failed ? icWarning : uint16_t{icService},
                      s.Failed ? nfAlert : 0);
    }
}

} // namespace ostero::modules
