// The processor instruction check and the processor benchmark.

#include "CpuWork.h"
#include "HardwareTests.h"

#include "support/TextCodec.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace ostero::dorvo {

namespace {

// Operand rounds that ArithmeticChecks runs on each processor; every processor runs the full count
// in its own thread.
constexpr uint32_t kCheckRounds = 200000;

// The processors this program may run on.
std::vector<int> UsableProcessors() {
    std::vector<int> processors;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 asks for the calling thread's own affinity mask, so processors this process may not
    // use are not listed; each set bit below CPU_SETSIZE becomes one entry.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                processors.push_back(cpu);
        }
    }
    // The list is never empty. Here -1 stands for an unbound thread, which OnEachProcessor leaves
    // where the scheduler puts it, and callers rely on front() existing.
    if (processors.empty())
        processors.push_back(-1); // wherever the system puts it
    return processors;
}

// Runs `work` on each processor at the same time, each thread bound to its processor.
template <typename TWork> void OnEachProcessor(const std::vector<int>& processors, TWork work) {
    std::vector<std::thread> threads;
    for (size_t i = 0; i < processors.size(); ++i) {
        // Threads capture processors and work by reference and i by value; the joins below finish
        // before the function returns, so those references stay valid. work receives the index
        // into processors, not the processor number.
        threads.emplace_back([&, i] {
            if (processors[i] >= 0) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(processors[i], &one);
                ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one);
            }
            work(i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Puts separator between words only, never before the first: {"a", "b"} with ", " gives "a, b",
// and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

// Kernel steps per second of `threads` threads running for about `seconds`, in millions of
// operations per second.
template <typename TKernel>
double MeasureThroughput(const std::vector<int>& processors, double seconds,
                         uint64_t operationsPerStep, TKernel kernel) {
    // Each thread adds its count once, at the end, so the atomic is touched outside the timed
    // loop.
    std::atomic<uint64_t> steps{0};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    OnEachProcessor(processors, [&](size_t index) {
        uint64_t done = 0;
        // Writing each kernel result to a volatile keeps the kernel call from being dropped as
        // unused.
        volatile double sink = 0;
        // The deadline is checked only between batches of 200000 steps, so a thread can run past
        // it by up to one batch; elapsed below is taken after all joins and so covers that
        // overrun.
        while (std::chrono::steady_clock::now() < deadline) {
            // Seeds start at 1, so each thread runs the kernel from a different, nonzero seed.
            sink = sink + static_cast<double>(kernel(index + 1, 200000));
            done += 200000;
        }
        steps += done;
    });
    const double elapsed = SecondsSince(start);
    // Example: 250 million steps in total, 8 operations per step, over 2.0 s give 250e6 * 8 / 2 /
    // 1e6 = 1000 million operations per second. Zero elapsed time gives 0 rather than a division
    // by zero.
    return elapsed > 0 ? static_cast<double>(steps.load() * operationsPerStep) / elapsed / 1e6 : 0;
}

} // namespace

TTestOutcome ProcessorInstructionCheck(const TTestContext& context) {
    TTestOutcome outcome;
    const std::string model = ProcessorModel();
    if (!model.empty())
        outcome.Add("Processor", support::Utf8ToAnsi(model));

    // Extensions the list file asks for must be there.
    const std::vector<std::string> extensions = ProcessorExtensions();
    for (const std::string& required : context.AllArguments("require")) {
        std::istringstream names(required);
        // Each require argument may list several names separated by commas, and the argument may
        // repeat; "sse2,,avx2" yields sse2 and avx2, and the empty piece is skipped.
        for (std::string name; std::getline(names, name, ',');) {
            if (name.empty())
                continue;
            const bool present =
                std::find(extensions.begin(), extensions.end(), name) != extensions.end();
            outcome.Add("Extension " + support::Utf8ToAnsi(name), present ? "present" : "missing",
                        !present);
            // A missing extension fails the test, but the loop goes on, so every missing name is
            // reported.
            if (!present)
                outcome.Fail("Instruction set extension '" + support::Utf8ToAnsi(name) +
                             "' is not supported by this processor");
        }
    }

    const std::vector<int> processors = UsableProcessors();
    // One slot per processor, made before the threads start, so each thread writes only its own
    // element and no lock is needed.
    std::vector<std::vector<TCheckResult>> results(processors.size());
    OnEachProcessor(processors, [&](size_t i) {
        // Adding the index gives each processor different operands from the same base seed.
        const uint64_t seed = 0x243F6A8885A308D3ull + i;
        results[i] = ArithmeticChecks(seed, kCheckRounds);
        for (TCheckResult& check : InstructionSetChecks(seed))
            results[i].push_back(std::move(check));
    });
    std::vector<std::string> checked;
    // Check names come from the first processor's results; front() exists because UsableProcessors
    // never returns an empty list.
    for (const TCheckResult& check : results.front())
        checked.push_back(check.Name);
    outcome.Add("Checks", Join(checked, ", "));
    for (size_t i = 0; i < processors.size(); ++i) {
        std::vector<std::string> wrong;
        for (const TCheckResult& check : results[i]) {
            if (!check.Passed)
                wrong.push_back(check.Name);
        }
        // The -1 entry of an unbound fallback thread is shown without a number.
        const std::string name =
            processors[i] >= 0 ? "Processor " + std::to_string(processors[i]) : "Processor";
        outcome.Add(name, wrong.empty() ? "OK" : "Wrong results: " + Join(wrong, ", "),
                    !wrong.empty());
        if (!wrong.empty())
            outcome.Fail(name + " computed wrong results (" + Join(wrong, ", ") + ")");
    }
    if (outcome.Passed)
        outcome.Summary = std::to_string(processors.size()) + " logical processors checked";
    return outcome;
}

TTestOutcome ProcessorBenchmark(const TTestContext& context) {
    TTestOutcome outcome;
    const auto seconds = context.RequiredNumber("seconds", 2, "seconds", outcome);
    if (!seconds)
        return outcome;
    // The time is capped at 600 s and split over the four measurements below: 2 s gives 0.5 s
    // each, 1000 s gives 150 s each.
    const double each = static_cast<double>(std::min<int64_t>(*seconds, 600)) / 4;
    const std::vector<int> all = UsableProcessors();
    // The single-thread runs use the first usable processor, or an unbound thread when only -1 is
    // listed.
    const std::vector<int> one = {all.front()};
    // Both lambdas give the kernels the same (seed, steps) to double shape that MeasureThroughput
    // calls.
    const auto integer = [](uint64_t seed, uint64_t n) {
        return static_cast<double>(IntegerKernel(seed, n));
    };
    const auto floating = [](uint64_t seed, uint64_t n) {
        return FloatKernel(static_cast<double>(seed), n);
    };
    // The measurements run one after another, so the all-thread runs never share the processors
    // with a single-thread run.
    const double integerOne = MeasureThroughput(one, each, kIntegerKernelOperations, integer);
    const double integerAll = MeasureThroughput(all, each, kIntegerKernelOperations, integer);
    const double floatOne = MeasureThroughput(one, each, kFloatKernelOperations, floating);
    const double floatAll = MeasureThroughput(all, each, kFloatKernelOperations, floating);
    const std::string threads = std::to_string(all.size()) + " threads";
    outcome.Add("Integer, 1 thread", FormatNumber(integerOne, 0) + " million operations/s");
    outcome.Add("Integer, " + threads, FormatNumber(integerAll, 0) + " million operations/s");
    outcome.Add("Floating point, 1 thread", FormatNumber(floatOne, 0) + " million operations/s");
    outcome.Add("Floating point, " + threads, FormatNumber(floatAll, 0) + " million operations/s");
    outcome.Summary =
        "Integer " + FormatNumber(integerAll, 0) + " million operations/s on " + threads;
    return outcome;
}

} // namespace ostero::dorvo
