/*
 * Unit tests for the support utilities: bit helpers, semicolon-separated record fields, text
 * scrambling, path and folder helpers, file lookup on PATH, folder probes, waiting for network
 * folders, version texts read from ELF sections and the operating-system text. Many groups are
 * gtest value-parameterised suites whose rows name each case. Helpers at the top give each test
 * its own temp folder, environment variables restored when they go out of scope, and a message
 * handler that counts calls and can act at a chosen call. The network tests swap in a platform
 * that reports every path as networked and put the previous one back in TearDown.
 */
#include "support/SysUtils.h"

#include "ForwardingPlatform.h"
#include "support/platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;
using ostero::platform::Platform;
using ostero::platform::TPlatform;

namespace ostero::support {
namespace {

// --- Helpers.

// A fresh folder below the system's temp folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder() {
        // mkdtemp replaces the six X characters in place and creates the folder, hence the
        // writable buffer; Path_ is set only when it succeeds.
        std::string pattern = (fs::temp_directory_path() / "ostero-sysutils-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            Path_ = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        // Owner permissions are added back to the folder first so it can still be emptied if its
        // own permissions were reduced; the error_code overloads keep the destructor from
        // throwing.
        fs::permissions(Path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder's path with a trailing separator.
    std::string Dir() const { return Path_.string() + "/"; }
    // The name is appended to Dir(), so it may name a file in a subfolder such as "sub/tool".
    std::string Path(const std::string& name) const { return Dir() + name; }
    std::string MakeFile(const std::string& name, const std::string& content = "x") const {
        // Binary mode stores bytes such as ELF images unchanged; the temporary stream is closed at
        // the end of the statement, before the path is handed back.
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }
    std::string MakeFolder(const std::string& name) const {
        // create_directories also makes missing parents. Unlike MakeFile, the answer ends with a
        // separator.
        fs::create_directories(Path(name));
        return Path(name) + "/";
    }

private:
    fs::path Path_;
};

// Sets an environment variable for the lifetime of the object; nullptr unsets it.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const char* value) : Name_(name) {
        // An unset variable leaves Old_ empty, so the destructor can tell "was unset" from "was
        // set to an empty string".
        if (const char* old = std::getenv(name))
            Old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~TScopedEnv() {
        // Objects in one scope are destroyed in reverse order, so nested TScopedEnv on the same
        // name each restore what the previous one left, as in MissingOrEmptyNameGivesNothing.
        if (Old_)
            ::setenv(Name_.c_str(), Old_->c_str(), 1);
        else
            ::unsetenv(Name_.c_str());
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string Name_;
    std::optional<std::string> Old_;
};

// Counts the calls of the message handler and runs an optional action at a given call.
class TMessageCounter {
public:
    TMessageCounter() {
        // The handler captures this, so the object must not move: copying is deleted, and the
        // destructor removes the handler before the pointer it captured is gone.
        SetProcessMessagesHandler([this] {
            ++Calls;
            // Calls is already at least 1 when compared, so an ActionAtCall of 0 never runs the
            // action.
            if (Action && Calls == ActionAtCall)
                Action();
        });
    }
    ~TMessageCounter() { SetProcessMessagesHandler(nullptr); }
    TMessageCounter(const TMessageCounter&) = delete;
    TMessageCounter& operator=(const TMessageCounter&) = delete;

    int Calls = 0;
    int ActionAtCall = 0;
    std::function<void()> Action;
};

bool IsRoot() {
    // Root ignores permission bits, so the read-only-folder case is skipped when running as root.
    return ::geteuid() == 0;
}

// --- Bit sets.

struct TBitCase {
    const char* Name;
    // Bits are counted from 1: bit n is 1 << (n - 1), so 1 gives 0x1, 9 gives 0x100 and 32 gives
    // 0x80000000; 0 and anything above 32 address no bit.
    unsigned Bit;
    uint32_t Mask; // 0 for a number that addresses nothing
};

class SysUtilsBits : public ::testing::TestWithParam<TBitCase> {};

TEST_P(SysUtilsBits, TestAndSetAgreeOnTheMask) {
    const TBitCase& c = GetParam();
    if (c.Mask == 0) {
        // Even with every bit set, a number that addresses no bit must read as clear, and SetBit
        // must report failure and leave the value as it was.
        EXPECT_FALSE(BitIsSet(0xFFFFFFFFu, c.Bit));
        uint32_t set = 0x12345678u;
        EXPECT_FALSE(SetBit(set, c.Bit));
        EXPECT_EQ(set, 0x12345678u);
        return;
    }
    EXPECT_TRUE(BitIsSet(c.Mask, c.Bit));
    // ~Mask has every bit but the tested one set, which shows that only that one bit is read.
    EXPECT_FALSE(BitIsSet(~c.Mask, c.Bit));
    uint32_t set = 0;
    EXPECT_TRUE(SetBit(set, c.Bit));
    EXPECT_EQ(set, c.Mask);
    // For the One row the bit is already set in 0x00FF00FF, and SetBit still answers true; for
    // Nine it is not.
    set = 0x00FF00FFu;
    EXPECT_TRUE(SetBit(set, c.Bit));
    EXPECT_EQ(set, 0x00FF00FFu | c.Mask); // the other bits stay
}

INSTANTIATE_TEST_SUITE_P(SysUtils, SysUtilsBits,
                         ::testing::Values(TBitCase{"Zero", 0, 0}, TBitCase{"One", 1, 1},
                                           TBitCase{"Nine", 9, 0x100},
                                           TBitCase{"ThirtyTwo", 32, 0x80000000u},
                                           TBitCase{"ThirtyThree", 33, 0},
                                           TBitCase{"ByteMax", 255, 0}),
                         [](const auto& info) { return info.param.Name; });

// --- Separated fields.

struct TFieldCase {
    const char* Name;
    std::string Record;
    // Counted from 1; field 0 and fields past the end give an empty string.
    unsigned Index;
    std::string Expected;
};

class SysUtilsSeparatedField : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(SysUtilsSeparatedField, TakesTheField) {
    const TFieldCase& c = GetParam();
    EXPECT_EQ(GetSeparatedField(c.Record, c.Index), c.Expected);
}

// ';' separates fields, and a line feed or carriage return also ends one; ";\n\r" counts as one
// end, but "\r\n" leaves an empty field between. A field that opens with a quote keeps separators
// until a quote followed by a separator, line feed or the end; a quote elsewhere stays literal, a
// run of quotes collapses to one, and an unclosed quote makes the rest of the record, quote
// included, the field.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, SysUtilsSeparatedField,
    ::testing::Values(
        TFieldCase{"FirstField", "a;b;c", 1, "a"}, TFieldCase{"LastField", "a;b;c", 3, "c"},
        TFieldCase{"SettingValue",
                   "0;Fran\xE7"
                   "ais",
                   2,
                   "Fran\xE7"
                   "ais"},
        TFieldCase{"QuotedFieldKeepsSeparator", "a;\"b;c\";d", 2, "b;c"},
        TFieldCase{"FieldAfterQuotedField", "a;\"b;c\";d", 3, "d"},
        TFieldCase{"FieldBeyondTheEnd", "a;\"b;c\";d", 4, ""},
        TFieldCase{"FieldZero", "a;b", 0, ""}, TFieldCase{"EmptyRecord", "", 1, ""},
        TFieldCase{"EmptyFieldBetween", "a;;c", 2, ""},
        TFieldCase{"FieldAfterEmptyOne", "a;;c", 3, "c"},
        TFieldCase{"TrailingSeparator", "a;", 2, ""},
        TFieldCase{"LineFeedEndsField", "a\nb", 2, "b"},
        TFieldCase{"CarriageReturnEndsField", "a\rb", 2, "b"},
        TFieldCase{"SemicolonLineFeedReturnIsOneEnd", "a;\n\rb", 2, "b"},
        // Only a line feed before a carriage return is skipped, so CR LF leaves an empty field.
        TFieldCase{"CrLfLeavesEmptyField", "a\r\nb", 2, ""},
        TFieldCase{"FieldAfterCrLf", "a\r\nb", 3, "b"},
        TFieldCase{"DoubledQuotesCollapse", "\"x\"\"y\";z", 1, "x\"y"},
        TFieldCase{"RunOfQuotesBecomesOne", "a\"\"\"\"b", 1, "a\"b"},
        TFieldCase{"QuoteInsideUnquotedField", "ab\"c;d", 1, "ab\"c"},
        TFieldCase{"QuoteNotBeforeSeparatorDoesNotClose", "\"a\"b\";c", 1, "a\"b"},
        TFieldCase{"FieldAfterInnerQuote", "\"a\"b\";c", 2, "c"},
        TFieldCase{"UnclosedQuoteRunsToEnd", "\"ab;cd", 1, "\"ab;cd"},
        TFieldCase{"EmptyQuotedField", "\"\";b", 1, ""},
        TFieldCase{"QuotedFieldAtTheEnd", "a;\"b;c\"", 2, "b;c"},
        TFieldCase{"QuotedFieldBeforeLineFeed", "\"a;b\"\nc", 2, "c"},
        TFieldCase{"HighIndexOnShortRecord", "a", 255, ""}),
    [](const auto& info) { return info.param.Name; });

// --- Replacing a field: the other fields stay, and GetSeparatedField reads the value back.

struct TReplaceCase {
    const char* Name;
    std::string Record;
    unsigned Index;
    std::string Value;
    std::string Expected;
};

class SysUtilsReplaceField : public ::testing::TestWithParam<TReplaceCase> {};

TEST_P(SysUtilsReplaceField, ReplacesOnlyThatField) {
    const TReplaceCase& c = GetParam();
    // Three checks: the exact text, reading the value back (so any quoting in the output is what
    // the reader removes), and that each field before Index keeps its value.
    const std::string record = ReplaceSeparatedField(c.Record, c.Index, c.Value);
    EXPECT_EQ(record, c.Expected);
    EXPECT_EQ(GetSeparatedField(record, c.Index), c.Value);
    // Fields after Index are not compared here; Expected covers them.
    for (unsigned other = 1; other < c.Index; ++other)
        EXPECT_EQ(GetSeparatedField(record, other), GetSeparatedField(c.Record, other)) << other;
}

// Missing fields are padded with empty ones ("a;b" at 4 becomes "a;b;;v"), and an empty record
// already holds one empty field, so index 2 gives ";v". A trailing separator is reused rather than
// doubled, a quoted old value is replaced whole with its quotes, a value holding ';' or a line
// break is quoted, and an empty value leaves only the separator before it.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, SysUtilsReplaceField,
    ::testing::Values(TReplaceCase{"SecondOfTwo", "Port;2027", 2, "2030", "Port;2030"},
                      TReplaceCase{"FieldsAfterStay", "Port;2027;x;y", 2, "1", "Port;1;x;y"},
                      TReplaceCase{"QuotedOldValue", "T;\"7;0\";z", 2, "9", "T;9;z"},
                      TReplaceCase{"MissingSecond", "Port", 2, "2030", "Port;2030"},
                      TReplaceCase{"TrailingSeparator", "Port;", 2, "2030", "Port;2030"},
                      TReplaceCase{"EmptyRecord", "", 2, "v", ";v"},
                      TReplaceCase{"EmptyRecordFirstField", "", 1, "v", "v"},
                      TReplaceCase{"FarField", "a;b", 4, "v", "a;b;;v"},
                      TReplaceCase{"SeparatorInValueIsQuoted", "x;y", 2, "a;b", "x;\"a;b\""},
                      TReplaceCase{"LineBreakInValueIsQuoted", "x;y;z", 2, "a\nb", "x;\"a\nb\";z"},
                      TReplaceCase{"EmptyValue", "Port;2027", 2, "", "Port;"},
                      TReplaceCase{"Windows1252Value", "Language;English", 2,
                                   "Fran\xE7"
                                   "ais",
                                   "Language;Fran\xE7"
                                   "ais"}),
    [](const auto& info) { return info.param.Name; });

// --- Scrambling.

struct TScrambleCase {
    const char* Name;
    std::string Plain;
    std::string Scrambled;
};

class SysUtilsScramble : public ::testing::TestWithParam<TScrambleCase> {};

TEST_P(SysUtilsScramble, BothDirections) {
    const TScrambleCase& c = GetParam();
    // Checking both directions against fixed text pins the exact mapping, not just that the two
    // functions undo each other.
    EXPECT_EQ(ScrambleText(c.Plain), c.Scrambled);
    EXPECT_EQ(UnscrambleText(c.Scrambled), c.Plain);
}

// From the rows: only bytes 32..126 are shifted, wrapping back by 95 ("}" is 125 + 3 - 95 = 33);
// tab, DEL and bytes above 126 pass through but still take a position, so in "a\tc" the c gets the
// third shift, +1. In "abcd" the shifts are 3, 1, 2, 3, so the pattern depends on the length.
INSTANTIATE_TEST_SUITE_P(SysUtils, SysUtilsScramble,
                         ::testing::Values(
                             // n = 3: positions 1, 2, 3 add 2, 3, 1.
                             TScrambleCase{"ThreeLetters", "abc", "ced"},
                             // n = 1: position 1 adds 3; 126 + 3 - 95 = 34.
                             TScrambleCase{"TildeWrapsToQuote", "~", "\""},
                             TScrambleCase{"BraceWrapsToExclamation", "}", "!"},
                             TScrambleCase{"SpaceShifts", " ", "#"},
                             TScrambleCase{"TabPassesUnchanged", "a\tc", "c\td"},
                             TScrambleCase{"HighBytePassesUnchanged", "\xE9", "\xE9"},
                             TScrambleCase{"DeletePassesUnchanged", "\x7F", "\x7F"},
                             TScrambleCase{"LengthChangesTheShift", "abcd", "dceg"},
                             TScrambleCase{"Empty", "", ""}),
                         [](const auto& info) { return info.param.Name; });

TEST(SysUtilsScrambleRoundTrip, EveryPrintableCharacterAtEveryShift) {
    // Strings of one repeated character at lengths 1..6 put each character under all three
    // shifts; the result must stay printable and come back.
    for (size_t length = 1; length <= 6; ++length) {
        // The 95 characters from 32 to 126 at six lengths give 570 scrambles, each checked for
        // length, printable output and the way back.
        for (int c = 32; c <= 126; ++c) {
            const std::string plain(length, static_cast<char>(c));
            const std::string scrambled = ScrambleText(plain);
            ASSERT_EQ(scrambled.size(), plain.size());
            for (char s : scrambled) {
                ASSERT_GE(static_cast<unsigned char>(s), 32)
                    << "char " << c << " length " << length;
                ASSERT_LE(static_cast<unsigned char>(s), 126)
                    << "char " << c << " length " << length;
            }
            ASSERT_EQ(UnscrambleText(scrambled), plain) << "char " << c << " length " << length;
        }
    }
}

TEST(SysUtilsScrambleRoundTrip, AllBytesMixed) {
    std::string plain;
    // All 256 byte values in one string mix shifted and unshifted bytes at every kind of position.
    for (int c = 0; c < 256; ++c)
        plain += static_cast<char>(c);
    EXPECT_EQ(UnscrambleText(ScrambleText(plain)), plain);
    // Without this, a scrambler that hands back its input unchanged would pass the round trip.
    EXPECT_NE(ScrambleText(plain), plain);
}

// --- Trailing separator.

struct TTrailingCase {
    const char* Name;
    std::string Path;
    std::string Expected;
};

class SysUtilsTrailingSeparator : public ::testing::TestWithParam<TTrailingCase> {};

TEST_P(SysUtilsTrailingSeparator, AppendsOnlyWhenMissing) {
    std::string path = GetParam().Path;
    AddTrailingBackslash(path);
    EXPECT_EQ(path, GetParam().Expected);
}

// The rows show that '/' is appended, and only to a non-empty path that does not already end in
// one.
INSTANTIATE_TEST_SUITE_P(SysUtils, SysUtilsTrailingSeparator,
                         ::testing::Values(TTrailingCase{"Empty", "", ""},
                                           TTrailingCase{"Root", "/", "/"},
                                           TTrailingCase{"Folder", "/tmp", "/tmp/"},
                                           TTrailingCase{"HasOne", "/tmp/", "/tmp/"},
                                           TTrailingCase{"Relative", "a", "a/"}),
                         [](const auto& info) { return info.param.Name; });

// --- Program and shared folders.

TEST(SysUtilsFolders, ProgramAndSharedFolderOfTheRunningProgram) {
    // /proc/self/exe is the Linux link to the running executable, so the expected folders come
    // from where the test program really lies.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const std::string folder = ProgramFolder();
    EXPECT_EQ(folder, program.parent_path().string() + "/");
    // The shared folder is "Shared/" inside the folder above the program folder.
    EXPECT_EQ(SharedFolder(), program.parent_path().parent_path().string() + "/Shared/");
}

// The "Shared" folder rule: beside the program folder, whatever the separators at its end.
class SysUtilsSharedFolderOf : public ::testing::TestWithParam<TTrailingCase> {};

TEST_P(SysUtilsSharedFolderOf, IsBesideTheProgramFolder) {
    EXPECT_EQ(SharedFolderOf(GetParam().Path), GetParam().Expected);
}

// Trailing separators are stripped before the last folder is dropped, so "Ostero", "Ostero/" and
// "Ostero//" agree. The root and a run of separators give "/Shared/", a relative name with no
// parent gives "Shared/", and an empty folder gives an empty answer.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, SysUtilsSharedFolderOf,
    ::testing::Values(
        TTrailingCase{"WithSeparator", "/opt/Taveric/Ostero/", "/opt/Taveric/Shared/"},
        TTrailingCase{"WithoutSeparator", "/opt/Taveric/Ostero", "/opt/Taveric/Shared/"},
        TTrailingCase{"DoubledSeparators", "/opt/Taveric/Ostero//", "/opt/Taveric/Shared/"},
        TTrailingCase{"BelowTheRoot", "/Ostero/", "/Shared/"},
        TTrailingCase{"TheRoot", "/", "/Shared/"},
        TTrailingCase{"OnlySeparators", "///", "/Shared/"},
        TTrailingCase{"Relative", "Ostero", "Shared/"},
        TTrailingCase{"RelativeNested", "stage/Ostero/", "stage/Shared/"},
        TTrailingCase{"Unknown", "", ""}),
    [](const auto& info) { return info.param.Name; });

