#pragma once
// The test runner: started by the viewer's tests page with "/Start", it reads the choice the
// page left in the registry, runs the chosen function tests, benchmarks and stress test on this
// machine, writes the results as a report file (the name the page gave in "ResultFileName")
// and starts the viewer with "ReadTestResults" to show them.
//
// Automatic restarts and the automatic logon after them are not performed: the tests run in
// this session from start to end. The runner says so on its first line of output and in the
// results.
//
// The runner's own keys in the test list file, beside those the page reads (n, k and m as
// there):
//   [Functiontest], [Benchmark]  Arguments.n   the test's arguments (HardwareTests.h; for a
//                                              program of the test folder its command line)
//                                Timeout.n     seconds a program of the test folder may take
//                                              (default 600)
//   [Stresstest]                 Load.k        "processor", "memory" or both, comma-separated
//                                              (default both)
//                                Memory.k      percent of the available memory the memory load
//                                              takes (default 25)
//                                Seconds.k.m   the length of run time m in seconds
//                                Seconds.k     the length of a stress test without run times

#include "hwtests/TestList.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace ostero::dorvo {

inline constexpr const char* kNoRestartsNotice =
    "Dorvo: automatic restarts and the automatic logon are not performed by this test runner; "
    "the tests run in this session from start to end.";

struct TRunnerSetup {
    hwtests::TInstallation Installation;
    std::string OsVersionText; // for the choice of the test list file
    std::string LanguageCode;  // of the list's texts, as the viewer read them
    std::string WorkFolder;    // scratch files, with a trailing separator
    std::string StressNg;      // stress-ng's path; empty: our own load
    bool StartViewer = true;   // show the results when done
    std::function<bool()> Stopped = [] { return false; };
    std::ostream* Output = nullptr; // progress (UTF-8)
    std::ostream* Errors = nullptr; // what went wrong (UTF-8)
};

// Exit statuses of the runner.
inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kNotRun = 2; // no parameters, no test list, or the results not written

// Runs the chosen tests and writes the results; see the exit statuses above. A viewer that
// cannot be started is reported on the error stream; the status still tells the tests' outcome.
int RunChosenTests(const TRunnerSetup& setup);

// The language of the viewer's texts: its "Language" setting, else "SessionLanguage"; empty
// when neither names a language of the table.
std::string ViewerLanguageCode();

} // namespace ostero::dorvo
