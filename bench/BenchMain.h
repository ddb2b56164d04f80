#pragma once
// The end of the main of a benchmark program that does something of its own first (the viewer's
// benchmarks choose the display platform before their application object exists, others measure
// one operation in a child process).

#include <benchmark/benchmark.h>

namespace ostero::bench {

// Runs the benchmarks named on the command line; the program's exit code.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ostero::bench
