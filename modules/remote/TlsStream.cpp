/*
 * Wraps a connected non-blocking socket in an OpenSSL TLS 1.3 session in which every wait polls
 * the socket until a deadline. TTlsContext holds one side's SSL_CTX. Handshake builds an SSL on
 * that context with a custom socket BIO. The resulting TTlsStream drives SSL_write_ex and
 * SSL_read_ex, and Wait turns each "want read" or "want write" into a poll. Wait sets Broken_ when
 * the connection failed or ended, and the destructor reads it to decide whether to send
 * close_notify. OpenSSL's error queue belongs to the thread, so the entry points clear it first
 * and TlsErrorText drains it to build messages.
 */
#include "TlsStream.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>

namespace ostero::remote {

namespace {

// A socket BIO that sends with MSG_NOSIGNAL: OpenSSL's own writes with write(), whose SIGPIPE
// would end a viewer whose host dropped the connection.
int SocketWrite(BIO* bio, const char* data, int length) {
    // The descriptor is kept as an integer in the BIO's data pointer, put there by Handshake with
    // BIO_set_data.
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    // Cleared first so that a retry flag left by an earlier call cannot make OpenSSL take a hard
    // failure for a wait.
    BIO_clear_retry_flags(bio);
    const ssize_t sent = ::send(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    // Only these errno values tell OpenSSL to wait and call again; any other -1 reaches WaitFor as
    // SSL_ERROR_SYSCALL.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(bio);
    return static_cast<int>(sent);
}

int SocketRead(BIO* bio, char* data, int length) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    BIO_clear_retry_flags(bio);
    // A return of 0, the peer's end of stream, sets no retry flag, so OpenSSL sees the end of the
    // socket rather than a reason to wait.
    const ssize_t got = ::recv(fd, data, static_cast<size_t>(length), 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(bio);
    return static_cast<int>(got);
}

long SocketControl(BIO*, int command, long, void*) {
    // A flush needs no work because send keeps no buffer of its own, but it must report success;
    // every other command gets 0, as unsupported.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int SocketCreate(BIO* bio) {
    // A BIO that is not marked initialized refuses reads and writes, so it is marked when it is
    // created.
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD* SocketMethod() {
    // Built once, on first use, through the thread-safe initialization of a function-local static,
    // and kept for the life of the process because every stream's BIO refers to it.
    static BIO_METHOD* method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK,
                                        "ostero socket without SIGPIPE");
        BIO_meth_set_write(made, SocketWrite);
        BIO_meth_set_read(made, SocketRead);
        BIO_meth_set_ctrl(made, SocketControl);
        BIO_meth_set_create(made, SocketCreate);
        return made;
    }();
    return method;
}

TIoStatus PollFor(int fd, short events, TDeadline deadline) {
    // Each round asks MillisecondsLeft again, so a poll interrupted by a signal resumes with only
    // the time still left.
    for (;;) {
        pollfd entry{fd, events, 0};
        // A deadline that has already passed gives a timeout of 0, which still reports a socket
        // that is ready now.
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0)
            return TIoStatus::Ok;
        if (ready == 0)
            return TIoStatus::TimedOut;
        if (errno != EINTR)
            return TIoStatus::Failed;
    }
}

} // namespace

TDeadline DeadlineAfter(int milliseconds) {
    // A negative length counts as 0, a deadline of now.
    return TClock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
}

int MillisecondsLeft(TDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    // Rounded up, so that a wait never ends just before its deadline and then finds time left.
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 24LL * 3600 * 1000));
}

std::string TlsErrorText() {
    std::string text;
    // Drains the whole queue, so the next failure's text starts without stale codes.
    while (const unsigned long code = ERR_get_error()) {
        std::array<char, 256> buffer{};
        ERR_error_string_n(code, buffer.data(), buffer.size());
        text = buffer.data(); // the last one is the most specific
    }
    return text;
}

TTlsContext::~TTlsContext() {
    SSL_CTX_free(Context_);
}

