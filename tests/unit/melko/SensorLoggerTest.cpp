// The sensor logger: its log read back by the viewer's reader with series and units, the rules
// for continuing a log, and the program as a user starts it.
#include "SensorLogger.h"
#include "SensorReader.h"

#include "hwtests/TestParameters.h"
#include "report/Chart.h"
#include "report/SensorLog.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace ostero;
using namespace ostero::melko;

namespace {

// Reads in binary so the "\r\n" line ends stay intact for the counts and the header comparisons.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SensorLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps every test's files apart. XDG_CONFIG_HOME keeps the registry record
        // that the logger writes inside this folder.
        Root_ = fs::temp_directory_path() /
                ("ostero-melko-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "config");
        ::setenv("XDG_CONFIG_HOME", (Root_ / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(Root_); }
    // Creates the parent folders first, so any path below Root_ can be written in one call.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A machine of two processors with memory, a disk and a network adapter, as /proc shows it.
    fs::path MakeMachine() {
        // Writes only the /proc files the sensor reader reads below OSTERO_SYSROOT: processor
        // times, memory, mounts and network counters.
        const fs::path root = Root_ / "machine";
        Write(root / "proc" / "stat", "cpu  100 0 100 1000 0 0 0 0 0 0\n"
                                      "cpu0 50 0 50 500 0 0 0 0 0 0\n"
                                      "cpu1 50 0 50 500 0 0 0 0 0 0\n");
        Write(root / "proc" / "meminfo", "MemTotal:       8000000 kB\n"
                                         "MemFree:        1000000 kB\n"
                                         "MemAvailable:   4000000 kB\n"
                                         "SwapTotal:            0 kB\n");
        Write(root / "proc" / "mounts", "/dev/sda2 / ext4 rw 0 0\n");
        Write(root / "proc" / "net" / "dev",
              "Inter-|   Receive |  Transmit\n"
              " face |bytes packets errs drop fifo frame compressed multicast|bytes\n"
              "  eth0: 1000 10 0 0 0 0 0 0 2000 20 0 0 0 0 0 0\n");
        return root;
    }
    fs::path Root_;
};

TEST(SensorLogSamples, VolatileNumbersWithUnitsBecomeSeries) {
    // Lines of kind 1 open a group and name it; lines of kind 10 carry a name, a value, a unit and
    // flags. As the trailing comments show, flag 4 marks a changing value that is logged, while 0,
    // a value that is not a number and a missing unit are left out.
    const std::vector<std::string> lines = {
        "1;13;coretemp-isa-0000;;;",
        "10;66;Core 0;45.5; \xB0"
        "C;4",
        "10;66;temp1;40.0; \xB0"
        "C;4",
        "1;13;acpitz-acpi-0;;;",
        "10;66;temp1;38.25; \xB0"
        "C;6", // an alarm flag beside the volatile one
        "10;67;fan1;1200; RPM;4",
        "1;11;Processor load;;;",
        "10;11;Total;12.5; %;4",
        "10;12;Physical memory;7812; MB;0", // fixed: not logged
        "10;12;Used;n/a; MB;4",             // no number: not logged
        "10;12;Count;5;;4",                 // no unit: not logged
        "10;9;\"a;b used\";3.0; %;4",       // a name with the separator, quoted
    };
    const std::vector<TSample> samples = SamplesOfLines(lines);
    std::vector<std::string> titles;
    for (const TSample& sample : samples)
        titles.push_back(sample.Title);
    // Titles end with the unit in brackets, and some names get their group's name in front. The
    // quoted name keeps its ';' once the quotes are removed.
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Core 0 [\xB0"
                          "C]",
                          "coretemp-isa-0000 temp1 [\xB0"
                          "C]",
                          "acpitz-acpi-0 temp1 [\xB0"
                          "C]",
                          "fan1 [RPM]",
                          "Processor load Total [%]",
                          "Processor load a;b used [%]",
                      }));
    // The value with flags 6 is still logged, as the alarm flag does not hide the volatile one.
    EXPECT_DOUBLE_EQ(samples[2].Value, 38.25);
    // The two temp1 values of different groups get different keys, so they stay apart as two
    // series.
    EXPECT_NE(samples[1].Key, samples[2].Key);
}

