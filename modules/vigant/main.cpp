// vigantd: the agent. Serves the viewers of this computer over the shared block.
//
//   vigantd [--background] [--shared-folder DIR] [--pid-file FILE] [--runtime-dir DIR]
//           [--group NAME] [--config FILE] [--listen [ADDRESS:]PORT]
//   vigantd [--config FILE] --set-password
//
// In the foreground (the default, and how systemd runs it) it serves until SIGTERM, SIGINT or
// SIGHUP, and then ends at once, even in the middle of a command: its objects in /dev/shm are
// removed first, so viewers see straight away that no agent serves.
// With --background it detaches from the terminal first. The modules are looked for in the
// "Shared" folder beside the agent's folder unless --shared-folder names another.
//
// Who may query it: when the agent runs with the group NAME ("taveric") as its group, as the
// service does, the members of that group; otherwise only its own user. Its runtime folder
// (systemd's RuntimeDirectory, else $XDG_RUNTIME_DIR/vigant, else /run/vigant for root, else
// /tmp/vigant-UID) holds the lock that keeps a second agent out.
//
// Remote viewers (TCP with TLS 1.3) are served when the configuration file (--config, default
// /etc/taveric/vigant.conf) enables it, or where --listen says; --set-password stores the hash
// of a password read from standard input in that file. See RemoteServer.h.

#include "AgentServer.h"
#include "PowerSocket.h"
#include "RemoteServer.h"
#include "RemoteSession.h"
#include "support/CommandLine.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: vigantd [--background] [--shared-folder DIR] [--pid-file FILE] [--runtime-dir DIR]\n"
    "               [--group NAME] [--config FILE] [--listen [ADDRESS:]PORT]\n"
    "       vigantd [--config FILE] --set-password\n"
    "       vigantd --help | --version\n";

constexpr const char* kHelp =
    "The Taveric Vigant agent: answers the viewers of this computer over shared memory and,\n"
    "when remote access is enabled in its configuration file, the viewers of other computers\n"
    "over TCP with TLS 1.3.\n"
    "\n"
    "  --background         detach from the terminal\n"
    "  --shared-folder DIR  load the information modules from DIR\n"
    "  --pid-file FILE      write the process number into FILE\n"
    "  --runtime-dir DIR    keep the lock that keeps a second agent out in DIR\n"
    "  --group NAME         the group whose members may query the agent (default taveric)\n"
    "  --config FILE        the configuration file (default /etc/taveric/vigant.conf)\n"
    "  --listen ADDR:PORT   serve remote viewers there, whatever the file says\n"
    "  --set-password       store the hash of a password read from standard input\n"
    "\n"
    "See vigantd(8).\n";

// The signals that end the agent. They are blocked in every thread and taken by one thread
// that waits for them, so the end never depends on what the serving thread is doing.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    return signals;
}

bool Detach() {
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child > 0)
        _exit(0);
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO)
            close(null);
    }
    return true;
}

std::string DefaultRuntimeFolder() {
    if (const char* systemd = std::getenv("RUNTIME_DIRECTORY"); systemd && *systemd == '/') {
        // systemd may list several folders, separated by colons: the first is ours.
        const std::string folders = systemd;
        return folders.substr(0, folders.find(':'));
    }
    if (const char* session = std::getenv("XDG_RUNTIME_DIR"); session && *session == '/')
        return std::string(session) + "/vigant";
    if (geteuid() == 0)
        return "/run/vigant";
    // A folder of this user's own in the temporary folder; the agent refuses it when somebody
    // else made it first.
    return "/tmp/vigant-" + std::to_string(geteuid());
}

// The group's members may query the agent when it runs with that group, as the service does.
ostero::platform::TIpcAccess AccessFor(const std::string& groupName) {
    const group* entry = getgrnam(groupName.c_str());
    if (entry != nullptr && entry->gr_gid == getegid())
        return ostero::platform::TIpcAccess::OwnerAndGroup;
    return ostero::platform::TIpcAccess::Owner;
}

