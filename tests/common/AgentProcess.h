#pragma once
// The staged agent vigantd as a real process of a test: started with the arguments the test
// gives, waited for until its shared block opens, and ended with the test (also when the test
// dies, so that it never keeps the test runner waiting).

#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ostero::testing {

class TAgentProcess {
public:
    TAgentProcess() = default;
    TAgentProcess(const TAgentProcess&) = delete;
    TAgentProcess& operator=(const TAgentProcess&) = delete;
    ~TAgentProcess() { Stop(SIGKILL); }

    // Starts `program` with `args`; `prepare` runs in the child before the program (false: the
    // child ends). True once the agent's block opens.
    bool Start(const std::string& program, const std::vector<std::string>& args = {},
               const std::function<bool()>& prepare = {}) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        Pid_ = ::fork();
        if (Pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (prepare && !prepare())
                ::_exit(126);
            ::execv(program.c_str(), pointers.data());
            ::_exit(127);
        }
        for (int i = 0; i < 300; ++i) {
            if (platform::OpenSharedBlock(sources::kAgentBlockName, sources::kAgentBlockSize))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Ends the agent with `signal` (a stopped one is woken after the signal, so that it takes
    // the signal before it runs on: woken first, it could take a command and die with it);
    // its wait status, or -1 when none ran.
    int Stop(int signal) {
        if (Pid_ <= 0)
            return -1;
        ::kill(Pid_, signal);
        if (signal != SIGKILL)
            ::kill(Pid_, SIGCONT);
        int status = 0;
        ::waitpid(Pid_, &status, 0);
        Pid_ = -1;
        return status;
    }
    pid_t Pid() const { return Pid_; }

private:
    pid_t Pid_ = -1;
};

// Removes the channel's objects that an agent of the test left behind.
inline void RemoveAgentObjects() {
    platform::RemoveSharedBlock(sources::kAgentBlockName);
    platform::RemoveProcessLock(sources::kQueryLockName);
    platform::RemoveNamedEvent(sources::kAgentExecEventName);
    platform::RemoveNamedEvent(sources::kAgentDoneEventName);
}

} // namespace ostero::testing