namespace {

SSL_CTX* NewContext(bool client, std::string& error) {
    SSL_CTX* context = SSL_CTX_new(client ? TLS_client_method() : TLS_server_method());
    if (context == nullptr) {
        error = "Cannot prepare TLS: " + TlsErrorText();
        return nullptr;
    }
    // Minimum and maximum are both TLS 1.3, so a peer that offers only older versions fails the
    // handshake.
    SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
    SSL_CTX_set_max_proto_version(context, TLS1_3_VERSION);
    // A peer that closes without close_notify reads as an end, not as an error.
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET | SSL_OP_IGNORE_UNEXPECTED_EOF);
    // Besides SSL_OP_NO_TICKET, a TLS 1.3 server is told to send no tickets, and with the session
    // cache off no session is resumed: each connection runs a full handshake.
    SSL_CTX_set_num_tickets(context, 0);
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    return context;
}

} // namespace

std::unique_ptr<TTlsContext> TTlsContext::Client(std::string& error) {
    SSL_CTX* context = NewContext(true, error);
    if (context == nullptr)
        return nullptr;
    // Trust is the pinned fingerprint, checked by the caller after the handshake; the handshake
    // itself proves that the peer holds the certificate's private key.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    return std::unique_ptr<TTlsContext>(new TTlsContext(context));
}