TEST(SensorLogSamples, NumbersAsTheLogWritesThem) {
    // Numbers are written with a decimal comma and rounded to four places: 1.23456 becomes 1,2346,
    // trailing zeros go, and a whole number has no comma. A value that rounds to zero is "0"
    // without a sign, so -0.00001 gives "0".
    const std::pair<double, const char*> cases[] = {
        {45.5, "45,5"},      {1200, "1200"},  {-0.125, "-0,125"}, {0.00004, "0"},
        {1.23456, "1,2346"}, {-0.00001, "0"}, {100, "100"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(LogNumber(value), text) << value;
}

// The log of a machine read twice, read back with the viewer's reader: a series per value with
// its unit, the first two units on the axes.
TEST_F(SensorLoggerTest, TheViewerReadsTheLogWithItsSeriesAndUnits) {
    // The reader reads the machine below OSTERO_SYSROOT, as the agent does.
    ::setenv("OSTERO_SYSROOT", MakeMachine().c_str(), 1);
    // The destructor removes OSTERO_SYSROOT even when a failed ASSERT returns early, so later
    // tests read the real machine.
    struct TUnset {
        ~TUnset() { ::unsetenv("OSTERO_SYSROOT"); }
    } unset;
    vigant::TSensorReader reader;
    // The logger pulls its lines from the callable at each reading; here the callable is the real
    // reader of the fake machine.
    TSensorLogger logger([&reader] { return reader.Lines(); });
    const std::string log = (Root_ / "sensors.csv").string();
    std::string error;
    ASSERT_TRUE(logger.Open(log, false, error)) << error;
    ASSERT_TRUE(logger.LogOnce(1773000000, error)) << error;
    ASSERT_TRUE(logger.LogOnce(1773000001, error)) << error;

    const std::string text = ReadAll(log);
    // The file starts with the header and a CRLF.
    EXPECT_EQ(text.substr(0, logger.Header().size() + 2), logger.Header() + "\r\n");
    // Three line ends: the header and two readings.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    report::TReportTree tree;
    report::TTreeNode* node = tree.AppendTop("Sensorlog", report::kCategorySensorLog);
    report::TChart chart;
    // LoadSensorLog fills the chart and adds one child node per series below node.
    ASSERT_TRUE(report::LoadSensorLog(log, chart, node, error)) << error;
    std::vector<std::string> titles;
    for (const auto& series : chart.Series) {
        titles.push_back(series.Title);
        // Each reading adds one point to every series, so two readings give two points.
        EXPECT_EQ(series.Points.size(), 2u) << series.Title;
    }
    for (const char* expected :
         {"Processor load Total [%]", "Processor load CPU 0 [%]", "Memory usage Load [%]",
          "Network throughput eth0 received [KiB/s]"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), expected), titles.end()) << expected;
    EXPECT_EQ(node->ChildCount(), chart.Series.size()) << "one line node per series";
    // The first unit found names the left axis; a second unit is placed on the right axis.
    EXPECT_EQ(chart.LeftTitle, "Percent [%]");
    EXPECT_FALSE(chart.RightTitle.empty());
}

TEST_F(SensorLoggerTest, ALogIsContinuedOnlyWithTheSameSensors) {
    std::vector<std::string> lines = {"1;11;Processor load;;;", "10;11;Total;10.0; %;4"};
    TSensorLogger first([&] { return lines; });
    const std::string log = (Root_ / "log.csv").string();
    std::string error;
    ASSERT_TRUE(first.Open(log, false, error)) << error;
    ASSERT_TRUE(first.LogOnce(1773000000, error));
    {
        // A log cut off in the middle of a line (the logger was killed while writing).
        std::ofstream(log, std::ios::app | std::ios::binary) << "07.03.2026;10:00:01;1";
    }
    // The same sensors give the same header, so the log is continued rather than refused.
    TSensorLogger same([&] { return lines; });
    ASSERT_TRUE(same.Open(log, false, error)) << error;
    ASSERT_TRUE(same.LogOnce(1773000002, error));
    const std::string continued = ReadAll(log);
    // Four line ends: the header, the first reading, the cut-off line now ended, and the new
    // reading; the header is not written again.
    EXPECT_EQ(std::count(continued.begin(), continued.end(), '\n'), 4) << continued;
    EXPECT_EQ(continued.find("Date;Time", 1), std::string::npos) << "one header only";

    // A new value changes the header. Without replace, Open refuses and leaves the file untouched;
    // with replace, the log starts over with both titles and one reading, which gives two line
    // ends.
    lines.push_back("10;11;CPU 0;10.0; %;4");
    TSensorLogger other([&] { return lines; });
    EXPECT_FALSE(other.Open(log, false, error));
    EXPECT_NE(error.find("holds other sensors"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(log), continued) << "the old log is kept";
    ASSERT_TRUE(other.Open(log, true, error)) << error;
    ASSERT_TRUE(other.LogOnce(1773000003, error));
    const std::string replaced = ReadAll(log);
    EXPECT_EQ(replaced.rfind("Date;Time;Processor load Total [%];Processor load CPU 0 [%]\r\n", 0),
              0u)
        << replaced;
    EXPECT_EQ(std::count(replaced.begin(), replaced.end(), '\n'), 2);

    // Never through a symbolic link.
    const fs::path link = Root_ / "link.csv";
    // The link points to a file that does not exist. Open refuses it even with replace, and
    // nothing is created at the target.
    fs::create_symlink(Root_ / "elsewhere.csv", link);
    TSensorLogger linked([&] { return lines; });
    EXPECT_FALSE(linked.Open(link.string(), true, error));
    EXPECT_FALSE(fs::exists(Root_ / "elsewhere.csv"));
}

TEST_F(SensorLoggerTest, AValueMissingLaterIsAnEmptyField) {
    int reading = 0;
    // Only the first call reports CPU 0. Its column stays in the header, and a later reading
    // leaves that field empty, so the line ends in ";10;".
    TSensorLogger logger([&] {
        std::vector<std::string> lines = {"1;11;Processor load;;;", "10;11;Total;10.0; %;4"};
        if (reading++ == 0)
            lines.push_back("10;11;CPU 0;20.0; %;4");
        return lines;
    });
    const std::string log = (Root_ / "log.csv").string();
    std::string error;
    ASSERT_TRUE(logger.Open(log, false, error));
    ASSERT_TRUE(logger.LogOnce(1773000000, error));
    ASSERT_TRUE(logger.LogOnce(1773000001, error));
    const std::string text = ReadAll(log);
    EXPECT_NE(text.find(";10;20\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";10;\r\n"), std::string::npos) << text;

    // A group line without any value line gives no column, so Open fails with this exact message.
    TSensorLogger empty([] { return std::vector<std::string>{"1;11;Nothing;;;"}; });
    EXPECT_FALSE(empty.Open((Root_ / "empty.csv").string(), false, error));
    EXPECT_EQ(error, "No sensor or usage value can be read");
}

TEST(SensorLoggerArguments, CommandLine) {
    struct TCase {
        std::vector<std::string> Args;
        bool Ok;
        const char* Error;
    };
    const TCase cases[] = {
        {{"--output", "a.csv"}, true, ""},
        {{"--output", "a.csv", "--interval", "5", "--duration", "0", "--replace"}, true, ""},
        {{}, false, "--output FILE is missing"},
        {{"--output"}, false, "--output needs a file"},
        {{"--output", "a", "--interval", "0"},
         false,
         "--interval needs a whole number of seconds from 1"},
        {{"--output", "a", "--interval", "1.5"},
         false,
         "--interval needs a whole number of seconds from 1"},
        {{"--output", "a", "--duration"}, false, "--duration needs a number of seconds"},
        {{"--output", "a", "-v"}, false, "Unknown argument '-v'"},
    };
    for (const TCase& c : cases) {
        TLoggerOptions options;
        std::string error;
        // Every case checks the result and the exact error; a success leaves the error empty.
        EXPECT_EQ(ParseLoggerArguments(c.Args, options, error), c.Ok) << error;
        EXPECT_EQ(error, c.Error);
    }
    TLoggerOptions options;
    std::string error;
    // Interval and Duration keep the parsed numbers, and Replace stays false without --replace.
    ASSERT_TRUE(ParseLoggerArguments({"--output", "x", "--interval", "5", "--duration", "60"},
                                     options, error));
    EXPECT_EQ(options.Interval, 5);
    EXPECT_EQ(options.Duration, 60);
    EXPECT_FALSE(options.Replace);
}

// The staged program on this machine: a reading a second, the log recorded for the viewer, an
// end on SIGTERM.
TEST_F(SensorLoggerTest, TheProgramLogsThisMachineAndRecordsItsLog) {
    const std::string program = std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Melko/Melko";
    // A folder name with a space checks that the path reaches the program as a single argument.
    const fs::path log = Root_ / "log folder" / "machine.csv";
    fs::create_directories(log.parent_path());
    const pid_t pid = ::fork();
    // If exec fails, the child ends at once with 127, so it never runs the rest of the test.
    if (pid == 0) {
        ::execl(program.c_str(), program.c_str(), "--output", log.c_str(), "--duration", "2",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    report::TReportTree tree;
    report::TChart chart;
    std::string error;
    ASSERT_TRUE(report::LoadSensorLog(
        log.string(), chart, tree.AppendTop("Sensorlog", report::kCategorySensorLog), error))
        << error;
    ASSERT_FALSE(chart.Series.empty());
    // With --duration 2 and one reading a second, the readings come at 0, 1 and 2 seconds: three
    // points.
    EXPECT_EQ(chart.Series.front().Points.size(), 3u) << "readings at 0, 1 and 2 seconds";
    // The program records its log under the sensor logger key; field 2 of the stored value is the
    // log's path.
    const auto stored = platform::Platform().RegReadString(platform::TRegistryHive::CurrentUser,
                                                           hwtests::kSensorLoggerKey, "Logfile");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(support::GetSeparatedField(*stored, 2), log.string());

    // Stopped by a signal, it ends at once with what it logged.
    const pid_t endless = ::fork();
    if (endless == 0) {
        ::execl(program.c_str(), program.c_str(), "--output", log.c_str(), "--replace",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waits up to 100 × 50 ms for the first line end, the header, and then 300 ms more so that a
    // reading can be written.
    for (int i = 0; i < 100 && ReadAll(log).find('\n') == std::string::npos; ++i)
        ::usleep(50000);
    ::usleep(300000);
    const auto start = std::chrono::steady_clock::now();
    ::kill(endless, SIGTERM);
    ASSERT_EQ(::waitpid(endless, &status, 0), endless);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The program must end within 2 seconds of SIGTERM, with status 0 and a log the viewer can
    // still load.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(report::LoadSensorLog(
        log.string(), chart, tree.AppendTop("Sensorlog", report::kCategorySensorLog), error))
        << error;

    // Bad arguments: a message and status 2, no log.
    const pid_t bad = ::fork();
    if (bad == 0) {
        ::execl(program.c_str(), program.c_str(), "--interval", "x", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_EQ(::waitpid(bad, &status, 0), bad);
    // A number that is not whole makes the program stop with status 2.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
