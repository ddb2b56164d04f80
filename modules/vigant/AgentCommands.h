#pragma once
// The agent's answer lines; the commands it is sent are read by sources/AgentCommands.h.

#include "sources/AgentCommands.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ostero::vigant {

// The commands themselves are read where the viewer writes them.
using sources::ParseAgentCommand;
using sources::TAgentCommand;
using sources::TCommandKind;

// One field of an answer line: quoted (with doubled quotes) when it holds ";", a quote or a
// line break, so that the viewer's field splitting gives it back unchanged. Two things that
// splitting cannot give back are changed: a line break becomes a blank, and a quote directly
// before ";" becomes an apostrophe.
std::string QuoteField(std::string_view field);
// Fields joined with ";".
std::string AnswerLine(std::initializer_list<std::string_view> fields);

} // namespace ostero::vigant
