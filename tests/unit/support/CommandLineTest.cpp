// Command lines in the GNU conventions: options anywhere, "--name=value", "--" ending them.
#include "support/CommandLine.h"

#include <gtest/gtest.h>

using ostero::support::ParseCommandLine;
using ostero::support::TOptionSpec;

namespace {

// One command line with what parsing it must yield. An empty Error means the parse must report
// none.
struct TLineCase {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<std::string> Operands;
    std::map<std::string, std::string> Options;
    const char* Error;
};

// The suite is parameterised over TLineCase, so each case runs as its own test.
class CommandLines : public ::testing::TestWithParam<TLineCase> {};

TEST_P(CommandLines, SortOperandsAndOptions) {
    const TLineCase& c = GetParam();
    // "--summary" is a flag. The true in "--text" marks it as taking a value, either as the next
    // argument or after "=".
    const std::vector<TOptionSpec> spec = {{"--summary"}, {"--text", true}};
    const auto line = ParseCommandLine(c.Args, spec);
    EXPECT_EQ(line.Operands, c.Operands);
    // Copying into a std::map makes the comparison independent of the order the options are held
    // in.
    const std::map<std::string, std::string> options(line.Options.begin(), line.Options.end());
    EXPECT_EQ(options, c.Options);
    EXPECT_EQ(line.Error, c.Error);
}

// The empty prefix gives test names like CommandLines.SortOperandsAndOptions/Unknown. On an error
// the operands read before it are still returned, as MissingValue and FlagWithValue show, and the
// flag in FlagWithValue is still recorded.
INSTANTIATE_TEST_SUITE_P(
    , CommandLines,
    ::testing::Values(
        TLineCase{"OptionAfter", {"a", "b", "--summary"}, {"a", "b"}, {{"--summary", ""}}, ""},
        TLineCase{"OptionBefore", {"--summary", "a", "b"}, {"a", "b"}, {{"--summary", ""}}, ""},
        TLineCase{"ValueSeparate", {"--text", "x y", "a"}, {"a"}, {{"--text", "x y"}}, ""},
        TLineCase{"ValueJoined", {"a", "--text=x=y"}, {"a"}, {{"--text", "x=y"}}, ""},
        TLineCase{"EmptyValueJoined", {"--text=", "a"}, {"a"}, {{"--text", ""}}, ""},
        TLineCase{"DoubleDashEndsOptions", {"--", "--summary", "-x"}, {"--summary", "-x"}, {}, ""},
        TLineCase{"LoneDashIsAnOperand", {"-", "--summary"}, {"-"}, {{"--summary", ""}}, ""},
        TLineCase{"LastValueWins", {"--text", "a", "--text", "b"}, {}, {{"--text", "b"}}, ""},
        TLineCase{"Unknown", {"a", "--bogus"}, {"a"}, {}, "unknown option '--bogus'"},
        TLineCase{"MissingValue", {"a", "--text"}, {"a"}, {}, "option '--text' needs a value"},
        TLineCase{"FlagWithValue",
                  {"--summary=1"},
                  {},
                  {{"--summary", ""}},
                  "option '--summary' takes no value"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
