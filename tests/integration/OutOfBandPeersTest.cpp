// The out-of-band operations through the staged Tav_Rem.so against real peers started here:
// ipmi_sim, snmpd, the WS-Management responder, and a Wake-on-LAN listener in a network
// namespace of the test's own. Nothing leaves the machine.

#include "sources/AgentChannel.h"
#include "sources/OutOfBand.h"

#include "NetworkNamespaces.h"
#include "OobPeers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <array>

using ostero::sources::TOobProtocol;
using ostero::sources::TOutOfBand;
namespace sources = ostero::sources;
namespace testing_ = ostero::testing;

namespace {

// Only whole lines count; a line that merely contains `wanted` does not.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line == wanted; });
}

class OutOfBandPeers : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the folder apart from parallel runs and from other
        // tests. It is removed first so that leftovers from an earlier run cannot leak in.
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-oob-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder_);
        std::filesystem::create_directories(Folder_);
        // The library's settings of the test: short waits for the peers that stay silent.
        Settings("[IPMI]\nTimeout=1500\n[SNMP]\nCommunity=ostero18\nTimeout=500\nRetries=0\n"
                 "[iAMT]\nTimeout=3000\n");
    }
    void TearDown() override {
        ::unsetenv("TAVERIC_REMOTE_CONFIG");
        std::filesystem::remove_all(Folder_);
    }
    // Writing the file and then pointing TAVERIC_REMOTE_CONFIG at it, with overwrite 1, lets a
    // test replace its settings mid-test.
    void Settings(const std::string& text) {
        testing_::WriteFile(Folder_ / "Tav_Rem.ini", text);
        ::setenv("TAVERIC_REMOTE_CONFIG", (Folder_ / "Tav_Rem.ini").c_str(), 1);
    }
    std::string LibraryFolder() const {
        const char* dir = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
        // When the variable is unset the folder is just "/"; the trailing slash is appended in
        // both cases.
        return std::string(dir ? dir : "") + "/";
    }
    std::filesystem::path Folder_;
};

TEST_F(OutOfBandPeers, IpmiListsTellsAndControlsTheSimulatedController) {
    if (!testing_::TIpmiSimulator::Installed())
        GTEST_SKIP() << "ipmi_sim is not installed (Debian package openipmi, "
                        "scripts/install-deps.sh --tests)";
    testing_::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(3)) << bmc.Log();
    TOutOfBand oob(LibraryFolder());
    // The ping must succeed before any query, so a simulator that did not come up fails here and
    // not in the list checks.
    ASSERT_EQ(oob.IpmiPing(bmc.Host()), sources::kQueryOk);

    std::vector<std::string> lines;
    // No root list yet: the invalid-parameter error, not a protocol code.
    EXPECT_EQ(oob.SubInfos(TOobProtocol::Ipmi, 0, bmc.Host(), "admin", "s3cret", lines),
              sources::kErrorNoSession);
    ASSERT_EQ(oob.RootInfos(TOobProtocol::Ipmi, bmc.Host(), "admin", "s3cret", lines),
              sources::kQueryOk);
    // The positions in this list are the indices SubInfos takes below: 1 chassis status, 2
    // sensors, 3 FRU inventory and 4 system event log.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"13;0;BMC information;Reading the controller's identity",
                                        "82;2;Chassis status;Reading the chassis status",
                                        "66;2;Sensors;Reading the sensors",
                                        "71;0;FRU inventory;Reading the FRU inventory",
                                        "16;1;System event log;Reading the system event log"}));
    // A successful root list leaves a session id above zero.
    EXPECT_GT(oob.SessionId(TOobProtocol::Ipmi), 0);

    ASSERT_EQ(oob.SubInfos(TOobProtocol::Ipmi, 2, bmc.Host(), "admin", "s3cret", lines),
              sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "1;66;Temperature;;")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Contains(lines, "10;66;Temp 1;;30.00 C"));
    EXPECT_TRUE(Contains(lines, "10;66;Temp 3;;32.00 C"));
    EXPECT_TRUE(Contains(lines, "11;66;Upper critical;;90.00 C"));
    EXPECT_TRUE(Contains(lines, "11;66;Lower critical;;5.00 C"));

    // Sub lists may be requested in any order once the root list exists.
    ASSERT_EQ(oob.SubInfos(TOobProtocol::Ipmi, 3, bmc.Host(), "admin", "s3cret", lines),
              sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "10;71;Serial number;;BRD-123")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Contains(lines, "10;71;Product;;Server 9"));
    ASSERT_EQ(oob.SubInfos(TOobProtocol::Ipmi, 1, bmc.Host(), "admin", "s3cret", lines),
              sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "10;82;System power;;on"));
    ASSERT_EQ(oob.SubInfos(TOobProtocol::Ipmi, 4, bmc.Host(), "admin", "s3cret", lines),
              sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "10;16;Entries;;1")) << ::testing::PrintToString(lines);

    // Power: on, then the chassis is powered down by the command and reads "soft off".
    ASSERT_EQ(oob.QueryPowerState(TOobProtocol::Ipmi, bmc.Host(), "admin", "s3cret"),
              sources::kQueryOk);
    // PowerState is 0 while the chassis is on. RemoteControlNumber turns the generic power-down
    // command into IPMI's number, and afterwards the simulator reports power "0" and the library
    // reads 5, which PoweredOn takes as off.
    EXPECT_EQ(oob.PowerState(), 0);
    ASSERT_EQ(
        oob.RemoteControl(TOobProtocol::Ipmi, bmc.Host(), "admin", "s3cret",
                          sources::RemoteControlNumber(TOobProtocol::Ipmi, sources::pcPowerDown)),
        sources::kQueryOk);
    EXPECT_EQ(bmc.Power(), "0");
    ASSERT_EQ(oob.QueryPowerState(TOobProtocol::Ipmi, bmc.Host(), "admin", "s3cret"),
              sources::kQueryOk);
    EXPECT_EQ(oob.PowerState(), 5);
    EXPECT_FALSE(sources::PoweredOn(TOobProtocol::Ipmi, oob.PowerState()));

    // Released: the session id is forgotten, and sub lists need a new root list.
    oob.IpmiReleaseSession();
    // After release the session id is back to 0.
    EXPECT_EQ(oob.SessionId(TOobProtocol::Ipmi), 0);
}

