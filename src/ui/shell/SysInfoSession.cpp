/*
 * Adapts a TExtTreeView and the window's hooks to session::TLiveSession. The constructor maps each
 * core hook to a Qt call or to a THooks callback, skipping callbacks the window left empty, and
 * builds the core over the view's document and model through the private TView adapter. Most
 * operations first copy the window's current settings into the core with SyncSettings, so a change
 * takes effect at the next operation. A depth counter pairs the core's wait-cursor requests with
 * Qt's override-cursor stack, and the destructor pops whatever is left.
 */
#include "ui/shell/SysInfoSession.h"

#include "support/Language.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/QtBridge.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace ostero::ui {

using report::TTreeNode;

// The view as the core sees it.
class TSysInfoSession::TView final : public session::TSessionView {
public:
    explicit TView(TExtTreeView& view) : View_(view) {}
    TTreeNode* Selected() const override { return View_.Selected(); }
    void SetSelected(TTreeNode* node) override { View_.SetSelected(node); }
    // Expansion is read and written through the model index of the node.
    bool Expanded(const TTreeNode* node) const override {
        return View_.TreeView().isExpanded(View_.Model().IndexOf(node));
    }
    void SetExpanded(const TTreeNode* node, bool expanded) override {
        View_.TreeView().setExpanded(View_.Model().IndexOf(node), expanded);
    }
    int ScrollPos() const override { return View_.VerticalScrollPos(); }
    void SetScrollPos(int position) override { View_.SetVerticalScrollPos(position); }
    // Turning updates off lets the core change many nodes and have them painted once.
    void SetPainting(bool on) override { View_.TreeView().setUpdatesEnabled(on); }
    bool CompareMode() const override { return View_.CompareMode(); }
    bool SelectionMovedUp() const override { return View_.SelectionMovedUp(); }
    // The selection is cleared and the search reset before the tree is emptied, so neither still
    // refers to nodes the clear removes.
    void BeforeClear() override {
        if (QItemSelectionModel* selection = View_.TreeView().selectionModel())
            selection->clear();
        View_.Search().Reset();
    }
    // Focus is only taken when the view can have it; a hidden or disabled view is skipped.
    void Focus() override {
        if (View_.isVisible() && View_.isEnabled())
            View_.TreeView().setFocus();
    }

private:
    TExtTreeView& View_;
};

