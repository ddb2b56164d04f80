// The agent on the network as a real process, attacked and shared: no answer without TLS and
// authentication, frames and connections bounded, failed logins slowed per address, a changed
// certificate refused, a server that stops mid-answer survived, and many clients at once, each
// with its own answers. On loopback (the two-host flows of the viewer are in the GUI tests).
#include "RemoteAgent.h"
#include "AgentConnection.h"
#include "AgentObjects.h"
#include "ByteProxy.h"
#include "KnownHosts.h"
#include "RemoteFrame.h"
#include "TlsStream.h"

#include "sources/AgentProtocol.h"
#include "sources/RemoteQueryApi.h"
#include "sources/RemoteQueryLibrary.h"
#include "support/SysUtils.h"
#include "support/platform/Ipc.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace ostero;
using namespace std::chrono_literals;
using ostero::testing::TRemoteAgent;
using remote::TAgentConnection;

namespace {

// Runs the agent as a real process on loopback and drives it through a TAgentConnection, raw
// sockets, a bare TLS stream, a byte proxy and the loaded query library, to check refusals, limits
// and failure codes. SetUp gives each test its own folder and IPC namespace. Start then configures
// the agent, sets kPassword and lets it listen on a free port. Connect always uses the known-hosts
// file in that folder, so certificate pins never carry over between tests. TearDown stops the
// agent before it removes the shared objects and the folder.
constexpr const char* kPassword = "s3cret pass";

class RemoteAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this is unset, the fatal assertion ends SetUp and gtest skips the test body.
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        // The folder name joins the process id and the test name, so tests in parallel processes
        // never share files.
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-remote-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left over from an earlier run with the same process id and test name.
        std::filesystem::remove_all(Folder_);
        ::setenv("TAVERIC_IPC_NAMESPACE", ("remote-" + std::to_string(::getpid())).c_str(), 1);
        Agent_ = std::make_unique<TRemoteAgent>(stage, Folder_ / "agent");
        // Each test has a fresh known-hosts file, so the first connection in a test always pins
        // the certificate anew.
        KnownHosts_ = (Folder_ / "known_hosts").string();
    }
    void TearDown() override {
        // The agent is reset first, so its process is gone before its IPC objects and its folder
        // are removed.
        Agent_.reset();
        ostero::testing::RemoveAgentObjects();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        std::filesystem::remove_all(Folder_);
    }
    // The agent with a password, listening on a free loopback port.
    void Start(const std::string& remoteLines = {}, const std::string& powerLines = {}) {
        // The lines are agent configuration text such as "LoginTimeout = 1\n". Empty strings add
        // no settings.
        Agent_->Configure(remoteLines, powerLines);
        // An ASSERT inside this helper only returns from the helper. The calling test goes on
        // running with the failure recorded.
        ASSERT_EQ(Agent_->SetPassword(kPassword), 0);
        // Port 0 lets the system pick a free port, which Agent_->Port() reports afterwards. On
        // failure the agent's log is printed.
        ASSERT_TRUE(Agent_->Start("127.0.0.1:0")) << Agent_->Log();
    }
    int32_t Connect(TAgentConnection& connection, const std::string& from = {}, int port = 0) {
        connection.SetKnownHostsFile(KnownHosts_);
        if (!from.empty())
            connection.SetSourceAddress(from);
        return connection.Connect("127.0.0.1", port != 0 ? port : Agent_->Port(), 3000);
    }
    // With `code` null, any non-zero result fails the test through EXPECT. With `code` given, the
    // caller judges the result. In both cases, whatever Query left in the answer is returned.
    static std::string Ask(TAgentConnection& connection, const std::string& command,
                           int32_t* code = nullptr, int timeoutMs = 5000) {
        std::string answer;
        const int32_t result = connection.Query(command, answer, timeoutMs);
        if (code != nullptr)
            *code = result;
        else
            EXPECT_EQ(result, 0) << command << ": " << connection.ErrorText(result);
        return answer;
    }
    // The password is sent through ScrambleText, never as given.
    static std::string Login(const std::string& password) {
        return "AUTHENTICATE:" + support::ScrambleText(password);
    }

    std::filesystem::path Folder_;
    std::unique_ptr<TRemoteAgent> Agent_;
    std::string KnownHosts_;
};

