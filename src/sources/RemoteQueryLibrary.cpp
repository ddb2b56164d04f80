/*
 * Wraps the remote-query library's exported functions so that callers get plain strings and error
 * numbers. Each entry is looked up by name on every call. The connect and out-of-band paths go
 * through EntryOrError, which loads the library on demand and turns a missing library or entry
 * into kErrorModNotFound or kErrorProcNotFound as the call's result. The socket queries never load
 * it: until RemoteConnect has loaded it they answer kQueryNotConnected. Out-of-band calls build
 * the entry name from the protocol and convert the host and credentials to UTF-16. CallForText
 * then turns the wide text the library allocated into ANSI and frees it.
 */
#include "sources/RemoteQueryLibrary.h"

#include "sources/RemoteQueryApi.h"
#include "support/TextCodec.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace ostero::sources {

using platform::kErrorModNotFound;
using platform::kErrorProcNotFound;
using support::AnsiToUtf16;
using support::Utf16ToAnsi;

namespace {

const char* ProtocolName(TOobProtocol protocol) {
    switch (protocol) {
    case TOobProtocol::IAmt:
        return "IAMT";
    case TOobProtocol::Ipmi:
        return "IPMI";
    case TOobProtocol::Snmp:
        return "SNMP";
    }
    // Reached only for a value outside the three enumerators; the entry name is then built with no
    // protocol part.
    return "";
}

// Builds the library's entry name for a protocol: "Get" + "IAMT" + "RootInfos" and the like.
std::string Name(const char* prefix, TOobProtocol protocol, const char* suffix) {
    // For example, Name("Get", TOobProtocol::Ipmi, "SubInfos") gives "GetIPMISubInfos", and
    // Name("", TOobProtocol::Snmp, "PingClient") gives "SNMPPingClient".
    return std::string(prefix) + ProtocolName(protocol) + suffix;
}

// Zero-terminated UTF-16 copies of the arguments, alive for the call.
struct TWide {
    explicit TWide(const std::string& text) : Text(AnsiToUtf16(text)) {}
    // The pointer is valid only while this object lives, so a temporary TWide must stay inside the
    // full expression of the library call.
    const char16_t* c_str() const { return Text.c_str(); }
    std::u16string Text;
};

} // namespace

std::string TRemoteQueryLibrary::LibraryPath() const {
    // A copy in the program folder (or the test folder) wins; an empty result falls back to the
    // bare library name.
    const std::string own = FindInProgramFolder(kRemoteQueryLibraryName, ProgramFolder_);
    return own.empty() ? kRemoteQueryLibraryName : own;
}

bool TRemoteQueryLibrary::EnsureLoaded() {
    // The short circuit means a loaded library is never loaded twice. A failed load leaves it
    // unloaded, so the next call tries again.
    return Library_.Loaded() || Library_.Load(LibraryPath());
}

// Leaves `error` untouched on success, so callers start it at 0 and read it only when the entry is
// null.
template <typename Fn> Fn TRemoteQueryLibrary::EntryOrError(const char* name, int32_t& error) {
    if (!EnsureLoaded()) {
        error = kErrorModNotFound;
        return nullptr;
    }
    const auto entry = Library_.Entry<Fn>(name);
    if (!entry)
        error = kErrorProcNotFound;
    return entry;
}

int32_t TRemoteQueryLibrary::RemoteConnect(const std::string& host, int32_t port,
                                           int32_t timeoutMs) {
    int32_t error = 0;
    const auto connect = EntryOrError<TSocketConnectServerFn>("SocketConnectServer", error);
    // Unlike the queries, connecting loads the library when needed.
    return connect ? connect(host.c_str(), port, timeoutMs) : error;
}

void TRemoteQueryLibrary::RemoteDisconnect() {
    // With nothing loaded there is nothing to disconnect, and the library is not loaded just for
    // this.
    if (!Library_.Loaded())
        return;
    // A library without the disconnect entry is still freed.
    if (const auto disconnect = Library_.Entry<TSocketDisconnectServerFn>("SocketDisconnectServer"))
        disconnect();
    Library_.Free();
}