TSysInfoSession::TSysInfoSession(TExtTreeView& view, const app::TSettings& settings, THooks hooks,
                                 QObject* parent)
    : QObject(parent), View_(view), Settings_(settings), Hooks_(std::move(hooks)),
      ViewAdapter_(std::make_unique<TView>(view)) {
    session::TSessionHooks core;
    core.Status = [this](const support::TUserMessage& message) {
        if (!Hooks_.Status)
            return;
        // An empty Format clears the status panel; it is passed as an empty QString rather than a
        // translation of "".
        Hooks_.Status(message.Format.empty() ? QString() : TranslatedText(message));
        // The event loop does not run during an operation: the status is painted now.
        if (auto* window = qobject_cast<QMainWindow*>(View_.window()))
            if (window->isVisible())
                window->statusBar()->repaint();
    };
    core.Error = [this](const support::TUserMessage& message) {
        if (Hooks_.Error)
            Hooks_.Error(message);
    };
    core.Question = [this](const support::TUserMessage& message) {
        // With no Question hook the answer is No.
        return Hooks_.Question && Hooks_.Question(message);
    };
    core.ConnectEnabled = [this](bool on) {
        if (Hooks_.ConnectEnabled)
            Hooks_.ConnectEnabled(on);
    };
    core.ConfigEnabled = [this](bool on) {
        if (Hooks_.ConfigEnabled)
            Hooks_.ConfigEnabled(on);
    };
    core.ConnectionPicture = [this](int frame) {
        if (Hooks_.ConnectionPicture)
            Hooks_.ConnectionPicture(frame);
    };
    core.UpdateTimer = [this](bool run) {
        if (run)
            TimerUpdate_.start();
        else
            TimerUpdate_.stop();
    };
    // WaitDepth_ counts the cursors pushed here. An "off" without a matching "on" is ignored, so
    // no cursor pushed elsewhere is popped.
    core.WaitCursor = [this](bool on) {
        if (on) {
            ++WaitDepth_;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (WaitDepth_ > 0) {
            --WaitDepth_;
            QApplication::restoreOverrideCursor();
        }
    };
    core.SessionChanged = [this] { emit SessionChanged(); };
    core.TestResultsRead = [this] { emit TestResultsRead(); };
    core.Later = [this](int delayMs, std::function<void()> action) {
        // With `this` as context the action is dropped if the session is destroyed before it runs.
        QTimer::singleShot(delayMs, this, std::move(action));
    };
    core.Translate = [](const std::string& english) {
        return ToAnsi(TranslatedCaption(english.c_str()));
    };
    core.PasswordDialog = [this](const std::string& message, std::string* user,
                                 std::string& password) {
        // 0 when there is no dialog hook, which is not OK (1).
        return Hooks_.PasswordDialog ? Hooks_.PasswordDialog(message, user, password) : 0;
    };
    // Built only after every hook is set. ViewAdapter_ is declared before Core_, so the adapter
    // outlives the core.
    Core_ = std::make_unique<session::TLiveSession>(view.Document(), &view.Model(), *ViewAdapter_,
                                                    std::move(core));
    Core_->SetDeviceName(ToAnsi(TSysInfoSession::ThisComputerName()));

    TimerUpdate_.setInterval(report::kLiveRootIntervalMs);
    connect(&TimerUpdate_, &QTimer::timeout, this, [this] {
        // Stopped before the refresh so a long refresh cannot queue another timeout. It restarts
        // only while a session lasts, so updates end with the session.
        TimerUpdate_.stop();
        RefreshCurrentEntry();
        if (InSession())
            TimerUpdate_.start();
    });
}

TSysInfoSession::~TSysInfoSession() {
    TimerUpdate_.stop();
    // The core gives the outside resources back; the view may already be going.
    Core_.reset();
    // Pops every cursor the core left pushed, so the application's cursor is restored.
    while (WaitDepth_ > 0) {
        --WaitDepth_;
        QApplication::restoreOverrideCursor();
    }
}

void TSysInfoSession::SyncSettings() {
    session::TSessionSettings& settings = Core_->Settings();
    settings.QueryTimeout = Settings_.QueryTimeout;
    settings.RemotePort = Settings_.RemotePort;
    settings.TestResultFile = Settings_.TestResultFile;
    settings.SensorLogFile = Settings_.SensorLogFile;
    settings.ProgramFolder = ProgramFolder_;
    settings.RemoteVariant = Settings_.RemoteVariant;
    settings.HardwareTestKey = app::kHardwareTestKey;
    // Empty when no language module is selected.
    settings.LanguageCode = support::CurrentLanguage() != support::kNoLanguage
                                ? support::CurrentLanguageCode()
                                : std::string();
}

bool TSysInfoSession::ConfigureRemoteHost(const std::function<void()>& dialog) {
    return Core_->ConfigureRemoteHost([&] {
        if (dialog)
            dialog();
        // Runs after the dialog, so the reconnect uses the settings the dialog left.
        SyncSettings();
    });
}

bool TSysInfoSession::ConnectSession(bool showErrors) {
    SyncSettings();
    return Core_->ConnectSession(showErrors);
}

void TSysInfoSession::DisconnectSession() {
    SyncSettings();
    Core_->DisconnectSession();
}

void TSysInfoSession::EnumerateRootEntries(TTreeNode* category) {
    SyncSettings();
    Core_->EnumerateRootEntries(category);
}

bool TSysInfoSession::EnumerateSubEntries(TTreeNode* root, int module) {
    SyncSettings();
    return Core_->EnumerateSubEntries(root, module);
}

bool TSysInfoSession::EnumerateSensors(TTreeNode* node) {
    SyncSettings();
    return Core_->EnumerateSensors(node);
}

void TSysInfoSession::ShowQueryError(uint32_t code, const std::string& answer) {
    Core_->ShowQueryError(code, answer);
}

bool TSysInfoSession::CollectLiveTree() {
    SyncSettings();
    return Core_->CollectLiveTree();
}

bool TSysInfoSession::GatherLiveData(report::TReportTree& contents,
                                     const std::function<void(const QString&)>& progress) {
    SyncSettings();
    // Keys arrive as Windows-1252 and are converted; an empty progress callback is skipped.
    return Core_->GatherLiveData(contents, [&](const std::string& key) {
        if (progress)
            progress(FromAnsi(key));
    });
}

bool TSysInfoSession::LoadEntryOnDemand() {
    SyncSettings();
    return Core_->LoadEntryOnDemand();
}

void TSysInfoSession::RefreshCurrentEntry() {
    SyncSettings();
    Core_->RefreshCurrentEntry();
}

void TSysInfoSession::SetDebugMode(bool on) {
    SyncSettings();
    // The core refuses while an operation runs; the request is then retried after a zero-delay
    // timer, again and again, until the core accepts it.
    if (Core_->SetDebugMode(on))
        return;
    // An operation runs (this came from inside one of its hooks): once it has ended.
    QTimer::singleShot(0, this, [this, on] { SetDebugMode(on); });
}

} // namespace ostero::ui
