/*
 * Gathers the agent's live readings as answer lines: hardware sensors through libsensors,
 * processor load and network throughput from /proc counters, memory from /proc/meminfo, and disk
 * use from the mount table. Lines() takes a sample of the CPU and network counters and finds a
 * stored sample at least kMinInterval older to measure rates against, sleeping when there is none.
 * It then appends the sections in a fixed order and keeps a bounded history in Samples_. Each
 * section is a group line followed by property lines. Changing values carry nfVolatile, and
 * out-of-range values swap their icon for a warning code and add nfAlert.
 */
#include "SensorReader.h"

#include "AgentCommands.h"
#include "BlockDevices.h"
#include "DiskSpace.h"
#include "ModuleIcons.h"
#include "ModuleKit.h"
#include "MountTable.h"
#include "report/Vocabulary.h"
#include "support/TextCodec.h"

#include <sensors/sensors.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <thread>

namespace ostero::vigant {

namespace {

using modules::FormatBytes;
using modules::ReadText;
using modules::ReadValue;
using modules::SplitLines;
using modules::SplitWords;
using modules::StartsWith;
using modules::ToNumber;

// Group lines open a section at this level; the sensor, load, memory, disk and network lines under
// them use kProperty as their code.
constexpr int kGroup = 1; // the level of a sensor chip's group
constexpr int kProperty = report::tcBold;
constexpr int kIconCpu = modules::icCpu, kIconMemory = modules::icMemoryModule,
              kIconChip = modules::icChip, kIconHarddisk = modules::icHarddisk,
              kIconNetwork = modules::icPciNetwork, kIconTemperature = modules::icTemperature,
              kIconFan = modules::icFan, kIconVoltage = modules::icVoltage,
              kIconPower = modules::icPower;
// The flags field of a value that changes between readings, already as text for Line.
const std::string kVolatile = std::to_string(report::nfVolatile);

// Fixed-point text with `decimals` places, for example Number(3.14159, 2) gives "3.14".
std::string Number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One answer line; the texts are UTF-8 here and leave as Windows-1252.
std::string Line(int code, int image, std::string_view name, std::string_view value,
                 std::string_view unit, std::string_view flags) {
    // The fields go in order: code, image, name, value, unit, flags. Only the three texts are
    // converted, because the codes and flags are digits.
    return AnswerLine({std::to_string(code), std::to_string(image), support::Utf8ToAnsi(name),
                       support::Utf8ToAnsi(value), support::Utf8ToAnsi(unit), flags});
}

// --- Hardware sensors.

enum class TSide { Low, High };

// A limit subfeature, the name it is shown with, and on which side of it the value counts as out
// of range.
struct TLimit {
    sensors_subfeature_type Type;
    const char* Name;
    TSide Side;
};

// What each kind of sensor reads and how it is shown (the limits in the order "sensors" shows
// them).
struct TSensorKind {
    sensors_feature_type Type;
    std::vector<sensors_subfeature_type> Inputs; // the first one present is the value
    const char* Unit;
    int Image;
    int Decimals;
    std::vector<TLimit> Limits;
    std::vector<sensors_subfeature_type> Alarms;
    sensors_subfeature_type Fault;
};

// Built once, on first use. SensorLine looks a feature up here by its type, and types not listed
// (other than intrusion) give no line. In the Inputs list, a current or power sensor without an
// input value falls back to its average. Kinds with no fault flag have SENSORS_SUBFEATURE_UNKNOWN,
// which SubValue answers as absent.
const std::vector<TSensorKind>& SensorKinds() {
    static const std::vector<TSensorKind> kinds = {
        {SENSORS_FEATURE_TEMP,
         {SENSORS_SUBFEATURE_TEMP_INPUT},
         " \u00B0C",
         kIconTemperature,
         1,
         {{SENSORS_SUBFEATURE_TEMP_LCRIT, "critical low", TSide::Low},
          {SENSORS_SUBFEATURE_TEMP_MIN, "low", TSide::Low},
          {SENSORS_SUBFEATURE_TEMP_MAX, "high", TSide::High},
          {SENSORS_SUBFEATURE_TEMP_CRIT, "critical", TSide::High},
          {SENSORS_SUBFEATURE_TEMP_EMERGENCY, "emergency", TSide::High}},
         {SENSORS_SUBFEATURE_TEMP_ALARM, SENSORS_SUBFEATURE_TEMP_MIN_ALARM,
          SENSORS_SUBFEATURE_TEMP_MAX_ALARM, SENSORS_SUBFEATURE_TEMP_CRIT_ALARM,
          SENSORS_SUBFEATURE_TEMP_LCRIT_ALARM, SENSORS_SUBFEATURE_TEMP_EMERGENCY_ALARM},
         SENSORS_SUBFEATURE_TEMP_FAULT},
        {SENSORS_FEATURE_FAN,
         {SENSORS_SUBFEATURE_FAN_INPUT},
         " RPM",
         kIconFan,
         0,
         {{SENSORS_SUBFEATURE_FAN_MIN, "low", TSide::Low},
          {SENSORS_SUBFEATURE_FAN_MAX, "high", TSide::High}},
         {SENSORS_SUBFEATURE_FAN_ALARM, SENSORS_SUBFEATURE_FAN_MIN_ALARM,
          SENSORS_SUBFEATURE_FAN_MAX_ALARM},
         SENSORS_SUBFEATURE_FAN_FAULT},
        {SENSORS_FEATURE_IN,
         {SENSORS_SUBFEATURE_IN_INPUT},
         " V",
         kIconVoltage,
         3,
         {{SENSORS_SUBFEATURE_IN_LCRIT, "critical low", TSide::Low},
          {SENSORS_SUBFEATURE_IN_MIN, "low", TSide::Low},
          {SENSORS_SUBFEATURE_IN_MAX, "high", TSide::High},
          {SENSORS_SUBFEATURE_IN_CRIT, "critical", TSide::High}},
         {SENSORS_SUBFEATURE_IN_ALARM, SENSORS_SUBFEATURE_IN_MIN_ALARM,
          SENSORS_SUBFEATURE_IN_MAX_ALARM, SENSORS_SUBFEATURE_IN_LCRIT_ALARM,
          SENSORS_SUBFEATURE_IN_CRIT_ALARM},
         SENSORS_SUBFEATURE_UNKNOWN},
        {SENSORS_FEATURE_CURR,
         {SENSORS_SUBFEATURE_CURR_INPUT, SENSORS_SUBFEATURE_CURR_AVERAGE},
         " A",
         kIconVoltage,
         2,
         {{SENSORS_SUBFEATURE_CURR_LCRIT, "critical low", TSide::Low},
          {SENSORS_SUBFEATURE_CURR_MIN, "low", TSide::Low},
          {SENSORS_SUBFEATURE_CURR_MAX, "high", TSide::High},
          {SENSORS_SUBFEATURE_CURR_CRIT, "critical", TSide::High}},
         {SENSORS_SUBFEATURE_CURR_ALARM, SENSORS_SUBFEATURE_CURR_MIN_ALARM,
          SENSORS_SUBFEATURE_CURR_MAX_ALARM, SENSORS_SUBFEATURE_CURR_LCRIT_ALARM,
          SENSORS_SUBFEATURE_CURR_CRIT_ALARM},
         SENSORS_SUBFEATURE_UNKNOWN},
        {SENSORS_FEATURE_POWER,
         {SENSORS_SUBFEATURE_POWER_INPUT, SENSORS_SUBFEATURE_POWER_AVERAGE},
         " W",
         kIconPower,
         2,
         {{SENSORS_SUBFEATURE_POWER_MIN, "low", TSide::Low},
          {SENSORS_SUBFEATURE_POWER_MAX, "high", TSide::High},
          {SENSORS_SUBFEATURE_POWER_CAP, "cap", TSide::High},
          {SENSORS_SUBFEATURE_POWER_CRIT, "critical", TSide::High}},
         {SENSORS_SUBFEATURE_POWER_ALARM, SENSORS_SUBFEATURE_POWER_CAP_ALARM,
          SENSORS_SUBFEATURE_POWER_MAX_ALARM, SENSORS_SUBFEATURE_POWER_CRIT_ALARM,
          SENSORS_SUBFEATURE_POWER_MIN_ALARM, SENSORS_SUBFEATURE_POWER_LCRIT_ALARM},
         SENSORS_SUBFEATURE_UNKNOWN},
        {SENSORS_FEATURE_ENERGY,
         {SENSORS_SUBFEATURE_ENERGY_INPUT},
         " J",
         kIconPower,
         1,
         {},
         {},
         SENSORS_SUBFEATURE_UNKNOWN},
        {SENSORS_FEATURE_HUMIDITY,
         {SENSORS_SUBFEATURE_HUMIDITY_INPUT},
         " %RH",
         kIconTemperature,
         1,
         {},
         {},
         SENSORS_SUBFEATURE_UNKNOWN},
        {SENSORS_FEATURE_VID,
         {SENSORS_SUBFEATURE_VID},
         " V",
         kIconVoltage,
         3,
         {},
         {},
         SENSORS_SUBFEATURE_UNKNOWN},
    };
    return kinds;
}

bool SubValue(const sensors_chip_name* chip, const sensors_feature* feature,
              sensors_subfeature_type type, double& value) {
    // True only when the chip has that subfeature, the subfeature is readable, and libsensors
    // gives a value; UNKNOWN is answered false without asking libsensors.
    if (type == SENSORS_SUBFEATURE_UNKNOWN)
        return false;
    const sensors_subfeature* sub = sensors_get_subfeature(chip, feature, type);
    return sub != nullptr && (sub->flags & SENSORS_MODE_R) &&
           sensors_get_value(chip, sub->number, &value) == 0;
}

// One sensor's line: its value with unit, its limits, and whether an alarm is raised (by the
// chip, or by the value beyond a limit on chips without alarm flags).
std::string SensorLine(const sensors_chip_name* chip, const sensors_feature* feature,
                       const std::string& name) {
    // Intrusion has no measured value: its alarm flag is the reading, shown as detected or not
    // detected.
    if (feature->type == SENSORS_FEATURE_INTRUSION) {
        double raised = 0;
        if (!SubValue(chip, feature, SENSORS_SUBFEATURE_INTRUSION_ALARM, raised))
            return {};
        const bool opened = raised != 0;
        return Line(kProperty, opened ? report::kWarningCodes[0] : kIconChip, name,
                    opened ? "detected" : "not detected", "",
                    std::to_string(report::nfVolatile | (opened ? report::nfAlert : 0)));
    }
    const auto& kinds = SensorKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [feature](const TSensorKind& k) {
        return k.Type == feature->type;
    });
    if (kind == kinds.end())
        return {};
    double value = 0;
    bool present = false;
    // Only the first input that can be read is used, and the later ones are not asked.
    for (sensors_subfeature_type input : kind->Inputs)
        if (!present)
            present = SubValue(chip, feature, input, value);
    if (!present)
        return {};
    double fault = 0;
    // A faulty sensor shows only the fault, with no value or limits.
    if (SubValue(chip, feature, kind->Fault, fault) && fault != 0)
        return Line(kProperty, report::kWarningCodes[0], name, "sensor fault", "",
                    std::to_string(report::nfVolatile | report::nfAlert));
    bool alarm = false;
    for (sensors_subfeature_type type : kind->Alarms) {
        double raised = 0;
        alarm |= SubValue(chip, feature, type, raised) && raised != 0;
    }
    std::string unit = kind->Unit;
    double scale = 1;
    // Energy is scaled for display: for example, 2,500,000 J is shown as "2.5 MJ" and 4200 J as
    // "4.2 kJ", both with the kind's one decimal.
    if (feature->type == SENSORS_FEATURE_ENERGY && std::fabs(value) >= 1e6) {
        unit = " MJ";
        scale = 1e6;
    } else if (feature->type == SENSORS_FEATURE_ENERGY && std::fabs(value) >= 1e3) {
        unit = " kJ";
        scale = 1e3;
    }
    std::string limits;
    for (const TLimit& limit : kind->Limits) {
        double bound = 0;
        if (!SubValue(chip, feature, limit.Type, bound))
            continue;
        // A lower limit of 0 is mostly "not set"; temperatures beyond what any part survives
        // (-273.15 or 65261.85 °C) are the kernel's words for no limit.
        if ((limit.Side == TSide::Low && bound == 0) ||
            (feature->type == SENSORS_FEATURE_TEMP && (bound <= -273.0 || bound >= 1000.0)))
            continue;
        // Limits are appended in table order, for example " (high 80.0 °C, critical 100.0 °C)", in
        // the same unit and scale as the value.
        limits += (limits.empty() ? " (" : ", ") + std::string(limit.Name) + " " +
                  Number(bound / scale, kind->Decimals) + unit;
        // Limits also raise the alarm on chips without alarm flags. A high limit is crossed when
        // the value reaches it, and bounds of 0 or below never count; a low limit is crossed when
        // the value falls below it. For example, 85 °C against a high limit of 80 raises the
        // alarm.
        alarm |= limit.Side == TSide::High ? value >= bound && bound > 0 : value < bound;
    }
    if (!limits.empty())
        limits += ")";
    // An alarm replaces the kind's icon with the first warning code and adds nfAlert to the flags.
    const int image = alarm ? report::kWarningCodes[0] : kind->Image;
    return Line(kProperty, image, name, Number(value / scale, kind->Decimals), unit + limits,
                std::to_string(report::nfVolatile | (alarm ? report::nfAlert : 0)));
}

// The device a chip belongs to where its name alone does not say it: a drive, a graphics card.
std::string ChipDevice(const sensors_chip_name* chip) {
    // Answers empty when the chip has no sysfs path or prefix, or its prefix is none of those
    // handled here; the caller then shows the chip name alone.
    if (chip->path == nullptr || chip->prefix == nullptr)
        return {};
    const std::string prefix = chip->prefix;
    const std::string device = std::string(chip->path) + "/device";
    if (prefix == "nvme") {
        // The chip belongs to the PCI function; the controller lies below it.
        const auto controllers = modules::ListFolder(device + "/nvme");
        if (controllers.empty())
            return {};
        const std::string model =
            modules::Trim(ReadValue(device + "/nvme/" + controllers.front() + "/model"));
        return controllers.front() + (model.empty() ? "" : ": " + model);
    }
    if (prefix == "drivetemp") {
        const auto disks = modules::ListFolder(device + "/block");
        const std::string model = modules::Trim(ReadValue(device + "/model"));
        // A drive is named by its first block device, or just "drive" when none is listed,
        // followed by ": " and the model when the model file has one, as in "sda: MODEL".
        return (disks.empty() ? std::string("drive") : disks.front()) +
               (model.empty() ? "" : ": " + model);
    }
    static const std::set<std::string> kGraphics = {"amdgpu", "radeon", "nouveau", "i915", "xe"};
    if (kGraphics.count(prefix))
        return "graphics card " + modules::LinkName(device);
    return {};
}

} // namespace

