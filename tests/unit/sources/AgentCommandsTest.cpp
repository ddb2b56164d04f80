// The commands the viewer writes are read back by the agent's parser as the same command.
#include "sources/AgentCommands.h"

#include <gtest/gtest.h>

#include <array>

using namespace ostero::sources;

namespace {

// One command: the text its Format function returned, the exact wire text it must equal, and what
// ParseAgentCommand must read back from it.
struct TRoundTrip {
    const char* Name;
    std::string Command;
    // Compared directly with Command, so a change in spacing or case in any formatter fails here.
    const char* Text; // exact text on the wire
    TCommandKind Kind;
    std::string Argument;
    // Numeric fields in their order on the wire; fields a command does not use are expected to
    // read as 0.
    std::array<int32_t, 3> Args;
};

class AgentCommandRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// Two checks in one. First the writer's output is compared with the expected wire text. Then the
// parser's kind, text argument and all three numbers are compared with what the writer was given.
TEST_P(AgentCommandRoundTrip, IsReadBackAsWritten) {
    const TRoundTrip& c = GetParam();
    EXPECT_EQ(c.Command, c.Text);
    const TAgentCommand parsed = ParseAgentCommand(c.Command);
    EXPECT_EQ(parsed.Kind, c.Kind);
    EXPECT_EQ(parsed.Text, c.Argument);
    EXPECT_EQ(parsed.Args[0], c.Args[0]);
    EXPECT_EQ(parsed.Args[1], c.Args[1]);
    EXPECT_EQ(parsed.Args[2], c.Args[2]);
}

// The rows fix the wire form: the keyword, then ':' and fields separated by ';', with a bool
// written as 0 or 1. Several commands have no ':' at all. Overview ends in ':' with nothing after
// it. ENUMVIGANT writes 1;2 from a Format call that takes no arguments. The AUTHENTICATE password
// is taken whole, so a ';' inside it is not a separator.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, AgentCommandRoundTrip,
    ::testing::Values(
        TRoundTrip{"InitializeHardware",
                   FormatInitializeDll("DevSurvey.dll"),
                   "InitializeDLL:DevSurvey.dll",
                   TCommandKind::InitializeDll,
                   "DevSurvey.dll",
                   {0, 0, 0}},
        TRoundTrip{"RootEntry",
                   FormatEnumRootInfos(1, 126, false),
                   "ENUMROOTINFOS:1;126;0",
                   TCommandKind::EnumRootInfos,
                   "",
                   {1, 126, 0}},
        TRoundTrip{"RootEntryDebug",
                   FormatEnumRootInfos(0, 0, true),
                   "ENUMROOTINFOS:0;0;1",
                   TCommandKind::EnumRootInfos,
                   "",
                   {0, 0, 1}},
        TRoundTrip{"SubLine",
                   FormatEnumSubInfos(2, 17, 4095),
                   "ENUMSUBINFOS:2;17;4095",
                   TCommandKind::EnumSubInfos,
                   "",
                   {2, 17, 4095}},
        TRoundTrip{"SubLinesFrom",
                   FormatEnumSubInfoLines(2, 17, 4095),
                   "ENUMSUBINFOLINES:2;17;4095",
                   TCommandKind::EnumSubInfoLines,
                   "",
                   {2, 17, 4095}},
        TRoundTrip{"Release",
                   FormatDestroyDll(1),
                   "DESTROYDLL:1",
                   TCommandKind::DestroyDll,
                   "",
                   {1, 0, 0}},
        TRoundTrip{
            "Overview", FormatOverview(), "Overview:", TCommandKind::Overview, "", {0, 0, 0}},
        TRoundTrip{"Sensors",
                   FormatEnumVigant(),
                   "ENUMVIGANT:1;2",
                   TCommandKind::EnumVigant,
                   "",
                   {1, 2, 0}},
        TRoundTrip{"Language",
                   FormatSetLanguage("DE"),
                   "SetLanguage:DE",
                   TCommandKind::SetLanguage,
                   "DE",
                   {0, 0, 0}},
        TRoundTrip{"ComputerName",
                   FormatGetComputerName(),
                   "GetComputerName",
                   TCommandKind::GetComputerName,
                   "",
                   {0, 0, 0}},
        TRoundTrip{"EmptyPassword",
                   FormatAuthenticate(""),
                   "AUTHENTICATE:",
                   TCommandKind::Authenticate,
                   "",
                   {0, 0, 0}},
        TRoundTrip{"PasswordWithSeparator",
                   FormatAuthenticate("a;b"),
                   "AUTHENTICATE:a;b",
                   TCommandKind::Authenticate,
                   "a;b",
                   {0, 0, 0}},
        TRoundTrip{"Reboot", FormatReboot(), "Reboot", TCommandKind::Reboot, "", {0, 0, 0}},
        TRoundTrip{"Shutdown", FormatShutdown(), "Shutdown", TCommandKind::Shutdown, "", {0, 0, 0}},
        TRoundTrip{"EnableRemoteDesktop",
                   FormatEnableRemoteDesktop(),
                   "EnableRemoteDesktop",
                   TCommandKind::EnableRemoteDesktop,
                   "",
                   {0, 0, 0}}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.Name); });

// What the writer refuses to need: a module or language must be named on the reading side.
TEST(AgentCommands, ACommandWithoutItsNamedArgumentIsMalformed) {
    // An empty module or language name is written without complaint but read back as Malformed.
    // This differs from an empty password, which the round-trip table reads as a valid
    // Authenticate.
    EXPECT_EQ(ParseAgentCommand(FormatInitializeDll("")).Kind, TCommandKind::Malformed);
    EXPECT_EQ(ParseAgentCommand(FormatSetLanguage("")).Kind, TCommandKind::Malformed);
}

} // namespace