// --- File location.

class SysUtilsLocateFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder is moved into Cwd so the current-folder look sees only what the test
        // made. TearDown moves back before the member folders are destroyed, which happens after
        // TearDown.
        OldCwd_ = fs::current_path();
        fs::current_path(Cwd.Dir());
    }
    void TearDown() override { fs::current_path(OldCwd_); }

    // Members are built before SetUp runs, so Cwd already exists when SetUp enters it.
    TTempFolder Cwd;
    TTempFolder PathA;
    TTempFolder PathB;

private:
    fs::path OldCwd_;
};

TEST_F(SysUtilsLocateFile, CurrentFolderGivesFullPath) {
    Cwd.MakeFile("tool.cfg");
    PathA.MakeFile("tool.cfg");
    // PathA also holds the file, so the answer shows the current folder is tried before PATH.
    TScopedEnv path("PATH", PathA.Dir().c_str());
    // The current folder's path may differ in spelling from the temp path (links), so compare
    // with what the system reports as current.
    EXPECT_EQ(LocateFile("tool.cfg"), fs::current_path().string() + "/tool.cfg");
}

TEST_F(SysUtilsLocateFile, SearchesPathInOrder) {
    PathA.MakeFile("tool");
    PathB.MakeFile("tool");
    // Empty entries, missing folders and a trailing separator are all taken in their stride.
    const std::string value = "::/nonexistent-ostero:" + PathB.Dir() + ":" + PathA.Dir();
    TScopedEnv path("PATH", value.c_str());
    // PathB comes before PathA in the value, so the first match in PATH order wins.
    EXPECT_EQ(LocateFile("tool"), PathB.Path("tool"));
}

