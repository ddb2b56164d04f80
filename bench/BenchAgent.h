#pragma once
// What several benchmarks share: the agent of this build serving a namespace of its own, and
// `lshw -xml` measured in the same run for comparison.

#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace ostero::bench {

// Started in its own shared-memory namespace (TAVERIC_IPC_NAMESPACE, set here for this process
// and its children); stopped and cleaned up at the end.
class TBenchAgent {
public:
    TBenchAgent(const std::string& stage, const std::string& space) {
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        const std::string agent = stage + "/Vigant/vigantd";
        Pid_ = ::fork();
        if (Pid_ == 0) {
            ::execl(agent.c_str(), agent.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            if (platform::OpenSharedBlock(sources::kAgentBlockName, sources::kAgentBlockSize)) {
                Ready_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~TBenchAgent() {
        ::kill(Pid_, SIGTERM);
        ::waitpid(Pid_, nullptr, 0);
        platform::RemoveSharedBlock(sources::kAgentBlockName);
        platform::RemoveProcessLock(sources::kQueryLockName);
        platform::RemoveNamedEvent(sources::kAgentExecEventName);
        platform::RemoveNamedEvent(sources::kAgentDoneEventName);
    }
    TBenchAgent(const TBenchAgent&) = delete;
    TBenchAgent& operator=(const TBenchAgent&) = delete;
    bool Ready() const { return Ready_; }

private:
    pid_t Pid_ = -1;
    bool Ready_ = false;
};

// `lshw -xml` to /dev/null, once per iteration; skipped when lshw is not installed.
inline void RunLshwXml(benchmark::State& state) {
    if (std::system("command -v lshw >/dev/null 2>&1") != 0) {
        state.SkipWithError("lshw is not installed (scripts/run-benchmarks.sh installs it)");
        return;
    }
    for (auto _ : state) {
        if (std::system("lshw -xml >/dev/null 2>&1") != 0)
            state.SkipWithError("lshw failed");
    }
}

} // namespace ostero::bench
