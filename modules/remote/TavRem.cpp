// Tav_Rem.so, the remote-query library: the text commands of the viewer to the agent of a
// remote host, over the agent's TLS channel (one connection per process, as the functions
// imply; calls from several threads take turns), and the out-of-band calls: Intel AMT, IPMI and
// SNMP through their clients (OobClients.h) and Wake-on-LAN. Nothing leaves a function as an
// exception; texts handed back are malloc'ed UTF-16 for the caller to free().

#include "AgentConnection.h"
#include "OobClients.h"
#include "sources/RemoteQueryApi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

// extern "C" keeps the names unmangled, and default visibility exports them, so the viewer can
// find them by their plain C names.
#define TAVREM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Serialises every socket call on the single shared connection; the out-of-band functions do not
// take it.
std::mutex gMutex;

// One connection for the process, built on first use and shared by all socket functions under
// gMutex.
ostero::remote::TAgentConnection& Connection() {
    static ostero::remote::TAgentConnection connection;
    return connection;
}

// At most `capacity` bytes into the caller's buffer, its terminating zero among them.
void CopyOut(const std::string& text, char* buffer, int32_t capacity) {
    if (buffer == nullptr || capacity <= 0)
        return;
    // Example: capacity 5 and text "hello world" copy "hell" and a zero. A null buffer or a
    // capacity of zero or less writes nothing.
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace

TAVREM_EXPORT int32_t SocketConnectServer(const char* host, int32_t port, int32_t timeoutMs) {
    try {
        std::lock_guard lock(gMutex);
        // Bad arguments also drop any connection already open, so no earlier host stays connected
        // after a failed call.
        if (host == nullptr || *host == '\0' || port <= 0 || port > 65535) {
            Connection().Disconnect();
            return ostero::sources::kRemoteConnectFailed;
        }
        return Connection().Connect(host, port, timeoutMs);
    } catch (...) {
        // Nothing may leave the library; running out of memory is the only way here.
        return ostero::sources::kRemoteConnectFailed;
    }
}

// Always reports success, whether or not a connection was open.
TAVREM_EXPORT int32_t SocketDisconnectServer() {
    std::lock_guard lock(gMutex);
    Connection().Disconnect();
    return 0;
}

TAVREM_EXPORT int32_t SocketQueryServer(const char* command, char* answer, int32_t capacity,
                                        int32_t timeoutMs) {
    try {
        std::lock_guard lock(gMutex);
        std::string text;
        // A null command is sent as an empty one. The answer is copied out whatever the result, so
        // on failure the buffer holds whatever text Query left.
        const int32_t result =
            Connection().Query(command != nullptr ? command : "", text, timeoutMs);
        CopyOut(text, answer, capacity);
        return result;
    } catch (...) {
        // The buffer is still terminated, empty, so the caller never reads stale bytes.
        CopyOut({}, answer, capacity);
        return ostero::sources::kRemoteConnectionLost;
    }
}

TAVREM_EXPORT int32_t SocketErrorMessage(int32_t code, char* buffer, int32_t capacity) {
    try {
        std::string text;
        // The SNMP failures are told in the socket texts, as the viewer asks for them there.
        if (code == ostero::sources::kOobSnmpFailed)
            text = ostero::remote::OobError(ostero::remote::TOobKind::Snmp);
        else if (code == ostero::sources::kOobNoSession)
            text = "The out-of-band source has no session: its root list was not read.";
        else if (code == 127)
            text = "A function is missing from the remote-query library.";
        // Codes without a text of their own fall through to the connection's error text. Only this
        // path touches the connection, so only it takes the lock. The function always returns 0.
        if (text.empty()) {
            std::lock_guard lock(gMutex);
            text = Connection().ErrorText(code);
        }
        CopyOut(text, buffer, capacity);
    } catch (...) {
        CopyOut({}, buffer, capacity);
    }
    return 0;
}

namespace {

using ostero::remote::kOobFailed;
using ostero::remote::TOobClient;
using ostero::remote::TOobKind;
using ostero::remote::TOobTarget;

// Snmp and any value outside the enum both reach SnmpClient.
TOobClient& Client(TOobKind kind) {
    switch (kind) {
    case TOobKind::IAmt:
        return ostero::remote::AmtClient();
    case TOobKind::Ipmi:
        return ostero::remote::IpmiClient();
    case TOobKind::Snmp:
        break;
    }
    return ostero::remote::SnmpClient();
}

TOobTarget Target(const char16_t* host, const char16_t* user, const char16_t* password) {
    return {ostero::remote::Narrow(host), ostero::remote::Narrow(user),
            ostero::remote::Narrow(password)};
}

// Runs one out-of-band call: its failure text becomes the protocol's last error, and nothing
// thrown leaves the library.
template <typename Call> int32_t Guarded(TOobKind kind, Call&& call) {
    std::string error;
    int32_t result = kOobFailed;
    try {
        result = call(error);
    } catch (...) {
        error = "The out-of-band call failed for want of memory.";
        result = kOobFailed;
    }
    // A nonzero result is recorded as the last error unless it is positive and came with no text.
    // RootInfos returns the value of OobSessions().Open without writing error, so a positive value
    // from it keeps the previous error text.
    if (result != 0 && !(result > 0 && error.empty()))
        ostero::remote::SetOobError(kind, error);
    return result;
}

// Nothing is allocated when out is null; otherwise out takes the copy made by WideCopy.
void HandBack(char16_t** out, const std::string& text) {
    if (out != nullptr)
        *out = ostero::remote::WideCopy(text);
}

// A missing or empty host fails with kOobFailed. Any nonzero answer from the client becomes 1,
// which is recorded as an error only when the client wrote a text.
int32_t Ping(TOobKind kind, const char16_t* host) {
    return Guarded(kind, [&](std::string& error) {
        if (host == nullptr || *host == 0) {
            error = "No host was given.";
            return kOobFailed;
        }
        return Client(kind).Ping(ostero::remote::Narrow(host), error) == 0 ? 0 : 1;
    });
}

// out is cleared first, so it is null on every failure. Credentials go into the session only after
// Roots succeeds, together with the root numbers Roots filled in. The lines are handed back before
// the session is stored, and the result is the value Open returns.
int32_t RootInfos(TOobKind kind, char16_t** out, const char16_t* host, const char16_t* user,
                  const char16_t* password) {
    if (out != nullptr)
        *out = nullptr;
    return Guarded(kind, [&](std::string& error) {
        ostero::remote::TOobSession session;
        session.Kind = kind;
        const TOobTarget target = Target(host, user, password);
        std::string lines;
        const int32_t result = Client(kind).Roots(target, lines, session.Roots, error);
        if (result != 0)
            return result;
        session.Host = target.Host;
        session.User = target.User;
        session.Password = target.Password;
        HandBack(out, lines);
        return ostero::remote::OobSessions().Open(std::move(session));
    });
}

int32_t SubInfos(TOobKind kind, int32_t sessionId, int32_t rootIndex, char16_t** out,
                 const char16_t* host, const char16_t* user, const char16_t* password) {
    if (out != nullptr)
        *out = nullptr;
    return Guarded(kind, [&](std::string& error) {
        ostero::remote::TOobSession session;
        if (!ostero::remote::OobSessions().Find(sessionId, kind, session)) {
            error = "The out-of-band source has no session: its root list was not read.";
            return kOobFailed;
        }
        // rootIndex counts lines of the root list, so it is checked against the root numbers Roots
        // stored with them.
        if (rootIndex < 0 || static_cast<size_t>(rootIndex) >= session.Roots.size()) {
            error = "There is no root entry " + std::to_string(rootIndex) + ".";
            return kOobFailed;
        }
        // What the viewer names now counts (credentials typed in since); what the root list
        // was read with stands in for what it leaves out.
        TOobTarget target = Target(host, user, password);
        if (target.Host.empty())
            target = {session.Host, session.User, session.Password};
        std::string lines;
        const int32_t result =
            Client(kind).Subs(target, session.Roots[static_cast<size_t>(rootIndex)], lines, error);
        if (result == 0)
            HandBack(out, lines);
        return result;
    });
}

// On failure the caller still gets a text, "Status=" and the result, e.g. "Status=5\r\n" for 5.
int32_t PowerState(TOobKind kind, char16_t** out, const char16_t* host, const char16_t* user,
                   const char16_t* password) {
    if (out != nullptr)
        *out = nullptr;
    return Guarded(kind, [&](std::string& error) {
        std::string lines;
        const int32_t result = Client(kind).PowerState(Target(host, user, password), lines, error);
        HandBack(out, result == 0 ? lines : "Status=" + std::to_string(result) + "\r\n");
        return result;
    });
}

// The caller gets "OK" on success, otherwise the client's error text.
int32_t RemoteControl(TOobKind kind, char16_t** out, int32_t command, const char16_t* host,
                      const char16_t* user, const char16_t* password) {
    if (out != nullptr)
        *out = nullptr;
    return Guarded(kind, [&](std::string& error) {
        const int32_t result = Client(kind).Control(Target(host, user, password), command, error);
        HandBack(out, result == 0 ? std::string("OK") : error);
        return result;
    });
}

// Always 0; the text is the last error recorded for kind.
int32_t ErrorMessage(TOobKind kind, char16_t** out) {
    HandBack(out, ostero::remote::OobError(kind));
    return 0;
}

} // namespace

TAVREM_EXPORT int32_t IAMTPingClient(const char16_t* host) {
    return Ping(TOobKind::IAmt, host);
}
TAVREM_EXPORT int32_t IPMIPingClient(const char16_t* host) {
    return Ping(TOobKind::Ipmi, host);
}
TAVREM_EXPORT int32_t SNMPPingClient(const char16_t* host) {
    return Ping(TOobKind::Snmp, host);
}

TAVREM_EXPORT int32_t GetIAMTRootInfos(char16_t** out, const char16_t* host, const char16_t* user,
                                       const char16_t* password) {
    return RootInfos(TOobKind::IAmt, out, host, user, password);
}
TAVREM_EXPORT int32_t GetIPMIRootInfos(char16_t** out, const char16_t* host, const char16_t* user,
                                       const char16_t* password) {
    return RootInfos(TOobKind::Ipmi, out, host, user, password);
}
// The SNMP variants ignore user and password and pass nulls, so only the host is used.
TAVREM_EXPORT int32_t GetSNMPRootInfos(char16_t** out, const char16_t* host, const char16_t*,
                                       const char16_t*) {
    return RootInfos(TOobKind::Snmp, out, host, nullptr, nullptr);
}

TAVREM_EXPORT int32_t GetIAMTSubInfos(int32_t sessionId, int32_t rootIndex, char16_t** out,
                                      const char16_t* host, const char16_t* user,
                                      const char16_t* password) {
    return SubInfos(TOobKind::IAmt, sessionId, rootIndex, out, host, user, password);
}
TAVREM_EXPORT int32_t GetIPMISubInfos(int32_t sessionId, int32_t rootIndex, char16_t** out,
                                      const char16_t* host, const char16_t* user,
                                      const char16_t* password) {
    return SubInfos(TOobKind::Ipmi, sessionId, rootIndex, out, host, user, password);
}
TAVREM_EXPORT int32_t GetSNMPSubInfos(int32_t sessionId, int32_t rootIndex, char16_t** out,
                                      const char16_t* host, const char16_t*, const char16_t*) {
    return SubInfos(TOobKind::Snmp, sessionId, rootIndex, out, host, nullptr, nullptr);
}

// Both remove by id alone, without the protocol kind.
TAVREM_EXPORT void RemoveIAMTSID(int32_t sessionId) {
    ostero::remote::OobSessions().Remove(sessionId);
}
TAVREM_EXPORT void RemoveIPMISID(int32_t sessionId) {
    ostero::remote::OobSessions().Remove(sessionId);
}

TAVREM_EXPORT int32_t IAMTGetPowerState(char16_t** out, const char16_t* host, const char16_t* user,
                                        const char16_t* password) {
    return PowerState(TOobKind::IAmt, out, host, user, password);
}
TAVREM_EXPORT int32_t IPMIGetPowerState(char16_t** out, const char16_t* host, const char16_t* user,
                                        const char16_t* password) {
    return PowerState(TOobKind::Ipmi, out, host, user, password);
}

TAVREM_EXPORT int32_t IAMTRemoteControlSystem(char16_t** out, int32_t command, const char16_t* host,
                                              const char16_t* user, const char16_t* password) {
    return RemoteControl(TOobKind::IAmt, out, command, host, user, password);
}
TAVREM_EXPORT int32_t IPMIRemoteControlSystem(char16_t** out, int32_t command, const char16_t* host,
                                              const char16_t* user, const char16_t* password) {
    return RemoteControl(TOobKind::Ipmi, out, command, host, user, password);
}

// port is handed on as given, only the MAC is narrowed. When making the packet throws, result
// keeps kOobFailed and the fixed text becomes the last wake-up error.
TAVREM_EXPORT int32_t WOLPingClient(const char16_t* mac, const char16_t* port) {
    std::string error;
    int32_t result = kOobFailed;
    try {
        result = ostero::remote::SendMagicPacket(ostero::remote::Narrow(mac), port, error);
    } catch (...) {
        error = "The wake-up packet could not be made.";
    }
    if (result != 0)
        ostero::remote::SetWolError(error);
    return result;
}

TAVREM_EXPORT int32_t IAMTErrorMessage(char16_t** out) {
    return ErrorMessage(TOobKind::IAmt, out);
}
TAVREM_EXPORT int32_t IPMIErrorMessage(char16_t** out) {
    return ErrorMessage(TOobKind::Ipmi, out);
}
TAVREM_EXPORT int32_t WOLErrorMessage(char16_t** out) {
    HandBack(out, ostero::remote::WolError());
    return 0;
}
