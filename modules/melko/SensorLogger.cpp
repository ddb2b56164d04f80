/*
 * Samples numeric values from the lines a reader callback returns and appends them as
 * semicolon-separated lines to a CSV log. SamplesOfLines turns those lines into keyed samples,
 * keeping only volatile values that have a name, a unit and a number. TSensorLogger::Open takes a
 * first sample to fix the column keys and header, then either appends to an existing log with the
 * same header or creates a new one. LogOnce writes one line per call in the order of those keys,
 * and its first call reuses the sample Open took, so Open has to come first. RunSensorLogger opens
 * the log, records its absolute path in the registry for the viewer, then logs at fixed intervals
 * counted from the start until the duration passes or stopped() says so.
 */
#include "SensorLogger.h"

#include "AgentCommands.h"
#include "hwtests/TestParameters.h"
#include "report/Vocabulary.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

namespace ostero::melko {

namespace {

// ReadFirstLine stops once the collected text reaches this length, so a file without line ends is
// not read whole.
constexpr size_t kMaxHeaderLength = 1 << 20;

// Only spaces are removed; text of spaces alone gives an empty string.
std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// A number field of an answer line ("45.5"); nothing when it is not one.
bool ParseValue(const std::string& text, double& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(trimmed.c_str(), &end);
    return end == trimmed.c_str() + trimmed.size() && std::isfinite(value);
}

// Writes the rest after a partial write and retries after EINTR; a write that returns 0 counts as
// failure, so the loop cannot spin.
bool WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// The first line of an existing log (without its line end); false when it cannot be read.
bool ReadFirstLine(int fd, std::string& line) {
    line.clear();
    char buffer[4096];
    while (line.size() < kMaxHeaderLength) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
        const size_t end = line.find_first_of("\r\n");
        if (end != std::string::npos) {
            line.resize(end);
            return true;
        }
    }
    return true;
}

// The pictures of hardware sensors: temperatures (also of disks, processors, memory, graphics
// and chips), fans, power and voltages.
bool IsSensorImage(long image) {
    return image == 66 || image == 67 || image == 82 || image == 86 ||
           (image >= 118 && image <= 122);
}

// The date and time fields of a log line.
std::string Stamp(std::time_t now) {
    // The semicolon makes date and time two columns, matching the header's "Date;Time".
    return support::FormatLocalTime(now, "%d.%m.%Y;%H:%M:%S");
}

} // namespace

// Fields 1 to 6 of a line are code, image, name, value, unit and flags. A line whose code lies
// below kMinTypeCode is a group heading, and its name applies to the lines that follow it.
std::vector<TSample> SamplesOfLines(const std::vector<std::string>& lines) {
    struct TFound {
        std::string Group, Name, Unit;
        double Value;
        bool Sensor; // a hardware sensor, whose name says what it is
    };
    std::vector<TFound> found;
    std::string group;
    for (const std::string& line : lines) {
        const long code = std::strtol(support::GetSeparatedField(line, 1).c_str(), nullptr, 10);
        const std::string name = support::GetSeparatedField(line, 3);
        if (code < report::kMinTypeCode) {
            group = name;
            continue;
        }
        const uint32_t flags = static_cast<uint32_t>(
            std::strtoul(support::GetSeparatedField(line, 6).c_str(), nullptr, 10));
        const std::string unit = Trim(support::GetSeparatedField(line, 5));
        double value = 0;
        // Only volatile values with a unit, a name and a finite number are sampled; any other line
        // is passed over.
        if ((flags & report::nfVolatile) == 0 || unit.empty() || name.empty() ||
            !ParseValue(support::GetSeparatedField(line, 4), value))
            continue;
        const long image = std::strtol(support::GetSeparatedField(line, 2).c_str(), nullptr, 10);
        found.push_back({group, name, unit, value, IsSensorImage(image)});
    }
    // Names are told apart by their group where the name alone would be unclear.
    std::map<std::string, int> uses;
    // Counts each name across all groups, so a sensor name used in two groups gets its group
    // prefix.
    for (const TFound& f : found)
        ++uses[f.Name];
    std::vector<TSample> samples;
    std::map<std::string, int> keys;
    for (const TFound& f : found) {
        // A usage figure's name says little without its group ("Total" of "Processor load").
        const bool prefixed = (!f.Sensor || uses[f.Name] > 1) && !f.Group.empty();
        const std::string shown = prefixed ? f.Group + " " + f.Name : f.Name;
        std::string key = f.Group + '\x1F' + f.Name;
        // The same name twice in one group: numbered, so each keeps its own series.
        if (const int seen = keys[key]++; seen > 0)
            key += '\x1F' + std::to_string(seen);
        // The key holds group and name whatever the shown title, so a column is matched by key;
        // the title adds the unit, e.g. "Processor load Total [%]".
        samples.push_back({key, shown + " [" + f.Unit + "]", f.Value});
    }
    return samples;
}

