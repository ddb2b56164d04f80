/*
 * Runs the stress test. The sensor logger starts first when the plan names one. The machine is
 * then loaded until a deadline, either by stress-ng when the plan gives its path or by threads of
 * its own. Afterwards the logger is stopped and its log file checked. Every step reports into the
 * one TTestOutcome passed down, and each load asks the runner's Stopped callback so a stop cuts
 * the run short.
 */
#include "StressTest.h"

#include "ChildProcess.h"
#include "CpuWork.h"
#include "MemoryPatterns.h"

#include "ModuleKit.h"
#include "support/TextCodec.h"
#include "support/platform/linux/PlatformLinux.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

namespace ostero::dorvo {

namespace {

using TClock = std::chrono::steady_clock;

// A stress-ng run past its time-out this long is taken as hanging.
constexpr auto kStressNgGrace = std::chrono::seconds(60);

// Runs the program with --version for at most 10 seconds and keeps its last output line. A program
// that cannot start gives an empty text.
std::string Version(const std::string& program) {
    TChildProcess child;
    if (child.Start(program, {"--version"}) != 0)
        return {};
    child.Wait(TClock::now() + std::chrono::seconds(10));
    child.Stop();
    const auto lines = child.LastLines(1);
    return lines.empty() ? std::string() : lines.front();
}

// Counters the own load gathers: the rounds come from atomics shared by the processor threads, the
// memory figures from the single memory thread.
struct TOwnLoadResult {
    uint64_t Rounds = 0;
    uint64_t WrongRounds = 0;
    uint64_t MemoryPasses = 0;
    uint64_t WrongWords = 0;
    uint64_t MemoryBytes = 0;
    bool MemoryMissing = false;
    unsigned Threads = 0;
};

// One thread per processor computing checked arithmetic, and one thread writing and reading
// back memory patterns, until the deadline or a stop.
TOwnLoadResult OwnLoad(const TStressPlan& plan, TClock::time_point deadline,
                       const std::function<bool()>& stopped) {
    TOwnLoadResult result;
    std::atomic<bool> done{false};
    std::atomic<uint64_t> rounds{0}, wrong{0};
    // done lets every worker end once the calling thread has left its wait, whatever the clock or
    // stopped answer after that.
    const auto over = [&] { return done.load() || TClock::now() >= deadline || stopped(); };
    std::vector<std::thread> threads;
    if (plan.Processor) {
        // hardware_concurrency may answer 0 when the count is unknown; one thread runs then.
        result.Threads = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned t = 0; t < result.Threads; ++t) {
            threads.emplace_back([&, t] {
                // Each thread starts from its own seed and steps it every round. A round counts as
                // wrong when any of its checks failed.
                for (uint64_t seed = t * 1000003ull + 1; !over(); seed += 7919) {
                    bool right = true;
                    for (const TCheckResult& check : ArithmeticChecks(seed, 20000))
                        right &= check.Passed;
                    ++rounds;
                    wrong += !right;
                }
            });
        }
    }
    if (plan.Memory) {
        const uint64_t available = AvailableMemory();
        // MemoryPercent is held to 1..90. With 50 and 8000 MiB available, the load takes about
        // 4000 MiB; with 0, it still takes 1%.
        const double share =
            static_cast<double>(std::clamp<int64_t>(plan.MemoryPercent, 1, 90)) / 100;
        const uint64_t bytes = BoundedMemory(static_cast<int64_t>(available >> 20), share);
        void* block =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            result.MemoryMissing = true;
        } else {
            result.MemoryBytes = bytes;
            // The thread gets the mapping by value and unmaps it itself after its last pass. It
            // alone writes result's memory fields until the join below.
            threads.emplace_back([&, block, bytes] {
                auto* words = static_cast<uint64_t*>(block);
                const size_t count = bytes / sizeof(uint64_t);
                for (size_t p = 0; !over(); ++p) {
                    const TPattern pattern = kAllPatterns[p % std::size(kAllPatterns)];
                    WritePattern(words, count, pattern);
                    // over serves as the stop callback, so a pass cut short by the deadline is
                    // neither counted nor added.
                    const TPatternResult pass = VerifyPattern(words, count, pattern, over);
                    if (pass.Stopped)
                        break;
                    result.WrongWords += pass.WrongWords;
                    ++result.MemoryPasses;
                }
                ::munmap(block, bytes);
            });
        }
    }
    // The calling thread only waits, checking every 100 ms.
    while (!over())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, when no worker changes them any more.
    result.Rounds = rounds;
    result.WrongRounds = wrong;
    return result;
}

void RunOwnLoad(const TStressPlan& plan, const TTestContext& context, TClock::time_point deadline,
                TTestOutcome& outcome) {
    const TOwnLoadResult load = OwnLoad(plan, deadline, context.Stopped);
    std::string tool = "Own load (";
    if (plan.Processor)
        tool += std::to_string(load.Threads) + " processor threads";
    if (plan.Memory)
        tool += std::string(plan.Processor ? ", " : "") + modules::FormatBytes(load.MemoryBytes) +
                " of memory";
    outcome.Add("Load", tool + ")");
    if (plan.Processor) {
        outcome.Add("Arithmetic rounds", std::to_string(load.Rounds));
        outcome.Add("Rounds with wrong results", std::to_string(load.WrongRounds),
                    load.WrongRounds != 0);
        if (load.WrongRounds != 0)
            outcome.Fail(std::to_string(load.WrongRounds) + " rounds computed wrong results");
    }
    if (plan.Memory) {
        // A missing memory block fails the test, yet the zero pass counts are still reported.
        if (load.MemoryMissing)
            outcome.Fail("Cannot get the memory for the memory load");
        outcome.Add("Memory pattern passes", std::to_string(load.MemoryPasses));
        outcome.Add("Memory words read back wrong", std::to_string(load.WrongWords),
                    load.WrongWords != 0);
        if (load.WrongWords != 0)
            outcome.Fail(std::to_string(load.WrongWords) + " memory words read back wrong");
    }
}

