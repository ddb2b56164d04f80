// Any bytes as a mount table (mount point names are chosen by whoever mounts, FUSE users too):
// reading never fails, each mount point is shown once, and a bind mount names what it shows.
#include "MountTable.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

using namespace ostero::modules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseMountInfo(text);
    const auto visible = VisibleMounts(parsed);
    if (visible.size() > parsed.size())
        std::abort();
    std::set<std::string> points;
    for (const TMount& m : visible) {
        if (!points.insert(m.MountPoint).second)
            std::abort();
        if (!m.BindOf.empty() && m.Root.empty())
            std::abort();
        (void)m.Options();
        (void)m.ReadOnly();
    }
    for (const TMount& m : VisibleMounts(ParseMounts(text)))
        if (!m.BindOf.empty())
            std::abort(); // the older format cannot tell a bind mount
    return 0;
}