TSensorReader::TSensorReader() {
    // libsensors reads the real /sys only; with a recorded tree it is left out.
    SensorsReady_ = modules::ReadingLiveSystem() && sensors_init(nullptr) == 0;
}

TSensorReader::~TSensorReader() {
    // Cleanup runs only when sensors_init succeeded in the constructor.
    if (SensorsReady_)
        sensors_cleanup();
}

// One entry per "cpu" line of /proc/stat ("cpu" for all, "cpu0", "cpu1", …), holding busy and
// total ticks since boot. For example, "cpu0 100 0 50 800 50 0 0 0" gives a total of 1000, idle of
// 850 and busy of 150.
std::map<std::string, TSensorReader::TCpuTimes> TSensorReader::ReadCpuTimes() const {
    std::map<std::string, TCpuTimes> times;
    for (const std::string& line : SplitLines(ReadText("/proc/stat", 1 << 20))) {
        if (!StartsWith(line, "cpu"))
            continue;
        const std::vector<std::string> f = SplitWords(line);
        uint64_t total = 0, idle = 0;
        // user nice system idle iowait irq softirq steal; guest time is counted in user.
        for (size_t i = 1; i < f.size() && i <= 8; ++i) {
            const uint64_t value = ToNumber(f[i]);
            total += value;
            if (i == 4 || i == 5) // idle and I/O wait
                idle += value;
        }
        // The first word of the line ("cpu", "cpu0", …) is the key that Loads and ProcessorLoad
        // match samples by.
        times[f[0]] = {total - idle, total};
    }
    return times;
}