TEST_F(SysUtilsLocateFile, PathEntryWithoutTrailingSeparator) {
    PathA.MakeFile("tool");
    std::string entry = PathA.Dir();
    entry.pop_back();
    TScopedEnv path("PATH", entry.c_str());
    // The separator between the entry and the name is supplied by LocateFile.
    EXPECT_EQ(LocateFile("tool"), PathA.Path("tool"));
}

TEST_F(SysUtilsLocateFile, FolderOfThatNameIsNoFile) {
    // The folder named "tool" in the current folder is passed over, and the search goes on to
    // PATH.
    Cwd.MakeFolder("tool");
    PathA.MakeFile("tool");
    TScopedEnv path("PATH", PathA.Dir().c_str());
    EXPECT_EQ(LocateFile("tool"), PathA.Path("tool"));
}

TEST_F(SysUtilsLocateFile, ProgramFolderComesBeforePath) {
    // The running test program's file name, which PathA then holds as well; the answer must be the
    // program folder's copy.
    const std::string name = fs::path(Platform().ProgramPath()).filename().string();
    PathA.MakeFile(name);
    TScopedEnv path("PATH", PathA.Dir().c_str());
    EXPECT_EQ(LocateFile(name), ProgramFolder() + name);
}

TEST_F(SysUtilsLocateFile, NameWithSeparatorIsTakenAsItIs) {
    Cwd.MakeFolder("sub");
    Cwd.MakeFile("sub/tool");
    PathA.MakeFolder("sub");
    PathA.MakeFile("sub/other");
    TScopedEnv path("PATH", PathA.Dir().c_str());
    // A relative name with a separator is handed back as given, not expanded to a full path as a
    // plain name found in the current folder is.
    EXPECT_EQ(LocateFile("sub/tool"), "sub/tool");
    EXPECT_EQ(LocateFile(Cwd.Path("sub/tool")), Cwd.Path("sub/tool"));
    EXPECT_EQ(LocateFile("sub/other"), ""); // never searched on PATH
    EXPECT_EQ(LocateFile("sub"), "");       // a folder
}