// Reads what a raw socket receives until the other side closes it or `wait` passes.
std::string DrainUntilClosed(int fd, std::chrono::milliseconds wait, bool& closed) {
    std::string received;
    closed = false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            closed = true;
            break;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
    return received;
}

// Returns a plain TCP socket with no TLS on top, or -1 if the connect fails.
int RawConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A client that sends frames in the clear must get neither a result nor an OK, and the agent must
// close its connection.
TEST_F(RemoteAgentTest, AConnectionWithoutTlsIsAnsweredWithNothingButItsEnd) {
    Start();
    const int fd = RawConnect(Agent_->Port());
    ASSERT_GE(fd, 0);
    // What a client without TLS would send: a frame in the clear, and plain text.
    const std::string frame =
        remote::EncodeFrame(1, remote::TFrameKind::Command, Login(kPassword)) +
        remote::EncodeFrame(2, remote::TFrameKind::Command, "GetComputerName");
    // MSG_NOSIGNAL keeps a close by the agent from raising SIGPIPE in the test process.
    ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(frame.size()));
    bool closed = false;
    const std::string received = DrainUntilClosed(fd, 5s, closed);
    ::close(fd);
    EXPECT_TRUE(closed) << "the agent ends the connection";
    // Neither the computer name nor "OK" may appear, so neither command ran.
    EXPECT_EQ(received.find(platform::Platform().ComputerName()), std::string::npos);
    EXPECT_EQ(received.find("OK"), std::string::npos);
    // At most a TLS alert record.
    if (!received.empty()) {
        // The first byte of a TLS record is its content type, and this is the value used for
        // alerts.
        EXPECT_EQ(received[0], '\x15') << "a TLS alert";
    }

    // The refused plain-text client must not disturb the TLS clients that follow.
    TAgentConnection client;
    ASSERT_EQ(Connect(client), 0);
    EXPECT_EQ(Ask(client, Login(kPassword)), "OK") << "others are served as before";
}

// LoginTimeout is given in seconds, so here an unauthenticated connection lives about one second.
TEST_F(RemoteAgentTest, BeforeAuthenticationEveryCommandIsRefusedAndTheLoginTimeIsBounded) {
    Start("LoginTimeout = 1\n");
    TAgentConnection client;
    ASSERT_EQ(Connect(client), 0);
    for (const char* command : {"GetComputerName", "InitializeDLL:DevSurvey.dll",
                                "ENUMROOTINFOS:0;0;0", "Overview:", "Reboot"}) {
        int32_t code = 0;
        EXPECT_EQ(Ask(client, command, &code), "Authentication required: send AUTHENTICATE first.")
            << command;
        // kRemoteHostMessage means the agent answered with a message instead of failing the
        // connection.
        EXPECT_EQ(code, sources::kRemoteHostMessage) << command;
    }
    // Connected and never authenticated: closed once the login time is over.
    std::this_thread::sleep_for(1500ms);
    int32_t code = 0;
    Ask(client, Login(kPassword), &code);
    // Even the right password fails now, because the agent has already closed the connection.
    EXPECT_EQ(code, sources::kRemoteConnectionLost) << client.ErrorText(code);
    EXPECT_FALSE(client.Connected());
}

