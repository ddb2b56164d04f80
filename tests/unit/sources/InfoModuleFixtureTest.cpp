// The staged information modules loaded with the real loader: against the fixture tree in
// tests/data/sysroot (exact entries) and against this machine (sanity).
#include "sources/InfoModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace ostero::sources;

namespace {

// Collects the text of every message the module reports, errors and information alike, in one
// list. ModuleTest::TearDown fails the test if this list is not empty, so a test that expects a
// message must clear it itself.
class TRecordingSink : public ostero::support::TMessageSink {
public:
    // Text() of the message is stored, so the expectations compare the text the user would see,
    // error number included.
    void ShowError(const ostero::support::TUserMessage& m) override { Errors.push_back(m.Text()); }
    void ShowInformation(const ostero::support::TUserMessage& m) override {
        Errors.push_back(m.Text());
    }
    std::vector<std::string> Errors;
};

// One sub entry as "level|image|flags|text" (level shifted as the session shifts it).
std::string Render(const TModuleSubEntry& e) {
    return std::to_string(e.LevelOrType) + "|" + std::to_string(e.ImageCode) + "|" +
           std::to_string(e.Flags) + "|" + e.Text;
}

// Loads one staged information module, either against a recorded tree named through OSTERO_SYSROOT
// or against the running machine, and keeps its root entries so roots can be looked up by name.
class ModuleTest : public ::testing::Test {
protected:
    // tzset makes the C library read TZ again after it changes. LANG is fixed, and LC_ALL,
    // LC_CTYPE and LANGUAGE are removed, because each of them would take precedence over LANG for
    // its part.
    void SetUp() override {
        // Dates and the program's locale lines must not depend on the machine running the test.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::setenv("LANG", "C.UTF-8", 1);
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANGUAGE"})
            ::unsetenv(name);
    }
    // A null sysroot unsets OSTERO_SYSROOT, so the module reads the live machine. The variable is
    // settled before the module loads, and the roots are enumerated right after loading.
    void LoadModule(const char* name, const char* sysroot) {
        if (sysroot)
            ::setenv("OSTERO_SYSROOT", sysroot, 1);
        else
            ::unsetenv("OSTERO_SYSROOT");
        // OSTERO_STAGE_DIR must name the staged build tree; an empty path from LocateInfoModule
        // means the module was not staged there.
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        // The program's own rule: the "Shared" folder beside the program folder.
        const std::string path = LocateInfoModule(name, std::string(stage) + "/Ostero/");
        ASSERT_FALSE(path.empty()) << name << " is not staged";
        Handle_ = LoadInfoModule(path, &Sink_);
        ASSERT_NE(Handle_, nullptr);
        Roots_ = EnumModuleRoots(Handle_, 0, &Sink_);
    }
    // Unloading must return 0 and no message may have been recorded. The text after << is built
    // only when the check fails, so front() is never taken from an empty list. TZ is unset and
    // tzset called again so later tests see the process default.
    void TearDown() override {
        EXPECT_EQ(UnloadInfoModule(Handle_, &Sink_), 0);
        EXPECT_TRUE(Sink_.Errors.empty()) << Sink_.Errors.front();
        ::unsetenv("OSTERO_SYSROOT");
        ::unsetenv("TZ");
        ::tzset();
    }
    // Returns the position of the root entry with exactly this name, which is the index
    // EnumModuleSubs expects. If the name is missing, a failure is recorded and -1 is returned.
    int RootIndex(const std::string& name) const {
        for (size_t i = 0; i < Roots_.size(); ++i) {
            if (Roots_[i].Name == name)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no root entry " << name;
        return -1;
    }
    // Enumerates the subs of one root again on every call and renders each one, so two calls read
    // the module twice.
    std::vector<std::string> Subs(const std::string& root) {
        std::vector<std::string> lines;
        for (const auto& e : EnumModuleSubs(Handle_, RootIndex(root), &Sink_))
            lines.push_back(Render(e));
        return lines;
    }
    // Casts the address of a named export of the loaded module to the function type Fn.
    template <typename Fn> Fn Export(const char* name) {
        return reinterpret_cast<Fn>(ostero::platform::Platform().GetProcAddress(Handle_, name));
    }
    // The recorded trees sit under this folder, taken from OSTERO_TEST_DATA, which the test run
    // must set.
    static std::string Fixture() {
        return std::string(std::getenv("OSTERO_TEST_DATA")) + "/sysroot";
    }

    // Shared by every load in a test, so messages from all of a test's loads end up in one list.
    TRecordingSink Sink_;
    // Null until LoadModule. Each LoadModule overwrites it, so a test that loads twice unloads the
    // first handle itself before loading again.
    TModuleHandle Handle_ = nullptr;
    // Root entries of the current load, in the order whose positions RootIndex returns.
    std::vector<TModuleRootEntry> Roots_;
};

// What an administrator checks first, on trees recorded from a laptop, a physical server, a
// virtual machine and a container: each row names the fact and the lines that must show it,
// one after the other, and the lines that must not be there.
struct TFact {
    const char* Name;
    // Name of a tree folder under Fixture(), one of the four constants below.
    const char* Tree;
    // The module passed to LoadModule: the hardware or the system module.
    const char* Module;
    // Name of the root entry whose subs are searched, exactly as EnumModuleRoots reports it.
    const char* Root;
    std::vector<std::string> Lines;  // consecutive lines of the entry
    std::vector<std::string> Absent; // no line of the entry starts with any of these
};

// Lets gtest print a fact by its name instead of dumping the bytes of the struct.
void PrintTo(const TFact& fact, std::ostream* out) {
    *out << fact.Name;
}

// Folder names of the four recorded trees under Fixture().
const char* const kLaptop = "laptop_battery_edid";
const char* const kServer = "server_dmi_usb_sensors";
const char* const kVm = "vm_qemu_kvm_virtio";
const char* const kContainer = "container_docker_in_kvm";

// Each row is checked on its own tree by FactTest. Lines must match Render's output character for
// character, including thousands separators, units and the three numbers. Absent entries are
// prefixes, so "20|38|" in the mitigated-processor row forbids every line starting with 20|38| in
// that root.
const TFact kFacts[] = {
    // Services: each once under its real name, aliases named with it, systemd's own states.
    {"alias_of_an_enabled_service_is_no_service_of_its_own",
     kLaptop,
     kSystemModuleName,
     "Services",
     {"20|79|0|systemd-timesyncd=enabled (sysinit.target), Network Time Synchronization, also "
      "called dbus-org.freedesktop.timesync1"},
     {"20|79|0|dbus-org.", "20|79|0|kmod=", "20|79|0|procps=", "20|79|0|sshd="}},
    {"distribution_aliases_fold_into_their_units",
     kLaptop,
     kSystemModuleName,
     "Services",
     {"20|79|0|systemd-journald=static, Journal Service",
      "20|79|0|systemd-modules-load=static, Load Kernel Modules, also called kmod",
      "20|79|0|systemd-sysctl=static, Apply Kernel Variables, also called procps"},
     {}},
    {"masked_disabled_and_template_states",
     kLaptop,
     kSystemModuleName,
     "Services",
     {"20|79|0|cron=disabled, Regular background program processing daemon", "20|79|0|cups=masked",
      "20|79|0|getty@=enabled (getty.target), Getty on %I", "20|79|0|hwclock=masked"},
     {}},
    {"run_states_unknown_without_systemd",
     kLaptop,
     kSystemModuleName,
     "Services",
     {"1|79|0|Services",
      "20|16|0|systemd is not running on this machine: the services' run states are unknown"},
     {}},
    {"recorded_machine_services_as_systemctl_names_them",
     kContainer,
     kSystemModuleName,
     "Services",
     {"20|79|0|getty@=enabled (getty.target), Getty on %I, also called autovt@"},
     {"20|79|0|autovt@=", "20|79|0|dbus-org.freedesktop.timesync1="}},
    // Processors: sockets, cores, threads and caches as lscpu counts them.
    {"sockets_cores_threads_and_caches",
     kServer,
     kHardwareModuleName,
     "Processors",
     {"20|0|0|Sockets=1", "20|0|0|Cores=4", "20|0|0|Threads=8", "20|0|0|Cores per socket=4",
      "20|0|0|Threads per core=2", "20|0|0|Family=6", "20|0|0|Model=158", "20|0|0|Stepping=9",
      "20|0|0|Microcode=0xf4", "20|0|0|Address sizes=39 bits physical, 48 bits virtual",
      "20|0|0|L1d cache=128 KiB (4 instances)", "20|0|0|L1i cache=128 KiB (4 instances)",
      "20|0|0|L2 cache=1 MiB (4 instances)", "20|0|0|L3 cache=8 MiB (1 instance)",
      "20|0|0|NUMA nodes=1"},
     {"20|0|0|Cache size=", "20|0|0|Packages=", "20|0|0|L1 cache"}},
    {"one_core_per_socket_in_a_virtual_machine",
     kVm,
     kHardwareModuleName,
     "Processors",
     {"20|0|0|Sockets=4", "20|0|0|Cores=4", "20|0|0|Threads=4", "20|0|0|Cores per socket=1",
      "20|0|0|Threads per core=1"},
     {}},
    {"clock_rounded_to_megahertz",
     kLaptop,
     kHardwareModuleName,
     "Processors",
     {"1|11|0|CPU 5", "20|0|0|Socket=0", "20|0|0|Core=1", "20|31|4|Current clock=800 MHz",
      "20|0|0|Maximum clock=3400 MHz", "20|0|0|Governor=powersave"},
     {}},
    // Vulnerabilities, with the unprotected ones as warnings.
    {"vulnerable_processor_is_a_warning",
     kLaptop,
     kHardwareModuleName,
     "Processors",
     {"20|0|0|Spectre v2=Mitigation: IBRS, IBPB: conditional, STIBP: conditional, RSB filling, "
      "PBRSB-eIBRS: Not affected",
      "20|38|1|Srbds=Vulnerable: No microcode", "20|0|0|Tsx async abort=Not affected"},
     {}},
    {"mitigated_processor_has_no_warning",
     kServer,
     kHardwareModuleName,
     "Processors",
     {"1|3|0|Vulnerabilities", "20|0|0|Gather data sampling=Mitigation: Microcode"},
     {"20|38|"}},
    // Memory: installed against usable, free's figures, NUMA, the modules.
    {"installed_against_usable_memory",
     kServer,
     kHardwareModuleName,
     "Memory",
     {"1|12|0|Main memory",
      "20|0|0|Installed=32 GiB (memory modules)",
      "20|0|0|Online=32 GiB (memory blocks)",
      "10|12|0|Usable=31.1 GiB (33,442,263,040 bytes)",
      "20|0|0|Kept by firmware and kernel=875 MiB",
      "20|0|4|Used=1.6 GiB",
      "20|0|4|Available=29.6 GiB",
      "20|0|4|Free=26.1 GiB",
      "20|0|4|Shared=10 MiB",
      "20|0|4|Buffers and cache=3.5 GiB",
      "20|0|0|Swap total=16 GiB (17,179,865,088 bytes)",
      "20|0|4|Swap used=0 bytes",
      "20|0|4|Swap free=16 GiB",
      "1|12|0|NUMA nodes",
      "20|0|0|Node 0=processors 0-7, 31.1 GiB",
      "1|4|0|Memory modules",
      "2|12|0|DIMMA1",
      "20|0|0|Size=16 GiB",
      "20|0|0|Type=DDR4",
      "20|31|0|Speed=2400 MT/s"},
     {}},
    {"nearly_no_memory_available_is_a_warning",
     kLaptop,
     kHardwareModuleName,
     "Memory",
     {"20|38|6|Available=195.3 MiB"},
     {}},
    // Mainboard, firmware, virtualization.
    {"physical_machine",
     kLaptop,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|70|0|Virtualization", "10|0|0|Kind=none (physical machine)", "1|70|0|System",
      "20|0|0|Manufacturer=LENOVO"},
     {}},
    {"chassis_type_by_name_and_secure_boot",
     kLaptop,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|71|0|Chassis", "20|0|0|Manufacturer=LENOVO", "20|0|0|Type=Notebook (10)",
      "20|43|8|Serial number=PF1ABCDE", "1|21|0|BIOS", "20|0|0|Vendor=LENOVO",
      "20|0|0|Version=N22ET80W (1.57 )", "20|0|0|Date=02/27/2023", "20|0|0|Release=1.57",
      "1|21|0|Firmware", "20|0|0|Boot mode=UEFI", "20|0|0|Secure Boot=enabled"},
     {}},
    {"firmware_boot_mode",
     kServer,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|21|0|Firmware", "20|0|0|Boot mode=UEFI", "20|0|0|Secure Boot=disabled",
      "20|0|0|Firmware word size=64 bits"},
     {}},
    {"kvm_virtual_machine_from_dmi_and_its_clock",
     kVm,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|70|0|Virtualization", "10|0|0|Kind=KVM virtual machine",
      "20|0|0|Hypervisor seen in=DMI and clock source", "1|70|0|System", "20|0|0|Manufacturer=QEMU",
      "20|0|0|Product=Standard PC (Q35 + ICH9, 2009)"},
     {"1|30|0|Mainboard"}},
    {"bios_boot_mode_of_the_virtual_machine",
     kVm,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|21|0|Firmware", "20|0|0|Boot mode=BIOS"},
     {}},
    {"container_in_a_virtual_machine",
     kContainer,
     kHardwareModuleName,
     "Mainboard and BIOS",
     {"1|70|0|Virtualization", "10|0|0|Kind=Docker container in a KVM virtual machine",
      "20|0|0|Hypervisor seen in=clock source", "20|0|0|Container seen in=/.dockerenv"},
     {}},
    // PCI: names with the subsystem, drivers, interrupts, ranges, capabilities, link, bus tree.
    {"subsystem_name_interrupts_ranges_capabilities_link",
     kLaptop,
     kHardwareModuleName,
     "PCI devices",
     {"2|23|0|Intel Corporation Wireless 8265 / 8275", "20|0|0|Address=0000:3d:00.0",
      "20|0|0|Vendor ID=8086", "20|0|0|Device ID=24FD",
      "20|0|0|Subsystem=8086:0010 (Dual Band Wireless-AC 8265 [Windstorm Peak])",
      "20|0|0|Type=Network controller", "20|0|0|Revision=0x78", "20|0|0|Driver=iwlwifi",
      "20|0|0|Interrupt=148 (MSI, 1 vector)",
      "20|0|0|Memory range=ec200000-ec201fff (8 KiB, 64-bit)",
      "20|0|0|Capabilities=Power Management, MSI, PCI Express (Endpoint), Advanced Error "
      "Reporting, Device Serial Number, Latency Tolerance Reporting, L1 PM Substates",
      "20|0|4|Link=2.5 GT/s PCIe, x1 (maximum 2.5 GT/s PCIe, x1)",
      "20|0|0|Behind bridge=0000:00:1c.0"},
     {}},
    {"nvme_link_and_msix",
     kLaptop,
     kHardwareModuleName,
     "PCI devices",
     {"20|0|0|Driver=nvme", "20|0|0|Interrupt=125 (MSI-X, 9 vectors)"},
     {}},
    {"function_driver_behind_virtio_pci",
     kVm,
     kHardwareModuleName,
     "PCI devices",
     {"2|27|0|Red Hat, Inc. Virtio 1.0 block device", "20|0|0|Address=0000:04:00.0",
      "20|0|0|Vendor ID=1AF4", "20|0|0|Device ID=1042",
      "20|0|0|Subsystem=1AF4:1100 (Red Hat, Inc.)", "20|0|0|Type=SCSI storage controller",
      "20|0|0|Revision=0x01", "20|0|0|Driver=virtio-pci",
      "20|0|0|Function driver=virtio_blk (virtio3)"},
     {}},
    {"bus_tree_with_bridges_behind_bridges",
     kServer,
     kHardwareModuleName,
     "PCI devices",
     {"3|22|0|0000:00:1c.4 Intel Corporation 100 Series/C230 Series Chipset Family PCI Express "
      "Root Port #5",
      "4|22|0|0000:04:00.0 ASPEED Technology, Inc. AST1150 PCI-to-PCI Bridge",
      "20|25|0|0000:05:00.0=ASPEED Technology, Inc. ASPEED Graphics Family"},
     {}},
    {"expansion_rom_and_prefetchable_64_bit_ranges",
     kServer,
     kHardwareModuleName,
     "PCI devices",
     {"20|0|0|Memory range=c0000000-cfffffff (256 MiB, 64-bit, prefetchable)",
      "20|0|0|Memory range=d0000000-d01fffff (2 MiB, 64-bit, prefetchable)",
      "20|0|0|I/O ports=d000-d0ff (256 bytes)", "20|0|0|Memory range=df100000-df13ffff (256 KiB)",
      "20|0|0|Expansion ROM=df140000-df15ffff (128 KiB, prefetchable)"},
     {}},
    // Disks: linked to partitions, file systems and mount points; geometry, discard, state.
    {"disk_partitions_file_systems_and_mount_points",
     kLaptop,
     kHardwareModuleName,
     "Disks",
     {"1|9|0|SAMSUNG MZVLB512HAJQ-000L7 (nvme0n1)",
      "20|0|0|Device=/dev/nvme0n1 (259:0)",
      "20|0|0|Size=476.9 GiB (512,110,190,592 bytes)",
      "20|0|0|Kind=NVMe solid-state disk",
      "20|0|0|Removable=No",
      "20|0|0|Read only=No",
      "20|0|0|Firmware=4L2QEXA7",
      "20|43|8|Serial number=S4ENNF0M123456",
      "20|0|0|Logical sector size=512 bytes",
      "20|0|0|Physical sector size=512 bytes",
      "20|0|0|Discard (TRIM)=supported (granularity 512 bytes, at most 2 TiB at once)",
      "20|0|0|I/O scheduler=[none] mq-deadline",
      "2|6|0|Partition nvme0n1p1",
      "20|0|0|Size=512 MiB (536,870,912 bytes)",
      "20|0|0|Partition type=EFI System",
      "20|0|0|Partition name=EFI System Partition",
      "20|0|0|File system=vfat",
      "20|0|0|UUID=A1B2-C3D4",
      "20|0|0|Mounted at=/boot/efi",
      "2|6|0|Partition nvme0n1p2",
      "20|0|0|Size=468.4 GiB (502,980,935,680 bytes)",
      "20|0|0|Partition type=Linux file system",
      "20|0|0|File system=ext4",
      "20|0|0|UUID=0b6e4f2a-9c1d-4e3b-8a5f-7d6c5b4a3928",
      "20|0|0|Label=Debian root",
      "20|0|0|Mounted at=/, /srv/www (bind mount of /home/alice/www)",
      "2|6|0|Partition nvme0n1p3",
      "20|0|0|Size=8 GiB (8,589,934,592 bytes)",
      "20|0|0|Partition type=Linux swap",
      "20|0|0|File system=swap",
      "20|0|0|UUID=f1e2d3c4-b5a6-4978-8695-a4b3c2d1e0f9",
      "20|0|0|Used as=swap space"},
     {}},
    {"raid_and_lvm_built_on_disks",
     kServer,
     kHardwareModuleName,
     "Disks",
     {"1|6|0|md0", "20|0|0|Device=/dev/md0", "20|0|0|Kind=software RAID (raid1)",
      "20|0|4|State=clean", "20|0|0|Size=1.8 TiB (1,999,725,658,112 bytes)",
      "20|0|0|Built on=sda2, sdb2", "20|0|0|Read only=No", "20|0|0|File system=LVM2_member",
      "20|0|0|UUID=Jx2kYc-3Lq9-fN5T-aA1b-Qp0r-Zs7u-Vw8xYz",
      "20|0|0|Part of=dm-0 (vg0-root), dm-1 (vg0-swap), dm-2 (vg0-srv)"},
     {}},
    {"hard_disk_with_4k_sectors_in_a_raid",
     kServer,
     kHardwareModuleName,
     "Disks",
     {"1|9|0|ST2000NM0055-1V4104 (sda)", "20|0|0|Vendor=ATA", "20|0|0|Device=/dev/sda (8:0)",
      "20|0|0|Size=1.8 TiB (2,000,398,934,016 bytes)", "20|0|0|Kind=hard disk",
      "20|0|0|Removable=No", "20|0|0|Read only=No", "20|0|0|Firmware=SN05",
      "20|0|0|Logical sector size=512 bytes", "20|0|0|Physical sector size=4 KiB",
      "20|0|0|Discard (TRIM)=not supported"},
     {}},
    {"usb_stick",
     kServer,
     kHardwareModuleName,
     "Disks",
     {"1|85|0|Cruzer Blade (sdc)", "20|0|0|Vendor=SanDisk", "20|0|0|Device=/dev/sdc (8:32)",
      "20|0|0|Size=14.3 GiB (15,376,318,464 bytes)", "20|0|0|Kind=USB drive",
      "20|0|0|Removable=Yes"},
     {}},
    {"extended_partition_and_dvd_drive_without_medium",
     kVm,
     kHardwareModuleName,
     "Disks",
     {"2|6|0|Partition vda2", "20|0|0|Size=1 KiB (1,024 bytes)", "20|0|0|Partition type=Extended"},
     {}},
    {"compressed_ram_disk",
     kContainer,
     kHardwareModuleName,
     "Disks",
     {"1|6|0|zram0 (compressed RAM disk)", "20|0|0|Device=/dev/zram0",
      "20|0|0|Size=0 bytes (not set up)", "20|0|0|Compression=lzo-rle"},
     {}},
    // Network adapters: driver and version, PCI address, link, speed, duplex, counters.
    {"wired_adapter_without_a_cable",
     kLaptop,
     kHardwareModuleName,
     "Network adapters",
     {"1|23|0|enp0s31f6", "20|0|0|Kind=wired", "20|0|0|Driver=e1000e, version 3.8.7-NAPI",
      "20|0|0|PCI address=0000:00:1f.6", "20|0|8|MAC address=8c:16:45:aa:bb:cc",
      "20|0|5|State=down", "20|0|4|Link detected=no", "20|0|4|Speed=unknown",
      "20|0|4|Duplex=unknown", "20|0|0|MTU=1500",
      "20|0|4|Received=1 GiB (812,345 packets, 3 errors, 0 dropped)",
      "20|0|4|Sent=1 MiB (4,432 packets, 0 errors, 0 dropped)", "20|38|5|Errors=3"},
     {}},
    {"wired_adapter_with_its_link",
     kServer,
     kHardwareModuleName,
     "Network adapters",
     {"1|23|0|eno1", "20|0|0|Kind=wired", "20|0|0|Driver=igb, version 6.1.0-18-amd64",
      "20|0|0|PCI address=0000:02:00.0", "20|0|8|MAC address=ac:1f:6b:12:34:56", "20|0|4|State=up",
      "20|0|4|Link detected=yes", "20|0|4|Speed=1,000 Mbit/s", "20|0|4|Duplex=full",
      "20|0|0|MTU=1500", "20|0|4|Received=54.4 GiB (41,236,870 packets, 0 errors, 112 dropped)",
      "20|0|4|Sent=1.7 GiB (9,876,543 packets, 0 errors, 0 dropped)"},
     {}},
    {"virtual_bridge",
     kServer,
     kHardwareModuleName,
     "Network adapters",
     {"1|23|0|docker0", "20|0|0|Kind=bridge"},
     {}},
    {"virtio_adapter_with_an_unknown_speed",
     kVm,
     kHardwareModuleName,
     "Network adapters",
     {"1|23|0|enp1s0", "20|0|0|Kind=wired", "20|0|0|Driver=virtio_net, version 6.1.0-18-amd64",
      "20|0|0|PCI address=0000:01:00.0", "20|0|8|MAC address=52:54:00:3a:7c:11", "20|0|4|State=up",
      "20|0|4|Link detected=yes", "20|0|4|Speed=unknown", "20|0|4|Duplex=unknown"},
     {}},
    // Board devices that lshw lists.
    {"serial_ports_and_plug_and_play_devices",
     kServer,
     kHardwareModuleName,
     "Board devices",
     {"1|43|0|Serial ports", "20|43|0|ttyS0=16550A, I/O port 0x3F8, IRQ 4, up to 115,200 baud",
      "20|43|0|ttyS1=16550A, I/O port 0x2F8, IRQ 3, up to 115,200 baud",
      "1|30|0|Plug and Play devices",
      "20|0|0|00:00=PNP0c02 motherboard resources (I/O 0x0a00-0x0a1f, I/O 0x0a20-0x0a2f, I/O "
      "0x0290-0x029f)",
      "20|0|0|00:01=PNP0501 16550A-compatible serial port (I/O 0x3f8-0x3ff, IRQ 4)",
      "20|0|0|00:02=PNP0501 16550A-compatible serial port (I/O 0x2f8-0x2ff, IRQ 3)",
      "20|0|0|00:03=IPI0001 IPMI system interface (I/O 0xca2-0xca3)",
      "20|0|0|00:04=PNP0b00 AT real-time clock (I/O 0x70-0x77, IRQ 8)"},
     {"20|43|0|ttyS2", "20|43|0|ttyS3"}},
    {"plug_and_play_device_named_by_its_compatible_id",
     kLaptop,
     kHardwareModuleName,
     "Board devices",
     {"20|0|0|00:02=LEN0071 IBM enhanced keyboard (PS/2) (I/O 0x60-0x60, I/O 0x64-0x64, IRQ 1)"},
     {}},
    // Displays, batteries.
    {"laptop_panel_named_by_its_part_number",
     kLaptop,
     kHardwareModuleName,
     "Displays",
     {"1|72|0|B140HAN04.0 (eDP-1)", "20|0|0|Manufacturer ID=AUO", "20|0|0|Product code=403D",
      "20|0|0|Manufactured=week 1 2017", "20|0|0|EDID version=1.4", "20|0|0|Size=31 x 17 cm",
      "20|0|0|Preferred resolution=1920 x 1080", "20|0|4|Status=connected"},
     {"1|72|0|Display (DP-1)"}},
    {"nearly_empty_worn_battery",
     kLaptop,
     kHardwareModuleName,
     "Batteries and power supplies",
     {"20|0|4|Status=Discharging", "20|38|6|Charge=5 %", "20|0|0|Full capacity=40.0 Wh",
      "20|0|0|Design capacity=57.0 Wh", "20|0|0|Health=70 %"},
     {}},
    // Users: what is counted, from the shell and the password state.
    {"accounts_by_shell_and_password_state",
     kLaptop,
     kSystemModuleName,
     "Users",
     {"1|50|0|Summary", "20|0|0|Accounts with a login shell=3",
      "20|0|0|People (user ID 1000 and above)=2", "20|0|0|Service accounts with a login shell=1",
      "20|0|0|With a password=1", "20|0|0|With a locked or no password set (key log-in only)=1",
      "20|38|2|Without any password=1", "20|0|0|Accounts without a login shell=10"},
     {}},
    {"account_without_a_password_is_a_warning",
     kLaptop,
     kSystemModuleName,
     "Users",
     {"2|50|0|bob", "20|0|8|User ID=1001", "20|0|8|Group ID=1001", "20|0|8|Full name=Bob M\xFCller",
      "20|0|8|Home folder=/home/bob", "20|0|9|Shell=/opt/odd/shell", "20|0|8|Kind=person",
      "20|38|10|Password=none: anybody can log in without one"},
     {}},
    {"service_account_with_a_shell_and_an_expired_account",
     kServer,
     kSystemModuleName,
     "Users",
     {"2|50|0|postgres", "20|0|8|User ID=105", "20|0|8|Group ID=111",
      "20|0|8|Full name=PostgreSQL administrator", "20|0|8|Home folder=/var/lib/postgresql",
      "20|0|8|Shell=/bin/bash", "20|0|8|Kind=service account",
      "20|0|8|Password=locked or never set (log-in with a key only)", "2|50|0|deploy",
      "20|0|8|User ID=1001", "20|0|8|Group ID=1001", "20|0|8|Full name=Deployment",
      "20|0|8|Home folder=/home/deploy", "20|0|8|Shell=/bin/bash", "20|0|8|Kind=person",
      "20|0|8|Password=locked or never set (log-in with a key only)",
      "20|0|9|Account expired=2024-03-18 (no log-in at all)"},
     {"2|50|0|backup", "2|50|0|sync"}},
    // Units: one duration form, separators, package names as dpkg-query gives them.
    {"uptime_and_counts",
     kLaptop,
     kSystemModuleName,
     "Uptime and load",
     {"1|46|0|Uptime and load", "20|46|4|Running for=1 day, 02:03:04",
      "20|0|0|Started at=2024-02-03 22:40:00", "20|0|4|Processes started since boot=12,345"},
     {}},
    {"package_names_without_the_machines_own_architecture",
     kVm,
     kSystemModuleName,
     "Installed packages",
     {"20|53|0|libc6=2.36-9+deb12u4", "20|53|0|libc6:i386=2.36-9+deb12u4",
      "20|53|0|qemu-guest-agent=1:7.2+dfsg-7+deb12u5"},
     {"20|53|0|bash:amd64", "20|53|0|libc6:amd64"}},
    // Processes: parent, threads, CPU time, start time.
    {"process_parent_threads_cpu_time_and_start",
     kServer,
     kSystemModuleName,
     "Processes",
     {"20|108|4|postgres (1433)=sleeping, 30.5 MiB, 1 thread, parent 1, CPU time 00:11:11, "
      "started 2023-12-15 14:20:22"},
     {}},
    // File systems: each mount once, bind mounts named, identity and options.
    {"bind_mount_named_as_such",
     kServer,
     kSystemModuleName,
     "File systems",
     {"1|9|0|/var/backups/srv", "20|0|0|Device=/dev/mapper/vg0-srv",
      "20|0|0|Block device=dm-2 (253:2), LVM logical volume on md0", "20|0|0|File system=xfs",
      "20|0|0|UUID=4d3c2b1a-0f9e-4d8c-7b6a-5e4f3d2c1b0a", "20|0|0|Label=srv",
      "20|0|0|Bind mount of=/srv/backup",
      "20|0|0|Options=rw,relatime,attr2,inode64,logbufs=8,logbsize=32k,noquota",
      "20|0|0|Access=read and write"},
     {}},
    {"stacked_mounts_once_and_network_file_systems_not_asked",
     kLaptop,
     kSystemModuleName,
     "File systems",
     {"1|73|0|/mnt/my files", "20|0|0|Device=server:/export", "20|0|0|File system=nfs4",
      "20|0|0|Options=ro,relatime,vers=4.2,rsize=1048576,wsize=1048576,namlen=255,hard,proto="
      "tcp,timeo=600,retrans=2,sec=sys,clientaddr=192.168.178.23,local_lock=none,addr=192.168."
      "178.5",
      "20|0|0|Access=read only", "20|0|0|Size=not asked of network file systems", "1|9|0|/tmp",
      "20|0|0|Device=tmpfs", "20|0|0|File system=tmpfs",
      "20|0|0|Options=rw,nosuid,nodev,size=2097152k,inode64", "20|0|0|Access=read and write"},
     {}},
    // Network configuration: prefixes and broadcast, IPv6 routes, default routes, CIDR.
    {"addresses_with_prefixes_and_broadcast",
     kLaptop,
     kSystemModuleName,
     "Network configuration",
     {"1|23|0|Addresses", "20|0|12|wlp61s0 IPv4=192.168.178.23/24, broadcast 192.168.178.255",
      "20|0|12|wlp61s0 IPv6=2001:db8:1:0:c2d:3e4f:5a6b:7c8d/64 (global, temporary)",
      "20|0|12|wlp61s0 IPv6=2001:db8:1::23/64 (global)",
      "20|0|12|wlp61s0 IPv6=fe80::1c7a:4b3c:fe8d:9e0f/64 (link)"},
     {"20|0|12|lo "}},
    {"ipv4_and_ipv6_routes_in_cidr_with_default_routes",
     kLaptop,
     kSystemModuleName,
     "Network configuration",
     {"1|56|0|Routes", "20|0|8|Default route (IPv4)=via 192.168.178.1 on wlp61s0, metric 600",
      "20|0|8|192.168.178.0/24=direct on wlp61s0, metric 600",
      "20|0|8|2001:db8:1::/64=direct on wlp61s0, metric 600",
      "20|0|8|fe80::/64=direct on wlp61s0, metric 1024",
      "20|0|8|Default route (IPv6)=via fe80::1 on wlp61s0, metric 600"},
     {"20|0|8|ff00::", "20|0|8|::1/128"}},
    {"several_networks_on_a_server",
     kServer,
     kSystemModuleName,
     "Network configuration",
     {"1|23|0|Addresses", "20|0|12|docker0 IPv4=172.17.0.1/16, broadcast 172.17.255.255",
      "20|0|12|eno1 IPv4=10.20.30.40/24, broadcast 10.20.30.255",
      "20|0|12|eno1 IPv6=2001:db8:20::40/64 (global)",
      "20|0|12|eno1 IPv6=fe80::ae1f:6bff:fe12:3456/64 (link)", "1|56|0|Routes",
      "20|0|8|Default route (IPv4)=via 10.20.30.1 on eno1", "20|0|8|10.20.30.0/24=direct on eno1",
      "20|0|8|172.17.0.0/16=direct on docker0"},
     {}},
};

