/*
 * Decides whether the machine below the root folder is a virtual machine or a container, and names
 * the hypervisor and container manager. DetectVirtualization weighs the DMI texts against the
 * processor's hypervisor leaf (read only on the live x86 machine) and the clock source. Only when
 * neither names anything does it try /sys/hypervisor, the device tree and the clock source in
 * turn. Container marks are searched separately afterwards, and the first found wins.
 * kUnnamedHypervisor marks a hypervisor without a known name, which VirtualizationText shows as
 * plain "virtual machine".
 */
#include "Virtualization.h"

#include "ModuleKit.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace ostero::modules {

namespace {

constexpr const char* kUnnamedHypervisor = "unnamed hypervisor";

// DMI texts that name a hypervisor, by the start of the text (systemd's table).
const std::pair<const char*, const char*> kDmiVendors[] = {
    {"KVM", "KVM"},
    {"OpenStack", "KVM"},
    {"KubeVirt", "KVM"},
    {"Amazon EC2", "Amazon EC2"},
    {"QEMU", "QEMU"},
    {"VMware", "VMware"},
    {"VMW", "VMware"},
    {"innotek GmbH", "VirtualBox"},
    {"VirtualBox", "VirtualBox"},
    {"Xen", "Xen"},
    {"Bochs", "Bochs"},
    {"Parallels", "Parallels"},
    {"BHYVE", "bhyve"},
    {"Hyper-V", "Hyper-V"},
    {"Apple Virtualization", "Apple Virtualization"},
    {"Google Compute Engine", "Google Compute Engine"},
};

std::string FromDmi() {
    const std::string dmi = "/sys/class/dmi/id/";
    const std::string vendor = ReadValue(dmi + "sys_vendor");
    const std::string product = ReadValue(dmi + "product_name");
    // Hyper-V names itself only by the pair: Microsoft's own laptops share the vendor.
    if (vendor == "Microsoft Corporation" && product == "Virtual Machine")
        return "Hyper-V";
    // Files are tried in this order, and the first text beginning with a table entry decides, so
    // the product name outranks the vendors. An empty or unreadable file matches nothing.
    for (const char* file :
         {"product_name", "sys_vendor", "board_vendor", "bios_vendor", "product_version"}) {
        const std::string text = ReadValue(dmi + file);
        for (const auto& [start, name] : kDmiVendors)
            if (StartsWith(text, start))
                return name;
    }
    return {};
}

std::string FromCpuid() {
#if defined(__x86_64__) || defined(__i386__)
    // The instruction describes the processor this code runs on, not a machine below another root
    // folder.
    if (!ReadingLiveSystem())
        return {};
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // Bit 31 of ECX in leaf 1 is the hypervisor-present bit; without it there is no signature to
    // read.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & (1u << 31)) == 0)
        return {};
    // The hypervisor's signature in the leaf 0x40000000 (ebx, ecx, edx).
    __cpuid(0x40000000, eax, ebx, ecx, edx);
    // Twelve signature bytes plus a zero, so the array ends as a C string.
    char signature[13] = {};
    std::memcpy(signature, &ebx, 4);
    std::memcpy(signature + 4, &ecx, 4);
    std::memcpy(signature + 8, &edx, 4);
    static const std::pair<const char*, const char*> kSignatures[] = {
        {"KVMKVMKVM", "KVM"},           {"TCGTCGTCGTCG", "QEMU"},      {"XenVMMXenVMM", "Xen"},
        {"VMwareVMware", "VMware"},     {"Microsoft Hv", "Hyper-V"},   {"bhyve bhyve ", "bhyve"},
        {"VBoxVBoxVBox", "VirtualBox"}, {" lrpepyh  vr", "Parallels"}, {"ACRNACRNACRN", "ACRN"},
        {"QNXQVMBSQG", "QNX"},          {"SRESRESRESRE", "SRE"},       {"Linux KVM Hv", "KVM"},
    };
    // Each entry is compared only over its own length, so a shorter entry matches as a prefix. A
    // set hypervisor bit with no matching signature still yields the unnamed marker.
    for (const auto& [text, name] : kSignatures)
        if (std::strncmp(signature, text, std::strlen(text)) == 0)
            return name;
    return kUnnamedHypervisor;
#else
    return {};
#endif
}

std::string FromXen() {
    if (ReadValue("/sys/hypervisor/type") == "xen" || PathExists("/proc/xen")) {
        // The control domain runs on the hypervisor but is the machine's own system.
        if (ReadText("/proc/xen/capabilities", 4096).find("control_d") != std::string::npos)
            return {};
        return "Xen";
    }
    return {};
}

std::string FromDeviceTree() {
    const std::string compatible = ReadText("/proc/device-tree/hypervisor/compatible", 4096);
    // The file may hold several compatible strings; they are searched as one text, KVM's first.
    if (compatible.find("linux,kvm") != std::string::npos)
        return "KVM";
    if (compatible.find("xen") != std::string::npos)
        return "Xen";
    if (compatible.find("vmware") != std::string::npos)
        return "VMware";
    return {};
}

// The paravirtual clocks a hypervisor offers its guests.
std::string FromClockSource() {
    const std::string clocks =
        ReadValue("/sys/devices/system/clocksource/clocksource0/available_clocksource");
    // The first listed clock that names a hypervisor decides.
    for (const std::string& clock : SplitWords(clocks)) {
        if (clock == "kvm-clock")
            return "KVM";
        if (clock == "hyperv_clocksource_tsc_page" || clock == "hyperv_clocksource_msr")
            return "Hyper-V";
        if (clock == "xen")
            return "Xen";
    }
    return {};
}

bool HypervisorFlag() {
    for (const std::string& line : SplitLines(ReadText("/proc/cpuinfo", 1 << 20))) {
        // If a flags line had no ':', npos + 1 would wrap to 0 and the whole line would be split.
        if (StartsWith(line, "flags"))
            for (const std::string& flag : SplitWords(line.substr(line.find(':') + 1)))
                if (flag == "hypervisor")
                    return true;
    }
    return false;
}

std::string ContainerName(std::string id) {
    id = Trim(id);
    static const std::pair<const char*, const char*> kNames[] = {
        {"docker", "Docker"},
        {"podman", "Podman"},
        {"lxc", "LXC"},
        {"lxc-libvirt", "LXC (libvirt)"},
        {"systemd-nspawn", "systemd-nspawn"},
        {"rkt", "rkt"},
        {"wsl", "WSL"},
        {"proot", "proot"},
        {"pouch", "Pouch"},
        {"oci", "OCI"},
        {"openvz", "OpenVZ"},
        {"kubernetes", "Kubernetes"},
    };
    // Lookup is exact after trimming: "lxc-libvirt" gives "LXC (libvirt)", and an unknown id is
    // shown as it is.
    const char* name = NameOf(kNames, id);
    return name ? name : id;
}

void DetectContainer(TVirtualization& v) {
    // Checks run in this order and the first hit returns. /proc/vz together with /proc/bc is not
    // taken as a container.
    if (PathExists("/proc/vz") && !PathExists("/proc/bc")) {
        v.Container = "OpenVZ";
        v.ContainerSource = "/proc/vz";
        return;
    }
    const std::string release = ReadValue("/proc/sys/kernel/osrelease");
    if (release.find("Microsoft") != std::string::npos ||
        release.find("WSL") != std::string::npos) {
        v.Container = "WSL";
        v.ContainerSource = "kernel release";
        return;
    }
    for (const char* file : {"/run/host/container-manager", "/run/systemd/container"}) {
        const std::string id = ReadValue(file);
        if (!id.empty()) {
            v.Container = ContainerName(id);
            v.ContainerSource = file;
            return;
        }
    }
    // Readable for root only; the variables are separated by zero bytes.
    for (const std::string& entry : SplitFields(ReadText("/proc/1/environ", 65536), '\0')) {
        // Ten is the length of "container=", so an empty value is skipped and the search goes on.
        if (StartsWith(entry, "container=") && entry.size() > 10) {
            v.Container = ContainerName(entry.substr(10));
            v.ContainerSource = "environment of process 1";
            return;
        }
    }
    // The two marker files are checked last, only when no manager named itself.
    if (PathExists("/.dockerenv")) {
        v.Container = "Docker";
        v.ContainerSource = "/.dockerenv";
    } else if (PathExists("/run/.containerenv")) {
        v.Container = "Podman";
        v.ContainerSource = "/run/.containerenv";
    }
}

} // namespace

