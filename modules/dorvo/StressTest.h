#pragma once
// The stress test: the processor and memory loaded for the chosen run time, with stress-ng when
// it is installed, else with our own verified load; the sensor logger runs beside it when
// sensor logging was chosen.

#include "HardwareTests.h"

#include <cstdint>
#include <string>

namespace ostero::dorvo {

struct TStressPlan {
    std::string Name;    // the stress test and its run time, as the list names them
    int64_t Seconds = 0; // the run time
    bool Processor = true;
    bool Memory = true;
    int64_t MemoryPercent = 25; // of the available memory, for the memory load
    // Where stress-ng is looked for (PATH by default); empty: our own load.
    std::string StressNg;
    // The sensor logger and its log; empty: no logging.
    std::string SensorLogger;
    std::string SensorLogFile;
};

// The stress-ng program of PATH; empty when it is not installed.
std::string FindStressNg();

// Loads the machine as planned; fails when the load finds a wrong result, stress-ng reports a
// failure, or the sensor logger could not log. Stops early (and fails) when `context` says so.
TTestOutcome RunStressTest(const TStressPlan& plan, const TTestContext& context);

} // namespace ostero::dorvo
