// The operating-system module: distribution and kernel, users, uptime and load, installed
// packages, services, processes, kernel modules, file systems, network configuration,
// environment, locale and time.
#include "SysFactsEntries.h"

#include "support/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <sys/utsname.h>
#include <unistd.h>

// The environment block of this program's own process, walked entry by entry in FillEnvironment;
// it is not the environment of any other process or of the examined system.
extern char** environ;

namespace ostero::modules {

namespace {

// Strips exactly one pair of matching outer quotes, either double or single, and leaves inner text
// untouched. For example, "\"Debian\"" becomes Debian, while a mismatched pair such as 'x" or a
// lone quote of size 1 is returned as it stands.
std::string Unquote(std::string text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// Parses KEY=value lines into a map. The fallback file is read only when /etc/os-release yields no
// text at all. The split is at the first '=', so a value may itself contain '='. Lines without '='
// are ignored, and a repeated key keeps its last value.
std::map<std::string, std::string> OsRelease() {
    std::string text = ReadText("/etc/os-release", 65536);
    if (text.empty())
        text = ReadText("/usr/lib/os-release", 65536);
    std::map<std::string, std::string> values;
    for (const std::string& line : SplitLines(text)) {
        const size_t eq = line.find('=');
        // The comment test runs on the trimmed line, so an indented "#NAME=x" is skipped too,
        // while the key itself is cut from the untrimmed line and trimmed afterwards.
        if (eq != std::string::npos && !StartsWith(Trim(line), "#"))
            values[Trim(line.substr(0, eq))] = Unquote(Trim(line.substr(eq + 1)));
    }
    return values;
}

// Kernel values: from /proc/sys/kernel below the root folder, else (the running machine) uname.
struct TKernel {
    // Any field stays empty when neither the /proc/sys/kernel file nor uname gives a value.
    std::string Name, Release, Version, Architecture, HostName;
};

// File values come first; uname only fills the fields still empty. uname is asked only when
// reading the live system, because otherwise it would describe this machine rather than the
// examined root.
TKernel Kernel() {
    TKernel k;
    k.Name = ReadValue("/proc/sys/kernel/ostype");
    k.Release = ReadValue("/proc/sys/kernel/osrelease");
    k.Version = ReadValue("/proc/sys/kernel/version");
    k.Architecture = ReadValue("/proc/sys/kernel/arch");
    k.HostName = ReadValue("/proc/sys/kernel/hostname");
    // Zero-initialised, so no field holds garbage should uname fail.
    utsname uts{};
    if (ReadingLiveSystem() && ::uname(&uts) == 0) {
        if (k.Name.empty())
            k.Name = uts.sysname;
        if (k.Release.empty())
            k.Release = uts.release;
        if (k.Version.empty())
            k.Version = uts.version;
        if (k.Architecture.empty())
            k.Architecture = uts.machine;
        if (k.HostName.empty())
            k.HostName = uts.nodename;
    }
    return k;
}

// PRETTY_NAME wins when it is present and non-empty. Otherwise NAME and VERSION are joined with a
// space, and "Linux" stands in for a missing NAME. For example, NAME=Debian GNU/Linux with
// VERSION=12 (bookworm) gives "Debian GNU/Linux 12 (bookworm)".
std::string DistributionName(const std::map<std::string, std::string>& os) {
    const auto pretty = os.find("PRETTY_NAME");
    if (pretty != os.end() && !pretty->second.empty())
        return pretty->second;
    const auto name = os.find("NAME");
    const auto version = os.find("VERSION");
    std::string text = name != os.end() ? name->second : "Linux";
    if (version != os.end())
        text += " " + version->second;
    return text;
}

// --- Operating system.

void FillOperatingSystem(TSubList& list) {
    const auto os = OsRelease();
    const TKernel kernel = Kernel();
    list.Group(0, icOperatingSystem, "Distribution");
    list.Property("Name", DistributionName(os), icOperatingSystem, 0, tcBold);
    // Maps os-release keys to labels in display order. A key that is missing or has an empty value
    // adds no row.
    for (const auto& [key, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"NAME", "Distribution"},
             {"VERSION", "Version"},
             {"VERSION_ID", "Version number"},
             {"VERSION_CODENAME", "Code name"},
             {"ID", "Identifier"},
             {"ID_LIKE", "Based on"}}) {
        const auto it = os.find(key);
        if (it != os.end() && !it->second.empty())
            list.Property(name, it->second);
    }
    const auto home = os.find("HOME_URL");
    // Unlike the keys above, HOME_URL is shown whenever the key exists, even with an empty value,
    // and is flagged as a link.
    if (home != os.end())
        list.Property("Home page", home->second, 0, nfLink);
    const std::string debian = ReadValue("/etc/debian_version");
    list.PropertyIf("Debian version", debian);
    list.Group(0, icSetting, "Kernel");
    list.Property("Kernel", kernel.Name);
    list.Property("Release", kernel.Release, 0, 0, tcBold);
    list.Property("Build", kernel.Version);
    list.Property("Architecture", kernel.Architecture);
    const std::string procVersion = ReadValue("/proc/version");
    list.PropertyIf("Kernel banner", procVersion);
    const std::string cmdline = ReadValue("/proc/cmdline");
    list.PropertyIf("Command line", cmdline);
    list.Group(0, icInfo, "Computer");
    // The host name and machine ID identify the machine, so both carry nfPrivate.
    list.Property("Host name", kernel.HostName, 0, nfPrivate);
    const std::string machineId = ReadValue("/etc/machine-id");
    list.PropertyIf("Machine ID", machineId, 0, nfPrivate);
}

// --- Users.

// A shell that refuses a log-in ("/usr/sbin/nologin", "/bin/false", "/bin/sync", ...).
bool RefusesLogIn(const std::string& shell) {
    // With no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name. An
    // empty shell refuses too. For example, "/usr/sbin/nologin" gives "nologin", which refuses,
    // while "/bin/bash" gives "bash", which does not.
    const std::string name = shell.substr(shell.rfind('/') + 1);
    return shell.empty() || name == "nologin" || name == "false" || name == "sync" ||
           name == "shutdown" || name == "halt";
}

// The first user ID of people (UID_MIN of /etc/login.defs, 1000 by default).
uint64_t FirstPersonId() {
    // The first line whose first word is exactly UID_MIN decides. A commented "#UID_MIN" does not
    // match, because its first word includes the '#'.
    for (const std::string& line : SplitLines(ReadText("/etc/login.defs", 1 << 20))) {
        const std::vector<std::string> words = SplitWords(line);
        if (words.size() >= 2 && words[0] == "UID_MIN")
            return ToNumber(words[1]);
    }
    return 1000;
}

// Unknown is used only when /etc/shadow could not be read; callers check the readable flag before
// trusting the map.
enum class TPassword { Unknown, Set, Locked, None };

struct TShadowEntry {
    TPassword Password = TPassword::Unknown;
    int64_t ExpiredSince = -1; // days since 1970 when the account expired, -1 when it did not
};

// The password state of each account; never the hash itself. Readable for root (and the agent
// service, which may read what root may read).
std::map<std::string, TShadowEntry> ShadowEntries(bool& readable) {
    // The readable flag is set from whether any text came back. When it is false, the returned map
    // is empty and means nothing about passwords.
    std::map<std::string, TShadowEntry> entries;
    const TReadResult shadow = ReadSysFile("/etc/shadow", 4 << 20);
    readable = shadow.Text.has_value();
    if (!readable)
        return entries;
    // Today's date as whole days since 1970 in UTC, the unit of the expiry field in /etc/shadow.
    const int64_t today = static_cast<int64_t>(std::time(nullptr) / 86400);
    for (const std::string& line : SplitLines(*shadow.Text)) {
        // Field 0 is the account name, field 1 the hash, and field 7 the account's expiry day.
        const std::vector<std::string> f = SplitFields(line, ':');
        if (f.size() < 2 || f[0].empty())
            continue;
        // A repeated account name reuses the same entry, so the later line's password state wins.
        TShadowEntry& e = entries[f[0]];
        const std::string& hash = f[1];
        // "!" or "!!" before a hash locks it; "*" and "!" alone were never a password.
        e.Password = hash.empty()                                          ? TPassword::None
                     : hash[0] == '!' || hash[0] == '*' || hash.size() < 2 ? TPassword::Locked
                                                                           : TPassword::Set;
        // Only a date on or before today counts as expired. For example, with today at day 19500,
        // an expiry of 19000 is recorded, while 20000 leaves -1.
        if (f.size() >= 8 && !f[7].empty() && static_cast<int64_t>(ToNumber(f[7])) <= today)
            e.ExpiredSince = static_cast<int64_t>(ToNumber(f[7]));
    }
    return entries;
}

// Accounts with a login shell get a subgroup of their own; all others are only counted. The
// counters feed the summary after the loop.
void FillUsers(TSubList& list) {
    const auto lines = SplitLines(ReadText("/etc/passwd", 4 << 20));
    const std::string shells = ReadText("/etc/shells", 65536);
    const uint64_t firstPerson = FirstPersonId();
    bool shadowReadable = false;
    const auto shadow = ShadowEntries(shadowReadable);
    int withShell = 0, without = 0, people = 0, services = 0;
    int withPassword = 0, locked = 0, noPassword = 0, expired = 0;
    list.Group(0, icUser, "Accounts with a login shell");
    for (const std::string& line : lines) {
        const std::vector<std::string> f = SplitFields(line, ':');
        if (f.size() < 7 || f[0].empty())
            continue;
        const std::string& shell = f[6];
        if (RefusesLogIn(shell)) {
            ++without;
            continue;
        }
        ++withShell;
        const uint64_t uid = ToNumber(f[2]);
        // User ID 65534 is never counted as a person, even when it is above the threshold.
        const bool person = uid >= firstPerson && uid != 65534;
        // Increments whichever counter the condition picks. Root (ID 0) lies below the threshold,
        // so it is counted as a service account here even though its Kind reads "administrator".
        ++(person ? people : services);
        list.Group(1, icUser, f[0]);
        list.Property("User ID", f[2], 0, nfPrivate);
        list.Property("Group ID", f[3], 0, nfPrivate);
        // Only the GECOS text before the first comma is shown, so extra fields such as room or
        // phone are dropped.
        const std::string fullName = f[4].substr(0, f[4].find(','));
        list.PropertyIf("Full name", fullName, 0, nfPrivate);
        list.Property("Home folder", f[5], 0, nfPrivate);
        // A shell missing from /etc/shells still runs at log-in, but is unusual.
        list.Property("Shell", shell, 0,
                      shells.empty() || shells.find(shell) != std::string::npos
                          ? nfPrivate
                          : nfPrivate | nfHighlight);
        list.Property("Kind",
                      uid == 0 ? "administrator"
                      : person ? "person"
                               : "service account",
                      0, nfPrivate);
        const auto entry = shadow.find(f[0]);
        // An account absent from a readable shadow file is treated as Locked, because it has no
        // hash that would admit a password log-in.
        const TPassword password = !shadowReadable         ? TPassword::Unknown
                                   : entry == shadow.end() ? TPassword::Locked
                                                           : entry->second.Password;
        switch (password) {
        case TPassword::Unknown:
            list.Property("Password", "Root rights are needed to read this", 0, nfPrivate);
            break;
        case TPassword::Set:
            ++withPassword;
            list.Property("Password", "set", 0, nfPrivate);
            break;
        case TPassword::Locked:
            ++locked;
            list.Property("Password", "locked or never set (log-in with a key only)", 0, nfPrivate);
            break;
        case TPassword::None:
            ++noPassword;
            list.Property("Password", "none: anybody can log in without one", icWarning,
                          nfPrivate | nfAlert);
            break;
        }
        // Expiry is reported independently of the password state, so an account can be both locked
        // and expired.
        if (entry != shadow.end() && entry->second.ExpiredSince >= 0) {
            ++expired;
            list.Property("Account expired",
                          FormatDateTime(entry->second.ExpiredSince * 86400).substr(0, 10) +
                              " (no log-in at all)",
                          0, nfPrivate | nfHighlight);
        }
    }
    // withShell counts only accounts listed above, so this note can appear even when accounts
    // without a shell exist.
    if (withShell == 0)
        list.Note("No accounts found", icInfo);
    // What is counted, said in the names: the shell decides who may start a session, the
    // password state how.
    list.Group(0, icUser, "Summary");
    list.Property("Accounts with a login shell", std::to_string(withShell));
    list.Property("People (user ID " + std::to_string(firstPerson) + " and above)",
                  std::to_string(people));
    list.Property("Service accounts with a login shell", std::to_string(services));
    // The password counts are shown only when the shadow file was readable; otherwise they would
    // all be zero and misleading.
    if (shadowReadable) {
        list.Property("With a password", std::to_string(withPassword));
        list.Property("With a locked or no password set (key log-in only)", std::to_string(locked));
        list.Property("Without any password", std::to_string(noPassword),
                      noPassword ? icWarning : 0, noPassword ? nfAlert : 0);
        if (expired > 0)
            list.Property("Expired", std::to_string(expired));
    } else {
        list.Property("Password states", "Root rights are needed to read them (/etc/shadow)");
    }
    list.Property("Accounts without a login shell", std::to_string(without));
}

// --- Uptime and load.

void FillUptime(TSubList& list) {
    list.Group(0, icClock, "Uptime and load");
    // The first number in /proc/uptime is seconds since boot. Everything from the '.' on is cut,
    // so "12345.67 45678.90" gives 12345 seconds.
    const std::string uptime = ReadValue("/proc/uptime");
    if (!uptime.empty())
        list.Property("Running for", FormatDuration(ToNumber(uptime.substr(0, uptime.find('.')))),
                      icClock, nfVolatile);
    // Each prefix length matches the substr offset: "btime " is 6, "procs_running " is 14, and
    // "processes " is 10. btime is the boot moment in seconds since 1970.
    for (const std::string& line : SplitLines(ReadText("/proc/stat", 1 << 20))) {
        if (StartsWith(line, "btime "))
            list.Property("Started at",
                          FormatDateTime(static_cast<int64_t>(ToNumber(line.substr(6)))));
        else if (StartsWith(line, "procs_running "))
            list.Property("Runnable processes", FormatCount(ToNumber(line.substr(14))), 0,
                          nfVolatile);
        else if (StartsWith(line, "processes "))
            list.Property("Processes started since boot", FormatCount(ToNumber(line.substr(10))), 0,
                          nfVolatile);
    }
    const std::vector<std::string> parts = SplitWords(ReadValue("/proc/loadavg"));
    if (parts.size() >= 3) {
        // The processor count is meaningful only for the live machine. A value of 0 turns the
        // check below off.
        const long cpus = ReadingLiveSystem() ? ::sysconf(_SC_NPROCESSORS_ONLN) : 0;
        // A load above twice the processor count means work is waiting.
        const double one = std::atof(parts[0].c_str());
        // For example, with 4 processors, a one-minute load of 9.1 exceeds 8.0 and is highlighted,
        // while 7.9 is not.
        const int32_t busy = cpus > 0 && one > 2.0 * static_cast<double>(cpus) ? nfHighlight : 0;
        list.Property("Load (1 minute)", parts[0], 0, nfVolatile | busy);
        list.Property("Load (5 minutes)", parts[1], 0, nfVolatile);
        list.Property("Load (15 minutes)", parts[2], 0, nfVolatile);
    }
}

// --- Installed packages.

void FillPackages(TSubList& list) {
    // Parses the dpkg status file stanza by stanza, with a blank line ending each stanza. Only
    // packages whose Status line reads as installed are kept.
    auto result = ReadSysFile("/var/lib/dpkg/status", 256 << 20);
    if (!result.Text) {
        list.Note("No package database found (/var/lib/dpkg/status)", icInfo);
        return;
    }
    struct TPackage {
        std::string Name, Version, Architecture;
    };
    std::vector<TPackage> installed;
    // Stays empty when no dpkg stanza is installed, in which case every package with an
    // architecture other than "all" is named with its architecture.
    std::string native; // the architecture of dpkg itself is the machine's own
    TPackage current;
    std::string status;
    auto flush = [&]() {
        // status keeps its leading space, so " install ok installed" matches. " half-installed"
        // does not, because a '-' precedes "installed", and neither does "deinstall ok
        // config-files".
        if (!current.Name.empty() && status.find(" installed") != std::string::npos) {
            if (current.Name == "dpkg")
                native = current.Architecture;
            installed.push_back(current);
        }
        current = {};
        status.clear();
    };
    for (const std::string& line : SplitLines(*result.Text)) {
        if (line.empty())
            flush();
        else if (StartsWith(line, "Package: "))
            current.Name = Trim(line.substr(9));
        else if (StartsWith(line, "Version: "))
            current.Version = Trim(line.substr(9));
        else if (StartsWith(line, "Status: "))
            status = line.substr(7);
        else if (StartsWith(line, "Architecture: "))
            current.Architecture = Trim(line.substr(14));
    }
    // Flushes the last stanza, which need not end with a blank line.
    flush();
    // Named as dpkg-query names them: a package of another architecture with it ("libc6:i386").
    std::map<std::string, std::string> packages;
    // The map sorts packages by name. If the same name and architecture appear twice, the later
    // version wins.
    for (const TPackage& p : installed) {
        const bool foreign =
            !p.Architecture.empty() && p.Architecture != "all" && p.Architecture != native;
        // For example, libc6 for i386 on a machine whose dpkg is amd64 becomes "libc6:i386". A
        // package for "all" or for the native architecture keeps its plain name.
        packages[p.Name + (foreign ? ":" + p.Architecture : "")] = p.Version;
    }
    list.Group(0, icSoftware, "Installed packages");
    // This counts distinct displayed names after the merge, not raw stanzas.
    list.Property("Count", FormatCount(packages.size()), 0, 0, tcBold);
    for (const auto& [package, packageVersion] : packages)
        list.Property(package, packageVersion, icApplication);
}

// --- Processes (a live entry).

void FillProcesses(TSubList& list) {
    // Maps user IDs to names for the "started by" rows. If an ID repeats in /etc/passwd, the later
    // name wins.
    std::map<uint64_t, std::string> userNames;
    for (const std::string& line : SplitLines(ReadText("/etc/passwd", 4 << 20))) {
        const std::vector<std::string> f = SplitFields(line, ':');
        if (f.size() >= 3)
            userNames[ToNumber(f[2])] = f[0];
    }
    // The boot moment in seconds since 1970. It stays 0 when /proc/stat gives none, and the start
    // time is then left out.
    int64_t bootTime = 0;
    for (const std::string& line : SplitLines(ReadText("/proc/stat", 1 << 20)))
        if (StartsWith(line, "btime "))
            bootTime = static_cast<int64_t>(ToNumber(line.substr(6)));
    // Clock ticks per second, kept at least 1 so the divisions below never divide by zero.
    const long ticks = std::max(1L, ::sysconf(_SC_CLK_TCK));
    int count = 0;
    list.Group(0, icProcesses, "Processes");
    // Only all-digit entries of /proc are processes; entries such as "self" or "sys" are skipped.
    for (const std::string& pid : ListFolder("/proc")) {
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string dir = "/proc/" + pid;
        const std::string stat = ReadText(dir + "/stat", 4096);
        // The command name sits in parentheses and may itself contain spaces or ')', so the
        // closing parenthesis is searched from the end.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open ||
            close + 2 >= stat.size())
            continue; // the process ended meanwhile
        const std::string comm = stat.substr(open + 1, close - open - 1);
        // The fields after the name, from the state on (the state is field 3 of proc(5)).
        const std::vector<std::string> f = SplitWords(stat.substr(close + 2));
        if (comm.empty() || f.empty() || f[0].empty())
            continue;
        const char state = f[0][0];
        ++count;
        std::string user, rss;
        // Uid: lists the real, effective, saved and file-system IDs, and the first one, the real
        // ID, is used. VmRSS is in kB, so it is multiplied by 1024. A kernel thread has no VmRSS
        // line, and its memory is then omitted.
        for (const std::string& line : SplitLines(ReadText(dir + "/status", 65536))) {
            if (StartsWith(line, "Uid:")) {
                const std::vector<std::string> ids = SplitWords(line.substr(4));
                const uint64_t uid = ids.empty() ? 0 : ToNumber(ids[0]);
                const auto it = userNames.find(uid);
                user = it != userNames.end() ? it->second : std::to_string(uid);
            } else if (StartsWith(line, "VmRSS:")) {
                rss = FormatBytes(ToNumber(line.substr(6)) * 1024);
            }
        }
        // Decides only the icon. Zombies share the stopped icon and are also highlighted below.
        const bool stopped = state == 'T' || state == 't' || state == 'Z';
        const char* stateName = state == 'R'                   ? "running"
                                : state == 'S'                 ? "sleeping"
                                : state == 'D'                 ? "waiting for I/O"
                                : state == 'Z'                 ? "ended, not collected (zombie)"
                                : state == 'T' || state == 't' ? "stopped"
                                : state == 'I'                 ? "idle"
                                                               : "other";
        std::string value = stateName;
        if (!rss.empty())
            value += ", " + rss;
        if (f.size() > 19) {
            const uint64_t threads = ToNumber(f[17]);
            value += ", " + FormatCount(threads) + (threads == 1 ? " thread" : " threads");
            value += ", parent " + f[1];
            // CPU time in whole seconds, truncated. For example, user 250 plus system 130 ticks at
            // 100 ticks per second gives 3 seconds.
            value += ", CPU time " + FormatDuration((ToNumber(f[11]) + ToNumber(f[12])) /
                                                    static_cast<uint64_t>(ticks));
            // The start time is in ticks after boot. For example, 360000 ticks at 100 per second
            // means 3600 seconds after btime.
            if (bootTime > 0)
                value +=
                    ", started " +
                    FormatDateTime(bootTime + static_cast<int64_t>(ToNumber(f[19]) /
                                                                   static_cast<uint64_t>(ticks)));
        }
        // One line per process, all volatile: processes come and go between two looks, which
        // a comparison must not count as a change of the machine. The name is the key, so an
        // "=" in it would cut it short.
        std::string name = comm + " (" + pid + ")";
        // Replaces '=' with ':' so the name survives as a property key.
        std::replace(name.begin(), name.end(), '=', ':');
        list.Property(name, value, stopped ? icStoppedProcess : icRunningProcess,
                      nfVolatile | (state == 'Z' ? nfHighlight : 0));
        // Who started it and how: command lines can carry passwords and personal paths. A long
        // one is cut where a character ends, and says so.
        std::string cmdline = ReadText(dir + "/cmdline", 4096);
        // Arguments in /proc/<pid>/cmdline are separated by NULs; turning them into spaces makes
        // one readable line. At most 4096 bytes are read before the text is cut to 768.
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        cmdline = CutText(Trim(cmdline), 768);
        // Kernel threads have an empty command line, and the row is skipped only when the user is
        // unknown as well.
        if (!user.empty() || !cmdline.empty())
            list.Property(name + " started by",
                          cmdline.empty() ? user : (user.empty() ? cmdline : user + ": " + cmdline),
                          0, nfVolatile | nfPrivate);
    }
    list.Group(0, icProcesses, "Summary");
    // Counts only processes whose stat file could be parsed during this pass.
    list.Property("Processes", FormatCount(static_cast<uint64_t>(count)), 0, nfVolatile);
}

// --- Kernel modules.

void FillKernelModules(TSubList& list) {
    // Each line of /proc/modules holds the name, size in bytes, use count, users, state and
    // further fields. An unreadable or empty file means no loadable modules are in use.
    auto result = ReadSysFile("/proc/modules", 4 << 20);
    list.Group(0, icDriver, "Loaded kernel modules");
    if (!result.Text || result.Text->empty()) {
        list.Note("No loadable kernel modules in use", icInfo);
        return;
    }
    for (const std::string& line : SplitLines(*result.Text)) {
        const std::vector<std::string> f = SplitWords(line);
        if (f.size() < 5)
            continue;
        // "-" means no module uses this one. The list ends with a comma, so "snd_pcm,snd," becomes
        // "snd_pcm,snd".
        std::string users = f[3] == "-" ? "" : f[3];
        if (!users.empty() && users.back() == ',')
            users.pop_back();
        std::string value = FormatBytes(ToNumber(f[1])) + ", used " + f[2] + " times";
        if (!users.empty())
            value += " by " + users;
        // Any state other than Live, such as one that is loading or unloading, is appended and
        // highlighted.
        if (f[4] != "Live")
            value += ", " + f[4];
        list.Property(f[0], value, icDriver, f[4] == "Live" ? 0 : nfHighlight);
    }
}

// --- Environment, locale and time.

void FillEnvironment(TSubList& list) {
    // Sorted so the list order does not depend on the order of the process's environment.
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e)
        entries.emplace_back(*e);
    std::sort(entries.begin(), entries.end());
    list.Group(0, icSetting, "Environment of the program");
    for (const std::string& entry : entries) {
        const size_t eq = entry.find('=');
        // Entries without '=' or starting with '=' are skipped. The split is at the first '=', so
        // "A=b=c" gives key A and value "b=c".
        if (eq == std::string::npos || eq == 0)
            continue;
        // Variables can carry tokens and personal paths.
        list.Property(entry.substr(0, eq), entry.substr(eq + 1), 0, nfPrivate);
    }
}