// Writes the process number into `path` without following a link and without taking over a file
// of another user: a pid file may lie in a folder others can write.
bool WritePidFile(const std::string& path, std::string& error) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0640);
    if (fd < 0) {
        error = "cannot write the pid file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(fd);
        error = "the pid file " + path + " belongs to another user or is not a plain file";
        return false;
    }
    const std::string text = std::to_string(getpid()) + "\n";
    const bool written = ftruncate(fd, 0) == 0 &&
                         write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written)
        error = "cannot write the pid file " + path + ": " + std::strerror(errno);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    // Before anything is made: a stop signal must never end the agent with its objects left.
    const sigset_t stopSignals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    bool background = false;
    std::string sharedFolder = ostero::support::SharedFolder();
    std::string pidFile;
    std::string runtimeFolder = DefaultRuntimeFolder();
    std::string groupName = "taveric";
    std::string configFile;
    std::string listen;
    bool setPassword = false;
    const ostero::support::TCommandLine line = ostero::support::ParseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), {{"--background"},
                                                          {"--shared-folder", true},
                                                          {"--pid-file", true},
                                                          {"--runtime-dir", true},
                                                          {"--group", true},
                                                          {"--config", true},
                                                          {"--listen", true},
                                                          {"--set-password"},
                                                          {"--help"},
                                                          {"--version"}});
    if (line.Has("--help")) {
        std::cout << kUsage << "\n" << kHelp;
        return 0;
    }
    if (line.Has("--version")) {
        std::cout << ostero::support::VersionText("vigantd");
        return 0;
    }
    if (!line.Error.empty() || !line.Operands.empty()) {
        if (!line.Error.empty())
            std::cerr << "vigantd: " << line.Error << "\n";
        std::cerr << kUsage;
        return 2;
    }
    background = line.Has("--background");
    sharedFolder = line.Value("--shared-folder", sharedFolder);
    pidFile = line.Value("--pid-file");
    runtimeFolder = line.Value("--runtime-dir", runtimeFolder);
    groupName = line.Value("--group", groupName);
    configFile = line.Value("--config");
    listen = line.Value("--listen");
    setPassword = line.Has("--set-password");
    if (setPassword)
        return ostero::vigant::SetPasswordFromInput(configFile);

    ostero::vigant::TAgentServer server(sharedFolder);
    ostero::vigant::TAgentService service(server, runtimeFolder, AccessFor(groupName));
    std::string error;
    if (!service.Open(error)) {
        std::cerr << "vigantd: " << error << "\n";
        return 1;
    }
    // Remote access is prepared here, so that its errors reach the terminal; it is served from
    // threads started after detaching.
    auto remote = ostero::vigant::MakeRemoteServer(server, configFile, listen, error);
    if (!remote && !error.empty()) {
        std::cerr << "vigantd: " << error << "\n";
        service.Close();
        return 1;
    }
    if (background && !Detach()) {
        std::cerr << "vigantd: cannot detach: " << std::strerror(errno) << "\n";
        return 1;
    }
    if (!pidFile.empty() && !WritePidFile(pidFile, error)) {
        std::cerr << "vigantd: " << error << "\n";
        service.Close();
        return 1;
    }

    // Remote viewers are served from threads of their own; a stop signal ends them with the rest.
    if (remote)
        remote->Start();
    // Root on this computer may have the configured power commands run (power options).
    ostero::vigant::TRemoteSettings power;
    std::unique_ptr<ostero::vigant::TPowerSocket> powerSocket;
    if (ostero::vigant::LoadAgentConfig(configFile.empty() ? ostero::vigant::kDefaultConfigFile
                                                           : configFile,
                                        false, power, error)) {
        powerSocket = std::make_unique<ostero::vigant::TPowerSocket>(
            power.RebootCommand, power.ShutdownCommand, ostero::vigant::RunHostCommand);
        if (powerSocket->Open(error))
            powerSocket->Start();
        else
            std::cerr << "vigantd: " << error << "\n";
    }
    signal(SIGPIPE, SIG_IGN);
    // The command being served (a long package list, a slow sensor) is of no use once the agent
    // goes: its names are removed and the process ends without waiting for it. The modules
    // hold nothing that outlives the process.
    std::thread([&service, &pidFile, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.Withdraw();
        if (!pidFile.empty())
            unlink(pidFile.c_str());
        _exit(0);
    }).detach();

    service.Run();
    if (remote)
        remote->Stop();
    service.Close();
    if (!pidFile.empty())
        std::filesystem::remove(pidFile);
    return 0;
}
