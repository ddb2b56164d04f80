/*
 * Checks TRemoteQueryLibrary against the test library in the fixture's "remote" folder. Each test
 * builds a wrapper on that folder, calls its methods, and compares the return codes with the calls
 * the library wrote to the fixture's log. Queries only reach the library between RemoteConnect and
 * RemoteDisconnect; outside that window they answer kQueryNotConnected. Other calls resolve their
 * entry points per call, and a missing library or entry gives the platform's error codes.
 * SplitLines is a static helper and needs no library.
 */
#include "sources/RemoteQueryLibrary.h"
#include "sources/RemoteQueryApi.h"

#include "TestLibraryFixture.h"

using ostero::sources::kQueryNotConnected;
using ostero::sources::TOobProtocol;
using ostero::sources::TRemoteQueryLibrary;

namespace {

class RemoteQueryLibraryTest : public TestLibraryFixture {
protected:
    // Ends in a slash, as the missing-library test's folder does, so both wrappers get their
    // folder in the same form.
    std::string Folder() const { return (LibDir_ / "remote").string() + "/"; }
};

// The out parameters start non-empty to show that a refused query still clears them. Loaded()
// stays false, so the refusal happens without loading the library.
TEST_F(RemoteQueryLibraryTest, QueriesBeforeConnectAnswerNotConnected) {
    TRemoteQueryLibrary remote(Folder());
    std::string answer = "stale";
    EXPECT_EQ(remote.RemoteQuery("VERSION", answer, 5000), kQueryNotConnected);
    EXPECT_EQ(answer, "");
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(remote.RemoteQueryLines("VERSION", lines, 5000), kQueryNotConnected);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(remote.Loaded());
}

TEST_F(RemoteQueryLibraryTest, ConnectQueryDisconnect) {
    TRemoteQueryLibrary remote(Folder());
    // Connect is asserted because every later expectation needs a live connection.
    ASSERT_EQ(remote.RemoteConnect("192.0.2.5", 2027, 5000), 0);
    std::string answer;
    EXPECT_EQ(remote.RemoteQuery("ENUMROOTINFOS:", answer, 4000), 0);
    EXPECT_EQ(answer, "echo:ENUMROOTINFOS:");
    // A host-side refusal comes back as OSTERO_REMOTE_HOST_MESSAGE, with the host's text delivered
    // through the same answer string.
    EXPECT_EQ(remote.RemoteQuery("FAIL", answer, 4000), OSTERO_REMOTE_HOST_MESSAGE);
    EXPECT_EQ(answer, "Access denied by host");
    std::vector<std::string> lines;
    EXPECT_EQ(remote.RemoteQueryLines("LINES", lines, 4000), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
    remote.RemoteDisconnect();
    EXPECT_FALSE(remote.Loaded());
    EXPECT_EQ(remote.RemoteQuery("X", answer, 4000), kQueryNotConnected);
    // The log shows the buffer each query hands the library: 7999 bytes for a single answer and
    // 65536 for line answers. The timeout is passed through unchanged.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "SocketConnectServer|192.0.2.5|2027|5000",
                           "SocketQueryServer|ENUMROOTINFOS:|7999|4000",
                           "SocketQueryServer|FAIL|7999|4000",
                           "SocketQueryServer|LINES|65536|4000",
                           "SocketDisconnectServer",
                       }));
}

// FLOOD makes the test library fill the whole buffer. The single answer therefore comes back 7999
// bytes long, and the line answer as one line of 65536 bytes with no break in it.
TEST_F(RemoteQueryLibraryTest, AnswerFillingTheBufferIsCut) {
    TRemoteQueryLibrary remote(Folder());
    ASSERT_EQ(remote.RemoteConnect("h", 2027, 5000), 0);
    std::string answer;
    EXPECT_EQ(remote.RemoteQuery("FLOOD", answer, 5000), 0);
    EXPECT_EQ(answer, std::string(7999, 'z'));
    std::vector<std::string> lines;
    EXPECT_EQ(remote.RemoteQueryLines("FLOOD", lines, 5000), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 65536u);
}

