/*
 * Keeps the device list as one XML file in the common application data folder: a DeviceList
 * element whose Device children carry named leaf values. Each TDeviceListStore method reads the
 * whole file into an XmlDocument and finds devices by name with letter case ignored. Helpers throw
 * TStoreError, and Guarded turns it into a failed TDeviceListResult at the end of each operation.
 * SaveDevice and RemoveDevice go through UpdateList, which takes the writers' lock, reads the file
 * again and writes only when the change asks for it. LoadDeviceTree builds the group tree and
 * hands a file whose bytes differ from the document's own text to NormaliseLayout. Passwords are
 * stored scrambled and unscrambled on reading.
 */
#include "devices/DeviceList.h"

#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/Translatable.h"
#include "support/XmlDocument.h"
#include "support/platform/FileReplace.h"
#include "support/platform/Platform.h"
#include "support/platform/SharedFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <unordered_map>

namespace ostero::devices {

using support::XmlDocument;
using support::XmlError;
using support::XmlNode;
using support::XmlNodeList;

namespace {

// Read and write for the owner and the group only. The same mode goes to saved lists, replaced
// lists and the writers' lock file.
constexpr unsigned kFileMode = 0660;
// A rewritten list is never left open to others, whatever an older version made of it.
constexpr unsigned kModeMask = 07770;
// How long a load waits for a writer before it leaves a file's layout as it is.
constexpr std::chrono::milliseconds kNormaliseLockTimeout{2000};

constexpr const char* kDeviceListElement = "DeviceList";
constexpr const char* kDeviceElement = "Device";

// Raised inside an operation, turned into its result at its end.
struct TStoreError {
    support::TUserMessage Message;
};

// Paths in messages are converted from UTF-8 to the ANSI text that the messages carry.
std::string ForMessage(const std::string& path) {
    return support::Utf8ToAnsi(path);
}

// Every read failure uses one message pattern with the path and a detail, and the function never
// returns, so switch cases that call it need no break.
[[noreturn]] void ThrowReadError(const std::string& path, const std::string& detail) {
    throw TStoreError{{OSTERO_TR_NOOP("Messages", "The device list '%s' cannot be read: %s"),
                       {ForMessage(path), detail}}};
}

[[noreturn]] void ThrowWriteError(const std::string& path, const std::string& detail) {
    throw TStoreError{{OSTERO_TR_NOOP("Messages", "The device list '%s' cannot be written: %s"),
                       {ForMessage(path), detail}}};
}

template <typename Operation> TDeviceListResult Guarded(Operation&& operation) {
    try {
        operation();
        return {};
    } catch (const TStoreError& error) {
        return {false, error.Message};
    }
}

// Blanks and control characters off both ends.
std::string Trim(std::string_view text) {
    // Every byte up to 0x20 counts as blank. The unsigned cast keeps bytes of 0x80 and above from
    // turning negative, so they are never trimmed.
    const auto outside = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && outside(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && outside(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The file read whole into `doc`; false when there is none. `bytes` gets the file's bytes.
bool ReadList(const std::string& path, XmlDocument& doc, std::string* bytes = nullptr) {
    // An empty path, which means no application data folder, reads as no file.
    if (path.empty())
        return false;
    std::string text;
    std::string error;
    // The size limit keeps an oversized file from being loaded. A missing file is not an error;
    // every other outcome except Ok throws.
    switch (platform::ReadWholeFile(path, kMaxDeviceListSize, text, error)) {
    case platform::TReadFileOutcome::Missing:
        return false;
    case platform::TReadFileOutcome::TooLarge:
        ThrowReadError(path, "larger than " + std::to_string(kMaxDeviceListSize) + " bytes");
    case platform::TReadFileOutcome::Failed:
        ThrowReadError(path, support::Utf8ToAnsi(error));
    case platform::TReadFileOutcome::Ok:
        break;
    }
    // A file that does not parse is reported as a read error with the parser's message.
    try {
        doc.LoadFromStream(text);
    } catch (const XmlError& fault) {
        ThrowReadError(path, fault.what());
    }
    // The bytes are handed back only for a file that parsed. Callers compare them with
    // doc.XmlText() to notice a different layout.
    if (bytes != nullptr)
        *bytes = std::move(text);
    return true;
}

// Only the root's DeviceList child is looked at; the result is null when the file has none.
XmlNode* FindDeviceList(const XmlDocument& doc) {
    return doc.Root().NodeByName(kDeviceListElement);
}

bool IsDevice(const XmlNode& node) {
    return support::AnsiSameText(node.Name(), kDeviceElement);
}

// The position of the first device named `name` (letter case ignored) in `list`; -1 for none.
int FindDevice(const XmlNode& list, std::string_view name) {
    // The index counts every child, devices or not, so callers can pass it straight to Item and
    // Remove on the same list.
    const XmlNodeList& children = list.Children();
    for (int i = 0; i < children.Count(); ++i) {
        const XmlNode& node = *children.Item(i);
        if (IsDevice(node) && support::AnsiSameText(node.Children().TextByName("Name"), name))
            return i;
    }
    return -1;
}

// Reads the numbers of one device, naming it in the message of a value that is not one.
class TDeviceReader {
public:
    // The path and the leaves are held by reference, so a reader must not outlive the device node
    // or the path string. Every caller builds one and uses it within a single scope.
    TDeviceReader(const std::string& path, const XmlNode& device)
        : Path_(path), Leaves_(device.Children()) {}

    std::string Text(const char* element) const { return Leaves_.TextByName(element); }
    // Stored passwords are scrambled; reading gives them back in plain text.
    std::string Password(const char* element) const {
        return support::UnscrambleText(Text(element));
    }
    // Absent or empty: `empty`.
    int32_t Integer(const char* element, int32_t empty) const {
        // An absent or empty element gives the caller's default, for example -1 for WOLPort. "9"
        // gives 9, and "x" throws through Number.
        const XmlNode* node = Leaves_.NodeByName(element);
        if (node == nullptr || node->Value().empty())
            return empty;
        return Number(*node, element);
    }
    // Absent: none. Any integer is read, true when its low byte is not zero.
    std::optional<bool> Boolean(const char* element) const {
        const XmlNode* node = Leaves_.NodeByName(element);
        if (node == nullptr)
            return std::nullopt;
        // Only the low byte decides: 256 reads as false, while 1 and 257 read as true. A present
        // but empty element goes to Number.
        return (Number(*node, element) & 0xFF) != 0;
    }
    bool Flag(const char* element) const { return Boolean(element).value_or(false); }

private:
    // A value that AsInteger cannot read becomes a TStoreError naming the element, the device's
    // Name and the text that was found.
    int32_t Number(const XmlNode& node, const char* element) const {
        try {
            return node.AsInteger();
        } catch (const XmlError&) {
            throw TStoreError{{OSTERO_TR_NOOP("Messages", "In the device list '%s', \"%s\" of the "
                                                          "device '%s' is not a number: '%s'"),
                               {ForMessage(Path_), element, Text("Name"), node.AsText()}}};
        }
    }

    const std::string& Path_;
    const XmlNodeList& Leaves_;
};

// Each service host is the device's IPAddress when the service's flag is set and empty otherwise,
// so a cleared flag leaves that service without a host. The config command is kept only when
// EnableConfig is set.
void FillClient(const TDeviceReader& device, TRemoteClient& client) {
    const std::string address = device.Text("IPAddress");
    const auto hostIf = [&](const char* element) {
        return device.Flag(element) ? address : std::string();
    };
    client.AgentHost = hostIf("QueryVigant");
    client.IamtHost = hostIf("QueryIAMT");
    client.IpmiHost = hostIf("QueryIPMI");
    client.SnmpHost = hostIf("QuerySNMP");
    client.RemoteDesktopHost = hostIf("EnableRemoteDesktop");
    client.SecondAddress = device.Text("IPAddress2");
    client.MacAddress = device.Text("MACAddress");
    client.Description = device.Text("Description");
    client.Group = device.Text("Group");
    // The category is taken as stored, whereas FillEntry maps unknown values to dcClient.
    client.Category = device.Integer("Category", dcClient);
    client.AgentPassword = device.Password("VigantPassword");
    client.WolEnabled = device.Flag("EnableWOL");
    client.WolPort = device.Integer("WOLPort", -1);
    client.ConfigCommand = device.Flag("EnableConfig") ? device.Text("ConfigCommand") : "";
    client.IamtUser = device.Text("iAMTUser");
    client.IamtPassword = device.Password("iAMTPassword");
    client.IpmiUser = device.Text("IPMIUser");
    client.IpmiPassword = device.Password("IPMIPassword");
}

// Text fields are always overwritten. The check boxes are changed only for elements that are
// present, so a missing flag keeps whatever entry already held.
void FillEntry(const TDeviceReader& device, TDeviceEntry& entry, int32_t& category) {
    entry.IPAddress = device.Text("IPAddress");
    entry.MACAddress = device.Text("MACAddress");
    entry.IPAddress2 = device.Text("IPAddress2");
    entry.Description = device.Text("Description");
    category = device.Integer("Category", dcClient);
    // Any value other than server or periphery shows as a client, while `category` hands back the
    // stored number. For example, a stored 7 gives entry.Category dcClient and category 7.
    entry.Category = category == dcServer || category == dcPeriphery ? category : dcClient;
    entry.Group = device.Text("Group");
    const auto box = [&](const char* element, bool& checked) {
        if (const std::optional<bool> stored = device.Boolean(element))
            checked = *stored;
    };
    box("QueryVigant", entry.QueryVigant);
    box("QueryIAMT", entry.QueryIAMT);
    box("QueryIPMI", entry.QueryIPMI);
    box("EnableRemoteDesktop", entry.EnableRemoteDesktop);
    box("EnableWOL", entry.EnableWOL);
    box("QuerySNMP", entry.QuerySNMP);
    box("EnableConfig", entry.EnableConfig);
    entry.VigantPassword = device.Password("VigantPassword");
    entry.IAMTUser = device.Text("iAMTUser");
    entry.IAMTPassword = device.Password("iAMTPassword");
    entry.IPMIUser = device.Text("IPMIUser");
    entry.IPMIPassword = device.Password("IPMIPassword");
    const int32_t port = device.Integer("WOLPort", -1);
    // -1 is the stored form of no port, so it shows as an empty field; 9 shows as "9".
    entry.WOLPort = port == -1 ? std::string() : std::to_string(port);
    entry.ConfigCommand = device.Text("ConfigCommand");
}

// The port field as stored: -1 when empty; nullopt when it is no port number.
std::optional<int32_t> PortNumber(std::string_view text) {
    // Examples: " 9 " gives 9, "" gives -1, and "70000", "-1" and "123456" give nullopt. Allowing
    // at most five digits keeps stoi from overflowing.
    const std::string port = Trim(text);
    if (port.empty())
        return -1;
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int32_t value = std::stoi(port);
    return value <= 65535 ? std::optional<int32_t>(value) : std::nullopt;
}

// Opens a new Device element at the end of the list, adds its leaves in a fixed order and closes
// it again. Passwords, the description, the group, the users and the command are trimmed; the
// addresses are written as given.
void AppendDevice(XmlNode& list, const TDeviceEntry& entry, const std::string& name, int32_t port) {
    XmlNode* device = list.Children().OpenElement(kDeviceElement);
    XmlNodeList& leaves = device->Children();
    const auto text = [&](const char* element, std::string_view value) {
        leaves.AddLeafElement(element)->SetAsText(value);
    };
    const auto flag = [&](const char* element, bool value) {
        leaves.AddLeafElement(element)->SetAsBoolean(value);
    };
    const auto password = [&](const char* element, std::string_view value) {
        text(element, support::ScrambleText(Trim(value)));
    };
    text("Name", name);
    text("IPAddress", entry.IPAddress);
    text("MACAddress", entry.MACAddress);
    text("IPAddress2", entry.IPAddress2);
    text("Description", Trim(entry.Description));
    leaves.AddLeafElement("Category")->SetAsInteger(entry.Category);
    text("Group", Trim(entry.Group));
    flag("QueryVigant", entry.QueryVigant);
    password("VigantPassword", entry.VigantPassword);
    flag("QueryIAMT", entry.QueryIAMT);
    text("iAMTUser", Trim(entry.IAMTUser));
    password("iAMTPassword", entry.IAMTPassword);
    flag("QueryIPMI", entry.QueryIPMI);
    text("IPMIUser", Trim(entry.IPMIUser));
    password("IPMIPassword", entry.IPMIPassword);
    flag("EnableRemoteDesktop", entry.EnableRemoteDesktop);
    flag("EnableWOL", entry.EnableWOL);
    // Here `port` is what PortNumber gave, with -1 for an empty field.
    leaves.AddLeafElement("WOLPort")->SetAsInteger(port);
    flag("QuerySNMP", entry.QuerySNMP);
    flag("EnableConfig", entry.EnableConfig);
    text("ConfigCommand", Trim(entry.ConfigCommand));
    // Closing the element brings the list's cursor back up, so further elements are added beside
    // this device.
    list.Children().CloseElement();
}

// An XmlError from saving becomes a write error with the path. The mode and the mask go to the
// save.
void WriteList(const std::string& path, XmlDocument& doc) {
    try {
        doc.SaveToFile(path, kFileMode, kModeMask);
    } catch (const XmlError& fault) {
        ThrowWriteError(path, support::Utf8ToAnsi(fault.what()));
    }
}

// Runs `change` on the list as it is now, under the writers' lock; `change` answers whether the
// file is to be written. The folder is made first when `create`.
template <typename Change> void UpdateList(const std::string& path, bool create, Change&& change) {
    // An empty path means the application data folder is unknown.
    if (path.empty())
        ThrowWriteError(path, "the folder for application data is unknown");
    std::string error;
    // The folder is everything before the path's last separator and is made for kDeviceListGroup.
    if (create && !platform::CreateSharedFolder(
                      std::string(path, 0, path.find_last_of(support::kPathSeparator)),
                      kDeviceListGroup, error))
        ThrowWriteError(path, support::Utf8ToAnsi(error));
    // The lock is taken before the read and held until return. A change therefore always applies
    // to the latest file, and writers that take the same lock cannot save between this read and
    // this write.
    platform::TUpdateLock lock;
    if (!lock.Take(path, kFileMode, platform::kUpdateLockTimeout, error))
        ThrowWriteError(path, support::Utf8ToAnsi(error));
    XmlDocument doc;
    // A missing file leaves doc empty, and `exists` tells `change` which case it is.
    const bool exists = ReadList(path, doc);
    if (change(doc, exists))
        WriteList(path, doc);
}

// Rewrites a list of another layout in the normal one. Under the lock, the file read again, so
// that no save made meanwhile is written over; a user who may not write the list, or a writer
// that does not finish, leaves it as it is.
void NormaliseLayout(const std::string& path) {
    platform::TUpdateLock lock;
    std::string error;
    // If the lock cannot be had within two seconds, or the user may not take it, the rewrite is
    // skipped.
    if (!lock.Take(path, kFileMode, kNormaliseLockTimeout, error))
        return;
    XmlDocument doc;
    std::string bytes;
    // A file that has gone or lacks a DeviceList element is left untouched.
    if (!ReadList(path, doc, &bytes) || FindDeviceList(doc) == nullptr)
        return;
    const std::string text = doc.XmlText();
    // The file is replaced only when its serialised text differs from the bytes on disk. A failure
    // to replace is not reported.
    if (text != bytes)
        platform::ReplaceFileContents(path, text, error, kFileMode, kModeMask);
}

// The checks of a save that need no file: the port and the name.
std::string SavedName(const TDeviceEntry& entry, int32_t& port) {
    // Examples: a WOLPort of "" gives port -1. A blank Name with a filled IPAddress saves the
    // device under its trimmed address.
    const std::optional<int32_t> number = PortNumber(entry.WOLPort);
    if (!number)
        throw TStoreError{
            {OSTERO_TR_NOOP("Messages",
                            "The Wake-on-LAN port '%s' is not a number from 0 to 65535"),
             {entry.WOLPort}}};
    port = *number;
    std::string name = Trim(entry.Name);
    if (name.empty())
        name = Trim(entry.IPAddress);
    if (name.empty())
        throw TStoreError{
            {OSTERO_TR_NOOP("Messages", "A device needs a name or an IP address"), {}}};
    return name;
}

// Two devices of one name could not be told apart: another device may not have the name.
void CheckNameFree(const XmlNode& list, const std::string& previousName, const std::string& name) {
    // The name is free when no device has it, or when the device that has it is the one found by
    // previousName. Renaming "Pc" to "PC" finds the same index for both names and passes. A new
    // device, which has an empty previousName, fails on any name already used.
    const int existing = FindDevice(list, name);
    if (existing >= 0 && (previousName.empty() || FindDevice(list, previousName) != existing))
        throw TStoreError{
            {OSTERO_TR_NOOP("Messages", "A device named '%s' is already in the list"), {name}}};
}

} // namespace

// Empty when the common application data folder is unknown. Reads then see no file, and saves fail
// with a write error.
std::string DeviceListPath() {
    std::string folder = support::GetSpecialFolder(platform::kFolderCommonAppData);
    if (folder.empty())
        return {};
    support::AddTrailingBackslash(folder);
    return folder + kDeviceListFolder + support::kPathSeparator + kDeviceListFileName;
}

// Groups come before devices. Within each kind, only ASCII letters are folded to upper case and
// bytes compare unsigned, so "b" sorts before "C" and a byte above 0x7F sorts after every ASCII
// one.
bool DeviceOrderLess(bool groupA, std::string_view textA, bool groupB, std::string_view textB) {
    if (groupA != groupB)
        return groupA;
    const auto fold = [](char c) {
        return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    };
    return std::lexicographical_compare(textA.begin(), textA.end(), textB.begin(), textB.end(),
                                        [&](char a, char b) { return fold(a) < fold(b); });
}

// stable_sort keeps entries that compare equal in their file order. Each level of children is then
// sorted the same way.
void SortDeviceTree(TDeviceTree& tree) {
    std::stable_sort(tree.begin(), tree.end(), [](const TDeviceNode& a, const TDeviceNode& b) {
        return DeviceOrderLess(a.IsGroup(), a.Text, b.IsGroup(), b.Text);
    });
    for (TDeviceNode& node : tree)
        SortDeviceTree(node.Children);
}

TDeviceListResult TDeviceListStore::LoadDeviceTree(const std::string& localName,
                                                   TDeviceTree& tree) const {
    tree.clear();
    // This stays true until a listed device matches localName. If none does, the computer is added
    // as a node of its own at the end.
    bool localPending = !localName.empty();
    TDeviceListResult result;
    const TDeviceListResult read = Guarded([&] {
        XmlDocument doc;
        std::string bytes;
        if (!ReadList(Path_, doc, &bytes))
            return;
        XmlNode* list = FindDeviceList(doc);
        if (list == nullptr)
            return;
        // Group nodes by name, letter case ignored.
        std::unordered_map<std::string, size_t> groups;
        const XmlNodeList& devices = list->Children();
        for (int i = 0; i < devices.Count(); ++i) {
            const XmlNode& device = *devices.Item(i);
            if (!IsDevice(device))
                continue;
            const TDeviceReader reader(Path_, device);
            std::string name = reader.Text("Name");
            // Devices without a name are not shown.
            if (name.empty())
                continue;
            int32_t category = dcClient;
            // A bad Category records only the first fault, and the device still shows with the
            // client image.
            try {
                category = reader.Integer("Category", dcClient);
            } catch (const TStoreError& error) {
                // The first fault is told; the device still shows.
                if (result.Ok)
                    result = {false, error.Message};
            }
            TDeviceNode node;
            node.Image = DeviceImage(category);
            // Only the first device that matches localName gets the this-computer image.
            if (localPending && support::AnsiSameText(name, localName)) {
                node.Image = DeviceImage(category, true);
                localPending = false;
            }
            node.SelectedImage = node.Image;
            node.Text = std::move(name);
            const std::string group = reader.Text("Group");
            if (group.empty()) {
                tree.push_back(std::move(node));
                continue;
            }
            // Groups are keyed by their upper-cased name, so "Lab" and "LAB" share one node that
            // keeps the first spelling as its text. The value is the group node's index in tree,
            // which stays valid because tree only grows at its end.
            auto [at, added] = groups.try_emplace(support::AnsiUpperCase(group), tree.size());
            if (added) {
                TDeviceNode groupNode;
                groupNode.Text = group;
                groupNode.Image = kImageGroup;
                groupNode.SelectedImage = kImageGroupSelected;
                tree.push_back(std::move(groupNode));
            }
            tree[at->second].Children.push_back(std::move(node));
        }
        // A list with faults is not rewritten.
        if (!result.Ok)
            return;
        // A read error inside NormaliseLayout escapes to Guarded and makes the load report that
        // error, although the tree is already complete.
        try {
            if (doc.XmlText() != bytes)
                NormaliseLayout(Path_);
        } catch (const XmlError&) {
            // Left as it is: the tree is what counts.
        }
    });
    // A read failure outranks a recorded Category fault.
    if (!read.Ok)
        result = read;
    if (localPending) {
        TDeviceNode local;
        local.Text = localName;
        local.Image = local.SelectedImage = kImageThisComputer;
        tree.push_back(std::move(local));
    }
    return result;
}

// The client comes from the listed device or, when the name matches localName, is a this-computer
// client; `found` says whether either applied. Changes go to a copy first, so a TStoreError from
// FillClient leaves client as it was.
TDeviceListResult TDeviceListStore::LookupDevice(const std::string& name,
                                                 const std::string& localName,
                                                 TRemoteClient& client, bool& found) const {
    found = false;
    return Guarded([&] {
        XmlDocument doc;
        const XmlNode* list = ReadList(Path_, doc) ? FindDeviceList(doc) : nullptr;
        const int index = list != nullptr ? FindDevice(*list, name) : -1;
        if (index >= 0) {
            TRemoteClient filled = client;
            FillClient(TDeviceReader(Path_, *list->Children().Item(index)), filled);
            // Name keeps the spelling that was asked for, not the stored one.
            filled.Name = name;
            client = std::move(filled);
            found = true;
        } else if (!localName.empty() && support::AnsiSameText(name, localName)) {
            client = ThisComputerClient(name, kThisComputerDescription);
            found = true;
        }
    });
}

// `groups` collects each distinct Group text in file order. Texts are compared with case kept,
// unlike the group nodes of LoadDeviceTree.
TDeviceListResult TDeviceListStore::ReadDevice(const std::string& name, TDeviceEntry& entry,
                                               int32_t& storedCategory, bool& found,
                                               std::vector<std::string>& groups) const {
    found = false;
    groups.clear();
    return Guarded([&] {
        XmlDocument doc;
        const XmlNode* list = ReadList(Path_, doc) ? FindDeviceList(doc) : nullptr;
        if (list == nullptr)
            return;
        const XmlNodeList& devices = list->Children();
        for (int i = 0; i < devices.Count(); ++i) {
            const XmlNode& device = *devices.Item(i);
            if (!IsDevice(device))
                continue;
            std::string group = device.Children().TextByName("Group");
            if (!group.empty() && std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(std::move(group));
        }
        // An empty name skips the lookup but still returns the groups, for a device not yet saved.
        const int index = name.empty() ? -1 : FindDevice(*list, name);
        if (index < 0)
            return;
        // The copy keeps entry unchanged when a number in the file cannot be read.
        TDeviceEntry filled = entry;
        int32_t category = dcClient;
        FillEntry(TDeviceReader(Path_, *devices.Item(index)), filled, category);
        entry = std::move(filled);
        storedCategory = category;
        found = true;
    });
}

// The save's checks run without the lock and without writing. A check that passes here can still
// fail in SaveDevice if the file changes in between.
TDeviceListResult TDeviceListStore::CheckDevice(const std::string& previousName,
                                                const TDeviceEntry& entry) const {
    return Guarded([&] {
        int32_t port = -1;
        const std::string name = SavedName(entry, port);
        XmlDocument doc;
        if (const XmlNode* list = ReadList(Path_, doc) ? FindDeviceList(doc) : nullptr)
            CheckNameFree(*list, previousName, name);
    });
}

TDeviceListResult TDeviceListStore::SaveDevice(const std::string& previousName,
                                               const TDeviceEntry& entry,
                                               std::string& savedName) const {
    return Guarded([&] {
        int32_t port = -1;
        const std::string name = SavedName(entry, port);
        // The folder is created when needed. The change always answers true, so every successful
        // save writes the file.
        UpdateList(Path_, true, [&](XmlDocument& doc, bool) {
            XmlNode* list = FindDeviceList(doc);
            if (list == nullptr) {
                // At the top level, also when the file left an element open.
                while (doc.Root().Cursor() != nullptr)
                    doc.Root().CloseElement();
                list = doc.Root().OpenElement(kDeviceListElement);
                doc.Root().CloseElement();
            }
            // The name is checked again under the lock, against the file as it is now.
            CheckNameFree(*list, previousName, name);
            // The old entry is removed and the new one appended, so an edited or renamed device
            // moves to the end of the list.
            if (!previousName.empty()) {
                if (const int index = FindDevice(*list, previousName); index >= 0)
                    list->Children().Remove(index);
            }
            AppendDevice(*list, entry, name, port);
            return true;
        });
        // When a check or a write throws, savedName stays as it was.
        savedName = name;
    });
}

// An empty name or a missing file counts as success with nothing done. Otherwise the file is
// rewritten only when the device is found.
TDeviceListResult TDeviceListStore::RemoveDevice(const std::string& name) const {
    if (name.empty())
        return {};
    std::error_code missing;
    // The error_code form of exists does not throw; an error reads as a missing file.
    if (!std::filesystem::exists(Path_, missing))
        return {};
    return Guarded([&] {
        // create is false, so removing a device never makes the folder.
        UpdateList(Path_, false, [&](XmlDocument& doc, bool exists) {
            XmlNode* list = exists ? FindDeviceList(doc) : nullptr;
            const int index = list != nullptr ? FindDevice(*list, name) : -1;
            if (index < 0)
                return false;
            list->Children().Remove(index);
            return true;
        });
    });
}

} // namespace ostero::devices