// Received bytes are the first field after the colon and sent bytes the ninth. Lines without a
// colon (the headers) and lines with fewer than nine fields are skipped, and so is the loopback
// interface.
std::map<std::string, TSensorReader::TNetBytes> TSensorReader::ReadNetBytes() const {
    std::map<std::string, TNetBytes> bytes;
    for (const std::string& line : SplitLines(ReadText("/proc/net/dev", 1 << 20))) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = modules::Trim(line.substr(0, colon));
        if (name == "lo")
            continue;
        const std::vector<std::string> f = SplitWords(line.substr(colon + 1));
        if (f.size() >= 9)
            bytes[name] = {ToNumber(f[0]), ToNumber(f[8])};
    }
    return bytes;
}

// Walks every detected chip and its features. A chip gets a group line only when at least one of
// its features gave a line; it is named by libsensors' chip name, plus the device in parentheses
// when ChipDevice finds one.
void TSensorReader::HardwareSensors(std::vector<std::string>& lines) {
    if (!SensorsReady_)
        return;
    int chipNumber = 0;
    while (const sensors_chip_name* chip = sensors_get_detected_chips(nullptr, &chipNumber)) {
        char chipName[256];
        if (sensors_snprintf_chip_name(chipName, sizeof chipName, chip) < 0)
            continue;
        std::vector<std::string> chipLines;
        int featureNumber = 0;
        while (const sensors_feature* feature = sensors_get_features(chip, &featureNumber)) {
            // The label is copied and then freed; when there is no label, the feature's own name
            // is used.
            char* label = sensors_get_label(chip, feature);
            const std::string name = label ? label : feature->name;
            std::free(label);
            std::string line = SensorLine(chip, feature, name);
            if (!line.empty())
                chipLines.push_back(std::move(line));
        }
        if (chipLines.empty())
            continue;
        const std::string device = ChipDevice(chip);
        lines.push_back(Line(kGroup, kIconChip,
                             std::string(chipName) + (device.empty() ? "" : " (" + device + ")"),
                             "", "", ""));
        lines.insert(lines.end(), chipLines.begin(), chipLines.end());
    }
}

