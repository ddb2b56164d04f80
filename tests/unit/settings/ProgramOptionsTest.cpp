/*
 * Tests how the program options are parsed, stored and found again. ParsePort and
 * ParseQueryTimeout are checked against a shared table of texts. ProgramOptionsStore checks that
 * options are written only where they differ from the defaults, that invalid options are never
 * written, that stored values the dialog cannot show read back as defaults, and how a settings
 * section is found from the end of its path. Its SetUp points XDG_CONFIG_HOME at an emptied folder
 * for this process and resets the language state, so each store test starts from an empty
 * registry.
 */
#include "settings/ProgramOptions.h"

#include "settings/Startup.h"
#include "support/Language.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace ostero::app;
using ostero::platform::Platform;
using ostero::platform::TRegistryHive;

namespace {

// One input text and what each parser must return for it; std::nullopt means that parser rejects
// the text.
struct TNumberCase {
    const char* Name;
    const char* Text;
    std::optional<int32_t> Port;
    std::optional<int32_t> Timeout;
};

class TypedNumber : public ::testing::TestWithParam<TNumberCase> {};

// Both parsers read the same text, so each row fixes the two ranges side by side. The table
// accepts ports from 1 to 65535 and timeouts from 1 to 3600000, allows outer blanks and leading
// zeros, and refuses signs, fractions, inner blanks and empty text.
TEST_P(TypedNumber, IsTakenOnlyInItsRange) {
    const TNumberCase& c = GetParam();
    EXPECT_EQ(ParsePort(c.Text), c.Port);
    EXPECT_EQ(ParseQueryTimeout(c.Text), c.Timeout);
}

// 65536 is the row that separates the two parsers: it is too large for a port but a valid timeout.
// The twenty-digit value must be refused even though it does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    ProgramOptions, TypedNumber,
    ::testing::Values(TNumberCase{"Smallest", "1", 1, 1},
                      TNumberCase{"Zero", "0", std::nullopt, std::nullopt},
                      TNumberCase{"LargestPort", "65535", 65535, 65535},
                      TNumberCase{"AbovePorts", "65536", std::nullopt, 65536},
                      TNumberCase{"LongestTimeout", "3600000", std::nullopt, 3600000},
                      TNumberCase{"AboveTimeouts", "3600001", std::nullopt, std::nullopt},
                      TNumberCase{"BeyondInt64", "99999999999999999999", std::nullopt,
                                  std::nullopt},
                      TNumberCase{"BlanksAround", " \t2027 ", 2027, 2027},
                      TNumberCase{"LeadingZeros", "02027", 2027, 2027},
                      TNumberCase{"Negative", "-1", std::nullopt, std::nullopt},
                      TNumberCase{"Plus", "+1", std::nullopt, std::nullopt},
                      TNumberCase{"Fraction", "1.5", std::nullopt, std::nullopt},
                      TNumberCase{"Inner blank", "20 27", std::nullopt, std::nullopt},
                      TNumberCase{"Empty", "", std::nullopt, std::nullopt}),
    [](const auto& info) {
        // gtest parameter names may contain only letters, digits and underscores, so blanks are
        // erased; "Inner blank" becomes InnerBlank.
        std::string name = info.param.Name;
        std::erase(name, ' ');
        return name;
    });

class ProgramOptionsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent runs of this binary apart, and removing the folder first
        // clears anything left by an earlier run that had the same id.
        Root_ = fs::temp_directory_path() / ("ostero-options-" + std::to_string(::getpid()));
        fs::remove_all(Root_);
        fs::create_directories(Root_);
        ::setenv("XDG_CONFIG_HOME", Root_.c_str(), 1);
        ostero::support::ResetLanguageState();
    }
    void TearDown() override { fs::remove_all(Root_); }
    // Reads one string value from the current-user hive of that private registry; the result is
    // std::nullopt when the value is absent.
    std::optional<std::string> Stored(const char* key, const char* name) {
        return Platform().RegReadString(TRegistryHive::CurrentUser, key, name);
    }
    fs::path Root_;
};

