/*
 * Tests the language support: the table and its look-ups by code and name, the language read from
 * the locale variables, switching the UI module, and module paths. The module keeps current and
 * default language state between calls, so fixtures call ResetLanguageState around each test.
 * TPinnedLocale clears the four locale variables for a test and restores them afterwards.
 * LanguageSwitch works in a temporary program folder where modules are files named after the
 * program plus "." and a code. TRecordingLoader stands in for the UI and records each install and
 * reload it is asked for.
 */
#include "support/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ostero::support {
namespace {

// The locale variables the detection reads; every test pins all of them and restores them.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Saves and clears every variable in kLocaleVariables on construction, and puts each back on
// destruction. Index i of Saved_ matches index i of kLocaleVariables because both are walked in
// the same order.
class TPinnedLocale {
public:
    TPinnedLocale() {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // nullopt marks an unset variable, so restoring unsets it rather than setting it to an
            // empty string. Detection treats the two differently; the empty LC_ALL case shows the
            // difference.
            Saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Walks Saved_ by index, restoring each variable to exactly its prior state.
    ~TPinnedLocale() {
        for (size_t i = 0; i < Saved_.size(); ++i) {
            if (Saved_[i])
                ::setenv(kLocaleVariables[i], Saved_[i]->c_str(), 1);
            else
                ::unsetenv(kLocaleVariables[i]);
        }
    }
    // Copying is deleted so only one object restores the saved values; a copy destroyed later
    // could overwrite settings made after the first restore.
    TPinnedLocale(const TPinnedLocale&) = delete;
    TPinnedLocale& operator=(const TPinnedLocale&) = delete;

    // nullptr leaves the variable unset.
    static void Set(const char* name, const char* value) {
        // Setting to nullptr unsets the variable, so a test case's null field means "not set".
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> Saved_;
};

// --- The table and its look-ups.

TEST(LanguageTable, CodesAndWindows1252Names) {
    // Eight languages in index order, then an empty pair that ends the table. The names are
    // Windows-1252 bytes.
    const std::vector<std::pair<std::string, std::string>> expected = {{"DE", "Deutsch"},
                                                                       {"EN", "English"},
                                                                       {"ES", "Espa\xF1ol"},
                                                                       {"FR", "Fran\xE7"
                                                                              "ais"},
                                                                       {"IT", "Italiano"},
                                                                       {"NL", "Nederlands"},
                                                                       {"PT", "Portuguese"},
                                                                       {"PL", "Polski"},
                                                                       {"", ""}};
    // The expected size includes the empty end entry.
    ASSERT_EQ(LanguageTable.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(LanguageTable[i].Code, expected[i].first) << i;
        EXPECT_EQ(LanguageTable[i].DisplayName, expected[i].second) << i;
        // Every display name, the end entry included, must fit in 15 bytes.
        EXPECT_LE(std::string(LanguageTable[i].DisplayName).size(), 15u) << i;
    }
}

// Index is the expected table position, or -1 when the look-up must fail.
struct TLookupCase {
    const char* Name;
    std::string Text;
    int Index;
};

class LanguageIndexOfCodeTest : public ::testing::TestWithParam<TLookupCase> {};

TEST_P(LanguageIndexOfCodeTest, Finds) {
    EXPECT_EQ(LanguageIndexOfCode(GetParam().Text), GetParam().Index);
}

// Code look-up ignores case but needs exactly two letters, so "D" and "DEU" fail.
INSTANTIATE_TEST_SUITE_P(
    Language, LanguageIndexOfCodeTest,
    ::testing::Values(TLookupCase{"First", "DE", 0}, TLookupCase{"Last", "PL", 7},
                      TLookupCase{"LowerCase", "fr", 3}, TLookupCase{"MixedCase", "pT", 6},
                      TLookupCase{"Unknown", "XX", -1}, TLookupCase{"Empty", "", -1},
                      TLookupCase{"OneLetter", "D", -1}, TLookupCase{"ThreeLetters", "DEU", -1}),
    [](const auto& info) { return info.param.Name; });

class LanguageIndexOfNameTest : public ::testing::TestWithParam<TLookupCase> {};

TEST_P(LanguageIndexOfNameTest, Finds) {
    EXPECT_EQ(LanguageIndexOfName(GetParam().Text), GetParam().Index);
}

// Name look-up ignores case, including the upper-case Windows-1252 forms of the accented letters,
// but is otherwise exact. UTF-8 bytes, a dropped accent, a trailing blank or a code all give -1.
// Portuguese is found by the English word the table holds.
INSTANTIATE_TEST_SUITE_P(
    Language, LanguageIndexOfNameTest,
    ::testing::Values(TLookupCase{"Exact", "Deutsch", 0}, TLookupCase{"UpperCase", "POLSKI", 7},
                      TLookupCase{"EnglishWordForPortuguese", "portuguese", 6},
                      TLookupCase{"AccentedExact", "Espa\xF1ol", 2},
                      TLookupCase{"AccentedUpperCase", "ESPA\xD1OL", 2},
                      TLookupCase{"CedillaUpperCase",
                                  "FRAN\xC7"
                                  "AIS",
                                  3},
                      TLookupCase{"Utf8IsNotWindows1252", "Espa\xC3\xB1ol", -1},
                      TLookupCase{"AccentDropped", "Francais", -1},
                      TLookupCase{"TrailingBlank", "Deutsch ", -1}, TLookupCase{"Code", "DE", -1},
                      TLookupCase{"Empty", "", -1}),
    [](const auto& info) { return info.param.Name; });

// --- The language of the locale.

struct TLocaleCase {
    const char* Name;
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    const char* Language;
    std::string Code;
    // The index DefaultLanguage() returns after InitLanguage runs with this locale.
    uint8_t Default; // after InitLanguage
};

class LanguageDetect : public ::testing::TestWithParam<TLocaleCase> {
protected:
    // Locale_ is constructed before SetUp runs, so all four variables start unset. Only the case's
    // non-null fields are set here.
    void SetUp() override {
        const TLocaleCase& c = GetParam();
        TPinnedLocale::Set("LC_ALL", c.LcAll);
        TPinnedLocale::Set("LC_MESSAGES", c.LcMessages);
        TPinnedLocale::Set("LANG", c.Lang);
        TPinnedLocale::Set("LANGUAGE", c.Language);
    }
    // TearDown runs before Locale_ is destroyed, so language state is cleared while this case's
    // locale is still in place.
    void TearDown() override { ResetLanguageState(); }

    TPinnedLocale Locale_;
};

// DetectUiLanguage yields the code. Then the state is reset and InitLanguage runs, which only
// chooses the default: the current language stays kNoLanguage and its code stays empty.
TEST_P(LanguageDetect, CodeAndDefaultLanguage) {
    EXPECT_EQ(DetectUiLanguage(), GetParam().Code);
    ResetLanguageState();
    InitLanguage();
    EXPECT_EQ(DefaultLanguage(), GetParam().Default);
    EXPECT_EQ(CurrentLanguage(), kNoLanguage);
    EXPECT_EQ(CurrentLanguageCode(), "");
}

// The cases trace the precedence. A non-empty LC_ALL comes first, then LC_MESSAGES, then LANG.
// LANGUAGE's first non-empty entry overrides them, but only when they name a real locale. The code
// is the first two letters upper-cased, so "fil_PH" gives "FI" and "1x_YY" gives none. The default
// is the code's table index, 0 for a code outside the table, and English (1) when there is no
// language.
INSTANTIATE_TEST_SUITE_P(
    Language, LanguageDetect,
    ::testing::Values(
        TLocaleCase{"LangWithCodeset", nullptr, nullptr, "de_DE.UTF-8", nullptr, "DE", 0},
        TLocaleCase{"LangTerritoryOnly", nullptr, nullptr, "pt_BR", nullptr, "PT", 6},
        TLocaleCase{"French", nullptr, nullptr, "fr_FR", nullptr, "FR", 3},
        TLocaleCase{"English", nullptr, nullptr, "en_GB.UTF-8", nullptr, "EN", 1},
        TLocaleCase{"Modifier", nullptr, nullptr, "it@euro", nullptr, "IT", 4},
        TLocaleCase{"UpperCaseLanguage", nullptr, nullptr, "NL_nl", nullptr, "NL", 5},
        TLocaleCase{"LcAllWins", "es_ES", "fr_FR", "de_DE", nullptr, "ES", 2},
        TLocaleCase{"LcMessagesBeforeLang", nullptr, "pl_PL", "de_DE", nullptr, "PL", 7},
        TLocaleCase{"EmptyLcAllIsUnset", "", nullptr, "nl_NL", nullptr, "NL", 5},
        TLocaleCase{"LanguageListFirst", nullptr, nullptr, "de_DE.UTF-8", "fr:de", "FR", 3},
        TLocaleCase{"LanguageListEmptyEntrySkipped", nullptr, nullptr, "de_DE", ":it_IT:de", "IT",
                    4},
        TLocaleCase{"LanguageIgnoredForC", nullptr, nullptr, "C", "fr", "", 1},
        TLocaleCase{"LanguageIgnoredWithoutLocale", nullptr, nullptr, nullptr, "fr", "", 1},
        // A language outside the table gets the first; no language (C, POSIX, nothing set)
        // the program's own English.
        TLocaleCase{"OutsideTheTable", nullptr, nullptr, "xx_XX", nullptr, "XX", 0},
        TLocaleCase{"ThreeLetterLanguage", nullptr, nullptr, "fil_PH", nullptr, "FI", 0},
        TLocaleCase{"CLocale", nullptr, nullptr, "C", nullptr, "", 1},
        TLocaleCase{"CUtf8Locale", nullptr, nullptr, "C.UTF-8", nullptr, "", 1},
        TLocaleCase{"PosixLocale", "POSIX", nullptr, "de_DE", nullptr, "", 1},
        TLocaleCase{"NothingSet", nullptr, nullptr, nullptr, nullptr, "", 1},
        TLocaleCase{"NotLetters", nullptr, nullptr, "1x_YY", nullptr, "", 1}),
    [](const auto& info) { return info.param.Name; });

// --- Switching the module.

// The real seam where the UI plugs in: records what it was asked to do.
class TRecordingLoader : public TLanguageModuleLoader {
public:
    // One install request: the file and whether it is the program's built-in English. The
    // defaulted == lets EXPECT_EQ compare whole vectors of them.
    struct TInstall {
        std::string Path;
        bool BuiltIn;
        bool operator==(const TInstall&) const = default;
    };

    // Returns Accept, so a test can make the loader refuse a module.
    bool InstallModule(const std::string& path, bool builtIn) override {
        Installs.push_back({path, builtIn});
        return Accept;
    }
    void ReloadFormResources() override { ++Reloads; }

    bool Accept = true;
    std::vector<TInstall> Installs;
    int Reloads = 0;
};

// Lets gtest print TInstall values in failure messages.
void PrintTo(const TRecordingLoader::TInstall& install, std::ostream* os) {
    *os << "{" << install.Path << ", " << (install.BuiltIn ? "built-in" : "module") << "}";
}

// A program folder of our own: "ostero" and the modules the test puts beside it.
class LanguageSwitch : public ::testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in place through data(). ResetLanguageState keeps a current or
    // default language from an earlier test out of this one.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ostero-language-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder_ = pattern;
        Program = Folder_ + "/ostero";
        std::ofstream(Program) << "program";
        ResetLanguageState();
    }
    void TearDown() override {
        ResetLanguageState();
        std::error_code ignored;
        fs::remove_all(Folder_, ignored);
    }

