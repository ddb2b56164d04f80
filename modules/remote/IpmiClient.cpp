// IPMI over LAN through FreeIPMI: the BMC's identity, the chassis, the sensors with their
// readings and thresholds, the FRU inventory and the event log; the ACPI power state and the
// chassis control commands.
//
// A session is opened per call (IPMI 2.0 first, then 1.5 with MD5 for controllers that offer no
// RMCP+ to this user); the controller's own session time-out would end a kept one anyway.

#include "OobClients.h"

#include <freeipmi/freeipmi.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace ostero::remote {

namespace {

// Reads a BMC over IPMI LAN and turns its answers into list lines for five root entries, and also
// reads or sets the host's power. Each public call of TIpmiClient builds its own TIpmiSession,
// whose Open tries IPMI 2.0, then a remembered privilege workaround, then IPMI 1.5, and maps login
// failures to kOobRejected and others to kOobFailed. The per-root functions take the open session,
// append formatted lines through SubListLine, and return false with an error text. Raw commands go
// through TIpmiSession::Raw, while sensors, FRU and event log use FreeIPMI contexts built on the
// session's context. State shared between calls is limited to the set of hosts that need the
// workaround, guarded by a mutex, and the one client that IpmiClient hands out.
enum TIpmiRoot { rtBmc = 0, rtChassis = 1, rtSensors = 2, rtFru = 3, rtSel = 4 };

// Network function codes passed to Raw for chassis and application commands; the command byte
// itself travels as the first request byte.
constexpr uint8_t kNetFnChassis = 0x00, kNetFnApp = 0x06;

// Zero-pads to `digits` hex digits after a 0x prefix, e.g. Hex(5, 4) gives "0x0005" and Hex(0x2A,
// 2) gives "0x2A"; a wider value is not cut. The 16-byte buffer holds any 32-bit value with its
// prefix.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Two decimal places, rounded by printf, e.g. 3.14159 becomes "3.14"; used for sensor readings and
// thresholds.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// One open IPMI session; closed with the object.
class TIpmiSession {
public:
    // Close does nothing when Ctx_ is already null, so a session that never opened or already
    // failed ends without a second destroy.
    ~TIpmiSession() { Close(); }

    // Returns 0 with an open context, or kOobFailed or kOobRejected with `error` set. The session
    // time-out is the configured IpmiTimeoutMs, and each retransmission waits half of it, up to
    // one second: 5000 ms gives 1000 and 1200 gives 600. An empty user or password goes to
    // FreeIPMI as null.
    int32_t Open(const TOobTarget& target, std::string& error) {
        const TOobSettings settings = ReadOobSettings();
        const unsigned session = static_cast<unsigned>(settings.IpmiTimeoutMs);
        const unsigned retransmission = std::min(1000u, session / 2);
        const char* user = target.User.empty() ? nullptr : target.User.c_str();
        const char* password = target.Password.empty() ? nullptr : target.Password.c_str();
        // Each attempt builds a fresh context first, so no state from a failed open reaches the
        // next one. It returns false both when the context could not be made and when the open
        // failed; the Ctx_ checks after it tell these apart.
        const auto open20 = [&](unsigned workarounds) {
            return NewContext(error) &&
                   ipmi_ctx_open_outofband_2_0(Ctx_, target.Host.c_str(), user, password, nullptr,
                                               0, IPMI_PRIVILEGE_LEVEL_ADMIN, 3, session,
                                               retransmission, workarounds, 0) == 0;
        };
        // Some controllers (OpenIPMI's among them) answer the open session's privilege field
        // with less than they grant. They are asked again the way FreeIPMI's tools ask them,
        // and remembered, so that their next sessions neither leave a half-opened one behind
        // on the controller nor fall back to IPMI 1.5 (where such a controller costs a
        // retransmission time-out on every session).
        const bool known = PrivilegeWorkaround(target.Host, false);
        // A host already learned gets the workaround on the first try; others try without it.
        if (open20(known ? IPMI_WORKAROUND_FLAGS_OUTOFBAND_2_0_OPEN_SESSION_PRIVILEGE : 0))
            return 0;
        // A null context here means NewContext failed, and `error` already says so.
        if (Ctx_ == nullptr)
            return kOobFailed;
        // Only a host not yet known that fails with exactly this error is retried, on a fresh
        // context that open20 makes.
        if (!known && ipmi_ctx_errnum(Ctx_) == IPMI_ERR_PRIVILEGE_LEVEL_CANNOT_BE_OBTAINED) {
            if (open20(IPMI_WORKAROUND_FLAGS_OUTOFBAND_2_0_OPEN_SESSION_PRIVILEGE)) {
                PrivilegeWorkaround(target.Host, true);
                return 0;
            }
            if (Ctx_ == nullptr)
                return kOobFailed;
        }
        // Nothing answered: IPMI 1.5 would wait just as long for nothing.
        if (ipmi_ctx_errnum(Ctx_) == IPMI_ERR_CONNECTION_TIMEOUT ||
            ipmi_ctx_errnum(Ctx_) == IPMI_ERR_HOSTNAME_INVALID)
            return Failed(error);
        // Any other 2.0 failure falls through to IPMI 1.5 with MD5 on another fresh context; the
        // 2.0 error is dropped, and Failed reports the 1.5 one.
        if (!NewContext(error))
            return kOobFailed;
        if (ipmi_ctx_open_outofband(Ctx_, target.Host.c_str(), user, password,
                                    IPMI_AUTHENTICATION_TYPE_MD5, IPMI_PRIVILEGE_LEVEL_ADMIN,
                                    session, retransmission, 0, 0) == 0)
            return 0;
        return Failed(error);
    }