TVirtualization DetectVirtualization() {
    TVirtualization v;
    // The DMI texts name the product; the processor's leaf can name the accelerator below it
    // (QEMU with KVM), which is what an administrator asks for.
    const std::string dmi = FromDmi();
    const std::string cpuid = FromCpuid();
    const bool namedCpuid = !cpuid.empty() && cpuid != kUnnamedHypervisor;
    // Examples: DMI "QEMU" with no named signature and a kvm-clock gives KVM from "DMI and clock
    // source". DMI "QEMU" with signature "KVM" skips the DMI branch and gives KVM from CPUID. DMI
    // "VMware" wins whatever the signature says.
    if (dmi == "QEMU" && !namedCpuid && FromClockSource() == "KVM") {
        // QEMU's machine accelerated by KVM, as its guests' clock says.
        v.Machine = "KVM";
        v.MachineSource = "DMI and clock source";
    } else if (!dmi.empty() && !(dmi == "QEMU" && namedCpuid)) {
        v.Machine = dmi;
        v.MachineSource = "DMI";
    } else if (namedCpuid) {
        v.Machine = cpuid;
        v.MachineSource = "CPUID";
    } else {
        // This branch is reached only when DMI names nothing and the signature is absent or
        // unnamed; the first probe that finds a name stays.
        const std::pair<std::string (*)(), const char*> kSources[] = {
            {FromXen, "/sys/hypervisor"},
            {FromDeviceTree, "device tree"},
            {FromClockSource, "clock source"},
        };
        for (const auto& [probe, source] : kSources) {
            v.Machine = probe();
            if (!v.Machine.empty()) {
                v.MachineSource = source;
                break;
            }
        }
        // A non-empty cpuid here can only be the unnamed marker, so the source says CPUID;
        // otherwise the cpuinfo flag is asked.
        if (v.Machine.empty() && (!cpuid.empty() || HypervisorFlag())) {
            v.Machine = kUnnamedHypervisor;
            v.MachineSource = cpuid.empty() ? "processor flags" : "CPUID";
        }
    }
    // Runs whether or not a hypervisor was found, so both can be reported.
    DetectContainer(v);
    return v;
}

std::string VirtualizationText(const TVirtualization& v) {
    const std::string machine = v.Machine.empty()                 ? std::string()
                                : v.Machine == kUnnamedHypervisor ? "virtual machine"
                                                                  : v.Machine + " virtual machine";
    if (!v.Container.empty())
        return v.Container + " container" + (machine.empty() ? "" : " in a " + machine);
    return machine.empty() ? "none (physical machine)" : machine;
}

} // namespace ostero::modules