    // Builds the same path LanguageModulePath gives for a program with no extension, for example
    // Folder_/ostero.DE.
    std::string AddModule(const char* code) {
        const std::string path = Program + "." + code;
        std::ofstream(path) << "module";
        return path;
    }
    // Every switch goes through this fixture's loader and program path.
    bool Switch(uint8_t index, bool startup) {
        return SwitchLanguage(index, startup, Loader, Program);
    }
    // DefaultLanguage as program start chooses it from this locale.
    static void StartWithLocale(const char* lang) {
        TPinnedLocale locale;
        ::setenv("LANG", lang, 1);
        InitLanguage();
    }

    std::string Program;
    TRecordingLoader Loader;

private:
    std::string Folder_;
};

// kNoLanguage and an index past the table (200) both return false without touching the loader.
TEST_F(LanguageSwitch, NoLanguageChangesNothing) {
    AddModule("DE");
    EXPECT_FALSE(Switch(kNoLanguage, true));
    EXPECT_FALSE(Switch(kNoLanguage, false));
    EXPECT_FALSE(Switch(200, true));
    EXPECT_TRUE(Loader.Installs.empty());
    EXPECT_EQ(CurrentLanguage(), kNoLanguage);
}

// A module beside the program is installed as non-built-in and triggers exactly one reload. It
// becomes current with code "DE".
TEST_F(LanguageSwitch, ModuleBesideTheProgramIsInstalled) {
    const std::string module = AddModule("DE");
    EXPECT_TRUE(Switch(0, true));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{module, false}}));
    EXPECT_EQ(Loader.Reloads, 1);
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(CurrentLanguageCode(), "DE");
}

