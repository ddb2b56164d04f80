/*
 * Carries out one remote connection's commands on the agent. TRemoteAccess holds what all
 * connections share: the settings, a password hash reread when the configuration file's stamp
 * changes, the login throttle, and two replaceable host actions. Each TRemoteSession checks the
 * password first, then maps the connection's own module numbers to the agent's and passes work to
 * TAgentServer under its lock. Module uses are counted per connection, so DestroyDll and the
 * destructor give back only what this connection took. A root entry's sub-lines are read once into
 * a cache that line-by-line and batched enumeration both use.
 */
#include "RemoteSession.h"

#include "AgentServer.h"
#include "ModuleHost.h"
#include "PasswordHash.h"
#include "sources/AgentCommands.h"
#include "sources/RemoteQueryLibrary.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"
#include "support/platform/linux/PlatformLinux.h"

#include <sys/stat.h>

#include <optional>
#include <thread>

namespace ostero::vigant {

namespace {

// A power command that runs longer than this is reported as timed out, and the count also appears
// in that message, as in "did not end within 30 seconds".
constexpr auto kCommandTimeout = std::chrono::seconds(30);

// A change marker for the configuration file: modification time in nanoseconds mixed with size and
// inode, so rewriting or replacing the file normally changes it. It is -1 when there is no path or
// stat fails, which PasswordHash treats as a file it cannot read.
long long FileStamp(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec +
           static_cast<long long>(info.st_size) * 31 + static_cast<long long>(info.st_ino) * 131;
}

// A normal reply whose text is the command's result.
TRemoteSession::TReply Answer(std::string text) {
    return {false, std::move(text)};
}

// A reply flagged as the host's own error message rather than a command result.
TRemoteSession::TReply HostMessage(std::string text) {
    return {true, std::move(text)};
}

} // namespace

// Answers an empty string only when the shell started, finished within kCommandTimeout and exited
// with 0. Otherwise it answers the words that complete RunPower's sentence after the quoted
// command.
std::string RunHostCommand(const std::string& command) {
    const platform::TProcessResult result =
        platform::RunProcess("/bin/sh", {"-c", command}, kCommandTimeout);
    if (!result.Started)
        return "could not be started";
    if (result.TimedOut)
        return "did not end within " + std::to_string(kCommandTimeout.count()) + " seconds";
    if (result.ExitCode != 0)
        return "ended with exit status " + std::to_string(result.ExitCode);
    return {};
}

// Tries xrdp first, then gnome-remote-desktop, and the first service the platform knows decides
// the answer: a stopped xrdp that fails to start is reported even when gnome-remote-desktop is
// installed.
std::string StartRemoteDesktopServer() {
    for (const char* service : {"xrdp", "gnome-remote-desktop"}) {
        switch (platform::Platform().ServiceState(service)) {
        case platform::TServiceState::Running:
        case platform::TServiceState::StartPending:
            return {};
        case platform::TServiceState::Stopped:
        case platform::TServiceState::StopPending:
            if (platform::Platform().StartService(service))
                return {};
            return std::string("The remote desktop server ") + service + " could not be started.";
        default:
            break; // not installed here, or no service manager to ask
        }
    }
    return "No remote desktop server (xrdp or gnome-remote-desktop) is installed on this host.";
}

// The hash from the settings is used until the file's stamp differs from the one taken here.
TRemoteAccess::TRemoteAccess(TRemoteSettings settings, std::string configFile)
    : RunCommand(RunHostCommand), StartRemoteDesktop(StartRemoteDesktopServer),
      Settings_(std::move(settings)), ConfigFile_(std::move(configFile)),
      Hash_(Settings_.PasswordHash), Stamp_(FileStamp(ConfigFile_)) {}

std::string TRemoteAccess::PasswordHash() {
    // Every connection thread may call this at login, so the stamp check and the swap of Hash_ and
    // Stamp_ happen together under Mutex_.
    std::lock_guard lock(Mutex_);
    const long long stamp = FileStamp(ConfigFile_);
    if (stamp != Stamp_) {
        // A new password takes effect at the next login, without a restart. A file that cannot
        // be read or trusted now leaves the hash as it was.
        TRemoteSettings fresh;
        std::string error;
        // A failed stat or load leaves Stamp_ as it was, so the next login tries to read the file
        // again.
        if (stamp >= 0 && LoadAgentConfig(ConfigFile_, true, fresh, error)) {
            Hash_ = fresh.PasswordHash;
            Stamp_ = stamp;
        }
    }
    return Hash_;
}

TRemoteSession::TRemoteSession(TAgentServer& server, TRemoteAccess& access, std::string peer)
    : Server_(server), Access_(access), Peer_(std::move(peer)) {}

TRemoteSession::~TRemoteSession() {
    // What the connection did not give back is given back now: its modules stay loaded for
    // everyone else.
    std::lock_guard lock(Server_.Lock());
    // Each counted use is one Initialize this connection made and never released, so Destroy runs
    // that many times for each module.
    for (const TModuleUse& use : Modules_)
        for (int i = 0; i < use.Uses; ++i)
            Server_.Modules().Destroy(use.Module);
}

TRemoteSession::TReply TRemoteSession::Authenticate(const std::string& scrambled) {
    // Cleared first, so a refused or failed second AUTHENTICATE also logs out a connection that
    // was logged in.
    Authenticated_ = false;
    const std::string hash = Access_.PasswordHash();
    // An empty hash is answered before the throttle is asked, so a host without a password counts
    // no failed attempts.
    if (hash.empty())
        return HostMessage("Remote access is not set up on this host: it has no password "
                           "(vigantd --set-password).");
    // The throttle either refuses, giving the seconds to wait, or grants a turn with a delay that
    // is slept through before the password is checked.
    const TLoginThrottle::TTurn turn = Access_.Throttle().Reserve(Peer_);
    if (turn.Refused)
        return HostMessage("Too many failed logins from this address; try again in " +
                           std::to_string(turn.RetryAfterSeconds) + " seconds.");
    std::this_thread::sleep_for(turn.Wait);
    // The viewer sends the scrambled Windows-1252 text; the hash was made of the UTF-8 text
    // typed at the agent.
    const std::string password = support::AnsiToUtf8(support::UnscrambleText(scrambled));
    if (!PasswordMatches(password, hash)) {
        // The outcome is reported to the throttle under the peer's address, so its counting for
        // that address follows each real result.
        Access_.Throttle().Failed(Peer_);
        return Answer("Password is invalid");
    }
    Access_.Throttle().Succeeded(Peer_);
    Authenticated_ = true;
    return Answer("OK");
}

int TRemoteSession::AgentModule(int number) const {
    // Negative, out-of-range and fully released numbers all give -1. A released slot stays in
    // Modules_, so the numbers already given to the viewer keep their meaning.
    if (number < 0 || static_cast<size_t>(number) >= Modules_.size() ||
        Modules_[static_cast<size_t>(number)].Uses == 0)
        return -1;
    return Modules_[static_cast<size_t>(number)].Module;
}

TRemoteSession::TReply TRemoteSession::Release(int number) {
    const int module = AgentModule(number);
    if (module < 0)
        return Answer("Module " + std::to_string(number) + " is not initialised");
    --Modules_[static_cast<size_t>(number)].Uses;
    // When the last use of the cached module goes, the cached lines are dropped, so they are read
    // afresh if the module is initialised again.
    if (CachedModule_ == number && Modules_[static_cast<size_t>(number)].Uses == 0) {
        CachedModule_ = -1;
        CachedLines_.clear();
    }
    // The agent's module table is shared by every connection, so Destroy runs under the server
    // lock.
    std::lock_guard lock(Server_.Lock());
    return Answer(Server_.Modules().Destroy(module));
}

TRemoteSession::TReply TRemoteSession::RunPower(const std::string& what,
                                                const std::string& command) {
    // An empty command in the configuration turns the action off.
    if (command.empty())
        return HostMessage(what + " is turned off in the agent's configuration.");
    const std::string failure = Access_.RunCommand(command);
    if (!failure.empty())
        return HostMessage(what + " failed: the command '" + command + "' " + failure + ".");
    return Answer("OK");
}

void TRemoteSession::CacheSubLines(int module, int clientModule, int root, bool afresh) {
    // Skips the read only when not `afresh` and the same client module and root were asked last.
    // For example, index 0 of root 2 rereads, indices 1, 2, … of root 2 reuse the copy, and then
    // asking for root 3 rereads.
    if (!afresh && CachedModule_ == clientModule && CachedRoot_ == root)
        return;
    std::lock_guard lock(Server_.Lock());
    CachedLines_ = Server_.Modules().SubInfoLines(module, root);
    CachedModule_ = clientModule;
    CachedRoot_ = root;
}

TRemoteSession::TReply TRemoteSession::Execute(std::string_view text) {
    const sources::TAgentCommand command = sources::ParseAgentCommand(text);
    // AUTHENTICATE is handled before the check, so it is the only command an unauthenticated
    // connection can run.
    if (command.Kind == sources::TCommandKind::Authenticate)
        return Authenticate(command.Text);
    if (!Authenticated_)
        return HostMessage("Authentication required: send AUTHENTICATE first.");
    const auto notInitialised = [](int number) {
        return Answer("Module " + std::to_string(number) + " is not initialised");
    };
    switch (command.Kind) {
    case sources::TCommandKind::InitializeDll: {
        std::string error;
        std::optional<int> module;
        {
            // The server lock is held only for Initialize; Modules_ is this session's own and is
            // changed without it.
            std::lock_guard lock(Server_.Lock());
            module = Server_.Modules().Initialize(command.Text, error);
        }
        if (!module)
            return Answer(error);
        // The same module keeps its number on this connection.
        for (size_t i = 0; i < Modules_.size(); ++i) {
            if (Modules_[i].Module == *module) {
                ++Modules_[i].Uses;
                return Answer(std::to_string(i));
            }
        }
        // A module new to this connection gets the next number, counting from 0.
        Modules_.push_back({*module, 1});
        return Answer(std::to_string(Modules_.size() - 1));
    }
    case sources::TCommandKind::EnumRootInfos: {
        const int module = AgentModule(command.Args[0]);
        if (module < 0)
            return notInitialised(command.Args[0]);
        std::lock_guard lock(Server_.Lock());
        return Answer(
            Server_.Modules().RootInfoLine(module, command.Args[1], command.Args[2] != 0));
    }
    case sources::TCommandKind::EnumSubInfos: {
        const int module = AgentModule(command.Args[0]);
        if (module < 0)
            return notInitialised(command.Args[0]);
        // Index 0 rereads the lines; an index past the end answers the last line, the one that
        // ends the enumeration.
        const size_t index = static_cast<size_t>(command.Args[2]);
        CacheSubLines(module, command.Args[0], command.Args[1], index == 0);
        if (CachedLines_.empty())
            return Answer({});
        return Answer(index < CachedLines_.size() ? CachedLines_[index] : CachedLines_.back());
    }
    case sources::TCommandKind::EnumSubInfoLines: {
        // Batches as over the local channel, cut for the viewer's query buffer, from the same
        // copy of the root entry's lines as the line-by-line questions.
        const int module = AgentModule(command.Args[0]);
        if (module < 0)
            return notInitialised(command.Args[0]);
        const size_t first = static_cast<size_t>(command.Args[2]);
        CacheSubLines(module, command.Args[0], command.Args[1], first == 0);
        if (CachedLines_.empty())
            return Answer({});
        std::string batch;
        for (size_t index = first; index < CachedLines_.size(); ++index) {
            const std::string& line = CachedLines_[index];
            // Lines are added until the next one, with its newline, would pass
            // kRemoteQueryCapacity. The first line always goes in, even when longer. For example,
            // with a capacity of 100 and lines of 40 characters: 41 + 41 = 82 fits, 82 + 41 = 123
            // does not, so the batch holds two lines.
            if (!batch.empty() &&
                batch.size() + line.size() + 1 > static_cast<size_t>(sources::kRemoteQueryCapacity))
                break;
            batch += line + '\n';
        }
        // Beyond the end: the line that ends them, as when asked line by line.
        return Answer(batch.empty() ? CachedLines_.back() + '\n' : batch);
    }
    case sources::TCommandKind::DestroyDll:
        return Release(command.Args[0]);
    case sources::TCommandKind::Reboot:
        return RunPower("Reboot", Access_.Settings().RebootCommand);
    case sources::TCommandKind::Shutdown:
        return RunPower("Shutdown", Access_.Settings().ShutdownCommand);
    case sources::TCommandKind::EnableRemoteDesktop: {
        const std::string failure = Access_.StartRemoteDesktop();
        return failure.empty() ? Answer("OK") : HostMessage(failure);
    }
    default:
        // The rest answers as over the local channel.
        return Answer(Server_.Execute(text));
    }
}

} // namespace ostero::vigant
