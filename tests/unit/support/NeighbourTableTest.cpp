// Reading a neighbour's MAC address from the kernel's ARP table (/proc/net/arp).

#include "support/platform/linux/PlatformLinux.h"

#include <gtest/gtest.h>

#include <string>

namespace ostero::platform {
namespace {

const std::string kTable =
    "IP address       HW type     Flags       HW address            Mask     Device\n"
    "10.0.0.7         0x1         0x0         00:00:00:00:00:00     *        eth0\n"
    "10.0.0.2         0x1         0x2         52:54:00:AB:cd:01     *        eth0\n"
    "10.0.0.3         0x1         0x6         02:00:00:00:00:03     *        eth1\n"
    "10.0.0.4         0x1         0x2         02:00:00:00:00:04     *        eth1\n"
    "10.0.0.4         0x1         0x2         02:00:00:00:00:44     *        eth0\n"
    "10.0.0.5         0x1         0x2         02-00-00-00-00-05     *        eth0\n"
    "10.0.0.6\n";

struct TArpCase {
    const char* Name;
    const char* Address;
    const char* Device;
    const char* Mac; // empty: none
};

std::string Text(const std::optional<TMacAddress>& mac) {
    if (!mac)
        return {};
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", (*mac)[0], (*mac)[1],
                  (*mac)[2], (*mac)[3], (*mac)[4], (*mac)[5]);
    return text;
}

class NeighbourTable : public ::testing::TestWithParam<TArpCase> {};

TEST_P(NeighbourTable, GivesTheAnsweredEntryOfTheAddressOnTheDevice) {
    EXPECT_EQ(Text(FindArpEntry(kTable, GetParam().Address, GetParam().Device)), GetParam().Mac);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, NeighbourTable,
    ::testing::Values(TArpCase{"Answered", "10.0.0.2", "eth0", "52:54:00:ab:cd:01"},
                      TArpCase{"AnyDevice", "10.0.0.2", "", "52:54:00:ab:cd:01"},
                      TArpCase{"Permanent", "10.0.0.3", "eth1", "02:00:00:00:00:03"},
                      TArpCase{"NotYetAnswered", "10.0.0.7", "eth0", ""},
                      TArpCase{"OtherDevice", "10.0.0.2", "eth1", ""},
                      TArpCase{"SameAddressOnTwoDevices", "10.0.0.4", "eth0", "02:00:00:00:00:44"},
                      TArpCase{"NotAColonAddress", "10.0.0.5", "eth0", ""},
                      TArpCase{"ShortLine", "10.0.0.6", "", ""},
                      TArpCase{"PrefixOfAnotherAddress", "10.0.0.", "", ""},
                      TArpCase{"TheHeaderIsNoEntry", "IP", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ostero::platform