std::unique_ptr<TTlsContext> TTlsContext::Server(const std::string& certificateFile,
                                                 const std::string& keyFile, std::string& error) {
    SSL_CTX* context = NewContext(false, error);
    if (context == nullptr)
        return nullptr;
    // Each failure frees the context itself, since it is wrapped in a TTlsContext only on success.
    if (SSL_CTX_use_certificate_file(context, certificateFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        error = "Cannot use the certificate " + certificateFile + ": " + TlsErrorText();
        SSL_CTX_free(context);
        return nullptr;
    }
    if (SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        error = "Cannot use the private key " + keyFile + " with " + certificateFile + ": " +
                TlsErrorText();
        SSL_CTX_free(context);
        return nullptr;
    }
    return std::unique_ptr<TTlsContext>(new TTlsContext(context));
}

TTlsStream::~TTlsStream() {
    // A close_notify when it can go at once; the peer learns of the end from the socket anyway.
    // Never after a fatal error, which OpenSSL forbids.
    if (!Broken_)
        SSL_shutdown(Ssl_);
    // Clears whatever SSL_shutdown queued, which would otherwise show up in the next TlsErrorText
    // of this thread.
    ERR_clear_error();
    // SSL_free also frees the BIO handed over by SSL_set_bio; the BIO does not close the
    // descriptor, so the socket is closed separately.
    SSL_free(Ssl_);
    ::close(Fd_);
}

std::unique_ptr<TTlsStream> TTlsStream::Handshake(const TTlsContext& context, int fd, bool client,
                                                  TDeadline deadline, TIoStatus& status,
                                                  std::string& error) {
    // Stale errors of this thread would otherwise be taken as the reason for a failure here.
    ERR_clear_error();
    SSL* ssl = SSL_new(context.Get());
    BIO* bio = ssl != nullptr ? BIO_new(SocketMethod()) : nullptr;
    // bio is also null when SSL_new failed. SSL_free accepts null, and the descriptor is closed on
    // this path too, because the caller gives it up in every case.
    if (bio == nullptr) {
        SSL_free(ssl);
        ::close(fd);
        status = TIoStatus::Failed;
        error = "Cannot prepare TLS: " + TlsErrorText();
        return nullptr;
    }
    BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
    // One BIO serves both reading and writing; the SSL takes over its single reference and frees
    // it along with itself.
    SSL_set_bio(ssl, bio, bio);
    // From here on the stream owns ssl and fd, so every early return below releases both through
    // the destructor.
    std::unique_ptr<TTlsStream> stream(new TTlsStream(ssl, fd));
    for (;;) {
        const int result = client ? SSL_connect(ssl) : SSL_accept(ssl);
        if (result == 1)
            break;
        // A timed-out handshake leaves Broken_ false, so the destructor still tries a
        // close_notify; Failed and Closed suppress it.
        status = stream->Wait(result, deadline);
        if (status != TIoStatus::Ok) {
            // Drained before the message is chosen, so the queue is emptied on the timeout path
            // too.
            const std::string reason = TlsErrorText();
            if (status == TIoStatus::TimedOut)
                error = "The TLS handshake did not end in time";
            else
                error = "The TLS handshake failed" + (reason.empty() ? "" : ": " + reason);
            return nullptr;
        }
    }
    status = TIoStatus::Ok;
    return stream;
}

std::unique_ptr<TTlsStream> TTlsStream::Connect(const TTlsContext& context, int fd,
                                                TDeadline deadline, TIoStatus& status,
                                                std::string& error) {
    return Handshake(context, fd, true, deadline, status, error);
}

std::unique_ptr<TTlsStream> TTlsStream::Accept(const TTlsContext& context, int fd,
                                               TDeadline deadline, TIoStatus& status,
                                               std::string& error) {
    return Handshake(context, fd, false, deadline, status, error);
}

TIoStatus TTlsStream::Wait(int sslResult, TDeadline deadline) {
    const TIoStatus status = WaitFor(sslResult, deadline);
    if (status == TIoStatus::Failed || status == TIoStatus::Closed)
        Broken_ = true;
    return status;
}

TIoStatus TTlsStream::WaitFor(int sslResult, TDeadline deadline) {
    // SSL_get_error reads both sslResult and this thread's error queue, so it must follow the TLS
    // call directly, with nothing touching the queue in between.
    switch (SSL_get_error(Ssl_, sslResult)) {
    // A write may need to read and a read may need to write, for instance during a key update, so
    // the wait follows what OpenSSL asks for rather than the call that was made.
    case SSL_ERROR_WANT_READ:
        return PollFor(Fd_, POLLIN, deadline);
    case SSL_ERROR_WANT_WRITE:
        return PollFor(Fd_, POLLOUT, deadline);
    case SSL_ERROR_ZERO_RETURN:
        return TIoStatus::Closed;
    case SSL_ERROR_SYSCALL:
        // An end of the socket without close_notify: the peer went away.
        return ERR_peek_error() == 0 ? TIoStatus::Closed : TIoStatus::Failed;
    default:
        return TIoStatus::Failed;
    }
}

TIoStatus TTlsStream::Write(std::string_view bytes, TDeadline deadline) {
    ERR_clear_error();
    while (!bytes.empty()) {
        size_t written = 0;
        // Each success advances by the count written, and the loop runs until the view is empty or
        // a wait fails.
        const int result = SSL_write_ex(Ssl_, bytes.data(), bytes.size(), &written);
        if (result == 1) {
            bytes.remove_prefix(written);
            continue;
        }
        const TIoStatus status = Wait(result, deadline);
        if (status != TIoStatus::Ok)
            return status;
    }
    return TIoStatus::Ok;
}

TIoStatus TTlsStream::Read(std::string& into, size_t max, TDeadline deadline) {
    ERR_clear_error();
    std::array<char, 16384> buffer{};
    for (;;) {
        size_t got = 0;
        // Asks for at most 16384 bytes and at most max. The first success returns at once with
        // whatever that call delivered, so callers loop for more.
        const int result = SSL_read_ex(Ssl_, buffer.data(), std::min(max, buffer.size()), &got);
        if (result == 1) {
            into.append(buffer.data(), got);
            return TIoStatus::Ok;
        }
        const TIoStatus status = Wait(result, deadline);
        if (status != TIoStatus::Ok)
            return status;
    }
}

std::string TTlsStream::PeerCertificate() const {
    // The get1 form takes a reference of its own, released by X509_free below.
    X509* certificate = SSL_get1_peer_certificate(Ssl_);
    if (certificate == nullptr)
        return {};
    unsigned char* der = nullptr;
    // With der null, i2d_X509 allocates the buffer. OPENSSL_free releases it and also accepts the
    // null left by a failed encoding.
    const int length = i2d_X509(certificate, &der);
    std::string out;
    if (length > 0)
        out.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    X509_free(certificate);
    return out;
}

void TTlsStream::Interrupt() {
    ::shutdown(Fd_, SHUT_RDWR);
}

std::string CertificateFingerprint(std::string_view der) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // Empty on failure, which cannot be mistaken for a fingerprint, since a real one starts with
    // "SHA256:".
    if (EVP_Digest(der.data(), der.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        return {};
    std::array<unsigned char, 64> base64{};
    // The 32 digest bytes encode to 44 base64 characters ending in one '='. After stripping, 43
    // remain, 50 with the prefix, and the 64-byte buffer also holds the closing NUL.
    const int length = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(size));
    std::string text(reinterpret_cast<const char*>(base64.data()), static_cast<size_t>(length));
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return "SHA256:" + text;
}

} // namespace ostero::remote