// The test uses a bare TLS stream because TAgentConnection refuses oversized commands itself, as
// the end of the test shows.
TEST_F(RemoteAgentTest, ACommandOverTheLimitEndsTheConnectionOnItsLength) {
    Start();
    std::string error;
    auto context = remote::TTlsContext::Client(error);
    ASSERT_NE(context, nullptr) << error;
    remote::TIoStatus status = remote::TIoStatus::Ok;
    // RawConnect's socket becomes the transport of the TLS session.
    auto stream = remote::TTlsStream::Connect(*context, RawConnect(Agent_->Port()),
                                              remote::DeadlineAfter(3000), status, error);
    ASSERT_NE(stream, nullptr) << error;
    // Sends one command frame, always with id 1. It then feeds the reader until a whole frame is
    // out, and any read that is not Ok gives "(no answer)".
    const auto exchange = [&](const std::string& command) {
        EXPECT_EQ(stream->Write(remote::EncodeFrame(1, remote::TFrameKind::Command, command),
                                remote::DeadlineAfter(3000)),
                  remote::TIoStatus::Ok);
        // The reader is bounded by the largest answer size, not the command size.
        remote::TFrameReader reader(remote::kMaxAnswerBytes);
        remote::TFrame frame;
        while (reader.Next(frame) != remote::TFrameStatus::Frame) {
            std::string bytes;
            if (stream->Read(bytes, 65536, remote::DeadlineAfter(3000)) != remote::TIoStatus::Ok)
                return std::string("(no answer)");
            reader.Feed(bytes);
        }
        return frame.Text;
    };
    // The agent only judges length after login, so the test logs in first.
    EXPECT_EQ(exchange(Login(kPassword)), "OK");
    // A command of exactly the limit is a command (one the agent does not know).
    EXPECT_EQ(exchange(std::string(remote::kMaxCommandBytes, 'X')),
              "Unknown command: " + std::string(200, 'X'));
    // One byte more: only the header goes, and the agent ends the connection at once.
    const std::string header = remote::EncodeFrame(2, remote::TFrameKind::Command,
                                                   std::string(remote::kMaxCommandBytes + 1, 'X'))
                                   .substr(0, remote::kFrameHeaderBytes);
    // Only the header is sent, and it declares kMaxCommandBytes + 1 bytes. The agent has to act on
    // that declared length before any body arrives.
    ASSERT_EQ(stream->Write(header, remote::DeadlineAfter(3000)), remote::TIoStatus::Ok);
    std::string bytes;
    const auto started = std::chrono::steady_clock::now();
    // The expected status is Closed, not a timeout, and it must come in under 2 s of the 5 s
    // deadline.
    EXPECT_EQ(stream->Read(bytes, 65536, remote::DeadlineAfter(5000)), remote::TIoStatus::Closed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

    // The viewer's side refuses to send such a command at all and keeps its connection.
    TAgentConnection client;
    ASSERT_EQ(Connect(client), 0);
    ASSERT_EQ(Ask(client, Login(kPassword)), "OK");
    int32_t code = 0;
    // The client refuses the command locally with kRemoteCommandTooLong. The next line shows the
    // connection still answers.
    Ask(client, std::string(remote::kMaxCommandBytes + 1, 'X'), &code);
    EXPECT_EQ(code, sources::kRemoteCommandTooLong);
    EXPECT_EQ(Ask(client, "GetComputerName"), platform::Platform().ComputerName());
}

TEST_F(RemoteAgentTest, AThousandWrongPasswordsAreSlowedForTheirAddressWhileOthersAreServed) {
    Start();
    std::atomic<int> checked{0}, refused{0}, attempts{0};
    std::string lastRefusal;
    const auto started = std::chrono::steady_clock::now();
    std::thread attacker([&] {
        TAgentConnection guesser;
        guesser.SetKnownHostsFile(KnownHosts_);
        guesser.SetSourceAddress("127.0.0.2");
        // A failed connect skips its turn without counting as an attempt. So the total checked at
        // the end also needs every connect to succeed.
        for (int i = 0; i < 1000; ++i) {
            if (!guesser.Connected() && guesser.Connect("127.0.0.1", Agent_->Port(), 3000) != 0)
                continue;
            std::string answer;
            const int32_t code = guesser.Query(Login("guess" + std::to_string(i)), answer, 10000);
            ++attempts;
            // `checked` counts guesses the agent really verified. `refused` counts answers that
            // start with the refusal text (rfind at 0 tests the prefix).
            if (code == 0 && answer == "Password is invalid")
                ++checked;
            else if (code == sources::kRemoteHostMessage &&
                     answer.rfind("Too many failed logins from this address", 0) == 0)
                ++refused, lastRefusal = answer;
        }
        // Even the right password is not checked from there now.
        std::string answer;
        // After the loop, even the right password must be refused from this address. Its answer
        // becomes lastRefusal.
        guesser.Query(Login(kPassword), answer, 10000);
        lastRefusal = answer;
    });
    // While the guessing goes on, a viewer elsewhere logs in at once and is served.
    while (refused == 0 && attempts < 1000)
        std::this_thread::sleep_for(5ms);
    TAgentConnection viewer;
    ASSERT_EQ(Connect(viewer, "127.0.0.1"), 0);
    const auto login = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(viewer, Login(kPassword)), "OK");
    // The viewer's login must take under a second despite the other address's failures.
    EXPECT_LT(std::chrono::steady_clock::now() - login, 1s);
    // As the first module loaded on this connection, DevSurvey gets the number 0.
    EXPECT_EQ(Ask(viewer, "InitializeDLL:DevSurvey.dll"), "0");
    EXPECT_EQ(support::GetSeparatedField(Ask(viewer, "ENUMROOTINFOS:0;0;0"), 5), "1");
    attacker.join();

    // Each of the 1000 attempts must end as either a checked guess or a refusal, with no other
    // outcome.
    EXPECT_EQ(checked + refused, 1000);
    // At most 8 of the 1000 guesses may reach the password check.
    EXPECT_LE(checked, 8) << "only a handful of guesses were checked at all";
    EXPECT_EQ(lastRefusal.rfind("Too many failed logins from this address; try again in ", 0), 0u)
        << lastRefusal;
    // Over a thousand attempts in under 20 s means refusals are sent at once, not after a delay.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s) << "refusals come back at once";
}

