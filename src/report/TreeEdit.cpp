/*
 * Wraps each structural change of a report tree in begin and end calls to an optional watcher, so
 * a view hears of the change both before and after it happens. Insert, Remove and RemoveChildren
 * each report one row range. ReplaceChildren reports a removal followed by an insertion. Clear and
 * Reset report the whole tree. A holder node with a negative level is handed to the watcher as
 * nullptr, which is the watcher's top level.
 */
#include "report/TreeEdit.h"

#include <algorithm>

namespace ostero::report {

namespace {

// A null `parent` becomes Tree_.Root() in Holder. This maps it back to nullptr for the watcher.
const TTreeNode* Shown(const TTreeNode* holder) {
    return holder->Level() < 0 ? nullptr : holder;
}

} // namespace

TTreeNode* TTreeEdit::Insert(TTreeNode* parent, TTreeNode& donor, size_t index) {
    TTreeNode* holder = Holder(parent);
    const size_t count = donor.ChildCount();
    // Returning before the watcher is told means an empty donor produces no begin/end pair, and
    // `index + count - 1` is never computed with a count of 0.
    if (count == 0)
        return nullptr;
    // kAtEnd becomes the child count, so the insert appends. For example, with a holder of 3
    // children and a donor of 2, the watcher hears rows 3..4.
    index = std::min(index, holder->ChildCount());
    if (Watcher_)
        Watcher_->BeginInsert(Shown(holder), index, index + count - 1);
    holder->AdoptChildren(donor, index);
    if (Watcher_)
        Watcher_->EndInsert();
    return holder->Child(index);
}

void TTreeEdit::Remove(TTreeNode* node) {
    // The holder itself, which has a negative level, is never removed.
    if (node == nullptr || node->Level() < 0)
        return;
    // The parent and index are read first, because the node is gone after Delete.
    const TTreeNode* parent = node->Parent();
    const size_t index = node->Index();
    if (Watcher_)
        Watcher_->BeginRemove(parent, index, index);
    node->Delete();
    if (Watcher_)
        Watcher_->EndRemove();
}

void TTreeEdit::RemoveChildren(TTreeNode* node) {
    TTreeNode* holder = Holder(node);
    const size_t count = holder->ChildCount();
    if (count == 0)
        return;
    if (Watcher_)
        Watcher_->BeginRemove(Shown(holder), 0, count - 1);
    holder->DeleteChildren();
    if (Watcher_)
        Watcher_->EndRemove();
}

void TTreeEdit::ReplaceChildren(TTreeNode* node, TTreeNode& donor) {
    RemoveChildren(node);
    // Insert is called with kAtEnd, which is 0 once the removal is done, so the watcher hears two
    // separate changes.
    Insert(node, donor);
}

void TTreeEdit::Clear() {
    Reset([this] { Tree_.Clear(); });
}

void TTreeEdit::Reset(const std::function<void()>& change) {
    if (Watcher_)
        Watcher_->BeginReset();
    // The watcher hears the end also when the change gives up half-way.
    struct TEnd {
        // The watcher is copied in when TEnd is built, so a null watcher gets no EndReset either.
        TTreeWatcher* Watcher;
        ~TEnd() {
            if (Watcher)
                Watcher->EndReset();
        }
    } end{Watcher_};
    change();
}

void TTreeEdit::Changed(const TTreeNode& node) {
    if (Watcher_)
        Watcher_->NodeChanged(node);
}

} // namespace ostero::report
