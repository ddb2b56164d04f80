#pragma once
// The command lines of our command-line programs, in the conventions of the GNU coding
// standards: options may stand before, between or after the operands, "--name value" and
// "--name=value" are the same, "--" ends the options, and every program answers --help and
// --version on standard output.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::support {

struct TOptionSpec {
    std::string_view Name; // "--summary"
    bool TakesValue = false;
};

struct TCommandLine {
    std::vector<std::string> Operands;
    // The options given, by name; a flag maps to "". A repeated option keeps its last value.
    std::map<std::string, std::string, std::less<>> Options;
    // Empty, or what is wrong ("unknown option '--x'", "option '--text' needs a value").
    std::string Error;

    bool Has(std::string_view name) const { return Options.find(name) != Options.end(); }
    // The option's value, or `fallback` when it was not given.
    std::string Value(std::string_view name, const std::string& fallback = {}) const;
};

// Sorts `args` (without the program name) into operands and the options of `spec`. An
// argument of one "-" alone is an operand (standard input or output, by custom).
TCommandLine ParseCommandLine(const std::vector<std::string>& args,
                              const std::vector<TOptionSpec>& spec);

// The first line of --version: "<program> (Taveric Ostero) <version>", the version from the
// running program's version section; then its copyright line when it has one.
std::string VersionText(const std::string& program);

} // namespace ostero::support
