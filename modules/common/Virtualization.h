#pragma once
// Whether this is a virtual machine or a container, and which hypervisor or container manager,
// from the places systemd-detect-virt looks at, read directly: the DMI texts, the processor's
// hypervisor leaf, /sys/hypervisor, the device tree, the clock sources, and for containers the
// marks their managers leave (/run/systemd/container, /.dockerenv, pid 1's environment, ...).

#include <string>

namespace ostero::modules {

struct TVirtualization {
    std::string Machine;       // "KVM", "VMware", "Hyper-V", ...; empty for a physical machine
    std::string MachineSource; // where it shows: "DMI", "CPUID", "clock source", ...
    std::string Container;     // "Docker", "LXC", "systemd-nspawn", "WSL", ...; empty for none
    std::string ContainerSource;
};

// The machine below the root folder; the processor's leaf only on the running machine.
TVirtualization DetectVirtualization();

// "KVM virtual machine", "Docker container", "Docker container in a KVM virtual machine",
// "none (physical machine)".
std::string VirtualizationText(const TVirtualization& v);

} // namespace ostero::modules
