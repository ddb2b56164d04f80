#pragma once
// The registry values with which the tests page hands its choice to the hardware-test program
// (current user, "Software\Taveric\Dorvo\Hardwaretests\Parameters"). The page writes them at
// Start; the test program reads them; the viewer deletes the key once it has read the results.

#include <cstdint>
#include <optional>
#include <string>

namespace ostero::hwtests {

inline constexpr const char* kParametersKey = "Software\\Taveric\\Dorvo\\Hardwaretests\\Parameters";
// The sensor logger's settings: "Logfile" names its current log (field 2 of the record).
inline constexpr const char* kSensorLoggerKey = "Software\\Taveric\\Melko\\Config\\Settings";
// The longest logon name written.
inline constexpr size_t kMaxAutoLogonUser = 254;

struct TTestParameters {
    uint32_t FunctionTests = 0;    // bit k (numbered from 1): function test k of the list
    uint32_t Benchmark = 0;        // the same for the benchmarks; 0 while they are hidden
    int32_t StresstestIndex = -1;  // 0 "(None)", k stress test k, -1 no choice
    int32_t StressTimeIndex = 0;   // 1-based run time; 0 none
    bool Reboot = false;           // automatic restarts chosen
    std::string AutoLogonUser;     // only with restarts
    std::string AutoLogonPassword; // only with restarts; plain here, stored scrambled
    bool Sensorlog = false;
    std::string ResultFileName; // a file-system path (UTF-8), stored as it is
};

// Creates the key when missing and writes the values in this order: FunctionTests, Benchmark,
// StresstestIndex, StressTimeIndex, Reboot, then AutoLogonUser and AutoLogonPassword (scrambled
// with ScrambleText) or, without restarts, deletes both, then Sensorlog and ResultFileName.
// The logon name and password are Windows-1252. False when the key cannot be opened: nothing is
// written then.
bool WriteTestParameters(const TTestParameters& parameters);

// The values as the test program reads them, the password unscrambled; values that are absent
// or not numbers keep their defaults. Nothing when the key does not exist.
std::optional<TTestParameters> ReadTestParameters();

// Where the results go: the folder of application data common to all users, "Taveric" and
// "TestResults.trp".
std::string DefaultResultFileName();

} // namespace ostero::hwtests
