/*
 * Sends "Reboot" or "Shutdown" plus a newline over an abstract Unix stream socket. The peer's uid
 * must be root or the owner of the shared block's file. Then one reply line is read within the
 * time-out: "OK" means done, and any other line is handed back as the agent's message.
 */
#include "sources/AgentPower.h"

#include "sources/AgentChannel.h"
#include "sources/AgentCommands.h"
#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace ostero::sources {

uint32_t LocalAgentPowerCommand(bool restart, int timeoutMs, std::string& answer) {
    answer.clear();
    const std::string name = platform::IpcObjectName(kAgentPowerSocketName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name: it lives in this network namespace and leaves no file behind.
    std::memcpy(address.sun_path + 1, name.data(),
                std::min(name.size(), sizeof address.sun_path - 2));
    // The length covers only the leading zero and the name bytes, because abstract names carry no
    // terminating zero.
    const socklen_t length = static_cast<socklen_t>(
        offsetof(sockaddr_un, sun_path) + 1 + std::min(name.size(), sizeof address.sun_path - 2));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return kQueryAgentError;
    }
    // Only the agent that serves the shared block may take the command: a name any process
    // could have taken must not fool the viewer into believing it was carried out.
    ucred peer{};
    socklen_t peerLength = sizeof peer;
    struct stat block {};
    const std::string blockPath = "/dev/shm" + platform::IpcObjectName(kAgentBlockName);
    // SO_PEERCRED gives the uid of the process at the other end, which is compared with the owner
    // of the block's file under /dev/shm.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0 ||
        ::stat(blockPath.c_str(), &block) != 0 || (peer.uid != 0 && peer.uid != block.st_uid)) {
        ::close(fd);
        return kQueryAgentError;
    }
    const std::string command = (restart ? FormatReboot() : FormatShutdown()) + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; a short send also
    // fails.
    if (::send(fd, command.data(), command.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(command.size())) {
        ::close(fd);
        return kQueryAgentError;
    }
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd wait{fd, POLLIN, 0};
        // Each poll waits only for the time still left; a poll error counts as a time-out.
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) {
            ::close(fd);
            return kQueryAgentTimeout;
        }
        char buffer[512];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reply.append(buffer, static_cast<size_t>(got));
        if (reply.size() > 4096 || reply.find('\n') != std::string::npos)
            break;
    }
    ::close(fd);
    // Only the first line counts; a reply without a newline is taken whole.
    reply = reply.substr(0, reply.find('\n'));
    if (reply == "OK")
        return kQueryOk;
    answer = reply.empty() ? std::string("The agent gave no answer.") : reply;
    return kQueryHostMessage;
}

} // namespace ostero::sources
