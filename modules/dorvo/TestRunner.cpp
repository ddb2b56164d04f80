/*
 * Runs the hardware tests chosen in the stored test parameters and writes their outcomes as a
 * report file. RunChosenTests reads the parameters and the test list. It expands the function and
 * benchmark bit sets into TListedTest entries with ChosenTests and runs each one through
 * RunListedTest, which uses either a built-in test or a program of the test folder via
 * RunTestProgram. The stress test runs last, and every outcome is collected as a TRan.
 * TResultsReport then builds the tree: the summary first, then a group node each time the group of
 * consecutive TRan entries changes, so the order of the ran list decides the grouping. The Stopped
 * callback is checked between tests and passed into each test, so a stop ends the run early while
 * the results are still written.
 */
#include "TestRunner.h"

#include "ChildProcess.h"
#include "HardwareTests.h"
#include "StressTest.h"

#include "hwtests/TestParameters.h"
#include "report/ReportDocument.h"
#include "report/ReportFile.h"
#include "report/SensorLog.h"
#include "settings/Startup.h"
#include "support/IniFile.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace ostero::dorvo {

namespace {

using report::TTreeNode;

// Image codes of the results: pass and fail lines (the viewer opens the results at the first
// failure), and the pictures of the groups.
constexpr int32_t kImagePassed = 33; // OK
constexpr int32_t kImageFailed = 32; // Failed: one of the error entries
constexpr int32_t kImageFaults = 45; // the summary with failures (no error entry of its own)
constexpr int32_t kImageInfo = 16;
constexpr int32_t kImageRun = 49; // PC test
constexpr int32_t kImageFunctionTests = 34, kImageBenchmarks = 87, kImageStress = 66;
constexpr int32_t kImageChart = 91;
constexpr int32_t kImageProgram = 53;
constexpr int64_t kDefaultTimeout = 600;

// Decides which list, ini section, group name and fallback description a chosen test gets.
enum class TKind { Function, Benchmark };

// One chosen test, filled from its list entry and the ini keys of its bit number; when the bit
// lies past the list, Listed is false and running it only yields a failure.
struct TListedTest {
    TKind Kind;
    size_t Number; // 1-based position in its list (bit number)
    std::string Description;
    std::string ProgramFile;
    std::string Arguments;
    int64_t Timeout = kDefaultTimeout;
    bool Listed = true; // the chosen bit names an entry of the list
};

// One finished test as the report shows it; Group always holds one of the literals
// "Functiontests", "Benchmark" or "Stresstest", and TResultsReport::Test picks the group picture
// by that text.
struct TRan {
    const char* Group;
    std::string Name;
    int32_t Image;
    TTestOutcome Outcome;
    double Seconds = 0;
    std::string SensorLog; // stress test: the log to show beside it
};

// Chooses the picture by exact program name; any other name, an empty one included, gets
// kImageProgram.
int32_t ImageOf(std::string_view program) {
    if (program == "cpucheck" || program == "cpubench")
        return 3; // CPUs
    if (program == "memtest" || program == "membench")
        return 4; // memory modules
    if (program == "diskread" || program == "diskbench")
        return 6; // mass storage
    if (program == "netlink")
        return 23; // network
    return kImageProgram;
}

// Gives the Started and Ended values of the summary.
std::string LocalTime(std::time_t when) {
    return support::FormatLocalTime(when, "%Y-%m-%d %H:%M:%S");
}

// Expands a bit set into tests in bit order. Example: bits 1 and 3 set, with a list of two items,
// give test 1 filled from items[0] and a test "Function test 3" whose Listed is false.
std::vector<TListedTest> ChosenTests(const support::TCustomIniFile& ini,
                                     const hwtests::TTestLists& lists, TKind kind, uint32_t set) {
    const bool function = kind == TKind::Function;
    const auto& items = function ? lists.FunctionTests : lists.Benchmarks;
    const char* section = function ? hwtests::kFunctionTestSection : hwtests::kBenchmarkSection;
    std::vector<TListedTest> tests;
    for (unsigned bit = 1; bit <= 32; ++bit) {
        if (!support::BitIsSet(set, bit))
            continue;
        // Listed holds only for bits 1 to items.size(), which keeps items[bit - 1] below in range.
        TListedTest test{kind, bit, {}, {}, {}, kDefaultTimeout, bit <= items.size()};
        if (test.Listed) {
            const hwtests::TTestItem& item = items[bit - 1];
            const std::string number = std::to_string(bit);
            test.Description = item.Description;
            test.ProgramFile = item.ProgramFile;
            // The keys use the same 1-based number as the bit; a missing key gives no arguments
            // and a 600 s timeout.
            test.Arguments = ini.ReadString(section, "Arguments." + number, "");
            test.Timeout = ini.ReadInteger(section, "Timeout." + number, kDefaultTimeout);
        } else {
            test.Description = (function ? "Function test " : "Benchmark ") + std::to_string(bit);
        }
        tests.push_back(std::move(test));
    }
    return tests;
}

// A program of the test folder: passed when it ends with status 0 in time.
TTestOutcome RunTestProgram(const std::string& program, const TListedTest& test,
                            const TTestContext& context) {
    TTestOutcome outcome;
    TChildProcess child;
    // A nonzero return is an error number; the failure then carries only that message, with no
    // output lines.
    if (const int error = child.Start(program, SplitWords(test.Arguments), context.WorkFolder)) {
        outcome.Fail("Cannot start " + support::Utf8ToAnsi(program) + ": " +
                     support::Utf8ToAnsi(std::strerror(error)));
        return outcome;
    }
    // A timeout of 0 or below in the list falls back to 600 s, so a zero never means an immediate
    // deadline.
    const int64_t timeout = test.Timeout > 0 ? test.Timeout : kDefaultTimeout;
    if (!child.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(timeout),
                    context.Stopped)) {
        // The reason is told by asking Stopped again: a stop wins over the timeout in the message.
        child.Stop();
        outcome.Fail(context.Stopped() ? "Stopped"
                                       : "Did not end within " + std::to_string(timeout) + " s");
    }
    // The program and its last 20 output lines are added whether it passed or not, so a failed
    // test still shows what it printed.
    outcome.Add("Program", support::Utf8ToAnsi(program));
    for (const std::string& line : child.LastLines(20))
        outcome.Add("Output", support::Utf8ToAnsi(line));
    // The exit status is judged only when the wait did not already fail, so a stopped or timed-out
    // program keeps that first failure.
    if (outcome.Passed && child.ExitCode() != 0)
        outcome.Fail("Ended with exit status " + std::to_string(child.ExitCode()));
    if (outcome.Passed)
        outcome.Summary = "Ended with exit status 0";
    return outcome;
}