TEST_F(SysUtilsLocateFile, MissingOrEmptyNameGivesNothing) {
    TScopedEnv path("PATH", PathA.Dir().c_str());
    EXPECT_EQ(LocateFile("no-such-file-ostero"), "");
    EXPECT_EQ(LocateFile(""), "");
    // Unsets PATH on top of the first TScopedEnv; reverse destruction restores PathA first and
    // then the original value.
    TScopedEnv noPath("PATH", nullptr);
    EXPECT_EQ(LocateFile("no-such-file-ostero"), "");
}

// --- Directory tests.

struct TDirectoryCase {
    const char* Name;
    bool NeedsNonRoot; // root writes into read-only folders
    // Present and Writable are the answers expected from DirectoryPresent and IsDirectoryWritable.
    bool Present;
    bool Writable;
};

class SysUtilsDirectory : public ::testing::TestWithParam<TDirectoryCase> {
protected:
    // Builds the situation the row is named after and answers the path to test.
    std::string Prepare(const std::string& name) {
        // Matched against the row names; any other name, "EmptyPath" among them, gives an empty
        // path.
        if (name == "WritableFolder")
            return Temp.MakeFolder("dir");
        if (name == "WritableFolderWithoutSeparator") {
            std::string path = Temp.MakeFolder("dir");
            path.pop_back();
            return path;
        }
        if (name == "ReadOnlyFolder") {
            const std::string path = Temp.MakeFolder("ro");
            // The owner may list and enter the folder but not create files in it.
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
            return path;
        }
        if (name == "PlainFile")
            return Temp.MakeFile("file");
        if (name == "Missing")
            return Temp.Path("missing");
        return "";
    }

