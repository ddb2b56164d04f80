#pragma once
// One managed device as the system-information session and the power options see it, the
// pictures of the device tree, and what a selected device offers on the system information page.

#include <cstdint>
#include <string>

namespace ostero::devices {

// Categories of a device ("Category" in the device list).
enum TDeviceCategory : int32_t {
    dcClient = 0,
    dcServer = 1,
    dcPeriphery = 2,
};

// Pictures of the device tree: entries of the state image list.
constexpr int kImageThisComputer = 9;
constexpr int kImageClient = 10;
constexpr int kImageServer = 12;
constexpr int kImageGroup = 13;         // a group node, closed
constexpr int kImageGroupSelected = 14; // a group node while selected
constexpr int kImagePeriphery = 15;

// The picture of a device of `category` (any number not known as server or periphery is a
// client); `thisComputer`: the device is this computer, which a client shows as such.
int DeviceImage(int32_t category, bool thisComputer = false);

// The host of this computer's agent, as the session and the device list name it.
inline constexpr const char* kLocalHost = "127.0.0.1";

// The record a lookup fills (fields in this order). A host is empty when that source is not to
// be queried.
struct TRemoteClient {
    std::string AgentHost;
    std::string IamtHost;
    std::string IpmiHost;
    std::string SnmpHost;
    std::string RemoteDesktopHost;
    std::string SecondAddress;
    std::string MacAddress;
    std::string Name;
    std::string Description;
    std::string Group;
    int32_t Category = dcClient;
    std::string AgentPassword;
    bool WolEnabled = false;
    int32_t WolPort = -1; // -1: not set
    std::string ConfigCommand;
    std::string IamtUser;
    std::string IamtPassword;
    std::string IpmiUser;
    std::string IpmiPassword;

    bool operator==(const TRemoteClient&) const = default;
};

// This computer when the device list does not hold it: its agent at kLocalHost, nothing else.
TRemoteClient ThisComputerClient(const std::string& name, const std::string& description);

// What the device buttons of the system information page offer for a selected device.
struct TDeviceOffer {
    bool Connect = false;       // a source to query: agent, iAMT, IPMI or SNMP
    bool Configuration = false; // a configuration command
    bool RemoteDesktop = false; // a remote-desktop host and a client to reach it with
    bool PowerOptions = false;  // agent, Wake-on-LAN with a MAC address, iAMT or IPMI
};
TDeviceOffer OfferForDevice(const TRemoteClient& device, bool remoteDesktopClient);

} // namespace ostero::devices
