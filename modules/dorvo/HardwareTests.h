#pragma once
// The tests the test runner carries itself, each named by the program file the test list gives
// it ("ProgramFile.n=memtest"): what a test gets (arguments, a scratch folder, a way to stop) and
// what it answers (passed or failed, why, and the figures it measured). Texts are Windows-1252,
// as the report that shows them. The machine is read below OSTERO_SYSROOT as the information
// modules read it (ModuleKit.h), so tests point the readers at recorded fixture trees.
//
// Arguments are "key=value" words from the list file ("Arguments.n=size=64 path=/srv"), a value
// with blanks in double quotes:
//   cpucheck   require=EXT[,EXT]  instruction set extensions the processor must have (as
//                                 /proc/cpuinfo names them: sse4_2, avx2, ...)
//   memtest    size=MiB           memory to test (default 256; never more than half of what is
//                                 available)
//   diskread   size=MiB           read from each disk (default 64); path=DEVICE|FOLDER instead of
//                                 every disk (repeatable)
//   netlink    interface=NAME     only this adapter (repeatable)
//   cpubench   seconds=S          per measurement (default 2)
//   membench   size=MiB           buffer (default 256; at most a quarter of what is available)
//   diskbench  size=MiB           read (default 256); path=DEVICE|FOLDER instead of every disk

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::dorvo {

struct TDetail {
    std::string Name;
    std::string Value;
    bool Alert = false; // a value that shows the fault
};

struct TTestOutcome {
    bool Passed = true;
    std::string Summary; // why it failed, or what it did ("4 processors checked")
    std::vector<TDetail> Details;

    void Fail(std::string why) {
        if (Passed)
            Summary = std::move(why);
        else if (!why.empty())
            Summary += "; " + why;
        Passed = false;
    }
    void Add(std::string name, std::string value, bool alert = false) {
        Details.push_back({std::move(name), std::move(value), alert});
    }
};

struct TTestContext {
    std::string WorkFolder; // scratch files (with a trailing separator)
    std::multimap<std::string, std::string> Arguments;
    // True once the run is to end early (the runner was asked to stop).
    std::function<bool()> Stopped = [] { return false; };

    std::optional<std::string> Argument(const std::string& key) const;
    // A whole number argument; `fallback` when absent, nothing when present but not a number.
    std::optional<int64_t> NumberArgument(const std::string& key, int64_t fallback) const;
    // A whole number above 0 that the test needs ("size" in MiB, "seconds"); `fallback` when
    // absent. Anything else fails `outcome` with the reason and gives nothing.
    std::optional<int64_t> RequiredNumber(const std::string& key, int64_t fallback,
                                          const char* unit, TTestOutcome& outcome) const;
    std::vector<std::string> AllArguments(const std::string& key) const;
};

// The words of a text, split at blanks; double quotes group blanks into a word.
std::vector<std::string> SplitWords(std::string_view text);
// "key=value" words; a value may stand in double quotes to hold blanks. A word without "=" is
// kept under its own text with an empty value.
std::multimap<std::string, std::string> ParseArguments(std::string_view text);

using TTestFunction = TTestOutcome (*)(const TTestContext&);
// The test carried under this program file name; nullptr for any other name.
TTestFunction FindBuiltInTest(std::string_view programFile);

// --- The tests.
TTestOutcome ProcessorInstructionCheck(const TTestContext& context); // cpucheck
TTestOutcome MemoryPatternTest(const TTestContext& context);         // memtest
TTestOutcome DiskReadTest(const TTestContext& context);              // diskread
TTestOutcome NetworkLinkTest(const TTestContext& context);           // netlink
TTestOutcome ProcessorBenchmark(const TTestContext& context);        // cpubench
TTestOutcome MemoryBenchmark(const TTestContext& context);           // membench
TTestOutcome DiskBenchmark(const TTestContext& context);             // diskbench

// --- Small helpers the tests share.
// The memory the kernel says is available, in bytes ("MemAvailable" of /proc/meminfo; 0 when
// unknown).
uint64_t AvailableMemory();
// The memory a test takes: `wantedMiB`, but never more than `share` of what is available (and
// at least 1 MiB).
uint64_t BoundedMemory(int64_t wantedMiB, double share);
// "12.3", "1.5 s": numbers as the report shows them ("." as decimal point).
std::string FormatNumber(double value, int decimals);
std::string FormatSeconds(double seconds);
// Seconds since `start`.
double SecondsSince(std::chrono::steady_clock::time_point start);

} // namespace ostero::dorvo
