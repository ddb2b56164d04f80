#pragma once
// Device list files written by hand, in the layout the device list store writes.

#include <string>
#include <utility>
#include <vector>

namespace ostero::testing {

inline const std::string kXmlHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";

// One <Device> element with the given leaves, in the order given.
inline std::string DeviceXml(const std::vector<std::pair<std::string, std::string>>& leaves) {
    std::string out = "  <Device>\r\n";
    for (const auto& [name, value] : leaves)
        out += "    <" + name + ">" + value + "</" + name + ">\r\n";
    return out + "  </Device>\r\n";
}

// A whole list of device elements (or other texts) below <DeviceList>.
inline std::string DeviceListXml(const std::vector<std::string>& devices) {
    std::string out = kXmlHeader + "<DeviceList>\r\n";
    for (const std::string& device : devices)
        out += device;
    return out + "</DeviceList>\r\n";
}

} // namespace ostero::testing
