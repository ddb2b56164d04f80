/*
 * Reads the hardware-test lists from a loaded INI file and holds the tests page's choice rules.
 * ReadTestLists fills the function tests and benchmarks through ReadTestItems, and the stress
 * tests with their run times in its own loops. Each text goes through ListedText and LocalizedKey,
 * which try the language key before the plain one. Each list item is built as
 * "description|program" and split again by ShownText and ProgramOfItem, and ExcludedByChecking
 * uses that split to find items run by the same program. TInstallation turns one program folder
 * into the paths of its sibling programs.
 */
#include "hwtests/TestList.h"

#include "support/SysUtils.h"

#include <algorithm>
#include <filesystem>

namespace ostero::hwtests {

namespace {

// Uses the error_code overload, so a missing folder or an access failure gives false instead of
// throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Only ASCII a-z are changed; every other byte passes through unchanged, whatever the locale.
std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The text of a listed entry: the language key first, then the plain one.
std::string ListedText(const support::TCustomIniFile& ini, std::string_view section,
                       std::string_view name, std::string_view numbers,
                       const std::string& languageCode) {
    // An empty key means that neither the language key nor the plain key has a text, so the entry
    // counts as absent.
    const std::string key = LocalizedKey(ini, section, name, numbers, languageCode);
    return key.empty() ? std::string() : ini.ReadString(section, key, "");
}

std::vector<TTestItem> ReadTestItems(const support::TCustomIniFile& ini, std::string_view section,
                                     const std::string& languageCode) {
    std::vector<TTestItem> items;
    // Reading stops at the first number without a description. With Description.1, .2 and .4
    // present, only two items are read.
    for (size_t n = 1; n <= kMaxListedTests; ++n) {
        const std::string number = std::to_string(n);
        TTestItem item;
        item.Description = ListedText(ini, section, "Description", number, languageCode);
        if (item.Description.empty())
            break;
        // Only the file name counts: two entries naming one program in different folders are
        // still the same program. Files written for Windows separate folders with "\\".
        const std::string program = ini.ReadString(section, "ProgramFile." + number, "");
        // When there is no separator, npos + 1 wraps to 0 and the whole string is kept. "bin\mem"
        // and "bin/mem" both give "mem", and an empty value stays empty.
        item.ProgramFile = program.substr(program.find_last_of("/\\") + 1);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

// Trailing slashes are dropped, except a lone "/", before the parent is taken. "/opt/x/Ostero/"
// gives the root "/opt/x/". A folder without any slash gives an empty root, so the derived paths
// become relative.
TInstallation TInstallation::OfProgramFolder(const std::string& programFolder) {
    std::string folder = programFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    TInstallation installation;
    if (slash == std::string::npos)
        installation.Root = "";
    else
        installation.Root = folder.substr(0, slash + 1);
    return installation;
}

std::string TInstallation::TestFolder() const {
    return Root + "Dorvo/";
}

std::string TInstallation::TestProgram() const {
    return TestFolder() + "Dorvo";
}

std::string TInstallation::SensorLogger() const {
    return Root + "Melko/Melko";
}

std::string TInstallation::Viewer() const {
    return Root + "Ostero/ostero";
}

std::string TTestItem::ItemText() const {
    // Without a program file no bar is added, so ProgramOfItem returns empty for that item.
    return ProgramFile.empty() ? Description : Description + "|" + ProgramFile;
}

std::string_view ShownText(std::string_view itemText) {
    return itemText.substr(0, itemText.find('|'));
}

std::string_view ProgramOfItem(std::string_view itemText) {
    const size_t bar = itemText.find('|');
    return bar == std::string_view::npos ? std::string_view() : itemText.substr(bar + 1);
}

std::string ChooseTestListFile(const std::string& testFolder, const std::string& osVersionText) {
    // The case-insensitive match means "Windows Server" and "SERVER" both qualify. If the server
    // file is missing, the plain list file is tried instead.
    if (UpperAscii(osVersionText).find("SERVER") != std::string::npos) {
        const std::string server = testFolder + kServerTestListFile;
        if (FileExists(server))
            return server;
    }
    const std::string file = testFolder + kTestListFile;
    return FileExists(file) ? file : std::string();
}

std::string LocalizedKey(const support::TCustomIniFile& ini, std::string_view section,
                         std::string_view name, std::string_view numbers,
                         const std::string& languageCode) {
    // The language key wins only when its value is non-empty. An empty "Choice.DE.2.1" falls back
    // to "Choice.2.1".
    if (!languageCode.empty()) {
        std::string key = std::string(name) + "." + languageCode + "." + std::string(numbers);
        if (!ini.ReadString(section, key, "").empty())
            return key;
    }
    std::string key = std::string(name) + "." + std::string(numbers);
    return ini.ReadString(section, key, "").empty() ? std::string() : key;
}

TTestLists ReadTestLists(const support::TCustomIniFile& ini, const std::string& languageCode) {
    TTestLists lists;
    lists.FunctionTests = ReadTestItems(ini, kFunctionTestSection, languageCode);
    lists.BenchmarksShown = ini.SectionExists(kBenchmarkSection);
    // Without the section, Benchmarks stays empty and SameChoices compares it as empty.
    if (lists.BenchmarksShown)
        lists.Benchmarks = ReadTestItems(ini, kBenchmarkSection, languageCode);
    // The stress tests have no upper limit: their choice is an index, not a bit.
    for (size_t n = 1;; ++n) {
        const std::string number = std::to_string(n);
        TStressTest stress;
        stress.Name = ListedText(ini, kStressTestSection, "Choice", number, languageCode);
        if (stress.Name.empty())
            break;
        // Run times are read as Choice.n.1, Choice.n.2 and so on until one is missing. A stress
        // test without any run time is still kept.
        for (size_t m = 1;; ++m) {
            const std::string numbers = number + "." + std::to_string(m);
            TRunTime runTime;
            runTime.Name = ListedText(ini, kStressTestSection, "Choice", numbers, languageCode);
            if (runTime.Name.empty())
                break;
            // A missing Reboot key gives rule 0, so the restart box is off.
            runTime.RestartRule = ini.ReadInteger(kStressTestSection, "Reboot." + numbers, 0);
            stress.RunTimes.push_back(std::move(runTime));
        }
        lists.StressTests.push_back(std::move(stress));
    }
    lists.SensorLogSection = ini.SectionExists(kSensorLogSection);
    return lists;
}

bool SameChoices(const TTestLists& a, const TTestLists& b) {
    // The four-iterator std::equal also compares lengths, so lists of different sizes are never
    // the same. Only program files and restart rules count, never the texts.
    const auto samePrograms = [](const std::vector<TTestItem>& x, const std::vector<TTestItem>& y) {
        return std::equal(
            x.begin(), x.end(), y.begin(), y.end(),
            [](const TTestItem& i, const TTestItem& j) { return i.ProgramFile == j.ProgramFile; });
    };
    const auto sameRunTimes = [](const TStressTest& x, const TStressTest& y) {
        return std::equal(
            x.RunTimes.begin(), x.RunTimes.end(), y.RunTimes.begin(), y.RunTimes.end(),
            [](const TRunTime& i, const TRunTime& j) { return i.RestartRule == j.RestartRule; });
    };
    return a.BenchmarksShown == b.BenchmarksShown && a.SensorLogSection == b.SensorLogSection &&
           samePrograms(a.FunctionTests, b.FunctionTests) &&
           samePrograms(a.Benchmarks, b.Benchmarks) &&
           std::equal(a.StressTests.begin(), a.StressTests.end(), b.StressTests.begin(),
                      b.StressTests.end(), sameRunTimes);
}

// With items "A|x", "B|y" and "C|x", checking 0 returns {2}. An index out of range, or an item
// without a program, returns an empty list.
std::vector<size_t> ExcludedByChecking(const std::vector<std::string>& itemTexts, size_t checked) {
    std::vector<size_t> excluded;
    if (checked >= itemTexts.size())
        return excluded;
    const std::string_view program = ProgramOfItem(itemTexts[checked]);
    if (program.empty())
        return excluded;
    for (size_t i = 0; i < itemTexts.size(); ++i) {
        if (i != checked && ProgramOfItem(itemTexts[i]) == program)
            excluded.push_back(i);
    }
    return excluded;
}

// Rule 3 gives an enabled, checked box. Rule 2 gives a disabled but checked box. Rule 0 and
// unknown rules give disabled and unchecked.
TRestartBox RestartBoxFor(std::optional<int> restartRule) {
    if (!restartRule)
        return {};
    switch (*restartRule) {
    case 1:
        return {true, false};
    case 2:
        return {false, true};
    case 3:
        return {true, true};
    default:
        return {};
    }
}

bool StartAvailable(bool stressTestChosen, bool functionTestChecked, bool benchmarkChecked,
                    bool benchmarksShown) {
    // A checked benchmark counts only while the benchmarks are shown, so a hidden section cannot
    // enable Start.
    return stressTestChosen || functionTestChecked || (benchmarkChecked && benchmarksShown);
}

} // namespace ostero::hwtests