// Combines the module fixture with a TFact parameter, so each fact gets its own load, sink and
// TearDown checks.
class FactTest : public ModuleTest, public ::testing::WithParamInterface<TFact> {};

TEST_P(FactTest, ShowsOnTheRecordedTree) {
    const TFact& fact = GetParam();
    // The sysroot is Fixture()/<tree>. setenv copies the string, so it does not matter that the
    // temporary ends after the call.
    LoadModule(fact.Module, (Fixture() + "/" + fact.Tree).c_str());
    const std::vector<std::string> lines = Subs(fact.Root);
    // std::search finds the first place where all of Lines occur one after another with nothing
    // between them. Other lines before or after are allowed, unlike the exact comparison in
    // QuirkyTreesGiveSoundEntries.
    const auto at = std::search(lines.begin(), lines.end(), fact.Lines.begin(), fact.Lines.end());
    // The whole entry goes into the failure message, so a mismatch shows what the module actually
    // produced.
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    EXPECT_NE(at, lines.end()) << "the entry reads:\n" << all;
    // Every line of the entry is tested against every forbidden prefix, so a forbidden line fails
    // wherever it appears, not only near the expected run.
    for (const std::string& absent : fact.Absent)
        for (const std::string& line : lines)
            EXPECT_FALSE(line.starts_with(absent)) << line;
}