void RunStressNg(const TStressPlan& plan, const TTestContext& context, TClock::time_point deadline,
                 TTestOutcome& outcome) {
    std::vector<std::string> args = {"--timeout", std::to_string(plan.Seconds) + "s",
                                     "--metrics-brief", "--verify"};
    if (plan.Processor) {
        // stress-ng takes 0 workers as one per online processor.
        args.insert(args.end(), {"--cpu", "0"});
    }
    if (plan.Memory) {
        const uint64_t available = AvailableMemory();
        const double share =
            static_cast<double>(std::clamp<int64_t>(plan.MemoryPercent, 1, 90)) / 100;
        // Sized as in OwnLoad; the byte count goes to --vm-bytes in whole MiB, e.g. 4000m.
        const uint64_t bytes = BoundedMemory(static_cast<int64_t>(available >> 20), share);
        args.insert(args.end(), {"--vm", "1", "--vm-bytes", std::to_string(bytes >> 20) + "m"});
    }
    const std::string version = Version(plan.StressNg);
    outcome.Add("Load", support::Utf8ToAnsi(version.empty() ? std::string("stress-ng") : version));
    // The Command row joins the arguments with single blanks and no quoting; it is for the report
    // only.
    outcome.Add("Command", support::Utf8ToAnsi("stress-ng " + [&] {
                    std::string text;
                    for (const std::string& arg : args)
                        text += (text.empty() ? "" : " ") + arg;
                    return text;
                }()));
    TChildProcess stress;
    if (const int error = stress.Start(plan.StressNg, args, context.WorkFolder); error != 0) {
        outcome.Fail("Cannot start stress-ng: " + support::Utf8ToAnsi(std::strerror(error)));
        return;
    }
    // stress-ng gets kStressNgGrace past the deadline to end on its own; otherwise it is stopped.
    // A stop by the runner is not counted as a hang here, because RunStressTest reports it.
    if (!stress.Wait(deadline + kStressNgGrace, context.Stopped)) {
        stress.Stop();
        if (!context.Stopped())
            outcome.Fail("stress-ng did not end after its run time");
    }
    // The last 12 output lines go to the details. A line holding "fail" or "error", in that exact
    // case, is marked.
    for (const std::string& line : stress.LastLines(12))
        outcome.Add("stress-ng", support::Utf8ToAnsi(line),
                    line.find("fail") != std::string::npos ||
                        line.find("error") != std::string::npos);
    // A nonzero exit status fails the test unless the runner asked for the stop.
    if (stress.ExitCode() != 0 && !context.Stopped())
        outcome.Fail("stress-ng reported a failure (exit status " +
                     std::to_string(stress.ExitCode()) + ")");
}

} // namespace

std::string FindStressNg() {
    return platform::FindInPath("stress-ng");
}

TTestOutcome RunStressTest(const TStressPlan& plan, const TTestContext& context) {
    TTestOutcome outcome;
    // A run time of 0 or less fails before anything is started.
    if (plan.Seconds <= 0) {
        outcome.Fail("The run time has no length in seconds in the test list");
        return outcome;
    }
    outcome.Add("Run time", FormatSeconds(static_cast<double>(plan.Seconds)));

    // The logger starts first, so that the log shows the machine before the load too.
    TChildProcess logger;
    bool logging = false;
    if (!plan.SensorLogger.empty()) {
        // The logger samples once a second into SensorLogFile, replacing any older log. The 1.5 s
        // pause lets the log show the machine at rest before the load.
        const int error = logger.Start(
            plan.SensorLogger, {"--output", plan.SensorLogFile, "--interval", "1", "--replace"});
        logging = error == 0;
        if (!logging)
            outcome.Fail("Cannot start the sensor logger: " +
                         support::Utf8ToAnsi(std::strerror(error)));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }

    // Timed after the logger's pause, so "Loaded for" covers the load alone.
    const auto start = TClock::now();
    const auto deadline = start + std::chrono::seconds(plan.Seconds);
    if (!plan.StressNg.empty())
        RunStressNg(plan, context, deadline, outcome);
    else
        RunOwnLoad(plan, context, deadline, outcome);
    const double ran = SecondsSince(start);
    outcome.Add("Loaded for", FormatSeconds(ran));
    if (context.Stopped())
        outcome.Fail("Stopped after " + FormatSeconds(ran));

    if (logging) {
        // The state after the load belongs to the log as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        logger.Stop();
        // A zero exit status is not enough; the log file must also exist.
        const bool written = std::filesystem::exists(plan.SensorLogFile);
        if (logger.ExitCode() != 0 || !written) {
            std::string why = "The sensor logger failed";
            for (const std::string& line : logger.LastLines(3))
                why += ": " + support::Utf8ToAnsi(line);
            outcome.Fail(why);
        } else {
            outcome.Add("Sensor log", support::Utf8ToAnsi(plan.SensorLogFile));
        }
    }
    // The summary is set only on success; otherwise it holds the joined failure reasons.
    if (outcome.Passed)
        outcome.Summary = "Loaded for " + FormatSeconds(ran) + " without errors";
    return outcome;
}

} // namespace ostero::dorvo
