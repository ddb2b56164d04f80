#pragma once
// The out-of-band operations the session and the power options build on the remote-query
// library: reachability, root and sub lists of Intel AMT (iAMT), IPMI and SNMP, the power state
// with its texts, the power commands, and Wake-on-LAN. Every operation answers a query result
// code (0 = success, AgentChannel.h).
//
// The pings and WakeOnLan load the library themselves (and keep it loaded); the other
// operations answer kQueryNoLibrary while it is not loaded. A function missing from the library
// answers the system's error 127.

#include "sources/RemoteQueryLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostero::sources {

// A session-less sub list: the system's invalid-parameter error, as no session id is valid.
constexpr uint32_t kErrorNoSession = 87;

// The power state texts: the ACPI system power states as IPMI reports them, and the iAMT
// states. Empty for a state without a text (the label then stays as it was).
std::string PowerStateText(TOobProtocol protocol, int32_t state);
// iAMT: on in state 0 only. IPMI: on unless soft off, mechanical off or overridden off
// (5, 6, 7, 10, 33). SNMP devices have no power state.
bool PoweredOn(TOobProtocol protocol, int32_t state);
// The state in a power-state text ("Status=0", "SystemPowerState=<n>" lines); -1 unless
// "Status" is "0" and the state a number.
int32_t ParsePowerState(const std::string& text);
// Remote control command numbers.
enum TPowerCommand { pcReset, pcPowerUp, pcPowerDown, pcPowerCycle };
// The protocol's number for a command; -1 where the protocol has none (IPMI reset).
int32_t RemoteControlNumber(TOobProtocol protocol, TPowerCommand command);
// A MAC address as the library takes it: upper case, every "-" removed.
std::string WolMacText(const std::string& mac);

class TOutOfBand {
public:
    // `programFolder` (tests) replaces the running program's folder in the library search.
    explicit TOutOfBand(std::string programFolder = {}) : Library_(std::move(programFolder)) {}
    ~TOutOfBand() { Release(); }

    // 0 = reachable; kQueryNoLibrary when the library cannot be loaded; the protocol's failure
    // code when the host does not answer.
    uint32_t Ping(TOobProtocol protocol, const std::string& host);
    // Clears `lines` and stores the session id; fills the lines and answers 0 for a positive id;
    // the protocol's credentials code for -2 (iAMT, IPMI), its failure code for anything else.
    uint32_t RootInfos(TOobProtocol protocol, const std::string& host, const std::string& user,
                       const std::string& password, std::vector<std::string>& lines);
    // Needs the positive session id of a root list (else kErrorNoSession); 0 = the lines
    // replace `lines`; the protocol's failure code otherwise.
    uint32_t SubInfos(TOobProtocol protocol, int32_t rootIndex, const std::string& host,
                      const std::string& user, const std::string& password,
                      std::vector<std::string>& lines);
    // Gives the library the session back (iAMT, IPMI) and forgets its id.
    void ReleaseSession(TOobProtocol protocol);
    // Sets PowerState() to -1 and reads it again: 0 (the state may stay -1 when the library told
    // no status 0), the credentials code for rejected credentials, the failure code otherwise.
    uint32_t QueryPowerState(TOobProtocol protocol, const std::string& host,
                             const std::string& user, const std::string& password);
    int32_t PowerState() const { return PowerState_; }
    // A power command: 0, the credentials code, or the failure code.
    uint32_t RemoteControl(TOobProtocol protocol, const std::string& host, const std::string& user,
                           const std::string& password, int32_t command);
    // The magic packet for `mac` to `port` (negative: the library's default port).
    uint32_t WakeOnLan(const std::string& mac, int32_t port);
    // The text of a WakeOnLan result (empty for 0).
    std::string WolErrorText(uint32_t code);

    int32_t SessionId(TOobProtocol protocol) const { return SessionIds_[Slot(protocol)]; }
    bool Loaded() const { return Library_.Loaded(); }
    TRemoteQueryLibrary& Library() { return Library_; }
    // Releases the sessions and frees the library (the session's disconnect).
    void Release();

    // The names of the operations as the other parts of the system know them.
    uint32_t IamtPing(const std::string& host) { return Ping(TOobProtocol::IAmt, host); }
    uint32_t IpmiPing(const std::string& host) { return Ping(TOobProtocol::Ipmi, host); }
    uint32_t SnmpPing(const std::string& host) { return Ping(TOobProtocol::Snmp, host); }
    void IamtReleaseSession() { ReleaseSession(TOobProtocol::IAmt); }
    void IpmiReleaseSession() { ReleaseSession(TOobProtocol::Ipmi); }

private:
    static int Slot(TOobProtocol protocol) { return static_cast<int>(protocol); }

    TRemoteQueryLibrary Library_;
    int32_t SessionIds_[3] = {0, 0, 0};
    int32_t PowerState_ = -1;
};

// The protocol's result codes.
uint32_t OobFailedCode(TOobProtocol protocol);
uint32_t OobCredentialsCode(TOobProtocol protocol); // SNMP has none: its failure code

} // namespace ostero::sources
