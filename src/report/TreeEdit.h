#pragma once
// Changes of a shown tree. Whoever shows a tree (an item model) must hear of a change before
// and after it happens, never after the nodes already exist: so every change of a tree that is
// on screen runs through TTreeEdit, which tells its watcher in begin/change/end order. New
// nodes are built below a stand-in in a scratch tree and moved in whole.

#include "report/ReportTree.h"

#include <cstddef>
#include <functional>

namespace ostero::report {

// Told around every change; `parent` is nullptr for the top level.
class TTreeWatcher {
public:
    virtual ~TTreeWatcher() = default;
    virtual void BeginInsert(const TTreeNode* parent, size_t first, size_t last) = 0;
    virtual void EndInsert() = 0;
    virtual void BeginRemove(const TTreeNode* parent, size_t first, size_t last) = 0;
    virtual void EndRemove() = 0;
    // A change of the whole tree.
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    // A node's text, value or state changed in place.
    virtual void NodeChanged(const TTreeNode& node) = 0;
};

class TTreeEdit {
public:
    // `watcher` may be null: the tree is not shown.
    TTreeEdit(TReportTree& tree, TTreeWatcher* watcher) : Tree_(tree), Watcher_(watcher) {}

    TReportTree& Tree() const { return Tree_; }
    static constexpr size_t kAtEnd = static_cast<size_t>(-1);

    // Moves the children of `donor` (a node of another tree) below `parent` (nullptr: the top
    // level) at `index`. Answers the first moved node, nullptr when the donor had none.
    TTreeNode* Insert(TTreeNode* parent, TTreeNode& donor, size_t index = kAtEnd);
    // Removes `node` with its subtree.
    void Remove(TTreeNode* node);
    // Removes the children of `node` (nullptr: every top-level node).
    void RemoveChildren(TTreeNode* node);
    // The children of `node` become those of `donor`.
    void ReplaceChildren(TTreeNode* node, TTreeNode& donor);
    // Deletes every node.
    void Clear();
    // Runs `change`, which may change anything in the tree, as a change of the whole tree.
    void Reset(const std::function<void()>& change);
    void Changed(const TTreeNode& node);

private:
    TTreeNode* Holder(TTreeNode* parent) const { return parent ? parent : Tree_.Root(); }

    TReportTree& Tree_;
    TTreeWatcher* Watcher_;
};

} // namespace ostero::report
