#pragma once
// The device list: the managed devices with the settings needed to reach them, in the XML file
// "RemoteClients.XML" of the folder "Taveric" in the application data all users share. It fills
// the device tree, looks a device up for the session, and saves and removes the devices the
// properties dialog and the device pane edit.
//
// The file (XmlDocument, Windows-1252, declaration "iso-8859-1", two blanks of indentation):
//
//   <DeviceList>
//     <Device>
//       <Name>srv01</Name> <IPAddress>10.0.0.5</IPAddress> <MACAddress/> <IPAddress2/>
//       <Description/> <Category>1</Category> <Group>Lab</Group> <QueryVigant>1</QueryVigant>
//       <VigantPassword/> <QueryIAMT/> <iAMTUser/> <iAMTPassword/> <QueryIPMI/> <IPMIUser/>
//       <IPMIPassword/> <EnableRemoteDesktop/> <EnableWOL/> <WOLPort>-1</WOLPort>
//       <QuerySNMP/> <EnableConfig/> <ConfigCommand/>
//     </Device>
//   </DeviceList>
//
// - A save writes every leaf in that order. Booleans are "1" and "0", read as integers that are
//   true when their low byte is not zero; Category 0 client, 1 server, 2 periphery (absent or
//   empty: 0); WOLPort -1 when not set (absent or empty: -1). A value that is not a number is
//   an error that names the device, the element and the value.
// - Texts are stored escaped; passwords pass through ScrambleText (a keyless shift that only
//   hides them from a glance: the file and its folder are open to their owner and group only).
// - Device and group names compare without regard to letter case; element names exactly,
//   except "Device".
//
// Several viewers, of several users, may save at the same time: every change re-reads the file,
// changes it and replaces it whole under the writers' lock ("RemoteClients.XML.lock"), so no
// save is lost and a reader always sees one complete version. A failed save leaves the file as
// it was. The folder is made with mode 2770 (its group is the group "taveric" when that exists
// and this user may give it, and files made in it keep that group), the file with mode 0660.

#include "devices/RemoteClient.h"
#include "support/UserMessage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostero::devices {

inline constexpr const char* kDeviceListFolder = "Taveric";
inline constexpr const char* kDeviceListFileName = "RemoteClients.XML";
// The group whose members share the list in a common folder made by root.
inline constexpr const char* kDeviceListGroup = "taveric";
// Largest device list read: some 40,000 devices. Its tree in memory is a few times its size.
inline constexpr std::size_t kMaxDeviceListSize = std::size_t{32} << 20;
// The description of this computer when the list does not hold it.
inline constexpr const char* kThisComputerDescription = "This computer";

// <common application data>/Taveric/RemoteClients.XML; empty when that folder is unknown.
std::string DeviceListPath();

// A node of the device tree: a group (kImageGroup, selected kImageGroupSelected) holding its
// devices, or a device.
struct TDeviceNode {
    std::string Text;
    int Image = kImageClient;
    int SelectedImage = kImageClient;
    std::vector<TDeviceNode> Children;

    bool IsGroup() const { return Image == kImageGroup; }
};
using TDeviceTree = std::vector<TDeviceNode>; // the top level, in order

// The device order: a group before a device, otherwise the texts without regard to the case of
// ASCII letters (folded to upper case, then compared byte by byte).
bool DeviceOrderLess(bool groupA, std::string_view textA, bool groupB, std::string_view textB);
// Sorts every level of the tree by the device order; equal nodes keep their order.
void SortDeviceTree(TDeviceTree& tree);

// The fields of the properties dialog, as typed (SaveDevice trims what the file keeps trimmed).
struct TDeviceEntry {
    std::string Name;
    std::string IPAddress;
    std::string MACAddress;
    std::string IPAddress2;
    std::string Description;
    int32_t Category = dcClient;
    std::string Group; // empty: no group
    bool QueryVigant = true;
    std::string VigantPassword;
    bool QueryIAMT = false;
    std::string IAMTUser;
    std::string IAMTPassword;
    bool QueryIPMI = false;
    std::string IPMIUser;
    std::string IPMIPassword;
    bool EnableRemoteDesktop = true;
    bool EnableWOL = true;
    std::string WOLPort; // the port's text; empty: not set
    bool QuerySNMP = false;
    bool EnableConfig = false;
    std::string ConfigCommand;
};

// The outcome of a store operation; a failure carries the message for the user.
struct TDeviceListResult {
    bool Ok = true;
    support::TUserMessage Message;

    static TDeviceListResult Failure(std::string format, std::vector<std::string> args) {
        return {false, {std::move(format), std::move(args)}};
    }
};

class TDeviceListStore {
public:
    explicit TDeviceListStore(std::string path = DeviceListPath()) : Path_(std::move(path)) {}

    const std::string& Path() const { return Path_; }

    // Fills `tree` (cleared first) in file order: the devices with a name, below their group
    // nodes (one per group name), and this computer (`localName`) once: a client of that name
    // shows as this computer, and without one it is added at the end. A missing file, or one
    // without "DeviceList", gives this computer alone. A file in another layout is rewritten in
    // the normal one (under the lock, when this user may). A value that is not a number fails
    // the result, but the tree still holds every device (such a device shows as a client).
    TDeviceListResult LoadDeviceTree(const std::string& localName, TDeviceTree& tree) const;

    // Fills `client` from the device `name`, else for this computer (`localName`) with its
    // agent at kLocalHost; `found` is false (and `client` as it was) for any other name.
    TDeviceListResult LookupDevice(const std::string& name, const std::string& localName,
                                   TRemoteClient& client, bool& found) const;

    // What the properties dialog shows of the device `name`: `groups` gets every group name of
    // the list once (exact comparison, file order). When the device is listed (`found`), its
    // texts replace those of `entry`, its booleans those present in the file, and
    // `storedCategory` takes its category.
    TDeviceListResult ReadDevice(const std::string& name, TDeviceEntry& entry,
                                 int32_t& storedCategory, bool& found,
                                 std::vector<std::string>& groups) const;

    // Writes `entry` at the end of the list, in place of the device `previousName` (empty for a
    // new device). The name is the trimmed name field, else the first address; `savedName`
    // gets it. A port that is not a number from 0 to 65535, neither a name nor an address, or a
    // name another device of the list has, fails before anything is written.
    TDeviceListResult SaveDevice(const std::string& previousName, const TDeviceEntry& entry,
                                 std::string& savedName) const;

    // The checks of SaveDevice against the list as it is now, writing nothing: what the
    // properties dialog tells before it closes.
    TDeviceListResult CheckDevice(const std::string& previousName, const TDeviceEntry& entry) const;

    // Takes the device `name` out of the list; nothing for an empty name or a missing file.
    TDeviceListResult RemoveDevice(const std::string& name) const;

private:
    std::string Path_;
};

} // namespace ostero::devices
