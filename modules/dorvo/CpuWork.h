#pragma once
// Work for the processor whose answers are known without running it, so that a wrong answer
// shows a fault: the arithmetic every processor has, the instruction set extensions of this
// architecture (checked where the processor has them), and the kernels the benchmark times.

#include <cstdint>
#include <string>
#include <vector>

namespace ostero::dorvo {

struct TCheckResult {
    std::string Name;
    bool Passed = true;
};

// Integer and floating-point arithmetic checked against answers found another way (a product
// against its schoolbook parts, a square root against the square, a series against its sum).
// `seed` varies the operands; `rounds` scales the work.
std::vector<TCheckResult> ArithmeticChecks(uint64_t seed, uint32_t rounds);
// The extensions of this architecture the processor has, each run and checked (vector units,
// CRC32C, population count, fused multiply-add, ...); chosen per architecture in CMake.
std::vector<TCheckResult> InstructionSetChecks(uint64_t seed);
// The extensions the processor reports ("flags" or "Features" of /proc/cpuinfo), lower case.
std::vector<std::string> ProcessorExtensions();
// The processor's name ("model name" of /proc/cpuinfo), empty when it gives none.
std::string ProcessorModel();

// CRC32C (Castagnoli), bit by bit: the reference the instruction is checked against.
uint32_t Crc32cSoftware(const uint8_t* data, size_t size, uint32_t crc = 0);

// Benchmark kernels: `iterations` steps of integer or floating-point work; the answer keeps the
// compiler from dropping the work.
uint64_t IntegerKernel(uint64_t seed, uint64_t iterations);
double FloatKernel(double seed, uint64_t iterations);
// Operations one step of the kernels counts.
inline constexpr uint64_t kIntegerKernelOperations = 8;
inline constexpr uint64_t kFloatKernelOperations = 8;

} // namespace ostero::dorvo
