// The device pane of a large site: the list of 10,000 devices in 200 groups read into the
// window's device tree, sorted and pictured, as the remote variant does at start-up and after
// an edit that renamed a device or moved it to another group.
// Run: build/release/bench/bench_device_pane (preset release). The display platform is
// "offscreen" unless QT_QPA_PLATFORM says otherwise.
#include "BenchMain.h"
#include "DeviceListGenerator.h"

#include "ui/devices/DeviceTree.h"

#include <QApplication>

#include <cstdlib>

#include <benchmark/benchmark.h>

using namespace ostero;

namespace {

constexpr int kDevices = 10000;
constexpr int kGroups = 200;

void BM_FillDeviceTree(benchmark::State& state) {
    const devices::TDeviceListStore store(
        bench::WriteDeviceList("bench_device_pane", kDevices, kGroups));
    ui::TDeviceTreeView tree;
    tree.resize(175, 400);
    tree.show();
    for (auto _ : state) {
        if (!tree.Reload(store).Ok || tree.topLevelItemCount() != kGroups + 1)
            state.SkipWithError("the tree did not fill");
        // What the band does next: the first node selected, its picture shown.
        tree.Select(tree.topLevelItem(0));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kDevices);
}
BENCHMARK(BM_FillDeviceTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
