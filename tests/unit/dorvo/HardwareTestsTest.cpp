// The tests the runner carries, run for real on this machine, and on fixture trees where a fault
// has to be shown that this machine does not have.
#include "HardwareTests.h"
#include "ChildProcess.h"
#include "CpuWork.h"
#include "MemoryPatterns.h"
#include "StressTest.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ostero::dorvo;

namespace {

// A scratch folder of the test's own, and the machine read below a fixture tree when asked.
class RunnerTests : public ::testing::Test {
protected:
    // Each test gets its own folder, named from the process id and the test name, so two test
    // processes or two tests never share files. remove_all first clears anything left by an
    // earlier run that ended before its TearDown.
    void SetUp() override {
        Root_ = fs::temp_directory_path() /
                ("ostero-dorvo-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "work");
        Context_.WorkFolder = (Root_ / "work").string() + "/";
    }
    // OSTERO_SYSROOT is process-wide and NetworkLinks sets it with overwrite. Unsetting it here
    // keeps every later test reading this machine instead of a fixture tree.
    void TearDown() override {
        ::unsetenv("OSTERO_SYSROOT");
        fs::remove_all(Root_);
    }
    // This replaces the whole argument map, so arguments given earlier in the same test never
    // carry over to the next call.
    void Args(const std::string& text) { Context_.Arguments = ParseArguments(text); }
    // Parent folders are made first so fixture files can sit at any depth. The temporary stream is
    // flushed and closed at the end of the statement.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string Detail(const TTestOutcome& outcome, const std::string& name) {
        for (const TDetail& detail : outcome.Details) {
            if (detail.Name == name)
                return detail.Value;
        }
        return "<none>";
    }
    fs::path Root_;
    TTestContext Context_;
};

// Words split on spaces and tabs, with runs of whitespace ignored. Double quotes keep spaces
// inside one word and are dropped, also after a key's '='.
TEST(RunnerArguments, WordsAndKeyValues) {
    EXPECT_EQ(SplitWords("  a  \"b c\"\td=\"e f\" "),
              (std::vector<std::string>{"a", "b c", "d=e f"}));
    // Repeated keys are all kept (count 2), and a bare word becomes a key with an empty value.
    const auto args = ParseArguments("size=64 path=\"/mnt/my disk\" path=/dev/sda verbose");
    EXPECT_EQ(args.count("path"), 2u);
    EXPECT_EQ(args.find("size")->second, "64");
    EXPECT_EQ(args.find("verbose")->second, "");
    TTestContext context;
    context.Arguments = args;
    // AllArguments returns the values of a repeated key in the order they were written.
    EXPECT_EQ(context.AllArguments("path"), (std::vector<std::string>{"/mnt/my disk", "/dev/sda"}));
    EXPECT_EQ(context.NumberArgument("size", 1), 64);
    // A missing key yields the given default, here 7.
    EXPECT_EQ(context.NumberArgument("missing", 7), 7);
    // A value with trailing letters yields no number at all rather than its leading 12.
    context.Arguments = ParseArguments("size=12abc");
    EXPECT_FALSE(context.NumberArgument("size", 1).has_value());
    // Lookup is by exact name only, so the same name with a suffix finds nothing.
    EXPECT_EQ(FindBuiltInTest("memtest"), &MemoryPatternTest);
    EXPECT_EQ(FindBuiltInTest("memtest.exe"), nullptr);
}

// --- Memory.

TEST(MemoryPatterns, EveryPatternReadsBackAndAFlippedBitIsFound) {
    // 65536 words, large enough that word 4321 lies well inside the buffer.
    const size_t count = 1 << 16;
    std::vector<uint64_t> words(count);
    for (const TPattern pattern : kAllPatterns) {
        SCOPED_TRACE(PatternName(pattern));
        // The whole buffer is rewritten for each pattern, so the bit flipped for the previous
        // pattern does not carry over.
        WritePattern(words.data(), count, pattern);
        EXPECT_EQ(VerifyPattern(words.data(), count, pattern).WrongWords, 0u);
        // A cell that lost one bit.
        const uint64_t before = words[4321];
        // Flipping bit 17 means Read must equal the expected word XOR 0x20000. WrongWords must be
        // exactly 1, which shows no other word is disturbed.
        words[4321] ^= uint64_t{1} << 17;
        const TPatternResult result = VerifyPattern(words.data(), count, pattern);
        EXPECT_EQ(result.WrongWords, 1u);
        ASSERT_TRUE(result.First.has_value());
        EXPECT_EQ(result.First->Word, 4321u);
        EXPECT_EQ(result.First->Expected, before);
        EXPECT_EQ(result.First->Read, before ^ (uint64_t{1} << 17));
    }
    // Patterns differ from one another, so a stuck cell shows in at least one of them.
    WritePattern(words.data(), count, TPattern::Zeros);
    EXPECT_GT(VerifyPattern(words.data(), count, TPattern::Ones).WrongWords, 0u);
}

TEST_F(RunnerTests, MemoryTestOnThisMachine) {
    // The size argument is in MiB; 16 keeps the run short.
    Args("size=16");
    const TTestOutcome outcome = MemoryPatternTest(Context_);
    EXPECT_TRUE(outcome.Passed) << outcome.Summary;
    const std::string tested = Detail(outcome, "Memory tested");
    // rfind with position 0 is a starts-with check: the detail must begin with the requested 16.
    EXPECT_EQ(tested.rfind("16", 0), 0u) << tested;
    EXPECT_NE(tested.find("MiB"), std::string::npos) << tested;
    EXPECT_EQ(Detail(outcome, "Walking one"), "OK");
    Args("size=lots");
    const TTestOutcome bad = MemoryPatternTest(Context_);
    EXPECT_FALSE(bad.Passed);
    EXPECT_EQ(bad.Summary, "The argument size is not a whole number of MiB above 0");
    // Zero is rejected as well as text, matching the "above 0" in the message.
    Args("size=0");
    EXPECT_FALSE(MemoryPatternTest(Context_).Passed);
}

TEST_F(RunnerTests, MemoryBenchmarkMeasures) {
    Args("size=32");
    const TTestOutcome outcome = MemoryBenchmark(Context_);
    ASSERT_TRUE(outcome.Passed) << outcome.Summary;
    // atof reads the leading number and stops at the unit, so "Read" must start with a rate above
    // 10.
    EXPECT_GT(std::atof(Detail(outcome, "Read").c_str()), 10.0) << Detail(outcome, "Read");
    EXPECT_NE(Detail(outcome, "Copy").find("MiB/s"), std::string::npos);
}

// --- Processor.

TEST(ProcessorWork, KnownAnswersHold) {
    // The nine ASCII digits without a terminating zero, so sizeof gives 9 bytes.
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc32cSoftware(text, sizeof text), 0xE3069283u);
    // Every check carries a name, so a failure reports which check broke.
    for (const TCheckResult& check : ArithmeticChecks(12345, 50000))
        EXPECT_TRUE(check.Passed) << check.Name;
    for (const TCheckResult& check : InstructionSetChecks(12345))
        EXPECT_TRUE(check.Passed) << check.Name;
}

