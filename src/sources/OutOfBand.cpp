/*
 * Drives the remote-query library for out-of-band management over IAMT, IPMI and SNMP: ping, root
 * and sub lists, power state, remote power commands and Wake-on-LAN. Ping, WakeOnLan and
 * WolErrorText load the library themselves; the other calls need it loaded already. Each call
 * checks that the protocol's entry exists, then maps the library's integer answer to a query code.
 * Rejected credentials (-2) are told apart where a call can meet them. RootInfos stores one
 * session id per protocol, which SubInfos needs and ReleaseSession gives back. Release ends both
 * sessions and unloads the library.
 */
#include "sources/OutOfBand.h"

#include "sources/AgentChannel.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/Translatable.h"
#include "support/platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace ostero::sources {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos
               ? std::string()
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What the library answers for rejected credentials.
constexpr int32_t kLibraryRejected = -2;

// The library's entry of a protocol: "Get" "IPMI" "RootInfos" and the like.
std::string Entry(const char* prefix, TOobProtocol protocol, const char* suffix) {
    // Any value other than IAmt and Ipmi is named SNMP.
    const char* name = protocol == TOobProtocol::IAmt   ? "IAMT"
                       : protocol == TOobProtocol::Ipmi ? "IPMI"
                                                        : "SNMP";
    return std::string(prefix) + name + suffix;
}

} // namespace

uint32_t OobFailedCode(TOobProtocol protocol) {
    switch (protocol) {
    case TOobProtocol::IAmt:
        return kQueryIamtFailed;
    case TOobProtocol::Ipmi:
        return kQueryIpmiFailed;
    case TOobProtocol::Snmp:
        break;
    }
    // SNMP, and any value outside the enum, gets the SNMP failure code.
    return kQuerySnmpFailed;
}

uint32_t OobCredentialsCode(TOobProtocol protocol) {
    switch (protocol) {
    case TOobProtocol::IAmt:
        return kQueryIamtAuth;
    case TOobProtocol::Ipmi:
        return kQueryIpmiAuth;
    case TOobProtocol::Snmp:
        break;
    }
    // SNMP has no credentials code of its own and gets its failure code instead.
    return kQuerySnmpFailed;
}

std::string PowerStateText(TOobProtocol protocol, int32_t state) {
    // IAMT numbers its own power states. Every other protocol uses the S and G state list below,
    // and unknown numbers give an empty text.
    if (protocol == TOobProtocol::IAmt) {
        switch (state) {
        case 0:
            return OSTERO_TR_NOOP("Messages", "Power On");
        case 3:
            return OSTERO_TR_NOOP("Messages", "StandBy");
        case 4:
            return OSTERO_TR_NOOP("Messages", "Hibernate");
        case 5:
            return OSTERO_TR_NOOP("Messages", "Power Off");
        default:
            return {};
        }
    }
    switch (state) {
    case 0:
        return OSTERO_TR_NOOP("Messages", "S0: working");
    case 1:
        return OSTERO_TR_NOOP("Messages", "S1: clock stopped, context ok");
    case 2:
        return OSTERO_TR_NOOP("Messages", "S2: clock stopped, context lost");
    case 3:
        return OSTERO_TR_NOOP("Messages", "S3: suspend-to-RAM");
    case 4:
        return OSTERO_TR_NOOP("Messages", "S4: suspend-to-Disk");
    case 5:
        return OSTERO_TR_NOOP("Messages", "S5: soft off");
    case 6:
        return OSTERO_TR_NOOP("Messages", "S4/S5: soft off, either S4 or S5");
    case 7:
        return OSTERO_TR_NOOP("Messages", "G3: mechanical off");
    case 8:
        return OSTERO_TR_NOOP("Messages", "S1-S3: sleeping");
    case 9:
        return OSTERO_TR_NOOP("Messages", "S1-S4: sleeping");
    case 10:
        return OSTERO_TR_NOOP("Messages", "soft off by override");
    case 32:
        return OSTERO_TR_NOOP("Messages", "legacy on");
    case 33:
        return OSTERO_TR_NOOP("Messages", "legacy soft-off");
    default:
        return {};
    }
}

