// The look-ups of the "Check" button on a real system: names through the resolver, MAC
// addresses of real neighbours. The neighbours live in a pair of network namespaces the test
// makes (as root), joined by a veth pair, so that nothing leaves the machine.

#include "devices/NetworkLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostero::devices {
namespace {

using namespace std::chrono_literals;

TEST(ResolveHostAddress, GivesTheFirstIPv4Address) {
    EXPECT_EQ(ResolveHostAddress("localhost"), "127.0.0.1");
    EXPECT_EQ(ResolveHostAddress("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ResolveHostAddress(""), "");
}

TEST(LookupMacAddress, TextsThatAreNoAddressGiveNothing) {
    for (const char* text : {"", "localhost", "10.0.0", "1.2.3.4.5", "::1"})
        EXPECT_EQ(LookupMacAddress(text, 50ms), "") << text;
    // Loopback has no adapter address.
    EXPECT_EQ(LookupMacAddress("127.0.0.1", 50ms), "");
}

// Two namespaces: "a" holds 10.77.0.1 and reaches 10.78.0.0/24 through 10.77.0.2 in "b".
class NeighbourNamespaces : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make network namespaces (CI runs as root)";
        const std::string suffix = std::to_string(::getpid());
        A_ = "ostero-a-" + suffix;
        B_ = "ostero-b-" + suffix;
        const std::vector<std::string> setup = {
            "ip netns add " + A_,
            "ip netns add " + B_,
            "ip link add veth-a netns " + A_ + " type veth peer name veth-b netns " + B_,
            "ip -n " + A_ + " link set lo up",
            "ip -n " + A_ + " link set veth-a address 02:00:00:0a:0b:01",
            "ip -n " + B_ + " link set veth-b address 02:00:00:0a:0b:02",
            "ip -n " + A_ + " addr add 10.77.0.1/24 dev veth-a",
            "ip -n " + B_ + " addr add 10.77.0.2/24 dev veth-b",
            "ip -n " + A_ + " link set veth-a up",
            "ip -n " + B_ + " link set veth-b up",
            "ip -n " + A_ + " route add 10.78.0.0/24 via 10.77.0.2"};
        for (const std::string& command : setup) {
            if (std::system((command + " 2>/dev/null").c_str()) != 0) {
                Made_ = true;
                GTEST_SKIP() << "cannot make the network namespaces (" << command
                             << " failed; is iproute2 installed and may this process use "
                                "namespaces?)";
            }
            Made_ = true;
        }
    }
    void TearDown() override {
        if (!Made_)
            return;
        for (const std::string& name : {A_, B_}) {
            [[maybe_unused]] const int ignored =
                std::system(("ip netns del " + name + " 2>/dev/null").c_str());
        }
    }

    // The look-ups from inside namespace "a", in a child process that entered it.
    std::map<std::string, std::string> LookUpInA(const std::vector<std::string>& addresses) {
        int answer[2];
        EXPECT_EQ(::pipe(answer), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(answer[0]);
            const int ns = ::open(("/run/netns/" + A_).c_str(), O_RDONLY | O_CLOEXEC);
            if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0)
                ::_exit(2);
            std::string out;
            for (const std::string& address : addresses)
                out += address + "=" + LookupMacAddress(address, 1500ms) + "\n";
            const bool written =
                ::write(answer[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
            ::_exit(written ? 0 : 3);
        }
        ::close(answer[1]);
        std::string text;
        char buffer[512];
        for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        ::close(answer[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
        std::map<std::string, std::string> results;
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = text.substr(start, end - start);
            const size_t equals = line.find('=');
            results[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return results;
    }

    std::string A_;
    std::string B_;
    bool Made_ = false;
};

TEST_F(NeighbourNamespaces, ANeighbourAnswersWithItsAddressAndOthersWithNothing) {
    const auto results =
        LookUpInA({"10.77.0.2", "10.77.0.1", "10.78.0.5", "10.77.0.99", "192.0.2.1"});
    // The neighbour, asked for the first time: its answer to the kernel's request.
    EXPECT_EQ(results.at("10.77.0.2"), "02-00-00-0a-0b-02");
    // An address of this computer: its own adapter's.
    EXPECT_EQ(results.at("10.77.0.1"), "02-00-00-0a-0b-01");
    // Behind a gateway: another subnet.
    EXPECT_EQ(results.at("10.78.0.5"), "");
    // On the network, but nobody answers.
    EXPECT_EQ(results.at("10.77.0.99"), "");
    // No route at all.
    EXPECT_EQ(results.at("192.0.2.1"), "");
}

} // namespace
} // namespace ostero::devices
