#pragma once
// What an agent started by a test leaves in the test's IPC namespace when it is killed.

#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

namespace ostero::testing {

inline void RemoveAgentObjects() {
    platform::RemoveSharedBlock(sources::kAgentBlockName);
    platform::RemoveProcessLock(sources::kQueryLockName);
    platform::RemoveNamedEvent(sources::kAgentExecEventName);
    platform::RemoveNamedEvent(sources::kAgentDoneEventName);
}

} // namespace ostero::testing
