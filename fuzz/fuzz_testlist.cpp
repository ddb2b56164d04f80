// Reads arbitrary bytes as a test list file, as the tests page and the test runner do, and checks
// the rules the page builds on: at most 31 function tests and benchmarks, list items that give
// back their text and program, and exclusions only among tests of one program.
#include "hwtests/TestList.h"

#include "support/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ostero::hwtests;

namespace {

void CheckItems(const std::vector<TTestItem>& items) {
    if (items.size() > kMaxListedTests)
        std::abort();
    std::vector<std::string> texts;
    for (const TTestItem& item : items) {
        if (item.Description.empty())
            std::abort();
        texts.push_back(item.ItemText());
        if (item.Description.find('|') == std::string::npos &&
            (ShownText(texts.back()) != item.Description ||
             ProgramOfItem(texts.back()) != item.ProgramFile))
            std::abort();
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const size_t other : ExcludedByChecking(texts, i)) {
            if (other == i || other >= texts.size() ||
                ProgramOfItem(texts[other]) != ProgramOfItem(texts[i]) ||
                ProgramOfItem(texts[i]).empty())
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ostero::support::TMemIniFile ini("");
    ini.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* language : {"", "DE"}) {
        const TTestLists lists = ReadTestLists(ini, language);
        CheckItems(lists.FunctionTests);
        CheckItems(lists.Benchmarks);
        if (!lists.BenchmarksShown && !lists.Benchmarks.empty())
            std::abort();
        for (const TStressTest& stress : lists.StressTests) {
            if (stress.Name.empty())
                std::abort();
            for (const TRunTime& runTime : stress.RunTimes) {
                const TRestartBox box = RestartBoxFor(runTime.RestartRule);
                if (box.Enabled && runTime.RestartRule != 1 && runTime.RestartRule != 3)
                    std::abort();
            }
        }
    }
    return 0;
}
