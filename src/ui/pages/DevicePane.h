#pragma once
// The device pane ("PanelComputer") of the menu band in the remote variant: the tree of the
// managed devices, "Add Device..." below it and the context menu with Properties, Remove from
// this list and Connect. Selecting a device on the system information page makes it the device
// of the next session and decides what the page's device buttons offer. While a session runs or
// a comparison is shown the selection stays where it is and the list cannot be edited.

#include "devices/DeviceList.h"
#include "ui/devices/ClientProperties.h"
#include "ui/pages/PageHost.h"

#include <QFrame>

class QAction;
class QMenu;
class QToolButton;
class QTreeWidgetItem;

namespace ostero::ui {

class TDeviceTreeView;
class TSysInfoPage;

class TDevicePane : public QFrame {
    Q_OBJECT

public:
    // The list is the device list of the common data folder, as it is when the pane is made.
    TDevicePane(TPageHost& host, TSysInfoPage& page, QWidget* parent);

    TDeviceTreeView& Tree() const { return *Tree_; }
    QToolButton& AddButton() const { return *AddButton_; }
    QMenu& PopupMenu() const { return *PopupMenu_; }
    QAction& PropertiesItem() const { return *Properties_; }
    QAction& RemoveItem() const { return *Remove_; }
    QAction& ConnectItem() const { return *Connect_; }
    const devices::TDeviceListStore& Store() const { return Store_; }

    // How the properties dialog is shown (tests answer in place of the user).
    void SetDialogRunner(TDialogRunner run) { RunDialog_ = std::move(run); }
    // Shows a help topic; empty while the application has no help file.
    void SetHelp(TShowHelp showHelp) { ShowHelp_ = std::move(showHelp); }

    // Fills the tree from the list, sorted (at start-up, and when it is empty after the
    // settings were read again). The tree keeps what could be read of a list that fails; the
    // result says why, for the caller to show when the window can show it.
    devices::TDeviceListResult FillTree();
    // When the tree has nodes but none is selected, selects the first (the band's layout).
    void SelectFirstWhenNone();
    // Makes the selected node the device of the next session and sets the page's buttons;
    // only while the system information page is shown.
    void DeviceSelection();
    void RetranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    // No session and no comparison: the selection may move, the list may be edited.
    bool Idle() const;
    void PopupMenuShowing();
    void PropertiesClick();
    void RemoveClick();
    void AddClick();
    void SessionChanged();
    std::string EditDevice(const std::string& name, QTreeWidgetItem* edited);

    TPageHost& Host_;
    TSysInfoPage& Page_;
    devices::TDeviceListStore Store_;
    TDialogRunner RunDialog_;
    TShowHelp ShowHelp_;
    TDeviceTreeView* Tree_;
    QToolButton* AddButton_;
    QMenu* PopupMenu_;
    QAction* Properties_;
    QAction* Remove_;
    QAction* Connect_;
};

} // namespace ostero::ui
