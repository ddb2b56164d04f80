// Dorvo: the hardware test runner. The viewer's tests page starts it with "/Start" after it has
// written the chosen tests into the registry; it runs them, writes the results and starts the
// viewer with "ReadTestResults".
//
//   Dorvo /Start     ("-Start" and "--start" too; letter case does not matter)
//
// SIGTERM or SIGINT stops the run early: the results of what ran are still written and shown.
// Exit status: 0 every test passed, 1 a test failed, 2 the tests could not run or their results
// could not be written.

#include "StressTest.h"
#include "TestRunner.h"

#include "support/CommandLine.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnStopSignal(int) {
    gStop = 1;
}

bool IsStart(std::string arg) {
    std::transform(arg.begin(), arg.end(), arg.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return arg == "/start" || arg == "-start" || arg == "--start";
}

} // namespace

int main(int argc, char** argv) {
    using namespace ostero;
    constexpr const char* kUsage =
        "usage: Dorvo /Start\n"
        "       Dorvo --help | --version\n"
        "Runs the hardware tests chosen on the Hardwaretests page of the viewer.\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << support::VersionText("Dorvo");
        return 0;
    }
    if (argc != 2 || !IsStart(argv[1])) {
        std::cerr << kUsage;
        return dorvo::kNotRun;
    }
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    // Scratch files in a folder of our own, gone when the run ends.
    const std::string work =
        platform::Platform().TempFolder() + "dorvo-" + std::to_string(::getpid()) + "/";
    std::error_code error;
    std::filesystem::remove_all(work, error);
    if (::mkdir(work.c_str(), 0700) != 0) {
        std::cerr << "Dorvo: cannot create the scratch folder " << work << "\n";
        return dorvo::kNotRun;
    }

    dorvo::TRunnerSetup setup;
    setup.Installation = hwtests::TInstallation::OfProgramFolder(support::ProgramFolder());
    setup.OsVersionText = support::GetOsVersionText();
    setup.LanguageCode = dorvo::ViewerLanguageCode();
    setup.WorkFolder = work;
    setup.StressNg = dorvo::FindStressNg();
    setup.Stopped = [] { return gStop != 0; };
    setup.Output = &std::cout;
    setup.Errors = &std::cerr;
    const int status = dorvo::RunChosenTests(setup);
    std::filesystem::remove_all(work, error);
    return status;
}