TEST_F(RemoteAgentTest, AChangedCertificateIsRefusedWithBothFingerprintsUntilTheOldIsForgotten) {
    Start();
    TAgentConnection client;
    ASSERT_EQ(Connect(client), 0);
    const std::string first = Agent_->Fingerprint();
    EXPECT_EQ(client.PeerFingerprint(), first);
    // The first connection pins the certificate under host and port in the known-hosts file.
    EXPECT_EQ(remote::PinnedFingerprint(KnownHosts_, "127.0.0.1", Agent_->Port()), first)
        << "pinned on first use";
    client.Disconnect();

    // The agent set up again, with a new key on the same port: another certificate.
    const int port = Agent_->Port();
    // After the key and certificate files are removed, Start on the same port must make new ones.
    // The assertion below checks that the fingerprint differs.
    Agent_->Stop();
    std::filesystem::remove(Agent_->KeyFile());
    std::filesystem::remove(Agent_->CertificateFile());
    ASSERT_TRUE(Agent_->Start("127.0.0.1:" + std::to_string(port))) << Agent_->Log();
    const std::string second = Agent_->Fingerprint();
    ASSERT_NE(second, first);
    // The old pin is still in the known-hosts file, so the connect fails and the client stays
    // disconnected.
    EXPECT_EQ(Connect(client), sources::kRemoteCertificateChanged);
    EXPECT_FALSE(client.Connected());
    const std::string text = client.ErrorText(sources::kRemoteCertificateChanged);
    // The message names both fingerprints, for example the new one first and then the pinned one,
    // and ends with a hint to forget the pin.
    EXPECT_EQ(text, "Host 127.0.0.1:" + std::to_string(port) + " offers certificate " + second +
                        ", not the pinned " + first +
                        ". If its agent was set up again, forget the pinned one.");
    // Kept under 255 characters.
    EXPECT_LT(text.size(), 255u) << "fits the library's message buffer";

    std::string error;
    // Once the pin is forgotten, the next connect pins the new certificate as on first use.
    ASSERT_TRUE(remote::ForgetFingerprint(KnownHosts_, "127.0.0.1", port, error)) << error;
    EXPECT_EQ(Connect(client), 0);
    EXPECT_EQ(remote::PinnedFingerprint(KnownHosts_, "127.0.0.1", port), second);
}

