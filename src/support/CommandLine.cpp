/*
 * Splits an argument list into options, operands and the first error found, following a table that
 * says which option names take a value. It also builds a program's version text from the version
 * section of the running executable.
 */
#include "support/CommandLine.h"

#include "support/platform/Platform.h"

#include <algorithm>

namespace ostero::support {

// A flag that was given maps to an empty string, so Value answers "" for it, not `fallback`.
std::string TCommandLine::Value(std::string_view name, const std::string& fallback) const {
    const auto found = Options.find(name);
    return found != Options.end() ? found->second : fallback;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args,
                              const std::vector<TOptionSpec>& spec) {
    TCommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", any text not starting with "-", and everything after "--" are operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The name ends at the first "=": "--out=a=b" gives name "--out" and value "a=b".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto option = std::find_if(spec.begin(), spec.end(),
                                         [&](const TOptionSpec& o) { return o.Name == name; });
        if (option == spec.end()) {
            // Only the first error is kept, and parsing goes on.
            if (line.Error.empty())
                line.Error = "unknown option '" + name + "'";
            continue;
        }
        if (!option->TakesValue) {
            if (equals != std::string::npos && line.Error.empty())
                line.Error = "option '" + name + "' takes no value";
            // A flag given with a value is still recorded: "-v=1" sets the error and stores "-v"
            // as "".
            line.Options[name] = {};
            continue;
        }
        if (equals != std::string::npos) {
            line.Options[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it starts with "-": "-o -x" stores
            // "-x" for "-o". A repeated option keeps its last value.
            line.Options[name] = args[++i];
        } else if (line.Error.empty()) {
            line.Error = "option '" + name + "' needs a value";
        }
    }
    return line;
}

std::string VersionText(const std::string& program) {
    std::map<std::string, std::string> values;
    platform::Platform().ReadVersionSection(platform::Platform().ProgramPath(), values);
    // Missing ProductName or FileVersion entries get defaults, so the line always has both parts.
    std::string text =
        program + " (" + (values.count("ProductName") ? values["ProductName"] : "Taveric Ostero") +
        ") " + (values.count("FileVersion") ? values["FileVersion"] : "unknown") + "\n";
    if (values.count("LegalCopyright"))
        text += values["LegalCopyright"] + "\n";
    return text;
}

} // namespace ostero::support
