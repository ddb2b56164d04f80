/*
 * Checks the out-of-band helpers against fixed expectations: power-state text and the powered-on
 * rule for each protocol, parsing of a key=value power-state reply, Wake-on-LAN MAC formatting,
 * remote-control command numbers per protocol, and how a TOutOfBand built with a nonexistent path
 * answers queries. The IPMI state cases run as one parameterised suite over a table of rows, while
 * the other checks are plain tests.
 */
#include "sources/OutOfBand.h"
#include "sources/AgentChannel.h"

#include <gtest/gtest.h>

using ostero::sources::TOobProtocol;
namespace sources = ostero::sources;

namespace {

// One table row: the raw state number, the text expected for IPMI, and whether IPMI should count
// that state as powered on.
struct TStateText {
    int State;
    const char* Ipmi;
    bool IpmiOn;
};

class IpmiPowerStates : public ::testing::TestWithParam<TStateText> {};

TEST_P(IpmiPowerStates, TextAndPoweredOnRule) {
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::Ipmi, GetParam().State), GetParam().Ipmi);
    EXPECT_EQ(sources::PoweredOn(TOobProtocol::Ipmi, GetParam().State), GetParam().IpmiOn);
}

// Only states 5, 6, 7, 10 and 33 are off here; unlisted states such as 11 and 42 get empty text
// yet count as on. The name generator labels each case by its state, e.g. State42.
INSTANTIATE_TEST_SUITE_P(
    Acpi, IpmiPowerStates,
    ::testing::Values(
        TStateText{0, "S0: working", true}, TStateText{1, "S1: clock stopped, context ok", true},
        TStateText{2, "S2: clock stopped, context lost", true},
        TStateText{3, "S3: suspend-to-RAM", true}, TStateText{4, "S4: suspend-to-Disk", true},
        TStateText{5, "S5: soft off", false},
        TStateText{6, "S4/S5: soft off, either S4 or S5", false},
        TStateText{7, "G3: mechanical off", false}, TStateText{8, "S1-S3: sleeping", true},
        TStateText{9, "S1-S4: sleeping", true}, TStateText{10, "soft off by override", false},
        TStateText{32, "legacy on", true}, TStateText{33, "legacy soft-off", false},
        TStateText{11, "", true}, TStateText{42, "", true}),
    [](const auto& info) { return "State" + std::to_string(info.param.State); });

// Unlike IPMI, an unknown IAmt state such as 2 gives empty text, and every state but 0, including
// -1 and 32, counts as off.
TEST(IamtPowerStates, TextsAndOnlyStateZeroIsOn) {
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::IAmt, 0), "Power On");
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::IAmt, 3), "StandBy");
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::IAmt, 4), "Hibernate");
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::IAmt, 5), "Power Off");
    EXPECT_EQ(sources::PowerStateText(TOobProtocol::IAmt, 2), "");
    EXPECT_TRUE(sources::PoweredOn(TOobProtocol::IAmt, 0));
    for (const int state : {-1, 3, 4, 5, 32})
        EXPECT_FALSE(sources::PoweredOn(TOobProtocol::IAmt, state)) << state;
}

// A value is returned only if Status=0 appears, in either order, with LF or CRLF and spaces around
// '='; a missing status, a non-numeric or overflowing value, or empty input all yield -1.
TEST(PowerStateText, ReadOnlyWithStatusZero) {
    EXPECT_EQ(sources::ParsePowerState("Status=0\r\nSystemPowerState=5\r\n"), 5);
    EXPECT_EQ(sources::ParsePowerState("SystemPowerState = 33\nStatus = 0"), 33);
    EXPECT_EQ(sources::ParsePowerState("Status=1\r\nSystemPowerState=5"), -1);
    EXPECT_EQ(sources::ParsePowerState("SystemPowerState=5"), -1);
    EXPECT_EQ(sources::ParsePowerState("Status=0\r\nSystemPowerState=five"), -1);
    EXPECT_EQ(sources::ParsePowerState("Status=0\r\nSystemPowerState=99999999999"), -1);
    EXPECT_EQ(sources::ParsePowerState(""), -1);
}

// Dashes are dropped and lowercase hex is upper-cased, so already-normalised text passes through
// unchanged.
TEST(WakeOnLan, MacTextIsUpperCaseWithoutDashes) {
    EXPECT_EQ(sources::WolMacText("00-1a-2b-3c-4d-5e"), "001A2B3C4D5E");
    EXPECT_EQ(sources::WolMacText("001A2B3C4D5E"), "001A2B3C4D5E");
}

// IPMI has no reset (-1) and numbers its commands 0 to 2, while IAmt uses 16 to 19.
TEST(RemoteControl, CommandNumbersPerProtocol) {
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::IAmt, sources::pcReset), 16);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::IAmt, sources::pcPowerUp), 17);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::IAmt, sources::pcPowerDown), 18);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::IAmt, sources::pcPowerCycle), 19);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::Ipmi, sources::pcReset), -1);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::Ipmi, sources::pcPowerUp), 1);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::Ipmi, sources::pcPowerDown), 0);
    EXPECT_EQ(sources::RemoteControlNumber(TOobProtocol::Ipmi, sources::pcPowerCycle), 2);
}

// The stale entry must be cleared even on failure, and PowerState stays -1 because no query
// succeeded.
TEST(OutOfBandWithoutLibrary, ListsAnswerNotLoadedAndPingsTheMissingLibrary) {
    sources::TOutOfBand oob("/nonexistent/");
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(oob.RootInfos(TOobProtocol::Ipmi, "h", "u", "p", lines), sources::kQueryNoLibrary);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(oob.QueryPowerState(TOobProtocol::IAmt, "h", "u", "p"), sources::kQueryNoLibrary);
    EXPECT_EQ(oob.PowerState(), -1);
}

} // namespace
