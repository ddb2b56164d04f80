#pragma once
// The staged agent with remote access, as tests run it: a configuration file of the test's own,
// the password stored with `vigantd --set-password`, the agent started (in the agent's network
// namespace of a TNamespacePair when one is given) and stopped with the test.

#include "NetworkNamespaces.h"
#include "support/platform/linux/PlatformLinux.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostero::testing {

class TRemoteAgent {
public:
    // `folder`: a folder of the test (made here, mode 0700) for the configuration, the key, the
    // certificate, the runtime lock and the agent's messages.
    TRemoteAgent(std::string stage, std::filesystem::path folder)
        : Program_(stage + "/Vigant/vigantd"), Folder_(std::move(folder)) {
        std::filesystem::create_directories(Folder_ / "run");
        std::filesystem::permissions(Folder_, std::filesystem::perms::owner_all);
    }
    ~TRemoteAgent() { Stop(SIGKILL); }
    TRemoteAgent(const TRemoteAgent&) = delete;
    TRemoteAgent& operator=(const TRemoteAgent&) = delete;

    std::string ConfigFile() const { return (Folder_ / "vigant.conf").string(); }
    std::string KeyFile() const { return (Folder_ / "vigant.key").string(); }
    std::string CertificateFile() const { return (Folder_ / "vigant.crt").string(); }

    // Writes the configuration: remote access on, and the extra lines of each section.
    void Configure(const std::string& remoteLines = {}, const std::string& powerLines = {}) {
        std::ofstream out(ConfigFile(), std::ios::trunc);
        out << "# written by the test\n[Remote]\nEnabled = yes\n"
            << remoteLines << "[Power]\n"
            << powerLines;
        out.close();
        ::chmod(ConfigFile().c_str(), 0600);
    }
    // `vigantd --config FILE --set-password` with the password on standard input (never on a
    // command line); its exit code.
    int SetPassword(const std::string& password) {
        const std::string input = password + "\n";
        const platform::TProcessResult result =
            platform::RunProcess(Program_, {"--config", ConfigFile(), "--set-password"},
                                 std::chrono::seconds(20), &input);
        return result.Started && !result.TimedOut ? result.ExitCode : -1;
    }

    // Starts the agent listening on `listen` ("127.0.0.1:0" picks a free port); true once it
    // serves. `namespaces`: runs it in the pair's agent namespace.
    bool Start(const std::string& listen, const TNamespacePair* namespaces = nullptr) {
        const std::string log = (Folder_ / "agent.log").string();
        std::filesystem::remove(log);
        Pid_ = ::fork();
        if (Pid_ == 0) {
            // Ends with the test, even when the test dies.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (namespaces != nullptr && !namespaces->ChildEnterAgent())
                ::_exit(126);
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDERR_FILENO);
            ::execl(Program_.c_str(), Program_.c_str(), "--config", ConfigFile().c_str(),
                    "--listen", listen.c_str(), "--runtime-dir", (Folder_ / "run").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 1000; ++i) {
            const std::string text = Log();
            const size_t at = text.find("serving remote viewers on ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                const size_t colon = text.find(", certificate", at);
                const std::string endpoint = text.substr(at + 26, colon - at - 26);
                Port_ = std::atoi(endpoint.substr(endpoint.rfind(':') + 1).c_str());
                Fingerprint_ = text.substr(colon + 14, text.find('\n', colon) - colon - 14);
                return true;
            }
            int status = 0;
            if (::waitpid(Pid_, &status, WNOHANG) == Pid_) {
                Pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Ends the agent; its exit status (-1 when none ran).
    int Stop(int signal = SIGTERM) {
        if (Pid_ <= 0)
            return -1;
        ::kill(Pid_, SIGCONT);
        ::kill(Pid_, signal);
        int status = 0;
        ::waitpid(Pid_, &status, 0);
        Pid_ = -1;
        return status;
    }
    pid_t Pid() const { return Pid_; }
    int Port() const { return Port_; }
    const std::string& Fingerprint() const { return Fingerprint_; }
    // What the agent wrote to standard error.
    std::string Log() const {
        std::ifstream in(Folder_ / "agent.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string Program_;
    std::filesystem::path Folder_;
    pid_t Pid_ = -1;
    int Port_ = 0;
    std::string Fingerprint_;
};

} // namespace ostero::testing
