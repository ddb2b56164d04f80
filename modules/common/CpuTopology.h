#pragma once
// The processors as lscpu counts them: sockets, cores and threads from the kernel's topology,
// caches as totals with their instance counts, address sizes, NUMA nodes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::modules {

using TCpuInfoBlock = std::map<std::string, std::string>;
// The blocks of /proc/cpuinfo, each a map of its "key : value" lines.
std::vector<TCpuInfoBlock> ReadCpuInfo();
// The value of `key` in the block, empty when missing.
std::string CpuInfoValue(const TCpuInfoBlock& block, const char* key);

// The numbers of a CPU list ("0-3,8,10-11"); nothing for a damaged list.
std::vector<unsigned> ParseCpuList(std::string_view list);
// Cache sizes as sysfs writes them ("32K", "8192K", "1M"), in bytes.
uint64_t ParseCacheSize(std::string_view size);

struct TCacheTotal {
    std::string Name; // "L1d", "L1i", "L2", "L3"
    uint64_t Bytes = 0;
    unsigned Instances = 0;
};

struct TCpuTopology {
    std::string Model;
    std::string Vendor;
    unsigned Sockets = 0;
    unsigned Cores = 0;
    unsigned Threads = 0; // logical processors online
    std::vector<TCacheTotal> Caches;
    std::string AddressSizes; // "39 bits physical, 48 bits virtual"
    unsigned NumaNodes = 0;
};

TCpuTopology ReadCpuTopology();

// "1 socket, 4 cores, 8 threads".
std::string TopologyText(const TCpuTopology& topology);
// "96 KiB (2 instances)", as lscpu writes it.
std::string CacheText(const TCacheTotal& cache);

} // namespace ostero::modules
