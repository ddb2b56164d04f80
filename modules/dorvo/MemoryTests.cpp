// The memory pattern test and the memory bandwidth benchmark.

#include "HardwareTests.h"
#include "MemoryPatterns.h"

#include "ModuleKit.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace ostero::dorvo {

namespace {

// Memory of its own for a test: mapped fresh (so the kernel really hands out pages), returned
// at once when the test ends.
class TMappedBlock {
public:
    // When mmap fails, Data_ stays null and Ok answers false; both tests here check Ok before
    // touching the block.
    explicit TMappedBlock(uint64_t bytes) : Bytes_(bytes) {
        void* block =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Data_ = block == MAP_FAILED ? nullptr : block;
    }
    ~TMappedBlock() {
        if (Data_ != nullptr)
            ::munmap(Data_, Bytes_);
    }
    // Copying is refused so that exactly one object unmaps each mapping.
    TMappedBlock(const TMappedBlock&) = delete;
    TMappedBlock& operator=(const TMappedBlock&) = delete;
    bool Ok() const { return Data_ != nullptr; }
    uint64_t* Words() const { return static_cast<uint64_t*>(Data_); }
    // Rounds down to whole 8-byte words, so a size that is not a multiple of 8 leaves its last
    // bytes out of the pattern passes.
    size_t WordCount() const { return Bytes_ / sizeof(uint64_t); }
    char* Bytes() const { return static_cast<char*>(Data_); }
    uint64_t Size() const { return Bytes_; }

private:
    uint64_t Bytes_;
    void* Data_ = nullptr;
};

// Three shift-and-xor steps on the carried state. The same starting state gives the same sequence,
// which lets VerifyPattern recompute what WritePattern wrote.
uint64_t Xorshift(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// Both the writer and the verifier restart the random pattern from this value on every call.
constexpr uint64_t kRandomSeed = 0x9E3779B97F4A7C15ull;

// The word a pattern puts at index `i` of a block starting at `base`; `random` carries the
// sequence of the random pattern from word to word.
uint64_t PatternWord(TPattern pattern, const uint64_t* base, size_t i, uint64_t& random) {
    switch (pattern) {
    case TPattern::Zeros:
        return 0;
    case TPattern::Ones:
        return ~uint64_t{0};
    case TPattern::Checkerboard:
        return 0x5555555555555555ull;
    case TPattern::InverseCheckerboard:
        return 0xAAAAAAAAAAAAAAAAull;
    case TPattern::OwnAddress:
        // The value depends on where the block is mapped: at base 0x7f0000000000, word 2 holds
        // 0x7f0000000010. The writer and the verifier must therefore be given the same pointer.
        return reinterpret_cast<uintptr_t>(base + i);
    case TPattern::InverseOwnAddress:
        return ~static_cast<uint64_t>(reinterpret_cast<uintptr_t>(base + i));
    case TPattern::WalkingOne:
        // Word 65 holds 1 << 1 = 2; the set bit wraps every 64 words.
        return uint64_t{1} << (i % 64);
    case TPattern::Random:
        return Xorshift(random);
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// Best of a few rounds, in MiB/s.
template <typename TRound> double Bandwidth(uint64_t bytes, int rounds, TRound round) {
    double best = 0;
    // Each round's rate is bytes / seconds / 1 MiB, so 256 MiB in 0.05 s gives 5120 MiB/s. The
    // best round is kept. A round too short for the clock to move is skipped, which leaves 0 if
    // every round is.
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        round();
        const double seconds = SecondsSince(start);
        if (seconds > 0)
            best = std::max(best, static_cast<double>(bytes) / seconds / (1 << 20));
    }
    return best;
}

} // namespace

const char* PatternName(TPattern pattern) {
    switch (pattern) {
    case TPattern::Zeros:
        return "Zeros";
    case TPattern::Ones:
        return "Ones";
    case TPattern::Checkerboard:
        return "Checkerboard";
    case TPattern::InverseCheckerboard:
        return "Inverse checkerboard";
    case TPattern::OwnAddress:
        return "Own address";
    case TPattern::InverseOwnAddress:
        return "Inverse own address";
    case TPattern::WalkingOne:
        return "Walking one";
    case TPattern::Random:
        return "Random";
    }
    // Any value outside the enumeration gets an empty name in the report.
    return "";
}

void WritePattern(uint64_t* words, size_t count, TPattern pattern) {
    uint64_t random = kRandomSeed;
    for (size_t i = 0; i < count; ++i)
        words[i] = PatternWord(pattern, words, i, random);
}

TPatternResult VerifyPattern(const uint64_t* words, size_t count, TPattern pattern,
                             const std::function<bool()>& stop) {
    TPatternResult result;
    uint64_t random = kRandomSeed;
    // Read through volatile: the compiler must not answer from what it just wrote.
    const volatile uint64_t* in = words;
    for (size_t i = 0; i < count; ++i) {
        // The expected word is recomputed in the same order as in WritePattern, so the random
        // sequence stays in step even past a wrong word.
        const uint64_t expected = PatternWord(pattern, words, i, random);
        const uint64_t read = in[i];
        if (read != expected) {
            // Every mismatch is counted, but only the first is kept with its values.
            if (result.WrongWords++ == 0)
                result.First = TPatternError{i, expected, read};
        }
        // Stop is asked once every 1,048,576 words (8 MiB), so 32 times in a pass over 256 MiB. A
        // block smaller than that is never interrupted.
        if ((i & 0xFFFFF) == 0xFFFFF && stop && stop()) {
            result.Stopped = true;
            break;
        }
    }
    return result;
}

TTestOutcome MemoryPatternTest(const TTestContext& context) {
    TTestOutcome outcome;
    const auto wanted = context.RequiredNumber("size", 256, "MiB", outcome);
    if (!wanted)
        return outcome;
    // At most half of the available memory: 256 MiB wanted with 300 MiB available tests 150 MiB.
    const uint64_t bytes = BoundedMemory(*wanted, 0.5);
    TMappedBlock block(bytes);
    if (!block.Ok()) {
        outcome.Fail("Cannot get " + modules::FormatBytes(bytes) + " of memory to test");
        return outcome;
    }
    outcome.Add("Memory tested", modules::FormatBytes(bytes));
    uint64_t wrong = 0;
    // Each pattern overwrites the whole block before it is read back, so every word is checked
    // against the latest pattern only.
    for (const TPattern pattern : kAllPatterns) {
        WritePattern(block.Words(), block.WordCount(), pattern);
        const TPatternResult pass =
            VerifyPattern(block.Words(), block.WordCount(), pattern, context.Stopped);
        // A stop ends the test at once as failed; the rows of the patterns already done stay in
        // the details.
        if (pass.Stopped) {
            outcome.Fail("Stopped before all patterns were tested");
            return outcome;
        }
        outcome.Add(PatternName(pattern),
                    pass.WrongWords == 0 ? "OK" : std::to_string(pass.WrongWords) + " wrong words",
                    pass.WrongWords != 0);
        if (pass.First) {
            char text[160];
            // The offset is in bytes, so word 3 is reported as 0x18.
            std::snprintf(text, sizeof text, "offset 0x%zx: expected 0x%016llx, read 0x%016llx",
                          pass.First->Word * sizeof(uint64_t),
                          static_cast<unsigned long long>(pass.First->Expected),
                          static_cast<unsigned long long>(pass.First->Read));
            outcome.Add(std::string(PatternName(pattern)) + ", first error", text, true);
        }
        wrong += pass.WrongWords;
    }
    if (wrong != 0)
        outcome.Fail(std::to_string(wrong) + " memory words read back wrong");
    else
        outcome.Summary = modules::FormatBytes(bytes) + " with " +
                          std::to_string(std::size(kAllPatterns)) + " patterns";
    return outcome;
}

TTestOutcome MemoryBenchmark(const TTestContext& context) {
    TTestOutcome outcome;
    const auto wanted = context.RequiredNumber("size", 256, "MiB", outcome);
    if (!wanted)
        return outcome;
    // Two halves: copying goes from one to the other.
    const uint64_t bytes = BoundedMemory(*wanted, 0.25) & ~uint64_t{0xFFF};
    TMappedBlock block(bytes);
    if (!block.Ok()) {
        outcome.Fail("Cannot get " + modules::FormatBytes(bytes) + " of memory");
        return outcome;
    }
    const uint64_t half = bytes / 2;
    char* from = block.Bytes();
    char* to = block.Bytes() + half;
    std::memset(block.Bytes(), 1, bytes); // every page is there before the clock runs
    // Takes the best of three full memsets. The empty asm with a memory clobber keeps the compiler
    // from dropping stores that nothing reads.
    const double write = Bandwidth(bytes, 3, [&] {
        std::memset(block.Bytes(), 0x5A, bytes);
        asm volatile("" ::: "memory");
    });
    // The sums of the read rounds collect here and are fed into an empty asm afterwards, so the
    // loop's result counts as used and the reads stay.
    uint64_t sum = 0;
    const double read = Bandwidth(bytes, 3, [&] {
        const uint64_t* words = block.Words();
        uint64_t s = 0;
        for (size_t i = 0; i < block.WordCount(); ++i)
            s += words[i];
        sum += s;
    });
    asm volatile("" ::"r"(sum));
    // Counts only the half that is copied, not the read and the write together.
    const double copy = Bandwidth(half, 3, [&] {
        std::memcpy(to, from, half);
        asm volatile("" ::: "memory");
    });
    outcome.Add("Buffer", modules::FormatBytes(bytes));
    outcome.Add("Read", FormatNumber(read, 0) + " MiB/s");
    outcome.Add("Write", FormatNumber(write, 0) + " MiB/s");
    outcome.Add("Copy", FormatNumber(copy, 0) + " MiB/s");
    // The summary carries the read rate only; write and copy appear in the details.
    outcome.Summary = "Read " + FormatNumber(read, 0) + " MiB/s";
    return outcome;
}

} // namespace ostero::dorvo
