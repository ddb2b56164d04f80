// "Sensors and usage" and the overview of the agent: the processor load from one pair of samples,
// every sensor libsensors reads from recorded machines (their /sys shown to it in a mount
// namespace of the test's own), and the overview on recorded trees.
#include "SensorReader.h"
#include "AgentServer.h"

#include "support/SysUtils.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ostero::vigant;

namespace {

using TTimes = std::map<std::string, TSensorReader::TCpuTimes>;

// Before and After map kernel line names to two counters. The total load comes from the
// processors, not from the "cpu" line: in the weighted case cpu0 moves 50 of 100, cpu1 0 of 300,
// and the total is 50 / 400 = 12.5 %.
struct TLoadCase {
    const char* Name;
    TTimes Before, After;
    std::map<std::string, double> Loads;
};

// Failure output and test names show the case's Name rather than the struct's bytes.
void PrintTo(const TLoadCase& c, std::ostream* out) {
    *out << c.Name;
}

class ProcessorLoad : public ::testing::TestWithParam<TLoadCase> {};

// Every expected load must match within 0.05, and the total must lie between the least and the
// most loaded processor.
TEST_P(ProcessorLoad, TotalIsMadeOfTheProcessors) {
    const TLoadCase& c = GetParam();
    const auto loads = TSensorReader::Loads(c.Before, c.After);
    ASSERT_EQ(loads.size(), c.Loads.size());
    double least = 100, most = 0;
    for (const auto& [name, expected] : c.Loads) {
        EXPECT_NEAR(loads.at(name), expected, 0.05) << name;
        if (name != "cpu") {
            least = std::min(least, loads.at(name));
            most = std::max(most, loads.at(name));
        }
    }
    // 1e-9 allows for rounding when the total equals a processor's load, as when there is one busy
    // processor.
    EXPECT_GE(loads.at("cpu"), least - 1e-9);
    EXPECT_LE(loads.at("cpu"), most + 1e-9);
}

// In the stepping-back case cpu0's counters fall, so it counts as 0 % with no time, and the total
// equals cpu1's 50 / 100. A processor missing from the first sample contributes no time, so cpu1's
// {40, 40} leaves the total at cpu0's 50 %.
INSTANTIATE_TEST_SUITE_P(Samples, ProcessorLoad,
                         ::testing::Values(
                             // The audit's reading: the kernel's "cpu" line moved on between its
                             // two passes, so it claimed 9.1 % while both processors had been idle.
                             TLoadCase{
                                 "aggregate_line_ahead_of_its_processors",
                                 {{"cpu", {100, 1000}}, {"cpu0", {50, 500}}, {"cpu1", {50, 500}}},
                                 {{"cpu", {101, 1011}}, {"cpu0", {50, 505}}, {"cpu1", {50, 505}}},
                                 {{"cpu", 0.0}, {"cpu0", 0.0}, {"cpu1", 0.0}}},
                             TLoadCase{"weighted_by_each_processors_time",
                                       {{"cpu", {0, 0}}, {"cpu0", {0, 0}}, {"cpu1", {0, 0}}},
                                       {{"cpu", {0, 0}}, {"cpu0", {50, 100}}, {"cpu1", {0, 300}}},
                                       {{"cpu", 12.5}, {"cpu0", 50.0}, {"cpu1", 0.0}}},
                             // Idle counters that step back are no load rather than a negative one.
                             TLoadCase{"counter_stepping_back",
                                       {{"cpu", {0, 0}}, {"cpu0", {80, 100}}, {"cpu1", {10, 100}}},
                                       {{"cpu", {0, 0}}, {"cpu0", {70, 90}}, {"cpu1", {60, 200}}},
                                       {{"cpu", 50.0}, {"cpu0", 0.0}, {"cpu1", 50.0}}},
                             TLoadCase{"a_processor_that_came_online",
                                       {{"cpu", {0, 0}}, {"cpu0", {10, 100}}},
                                       {{"cpu", {0, 0}}, {"cpu0", {60, 200}}, {"cpu1", {40, 40}}},
                                       {{"cpu", 50.0}, {"cpu0", 50.0}, {"cpu1", 0.0}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Recorded machine trees live under $OSTERO_TEST_DATA/sysroot.
std::string Fixture(const char* tree) {
    return std::string(std::getenv("OSTERO_TEST_DATA")) + "/sysroot/" + tree;
}

// The sensor lines libsensors gives for a recorded machine: in a child process whose own mount
// namespace shows the tree's /sys/class and /sys/devices in place of the machine's. Empty with
// `skipped` set where the test may not make a mount namespace (it needs root).
std::vector<std::string> RecordedSensorLines(const char* tree, std::string& skipped) {
    // The pipe carries the child's text to the parent, which reads until the child's end closes.
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t child = fork();
    // The mounts happen in a forked child so that they, and the namespace they live in, vanish
    // when it exits.
    if (child == 0) {
        close(out[0]);
        const std::string root = Fixture(tree);
        // Making "/" recursively private keeps the bind mounts below from reaching the machine's
        // own mount namespace.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(77);
        // With the recorded /sys/class and /sys/devices bound over the real ones, libsensors reads
        // the recorded chips instead of this machine's.
        for (const char* folder : {"/sys/class", "/sys/devices"})
            if (mount((root + folder).c_str(), folder, nullptr, MS_BIND, nullptr) != 0)
                _exit(78);
        std::string text;
        TSensorReader reader;
        for (const std::string& line : reader.Lines())
            text += line + "\n";
        // A short write exits with 3, which the parent reports as a failure.
        const bool written =
            write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // _exit ends the forked copy without running the test framework's exit handlers a second
        // time.
        _exit(written ? 0 : 3);
    }
    // The parent closes its own write end; otherwise read would never see end of file after the
    // child exits.
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with 77 or 78 counts as a skip; a crash or any other code fails the
    // EXPECT below.
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 77 || WEXITSTATUS(status) == 78)) {
        skipped = "a mount namespace of its own needs root (CAP_SYS_ADMIN)";
        return {};
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> lines;
    // Splits on "\n"; text after the last newline is dropped.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

struct TSensorCase {
    const char* Name;
    const char* Tree;
    std::vector<std::string> Lines; // consecutive answer lines
};

void PrintTo(const TSensorCase& c, std::ostream* out) {
    *out << c.Name;
}

class RecordedSensors : public ::testing::TestWithParam<TSensorCase> {};

// std::search requires the case's lines as one consecutive run, in that order; on failure every
// line read is printed.
TEST_P(RecordedSensors, AsLibsensorsReadsThem) {
    const TSensorCase& c = GetParam();
    std::string skipped;
    const auto lines = RecordedSensorLines(c.Tree, skipped);
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    EXPECT_NE(std::search(lines.begin(), lines.end(), c.Lines.begin(), c.Lines.end()), lines.end())
        << all;
}

// Answer lines: level-or-type code, image, name, value, unit with the limits, flags (4
// volatile, 6 volatile and alarm); an alarm shows the warning picture 38.
INSTANTIATE_TEST_SUITE_P(
    Trees, RecordedSensors,
    ::testing::Values(
        TSensorCase{"processor_temperatures_with_limits",
                    "server_dmi_usb_sensors",
                    {"1;13;coretemp-isa-0000;;;",
                     "10;66;Package id 0;42.0; \xB0"
                     "C (high 80.0 \xB0"
                     "C, critical 100.0 \xB0"
                     "C);4",
                     "10;66;Core 0;38.0; \xB0"
                     "C (high 80.0 \xB0"
                     "C, critical 100.0 \xB0"
                     "C);4"}},
        // A stopped fan, a battery voltage below its minimum and an opened case: alarms of the
        // chip, named by libsensors' configuration for the Super I/O chip.
        TSensorCase{"super_io_voltages_fans_and_intrusion",
                    "server_dmi_usb_sensors",
                    {"1;13;nct6776-isa-0290;;;", "10;86;Vcore;0.904; V (high 1.744 V);4",
                     "10;86;in1;1.848; V (high 2.040 V);4",
                     "10;86;AVCC;3.360; V (low 2.976 V, high 3.632 V);4",
                     "10;86;+3.3V;3.344; V (low 2.976 V, high 3.632 V);4",
                     "10;86;3VSB;3.440; V (low 2.976 V, high 3.632 V);4",
                     "10;38;Vbat;2.592; V (low 2.704 V, high 3.632 V);6",
                     "10;67;fan1;1150; RPM (low 300 RPM);4", "10;38;fan2;0; RPM (low 300 RPM);6",
                     "10;67;fan3;1420; RPM (low 300 RPM);4",
                     "10;66;SYSTIN;33.0; \xB0"
                     "C (high 80.0 \xB0"
                     "C);4",
                     "10;66;CPUTIN;40.5; \xB0"
                     "C (high 80.0 \xB0"
                     "C);4",
                     "10;38;intrusion0;detected;;6"}},
        TSensorCase{"drive_temperature_named_after_the_drive",
                    "server_dmi_usb_sensors",
                    {"1;13;drivetemp-scsi-0-0 (sda: ST2000NM0055-1V4104);;;",
                     "10;66;temp1;34.0; \xB0"
                     "C (critical low -40.0 \xB0"
                     "C, high 60.0 \xB0"
                     "C, critical 70.0 \xB0"
                     "C);4"}},
        TSensorCase{"graphics_card_temperature_fan_voltage_and_power",
                    "server_dmi_usb_sensors",
                    {"1;13;amdgpu-pci-0100 (graphics card 0000:01:00.0);;;",
                     "10;86;vddgfx;0.800; V;4", "10;67;fan1;1020; RPM (high 4200 RPM);4",
                     "10;66;edge;41.0; \xB0"
                     "C (critical 94.0 \xB0"
                     "C);4",
                     "10;82;power1;8.19; W (cap 50.00 W);4"}},
        TSensorCase{"nvme_temperature_named_after_the_drive",
                    "laptop_battery_edid",
                    {"1;13;nvme-pci-3c00 (nvme0: SAMSUNG MZVLB512HAJQ-000L7);;;",
                     "10;66;Composite;38.9; \xB0"
                     "C (high 81.8 \xB0"
                     "C, critical 84.8 \xB0"
                     "C);4"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- The overview on recorded trees.

class Overview : public ::testing::Test {
protected:
    // OSTERO_SYSROOT points the server at the recorded tree while it is built and answers, and is
    // removed afterwards so that later tests see the real system.
    std::vector<std::string> Lines(const char* tree) {
        setenv("OSTERO_SYSROOT", Fixture(tree).c_str(), 1);
        TAgentServer server(std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Shared");
        const std::string answer = server.Execute("Overview:");
        unsetenv("OSTERO_SYSROOT");
        std::vector<std::string> lines;
        // The overview's lines end in "\r\n"; text after the last one is dropped.
        for (size_t start = 0, end; (end = answer.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(answer.substr(start, end - start));
        return lines;
    }
    // Matches whole lines only.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Each tree lists only lines that must be present; the overview may carry more.
TEST_F(Overview, SaysSocketsCoresThreadsAndVirtualization) {
    struct TCase {
        const char* Tree;
        std::vector<std::string> Lines;
    };
    const TCase cases[] = {
        {"laptop_battery_edid",
         {"10;70;Virtualization=none (physical machine);0",
          "10;11;Processor=Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz (1 socket, 4 cores, 8 "
          "threads);0",
          "10;12;Memory=7.6 GiB usable;0", "10;46;Uptime=1 day, 02:03:04;4",
          "10;70;System=LENOVO 20L7S02U00;0"}},
        {"server_dmi_usb_sensors",
         {"10;70;Virtualization=none (physical machine);0",
          "10;11;Processor=Intel(R) Xeon(R) CPU E3-1230 v6 @ 3.50GHz (1 socket, 4 cores, 8 "
          "threads);0",
          "10;12;Memory=31.1 GiB usable;0", "10;46;Uptime=45 days, 02:50:25;4"}},
        {"vm_qemu_kvm_virtio",
         {"10;70;Virtualization=KVM virtual machine;0",
          "10;11;Processor=Intel Core Processor (Skylake, IBRS) (4 sockets, 4 cores, 4 "
          "threads);0"}},
        {"container_docker_in_kvm",
         {"10;70;Virtualization=Docker container in a KVM virtual machine;0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tree);
        const auto lines = Lines(c.Tree);
        for (const std::string& line : c.Lines)
            EXPECT_TRUE(Has(lines, line)) << line;
    }
}

} // namespace