bool PoweredOn(TOobProtocol protocol, int32_t state) {
    switch (protocol) {
    case TOobProtocol::IAmt:
        // IAMT counts only state 0 as on. IPMI counts every state except 5, 6, 7, 10 and 33, so
        // sleeping and unknown states count as on, and SNMP is never on.
        return state == 0;
    case TOobProtocol::Ipmi:
        return state != 5 && state != 6 && state != 7 && state != 10 && state != 33;
    case TOobProtocol::Snmp:
        break;
    }
    return false;
}

int32_t ParsePowerState(const std::string& text) {
    std::string status;
    std::string state;
    // Lines without "=" are ignored. Names match regardless of case, and a later line of the same
    // name replaces an earlier one.
    for (const std::string& line : TRemoteQueryLibrary::SplitLines(text)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (support::AnsiSameText(name, "Status"))
            status = value;
        else if (support::AnsiSameText(name, "SystemPowerState"))
            state = value;
    }
    // Only a Status of "0" with a state of one to nine digits gives a number, and nine digits keep
    // stoi inside int. "Status=0" with " SystemPowerState = 5 " gives 5; a missing or non-zero
    // status gives -1.
    if (status != "0" || state.empty() || state.size() > 9 ||
        !std::all_of(state.begin(), state.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(state);
}

int32_t RemoteControlNumber(TOobProtocol protocol, TPowerCommand command) {
    if (protocol == TOobProtocol::IAmt) {
        static const int32_t numbers[] = {16, 17, 18, 19};
        // The command indexes a table of four. IAMT maps the four commands to 16 to 19. IPMI gives
        // -1 for the first command, and SNMP gives -1 for every command.
        return numbers[command];
    }
    static const int32_t numbers[] = {-1, 1, 0, 2};
    return protocol == TOobProtocol::Ipmi ? numbers[command] : -1;
}

std::string WolMacText(const std::string& mac) {
    std::string text;
    // Dashes are dropped and letters raised: "aa-bb-cc-dd-ee-ff" gives "AABBCCDDEEFF", while
    // colons stay.
    for (const char c : mac)
        if (c != '-')
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

uint32_t TOutOfBand::Ping(TOobProtocol protocol, const std::string& host) {
    // Loads the library when needed, unlike the session calls.
    if (!Library_.EnsureLoaded())
        return kQueryNoLibrary;
    if (!Library_.HasEntry(Entry("", protocol, "PingClient").c_str()))
        return platform::kErrorProcNotFound;
    const int32_t result = Library_.PingClient(protocol, host);
    // Only 0 counts as reached; no credentials case is told apart here.
    return result == 0 ? kQueryOk : OobFailedCode(protocol);
}

uint32_t TOutOfBand::RootInfos(TOobProtocol protocol, const std::string& host,
                               const std::string& user, const std::string& password,
                               std::vector<std::string>& lines) {
    lines.clear();
    if (!Library_.Loaded())
        return kQueryNoLibrary;
    // Asked first: any number the entry answers is a session id or a result of its own.
    if (!Library_.HasEntry(Entry("Get", protocol, "RootInfos").c_str()))
        return platform::kErrorProcNotFound;
    std::string text;
    const int32_t id = Library_.GetRootInfos(protocol, text, host, user, password);
    // Whatever its sign: a later sub list needs a positive one.
    SessionIds_[Slot(protocol)] = id;
    // Only a positive id brings lines, so otherwise lines stays cleared.
    if (id > 0) {
        lines = TRemoteQueryLibrary::SplitLines(text);
        return kQueryOk;
    }
    // -2 asks for credentials, while 0, -1 and other values fail with the protocol's failure code.
    return id == kLibraryRejected ? OobCredentialsCode(protocol) : OobFailedCode(protocol);
}

uint32_t TOutOfBand::SubInfos(TOobProtocol protocol, int32_t rootIndex, const std::string& host,
                              const std::string& user, const std::string& password,
                              std::vector<std::string>& lines) {
    if (!Library_.Loaded())
        return kQueryNoLibrary;
    const int32_t id = SessionIds_[Slot(protocol)];
    // Without a positive id from the last RootInfos there is no session to ask.
    if (id <= 0)
        return kErrorNoSession;
    if (!Library_.HasEntry(Entry("Get", protocol, "SubInfos").c_str()))
        return platform::kErrorProcNotFound;
    std::string text;
    const int32_t result =
        Library_.GetSubInfos(protocol, id, rootIndex, text, host, user, password);
    // lines is never cleared here, so on failure it keeps what the caller had. The sub list has no
    // separate credentials answer.
    if (result != 0)
        return OobFailedCode(protocol);
    lines = TRemoteQueryLibrary::SplitLines(text);
    return kQueryOk;
}

void TOutOfBand::ReleaseSession(TOobProtocol protocol) {
    int32_t& id = SessionIds_[Slot(protocol)];
    // The library is told only about a live session. The slot is zeroed in every case, so a later
    // SubInfos answers kErrorNoSession.
    if (Library_.Loaded() && id > 0)
        Library_.RemoveSession(protocol, id);
    id = 0;
}

uint32_t TOutOfBand::QueryPowerState(TOobProtocol protocol, const std::string& host,
                                     const std::string& user, const std::string& password) {
    // Reset first, so a failed query leaves -1. A successful one also leaves -1 when the text
    // carries no valid state.
    PowerState_ = -1;
    if (!Library_.Loaded())
        return kQueryNoLibrary;
    if (!Library_.HasEntry(Entry("", protocol, "GetPowerState").c_str()))
        return platform::kErrorProcNotFound;
    std::string text;
    const int32_t result = Library_.GetPowerState(protocol, text, host, user, password);
    // Rejected credentials are told apart, so that the user may be asked for them again.
    if (result == kLibraryRejected)
        return OobCredentialsCode(protocol);
    if (result != 0)
        return OobFailedCode(protocol);
    PowerState_ = ParsePowerState(text);
    return kQueryOk;
}

uint32_t TOutOfBand::RemoteControl(TOobProtocol protocol, const std::string& host,
                                   const std::string& user, const std::string& password,
                                   int32_t command) {
    if (!Library_.Loaded())
        return kQueryNoLibrary;
    if (!Library_.HasEntry(Entry("", protocol, "RemoteControlSystem").c_str()))
        return platform::kErrorProcNotFound;
    std::string text;
    const int32_t result =
        Library_.RemoteControlSystem(protocol, text, command, host, user, password);
    if (result == kLibraryRejected)
        return OobCredentialsCode(protocol);
    return result == 0 ? kQueryOk : OobFailedCode(protocol);
}

uint32_t TOutOfBand::WakeOnLan(const std::string& mac, int32_t port) {
    if (!Library_.EnsureLoaded())
        return kQueryNoLibrary;
    if (!Library_.HasEntry("WOLPingClient"))
        return platform::kErrorProcNotFound;
    // A negative port passes no port text at all.
    const std::string portText = std::to_string(port);
    const int32_t result = Library_.WolPingClient(WolMacText(mac), port >= 0 ? &portText : nullptr);
    // -1 is the library's own failure. Any other value is passed on as it is, and WolErrorText
    // reads such values as system error codes.
    if (result == -1)
        return kQueryWolFailed;
    return static_cast<uint32_t>(result);
}

std::string TOutOfBand::WolErrorText(uint32_t code) {
    // kQueryOk has no text.
    if (code == kQueryOk)
        return {};
    // When the library was not loaded, it is loaded only for this text.
    const bool own = !Library_.Loaded();
    if (own && !Library_.EnsureLoaded())
        return "Unknown Error, code " + std::to_string(code) +
               ". Cannot interprete errorcode, DLL is not loaded";
    std::string text;
    if (code == kQueryWolFailed)
        text = Library_.HasEntry("WOLErrorMessage")
                   ? Library_.WolErrorMessage()
                   : "Unknown WOL Error. Cannot interprete errorcode, function not found";
    else
        text = support::SystemErrorText(static_cast<int>(code));
    // Loaded for this text only: given back (a connection of the session's stays as it is).
    if (own)
        Library_.Unload();
    return text;
}

void TOutOfBand::Release() {
    ReleaseSession(TOobProtocol::IAmt);
    ReleaseSession(TOobProtocol::Ipmi);
    // SNMP's slot is only zeroed, and the library is not asked to remove an SNMP session.
    SessionIds_[Slot(TOobProtocol::Snmp)] = 0;
    // Unloaded last, after the sessions were released through it.
    Library_.Unload();
}

} // namespace ostero::sources
