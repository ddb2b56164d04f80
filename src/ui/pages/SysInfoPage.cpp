/*
 * Shows live system information of this computer or of a chosen device in a tree view, through a
 * TSysInfoSession that connects, fills the view and reports back to the host via hooks. The page
 * turns the session's state into toolbar state: SessionChanged runs after each change to set the
 * Connect caption, the window caption and which of Save, Compare and Configuration are enabled.
 * LiveCompare first collects the whole live tree and ends the session keeping it (CollectedTree_),
 * then merges a report file into it; EndLiveCompare drops that comparison and restores the
 * buttons. Timed updates are stopped around modal dialogs and restarted only if they ran and the
 * session still stands.
 */
#include "ui/pages/SysInfoPage.h"

#include "pictures/Pictures.h"
#include "sources/AgentChannel.h"
#include "sources/AgentCommands.h"
#include "sources/DialogLibrary.h"
#include "support/LinkPolicy.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"
#include "support/platform/RemoteDesktop.h"
#include "ui/devices/FormPowerOptions.h"
#include "ui/pages/Toolbar.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SysInfoSession.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostero::ui {

TSysInfoPage::TSysInfoPage(TPageHost& host, QWidget* parent) : TTreePage(host, parent) {
    setObjectName("TabSheetSysInfo");
    setProperty(kHelpContextProperty, kHelpSysInfoPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar_ = new TGradientToolbar(this);
    Toolbar_->setObjectName("PanelSysInfoTop");
    // In the remote-host mode the session's connection frame is drawn 30 pixels from the toolbar's
    // right edge; frame 1 maps to miConnectionFrame1, frame 2 to the picture after it, and so on.
    Toolbar_->Overlay = [this](QPainter& painter) {
        if (Session_ != nullptr && Session_->Mode() == TConnectionMode::RemoteHost)
            painter.drawImage(Toolbar_->width() - 30, 1,
                              pictures::MenuImage(Session_->ConnectionFrame() +
                                                  pictures::miConnectionFrame1 - 1));
    };
    ConnectButton_ = Toolbar_->AddButton("ImageButtonConnect");
    SaveButton_ = Toolbar_->AddButton("ImageButtonSysInfoSave");
    CompareButton_ = Toolbar_->AddButton("ImageButtonSysInfoCompare");
    CloseCompareButton_ = Toolbar_->AddButton("ImageButtonSysInfoCloseCompare");
    ConfigButton_ = Toolbar_->AddButton("ImageButtonSysInfoConfig");
    AddDifferenceButtons(*Toolbar_, "ImageButtonSysInfoPreviousDiff", "ImageButtonSysInfoNextDiff");
    PowerButton_ = Toolbar_->AddButton("ImageButtonSysInfoPower");
    RemoteDesktopButton_ = Toolbar_->AddButton("ImageButtonRemoteDesktop");
    // All buttons start disabled; the session's hooks, SetDevice and SessionChanged enable them.
    for (QToolButton* button : {ConnectButton_, SaveButton_, CompareButton_, CloseCompareButton_,
                                ConfigButton_, PowerButton_, RemoteDesktopButton_})
        button->setEnabled(false);
    // Connect shows in the remote variant only; the device pane shows remote desktop and power
    // options for the devices that have them.
    for (QToolButton* button :
         {ConnectButton_, CloseCompareButton_, PowerButton_, RemoteDesktopButton_})
        button->setVisible(false);
    layout->addWidget(Toolbar_);

    View_ = new TExtTreeView(this);
    View_->setObjectName("ExtTreeViewSysInfo");
    layout->addWidget(View_, 1);

    // The hooks are the session's only way to the window: status, errors, questions, passwords and
    // the enabled state of Connect and Configuration.
    TSysInfoSession::THooks hooks;
    hooks.Status = [this](const QString& text) { Host_.SetStatusText(text); };
    hooks.Error = [this](const support::TUserMessage& message) { Host_.ShowError(message); };
    hooks.ConnectEnabled = [this](bool on) { ConnectButton_->setEnabled(on); };
    hooks.ConfigEnabled = [this](bool on) {
        // Configuration needs both the session's consent and options the host makes available.
        ConfigButton_->setEnabled(on && Host_.OptionsAvailable());
    };
    hooks.Question = [this](const support::TUserMessage& message) {
        return Host_.AskYesNo(message);
    };
    // The frame number is not used here: the repaint makes the overlay read the current frame from
    // the session.
    hooks.ConnectionPicture = [this](int) { Toolbar_->repaint(); };
    hooks.PasswordDialog = [this](const std::string& message, std::string* user,
                                  std::string& password) {
        // A dialog library is made for each prompt, with the host's message sink and dialog owner.
        sources::TDialogLibrary dialogs(Host_.Messages(), Host_.DialogOwner());
        return dialogs.ShowPasswordDialog(message, user, password);
    };
    // The session is a child of this page and keeps working on this view with the host's settings.
    Session_ = new TSysInfoSession(*View_, Host_.Settings(), std::move(hooks), this);
    connect(Session_, &TSysInfoSession::SessionChanged, this, [this] { SessionChanged(); });

    TMyTreeView& tree = View_->TreeView();
    connect(View_, &TExtTreeView::TreeViewChange, this, [this](report::TTreeNode* node) {
        // While the session is busy a selection change is not passed to it; the menu state is
        // refreshed either way.
        if (!Session_->Busy())
            Session_->NodeSelected(node);
        Host_.MenuStateChanged();
    });
    // A click on an entry without lines yet, or on no entry, fetches it.
    connect(View_, &TExtTreeView::TreeViewClick, this, [this] {
        const report::TTreeNode* node = View_->Selected();
        if (node == nullptr || node->ChildCount() == 0)
            Session_->LoadEntryOnDemand();
    });
    // Expanding or collapsing reaches the session only for the selected entry; other entries that
    // open or close are ignored, here and for collapsing below.
    connect(&tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        report::TTreeNode* node = View_->Model().Node(index);
        if (node != nullptr && node == View_->Selected())
            Session_->NodeExpanded(node, true);
    });
    connect(&tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        report::TTreeNode* node = View_->Model().Node(index);
        if (node != nullptr && node == View_->Selected())
            Session_->NodeExpanded(node, false);
    });
    tree.installEventFilter(this);
    connect(ConnectButton_, &QToolButton::clicked, this, [this] { ConnectButtonClick(); });
    connect(CompareButton_, &QToolButton::clicked, this, [this] { LiveCompare(); });
    // Close Compare runs the System information button's action: this computer again, or in
    // the remote variant the device pane's device, offered anew and not connected.
    connect(CloseCompareButton_, &QToolButton::clicked, this, [this] {
        EndLiveCompare();
        // The remote variant resets to the device pane and asks for a device choice; the local
        // variant shows this computer again, passing that it was not a click.
        if (Host_.Settings().RemoteVariant) {
            ShowDevicePage();
            emit DeviceSelectionWanted();
        } else {
            ShowThisComputer(false);
        }
    });
    connect(ConfigButton_, &QToolButton::clicked, this, [this] { ConfigButtonClick(); });
    connect(SaveButton_, &QToolButton::clicked, this, [this] { SaveLiveTree(); });
    connect(RemoteDesktopButton_, &QToolButton::clicked, this, [this] { RemoteDesktopClick(); });
    connect(PowerButton_, &QToolButton::clicked, this, [this] { PowerOptionsClick(); });
}