// Each fact becomes one test named after its Name, which uses only the characters gtest allows in
// names.
INSTANTIATE_TEST_SUITE_P(Trees, FactTest, ::testing::ValuesIn(kFacts),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every root entry of every tree says something, and nothing fails.
TEST_F(ModuleTest, EveryEntryOfEveryTreeSaysSomething) {
    // Both modules are loaded on all four trees within one test, eight loads in all, each unloaded
    // before the next LoadModule.
    for (const char* tree : {kLaptop, kServer, kVm, kContainer}) {
        for (const char* module : {kHardwareModuleName, kSystemModuleName}) {
            // Labels every failure inside this iteration with its tree and module.
            SCOPED_TRACE(std::string(tree) + " " + module);
            LoadModule(module, (Fixture() + "/" + tree).c_str());
            // At least 11 root entries per module; ASSERT leaves the test here instead of checking
            // a short list.
            ASSERT_GE(Roots_.size(), 11u);
            for (const auto& root : Roots_)
                EXPECT_FALSE(Subs(root.Name).empty()) << root.Name;
            // The handle is unloaded here because the next iteration's LoadModule overwrites
            // Handle_.
            EXPECT_EQ(UnloadInfoModule(Handle_, &Sink_), 0);
        }
    }
}

TEST_F(ModuleTest, DmiAndOperatingSystemTextOfTheFixture) {
    LoadModule(kHardwareModuleName, (Fixture() + "/" + kLaptop).c_str());
    // ReadModuleDmi fills these texts from the loaded module; the expected values are those
    // recorded in the laptop tree.
    TDmiTexts texts;
    ASSERT_TRUE(ReadModuleDmi(Handle_, texts));
    EXPECT_EQ(texts.SystemName, "LENOVO 20L7S02U00");
    EXPECT_EQ(texts.SerialNumber, "PF1ABCDE");
    EXPECT_EQ(texts.Mainboard, "LENOVO 20L7S02U00");
    EXPECT_EQ(UnloadInfoModule(Handle_, &Sink_), 0);

    // The hardware module was unloaded just before, so only one module is loaded at a time here.
    LoadModule(kSystemModuleName, (Fixture() + "/" + kLaptop).c_str());
    const auto osText = Export<TGetOSVersionString>("GetOSVersionString");
    ASSERT_NE(osText, nullptr);
    // The export writes into this buffer, which belongs to the caller; EXPECT_STREQ then reads it
    // as a C string.
    char buffer[260];
    osText(buffer);
    // The text joins the system's name and version, the architecture, and the kernel release of
    // the recorded tree, separated by commas.
    EXPECT_STREQ(buffer, "Debian GNU/Linux 12 (bookworm), x86_64, kernel 6.1.0-18-amd64");
}

TEST_F(ModuleTest, UnknownRootIndexIsAModuleErrorWithItsText) {
    LoadModule(kSystemModuleName, (Fixture() + "/" + kLaptop).c_str());
    // Roots_.size() is one past the last valid index, the smallest index that must be refused.
    EXPECT_TRUE(EnumModuleSubs(Handle_, static_cast<int32_t>(Roots_.size()), &Sink_).empty());
    ASSERT_EQ(Sink_.Errors.size(), 1u);
    // Exactly one message, carrying the module's own text with error number 11.
    EXPECT_EQ(Sink_.Errors[0], "There is no root entry with this number (error 11)");
    // Cleared because TearDown fails the test on any recorded message.
    Sink_.Errors.clear();
}

TEST_F(ModuleTest, HardwareModuleOnThisMachine) {
    // A null sysroot reads the running machine, so only the shape of the entries is checked, not
    // their values.
    LoadModule(kHardwareModuleName, nullptr);
    ASSERT_GE(Roots_.size(), 11u);
    const auto cpus = Subs("Processors");
    EXPECT_NE(std::find_if(cpus.begin(), cpus.end(),
                           [](const std::string& l) { return l.starts_with("1|11|0|CPU "); }),
              cpus.end());
    // cpus[1] must name the processor. 18 is the length of the prefix "10|11|0|Processor=" (8 + 10
    // characters), so the size check demands at least one character of name.
    EXPECT_TRUE(cpus.size() > 1 && cpus[1].starts_with("10|11|0|Processor=") &&
                cpus[1].size() > 18);
    // Every root entry says something, even where this machine has nothing of the kind.
    for (const auto& root : Roots_)
        EXPECT_FALSE(Subs(root.Name).empty()) << root.Name;
    TDmiTexts texts;
    // The DMI texts must be readable on the running machine too; their values are not checked.
    EXPECT_TRUE(ReadModuleDmi(Handle_, texts));
}

TEST_F(ModuleTest, SystemModuleOnThisMachine) {
    LoadModule(kSystemModuleName, nullptr);
    // Zero-initialised before uname fills it; the release field is what both checks below look
    // for.
    utsname uts{};
    ASSERT_EQ(::uname(&uts), 0);
    char buffer[260];
    Export<TGetOSVersionString>("GetOSVersionString")(buffer);
    // The OS text must contain "kernel " followed by the release uname reports, the same form as
    // in the fixture test.
    EXPECT_NE(std::string(buffer).find(std::string("kernel ") + uts.release), std::string::npos)
        << buffer;
    const auto os = Subs("Operating system");
    // The Operating system root must hold a Release line with exactly uname's release.
    EXPECT_NE(std::find(os.begin(), os.end(), std::string("10|0|0|Release=") + uts.release),
              os.end());
    // The live process list holds this test program.
    const auto processes = Subs("Processes");
    // Process lines have the form "name (pid)=...", so " (pid)=" finds this test's own process
    // without knowing its name.
    const std::string self = " (" + std::to_string(::getpid()) + ")=";
    EXPECT_NE(std::find_if(processes.begin(), processes.end(),
                           [&](const std::string& l) { return l.find(self) != std::string::npos; }),
              processes.end());
    // Repeats on the live machine the rule that every root entry gives at least one line.
    for (const auto& root : Roots_)
        EXPECT_FALSE(Subs(root.Name).empty()) << root.Name;
}

// Files only root may read: the entries say so instead of failing or staying silent. As root
// the enumeration runs in a child process that gave up its rights.
TEST_F(ModuleTest, UnreadableFilesSayRootRightsAreNeeded) {
    namespace fs = std::filesystem;
    // A private copy of the laptop tree's two DMI folders, named by process id.
    const fs::path root =
        fs::temp_directory_path() / ("ostero-sysroot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"sys/firmware/dmi/entries", "sys/class/dmi/id"}) {
        // Only the parents are created; the recursive fs::copy creates the final folder itself.
        fs::create_directories((root / folder).parent_path());
        fs::copy(Fixture() + "/" + kLaptop + "/" + folder, root / folder,
                 fs::copy_options::recursive);
    }
    fs::permissions(root, fs::perms::all, fs::perm_options::add); // reachable for any user
    // Root's files for the child without rights; for an ordinary user, files nobody may read.
    const fs::perms restricted = ::geteuid() == 0 ? fs::perms::owner_read : fs::perms::none;
    // Folders get full access so every path stays reachable, and files get the restricted mode.
    // Files copied as root are owned by root, so owner_read lets root read them but not the child
    // once it has changed user.
    for (auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : restricted);
    // These two files are readable again, so the manufacturer and BIOS vendor show real values
    // while the rest of the table does not.
    for (const char* file : {"sys/class/dmi/id/sys_vendor", "sys/class/dmi/id/bios_vendor"})
        fs::permissions(root / file, fs::perms::all, fs::perm_options::add);

    // Loaded before any fork, so the child inherits the loaded module and the enumerated roots.
    LoadModule(kHardwareModuleName, root.string().c_str());
    // Both indices are looked up in the parent, so the child only enumerates.
    const int memory = RootIndex("Memory");
    const int board = RootIndex("Mainboard and BIOS");
    std::vector<std::string> lines;
    // Collects the subs of the two roots whose files were restricted, Memory first.
    auto collect = [&](std::vector<std::string>& out) {
        for (int index : {memory, board}) {
            for (const auto& e : EnumModuleSubs(Handle_, index, &Sink_))
                out.push_back(Render(e));
        }
    };
    // Root is not stopped by permission bits, so as root the enumeration must run in a child
    // without root rights. An ordinary user reads in this process.
    if (::geteuid() == 0) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child closes the unused read end and drops the group before the user, because after
        // setuid it could no longer change its group. It reports through its exit status: 2 when
        // rights cannot be dropped, 3 on a short write. _exit skips atexit handlers and stdio
        // flushing inherited from the parent.
        if (child == 0) {
            ::close(pipeFds[0]);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            std::vector<std::string> out;
            collect(out);
            std::string text;
            for (const auto& line : out)
                text += line + "\n";
            // The whole text goes in one write; a partial write counts as failure rather than
            // being retried.
            const ssize_t written = ::write(pipeFds[1], text.data(), text.size());
            ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
        }
        ::close(pipeFds[1]);
        std::string text;
        char buffer[4096];
        // The parent closed its own write end, so read returns 0 once the child has exited. That
        // ends the loop with the child's complete text.
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit status 0 means the child dropped its rights and delivered every line.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Splits on '\n'. The child ended every line with one, so no partial line is left over.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
    } else {
        collect(lines);
    }
    // The copy is no longer needed once the lines are in memory.
    fs::remove_all(root);
    // Whole-line lookup: each expected line must appear exactly as rendered, anywhere in the two
    // roots.
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Unreadable files turn into lines saying root rights are needed, in place of the values,
    // while the two readable files still give their values.
    EXPECT_TRUE(has("20|16|1|Root rights are needed to read the memory module table"));
    EXPECT_TRUE(has("20|0|0|Manufacturer=LENOVO"));
    EXPECT_TRUE(has("20|0|0|Vendor=LENOVO"));
    EXPECT_TRUE(has("20|43|8|Serial number=Root rights are needed to read this"));
    EXPECT_TRUE(has("20|0|0|Product=Root rights are needed to read this"));
}