// Temp_ holds no library, so both the connect path and the per-call path fail with
// kErrorModNotFound.
TEST_F(RemoteQueryLibraryTest, MissingLibraryAndEntryGiveSystemErrors) {
    TRemoteQueryLibrary missing((Temp_).string() + "/");
    // Make sure the bare name cannot be found through the system's search either.
    EXPECT_EQ(missing.RemoteConnect("h", 2027, 5000), ostero::platform::kErrorModNotFound);
    EXPECT_EQ(missing.PingClient(TOobProtocol::IAmt, "h"), ostero::platform::kErrorModNotFound);

    TRemoteQueryLibrary remote(Folder());
    // Here the library loads but the IAmt ping's entry point is not found, giving
    // kErrorProcNotFound. The IPMI ping resolves and returns the library's 0.
    EXPECT_EQ(remote.PingClient(TOobProtocol::IAmt, "h"), ostero::platform::kErrorProcNotFound);
    EXPECT_EQ(remote.PingClient(TOobProtocol::Ipmi, "bmc"), 0);
}

TEST_F(RemoteQueryLibraryTest, WideTextsAreConvertedAndReleased) {
    TRemoteQueryLibrary remote(Folder());
    std::string lines;
    // The library's -2 for bad credentials is passed through, and the output is left empty.
    EXPECT_EQ(remote.GetRootInfos(TOobProtocol::Ipmi, lines, "bmc", "admin", "wrong"), -2);
    EXPECT_EQ(lines, "");
    // The positive result (7) is a session id that is handed back to RemoveSession.
    EXPECT_EQ(remote.GetRootInfos(TOobProtocol::Ipmi, lines, "bmc", "admin", "secret"), 7);
    EXPECT_EQ(lines, "Sensors\r\nGr\xF6\xDF"
                     "e \x80\r\n"); // Windows-1252
    remote.RemoveSession(TOobProtocol::Ipmi, 7);
    // The log shows the SNMP call receives null user and password whatever strings the caller
    // gives.
    EXPECT_EQ(remote.GetRootInfos(TOobProtocol::Snmp, lines, "switch", "ignored", "ignored"), 3);
    EXPECT_EQ(lines, "System");
    const std::string port = "9";
    // The port is passed by pointer; nullptr reaches the library as null, logged as "(null)".
    EXPECT_EQ(remote.WolPingClient("001122334455", &port), 0);
    // After a -1, WolErrorMessage returns the library's text for that failure.
    EXPECT_EQ(remote.WolPingClient("0011", nullptr), -1);
    EXPECT_EQ(remote.WolErrorMessage(), "Bad MAC address");
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "GetIPMIRootInfos|bmc|admin|wrong",
                           "GetIPMIRootInfos|bmc|admin|secret",
                           "RemoveIPMISID|7",
                           "GetSNMPRootInfos|switch|(null)|(null)",
                           "WOLPingClient|001122334455|9",
                           "WOLPingClient|0011|(null)",
                       }));
}

// The error text is fetched without a connection, and the library is not left loaded afterwards.
TEST_F(RemoteQueryLibraryTest, ErrorTextLoadsTheLibraryForTheCall) {
    TRemoteQueryLibrary remote(Folder());
    EXPECT_EQ(remote.SocketErrorMessage(42), "Test error 42");
    EXPECT_FALSE(remote.Loaded());
}

// "\r\n" counts as one break, and a lone "\r" or "\n" as one each. An inner empty line is kept, a
// trailing break adds no empty last line, and empty input gives no lines at all.
TEST(RemoteQueryLines, SplitsAtEveryKindOfLineBreak) {
    EXPECT_EQ(TRemoteQueryLibrary::SplitLines("a\r\nb\rc\nd"),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(TRemoteQueryLibrary::SplitLines("a\n\nb\n"),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(TRemoteQueryLibrary::SplitLines("").empty());
}

} // namespace
