#pragma once
// Two hosts on one machine: a pair of network namespaces joined by a veth link, made by the test
// itself (ip netns, as root) and removed with it. The agent runs in one, the viewer's side in
// the other, so every byte between them crosses a network link and none leaves the machine.
// Without root the pair cannot be made; callers then use loopback and say so.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ostero::testing {

class TNamespacePair {
public:
    // Addresses of the two ends, and one in the viewer's subnet that nobody answers.
    static constexpr const char* kAgentAddress = "10.207.0.1";
    static constexpr const char* kViewerAddress = "10.207.0.2";
    static constexpr const char* kSilentAddress = "10.207.0.9";

    // Makes the pair; false (with the reason) when it cannot be made here.
    bool Make(std::string& why) {
        if (::geteuid() != 0) {
            why = "not root: the two hosts are simulated on loopback";
            return false;
        }
        RemoveStale();
        const std::string tag = std::to_string(::getpid());
        Agent_ = "ostero-" + tag + "-agent";
        Viewer_ = "ostero-" + tag + "-viewer";
        const std::string script =
            "set -e; ip netns add " + Agent_ + "; ip netns add " + Viewer_ +
            "; ip link add va netns " + Agent_ + " type veth peer name vb netns " + Viewer_ +
            "; ip -n " + Agent_ + " addr add " + kAgentAddress + "/24 dev va" + "; ip -n " +
            Viewer_ + " addr add " + kViewerAddress + "/24 dev vb" + "; for n in " + Agent_ + " " +
            Viewer_ + "; do ip -n $n link set lo up; done; ip -n " + Agent_ +
            " link set va up; ip -n " + Viewer_ + " link set vb up";
        if (Run(script) != 0) {
            why = "ip netns could not make the pair (is iproute2 installed?)";
            Remove();
            return false;
        }
        Made_ = true;
        return true;
    }
    ~TNamespacePair() {
        Leave();
        Remove();
    }
    TNamespacePair() = default;
    TNamespacePair(const TNamespacePair&) = delete;
    TNamespacePair& operator=(const TNamespacePair&) = delete;

    bool Made() const { return Made_; }
    // Moves the calling thread into the viewer's namespace (threads it starts later follow).
    bool EnterViewer() { return Enter(Viewer_); }
    bool EnterAgent() { return Enter(Agent_); }
    // Back to the namespace the thread came from.
    void Leave() {
        if (Home_ >= 0) {
            ::setns(Home_, CLONE_NEWNET);
            ::close(Home_);
            Home_ = -1;
        }
    }
    // For a child process between fork and exec: into the agent's namespace.
    bool ChildEnterAgent() const {
        const int fd = ::open(("/run/netns/" + Agent_).c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
    }
    // Runs a shell command in the agent's namespace (a small fault to provoke).
    int RunInAgent(const std::string& command) const {
        return Run("ip netns exec " + Agent_ + " sh -c '" + command + "'");
    }

private:
    static int Run(const std::string& script) {
        const std::string command = "(" + script + ") >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    bool Enter(const std::string& name) {
        if (!Made_)
            return false;
        if (Home_ < 0)
            Home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const int fd = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        const bool entered = fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
        if (fd >= 0)
            ::close(fd);
        return entered;
    }
    void Remove() {
        if (!Agent_.empty())
            Run("ip netns del " + Agent_);
        if (!Viewer_.empty())
            Run("ip netns del " + Viewer_);
        Made_ = false;
    }
    // Pairs a test left behind when it died: their process is gone.
    static void RemoveStale() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
            const std::string name = entry.path().filename().string();
            int pid = 0;
            char role[16] = "";
            if (std::sscanf(name.c_str(), "ostero-%d-%15s", &pid, role) == 2 && pid > 0 &&
                ::kill(pid, 0) != 0)
                Run("ip netns del " + name);
        }
    }

    std::string Agent_;
    std::string Viewer_;
    bool Made_ = false;
    int Home_ = -1;
};

} // namespace ostero::testing