    // A raw command: the response bytes after the completion code; false with `error` when the
    // command failed or the controller refused it.
    bool Raw(uint8_t netFn, std::vector<uint8_t> request, std::vector<uint8_t>& response,
             std::string& error) {
        // ipmi_cmd_raw may write at most 256 bytes here. Byte 1 of the reply holds the completion
        // code, and the data starts at byte 2.
        std::array<uint8_t, 256> buffer{};
        const int length =
            ipmi_cmd_raw(Ctx_, 0, netFn, request.data(), static_cast<unsigned>(request.size()),
                         buffer.data(), static_cast<unsigned>(buffer.size()));
        // A negative length is a transport or session failure, described by the context's error
        // message.
        if (length < 0) {
            error = ipmi_ctx_errormsg(Ctx_);
            return false;
        }
        // A reply too short to carry a completion code is reported as code 0xFF; any nonzero code,
        // e.g. 0xC1, fails with that code in the text.
        if (length < 2 || buffer[1] != 0) {
            error = "The controller refused the command (completion code " +
                    Hex(length >= 2 ? buffer[1] : 0xFF, 2) + ").";
            return false;
        }
        // Only the data after the completion code is kept; `response` is replaced, not appended
        // to.
        response.assign(buffer.begin() + 2, buffer.begin() + length);
        return true;
    }

    // Handed to the FreeIPMI SDR, sensor, FRU and SEL contexts; the session still destroys it in
    // Close. It is null after a failed Open.
    ipmi_ctx_t Ctx() const { return Ctx_; }

private:
    // A fresh context in place of the last one; false with `error` when there is no memory.
    bool NewContext(std::string& error) {
        // Called only before each open attempt, so the replaced context is destroyed without
        // ipmi_ctx_close.
        if (Ctx_ != nullptr)
            ipmi_ctx_destroy(Ctx_);
        Ctx_ = ipmi_ctx_create();
        if (Ctx_ == nullptr)
            error = "Out of memory.";
        return Ctx_ != nullptr;
    }

    // Whether the controller at `host` needs the open-session privilege workaround; `learned`
    // records that it does. Shared by the calls of every thread of the process.
    static bool PrivilegeWorkaround(const std::string& host, bool learned) {
        // Function-local statics shared by all sessions and threads; the mutex makes the insert
        // and the lookup one step.
        static std::mutex mutex;
        static std::set<std::string> hosts;
        const std::lock_guard<std::mutex> lock(mutex);
        // The set stops growing at 4096 hosts. A host past that is never recorded, so it pays the
        // failed first attempt on every session; the call still returns whether the host is
        // present.
        if (learned && hosts.size() < 4096)
            hosts.insert(host);
        return hosts.count(host) > 0;
    }

    // Reads the error number and message before Close destroys the context, then sorts them:
    // credential, privilege and authentication-type errors become kOobRejected, and anything else
    // becomes kOobFailed.
    int32_t Failed(std::string& error) {
        const int code = ipmi_ctx_errnum(Ctx_);
        error = ipmi_ctx_errormsg(Ctx_);
        Close();
        switch (code) {
        case IPMI_ERR_USERNAME_INVALID:
        case IPMI_ERR_PASSWORD_INVALID:
        case IPMI_ERR_K_G_INVALID:
        case IPMI_ERR_PRIVILEGE_LEVEL_INSUFFICIENT:
        case IPMI_ERR_PRIVILEGE_LEVEL_CANNOT_BE_OBTAINED:
        case IPMI_ERR_AUTHENTICATION_TYPE_UNAVAILABLE:
        // IPMI 1.5 controllers drop a request with a wrong password without a word.
        case IPMI_ERR_PASSWORD_VERIFICATION_TIMEOUT:
            return kOobRejected;
        default:
            return kOobFailed;
        }
    }
    // Idempotent: Ctx_ is null afterwards, so the destructor that runs after Failed does nothing.
    void Close() {
        if (Ctx_ != nullptr) {
            ipmi_ctx_close(Ctx_);
            ipmi_ctx_destroy(Ctx_);
            Ctx_ = nullptr;
        }
    }

