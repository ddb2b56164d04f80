// SNMP v2c through net-snmp (its thread-safe single-session API): the system group, the
// interfaces and, where the agent has the host resources MIB, storage, devices and processors.
// The community comes from the library's settings (OobSupport.h): the device list has no field
// for it, and a v2c agent silently drops a wrong one, which shows as a time-out.

#include "OobClients.h"

#include "support/TextCodec.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <mutex>

namespace ostero::remote {

namespace {

// The numbers a root is known by. Roots pushes them into the session's root list in the order it
// lists the roots, and Subs switches on the one it gets back.
enum TSnmpRoot { rtSystem = 0, rtInterfaces = 1, rtStorage = 2, rtDevices = 3, rtProcessors = 4 };

using TOid = std::vector<oid>;

// kSystem is the group itself, whose values are named column then instance. The four others are
// table entries, whose values are named column then row index, the shape ReadTable keeps.
const TOid kSystem = {1, 3, 6, 1, 2, 1, 1};
const TOid kIfEntry = {1, 3, 6, 1, 2, 1, 2, 2, 1};
const TOid kStorageEntry = {1, 3, 6, 1, 2, 1, 25, 2, 3, 1};
const TOid kDeviceEntry = {1, 3, 6, 1, 2, 1, 25, 3, 2, 1};
const TOid kProcessorEntry = {1, 3, 6, 1, 2, 1, 25, 3, 3, 1};

// A walk never takes more than this many values of one subtree: an agent that loops cannot keep
// the call busy for ever.
constexpr size_t kMaxWalkValues = 20000;

// Sets the library's switches and starts it once per process. call_once makes sessions opened on
// several threads at the same time wait for a single start.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // No configuration files, no persistent state, no messages on the program's terminal;
        // every object is addressed by number, so no MIB is needed either.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_CONFIG_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        snmp_disable_log();
        netsnmp_set_mib_directory("");
        init_snmp("Tav_Rem");
    });
}

std::string OidText(const oid* name, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += (i ? "." : "") + std::to_string(name[i]);
    return text;
}

// Ticks count hundredths of a second. Example: 8640100 ticks is 86401 seconds, which is 1 day,
// 86401 / 3600 % 24 = 0 hours, 0 minutes and 1 second, giving "1 days, 00:00:01".
std::string Ticks(unsigned long ticks) {
    const unsigned long seconds = ticks / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%lu days, %02lu:%02lu:%02lu", seconds / 86400,
                  seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

// An octet string is text when every byte is at least 0x20 or a tab, CR or LF. Bytes from 0x80 up
// pass and go through Utf8ToAnsi. Any other control byte turns the whole value into
// colon-separated hex, e.g. bytes 00 1a ff give "00:1a:ff". Types not handled give an empty text.
std::string ValueText(const netsnmp_variable_list& v) {
    char text[64];
    switch (v.type) {
    case ASN_OCTET_STR: {
        const std::string bytes(reinterpret_cast<const char*>(v.val.string), v.val_len);
        bool printable = true;
        for (const unsigned char c : bytes)
            printable = printable && (c >= 0x20 || c == '\t' || c == '\r' || c == '\n');
        if (printable)
            return support::Utf8ToAnsi(bytes);
        std::string hex;
        for (const unsigned char c : bytes) {
            std::snprintf(text, sizeof text, "%s%02x", hex.empty() ? "" : ":", c);
            hex += text;
        }
        return hex;
    }
    case ASN_INTEGER:
        return std::to_string(*v.val.integer);
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_UINTEGER:
        // Only the low 32 bits are kept, as these types are 32-bit unsigned, so a long holding -1
        // shows as 4294967295.
        return std::to_string(static_cast<unsigned long>(*v.val.integer) & 0xFFFFFFFFul);
    case ASN_TIMETICKS:
        return Ticks(static_cast<unsigned long>(*v.val.integer) & 0xFFFFFFFFul);
    case ASN_COUNTER64:
        // High shifted up by 32 and or-ed with low, e.g. high 1 and low 5 give 4294967301.
        return std::to_string((static_cast<uint64_t>(v.val.counter64->high) << 32) |
                              v.val.counter64->low);
    case ASN_IPADDRESS:
        if (v.val_len == 4) {
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", v.val.string[0], v.val.string[1],
                          v.val.string[2], v.val.string[3]);
            return text;
        }
        return {};
    case ASN_OBJECT_ID:
        return OidText(v.val.objid, v.val_len / sizeof(oid));
    default:
        return {};
    }
}

