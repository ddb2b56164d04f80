// Root and sub lists of each out-of-band protocol through the staged Tav_Rem.so, against the
// peers the tests use, started here on loopback: ipmi_sim (3 and 100 sensors), snmpd and the
// WS-Management responder. Each iteration is what the session does for one device after the
// connect's ping: the root list, then every sub list. BM_IpmiSensorList is the sensor list alone
// after the root list.
//   build/release/bench/bench_oob
#include "sources/AgentChannel.h"
#include "sources/OutOfBand.h"

#include "OobPeers.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace peers = ostero::testing;
using ostero::sources::TOobProtocol;
using ostero::sources::TOutOfBand;

fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("ostero-bench-oob-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    peers::WriteFile(folder / "Tav_Rem.ini",
                     "[IPMI]\nTimeout=3000\n[SNMP]\nCommunity=bench\nTimeout=2000\n"
                     "[iAMT]\nTimeout=3000\n");
    ::setenv("TAVERIC_REMOTE_CONFIG", (folder / "Tav_Rem.ini").c_str(), 1);
    ::setenv("OSTERO_SOURCE_DIR", OSTERO_BENCH_SOURCE_DIR, 0);
    return folder;
}

// The root list and every sub list; the number of lines read, or the failure's result code.
struct TLists {
    long Lines = 0;
    uint32_t Failure = ostero::sources::kQueryOk;
};

TLists AllLists(TOutOfBand& oob, TOobProtocol protocol, const std::string& host,
                const std::string& user, const std::string& password) {
    TLists result;
    std::vector<std::string> roots;
    result.Failure = oob.RootInfos(protocol, host, user, password, roots);
    if (result.Failure != ostero::sources::kQueryOk)
        return result;
    result.Lines = static_cast<long>(roots.size());
    for (int32_t index = 0; index < static_cast<int32_t>(roots.size()); ++index) {
        std::vector<std::string> sub;
        result.Failure = oob.SubInfos(protocol, index, host, user, password, sub);
        if (result.Failure != ostero::sources::kQueryOk)
            return result;
        result.Lines += static_cast<long>(sub.size());
    }
    oob.ReleaseSession(protocol);
    return result;
}

// The connect's ping, which loads the library and finds the controller, before the lists.
bool Pinged(benchmark::State& state, TOutOfBand& oob, TOobProtocol protocol,
            const std::string& host) {
    const uint32_t result = oob.Ping(protocol, host);
    if (result != ostero::sources::kQueryOk)
        state.SkipWithError(("the ping failed with " + std::to_string(result)).c_str());
    return result == ostero::sources::kQueryOk;
}

void Report(benchmark::State& state, const TLists& lists) {
    if (lists.Failure != ostero::sources::kQueryOk)
        state.SkipWithError(("a list failed: " + ostero::sources::QueryErrorText(
                                                     lists.Failure, OSTERO_BENCH_REMOTE_DIR "/"))
                                .c_str());
    state.counters["lines"] = static_cast<double>(lists.Lines);
}

// A simulated controller with state.range(0) sensors, started and pinged; nothing (with the
// benchmark skipped and saying why) when it cannot be had.
struct TIpmiPeer {
    fs::path Folder;
    std::unique_ptr<peers::TIpmiSimulator> Bmc;
    std::unique_ptr<TOutOfBand> Oob;
    ~TIpmiPeer() {
        Oob.reset();
        Bmc.reset();
        fs::remove_all(Folder);
    }
};

std::unique_ptr<TIpmiPeer> StartIpmiPeer(benchmark::State& state, const std::string& name) {
    if (!peers::TIpmiSimulator::Installed()) {
        state.SkipWithError("ipmi_sim is not installed (openipmi)");
        return nullptr;
    }
    auto peer = std::make_unique<TIpmiPeer>();
    peer->Folder = Folder(name);
    peer->Bmc = std::make_unique<peers::TIpmiSimulator>(peer->Folder / "bmc", "admin", "s3cret");
    if (!peer->Bmc->Start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("ipmi_sim did not start");
        return nullptr;
    }
    peer->Oob = std::make_unique<TOutOfBand>(OSTERO_BENCH_REMOTE_DIR "/");
    if (!Pinged(state, *peer->Oob, TOobProtocol::Ipmi, peer->Bmc->Host()))
        return nullptr;
    return peer;
}

void BM_IpmiAllLists(benchmark::State& state) {
    const std::unique_ptr<TIpmiPeer> peer = StartIpmiPeer(state, "ipmi");
    if (!peer)
        return;
    TLists lines;
    for (auto _ : state)
        lines = AllLists(*peer->Oob, TOobProtocol::Ipmi, peer->Bmc->Host(), "admin", "s3cret");
    Report(state, lines);
}
BENCHMARK(BM_IpmiAllLists)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sensor list of a controller with 100 sensors, its session open as after the root list.
void BM_IpmiSensorList(benchmark::State& state) {
    const std::unique_ptr<TIpmiPeer> peer = StartIpmiPeer(state, "sensors");
    if (!peer)
        return;
    TOutOfBand& oob = *peer->Oob;
    const std::string host = peer->Bmc->Host();
    std::vector<std::string> lines;
    if (oob.RootInfos(TOobProtocol::Ipmi, host, "admin", "s3cret", lines) !=
            ostero::sources::kQueryOk ||
        lines.size() < 3 || lines[2].find("Sensors") == std::string::npos) {
        state.SkipWithError("no sensor root");
        return;
    }
    for (auto _ : state) {
        if (oob.SubInfos(TOobProtocol::Ipmi, 2, host, "admin", "s3cret", lines) !=
            ostero::sources::kQueryOk)
            state.SkipWithError("the sensor list failed");
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_IpmiSensorList)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnmpAllLists(benchmark::State& state) {
    if (!peers::TSnmpAgent::Installed()) {
        state.SkipWithError("snmpd is not installed");
        return;
    }
    const fs::path folder = Folder("snmp");
    peers::TSnmpAgent agent(folder / "snmp", "bench");
    if (!agent.Start()) {
        state.SkipWithError("snmpd did not start");
        return;
    }
    TOutOfBand oob(OSTERO_BENCH_REMOTE_DIR "/");
    if (!Pinged(state, oob, TOobProtocol::Snmp, agent.Host()))
        return;
    TLists lines;
    for (auto _ : state)
        lines = AllLists(oob, TOobProtocol::Snmp, agent.Host(), {}, {});
    Report(state, lines);
    fs::remove_all(folder);
}
BENCHMARK(BM_SnmpAllLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IamtAllLists(benchmark::State& state) {
    const fs::path folder = Folder("amt");
    peers::TWsmanResponder amt(folder / "amt", "admin", "P@ssw0rd");
    if (!amt.Start(2, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the WS-Management responder did not start");
        return;
    }
    TOutOfBand oob(OSTERO_BENCH_REMOTE_DIR "/");
    if (!Pinged(state, oob, TOobProtocol::IAmt, amt.Host()))
        return;
    TLists lines;
    for (auto _ : state)
        lines = AllLists(oob, TOobProtocol::IAmt, amt.Host(), "admin", "P@ssw0rd");
    Report(state, lines);
    amt.Stop();
    fs::remove_all(folder);
}
BENCHMARK(BM_IamtAllLists)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
