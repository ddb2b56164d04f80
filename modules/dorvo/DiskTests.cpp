// The disk read test and the sequential read benchmark. A disk is read directly where this
// user may open it (administrator rights); otherwise through a file written on it and read back
// past the page cache.

#include "HardwareTests.h"

#include "ModuleKit.h"
#include "support/TextCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ostero::dorvo {

namespace {

constexpr size_t kBlock = 1 << 20;  // one read
constexpr size_t kAlignment = 4096; // what direct reads need of buffer, offset and length

struct TDisk {
    std::string Name;   // "vda"
    std::string Device; // "/dev/vda"
    uint64_t Bytes = 0;
};

// The disks of /sys/block with a medium: no loop, RAM or compressed-RAM devices.
std::vector<TDisk> ListDisks() {
    std::vector<TDisk> disks;
    for (const std::string& name : modules::ListFolder("/sys/block")) {
        if (modules::StartsWith(name, "loop") || modules::StartsWith(name, "ram") ||
            modules::StartsWith(name, "zram"))
            continue;
        const uint64_t sectors =
            std::strtoull(modules::ReadValue("/sys/block/" + name + "/size").c_str(), nullptr, 10);
        if (sectors == 0)
            continue;
        disks.push_back({name, "/dev/" + name, sectors * 512});
    }
    return disks;
}

struct TAlignedBuffer {
    explicit TAlignedBuffer(size_t bytes) {
        void* memory = nullptr;
        if (::posix_memalign(&memory, kAlignment, bytes) == 0)
            Data.reset(static_cast<char*>(memory));
    }
    struct TFree {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, TFree> Data;
};

class TFile {
public:
    explicit TFile(int fd = -1) : Fd_(fd) {}
    ~TFile() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    int Fd() const { return Fd_; }

private:
    int Fd_;
};

// Opens for reading past the page cache, or through it where the file system cannot.
int OpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECT | O_NOFOLLOW);
    if (fd < 0 && errno == EINVAL)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return fd;
}

std::string ErrorText(int error) {
    return support::Utf8ToAnsi(std::strerror(error));
}

// Reads [offset, offset + bytes) in blocks; the first error as "offset: reason", empty when all
// was read. A read that ends early at the end of the device is no error.
std::string ReadRange(int fd, uint64_t offset, uint64_t bytes, char* buffer) {
    for (uint64_t done = 0; done < bytes;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kBlock, bytes - done));
        const size_t aligned = (want + kAlignment - 1) / kAlignment * kAlignment;
        const ssize_t got = ::pread(fd, buffer, aligned, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return "Read error at byte " + std::to_string(offset + done) + ": " + ErrorText(errno);
        }
        if (got == 0)
            break;
        done += static_cast<uint64_t>(got);
    }
    return {};
}

// Where a disk is read: up to half of `budget` from its start, the rest in blocks spread evenly
// over the whole disk, so the far end is read too.
std::vector<std::pair<uint64_t, uint64_t>> ReadPlan(uint64_t diskBytes, uint64_t budget) {
    std::vector<std::pair<uint64_t, uint64_t>> plan;
    budget = std::min(budget, diskBytes);
    const uint64_t head =
        std::max<uint64_t>(budget / 2 / kBlock * kBlock, std::min(budget, uint64_t{kBlock}));
    plan.push_back({0, head});
    const uint64_t samples = (budget - std::min(budget, head)) / kBlock;
    if (samples > 0 && diskBytes > head + kBlock) {
        const uint64_t span = diskBytes - head - kBlock;
        for (uint64_t i = 1; i <= samples; ++i) {
            const uint64_t at = (head + span * i / samples) / kAlignment * kAlignment;
            plan.push_back({at, std::min<uint64_t>(kBlock, diskBytes - at)});
        }
    }
    return plan;
}