    // Null whenever no context exists: before Open, after Close, or when creation ran out of
    // memory.
    ipmi_ctx_t Ctx_ = nullptr;
};

std::string OnOff(bool on) {
    return on ? "yes" : "no";
}

// Appends the controller identity from the device-identity reply and, when the controller gives
// one, the system GUID. Fails only when the first command fails or returns fewer than 11 bytes,
// which every index below needs.
bool BmcLines(TIpmiSession& session, std::string& lines, std::string& error) {
    std::vector<uint8_t> id;
    if (!session.Raw(kNetFnApp, {0x01}, id, error))
        return false;
    if (id.size() < 11) {
        error = "The controller's device identity is too short.";
        return false;
    }
    // Decodes two binary-coded decimal digits: 0x15 gives 15.
    const auto bcd = [](uint8_t value) { return (value >> 4) * 10 + (value & 0x0F); };
    // Three bytes, little-endian, keeping only the low four bits of the third, for a 20-bit
    // number: bytes 0x57, 0x01, 0x00 give 343.
    const unsigned manufacturer = id[6] | (id[7] << 8) | ((id[8] & 0x0F) << 16);
    lines += SubListLine(kProperty, 13, "Device ID", std::to_string(id[0]));
    lines += SubListLine(kProperty, 13, "Device revision", std::to_string(id[1] & 0x0F));
    // The major revision is byte 2 without its top bit, and the minor is BCD byte 3 padded to two
    // digits: 0x81 and 0x05 give "1.05".
    lines += SubListLine(kProperty, 13, "Firmware revision",
                         std::to_string(id[2] & 0x7F) + "." + (bcd(id[3]) < 10 ? "0" : "") +
                             std::to_string(bcd(id[3])));
    // The low nibble is the major version and the high nibble the minor: 0x51 gives "1.5".
    lines += SubListLine(kProperty, 13, "IPMI version",
                         std::to_string(id[4] & 0x0F) + "." + std::to_string(id[4] >> 4));
    lines += SubListLine(kProperty, 13, "Manufacturer ID", std::to_string(manufacturer));
    lines += SubListLine(kProperty, 13, "Product ID", Hex(id[9] | (id[10] << 8), 4));
    lines += SubListLine(kProperty, 13, "Device SDRs", OnOff((id[1] & 0x80) != 0));
    // A set top bit in byte 2 means the device is unavailable, so the line says yes when that bit
    // is clear.
    lines += SubListLine(kProperty, 13, "Device available", OnOff((id[2] & 0x80) == 0));
    std::vector<uint8_t> guid;
    std::string ignored;
    // The GUID is optional: its failure goes to `ignored` and only its line is left out, and fewer
    // than 16 bytes are treated the same way.
    if (session.Raw(kNetFnApp, {0x37}, guid, ignored) && guid.size() >= 16) {
        std::string text;
        // Bytes are printed from last to first, with dashes after the fourth, sixth, eighth and
        // tenth printed bytes, giving the 8-4-4-4-12 layout.
        for (int i = 15; i >= 0; --i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", guid[static_cast<size_t>(i)]);
            text += pair;
            if (i == 12 || i == 10 || i == 8 || i == 6)
                text += '-';
        }
        lines += SubListLine(kProperty, 13, "System GUID", text);
    }
    return true;
}

// Shared by ChassisLines and PowerState; it guarantees three bytes, so status[0] to status[2] can
// be read without further checks.
bool ChassisStatus(TIpmiSession& session, std::vector<uint8_t>& status, std::string& error) {
    if (!session.Raw(kNetFnChassis, {0x01}, status, error))
        return false;
    if (status.size() < 3) {
        error = "The controller's chassis status is too short.";
        return false;
    }
    return true;
}

bool ChassisLines(TIpmiSession& session, std::string& lines, std::string& error) {
    std::vector<uint8_t> status;
    if (!ChassisStatus(session, status, error))
        return false;
    // The index is the two-bit field at bits 5 and 6 of status[0], so all four values have a name.
    static const char* policies[] = {"stay off", "previous state", "power on", "unknown"};
    std::string last;
    // Listed from bit 4 down to bit 0, so several set bits join in that order: status[1] = 0x11
    // gives "power on by command, AC failed".
    static const std::pair<int, const char*> events[] = {{4, "power on by command"},
                                                         {3, "power down by fault"},
                                                         {2, "interlock"},
                                                         {1, "overload"},
                                                         {0, "AC failed"}};
    for (const auto& [bit, text] : events)
        if ((status[1] & (1 << bit)) != 0)
            last += (last.empty() ? "" : ", ") + std::string(text);
    // Wraps SubListLine at property level with a per-line image; the fault lines below switch to
    // another image when their bit is set.
    const auto line = [&](int image, const char* name, const std::string& value) {
        lines += SubListLine(kProperty, image, name, value);
    };
    line(82, "System power", (status[0] & 0x01) != 0 ? "on" : "off");
    line(82, "Power overload", OnOff((status[0] & 0x02) != 0));
    line(82, "Interlock", OnOff((status[0] & 0x04) != 0));
    line((status[0] & 0x08) != 0 ? 32 : 82, "Power fault", OnOff((status[0] & 0x08) != 0));
    line((status[0] & 0x10) != 0 ? 32 : 82, "Power control fault", OnOff((status[0] & 0x10) != 0));
    // status[0] = 0x41 gives index 2, "power on", with system power shown as on.
    line(82, "Power restore policy", policies[(status[0] >> 5) & 0x03]);
    line(82, "Last power event", last.empty() ? "none" : last);
    // status[2] carries the intrusion, lockout, drive and cooling bits in bits 0 to 3.
    line((status[2] & 0x01) != 0 ? 32 : 70, "Chassis intrusion", OnOff((status[2] & 0x01) != 0));
    line(70, "Front panel lockout", OnOff((status[2] & 0x02) != 0));
    line((status[2] & 0x04) != 0 ? 32 : 9, "Drive fault", OnOff((status[2] & 0x04) != 0));
    line((status[2] & 0x08) != 0 ? 32 : 67, "Cooling fault", OnOff((status[2] & 0x08) != 0));
    return true;
}

// A private folder for the SDR cache FreeIPMI insists on writing; gone with the object.
class TScratchFolder {
public:
    // TMPDIR is used only when it is an absolute path; otherwise /tmp is used. mkdtemp replaces
    // the X's in place and creates the folder; on failure Path_ stays empty, which SensorLines
    // checks.
    TScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/tavrem-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            Path_ = pattern;
    }
    // Removes the folder and everything in it, ignoring errors, so a leftover cache file does not
    // stop destruction.
    ~TScratchFolder() {
        std::error_code ignored;
        if (!Path_.empty())
            std::filesystem::remove_all(Path_, ignored);
    }
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
};

