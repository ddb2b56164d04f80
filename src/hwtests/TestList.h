#pragma once
// The lists of the hardware-test program as the tests page offers them: function tests,
// benchmarks and stress tests with their run times, read from "HWTests.ini" (or "SRVTests.ini"
// on servers) beside the test program; and the rules of the page's choices. No Qt here: the page
// and the test runner read the same lists, so bit k of a chosen set means the same test to both.
//
// The file (sections and keys; CODE is the interface language code, n and m count from 1):
//   [Functiontest]  Description.CODE.n, else Description.n   the text of function test n
//                   ProgramFile.n                           the program that runs it (file name)
//   [Benchmark]     the same keys; a missing or empty section hides the benchmarks
//   [Stresstest]    Choice.CODE.n, else Choice.n            the name of stress test n
//                   Choice.CODE.n.m, else Choice.n.m        run time m of stress test n
//                   Reboot.n.m                              its restart rule (default 0)
//   [Sensorlog]     any entry: sensor logging is offered (when the logger is installed)
// Each list ends at the first number without a text; the function tests and benchmarks after 31
// entries at the latest, since their choice is a bit set numbered from 1.
// Keys the page does not know (the runner's own, such as "Arguments.n") are left to the runner.

#include "support/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::hwtests {

inline constexpr const char* kTestListFile = "HWTests.ini";
inline constexpr const char* kServerTestListFile = "SRVTests.ini";
inline constexpr size_t kMaxListedTests = 31;

inline constexpr const char* kFunctionTestSection = "Functiontest";
inline constexpr const char* kBenchmarkSection = "Benchmark";
inline constexpr const char* kStressTestSection = "Stresstest";
inline constexpr const char* kSensorLogSection = "Sensorlog";

// Where the programs lie: the installation root holds "Ostero" (the viewer), "Dorvo" (the test
// program and its test lists) and "Melko" (the sensor logger).
struct TInstallation {
    std::string Root; // with a trailing separator

    // The installation of a program that lies in `programFolder` (its parent is the root).
    static TInstallation OfProgramFolder(const std::string& programFolder);
    std::string TestFolder() const;   // root + "Dorvo/"
    std::string TestProgram() const;  // root + "Dorvo/Dorvo"
    std::string SensorLogger() const; // root + "Melko/Melko"
    std::string Viewer() const;       // root + "Ostero/ostero"
};

// A function test or benchmark.
struct TTestItem {
    std::string Description;
    std::string ProgramFile; // without folder; empty when the file names none

    // The list item: the description, or description "|" program file.
    std::string ItemText() const;
};
// The part of a list item that is shown: the text before "|" (all of it without one).
std::string_view ShownText(std::string_view itemText);
// The program file of a list item: the text after the first "|", empty without one.
std::string_view ProgramOfItem(std::string_view itemText);

struct TRunTime {
    std::string Name;
    int RestartRule = 0; // 0 none, 1 possible (off), 2 always, 3 possible (on)
};

struct TStressTest {
    std::string Name;
    std::vector<TRunTime> RunTimes;
};

struct TTestLists {
    std::vector<TTestItem> FunctionTests;
    bool BenchmarksShown = false; // the section "Benchmark" has entries
    std::vector<TTestItem> Benchmarks;
    std::vector<TStressTest> StressTests; // in file order; the page puts "(None)" before them
    bool SensorLogSection = false;        // the section "Sensorlog" has entries
};

// The list file in `testFolder` (with its trailing separator): "SRVTests.ini" when the
// operating-system text, upper-cased, holds "SERVER" and that file exists, else "HWTests.ini".
// Empty when the chosen file does not exist (the tests are not offered then).
std::string ChooseTestListFile(const std::string& testFolder, const std::string& osVersionText);

// The lists of a loaded file; `languageCode` ("DE", empty for none) picks the language keys.
TTestLists ReadTestLists(const support::TCustomIniFile& ini, const std::string& languageCode);

// The key of a listed text: "Description.DE.3" when the file has it, else "Description.3"
// (empty when neither has a text). `numbers` is "3" or "3.2".
std::string LocalizedKey(const support::TCustomIniFile& ini, std::string_view section,
                         std::string_view name, std::string_view numbers,
                         const std::string& languageCode);

// Whether two readings of a list file offer the same choices, perhaps in other languages: the
// same tests with the same program files, the same stress tests with as many run times and the
// same restart rules, the same sections. The texts do not count.
bool SameChoices(const TTestLists& a, const TTestLists& b);

// --- The page's choice rules.

// The items (0-based positions) that checking item `checked` unchecks: every other item with
// the same program file (exact comparison). Tests run by one program exclude one another; an
// item without a program file excludes nothing.
std::vector<size_t> ExcludedByChecking(const std::vector<std::string>& itemTexts, size_t checked);

// The restart check box for a run time's rule (nothing: no run time chosen). Rules 1 and 3 leave
// it to the user (3 checked at first), rule 2 forces it on, any other rule forces it off.
struct TRestartBox {
    bool Enabled = false;
    bool Checked = false;
};
TRestartBox RestartBoxFor(std::optional<int> restartRule);

// Start is offered when a stress test other than "(None)" is chosen, or a function test is
// checked, or a benchmark is checked while the benchmarks are shown.
bool StartAvailable(bool stressTestChosen, bool functionTestChecked, bool benchmarkChecked,
                    bool benchmarksShown);

} // namespace ostero::hwtests
