// The instruction set extensions of x86 processors, each run where the processor has it and
// checked against the same work done without it.

#include "CpuWork.h"

#include <immintrin.h>

#include <cstring>

namespace ostero::dorvo {

namespace {

// Xorshift with shifts 13, 7 and 17. A zero state stays zero forever, which is why every caller
// starts from seed | 1.
uint64_t Next(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

bool Sse2Check(uint64_t seed) {
    uint64_t state = seed | 1;
    bool ok = true;
    for (int round = 0; round < 4096; ++round) {
        // alignas(16) is needed because _mm_load_si128 and _mm_store_si128 require 16-byte aligned
        // addresses.
        alignas(16) uint32_t a[4], b[4], sum[4];
        alignas(16) uint64_t product[2];
        for (int i = 0; i < 4; ++i) {
            a[i] = static_cast<uint32_t>(Next(state));
            b[i] = static_cast<uint32_t>(Next(state));
        }
        const __m128i va = _mm_load_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i vb = _mm_load_si128(reinterpret_cast<const __m128i*>(b));
        _mm_store_si128(reinterpret_cast<__m128i*>(sum), _mm_add_epi32(va, vb));
        // _mm_mul_epu32 multiplies only lanes 0 and 2 into full 64-bit products, which is why the
        // check below compares just those two.
        _mm_store_si128(reinterpret_cast<__m128i*>(product), _mm_mul_epu32(va, vb));
        for (int i = 0; i < 4; ++i)
            ok &= sum[i] == a[i] + b[i];
        ok &= product[0] == uint64_t{a[0]} * b[0] && product[1] == uint64_t{a[2]} * b[2];
    }
    return ok;
}

__attribute__((target("sse4.2"))) bool Crc32cCheck(uint64_t seed) {
    const uint8_t known[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    uint32_t crc = ~0u;
    for (const uint8_t byte : known)
        crc = _mm_crc32_u8(crc, byte);
    // 0xE3069283 is the standard CRC-32C check value for the string "123456789"; the register
    // starts at all ones and is inverted at the end.
    bool ok = ~crc == 0xE3069283u;
    uint64_t state = seed | 1;
    uint8_t buffer[1024];
    for (int round = 0; round < 64; ++round) {
        for (size_t i = 0; i < sizeof buffer; i += 8) {
            const uint64_t word = Next(state);
            std::memcpy(buffer + i, &word, 8);
        }
        // The 64-bit instruction keeps its result in the low 32 bits, so starting from ~0u and
        // truncating after inverting gives the same CRC as the byte form.
        uint64_t hardware = ~0u;
        for (size_t i = 0; i < sizeof buffer; i += 8) {
            uint64_t word;
            std::memcpy(&word, buffer + i, 8);
            hardware = _mm_crc32_u64(hardware, word);
        }
        ok &= static_cast<uint32_t>(~hardware) == Crc32cSoftware(buffer, sizeof buffer);
    }
    return ok;
}

__attribute__((target("popcnt"))) bool PopcntCheck(uint64_t seed) {
    uint64_t state = seed | 1;
    bool ok = true;
    for (int round = 0; round < 4096; ++round) {
        uint64_t x = Next(state);
        // The empty asm hides x's value from the optimizer, so both counts are computed at run
        // time from the same register.
        asm volatile("" : "+r"(x));
        // The loop clears the lowest set bit on each step: 0b1011 becomes 0b1010, then 0b1000,
        // then 0, which is three steps.
        int slow = 0;
        for (uint64_t y = x; y != 0; y &= y - 1)
            ++slow;
        ok &= static_cast<int>(_mm_popcnt_u64(x)) == slow;
    }
    return ok;
}

__attribute__((target("avx"))) bool AvxCheck(uint64_t seed) {
    uint64_t state = seed | 1;
    bool ok = true;
    for (int round = 0; round < 4096; ++round) {
        alignas(32) double a[4], b[4], out[4];
        for (int i = 0; i < 4; ++i) {
            // a is below 2^24 and b lies in 1..2^20, so a*b stays under 2^44. That is exact in a
            // double's 53-bit mantissa, and dividing by b must give a back exactly.
            a[i] = static_cast<double>(Next(state) >> 40);
            b[i] = static_cast<double>((Next(state) >> 44) + 1);
        }
        const __m256d va = _mm256_load_pd(a), vb = _mm256_load_pd(b);
        _mm256_store_pd(out, _mm256_div_pd(_mm256_mul_pd(va, vb), vb));
        for (int i = 0; i < 4; ++i)
            ok &= out[i] == a[i];
    }
    return ok;
}

__attribute__((target("avx2"))) bool Avx2Check(uint64_t seed) {
    uint64_t state = seed | 1;
    bool ok = true;
    for (int round = 0; round < 4096; ++round) {
        alignas(32) uint32_t a[8], b[8], out[8];
        for (int i = 0; i < 8; ++i) {
            a[i] = static_cast<uint32_t>(Next(state));
            b[i] = static_cast<uint32_t>(Next(state));
        }
        const __m256i va = _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
        const __m256i vb = _mm256_load_si256(reinterpret_cast<const __m256i*>(b));
        // _mm256_mullo_epi32 keeps the low 32 bits of each product, matching the wrapping uint32_t
        // multiply below.
        _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm256_mullo_epi32(va, vb));
        for (int i = 0; i < 8; ++i)
            ok &= out[i] == a[i] * b[i];
    }
    return ok;
}

__attribute__((target("fma"))) bool FmaCheck() {
    // (1 + 2^-30)(1 - 2^-30) - 1 = -2^-60 exactly; only a single rounding keeps it.
    volatile double small = 1.0 / (1 << 30);
    // small is volatile so the compiler cannot fold the computation at build time; a separate
    // multiply and add would round 1 - 2^-60 to 1.0 and yield 0.
    const __m128d a = _mm_set1_pd(1.0 + small);
    const __m128d b = _mm_set1_pd(1.0 - small);
    const __m128d c = _mm_set1_pd(-1.0);
    double out[2];
    _mm_storeu_pd(out, _mm_fmadd_pd(a, b, c));
    const double expected = -(small * small);
    return out[0] == expected && out[1] == expected;
}

} // namespace

std::vector<TCheckResult> InstructionSetChecks(uint64_t seed) {
    __builtin_cpu_init();
    std::vector<TCheckResult> checks;
    // SSE2 runs unconditionally as part of the x86-64 baseline. Every other check runs only when
    // the processor reports it, since its code uses instructions that fault elsewhere, and an
    // absent extension leaves no entry.
    checks.push_back({"SSE2 vector arithmetic", Sse2Check(seed)});
    if (__builtin_cpu_supports("sse4.2"))
        checks.push_back({"SSE4.2 CRC32C", Crc32cCheck(seed)});
    if (__builtin_cpu_supports("popcnt"))
        checks.push_back({"POPCNT", PopcntCheck(seed)});
    if (__builtin_cpu_supports("avx"))
        checks.push_back({"AVX floating point", AvxCheck(seed)});
    if (__builtin_cpu_supports("avx2"))
        checks.push_back({"AVX2 integer", Avx2Check(seed)});
    if (__builtin_cpu_supports("fma"))
        checks.push_back({"FMA", FmaCheck()});
    return checks;
}

} // namespace ostero::dorvo