int32_t TRemoteQueryLibrary::RemoteQuery(const std::string& command, std::string& answer,
                                         int32_t timeoutMs) {
    // Clearing first means every failure leaves `answer` empty. The queries answer
    // kQueryNotConnected rather than loading the library, because only RemoteConnect sets up the
    // connection they use.
    answer.clear();
    if (!Library_.Loaded())
        return kQueryNotConnected;
    const auto query = Library_.Entry<TSocketQueryServerFn>("SocketQueryServer");
    if (!query)
        return kErrorProcNotFound;
    // The array has one byte more than the capacity passed, 8,000 bytes for 7,999. Together with
    // the zero forced into the last byte, the text ends inside the buffer whatever the library
    // writes.
    std::array<char, kRemoteQueryCapacity + 1> buffer{};
    const int32_t result = query(command.c_str(), buffer.data(), kRemoteQueryCapacity, timeoutMs);
    buffer.back() = '\0';
    answer.assign(buffer.data());
    return result;
}

int32_t TRemoteQueryLibrary::RemoteQueryLines(const std::string& command,
                                              std::vector<std::string>& lines, int32_t timeoutMs) {
    lines.clear();
    if (!Library_.Loaded())
        return kQueryNotConnected;
    const auto query = Library_.Entry<TSocketQueryServerFn>("SocketQueryServer");
    if (!query)
        return kErrorProcNotFound;
    // This buffer is 65,537 bytes on the heap, one more than the capacity passed, for the same
    // terminating zero as in RemoteQuery.
    std::vector<char> buffer(kRemoteQueryLinesCapacity + 1, '\0');
    const int32_t result =
        query(command.c_str(), buffer.data(), kRemoteQueryLinesCapacity, timeoutMs);
    buffer.back() = '\0';
    // The lines are filled whatever the result, so a host's message under kRemoteHostMessage also
    // arrives split into lines.
    lines = SplitLines(buffer.data());
    return result;
}

std::string TRemoteQueryLibrary::SocketErrorMessage(int32_t code) const {
    // A local handle separate from Library_ serves this const method, so a text can be had while
    // no connection has the library loaded.
    TLibrary library(LibraryPath());
    const auto message = library.Entry<TSocketErrorMessageFn>("SocketErrorMessage");
    if (!message)
        return {};
    std::array<char, 256> buffer{};
    // Passing 255 for the 256-byte buffer keeps a zero at its end.
    message(code, buffer.data(), 255);
    buffer.back() = '\0';
    return buffer.data();
}

// For example, "a\r\nb\n\nc" gives "a", "b", "" and "c". "a\n" gives only "a", and "\n\r" gives
// two empty lines, since LF followed by CR counts as two breaks.
std::vector<std::string> TRemoteQueryLibrary::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

int32_t TRemoteQueryLibrary::PingClient(TOobProtocol protocol, const std::string& host) {
    int32_t error = 0;
    const auto ping = EntryOrError<TPingClientFn>(Name("", protocol, "PingClient").c_str(), error);
    // The temporary TWide lives until the end of this statement, so the host pointer stays valid
    // through the call.
    return ping ? ping(TWide(host).c_str()) : error;
}

template <typename Fn, typename Call>
int32_t TRemoteQueryLibrary::CallForText(const std::string& name, std::string& out, Call&& call) {
    // Cleared first, so a missing library or entry leaves `out` empty.
    out.clear();
    int32_t error = 0;
    const auto entry = EntryOrError<Fn>(name.c_str(), error);
    if (!entry)
        return error;
    char16_t* text = nullptr;
    const int32_t result = call(entry, &text);
    // The library allocated the text; it is ours to release.
    out = text ? Utf16ToAnsi(text) : std::string();
    std::free(text);
    return result;
}

namespace {

// The wide host and credentials of one out-of-band call; SNMP passes no credentials.
struct TOobTarget {
    TOobTarget(TOobProtocol protocol, const std::string& host, const std::string& user,
               const std::string& password)
        : Host(host), User(user), Password(password), Anonymous(protocol == TOobProtocol::Snmp) {}
    const char16_t* host() const { return Host.c_str(); }
    const char16_t* user() const { return Anonymous ? nullptr : User.c_str(); }
    const char16_t* password() const { return Anonymous ? nullptr : Password.c_str(); }
    TWide Host, User, Password;
    bool Anonymous;
};

} // namespace