// Small trees named after the quirk they show, each read through one root entry.
TEST_F(ModuleTest, QuirkyTreesGiveSoundEntries) {
    // The recorded command line names 62 files; 17 whole ones fit, the "\xDF" of the 18th
    // would be cut in two.
    std::string cutLine = "20|0|12|convert (77) started by=1000: /usr/lib/im/convert";
    // Builds the expected process line: the prefix, then 17 names numbered 000 to 016, with an
    // extra zero for n below 10. So n = 3 gives e_003.jpg and n = 12 gives e_012.jpg.
    for (int n = 0; n < 17; ++n)
        cutLine += " /home/alice/Bilder/Urlaub/Stra\xDF" + std::string("e_0") +
                   (n < 10 ? "0" : "") + std::to_string(n) + ".jpg";
    // Three dots mark the place where the 18th name was cut.
    cutLine += " /home/alice/Bilder/Urlaub/Stra...";
    // One quirky tree: the module, the root, and the complete list of sub lines that root must
    // give.
    struct Case {
        const char* Tree;
        const char* Module;
        const char* Root;
        std::vector<std::string> Subs;
    };
    const Case cases[] = {
        {"arm_cpuinfo_no_newline",
         kHardwareModuleName,
         "Processors",
         // Without the kernel's topology and core ids each processor counts as a core.
         {"1|3|0|Summary", "10|11|0|Processor=ARMv7 Processor rev 4 (v7l)", "20|0|0|Sockets=1",
          "20|0|0|Cores=2", "20|0|0|Threads=2", "20|0|0|Cores per socket=2",
          "20|0|0|Threads per core=1",
          "20|0|0|Features=half thumb fastmult vfp edsp neon vfpv3 tls vfpv4 idiva idivt vfpd32 "
          "lpae evtstrm crc32",
          "20|0|0|Hardware=BCM2835", "20|43|8|Serial number=00000000a1b2c3d4", "1|11|0|CPU 0",
          "1|11|0|CPU 1"}},
        {"edid_damaged",
         kHardwareModuleName,
         "Displays",
         {"1|19|0|DP-1", "20|32|2|The display's identification (EDID) is damaged", "1|72|0|DP-2",
          "20|0|4|Status=connected", "20|20|0|The display sends no identification (EDID)"}},
        {"smbios_truncated",
         kHardwareModuleName,
         "Memory",
         {"1|12|0|Main memory", "20|0|0|Installed=16 MiB (memory modules)",
          "20|32|2|No memory information found (/proc/meminfo)", "1|4|0|Memory modules",
          "2|12|0|Module 1", "20|0|0|Size=16 MiB", "20|0|0|Type=DDR5"}},
        {"pci_without_ids",
         kHardwareModuleName,
         "PCI devices",
         {"1|24|0|Class 04", "2|19|0|Vendor 8086 Device 9D71", "20|0|0|Address=0000:00:1f.3",
          "20|0|0|Vendor ID=8086", "20|0|0|Device ID=9D71", "20|0|0|Revision=0x21",
          "20|19|2|Driver=none (the device is not in use)", "1|22|0|Bus tree", "2|22|0|Devices",
          "20|24|0|0000:00:1f.3=Vendor 8086 Device 9D71"}},
        // The configuration space as an ordinary user reads it: 64 bytes.
        {"pci_config_read_unprivileged",
         kHardwareModuleName,
         "PCI devices",
         {"1|23|0|Class 02", "2|23|0|Vendor 8086 Device 1533", "20|0|0|Address=0000:02:00.0",
          "20|0|0|Vendor ID=8086", "20|0|0|Device ID=1533", "20|0|0|Revision=0x03",
          "20|0|0|Driver=igb", "20|0|0|Capabilities=Root rights are needed to read this",
          "1|22|0|Bus tree", "2|22|0|Devices", "20|23|0|0000:02:00.0=Vendor 8086 Device 1533"}},
        {"process_ended",
         kSystemModuleName,
         "Processes",
         {"1|107|0|Processes", "20|108|4|sh (78)=running, 1 thread, parent 1, CPU time 00:00:00",
          "1|107|0|Summary", "20|0|4|Processes=1"}},
        // A command line longer than a line may be is cut before the character it would cut
        // in two, and says so.
        {"cmdline_long_multibyte",
         kSystemModuleName,
         "Processes",
         {"1|107|0|Processes",
          "20|108|4|convert (77)=running, 8 MiB, 1 thread, parent 1, CPU time 00:00:12", cutLine,
          "1|107|0|Summary", "20|0|4|Processes=1"}},
    };
    // Each case loads its own module on its own tree within this one test; SCOPED_TRACE names the
    // tree on any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tree);
        // The quirk trees sit under Fixture()/quirks, apart from the four recorded machines.
        LoadModule(c.Module, (Fixture() + "/quirks/" + c.Tree).c_str());
        // Whole vectors are compared, so every line, the order and the count must match; adding a
        // line to one of these entries changes its expectation.
        EXPECT_EQ(Subs(c.Root), c.Subs);
        // Each case unloads its module before the next is loaded, since Handle_ is overwritten.
        EXPECT_EQ(UnloadInfoModule(Handle_, &Sink_), 0);
    }
}

// A live entry is read afresh by every enumeration.
TEST_F(ModuleTest, LiveEntryIsReadAgain) {
    namespace fs = std::filesystem;
    // A sysroot holding only proc/1 of the laptop tree, so the process count starts at 1.
    const fs::path root = fs::temp_directory_path() / ("ostero-live-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "proc");
    fs::copy(Fixture() + "/" + kLaptop + "/proc/1", root / "proc/1", fs::copy_options::recursive);
    LoadModule(kSystemModuleName, root.string().c_str());
    // The Processes root must report Kind 2, the kind this test treats as live.
    EXPECT_EQ(Roots_[static_cast<size_t>(RootIndex("Processes"))].Kind, 2);
    EXPECT_EQ(Subs("Processes").back(), "20|0|4|Processes=1");
    // A second process folder appears after the first enumeration, with no reload of the module in
    // between.
    fs::copy(Fixture() + "/" + kLaptop + "/proc/4242", root / "proc/4242",
             fs::copy_options::recursive);
    // The summary line, which is last in the list, now counts both processes, which shows that the
    // entry was read again.
    EXPECT_EQ(Subs("Processes").back(), "20|0|4|Processes=2");
    fs::remove_all(root);
}

} // namespace
