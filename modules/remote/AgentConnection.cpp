/*
 * Opens and runs one TLS connection to an agent. Connect first resolves the host: a numeric
 * address in place, a name on a detached thread bounded by the deadline. It then tries each
 * address until a TCP connect succeeds, wraps the socket in a TLS stream, and compares the
 * certificate's fingerprint with the one pinned for host and port, pinning it when there is none.
 * Query writes one numbered command frame and reads frames through Reader_ until the answer with
 * that number arrives. Every failure passes through Fail, which keeps the code and detail that
 * ErrorText reports, and Lost also drops the connection.
 */
#include "AgentConnection.h"

#include "KnownHosts.h"
#include "sources/RemoteQueryApi.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace ostero::remote {

using namespace sources;

namespace {

// A time-out of zero or less falls back to this, so Connect(host, port, 0) still waits at most
// 5000 ms.
constexpr int kDefaultTimeoutMs = 5000;

int EffectiveTimeout(int timeoutMs) {
    return timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
}

// One socket address from getaddrinfo, copied into storage large enough for IPv4 and IPv6 so that
// it outlives the freed list.
struct TAddress {
    sockaddr_storage Storage{};
    socklen_t Length = 0;
};

// The numeric text of an IPv4 or IPv6 address; any other family leaves the buffer as initialised,
// an empty string.
std::string AddressText(const TAddress& address) {
    char text[INET6_ADDRSTRLEN] = "";
    const auto* storage = &address.Storage;
    if (storage->ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(storage)->sin_addr, text,
                    sizeof text);
    else if (storage->ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(storage)->sin6_addr, text,
                    sizeof text);
    return text;
}

// The name's addresses. A look-up that has not ended by the deadline is left to end by itself
// (getaddrinfo cannot be cancelled); its result is then thrown away.
struct TLookup {
    std::mutex Mutex;
    std::condition_variable Ended;
    // Set under Mutex once getaddrinfo has returned; it is the predicate Resolve waits on.
    bool Done = false;
    bool Abandoned = false;
    // Starts as EAI_AGAIN, the same code Resolve answers for a look-up that missed the deadline.
    int Result = EAI_AGAIN;
    std::vector<TAddress> Addresses;
};

// Runs getaddrinfo for stream sockets of any address family, copies each entry, and publishes the
// code and list under the mutex. The shared_ptr keeps the TLookup alive for a detached thread even
// after Resolve has returned.
void RunLookup(const std::shared_ptr<TLookup>& lookup, const std::string& host,
               const std::string& port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_ADDRCONFIG leaves out families with no configured local address, so a host with only IPv4
    // gets no IPv6 answers.
    hints.ai_flags = flags | AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    const int result = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    std::vector<TAddress> addresses;
    // Testing `result` in the loop condition means a failed call yields no entries, whatever
    // `list` holds.
    for (addrinfo* entry = list; result == 0 && entry != nullptr; entry = entry->ai_next) {
        // An entry longer than sockaddr_storage would overrun the memcpy below, so it is skipped.
        if (entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        TAddress address;
        std::memcpy(&address.Storage, entry->ai_addr, entry->ai_addrlen);
        address.Length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    if (list != nullptr)
        ::freeaddrinfo(list);
    // The list is built outside the lock; the lock covers only publishing, and notify_all wakes
    // the wait_until in Resolve.
    std::lock_guard lock(lookup->Mutex);
    lookup->Result = result;
    lookup->Addresses = std::move(addresses);
    lookup->Done = true;
    lookup->Ended.notify_all();
}

// 0 with the addresses, else EAI_* (EAI_AGAIN when the deadline passed first).
int Resolve(const std::string& host, int port, TDeadline deadline,
            std::vector<TAddress>& addresses) {
    // The detached thread holds its own reference, so a look-up that ends after the deadline
    // writes into a TLookup that Resolve no longer uses.
    auto lookup = std::make_shared<TLookup>();
    const std::string service = std::to_string(port);
    // A numeric address needs no look-up and no thread.
    RunLookup(lookup, host, service, AI_NUMERICHOST | AI_NUMERICSERV);
    // With AI_NUMERICHOST a name such as "agent.example" fails at once, so only real names cost a
    // thread.
    if (lookup->Result != 0) {
        // A fresh TLookup is needed: the first one is already Done, and reusing it would satisfy
        // the wait predicate at once.
        lookup = std::make_shared<TLookup>();
        std::thread([lookup, host, service] {
            RunLookup(lookup, host, service, AI_NUMERICSERV);
        }).detach();
        std::unique_lock lock(lookup->Mutex);
        // wait_until answers false only when Done is still false at the deadline; the thread keeps
        // running and later fills its own copy of the shared TLookup.
        if (!lookup->Ended.wait_until(lock, deadline, [&] { return lookup->Done; })) {
            lookup->Abandoned = true;
            return EAI_AGAIN;
        }
    }
    // Done was set under the mutex after the last write, so the fields no longer change and can be
    // read here after the lock's scope has ended.
    addresses = lookup->Addresses;
    return lookup->Result;
}

// 0, or the errno of a failed connect (ETIMEDOUT when the deadline passed).
int ConnectSocket(int fd, const TAddress& address, TDeadline deadline) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.Storage), address.Length) == 0)
        return 0;
    // EINTR is handled like EINPROGRESS, because the connect carries on in the background and
    // waiting for POLLOUT still applies.
    if (errno != EINPROGRESS && errno != EINTR)
        return errno;
    for (;;) {
        pollfd entry{fd, POLLOUT, 0};
        // The time left is recomputed on each pass, so a poll repeated after EINTR waits only for
        // the remainder.
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready == 0)
            return ETIMEDOUT;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Writability alone does not mean success; the pending error decides.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return errno;
        return error;
    }
}