std::map<std::string, double> TSensorReader::Loads(const std::map<std::string, TCpuTimes>& before,
                                                   const std::map<std::string, TCpuTimes>& after) {
    std::map<std::string, double> loads;
    uint64_t busySum = 0, totalSum = 0;
    bool perCpu = false;
    for (const auto& [name, now] : after) {
        const auto last = before.find(name);
        uint64_t busy = 0, total = 0;
        // Idle and I/O-wait counters may step back; such a reading counts as no load.
        if (last != before.end() && now.Total > last->second.Total &&
            now.Busy >= last->second.Busy) {
            busy = now.Busy - last->second.Busy;
            total = now.Total - last->second.Total;
        }
        const double load =
            total ? 100.0 * static_cast<double>(std::min(busy, total)) / static_cast<double>(total)
                  : 0.0;
        loads[name] = load;
        // Only the per-processor lines are summed. When there are any, their sum replaces the
        // kernel's own "cpu" figure computed just above.
        if (name != "cpu") {
            perCpu = true;
            busySum += std::min(busy, total);
            totalSum += total;
        }
    }
    // The kernel adds up the "cpu" line in a pass of its own, so between two close samples it
    // need not match its processors: the total is made of theirs.
    if (perCpu)
        loads["cpu"] =
            totalSum ? 100.0 * static_cast<double>(busySum) / static_cast<double>(totalSum) : 0.0;
    return loads;
}

