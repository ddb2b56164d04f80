/*
 * Maps a device category to its tree picture, builds this computer's record when the list lacks
 * it, and derives which page buttons a device enables from the hosts and settings its record
 * holds.
 */
#include "devices/RemoteClient.h"

namespace ostero::devices {

int DeviceImage(int32_t category, bool thisComputer) {
    switch (category) {
    case dcServer:
        return kImageServer;
    case dcPeriphery:
        return kImagePeriphery;
    default:
        // Category 0 and any unknown number land here, so only a client can show as this computer;
        // a server or periphery keeps its own picture.
        return thisComputer ? kImageThisComputer : kImageClient;
    }
}

TRemoteClient ThisComputerClient(const std::string& name, const std::string& description) {
    TRemoteClient client;
    client.AgentHost = kLocalHost;
    client.Name = name;
    client.Description = description;
    return client;
}

TDeviceOffer OfferForDevice(const TRemoteClient& device, bool remoteDesktopClient) {
    TDeviceOffer offer;
    offer.Connect = !device.AgentHost.empty() || !device.IamtHost.empty() ||
                    !device.IpmiHost.empty() || !device.SnmpHost.empty();
    offer.Configuration = !device.ConfigCommand.empty();
    offer.RemoteDesktop = !device.RemoteDesktopHost.empty() && remoteDesktopClient;
    // Wake-on-LAN counts only together with a MAC address; an enabled flag alone offers no power
    // options.
    offer.PowerOptions = !device.AgentHost.empty() ||
                         (device.WolEnabled && !device.MacAddress.empty()) ||
                         !device.IamtHost.empty() || !device.IpmiHost.empty();
    return offer;
}

} // namespace ostero::devices
