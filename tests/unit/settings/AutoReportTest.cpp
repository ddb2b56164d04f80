// The names of the reports the program writes on its own, the ".bak" rotation, the running
// number of the test report and the one-time AutoReport key.
#include "settings/AutoReport.h"

#include "settings/Startup.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ostero;
using platform::TRegistryHive;

namespace {

// Each test gets its own temporary root, and XDG_CONFIG_HOME points at its config folder until
// TearDown restores the previous value.
class AutoReportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Root_ = fs::temp_directory_path() /
                ("ostero-autoreport-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "config");
        // A previous value is saved so TearDown can put it back.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            OldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (Root_ / "config").c_str(), 1);
    }
    void TearDown() override {
        // An empty saved value means it was unset (or set to empty), and either way it ends up
        // unset.
        if (OldConfig_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", OldConfig_.c_str(), 1);
        fs::remove_all(Root_);
    }
    // A temporary stream truncates the file, so an empty text leaves an empty file.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // Reads the whole file; a missing file yields an empty string.
    std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path Root_;
    std::string OldConfig_;
};

// tm_mon is zero-based, so month 2 is March: 7 March 2026 becomes "20260703", year then day then
// month.
TEST(AutoReportNames, TheDateReadsYearDayMonth) {
    std::tm march7{};
    march7.tm_year = 2026 - 1900;
    march7.tm_mon = 2;
    march7.tm_mday = 7;
    EXPECT_EQ(app::AutoReportDate(march7), "20260703");
    // A trailing separator on the folder is not doubled in the base name.
    EXPECT_EQ(app::CreateReportBase("/srv/out", "PC01", march7), "/srv/out/PC01_20260703");
    EXPECT_EQ(app::CreateReportBase("/srv/out/", "PC01", march7), "/srv/out/PC01_20260703");
    std::tm newYear{};
    newYear.tm_year = 2027 - 1900;
    newYear.tm_mon = 11;
    newYear.tm_mday = 31;
    // 31 December 2027 (tm_mon 11) reads "20273112".
    EXPECT_EQ(app::AutoReportDate(newYear), "20273112");
}

// Two leading separators of either kind mark a share; one backslash or a plain absolute path does
// not.
TEST(AutoReportNames, SharePathsBeginWithTwoSeparators) {
    EXPECT_TRUE(app::IsNetworkSharePath("\\\\server\\reports"));
    EXPECT_TRUE(app::IsNetworkSharePath("//server/reports"));
    EXPECT_FALSE(app::IsNetworkSharePath("/srv/reports"));
    EXPECT_FALSE(app::IsNetworkSharePath("\\server"));
}

// Rotation moves the ".trp" to ".bak", replacing any older ".bak"; with no ".trp" present it
// creates nothing.
TEST_F(AutoReportFiles, ASecondRunOfTheDayKeepsOneOlderReport) {
    const std::string base = (Root_ / "PC01_20260703").string();
    app::RotateReportBackup(base); // nothing there yet
    EXPECT_FALSE(fs::exists(base + ".bak"));
    Write(base + ".trp", "first");
    app::RotateReportBackup(base);
    EXPECT_FALSE(fs::exists(base + ".trp"));
    EXPECT_EQ(Read(base + ".bak"), "first");
    Write(base + ".trp", "second");
    app::RotateReportBackup(base);
    EXPECT_EQ(Read(base + ".bak"), "second") << "the third run drops the first";
}

// Numbers count from 1 and the first unused one wins; a trailing slash on the folder is folded
// away.
TEST_F(AutoReportFiles, TheTestReportTakesTheSmallestFreeNumber) {
    const std::string folder = Root_.string();
    EXPECT_EQ(app::FreeTestReportName(folder, "4711"), folder + "/4711_1.trp");
    Write(Root_ / "4711_1.trp", "");
    Write(Root_ / "4711_2.trp", "");
    EXPECT_EQ(app::FreeTestReportName(folder + "/", "4711"), folder + "/4711_3.trp");
    fs::remove(Root_ / "4711_1.trp");
    // Once 1 is deleted it is free again, ahead of 3.
    EXPECT_EQ(app::FreeTestReportName(folder, "4711"), folder + "/4711_1.trp") << "a gap first";
}

// Taking the target returns the share path and credentials and deletes the AutoReport key, so a
// second take returns nothing; the hardware-test key stays untouched.
TEST_F(AutoReportFiles, TheAutoReportKeyServesOneReport) {
    auto& registry = platform::Platform();
    // Before any value is written there is no target.
    EXPECT_FALSE(app::TakeAutoReportTarget().has_value());
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kAutoReportKey, "Path",
                            "\\\\filer\\reports");
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kAutoReportKey, "NetUserName",
                            "lab\\tester");
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kAutoReportKey, "NetPassword",
                            "s3cret");
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "SN", "4711");
    EXPECT_EQ(app::ReadTestSerialNumber(), "4711");
    const auto target = app::TakeAutoReportTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->Path, "\\\\filer\\reports");
    EXPECT_EQ(target->UserName, "lab\\tester");
    EXPECT_EQ(target->Password, "s3cret");
    EXPECT_FALSE(registry.RegKeyExists(TRegistryHive::CurrentUser, app::kAutoReportKey));
    EXPECT_FALSE(app::TakeAutoReportTarget().has_value());
    EXPECT_EQ(app::ReadTestSerialNumber(), "4711") << "the test key is not the one consumed";
}

} // namespace