// Picks the list image for an IPMI sensor type; types not listed get image 16, the same default as
// TSensorLine.
int SensorImage(uint8_t type) {
    switch (type) {
    case 0x01:
        return 66; // temperature
    case 0x02:
    case 0x03:
        return 86; // voltage, current
    case 0x04:
        return 67; // fan
    case 0x07:
        return 11; // processor
    case 0x08:
    case 0x09:
        return 82; // power supply and unit
    case 0x0C:
        return 12; // memory
    case 0x0D:
        return 9; // drive slot
    default:
        return 16;
    }
}

// One sensor as it will be printed: Value is either the reading with units and state or the event
// mask, and Thresholds holds name and value pairs printed indented below it.
struct TSensorLine {
    std::string Name, Value;
    int Image = 16;
    std::vector<std::pair<std::string, std::string>> Thresholds;
};

// Builds a fresh SDR cache from the controller in a private folder, then reads each sensor record
// from it along with a live reading. Lines are collected first and printed afterwards, grouped by
// type; a controller with no records gives no lines and success.
bool SensorLines(TIpmiSession& session, std::string& lines, std::string& error) {
    TScratchFolder scratch;
    if (scratch.Path().empty()) {
        error = "No temporary folder for the sensor records.";
        return false;
    }
    const std::string cache = scratch.Path() + "/sdr";
    // Both FreeIPMI contexts are destroyed by their own functions on every return path.
    std::unique_ptr<std::remove_pointer_t<ipmi_sdr_ctx_t>, void (*)(ipmi_sdr_ctx_t)> sdr(
        ipmi_sdr_ctx_create(), ipmi_sdr_ctx_destroy);
    std::unique_ptr<std::remove_pointer_t<ipmi_sensor_read_ctx_t>, void (*)(ipmi_sensor_read_ctx_t)>
        reader(ipmi_sensor_read_ctx_create(session.Ctx()), ipmi_sensor_read_ctx_destroy);
    if (!sdr || !reader) {
        error = "Out of memory.";
        return false;
    }
    if (ipmi_sdr_cache_create(sdr.get(), session.Ctx(), cache.c_str(),
                              IPMI_SDR_CACHE_CREATE_FLAGS_OVERWRITE, nullptr, nullptr) < 0) {
        // A controller without sensor records has no sensors to show.
        if (ipmi_sdr_ctx_errnum(sdr.get()) == IPMI_SDR_ERR_CACHE_CREATE_INVALID_RECORD_COUNT)
            return true;
        error = std::string("The sensor records could not be read: ") +
                ipmi_sdr_ctx_errormsg(sdr.get());
        return false;
    }
    // Opens the cache file just written; both creating and opening must succeed before the records
    // can be walked.
    if (ipmi_sdr_cache_open(sdr.get(), nullptr, cache.c_str()) < 0) {
        error = std::string("The sensor records could not be read: ") +
                ipmi_sdr_ctx_errormsg(sdr.get());
        return false;
    }
    // Grouped by sensor type, in the order the types first appear.
    std::vector<uint8_t> order;
    // The std::map sorts by type code, so `order` keeps the first-appearance order: types 0x04,
    // 0x01, 0x04 print as the 0x04 group, then the 0x01 group.
    std::map<uint8_t, std::vector<TSensorLine>> byType;
    uint16_t count = 0;
    // A failed count leaves count at 0, and the loop does not run.
    ipmi_sdr_cache_record_count(sdr.get(), &count);
    ipmi_sdr_cache_first(sdr.get());
    // The cursor advances in the loop header, so a skipped record still moves on to the next one.
    for (uint16_t i = 0; i < count; ++i, ipmi_sdr_cache_next(sdr.get())) {
        std::array<uint8_t, IPMI_SDR_MAX_RECORD_LENGTH> record{};
        const int length = ipmi_sdr_cache_record_read(sdr.get(), record.data(), record.size());
        uint16_t id = 0;
        uint8_t recordType = 0;
        // Unreadable records, and those whose id and type cannot be parsed, are skipped silently.
        if (length <= 0 ||
            ipmi_sdr_parse_record_id_and_type(sdr.get(), record.data(),
                                              static_cast<unsigned>(length), &id, &recordType) < 0)
            continue;
        // Only full and compact sensor records describe sensors; every other record type is
        // skipped.
        if (recordType != IPMI_SDR_FORMAT_FULL_SENSOR_RECORD &&
            recordType != IPMI_SDR_FORMAT_COMPACT_SENSOR_RECORD)
            continue;
        const auto size = static_cast<unsigned>(length);
        uint8_t sensorType = 0, readingType = 0;
        ipmi_sdr_parse_sensor_type(sdr.get(), record.data(), size, &sensorType);
        ipmi_sdr_parse_event_reading_type_code(sdr.get(), record.data(), size, &readingType);
        std::array<char, IPMI_SDR_MAX_ID_STRING_LENGTH + 1> name{};
        // One byte is held back so the zero-filled array always ends in a terminator; an empty id
        // string becomes "Sensor" plus the record id.
        ipmi_sdr_parse_id_string(sdr.get(), record.data(), size, name.data(), name.size() - 1);
        TSensorLine sensor;
        sensor.Name = name.data();
        if (sensor.Name.empty())
            sensor.Name = "Sensor " + std::to_string(id);
        sensor.Image = SensorImage(sensorType);
        uint8_t raw = 0;
        double* reading = nullptr;
        uint16_t events = 0;
        // The reading is allocated by FreeIPMI and freed below; `read` matters only for the
        // non-threshold case.
        const int read =
            ipmi_sensor_read(reader.get(), record.data(), size, 0, &raw, &reading, &events);
        // Units and limits are parsed only from full records with the threshold reading type;
        // compact records and discrete sensors show their event bits instead.
        const bool threshold = readingType == IPMI_EVENT_READING_TYPE_CODE_THRESHOLD &&
                               recordType == IPMI_SDR_FORMAT_FULL_SENSOR_RECORD;
        std::string units;
        if (threshold) {
            uint8_t percentage = 0, modifier = 0, rate = 0, base = 0, modifierType = 0;
            std::array<char, 64> text{};
            if (ipmi_sdr_parse_sensor_units(sdr.get(), record.data(), size, &percentage, &modifier,
                                            &rate, &base, &modifierType) == 0 &&
                ipmi_sensor_units_string(percentage, modifier, rate, base, modifierType,
                                         text.data(), text.size(), 1) > 0)
                units = std::string(" ") + text.data();
            // Each limit the record defines comes back allocated and is freed in the loop; an
            // absent one stays null and is neither shown nor compared.
            double* limits[6] = {};
            ipmi_sdr_parse_thresholds(sdr.get(), record.data(), size, &limits[0], &limits[1],
                                      &limits[2], &limits[3], &limits[4], &limits[5]);
            static const char* names[6] = {"Lower non-critical",    "Lower critical",
                                           "Lower non-recoverable", "Upper non-critical",
                                           "Upper critical",        "Upper non-recoverable"};
            // The most severe threshold crossed names the state.
            static const char* severities[4] = {"ok", "non-critical", "critical",
                                                "non-recoverable"};
            int severity = 0;
            // Indices 0 to 2 are lower limits, crossed at or below them; 3 to 5 are upper limits,
            // crossed at or above them. t % 3 + 1 ranks them, so a reading of 3.0 with lower
            // non-critical 5.0 and lower critical 4.0 crosses both and ends as "critical".
            for (int t = 0; t < 6; ++t) {
                if (limits[t] == nullptr)
                    continue;
                sensor.Thresholds.emplace_back(names[t], Decimal(*limits[t]) + units);
                if (reading != nullptr && (t < 3 ? *reading <= *limits[t] : *reading >= *limits[t]))
                    severity = std::max(severity, t % 3 + 1);
                std::free(limits[t]);
            }
            const std::string state = severities[severity];
            // Without a reading, the thresholds are still listed, and the value is "no reading"
            // with no state.
            sensor.Value = reading != nullptr ? Decimal(*reading) + units : "no reading";
            if (reading != nullptr && state != "ok")
                sensor.Value += " (" + state + ")";
        } else if (read >= 0) {
            // Discrete sensors show their event bit mask in hex, e.g. 0x0001.
            sensor.Value = "state " + Hex(events, 4);
        } else {
            sensor.Value = "no reading";
        }
        std::free(reading);
        if (byType.find(sensorType) == byType.end())
            order.push_back(sensorType);
        byType[sensorType].push_back(std::move(sensor));
    }
    // Closed before printing, since every line comes from the collected sensors.
    ipmi_sdr_cache_close(sdr.get());
    for (const uint8_t type : order) {
        // A type FreeIPMI has no name for is shown by its code, e.g. "Type 0xC0".
        const char* typeName = ipmi_get_sensor_type_string(type);
        lines += SubListLine(kGroup, SensorImage(type),
                             typeName != nullptr ? typeName : "Type " + Hex(type, 2));
        for (const TSensorLine& sensor : byType[type]) {
            lines += SubListLine(kProperty, sensor.Image, sensor.Name, sensor.Value);
            for (const auto& [name, value] : sensor.Thresholds)
                lines += SubListLine(kIndented, sensor.Image, name, value);
        }
    }
    return true;
}