// Checks in this order: not in the list, then a built-in test registered under the program name,
// which wins over any file of that name, then a program file of the test folder.
TTestOutcome RunListedTest(const TListedTest& test, const TTestContext& context,
                           const std::string& testFolder) {
    if (!test.Listed) {
        TTestOutcome outcome;
        outcome.Fail("Not in the test list");
        return outcome;
    }
    if (const TTestFunction builtIn = FindBuiltInTest(test.ProgramFile))
        return builtIn(context);
    TTestOutcome outcome;
    if (test.ProgramFile.empty()) {
        outcome.Fail("The test list names no program for this test");
        return outcome;
    }
    // The folder and the name are joined with no separator in between, so testFolder has to end
    // with one; the list's ANSI name is converted to UTF-8 for the file system.
    const std::string program = testFolder + support::AnsiToUtf8(test.ProgramFile);
    // A missing file and a file without execute permission both give the same "not found" failure.
    if (::access(program.c_str(), X_OK) != 0) {
        outcome.Fail("Test program '" + test.ProgramFile + "' not found");
        return outcome;
    }
    return RunTestProgram(program, test, context);
}

// The results as a report: a summary, then one group per kind with a group per test whose
// "Result" line carries the pass or fail picture.
class TResultsReport {
public:
    // The summary, its overall result first.
    void Summary(size_t run, size_t failed,
                 const std::vector<std::pair<std::string, std::string>>& lines) {
        // The root of the run; Current_ points at it, so the result and summary lines become its
        // children.
        Current_ = report::AddNode(Doc_.Tree, nullptr, kImageRun, 0, "Hardware tests", 0);
        // Example: 2 failures in 5 tests give "2 of 5 tests failed", shown with the faults picture
        // and the alert flag.
        const std::string result =
            failed == 0 ? "Passed"
                        : std::to_string(failed) + " of " + std::to_string(run) + " tests failed";
        report::AddNode(Doc_.Tree, Current_, failed == 0 ? kImagePassed : kImageFaults,
                        failed == 0 ? 0 : report::nfAlert, "Result=" + result, report::tcBold);
        for (const auto& [name, value] : lines)
            report::AddNode(Doc_.Tree, Current_, kImageInfo, 0, name + "=" + value,
                            report::tcPlain);
    }
    // A new top-level group node opens only when the group differs from the previous test's, so
    // the tests have to arrive grouped by kind; a group that came back after another would get a
    // second node. Group_ starts empty, so the first test always opens one.
    void Test(const TRan& ran) {
        if (Group_ != std::string_view(ran.Group)) {
            const int32_t image = std::string_view(ran.Group) == "Functiontests"
                                      ? kImageFunctionTests
                                  : std::string_view(ran.Group) == "Benchmark" ? kImageBenchmarks
                                                                               : kImageStress;
            Current_ = report::AddNode(Doc_.Tree, nullptr, image, 0, ran.Group, 0);
            Group_ = ran.Group;
        }
        TTreeNode* test = report::AddNode(Doc_.Tree, Current_, ran.Image, 0, ran.Name, 1);
        const TTestOutcome& outcome = ran.Outcome;
        // Example: a failure whose summary is "Stopped" gives "Result=Failed: Stopped" with the
        // alert flag; a pass without a summary gives "Result=Passed".
        report::AddNode(Doc_.Tree, test, outcome.Passed ? kImagePassed : kImageFailed,
                        outcome.Passed ? 0 : report::nfAlert,
                        "Result=" + std::string(outcome.Passed ? "Passed" : "Failed") +
                            (outcome.Summary.empty() ? "" : ": " + outcome.Summary),
                        report::tcBold);
        report::AddNode(Doc_.Tree, test, 0, 0, "Duration=" + FormatSeconds(ran.Seconds),
                        report::tcPlain);
        for (const TDetail& detail : outcome.Details) {
            // The first "=" parts name and value: a name keeps none of its own.
            std::string name = detail.Name;
            // Example: the detail name "a=b" becomes "a:b", so "a:b=value" still splits at the
            // intended "=".
            std::replace(name.begin(), name.end(), '=', ':');
            report::AddNode(Doc_.Tree, test, 0, detail.Alert ? report::nfAlert : 0,
                            name + "=" + detail.Value, report::tcPlain);
        }
        // Only the stress test sets SensorLog, and only when the log file existed after the run.
        if (!ran.SensorLog.empty())
            AddSensorLog(test, ran.SensorLog);
    }
    bool Save(const std::string& file, std::string& error) {
        // Returns false with `error` filled when the file cannot be written.
        return report::SaveReport(Doc_, file, true, &error);
    }

private:
    // The log recorded during the stress test, as the chart of a node below it.
    void AddSensorLog(TTreeNode* test, const std::string& file) {
        // The chart node is added first and deleted again when no chart can be loaded. The
        // document holds one chart: once it has data, LoadSensorLog is not called, the error stays
        // empty and the alert reads "no values logged".
        TTreeNode* node = report::AddNode(Doc_.Tree, test, kImageChart, 0, "Sensor log", 2);
        std::string error;
        if (Doc_.Chart.Empty() && report::LoadSensorLog(file, Doc_.Chart, node, error))
            return;
        node->Delete();
        // The alert line takes the chart's place under the test, holding the loader's error or,
        // without one, "no values logged".
        report::AddNode(Doc_.Tree, test, 0, report::nfAlert,
                        "Sensor log=" + (error.empty() ? std::string("no values logged") : error),
                        report::tcPlain);
    }

