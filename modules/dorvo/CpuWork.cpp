/*
 * Provides work whose answers are known beforehand. ArithmeticChecks draws operands from a seeded
 * splitmix64 generator, runs each integer and floating-point operation and compares it with a
 * second route to the same answer, folding every comparison into one flag per check. Opaque and
 * OpaqueDouble sit between operand and operation so the compiler cannot work the results out at
 * build time. ProcessorExtensions and ProcessorModel each use the first matching line of
 * /proc/cpuinfo. IntegerKernel and FloatKernel are the timed loops, and their per-line operation
 * counts add up to the constants the benchmark multiplies by.
 */
#include "CpuWork.h"

#include "ModuleKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ostero::dorvo {

namespace {

// Advances state in place, so repeated calls on one variable walk one sequence; each round of
// ArithmeticChecks takes two successive values.
uint64_t Next(uint64_t& state) {
    // splitmix64: every seed gives a different, well mixed sequence.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The high 64 bits of a 64 x 64 bit product from four 32 x 32 bit products.
uint64_t MulHighSchoolbook(uint64_t a, uint64_t b) {
    // Splits both operands into 32-bit halves, so each partial product fits in 64 bits without
    // overflow.
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t low = aLow * bLow;
    const uint64_t mid1 = aHigh * bLow;
    const uint64_t mid2 = aLow * bHigh;
    const uint64_t high = aHigh * bHigh;
    // This is the carry out of bit 64 from adding the low product's top half and the middle
    // products' low halves. Example: a = b = 2^32 + 1 makes all four parts 1, carry 0 and the
    // result 1, matching (2^64 + 2^33 + 1) >> 64.
    const uint64_t carry = ((low >> 32) + (mid1 & 0xFFFFFFFF) + (mid2 & 0xFFFFFFFF)) >> 32;
    return high + (mid1 >> 32) + (mid2 >> 32) + carry;
}

// Counts set bits one at a time as the reference for the population-count builtin: 0b1011 gives 3.
int PopCountLoop(uint64_t x) {
    int count = 0;
    for (; x != 0; x >>= 1)
        count += static_cast<int>(x & 1);
    return count;
}

// The value through an opaque step, so the compiler cannot fold the check away.
template <typename T> T Opaque(T value) {
    // The empty asm claims to read and change value in a register, so the compiler must treat the
    // result as unknown.
    asm volatile("" : "+r"(value));
    return value;
}
double OpaqueDouble(double value) {
    // A memory operand does the same for a double.
    asm volatile("" : "+m"(value));
    return value;
}

} // namespace

uint32_t Crc32cSoftware(const uint8_t* data, size_t size, uint32_t crc) {
    // Inverting before and after lets crc carry on from a previous call's result.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<TCheckResult> ArithmeticChecks(uint64_t seed, uint32_t rounds) {
    uint64_t state = seed;
    bool multiply = true, divide = true, bits = true, rotate = true;
    for (uint32_t i = 0; i < rounds; ++i) {
        const uint64_t a = Opaque(Next(state));
        // Setting the low bit makes b odd and so never zero.
        const uint64_t b = Opaque(Next(state)) | 1;
        multiply &= static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64) ==
                    MulHighSchoolbook(a, b);
        multiply &= a * b == static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b);
        // Shifting b right by 0 to 31 gives divisors of many sizes; the shift can still reach 0
        // when b is small, which the guard skips.
        const uint64_t d = Opaque(b >> (a & 31));
        if (d != 0)
            divide &= (a / d) * d + a % d == a && a % d < d;
        bits &= __builtin_popcountll(a) == PopCountLoop(a);
        // k stays in 1..63, so neither shift is by 64, which C++ leaves undefined for a 64-bit
        // value.
        const int k = static_cast<int>(b % 63) + 1;
        const uint64_t rotated = (a << k) | (a >> (64 - k));
        rotate &= ((rotated >> k) | (rotated << (64 - k))) == a;
    }
    bool root = true, quotient = true, series = true, trig = true;
    for (uint32_t i = 1; i <= rounds; ++i) {
        // With 200000 rounds x is a whole number below 265536, so x*x is below 2^53 and exact, and
        // the square root must return x exactly.
        const double x = Opaque(static_cast<double>(i + (seed & 0xFFFF)));
        root &= std::sqrt(OpaqueDouble(x * x)) == x;
        // y is a whole number from 1 to 65521; x*y stays exact at these sizes, so dividing back
        // must return x exactly.
        const double y = static_cast<double>((i * 7919u) % 65521u + 1);
        quotient &= OpaqueDouble(x * y) / y == x;
        const double s = std::sin(OpaqueDouble(x / 97.0));
        const double c = std::cos(OpaqueDouble(x / 97.0));
        // sin^2 + cos^2 may differ from 1 only by rounding, allowed here up to 1e-14.
        trig &= std::fabs(s * s + c * c - 1.0) < 1e-14;
    }
    // 1/1 + 1/4 + 1/9 + ... to n terms: pi^2/6 - 1/n + 1/(2 n^2) - ..., summed from the small end.
    const uint32_t n = std::max<uint32_t>(rounds, 1000);
    double sum = 0;
    // Adding the smallest terms first keeps them from being lost against a large running sum.
    for (uint32_t i = n; i >= 1; --i) {
        const double term = OpaqueDouble(static_cast<double>(i));
        sum += 1.0 / (term * term);
    }
    const double pi = 3.14159265358979323846;
    const double expected = pi * pi / 6 - 1.0 / n + 1.0 / (2.0 * n * n);
    // The allowance covers the next term of the expansion left out of expected, plus room for
    // rounding; n is at least 1000.
    series &= std::fabs(sum - expected) < 1.0 / (3.0 * n * n * n) + 1e-13;

    const uint8_t known[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // Compares the bitwise CRC32C of nine ASCII digits with a fixed expected value, so the
    // software reference is itself checked.
    const bool crc = Crc32cSoftware(known, sizeof known) == 0xE3069283u;
    return {{"Integer multiplication", multiply},
            {"Integer division", divide},
            {"Bit counting", bits},
            {"Bit rotation", rotate},
            {"Square root", root},
            {"Floating-point division", quotient},
            {"Floating-point series", series},
            {"Trigonometry", trig},
            {"Table-free CRC32C", crc}};
}