// Returns empty for a field the area lacks or that fails to convert, and the caller's `line` then
// leaves it out. `length` goes in as the buffer size and comes back as the text length, clamped so
// the string never reads past the array.
std::string FruText(ipmi_fru_ctx_t fru, const ipmi_fru_field_t& field, uint8_t language) {
    if (field.type_length_field_length == 0)
        return {};
    std::array<char, IPMI_FRU_AREA_STRING_MAX + 1> text{};
    unsigned length = IPMI_FRU_AREA_STRING_MAX;
    if (ipmi_fru_type_length_field_to_string(fru, field.type_length_field,
                                             field.type_length_field_length, language, text.data(),
                                             &length) < 0)
        return {};
    return std::string(text.data(), std::min<size_t>(length, IPMI_FRU_AREA_STRING_MAX));
}

// Walks the FRU areas of device 0 and prints the chassis, board and product areas as groups,
// passing over other area types. A controller without FRU data gives no lines and success.
bool FruLines(TIpmiSession& session, std::string& lines, std::string& error) {
    std::unique_ptr<std::remove_pointer_t<ipmi_fru_ctx_t>, void (*)(ipmi_fru_ctx_t)> fru(
        ipmi_fru_ctx_create(session.Ctx()), ipmi_fru_ctx_destroy);
    if (!fru) {
        error = "Out of memory.";
        return false;
    }
    if (ipmi_fru_open_device_id(fru.get(), 0) < 0) {
        // A controller without an inventory has nothing to show.
        if (ipmi_fru_ctx_errnum(fru.get()) == IPMI_FRU_ERR_NO_FRU_INFORMATION)
            return true;
        error =
            std::string("The FRU inventory could not be read: ") + ipmi_fru_ctx_errormsg(fru.get());
        return false;
    }
    // Empty values are dropped, so a group can appear with only its heading.
    const auto line = [&](int level, const char* name, const std::string& value) {
        if (!value.empty())
            lines += SubListLine(level, 71, name, value);
    };
    do {
        // One byte more than the largest area, while the size passed is one less.
        std::vector<uint8_t> area(IPMI_FRU_AREA_SIZE_MAX + 1);
        unsigned type = 0, length = 0;
        if (ipmi_fru_read_data_area(fru.get(), &type, &length, area.data(),
                                    static_cast<unsigned>(area.size()) - 1) < 0)
            break;
        // Large enough for the product area's seven fields; the chassis and board areas use fewer.
        ipmi_fru_field_t f[7]{};
        if (type == IPMI_FRU_AREA_TYPE_CHASSIS_INFO_AREA) {
            uint8_t chassisType = 0;
            // A parse failure skips the area; continue in a do-while jumps to the ipmi_fru_next
            // test, so later areas are still read.
            if (ipmi_fru_chassis_info_area(fru.get(), area.data(), length, &chassisType, &f[0],
                                           &f[1], nullptr, 0) < 0)
                continue;
            lines += SubListLine(kGroup, 70, "Chassis");
            // The chassis type is shown as its number, so this line is never empty.
            line(kProperty, "Chassis type", std::to_string(chassisType));
            // Chassis fields are converted with language 0, while board and product areas pass the
            // language their record gives.
            line(kProperty, "Part number", FruText(fru.get(), f[0], 0));
            line(kProperty, "Serial number", FruText(fru.get(), f[1], 0));
        } else if (type == IPMI_FRU_AREA_TYPE_BOARD_INFO_AREA) {
            uint8_t language = 0;
            uint32_t made = 0;
            if (ipmi_fru_board_info_area(fru.get(), area.data(), length, &language, &made, &f[0],
                                         &f[1], &f[2], &f[3], &f[4], nullptr, 0) < 0)
                continue;
            lines += SubListLine(kGroup, 30, "Board");
            line(kProperty, "Manufacturer", FruText(fru.get(), f[0], language));
            line(kProperty, "Product", FruText(fru.get(), f[1], language));
            line(kProperty, "Serial number", FruText(fru.get(), f[2], language));
            line(kProperty, "Part number", FruText(fru.get(), f[3], language));
        } else if (type == IPMI_FRU_AREA_TYPE_PRODUCT_INFO_AREA) {
            uint8_t language = 0;
            if (ipmi_fru_product_info_area(fru.get(), area.data(), length, &language, &f[0], &f[1],
                                           &f[2], &f[3], &f[4], &f[5], &f[6], nullptr, 0) < 0)
                continue;
            lines += SubListLine(kGroup, 70, "Product");
            line(kProperty, "Manufacturer", FruText(fru.get(), f[0], language));
            line(kProperty, "Product", FruText(fru.get(), f[1], language));
            line(kProperty, "Model", FruText(fru.get(), f[2], language));
            line(kProperty, "Version", FruText(fru.get(), f[3], language));
            line(kProperty, "Serial number", FruText(fru.get(), f[4], language));
            line(kProperty, "Asset tag", FruText(fru.get(), f[5], language));
        }
    } while (ipmi_fru_next(fru.get()) == 1);
    // Also reached when a read failure breaks the loop; lines from earlier areas are kept, and the
    // call still succeeds.
    ipmi_fru_close_device_id(fru.get());
    return true;
}