    report::TReportDocument Doc_;
    // The node new nodes go under: the root after Summary, then each group node as it opens.
    TTreeNode* Current_ = nullptr;
    // The group of the last test added; empty before the first one.
    std::string Group_;
};

// A null stream drops the text, so a setup without Output or Errors runs silently.
void Say(std::ostream* out, const std::string& utf8) {
    if (out != nullptr)
        *out << utf8 << std::endl;
}

// The test texts are ANSI while the progress streams take UTF-8.
std::string Shown(const std::string& ansi) {
    return support::AnsiToUtf8(ansi);
}

} // namespace

// The stored "Language" setting comes first: its second separated field is a language name, looked
// up in the table. Failing that, SessionLanguage is read as a language code. Either index has to
// lie below kNoLanguage to count.
std::string ViewerLanguageCode() {
    using platform::Platform;
    using platform::TRegistryHive;
    if (const auto stored =
            Platform().RegReadString(TRegistryHive::CurrentUser, app::kSettingsKey, "Language")) {
        const int index = support::LanguageIndexOfName(
            support::Utf8ToAnsi(support::GetSeparatedField(*stored, 2)));
        if (index >= 0 && index < support::kNoLanguage)
            return support::LanguageTable[static_cast<size_t>(index)].Code;
    }
    // Only a set, non-empty variable is looked up.
    if (const char* session = std::getenv("SessionLanguage"); session && *session) {
        const int index = support::LanguageIndexOfCode(session);
        if (index >= 0 && index < support::kNoLanguage)
            return support::LanguageTable[static_cast<size_t>(index)].Code;
    }
    return {};
}