// SNMP v2c reports an absent object, an absent instance or the end of the agent's view as the
// variable's type, not as a request error. Exchange therefore succeeds for them, and every reader
// tests this itself.
bool Missing(const netsnmp_variable_list& v) {
    return v.type == SNMP_NOSUCHOBJECT || v.type == SNMP_NOSUCHINSTANCE ||
           v.type == SNMP_ENDOFMIBVIEW;
}

// One SNMP session with one agent.
class TSnmpSession {
public:
    // The peer and community are copied into members first, and setup points at those buffers, so
    // the pointers stay valid as long as this object. The time-out setting in milliseconds is
    // multiplied by 1000, e.g. 1500 gives 1500000.
    bool Open(const std::string& host, std::string& error) {
        InitOnce();
        const TOobSettings settings = ReadOobSettings(host);
        netsnmp_session setup;
        snmp_sess_init(&setup);
        setup.version = SNMP_VERSION_2c;
        Peer_ = host;
        Community_ = settings.SnmpCommunity;
        setup.peername = Peer_.data();
        setup.community = reinterpret_cast<u_char*>(Community_.data());
        setup.community_len = Community_.size();
        setup.timeout = settings.SnmpTimeoutMs * 1000L;
        setup.retries = settings.SnmpRetries;
        Session_ = snmp_sess_open(&setup);
        if (Session_ == nullptr) {
            error = "No SNMP session could be opened for " + host + ".";
            return false;
        }
        return true;
    }
    ~TSnmpSession() {
        if (Session_ != nullptr)
            snmp_sess_close(Session_);
    }

    // The values of the subtree `root`, in agent order.
    bool Walk(const TOid& root, std::vector<std::pair<TOid, std::string>>& values,
              std::string& error) {
        // GETBULK, up to 50 values a request, each request starting from the last name taken. The
        // walk ends with success on an empty response, on an exception value, on a name outside
        // the subtree or not past the last one, or once kMaxWalkValues are held. That limit is
        // tested between requests, so one response can carry the count past it. Values are
        // appended to whatever the vector holds.
        TOid next = root;
        while (values.size() < kMaxWalkValues) {
            netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GETBULK);
            request->non_repeaters = 0;
            request->max_repetitions = 50;
            snmp_add_null_var(request, next.data(), next.size());
            netsnmp_pdu* response = nullptr;
            if (!Exchange(request, response, error))
                return false;
            bool done = response->variables == nullptr;
            for (netsnmp_variable_list* v = response->variables; v != nullptr && !done;
                 v = v->next_variable) {
                const TOid name(v->name, v->name + v->name_length);
                // The length test rejects the root itself, which the prefix test alone would
                // accept. name <= next compares arcs lexicographically, so a looping agent ends
                // the walk.
                if (Missing(*v) || name.size() <= root.size() ||
                    !std::equal(root.begin(), root.end(), name.begin()) || name <= next) {
                    done = true;
                    break;
                }
                values.emplace_back(name, ValueText(*v));
                next = name;
            }
            snmp_free_pdu(response);
            if (done)
                return true;
        }
        return true;
    }

    // Whether the agent has anything below `root`.
    bool Has(const TOid& root, std::string& error) {
        // One GETNEXT: true only if the first name after root lies strictly below it. When the
        // agent answers but has nothing there, error is left untouched, so a caller starting with
        // an empty text can tell an empty subtree from a failed exchange.
        netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GETNEXT);
        snmp_add_null_var(request, root.data(), root.size());
        netsnmp_pdu* response = nullptr;
        if (!Exchange(request, response, error))
            return false;
        const netsnmp_variable_list* v = response->variables;
        const bool has = v != nullptr && !Missing(*v) && v->name_length > root.size() &&
                         std::equal(root.begin(), root.end(), v->name);
        snmp_free_pdu(response);
        return has;
    }

    // Reads exactly one instance; an exception value is a failure whose text names the object in
    // dotted form.
    bool Get(const TOid& name, std::string& value, std::string& error) {
        netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GET);
        snmp_add_null_var(request, name.data(), name.size());
        netsnmp_pdu* response = nullptr;
        if (!Exchange(request, response, error))
            return false;
        const bool ok = response->variables != nullptr && !Missing(*response->variables);
        if (ok)
            value = ValueText(*response->variables);
        else
            error = "The SNMP agent at " + Peer_ + " has no value " +
                    OidText(name.data(), name.size()) + ".";
        snmp_free_pdu(response);
        return ok;
    }

