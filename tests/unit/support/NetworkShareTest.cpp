// SMB shares through GVFS: where a share's files appear, and how it is connected. No SMB
// server runs here, so a stand-in `gio` first on PATH records how it was called and makes the
// folder GVFS would show; the point is what the program hands to gio and what it takes back.
#include "support/platform/linux/PlatformLinux.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ostero::platform;

namespace {

// Share tells whether ParseSharePath must accept the path. Local is the expected folder name below
// the gvfs folder of the runtime directory.
struct TShareCase {
    const char* Name;
    const char* Path;
    bool Share;
    const char* Local; // below <runtime>/gvfs/
};

class SharePaths : public ::testing::TestWithParam<TShareCase> {};

// The runtime directory is fixed so that GvfsSharePath has a known root. TRestore's destructor
// puts the old value back even when ASSERT_EQ leaves the test early. An old empty value is treated
// as unset.
TEST_P(SharePaths, MapToTheGvfsFolder) {
    const TShareCase& c = GetParam();
    const std::string old = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    struct TRestore {
        std::string Old;
        ~TRestore() {
            if (Old.empty())
                ::unsetenv("XDG_RUNTIME_DIR");
            else
                ::setenv("XDG_RUNTIME_DIR", Old.c_str(), 1);
        }
    } restore{old};
    const auto share = ParseSharePath(c.Path);
    ASSERT_EQ(share.has_value(), c.Share);
    if (share) {
        EXPECT_EQ(GvfsSharePath(*share), std::string("/run/user/1000/gvfs/") + c.Local);
    }
}

// Server and share are lower-cased, so Filer\Reports becomes server=filer,share=reports. The rest
// of the path keeps its case and blanks. Mixed or doubled separators become single '/', and a
// trailing one is dropped. A bare server or a local folder is no share. With an empty prefix the
// names read SharePaths/Backslashes and so on.
INSTANTIATE_TEST_SUITE_P(, SharePaths,
                         ::testing::Values(TShareCase{"Backslashes", "\\\\Filer\\Reports\\Lab 2\\",
                                                      true,
                                                      "smb-share:server=filer,share=reports/Lab 2"},
                                           TShareCase{"Slashes", "//filer/reports", true,
                                                      "smb-share:server=filer,share=reports"},
                                           TShareCase{"Mixed", "\\\\filer/reports\\a//b", true,
                                                      "smb-share:server=filer,share=reports/a/b"},
                                           TShareCase{"ServerOnly", "\\\\filer", false, ""},
                                           TShareCase{"LocalFolder", "/srv/reports", false, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Gives each test a private Root_ with bin and run below it. bin goes first on PATH, so the gio
// script below is found before any installed one, and XDG_RUNTIME_DIR points at run.
class NetworkShare : public ::testing::Test {
protected:
    void SetUp() override {
        Root_ = fs::temp_directory_path() /
                ("ostero-share-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same process id and test name left behind.
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "bin");
        fs::create_directories(Root_ / "run");
        OldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        OldRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        ::setenv("XDG_RUNTIME_DIR", (Root_ / "run").c_str(), 1);
        ::setenv("PATH", ((Root_ / "bin").string() + ":" + OldPath_).c_str(), 1);
        // gio mount: its arguments and what it read, then the folder GVFS shows.
        const fs::path gio = Root_ / "bin" / "gio";
        // The script writes each argument on its own line to args and copies its standard input to
        // input. It then creates the share's folder below run/gvfs, as a real mount would.
        std::ofstream(gio) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$@\" > '" << (Root_ / "args").string() << "'\n"
                           << "cat > '" << (Root_ / "input").string() << "'\n"
                           << "mkdir -p '" << (Root_ / "run" / "gvfs").string()
                           << "/smb-share:server=filer,share=reports/lab'\n";
        // Replaces the mode with 0700, which makes the script executable.
        fs::permissions(gio, fs::perms::owner_all);
    }
    void TearDown() override {
        ::setenv("PATH", OldPath_.c_str(), 1);
        if (OldRuntime_.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", OldRuntime_.c_str(), 1);
        fs::remove_all(Root_);
    }
    // Returns an empty string when the file does not exist, because the stream then reads nothing.
    std::string Read(const char* name) {
        std::ifstream in(Root_ / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path Root_;
    std::string OldPath_;
    std::string OldRuntime_;
};

// gio is called with "mount" and an smb URL of server and share only. The credentials go on
// standard input, one per line, as user, domain and password, with LAB\tester split into domain
// LAB and user tester. The password with a blank and a semicolon arrives unchanged and never
// appears among the arguments. The returned folder is the share's folder plus the remaining path
// lab.
TEST_F(NetworkShare, IsConnectedWithTheCredentialsOnStandardInput) {
    TPlatformLinux platform;
    const std::string local =
        platform.ConnectNetworkShare("\\\\filer\\reports\\lab", "LAB\\tester", "pa ss;word");
    EXPECT_EQ(local,
              (Root_ / "run" / "gvfs" / "smb-share:server=filer,share=reports" / "lab").string());
    EXPECT_TRUE(fs::is_directory(local));
    EXPECT_EQ(Read("args"), "mount\nsmb://filer/reports/\n");
    EXPECT_EQ(Read("input"), "tester\nLAB\npa ss;word\n");
}

// Without a user name gio never runs, so args is never written, and the returned path does not
// exist. A share whose folder already exists is returned without running gio. A local path gives
// an empty string.
TEST_F(NetworkShare, IsNotConnectedWhenReachableOrWithoutAUser) {
    TPlatformLinux platform;
    // Without a user name nothing is attempted.
    EXPECT_FALSE(fs::exists(platform.ConnectNetworkShare("//filer/reports/lab", "", "x")));
    EXPECT_FALSE(fs::exists(Root_ / "args"));
    // A share that is there already is used as it is.
    fs::create_directories(Root_ / "run" / "gvfs" / "smb-share:server=filer,share=reports" / "lab");
    EXPECT_TRUE(fs::is_directory(platform.ConnectNetworkShare("//filer/reports/lab", "u", "p")));
    EXPECT_FALSE(fs::exists(Root_ / "args"));
    EXPECT_TRUE(platform.ConnectNetworkShare("/srv/reports", "u", "p").empty());
}

} // namespace
