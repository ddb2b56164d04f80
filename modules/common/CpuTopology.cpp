/*
 * Works out processor topology from /proc/cpuinfo and sysfs. ReadCpuInfo splits cpuinfo into one
 * key/value block per processor. ReadCpuTopology takes the model, vendor and address sizes from
 * those blocks, then asks sysfs about each online processor's package, core and caches. It counts
 * distinct values in sets and maps keyed by the text that tells two instances apart. ParseCpuList
 * and ParseCacheSize decode the kernel's list and size texts, and TopologyText and CacheText turn
 * the result into display text.
 */
#include "CpuTopology.h"

#include "ModuleKit.h"

#include <algorithm>
#include <set>

namespace ostero::modules {

namespace {

std::string Plural(unsigned count, const char* one, const char* many) {
    // (1, "core", "cores") gives "1 core", and both 0 and 4 take the plural.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The online processors: the kernel's list, else those of /proc/cpuinfo.
std::vector<unsigned> OnlineCpus(const std::vector<TCpuInfoBlock>& blocks) {
    std::vector<unsigned> cpus = ParseCpuList(ReadValue("/sys/devices/system/cpu/online"));
    // A missing or malformed online list parses as empty, and then the "processor" numbers of the
    // cpuinfo blocks are used in file order.
    if (!cpus.empty())
        return cpus;
    for (const TCpuInfoBlock& block : blocks)
        if (!CpuInfoValue(block, "processor").empty())
            cpus.push_back(static_cast<unsigned>(ToNumber(CpuInfoValue(block, "processor"))));
    return cpus;
}

} // namespace

std::vector<TCpuInfoBlock> ReadCpuInfo() {
    // The list starts with one empty block so the first line has a place to go. An empty file ends
    // with no blocks, because the trailing empty block is dropped.
    std::vector<TCpuInfoBlock> blocks(1);
    for (const std::string& line : SplitLines(ReadText("/proc/cpuinfo"))) {
        const size_t colon = line.find(':');
        if (Trim(line).empty() || colon == std::string::npos) {
            // A blank line or a line without a colon closes a block only when that block has
            // content, so runs of blank lines never make empty blocks. "processor : 0", "",
            // "processor : 1" gives two blocks.
            if (!blocks.back().empty())
                blocks.emplace_back();
            continue;
        }
        blocks.back()[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    if (blocks.back().empty())
        blocks.pop_back();
    return blocks;
}

std::string CpuInfoValue(const TCpuInfoBlock& block, const char* key) {
    const auto it = block.find(key);
    return it == block.end() ? std::string() : it->second;
}

std::vector<unsigned> ParseCpuList(std::string_view list) {
    std::vector<unsigned> cpus;
    const std::string text = Trim(list);
    // Only digits, commas and dashes are accepted. Any bad part rejects the whole list rather than
    // yielding part of it.
    if (text.empty() || text.find_first_not_of("0123456789,-") != std::string::npos)
        return {};
    for (const std::string& range : SplitFields(text, ',')) {
        const size_t dash = range.find('-');
        // An empty field (",," or a trailing comma) or a dash at either end rejects the list.
        // "0-3,8" yields 0, 1, 2, 3 and 8.
        if (range.empty() || dash == 0 || dash + 1 == range.size())
            return {};
        const uint64_t first = ToNumber(range.substr(0, dash));
        const uint64_t last = dash == std::string::npos ? first : ToNumber(range.substr(dash + 1));
        // A bounded list: no machine has a million processors, a damaged file might claim it.
        if (last < first || last - first > 65536 || cpus.size() > 65536)
            return {};
        for (uint64_t cpu = first; cpu <= last; ++cpu)
            cpus.push_back(static_cast<unsigned>(cpu));
    }
    return cpus;
}

uint64_t ParseCacheSize(std::string_view size) {
    const std::string text = Trim(size);
    const uint64_t number = ToNumber(text);
    const char unit = text.empty() ? '\0' : text.back();
    // The last character picks the unit: "32K" is 32768 and "8M" is 8388608. Text without K, M or
    // G counts as bytes.
    switch (unit) {
    case 'K':
        return number << 10;
    case 'M':
        return number << 20;
    case 'G':
        return number << 30;
    default:
        return number;
    }
}

TCpuTopology ReadCpuTopology() {
    TCpuTopology t;
    const std::vector<TCpuInfoBlock> blocks = ReadCpuInfo();
    // The map holds pointers into blocks, which stays unchanged until the function returns. Model
    // uses the first non-empty of the keys, in the order listed. NumaNodes counts the entries of
    // /sys/devices/system/node that are "node" followed by digits, and skips files such as
    // "online" and "possible".
    std::map<unsigned, const TCpuInfoBlock*> byNumber;
    for (const TCpuInfoBlock& block : blocks) {
        if (!CpuInfoValue(block, "processor").empty())
            byNumber[static_cast<unsigned>(ToNumber(CpuInfoValue(block, "processor")))] = &block;
        if (t.Model.empty())
            for (const char* key : {"model name", "Processor", "cpu model", "cpu"})
                if (!CpuInfoValue(block, key).empty() && t.Model.empty())
                    t.Model = CpuInfoValue(block, key);
        if (t.Vendor.empty())
            t.Vendor = CpuInfoValue(block, "vendor_id");
        if (t.AddressSizes.empty())
            t.AddressSizes = CpuInfoValue(block, "address sizes");
    }
    std::set<std::string> sockets, cores;
    // Cache instances, by their name and what tells one instance from another.
    std::map<std::string, std::map<std::string, uint64_t>> caches;
    const std::vector<unsigned> cpus = OnlineCpus(blocks);
    for (unsigned cpu : cpus) {
        const std::string dir = "/sys/devices/system/cpu/cpu" + std::to_string(cpu);
        const auto info = byNumber.find(cpu);
        // Stands in for an online processor that cpuinfo does not describe, so its lookups come
        // back empty.
        const TCpuInfoBlock empty;
        const TCpuInfoBlock& block = info == byNumber.end() ? empty : *info->second;
        // The kernel's topology; /proc/cpuinfo's ids where sysfs is missing; a processor of
        // its own where neither tells.
        std::string socket = ReadValue(dir + "/topology/physical_package_id");
        // "-1" means the kernel knows no package. The fallback "physical id" may be empty too, and
        // then all such processors share the socket "" and count as one.
        if (socket.empty() || socket == "-1")
            socket = CpuInfoValue(block, "physical id");
        // Every thread of a core reads the same list (say "0,4"), so the set counts the core once.
        // The cpuinfo fallback makes keys like "0/3", and the last resort is one core per
        // processor.
        std::string core = ReadValue(dir + "/topology/core_cpus_list");
        if (core.empty())
            core = ReadValue(dir + "/topology/thread_siblings_list");
        if (core.empty() && !CpuInfoValue(block, "core id").empty())
            core = socket + "/" + CpuInfoValue(block, "core id");
        if (core.empty())
            core = "cpu" + std::to_string(cpu);
        sockets.insert(socket);
        cores.insert(core);
        for (const std::string& index : ListFolder(dir + "/cache")) {
            if (!StartsWith(index, "index"))
                continue;
            const std::string cache = dir + "/cache/" + index;
            const std::string type = ReadValue(cache + "/type");
            // Names read like "L1d", "L1i" or "L2", and unified caches get no letter.
            const std::string name = "L" + ReadValue(cache + "/level") +
                                     (type == "Data"          ? "d"
                                      : type == "Instruction" ? "i"
                                                              : "");
            // Processors that share a cache read the same id or CPU list, so the inner map holds
            // that cache once. Only the processor number keeps an instance private to one
            // processor.
            std::string instance = ReadValue(cache + "/id");
            if (instance.empty())
                instance = ReadValue(cache + "/shared_cpu_list");
            if (instance.empty())
                instance = std::to_string(cpu);
            caches[name][instance] = ParseCacheSize(ReadValue(cache + "/size"));
        }
    }
    t.Threads = static_cast<unsigned>(cpus.size());
    t.Sockets = static_cast<unsigned>(sockets.size());
    t.Cores = static_cast<unsigned>(cores.size());
    for (const auto& [name, instances] : caches) {
        // Each distinct instance's size is added: eight 1M L2 instances give 8 MiB over 8
        // instances. A total of 0, as when no size can be read, drops the cache.
        TCacheTotal total{name, 0, static_cast<unsigned>(instances.size())};
        for (const auto& [id, bytes] : instances)
            total.Bytes += bytes;
        if (total.Bytes > 0)
            t.Caches.push_back(total);
    }
    // L1d, L1i, L2, L3: the map's order already.
    for (const std::string& node : ListFolder("/sys/devices/system/node"))
        if (StartsWith(node, "node") &&
            node.find_first_not_of("0123456789", 4) == std::string::npos)
            ++t.NumaNodes;
    return t;
}

std::string TopologyText(const TCpuTopology& t) {
    // Produces, for example, "1 socket, 4 cores, 8 threads".
    return Plural(t.Sockets, "socket", "sockets") + ", " + Plural(t.Cores, "core", "cores") + ", " +
           Plural(t.Threads, "thread", "threads");
}

std::string CacheText(const TCacheTotal& cache) {
    // The FormatBytes size is followed by the count, as in "(2 instances)".
    return FormatBytes(cache.Bytes) + " (" + Plural(cache.Instances, "instance", "instances") + ")";
}

} // namespace ostero::modules