void TSensorReader::ProcessorLoad(std::vector<std::string>& lines, const TSample& base,
                                  const TSample& now) const {
    if (now.Cpu.empty())
        return;
    lines.push_back(Line(kGroup, kIconCpu, "Processor load", "", "", ""));
    const auto loads = Loads(base.Cpu, now.Cpu);
    // "cpu" (all) first, then the processors in their numeric order.
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [name, load] : loads)
        order.push_back({name == "cpu" ? -1 : std::atoi(name.c_str() + 3), name});
    std::sort(order.begin(), order.end());
    for (const auto& [number, name] : order) {
        const std::string label = number < 0 ? "Total" : "CPU " + std::to_string(number);
        // Clamped so the text stays within 0 to 100 %.
        lines.push_back(Line(kProperty, kIconCpu, label,
                             Number(std::clamp(loads.at(name), 0.0, 100.0), 1), " %", kVolatile));
    }
}

void TSensorReader::MemoryUsage(std::vector<std::string>& lines) const {
    std::map<std::string, uint64_t> info;
    for (const std::string& line : SplitLines(ReadText("/proc/meminfo", 1 << 20))) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            info[line.substr(0, colon)] = ToNumber(line.substr(colon + 1)) * 1024;
    }
    if (info.count("MemTotal") == 0)
        return;
    // free's figures: used is what is not available.
    const uint64_t total = info["MemTotal"];
    // MemAvailable is used when the kernel reports it, MemFree otherwise. For example, 16 GiB
    // total with 10 GiB available gives 6 GiB used and a load of 37.5 %.
    const uint64_t available = info.count("MemAvailable") ? info["MemAvailable"] : info["MemFree"];
    const uint64_t used = total > available ? total - available : 0;
    lines.push_back(Line(kGroup, kIconMemory, "Memory usage", "", "", ""));
    // The totals carry the flags "0", not the volatile flag.
    lines.push_back(Line(kProperty, kIconMemory, "Physical memory", FormatBytes(total), "", "0"));
    lines.push_back(Line(kProperty, kIconMemory, "Used", FormatBytes(used), "", kVolatile));
    lines.push_back(
        Line(kProperty, kIconMemory, "Available", FormatBytes(available), "", kVolatile));
    lines.push_back(Line(kProperty, kIconMemory, "Load",
                         Number(total ? 100.0 * static_cast<double>(used) / total : 0.0, 1), " %",
                         kVolatile));
    const uint64_t swapTotal = info["SwapTotal"];
    lines.push_back(Line(kProperty, kIconMemory, "Swap space", FormatBytes(swapTotal), "", "0"));
    if (swapTotal > 0) {
        // SwapFree larger than SwapTotal gives 0 used instead of an unsigned wrap.
        const uint64_t swapUsed = swapTotal - std::min(swapTotal, info["SwapFree"]);
        lines.push_back(
            Line(kProperty, kIconMemory, "Swap used", FormatBytes(swapUsed), "", kVolatile));
    }
}