std::vector<std::string> ProcessorExtensions() {
    for (const std::string& line : modules::SplitLines(modules::ReadText("/proc/cpuinfo"))) {
        // Only the first matching line is used: x86 kernels label it flags, ARM kernels Features.
        // The words are lower-cased one by one, and the list is empty when no line matches.
        if (!modules::StartsWith(line, "flags") && !modules::StartsWith(line, "Features"))
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream words(line.substr(colon + 1));
        std::vector<std::string> extensions;
        for (std::string word; words >> word;) {
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            extensions.push_back(word);
        }
        return extensions;
    }
    return {};
}

std::string ProcessorModel() {
    for (const std::string& line : modules::SplitLines(modules::ReadText("/proc/cpuinfo"))) {
        // Returns the first trimmed value of a "model name" or "Model" line that has a colon, else
        // an empty string.
        if (modules::StartsWith(line, "model name") || modules::StartsWith(line, "Model")) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                return modules::Trim(line.substr(colon + 1));
        }
    }
    return {};
}

uint64_t IntegerKernel(uint64_t seed, uint64_t iterations) {
    uint64_t a = seed | 1, b = seed ^ 0x5851F42D4C957F2Dull;
    for (uint64_t i = 0; i < iterations; ++i) {
        // The trailing numbers count each line's operations; their sum, 8, is
        // kIntegerKernelOperations.
        a = a * 6364136223846793005ull + 1442695040888963407ull; // 2
        b ^= a >> 29;                                            // 2
        b = (b << 7) | (b >> 57);                                // 3
        a += b;                                                  // 1
    }
    return a ^ b;
}

double FloatKernel(double seed, uint64_t iterations) {
    double x = seed, y = 1.0 / (seed + 2.0), z = 0.5;
    for (uint64_t i = 0; i < iterations; ++i) {
        // Four lines of two operations each give 8 per step, the value of kFloatKernelOperations.
        x = x * 0.999999 + y; // 2
        y = y * 1.000001 - z; // 2
        z = z * 0.5 + x;      // 2
        x = x - z * 1e-9;     // 2
    }
    return x + y + z;
}

} // namespace ostero::dorvo
