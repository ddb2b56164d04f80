#pragma once
// The local agent as a user of this computer sees it: whether it runs, whether as the service
// or started by somebody by hand, and whether this user may query it (and, when not, what
// would let him). Read from the service manager and the agent's shared block, without sending
// a command.

#include "support/platform/Platform.h"

#include <string>

namespace ostero::sources {

struct TAgentState {
    platform::TServiceState Service = platform::TServiceState::Unknown; // the unit "VIGANT"
    bool Running = false;      // the agent's block exists: an agent serves this computer
    bool MayQuery = false;     // this user opens the block as the viewer does
    std::string Owner;         // the user the agent runs as
    bool TrustedOwner = false; // root, the service's user or this user: a viewer accepts it
    std::string Group;         // the group whose members may query it (mode 0660)
    bool GroupShared = false;  // the block is open to its group, not to its owner alone
    bool GroupMember = false;  // this process has the group
    bool GroupListed = false;  // the group database lists this user (effective from the next login)
    std::string User;          // this user's name
    std::string Reason;        // why the block could not be opened (for the curious)
};

TAgentState QueryAgentState();

} // namespace ostero::sources