void TSensorReader::DiskUsage(std::vector<std::string>& lines) const {
    // Nothing is measured when reading a recorded tree instead of the live system.
    if (!modules::ReadingLiveSystem())
        return;
    // File systems on block devices, each device once; network file systems could hang
    // statvfs, and bind mounts repeat what is already there.
    std::set<std::pair<uint32_t, uint32_t>> devices;
    bool header = false;
    for (const modules::TMount& m : modules::ReadMountTable()) {
        // Also skips devices already seen: the major/minor pair set measures each block device
        // once, however many mount points show it.
        if (!m.BindOf.empty() || modules::IsNetworkFileSystem(m.Type) ||
            modules::BlockDeviceName(m.Major, m.Minor).empty() ||
            !devices.insert({m.Major, m.Minor}).second)
            continue;
        const auto space = modules::MeasureDiskSpace(m.MountPoint);
        if (!space || space->Size == 0)
            continue;
        // The group line is added only once a file system has been measured, so a section header
        // never stands empty.
        if (!header) {
            lines.push_back(Line(kGroup, kIconHarddisk, "Disk usage", "", "", ""));
            header = true;
        }
        // df's definitions: the use counts against what users may write, root's reserve apart.
        const bool full = space->UsePercent >= 95 && !m.ReadOnly();
        const std::string& point = m.MountPoint;
        lines.push_back(Line(kProperty, full ? report::kWarningCodes[0] : kIconHarddisk,
                             point + " use", std::to_string(std::max(space->UsePercent, 0)), " %",
                             std::to_string(report::nfVolatile | (full ? report::nfAlert : 0))));
        lines.push_back(Line(kProperty, kIconHarddisk, point + " used", FormatBytes(space->Used),
                             "", kVolatile));
        lines.push_back(Line(kProperty, kIconHarddisk, point + " available",
                             FormatBytes(space->Available), "", kVolatile));
        lines.push_back(Line(kProperty, kIconHarddisk, point + " reserved for root",
                             FormatBytes(space->Reserved), "", kVolatile));
    }
}

