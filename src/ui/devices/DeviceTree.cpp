/*
 * Turns the device list's node tree into tree items and keeps the selected node showing its
 * selected picture. Reload loads and sorts the list's tree, and Fill replaces every item in one
 * pass while signals are blocked; MakeItem recurses through the children. Each item stores two
 * picture numbers in its own data roles, its normal one and its selected one. On each selection
 * change UpdatePictures gives the old node back its normal icon and the new node its selected
 * icon, and it tracks that node in Pictured_, which Fill and RemoveNode clear before they delete
 * items. selectionCommand asks ChangeAllowed only for moves the user makes.
 */
#include "ui/devices/DeviceTree.h"

#include "pictures/Pictures.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "ui/shell/QtBridge.h"

#include <QSignalBlocker>

namespace ostero::ui {

namespace {

// Item data roles for the picture numbers. SetImages writes both roles and UpdatePictures reads
// them back when the selection moves.
constexpr int kImageRole = Qt::UserRole;
constexpr int kSelectedImageRole = Qt::UserRole + 1;

// Turns a picture number of the state list into an icon.
QIcon Picture(int image) {
    return QIcon(QPixmap::fromImage(pictures::StateImage(image)));
}

// Builds the item and its whole subtree recursively; the caller takes ownership of it, as Fill
// does through addTopLevelItems.
QTreeWidgetItem* MakeItem(const devices::TDeviceNode& node) {
    auto* item = new QTreeWidgetItem();
    TDeviceTreeView::SetNodeText(item, node.Text);
    // The new item is in no view yet, so isSelected is false and it starts with its normal
    // picture.
    TDeviceTreeView::SetImages(item, node.Image, node.SelectedImage);
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(node.Children.size()));
    for (const devices::TDeviceNode& child : node.Children)
        children.push_back(MakeItem(child));
    item->addChildren(children);
    return item;
}

} // namespace

TDeviceTreeView::TDeviceTreeView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("TreeViewComputer");
    setHeaderHidden(true);
    setColumnCount(1);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setIndentation(19);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { UpdatePictures(); });
}

// The tree is sorted and shown even when loading failed, so whatever could be read appears; the
// caller gets the result.
devices::TDeviceListResult TDeviceTreeView::Reload(const devices::TDeviceListStore& store) {
    devices::TDeviceTree tree;
    const devices::TDeviceListResult result =
        store.LoadDeviceTree(support::GetLocalComputerName(), tree);
    devices::SortDeviceTree(tree);
    Fill(tree);
    return result;
}

void TDeviceTreeView::Fill(const devices::TDeviceTree& tree) {
    // One change for the whole tree: the selection signals come once, when it is made again.
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietSelection(selectionModel());
    // clear() deletes every item, so Pictured_ is dropped first. Otherwise the next UpdatePictures
    // would set an icon on a deleted item.
    Pictured_ = nullptr;
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(tree.size()));
    for (const devices::TDeviceNode& node : tree)
        items.push_back(MakeItem(node));
    addTopLevelItems(items);
}

void TDeviceTreeView::RemoveNode(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // The pictured node is either the deleted node itself or one of its direct children, and it
    // goes with the delete.
    if (Pictured_ == item || (Pictured_ != nullptr && item->indexOfChild(Pictured_) >= 0))
        Pictured_ = nullptr;
    delete item;
}

QTreeWidgetItem* TDeviceTreeView::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    // With SingleSelection there is at most one selected item.
    return items.isEmpty() ? nullptr : items.front();
}

void TDeviceTreeView::Select(QTreeWidgetItem* item) {
    if (item == nullptr) {
        clearSelection();
        return;
    }
    // This goes through the selection model directly, not through selectionCommand, so
    // ChangeAllowed is never asked.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item);
}

QTreeWidgetItem* TDeviceTreeView::FindNode(const std::string& text) const {
    // Pre-order walk over every level: a parent comes before its children, so the first match
    // found is returned. The const_cast is there because the iterator needs a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<TDeviceTreeView*>(this)); *it; ++it) {
        if (support::AnsiSameText(NodeText(*it), text))
            return *it;
    }
    return nullptr;
}

bool TDeviceTreeView::IsGroup(const QTreeWidgetItem* item) {
    // A node counts as a group only by its normal picture number.
    return item != nullptr && Image(item) == devices::kImageGroup;
}

std::string TDeviceTreeView::NodeText(const QTreeWidgetItem* item) {
    return item != nullptr ? ToAnsi(item->text(0)) : std::string();
}

void TDeviceTreeView::SetNodeText(QTreeWidgetItem* item, const std::string& text) {
    item->setText(0, FromAnsi(text));
}

int TDeviceTreeView::Image(const QTreeWidgetItem* item) {
    return item->data(0, kImageRole).toInt();
}

void TDeviceTreeView::SetImages(QTreeWidgetItem* item, int image, int selectedImage) {
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    // The icon matches the item's current state, so re-imaging the selected node keeps its
    // selected look.
    item->setIcon(0, Picture(item->isSelected() ? selectedImage : image));
}

void TDeviceTreeView::UpdatePictures() {
    QTreeWidgetItem* selected = Selected();
    // Example: selection moves from A to B, so A gets its normal icon back and B gets its selected
    // one. Reselecting A does nothing.
    if (selected == Pictured_)
        return;
    if (Pictured_ != nullptr)
        Pictured_->setIcon(0, Picture(Image(Pictured_)));
    if (selected != nullptr)
        selected->setIcon(0, Picture(selected->data(0, kSelectedImageRole).toInt()));
    Pictured_ = selected;
}

QItemSelectionModel::SelectionFlags TDeviceTreeView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // Only the user's moves come with an event; the program's own selections always go.
    if (event != nullptr && ChangeAllowed && !ChangeAllowed())
        return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
}

} // namespace ostero::ui
