#pragma once
// What the running systemd says about its units, over the system bus: the state of each unit
// file in its own words and the run state of each loaded unit.

#include <map>
#include <optional>
#include <string>

namespace ostero::modules {

struct TUnitRunState {
    std::string Active; // "active", "failed", "inactive", "activating", ...
    std::string Sub;    // "running", "exited", "dead", ...
    std::string Description;
};

struct TSystemdAnswers {
    std::map<std::string, std::string> FileStates; // "ssh.service" -> "enabled"
    std::map<std::string, TUnitRunState> Units;    // "ssh.service" -> active (running)
};

// Nothing when the system bus or systemd does not answer within a few seconds.
std::optional<TSystemdAnswers> AskSystemd();

} // namespace ostero::modules