TEST_F(RemoteAgentTest, AHostThatStopsInTheMiddleOfAnAnswerCostsATimeOutNeverAHang) {
    Start();
    // The proxy relays bytes between client and agent and can cut the server's side after a chosen
    // byte count.
    ostero::testing::TByteProxy proxy("127.0.0.1", "127.0.0.1", Agent_->Port());
    TAgentConnection client;
    // The client pins and connects through the proxy's port, not the agent's.
    ASSERT_EQ(Connect(client, {}, proxy.Port()), 0);
    ASSERT_EQ(Ask(client, Login(kPassword)), "OK");
    ASSERT_EQ(Ask(client, "InitializeDLL:SysFacts.dll"), "0");
    // The next answer stops after a few of its bytes and nothing more comes.
    proxy.CutServer(ostero::testing::TByteProxy::TCut::Stall, proxy.ServerBytes().size() + 40);
    const auto started = std::chrono::steady_clock::now();
    int32_t code = 0;
    // An 800 ms wait must end in kRemoteTimeout well under 2 s, and the connection must stay open.
    Ask(client, "Overview:", &code, 800);
    EXPECT_EQ(code, sources::kRemoteTimeout) << client.ErrorText(code);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_TRUE(client.Connected()) << "a time-out keeps the connection";
    // The host goes away altogether in the middle of the next one.
    proxy.CutServer(ostero::testing::TByteProxy::TCut::Close, proxy.ServerBytes().size() + 10);
    Ask(client, "ENUMVIGANT:1;2", &code, 3000);
    // A close in the middle of an answer may show as either a lost connection or a timeout, so
    // both are accepted.
    EXPECT_TRUE(code == sources::kRemoteConnectionLost || code == sources::kRemoteTimeout)
        << client.ErrorText(code);
    Ask(client, "GetComputerName", &code, 3000);
    // After that, further queries on this connection must fail in some way.
    EXPECT_NE(code, 0);

    // The agent itself serves on, also after a client that left in the middle of a command.
    TAgentConnection other;
    // A new client goes straight to the agent, bypassing the proxy, to show the agent still
    // serves.
    ASSERT_EQ(Connect(other), 0);
    EXPECT_EQ(Ask(other, Login(kPassword)), "OK");
    EXPECT_EQ(Ask(other, "InitializeDLL:SysFacts.dll"), "0");
}

TEST_F(RemoteAgentTest, FiftyClientsAtOnceEachGetTheirOwnAnswers) {
    Start("MaxConnectionsPerAddress = 64\n");
    // The first root entry of each module, as one client sees it.
    std::string hardwareRoot, systemRoot;
    {
        // The reference session records the root answers and is closed at the end of this block,
        // before the clients start.
        TAgentConnection reference;
        ASSERT_EQ(Connect(reference), 0);
        ASSERT_EQ(Ask(reference, Login(kPassword)), "OK");
        ASSERT_EQ(Ask(reference, "InitializeDLL:DevSurvey.dll"), "0");
        // Module numbers follow the order of loading on each connection: the first gets "0", the
        // second "1".
        ASSERT_EQ(Ask(reference, "InitializeDLL:SysFacts.dll"), "1");
        hardwareRoot = Ask(reference, "ENUMROOTINFOS:0;0;0");
        systemRoot = Ask(reference, "ENUMROOTINFOS:1;0;0");
    }
    constexpr int kClients = 50;
    // Every thread reaches the barrier even if its connect failed. Otherwise the others would wait
    // on it forever.
    std::barrier together(kClients);
    std::atomic<int> served{0};
    // Each thread writes only its own slot, so no lock is needed.
    std::vector<std::string> failures(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            TAgentConnection client;
            client.SetKnownHostsFile(KnownHosts_);
            const int32_t connected = client.Connect("127.0.0.1", Agent_->Port(), 10000);
            together.arrive_and_wait(); // all fifty connected at once
            std::string answer;
            const auto ask = [&](const std::string& command) {
                answer.clear();
                const int32_t code = client.Query(command, answer, 20000);
                return code == 0 ? answer : "(" + client.ErrorText(code) + ")";
            };
            // Half of them ask for the modules the other way round.
            const bool hardwareFirst = i % 2 == 0;
            const std::string expected0 = hardwareFirst ? hardwareRoot : systemRoot;
            const std::string expected1 = hardwareFirst ? systemRoot : hardwareRoot;
            std::string& failure = failures[static_cast<size_t>(i)];
            if (connected != 0)
                failure = "connect: " + client.ErrorText(connected);
            else if (ask(Login(kPassword)) != "OK")
                failure = "login: " + answer;
            else if (ask(hardwareFirst ? "InitializeDLL:DevSurvey.dll"
                                       : "InitializeDLL:SysFacts.dll") != "0" ||
                     ask(hardwareFirst ? "InitializeDLL:SysFacts.dll"
                                       : "InitializeDLL:DevSurvey.dll") != "1")
                failure = "numbers: " + answer;
            else if (ask("ENUMROOTINFOS:0;0;0") != expected0 ||
                     ask("ENUMROOTINFOS:1;0;0") != expected1)
                failure = "roots: " + answer;
            else if (ask("GetComputerName") != platform::Platform().ComputerName())
                failure = "name: " + answer;
            else if (ask("DESTROYDLL:1") != "OK" || ask("DESTROYDLL:0") != "OK" ||
                     ask("DESTROYDLL:0") != "Module 0 is not initialised")
                failure = "release: " + answer;
            else
                ++served;
        });
    }
    for (std::thread& client : clients)
        client.join();
    // Every client must have passed all steps, and each failure text is printed with its client
    // index.
    EXPECT_EQ(served, kClients);
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(failures[static_cast<size_t>(i)], "") << "client " << i;
}

