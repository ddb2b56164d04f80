#pragma once
// The system information page: the live tree of this computer, its toolbar (connect, save,
// live comparison, configuration, difference navigation) and the session that fills it.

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
    // The device of the next session (what the device pane hands over for the selected
    // device); Connect then connects to it.
    void SetDevice(const session::TSessionDevice& device);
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
    // Save: the export wizard with the live tree; it fetches the chosen entries first. A report
    // file the user opened from its result link is shown on the report page.
    void SaveLiveTree();
    void Update() override;
    void SetDebugMode(bool on) override;
    // The Connect button shows in the remote variant only.
    void SetConnectVisible(bool on);
    void RetranslateUi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Toolbar and caption after the session was connected or ended.
    void SessionChanged();
    // The shown tree is the local agent's (in session, or kept for a comparison).
    bool FromAgent() const;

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
};

} // namespace ostero::ui
