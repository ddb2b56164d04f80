/*
 * Helpers for reading a machine's system files, for breaking up and formatting their text, and the
 * record-serving side of an info module. Every path is joined to SysRoot, so a copied tree named
 * by OSTERO_SYSROOT reads like the running machine. TSubList turns lines into fixed-size
 * Windows-1252 records. TInfoModule serves roots and sub-entries under one lock, and each call
 * needs Initialize to have run and Destroy not yet. A root's list is built by its Fill and then
 * cached, so later sub-indexes of that root are served from the cache.
 */
#include "ModuleKit.h"

#include "support/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostero::modules {

namespace {

// Natural order: runs of digits compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Digit runs are compared by value, other bytes one by one, so "sda2" sorts before "sda10".
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie])))
                ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je])))
                ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string ta = za == std::string::npos ? "" : na.substr(za);
            const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
            // With leading zeros dropped, the longer run is the larger number: "9" has one digit
            // and "10" two, so "9" comes first. Runs of equal value ("07" and "7") count as equal
            // and the scan goes on.
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            if (ta != tb)
                return ta < tb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When one name runs out first, it is the smaller: "sda" sorts before "sda1".
    return a.size() - i < b.size() - j;
}

} // namespace

// An unset or empty OSTERO_SYSROOT gives "/". Trailing slashes are dropped, but never the last
// byte: "/mnt/img//" gives "/mnt/img", and "///" gives "/".
std::string SysRoot() {
    const char* root = std::getenv("OSTERO_SYSROOT");
    std::string folder = root && *root ? root : "/";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool ReadingLiveSystem() {
    return SysRoot() == "/";
}

// Paths are joined as given, so they must start with "/": with root "/mnt/img", "/proc/cpuinfo"
// becomes "/mnt/img/proc/cpuinfo".
std::string SysPath(std::string_view path) {
    const std::string root = SysRoot();
    return root == "/" ? std::string(path) : root + std::string(path);
}

// Text stays unset when the file cannot be opened, cannot be stat'ed or is a folder. Denied is set
// only for EACCES or EPERM. At most maxBytes bytes are kept.
TReadResult ReadSysFile(std::string_view path, size_t maxBytes) {
    TReadResult result;
    // O_NONBLOCK: a FIFO or device node where a file was expected must not stall the read.
    const int fd = ::open(SysPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.Denied = errno == EACCES || errno == EPERM;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return result;
    }
    std::string text;
    // A file of the disk says its size (sysfs and /proc files say 4096 or 0): the text is read
    // into place at once rather than grown step by step.
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        text.reserve(std::min(static_cast<size_t>(st.st_size), maxBytes));
    char buffer[8192];
    while (text.size() < maxBytes) {
        // Each request asks only for what is left below maxBytes, so the text never grows past it.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof(buffer), maxBytes - text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // When some text was read before the error, that text is returned and Denied stays
            // false.
            result.Denied = errno == EACCES || errno == EPERM;
            ::close(fd);
            // Attributes that refuse reading (a link speed while the link is down) give nothing.
            return text.empty() ? result : TReadResult{text, false};
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.Text = std::move(text);
    return result;
}

// A missing file and an empty file both give "".
std::string ReadText(std::string_view path, size_t maxBytes) {
    auto result = ReadSysFile(path, maxBytes);
    return result.Text ? *result.Text : std::string();
}

// Only the first line of at most 4096 bytes, with spaces, tabs, CR and LF trimmed from both ends.
std::string ReadValue(std::string_view path) {
    const std::string text = ReadText(path, 4096);
    return Trim(text.substr(0, text.find('\n')));
}

// The entries without "." and "..", in natural order, so "cpu10" follows "cpu9". A folder that
// cannot be opened gives an empty list.
std::vector<std::string> ListFolder(std::string_view path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(SysPath(path).c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

// stat follows links, so a link whose target is missing counts as absent.
bool PathExists(std::string_view path) {
    struct stat st {};
    return ::stat(SysPath(path).c_str(), &st) == 0;
}

// The last part of the link's target: "../../bus/pci/drivers/e1000e" gives "e1000e". Anything that
// is not a readable link gives "".
std::string LinkName(std::string_view path) {
    char buffer[4096];
    const ssize_t n = ::readlink(SysPath(path).c_str(), buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return {};
    const std::string target(buffer, static_cast<size_t>(n));
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? target : target.substr(slash + 1);
}

std::string RealPath(std::string_view path) {
    char* resolved = ::realpath(SysPath(path).c_str(), nullptr);
    if (!resolved)
        return {};
    std::string real = resolved;
    std::free(resolved);
    const std::string root = SysRoot();
    if (root == "/")
        return real;
    // Below the root folder; a link that leads out of it has no place in the tree read.
    if (real == root)
        return "/";
    // Comparing against root + "/" keeps "/mnt/img2" from passing as a path inside "/mnt/img".
    if (!StartsWith(real, root + "/"))
        return {};
    // The root is cut off again: "/mnt/img/sys/devices/x" gives "/sys/devices/x".
    return real.substr(root.size());
}

// Only space, tab, CR and LF are trimmed. Text made only of them gives "".
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A final newline adds no empty line, while "a\n\nb" gives "a", "", "b". A CR before each newline
// is dropped, so CRLF text splits the same way.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Empty fields are kept: n separators give n + 1 fields, and "" gives one empty field.
std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        fields.emplace_back(text.substr(start, at - start));
    fields.emplace_back(text.substr(start));
    return fields;
}

// Runs of spaces and tabs count as one break, so no word is ever empty.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(" \t", start)) != std::string_view::npos) {
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// Returns 0 for empty, non-numeric, out-of-range or negative text. Trailing text after the digits
// is ignored, so "12 kB" gives 12.
uint64_t ToNumber(std::string_view text, int base) {
    const std::string digits = Trim(text);
    if (digits.empty())
        return 0;
    // errno is cleared first because strtoull sets it only on failure.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits.c_str(), &end, base);
    // A negative number ("-1" for "unknown") is no number here.
    if (end == digits.c_str() || errno == ERANGE || digits[0] == '-')
        return 0;
    return value;
}

// Divides by 1024 until the value is below 1024 or the unit is EiB, then rounds to one decimal:
// 1536 gives "1.5 KiB", 8589934592 gives "8 GiB", and 1048575 gives "1024.0" at first and then "1
// MiB".
std::string FormatBytes(uint64_t bytes) {
    static const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 6) {
        value /= 1024;
        ++unit;
    }
    char number[32];
    std::snprintf(number, sizeof(number), "%.1f", value);
    std::string text = number;
    // 1023.96 KiB rounds to 1024.0 KiB: the next unit says it better.
    if (text == "1024.0" && unit < 6) {
        text = "1.0";
        ++unit;
    }
    // Whole numbers without the decimal, as lsblk and lscpu write them ("8 GiB").
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text + " " + units[unit];
}

// Below 1024 the plain figure is already exact, so no byte count is added.
std::string FormatBytesExact(uint64_t bytes) {
    if (bytes < 1024)
        return FormatBytes(bytes);
    return FormatBytes(bytes) + " (" + FormatCount(bytes) + " bytes)";
}

std::string FormatCount(uint64_t count) {
    std::string digits = std::to_string(count);
    // Commas are inserted from the right, so the places still to be handled on the left do not
    // move: 1234567 gives "1,234,567".
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// Hours wrap at 24 because whole days come first: 90061 seconds give "1 day, 01:01:01".
std::string FormatDuration(uint64_t seconds) {
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%02llu:%02llu:%02llu",
                  static_cast<unsigned long long>(seconds / 3600 % 24),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60));
    const uint64_t days = seconds / 86400;
    if (days == 0)
        return clock;
    return FormatCount(days) + (days == 1 ? " day, " : " days, ") + clock;
}

// In the local time zone, as "YYYY-MM-DD hh:mm:ss".
std::string FormatDateTime(int64_t secondsSinceEpoch) {
    const time_t t = static_cast<time_t>(secondsSinceEpoch);
    tm local{};
    ::localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The result is never longer than maxBytes, "..." included: "abcdef" with 5 gives "ab...". Below 3
// only part of the ellipsis is left.
std::string CutText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    static constexpr std::string_view kEllipsis = "...";
    if (maxBytes < kEllipsis.size())
        return std::string(kEllipsis.substr(0, maxBytes));
    size_t end = maxBytes - kEllipsis.size();
    // Back to the first byte of the character the cut falls into (continuation bytes are
    // 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + std::string(kEllipsis);
}

// size must be at least 1. The copy is always terminated, and longer text is cut at size - 1
// bytes.
void CopyText(char* buffer, size_t size, std::string_view text) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// An empty result after conversion adds no record at all.
void TSubList::Add(uint16_t level, uint16_t image, const std::string& text, int32_t flags) {
    SubInfoRecord record{};
    record.Level = level;
    record.ImageCode = image;
    record.Flags = flags;
    // Windows-1252 has one byte per character, so any byte is a place to cut; a cut line ends
    // with "..." so that nobody takes it for whole.
    std::string ansi = support::Utf8ToAnsi(text);
    // Text that fills the field is cut to sizeof - 4 bytes plus "...", which leaves one byte for
    // the terminator.
    if (ansi.size() >= sizeof(record.Text)) {
        ansi.resize(sizeof(record.Text) - 4);
        ansi += "...";
    }
    CopyText(record.Text, sizeof(record.Text), ansi);
    if (record.Text[0] != '\0')
        Records_.push_back(record);
}

void TSubList::Append(const TSubList& other) {
    Records_.insert(Records_.end(), other.Records_.begin(), other.Records_.end());
}

void TSubList::Group(uint16_t level, uint16_t image, std::string_view text) {
    Add(level, image, std::string(text), 0);
}

// Writes "name=value" at level `type`. The value keeps any "=" of its own; only the name's are
// replaced.
void TSubList::Property(std::string_view name, std::string_view value, uint16_t image,
                        int32_t flags, uint16_t type) {
    // An "=" in the name would move the split; the name keeps its text with a look-alike.
    std::string clean(name);
    std::replace(clean.begin(), clean.end(), '=', ':');
    Add(type, image, clean + "=" + std::string(value), flags);
}

// An empty value adds no line at all, not even the name.
void TSubList::PropertyIf(std::string_view name, std::string_view value, uint16_t image,
                          int32_t flags) {
    if (!value.empty())
        Property(name, value, image, flags);
}

// Its "=" are replaced, so a note is never split as name=value.
void TSubList::Note(std::string_view text, uint16_t image, int32_t flags, uint16_t type) {
    std::string clean(text);
    std::replace(clean.begin(), clean.end(), '=', ':');
    Add(type, image, clean, flags);
}

// Calling this again also drops the cached root, so the next EnumSub builds its list anew.
int32_t TInfoModule::Initialize() {
    std::lock_guard lock(Lock_);
    Initialised_ = true;
    CachedRoot_ = -1;
    return 0;
}

// Returns 1 for a filled record and 0 past the last root or for a null record, which ends the
// enumeration. The record is cleared first, so no old bytes are left behind the copied texts.
int32_t TInfoModule::EnumRoot(RootInfoRecord* record, int32_t index, uint8_t) {
    std::lock_guard lock(Lock_);
    if (!Initialised_)
        return kErrorNotInitialised;
    if (!record || index < 0 || static_cast<size_t>(index) >= Roots_.size())
        return 0;
    const TRootDefinition& root = Roots_[static_cast<size_t>(index)];
    *record = RootInfoRecord{};
    record->ImageCode = root.ImageCode;
    record->Kind = report::RootKindNumber(root.Kind, root.Sorted);
    CopyText(record->Name, sizeof(record->Name), support::Utf8ToAnsi(root.Name));
    CopyText(record->Key, sizeof(record->Key), root.Key);
    return 1;
}

int32_t TInfoModule::EnumSub(SubInfoRecord* record, int32_t rootIndex, int32_t subIndex) {
    std::lock_guard lock(Lock_);
    if (!Initialised_)
        return kErrorNotInitialised;
    if (rootIndex < 0 || static_cast<size_t>(rootIndex) >= Roots_.size())
        return kErrorUnknownRoot;
    if (!record || subIndex < 0)
        return 0;
    // Fill runs for index 0 and whenever another root is asked for. A caller walking 0, 1, 2
    // therefore builds the list once, and starting over at 0 builds it fresh.
    if (subIndex == 0 || CachedRoot_ != rootIndex) {
        try {
            TSubList list;
            Roots_[static_cast<size_t>(rootIndex)].Fill(list);
            Cached_ = list.Records();
            CachedRoot_ = rootIndex;
        } catch (...) {
            // After a failed Fill no cache is left, so the next call builds the list again rather
            // than serving a part.
            CachedRoot_ = -1;
            Cached_.clear();
            return kErrorInternal;
        }
    }
    if (static_cast<size_t>(subIndex) >= Cached_.size())
        return 0;
    *record = Cached_[static_cast<size_t>(subIndex)];
    return 1;
}

// buffer must hold 256 bytes. The code is added to every message, including unknown ones.
void TInfoModule::ErrorMessage(int32_t code, char* buffer) {
    if (!buffer)
        return;
    const char* text = "Unknown error";
    switch (code) {
    case kErrorUnknownRoot:
        text = "There is no root entry with this number";
        break;
    case kErrorNotInitialised:
        text = "The module was not initialised (InitializeDLL)";
        break;
    case kErrorInternal:
        text = "Reading the information failed";
        break;
    }
    CopyText(buffer, 256, std::string(text) + " (error " + std::to_string(code) + ")");
}

// Frees the cache's memory. Until Initialize runs again, both EnumRoot and EnumSub return
// kErrorNotInitialised.
int32_t TInfoModule::Destroy() {
    std::lock_guard lock(Lock_);
    Initialised_ = false;
    CachedRoot_ = -1;
    Cached_.clear();
    Cached_.shrink_to_fit();
    return 0;
}

} // namespace ostero::modules
