// Tav_Rem.so, the remote-query library: the text commands of the viewer to the agent of a
// remote host, over the agent's TLS channel. One connection per process, as the functions
// imply; calls from several threads take turns.
//
// The out-of-band functions (Intel AMT, IPMI, SNMP, Wake-on-LAN) are not exported yet: without
// them the viewer reports the missing function instead of a wrong answer.

#include "AgentConnection.h"
#include "sources/RemoteQueryApi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#define TAVREM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex gMutex;

ostero::remote::TAgentConnection& Connection() {
    static ostero::remote::TAgentConnection connection;
    return connection;
}

// At most `capacity` bytes into the caller's buffer, its terminating zero among them.
void CopyOut(const std::string& text, char* buffer, int32_t capacity) {
    if (buffer == nullptr || capacity <= 0)
        return;
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace

TAVREM_EXPORT int32_t SocketConnectServer(const char* host, int32_t port, int32_t timeoutMs) {
    try {
        std::lock_guard lock(gMutex);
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
        const int32_t result =
            Connection().Query(command != nullptr ? command : "", text, timeoutMs);
        CopyOut(text, answer, capacity);
        return result;
    } catch (...) {
        CopyOut({}, answer, capacity);
        return ostero::sources::kRemoteConnectionLost;
    }
}

TAVREM_EXPORT int32_t SocketErrorMessage(int32_t code, char* buffer, int32_t capacity) {
    try {
        std::lock_guard lock(gMutex);
        CopyOut(Connection().ErrorText(code), buffer, capacity);
    } catch (...) {
        CopyOut({}, buffer, capacity);
    }
    return 0;
}
