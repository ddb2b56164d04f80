/*
 * Keeps one fingerprint pin per host and port in a text file of "host port fingerprint" lines.
 * Lookups parse every line and keep the last match. Pinning and forgetting share one path: Change
 * takes an exclusive lock beside the file, drops every pin of the host and port, keeps every other
 * line as it stands, adds the new pin at the end, and then replaces the file. Lookups read the
 * file without taking the lock.
 */
#include "KnownHosts.h"

#include "support/platform/FileRead.h"
#include "support/platform/FileReplace.h"
#include "support/platform/linux/PlatformLinux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace ostero::remote {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

// Only the ASCII letters A to Z are folded, so "Agent.LAN" matches "agent.lan", but other bytes
// must match exactly.
bool SameHost(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A host fits a line when it has no blank and no control character.
bool UsableHost(const std::string& host) {
    // A blank would split the host into extra fields, and ParsePin would then drop the line.
    if (host.empty() || host.size() > 255)
        return false;
    for (const char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return true;
}

// One parsed pin line; Port is decimal and Fingerprint keeps its "SHA256:" prefix.
struct TPinLine {
    std::string Host;
    int Port = 0;
    std::string Fingerprint;
};

// "host port fingerprint", exactly three fields separated by single blanks.
std::optional<TPinLine> ParsePin(std::string_view line) {
    // For "h 2027 SHA256:x", first is 1 and second is 6. No second blank, or a third blank,
    // rejects the line, and so do doubled blanks.
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return std::nullopt;
    TPinLine pin;
    pin.Host.assign(line.substr(0, first));
    const std::string_view port = line.substr(first + 1, second - first - 1);
    // Five digits at most keeps the accumulated value well within int.
    if (port.empty() || port.size() > 5)
        return std::nullopt;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pin.Port = pin.Port * 10 + (c - '0');
    }
    pin.Fingerprint.assign(line.substr(second + 1));
    // An empty host (a line that starts with a blank) or a fingerprint without the prefix makes
    // the line foreign, so it is kept but never matched.
    if (pin.Host.empty() || pin.Fingerprint.rfind("SHA256:", 0) != 0)
        return std::nullopt;
    return pin;
}

// The lines of the file's text, without their CR.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : platform::TextLines(text)) {
        // The CR of CR LF files is stripped, so a fingerprint never ends in it.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

// The file's text; false (with the reason) when it exists but cannot be read or is too large.
bool ReadFile(const std::string& file, std::string& text, std::string& error) {
    // Only a Failed read is an error; a missing file counts as read, with empty text, so a first
    // pin creates the file.
    return platform::ReadFileContents(file, kMaxFileBytes, text, error) !=
           platform::TFileRead::Failed;
}

// An exclusive lock beside the file for one change; released when it goes.
class TChangeLock {
public:
    // The parent folder is created first so the lock file can be opened; an error there surfaces
    // as the open failure.
    TChangeLock(const std::string& file, std::string& error) {
        std::error_code folderError;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), folderError);
        const std::string path = file + ".lock";
        // O_NOFOLLOW refuses a symbolic link at the lock path. The lock file itself stays behind;
        // only the flock is released, when the descriptor closes.
        Fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd_ < 0) {
            error = "Cannot lock " + file + ": " + std::strerror(errno);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Non-blocking tries every 2 ms for up to 5 seconds. Any error other than "would block" or
        // an interrupt gives up at once.
        while (::flock(Fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() > deadline) {
                error = "Cannot lock " + file + ": it stays locked by another program";
                ::close(Fd_);
                Fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~TChangeLock() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    bool Held() const { return Fd_ >= 0; }

private:
    int Fd_ = -1;
};

// Rewrites the file without the pin of host and port, and with `fingerprint` pinned when it is
// not empty.
bool Change(const std::string& file, const std::string& host, int port,
            const std::string& fingerprint, std::string& error) {
    // Checked before locking, so a host that could not be written never touches the file.
    if (!UsableHost(host)) {
        error = "The host name '" + host + "' cannot be recorded";
        return false;
    }
    TChangeLock lock(file, error);
    if (!lock.Held())
        return false;
    std::string text;
    // The read happens under the lock, so two viewers pinning at once each see the other's
    // finished change.
    if (!ReadFile(file, text, error))
        return false;
    std::string out;
    for (const std::string& line : SplitLines(text)) {
        const auto pin = ParsePin(line);
        // Every matching pin goes, duplicates included, so after a forget no pin of that host and
        // port remains.
        if (pin && SameHost(pin->Host, host) && pin->Port == port)
            continue;
        out += line;
        out += '\n';
    }
    // The pin is appended last, which is the one PinnedFingerprint returns.
    if (!fingerprint.empty())
        out += host + " " + std::to_string(port) + " " + fingerprint + "\n";
    // Forgetting an absent pin in a missing file gives "" == "" and returns true without creating
    // anything. A CR LF file or one without a final newline is still rewritten, because out always
    // uses LF.
    if (out == text)
        return true;
    // The whole file is replaced with mode 0600, and foreign lines are carried over unchanged.
    return platform::ReplaceFileContents(file, out, error, 0600);
}

} // namespace

std::string KnownHostsPath() {
    return platform::XdgConfigHome() + "/Taveric/known_hosts";
}

std::string PinnedFingerprint(const std::string& file, const std::string& host, int port,
                              std::string* error) {
    std::string text;
    std::string ignored;
    // Callers that pass no error pointer still need a target for the reason, so it goes to a
    // discarded string.
    if (!ReadFile(file, text, error != nullptr ? *error : ignored))
        return {};
    std::string found;
    for (const std::string& line : SplitLines(text)) {
        const auto pin = ParsePin(line);
        if (pin && SameHost(pin->Host, host) && pin->Port == port)
            found = pin->Fingerprint; // the last one counts, as it was written last
    }
    return found;
}

bool PinFingerprint(const std::string& file, const std::string& host, int port,
                    const std::string& fingerprint, std::string& error) {
    return Change(file, host, port, fingerprint, error);
}

bool ForgetFingerprint(const std::string& file, const std::string& host, int port,
                       std::string& error) {
    return Change(file, host, port, {}, error);
}

} // namespace ostero::remote
