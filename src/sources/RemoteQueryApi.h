#pragma once
// The exported C functions of the remote-query library "Tav_Rem.so": text commands to the agent
// of a remote host over TCP, and the out-of-band calls (Intel AMT, IPMI, SNMP, Wake-on-LAN).
// The library and the program share this header; only C types cross the boundary.
//
// ANSI texts (char) are zero-terminated Windows-1252 in caller buffers. Wide texts (char16_t)
// are zero-terminated UTF-16. A wide text handed back through an out parameter is allocated by
// the library with malloc() and released by the caller with free().
//
// A buffer's capacity counts its bytes, the terminating zero included: the library writes at
// most `capacity` bytes, a zero always among them, so a longer text is cut and never overruns.
// (The callers pass one less than their buffer's size, which keeps a zero at its end as well.)
//
// The socket functions keep one connection per process: a new connect ends the previous one.
// A time-out of 0 or less means the library's default of 5,000 ms.

#include <cstdint>

extern "C" {

// Result of SocketQueryServer when the buffer holds the host's own error message.
#define OSTERO_REMOTE_HOST_MESSAGE 0x15000001

// 0 = connected (TLS, the host's certificate matching the one pinned for it, or pinned now).
typedef int32_t (*TSocketConnectServerFn)(const char* host, int32_t port, int32_t timeoutMs);
typedef int32_t (*TSocketDisconnectServerFn)(void);
typedef int32_t (*TSocketQueryServerFn)(const char* command, char* answer, int32_t capacity,
                                        int32_t timeoutMs);
// The text of a code; for the code of the last failure it names what failed (the host, the
// reason, both fingerprints of a changed certificate).
typedef int32_t (*TSocketErrorMessageFn)(int32_t code, char* buffer, int32_t capacity);

// 0 = reachable.
typedef int32_t (*TPingClientFn)(const char16_t* host);
// Above 0: session id, and *out holds the root lines; -2: user or password rejected.
// SNMP passes null user and password.
typedef int32_t (*TGetRootInfosFn)(char16_t** out, const char16_t* host, const char16_t* user,
                                   const char16_t* password);
// 0: *out holds the sub lines of the root entry.
typedef int32_t (*TGetSubInfosFn)(int32_t sessionId, int32_t rootIndex, char16_t** out,
                                  const char16_t* host, const char16_t* user,
                                  const char16_t* password);
typedef void (*TRemoveSessionFn)(int32_t sessionId);
// 0: *out holds the lines "Status" and "SystemPowerState".
typedef int32_t (*TGetPowerStateFn)(char16_t** out, const char16_t* host, const char16_t* user,
                                    const char16_t* password);
// 0: done.
typedef int32_t (*TRemoteControlSystemFn)(char16_t** out, int32_t command, const char16_t* host,
                                          const char16_t* user, const char16_t* password);
// mac: 12 hexadecimal digits; port text or null. -1 = failed.
typedef int32_t (*TWolPingClientFn)(const char16_t* mac, const char16_t* port);
// *out: the text of the last error of that protocol.
typedef int32_t (*TErrorMessageFn)(char16_t** out);

} // extern "C"

namespace ostero::sources {

// The socket functions' own result codes; SocketErrorMessage gives their texts.
inline constexpr int32_t kRemoteHostMessage = OSTERO_REMOTE_HOST_MESSAGE;
inline constexpr int32_t kRemoteConnectFailed = 0x15000002;  // nobody accepted the connection
inline constexpr int32_t kRemoteTimeout = 0x15000003;        // no whole answer in time; stays
inline constexpr int32_t kRemoteCommandTooLong = 0x15000004; // refused unsent; the channel stays
inline constexpr int32_t kRemoteNotConnected = 0x15000006;   // no connection to query
inline constexpr int32_t kRemoteConnectionLost = 0x15000007; // the host ended the connection
inline constexpr int32_t kRemoteTlsFailed = 0x15000008;      // no TLS 1.3 session could be made
inline constexpr int32_t kRemoteCertificateChanged = 0x15000009; // not the pinned certificate
inline constexpr int32_t kRemoteProtocolError = 0x1500000A;      // the host broke the framing
inline constexpr int32_t kRemoteHostNotFound = 0x1500000B;       // the name did not resolve
inline constexpr int32_t kRemoteKnownHostsFailed = 0x1500000C;   // the pin could not be stored

// Out-of-band codes whose texts SocketErrorMessage gives: an SNMP failure (its last error), and
// a sub list asked for without a session of a root list (the system's invalid-parameter code).
inline constexpr int32_t kOobSnmpFailed = 0x15002800;
inline constexpr int32_t kOobNoSession = 87;

} // namespace ostero::sources
