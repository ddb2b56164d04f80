// The remote channel's figures, in one run: connect + TLS + authenticate, and a whole
// enumeration (both modules, every sub entry, the sensors) over the network, beside the same
// enumeration over the local shared memory and `lshw -xml`. As root the agent runs in a network
// namespace of its own, joined to this program's by a veth link; otherwise on loopback.
// Run: build/release/bench/bench_remote (or scripts/run-benchmarks.sh).
#include "AgentObjects.h"
#include "BenchAgent.h"
#include "NetworkNamespaces.h"
#include "RemoteAgent.h"

#include "AgentConnection.h"
#include "sources/AgentChannel.h"
#include "support/SysUtils.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>

using namespace ostero;

namespace {

const std::string kStage = OSTERO_BENCH_STAGE_DIR;
// The same text sets the agent's password in main and is scrambled into every login, so Connected
// fails unless the two match.
constexpr const char* kPassword = "bench password";

// Built once in main for all benchmarks. Ready holds only when the password was set, the agent
// started and, with two namespaces, this process entered the viewer's side.
struct TSetup {
    ostero::testing::TNamespacePair Pair;
    bool TwoHosts = false;
    std::unique_ptr<ostero::testing::TRemoteAgent> Agent;
    std::string Host;
    std::filesystem::path Folder;
    bool Ready = false;
};
TSetup* gSetup = nullptr;

std::string LoginCommand() {
    // The password is sent scrambled by ScrambleText, not as plain text.
    return "AUTHENTICATE:" + support::ScrambleText(kPassword);
}

bool Connected(remote::TAgentConnection& connection) {
    connection.SetKnownHostsFile((gSetup->Folder / "known_hosts").string());
    std::string answer;
    // The login is sent only after Connect returned 0, and success needs the answer to be exactly
    // OK. Both calls wait at most 5000 ms.
    return connection.Connect(gSetup->Host, gSetup->Agent->Port(), 5000) == 0 &&
           connection.Query(LoginCommand(), answer, 5000) == 0 && answer == "OK";
}

void BM_ConnectTlsAuthenticate(benchmark::State& state) {
    if (gSetup == nullptr || !gSetup->Ready) {
        state.SkipWithError("the agent did not start");
        return;
    }
    // A new connection in each iteration, closed when it goes out of scope, so every iteration
    // pays the connect, the TLS handshake and the login.
    for (auto _ : state) {
        remote::TAgentConnection connection;
        if (!Connected(connection)) {
            state.SkipWithError("connect or login failed");
            return;
        }
    }
    state.SetLabel(gSetup->TwoHosts ? "two network namespaces" : "loopback");
}
BENCHMARK(BM_ConnectTlsAuthenticate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllEntriesAndSensorsRemote(benchmark::State& state) {
    // Connected once, before the loop, so only the enumeration is timed.
    remote::TAgentConnection connection;
    if (gSetup == nullptr || !gSetup->Ready || !Connected(connection)) {
        state.SkipWithError("the agent did not start");
        return;
    }
    const auto ask = [&](const std::string& command) {
        std::string answer;
        // A failed query answers an empty string, which the enumeration takes as the end of a
        // list.
        return connection.Query(command, answer, 35000) == 0 ? answer : std::string();
    };
    bench::TAgentCounts counts;
    for (auto _ : state)
        counts = bench::EnumerateAgent(
            ask, [] {}, [] {}, true, true);
    bench::ReportCounts(state, counts);
    state.SetLabel(gSetup->TwoHosts ? "two network namespaces" : "loopback");
}
BENCHMARK(BM_AllEntriesAndSensorsRemote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllEntriesAndSensorsLocal(benchmark::State& state) {
    // The agent's block is found through the TAVERIC_IPC_NAMESPACE that main set for this process.
    if (gSetup == nullptr || !gSetup->Ready || !sources::AgentOpen(5000)) {
        state.SkipWithError("the agent's shared memory cannot be opened");
        return;
    }
    const auto ask = [](const std::string& command) {
        std::string answer;
        return sources::SourceQuery(command, 35000, true, answer) == 0 ? answer : std::string();
    };
    bench::TAgentCounts counts;
    for (auto _ : state)
        counts = bench::EnumerateAgent(
            ask, [] { sources::QueryLock(35000); }, [] { sources::QueryUnlock(); }, true, true);
    bench::ReportCounts(state, counts);
    sources::AgentClose();
}
BENCHMARK(BM_AllEntriesAndSensorsLocal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LshwXml(benchmark::State& state) {
    bench::RunLshwXml(state);
}
BENCHMARK(BM_LshwXml)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::setenv("TAVERIC_IPC_NAMESPACE", ("bench-remote-" + std::to_string(::getpid())).c_str(), 1);
    {
        TSetup setup;
        setup.Folder = std::filesystem::temp_directory_path() /
                       ("ostero-bench-remote-" + std::to_string(::getpid()));
        std::string why;
        // Make returns false with a reason when the namespace pair cannot be made. The benchmarks
        // then run on loopback and the reason is printed.
        setup.TwoHosts = setup.Pair.Make(why);
        if (!setup.TwoHosts)
            std::cerr << "note: " << why << "\n";
        setup.Agent =
            std::make_unique<ostero::testing::TRemoteAgent>(kStage, setup.Folder / "agent");
        setup.Agent->Configure();
        setup.Host = setup.TwoHosts ? ostero::testing::TNamespacePair::kAgentAddress : "127.0.0.1";
        // With two namespaces the agent listens on port 2027 of the agent address. On loopback
        // ':0' is given, and Connected reads the port from Port() rather than assuming it.
        setup.Ready = setup.Agent->SetPassword(kPassword) == 0 &&
                      setup.Agent->Start(setup.Host + (setup.TwoHosts ? ":2027" : ":0"),
                                         setup.TwoHosts ? &setup.Pair : nullptr) &&
                      (!setup.TwoHosts || setup.Pair.EnterViewer());
        // Set even when the setup failed, since every benchmark checks Ready before using it.
        gSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        gSetup = nullptr;
        // The process leaves the namespace before the agent is stopped and its folder, including
        // known_hosts, is removed.
        setup.Pair.Leave();
        setup.Agent.reset();
        std::filesystem::remove_all(setup.Folder);
    }
    ostero::testing::RemoveAgentObjects();
    benchmark::Shutdown();
    return 0;
}
