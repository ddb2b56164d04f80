// A device list file of any bytes (the list lies in a folder a whole group may write): the tree,
// the lookups and the dialog's reading either succeed or say why, and a save into it either
// fails with the file untouched or leaves a list that holds the saved device.
#include "devices/DeviceList.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("fuzz_devicelist_" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ostero::devices;
    const fs::path file = Folder() / kDeviceListFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const TDeviceListStore store(file.string());

    TDeviceTree tree;
    const TDeviceListResult loaded = store.LoadDeviceTree("HOSTA", tree);
    Check(loaded.Ok || !loaded.Message.Format.empty());
    Check(!tree.empty()); // this computer at least, or a device of its name
    SortDeviceTree(tree);
    const std::function<void(const TDeviceTree&, int)> visit = [&](const TDeviceTree& nodes,
                                                                   int depth) {
        for (const TDeviceNode& node : nodes) {
            Check(depth < 2); // groups hold devices only
            TRemoteClient client;
            bool found = false;
            const TDeviceListResult lookup = store.LookupDevice(node.Text, "HOSTA", client, found);
            Check(lookup.Ok || !found);
            TDeviceEntry entry;
            int32_t category = -1;
            std::vector<std::string> groups;
            store.ReadDevice(node.Text, entry, category, found, groups);
            visit(node.Children, depth + 1);
        }
    };
    visit(tree, 0);

    const std::string before = Read(file);
    TDeviceEntry entry;
    entry.Name = "fuzzed <device> & co";
    entry.IPAddress = "10.0.0.1";
    entry.VigantPassword =
        std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 16));
    std::string saved;
    if (store.SaveDevice("", entry, saved).Ok) {
        TRemoteClient client;
        bool found = false;
        Check(store.LookupDevice(saved, "", client, found).Ok && found);
    } else {
        Check(Read(file) == before);
    }
    return 0;
}
