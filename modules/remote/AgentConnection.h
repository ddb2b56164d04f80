#pragma once
// The viewer's end of one connection to an agent: TCP, TLS 1.3, the agent's certificate
// checked against the fingerprint pinned for the host (pinned on first use), then commands
// and their answers in frames. Every wait is bounded by the caller's time-out; an agent that
// stops in the middle of an answer costs a time-out, never a hang, and its late answer is
// recognised by its sequence number and dropped.
//
// Result codes are those of sources/RemoteQueryApi.h. Not thread-safe: one caller at a time.

#include "RemoteFrame.h"
#include "TlsStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ostero::remote {

class TAgentConnection {
public:
    TAgentConnection();
    ~TAgentConnection();
    TAgentConnection(const TAgentConnection&) = delete;
    TAgentConnection& operator=(const TAgentConnection&) = delete;

    // Ends a previous connection, then connects within `timeoutMs` (name look-up, TCP, TLS).
    // 0 when connected.
    int32_t Connect(const std::string& host, int port, int timeoutMs);
    void Disconnect();
    bool Connected() const { return Stream_ != nullptr; }

    // 0: `answer` holds the answer; kRemoteHostMessage: the host's error message. Other codes
    // leave `answer` empty; kRemoteTimeout and kRemoteCommandTooLong keep the connection.
    int32_t Query(std::string_view command, std::string& answer, int timeoutMs);

    // The text of a result code. For the code of the last failure it tells what failed there.
    std::string ErrorText(int32_t code) const;
    // The fingerprint of the connected agent's certificate.
    const std::string& PeerFingerprint() const { return Fingerprint_; }

    // Tests: the pins live in this file instead of the user's; the connection leaves from this
    // local address (a numeric IP address).
    void SetKnownHostsFile(std::string file) { KnownHosts_ = std::move(file); }
    void SetSourceAddress(std::string address) { SourceAddress_ = std::move(address); }

private:
    int32_t Fail(int32_t code, std::string detail);
    int32_t Lost(int32_t code, std::string detail);
    // A connected, non-blocking socket to one of the host's addresses.
    int32_t OpenSocket(const std::string& host, int port, TDeadline deadline, int& fd);

    std::unique_ptr<TTlsContext> Context_;
    std::unique_ptr<TTlsStream> Stream_;
    TFrameReader Reader_{kMaxAnswerBytes};
    uint32_t Sequence_ = 0;
    std::string Host_;
    int Port_ = 0;
    std::string Fingerprint_;
    std::string KnownHosts_;
    std::string SourceAddress_;
    int32_t LastCode_ = 0;
    std::string LastDetail_;
};

} // namespace ostero::remote
