// The network link test: every adapter that is switched on must see a link.

#include "HardwareTests.h"

#include "ModuleKit.h"
#include "support/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace ostero::dorvo {

namespace {

constexpr unsigned long kInterfaceUp = 0x1; // IFF_UP of the adapter's flags

struct TAdapter {
    std::string Name;
    bool Up = false;
    bool Link = false;
    std::string Speed;  // "1000 Mbit/s", empty when the driver does not say
    std::string Duplex; // "full", "half", empty
    std::string Address;
};

TAdapter ReadAdapter(const std::string& name) {
    const std::string folder = "/sys/class/net/" + name + "/";
    TAdapter adapter;
    adapter.Name = name;
    adapter.Up = (std::strtoul(modules::ReadValue(folder + "flags").c_str(), nullptr, 16) &
                  kInterfaceUp) != 0;
    // carrier cannot be read while the adapter is down.
    adapter.Link = modules::ReadValue(folder + "carrier") == "1";
    const long speed = std::strtol(modules::ReadValue(folder + "speed").c_str(), nullptr, 10);
    if (speed > 0)
        adapter.Speed = std::to_string(speed) + " Mbit/s";
    const std::string duplex = modules::ReadValue(folder + "duplex");
    if (duplex == "full" || duplex == "half")
        adapter.Duplex = duplex;
    adapter.Address = modules::ReadValue(folder + "address");
    return adapter;
}

std::string Describe(const TAdapter& adapter) {
    if (!adapter.Up)
        return "Not in use (switched off)";
    std::string text = adapter.Link ? "Link up" : "No link";
    if (adapter.Link && !adapter.Speed.empty())
        text += ", " + adapter.Speed;
    if (adapter.Link && !adapter.Duplex.empty())
        text += ", " + adapter.Duplex + " duplex";
    return text;
}

} // namespace

TTestOutcome NetworkLinkTest(const TTestContext& context) {
    TTestOutcome outcome;
    const std::vector<std::string> present = modules::ListFolder("/sys/class/net");
    std::vector<std::string> names = context.AllArguments("interface");
    const bool chosen = !names.empty();
    if (!chosen) {
        for (const std::string& name : present) {
            // The loopback adapter links this computer to itself only.
            if (name != "lo")
                names.push_back(name);
        }
    }
    size_t inUse = 0, linked = 0;
    for (const std::string& name : names) {
        const std::string shown = support::Utf8ToAnsi(name);
        if (std::find(present.begin(), present.end(), name) == present.end()) {
            outcome.Add(shown, "Not found", true);
            outcome.Fail("Network adapter '" + shown + "' not found");
            continue;
        }
        const TAdapter adapter = ReadAdapter(name);
        // An adapter named in the list file must be in use; others only when switched on.
        const bool fault = (adapter.Up || chosen) && !(adapter.Up && adapter.Link);
        outcome.Add(shown, Describe(adapter), fault);
        if (!adapter.Address.empty())
            outcome.Add(shown + " address", support::Utf8ToAnsi(adapter.Address));
        if (fault)
            outcome.Fail(adapter.Up ? "Network adapter '" + shown + "' has no link"
                                    : "Network adapter '" + shown + "' is switched off");
        inUse += adapter.Up;
        linked += adapter.Up && adapter.Link;
    }
    if (outcome.Passed && inUse == 0)
        outcome.Fail("No network adapter is in use");
    if (outcome.Passed)
        outcome.Summary =
            std::to_string(linked) + (linked == 1 ? " adapter" : " adapters") + " with link";
    return outcome;
}

} // namespace ostero::dorvo