int32_t TRemoteQueryLibrary::GetRootInfos(TOobProtocol protocol, std::string& lines,
                                          const std::string& host, const std::string& user,
                                          const std::string& password) {
    // The target is built before the lambda and captured by reference, so its wide texts outlive
    // the call.
    const TOobTarget target(protocol, host, user, password);
    return CallForText<TGetRootInfosFn>(
        Name("Get", protocol, "RootInfos"), lines, [&](TGetRootInfosFn get, char16_t** text) {
            return get(text, target.host(), target.user(), target.password());
        });
}

int32_t TRemoteQueryLibrary::GetSubInfos(TOobProtocol protocol, int32_t sessionId,
                                         int32_t rootIndex, std::string& lines,
                                         const std::string& host, const std::string& user,
                                         const std::string& password) {
    const TOobTarget target(protocol, host, user, password);
    return CallForText<TGetSubInfosFn>(
        Name("Get", protocol, "SubInfos"), lines, [&](TGetSubInfosFn get, char16_t** text) {
            return get(sessionId, rootIndex, text, target.host(), target.user(), target.password());
        });
}

void TRemoteQueryLibrary::RemoveSession(TOobProtocol protocol, int32_t sessionId) {
    // SNMP keeps no session; returning here also avoids loading the library for it.
    if (protocol == TOobProtocol::Snmp)
        return;
    int32_t error = 0;
    // The error is not reported: with no library or entry the session is simply not removed.
    if (const auto remove =
            EntryOrError<TRemoveSessionFn>(Name("Remove", protocol, "SID").c_str(), error))
        remove(sessionId);
}

int32_t TRemoteQueryLibrary::GetPowerState(TOobProtocol protocol, std::string& lines,
                                           const std::string& host, const std::string& user,
                                           const std::string& password) {
    const TOobTarget target(protocol, host, user, password);
    return CallForText<TGetPowerStateFn>(
        Name("", protocol, "GetPowerState"), lines, [&](TGetPowerStateFn get, char16_t** text) {
            return get(text, target.host(), target.user(), target.password());
        });
}

int32_t TRemoteQueryLibrary::RemoteControlSystem(TOobProtocol protocol, std::string& out,
                                                 int32_t command, const std::string& host,
                                                 const std::string& user,
                                                 const std::string& password) {
    const TOobTarget target(protocol, host, user, password);
    return CallForText<TRemoteControlSystemFn>(
        Name("", protocol, "RemoteControlSystem"), out,
        [&](TRemoteControlSystemFn control, char16_t** text) {
            return control(text, command, target.host(), target.user(), target.password());
        });
}

int32_t TRemoteQueryLibrary::WolPingClient(const std::string& mac, const std::string* port) {
    int32_t error = 0;
    const auto wol = EntryOrError<TWolPingClientFn>("WOLPingClient", error);
    if (!wol)
        return error;
    // portText exists even without a port, so that the pointer handed over outlives the call. A
    // null port passes null, which selects the library's default port.
    const TWide portText(port ? *port : std::string());
    return wol(TWide(mac).c_str(), port ? portText.c_str() : nullptr);
}

std::string TRemoteQueryLibrary::OobErrorMessage(TOobProtocol protocol) {
    std::string out;
    // The call's result code is dropped; only the text counts, and it is empty when the entry
    // cannot be had.
    CallForText<TErrorMessageFn>(
        Name("", protocol, "ErrorMessage"), out,
        [](TErrorMessageFn message, char16_t** text) { return message(text); });
    return out;
}

std::string TRemoteQueryLibrary::WolErrorMessage() {
    std::string out;
    CallForText<TErrorMessageFn>(
        "WOLErrorMessage", out,
        [](TErrorMessageFn message, char16_t** text) { return message(text); });
    return out;
}

} // namespace ostero::sources
