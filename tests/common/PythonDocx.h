#pragma once
// Word documents read back by python-docx (Debian's python3-docx), as another program reads
// them: tests/word/read_docx.py prints what it finds, one line per item. The test program's
// environment names the interpreter (OSTERO_PYTHON) and the scripts' folder
// (OSTERO_WORD_SCRIPTS).

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace ostero::testing {

// Runs `command` and answers its exit status (-1 when it cannot start) with what it printed.
inline int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::array<char, 4096> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string PythonCommand() {
    const char* python = std::getenv("OSTERO_PYTHON");
    return python != nullptr && *python != '\0' ? std::string("'") + python + "'" : std::string();
}

// Empty when python-docx can be used; else why not, for the test to say when it skips.
inline std::string PythonDocxMissing() {
    const std::string python = PythonCommand();
    if (python.empty())
        return "no python3 was found when the build was configured";
    std::string output;
    if (RunCommand(python + " -c 'import docx'", output) != 0)
        return "python3-docx is not installed (scripts/install-deps.sh --tests installs it)";
    return {};
}

// What read_docx.py prints for the document; false with its messages in `output` when it fails.
inline bool ReadWithPythonDocx(const std::string& document, std::string& output) {
    const char* scripts = std::getenv("OSTERO_WORD_SCRIPTS");
    if (scripts == nullptr) {
        output = "OSTERO_WORD_SCRIPTS is not set";
        return false;
    }
    return RunCommand(PythonCommand() + " '" + scripts + "/read_docx.py' '" + document + "'",
                      output) == 0;
}

} // namespace ostero::testing
