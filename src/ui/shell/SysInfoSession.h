#pragma once
// The live session of the system information page: the toolkit's side of session::TLiveSession.
// It owns the five-second update timer, the wait cursor and the view's selection, expansion and
// scroll position, and hands the window's status, messages and buttons to the core.

#include "report/ReportTree.h"
#include "session/LiveSession.h"
#include "settings/Startup.h"
#include "support/UserMessage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ostero::ui {

class TExtTreeView;

using session::ConnectionPictureFrame;
using session::SubEntryRank;
using session::TAddRootInfo;
using session::TConnectionMode;

class TSysInfoSession : public QObject {
    Q_OBJECT

public:
    // What the session asks of its window.
    struct THooks {
        std::function<void(const QString&)> Status;              // status panel 0
        std::function<void(const support::TUserMessage&)> Error; // error box
        // Not called: the session does not run the event loop; the status is repainted at once.
        std::function<void()> ProcessEvents;
        std::function<void(bool)> ConnectEnabled;                   // the Connect button
        std::function<void(bool)> ConfigEnabled;                    // the Configuration button
        std::function<bool(const support::TUserMessage&)> Question; // Yes/No box; true: Yes
        std::function<void(int frame)> ConnectionPicture;           // draw the connection picture
        // The agent password dialog (1 = OK; `password` then holds the text entered).
        std::function<int32_t(const std::string& message, std::string* user, std::string& password)>
            PasswordDialog;
    };

    TSysInfoSession(TExtTreeView& view, const app::TSettings& settings, THooks hooks,
                    QObject* parent = nullptr);
    ~TSysInfoSession() override;

    // The folder the modules are looked for beside (empty: the running program's folder).
    void SetProgramFolder(std::string folder) { ProgramFolder_ = std::move(folder); }
    // The device of the next connect (the device pane hands over the selected one).
    void SetDevice(devices::TRemoteClient device) { Core_->SetDevice(std::move(device)); }
    const devices::TRemoteClient& Device() const { return Core_->Device(); }
    void SetDeviceName(std::string name) { Core_->SetDeviceName(std::move(name)); }
    const std::string& DeviceName() const { return Core_->DeviceName(); }
    // The device name of this computer, in the interface language.
    static QString ThisComputerName() { return tr("This computer"); }

    bool ConnectSession(bool showErrors);
    // Remote mode's Configuration: the connection ends for `dialog`, then the host is connected
    // and authenticated again with the settings as the dialog left them.
    bool ConfigureRemoteHost(const std::function<void()>& dialog);
    void DisconnectSession();
    void EnumerateRootEntries(report::TTreeNode* category);
    bool EnumerateSubEntries(report::TTreeNode* root, int module);
    bool EnumerateSensors(report::TTreeNode* node);
    void StepConnectionPicture(int step) { Core_->StepConnectionPicture(step); }
    int ConnectionFrame() const { return Core_->ConnectionFrame(); }
    void ShowQueryError(uint32_t code, const std::string& answer);

    bool CollectLiveTree();
    void EndSessionKeepTree() { Core_->EndSessionKeepTree(); }
    bool Collecting() const { return Core_->Collecting(); }
    TConnectionMode KeptTreeMode() const { return Core_->KeptTreeMode(); }

    void FillLiveContents(report::TReportTree& contents) { Core_->FillLiveContents(contents); }
    bool GatherLiveData(report::TReportTree& contents,
                        const std::function<void(const QString&)>& progress);

    void NodeSelected(report::TTreeNode* node) { Core_->NodeSelected(node); }
    bool LoadEntryOnDemand();
    void RefreshCurrentEntry();
    void NodeExpanded(report::TTreeNode* node, bool expanded) {
        Core_->NodeExpanded(node, expanded);
    }

    TConnectionMode Mode() const { return Core_->Mode(); }
    bool InSession() const { return Core_->InSession(); }
    bool Busy() const { return Core_->Busy(); }
    int CurrentModule() const { return Core_->CurrentModule(); }
    int HardwareModule() const { return Core_->HardwareModule(); }
    int SystemModule() const { return Core_->SystemModule(); }
    int SensorModule() const { return Core_->SensorModule(); }
    bool DebugMode() const { return Core_->DebugMode(); }
    // Debug Mode on or off: the sources are asked again (modules: a new connect; agent: the
    // hardware devices' root entries). While a connect, fetch or collection runs, this waits
    // until it has ended.
    void SetDebugMode(bool on);
    TAddRootInfo* RootInfo(int module, size_t position) const {
        return Core_->RootInfo(module, position);
    }
    report::TTreeNode* RootEntryOf(report::TTreeNode* node) const {
        return Core_->RootEntryOf(node);
    }
    QTimer& UpdateTimer() { return TimerUpdate_; }
    session::TLiveSession& Core() { return *Core_; }

signals:
    // A connect or disconnect ended: the toolbar and caption follow.
    void SessionChanged();
    // A connect that read the hardware-test results has ended.
    void TestResultsRead();

private:
    class TView;
    // The settings as the window holds them now.
    void SyncSettings();

    TExtTreeView& View_;
    const app::TSettings& Settings_;
    THooks Hooks_;
    std::string ProgramFolder_;
    int WaitDepth_ = 0;
    QTimer TimerUpdate_;
    std::unique_ptr<TView> ViewAdapter_;
    std::unique_ptr<session::TLiveSession> Core_;
};

} // namespace ostero::ui