TEST_F(OutOfBandPeers, IpmiRejectedPasswordAndSilentHost) {
    if (!testing_::TIpmiSimulator::Installed())
        GTEST_SKIP() << "ipmi_sim is not installed (Debian package openipmi)";
    testing_::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(1)) << bmc.Log();
    TOutOfBand oob(LibraryFolder());
    ASSERT_EQ(oob.IpmiPing(bmc.Host()), sources::kQueryOk);
    std::vector<std::string> lines;
    // A rejected password gives the IPMI authentication code and leaves the list empty. A failed
    // power query leaves PowerState at -1.
    EXPECT_EQ(oob.RootInfos(TOobProtocol::Ipmi, bmc.Host(), "admin", "wrong", lines),
              sources::kQueryIpmiAuth);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(oob.QueryPowerState(TOobProtocol::Ipmi, bmc.Host(), "admin", "wrong"),
              sources::kQueryIpmiAuth);
    EXPECT_EQ(oob.PowerState(), -1);
    // A port where nobody answers.
    const std::string silent =
        "127.0.0.1:" + std::to_string(testing_::FreeLoopbackPort(SOCK_DGRAM));
    EXPECT_EQ(oob.IpmiPing(silent), sources::kQueryIpmiFailed);
    // Every failure code must come with a non-empty text from the library.
    EXPECT_FALSE(sources::QueryErrorText(sources::kQueryIpmiFailed, LibraryFolder()).empty());
}

// Every list opens a session of its own. A controller that needs FreeIPMI's open-session
// workaround (OpenIPMI's does) must not be left with a half-opened session by each of them:
// it has room for a few only and then answers "BMC busy".
TEST_F(OutOfBandPeers, IpmiSessionsInARowLeaveTheControllerServing) {
    if (!testing_::TIpmiSimulator::Installed())
        GTEST_SKIP() << "ipmi_sim is not installed (Debian package openipmi)";
    testing_::TIpmiSimulator bmc(Folder_ / "bmc", "admin", "s3cret");
    ASSERT_TRUE(bmc.Start(1)) << bmc.Log();
    TOutOfBand oob(LibraryFolder());
    ASSERT_EQ(oob.IpmiPing(bmc.Host()), sources::kQueryOk);
    std::vector<std::string> lines;
    // One hundred open-and-release rounds must all succeed. The first failure stops the test and
    // reports its round and the library's IPMI error text.
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(oob.RootInfos(TOobProtocol::Ipmi, bmc.Host(), "admin", "s3cret", lines),
                  sources::kQueryOk)
            << "round " << round << ": "
            << sources::QueryErrorText(sources::kQueryIpmiFailed, LibraryFolder());
        oob.ReleaseSession(TOobProtocol::Ipmi);
    }
}

