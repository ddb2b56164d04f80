#pragma once
// A device list of a large site, written once per run into a folder of the temporary folder.

#include "devices/DeviceList.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace ostero::bench {

// A list of `devices` devices spread over `groups` groups, every field filled as a save fills it.
inline std::string WriteDeviceList(const std::string& name, int devices, int groups) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Taveric");
    const std::string path = (folder / "Taveric" / devices::kDeviceListFileName).string();
    // The file is written in one go, in the layout a save writes; 10,000 saves would only slow
    // the set-up.
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<DeviceList>\r\n";
    for (int i = 0; i < devices; ++i) {
        const std::string n = std::to_string(i);
        const auto leaf = [&](const char* element, const std::string& value) {
            text += "    <" + std::string(element) + ">" + value + "</" + element + ">\r\n";
        };
        text += "  <Device>\r\n";
        leaf("Name", "device-" + n);
        leaf("IPAddress", "10." + std::to_string(i / 65536 % 256) + "." +
                              std::to_string(i / 256 % 256) + "." + std::to_string(i % 256));
        leaf("MACAddress", "00-1a-2b-3c-4d-5e");
        leaf("IPAddress2", "");
        leaf("Description", "Rack " + std::to_string(i % 40) + ", room 2 & 3");
        leaf("Category", std::to_string(i % 3));
        leaf("Group", "Group " + std::to_string(i % groups));
        leaf("QueryVigant", "1");
        leaf("VigantPassword", "ced");
        leaf("QueryIAMT", "0");
        leaf("iAMTUser", "admin");
        leaf("iAMTPassword", "ced");
        leaf("QueryIPMI", i % 3 == 1 ? "1" : "0");
        leaf("IPMIUser", "admin");
        leaf("IPMIPassword", "ced");
        leaf("EnableRemoteDesktop", "1");
        leaf("EnableWOL", "1");
        leaf("WOLPort", "-1");
        leaf("QuerySNMP", "0");
        leaf("EnableConfig", "1");
        leaf("ConfigCommand", "http://10.0.0.1/");
        text += "  </Device>\r\n";
    }
    text += "</DeviceList>\r\n";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // Gone again when the program ends.
    static struct TCleanUp {
        std::filesystem::path Folder;
        ~TCleanUp() {
            std::error_code ignored;
            std::filesystem::remove_all(Folder, ignored);
        }
    } cleanUp;
    cleanUp.Folder = folder;
    return path;
}

} // namespace ostero::bench