// English installs the program file itself as built-in, even when a ".EN" file exists.
TEST_F(LanguageSwitch, EnglishIsTheProgramsOwnFile) {
    AddModule("EN"); // not used: English is built in
    EXPECT_TRUE(Switch(kLanguageEnglish, true));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{Program, true}}));
    EXPECT_EQ(CurrentLanguageCode(), "EN");
}

// Asking for the current language again returns false at start-up and later alike, and installs or
// reloads nothing.
TEST_F(LanguageSwitch, SameLanguageAgainReloadsNothing) {
    AddModule("FR");
    ASSERT_TRUE(Switch(3, true));
    EXPECT_FALSE(Switch(3, false));
    EXPECT_FALSE(Switch(3, true));
    EXPECT_EQ(Loader.Installs.size(), 1u);
    EXPECT_EQ(Loader.Reloads, 1);
}

// A failed switch leaves the previous language current. A folder carrying the module's name counts
// as missing, just as an absent file does.
TEST_F(LanguageSwitch, MissingModuleKeepsThePreviousLanguage) {
    AddModule("DE");
    ASSERT_TRUE(Switch(0, true));
    EXPECT_FALSE(Switch(3, false)); // no ostero.FR
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Loader.Installs.size(), 1u);

    // A folder of the module's name is no module either.
    fs::create_directory(Program + ".IT");
    EXPECT_FALSE(Switch(4, false));
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Loader.Installs.size(), 1u);
}