TEST_F(OutOfBandPeers, SnmpListsTheAgentsSystemAndTables) {
    if (!testing_::TSnmpAgent::Installed())
        GTEST_SKIP() << "snmpd is not installed (Debian package snmpd, "
                        "scripts/install-deps.sh --tests)";
    testing_::TSnmpAgent agent(Folder_ / "snmp", "ostero18");
    ASSERT_TRUE(agent.Start());
    TOutOfBand oob(LibraryFolder());
    ASSERT_EQ(oob.SnmpPing(agent.Host()), sources::kQueryOk);
    std::vector<std::string> lines;
    // SNMP takes no user or password; the community comes from the settings file.
    EXPECT_EQ(oob.SubInfos(TOobProtocol::Snmp, 0, agent.Host(), {}, {}, lines),
              sources::kErrorNoSession);
    ASSERT_EQ(oob.RootInfos(TOobProtocol::Snmp, agent.Host(), {}, {}, lines), sources::kQueryOk);
    // At least two roots, with System at index 0 and Interfaces at 1, which the SubInfos calls
    // below use.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "70;0;System;Reading the system group");
    EXPECT_EQ(lines[1], "23;1;Interfaces;Reading the interfaces");
    ASSERT_EQ(oob.SubInfos(TOobProtocol::Snmp, 0, agent.Host(), {}, {}, lines), sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "10;70;Location;;Test rack 7")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Contains(lines, "10;70;Name;;ostero-snmp"));
    ASSERT_EQ(oob.SubInfos(TOobProtocol::Snmp, 1, agent.Host(), {}, {}, lines), sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "1;23;lo;;")) << ::testing::PrintToString(lines);

    // A wrong community is dropped by the agent: no answer, the SNMP failure with its text.
    Settings("[SNMP]\nCommunity=guess\nTimeout=300\nRetries=0\n");
    EXPECT_EQ(oob.SnmpPing(agent.Host()), sources::kQuerySnmpFailed);
    EXPECT_NE(
        sources::QueryErrorText(sources::kQuerySnmpFailed, LibraryFolder()).find("did not answer"),
        std::string::npos);
}

TEST_F(OutOfBandPeers, IamtInventoryPowerAndCommandsThroughWsman) {
    testing_::TWsmanResponder amt(Folder_ / "amt", "admin", "P@ssw0rd");
    // The responder accepts these credentials; "wrong" below must be refused.
    ASSERT_TRUE(amt.Start(2));
    TOutOfBand oob(LibraryFolder());
    ASSERT_EQ(oob.IamtPing(amt.Host()), sources::kQueryOk);
    std::vector<std::string> lines;
    EXPECT_EQ(oob.RootInfos(TOobProtocol::IAmt, amt.Host(), "admin", "wrong", lines),
              sources::kQueryIamtAuth);
    ASSERT_EQ(oob.RootInfos(TOobProtocol::IAmt, amt.Host(), "admin", "P@ssw0rd", lines),
              sources::kQueryOk);
    // Six roots, with Memory at index 5 for the sub list below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], "12;0;Memory;Reading the memory modules");
    ASSERT_EQ(oob.SubInfos(TOobProtocol::IAmt, 5, amt.Host(), "admin", "P@ssw0rd", lines),
              sources::kQueryOk);
    EXPECT_TRUE(Contains(lines, "1;12;DIMM 1;;")) << ::testing::PrintToString(lines);
    // WS-Management answers are XML, so these values check that "&" and "<" ">" come back decoded.
    EXPECT_TRUE(Contains(lines, "10;12;Manufacturer;;Acme & Sons"));
    EXPECT_TRUE(Contains(lines, "10;12;SerialNumber;;SN<1>"));

    ASSERT_EQ(oob.QueryPowerState(TOobProtocol::IAmt, amt.Host(), "admin", "P@ssw0rd"),
              sources::kQueryOk);
    EXPECT_EQ(oob.PowerState(), 0);
    // A raw command number with a wrong password must be refused before any command reaches the
    // responder.
    EXPECT_EQ(oob.RemoteControl(TOobProtocol::IAmt, amt.Host(), "admin", "wrong", 16),
              sources::kQueryIamtAuth);
    for (const sources::TPowerCommand command :
         {sources::pcReset, sources::pcPowerDown, sources::pcPowerUp, sources::pcPowerCycle})
        ASSERT_EQ(oob.RemoteControl(TOobProtocol::IAmt, amt.Host(), "admin", "P@ssw0rd",
                                    sources::RemoteControlNumber(TOobProtocol::IAmt, command)),
                  sources::kQueryOk);
    // Reset, power down, power up, power cycle as CIM power states.
    EXPECT_EQ(amt.Requests(), "10\n8\n2\n5\n");
}

