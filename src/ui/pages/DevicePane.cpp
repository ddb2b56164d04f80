/*
 * Builds the pane as a white framed box with the device tree and, one pixel below it, the add
 * button, and wires the tree, the context menu and that button to the system information page and
 * the device store. Selecting, editing, adding and removing all end in DeviceSelection, which
 * looks the selected node's text up in Store_ and hands the resulting device, with what can be
 * offered for it, to the page. The edit paths first ask Idle, which reads the page's session and
 * view.
 */
#include "ui/pages/DevicePane.h"

#include "support/SysUtils.h"
#include "support/platform/RemoteDesktop.h"
#include "ui/devices/DeviceTree.h"
#include "ui/pages/SysInfoPage.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/ImageButton.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SysInfoSession.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostero::ui {

TDevicePane::TDevicePane(TPageHost& host, TSysInfoPage& page, QWidget* parent)
    : QFrame(parent), Host_(host), Page_(page) {
    setObjectName("PanelComputer");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Tree_ = new TDeviceTreeView(this);
    auto* button = new TImageButton(this);
    button->setObjectName("ImageButtonAddComputer");
    button->setFixedHeight(23);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->SetColor(Qt::white);
    button->SetGradientColor(QColor(0xD3, 0xD7, 0xCF));
    AddButton_ = button;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // The button one pixel below the tree.
    layout->setSpacing(1);
    layout->addWidget(Tree_, 1);
    layout->addWidget(AddButton_);

    PopupMenu_ = new QMenu(this);
    PopupMenu_->setObjectName("PopupMenuComputer");
    Properties_ = PopupMenu_->addAction(QString());
    Properties_->setObjectName("PMIComputerProperties");
    Remove_ = PopupMenu_->addAction(QString());
    Remove_->setObjectName("PMIComputerRemove");
    Connect_ = PopupMenu_->addAction(QString());
    Connect_->setObjectName("PMIComputerConnect");
    PopupMenu_->setDefaultAction(Properties_);

    // The tree asks this before moving its selection, so the selection stays put while a session
    // or comparison is active.
    Tree_->ChangeAllowed = [this] { return Idle(); };
    connect(Tree_, &QTreeWidget::itemSelectionChanged, this, [this] { DeviceSelection(); });
    // Only the selected node opens its properties, and never a group; PropertiesClick checks again
    // because the menu reaches it too.
    connect(Tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item == Tree_->Selected() && !TDeviceTreeView::IsGroup(item))
            PropertiesClick();
    });
    // One helper serves the tree and the pane's free area; each maps the position from the widget
    // that reported it, and the tree reports in its viewport's coordinates.
    const auto popup = [this](QWidget* at, const QPoint& position) {
        PopupMenu_->popup(at->mapToGlobal(position));
    };
    connect(Tree_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& position) { popup(Tree_->viewport(), position); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& position) { popup(this, position); });
    connect(PopupMenu_, &QMenu::aboutToShow, this, [this] { PopupMenuShowing(); });
    connect(Properties_, &QAction::triggered, this, [this] { PropertiesClick(); });
    connect(Remove_, &QAction::triggered, this, [this] { RemoveClick(); });
    connect(Connect_, &QAction::triggered, this, [this] { Page_.ConnectButtonClick(); });
    connect(AddButton_, &QToolButton::clicked, this, [this] { AddClick(); });
    // Only the add button follows the session; the menu items are enabled anew each time the menu
    // opens.
    connect(&Page_.Session(), &TSysInfoSession::SessionChanged, this, [this] { SessionChanged(); });
    connect(&Page_, &TSysInfoPage::DeviceSelectionWanted, this, [this] { DeviceSelection(); });
    RetranslateUi();
}

void TDevicePane::RetranslateUi() {
    AddButton_->setText(tr("Add Device..."));
    Properties_->setText(tr("Properties"));
    Remove_->setText(tr("Remove from this list"));
    Connect_->setText(tr("Connect"));
}

void TDevicePane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QFrame::changeEvent(event);
}

devices::TDeviceListResult TDevicePane::FillTree() {
    return Tree_->Reload(Store_);
}

void TDevicePane::SelectFirstWhenNone() {
    if (Tree_->topLevelItemCount() > 0 && Tree_->Selected() == nullptr)
        Tree_->Select(Tree_->topLevelItem(0));
}

// All three must hold: no open session, no busy session and no comparison in the page's view.
bool TDevicePane::Idle() const {
    const TSysInfoSession& session = Page_.Session();
    return !session.InSession() && !session.Busy() && !Page_.View().CompareMode();
}

