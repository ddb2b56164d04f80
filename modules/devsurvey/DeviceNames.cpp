/*
 * Parses text in the pci.ids and usb.ids layout into four hash maps keyed by packed numeric ids,
 * then answers name lookups from them. The constructor reads the text one line at a time and
 * tracks whether it is inside a vendor block, a class block or neither. In a vendor block, lines
 * with one tab are devices and lines with two tabs are subsystems; in a class block, lines with
 * one tab are subclasses. Load tries files in order, and every lookup returns an empty string when
 * the key is absent.
 */
#include "DeviceNames.h"

#include "ModuleKit.h"

#include <cctype>

namespace ostero::modules {

namespace {

// A hexadecimal number of exactly `digits` digits at the start, followed by a blank.
bool HexPrefix(std::string_view text, size_t digits, uint32_t& value) {
    // The id must be followed by a blank. With 4 digits, "8086  Intel" gives 0x8086, but "80861 x"
    // and any line shorter than five characters are rejected.
    if (text.size() < digits + 1 || (text[digits] != ' ' && text[digits] != '\t'))
        return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<uint32_t>(c - 'a' + 10);
        else
            return false;
    }
    return true;
}

} // namespace

TIdDatabase::TIdDatabase(std::string_view text, const std::set<uint16_t>* vendors) {
    enum { None, Vendor, Class } context = None;
    uint32_t current = 0;
    uint32_t currentDevice = 0; // the vendor's device the subsystem lines below belong to
    size_t start = 0;
    // When the text has no final newline, the last line runs to the end of the text, and start
    // then moves past size, which ends the loop.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        uint32_t id = 0;
        if (line[0] == '\t') {
            if (line.size() > 1 && line[1] == '\t') {
                // "\t\tsubvendor subdevice  name" below a device of pci.ids.
                line.remove_prefix(2);
                uint32_t subVendor = 0, subDevice = 0;
                // Subsystem lines count only inside a kept vendor's block, so those under a class
                // or a passed-over vendor are dropped. In "17aa 2233  Name" the two ids sit at
                // offsets 0 and 5, and the name starts at offset 9.
                if (context == Vendor && HexPrefix(line, 4, subVendor) && line.size() > 9 &&
                    HexPrefix(line.substr(5), 4, subDevice))
                    Subsystems_[uint64_t{(current << 16) | currentDevice} << 32 |
                                (subVendor << 16) | subDevice] = Trim(line.substr(9));
                continue;
            }
            line.remove_prefix(1);
            if (context == Vendor && HexPrefix(line, 4, id)) {
                // Remembered so that the two-tab lines that follow are keyed under this device.
                currentDevice = id;
                Devices_[(current << 16) | id] = Trim(line.substr(4));
            } else if (context == Class && HexPrefix(line, 2, id))
                Classes_[(current << 8) | id | 0x10000] = Trim(line.substr(2));
        } else if (line.size() > 2 && line[0] == 'C' && line[1] == ' ' &&
                   HexPrefix(line.substr(2), 2, id)) {
            context = Class;
            current = id;
            // A class is stored under its bare code (0 to 0xFF); subclasses add a marker bit to
            // their key, as Subclass shows.
            Classes_[id] = Trim(line.substr(4));
        } else if (HexPrefix(line, 4, id)) {
            // A maker of none of the devices asked for: its lines are passed over.
            const bool wanted = !vendors || vendors->count(static_cast<uint16_t>(id));
            // With a null vendors set every maker is kept. A maker that is not wanted sets the
            // context to None, so its device and subsystem lines match no branch.
            context = wanted ? Vendor : None;
            current = id;
            if (wanted)
                Vendors_[id] = Trim(line.substr(4));
        } else {
            context = None; // another list of usb.ids (HID, languages, ...)
        }
    }
}

TIdDatabase TIdDatabase::Load(std::initializer_list<const char*> paths,
                              const std::set<uint16_t>* vendors) {
    for (const char* path : paths) {
        // Only the first path that yields text is parsed; the paths after it are never read.
        auto result = ReadSysFile(path, 16 << 20);
        if (result.Text)
            return TIdDatabase(*result.Text, vendors);
    }
    // When no path could be read, the result is a database in which every lookup returns an empty
    // string.
    return {};
}

std::string TIdDatabase::Find(const std::unordered_map<uint32_t, std::string>& map, uint32_t key) {
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

std::string TIdDatabase::Vendor(uint16_t vendor) const {
    return Find(Vendors_, vendor);
}
std::string TIdDatabase::Device(uint16_t vendor, uint16_t device) const {
    return Find(Devices_, (uint32_t{vendor} << 16) | device);
}
std::string TIdDatabase::Subsystem(uint16_t vendor, uint16_t device, uint16_t subVendor,
                                   uint16_t subDevice) const {
    const auto it = Subsystems_.find(uint64_t{(uint32_t{vendor} << 16) | device} << 32 |
                                     (uint32_t{subVendor} << 16) | subDevice);
    return it == Subsystems_.end() ? std::string() : it->second;
}
std::string TIdDatabase::Class(uint8_t classCode) const {
    return Find(Classes_, classCode);
}
std::string TIdDatabase::Subclass(uint8_t classCode, uint8_t subclass) const {
    // The 0x10000 bit keeps subclass keys apart from class keys. Class 0x02 is stored at 0x02, and
    // class 0x00 subclass 0x02 at 0x10002; without the bit, both would be 0x0002.
    return Find(Classes_, (uint32_t{classCode} << 8) | subclass | 0x10000);
}

} // namespace ostero::modules
