#pragma once
// "Sensors and usage": every hardware sensor libsensors offers (temperatures, fans, voltages,
// currents, power, energy, humidity, intrusion) with its limits and alarms, the drives' and
// graphics cards' own sensors named after their device, and the usage figures of /proc
// (processor load per core, memory, swap, disk space with df's definitions, network
// throughput), as answer lines of the sensor enumeration.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostero::vigant {

class TSensorReader {
public:
    // /proc and /sys are read below the modules' root folder (OSTERO_SYSROOT); libsensors reads
    // the running machine only, so with another root the hardware sensors are left out.
    TSensorReader();
    ~TSensorReader();
    TSensorReader(const TSensorReader&) = delete;
    TSensorReader& operator=(const TSensorReader&) = delete;

    // Lines of level-or-type code, image code, name, value, unit and flags (Windows-1252). Load
    // and throughput are measured between two samples at least kMinInterval apart: since the
    // previous call, or over that interval when the previous call is more recent.
    std::vector<std::string> Lines();

    static constexpr std::chrono::milliseconds kMinInterval{100};

    struct TCpuTimes {
        uint64_t Busy = 0, Total = 0;
    };
    // The load of each processor ("cpu0", ...) and in all ("cpu"), in percent, from one pair
    // of samples: the total is the processors' busy time over their whole time, so it always
    // lies between the least and the most loaded processor.
    static std::map<std::string, double> Loads(const std::map<std::string, TCpuTimes>& before,
                                               const std::map<std::string, TCpuTimes>& after);

private:
    struct TNetBytes {
        uint64_t Received = 0, Sent = 0;
    };
    std::map<std::string, TCpuTimes> ReadCpuTimes() const;
    std::map<std::string, TNetBytes> ReadNetBytes() const;
    void HardwareSensors(std::vector<std::string>& lines);
    void ProcessorLoad(std::vector<std::string>& lines,
                       const std::map<std::string, TCpuTimes>& now) const;
    void MemoryUsage(std::vector<std::string>& lines) const;
    void DiskUsage(std::vector<std::string>& lines) const;
    void NetworkThroughput(std::vector<std::string>& lines,
                           const std::map<std::string, TNetBytes>& now, double seconds) const;

    bool SensorsReady_ = false;
    std::map<std::string, TCpuTimes> LastCpu_;
    std::map<std::string, TNetBytes> LastNet_;
    std::chrono::steady_clock::time_point LastTime_;
};

} // namespace ostero::vigant
