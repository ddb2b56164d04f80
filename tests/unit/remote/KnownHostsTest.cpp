// The pinned fingerprints of the agents a user trusts.
#include "KnownHosts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ostero::remote;

namespace {

// Two distinct fingerprints; the tests compare them only as whole strings.
const std::string kFirst = "SHA256:nThbg6kXUpJWGl7E1IGOCspRomTxdCARLviKw6E5SY8";
const std::string kSecond = "SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU";

class KnownHosts : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process ID and test name and removed first in case
    // an earlier run left it. The Taveric subfolder is not created, so pinning has to create it.
    void SetUp() override {
        Folder_ = std::filesystem::temp_directory_path() /
                  ("ostero-known-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder_);
        File_ = (Folder_ / "Taveric" / "known_hosts").string();
    }
    void TearDown() override { std::filesystem::remove_all(Folder_); }
    std::string Text() const {
        std::ifstream in(File_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path Folder_;
    std::string File_;
};

// Lines are "host port fingerprint" in the order pinned. The host is matched without case and the
// port must match as well, and the file is created with mode 0600.
TEST_F(KnownHosts, APinIsFoundByHostAndPortAndReplacedOrForgotten) {
    std::string error;
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2027), "");
    ASSERT_TRUE(PinFingerprint(File_, "lab-pc", 2027, kFirst, error)) << error;
    ASSERT_TRUE(PinFingerprint(File_, "10.0.0.7", 2027, kSecond, error)) << error;
    EXPECT_EQ(PinnedFingerprint(File_, "LAB-PC", 2027), kFirst) << "names ignore case";
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2028), "") << "another port, another agent";
    EXPECT_EQ(Text(), "lab-pc 2027 " + kFirst + "\n10.0.0.7 2027 " + kSecond + "\n");
    struct stat info {};
    ASSERT_EQ(::stat(File_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Pinning the same host and port again gives the new fingerprint on lookup. Forgetting matches
    // host case the same way, and succeeds when nothing matched.
    ASSERT_TRUE(PinFingerprint(File_, "lab-pc", 2027, kSecond, error));
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2027), kSecond);
    ASSERT_TRUE(ForgetFingerprint(File_, "Lab-PC", 2027, error));
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2027), "");
    EXPECT_EQ(PinnedFingerprint(File_, "10.0.0.7", 2027), kSecond);
    EXPECT_TRUE(ForgetFingerprint(File_, "nobody-here", 2027, error)) << "nothing to forget";
}

// The comment, an older line for the same host and port, and a line of two fields all stay as
// written. The new pin is appended, and the lookup gives it rather than the older line before it.
TEST_F(KnownHosts, LinesItDoesNotUnderstandStayAsTheyAre) {
    std::filesystem::create_directories(Folder_ / "Taveric");
    std::ofstream(File_) << "# my agents\nlab-pc 2027 MD5:old\nbroken line\n";
    std::string error;
    ASSERT_TRUE(PinFingerprint(File_, "lab-pc", 2027, kFirst, error)) << error;
    EXPECT_EQ(Text(),
              "# my agents\nlab-pc 2027 MD5:old\nbroken line\nlab-pc 2027 " + kFirst + "\n");
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2027), kFirst);
}

// A space or line break would split the line into other fields, and an empty host has no field at
// all. Each is refused before the file or its folder is created.
TEST_F(KnownHosts, AHostThatCannotStandOnALineIsNotPinned) {
    std::string error;
    EXPECT_FALSE(PinFingerprint(File_, "lab pc", 2027, kFirst, error));
    EXPECT_FALSE(PinFingerprint(File_, "a\nb 1 SHA256:x", 2027, kFirst, error));
    EXPECT_FALSE(PinFingerprint(File_, "", 2027, kFirst, error));
    EXPECT_FALSE(std::filesystem::exists(File_));
}

// With a folder at the file's path, the lookup gives an empty pin with an error text, pinning
// fails and the folder stays.
TEST_F(KnownHosts, AFileThatIsNoFileIsReportedNotOverwritten) {
    std::filesystem::create_directories(File_); // a folder in its place
    std::string error;
    EXPECT_EQ(PinnedFingerprint(File_, "lab-pc", 2027, &error), "");
    EXPECT_NE(error, "");
    EXPECT_FALSE(PinFingerprint(File_, "lab-pc", 2027, kFirst, error));
    EXPECT_TRUE(std::filesystem::is_directory(File_));
}

} // namespace
