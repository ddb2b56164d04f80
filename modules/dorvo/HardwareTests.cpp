/*
 * Provides the plumbing the built-in tests share. The argument text of a test list entry is split
 * into words, turned into a multimap from key to value, and read back through the TTestContext
 * accessors. RequiredNumber writes a bad argument straight into the test's outcome.
 * FindBuiltInTest maps a program file name to its test function. The remaining helpers size test
 * memory from the kernel's available figure and format numbers and elapsed times.
 */
#include "HardwareTests.h"

#include "ModuleKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ostero::dorvo {

// Blanks and tabs end a word only outside quotes. A quote toggles that state and is dropped, so it
// may stand mid-word: a "b c"d gives "a" and "b cd". An unclosed quote runs to the end of the
// text, and a lone pair of quotes gives one empty word.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::string word;
        bool quoted = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && (c == ' ' || c == '\t'))
                break;
            word += c;
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::multimap<std::string, std::string> ParseArguments(std::string_view text) {
    std::multimap<std::string, std::string> arguments;
    for (const std::string& word : SplitWords(text)) {
        // Only the first "=" splits, so path=a=b gives key path with value a=b. The multimap keeps
        // repeated keys, each new one after the earlier ones, so AllArguments returns them in list
        // order.
        const size_t equals = word.find('=');
        if (equals == std::string::npos)
            arguments.emplace(word, std::string());
        else
            arguments.emplace(word.substr(0, equals), word.substr(equals + 1));
    }
    return arguments;
}

std::optional<std::string> TTestContext::Argument(const std::string& key) const {
    // When a key repeats, find returns one of its values; AllArguments returns them all.
    const auto found = Arguments.find(key);
    if (found == Arguments.end())
        return std::nullopt;
    return found->second;
}

std::optional<int64_t> TTestContext::NumberArgument(const std::string& key,
                                                    int64_t fallback) const {
    const auto text = Argument(key);
    if (!text)
        return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // The number must fill the whole text, so "12MiB", an empty value and anything below 0 all
    // give nothing.
    if (text->empty() || end != text->c_str() + text->size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<int64_t> TTestContext::RequiredNumber(const std::string& key, int64_t fallback,
                                                    const char* unit, TTestOutcome& outcome) const {
    const auto value = NumberArgument(key, fallback);
    // Zero is refused as well as text that is not a number, so size=0 fails with the reason.
    if (!value || *value == 0) {
        outcome.Fail("The argument " + key + " is not a whole number of " + unit + " above 0");
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> TTestContext::AllArguments(const std::string& key) const {
    std::vector<std::string> values;
    const auto [begin, end] = Arguments.equal_range(key);
    for (auto it = begin; it != end; ++it)
        values.push_back(it->second);
    return values;
}

TTestFunction FindBuiltInTest(std::string_view programFile) {
    struct TEntry {
        std::string_view Name;
        TTestFunction Function;
    };
    static constexpr TEntry kTests[] = {
        {"cpucheck", &ProcessorInstructionCheck},
        {"memtest", &MemoryPatternTest},
        {"diskread", &DiskReadTest},
        {"netlink", &NetworkLinkTest},
        {"cpubench", &ProcessorBenchmark},
        {"membench", &MemoryBenchmark},
        {"diskbench", &DiskBenchmark},
    };
    for (const TEntry& entry : kTests) {
        if (entry.Name == programFile)
            return entry.Function;
    }
    return nullptr;
}

uint64_t AvailableMemory() {
    for (const std::string& line : modules::SplitLines(modules::ReadText("/proc/meminfo"))) {
        // The offset 13 skips the "MemAvailable:" key. strtoull skips the blanks and stops at
        // "kB", so 2048000 kB gives 2097152000 bytes.
        if (modules::StartsWith(line, "MemAvailable:"))
            return std::strtoull(line.c_str() + 13, nullptr, 10) * 1024;
    }
    return 0;
}

uint64_t BoundedMemory(int64_t wantedMiB, double share) {
    // With 256 MiB wanted, share 0.5 and 300 MiB available, this gives min(256, 150) = 150 MiB. A
    // wanted size of 0 or below counts as 1 MiB, and the final 1 MiB floor holds even when the
    // share of available memory is smaller.
    uint64_t bytes = static_cast<uint64_t>(std::max<int64_t>(wantedMiB, 1)) << 20;
    const uint64_t available = AvailableMemory();
    if (available > 0)
        bytes = std::min(bytes, static_cast<uint64_t>(static_cast<double>(available) * share));
    return std::max<uint64_t>(bytes, uint64_t{1} << 20);
}

std::string FormatNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string FormatSeconds(double seconds) {
    return FormatNumber(seconds, 1) + " s";
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace ostero::dorvo
