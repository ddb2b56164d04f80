// The tests page's lists and rules without a display, and the registry values Start hands to the
// test program.
#include "hwtests/TestList.h"
#include "hwtests/TestParameters.h"

#include "support/IniFile.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace ostero::hwtests;
using ostero::support::TMemIniFile;

namespace {

// Returns the ini behind a unique_ptr so each test can parse a literal text with SetText; callers
// pass *Ini(...), and that temporary lives until the end of the full expression, which is long
// enough for ReadTestLists to read it.
std::unique_ptr<TMemIniFile> Ini(const std::string& text) {
    auto ini = std::make_unique<TMemIniFile>("");
    ini->SetText(text);
    return ini;
}

// Collects the ItemText of each item so a whole list compares with one vector; for an item with a
// program, ItemText is the description, '|' and the program's file name.
std::vector<std::string> Descriptions(const std::vector<TTestItem>& items) {
    std::vector<std::string> texts;
    for (const TTestItem& item : items)
        texts.push_back(item.ItemText());
    return texts;
}

// Description.3 is missing, so the reader stops there and never reaches Description.4: the list
// holds only 1 and 2.
TEST(TestLists, AListEndsAtTheFirstMissingNumber) {
    const auto lists = ReadTestLists(*Ini("[Functiontest]\n"
                                          "Description.1=CPU\nDescription.2=Memory\n"
                                          "Description.4=Disk\n"),
                                     "");
    EXPECT_EQ(Descriptions(lists.FunctionTests), (std::vector<std::string>{"CPU", "Memory"}));
}

// Both sections have 32 numbered entries, yet each list stops at kMaxListedTests; the last
// function test kept is "Test 31", so the limit is 31 and the entry dropped is the last one.
TEST(TestLists, ThirtyTwoTestsOfferThirtyOne) {
    std::string benchmarks = "[Benchmark]\n";
    std::string functions = "[Functiontest]\n";
    for (int n = 1; n <= 32; ++n) {
        functions += "Description." + std::to_string(n) + "=Test " + std::to_string(n) + "\n";
        benchmarks += "Description." + std::to_string(n) + "=Bench " + std::to_string(n) + "\n";
    }
    const auto lists = ReadTestLists(*Ini(functions + benchmarks), "");
    ASSERT_EQ(lists.FunctionTests.size(), kMaxListedTests);
    EXPECT_EQ(lists.FunctionTests.back().Description, "Test 31");
    EXPECT_EQ(lists.Benchmarks.size(), kMaxListedTests);
}

// For each number, the reader looks for the language key first and then the plain key, and the
// list ends at the first number that has neither.
TEST(TestLists, LanguageKeyFirstThenThePlainKeyPerEntry) {
    const auto ini = Ini("[Functiontest]\n"
                         "Description.1=CPU\nDescription.DE.1=Prozessor\n"
                         "Description.2=Memory\n"
                         "Description.DE.3=Nur deutsch\n"
                         "[Stresstest]\n"
                         "Choice.1=Load\nChoice.DE.1=Last\n"
                         "Choice.1.1=1 minute\nChoice.DE.1.1=1 Minute\n"
                         "Choice.1.2=1 hour\n");
    // For "DE": number 1 gives Prozessor, number 2 falls back to the plain Memory, number 3 gives
    // Nur deutsch, and number 4 has no key, so the list ends.
    const auto german = ReadTestLists(*ini, "DE");
    // Number 3 has only a German text, yet the plain list ended at 2 for English readers; the
    // German reader's list goes on to it.
    EXPECT_EQ(Descriptions(german.FunctionTests),
              (std::vector<std::string>{"Prozessor", "Memory", "Nur deutsch"}));
    // The stress test and its run times follow the same rule entry by entry: Choice.DE.1 and
    // Choice.DE.1.1 win, while run time 1.2 has only the plain key.
    ASSERT_EQ(german.StressTests.size(), 1u);
    EXPECT_EQ(german.StressTests[0].Name, "Last");
    ASSERT_EQ(german.StressTests[0].RunTimes.size(), 2u);
    EXPECT_EQ(german.StressTests[0].RunTimes[0].Name, "1 Minute");
    EXPECT_EQ(german.StressTests[0].RunTimes[1].Name, "1 hour");
    // Without a language, number 3 has no plain key, so the list ends after Memory.
    const auto plain = ReadTestLists(*ini, "");
    EXPECT_EQ(Descriptions(plain.FunctionTests), (std::vector<std::string>{"CPU", "Memory"}));
    // FR has no key of its own, so LocalizedKey returns the plain key name rather than its value.
    EXPECT_EQ(LocalizedKey(*ini, "Functiontest", "Description", "1", "FR"), "Description.1");
    // Number 9 exists in no form, so the result is empty; the readers stop a list on this empty
    // name.
    EXPECT_EQ(LocalizedKey(*ini, "Functiontest", "Description", "9", "DE"), "");
}

// Backslash and slash folders are both cut, so a list written on either system gives the same item
// texts.
TEST(TestLists, ProgramFilesLoseTheirFolder) {
    const auto lists = ReadTestLists(*Ini("[Functiontest]\n"
                                          "Description.1=A\nProgramFile.1=C:\\Tests\\mem.exe\n"
                                          "Description.2=B\nProgramFile.2=/opt/tests/mem.exe\n"
                                          "Description.3=C\n"),
                                     "");
    EXPECT_EQ(Descriptions(lists.FunctionTests),
              (std::vector<std::string>{"A|mem.exe", "B|mem.exe", "C"}));
    // ShownText and ProgramOfItem split the item text at '|'; an item without '|' is shown whole
    // and has an empty program.
    EXPECT_EQ(ShownText("A|mem.exe"), "A");
    EXPECT_EQ(ShownText("C"), "C");
    EXPECT_EQ(ProgramOfItem("A|mem.exe"), "mem.exe");
    EXPECT_EQ(ProgramOfItem("C"), "");
}

// Unlike the function tests and benchmarks, the stress tests have no kMaxListedTests cap, so all
// 40 are read.
TEST(TestLists, StressTestsRunTimesAndSections) {
    std::string text = "[Stresstest]\n";
    // No upper limit for the stress tests.
    for (int n = 1; n <= 40; ++n)
        text += "Choice." + std::to_string(n) + "=Stress " + std::to_string(n) + "\n";
    // Stress test 2 gets run times 2.1 and 2.2; 2.3 is missing, so 2.4 is never read, and
    // Reboot.2.1 is not a number.
    text += "Choice.2.1=short\nChoice.2.2=long\nReboot.2.2=3\nChoice.2.4=unreached\n"
            "Reboot.2.1=x\n"
            "[Benchmark]\n"
            "[Sensorlog]\n";
    const auto lists = ReadTestLists(*Ini(text), "");
    ASSERT_EQ(lists.StressTests.size(), 40u);
    const auto& runTimes = lists.StressTests[1].RunTimes;
    ASSERT_EQ(runTimes.size(), 2u);
    EXPECT_EQ(runTimes[0].RestartRule, 0) << "a rule that is no number is 0";
    EXPECT_EQ(runTimes[1].RestartRule, 3);
    // Stress test 1 has no Choice.1.n keys, so its run time list is empty.
    EXPECT_TRUE(lists.StressTests[0].RunTimes.empty());
    // Present but empty sections count as missing.
    EXPECT_FALSE(lists.BenchmarksShown);
    EXPECT_FALSE(lists.SensorLogSection);
    // A section with any entry counts as present, even when it holds no Description entries:
    // BenchmarksShown is true while the list itself is empty.
    const auto withEntries =
        ReadTestLists(*Ini("[Benchmark]\nx=1\n[Sensorlog]\nLogger=Melko\n"), "");
    EXPECT_TRUE(withEntries.BenchmarksShown);
    EXPECT_TRUE(withEntries.Benchmarks.empty());
    EXPECT_TRUE(withEntries.SensorLogSection);
}

// One row of the server rule: the system text given to ChooseTestListFile, which of the two list
// files exist in the folder, and the file expected to be chosen.
struct TFileChoiceCase {
    const char* Name;
    const char* OsText;
    bool Server;        // SRVTests.ini present
    bool Desktop;       // HWTests.ini present
    const char* Chosen; // file name, empty for none
};

class TestListFileChoice : public ::testing::TestWithParam<TFileChoiceCase> {};

TEST_P(TestListFileChoice, ServerRule) {
    const auto& c = GetParam();
    // The process id and the case name keep parallel runs and cases apart; the folder is emptied
    // before the files are made and removed afterwards.
    const fs::path folder =
        fs::temp_directory_path() / ("ostero-choice-" + std::to_string(::getpid()) + "-" + c.Name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.Server)
        std::ofstream(folder / kServerTestListFile) << "[Functiontest]\n";
    if (c.Desktop)
        std::ofstream(folder / kTestListFile) << "[Functiontest]\n";
    // The folder is passed with a trailing slash, and the result is compared as a full path, or as
    // empty when no list may be used. A system text with "server" in any letter case prefers the
    // server list and falls back to the desktop list. A desktop system uses only the desktop list,
    // even when the server list exists.
    const std::string chosen = ChooseTestListFile(folder.string() + "/", c.OsText);
    EXPECT_EQ(chosen, *c.Chosen ? (folder / c.Chosen).string() : std::string());
    fs::remove_all(folder);
}

// The lambda names each instance by its Name field, which gtest requires to be letters, digits and
// underscores; the same Name also goes into the temporary folder.
INSTANTIATE_TEST_SUITE_P(
    TestLists, TestListFileChoice,
    ::testing::Values(
        TFileChoiceCase{"ServerWithItsList", "Ubuntu 22.04 Server", true, true, "SRVTests.ini"},
        TFileChoiceCase{"ServerInLowerCase", "debian server edition", true, true, "SRVTests.ini"},
        TFileChoiceCase{"ServerWithoutItsList", "Ubuntu Server", false, true, "HWTests.ini"},
        TFileChoiceCase{"DesktopIgnoresServerList", "Debian GNU/Linux 12", true, true,
                        "HWTests.ini"},
        TFileChoiceCase{"OnlyServerListOnDesktop", "Debian GNU/Linux 12", true, false, ""},
        TFileChoiceCase{"ServerWithNeither", "Server", false, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Items whose programs after '|' are equal exclude one another: checking 0 (mem) lists 2 and 5,
// but not 4, whose program is mem.exe, and not 0 itself. Item 1 shares its program with no other
// item, item 3 has no program, and index 9 is out of range, so each of these gives an empty list.
TEST(TestChoices, TestsOfOneProgramExcludeOneAnother) {
    const std::vector<std::string> items = {"A|mem", "B|cpu", "C|mem", "D", "E|mem.exe", "F|mem"};
    EXPECT_EQ(ExcludedByChecking(items, 0), (std::vector<size_t>{2, 5}));
    EXPECT_EQ(ExcludedByChecking(items, 2), (std::vector<size_t>{0, 5}));
    EXPECT_EQ(ExcludedByChecking(items, 1), (std::vector<size_t>{}));
    EXPECT_EQ(ExcludedByChecking(items, 3), (std::vector<size_t>{})) << "no program: no rule";
    EXPECT_EQ(ExcludedByChecking(items, 9), (std::vector<size_t>{}));
}

TEST(TestChoices, RestartRules) {
    struct TCase {
        std::optional<int> Rule;
        bool Enabled, Checked;
    };
    // The rule values in this table map to box states: no run time, 0 and the unknown 7 give a
    // disabled, unchecked box; 1 enables the box; 2 checks it but leaves it disabled; 3 enables
    // and checks it.
    const TCase cases[] = {
        {std::nullopt, false, false},
        {0, false, false},
        {1, true, false},
        {2, false, true},
        {3, true, true},
        {7, false, false},
    };
    for (const TCase& c : cases) {
        // Each failure is labelled with the rule number, or with "no run time" for nullopt.
        SCOPED_TRACE(c.Rule ? std::to_string(*c.Rule) : std::string("no run time"));
        const TRestartBox box = RestartBoxFor(c.Rule);
        EXPECT_EQ(box.Enabled, c.Enabled);
        EXPECT_EQ(box.Checked, c.Checked);
    }
}

// A list file read in another language offers the same choices; one whose tests, programs,
// run times, restart rules or sections differ does not.
TEST(TestChoices, SameChoicesIgnoreTheLanguageOnly) {
    const std::string base = "[Functiontest]\nDescription.1=CPU\nDescription.DE.1=Prozessor\n"
                             "ProgramFile.1=cpucheck\n"
                             "[Benchmark]\nDescription.1=Disk\nProgramFile.1=diskbench\n"
                             "[Stresstest]\nChoice.1=Load\nChoice.DE.1=Last\n"
                             "Choice.1.1=1 minute\nChoice.DE.1.1=1 Minute\nReboot.1.1=1\n";
    const TTestLists english = ReadTestLists(*Ini(base), "");
    // The German reading differs only in its texts, so SameChoices still holds; the comparison
    // covers programs, run times, rules and sections, but not names.
    EXPECT_TRUE(SameChoices(english, ReadTestLists(*Ini(base), "DE")));
    struct TCase {
        const char* Name;
        const char* Line;    // a line of the file
        const char* Changed; // what it becomes
    };
    // Each case replaces one line of base. Every Line occurs in base, so find never returns npos,
    // which replace would reject with std::out_of_range.
    const TCase cases[] = {
        {"another test", "ProgramFile.1=cpucheck\n", "ProgramFile.1=cpucheck\nDescription.2=RAM\n"},
        {"another program", "ProgramFile.1=cpucheck\n", "ProgramFile.1=memtest\n"},
        {"another benchmark", "ProgramFile.1=diskbench\n", "ProgramFile.1=membench\n"},
        {"no benchmarks", "[Benchmark]\nDescription.1=Disk\nProgramFile.1=diskbench\n", ""},
        {"another stress test", "Reboot.1.1=1\n", "Reboot.1.1=1\nChoice.2=Memory\n"},
        {"another run time", "Reboot.1.1=1\n", "Reboot.1.1=1\nChoice.1.2=1 hour\n"},
        {"another restart rule", "Reboot.1.1=1\n", "Reboot.1.1=2\n"},
        {"sensor logging", "Reboot.1.1=1\n", "Reboot.1.1=1\n[Sensorlog]\nLogger=Melko\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string changed = base;
        // Only the first occurrence is replaced; each Line is unique in base, so the change hits
        // the intended section.
        changed.replace(changed.find(c.Line), std::string(c.Line).size(), c.Changed);
        EXPECT_FALSE(SameChoices(english, ReadTestLists(*Ini(changed), "DE")));
    }
}

// The first three flags tell whether something is chosen in each list, and the fourth whether
// benchmarks are shown. A chosen benchmark counts only while benchmarks are shown, and the fourth
// flag alone enables nothing.
TEST(TestChoices, StartNeedsSomethingChosen) {
    EXPECT_FALSE(StartAvailable(false, false, false, true));
    EXPECT_TRUE(StartAvailable(true, false, false, false));
    EXPECT_TRUE(StartAvailable(false, true, false, false));
    EXPECT_TRUE(StartAvailable(false, false, true, true));
    EXPECT_FALSE(StartAvailable(false, false, true, false)) << "a hidden benchmark counts not";
}

TEST(TestInstallation, FoldersBesideTheProgramFolder) {
    // Root is the parent of the program folder, and the test program, test folder, sensor logger
    // and viewer are built from Root. A program folder directly below "/" gives "/" as its Root.
    const TInstallation installation = TInstallation::OfProgramFolder("/opt/taveric/Ostero/");
    EXPECT_EQ(installation.Root, "/opt/taveric/");
    EXPECT_EQ(installation.TestProgram(), "/opt/taveric/Dorvo/Dorvo");
    EXPECT_EQ(installation.TestFolder(), "/opt/taveric/Dorvo/");
    EXPECT_EQ(installation.SensorLogger(), "/opt/taveric/Melko/Melko");
    EXPECT_EQ(installation.Viewer(), "/opt/taveric/Ostero/ostero");
    EXPECT_EQ(TInstallation::OfProgramFolder("/Ostero").Root, "/");
}

// --- The registry values.

class TestParameters : public ::testing::Test {
protected:
    void SetUp() override {
        // XDG_CONFIG_HOME points the registry file into this folder, as StoredLines reads it from
        // config below Root_. The folder is named per process, not per test, so TearDown must
        // remove it before the next test's SetUp.
        Root_ = fs::temp_directory_path() / ("ostero-parameters-" + std::to_string(::getpid()));
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "config");
        ::setenv("XDG_CONFIG_HOME", (Root_ / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(Root_); }

    // The lines of the parameters key in the registry file, in file order.
    std::vector<std::string> StoredLines() const {
        // The file may not exist yet; the stream then yields no lines and the result is empty.
        std::ifstream in(Root_ / "config" / "Taveric" / "registry.reg");
        std::vector<std::string> lines;
        bool inKey = false;
        for (std::string line; std::getline(in, line);) {
            // Drops the '\r' of CRLF line ends, so the lines compare equal whatever end the
            // registry writes.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Each key header turns collecting on or off; only values under the Parameters key are
            // kept, and blank lines are skipped.
            if (!line.empty() && line.front() == '[') {
                inKey = line == "[HKEY_CURRENT_USER\\Software\\Taveric\\Dorvo\\Hardwaretests\\"
                                "Parameters]";
                continue;
            }
            if (inKey && !line.empty())
                lines.push_back(line);
        }
        return lines;
    }
    fs::path Root_;
};

TEST_F(TestParameters, StartWritesTheValuesInTableOrder) {
    TTestParameters p;
    // Bits are numbered from 1 here: test 2 gives 0x2 and test 31 gives 0x40000000, stored
    // together as dword 40000002.
    ostero::support::SetBit(p.FunctionTests, 2);
    ostero::support::SetBit(p.FunctionTests, 31);
    p.Benchmark = 0;
    // -1 is stored as the 32-bit pattern ffffffff and read back as -1.
    p.StresstestIndex = -1;
    p.StressTimeIndex = 0;
    p.Reboot = true;
    p.AutoLogonUser = "anna";
    p.AutoLogonPassword = "abc";
    p.Sensorlog = true;
    p.ResultFileName = "/var/lib/Taveric/TestResults.trp";
    ASSERT_TRUE(WriteTestParameters(p));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{
                                 "\"FunctionTests\"=dword:40000002",
                                 "\"Benchmark\"=dword:00000000",
                                 "\"StresstestIndex\"=dword:ffffffff",
                                 "\"StressTimeIndex\"=dword:00000000",
                                 "\"Reboot\"=dword:00000001",
                                 "\"AutoLogonUser\"=\"anna\"",
                                 "\"AutoLogonPassword\"=\"ced\"", // scrambled
                                 "\"Sensorlog\"=dword:00000001",
                                 "\"ResultFileName\"=\"/var/lib/Taveric/TestResults.trp\"",
                             }));
    // Reading back undoes the scrambling of the password and restores the negative index.
    const auto read = ReadTestParameters();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FunctionTests, p.FunctionTests);
    EXPECT_EQ(read->StresstestIndex, -1);
    EXPECT_EQ(read->AutoLogonPassword, "abc");
    EXPECT_EQ(read->ResultFileName, p.ResultFileName);
}

TEST_F(TestParameters, WithoutRestartsNoLogonIsKept) {
    TTestParameters p;
    p.Reboot = true;
    p.AutoLogonUser = "anna";
    // A byte above 127 must survive scrambling and the registry unchanged.
    p.AutoLogonPassword = "secret \xE4"; // Windows-1252 text
    ASSERT_TRUE(WriteTestParameters(p));
    EXPECT_EQ(ReadTestParameters()->AutoLogonPassword, "secret \xE4");
    p.Reboot = false;
    // Writing again with Reboot false removes the earlier logon values from the key instead of
    // leaving them there.
    ASSERT_TRUE(WriteTestParameters(p));
    for (const std::string& line : StoredLines())
        EXPECT_EQ(line.find("AutoLogon"), std::string::npos) << line;
    const auto read = ReadTestParameters();
    EXPECT_FALSE(read->Reboot);
    EXPECT_EQ(read->AutoLogonUser, "");
    EXPECT_EQ(read->AutoLogonPassword, "");
}

TEST_F(TestParameters, LongLogonNamesAreCut) {
    TTestParameters p;
    p.Reboot = true;
    p.AutoLogonUser = std::string(300, 'u');
    ASSERT_TRUE(WriteTestParameters(p));
    // A 300-character name comes back cut to kMaxAutoLogonUser characters.
    EXPECT_EQ(ReadTestParameters()->AutoLogonUser.size(), kMaxAutoLogonUser);
}

TEST_F(TestParameters, AKeyThatCannotBeWrittenGetsNothing) {
    // The registry's folder is a file: nothing can be created there.
    fs::remove_all(Root_ / "config");
    // A file in place of the config folder makes it impossible to create the folders that would
    // hold the registry file: the write fails, and the read finds no key.
    std::ofstream(Root_ / "config") << "not a folder";
    TTestParameters p;
    p.FunctionTests = 1;
    EXPECT_FALSE(WriteTestParameters(p));
    EXPECT_FALSE(ReadTestParameters().has_value());
}

TEST_F(TestParameters, MissingOrDamagedValuesReadAsDefaults) {
    // With no key at all, the read gives nullopt rather than defaults.
    EXPECT_FALSE(ReadTestParameters().has_value());
    auto& registry = ostero::platform::Platform();
    // A string where a number belongs is a damaged value. Once the key exists, the read succeeds,
    // and this value and every missing one take the defaults shown below.
    registry.RegWriteString(ostero::platform::TRegistryHive::CurrentUser, kParametersKey,
                            "FunctionTests", "twelve");
    const auto read = ReadTestParameters();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FunctionTests, 0u);
    EXPECT_EQ(read->StresstestIndex, -1);
    EXPECT_EQ(read->ResultFileName, "");
}

TEST_F(TestParameters, ResultsGoToTheCommonApplicationData) {
    ::setenv("TAVERIC_COMMON_APPDATA", (Root_ / "common").c_str(), 1);
    EXPECT_EQ(DefaultResultFileName(), (Root_ / "common" / "Taveric" / "TestResults.trp").string());
    ::unsetenv("TAVERIC_COMMON_APPDATA");
}

} // namespace
