#pragma once
// TLS 1.3 over a TCP socket with every wait bounded by a deadline, for both ends of the agent's
// channel. The socket is non-blocking; writes never raise SIGPIPE, so a peer that went away
// cannot end the process (the viewer included).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace ostero::remote {

using TClock = std::chrono::steady_clock;
using TDeadline = TClock::time_point;

TDeadline DeadlineAfter(int milliseconds);
// Milliseconds left until the deadline, 0 when it has passed.
int MillisecondsLeft(TDeadline deadline);

enum class TIoStatus {
    Ok,
    TimedOut, // the deadline passed
    Closed,   // the peer ended the connection (or it was shut down here)
    Failed,   // a TLS or socket error; the connection is unusable
};

// The TLS settings of one side: TLS 1.3 only, no session tickets.
class TTlsContext {
public:
    ~TTlsContext();
    TTlsContext(const TTlsContext&) = delete;
    TTlsContext& operator=(const TTlsContext&) = delete;

    // The viewer's side. The peer's certificate is not checked against authorities: the caller
    // compares its fingerprint with the one pinned for the host.
    static std::unique_ptr<TTlsContext> Client(std::string& error);
    // The agent's side, with its certificate and private key (PEM files).
    static std::unique_ptr<TTlsContext> Server(const std::string& certificateFile,
                                               const std::string& keyFile, std::string& error);
    SSL_CTX* Get() const { return Context_; }

private:
    explicit TTlsContext(SSL_CTX* context) : Context_(context) {}
    SSL_CTX* Context_;
};

// One TLS connection; owns the socket and closes it.
class TTlsStream {
public:
    ~TTlsStream();
    TTlsStream(const TTlsStream&) = delete;
    TTlsStream& operator=(const TTlsStream&) = delete;

    // The handshake over the connected socket `fd` (taken over in any case). nullptr with the
    // reason in `error` when it failed; `status` tells a time-out from a failure.
    static std::unique_ptr<TTlsStream> Connect(const TTlsContext& context, int fd,
                                               TDeadline deadline, TIoStatus& status,
                                               std::string& error);
    static std::unique_ptr<TTlsStream> Accept(const TTlsContext& context, int fd,
                                              TDeadline deadline, TIoStatus& status,
                                              std::string& error);

    // All of `bytes`, or a status that says why not (the stream is then unusable: part of the
    // bytes may have gone).
    TIoStatus Write(std::string_view bytes, TDeadline deadline);
    // Appends between 1 and `max` bytes to `into`.
    TIoStatus Read(std::string& into, size_t max, TDeadline deadline);
    // The peer's certificate (DER), empty when it sent none.
    std::string PeerCertificate() const;
    // Wakes a Read or Write waiting in another thread: it ends with Closed. Safe from any
    // thread.
    void Interrupt();
    int Fd() const { return Fd_; }

private:
    TTlsStream(SSL* ssl, int fd) : Ssl_(ssl), Fd_(fd) {}
    static std::unique_ptr<TTlsStream> Handshake(const TTlsContext& context, int fd, bool client,
                                                 TDeadline deadline, TIoStatus& status,
                                                 std::string& error);
    // Waits as the last TLS call asked; Ok to call it again.
    TIoStatus Wait(int sslResult, TDeadline deadline);
    TIoStatus WaitFor(int sslResult, TDeadline deadline);

    SSL* Ssl_;
    int Fd_;
    bool Broken_ = false; // a fatal error or the end was met: no close_notify
};

// "SHA256:" and the unpadded base64 of the SHA-256 digest of a DER certificate, as ssh shows
// key fingerprints: 50 characters.
std::string CertificateFingerprint(std::string_view der);

// The reason of the last OpenSSL failure of this thread, "" when none was queued.
std::string TlsErrorText();

} // namespace ostero::remote