int RunChosenTests(const TRunnerSetup& setup) {
    // The notice is always the first line of output, before anything can fail.
    Say(setup.Output, kNoRestartsNotice);
    const auto parameters = hwtests::ReadTestParameters();
    // Without stored parameters nothing runs and no results file is written.
    if (!parameters) {
        Say(setup.Errors, "Dorvo: no tests were chosen; start them on the Hardwaretests page of "
                          "the viewer.");
        return kNotRun;
    }
    // The file is chosen from the test folder and the OS version text; an empty name means no list
    // was found.
    const std::string listFile =
        hwtests::ChooseTestListFile(setup.Installation.TestFolder(), setup.OsVersionText);
    if (listFile.empty()) {
        Say(setup.Errors, "Dorvo: the test list " + setup.Installation.TestFolder() +
                              hwtests::kTestListFile + " is missing.");
        return kNotRun;
    }
    const support::TMemIniFile ini(listFile);
    const hwtests::TTestLists lists = hwtests::ReadTestLists(ini, setup.LanguageCode);
    // The page's name for the results, else the default one.
    std::string results = parameters->ResultFileName;
    if (results.empty())
        results = hwtests::DefaultResultFileName();
    const std::time_t started = std::time(nullptr);
    Say(setup.Output, "Test list: " + listFile);

    // Function tests come before benchmarks, and benchmarks are added only when the list shows
    // them; this keeps each group contiguous, as TResultsReport::Test needs.
    std::vector<TListedTest> planned =
        ChosenTests(ini, lists, TKind::Function, parameters->FunctionTests);
    if (lists.BenchmarksShown) {
        for (TListedTest& test : ChosenTests(ini, lists, TKind::Benchmark, parameters->Benchmark))
            planned.push_back(std::move(test));
    }
    // The stress index is 1-based; 0 or below means no stress test was chosen.
    const int32_t stressIndex = parameters->StresstestIndex;
    const bool stress = stressIndex > 0;
    // The stress test counts as one. Example: 3 listed tests plus a stress test give 4, so a stop
    // after 2 later reads "after 2 of 4 tests".
    const size_t total = planned.size() + (stress ? 1 : 0);

    TTestContext context;
    context.WorkFolder = setup.WorkFolder;
    context.Stopped = setup.Stopped;
    std::vector<TRan> ran;
    size_t failed = 0;
    // Prints "[n/total]" before pushing, so n = ran.size() + 1 counts from 1; each failure adds 1
    // to failed.
    const auto report = [&](const TRan& done) {
        const std::string verdict =
            done.Outcome.Passed ? "passed" : "FAILED: " + Shown(done.Outcome.Summary);
        Say(setup.Output, "[" + std::to_string(ran.size() + 1) + "/" + std::to_string(total) +
                              "] " + Shown(done.Name) + ": " + verdict + " (" +
                              FormatSeconds(done.Seconds) + ")");
        failed += !done.Outcome.Passed;
        ran.push_back(done);
    };
    for (const TListedTest& test : planned) {
        // Checked before each test; a test already running sees the stop through context.Stopped.
        if (setup.Stopped())
            break;
        // Each test's parsed arguments replace the previous test's in the shared context.
        context.Arguments = ParseArguments(test.Arguments);
        const auto start = std::chrono::steady_clock::now();
        TTestOutcome outcome = RunListedTest(test, context, setup.Installation.TestFolder());
        report({test.Kind == TKind::Function ? "Functiontests" : "Benchmark",
                test.Description,
                ImageOf(test.ProgramFile),
                std::move(outcome),
                SecondsSince(start),
                {}});
    }

    // The stress test always comes last and is skipped once a stop was asked for.
    if (stress && !setup.Stopped()) {
        TStressPlan plan;
        // k and m are the stress index and the run-time index, as in the keys Load.k, Memory.k and
        // Seconds.k.m.
        const std::string k = std::to_string(stressIndex);
        const int32_t m = parameters->StressTimeIndex;
        // The name "Stress test k" stays when k lies past the list.
        TRan done{"Stresstest", "Stress test " + k, kImageStress, {}, 0, {}};
        if (static_cast<size_t>(stressIndex) <= lists.StressTests.size()) {
            const hwtests::TStressTest& listed =
                lists.StressTests[static_cast<size_t>(stressIndex) - 1];
            done.Name = listed.Name;
            // The run-time name is appended only for an m in range. Example: m = 2 gives "<test
            // name>, <name of run time 2>".
            if (m >= 1 && static_cast<size_t>(m) <= listed.RunTimes.size())
                done.Name += ", " + listed.RunTimes[static_cast<size_t>(m) - 1].Name;
            const std::string load = ini.ReadString(hwtests::kStressTestSection, "Load." + k, "");
            // An empty Load turns on both loads; otherwise each word is found by substring, so
            // "processor,memory" turns on both and "memory" only the memory load.
            plan.Processor = load.empty() || load.find("processor") != std::string::npos;
            plan.Memory = load.empty() || load.find("memory") != std::string::npos;
            plan.MemoryPercent = ini.ReadInteger(hwtests::kStressTestSection, "Memory." + k, 25);
            // A stress test without run times gives its length once for all.
            plan.Seconds = ini.ReadInteger(
                hwtests::kStressTestSection,
                m >= 1 ? "Seconds." + k + "." + std::to_string(m) : "Seconds." + k, 0);
            // An empty path means RunStressTest uses its own load.
            plan.StressNg = setup.StressNg;
            // The log beside the results, when logging was chosen and the logger is there.
            if (parameters->Sensorlog && lists.SensorLogSection &&
                ::access(setup.Installation.SensorLogger().c_str(), X_OK) == 0) {
                plan.SensorLogger = setup.Installation.SensorLogger();
                // The log lies beside the results. Example: results "out/run.res" give
                // "out/Sensorlog.csv".
                plan.SensorLogFile = (fs::path(results).parent_path() / "Sensorlog.csv").string();
            }
        }
        // Set after the lookup, so the plan's name carries the run-time name.
        plan.Name = done.Name;
        // The duration is measured in the not-in-list case too, so every TRan gets a time.
        const auto start = std::chrono::steady_clock::now();
        // An index past the list fails without any load being run.
        if (static_cast<size_t>(stressIndex) > lists.StressTests.size()) {
            done.Outcome.Fail("Not in the test list");
        } else {
            if (!plan.SensorLogFile.empty()) {
                std::error_code ignored;
                // A failure to create the folder is ignored at this step.
                fs::create_directories(fs::path(plan.SensorLogFile).parent_path(), ignored);
            }
            Say(setup.Output, "Stress test: " + Shown(done.Name) + " for " +
                                  std::to_string(plan.Seconds) + " s" +
                                  (plan.StressNg.empty() ? " (own load)" : " (stress-ng)"));
            done.Outcome = RunStressTest(plan, context);
            // The chart is offered to the report only when the logger actually left a file.
            if (!plan.SensorLogFile.empty() && fs::exists(plan.SensorLogFile))
                done.SensorLog = plan.SensorLogFile;
        }
        done.Seconds = SecondsSince(start);
        report(done);
    }

    TResultsReport document;
    const std::string restarts = "Not performed by this test runner";
    // Ended is taken now, after the last test, before the report is written.
    std::vector<std::pair<std::string, std::string>> summary = {
        {"Computer", support::Utf8ToAnsi(support::GetLocalComputerName())},
        {"Operating system", setup.OsVersionText},
        {"Test program",
         "Dorvo " + support::GetFileVersionText(platform::Platform().ProgramPath())},
        {"Test list", support::Utf8ToAnsi(listFile)},
        {"Started", LocalTime(started)},
        {"Ended", LocalTime(std::time(nullptr))},
        {"Tests run", std::to_string(ran.size())},
        {"Tests failed", std::to_string(failed)},
        {"Automatic restarts",
         parameters->Reboot ? restarts + " (chosen on the tests page)" : restarts},
        {"Automatic logon", restarts},
    };
    // Fewer tests ran than were planned only when a stop cut the run short.
    if (ran.size() < total)
        summary.push_back({"Stopped", "The run was stopped after " + std::to_string(ran.size()) +
                                          " of " + std::to_string(total) + " tests"});
    document.Summary(ran.size(), failed, summary);
    for (const TRan& done : ran)
        document.Test(done);

    std::error_code folderError;
    // Errors are ignored here; a folder that cannot be made shows up as a failed Save.
    fs::create_directories(fs::path(results).parent_path(), folderError);
    std::string error;
    // Results that cannot be written give kNotRun, whatever the tests' outcome.
    if (!document.Save(results, error)) {
        Say(setup.Errors, "Dorvo: cannot write the results " + results + ": " + error);
        return kNotRun;
    }
    Say(setup.Output, "Results: " + results + " (" +
                          (failed == 0 ? std::string("all tests passed")
                                       : std::to_string(failed) + " of " +
                                             std::to_string(ran.size()) + " tests failed") +
                          ")");
    if (setup.StartViewer) {
        const std::string viewer = setup.Installation.Viewer();
        // A viewer that does not start is only reported; the returned status still reflects the
        // tests.
        const int startError = platform::Platform().StartProgram(viewer, {"ReadTestResults"});
        if (startError == 0)
            Say(setup.Output, "Viewer started: " + viewer + " ReadTestResults");
        else
            Say(setup.Errors,
                "Dorvo: cannot start the viewer " + viewer + ": " + std::strerror(startError));
    }
    // kSomeFailed when at least one test, the stress test included, failed.
    return failed == 0 ? kAllPassed : kSomeFailed;
}

} // namespace ostero::dorvo