// System locale values come from /etc/default/locale below the root folder, while the "Program"
// values come from this process's own environment. The time zone is taken from /etc/timezone, or
// else from the /etc/localtime link.
void FillLocaleAndTime(TSubList& list) {
    list.Group(0, icSetting, "Locale");
    for (const std::string& line : SplitLines(ReadText("/etc/default/locale", 65536))) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && !StartsWith(Trim(line), "#"))
            list.Property("System " + Trim(line.substr(0, eq)), Unquote(Trim(line.substr(eq + 1))));
    }
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"}) {
        if (const char* value = std::getenv(name))
            list.Property(std::string("Program ") + name, value);
    }
    list.Group(0, icClock, "Time");
    std::string zone = ReadValue("/etc/timezone");
    if (zone.empty()) {
        char target[4096];
        const ssize_t n = ::readlink(SysPath("/etc/localtime").c_str(), target, sizeof(target) - 1);
        if (n > 0) {
            const std::string link(target, static_cast<size_t>(n));
            const size_t at = link.find("zoneinfo/");
            // Skips the 9 characters of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" gives
            // "Europe/Berlin". A link without that part is shown whole.
            zone = at == std::string::npos ? link : link.substr(at + 9);
        }
    }
    list.Property("Time zone", zone.empty() ? "UTC (none set)" : zone);
    // The local time and offset describe the clock of the machine this program runs on, so they
    // are shown only when reading the live system.
    if (ReadingLiveSystem()) {
        const time_t now = std::time(nullptr);
        tm local{};
        ::localtime_r(&now, &local);
        char offset[16];
        // %z gives a numeric offset such as "+0200".
        std::strftime(offset, sizeof(offset), "%z", &local);
        list.Property("Local time", FormatDateTime(now), icClock, nfVolatile);
        list.Property("Offset from UTC", offset);
    }
    // "LOCAL" anywhere in /etc/adjtime means the hardware clock keeps local time. Any other
    // non-empty content counts as UTC.
    const std::string adjtime = ReadText("/etc/adjtime", 4096);
    if (!adjtime.empty())
        list.Property("Hardware clock",
                      adjtime.find("LOCAL") != std::string::npos ? "local time" : "UTC");
}

