// Processors of other architectures: the arithmetic checks cover them; no extension is run.

#include "CpuWork.h"

namespace ostero::dorvo {

std::vector<TCheckResult> InstructionSetChecks(uint64_t) {
    return {};
}

} // namespace ostero::dorvo