void TDevicePane::DeviceSelection() {
    // The local variant has no pane: its device is this computer.
    if (Host_.ActivePage() != TPage::SysInfo || !Host_.Settings().RemoteVariant)
        return;
    QTreeWidgetItem* node = Tree_->Selected();
    if (node == nullptr || TDeviceTreeView::IsGroup(node)) {
        Page_.SetNoDevice();
        return;
    }
    const QString text = node->text(0);
    // LookupDevice fills this copy of the session's device; found tells whether the text named a
    // listed device or this computer, and Ok false means the list itself could not be read.
    devices::TRemoteClient device = Page_.Session().Device();
    bool found = false;
    const devices::TDeviceListResult lookup =
        Store_.LookupDevice(ToAnsi(text), support::GetLocalComputerName(), device, found);
    if (!lookup.Ok) {
        Host_.ShowError(lookup.Message);
        Page_.SetNoDevice();
        return;
    }
    if (!found) {
        // "address (name)": a device known by its address alone.
        const qsizetype open = text.indexOf('(');
        const qsizetype close = text.lastIndexOf(')');
        if (open < 0 || close < open) {
            // Neither in the list (another user removed it meanwhile) nor this computer:
            // nothing is known to reach it by.
            Page_.SetNoDevice();
            return;
        }
        device.Name = ToAnsi(text.mid(open + 1, close - open - 1).trimmed());
        device.AgentHost = ToAnsi(text.left(open).trimmed());
        // Every other address and credential field is emptied so nothing of the session's previous
        // device carries over to a device known only by its address.
        for (std::string* cleared :
             {&device.IamtHost, &device.IpmiHost, &device.SnmpHost, &device.RemoteDesktopHost,
              &device.SecondAddress, &device.MacAddress, &device.AgentPassword,
              &device.ConfigCommand})
            cleared->clear();
    }
    // What the page offers depends on the device and on whether a remote desktop client is
    // installed.
    Page_.SetDevice(device,
                    devices::OfferForDevice(device, platform::FindRemoteDesktopClient().Found()));
}

void TDevicePane::PopupMenuShowing() {
    QTreeWidgetItem* node = Tree_->Selected();
    const bool device = node != nullptr && !TDeviceTreeView::IsGroup(node);
    const QToolButton& connectButton = Page_.ConnectButton();
    // The Connect item copies the page's connect button, both its enabled state and its current
    // caption.
    Connect_->setEnabled(device && connectButton.isEnabled());
    Connect_->setText(connectButton.text());
    Properties_->setEnabled(device && Idle());
    // Properties and Remove need a device node and an idle page, the same checks their click
    // handlers repeat.
    Remove_->setEnabled(device && Idle());
}

std::string TDevicePane::EditDevice(const std::string& name, QTreeWidgetItem* edited) {
    // An empty name is taken by every caller as nothing saved, so neither the node text nor the
    // page's device changes then.
    return ui::EditDevice(name, *Tree_, edited, Store_, Host_.Messages(), ShowHelp_,
                          Host_.DialogOwner(), RunDialog_);
}

void TDevicePane::PropertiesClick() {
    QTreeWidgetItem* node = Tree_->Selected();
    if (node == nullptr || TDeviceTreeView::IsGroup(node) || !Idle())
        return;
    const std::string name = EditDevice(TDeviceTreeView::NodeText(node), node);
    if (name.empty())
        return;
    // A changed name or group has made the tree anew, with the device selected.
    if (QTreeWidgetItem* now = Tree_->Selected())
        TDeviceTreeView::SetNodeText(now, name);
    DeviceSelection();
}

void TDevicePane::RemoveClick() {
    QTreeWidgetItem* node = Tree_->Selected();
    if (node == nullptr || TDeviceTreeView::IsGroup(node) || !Idle())
        return;
    // The device is removed by its node text; on failure the message is shown and the tree stays
    // as it was.
    const devices::TDeviceListResult removed = Store_.RemoveDevice(TDeviceTreeView::NodeText(node));
    if (!removed.Ok) {
        Host_.ShowError(removed.Message);
        return;
    }
    // Its group stays, even when empty now.
    Tree_->RemoveNode(node);
    // The selection has moved or is empty now, so the page's device is decided again and may
    // become none.
    DeviceSelection();
}

void TDevicePane::AddClick() {
    if (!EditDevice({}, nullptr).empty())
        DeviceSelection();
}

void TDevicePane::SessionChanged() {
    AddButton_->setEnabled(!Page_.Session().InSession());
}

} // namespace ostero::ui
