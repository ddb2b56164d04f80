#pragma once
// A program the test runner starts and watches: the sensor logger beside a stress test,
// stress-ng, a test program of the list file. Its standard output and error are collected (the
// last 64 KiB); it runs in a process group of its own, so stopping it stops its helpers too.

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ostero::dorvo {

class TChildProcess {
public:
    TChildProcess() = default;
    // A child still running is stopped.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Starts `program` (a full path) with `args` in `folder` (empty: this one's). 0 when it
    // runs, else the system's error number.
    int Start(const std::string& program, const std::vector<std::string>& args,
              const std::string& folder = {});
    // Collects output until the child ends (true), `deadline` passes or `stop` answers true
    // (false; the child still runs).
    bool Wait(std::chrono::steady_clock::time_point deadline,
              const std::function<bool()>& stop = {});
    // Asks the child's group to end (SIGTERM) and kills it when it has not ended after `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

    bool Running() const { return Pid_ > 0; }
    // The exit status when it ended by itself; -1 when a signal ended it.
    int ExitCode() const { return ExitCode_; }
    const std::string& Output() const { return Output_; }
    // The last `count` lines of the output.
    std::vector<std::string> LastLines(size_t count) const;

private:
    void Collect(int waitMs);
    bool Reap(bool block);

    pid_t Pid_ = -1;
    int OutputFd_ = -1;
    int ExitCode_ = -1;
    std::string Output_;
};

} // namespace ostero::dorvo
