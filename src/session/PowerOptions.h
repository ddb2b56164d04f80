#pragma once
// The rules of the power options dialog without its widgets: the power state of a device and
// the power commands to it, through Wake-on-LAN, its agent (restart, shutdown), or its Intel AMT
// or IPMI controller. The dialog shows what the core tells its view and closes with OK when a
// command went out (the main window then ends the session with the device).
//
// The agent's commands go through the channel the session has with the device: a remote host's
// connection, or the local agent's channel, where the agent takes them only from root. Without
// a session a connection of its own is made and authenticated for the command.

#include "devices/RemoteClient.h"
#include "session/InfoSource.h"
#include "sources/OutOfBand.h"
#include "support/UserMessage.h"

#include <cstdint>
#include <string>

namespace ostero::session {

// The out-of-band group the dialog shows (at most one: iAMT before IPMI).
enum class TPowerGroup { None, Iamt, Ipmi };

// What the dialog's controls offer.
struct TPowerButtons {
    bool WakeOnLan = false;
    bool AgentGroup = false; // the group with Restart and Shutdown
    bool Restart = false;
    bool Shutdown = false;
    bool IamtReset = false;
    bool IamtCycle = false;
    bool IamtPower = false;
    bool IpmiCycle = false;
    bool IpmiPower = false;
    bool Cancel = false;
    bool PowerOff = false; // "Power" reads "Power Off" (the device is on), else "Power On"
    bool operator==(const TPowerButtons&) const = default;
};

class TPowerOptionsView {
public:
    virtual ~TPowerOptionsView() = default;
    virtual void ShowGroup(TPowerGroup group) = 0;
    // An English text the dialog translates ("Unknown", "Power On", "S5: soft off", ...).
    virtual void SetPowerState(const std::string& text) = 0;
    virtual void SetStatus(const support::TUserMessage& message) = 0; // empty: cleared
    virtual void SetButtons(const TPowerButtons& buttons) = 0;
    virtual void Error(const support::TUserMessage& message) = 0;
    virtual void Information(const support::TUserMessage& message) = 0;
    // The dialog library's password dialog: `user` null for the agent password alone; 1 = OK.
    // `message` is a caption of the cores (English), empty or the reason to ask again.
    virtual int32_t PasswordDialog(const std::string& message, std::string* user,
                                   std::string& password) = 0;
    virtual void WaitCursor(bool on) = 0;
};

class TPowerOptions {
public:
    // `connected`: the mode of the session that runs with the device's agent (RemoteHost,
    // LocalAgent), None when none does.
    TPowerOptions(devices::TRemoteClient device, int32_t port, int timeoutMs,
                  TConnectionMode connected, std::string programFolder, TPowerOptionsView& view);

    // The state query when the dialog shows.
    void QueryState();
    // The buttons; each answers true when the command went out (the dialog closes with OK).
    bool ButtonWOLClick();
    bool BtnVigantRestartClick() { return AgentCommand(true); }
    bool BtnVigantShutdownClick() { return AgentCommand(false); }
    bool BtnIAMTResetClick() { return IamtCommand(sources::pcReset); }
    bool BtnIAMTCycleClick() { return IamtCommand(sources::pcPowerCycle); }
    bool BtnIAMTPowerClick() {
        return IamtCommand(PoweredOn_ ? sources::pcPowerDown : sources::pcPowerUp);
    }
    bool BtnIPMICycleClick() { return IpmiCommand(sources::pcPowerCycle); }
    bool BtnIPMIPowerClick() {
        return IpmiCommand(PoweredOn_ ? sources::pcPowerDown : sources::pcPowerUp);
    }

    bool PoweredOn() const { return PoweredOn_; }
    const TPowerButtons& Buttons() const { return Buttons_; }
    const devices::TRemoteClient& Device() const { return Device_; }

private:
    // The controller's state: false when the query stopped (cancelled or failed).
    bool QueryControllerState(sources::TOobProtocol protocol);
    bool AskCredentials(sources::TOobProtocol protocol, const std::string& message);
    bool AgentCommand(bool restart);
    // Connects and authenticates the dialog's own connection; false when it ended the action.
    bool ConnectAgent(sources::TRemoteQueryLibrary& library);
    void AgentError(uint32_t code, const std::string& answer);
    bool IamtCommand(sources::TPowerCommand command);
    bool IpmiCommand(sources::TPowerCommand command);
    void OobError(sources::TOobProtocol protocol, uint32_t code);
    void Publish() { View_.SetButtons(Buttons_); }
    std::string DeviceText() const;

    devices::TRemoteClient Device_;
    int32_t Port_;
    int TimeoutMs_;
    TConnectionMode Connected_;
    std::string ProgramFolder_;
    TPowerOptionsView& View_;
    sources::TOutOfBand Oob_;
    bool PoweredOn_ = false;
    TPowerButtons Buttons_;
};

} // namespace ostero::session