// The disk ("vda") a folder lies on, from the mount table: the mount with the longest mount
// point that holds the folder, and the block device behind its device number.
std::string DiskOfFolder(const std::string& folder) {
    std::string best, disk;
    for (const std::string& line : modules::SplitLines(modules::ReadText("/proc/self/mountinfo"))) {
        std::vector<std::string> fields;
        for (size_t start = 0; start <= line.size();) {
            const size_t end = std::min(line.find(' ', start), line.size());
            fields.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        if (fields.size() < 5)
            continue;
        const std::string& point = fields[4];
        const bool below =
            folder.rfind(point, 0) == 0 &&
            (point == "/" || (folder.size() > point.size() && folder[point.size()] == '/'));
        const bool holds = folder == point || below;
        if (!holds || point.size() < best.size())
            continue;
        best = point;
        // /sys/dev/block/MAJ:MIN leads to .../block/vda or .../block/vda/vda1.
        std::string target;
        char link[4096];
        const std::string path = modules::SysPath("/sys/dev/block/" + fields[2]);
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
        if (length > 0)
            target.assign(link, static_cast<size_t>(length));
        const size_t block = target.find("/block/");
        disk.clear();
        if (block != std::string::npos) {
            const std::string rest = target.substr(block + 7);
            disk = rest.substr(0, rest.find('/'));
        }
    }
    return disk;
}

// A file of `bytes` written into `folder`, synced and dropped from the page cache, then read
// back and compared. Empty when all was read back right, else why not.
std::string FileReadCheck(const std::string& folder, uint64_t bytes, bool verify,
                          double* mibPerSecond = nullptr) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += ".dorvo-read-" + std::to_string(::getpid());
    TAlignedBuffer buffer(kBlock);
    if (!buffer.Data)
        return "Not enough memory";
    struct TRemove {
        std::string Path;
        ~TRemove() { ::unlink(Path.c_str()); }
    } remove{path};
    {
        TFile file(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (file.Fd() < 0)
            return "Cannot create a test file in " + support::Utf8ToAnsi(folder) + ": " +
                   ErrorText(errno);
        for (uint64_t done = 0; done < bytes; done += kBlock) {
            // Each block carries its own number, so a block read from the wrong place shows.
            for (size_t i = 0; i < kBlock; i += sizeof(uint64_t)) {
                const uint64_t word = (done + i) ^ 0xD15C0FF5D15C0FF5ull;
                std::memcpy(buffer.Data.get() + i, &word, sizeof word);
            }
            const size_t want = static_cast<size_t>(std::min<uint64_t>(kBlock, bytes - done));
            if (::write(file.Fd(), buffer.Data.get(), want) != static_cast<ssize_t>(want))
                return "Cannot write the test file in " + support::Utf8ToAnsi(folder) + ": " +
                       ErrorText(errno);
        }
        if (::fsync(file.Fd()) != 0)
            return "Cannot write the test file to disk: " + ErrorText(errno);
        ::posix_fadvise(file.Fd(), 0, 0, POSIX_FADV_DONTNEED);
    }
    TFile file(OpenForReading(path));
    if (file.Fd() < 0)
        return "Cannot open the test file: " + ErrorText(errno);
    ::posix_fadvise(file.Fd(), 0, 0, POSIX_FADV_DONTNEED);
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t done = 0; done < bytes; done += kBlock) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kBlock, bytes - done));
        const ssize_t got = ::pread(file.Fd(), buffer.Data.get(), kBlock, static_cast<off_t>(done));
        if (got != static_cast<ssize_t>(want))
            return "Read error at byte " + std::to_string(done) + " of the test file: " +
                   (got < 0 ? ErrorText(errno) : std::string("file too short"));
        for (size_t i = 0; verify && i < want; i += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, buffer.Data.get() + i, sizeof word);
            if (word != ((done + i) ^ 0xD15C0FF5D15C0FF5ull))
                return "Wrong data read back at byte " + std::to_string(done + i);
        }
    }
    const double seconds = SecondsSince(start);
    if (mibPerSecond != nullptr)
        *mibPerSecond = seconds > 0 ? static_cast<double>(bytes) / (1 << 20) / seconds : 0;
    return {};
}

// A folder on `disk` this user may write into: the scratch folder, home, /var/tmp or /tmp.
std::string WritableFolderOn(const std::string& disk, const TTestContext& context) {
    std::vector<std::string> candidates = {context.WorkFolder};
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        candidates.push_back(home);
    candidates.push_back("/var/tmp");
    candidates.push_back("/tmp");
    for (std::string folder : candidates) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (!folder.empty() && ::access(folder.c_str(), W_OK) == 0 && DiskOfFolder(folder) == disk)
            return folder;
    }
    return {};
}

bool IsDevice(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISBLK(info.st_mode);
}

uint64_t DeviceBytes(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    return end > 0 ? static_cast<uint64_t>(end) : 0;
}

// What the tests read: the disks, or the devices and folders the arguments name.
struct TTarget {
    std::string Name;
    std::string Device; // read directly when this user may
    std::string Folder; // else a file in it (empty: the disk's writable folder, found later)
    uint64_t Bytes = 0;
};

std::vector<TTarget> Targets(const TTestContext& context) {
    std::vector<TTarget> targets;
    for (const std::string& path : context.AllArguments("path")) {
        if (IsDevice(path))
            targets.push_back({path, path, "", 0});
        else
            targets.push_back({path, "", path, 0});
    }
    if (!targets.empty())
        return targets;
    for (const TDisk& disk : ListDisks())
        targets.push_back({disk.Name, disk.Device, "", disk.Bytes});
    return targets;
}

} // namespace