TEST_F(ProgramOptionsStore, WritesOnlyWhatDiffersAndReadSettingsReadsIt) {
    EXPECT_EQ(ReadProgramOptions(), TProgramOptions{});
    // The defaults are what is stored when nothing is: nothing to write.
    EXPECT_EQ(WriteProgramOptions(TProgramOptions{}), TWriteResult::Unchanged);
    // Unchanged also means nothing was created: the settings key still does not exist.
    EXPECT_FALSE(Platform().RegKeyExists(TRegistryHive::CurrentUser, kSettingsKey));

    TProgramOptions options;
    options.Language = 2;
    options.QueryTimeout = 12000;
    EXPECT_EQ(WriteProgramOptions(options), TWriteResult::Written);
    // The language is stored as "name;text". The port is not written at all because it still
    // equals its default.
    EXPECT_EQ(Stored(kSettingsKey, "Language"), "Language;Espa\xC3\xB1ol");
    EXPECT_EQ(Stored(kRemoteSettingsKey, "Port"), std::nullopt);
    EXPECT_EQ(ReadProgramOptions(), options);
    TSettings settings;
    // ReadRegistrySettings reads the same store: it returns the stored language index 2 and sets
    // QueryTimeout to 12000.
    EXPECT_EQ(ReadRegistrySettings(settings), 2);
    EXPECT_EQ(settings.QueryTimeout, 12000);
    // Writing the same options again finds every stored value equal, so the result is Unchanged.
    EXPECT_EQ(WriteProgramOptions(options), TWriteResult::Unchanged);

    options.Language = kAutomaticLanguage;
    EXPECT_EQ(WriteProgramOptions(options), TWriteResult::Written);
    // Returning to the automatic language removes the stored value instead of writing one.
    EXPECT_EQ(Stored(kSettingsKey, "Language"), std::nullopt);
}

// Each set has exactly one bad value: port 0 or 65536, timeout 0 or -1, or language index 8 with a
// valid port and timeout. Any one of them fails the whole write, and no registry file is created
// at all.
TEST_F(ProgramOptionsStore, InvalidValuesAreNeverStored) {
    for (const TProgramOptions& bad :
         {TProgramOptions{kAutomaticLanguage, 0, 5000},
          TProgramOptions{kAutomaticLanguage, 65536, 5000},
          TProgramOptions{kAutomaticLanguage, 2027, 0},
          TProgramOptions{kAutomaticLanguage, 2027, -1}, TProgramOptions{8, 2030, 5000}}) {
        EXPECT_EQ(WriteProgramOptions(bad), TWriteResult::Failed);
    }
    EXPECT_FALSE(fs::exists(Root_ / "Taveric" / "registry.reg"));
}

// Each stored text is one the dialog cannot show: an unknown language name, port 0, or a timeout
// that is not a number. All of them read back as the defaults.
TEST_F(ProgramOptionsStore, StoredValuesTheDialogCannotTakeShowTheDefaults) {
    Platform().RegWriteString(TRegistryHive::CurrentUser, kSettingsKey, "Language", "x;Klingon");
    Platform().RegWriteString(TRegistryHive::CurrentUser, kRemoteSettingsKey, "Port", "Port;0");
    Platform().RegWriteString(TRegistryHive::CurrentUser, kRemoteSettingsKey, "Timeout [ms]",
                              "T;soon");
    EXPECT_EQ(ReadProgramOptions(), TProgramOptions{});
}

// Matching ignores case and compares whole trailing path segments, as "SETTINGS\\REMOTE" shows. An
// empty name gives the config key itself, and an unknown name gives an empty string.
TEST_F(ProgramOptionsStore, SectionsAreFoundByTheEndOfTheirPath) {
    EXPECT_EQ(FindSettingsSection(""), kConfigKey);
    // The program's own sections exist for the dialog before anything is stored in them.
    EXPECT_EQ(FindSettingsSection("remote"), kRemoteSettingsKey);
    EXPECT_EQ(FindSettingsSection("SETTINGS\\REMOTE"), kRemoteSettingsKey);
    EXPECT_EQ(FindSettingsSection("Nowhere"), "");
    // Another key of that name does not hide the program's own section.
    Platform().RegWriteString(TRegistryHive::CurrentUser,
                              "Software\\Taveric\\Ostero\\Config\\Remote", "x", "1");
    EXPECT_EQ(FindSettingsSection("REMOTE"), kRemoteSettingsKey);
    // Other sections: the shallowest of those whose path ends with the name.
    Platform().RegWriteString(TRegistryHive::CurrentUser,
                              "Software\\Taveric\\Ostero\\Config\\Devices\\Lab\\Printers", "y",
                              "2");
    Platform().RegWriteString(TRegistryHive::CurrentUser,
                              "Software\\Taveric\\Ostero\\Config\\Printers", "z", "3");
    EXPECT_EQ(FindSettingsSection("printers"), "Software\\Taveric\\Ostero\\Config\\Printers");
    EXPECT_EQ(FindSettingsSection("Lab\\Printers"),
              "Software\\Taveric\\Ostero\\Config\\Devices\\Lab\\Printers");
}

} // namespace
