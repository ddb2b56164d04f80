#pragma once
// The sensor logger: the sensors and usage figures the agent shows ("Sensors and usage", read by
// TSensorReader from libsensors and /proc) written once per interval into a sensor log, the
// text the viewer reads into its chart (report/SensorLog.h):
//
//   Date;Time;Core 0 [°C];fan1 [RPM];Processor load Total [%];...  (CR LF, Windows-1252)
//   07.03.2026;14:05:09;45,5;1200;12,3;...
//
// Every value that changes (the reader marks it volatile) and has a unit becomes a series; its
// title is the name and the unit in brackets ("Core 0 [°C]"), with the group's name before a
// usage figure ("Processor load Total [%]") and before a sensor whose name another group shares.
// The series are fixed by the first reading: a value missing later is an empty field, a value
// that appears later is not logged.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace ostero::melko {

// One logged value of a reading.
struct TSample {
    std::string Key;   // group and name: which series it belongs to
    std::string Title; // "Core 0 [°C]"
    double Value = 0;
};

// The samples of the reader's answer lines (level-or-type code; image; name; value; unit;
// flags): every property with a number, a unit and the volatile flag.
std::vector<TSample> SamplesOfLines(const std::vector<std::string>& lines);

// A number as the log writes it: "," as decimal point, at most four decimals, no trailing
// zeros ("45,5", "1200", "-0,125").
std::string LogNumber(double value);

class TSensorLogger {
public:
    // `read` answers the reader's lines for one reading (TSensorReader::Lines).
    explicit TSensorLogger(std::function<std::vector<std::string>()> read);
    ~TSensorLogger();
    TSensorLogger(const TSensorLogger&) = delete;
    TSensorLogger& operator=(const TSensorLogger&) = delete;

    // Takes the first reading, which fixes the series, and opens the log: a new file, or the
    // end of a log with the same header line (continued). A log with other series is kept and
    // refused unless `replace` is set. False with `error` set when the log cannot be written.
    bool Open(const std::string& file, bool replace, std::string& error);
    // Takes a reading (the first one after Open is the one Open took) and appends its line,
    // stamped with `now`. False with `error` set when the line could not be written.
    bool LogOnce(std::time_t now, std::string& error);
    // The header line written (without its line end).
    const std::string& Header() const { return Header_; }

private:
    std::function<std::vector<std::string>()> Read_;
    std::vector<std::string> Keys_;
    std::string Header_;
    std::vector<TSample> Pending_; // Open's reading, logged by the first LogOnce
    bool HavePending_ = false;
    int Fd_ = -1;
};

struct TLoggerOptions {
    std::string Output;
    int Interval = 1;  // seconds
    int Duration = -1; // seconds; -1: until stopped
    bool Replace = false;
};

// The command line "--output FILE [--interval SECONDS] [--duration SECONDS] [--replace]"; false
// with `error` set for anything else.
bool ParseLoggerArguments(const std::vector<std::string>& args, TLoggerOptions& options,
                          std::string& error);

// Records the log in the registry ("Logfile" of the logger's settings, field 2 of a record), where
// the viewer looks for it. False when the registry cannot be written.
bool RecordLogFile(const std::string& absolutePath);

// Logs until the duration has passed or `stopped` answers true: a reading at the start and
// then one per interval. Answers the exit status (0, or 2 when the log could not be written,
// with the reason on `errors`).
int RunSensorLogger(const TLoggerOptions& options, TSensorLogger& logger,
                    const std::function<bool()>& stopped, std::string& errors);

} // namespace ostero::melko
