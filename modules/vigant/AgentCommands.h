#pragma once
// The agent's answer lines; the commands it is sent are read by sources/AgentCommands.h, and its
// lines are written as sources/AnswerLines.h writes them.

#include "sources/AgentCommands.h"
#include "sources/AnswerLines.h"

namespace ostero::vigant {

// The commands themselves are read where the viewer writes them.
using sources::ParseAgentCommand;
using sources::TAgentCommand;
using sources::TCommandKind;

using sources::AnswerLine;
using sources::QuoteField;

} // namespace ostero::vigant