TEST_F(RemoteAgentTest, ConnectionsAreBoundedInAllPerAddressAndInIdleTime) {
    // Limits: three connections in total, two per address, and one second of idle time.
    Start("MaxConnections = 3\nMaxConnectionsPerAddress = 2\nIdleTimeout = 1\n");
    TAgentConnection a1, a2, a3, b1, c1;
    ASSERT_EQ(Connect(a1, "127.0.0.1"), 0);
    ASSERT_EQ(Connect(a2, "127.0.0.1"), 0);
    // A third connection from one address is turned away, and the client sees this as a failed TLS
    // handshake.
    EXPECT_EQ(Connect(a3, "127.0.0.1"), sources::kRemoteTlsFailed) << "a third from one address";
    ASSERT_EQ(Connect(b1, "127.0.0.2"), 0);
    // a1, a2 and b1 already fill the total of three, so a new address is turned away too.
    EXPECT_EQ(Connect(c1, "127.0.0.3"), sources::kRemoteTlsFailed) << "a fourth in all";
    // A connection that ends makes room.
    a2.Disconnect();
    bool admitted = false;
    // The agent may take a moment to see a2's close, so the test retries up to 50 times with 20 ms
    // between tries, about one second.
    for (int i = 0; i < 50 && !admitted; ++i) {
        admitted = Connect(c1, "127.0.0.3") == 0;
        if (!admitted)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(admitted);
    // An authenticated connection that says nothing for longer than the idle time is closed.
    ASSERT_EQ(Ask(a1, Login(kPassword)), "OK");
    // 1.5 s of silence passes the one-second idle time, so the next query finds the connection
    // lost.
    std::this_thread::sleep_for(1500ms);
    int32_t code = 0;
    Ask(a1, "GetComputerName", &code);
    EXPECT_EQ(code, sources::kRemoteConnectionLost);
}

TEST_F(RemoteAgentTest, TheLibraryRunsThePowerCommandsOnlyAfterAuthenticationAndCutsLongAnswers) {
    const std::string marker = (Folder_ / "rebooted").string();
    // Reboot is set to create a marker file, and Shutdown to a command that exits with status 3.
    Start({}, "RebootCommand = touch '" + marker + "'\nShutdownCommand = exit 3\n");
    const char* folder = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
    ASSERT_NE(folder, nullptr);
    ::setenv("XDG_CONFIG_HOME", (Folder_ / "config").c_str(), 1);
    sources::TRemoteQueryLibrary library(std::string(folder) + "/");
    ASSERT_EQ(library.RemoteConnect("127.0.0.1", Agent_->Port(), 3000), 0);
    std::string answer;
    // Before login, Reboot is refused and the marker file must not exist.
    EXPECT_EQ(library.RemoteQuery("Reboot", answer, 5000), sources::kRemoteHostMessage);
    EXPECT_EQ(answer, "Authentication required: send AUTHENTICATE first.");
    EXPECT_FALSE(std::filesystem::exists(marker));
    ASSERT_EQ(library.RemoteQuery(Login(kPassword), answer, 5000), 0);
    EXPECT_EQ(answer, "OK");
    EXPECT_EQ(library.RemoteQuery("Reboot", answer, 5000), 0);
    EXPECT_EQ(answer, "OK");
    EXPECT_TRUE(std::filesystem::exists(marker)) << "the configured command ran";
    EXPECT_EQ(library.RemoteQuery("Shutdown", answer, 5000), sources::kRemoteHostMessage);
    // A failing power command comes back as a host message that names its exit status.
    EXPECT_EQ(answer, "Shutdown failed: the command 'exit 3' ended with exit status 3.");
    EXPECT_EQ(library.RemoteQuery("EnableRemoteDesktop", answer, 5000),
              sources::kRemoteHostMessage);
    EXPECT_EQ(answer,
              "No remote desktop server (xrdp or gnome-remote-desktop) is installed on this host.");
    std::vector<std::string> lines;
    EXPECT_EQ(library.RemoteQueryLines("ENUMVIGANT:1;2", lines, 25000), 0);
    EXPECT_FALSE(lines.empty());

    // An answer longer than the caller's buffer is cut there, with its zero, and nothing
    // beyond the buffer is touched.
    void* handle = ::dlopen((std::string(folder) + "/Tav_Rem.so").c_str(), RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    const auto query = reinterpret_cast<TSocketQueryServerFn>(::dlsym(handle, "SocketQueryServer"));
    ASSERT_NE(query, nullptr);
    // The buffer has 24 bytes filled with '#', but only 16 are offered. The answer must hold 15
    // characters plus its zero, and bytes 16 to 23 must stay '#'.
    char buffer[24];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(query("Overview:", buffer, 16, 5000), 0);
    EXPECT_EQ(std::strlen(buffer), 15u);
    EXPECT_EQ(std::string(buffer + 16, 8), std::string(8, '#'));
    ::dlclose(handle);
    library.RemoteDisconnect();
}

TEST_F(RemoteAgentTest, APasswordSetWhileTheAgentRunsCountsAtTheNextLoginAndIsStoredAsAHash) {
    Start();
    TAgentConnection client;
    ASSERT_EQ(Connect(client), 0);
    ASSERT_EQ(Ask(client, Login(kPassword)), "OK");
    // The new password must count at once, even on a connection that is already authenticated.
    ASSERT_EQ(Agent_->SetPassword("another one"), 0);
    EXPECT_EQ(Ask(client, Login(kPassword)), "Password is invalid");
    EXPECT_EQ(Ask(client, Login("another one")), "OK");
    std::ifstream in(Agent_->ConfigFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The configuration must hold only a hash, never the plain password or its scrambled form.
    EXPECT_NE(text.find("PasswordHash = $y$"), std::string::npos) << text;
    EXPECT_EQ(text.find("another"), std::string::npos);
    EXPECT_EQ(text.find(support::ScrambleText("another one")), std::string::npos);
}

TEST_F(RemoteAgentTest, AKeyOthersMayReadKeepsTheAgentFromServing) {
    Start();
    Agent_->Stop();
    // Start creates the key file with mode 0600, and the test checks this after the agent stops.
    struct stat info {};
    ASSERT_EQ(::stat(Agent_->KeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "made readable by the agent only";
    ::chmod(Agent_->KeyFile().c_str(), 0640);
    // With the key at mode 0640 the agent refuses to start, and its log names the mode it found.
    EXPECT_FALSE(Agent_->Start("127.0.0.1:0"));
    EXPECT_NE(Agent_->Log().find("may be read by others (mode 0640)"), std::string::npos)
        << Agent_->Log();
}

} // namespace