    TTempFolder Temp;
};

TEST_P(SysUtilsDirectory, PresentAndWritable) {
    const TDirectoryCase& c = GetParam();
    if (c.NeedsNonRoot && IsRoot())
        GTEST_SKIP() << "root may write into any folder";
    const std::string path = Prepare(c.Name);
    EXPECT_EQ(DirectoryPresent(path), c.Present);
    EXPECT_EQ(IsDirectoryWritable(path), c.Writable);
    // Only a present folder could have received the probe file; adding the separator lets the row
    // without one build the same probe path.
    if (c.Present) {
        std::string probe = path;
        AddTrailingBackslash(probe);
        EXPECT_FALSE(fs::exists(probe + "TestFile.tmp")) << "the probe file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(SysUtils, SysUtilsDirectory,
                         ::testing::Values(TDirectoryCase{"WritableFolder", false, true, true},
                                           TDirectoryCase{"WritableFolderWithoutSeparator", false,
                                                          true, true},
                                           TDirectoryCase{"ReadOnlyFolder", true, true, false},
                                           TDirectoryCase{"PlainFile", false, false, false},
                                           TDirectoryCase{"Missing", false, false, false},
                                           TDirectoryCase{"EmptyPath", false, false, false}),
                         [](const auto& info) { return info.param.Name; });

TEST(SysUtilsDirectoryProbe, LinkNamedLikeTheProbeIsNotFollowed) {
    TTempFolder temp;
    const std::string target = temp.MakeFile("precious", "keep me");
    const std::string dir = temp.MakeFolder("dir");
    // A link with the probe's name points at a file outside the folder; IsDirectoryWritable must
    // answer false, and the target must keep its content, so nothing is written through the link.
    fs::create_symlink(target, dir + "TestFile.tmp");
    EXPECT_FALSE(IsDirectoryWritable(dir));
    std::ifstream in(target);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST(SysUtilsDirectoryPresent, LooksAgainAfterPendingMessages) {
    TTempFolder temp;
    const std::string path = temp.Path("late");
    TMessageCounter messages;
    // On the first message call the folder is created, so DirectoryPresent finds it only on the
    // look it takes after the messages.
    messages.ActionAtCall = 1;
    messages.Action = [&] { fs::create_directory(path); };
    EXPECT_TRUE(DirectoryPresent(path));
    EXPECT_EQ(messages.Calls, 1);

    // A folder that is there needs no messages.
    messages.Calls = 0;
    EXPECT_TRUE(DirectoryPresent(path));
    EXPECT_EQ(messages.Calls, 0);
}

// --- Waiting for a network folder.

// The real platform with a switch for IsNetworkPath: no network file system can be relied on
// in a test, so the network branch is provoked this way.
class TNetworkPlatform : public ostero::testing::TForwardingPlatform {
public:
    using TForwardingPlatform::TForwardingPlatform;
    bool IsNetworkPath(const std::string& path) override {
        // Every path counts as networked, and each query is recorded so a test can check which
        // paths were asked and how often.
        Asked.push_back(path);
        return true;
    }
    std::vector<std::string> Asked;
};

class SysUtilsWaitForNetwork : public ::testing::Test {
protected:
    using TClock = std::chrono::steady_clock;

    static double MsSince(TClock::time_point start) {
        // Elapsed milliseconds as a double for the timing bounds.
        return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    }

    TTempFolder Temp;
    TMessageCounter Messages;
};

TEST_F(SysUtilsWaitForNetwork, EmptyOrPresentPathIsReachableAtOnce) {
    // The flag starts true so the test shows WaitForNetworkDirectory writes false into it; the
    // last call shows the flag pointer may be left out.
    bool onNetwork = true;
    EXPECT_TRUE(WaitForNetworkDirectory("", &onNetwork));
    EXPECT_FALSE(onNetwork);
    onNetwork = true;
    EXPECT_TRUE(WaitForNetworkDirectory(Temp.Dir(), &onNetwork));
    EXPECT_FALSE(onNetwork);
    EXPECT_TRUE(WaitForNetworkDirectory(Temp.Dir()));
}

TEST_F(SysUtilsWaitForNetwork, MissingLocalPathFailsWithoutWaiting) {
    bool onNetwork = true;
    const auto start = TClock::now();
    // The real platform is in place here, so the temp folder is local and a missing one fails
    // without the waiting rounds.
    EXPECT_FALSE(WaitForNetworkDirectory(Temp.Path("missing"), &onNetwork));
    // A behaviour check, not a benchmark: the network branch would take 1.6 s.
    EXPECT_LT(MsSince(start), 300.0);
    EXPECT_FALSE(onNetwork);
}

class SysUtilsWaitForNetworkShare : public SysUtilsWaitForNetwork {
protected:
    // The network platform is installed only for the test body; TearDown restores whatever was
    // installed before.
    void SetUp() override { Previous_ = platform::SetPlatform(&Network); }
    void TearDown() override { platform::SetPlatform(Previous_); }

    // Member initialisers run before SetUp, so Platform() is still the previous platform here and
    // Network forwards to it rather than to itself.
    TNetworkPlatform Network{Platform()};

private:
    TPlatform* Previous_ = nullptr;
};

TEST_F(SysUtilsWaitForNetworkShare, ComingBackDuringTheFirstWait) {
    const std::string path = Temp.Path("share");
    // Call 1 is the look in DirectoryPresent, 2 and 3 frame the first wait.
    Messages.ActionAtCall = 3;
    Messages.Action = [&] { fs::create_directory(path); };
    bool onNetwork = false;
    const auto start = TClock::now();
    EXPECT_TRUE(WaitForNetworkDirectory(path, &onNetwork));
    EXPECT_TRUE(onNetwork);
    // IsNetworkPath is asked once, for the requested path.
    EXPECT_EQ(Network.Asked, std::vector<std::string>{path});
    // The fourth call comes after the folder was created; the bounds below show success within the
    // first round.
    EXPECT_EQ(Messages.Calls, 4);
    EXPECT_GE(MsSince(start), 750.0);
    EXPECT_LT(MsSince(start), 1500.0); // answered before the second round
}

TEST_F(SysUtilsWaitForNetworkShare, NeverComingBackFailsAfterBothRounds) {
    bool onNetwork = false;
    const auto start = TClock::now();
    EXPECT_FALSE(WaitForNetworkDirectory(Temp.Path("gone"), &onNetwork));
    EXPECT_TRUE(onNetwork);
    // One look, three around the first two waits, one look, two after the last two waits,
    // one last look.
    EXPECT_EQ(Messages.Calls, 8);
    // Both rounds ran in full before the failure was reported.
    EXPECT_GE(MsSince(start), 1550.0);
}

// --- File versions.

// A minimal ELF64 file with the version section holding `entries` (NUL-separated key=value).
std::string ElfWithVersionSection(const std::string& entries) {
    // The s suffix keeps the embedded NULs. ".shstrtab" starts at offset 1 and ".taveric_version"
    // at 11, the name offsets the section headers use; the block is 28 bytes.
    const std::string names = "\0.shstrtab\0.taveric_version\0"s;
    const uint64_t namesOffset = 64;
    const uint64_t entriesOffset = namesOffset + names.size();
    // The header table is rounded up to a multiple of 8: with no entries, 64 + 28 = 92 becomes 96,
    // and the file is 96 + 3 * 64 = 288 bytes.
    const uint64_t tableOffset = (entriesOffset + entries.size() + 7) & ~uint64_t{7};
    // Three 64-byte section headers; section 0 stays all zeros, as the ELF null section.
    std::string file(tableOffset + 3 * 64, '\0');
    // Writes value as width little-endian bytes at offset at, matching the little-endian flag set
    // below.
    auto put = [&file](size_t at, uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file.replace(0, 4,
                 "\x7F"
                 "ELF");
    file[4] = 2;   // 64-bit
    file[5] = 1;   // little endian
    file[6] = 1;   // version
    put(16, 1, 2); // relocatable
    // The section header table's offset goes at byte 40 of the ELF64 header.
    put(40, tableOffset, 8);
    put(52, 64, 2); // header size
    put(58, 64, 2); // section header size
    put(60, 3, 2);  // sections
    put(62, 1, 2);  // name table index
    file.replace(namesOffset, names.size(), names);
    file.replace(entriesOffset, entries.size(), entries);
    // Section 1: the name table; section 2: the version texts.
    put(tableOffset + 64 + 0, 1, 4);
    put(tableOffset + 64 + 4, 3, 4); // string table
    // File offset at byte 24 and size at byte 32 of the section header.
    put(tableOffset + 64 + 24, namesOffset, 8);
    put(tableOffset + 64 + 32, names.size(), 8);
    // Name offset 11 points at ".taveric_version".
    put(tableOffset + 128 + 0, 11, 4);
    put(tableOffset + 128 + 4, 1, 4); // program data
    put(tableOffset + 128 + 24, entriesOffset, 8);
    put(tableOffset + 128 + 32, entries.size(), 8);
    return file;
}

TEST(SysUtilsFileVersion, RunningTestProgramCarriesItsTexts) {
    TFileVersionDetails details;
    // The test program itself carries a version section, read through /proc/self/exe.
    ASSERT_TRUE(GetFileVersionDetails("/proc/self/exe", details));
    EXPECT_TRUE(std::regex_match(details.Version, std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
        << details.Version;
    EXPECT_EQ(GetFileVersionText("/proc/self/exe"), details.Version);
    EXPECT_EQ(details.InternalName, "support_tests");
    EXPECT_EQ(details.CompanyName, "Taveric");
    EXPECT_EQ(details.ProductName, "Taveric Ostero");
    EXPECT_FALSE(details.LegalCopyright.empty());
    EXPECT_FALSE(details.FileDescription.empty());
}

TEST(SysUtilsFileVersion, FileWithoutSectionGivesNothing) {
    TTempFolder temp;
    TFileVersionDetails details;
    // A stale value shows that the failing call below clears the details.
    details.CompanyName = "stale";
    // A text file, an ELF whose version section is empty, a missing path and a folder must all
    // give an empty version.
    for (const std::string& file :
         {temp.MakeFile("plain.txt", "not a binary"),
          temp.MakeFile("other.so", ElfWithVersionSection("")), temp.Path("missing"), temp.Dir()}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(GetFileVersionText(file), "");
    }
    EXPECT_FALSE(GetFileVersionDetails(temp.Path("missing"), details));
    EXPECT_EQ(details.CompanyName, "") << "details are cleared";
}

TEST(SysUtilsFileVersion, TextsAreWindows1252AndMissingOnesEmpty) {
    TTempFolder temp;
    const std::string file = temp.MakeFile(
        "mod.so", ElfWithVersionSection("FileVersion=2.5\0CompanyName=Fran\xC3\xA7ois\0"s
                                        "ProductName=Caf\xC3\xA9 \xE2\x82\xAC\0"s));
    TFileVersionDetails details;
    ASSERT_TRUE(GetFileVersionDetails(file, details));
    EXPECT_EQ(details.Version, "2.5.0.0");
    EXPECT_EQ(details.CompanyName, "Fran\xE7ois");
    EXPECT_EQ(details.ProductName, "Caf\xE9 \x80");
    EXPECT_EQ(details.InternalName, "");
    EXPECT_EQ(details.FileDescription, "");

    // A section without a file version still counts as version information.
    const std::string bare = temp.MakeFile("bare.so", ElfWithVersionSection("InternalName=x\0"s));
    ASSERT_TRUE(GetFileVersionDetails(bare, details));
    EXPECT_EQ(details.Version, "");
    EXPECT_EQ(details.InternalName, "x");
}

struct TVersionCase {
    const char* Name;
    std::string Written;
    std::string Expected;
};

class SysUtilsVersionText : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(SysUtilsVersionText, NormalisedToFourNumbers) {
    TTempFolder temp;
    const std::string file =
        temp.MakeFile("v.so", ElfWithVersionSection("FileVersion=" + GetParam().Written + "\0"s));
    EXPECT_EQ(GetFileVersionText(file), GetParam().Expected);
}

// Missing parts become 0, parts past the fourth are dropped, and leading zeros and blanks around
// parts are ignored, with each part at most 65535. Letters, suffixes, empty parts, a trailing dot,
// a part above 65535 or an empty text give an empty version.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, SysUtilsVersionText,
    ::testing::Values(TVersionCase{"FourNumbers", "1.2.3.4", "1.2.3.4"},
                      TVersionCase{"OneNumber", "7", "7.0.0.0"},
                      TVersionCase{"ThreeNumbers", "1.0.12", "1.0.12.0"},
                      TVersionCase{"LeadingZeros", "01.002.0.0", "1.2.0.0"},
                      TVersionCase{"FifthNumberDropped", "1.2.3.4.5", "1.2.3.4"},
                      TVersionCase{"LargestPart", "65535.0.0.1", "65535.0.0.1"},
                      TVersionCase{"PartTooLarge", "65536.0", ""},
                      TVersionCase{"LongLeadingZeros", "0000001.1", "1.1.0.0"},
                      TVersionCase{"BlanksAround", " 1 . 2 ", "1.2.0.0"},
                      TVersionCase{"NotANumber", "beta", ""}, TVersionCase{"Suffix", "1.2-rc1", ""},
                      TVersionCase{"EmptyPart", "1..2", ""},
                      TVersionCase{"TrailingDot", "1.2.", ""}, TVersionCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.Name; });

// --- Operating-system text.

// Where CMake puts the test libraries: given by ctest, else beside the test program's folder.
std::string TestLibraryDir() {
    // A set, non-empty variable wins; an empty one falls back to the path below the program
    // folder.
    if (const char* dir = std::getenv("OSTERO_TESTLIB_DIR"); dir && *dir)
        return std::string(dir) + "/";
    return ProgramFolder() + "testlibs/lib/";
}

class SysUtilsOsVersion : public ::testing::Test {
protected:
    // A Shared folder of our own holding the test module, named in another case.
    std::string SharedWithModule() {
        // An empty answer means the module was not built, and the tests using it skip.
        const std::string built = TestLibraryDir() + "sysfacts/Shared/SysFacts.so";
        if (!fs::exists(built))
            return "";
        const std::string shared = Temp.MakeFolder("Shared");
        // The copy's file name differs from the built one in letter case; the tests below rely on
        // it being found under that name.
        fs::copy_file(built, shared + "sysfacts.SO");
        return shared;
    }

    TTempFolder Temp;
};

TEST_F(SysUtilsOsVersion, WithoutModuleTheBuiltInText) {
    // A Shared folder without the module and an empty folder argument both fall back to
    // BuildOsVersionText.
    const std::string text = GetOsVersionText(Temp.MakeFolder("Shared"));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, BuildOsVersionText());
    EXPECT_EQ(GetOsVersionText(""), BuildOsVersionText());
}

TEST_F(SysUtilsOsVersion, ModuleInSharedFolderAnswers) {
    const std::string shared = SharedWithModule();
    if (shared.empty())
        GTEST_SKIP() << "test module not built (target ostero_testlibs)";
    // With the mode unset the module gives its normal answer; the tests below set "empty" and
    // "overflow" instead.
    TScopedEnv mode("OSTERO_TESTLIB_MODE", nullptr);
    EXPECT_EQ(GetOsVersionText(shared), "Test Linux 1.0 (x86_64)");
}

TEST_F(SysUtilsOsVersion, EmptyAnswerFallsBack) {
    const std::string shared = SharedWithModule();
    if (shared.empty())
        GTEST_SKIP() << "test module not built (target ostero_testlibs)";
    TScopedEnv mode("OSTERO_TESTLIB_MODE", "empty");
    EXPECT_EQ(GetOsVersionText(shared), BuildOsVersionText());
}

TEST_F(SysUtilsOsVersion, MissingTerminatorIsCutAt259) {
    const std::string shared = SharedWithModule();
    if (shared.empty())
        GTEST_SKIP() << "test module not built (target ostero_testlibs)";
    TScopedEnv mode("OSTERO_TESTLIB_MODE", "overflow");
    // In overflow mode the answer is cut to 259 characters.
    EXPECT_EQ(GetOsVersionText(shared), std::string(259, 'x'));
}

} // namespace
} // namespace ostero::support