private:
    // Success needs a successful status, a response and no error status in it. Otherwise error
    // gets a text for a time-out, for an error status or for any other failure. Any response is
    // then freed and set to null, so callers free it only after true.
    bool Exchange(netsnmp_pdu* request, netsnmp_pdu*& response, std::string& error) {
        const int status = snmp_sess_synch_response(Session_, request, &response);
        if (status == STAT_SUCCESS && response != nullptr && response->errstat == SNMP_ERR_NOERROR)
            return true;
        if (status == STAT_TIMEOUT)
            error = "The SNMP agent at " + Peer_ +
                    " did not answer (is SNMP enabled there, and the community right?).";
        else if (status == STAT_SUCCESS && response != nullptr)
            error = std::string("The SNMP agent at ") + Peer_ + " answered with an error: " +
                    snmp_errstring(static_cast<int>(response->errstat)) + ".";
        else
            error = "The SNMP request to " + Peer_ + " failed.";
        if (response != nullptr)
            snmp_free_pdu(response);
        response = nullptr;
        return false;
    }

    void* Session_ = nullptr;
    std::string Peer_;
    std::string Community_;
};

// A table below `entry` as rows by index: column number -> value.
using TRows = std::map<oid, std::map<oid, std::string>>;

// Only values named entry, column, index (one arc each) are kept, as rows[index][column]. Example:
// a name with the two extra arcs 2 and 3 below kIfEntry becomes rows[3][2]. Longer indexes are
// dropped, and rows come out in index order.
bool ReadTable(TSnmpSession& session, const TOid& entry, TRows& rows, std::string& error) {
    std::vector<std::pair<TOid, std::string>> values;
    if (!session.Walk(entry, values, error))
        return false;
    for (const auto& [name, value] : values)
        if (name.size() == entry.size() + 2)
            rows[name.back()][name[entry.size()]] = value;
    return true;
}

// Both texts are parsed as decimal, with unparsable text counting as zero. Example: unit 4096
// times count 262144 is 1073741824 bytes, shown as "1.0 GiB". Count 1000 gives 4096000 bytes,
// below 2^30, shown as "3.9 MiB".
std::string Bytes(const std::string& units, const std::string& count) {
    const unsigned long long total =
        std::strtoull(units.c_str(), nullptr, 10) * std::strtoull(count.c_str(), nullptr, 10);
    char text[64];
    if (total >= 1ull << 30)
        std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(total) / (1ull << 30));
    else
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(total) / (1ull << 20));
    return text;
}

