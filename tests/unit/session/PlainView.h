#pragma once
// The session's view without widgets: it keeps the selection and the open entries, as the tree
// page does, so that the session's tests can see what it restores after a refill.
#include "report/ReportTree.h"
#include "session/LiveSession.h"

#include <set>

namespace ostero::testing {

class TPlainView final : public session::TSessionView {
public:
    report::TTreeNode* Selected() const override { return Selected_; }
    void SetSelected(report::TTreeNode* node) override { Selected_ = node; }
    bool Expanded(const report::TTreeNode* node) const override { return Open_.count(node) > 0; }
    void SetExpanded(const report::TTreeNode* node, bool expanded) override {
        if (expanded)
            Open_.insert(node);
        else
            Open_.erase(node);
    }
    int ScrollPos() const override { return 0; }
    void SetScrollPos(int) override {}
    void SetPainting(bool) override {}
    bool CompareMode() const override { return false; }
    bool SelectionMovedUp() const override { return false; }
    void BeforeClear() override {
        Selected_ = nullptr;
        Open_.clear();
    }

private:
    report::TTreeNode* Selected_ = nullptr;
    std::set<const report::TTreeNode*> Open_;
};

} // namespace ostero::testing
