/*
 * Serves remote viewers over TLS on a TCP port and hands each command to a TRemoteSession bound to
 * the agent. Prepare must come before Start: it ensures the key and certificate, builds the TLS
 * context, makes the wake pipe and opens the listener. The accepting thread admits connections by
 * total and per-address limits and gives each its own thread, which reads frames, answers each
 * command and sets Done when it ends; Reap joins finished threads. Stop writes to the wake pipe,
 * shuts down open sockets under each connection's mutex and joins every thread. The same code also
 * reads a new password from standard input and stores its hash.
 */
#include "RemoteServer.h"

#include "AgentCertificate.h"
#include "AgentServer.h"
#include "PasswordHash.h"
#include "RemoteFrame.h"
#include "TlsStream.h"
#include "sources/AgentProtocol.h"
#include "support/TextCodec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace ostero::vigant {

namespace {

using remote::DeadlineAfter;
using remote::TDeadline;
using remote::TIoStatus;

// How long a client may take to read an answer before the connection is given up.
constexpr int kWriteTimeoutMs = 30000;
// Counts bytes of the Windows-1252 form of a password, the form the viewer sends.
constexpr size_t kMaxPasswordBytes = 255;

// The client's address as failed logins and connection limits count it; an IPv4 client seen
// through an IPv6 socket counts by its IPv4 address.
std::string PeerAddress(const sockaddr_storage& storage) {
    // An unknown family leaves the text empty. For a v4-mapped IPv6 address the last four bytes
    // hold the IPv4 address and are formatted alone, so one client counts the same through either
    // socket.
    char text[INET6_ADDRSTRLEN] = "";
    if (storage.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(storage).sin_addr, text,
                    sizeof text);
    } else if (storage.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(storage);
        if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr))
            ::inet_ntop(AF_INET, &in6.sin6_addr.s6_addr[12], text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    }
    return text;
}

std::string StateFile(const std::string& configured, const std::string& configFile,
                      const char* name) {
    // An empty configured path falls back to the named file in DefaultStateFolder of the config
    // file.
    return configured.empty() ? DefaultStateFolder(configFile) + "/" + name : configured;
}

// A listening socket on the address (every address when empty) and port.
int Listen(const std::string& address, int port, std::string& bound, std::string& error) {
    // Parallel lists of addresses and their lengths, tried in order until one binds.
    std::vector<sockaddr_storage> candidates;
    std::vector<socklen_t> lengths;
    if (address.empty()) {
        // Both families through one socket where the host has IPv6, else IPv4 alone.
        sockaddr_storage any6{};
        auto& in6 = reinterpret_cast<sockaddr_in6&>(any6);
        in6.sin6_family = AF_INET6;
        in6.sin6_addr = in6addr_any;
        in6.sin6_port = htons(static_cast<uint16_t>(port));
        candidates.push_back(any6);
        lengths.push_back(sizeof(sockaddr_in6));
        sockaddr_storage any4{};
        auto& in4 = reinterpret_cast<sockaddr_in&>(any4);
        in4.sin_family = AF_INET;
        in4.sin_addr.s_addr = htonl(INADDR_ANY);
        in4.sin_port = htons(static_cast<uint16_t>(port));
        candidates.push_back(any4);
        lengths.push_back(sizeof(sockaddr_in));
    } else {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* list = nullptr;
        // The port is given as a numeric service; each address the resolver returns, of either
        // family, becomes a candidate.
        if (const int result =
                ::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &list);
            result != 0) {
            error = "cannot listen on " + address + ": " + ::gai_strerror(result);
            return -1;
        }
        for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
            sockaddr_storage storage{};
            std::memcpy(&storage, entry->ai_addr, entry->ai_addrlen);
            candidates.push_back(storage);
            lengths.push_back(entry->ai_addrlen);
        }
        ::freeaddrinfo(list);
    }
    // The first candidate that binds and listens wins; each failure overwrites error, so when none
    // succeeds the last reason is reported. For an empty address the IPv6 wildcard comes first,
    // and the IPv4 wildcard is tried only if it fails.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int family = candidates[i].ss_family;
        const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = std::string("cannot make a socket: ") + std::strerror(errno);
            continue;
        }
        const int on = 1;
        const int off = 0;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Clearing IPV6_V6ONLY lets the wildcard IPv6 socket take IPv4 clients too, seen as mapped
        // addresses that PeerAddress turns back into IPv4.
        if (family == AF_INET6 && address.empty())
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&candidates[i]), lengths[i]) != 0 ||
            ::listen(fd, 64) != 0) {
            const std::string where = address.empty() ? "every address" : address;
            error = "cannot listen on " + where + " port " + std::to_string(port) + ": " +
                    std::strerror(errno);
            ::close(fd);
            continue;
        }
        // The local address is read back so that port 0 reports the port the system chose; an IPv6
        // result is bracketed, for example "[::]:8443", so the port follows the last colon in
        // either family.
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        const std::string text = PeerAddress(local);
        const int localPort =
            ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                     : reinterpret_cast<sockaddr_in&>(local).sin_port);
        bound = (family == AF_INET6 ? "[" + text + "]" : text) + ":" + std::to_string(localPort);
        error.clear();
        return fd;
    }
    return -1;
}

} // namespace