// Lines follow the order of names, not the agent's. Each one takes a value named group, column and
// one more arc, and an empty value gives no line.
bool SystemLines(TSnmpSession& session, std::string& lines, std::string& error) {
    static const std::pair<oid, const char*> names[] = {
        {1, "Description"}, {2, "Object ID"}, {3, "Uptime"},  {4, "Contact"},
        {5, "Name"},        {6, "Location"},  {7, "Services"}};
    std::vector<std::pair<TOid, std::string>> values;
    if (!session.Walk(kSystem, values, error))
        return false;
    for (const auto& [column, name] : names)
        for (const auto& [id, value] : values)
            if (id.size() == kSystem.size() + 2 && id[kSystem.size()] == column && !value.empty())
                lines += SubListLine(kProperty, 70, name, value);
    return true;
}

// row[...] on a column the agent lacks inserts an empty value, so the line is still written. Speed
// then reads " bit/s" alone, and a row without column 2 is named by its index.
bool InterfaceLines(TSnmpSession& session, std::string& lines, std::string& error) {
    TRows rows;
    if (!ReadTable(session, kIfEntry, rows, error))
        return false;
    static const char* states[] = {"",        "up",      "down",        "testing",
                                   "unknown", "dormant", "not present", "lower layer down"};
    // 1 to 7 become words, e.g. "2" gives "down"; anything else, empty text included, is shown
    // unchanged.
    const auto state = [](const std::string& value) {
        const int n = std::atoi(value.c_str());
        return n >= 1 && n <= 7 ? std::string(states[n]) : value;
    };
    for (auto& [index, row] : rows) {
        lines +=
            SubListLine(kGroup, 23, row[2].empty() ? "Interface " + std::to_string(index) : row[2]);
        lines += SubListLine(kProperty, 23, "Index", std::to_string(index));
        lines += SubListLine(kProperty, 23, "Type", row[3]);
        lines += SubListLine(kProperty, 23, "MTU", row[4]);
        lines += SubListLine(kProperty, 31, "Speed", row[5] + " bit/s");
        if (!row[6].empty())
            lines += SubListLine(kProperty, 23, "Physical address", row[6]);
        lines += SubListLine(kProperty, 23, "Administrative state", state(row[7]));
        lines += SubListLine(kProperty, 23, "Operational state", state(row[8]));
        lines += SubListLine(kProperty, 23, "Octets received", row[10]);
        lines += SubListLine(kProperty, 23, "Octets sent", row[16]);
    }
    return true;
}

// Column 3 names the storage and column 4 is the allocation unit. Columns 5 and 6, counts of
// units, are turned into bytes by Bytes.
bool StorageLines(TSnmpSession& session, std::string& lines, std::string& error) {
    TRows rows;
    if (!ReadTable(session, kStorageEntry, rows, error))
        return false;
    for (auto& [index, row] : rows) {
        lines +=
            SubListLine(kGroup, 9, row[3].empty() ? "Storage " + std::to_string(index) : row[3]);
        lines += SubListLine(kProperty, 9, "Size", Bytes(row[4], row[5]));
        lines += SubListLine(kProperty, 9, "Used", Bytes(row[4], row[6]));
        lines += SubListLine(kProperty, 9, "Allocation unit", row[4] + " bytes");
    }
    return true;
}

// Column 5 from 1 to 5 becomes a state word; any other value gives an empty text.
bool DeviceLines(TSnmpSession& session, std::string& lines, std::string& error) {
    TRows rows;
    if (!ReadTable(session, kDeviceEntry, rows, error))
        return false;
    static const char* states[] = {"", "unknown", "running", "warning", "testing", "down"};
    for (auto& [index, row] : rows) {
        const int n = std::atoi(row[5].c_str());
        lines +=
            SubListLine(kProperty, 13, row[3].empty() ? "Device " + std::to_string(index) : row[3],
                        n >= 1 && n <= 5 ? states[n] : "");
    }
    return true;
}