TEST_F(RunnerTests, InstructionCheckPassesHereAndFailsForAnExtensionNoProcessorHas) {
    // The pass case uses the first extension this machine itself lists, so it holds on any
    // processor.
    const std::vector<std::string> extensions = ProcessorExtensions();
    ASSERT_FALSE(extensions.empty()) << "/proc/cpuinfo names no extensions";
    Args("require=" + extensions.front());
    const TTestOutcome passed = ProcessorInstructionCheck(Context_);
    EXPECT_TRUE(passed.Passed) << passed.Summary;
    EXPECT_EQ(Detail(passed, "Extension " + extensions.front()), "present");
    EXPECT_NE(passed.Summary.find("logical processors checked"), std::string::npos);

    // require takes a comma-separated list. The made-up second entry must fail the test and be
    // named both in the summary and in its own detail.
    Args("require=" + extensions.front() + ",avx1024");
    const TTestOutcome failed = ProcessorInstructionCheck(Context_);
    EXPECT_FALSE(failed.Passed);
    EXPECT_EQ(failed.Summary,
              "Instruction set extension 'avx1024' is not supported by this processor");
    EXPECT_EQ(Detail(failed, "Extension avx1024"), "missing");
}

TEST_F(RunnerTests, ProcessorBenchmarkMeasuresOneAndAllThreads) {
    // The benchmark must report a single-thread integer rate above 1 after one second.
    Args("seconds=1");
    const TTestOutcome outcome = ProcessorBenchmark(Context_);
    ASSERT_TRUE(outcome.Passed) << outcome.Summary;
    EXPECT_GT(std::atof(Detail(outcome, "Integer, 1 thread").c_str()), 1.0);
    // A zero length is refused before any work, with the same wording style as the memory test's
    // size.
    Args("seconds=0");
    EXPECT_EQ(ProcessorBenchmark(Context_).Summary,
              "The argument seconds is not a whole number of seconds above 0");
}

// --- Disks.