// Parses the whole event log, prints the entry count, then adds one indented line per record,
// built from two formatted strings of that record.
bool SelLines(TIpmiSession& session, std::string& lines, std::string& error) {
    std::unique_ptr<std::remove_pointer_t<ipmi_sel_ctx_t>, void (*)(ipmi_sel_ctx_t)> sel(
        ipmi_sel_ctx_create(session.Ctx(), nullptr), ipmi_sel_ctx_destroy);
    if (!sel) {
        error = "Out of memory.";
        return false;
    }
    // Gives the number of parsed entries, or a negative value on failure.
    const int count = ipmi_sel_parse(sel.get(), IPMI_SEL_RECORD_ID_FIRST, IPMI_SEL_RECORD_ID_LAST,
                                     nullptr, nullptr);
    if (count < 0) {
        error = std::string("The event log could not be read: ") + ipmi_sel_ctx_errormsg(sel.get());
        return false;
    }
    lines += SubListLine(kProperty, 16, "Entries", std::to_string(count));
    if (count == 0)
        return true;
    // The count check above keeps this from running on an empty log.
    ipmi_sel_parse_first(sel.get());
    do {
        std::array<uint8_t, IPMI_SEL_RECORD_MAX_RECORD_LENGTH> record{};
        const int length = ipmi_sel_parse_read_record(sel.get(), record.data(), record.size());
        // An unreadable record is skipped; continue jumps to the ipmi_sel_parse_next test.
        if (length <= 0)
            continue;
        // Fields the record lacks are left out rather than failing the string; a failed or empty
        // result yields an empty string.
        const auto text = [&](const char* format) {
            std::array<char, 512> buffer{};
            const int written = ipmi_sel_parse_read_record_string(
                sel.get(), format, record.data(), static_cast<unsigned>(length), buffer.data(),
                buffer.size() - 1, IPMI_SEL_STRING_FLAGS_IGNORE_UNAVAILABLE_FIELD);
            return written > 0 ? std::string(buffer.data()) : std::string();
        };
        // The first format supplies the line's name and the second its value.
        lines += SubListLine(kIndented, 16, text("%i %d %t"), text("%T, %E, %k"));
    } while (ipmi_sel_parse_next(sel.get()) == 1);
    return true;
}

