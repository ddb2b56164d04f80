/*
 * Serves the power socket in one background thread: Open binds and listens, Start launches Serve,
 * and the destructor sets Stop_ and joins the thread before closing the listener. Each connection
 * gets one request line read, its sender's uid taken from the kernel, and one answer line from
 * Answer, which runs the configured command through Run_ only for uid 0.
 */
#include "PowerSocket.h"

#include "sources/AgentCommands.h"
#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace ostero::vigant {

TPowerSocket::TPowerSocket(std::string reboot, std::string shutdown,
                           std::function<std::string(const std::string&)> run)
    : Reboot_(std::move(reboot)), Shutdown_(std::move(shutdown)), Run_(std::move(run)) {}

TPowerSocket::~TPowerSocket() {
    Stop_ = true;
    if (Thread_.joinable())
        Thread_.join();
    if (Fd_ >= 0)
        ::close(Fd_);
}

bool TPowerSocket::Open(std::string& error) {
    const std::string name = platform::IpcObjectName(sources::kAgentPowerSocketName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A leading NUL in sun_path makes the socket abstract, with no file; the name is cut to leave
    // room for that NUL and one spare byte, and the bind length counts only the NUL and the name.
    const size_t size = std::min(name.size(), sizeof address.sun_path - 2);
    std::memcpy(address.sun_path + 1, name.data(), size);
    Fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Fd_ < 0 ||
        ::bind(Fd_, reinterpret_cast<sockaddr*>(&address),
               static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size)) != 0 ||
        ::listen(Fd_, 4) != 0) {
        error = std::string("the power socket cannot be served: ") + std::strerror(errno);
        if (Fd_ >= 0)
            ::close(Fd_);
        Fd_ = -1;
        return false;
    }
    return true;
}

void TPowerSocket::Start() {
    if (Fd_ >= 0 && !Thread_.joinable())
        Thread_ = std::thread([this] { Serve(); });
}

// The command is recognised first, then the uid is checked, then whether a command is configured,
// so a caller that is not root learns nothing about the configuration.
std::string TPowerSocket::Answer(const std::string& request, unsigned uid) {
    const bool reboot = request == sources::FormatReboot();
    if (!reboot && request != sources::FormatShutdown())
        return "Unknown command: " + request.substr(0, 64);
    const char* what = reboot ? "Reboot" : "Shutdown";
    if (uid != 0)
        return std::string(what) + " refused: only root may restart or shut down this computer "
                                   "through the local agent.";
    const std::string& command = reboot ? Reboot_ : Shutdown_;
    if (command.empty())
        return std::string(what) + " is turned off in the agent's configuration.";
    const std::string failure = Run_ ? Run_(command) : std::string("cannot be run");
    if (!failure.empty())
        return std::string(what) + " failed: the command '" + command + "' " + failure + ".";
    return "OK";
}

void TPowerSocket::Serve() {
    while (!Stop_) {
        pollfd wait{Fd_, POLLIN, 0};
        // The 200 ms poll lets the loop notice Stop_ soon after the destructor sets it and waits
        // in join.
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        const int client = ::accept4(Fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ucred peer{};
        socklen_t length = sizeof peer;
        // SO_PEERCRED gives the connecting process's uid; if it cannot be read, the caller is
        // answered without anything being run.
        const bool known = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0;
        // One short line, within two seconds: a silent caller cannot hold the agent.
        std::string request;
        // At most 20 polls of 100 ms, ending at a newline or at 64 bytes; only the text before the
        // first newline is the request.
        for (int turn = 0;
             turn < 20 && request.find('\n') == std::string::npos && request.size() < 64; ++turn) {
            pollfd in{client, POLLIN, 0};
            if (::poll(&in, 1, 100) <= 0)
                continue;
            char buffer[64];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        request = request.substr(0, request.find('\n'));
        const std::string answer =
            (known ? Answer(request, peer.uid) : std::string("The caller is not known.")) + "\n";
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }
}

} // namespace ostero::vigant
