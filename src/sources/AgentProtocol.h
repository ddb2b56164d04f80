#pragma once
// What the viewer and the agent share about the local channel: the object names, the block
// size and the framing of an answer.

#include <cstddef>
#include <string>
#include <string_view>

namespace ostero::sources {

inline constexpr const char* kAgentBlockName = "VigantSpecific_Object";
inline constexpr const char* kAgentExecEventName = "VigantGuiSpecificExec";
inline constexpr const char* kAgentDoneEventName = "VigantSpecificDone";
inline constexpr const char* kQueryLockName = "VigantWork";
// The local agent's socket for "Reboot" and "Shutdown": unlike the shared block it tells the
// agent who asks (an abstract Unix socket of this name, as IpcObjectName spells it).
inline constexpr const char* kAgentPowerSocketName = "VigantPower";
inline constexpr size_t kAgentBlockSize = 65536;

inline constexpr std::string_view kAnswerPrefix = "ANSWER:";
inline constexpr char kAnswerEnd = '\x01';

// The longest answer text the agent gives: what fits the block with its framing and zero.
// The remote channel cuts there too, so that both channels give the same answers.
inline constexpr size_t kMaxAgentAnswer = kAgentBlockSize - kAnswerPrefix.size() - 2;

// The block text of an answer, cut so that it fits the block with its terminating zero.
inline std::string FrameAnswer(std::string_view answer) {
    std::string framed(kAnswerPrefix);
    framed.append(answer.substr(0, kMaxAgentAnswer));
    framed.push_back(kAnswerEnd);
    return framed;
}

} // namespace ostero::sources