// Implements TOobClient for IPMI; every method except Ping opens and closes its own session, so no
// session outlives a call.
class TIpmiClient final : public TOobClient {
public:
    int32_t Ping(const std::string& host, std::string& error) override;

    // The session is opened only to prove that the target and credentials work, and its code is
    // returned when it fails. `roots` receives the root numbers in the same order as the lines.
    int32_t Roots(const TOobTarget& target, std::string& lines, std::vector<int>& roots,
                  std::string& error) override {
        TIpmiSession session;
        if (const int32_t opened = session.Open(target, error); opened != 0)
            return opened;
        // Root is the number later passed to Subs; Kind is one of kRootOnce, kRootLive and
        // kRootOnDemand, as RootListLine takes them.
        static const struct {
            int Root, Image, Kind;
            const char *Name, *Key;
        } entries[] = {
            {rtBmc, 13, kRootOnce, "BMC information", "Reading the controller's identity"},
            {rtChassis, 82, kRootLive, "Chassis status", "Reading the chassis status"},
            {rtSensors, 66, kRootLive, "Sensors", "Reading the sensors"},
            {rtFru, 71, kRootOnce, "FRU inventory", "Reading the FRU inventory"},
            {rtSel, 16, kRootOnDemand, "System event log", "Reading the system event log"},
        };
        for (const auto& entry : entries) {
            lines += RootListLine(entry.Image, entry.Kind, entry.Name, entry.Key);
            roots.push_back(entry.Root);
        }
        return 0;
    }

