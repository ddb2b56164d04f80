#pragma once
// The health of disks as the drives themselves report it, read without outside programs: the
// NVMe SMART / health log page through the admin pass-through of the controller, and the ATA
// SMART status through SG_IO. Both need root (CAP_SYS_ADMIN, CAP_SYS_RAWIO); without it the
// entries say so.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostero::modules {

class TSubList;

// The fields of the NVMe health log (log page 02h) that an administrator checks.
struct TNvmeHealth {
    uint8_t CriticalWarning = 0; // bits: spare, temperature, reliability, read only, backup
    unsigned TemperatureKelvin = 0;
    uint8_t AvailableSpare = 0; // percent
    uint8_t SpareThreshold = 0; // percent
    uint8_t PercentageUsed = 0; // of the rated endurance; may exceed 100
    uint64_t DataUnitsRead = 0; // units of 512,000 bytes
    uint64_t DataUnitsWritten = 0;
    uint64_t PowerCycles = 0;
    uint64_t PowerOnHours = 0;
    uint64_t UnsafeShutdowns = 0;
    uint64_t MediaErrors = 0;
    uint64_t ErrorLogEntries = 0;
};

// The log page's bytes (512 as the drive sends them; at least the first 192 are needed).
std::optional<TNvmeHealth> ParseNvmeHealthLog(std::string_view page);

enum class THealthRead { Read, NeedsRoot, Unavailable };

// Asks the controller ("nvme0") of the running machine for its health log.
THealthRead ReadNvmeHealth(const std::string& controller, TNvmeHealth& health);
// The lines of a health log: warnings flagged so that the search finds them.
void AddNvmeHealth(TSubList& list, const TNvmeHealth& health);

enum class TAtaHealth { Passed, Failing, Unknown };
// SMART RETURN STATUS of an ATA disk ("sda") of the running machine.
THealthRead ReadAtaHealth(const std::string& disk, TAtaHealth& health);

} // namespace ostero::modules
