// SMB shares reached through GVFS: where a share's files appear, and connecting it with gio,
// the credentials on gio's standard input.
#include "support/platform/linux/PlatformLinux.h"

#include <cctype>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace ostero::platform {

namespace {

// Changes only A–Z, leaving other bytes alone, so that the server and share parts of the GVFS path
// are always lowercase.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Blanks and the characters of a URI's syntax in a share or server name.
std::string UriEscaped(const std::string& text) {
    // Everything else is percent-encoded, e.g. "my share" becomes "my%20share"; '$' is kept, so a
    // name like "C$" passes unchanged.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '$') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble first, then low: a blank (0x20) becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsFolder(const std::string& path) {
    // False when the path is missing, unreadable or not a directory; stat follows symbolic links.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Upper bound on how long the gio mount process may run.
constexpr auto kMountTimeout = std::chrono::seconds(30);

} // namespace

std::optional<TSharePath> ParseSharePath(const std::string& path) {
    // Needs two leading separators of the same kind and at least one more character.
    if (path.size() < 3 ||
        !((path[0] == '\\' && path[1] == '\\') || (path[0] == '/' && path[1] == '/')))
        return std::nullopt;
    std::string rest = path.substr(2);
    // Backslashes become slashes, so "\\srv\docs\a" and "//srv/docs/a" parse alike.
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty segments are dropped, so "//srv//docs/" gives srv and docs; the loop ends once start
    // passes the end.
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        if (end > start)
            parts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    if (parts.size() < 2)
        return std::nullopt;
    // Server, share, then the rest re-joined with '/': "\\srv\docs\a\b" gives srv, docs and "a/b".
    TSharePath share{parts[0], parts[1], {}};
    for (size_t i = 2; i < parts.size(); ++i)
        share.Rest += (i > 2 ? "/" : "") + parts[i];
    return share;
}

std::string GvfsSharePath(const TSharePath& share) {
    // GVFS mounts live under the runtime directory; without XDG_RUNTIME_DIR, /run/user/<uid> is
    // used.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string root = runtime != nullptr && *runtime != '\0'
                           ? std::string(runtime)
                           : "/run/user/" + std::to_string(::getuid());
    // Server "SRV", share "Docs" and rest "a/B" give
    // ".../gvfs/smb-share:server=srv,share=docs/a/B"; the rest keeps its case.
    std::string path = root + "/gvfs/smb-share:server=" + LowerAscii(share.Server) +
                       ",share=" + LowerAscii(share.Share);
    if (!share.Rest.empty())
        path += "/" + share.Rest;
    return path;
}

std::string TPlatformLinux::ConnectNetworkShare(const std::string& share, const std::string& user,
                                                const std::string& password) {
    // A path that is not a share path yields an empty string.
    const std::optional<TSharePath> parsed = ParseSharePath(share);
    if (!parsed)
        return {};
    const std::string local = GvfsSharePath(*parsed);
    // Reachable already, or no account to connect with: nothing is attempted.
    if (IsFolder(local) || user.empty())
        return local;
    const std::string gio = FindInPath("gio");
    if (gio.empty())
        return local;
    // gio asks for user, domain and password, in this order, on its standard input.
    std::string name = user;
    std::string domain;
    // "DOMAIN\name" splits at the first backslash; without one the domain answer is an empty line.
    if (const size_t slash = user.find('\\'); slash != std::string::npos) {
        domain = user.substr(0, slash);
        name = user.substr(slash + 1);
    }
    const std::string answers = name + "\n" + domain + "\n" + password + "\n";
    // The outcome of gio is not checked; the local path is returned either way, so the caller has
    // to check that it exists.
    RunProcess(
        gio,
        {"mount", "smb://" + UriEscaped(parsed->Server) + "/" + UriEscaped(parsed->Share) + "/"},
        kMountTimeout, &answers);
    return local;
}

} // namespace ostero::platform
