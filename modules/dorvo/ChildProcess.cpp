/*
 * Runs a program as a child and gathers its standard output and error through one pipe. Start
 * spawns it in a new process group with input from /dev/null. Wait alternates a non-blocking Reap
 * with Collect, which polls the pipe and appends to Output_. Stop signals the whole group, first
 * SIGTERM and then SIGKILL. Reap records the exit status, clears Pid_ and drains what remains in
 * the pipe.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace ostero::dorvo {

namespace {

// Collect trims only once the output passes twice this, so erasing happens about once per 64 KiB
// read instead of on every read.
constexpr size_t kMaxOutput = 64 * 1024;

} // namespace

TChildProcess::~TChildProcess() {
    if (Running())
        Stop(std::chrono::seconds(2));
    if (OutputFd_ >= 0)
        ::close(OutputFd_);
}

int TChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of the child; the dup2 actions give it copies on descriptors 1
    // and 2, and those copies do not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    std::vector<std::string> strings = {program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : strings)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // A group of its own; signals back to their defaults.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Group 0 makes the child's pid its group id, which kill(-Pid_) in Stop relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // The write end is closed by now, so the read end reaches end of file once every holder of the
    // pipe has exited; on failure no member changes.
    if (error != 0) {
        ::close(fds[0]);
        return error;
    }
    Pid_ = pid;
    OutputFd_ = fds[0];
    ExitCode_ = -1;
    Output_.clear();
    return 0;
}

void TChildProcess::Collect(int waitMs) {
    if (OutputFd_ < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return;
    }
    pollfd fd{OutputFd_, POLLIN, 0};
    if (::poll(&fd, 1, waitMs) <= 0)
        return;
    char buffer[4096];
    const ssize_t got = ::read(OutputFd_, buffer, sizeof buffer);
    if (got > 0) {
        Output_.append(buffer, static_cast<size_t>(got));
        // Only the end is kept: a chatty program cannot fill the memory.
        if (Output_.size() > 2 * kMaxOutput)
            Output_.erase(0, Output_.size() - kMaxOutput);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        ::close(OutputFd_);
        OutputFd_ = -1;
    }
}

bool TChildProcess::Reap(bool block) {
    if (Pid_ <= 0)
        return true;
    int status = 0;
    pid_t result;
    do
        result = ::waitpid(Pid_, &status, block ? 0 : WNOHANG);
    while (result < 0 && errno == EINTR);
    // 0 comes only with WNOHANG while the child still runs. Any other result clears Pid_, and a
    // waitpid error or a child ended by a signal leaves ExitCode_ at -1.
    if (result == 0)
        return false;
    ExitCode_ = result == Pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Pid_ = -1;
    // What it wrote last.
    for (int i = 0; i < 64 && OutputFd_ >= 0; ++i)
        Collect(0);
    // The drain above makes at most 64 zero-timeout reads, 256 KiB in all, before the tail is cut
    // to 64 KiB.
    if (Output_.size() > kMaxOutput)
        Output_.erase(0, Output_.size() - kMaxOutput);
    return true;
}

bool TChildProcess::Wait(std::chrono::steady_clock::time_point deadline,
                         const std::function<bool()>& stop) {
    // Reap runs before the deadline test, so a child that has ended counts as ended even past the
    // deadline.
    while (Running()) {
        if (Reap(false))
            return true;
        if (std::chrono::steady_clock::now() >= deadline || (stop && stop()))
            return false;
        Collect(50);
    }
    return true;
}

void TChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running())
        return;
    ::kill(-Pid_, SIGTERM);
    if (!Wait(std::chrono::steady_clock::now() + grace)) {
        ::kill(-Pid_, SIGKILL);
        Reap(true);
    }
}

std::vector<std::string> TChildProcess::LastLines(size_t count) const {
    std::vector<std::string> lines;
    size_t end = Output_.size();
    // Trailing line ends are skipped, blank lines do not count and \r is stripped: "a\n\nb\r\n"
    // with count 2 gives {"a", "b"}, oldest first.
    while (end > 0 && (Output_[end - 1] == '\n' || Output_[end - 1] == '\r'))
        --end;
    while (end > 0 && lines.size() < count) {
        const size_t start = Output_.rfind('\n', end - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        std::string line = Output_.substr(from, end - from);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.insert(lines.begin(), std::move(line));
        if (start == std::string::npos)
            break;
        end = start;
    }
    return lines;
}

} // namespace ostero::dorvo
