#include "DiskHealth.h"

#include "ModuleKit.h"

#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ostero::modules {

namespace {

constexpr size_t kHealthLogSize = 512;

uint64_t Little64(std::string_view bytes, size_t at) {
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value |= uint64_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return value;
}

// The counters are 128-bit numbers; a count beyond 64 bits does not occur on a real drive, so
// its high half only says that the number is very large.
uint64_t Counter(std::string_view bytes, size_t at) {
    return Little64(bytes, at + 8) != 0 ? UINT64_MAX : Little64(bytes, at);
}

bool NeedsRights(int error) {
    return error == EACCES || error == EPERM;
}

// The device node ("/dev/nvme0") of the running machine, opened without waiting for a medium;
// -1 with the reason in `failure` where it cannot be.
int OpenDrive(const std::string& name, THealthRead& failure) {
    failure = THealthRead::Unavailable;
    if (!ReadingLiveSystem())
        return -1;
    const int fd = ::open(("/dev/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && NeedsRights(errno))
        failure = THealthRead::NeedsRoot;
    return fd;
}

} // namespace

std::optional<TNvmeHealth> ParseNvmeHealthLog(std::string_view page) {
    if (page.size() < 192)
        return std::nullopt;
    TNvmeHealth h;
    h.CriticalWarning = static_cast<uint8_t>(page[0]);
    h.TemperatureKelvin = static_cast<uint8_t>(page[1]) | static_cast<uint8_t>(page[2]) << 8;
    h.AvailableSpare = static_cast<uint8_t>(page[3]);
    h.SpareThreshold = static_cast<uint8_t>(page[4]);
    h.PercentageUsed = static_cast<uint8_t>(page[5]);
    h.DataUnitsRead = Counter(page, 32);
    h.DataUnitsWritten = Counter(page, 48);
    h.PowerCycles = Counter(page, 112);
    h.PowerOnHours = Counter(page, 128);
    h.UnsafeShutdowns = Counter(page, 144);
    h.MediaErrors = Counter(page, 160);
    h.ErrorLogEntries = Counter(page, 176);
    return h;
}

THealthRead ReadNvmeHealth(const std::string& controller, TNvmeHealth& health) {
    THealthRead failure;
    const int fd = OpenDrive(controller, failure);
    if (fd < 0)
        return failure;
    alignas(8) unsigned char page[kHealthLogSize] = {};
    nvme_admin_cmd command{};
    command.opcode = 0x02;     // Get Log Page
    command.nsid = 0xFFFFFFFF; // the controller as a whole
    command.addr = reinterpret_cast<uintptr_t>(page);
    command.data_len = sizeof(page);
    // Number of dwords less one in the upper half, log page 02h in the lower.
    command.cdw10 = ((sizeof(page) / 4 - 1) << 16) | 0x02;
    command.timeout_ms = 5000;
    const int result = ::ioctl(fd, NVME_IOCTL_ADMIN_CMD, &command);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        return result < 0 && NeedsRights(error) ? THealthRead::NeedsRoot : THealthRead::Unavailable;
    const auto parsed =
        ParseNvmeHealthLog(std::string_view(reinterpret_cast<const char*>(page), sizeof(page)));
    if (!parsed)
        return THealthRead::Unavailable;
    health = *parsed;
    return THealthRead::Read;
}

void AddNvmeHealth(TSubList& list, const TNvmeHealth& h) {
    static const std::pair<uint8_t, const char*> kWarnings[] = {
        {0x01, "spare capacity below its threshold"},
        {0x02, "temperature beyond its threshold"},
        {0x04, "reliability degraded by media or internal errors"},
        {0x08, "the drive has switched itself to read only"},
        {0x10, "the volatile memory backup has failed"},
        {0x20, "the persistent memory region is read only"}};
    std::string warnings;
    for (const auto& [bit, text] : kWarnings)
        if (h.CriticalWarning & bit)
            warnings += (warnings.empty() ? "" : "; ") + std::string(text);
    list.Property("Health", warnings.empty() ? "no critical warning" : warnings,
                  warnings.empty() ? 0 : icWarning, warnings.empty() ? 0 : nfAlert);
    if (h.TemperatureKelvin > 0)
        list.Property("Temperature",
                      std::to_string(static_cast<int>(h.TemperatureKelvin) - 273) + " \xC2\xB0"
                                                                                    "C",
                      0, nfVolatile);
    const bool spareLow = h.AvailableSpare < h.SpareThreshold;
    list.Property("Available spare",
                  std::to_string(h.AvailableSpare) + " % (threshold " +
                      std::to_string(h.SpareThreshold) + " %)",
                  spareLow ? icWarning : 0, nfVolatile | (spareLow ? nfAlert : 0));
    // Past its rated endurance the drive goes on working, but its makers no longer promise it.
    const bool worn = h.PercentageUsed >= 100;
    list.Property("Endurance used", std::to_string(h.PercentageUsed) + " %", worn ? icWarning : 0,
                  nfVolatile | (worn ? nfHighlight : 0));
    const auto units = [](uint64_t count) {
        return count == UINT64_MAX ? std::string("more than 9 EiB")
                                   : FormatBytes(count * 512000) + " (" + FormatCount(count) +
                                         " units of 512,000 bytes)";
    };
    list.Property("Data read", units(h.DataUnitsRead), 0, nfVolatile);
    list.Property("Data written", units(h.DataUnitsWritten), 0, nfVolatile);
    list.Property("Power-on hours", FormatCount(h.PowerOnHours), 0, nfVolatile);
    list.Property("Power cycles", FormatCount(h.PowerCycles), 0, nfVolatile);
    list.Property("Unsafe shutdowns", FormatCount(h.UnsafeShutdowns), 0, nfVolatile);
    list.Property("Media errors", FormatCount(h.MediaErrors), h.MediaErrors ? icWarning : 0,
                  nfVolatile | (h.MediaErrors ? nfAlert : 0));
    list.Property("Error log entries", FormatCount(h.ErrorLogEntries), 0, nfVolatile);
}

THealthRead ReadAtaHealth(const std::string& disk, TAtaHealth& health) {
    THealthRead failure;
    const int fd = OpenDrive(disk, failure);
    if (fd < 0)
        return failure;
    // ATA PASS-THROUGH (16), non-data: SMART RETURN STATUS (B0h, feature DAh, LBA 4Fh/C2h),
    // asking for the registers back (CK_COND).
    unsigned char cdb[16] = {0x85, 0x06, 0x20, 0x00, 0xDA, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x4F, 0x00, 0xC2, 0x00, 0xB0, 0x00};
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_NONE;
    io.cmd_len = sizeof(cdb);
    io.cmdp = cdb;
    io.mx_sb_len = sizeof(sense);
    io.sbp = sense;
    io.timeout = 5000;
    const int result = ::ioctl(fd, SG_IO, &io);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        return NeedsRights(error) ? THealthRead::NeedsRoot : THealthRead::Unavailable;
    health = TAtaHealth::Unknown;
    // Descriptor sense data with the ATA status return descriptor (09h): LBA mid and high
    // stay 4Fh/C2h for a healthy disk and turn into F4h/2Ch when a threshold is exceeded.
    if ((sense[0] & 0x7F) == 0x72 && io.sb_len_wr >= 8 + 14 && sense[8] == 0x09) {
        const unsigned char* d = sense + 8;
        if (d[9] == 0x4F && d[11] == 0xC2)
            health = TAtaHealth::Passed;
        else if (d[9] == 0xF4 && d[11] == 0x2C)
            health = TAtaHealth::Failing;
    }
    return THealthRead::Read;
}

} // namespace ostero::modules
