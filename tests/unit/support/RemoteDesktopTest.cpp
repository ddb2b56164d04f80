// The remote desktop client: which RDP client on PATH is taken, and that it is started with the
// host in its own argument form. The clients are small scripts that write down how they were
// called.

#include "support/platform/RemoteDesktop.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace ostero::platform {
namespace {

namespace fs = std::filesystem;

class RemoteDesktopClient : public ::testing::Test {
protected:
    void SetUp() override {
        Root_ = testing::FreshTestFolder("ostero-rdp");
        fs::create_directories(Root_ / "bin");
        // getenv answers null when PATH is unset; it is stored as an empty string, so TearDown
        // then sets PATH to empty rather than leaving it unset.
        const char* path = std::getenv("PATH");
        OldPath_ = path ? path : "";
        ::setenv("PATH", (Root_ / "bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", OldPath_.c_str(), 1);
        fs::remove_all(Root_);
    }
    // A client that writes its arguments, one a line, into "<name>.called".
    void Install(const std::string& name) const {
        const fs::path script = Root_ / "bin" / name;
        // The script sets its own PATH because the test's PATH holds only the bin folder, where mv
        // would not be found. It writes to a .tmp file and renames it, so Called never reads a
        // half-written ".called" file. The stream is a temporary, so it is closed at the end of
        // this statement, before the permissions are set.
        std::ofstream(script)
            << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do echo \"$a\"; done > \""
            << (Root_ / (name + ".tmp")).string() << "\"\nmv \""
            << (Root_ / (name + ".tmp")).string() << "\" \""
            << (Root_ / (name + ".called")).string() << "\"\n";
        // Mode 0755 makes the script executable so the PATH search accepts it and it can be run.
        fs::permissions(script, fs::perms(0755));
    }
    std::string Called(const std::string& name) const {
        const fs::path file = Root_ / (name + ".called");
        // Polls up to 500 times at 10 ms, about 5 s, so a client that finishes after
        // StartRemoteDesktop returns is still seen; if the file never appears, the read gives an
        // empty string and the comparison fails.
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path Root_;
    std::string OldPath_;
};

// One row: Installed lists the scripts to put in the bin folder, Chosen the client expected to be
// found (empty when none should be), Arguments the expected ".called" text with one argument per
// line.
struct TClientCase {
    const char* Name;
    std::vector<std::string> Installed;
    const char* Chosen;
    const char* Arguments;
};

// gtest calls this to show a row in failure messages, so only its name is printed.
void PrintTo(const TClientCase& row, std::ostream* out) {
    *out << row.Name;
}

class RemoteDesktopChoice : public RemoteDesktopClient,
                            public ::testing::WithParamInterface<TClientCase> {};

TEST_P(RemoteDesktopChoice, TakesTheFirstClientAndStartsItWithTheHost) {
    for (const std::string& name : GetParam().Installed)
        Install(name);
    const TRemoteDesktopClient client = FindRemoteDesktopClient();
    // An empty Chosen means no client should be found, and starting must then fail.
    ASSERT_EQ(client.Found(), *GetParam().Chosen != '\0');
    if (!client.Found()) {
        EXPECT_FALSE(StartRemoteDesktop(client, "10.0.0.5"));
        return;
    }
    // Program holds the full path the PATH search found.
    EXPECT_EQ(client.Program, (Root_ / "bin" / GetParam().Chosen).string());
    ASSERT_TRUE(StartRemoteDesktop(client, "10.0.0.5"));
    EXPECT_EQ(Called(GetParam().Chosen), GetParam().Arguments);
}

// xfreerdp3 wins over xfreerdp and remmina, xfreerdp wins over remmina, and remmina alone gets
// "-c" and an rdp URL instead of "/v:".
INSTANTIATE_TEST_SUITE_P(
    Platform, RemoteDesktopChoice,
    ::testing::Values(TClientCase{"None", {}, "", ""},
                      TClientCase{"FreeRdp", {"xfreerdp", "remmina"}, "xfreerdp", "/v:10.0.0.5\n"},
                      TClientCase{"FreeRdp3First",
                                  {"xfreerdp", "xfreerdp3", "remmina"},
                                  "xfreerdp3",
                                  "/v:10.0.0.5\n"},
                      TClientCase{"RemminaAlone", {"remmina"}, "remmina", "-c\nrdp://10.0.0.5\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ostero::platform