std::string LogNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string number = text;
    while (!number.empty() && number.back() == '0')
        number.pop_back();
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    if (number == "-0")
        number = "0";
    for (char& c : number) {
        if (c == '.')
            c = ',';
    }
    return number;
}

// Read_ supplies the separated lines each sample is parsed from, once for each call of Open or
// LogOnce after the first.
TSensorLogger::TSensorLogger(std::function<std::vector<std::string>()> read)
    : Read_(std::move(read)) {}

TSensorLogger::~TSensorLogger() {
    // Fd_ stays open from Open until destruction, even when a later write failed.
    if (Fd_ >= 0)
        ::close(Fd_);
}

// The header is built from one fresh sample, and Keys_ fixes the column order for every later
// line. When nothing is sampled, Open fails before the file is touched.
bool TSensorLogger::Open(const std::string& file, bool replace, std::string& error) {
    Pending_ = SamplesOfLines(Read_());
    HavePending_ = true;
    Keys_.clear();
    Header_ = "Date;Time";
    for (const TSample& sample : Pending_) {
        Keys_.push_back(sample.Key);
        Header_ += ";" + vigant::QuoteField(sample.Title);
    }
    if (Keys_.empty()) {
        error = "No sensor or usage value can be read";
        return false;
    }
    // Never through a symbolic link: the log may lie in a folder others can write.
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_APPEND);
    // Unless `replace` is set, an existing log is kept only when it is a regular file whose header
    // can be read and that is either empty or starts with exactly this header.
    if (fd >= 0 && !replace) {
        std::string first;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !ReadFirstLine(fd, first)) {
            ::close(fd);
            error = "Cannot read the log " + file;
            return false;
        }
        // The comparison takes in the quoting and the order of the titles, so any change in the
        // set of sensors since the log began refuses the file.
        if (info.st_size > 0 && first != Header_) {
            ::close(fd);
            error = "The log " + file +
                    " holds other sensors; give another file or --replace to start it afresh";
            return false;
        }
        Fd_ = fd;
        // An empty file gets its header; a log cut off in the middle of a line gets that line
        // ended first.
        char last = '\n';
        // Example: an empty file gets the header; a file whose last byte is not '\n' gets a line
        // end first; otherwise nothing is written. pread leaves the file offset alone.
        const std::string start = info.st_size == 0 ? Header_ + "\r\n"
                                  : ::pread(Fd_, &last, 1, info.st_size - 1) == 1 && last != '\n'
                                      ? "\r\n"
                                      : "";
        if (!WriteAll(Fd_, start)) {
            error = "Cannot write the log " + file + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    // An existing file that is to be replaced is closed and emptied below; any open error other
    // than a missing file fails.
    if (fd >= 0)
        ::close(fd);
    else if (errno != ENOENT) {
        error = "Cannot open the log " + file + ": " + std::strerror(errno);
        return false;
    }
    // O_TRUNC empties a file that is replaced; O_APPEND sends each later write to the end.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_APPEND,
                0644);
    if (fd < 0) {
        error = "Cannot create the log " + file + ": " + std::strerror(errno);
        return false;
    }
    Fd_ = fd;
    if (!WriteAll(Fd_, Header_ + "\r\n")) {
        error = "Cannot write the log " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool TSensorLogger::LogOnce(std::time_t now, std::string& error) {
    std::vector<TSample> samples;
    // The first line after Open uses the sample the header was built from; later lines read
    // afresh.
    if (HavePending_) {
        samples = std::move(Pending_);
        HavePending_ = false;
    } else {
        samples = SamplesOfLines(Read_());
    }
    std::map<std::string, double> values;
    // Example: with the keys A, B and C, a reading that lacks B gives "date;time;1;;3"; a value
    // whose key is not in Keys_ is dropped.
    for (const TSample& sample : samples)
        values.emplace(sample.Key, sample.Value);
    // One write per line: a reader never sees half a line of ours.
    std::string line = Stamp(now);
    for (const std::string& key : Keys_) {
        line += ';';
        if (const auto found = values.find(key); found != values.end())
            line += LogNumber(found->second);
    }
    line += "\r\n";
    if (!WriteAll(Fd_, line)) {
        error = std::string("Cannot write the log: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool ParseLoggerArguments(const std::vector<std::string>& args, TLoggerOptions& options,
                          std::string& error) {
    // Accepts only a whole number from `minimum` up to 31 days (2678400 s) and moves i past the
    // value it read.
    const auto number = [&](size_t& i, const char* name, int minimum, int& out) {
        if (i + 1 >= args.size()) {
            error = std::string(name) + " needs a number of seconds";
            return false;
        }
        char* end = nullptr;
        const long value = std::strtol(args[i + 1].c_str(), &end, 10);
        // The explicit empty check is needed because strtol leaves `end` at a terminating '\0' for
        // an empty text as well.
        if (args[i + 1].empty() || *end != '\0' || value < minimum || value > 31 * 86400) {
            error = std::string(name) + " needs a whole number of seconds from " +
                    std::to_string(minimum);
            return false;
        }
        out = static_cast<int>(value);
        ++i;
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--output") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--output needs a file";
                return false;
            }
            // Options that are not given keep the values `options` came in with.
            options.Output = args[++i];
        } else if (arg == "--interval") {
            if (!number(i, "--interval", 1, options.Interval))
                return false;
        } else if (arg == "--duration") {
            if (!number(i, "--duration", 0, options.Duration))
                return false;
        } else if (arg == "--replace") {
            options.Replace = true;
        } else {
            error = "Unknown argument '" + arg + "'";
            return false;
        }
    }
    // --output is the only argument that is required.
    if (options.Output.empty()) {
        error = "--output FILE is missing";
        return false;
    }
    return true;
}

// Stored for the current user as "Logfile;" followed by the quoted absolute path.
bool RecordLogFile(const std::string& absolutePath) {
    return platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser,
                                               hwtests::kSensorLoggerKey, "Logfile",
                                               "Logfile;" + vigant::QuoteField(absolutePath));
}