// With nothing current before, a failed start-up switch leaves kNoLanguage.
TEST_F(LanguageSwitch, MissingModuleAtStartLeavesNoLanguage) {
    EXPECT_FALSE(Switch(5, true));
    EXPECT_EQ(CurrentLanguage(), kNoLanguage);
    EXPECT_TRUE(Loader.Installs.empty());
}

// Root reads files whatever their permissions, so the case is skipped there. For others, a module
// that cannot be read never reaches the loader.
TEST_F(LanguageSwitch, UnreadableModuleIsNotHandedToTheLoader) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const std::string module = AddModule("ES");
    fs::permissions(module, fs::perms::none);
    EXPECT_FALSE(Switch(2, true));
    EXPECT_TRUE(Loader.Installs.empty());
    EXPECT_EQ(CurrentLanguage(), kNoLanguage);
}

// A refused install returns false and reloads nothing, yet the language is still recorded as
// current. Asking again is then seen as the same language and is not retried.
TEST_F(LanguageSwitch, RefusedModuleStillBecomesCurrent) {
    const std::string module = AddModule("NL");
    Loader.Accept = false;
    EXPECT_FALSE(Switch(5, true));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{module, false}}));
    EXPECT_EQ(Loader.Reloads, 0);
    EXPECT_EQ(CurrentLanguage(), 5);
    // So asking for it again does not retry.
    EXPECT_FALSE(Switch(5, false));
    EXPECT_EQ(Loader.Installs.size(), 1u);
}

// InitLanguage set default 0 from the German locale. A failed start-up switch leaves nothing
// current. The first later switch, to that default, counts its module as already in place: it
// returns false, makes 0 current and installs nothing.
TEST_F(LanguageSwitch, FirstChangeRecordsTheDefaultModuleInPlace) {
    StartWithLocale("de_DE.UTF-8");
    AddModule("DE");
    // The start-up switch found nothing (say SessionLanguage asked for a missing module) ...
    ASSERT_FALSE(Switch(3, true));
    ASSERT_EQ(CurrentLanguage(), kNoLanguage);
    // ... so the first change counts the default language's module as in place.
    EXPECT_FALSE(Switch(0, false));
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_TRUE(Loader.Installs.empty());
}

