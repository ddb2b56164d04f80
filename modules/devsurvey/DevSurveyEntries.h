#pragma once
// The root entries of the hardware module that live in files of their own, and the helpers
// they share.

#include "ModuleIcons.h"
#include "ModuleKit.h"

#include <string>

namespace ostero::modules {

inline constexpr const char* kRootNeeded = "Root rights are needed to read this";

// A sysfs attribute as a property; unreadable for this user: says so; missing or empty: left
// out.
void SysProperty(TSubList& list, const std::string& name, const std::string& path,
                 int32_t flags = 0, uint16_t image = 0);
// "8086" for 0x8086.
std::string Hex4(uint64_t value);
// The PCI address in a device's real sysfs path ("0000:00:1f.6" for a network adapter whose
// device lies below it), empty when it is on no PCI bus.
std::string PciAddressOf(const std::string& devicePath);

void FillPci(TSubList& list);
void FillDisks(TSubList& list);
void FillNetwork(TSubList& list);
void FillBoardDevices(TSubList& list);

} // namespace ostero::modules
