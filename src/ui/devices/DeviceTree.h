#pragma once
// The device tree of the device pane ("TreeViewComputer"): groups and devices as the device list
// gives them, in the device order, with the pictures of the state list. A group node shows its
// own picture while selected. Whether the selection may move is asked before every move.

#include "devices/DeviceList.h"

#include <QTreeWidget>

#include <functional>
#include <string>

namespace ostero::ui {

class TDeviceTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TDeviceTreeView(QWidget* parent = nullptr);

    // Fills the tree from the list (cleared first), every level in the device order. A failure
    // of the list still leaves what could be read; the selection is then none.
    devices::TDeviceListResult Reload(const devices::TDeviceListStore& store);
    // Shows `tree` as it is ordered; the selection is then none.
    void Fill(const devices::TDeviceTree& tree);

    // Deletes the node (and its children); the selection moves on as the tree moves it.
    void RemoveNode(QTreeWidgetItem* item);

    QTreeWidgetItem* Selected() const;
    // Selects `item` (none for nullptr) whether or not the selection may move now.
    void Select(QTreeWidgetItem* item);
    // The first node whose text equals `text` (Windows-1252) without regard to letter case.
    QTreeWidgetItem* FindNode(const std::string& text) const;

    static bool IsGroup(const QTreeWidgetItem* item);
    // The node's text as Windows-1252, and back.
    static std::string NodeText(const QTreeWidgetItem* item);
    static void SetNodeText(QTreeWidgetItem* item, const std::string& text);
    static int Image(const QTreeWidgetItem* item);
    // The node's picture, and the one it shows while selected.
    static void SetImages(QTreeWidgetItem* item, int image, int selectedImage);

    // Asked before the user moves the selection; empty: always.
    std::function<bool()> ChangeAllowed;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Shows each node's picture for its selected state.
    void UpdatePictures();

    QTreeWidgetItem* Pictured_ = nullptr; // the node that shows its selected picture
};

} // namespace ostero::ui