// Done is set last by Serve, and Admit and Reap read it without taking the connection's Mutex.
struct TRemoteServer::TConnection {
    int Fd = -1;
    std::string Address;
    std::thread Thread;
    std::atomic<bool> Done{false};
    std::mutex Mutex;
    bool Open = true; // the socket is not closed yet (guards Interrupt against a reused fd)
};

TRemoteServer::TRemoteServer(TAgentServer& server, TRemoteSettings settings, std::string configFile)
    : Server_(server), Access_(std::move(settings), configFile),
      ConfigFile_(std::move(configFile)) {}

// Stop joins every thread first, so the listener and pipe are closed only after nothing polls
// them.
TRemoteServer::~TRemoteServer() {
    Stop();
    if (Listener_ >= 0)
        ::close(Listener_);
    for (int fd : Wake_)
        if (fd >= 0)
            ::close(fd);
}

// Certificate, TLS context, wake pipe and listener are made in that order; the first failure stops
// with its reason in error.
bool TRemoteServer::Prepare(std::string& error) {
    const TRemoteSettings& settings = Access_.Settings();
    const std::string key = StateFile(settings.KeyFile, ConfigFile_, "vigant.key");
    const std::string certificate = StateFile(settings.CertificateFile, ConfigFile_, "vigant.crt");
    if (!EnsureAgentCertificate(key, certificate, Fingerprint_, error))
        return false;
    Context_ = remote::TTlsContext::Server(certificate, key, error);
    if (!Context_)
        return false;
    if (::pipe2(Wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    Listener_ = Listen(settings.Address, settings.Port, BoundAddress_, error);
    if (Listener_ < 0)
        return false;
    // BoundAddress_ ends in ":port", so "[::]:8443" gives 8443.
    Port_ = std::stoi(BoundAddress_.substr(BoundAddress_.rfind(':') + 1));
    return true;
}

std::string TRemoteServer::Endpoint() const {
    return BoundAddress_;
}

void TRemoteServer::Start() {
    if (Listener_ < 0 || Acceptor_.joinable())
        return;
    Acceptor_ = std::thread([this] { AcceptLoop(); });
}

// Counts live connections, in total and from this address; with MaxConnectionsPerAddress 2 and two
// live from one address, a third from it is refused while other addresses may still join.
bool TRemoteServer::Admit(const std::string& address) {
    std::lock_guard lock(Mutex_);
    int all = 0;
    int same = 0;
    for (const auto& connection : Connections_) {
        if (connection->Done)
            continue;
        ++all;
        same += connection->Address == address;
    }
    const TRemoteSettings& settings = Access_.Settings();
    return all < settings.MaxConnections && same < settings.MaxConnectionsPerAddress;
}

// Joining happens after Mutex_ is released, so Admit and Stop are not held up while a thread ends;
// with `all` every connection is joined, finished or not.
void TRemoteServer::Reap(bool all) {
    std::list<std::shared_ptr<TConnection>> ended;
    {
        std::lock_guard lock(Mutex_);
        for (auto it = Connections_.begin(); it != Connections_.end();) {
            if (all || (*it)->Done) {
                ended.push_back(*it);
                it = Connections_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& connection : ended)
        if (connection->Thread.joinable())
            connection->Thread.join();
}

void TRemoteServer::AcceptLoop() {
    while (!Stopping_) {
        pollfd entries[2] = {{Listener_, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
        const int ready = ::poll(entries, 2, 1000);
        // Reaping after every wakeup, including the one-second timeout, bounds how long finished
        // threads linger.
        Reap(false);
        if (ready < 0 && errno != EINTR)
            break;
        // A byte in the wake pipe, or Stopping_, ends the loop; Stop writes that byte so it need
        // not wait out the poll.
        if (entries[1].revents != 0 || Stopping_)
            break;
        if (ready <= 0 || (entries[0].revents & POLLIN) == 0)
            continue;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(Listener_, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: a pause instead of a loop that spins on the waiting client.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const std::string address = PeerAddress(peer);
        // A refused client is closed at once, before any TLS.
        if (!Admit(address)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_shared<TConnection>();
        connection->Fd = fd;
        connection->Address = address;
        // The shared_ptr copy captured by the lambda keeps the connection alive for its thread
        // even after Reap has taken it off the list.
        std::lock_guard lock(Mutex_);
        Connections_.push_back(connection);
        connection->Thread = std::thread([this, connection] { Serve(connection); });
    }
}

void TRemoteServer::Serve(const std::shared_ptr<TConnection>& connection) {
    const TRemoteSettings& settings = Access_.Settings();
    // The login deadline is fixed when the connection starts: the TLS handshake and all commands
    // before authentication share it.
    const TDeadline loginDeadline = DeadlineAfter(settings.LoginTimeoutSeconds * 1000);
    const int on = 1;
    ::setsockopt(connection->Fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(connection->Fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    TIoStatus status = TIoStatus::Ok;
    std::string error;
    // A client that speaks no TLS, or too slowly, ends here (the socket closed with it).
    std::unique_ptr<remote::TTlsStream> stream;
    // Once stopping has begun the socket is closed here, since no stream will own it.
    if (Stopping_)
        ::close(connection->Fd);
    else
        stream =
            remote::TTlsStream::Accept(*Context_, connection->Fd, loginDeadline, status, error);
    if (stream) {
        TRemoteSession session(Server_, Access_, connection->Address);
        remote::TFrameReader reader(remote::kMaxCommandBytes);
        TDeadline deadline = loginDeadline;
        while (!Stopping_) {
            remote::TFrame frame;
            // Frames already buffered are answered before more bytes are read, so several commands
            // that arrived in one read are all served.
            const remote::TFrameStatus next = reader.Next(frame);
            if (next == remote::TFrameStatus::Frame) {
                // Any frame other than a command ends the connection.
                if (frame.Kind != remote::TFrameKind::Command)
                    break;
                const TRemoteSession::TReply reply = session.Execute(frame.Text);
                // Cut where the local channel cuts, so both give the same answers.
                const std::string_view text =
                    std::string_view(reply.Text).substr(0, sources::kMaxAgentAnswer);
                const std::string out =
                    remote::EncodeFrame(frame.Sequence,
                                        reply.HostMessage ? remote::TFrameKind::HostMessage
                                                          : remote::TFrameKind::Answer,
                                        text);
                // Each answer gets its own 30-second write deadline, apart from the login or idle
                // deadline.
                if (stream->Write(out, DeadlineAfter(kWriteTimeoutMs)) != TIoStatus::Ok)
                    break;
                // Until it has authenticated a client has its login time; then its idle time.
                deadline = session.Authenticated()
                               ? DeadlineAfter(settings.IdleTimeoutSeconds * 1000)
                               : loginDeadline;
                continue;
            }
            // A command over the limit, or bytes that are no frame: the connection ends.
            if (next != remote::TFrameStatus::NeedMore)
                break;
            std::string bytes;
            // Reads up to 16384 bytes against the current deadline; a timeout, close or error ends
            // the connection.
            if (stream->Read(bytes, 16384, deadline) != TIoStatus::Ok)
                break;
            reader.Feed(bytes);
        }
    }
    {
        // The stream is destroyed and Open cleared together, so Stop either shuts down a socket
        // that is still open or sees it closed; Done is set only after this, so Reap joins only a
        // thread past this point.
        std::lock_guard lock(connection->Mutex);
        stream.reset();
        connection->Open = false;
    }
    connection->Done = true;
}

void TRemoteServer::Stop() {
    // exchange lets Stop run once; the destructor's later call returns at once.
    if (Stopping_.exchange(true))
        return;
    // The byte wakes the acceptor's poll at once; if the write fails, the acceptor still sees
    // Stopping_ within the one-second poll timeout.
    if (Wake_[1] >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(Wake_[1], &wake, 1);
    }
    if (Acceptor_.joinable())
        Acceptor_.join();
    {
        std::lock_guard lock(Mutex_);
        // shutdown, not close, makes the blocked reads and writes of each connection thread fail
        // so that it ends, while the descriptor stays owned by its stream.
        for (const auto& connection : Connections_) {
            std::lock_guard guard(connection->Mutex);
            if (connection->Open)
                ::shutdown(connection->Fd, SHUT_RDWR);
        }
    }
    Reap(true);
}

// Returns nullptr both when remote access is off and on failure; only the failure paths here write
// error. A --listen value sets address and port and turns remote access on regardless of the
// configuration.
std::unique_ptr<TRemoteServer> MakeRemoteServer(TAgentServer& server, std::string configFile,
                                                const std::string& listen, std::string& error) {
    const bool given = !configFile.empty();
    if (!given)
        configFile = kDefaultConfigFile;
    TRemoteSettings settings;
    if (!LoadAgentConfig(configFile, given, settings, error))
        return nullptr;
    if (!listen.empty()) {
        if (!ParseListen(listen, settings.Address, settings.Port)) {
            error = "--listen needs [ADDRESS:]PORT, not '" + listen + "'";
            return nullptr;
        }
        settings.Enabled = true;
    }
    if (!settings.Enabled)
        return nullptr;
    // The server is still made without a password; only a warning is printed.
    if (settings.PasswordHash.empty())
        std::cerr << "vigantd: remote access has no password yet; every login is refused until "
                     "one is set with: vigantd --config "
                  << configFile << " --set-password\n";
    auto remote = std::make_unique<TRemoteServer>(server, std::move(settings), configFile);
    if (!remote->Prepare(error))
        return nullptr;
    std::cerr << "vigantd: serving remote viewers on " << remote->Endpoint() << ", certificate "
              << remote->Fingerprint() << "\n";
    return remote;
}

namespace {

// One line of standard input, without echo when it is a terminal.
bool ReadSecretLine(const char* prompt, std::string& line) {
    // Echo is turned off only on a terminal and the saved settings are restored after the line, so
    // piped input works as well.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    line.clear();
    bool ended = false;
    // Reads one byte at a time up to a newline or end of input, retrying on EINTR; bytes beyond
    // about 4097 are read and dropped, so an over-long line is cut without leaving its rest for a
    // later read.
    for (char c; !ended;) {
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            ended = true;
        else if (line.size() <= 4096)
            line.push_back(c);
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    // A trailing CR from CRLF input is dropped.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return !line.empty();
}

} // namespace

// Returns 0 once the hash is stored and 1 otherwise, after printing the reason; every check before
// StorePasswordHash leaves the config file untouched.
int SetPasswordFromInput(std::string configFile) {
    if (configFile.empty())
        configFile = kDefaultConfigFile;
    std::string password;
    if (!ReadSecretLine("New password for remote viewers: ", password)) {
        std::cerr << "vigantd: no password given; nothing changed\n";
        return 1;
    }
    // Only a terminal is asked twice; piped input is taken as given.
    if (::isatty(STDIN_FILENO) == 1) {
        std::string again;
        ReadSecretLine("The same once more: ", again);
        if (again != password) {
            std::cerr << "vigantd: the two passwords differ; nothing changed\n";
            return 1;
        }
    }
    // The viewer sends Windows-1252 texts of at most 255 characters.
    const std::string ansi = support::Utf8ToAnsi(password);
    // A round trip through Windows-1252 finds characters it lacks: if converting back does not
    // give the same UTF-8, the viewer could never send this password. The 255 limit counts the
    // converted bytes, so 255 accented letters pass although their UTF-8 form is longer.
    if (support::AnsiToUtf8(ansi) != password) {
        std::cerr << "vigantd: the password holds characters the viewer cannot send (it sends "
                     "Windows-1252 text); nothing changed\n";
        return 1;
    }
    if (ansi.size() > kMaxPasswordBytes) {
        std::cerr << "vigantd: the password is longer than 255 characters; nothing changed\n";
        return 1;
    }
    std::string error;
    // The hash is made from the UTF-8 text, not from the converted bytes.
    const std::string hash = MakePasswordHash(password, error);
    if (hash.empty() || !StorePasswordHash(configFile, hash, error)) {
        std::cerr << "vigantd: " << error << "\n";
        return 1;
    }
    std::cerr << "vigantd: the password for remote viewers is stored (as a hash) in " << configFile
              << "; a running agent takes it at the next login\n";
    return 0;
}

} // namespace ostero::vigant
