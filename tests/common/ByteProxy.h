#pragma once
// A TCP proxy between a client and a server that records every byte either way: the capture of
// a conversation, and the place to make a server stop in the middle of an answer. It serves one
// connection after another from a thread of its own, in the network namespace of the thread
// that made it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace ostero::testing {

class TByteProxy {
public:
    // What the proxy does with the server's bytes after `CutAfter` of them (per connection).
    enum class TCut { None, Stall, Close };

    // Listens on `listenAddress` (a free port) and forwards to `server`:`port`.
    TByteProxy(const std::string& listenAddress, const std::string& server, int port)
        : Server_(server), ServerPort_(port) {
        Listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, listenAddress.c_str(), &address.sin_addr);
        if (::bind(Listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(Listener_, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length);
        Port_ = ntohs(address.sin_port);
        ::pipe2(Wake_, O_CLOEXEC);
        Thread_ = std::thread([this] { Run(); });
    }
    ~TByteProxy() {
        Stop_ = true;
        if (Wake_[1] >= 0) [[maybe_unused]]
            auto ignored = ::write(Wake_[1], "x", 1);
        if (Thread_.joinable())
            Thread_.join();
        for (int fd : {Listener_, Wake_[0], Wake_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    TByteProxy(const TByteProxy&) = delete;
    TByteProxy& operator=(const TByteProxy&) = delete;

    int Port() const { return Port_; }
    void CutServer(TCut cut, size_t after) {
        Cut_ = cut;
        CutAfter_ = after;
    }
    // Everything both sides sent so far, in the order it passed.
    std::string Capture() const {
        std::lock_guard lock(Mutex_);
        return Capture_;
    }
    std::string ServerBytes() const {
        std::lock_guard lock(Mutex_);
        return FromServer_;
    }

private:
    void Run() {
        while (!Stop_) {
            pollfd waiting[2] = {{Listener_, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
            if (::poll(waiting, 2, -1) <= 0 || waiting[1].revents != 0)
                return;
            const int client = ::accept4(Listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(ServerPort_));
            ::inet_pton(AF_INET, Server_.c_str(), &address.sin_addr);
            if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                Forward(client, server);
            ::close(client);
            ::close(server);
        }
    }
    void Forward(int client, int server) {
        size_t fromServer = 0;
        char buffer[16384];
        for (;;) {
            pollfd ends[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
            if (::poll(ends, 3, -1) <= 0 || ends[2].revents != 0)
                return;
            for (int side = 0; side < 2; ++side) {
                if (ends[side].revents == 0)
                    continue;
                const ssize_t got = ::read(ends[side].fd, buffer, sizeof buffer);
                if (got <= 0)
                    return;
                size_t pass = static_cast<size_t>(got);
                bool cutNow = false;
                if (side == 1) {
                    if (Cut_ != TCut::None) {
                        pass = fromServer >= CutAfter_ ? 0 : std::min(pass, CutAfter_ - fromServer);
                        cutNow = Cut_ == TCut::Close && fromServer + pass >= CutAfter_;
                    }
                    fromServer += static_cast<size_t>(got);
                }
                {
                    std::lock_guard lock(Mutex_);
                    Capture_.append(buffer, pass);
                    if (side == 1)
                        FromServer_.append(buffer, pass);
                }
                if (pass > 0 && ::send(ends[1 - side].fd, buffer, pass, MSG_NOSIGNAL) !=
                                    static_cast<ssize_t>(pass))
                    return;
                // The server's part ends here, in the middle of whatever it was sending.
                if (cutNow)
                    return;
            }
        }
    }

    std::string Server_;
    int ServerPort_;
    int Listener_ = -1;
    int Port_ = 0;
    int Wake_[2] = {-1, -1};
    std::atomic<bool> Stop_{false};
    std::atomic<TCut> Cut_{TCut::None};
    std::atomic<size_t> CutAfter_{0};
    std::thread Thread_;
    mutable std::mutex Mutex_;
    std::string Capture_;
    std::string FromServer_;
};

} // namespace ostero::testing