bool TSysInfoPage::eventFilter(QObject* watched, QEvent* event) {
    // The Right arrow on a root entry fetches it; a key that fetched goes no further.
    if (watched == &View_->TreeView() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
        return Session_->LoadEntryOnDemand();
    return TTreePage::eventFilter(watched, event);
}

void TSysInfoPage::RetranslateUi() {
    // Captions and buttons are parallel arrays of seven set by index; Connect is then renamed
    // while a session shows a tree.
    const QString captions[] = {tr("Connect"),       tr("Save"),          tr("Compare"),
                                tr("Close Compare"), tr("Configuration"), tr("Power Options"),
                                tr("Remote Desktop")};
    QToolButton* buttons[] = {ConnectButton_,      SaveButton_,   CompareButton_,
                              CloseCompareButton_, ConfigButton_, PowerButton_,
                              RemoteDesktopButton_};
    for (size_t i = 0; i < std::size(buttons); ++i)
        buttons[i]->setText(captions[i]);
    if (Session_->InSession() && !View_->Tree().Empty())
        ConnectButton_->setText(tr("Disconnect"));
    // The local variant shows this computer: its name follows the language, in the caption too.
    if (!Host_.Settings().RemoteVariant && Session_->InSession()) {
        Session_->SetDeviceName(ToAnsi(TSysInfoSession::ThisComputerName()));
        // The caption changes only while this page is active and shows the session's own tree, not
        // a comparison.
        if (Host_.ActivePage() == TPage::SysInfo && !View_->Tree().Empty() && !View_->CompareMode())
            Host_.SetCaption(" [" + FromAnsi(Session_->DeviceName()) + "]");
    }
    CompareButton_->setToolTip(tr("Compare with a report file"));
    CloseCompareButton_->setToolTip(tr("Closes the compare mode"));
    RetranslateDifferenceButtons();
}

TPageMenuState TSysInfoPage::MenuState() const {
    TPageMenuState state;
    state.Live = true;
    // Debug output may be switched only in a session that is neither busy nor collecting a whole
    // tree.
    state.DebugEnabled = Session_->InSession() && !Session_->Busy() && !Session_->Collecting();
    ApplyDifferenceState(state);
    // Update is offered for the entries that may be fetched again on demand.
    report::TTreeNode* node = View_->Selected();
    const int module = Session_->CurrentModule();
    // The selected entry, at any depth, is traced to its level-1 ancestor, whose index in the
    // current module gives the root info; Update is enabled only when that root is fetched on
    // demand, and never in the sensor module or with no module (negative).
    const report::TTreeNode* root = node != nullptr ? node->AncestorAtLevel(1) : nullptr;
    const TAddRootInfo* info = root != nullptr && module >= 0 && module != Session_->SensorModule()
                                   ? Session_->RootInfo(module, root->Index())
                                   : nullptr;
    state.UpdateEnabled = info != nullptr && info->Kind == report::TRootKind::OnDemand;
    return state;
}

void TSysInfoPage::SetConnectVisible(bool on) {
    ConnectButton_->setVisible(on);
}

// Returns whether a session stands afterwards; `fromClick` is passed on to ConnectSession.
bool TSysInfoPage::ShowThisComputer(bool fromClick) {
    // A shown comparison ends first: its tree is no session's and cannot take one.
    EndLiveCompare();
    Host_.SetCaption({});
    Host_.SetStatusText(tr("Disconnected..."));
    ConnectButton_->setEnabled(true);
    // A session already showing stays as it is.
    if (Session_->InSession()) {
        Host_.SetStatusText(QString());
        SessionChanged();
        return true;
    }
    // A tree kept from an earlier collection no longer counts as kept once a new session is
    // sought.
    CollectedTree_ = false;
    Session_->SetDevice(
        devices::ThisComputerClient(ToAnsi(TSysInfoSession::ThisComputerName()), {}));
    // DeviceChosen_ lets a later Connect click reconnect to the same device.
    DeviceChosen_ = true;
    Session_->ConnectSession(fromClick);
    return Session_->InSession();
}

// Like ShowThisComputer but never connects: without a session only the caption and status are
// reset.
void TSysInfoPage::ShowDevicePage() {
    EndLiveCompare();
    if (Session_->InSession()) {
        Host_.SetStatusText(QString());
        SessionChanged();
        return;
    }
    Host_.SetCaption({});
    Host_.SetStatusText(tr("Disconnected..."));
}

void TSysInfoPage::SetDevice(const devices::TRemoteClient& device,
                             const devices::TDeviceOffer& offer) {
    Session_->SetDevice(device);
    DeviceChosen_ = true;
    Offer_ = offer;
    // The offer decides Connect and Configuration here, and ShowRemoteDesktop decides remote
    // desktop and power options.
    ConnectButton_->setEnabled(offer.Connect);
    ConfigButton_->setEnabled(offer.Configuration);
    ShowRemoteDesktop();
    Host_.MenuStateChanged();
}

void TSysInfoPage::SetNoDevice() {
    DeviceChosen_ = false;
    // An empty offer hides remote desktop and power options.
    Offer_ = {};
    ConnectButton_->setEnabled(false);
    ConfigButton_->setEnabled(false);
    ShowRemoteDesktop();
    Host_.MenuStateChanged();
}

void TSysInfoPage::ShowRemoteDesktop() {
    // Both stay hidden while the view shows a comparison, whatever the offer says.
    const bool shown = Offer_.RemoteDesktop && !View_->CompareMode();
    RemoteDesktopButton_->setVisible(shown);
    RemoteDesktopButton_->setEnabled(shown);
    const bool power = Offer_.PowerOptions && !View_->CompareMode();
    PowerButton_->setVisible(power);
    PowerButton_->setEnabled(power);
}

void TSysInfoPage::PowerOptionsClick() {
    // Disabled and repainted at once before the modal dialog opens, so the button shows it cannot
    // be clicked again meanwhile.
    PowerButton_->setEnabled(false);
    QCoreApplication::processEvents();
    QTimer& timer = Session_->UpdateTimer();
    const bool timerRan = timer.isActive();
    timer.stop();
    // A session with the device's agent carries the agent's commands.
    const session::TSessionDevice& device = Session_->Device();
    const TConnectionMode mode = Session_->Mode();
    // The session's mode is passed only with a remote host or local agent whose device names an
    // agent host; otherwise None.
    const TConnectionMode connected =
        (mode == TConnectionMode::RemoteHost || mode == TConnectionMode::LocalAgent) &&
                !device.AgentHost.empty()
            ? mode
            : TConnectionMode::None;
    const bool done = ShowPowerOptions(
        device, Host_.Settings().RemotePort, Host_.Settings().QueryTimeout, connected,
        Session_->Core().Settings().ProgramFolder, Host_.Messages(),
        [this](const std::string& message, std::string* user, std::string& password) {
            sources::TDialogLibrary dialogs(Host_.Messages(), Host_.DialogOwner());
            return dialogs.ShowPasswordDialog(message, user, password);
        },
        Host_.DialogOwner());
    if (done) {
        // The device's power changed: the session with it is over.
        Session_->DisconnectSession();
        Host_.SetCaption({});
        ConnectButton_->setEnabled(true);
        emit DeviceSelectionWanted();
    } else if (timerRan && Session_->InSession()) {
        timer.start();
    }
    // Re-enabled only while the button is still shown.
    PowerButton_->setEnabled(PowerButton_->isVisible());
}

void TSysInfoPage::SetDevice(const devices::TRemoteClient& device) {
    // The offer depends on whether a remote desktop client was found on this computer.
    SetDevice(device, devices::OfferForDevice(device, platform::FindRemoteDesktopClient().Found()));
}

// With a session the button disconnects and asks for a device choice; without one it connects to
// the chosen device, ending a shown comparison first; with no device chosen a click does nothing.
void TSysInfoPage::ConnectButtonClick() {
    if (Session_->InSession()) {
        Session_->DisconnectSession();
        Host_.SetCaption({});
        Host_.SetStatusText(tr("Disconnected..."));
        ConnectButton_->setEnabled(true);
        emit DeviceSelectionWanted();
    } else if (DeviceChosen_) {
        EndLiveCompare();
        CollectedTree_ = false;
        Session_->ConnectSession(true);
    }
}

void TSysInfoPage::SessionChanged() {
    // "Filled" needs both a session and a tree: connected with a still empty tree, the button
    // reads Connect and no device is named in the caption.
    const bool filled = Session_->InSession() && !View_->Tree().Empty();
    ConnectButton_->setText(filled ? tr("Disconnect") : tr("Connect"));
    if (filled)
        Host_.SetCaption(" [" + FromAnsi(Session_->DeviceName()) + "]");
    else if (Host_.ActivePage() == TPage::SysInfo && !CollectedTree_)
        Host_.SetCaption({});
    // A collected tree kept after its session ended can still be saved and compared.
    const bool kept = CollectedTree_ && !View_->Tree().Empty();
    SaveButton_->setEnabled(filled || kept);
    CompareButton_->setEnabled(filled || kept);
    // Configuration keeps its state while a session or a kept tree exists.
    if (!Session_->InSession() && !CollectedTree_)
        ConfigButton_->setEnabled(false);
    Host_.MenuStateChanged();
}

void TSysInfoPage::LiveCompare() {
    const QString fileName = Host_.ChooseReportFile(false);
    if (fileName.isEmpty())
        return;
    if (!ReportFileExists(fileName))
        return;
    // These four are disabled during the collection and enabled again if the merge fails.
    const QList<QToolButton*> actions = {ConnectButton_, SaveButton_, CompareButton_,
                                         ConfigButton_};
    if (!CollectedTree_) {
        // The whole live tree is fetched, then the session ends and the tree stays.
        bool collected = false;
        {
            TWaitCursor wait;
            for (QToolButton* button : actions)
                button->setEnabled(false);
            collected = Session_->CollectLiveTree();
            Session_->EndSessionKeepTree();
        }
        if (!collected) {
            // A failed fetch has ended the session and said why.
            ConnectButton_->setEnabled(true);
            Host_.MenuStateChanged();
            return;
        }
        CollectedTree_ = true;
    }
    Host_.SetStatusText(tr("Comparing..."));
    TWaitCursor wait;
    if (!MergeReportFile(fileName)) {
        // The collected tree stays, without compare mode; the next Compare merges into it.
        for (QToolButton* button : actions)
            button->setEnabled(true);
        ConfigButton_->setEnabled(FromAgent() && Host_.OptionsAvailable());
    } else {
        // The kept tree has become the comparison, so the next Compare collects afresh.
        CollectedTree_ = false;
        const QString name = QFileInfo(fileName).fileName();
        const QString caption = Host_.CaptionSuffix();
        // The file name goes before the closing bracket, e.g. " [PC1]" and "a.trp" give " [PC1 :
        // a.trp]"; a caption without a bracket becomes " [LocalSystem : a.trp]".
        const qsizetype close = caption.indexOf(']');
        Host_.SetCaption(close >= 0 ? QString(caption).insert(close, " : " + name)
                                    : " [LocalSystem : " + name + "]");
        for (QToolButton* button : {ConnectButton_, RemoteDesktopButton_, PowerButton_, SaveButton_,
                                    CompareButton_, ConfigButton_})
            button->setVisible(false);
        CloseCompareButton_->setVisible(true);
        CloseCompareButton_->setEnabled(true);
        ShowFirstDifference();
    }
    Host_.SetStatusText(QString());
    Host_.MenuStateChanged();
}

void TSysInfoPage::EndLiveCompare() {
    // Does nothing outside compare mode, so callers may call it every time.
    if (!View_->CompareMode())
        return;
    // The comparison's tree is dropped; no session tree is put back here.
    View_->ClearReport();
    View_->SetCompareMode(false);
    Host_.SetCaption({});
    ConnectButton_->setText(tr("Connect"));
    // Connect returns only in the remote variant.
    ConnectButton_->setVisible(Host_.Settings().RemoteVariant);
    CompareButton_->setVisible(true);
    SaveButton_->setVisible(true);
    // Hidden by the comparison; without this it would stay hidden for good.
    ConfigButton_->setVisible(true);
    CloseCompareButton_->setVisible(false);
    HideDifferenceButtons();
    ShowRemoteDesktop();
    Host_.MenuStateChanged();
}

void TSysInfoPage::ConfigButtonClick() {
    // A device with a configuration command is configured by it: a web address of the device,
    // which the desktop opens. Nothing else is run from the shared list.
    if (const std::string& command = Session_->Device().ConfigCommand; !command.empty()) {
        // The command is used only if SafeLinkTarget accepts it as a link; the message's number is
        // "5" when it is not accepted and "2" when the desktop failed to open the accepted link.
        const std::optional<std::string> address = support::SafeLinkTarget(command);
        if (!address || !platform::Platform().ShellExecute(support::AnsiToUtf8(*address)))
            Host_.ShowError(
                Message(OSTERO_TR_NOOP("Messages", "Error executing command '%s', errorcode %d"),
                        {command, address ? "2" : "5"}));
        return;
    }
    // With nothing selected in a non-empty tree, the first entry is selected.
    if (View_->Selected() == nullptr && !View_->Tree().Empty())
        View_->SetSelected(View_->Tree().First());
    const bool remote = Session_->InSession() && Session_->Mode() == TConnectionMode::RemoteHost;
    // The modules inside the program have nothing to configure.
    if (!FromAgent() && !remote)
        return;
    // Timed updates stop while the configuration dialog is open.
    const bool timerRan = Session_->UpdateTimer().isActive();
    Session_->UpdateTimer().stop();
    sources::TDialogLibrary dialogs(Host_.Messages(), Host_.DialogOwner());
    if (remote) {
        // The dialog meets the host without this session's connection, which ends for it and is
        // made again with what the dialog stored. (Where the host's pinned fingerprint is to be
        // shown and forgotten, it is this dialog.)
        const session::TSessionDevice device = Session_->Device();
        // ConfigureRemoteHost runs the dialog between ending and remaking the connection; a result
        // of 1 means the dialog stored settings, which the host then reads again.
        Session_->ConfigureRemoteHost([&] {
            if (dialogs.ShowIpConfigDialog(device.AgentHost, device.AgentPassword,
                                           Host_.Settings().RemotePort,
                                           Host_.Settings().QueryTimeout) == 1)
                Host_.SettingsChanged();
        });
    } else if (dialogs.ShowSharedMemConfigDialog({}, Host_.Settings().QueryTimeout) == 1) {
        // A new query time-out applies to the session from now on.
        Host_.SettingsChanged();
    }
    if (timerRan && Session_->InSession())
        Session_->UpdateTimer().start();
    Host_.MenuStateChanged();
}

void TSysInfoPage::RemoteDesktopClick() {
    Session_->Core().EnableRemoteDesktop();
    // Started whatever the agent answered: the desktop may be reachable all the same.
    platform::Platform().StartRemoteDesktopClient(Session_->Device().RemoteDesktopHost);
}

bool TSysInfoPage::FromAgent() const {
    // The running session's mode, else the kept tree's, else none; only the local agent counts.
    const TConnectionMode mode = Session_->InSession() ? Session_->Mode()
                                 : CollectedTree_      ? Session_->KeptTreeMode()
                                                       : TConnectionMode::None;
    return mode == TConnectionMode::LocalAgent;
}

void TSysInfoPage::SaveLiveTree() {
    // Timed updates stop while the export wizard runs.
    QTimer& timer = Session_->UpdateTimer();
    const bool timerRan = timer.isActive();
    timer.stop();
    const TExportResult result = ShowExportWizard(
        Host_.DialogOwner(), QString(),
        [this](report::TReportTree& contents, std::vector<std::string>&) {
            Session_->FillLiveContents(contents);
        },
        [this](report::TReportTree& contents, const std::function<void(const QString&)>& progress) {
            return Session_->GatherLiveData(contents, progress);
        },
        Host_.ExportEnvironment());
    // A linked report file opens on the report page, and the return skips restarting timed
    // updates.
    if (!result.LinkedFile.isEmpty() && QFileInfo(result.LinkedFile).suffix().toUpper() == "TRP") {
        Host_.OpenReportPage(result.LinkedFile);
        return;
    }
    if (timerRan && Session_->InSession())
        timer.start();
}

void TSysInfoPage::Update() {
    // Fetches the selected entry again through the session.
    Session_->RefreshCurrentEntry();
}

void TSysInfoPage::SetDebugMode(bool on) {
    // Switches the session's debug output.
    Session_->SetDebugMode(on);
}

} // namespace ostero::ui
