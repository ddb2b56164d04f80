#pragma once
// The local agent's power commands: "Reboot" and "Shutdown" from viewers of this computer, on
// an abstract Unix socket (sources::kAgentPowerSocketName) beside the shared block. The block
// cannot tell who wrote a command; the socket can: the kernel gives the caller's user, and only
// root, who may restart the machine anyway, has the configured command run. Anybody else gets a
// clear refusal.
//
// One line in ("Reboot" or "Shutdown"), one line out: "OK", or the reason it was not done.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace ostero::vigant {

class TPowerSocket {
public:
    // `reboot`, `shutdown`: the configured commands (empty: turned off); `run` runs one and
    // answers "" or the reason it failed.
    TPowerSocket(std::string reboot, std::string shutdown,
                 std::function<std::string(const std::string&)> run);
    ~TPowerSocket();
    TPowerSocket(const TPowerSocket&) = delete;
    TPowerSocket& operator=(const TPowerSocket&) = delete;

    // Listens; false with the reason when the name is taken or no socket can be had.
    bool Open(std::string& error);
    // Serves in a thread of its own until the object goes.
    void Start();

    // The answer to one request of a caller with user id `uid` (tests).
    std::string Answer(const std::string& request, unsigned uid);

private:
    void Serve();

    std::string Reboot_, Shutdown_;
    std::function<std::string(const std::string&)> Run_;
    int Fd_ = -1;
    std::atomic<bool> Stop_{false};
    std::thread Thread_;
};

} // namespace ostero::vigant
