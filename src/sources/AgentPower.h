#pragma once
// "Reboot" and "Shutdown" to the local agent. The shared block cannot tell the agent who wrote
// a command, so these two go to the agent's power socket (kAgentPowerSocketName, an abstract
// Unix socket), where the kernel tells it: the agent has its configured command run for root
// only and says why not to anybody else.

#include <cstdint>
#include <string>

namespace ostero::sources {

// 0 = done; kQueryHostMessage with the agent's reason in `answer`; kQueryAgentError when no
// agent of this computer serves the socket (or one that does not serve the shared block took
// its name); kQueryAgentTimeout when it did not answer within `timeoutMs`.
uint32_t LocalAgentPowerCommand(bool restart, int timeoutMs, std::string& answer);

} // namespace ostero::sources