// The same holds for a default of English: the first change to it is only recorded.
TEST_F(LanguageSwitch, FirstChangeRecordsEnglishDefault) {
    StartWithLocale("en_US.UTF-8");
    ASSERT_EQ(DefaultLanguage(), kLanguageEnglish);
    EXPECT_FALSE(Switch(kLanguageEnglish, false));
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    EXPECT_TRUE(Loader.Installs.empty());
}

// Here the first change targets PL, not the default DE, so the PL module is actually installed.
TEST_F(LanguageSwitch, FirstChangeWithoutDefaultModuleSwitches) {
    StartWithLocale("de_DE.UTF-8"); // no ostero.DE
    const std::string module = AddModule("PL");
    EXPECT_TRUE(Switch(7, false));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{module, false}}));
    EXPECT_EQ(CurrentLanguage(), 7);
}

// InstallLocaleModule installs the locale's module but does not set the current language. A later
// switch to that language then finds it in place and installs nothing more.
TEST_F(LanguageSwitch, LocaleModuleIsPutInPlaceBeforeAnySwitch) {
    StartWithLocale("de_DE.UTF-8");
    const std::string module = AddModule("DE");
    EXPECT_TRUE(InstallLocaleModule(Loader, Program));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{module, false}}));
    EXPECT_EQ(CurrentLanguage(), kNoLanguage);
    // Choosing German later finds it in place and loads nothing again.
    EXPECT_FALSE(Switch(0, false));
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Loader.Installs.size(), 1u);
}

// Each case here installs nothing. A Japanese locale falls back to default 0 but is not German,
// English needs no module, and there is no ".FR" file.
TEST_F(LanguageSwitch, NoLocaleModuleForLanguagesOutsideTheTable) {
    AddModule("DE");
    StartWithLocale("ja_JP.UTF-8"); // DefaultLanguage falls back to 0, but the locale is not German
    ASSERT_EQ(DefaultLanguage(), 0);
    EXPECT_FALSE(InstallLocaleModule(Loader, Program));
    StartWithLocale("en_GB.UTF-8"); // English is built in
    EXPECT_FALSE(InstallLocaleModule(Loader, Program));
    StartWithLocale("fr_FR.UTF-8"); // no ostero.FR
    EXPECT_FALSE(InstallLocaleModule(Loader, Program));
    EXPECT_TRUE(Loader.Installs.empty());
}

// A start-up switch to the default English still installs the program, unlike the first later
// change.
TEST_F(LanguageSwitch, StartupCallDoesNotRecordTheDefault) {
    StartWithLocale("en_US.UTF-8");
    EXPECT_TRUE(Switch(kLanguageEnglish, true));
    EXPECT_EQ(Loader.Installs, (std::vector<TRecordingLoader::TInstall>{{Program, true}}));
}

// --- Module paths.

struct TModulePathCase {
    // Expected is the module path for Program and Index, or empty when none exists.
    const char* Name;
    std::string Program;
    uint8_t Index;
    std::string Expected;
};

class LanguageModulePathTest : public ::testing::TestWithParam<TModulePathCase> {};

// Only the file name's last extension is replaced. A dot in a folder name is left alone, and a
// name without an extension gets the code appended.
TEST_P(LanguageModulePathTest, ReplacesTheExtension) {
    EXPECT_EQ(LanguageModulePath(GetParam().Index, GetParam().Program), GetParam().Expected);
}

// kNoLanguage or an empty program path gives an empty path. With "ostero.x.y" only ".y" is
// replaced, giving "ostero.x.IT".
INSTANTIATE_TEST_SUITE_P(
    Language, LanguageModulePathTest,
    ::testing::Values(
        TModulePathCase{"NoExtension", "/opt/Ostero/ostero", 0, "/opt/Ostero/ostero.DE"},
        TModulePathCase{"Extension", "/opt/Ostero/ostero.bin", 3, "/opt/Ostero/ostero.FR"},
        TModulePathCase{"DotInFolderOnly", "/opt/v1.2/ostero", 7, "/opt/v1.2/ostero.PL"},
        TModulePathCase{"LastDotOnly", "/opt/ostero.x.y", 4, "/opt/ostero.x.IT"},
        TModulePathCase{"NoLanguage", "/opt/ostero", kNoLanguage, ""},
        TModulePathCase{"NoProgram", "", 0, ""}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace ostero::support
