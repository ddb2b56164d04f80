#pragma once
// The out-of-band protocols of the remote-query library, one client per protocol, each with
// the same operations: a presence test, the root list (which also proves the credentials), the
// lines of one root, the power state and the power commands. The exported functions of
// TavRem.cpp keep the sessions and the error texts around them.
//
// Results: 0 = done; kOobRejected = user name or password rejected; kOobFailed = anything else,
// with `error` telling what. Lines are Windows-1252, in the formats of OobSupport.h.

#include "OobSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostero::remote {

inline constexpr int32_t kOobRejected = -2;
inline constexpr int32_t kOobFailed = -1;

struct TOobTarget {
    std::string Host, User, Password;
};

class TOobClient {
public:
    virtual ~TOobClient() = default;
    // 0 when something answers as the protocol's peer at the host.
    virtual int32_t Ping(const std::string& host, std::string& error) = 0;
    // The root lines and the root numbers they stand for.
    virtual int32_t Roots(const TOobTarget& target, std::string& lines, std::vector<int>& roots,
                          std::string& error) = 0;
    // The sub lines of root number `root`.
    virtual int32_t Subs(const TOobTarget& target, int root, std::string& lines,
                         std::string& error) = 0;
    // "Status=0" and "SystemPowerState=<state>" lines (iAMT and IPMI).
    virtual int32_t PowerState(const TOobTarget& target, std::string& lines, std::string& error) {
        error = "This protocol has no power state.";
        return kOobFailed;
    }
    // A power command of the protocol's numbering (iAMT and IPMI).
    virtual int32_t Control(const TOobTarget& target, int32_t command, std::string& error) {
        error = "This protocol has no power commands.";
        return kOobFailed;
    }
};

TOobClient& IpmiClient();
TOobClient& SnmpClient();
TOobClient& AmtClient();

// Sends the magic packet for `mac` (12 hexadecimal digits) to the broadcast address of the
// settings, UDP port `port` (null: 9). 0 = sent; kOobFailed with `error` otherwise.
int32_t SendMagicPacket(const std::string& mac, const char16_t* port, std::string& error);

} // namespace ostero::remote
