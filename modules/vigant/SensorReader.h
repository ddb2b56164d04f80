#pragma once
// "Sensors and usage": every hardware sensor libsensors offers (temperatures, fans, voltages,
// currents, power, energy, humidity, intrusion) with its limits and alarms, the drives' and
// graphics cards' own sensors named after their device, and the usage figures of /proc
// (processor load per core, memory, swap, disk space with df's definitions, network
// throughput), as answer lines of the sensor enumeration.

#include <chrono>
#include <cstdint>
#include <deque>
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
    // and throughput are measured since the latest earlier sample that is at least
    // kMinInterval old, so that calls close together (several viewers) neither wait nor get
    // loads in steps of whole clock ticks; only a first call waits for its second sample.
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
    struct TSample {
        std::chrono::steady_clock::time_point Time;
        std::map<std::string, TCpuTimes> Cpu;
        std::map<std::string, TNetBytes> Net;
    };
    TSample Sample() const;
    std::map<std::string, TCpuTimes> ReadCpuTimes() const;
    std::map<std::string, TNetBytes> ReadNetBytes() const;
    void HardwareSensors(std::vector<std::string>& lines);
    void ProcessorLoad(std::vector<std::string>& lines, const TSample& base,
                       const TSample& now) const;
    void MemoryUsage(std::vector<std::string>& lines) const;
    void DiskUsage(std::vector<std::string>& lines) const;
    void NetworkThroughput(std::vector<std::string>& lines, const TSample& base,
                           const TSample& now) const;

    bool SensorsReady_ = false;
    // The samples of the latest calls, oldest first: the newest one at least kMinInterval old
    // and those younger than it.
    std::deque<TSample> Samples_;
};

} // namespace ostero::vigant
