// The unattended report as a whole process: `ostero /CREATEREPORT:<dir>` starts, gathers every
// entry of this computer through the agent, writes the report and ends; `lshw -xml` is
// measured in the same run. And the wizard's writer call on a large report.
// Run: scripts/run-benchmarks.sh (installs lshw), or build/release/bench/bench_autoreport.
#include "BenchAgent.h"
#include "ReportGenerator.h"

#include "export/ExportWizard.h"
#include "report/ExportContents.h"
#include "report/ReportFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>

#include <filesystem>

// Passed to posix_spawn so that each ostero run inherits this process's environment, including the
// TAVERIC_IPC_NAMESPACE that TBenchAgent sets.
extern char** environ;

namespace fs = std::filesystem;
using namespace ostero;

namespace {

const std::string kStage = OSTERO_BENCH_STAGE_DIR;

// Points at the agent only while RunSpecifiedBenchmarks runs in main and is null outside it, which
// the report benchmark checks.
bench::TBenchAgent* gAgent = nullptr;

// Runs the program with `args`, without a display; its exit status (-1 when it did not run).
int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // argv[0] is the program itself, then each argument, then the terminating null. The pointers
    // stay valid because `program` and `args` outlive the spawn.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes to /dev/null, so the child's standard error still reaches the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal also yields -1, so the caller treats it like any other nonzero
    // exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CreateReportProcess(benchmark::State& state) {
    if (gAgent == nullptr || !gAgent->Ready()) {
        state.SkipWithError("the agent did not start");
        return;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("bench-createreport-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string program = kStage + "/Ostero/ostero";
    const std::string argument = "/CREATEREPORT:" + folder.string();
    for (auto _ : state) {
        // Skip once and stop the loop, so a failing program is not started again.
        if (RunProgram(program, {argument}) != 0) {
            state.SkipWithError("ostero /CREATEREPORT failed");
            break;
        }
    }
    size_t nodes = 0, properties = 0, bytes = 0;
    // Node and property counts add up over every .trp file found, while file_bytes keeps the size
    // of the last file the iterator yields.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".trp")
            continue;
        report::TReportDocument doc;
        if (report::LoadReport(doc, entry.path().string(), nullptr) == 0)
            for (const report::TTreeNode* n = doc.Tree.First(); n; n = n->NextInTree()) {
                ++nodes;
                properties += n->Property() != nullptr;
            }
        bytes = static_cast<size_t>(fs::file_size(entry.path()));
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["properties"] = static_cast<double>(properties);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    fs::remove_all(folder);
}
// Real time is measured because the work happens in a child process, whose CPU time this process's
// timer would not count. The iteration count is fixed at five.
BENCHMARK(BM_CreateReportProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LshwXml(benchmark::State& state) {
    bench::RunLshwXml(state);
}
BENCHMARK(BM_LshwXml)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Saving a report of about `range(0)` nodes as the wizard does: its contents, then the writer.
void BM_WizardSaveReport(benchmark::State& state) {
    report::TReportDocument shown;
    // The shown tree is generated once, and each iteration derives fresh contents from it, so only
    // the filling and the writing are timed.
    bench::GenerateReport(shown, static_cast<size_t>(state.range(0)));
    const std::string file =
        (fs::temp_directory_path() / ("bench-wizard-" + std::to_string(::getpid()) + ".trp"))
            .string();
    for (auto _ : state) {
        report::TReportDocument contents;
        std::vector<std::string> comments;
        report::FillReportContents(shown.Tree, contents.Tree, comments);
        exporting::TExportRequest request;
        request.FileName = file;
        std::string error;
        if (!exporting::WriteExport(contents, nullptr, request, &error))
            state.SkipWithError(error.c_str());
    }
    state.counters["nodes"] = static_cast<double>(shown.Tree.Count());
    fs::remove(file);
}
BENCHMARK(BM_WizardSaveReport)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set up here rather than through RunBenchmarks because the agent must be alive around
    // RunSpecifiedBenchmarks.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    {
        // The display variables are already unset, so the agent and every spawned ostero run
        // without a display. The pid in the namespace name keeps runs of this program apart.
        bench::TBenchAgent agent(kStage, "bench-autoreport-" + std::to_string(::getpid()));
        gAgent = &agent;
        benchmark::RunSpecifiedBenchmarks();
        // Cleared before the agent leaves scope; its destructor then stops it and removes its
        // shared block, lock and events before Shutdown.
        gAgent = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