// Returns 2 when the log cannot be opened or written, else 0. A failed registry write only leaves
// its text in `errors` and logging goes on.
int RunSensorLogger(const TLoggerOptions& options, TSensorLogger& logger,
                    const std::function<bool()>& stopped, std::string& errors) {
    std::error_code ignored;
    // An absolute path, so the recorded name does not depend on the current folder.
    const std::string file = std::filesystem::absolute(options.Output, ignored).string();
    if (!logger.Open(file, options.Replace, errors))
        return 2;
    if (!RecordLogFile(file))
        errors = "The log's name could not be recorded for the viewer";
    using TClock = std::chrono::steady_clock;
    const auto start = TClock::now();
    // Each deadline is start + interval * (tick + 1), so lateness in one round does not add up
    // over the run.
    for (long tick = 0;; ++tick) {
        std::string error;
        if (!logger.LogOnce(std::time(nullptr), error)) {
            errors = error;
            return 2;
        }
        const auto next =
            start + std::chrono::seconds(static_cast<long>(options.Interval) * (tick + 1));
        // A negative duration logs until stopped. Example: an interval of 5 s and a duration of 12
        // s give lines at 0, 5 and 10 s, since the next deadline, 15, lies past 12; a duration of
        // 0 gives one line.
        if (options.Duration >= 0 && next > start + std::chrono::seconds(options.Duration))
            return 0;
        // Short sleeps: a stop is noticed at once.
        while (TClock::now() < next) {
            if (stopped())
                return 0;
            // Sleeps at most 100 ms at a time, so a stop is noticed within that.
            std::this_thread::sleep_for(
                std::min<TClock::duration>(next - TClock::now(), std::chrono::milliseconds(100)));
        }
        // Checked once more after the sleep, so a stop that came during the last sleep writes no
        // further line.
        if (stopped())
            return 0;
    }
}

} // namespace ostero::melko
