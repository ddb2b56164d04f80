// The device list of a large site: 10,000 devices in 200 groups. Loading the device tree from
// the file (the store alone; bench_device_pane adds the window's tree), and saving one device,
// which re-reads, changes and replaces the whole file under the writers' lock.
// Run: build/release/bench/bench_device_list (preset release).
#include "DeviceListGenerator.h"

#include "devices/DeviceList.h"

#include <string>

#include <benchmark/benchmark.h>

using namespace ostero;

namespace {

constexpr int kDevices = 10000;
constexpr int kGroups = 200;

const std::string& List() {
    static const std::string path = bench::WriteDeviceList("bench_device_list", kDevices, kGroups);
    return path;
}

void BM_LoadDeviceTree(benchmark::State& state) {
    const devices::TDeviceListStore store(List());
    for (auto _ : state) {
        devices::TDeviceTree tree;
        if (!store.LoadDeviceTree("HOSTA", tree).Ok || tree.size() != kGroups + 1)
            state.SkipWithError("the tree did not load whole");
        devices::SortDeviceTree(tree);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kDevices);
}
BENCHMARK(BM_LoadDeviceTree)->Unit(benchmark::kMillisecond);

// One device edited in the properties dialog: its entry replaced by the new one at the end.
void BM_SaveOneDevice(benchmark::State& state) {
    const devices::TDeviceListStore store(List());
    devices::TDeviceEntry entry;
    entry.IPAddress = "10.9.9.9";
    entry.Group = "Group 7";
    // The benchmark runs this more than once on the same file: each run goes on where the last
    // one stopped.
    static std::string previous = "device-5000";
    static int round = 0;
    for (auto _ : state) {
        entry.Name = "edited-" + std::to_string(round++);
        std::string saved;
        const devices::TDeviceListResult result = store.SaveDevice(previous, entry, saved);
        if (!result.Ok) {
            state.SkipWithError(result.Message.Text().c_str());
            break;
        }
        previous = saved;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveOneDevice)->Unit(benchmark::kMillisecond);

// What a save costs without the disk: the checks read the list and look for the name.
void BM_CheckOneDevice(benchmark::State& state) {
    const devices::TDeviceListStore store(List());
    devices::TDeviceEntry entry;
    entry.Name = "new device";
    entry.IPAddress = "10.9.9.9";
    for (auto _ : state) {
        if (!store.CheckDevice("", entry).Ok)
            state.SkipWithError("the check failed");
    }
}
BENCHMARK(BM_CheckOneDevice)->Unit(benchmark::kMillisecond);

} // namespace