// Binds to the numeric source address with port 0 from the zeroed storage, so the kernel picks the
// local port. Any family other than AF_INET is treated as IPv6, and text that is not an address of
// that family returns false without binding.
bool BindSource(int fd, int family, const std::string& source) {
    TAddress address;
    if (family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&address.Storage);
        in->sin_family = AF_INET;
        address.Length = sizeof(sockaddr_in);
        if (::inet_pton(AF_INET, source.c_str(), &in->sin_addr) != 1)
            return false;
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&address.Storage);
        in6->sin6_family = AF_INET6;
        address.Length = sizeof(sockaddr_in6);
        if (::inet_pton(AF_INET6, source.c_str(), &in6->sin6_addr) != 1)
            return false;
    }
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address.Storage), address.Length) == 0;
}

// The "host:port" used in messages; a host containing a colon is bracketed, so ("::1", 4000) gives
// "[::1]:4000".
std::string Endpoint(const std::string& host, int port) {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
           std::to_string(port);
}

} // namespace

TAgentConnection::TAgentConnection() = default;

TAgentConnection::~TAgentConnection() {
    Disconnect();
}

// Keeps code and detail so that ErrorText(code) can return the detail, and answers the code so
// that call sites can return Fail(...) directly.
int32_t TAgentConnection::Fail(int32_t code, std::string detail) {
    LastCode_ = code;
    LastDetail_ = std::move(detail);
    return code;
}

// For failures after which the stream cannot be reused: the connection is dropped first, then the
// failure is recorded.
int32_t TAgentConnection::Lost(int32_t code, std::string detail) {
    Disconnect();
    return Fail(code, std::move(detail));
}

// Clearing Reader_ drops the bytes of a partial frame so that a later connection does not parse
// them. Clearing Fingerprint_ makes PeerFingerprint empty while disconnected. Host_ and Port_ are
// left as they were.
void TAgentConnection::Disconnect() {
    Stream_.reset();
    Reader_.Clear();
    Fingerprint_.clear();
}

// Tries the resolved addresses in order, and the first that connects before the deadline is
// returned through `fd`. `failure` holds only the last address's reason, which becomes the
// message.
int32_t TAgentConnection::OpenSocket(const std::string& host, int port, TDeadline deadline,
                                     int& fd) {
    fd = -1;
    std::vector<TAddress> addresses;
    const int resolved = Resolve(host, port, deadline, addresses);
    // EAI_AGAIN, including Resolve's missed deadline, is reported as "in time"; a successful
    // look-up with no usable address also counts as not found.
    if (resolved != 0 || addresses.empty())
        return Fail(kRemoteHostNotFound,
                    "The host name '" + host + "' could not be resolved" +
                        (resolved == EAI_AGAIN ? " in time."
                                               : ": " + std::string(::gai_strerror(resolved))));
    std::string failure;
    for (const TAddress& address : addresses) {
        const int family = address.Storage.ss_family;
        // Non-blocking for the poll in ConnectSocket; close-on-exec keeps the descriptor out of
        // programs started by exec.
        fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            failure = std::strerror(errno);
            continue;
        }
        // The bind must come before connect, which otherwise chooses the local address itself.
        if (!SourceAddress_.empty() && !BindSource(fd, family, SourceAddress_)) {
            failure = "cannot leave from " + SourceAddress_ + ": " + std::strerror(errno);
            ::close(fd);
            fd = -1;
            continue;
        }
        const int error = ConnectSocket(fd, address, deadline);
        if (error == 0) {
            // Commands and answers are small and go one at a time: no waiting for more.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return 0;
        }
        failure = Endpoint(AddressText(address), port) + ": " +
                  (error == ETIMEDOUT ? std::string("no answer in time") : std::strerror(error));
        ::close(fd);
        fd = -1;
        // Once the deadline has passed no further address is tried, and the last address's reason
        // is reported.
        if (MillisecondsLeft(deadline) == 0)
            break;
    }
    return Fail(kRemoteConnectFailed, "Cannot connect to the agent at " + failure + ".");
}