// Each row binds an icon, a root kind, a flag, a title, a short key and its fill function. The two
// Live rows are uptime and processes, whose properties carry nfVolatile.
TInfoModule gModule({
    {icOperatingSystem, TRootKind::FetchOnce, false, "Operating system", "OS", FillOperatingSystem},
    {icUser, TRootKind::FetchOnce, false, "Users", "USERS", FillUsers},
    {icClock, TRootKind::Live, false, "Uptime and load", "UPTIME", FillUptime},
    {icSoftware, TRootKind::FetchOnce, false, "Installed packages", "PACKAGES", FillPackages},
    {icService, TRootKind::FetchOnce, true, "Services", "SERVICES", FillServices},
    {icProcesses, TRootKind::Live, false, "Processes", "PROCESSES", FillProcesses},
    {icDriver, TRootKind::FetchOnce, true, "Kernel modules", "MODULES", FillKernelModules},
    {icHarddisk, TRootKind::FetchOnce, false, "File systems", "FILESYSTEMS", FillFileSystems},
    {icPciNetwork, TRootKind::FetchOnce, false, "Network configuration", "NETCONFIG",
     FillNetworkConfiguration},
    {icSetting, TRootKind::FetchOnce, true, "Environment", "ENVIRONMENT", FillEnvironment},
    {icClock, TRootKind::FetchOnce, false, "Locale and time", "LOCALE", FillLocaleAndTime},
});

} // namespace

} // namespace ostero::modules

OSTERO_DEFINE_INFO_MODULE_EXPORTS(ostero::modules::gModule)

// "Debian GNU/Linux 12 (bookworm), x86_64, kernel 6.1.0-18-amd64".
OSTERO_MODULE_EXPORT void GetOSVersionString(char* buffer) {
    using namespace ostero::modules;
    // A null buffer is left alone. Otherwise, the text is converted from UTF-8 with Utf8ToAnsi and
    // handed to CopyText with a size of 260.
    if (!buffer)
        return;
    // No exception leaves this exported function; on any failure, the caller receives an empty
    // string instead.
    try {
        const TKernel kernel = Kernel();
        std::string text = DistributionName(OsRelease());
        if (!kernel.Architecture.empty())
            text += ", " + kernel.Architecture;
        if (!kernel.Release.empty())
            text += ", kernel " + kernel.Release;
        CopyText(buffer, 260, ostero::support::Utf8ToAnsi(text));
    } catch (...) {
        buffer[0] = '\0';
    }
}