TEST_F(RunnerTests, DiskReadThroughAFileAndOfEachDisk) {
    // With a path, the test writes a 4 MiB file into the work folder and reads it. The folder must
    // be empty afterwards.
    Args("size=4 path=" + (Root_ / "work").string());
    const TTestOutcome file = DiskReadTest(Context_);
    EXPECT_TRUE(file.Passed) << file.Summary;
    EXPECT_EQ(file.Summary, "1 disk read");
    EXPECT_TRUE(fs::is_empty(Root_ / "work")) << "the test file is removed";

    // A path that does not exist must fail at creating the file, not later at reading.
    Args("size=4 path=" + (Root_ / "missing").string());
    const TTestOutcome missing = DiskReadTest(Context_);
    EXPECT_FALSE(missing.Passed);
    EXPECT_NE(missing.Summary.find("Cannot create a test file in"), std::string::npos)
        << missing.Summary;

    // Every disk of this machine: read directly with the rights, through a file without.
    Args("size=4");
    // Without a path, every disk is read. The test must pass with or without the rights to read
    // disks directly, and report at least one detail.
    const TTestOutcome disks = DiskReadTest(Context_);
    EXPECT_TRUE(disks.Passed) << disks.Summary;
    EXPECT_FALSE(disks.Details.empty());
}

TEST_F(RunnerTests, DiskBenchmarkThroughAFile) {
    // The summary must open with the sequential read figure.
    Args("size=8 path=" + (Root_ / "work").string());
    const TTestOutcome outcome = DiskBenchmark(Context_);
    ASSERT_TRUE(outcome.Passed) << outcome.Summary;
    EXPECT_EQ(outcome.Summary.rfind("Sequential read ", 0), 0u) << outcome.Summary;
}

// --- Network adapters, on trees made like /sys/class/net.

struct TAdapter {
    // Each field becomes the contents of a file of that name under the adapter's folder.
    const char* Name;
    const char* Flags;   // hexadecimal, 0x1 = switched on
    // The carrier file is left out entirely for nullptr, rather than written empty.
    const char* Carrier; // nullptr: cannot be read (adapter down)
    const char* Speed;
};

struct TLinkCase {
    const char* Name;
    std::vector<TAdapter> Adapters;
    const char* Arguments;
    bool Passed;
    const char* Summary;
};

// Combining the fixture with parameters gives each case its own Root_ and the TearDown that unsets
// OSTERO_SYSROOT.
class NetworkLinks : public RunnerTests, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(NetworkLinks, AdaptersInUseNeedALink) {
    const TLinkCase& c = GetParam();
    // The fixture tree copies the layout of /sys/class/net under Root_/root, which becomes the
    // system root below.
    const fs::path sys = Root_ / "root" / "sys" / "class" / "net";
    // Loopback is always present, switched on and with a carrier. OnlyLoopback still fails with
    // "No network adapter is in use", so loopback is not counted.
    Write(sys / "lo" / "flags", "0x9\n");
    Write(sys / "lo" / "carrier", "1\n");
    for (const TAdapter& adapter : c.Adapters) {
        Write(sys / adapter.Name / "flags", std::string(adapter.Flags) + "\n");
        if (adapter.Carrier)
            Write(sys / adapter.Name / "carrier", std::string(adapter.Carrier) + "\n");
        Write(sys / adapter.Name / "speed", std::string(adapter.Speed) + "\n");
        Write(sys / adapter.Name / "duplex", "full\n");
        Write(sys / adapter.Name / "address", "52:54:00:12:34:56\n");
    }
    ::setenv("OSTERO_SYSROOT", (Root_ / "root").c_str(), 1);
    Args(c.Arguments);
    const TTestOutcome outcome = NetworkLinkTest(Context_);
    EXPECT_EQ(outcome.Passed, c.Passed);
    EXPECT_EQ(outcome.Summary, c.Summary);
}