// Both tables are read, and either failing fails the whole list. A processor is named by the
// device row with the same index when that row has a column 3, else by its own index, e.g.
// "Processor 7"; column 2 gives the load.
bool ProcessorLines(TSnmpSession& session, std::string& lines, std::string& error) {
    TRows processors;
    TRows devices;
    if (!ReadTable(session, kProcessorEntry, processors, error) ||
        !ReadTable(session, kDeviceEntry, devices, error))
        return false;
    for (auto& [index, row] : processors) {
        auto device = devices.find(index);
        const std::string name = device != devices.end() && !device->second[3].empty()
                                     ? device->second[3]
                                     : "Processor " + std::to_string(index);
        lines += SubListLine(kProperty, 11, name, "load " + row[2] + " %");
    }
    return true;
}

// Each call opens its own session, closed by its destructor on return; only the start in InitOnce
// outlives a call.
class TSnmpClient final : public TOobClient {
public:
    // Reads column 1, instance 0, of the system group (labelled Description in SystemLines). Only
    // success counts; the value is discarded.
    int32_t Ping(const std::string& host, std::string& error) override {
        TSnmpSession session;
        std::string description;
        return session.Open(host, error) &&
                       session.Get({1, 3, 6, 1, 2, 1, 1, 1, 0}, description, error)
                   ? 0
                   : kOobFailed;
    }

    // Tests each subtree in table order and pushes each present root's number into roots in step
    // with its line, so a line's position is the index Subs gets back. A failed or empty system
    // group fails the call. Other roots are left out whether empty or failing, as their failure
    // text is dropped.
    int32_t Roots(const TOobTarget& target, std::string& lines, std::vector<int>& roots,
                  std::string& error) override {
        TSnmpSession session;
        if (!session.Open(target.Host, error))
            return kOobFailed;
        static const struct {
            int Root, Image, Kind;
            const TOid* Table;
            const char *Name, *Key;
        } entries[] = {
            {rtSystem, 70, kRootOnce, &kSystem, "System", "Reading the system group"},
            {rtInterfaces, 23, kRootOnDemand, &kIfEntry, "Interfaces", "Reading the interfaces"},
            {rtStorage, 9, kRootOnDemand, &kStorageEntry, "Storage", "Reading the storage"},
            {rtDevices, 13, kRootOnce, &kDeviceEntry, "Devices", "Reading the devices"},
            {rtProcessors, 11, kRootLive, &kProcessorEntry, "Processors", "Reading the processors"},
        };
        for (const auto& entry : entries) {
            std::string failure;
            const bool has = session.Has(*entry.Table, failure);
            // Without the system group the agent is not answering at all.
            if (entry.Root == rtSystem && !has) {
                // failure is empty when the agent answered but had nothing below the group, so
                // that case gets its own text.
                error = failure.empty()
                            ? "The SNMP agent at " + target.Host + " has no system group."
                            : failure;
                return kOobFailed;
            }
            if (!has)
                continue;
            lines += RootListLine(entry.Image, entry.Kind, entry.Name, entry.Key);
            roots.push_back(entry.Root);
        }
        return 0;
    }

    // root is one of the numbers Roots stored; any other number fails with a text of its own.
    int32_t Subs(const TOobTarget& target, int root, std::string& lines,
                 std::string& error) override {
        TSnmpSession session;
        if (!session.Open(target.Host, error))
            return kOobFailed;
        bool ok = false;
        switch (root) {
        case rtSystem:
            ok = SystemLines(session, lines, error);
            break;
        case rtInterfaces:
            ok = InterfaceLines(session, lines, error);
            break;
        case rtStorage:
            ok = StorageLines(session, lines, error);
            break;
        case rtDevices:
            ok = DeviceLines(session, lines, error);
            break;
        case rtProcessors:
            ok = ProcessorLines(session, lines, error);
            break;
        default:
            error = "There is no such SNMP root entry.";
            break;
        }
        return ok ? 0 : kOobFailed;
    }
};

} // namespace

TOobClient& SnmpClient() {
    static TSnmpClient client;
    return client;
}

} // namespace ostero::remote
