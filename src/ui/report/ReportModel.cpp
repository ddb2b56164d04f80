/*
 * Exposes the report tree to Qt item views as a model with Property and Value columns, plus a
 * third "New value" column in compare mode. Each index carries a pointer to its tree node, and its
 * row is that node's position under its parent. The root stands for the invalid top-level index.
 * Node and value text is converted from ANSI to UTF-8 for display. Code that changes the tree
 * calls BeginInsert or BeginRemove before the change, and NodeChanged after an edit, so that
 * attached views stay in step.
 */
#include "ui/report/ReportModel.h"

#include "support/TextCodec.h"

#include <QSize>

namespace ostero::ui {

using report::TTreeNode;

namespace {

QString FromAnsi(const std::string& text) {
    return QString::fromStdString(support::AnsiToUtf8(text));
}

} // namespace

QString NodeText(const TTreeNode& node) {
    return FromAnsi(node.Text());
}

QString ValueText(const TTreeNode& node) {
    const report::TTreeListObj* property = node.Property();
    return property ? FromAnsi(property->Value) : QString();
}

TReportModel::TReportModel(report::TReportTree& tree, QObject* parent)
    : QAbstractItemModel(parent), Tree_(tree) {}

TTreeNode* TReportModel::Node(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

TTreeNode* TReportModel::Holder(const QModelIndex& parent) const {
    return parent.isValid() ? Node(parent) : Tree_.Root();
}

// Null and the root both give the invalid index that Qt uses for the top level. The row comes from
// the node's own Index(), so it must equal the node's position among its parent's children.
QModelIndex TReportModel::IndexOf(const TTreeNode* node, int column) const {
    if (node == nullptr || node == Tree_.Root())
        return {};
    return createIndex(static_cast<int>(node->Index()), column, const_cast<TTreeNode*>(node));
}

void TReportModel::SetCompareMode(bool on) {
    if (on == CompareMode_)
        return;
    if (on) {
        // columnCount() reads CompareMode_, so the flag must change between the begin and end
        // calls for views to see the column appear or go away.
        beginInsertColumns({}, 2, 2);
        CompareMode_ = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, 2, 2);
        CompareMode_ = false;
        endRemoveColumns();
    }
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TReportModel::BeginInsert(const TTreeNode* parent, size_t first, size_t last) {
    // The size_t bounds are narrowed to int for Qt.
    beginInsertRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void TReportModel::BeginRemove(const TTreeNode* parent, size_t first, size_t last) {
    beginRemoveRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void TReportModel::NodeChanged(const TTreeNode& node) {
    // Spans column 0 to the last column, so every cell of the row redraws.
    emit dataChanged(IndexOf(&node, 0), IndexOf(&node, columnCount() - 1));
}

QModelIndex TReportModel::index(int row, int column, const QModelIndex& parent) const {
    const TTreeNode* holder = Holder(parent);
    if (row < 0 || column < 0 || column >= columnCount() ||
        static_cast<size_t>(row) >= holder->ChildCount())
        return {};
    return createIndex(row, column, holder->Child(static_cast<size_t>(row)));
}

QModelIndex TReportModel::parent(const QModelIndex& child) const {
    const TTreeNode* node = Node(child);
    if (node == nullptr)
        return {};
    return IndexOf(node->Parent());
}

int TReportModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, so rows expand from the first column only.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(Holder(parent)->ChildCount());
}

int TReportModel::columnCount(const QModelIndex&) const {
    return CompareMode_ ? 3 : 2;
}

bool TReportModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TReportModel::data(const QModelIndex& index, int role) const {
    const TTreeNode* node = Node(index);
    if (node == nullptr)
        return {};
    // A width of -1 leaves the width to the view. Only the row height is fixed, and only once
    // RowHeight_ is set.
    if (role == Qt::SizeHintRole && RowHeight_ > 0)
        return QSize(-1, RowHeight_);
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return NodeText(*node);
        const QString value = ValueText(*node);
        // The value is split at its first '|'. For example, "12|15" shows "12" as the old value
        // and "15" as the new one. Without a bar, column 1 shows the whole value and column 2
        // stays empty.
        const qsizetype bar = value.indexOf(QLatin1Char('|'));
        if (index.column() == 1)
            return bar < 0 ? value : value.left(bar);
        return bar < 0 ? QString() : value.mid(bar + 1);
    }
    return {};
}

QVariant TReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Property");
    case 1:
        return CompareMode_ ? tr("Old value") : tr("Value");
    case 2:
        return tr("New value");
    default:
        return {};
    }
}

} // namespace ostero::ui