// The CIM power states of the controller as the iAMT states of the viewer.
struct TCimState {
    // Name is used only as the suffix of the generated test name. Cim is the state the responder
    // reports when started, and Viewer is the PowerState expected for it.
    const char* Name;
    int Cim;
    int Viewer;
};
// The parameterized fixture inherits the folder and settings that OutOfBandPeers prepares for each
// test.
class IamtPowerStates : public OutOfBandPeers, public ::testing::WithParamInterface<TCimState> {};

TEST_P(IamtPowerStates, MapToTheViewersStates) {
    testing_::TWsmanResponder amt(Folder_ / "amt", "admin", "pw");
    ASSERT_TRUE(amt.Start(GetParam().Cim));
    TOutOfBand oob(LibraryFolder());
    ASSERT_EQ(oob.IamtPing(amt.Host()), sources::kQueryOk);
    ASSERT_EQ(oob.QueryPowerState(TOobProtocol::IAmt, amt.Host(), "admin", "pw"),
              sources::kQueryOk);
    EXPECT_EQ(oob.PowerState(), GetParam().Viewer);
}

// Several CIM states share a viewer state: Hibernate (7) reads as 4 like SleepDeep, and OffSoft
// (8) and OffHard (6) both read as 5. The last argument names each case, for example .../OffSoft.
INSTANTIATE_TEST_SUITE_P(Cim, IamtPowerStates,
                         ::testing::Values(TCimState{"On", 2, 0}, TCimState{"SleepLight", 3, 3},
                                           TCimState{"SleepDeep", 4, 4},
                                           TCimState{"Hibernate", 7, 4}, TCimState{"OffSoft", 8, 5},
                                           TCimState{"OffHard", 6, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutOfBandPeers, WakeOnLanPacketReachesAListenerInTheTestsNetwork) {
    testing_::TNamespacePair pair;
    std::string why;
    // Make fills `why` when the namespace pair cannot be set up, and the test is then skipped
    // instead of failing.
    if (!pair.Make(why))
        GTEST_SKIP() << "Wake-on-LAN is only tested in a network namespace of the test: " << why;
    // The library sends the packet to this broadcast address from the settings.
    Settings("[WOL]\nBroadcast=10.207.0.255\n");
    // The listener lives in the other host's namespace.
    int listener = -1;
    // Entering a network namespace applies to the calling thread only, so it is done in a
    // short-lived thread. The socket stays in the namespace it was created in, so the main thread
    // can still poll it afterwards.
    std::thread([&] {
        if (!pair.EnterAgent())
            return;
        listener = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(9);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }).join();
    // listener stays -1 when the thread could not enter the agent's namespace.
    ASSERT_GE(listener, 0);
    TOutOfBand oob(LibraryFolder());
    uint32_t result = 1;
    // The packet is sent from the viewer's namespace. result stays 1 when EnterViewer fails.
    std::thread([&] {
        if (pair.EnterViewer())
            result = oob.WakeOnLan("00-1a-2B-3c-4D-5e", -1); // no port: the default 9
    }).join();
    ASSERT_EQ(result, sources::kQueryOk) << oob.WolErrorText(result);
    pollfd wait{listener, POLLIN, 0};
    // poll waits up to 3000 ms and must report the one descriptor readable.
    ASSERT_EQ(::poll(&wait, 1, 3000), 1);
    std::array<uint8_t, 256> packet{};
    // A magic packet has 102 bytes: six bytes of 0xFF followed by the MAC 16 times, 6 + 16 × 6.
    ASSERT_EQ(::recv(listener, packet.data(), packet.size(), 0), 102);
    ::close(listener);
    // The MAC was given with dashes and mixed case, and it must arrive as these bytes.
    const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(packet[static_cast<size_t>(i)], 0xFF);
    for (int copy = 0; copy < 16; ++copy)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(packet[static_cast<size_t>(6 + copy * 6 + i)], mac[i]) << copy;

    // A MAC address that is none: the Wake-on-LAN failure with the library's words.
    const uint32_t bad = oob.WakeOnLan("00-11-22", 9);
    EXPECT_EQ(bad, sources::kQueryWolFailed);
    EXPECT_NE(oob.WolErrorText(bad).find("12 hexadecimal digits"), std::string::npos);
}

} // namespace
