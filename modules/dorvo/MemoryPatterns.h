#pragma once
// Pattern passes over a block of memory: each pattern is written over the whole block, then
// read back word by word. The memory test runs them once; the stress test's own memory load
// runs them over and over.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostero::dorvo {

enum class TPattern : uint8_t {
    Zeros,
    Ones,
    Checkerboard,
    InverseCheckerboard,
    OwnAddress, // each word holds its own address: finds address lines that mix words
    InverseOwnAddress,
    WalkingOne, // word i holds bit i mod 64
    Random,     // a fixed pseudo-random sequence
};
inline constexpr TPattern kAllPatterns[] = {
    TPattern::Zeros,        TPattern::Ones,
    TPattern::Checkerboard, TPattern::InverseCheckerboard,
    TPattern::OwnAddress,   TPattern::InverseOwnAddress,
    TPattern::WalkingOne,   TPattern::Random,
};

const char* PatternName(TPattern pattern);

struct TPatternError {
    size_t Word = 0; // index of the first wrong word
    uint64_t Expected = 0;
    uint64_t Read = 0;
};

struct TPatternResult {
    uint64_t WrongWords = 0;
    std::optional<TPatternError> First;
    bool Stopped = false; // `stop` answered true before the pass was done
};

// Writes the pattern over `count` words.
void WritePattern(uint64_t* words, size_t count, TPattern pattern);
// Reads the words back and compares them with the pattern. `stop` is asked now and then.
TPatternResult VerifyPattern(const uint64_t* words, size_t count, TPattern pattern,
                             const std::function<bool()>& stop = {});

} // namespace ostero::dorvo
