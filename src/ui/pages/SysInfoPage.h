#pragma once
// The system information page: the live tree of this computer, its toolbar (connect, save,
// live comparison, configuration, difference navigation) and the session that fills it.

#include "devices/RemoteClient.h"
#include "session/LiveSession.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/TreePage.h"

class QToolButton;

namespace ostero::ui {

class TGradientToolbar;
class TSysInfoSession;

class TSysInfoPage : public TTreePage {
    Q_OBJECT

public:
    TSysInfoPage(TPageHost& host, QWidget* parent);

    TExtTreeView& View() const override { return *View_; }
    TSysInfoSession& Session() const { return *Session_; }
    TPageMenuState MenuState() const override;

    // The System information button: this computer's session, with messages when
    // `fromClick`; false when no session could be made.
    bool ShowThisComputer(bool fromClick);
    // The System information button of the remote variant: the device pane chooses the device
    // (and so what Connect offers); nothing connects by itself.
    void ShowDevicePage();
    // The device of the next session and what the device buttons offer for it (the device
    // pane's selection); a group or no node offers nothing.
    void SetDevice(const devices::TRemoteClient& device, const devices::TDeviceOffer& offer);
    // The same with what the device itself offers.
    void SetDevice(const devices::TRemoteClient& device);
    void SetNoDevice();
    QToolButton& ConnectButton() const { return *ConnectButton_; }
    // "Connect" / "Disconnect".
    void ConnectButtonClick();
    // The live comparison: every entry of the session is fetched, the session ends and the
    // chosen report file is merged into the live tree.
    void LiveCompare();
    // Leaves the live comparison: the compared tree goes and the page is ready to connect.
    void EndLiveCompare();
    // "Configuration": the local agent's settings dialog of the dialog library; for a remote
    // host the IP configuration dialog, after which the session connects and authenticates
    // again.
    void ConfigButtonClick();
    // "Remote Desktop": a remote host's agent is asked to allow remote desktop connections,
    // then the remote desktop client is started for the device.
    void RemoteDesktopClick();
    // "Power Options": the power options dialog for the device; a command carried out ends the
    // session with it, and the device pane offers the device again.
    void PowerOptionsClick();
    QToolButton& PowerButton() const { return *PowerButton_; }
    // Save: the export wizard with the live tree; it fetches the chosen entries first. A report
    // file the user opened from its result link is shown on the report page.
    void SaveLiveTree();
    void Update() override;
    void SetDebugMode(bool on) override;
    // The Connect button shows in the remote variant only.
    void SetConnectVisible(bool on);
    void RetranslateUi();

signals:
    // The Connect button ended a session: the device pane offers its device again.
    void DeviceSelectionWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Toolbar and caption after the session was connected or ended.
    void SessionChanged();
    // The shown tree is the local agent's (in session, or kept for a comparison).
    bool FromAgent() const;
    // Remote Desktop shows for a device that has a host for it (never in compare mode).
    void ShowRemoteDesktop();

    TGradientToolbar* Toolbar_;
    QToolButton* ConnectButton_;
    QToolButton* SaveButton_;
    QToolButton* CompareButton_;
    QToolButton* CloseCompareButton_;
    QToolButton* ConfigButton_;
    QToolButton* PowerButton_;
    QToolButton* RemoteDesktopButton_;
    TExtTreeView* View_;
    TSysInfoSession* Session_;
    // The page holds a live tree whose session ended for a comparison that failed to load:
    // Compare merges into it without collecting again.
    bool CollectedTree_ = false;
    // A device (not a group) is chosen, and what it offers.
    bool DeviceChosen_ = true;
    devices::TDeviceOffer Offer_;
};

} // namespace ostero::ui
