// Melko: the sensor logger. Logs the sensors and usage figures of this computer into a sensor
// log that the viewer shows as a chart, and records the log where the viewer finds it.
//
//   Melko --output FILE [--interval SECONDS] [--duration SECONDS] [--replace]
//
// A reading is taken at once and then every interval (1 s by default) until the duration has
// passed or the logger is stopped (SIGTERM, SIGINT). An existing log with the same sensors is
// continued; one with other sensors is kept unless --replace is given.

#include "SensorLogger.h"
#include "SensorReader.h"
#include "support/CommandLine.h"

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnStopSignal(int) {
    gStop = 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    constexpr const char* kUsage =
        "usage: Melko --output FILE [--interval SECONDS] [--duration SECONDS] [--replace]\n"
        "       Melko --help | --version\n";
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("%s%s", kUsage,
                    "Logs the sensors and usage figures of this computer into a sensor log that "
                    "the viewer shows as a chart.\n");
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("%s", ostero::support::VersionText("Melko").c_str());
        return 0;
    }
    ostero::melko::TLoggerOptions options;
    std::string error;
    if (!ostero::melko::ParseLoggerArguments(args, options, error)) {
        std::fprintf(stderr, "Melko: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    ostero::vigant::TSensorReader reader;
    ostero::melko::TSensorLogger logger([&reader] { return reader.Lines(); });
    const int status = ostero::melko::RunSensorLogger(
        options, logger, [] { return gStop != 0; }, error);
    if (!error.empty())
        std::fprintf(stderr, "Melko: %s\n", error.c_str());
    return status;
}