    // Fills `lines` for one root. A reader's failure becomes kOobFailed with its error, while a
    // session failure keeps Open's code.
    int32_t Subs(const TOobTarget& target, int root, std::string& lines,
                 std::string& error) override {
        TIpmiSession session;
        if (const int32_t opened = session.Open(target, error); opened != 0)
            return opened;
        bool ok = false;
        switch (root) {
        case rtBmc:
            ok = BmcLines(session, lines, error);
            break;
        case rtChassis:
            ok = ChassisLines(session, lines, error);
            break;
        case rtSensors:
            ok = SensorLines(session, lines, error);
            break;
        case rtFru:
            ok = FruLines(session, lines, error);
            break;
        case rtSel:
            ok = SelLines(session, lines, error);
            break;
        default:
            error = "There is no such IPMI root entry.";
            break;
        }
        return ok ? 0 : kOobFailed;
    }

    // Reports the power state as key=value lines ending in CRLF, with Status 0 on success.
    int32_t PowerState(const TOobTarget& target, std::string& lines, std::string& error) override {
        TIpmiSession session;
        if (const int32_t opened = session.Open(target, error); opened != 0)
            return opened;
        std::vector<uint8_t> acpi;
        std::string ignored;
        int state = -1;
        // Get ACPI Power State where the controller knows it; else what the chassis says.
        if (session.Raw(kNetFnApp, {0x07}, acpi, ignored) && !acpi.empty() &&
            (acpi[0] & 0x7F) != 0x2A)
            state = acpi[0] & 0x7F;
        // Reached when the ACPI command failed, returned nothing, or gave 0x2A in its low seven
        // bits; only then is the chassis status read, and its failure fails the call.
        if (state < 0) {
            std::vector<uint8_t> status;
            if (!ChassisStatus(session, status, error))
                return kOobFailed;
            state = (status[0] & 0x01) != 0 ? 0 : 5; // S0 working, S5 soft off
        }
        lines = "Status=0\r\nSystemPowerState=" + std::to_string(state) + "\r\n";
        return 0;
    }

    // Sends the chassis control command with `command` as its only data byte; values outside 0 to
    // 5 are refused before any session is opened.
    int32_t Control(const TOobTarget& target, int32_t command, std::string& error) override {
        if (command < 0 || command > 5) {
            error = "There is no chassis control command " + std::to_string(command) + ".";
            return kOobFailed;
        }
        TIpmiSession session;
        if (const int32_t opened = session.Open(target, error); opened != 0)
            return opened;
        std::vector<uint8_t> response;
        return session.Raw(kNetFnChassis, {0x02, static_cast<uint8_t>(command)}, response, error)
                   ? 0
                   : kOobFailed;
    }
};

// Get Channel Authentication Capabilities in an IPMI 1.5 packet without a session: every BMC
// answers it without credentials, so an answer proves that a controller listens.
int32_t TIpmiClient::Ping(const std::string& text, std::string& error) {
    // Port 623 is kept unless SplitHostPort takes another from the text.
    std::string host;
    int port = 623;
    SplitHostPort(text, host, port);
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // Only the first resolved address is tried.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
        found == nullptr) {
        error = "The host name '" + host + "' could not be resolved.";
        return kOobFailed;
    }
    // connect on a UDP socket only fixes the peer, so send needs no address and recv takes
    // datagrams from that peer only; connect fails when there is no route.
    const int fd = ::socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    ::freeaddrinfo(found);
    if (!connected) {
        if (fd >= 0)
            ::close(fd);
        error = "No route to the controller at " + host + ".";
        return kOobFailed;
    }
    const uint8_t request[] = {0x06, 0x00, 0xFF, 0x07, // RMCP, IPMI class
                               0x00,                   // authentication type none
                               0x00, 0x00, 0x00, 0x00, // session sequence number
                               0x00, 0x00, 0x00, 0x00, // no session
                               0x09,                   // message length
                               0x20, 0x18, 0xC8, 0x81, 0x04, 0x38, 0x0E, 0x04, 0x31};
    // The wait is split over three tries: the setting, capped at 2000 ms, gives 666 ms per poll.
    const int timeout = std::min(ReadOobSettings().IpmiTimeoutMs, 2000);
    bool answered = false;
    // Three tries, as UDP may lose one.
    for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
        // A send error ends the tries, while a poll time-out moves on to the next try.
        if (::send(fd, request, sizeof request, 0) < 0)
            break;
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, timeout / 3) <= 0)
            continue;
        std::array<uint8_t, 512> answer{};
        // Only the first 21 bytes are checked; a short or foreign reply counts as no answer, and
        // the next try follows.
        const ssize_t length = ::recv(fd, answer.data(), answer.size(), 0);
        // RMCP IPMI class, and the response of our command with completion code 0.
        answered = length >= 21 && answer[0] == 0x06 && answer[3] == 0x07 && answer[19] == 0x38 &&
                   answer[20] == 0x00;
    }
    ::close(fd);
    // Success means some reply passed the check; no credentials are used.
    if (!answered)
        error = "No IPMI controller answers at " + text + ".";
    return answered ? 0 : kOobFailed;
}

} // namespace

// One client for the whole process, built on first use; C++ makes that first construction
// thread-safe.
TOobClient& IpmiClient() {
    static TIpmiClient client;
    return client;
}

} // namespace ostero::remote
