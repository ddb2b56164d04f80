/*
 * Carries out the power options dialog's work for one device, held as its own copy. QueryState
 * learns whether the device runs from the agent session, else the iAMT controller, else the IPMI
 * controller, and sets the buttons from that. Each button handler then sends one command, turning
 * its own button off and publishing the buttons to the view before and after. A controller query
 * tries the controller's host, then the second address, and keeps whichever answered. Missing or
 * rejected credentials are asked for until the user gives up. Agent commands use the session's
 * channel when one runs, else a connection of their own.
 */
#include "session/PowerOptions.h"

#include "sources/AgentChannel.h"
#include "sources/AgentCommands.h"
#include "sources/AgentPower.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/Translatable.h"

namespace ostero::session {

using sources::TOobProtocol;

namespace {

// The password dialog's message line, a caption the view shows translated.
constexpr const char* kInvalidCredentials =
    OSTERO_TR_NOOP("Captions", "Username or password is invalid...");

// Keeps the channel's remote library while the dialog's own connection is in use.
class TChannelLibrary {
public:
    // Remembers the shared channel's current library before installing `library`; the destructor
    // puts it back, so the swap lasts only for this object's lifetime, even when the command
    // returns early.
    explicit TChannelLibrary(sources::TRemoteQueryLibrary* library)
        : Previous_(sources::QueryChannel().RemoteLibrary()) {
        sources::QueryChannel().SetRemoteLibrary(library);
    }
    ~TChannelLibrary() { sources::QueryChannel().SetRemoteLibrary(Previous_); }

private:
    sources::TRemoteQueryLibrary* Previous_;
};

} // namespace

// ProgramFolder_ copies `programFolder` before Oob_ takes it by move. This relies on
// ProgramFolder_ being declared before Oob_: reordering those members would hand ProgramFolder_ a
// moved-from string.
TPowerOptions::TPowerOptions(devices::TRemoteClient device, int32_t port, int timeoutMs,
                             TConnectionMode connected, std::string programFolder,
                             TPowerOptionsView& view)
    : Device_(std::move(device)), Port_(port), TimeoutMs_(timeoutMs), Connected_(connected),
      ProgramFolder_(programFolder), View_(view), Oob_(std::move(programFolder)) {}

// The connect status names the device by its name, or by the agent host when the name is empty.
std::string TPowerOptions::DeviceText() const {
    return Device_.Name.empty() ? Device_.AgentHost : Device_.Name;
}

// Edits the protocol's user and password in Device_ in place, so later queries and commands use
// what was typed. Any protocol other than IAmt edits the IPMI fields. True only when the dialog
// returns 1.
bool TPowerOptions::AskCredentials(TOobProtocol protocol, const std::string& message) {
    const bool iamt = protocol == TOobProtocol::IAmt;
    return View_.PasswordDialog(message, iamt ? &Device_.IamtUser : &Device_.IpmiUser,
                                iamt ? Device_.IamtPassword : Device_.IpmiPassword) == 1;
}

// The host shown is the one in use, which may be the second address after a fallback; any protocol
// other than IAmt gets the IPMI text.
void TPowerOptions::OobError(TOobProtocol protocol, uint32_t code) {
    const bool iamt = protocol == TOobProtocol::IAmt;
    View_.Error({iamt ? OSTERO_TR_NOOP("Messages", "Error in iAMT query to remote host '%s'. %s")
                      : OSTERO_TR_NOOP("Messages", "Error in IPMI query to remote host '%s'. %s"),
                 {iamt ? Device_.IamtHost : Device_.IpmiHost,
                  sources::QueryErrorText(code, ProgramFolder_)}});
}

// The state stays "Unknown" when no session runs and no controller host is set, or when the
// controller query stops early. The query's result is not checked: on failure PoweredOn_ stays
// false.
void TPowerOptions::QueryState() {
    View_.WaitCursor(true);
    View_.SetPowerState(OSTERO_TR_NOOP("Messages", "Unknown"));
    // A running session proves the device is on, so no controller is asked and no out-of-band
    // group is shown.
    if (Connected_ != TConnectionMode::None) {
        // The session speaks with the device's agent: it runs.
        View_.SetPowerState(OSTERO_TR_NOOP("Messages", "Power On"));
        PoweredOn_ = true;
    } else if (!Device_.IamtHost.empty()) {
        View_.ShowGroup(TPowerGroup::Iamt);
        QueryControllerState(TOobProtocol::IAmt);
    } else if (!Device_.IpmiHost.empty()) {
        View_.ShowGroup(TPowerGroup::Ipmi);
        QueryControllerState(TOobProtocol::Ipmi);
    }
    // Computed after the state query, so a device found running gets no Wake-on-LAN button.
    // Example: WolEnabled with a MAC address, but iAMT reports on, leaves it off.
    Buttons_.WakeOnLan = Device_.WolEnabled && !Device_.MacAddress.empty() && !PoweredOn_;
    // The agent buttons depend only on an agent host being set, not on a session or on the agent
    // answering.
    Buttons_.AgentGroup = Buttons_.Restart = Buttons_.Shutdown = !Device_.AgentHost.empty();
    Buttons_.Cancel = true;
    Publish();
    View_.SetStatus({});
    View_.WaitCursor(false);
}

bool TPowerOptions::QueryControllerState(TOobProtocol protocol) {
    const bool iamt = protocol == TOobProtocol::IAmt;
    std::string& host = iamt ? Device_.IamtHost : Device_.IpmiHost;
    View_.SetStatus({iamt ? OSTERO_TR_NOOP("Messages", "Scanning iAMT information")
                          : OSTERO_TR_NOOP("Messages", "Scanning IPMI information"),
                     {}});
    // The ping goes to the controller's own host first; the second address is tried only when that
    // failed and a second address exists.
    uint32_t reached = Oob_.Ping(protocol, host);
    if (reached != sources::kQueryOk && !Device_.SecondAddress.empty()) {
        reached = Oob_.Ping(protocol, Device_.SecondAddress);
        // The commands go where the controller answered.
        if (reached == sources::kQueryOk)
            host = Device_.SecondAddress;
    }
    if (reached != sources::kQueryOk) {
        // Neither address answered: the controller host is emptied in the device copy and no state
        // is read.
        host.clear();
        return false;
    }
    const std::string& password = iamt ? Device_.IamtPassword : Device_.IpmiPassword;
    // Credentials are asked for up front only when no password is stored; giving up ends the query
    // with the state still "Unknown".
    if (password.empty() && !AskCredentials(protocol, {}))
        return false;
    for (;;) {
        const uint32_t result =
            Oob_.QueryPowerState(protocol, host, iamt ? Device_.IamtUser : Device_.IpmiUser,
                                 iamt ? Device_.IamtPassword : Device_.IpmiPassword);
        // A credentials failure asks again with the "invalid" caption and retries; cancelling ends
        // the query without an error box. Any other failure is shown once.
        if (result == sources::OobCredentialsCode(protocol)) {
            if (AskCredentials(protocol, kInvalidCredentials))
                continue;
            return false;
        }
        if (result != sources::kQueryOk) {
            OobError(protocol, result);
            return false;
        }
        break;
    }
    const int32_t state = Oob_.PowerState();
    // A negative state counts as off without consulting PoweredOn. An empty state text keeps
    // "Unknown".
    PoweredOn_ = state >= 0 && sources::PoweredOn(protocol, state);
    if (const std::string text = sources::PowerStateText(protocol, state); !text.empty())
        View_.SetPowerState(text);
    // Reset and cycle are offered only when the device is on. The power button is always offered:
    // PoweredOn_ decides whether it powers down or up.
    if (iamt) {
        Buttons_.IamtReset = Buttons_.IamtCycle = PoweredOn_;
        Buttons_.IamtPower = true;
    } else {
        Buttons_.IpmiCycle = PoweredOn_;
        Buttons_.IpmiPower = true;
    }
    Buttons_.PowerOff = PoweredOn_;
    return true;
}

bool TPowerOptions::ButtonWOLClick() {
    // The button is off while the packet goes out. It is offered again on both outcomes, and the
    // status is cleared on both.
    Buttons_.WakeOnLan = false;
    Publish();
    View_.WaitCursor(true);
    View_.SetStatus({OSTERO_TR_NOOP("Messages", "Sending command..."), {}});
    const uint32_t result = Oob_.WakeOnLan(Device_.MacAddress, Device_.WolPort);
    if (result != sources::kQueryOk) {
        View_.Error({"%s", {Oob_.WolErrorText(result)}});
    } else {
        View_.SetStatus({});
        View_.Information(
            {OSTERO_TR_NOOP("Messages", "Wake up command was sent to host '%s'"), {Device_.Name}});
    }
    View_.SetStatus({});
    Buttons_.WakeOnLan = true;
    Publish();
    View_.WaitCursor(false);
    return result == sources::kQueryOk;
}

void TPowerOptions::AgentError(uint32_t code, const std::string& answer) {
    // kQueryHostMessage means the host answered with its own text, which is shown as it came;
    // other codes are turned into text by QueryErrorText.
    if (code == sources::kQueryHostMessage)
        View_.Error({OSTERO_TR_NOOP("Messages", "Errormessage from remote host '%s' received: %s"),
                     {Device_.Name, answer}});
    else
        View_.Error({OSTERO_TR_NOOP("Messages", "Error in query to remote host '%s'. %s"),
                     {Device_.Name, sources::QueryErrorText(code, ProgramFolder_)}});
}

bool TPowerOptions::ConnectAgent(sources::TRemoteQueryLibrary& library) {
    View_.SetStatus({OSTERO_TR_NOOP("Messages", "Connecting host %s..."), {DeviceText()}});
    // RemoteConnect returns 0 on success; a non-zero result is shown as the error code. A second
    // address that connects becomes the agent host.
    int32_t result = library.RemoteConnect(Device_.AgentHost, Port_, 0);
    if (result != 0 && !Device_.SecondAddress.empty()) {
        result = library.RemoteConnect(Device_.SecondAddress, Port_, 0);
        if (result == 0)
            Device_.AgentHost = Device_.SecondAddress;
    }
    if (result != 0) {
        AgentError(static_cast<uint32_t>(result), {});
        return false;
    }
    for (;;) {
        std::string answer;
        const uint32_t sent = sources::SourceQueryLocked(
            sources::FormatAuthenticate(support::ScrambleText(Device_.AgentPassword)), TimeoutMs_,
            false, answer);
        if (sent != sources::kQueryOk) {
            AgentError(sent, answer);
            return false;
        }
        // Any answer other than "OK" (case ignored) counts as a refused password.
        if (support::AnsiSameText(answer, "OK"))
            return true;
        // A first ask with no stored password shows no message; a rejected stored password shows
        // "Password is invalid...". Cancelling returns false without an error box.
        const std::string message =
            Device_.AgentPassword.empty()
                ? std::string()
                : std::string(OSTERO_TR_NOOP("Captions", "Password is invalid..."));
        if (View_.PasswordDialog(message, nullptr, Device_.AgentPassword) != 1)
            return false;
    }
}

bool TPowerOptions::AgentCommand(bool restart) {
    bool& button = restart ? Buttons_.Restart : Buttons_.Shutdown;
    button = false;
    Publish();
    View_.WaitCursor(true);
    uint32_t result = sources::kQueryOk;
    std::string answer;
    bool sent = false;
    // On the local agent path the agent refuses the command unless it comes from root, and its
    // refusal arrives as an error answer.
    if (Connected_ == TConnectionMode::LocalAgent) {
        // This computer: the agent takes the command from root only, and says so otherwise.
        View_.SetStatus({OSTERO_TR_NOOP("Messages", "Sending command..."), {}});
        result = sources::LocalAgentPowerCommand(restart, TimeoutMs_, answer);
        sent = true;
    } else if (Connected_ == TConnectionMode::RemoteHost) {
        // The session's own connection, authenticated already.
        View_.SetStatus({OSTERO_TR_NOOP("Messages", "Sending command..."), {}});
        result = sources::SourceQueryLocked(restart ? sources::FormatReboot()
                                                    : sources::FormatShutdown(),
                                            TimeoutMs_, false, answer);
        sent = true;
    } else {
        // The library is declared before `channel`, so `channel` is destroyed first and restores
        // the previous library while this one still exists.
        sources::TRemoteQueryLibrary library(ProgramFolder_);
        const TChannelLibrary channel(&library);
        // When connecting or authenticating fails, `sent` stays false: ConnectAgent has already
        // shown its error, or the user cancelled, so no second error is shown.
        if (ConnectAgent(library)) {
            View_.SetStatus({OSTERO_TR_NOOP("Messages", "Sending command..."), {}});
            result = sources::SourceQueryLocked(restart ? sources::FormatReboot()
                                                        : sources::FormatShutdown(),
                                                TimeoutMs_, false, answer);
            sent = true;
        }
        // Runs whether or not the connect succeeded.
        library.RemoteDisconnect();
    }
    if (sent && result != sources::kQueryOk)
        AgentError(result, answer);
    View_.SetStatus({});
    button = true;
    Publish();
    View_.WaitCursor(false);
    return sent && result == sources::kQueryOk;
}

bool TPowerOptions::IamtCommand(sources::TPowerCommand command) {
    if (Device_.IamtPassword.empty() && !AskCredentials(TOobProtocol::IAmt, {}))
        return false;
    View_.WaitCursor(true);
    bool done = false;
    for (;;) {
        const uint32_t result = Oob_.RemoteControl(
            TOobProtocol::IAmt, Device_.IamtHost, Device_.IamtUser, Device_.IamtPassword,
            sources::RemoteControlNumber(TOobProtocol::IAmt, command));
        // Cancelling the password dialog leaves the loop with `done` still false and no error
        // shown.
        if (result == sources::kQueryIamtAuth) {
            if (AskCredentials(TOobProtocol::IAmt, kInvalidCredentials))
                continue;
        } else if (result != sources::kQueryOk) {
            OobError(TOobProtocol::IAmt, result);
        } else {
            done = true;
        }
        break;
    }
    View_.WaitCursor(false);
    return done;
}

// The IPMI command neither asks for credentials nor retries: the stored user and password are used
// as they are, and any failure is shown once.
bool TPowerOptions::IpmiCommand(sources::TPowerCommand command) {
    View_.WaitCursor(true);
    const uint32_t result = Oob_.RemoteControl(
        TOobProtocol::Ipmi, Device_.IpmiHost, Device_.IpmiUser, Device_.IpmiPassword,
        sources::RemoteControlNumber(TOobProtocol::Ipmi, command));
    if (result != sources::kQueryOk)
        OobError(TOobProtocol::Ipmi, result);
    View_.WaitCursor(false);
    return result == sources::kQueryOk;
}

} // namespace ostero::session