TTestOutcome DiskReadTest(const TTestContext& context) {
    TTestOutcome outcome;
    const auto size = context.RequiredNumber("size", 64, "MiB", outcome);
    if (!size)
        return outcome;
    const uint64_t budget = static_cast<uint64_t>(*size) << 20;
    std::vector<TTarget> targets = Targets(context);
    if (targets.empty()) // no disk shows in /sys/block (a container): the scratch folder's disk
        targets.push_back({"Scratch folder", "", context.WorkFolder, 0});
    TAlignedBuffer buffer(kBlock);
    size_t read = 0;
    for (const TTarget& target : targets) {
        const std::string name = support::Utf8ToAnsi(target.Name);
        if (!target.Device.empty()) {
            TFile device(OpenForReading(target.Device));
            if (device.Fd() >= 0) {
                const uint64_t bytes = target.Bytes != 0 ? target.Bytes : DeviceBytes(device.Fd());
                std::string error;
                uint64_t total = 0;
                for (const auto& [offset, length] : ReadPlan(bytes, budget)) {
                    error = ReadRange(device.Fd(), offset, length, buffer.Data.get());
                    total += length;
                    if (!error.empty() || context.Stopped())
                        break;
                }
                outcome.Add(name,
                            error.empty() ? modules::FormatBytes(total) + " read from " +
                                                modules::FormatBytes(bytes)
                                          : error,
                            !error.empty());
                if (!error.empty())
                    outcome.Fail(name + ": " + error);
                ++read;
                continue;
            }
            if (errno != EACCES && errno != EPERM && errno != ENOENT) {
                outcome.Add(name, "Cannot open: " + ErrorText(errno), true);
                outcome.Fail(name + " cannot be opened: " + ErrorText(errno));
                continue;
            }
        }
        // A file on the disk, where this user may not read the disk itself.
        const std::string folder =
            !target.Folder.empty() ? target.Folder : WritableFolderOn(target.Name, context);
        if (folder.empty()) {
            outcome.Add(name, "Not read: reading the disk needs administrator rights");
            continue;
        }
        const std::string error = FileReadCheck(folder, std::min<uint64_t>(budget, 64 << 20), true);
        outcome.Add(name,
                    error.empty() ? "Test file in " + support::Utf8ToAnsi(folder) + " read back"
                                  : error,
                    !error.empty());
        if (!error.empty())
            outcome.Fail(name + ": " + error);
        ++read;
    }
    if (read == 0 && outcome.Passed) {
        // Nothing could be read at all: at least the scratch folder's file system.
        const std::string error =
            FileReadCheck(context.WorkFolder, std::min<uint64_t>(budget, 64 << 20), true);
        outcome.Add("Scratch folder", error.empty() ? "Test file read back" : error,
                    !error.empty());
        if (!error.empty())
            outcome.Fail(error);
        ++read;
    }
    if (outcome.Passed)
        outcome.Summary = std::to_string(read) + (read == 1 ? " disk read" : " disks read");
    return outcome;
}

TTestOutcome DiskBenchmark(const TTestContext& context) {
    TTestOutcome outcome;
    const auto size = context.RequiredNumber("size", 256, "MiB", outcome);
    if (!size)
        return outcome;
    const uint64_t budget = static_cast<uint64_t>(*size) << 20;
    TAlignedBuffer buffer(kBlock);
    double best = 0;
    bool direct = false;
    for (const TTarget& target : Targets(context)) {
        if (target.Device.empty())
            continue;
        TFile device(OpenForReading(target.Device));
        if (device.Fd() < 0)
            continue;
        direct = true;
        const uint64_t bytes =
            std::min(budget, target.Bytes != 0 ? target.Bytes : DeviceBytes(device.Fd()));
        const auto start = std::chrono::steady_clock::now();
        const std::string error = ReadRange(device.Fd(), 0, bytes, buffer.Data.get());
        const double seconds = SecondsSince(start);
        const std::string name = support::Utf8ToAnsi(target.Name);
        if (!error.empty()) {
            outcome.Add(name, error, true);
            outcome.Fail(name + ": " + error);
            continue;
        }
        const double rate = seconds > 0 ? static_cast<double>(bytes) / (1 << 20) / seconds : 0;
        best = std::max(best, rate);
        outcome.Add(name, FormatNumber(rate, 0) + " MiB/s (" + modules::FormatBytes(bytes) + ")");
    }
    if (!direct) {
        // No disk may be read directly: a file in the scratch folder (or the folder given).
        std::string folder = context.WorkFolder;
        for (const TTarget& target : Targets(context)) {
            if (!target.Folder.empty()) {
                folder = target.Folder;
                break;
            }
        }
        double rate = 0;
        const std::string error = FileReadCheck(folder, budget, false, &rate);
        const std::string name = "File in " + support::Utf8ToAnsi(folder);
        if (!error.empty()) {
            outcome.Add(name, error, true);
            outcome.Fail(error);
            return outcome;
        }
        best = rate;
        outcome.Add(name, FormatNumber(rate, 0) + " MiB/s (" + modules::FormatBytes(budget) + ")");
    }
    if (outcome.Passed)
        outcome.Summary = "Sequential read " + FormatNumber(best, 0) + " MiB/s";
    return outcome;
}

} // namespace ostero::dorvo
