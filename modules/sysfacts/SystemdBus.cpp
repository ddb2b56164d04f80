/*
 * Asks the running systemd over the system bus for its loaded units and its unit files, and
 * gathers the answers in a TSystemdAnswers. AskSystemd opens the bus, then ReadUnits and
 * ReadFileStates each make one Call to a manager method and walk the array in its reply, keying
 * entries by unit name. The bus and the messages are held by unique_ptr deleters, so every early
 * return frees them. The units are required, while the file states are read afterwards and their
 * failure is ignored.
 */
#include "SystemdBus.h"

#include <systemd/sd-bus.h>

#include <memory>

namespace ostero::modules {

namespace {

// sd_bus_call takes microseconds, so each call waits at most three seconds and then fails instead
// of hanging.
constexpr uint64_t kCallTimeoutUs = 3'000'000;
constexpr const char* kDestination = "org.freedesktop.systemd1";
constexpr const char* kPath = "/org/freedesktop/systemd1";
constexpr const char* kManager = "org.freedesktop.systemd1.Manager";

struct TBusClose {
    // Flushes queued outgoing messages before closing and unreferencing, when a TBus goes out of
    // scope.
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct TMessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using TBus = std::unique_ptr<sd_bus, TBusClose>;
using TMessage = std::unique_ptr<sd_bus_message, TMessageUnref>;

// One method of the manager without arguments; nothing when it fails.
TMessage Call(sd_bus* bus, const char* method) {
    sd_bus_message* request = nullptr;
    if (sd_bus_message_new_method_call(bus, &request, kDestination, kPath, kManager, method) < 0)
        return nullptr;
    // Owned from here, so the request is unreferenced on both the failing and the succeeding path.
    TMessage call(request);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call(bus, call.get(), kCallTimeoutUs, &error, &reply);
    // The error's text is not used, but it is freed so that whatever it holds does not leak.
    sd_bus_error_free(&error);
    return result < 0 ? nullptr : TMessage(reply);
}

// Unit file entries carry full paths: "/lib/systemd/system/ssh.service" gives "ssh.service", which
// matches the keys of Units; a null path gives an empty key.
std::string BaseName(const char* path) {
    const std::string text = path ? path : "";
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool ReadFileStates(sd_bus* bus, TSystemdAnswers& answers) {
    TMessage reply = Call(bus, "ListUnitFiles");
    if (!reply || sd_bus_message_enter_container(reply.get(), 'a', "(ss)") < 0)
        return false;
    const char* path = nullptr;
    const char* state = nullptr;
    // The read answers 0 at the end of the array and a negative value on error. Either way the
    // loop stops, true is still returned with the entries read so far, and a later path with the
    // same base name overwrites an earlier one.
    while (sd_bus_message_read(reply.get(), "(ss)", &path, &state) > 0)
        answers.FileStates[BaseName(path)] = state ? state : "";
    return true;
}

bool ReadUnits(sd_bus* bus, TSystemdAnswers& answers) {
    TMessage reply = Call(bus, "ListUnits");
    if (!reply || sd_bus_message_enter_container(reply.get(), 'a', "(ssssssouso)") < 0)
        return false;
    // All ten fields of each element must be read to move to the next one, but only name, active,
    // sub and description are kept.
    const char *name = nullptr, *description = nullptr, *load = nullptr, *active = nullptr,
               *sub = nullptr, *following = nullptr, *unitPath = nullptr, *jobType = nullptr,
               *jobPath = nullptr;
    uint32_t jobId = 0;
    while (sd_bus_message_read(reply.get(), "(ssssssouso)", &name, &description, &load, &active,
                               &sub, &following, &unitPath, &jobId, &jobType, &jobPath) > 0) {
        // Entries without a name are skipped.
        if (name)
            answers.Units[name] = {active ? active : "", sub ? sub : "",
                                   description ? description : ""};
    }
    return true;
}

} // namespace

std::optional<TSystemdAnswers> AskSystemd() {
    sd_bus* opened = nullptr;
    if (sd_bus_open_system(&opened) < 0)
        return std::nullopt;
    TBus bus(opened);
    TSystemdAnswers answers;
    // A missing bus or a failed ListUnits gives nothing, even though the answers object is empty.
    if (!ReadUnits(bus.get(), answers))
        return std::nullopt;
    // The unit files' states are a welcome addition; the run states are what the bus is for.
    ReadFileStates(bus.get(), answers);
    return answers;
}

} // namespace ostero::modules