void TSensorReader::NetworkThroughput(std::vector<std::string>& lines, const TSample& base,
                                      const TSample& now) const {
    // Rates are bytes per second over the time from the base sample to now, shown in KiB/s. For
    // example, 5,242,880 bytes over 5 s is 1024 KiB/s, shown as "1024.0". A counter that stepped
    // back, or an interface new since the base, shows 0.
    const double seconds = std::chrono::duration<double>(now.Time - base.Time).count();
    if (now.Net.empty() || seconds <= 0)
        return;
    lines.push_back(Line(kGroup, kIconNetwork, "Network throughput", "", "", ""));
    for (const auto& [name, bytes] : now.Net) {
        const auto last = base.Net.find(name);
        double in = 0, out = 0;
        if (last != base.Net.end()) {
            if (bytes.Received >= last->second.Received)
                in = static_cast<double>(bytes.Received - last->second.Received) / seconds;
            if (bytes.Sent >= last->second.Sent)
                out = static_cast<double>(bytes.Sent - last->second.Sent) / seconds;
        }
        lines.push_back(Line(kProperty, kIconNetwork, name + " received", Number(in / 1024, 1),
                             " KiB/s", kVolatile));
        lines.push_back(Line(kProperty, kIconNetwork, name + " sent", Number(out / 1024, 1),
                             " KiB/s", kVolatile));
    }
}

TSensorReader::TSample TSensorReader::Sample() const {
    return {std::chrono::steady_clock::now(), ReadCpuTimes(), ReadNetBytes()};
}

std::vector<std::string> TSensorReader::Lines() {
    TSample now = Sample();
    // A sample counts as old enough when it is at least kMinInterval older than `now`.
    const auto old = [&now](const TSample& s) { return now.Time - s.Time >= kMinInterval; };
    if (Samples_.empty() || !old(Samples_.front())) {
        // No sample old enough yet (the first call): the pair is made by waiting.
        if (Samples_.empty())
            Samples_.push_back(now);
        // Sleeps until the oldest sample is exactly kMinInterval old and then samples again. On
        // the first call that oldest sample is `now` itself, so the whole interval is slept.
        std::this_thread::sleep_for(kMinInterval - (now.Time - Samples_.front().Time));
        now = Sample();
    }
    // The newest sample that is old enough.
    size_t base = 0;
    // For example, with samples 5 s, 3 s and 0.5 s old and a one-second interval, base stops at
    // index 1, the 3 s sample.
    while (base + 1 < Samples_.size() && old(Samples_[base + 1]))
        ++base;
    std::vector<std::string> lines;
    HardwareSensors(lines);
    ProcessorLoad(lines, Samples_[base], now);
    MemoryUsage(lines);
    DiskUsage(lines);
    NetworkThroughput(lines, Samples_[base], now);
    // What the next call may measure from: the base and the younger samples, a bounded few.
    Samples_.erase(Samples_.begin(), Samples_.begin() + static_cast<std::ptrdiff_t>(base));
    Samples_.push_back(std::move(now));
    while (Samples_.size() > 64)
        Samples_.pop_front();
    return lines;
}

} // namespace ostero::vigant