// The order is socket, TLS handshake, then the pin check. Stream_, Host_, Port_ and Fingerprint_
// are set only when all of them pass, and Disconnect ran first, so a failed Connect leaves the
// object disconnected. Sequence_ restarts so that the first Query sends 1.
int32_t TAgentConnection::Connect(const std::string& host, int port, int timeoutMs) {
    Disconnect();
    Sequence_ = 0;
    // One deadline spans look-up, TCP and TLS, so the time-out is a total and not a limit per
    // step.
    const TDeadline deadline = DeadlineAfter(EffectiveTimeout(timeoutMs));
    std::string error;
    // The client context is made once and kept across connections; when making it fails, Context_
    // stays null and the next Connect tries again.
    if (!Context_) {
        Context_ = TTlsContext::Client(error);
        if (!Context_)
            return Fail(kRemoteTlsFailed, error);
    }
    int fd = -1;
    if (const int32_t opened = OpenSocket(host, port, deadline, fd); opened != 0)
        return opened;
    TIoStatus status = TIoStatus::Ok;
    auto stream = TTlsStream::Connect(*Context_, fd, deadline, status, error);
    const std::string endpoint = Endpoint(host, port);
    if (!stream)
        return Fail(kRemoteTlsFailed,
                    "No TLS 1.3 connection with the agent at " + endpoint + ": " + error + ".");
    const std::string offered = CertificateFingerprint(stream->PeerCertificate());
    if (offered.empty())
        return Fail(kRemoteTlsFailed, "The agent at " + endpoint + " showed no certificate.");
    // An empty KnownHosts_ means the user's own file.
    const std::string file = KnownHosts_.empty() ? KnownHostsPath() : KnownHosts_;
    std::string readError;
    const std::string pinned = PinnedFingerprint(file, host, port, &readError);
    // A read error is handled first, so it is never taken for a host without a pin, which would
    // pin the offered certificate.
    if (!readError.empty())
        return Fail(kRemoteKnownHostsFailed, readError);
    if (pinned.empty()) {
        // Trust on first use: from now on this host must show this certificate.
        if (!PinFingerprint(file, host, port, offered, error))
            return Fail(kRemoteKnownHostsFailed,
                        "The certificate of " + endpoint + " could not be pinned: " + error);
    } else if (pinned != offered) {
        // A mismatch refuses the connection and leaves the pin unchanged; the new stream is
        // dropped when Connect returns.
        return Fail(kRemoteCertificateChanged,
                    "Host " + endpoint + " offers certificate " + offered + ", not the pinned " +
                        pinned + ". If its agent was set up again, forget the pinned one.");
    }
    Stream_ = std::move(stream);
    Host_ = host;
    Port_ = port;
    Fingerprint_ = offered;
    return 0;
}

