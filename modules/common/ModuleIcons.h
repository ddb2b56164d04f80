/*
 * Fixed icon numbers that modules and the agent give their records as ImageCode. Each value is a
 * position in the report's picture list, so changing one changes the picture shown for every entry
 * that uses it.
 */
#pragma once
// The icon numbers of the report's picture list that the modules and the agent give their
// entries, in one place.

#include <cstdint>

namespace ostero::modules {

// The numbers do not run in sequence: each must stay at its place in the picture list, so a new
// icon takes the number of its picture and not the next free one.
enum : uint16_t {
    icPciDevices = 2,
    icCpus = 3,
    icMemoryModules = 4,
    icMassStorage = 6,
    icCdrom = 7,
    icHarddisk = 9,
    icPciDevice = 10,
    icCpu = 11,
    icMemoryModule = 12,
    icChip = 13,
    icInfo = 16,
    icIdentError = 19,
    icIdentUnknown = 20,
    icBios = 21,
    icPciBridge = 22,
    icPciNetwork = 23,
    icPciMultimedia = 24,
    icPciDisplay = 25,
    icPciUsb = 26,
    icPciStorage = 27,
    icMainboard = 30,
    icFrequency = 31,
    icFailed = 32,
    icWireless = 35,
    icSerial = 43,
    icClock = 46,
    icUser = 50,
    icSoftware = 52,
    icApplication = 53,
    icDriver = 54,
    icOperatingSystem = 55,
    icSetting = 56,
    icUsbDevices = 57,
    icInputDevice = 60,
    icUsbDevice = 65,
    icTemperature = 66,
    icFan = 67,
    icSystem = 70,
    icDmi = 71,
    icMonitor = 72,
    icNetworkDrive = 73,
    icService = 79,
    icPower = 82,
    icRemovable = 85,
    icVoltage = 86,
    icBattery = 90,
    icProcesses = 107,
    icRunningProcess = 108,
    icStoppedProcess = 109,
};

} // namespace ostero::modules
