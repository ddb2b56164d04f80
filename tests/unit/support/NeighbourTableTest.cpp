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

// Mac is nullopt when no entry may be found. An empty Device accepts the row on any device.
struct TArpCase {
    const char* Name;
    const char* Address;
    const char* Device;
    std::optional<TMacAddress> Mac;
};

// gtest calls this to print a parameter, so a failure shows the case's name rather than the
// struct's bytes.
void PrintTo(const TArpCase& row, std::ostream* out) {
    *out << row.Name;
}

class NeighbourTable : public ::testing::TestWithParam<TArpCase> {};

TEST_P(NeighbourTable, GivesTheAnsweredEntryOfTheAddressOnTheDevice) {
    EXPECT_EQ(FindArpEntry(kTable, GetParam().Address, GetParam().Device), GetParam().Mac);
}

// The table spells this MAC with both "AB" and "cd", so hex digits must be read regardless of
// case.
constexpr TMacAddress kAnswered = {0x52, 0x54, 0x00, 0xAB, 0xCD, 0x01};

INSTANTIATE_TEST_SUITE_P(
    Platform, NeighbourTable,
    ::testing::Values(TArpCase{"Answered", "10.0.0.2", "eth0", kAnswered},
                      TArpCase{"AnyDevice", "10.0.0.2", "", kAnswered},
                      TArpCase{"Permanent", "10.0.0.3", "eth1", TMacAddress{2, 0, 0, 0, 0, 3}},
                      TArpCase{"NotYetAnswered", "10.0.0.7", "eth0", std::nullopt},
                      TArpCase{"OtherDevice", "10.0.0.2", "eth1", std::nullopt},
                      TArpCase{"SameAddressOnTwoDevices", "10.0.0.4", "eth0",
                               TMacAddress{2, 0, 0, 0, 0, 0x44}},
                      TArpCase{"NotAColonAddress", "10.0.0.5", "eth0", std::nullopt},
                      TArpCase{"ShortLine", "10.0.0.6", "", std::nullopt},
                      TArpCase{"PrefixOfAnotherAddress", "10.0.0.", "", std::nullopt},
                      TArpCase{"TheHeaderIsNoEntry", "IP", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ostero::platform
