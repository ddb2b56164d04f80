#pragma once
// What several benchmarks share: the agent of this build serving a namespace of its own, and
// `lshw -xml` measured in the same run for comparison.

#include "sources/AgentProtocol.h"
#include "support/SysUtils.h"
#include "support/platform/Ipc.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

// What an enumeration through the agent found.
struct TAgentCounts {
    size_t Roots = 0, Entries = 0, Properties = 0, SensorLines = 0;
};

// The sub entries of one root entry, asked as the session asks them: `ask` sends one command
// and answers its answer (empty when the query failed). The session takes them in batches
// ("ENUMSUBINFOLINES:", `batches`), line by line from an agent that has none.
template <typename TAsk>
size_t AgentSubEntries(TAsk&& ask, int module, int root, bool batches,
                       size_t* properties = nullptr) {
    const auto field = [](const std::string& line, unsigned index) {
        return std::atoi(support::GetSeparatedField(line, index).c_str());
    };
    size_t count = 0;
    const std::string where = std::to_string(module) + ";" + std::to_string(root) + ";";
    for (int index = 0; index < 32768;) {
        const std::string answer =
            ask((batches ? "ENUMSUBINFOLINES:" : "ENUMSUBINFOS:") + where + std::to_string(index));
        // An older agent (OSTERO_BENCH_STAGE) knows no batches: line by line, as the session.
        if (batches && index == 0 && answer.rfind("Unknown command", 0) == 0)
            return AgentSubEntries(ask, module, root, false, properties);
        size_t start = 0;
        do {
            const size_t end = batches ? answer.find('\n', start) : std::string::npos;
            const std::string line = answer.substr(start, end - start);
            if (field(line, 4) != 1)
                return count;
            ++count;
            ++index;
            if (properties != nullptr && field(line, 1) >= 9)
                ++*properties;
            start = end == std::string::npos ? answer.size() : end + 1;
        } while (start < answer.size());
    }
    return count;
}

// Both modules whole, root entries and every sub entry, and the sensors when `sensors`: what
// a live comparison or a saved report fetches. `lock` and `unlock` bracket each enumeration
// as the session's query lock does.
template <typename TAsk, typename TLock, typename TUnlock>
TAgentCounts EnumerateAgent(TAsk&& ask, TLock&& lock, TUnlock&& unlock, bool sensors,
                            bool batches) {
    const auto field = [](const std::string& line, unsigned index) {
        return std::atoi(support::GetSeparatedField(line, index).c_str());
    };
    TAgentCounts counts;
    std::vector<int> numbers;
    for (const char* name : {"DevSurvey.dll", "SysFacts.dll"}) {
        const std::string answer = ask(std::string("InitializeDLL:") + name);
        if (!answer.empty() && std::isdigit(static_cast<unsigned char>(answer[0])))
            numbers.push_back(std::atoi(answer.c_str()));
    }
    for (int module : numbers) {
        int roots = 0;
        lock();
        while (roots < 127 && field(ask("ENUMROOTINFOS:" + std::to_string(module) + ";" +
                                        std::to_string(roots) + ";0"),
                                    5) == 1)
            ++roots;
        unlock();
        for (int root = 0; root < roots; ++root) {
            ++counts.Roots;
            lock();
            counts.Entries += AgentSubEntries(ask, module, root, batches, &counts.Properties);
            unlock();
        }
    }
    if (sensors) {
        const std::string lines = ask("ENUMVIGANT:1;2");
        for (char c : lines)
            counts.SensorLines += c == '\n';
    }
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
        ask("DESTROYDLL:" + std::to_string(*it));
    return counts;
}

inline void ReportCounts(benchmark::State& state, const TAgentCounts& counts) {
    state.counters["roots"] = static_cast<double>(counts.Roots);
    state.counters["entries"] = static_cast<double>(counts.Entries);
    state.counters["properties"] = static_cast<double>(counts.Properties);
    if (counts.SensorLines > 0)
        state.counters["sensor_lines"] = static_cast<double>(counts.SensorLines);
}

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
