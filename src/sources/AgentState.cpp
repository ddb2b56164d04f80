/*
 * Fills a TAgentState from the service manager's state of the agent unit and from the agent shared
 * block's description. Only when that block exists does it try to open the block, keeping any
 * failure text in Reason.
 */
#include "sources/AgentState.h"

#include "sources/AgentChannel.h"
#include "sources/AgentProtocol.h"
#include "support/platform/Ipc.h"

namespace ostero::sources {

TAgentState QueryAgentState() {
    TAgentState state;
    state.Service = platform::Platform().ServiceState(kAgentServiceName);
    const platform::TServedObjectInfo block = platform::DescribeSharedBlock(kAgentBlockName);
    state.Running = block.Exists;
    state.Owner = block.Owner;
    state.TrustedOwner = block.Trusted;
    state.Group = block.Group;
    // 0060 are the group read and write bits, and both must be set: mode 0640 counts as not
    // shared, 0660 as shared.
    state.GroupShared = (block.Mode & 0060) == 0060;
    state.GroupMember = block.GroupMember;
    state.GroupListed = block.GroupListed;
    state.User = block.Self;
    if (state.Running)
        state.MayQuery =
            platform::OpenSharedBlock(kAgentBlockName, kAgentBlockSize, &state.Reason) != nullptr;
    return state;
}

} // namespace ostero::sources