// By the flags comment, 0x1003 has bit 0 set (switched on) and 0x1002 has it clear.
// SwitchedOffIsNotInUse passes with eth0 at speed -1, so a known speed is not required. Only a
// switched-on adapter with carrier 0 fails.
INSTANTIATE_TEST_SUITE_P(
    RunnerTests, NetworkLinks,
    ::testing::Values(
        TLinkCase{"LinkUp", {{"eth0", "0x1003", "1", "1000"}}, "", true, "1 adapter with link"},
        TLinkCase{"CableOut",
                  {{"eth0", "0x1003", "1", "1000"}, {"eth1", "0x1003", "0", "-1"}},
                  "",
                  false,
                  "Network adapter 'eth1' has no link"},
        TLinkCase{"SwitchedOffIsNotInUse",
                  {{"eth0", "0x1003", "1", "-1"}, {"wlan0", "0x1002", nullptr, "-1"}},
                  "",
                  true,
                  "1 adapter with link"},
        TLinkCase{"NoneInUse",
                  {{"eth0", "0x1002", nullptr, "-1"}},
                  "",
                  false,
                  "No network adapter is in use"},
        TLinkCase{"OnlyLoopback", {}, "", false, "No network adapter is in use"},
        TLinkCase{"ChosenAdapterSwitchedOff",
                  {{"eth0", "0x1003", "1", "100"}, {"eth1", "0x1002", nullptr, "-1"}},
                  "interface=eth1",
                  false,
                  "Network adapter 'eth1' is switched off"},
        TLinkCase{"ChosenAdapterMissing",
                  {{"eth0", "0x1003", "1", "100"}},
                  "interface=eth7",
                  false,
                  "Network adapter 'eth7' not found"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Programs and the stress test.

TEST_F(RunnerTests, ChildProcessCollectsOutputAndStops) {
    // The script writes to stdout, then stderr, then prints its working folder. LastLines(3) must
    // hold all three in that order, so both streams are collected, and the folder passed to Start
    // is used.
    TChildProcess child;
    ASSERT_EQ(
        child.Start("/bin/sh", {"-c", "echo one; echo two >&2; pwd; exit 3"}, Context_.WorkFolder),
        0);
    // The 20 s deadline only guards against a hang. The script ends at once, with its exit code 3
    // kept.
    EXPECT_TRUE(child.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    EXPECT_EQ(child.ExitCode(), 3);
    EXPECT_EQ(child.LastLines(3),
              (std::vector<std::string>{"one", "two", (Root_ / "work").string()}));
    EXPECT_EQ(child.LastLines(1), (std::vector<std::string>{(Root_ / "work").string()}));

    TChildProcess sleeper;
    // The shell only ends when its background sleep does, so Wait must give up at the 200 ms
    // deadline and return false.
    ASSERT_EQ(sleeper.Start("/bin/sh", {"-c", "sleep 30 & wait"}), 0);
    EXPECT_FALSE(sleeper.Wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(200)));
    const auto start = std::chrono::steady_clock::now();
    // Stop must end the child well before the 30 s sleep would, leave it not running, and report
    // exit code -1.
    sleeper.Stop();
    EXPECT_FALSE(sleeper.Running());
    EXPECT_EQ(sleeper.ExitCode(), -1);
    EXPECT_LT(SecondsSince(start), 5.0);

    TChildProcess missing;
    // Start returns an errno value, 0 on success, and ENOENT here for a program that does not
    // exist.
    EXPECT_EQ(missing.Start((Root_ / "nothing").string(), {}), ENOENT);
}

TEST_F(RunnerTests, OwnStressLoadRunsItsTime) {
    TStressPlan plan;
    plan.Seconds = 2;
    // MemoryPercent 2 keeps the memory part of the load small while still running pattern passes.
    plan.MemoryPercent = 2;
    const auto start = std::chrono::steady_clock::now();
    const TTestOutcome outcome = RunStressTest(plan, Context_);
    EXPECT_TRUE(outcome.Passed) << outcome.Summary;
    // The run must last at least its planned 2 s; a shorter run would mean the load ended early.
    EXPECT_GE(SecondsSince(start), 2.0);
    EXPECT_EQ(Detail(outcome, "Rounds with wrong results"), "0");
    EXPECT_NE(Detail(outcome, "Load").find("processor threads"), std::string::npos);
    EXPECT_NE(Detail(outcome, "Memory pattern passes"), "<none>");

    // A plan without a length is refused with its own summary instead of running.
    plan.Seconds = 0;
    const TTestOutcome none = RunStressTest(plan, Context_);
    EXPECT_FALSE(none.Passed);
    EXPECT_EQ(none.Summary, "The run time has no length in seconds in the test list");
}

TEST_F(RunnerTests, StressNgLoadRunsItsTime) {
    TStressPlan plan;
    plan.Seconds = 2;
    plan.MemoryPercent = 2;
    plan.StressNg = FindStressNg();
    // FindStressNg returns an empty path when the program is absent, and the test is then skipped
    // rather than failed.
    if (plan.StressNg.empty())
        GTEST_SKIP() << "stress-ng is not installed (scripts/install-deps.sh installs it)";
    const TTestOutcome outcome = RunStressTest(plan, Context_);
    EXPECT_TRUE(outcome.Passed) << outcome.Summary;
    EXPECT_EQ(Detail(outcome, "Load").rfind("stress-ng", 0), 0u) << Detail(outcome, "Load");
}

TEST_F(RunnerTests, AStopEndsTheStressTestEarlyAndFailsIt) {
    TStressPlan plan;
    plan.Seconds = 60;
    // Memory is off so the load is processor work only.
    plan.Memory = false;
    const auto start = std::chrono::steady_clock::now();
    // The Stopped callback turns true after half a second. The 60 s run must end early, fail, say
    // "Stopped after", and finish within 10 s.
    Context_.Stopped = [start] { return SecondsSince(start) > 0.5; };
    const TTestOutcome outcome = RunStressTest(plan, Context_);
    EXPECT_FALSE(outcome.Passed);
    EXPECT_EQ(outcome.Summary.rfind("Stopped after", 0), 0u) << outcome.Summary;
    EXPECT_LT(SecondsSince(start), 10.0);
}

} // namespace