// Sends one command frame with a new sequence number and reads frames until one answers it.
// Reader_ keeps bytes across calls, so what is left of an answer that timed out earlier is met
// here first and skipped.
int32_t TAgentConnection::Query(std::string_view command, std::string& answer, int timeoutMs) {
    answer.clear();
    if (!Stream_)
        return Fail(kRemoteNotConnected, "There is no connection to a host.");
    // Checked before the sequence number is taken, so a refused command uses no number and keeps
    // the connection.
    if (command.size() > kMaxCommandBytes)
        return Fail(kRemoteCommandTooLong, "The command is too long for the remote channel (" +
                                               std::to_string(command.size()) + " bytes).");
    const int timeout = EffectiveTimeout(timeoutMs);
    const TDeadline deadline = DeadlineAfter(timeout);
    const uint32_t sequence = ++Sequence_;
    const std::string endpoint = Endpoint(Host_, Port_);
    const TIoStatus sent =
        Stream_->Write(EncodeFrame(sequence, TFrameKind::Command, command), deadline);
    if (sent != TIoStatus::Ok)
        // Part of the frame may have gone: nothing more can be sent on this connection.
        return Lost(kRemoteConnectionLost, "The command could not be sent to " + endpoint + ".");
    for (;;) {
        TFrame frame;
        const TFrameStatus status = Reader_.Next(frame);
        if (status == TFrameStatus::Frame) {
            // The difference is taken in uint32_t and cast to int32_t, so it holds across
            // wrap-around. With sequence 2 and an old frame numbered 0xFFFFFFFF, the age is 3, an
            // old answer; a frame numbered ahead of `sequence` gives a negative age.
            const int32_t age = static_cast<int32_t>(sequence - frame.Sequence);
            if (frame.Kind != TFrameKind::Command && age > 0)
                continue; // the late answer to a command that timed out
            // The agent never sends Command frames and never answers a number not yet sent, so
            // either one ends the connection.
            if (frame.Kind == TFrameKind::Command || age < 0)
                return Lost(kRemoteProtocolError,
                            "The agent at " + endpoint + " answered a command never sent.");
            answer = std::move(frame.Text);
            return frame.Kind == TFrameKind::HostMessage ? kRemoteHostMessage : 0;
        }
        // TooLarge means over kMaxAnswerBytes, the limit Reader_ was built with.
        if (status != TFrameStatus::NeedMore)
            return Lost(kRemoteProtocolError,
                        status == TFrameStatus::TooLarge
                            ? "The agent at " + endpoint + " sent an answer over the limit of " +
                                  std::to_string(kMaxAnswerBytes) + " bytes."
                            : "The agent at " + endpoint + " sent a damaged answer.");
        std::string bytes;
        // Reads up to 64 KiB per pass against the same deadline, so the whole answer shares one
        // time-out.
        switch (Stream_->Read(bytes, 65536, deadline)) {
        case TIoStatus::Ok:
            Reader_.Feed(bytes);
            break;
        case TIoStatus::TimedOut:
            // The connection stays: what came of the answer is kept, and the rest is dropped
            // when it comes.
            return Fail(kRemoteTimeout, "The agent at " + endpoint + " did not answer within " +
                                            std::to_string(timeout) + " ms.");
        case TIoStatus::Closed:
            return Lost(kRemoteConnectionLost,
                        "The agent at " + endpoint + " closed the connection.");
        case TIoStatus::Failed:
            return Lost(kRemoteConnectionLost,
                        "The connection to the agent at " + endpoint + " failed.");
        }
    }
}

// The stored detail is used only for the code of the latest failure. For example, after a time-out
// and then a lost connection, ErrorText(kRemoteTimeout) gives the generic sentence.
std::string TAgentConnection::ErrorText(int32_t code) const {
    if (code == LastCode_ && !LastDetail_.empty())
        return LastDetail_;
    switch (code) {
    case 0:
        return {};
    case kRemoteHostMessage:
        return "The host answered with an error message.";
    case kRemoteConnectFailed:
        return "The host does not accept connections on the agent's port.";
    case kRemoteTimeout:
        return "The host did not answer in time.";
    case kRemoteCommandTooLong:
        return "The command is too long for the remote channel.";
    case kRemoteNotConnected:
        return "There is no connection to a host.";
    case kRemoteConnectionLost:
        return "The connection to the host was lost.";
    case kRemoteTlsFailed:
        return "No secure connection (TLS 1.3) could be made with the host.";
    case kRemoteCertificateChanged:
        return "The host offers another certificate than the one pinned for it.";
    case kRemoteProtocolError:
        return "The host answered outside the agent's protocol.";
    case kRemoteHostNotFound:
        return "The host name could not be resolved.";
    case kRemoteKnownHostsFailed:
        return "The host's certificate could not be pinned.";
    default:
        break;
    }
    // Codes outside the table are shown as their unsigned 32-bit pattern, so -1 gives "Unknown
    // error code 0xFFFFFFFF."
    char text[64];
    std::snprintf(text, sizeof text, "Unknown error code 0x%08X.", static_cast<unsigned>(code));
    return text;
}

} // namespace ostero::remote
