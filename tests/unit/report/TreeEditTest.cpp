// Changes of a shown tree reach the watcher before and after they happen, and moved subtrees
// belong to their new tree at their new depth.

#include "report/TreeEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostero::report {
namespace {

// Writes down every call with what the tree looked like at that moment.
class TRecorder final : public TTreeWatcher {
public:
    // The recorder keeps the tree by reference, so every log line shows the tree as it is at the
    // moment of the call, not at the end of the test.
    explicit TRecorder(TReportTree& tree) : Tree_(tree) {}
    // The child count is read while the watcher is being told, so "had" shows whether the rows are
    // already in place; in the expected log it always counts the rows from before the insert.
    void BeginInsert(const TTreeNode* parent, size_t first, size_t last) override {
        Log.push_back("begin-insert " + Name(parent) + " " + std::to_string(first) + ".." +
                      std::to_string(last) + " had " + std::to_string(Count(parent)));
    }
    // Tree_.Count() counts every node at every depth: after B (with B1 and B11) and C join A it is
    // 5, not 3.
    void EndInsert() override { Log.push_back("end-insert " + std::to_string(Tree_.Count())); }
    void BeginRemove(const TTreeNode* parent, size_t first, size_t last) override {
        Log.push_back("begin-remove " + Name(parent) + " " + std::to_string(first) + ".." +
                      std::to_string(last) + " had " + std::to_string(Count(parent)));
    }
    void EndRemove() override { Log.push_back("end-remove " + std::to_string(Tree_.Count())); }
    void BeginReset() override { Log.push_back("begin-reset"); }
    void EndReset() override { Log.push_back("end-reset " + std::to_string(Tree_.Count())); }
    void NodeChanged(const TTreeNode& node) override { Log.push_back("changed " + node.Text()); }

    std::vector<std::string> Log;

private:
    // A null parent stands for the top level and is logged as "top".
    static std::string Name(const TTreeNode* node) { return node ? node->Text() : "top"; }
    // A null parent means the top-level rows, so their count comes from the tree rather than from
    // a node.
    size_t Count(const TTreeNode* parent) const {
        return parent ? parent->ChildCount() : Tree_.TopCount();
    }
    TReportTree& Tree_;
};

TEST(TreeEdit, InsertsAndRemovesAreAnnouncedBeforeTheyHappen) {
    TReportTree shown;
    TRecorder watcher(shown);
    TTreeEdit edit(shown, &watcher);
    shown.AppendTop("A");

    TReportTree scratch;
    // The holder has no text; only its children are handed over, and it stays behind in the
    // scratch tree.
    TTreeNode* holder = scratch.AppendTop({});
    TTreeNode* b = holder->AppendChild("B");
    b->AppendChild("B1")->AppendChild("B11");
    holder->AppendChild("C");
    // The holder's two children go to the top level at position 0, which is announced as rows 0..1
    // while the top still has only A.
    TTreeNode* first = edit.Insert(nullptr, *holder, 0);

    ASSERT_EQ(first, shown.Top(0));
    EXPECT_EQ(shown.Top(0)->Text(), "B");
    EXPECT_EQ(shown.Top(1)->Text(), "C");
    EXPECT_EQ(shown.Top(2)->Text(), "A");
    // The donor is emptied: its nodes are moved, not copied.
    EXPECT_EQ(holder->ChildCount(), 0u);
    // The moved subtree belongs to the shown tree at its new depth.
    const TTreeNode* b11 = shown.Top(0)->Child(0)->Child(0);
    EXPECT_EQ(&b11->Tree(), &shown);
    EXPECT_EQ(b11->Level(), 2);
    EXPECT_EQ(b11->Parent()->Parent(), shown.Top(0));
    // A moved from position 0 to 2 and its stored index follows.
    EXPECT_EQ(shown.Top(2)->Index(), 2u);

    TTreeNode* inner = scratch.AppendTop({});
    inner->AppendChild("A1");
    // Replacing the children of B is logged as two changes: first B1 and its child are removed (5
    // nodes down to 3), then A1 is inserted (up to 4).
    edit.ReplaceChildren(shown.Top(0), *inner);
    // C is top row 1 of 3 (B, C, A); removing it leaves B, A1 and A, which is 3 nodes.
    edit.Remove(shown.Top(1));
    // A change of a node's content is reported only as that node; the node count is not logged.
    edit.Changed(*shown.Top(0));
    // Clearing is announced as a reset and ends with no nodes at all.
    edit.Clear();

    const std::vector<std::string> expected = {"begin-insert top 0..1 had 1",
                                               "end-insert 5",
                                               "begin-remove B 0..0 had 1",
                                               "end-remove 3",
                                               "begin-insert B 0..0 had 0",
                                               "end-insert 4",
                                               "begin-remove top 1..1 had 3",
                                               "end-remove 3",
                                               "changed B",
                                               "begin-reset",
                                               "end-reset 0"};
    EXPECT_EQ(watcher.Log, expected);
}

// A donor without children yields nullptr, and removing the children of an empty top level is not
// announced.
TEST(TreeEdit, EmptyDonorsAndUnshownTreesChangeQuietly) {
    TReportTree shown;
    TRecorder watcher(shown);
    TTreeEdit edit(shown, &watcher);
    TReportTree scratch;
    TTreeNode* holder = scratch.AppendTop({});
    EXPECT_EQ(edit.Insert(nullptr, *holder), nullptr);
    edit.RemoveChildren(nullptr);
    EXPECT_TRUE(watcher.Log.empty());

    // Without a watcher the same calls only change the tree.
    TTreeEdit quiet(shown, nullptr);
    holder->AppendChild("X");
    quiet.Insert(nullptr, *holder);
    // X still reaches the shown tree when there is no watcher to tell.
    EXPECT_EQ(shown.TopCount(), 1u);
}

TEST(TreeEdit, SortedChildrenKeepTheOrderOfEqualRanks) {
    TReportTree tree;
    TTreeNode* top = tree.AppendTop("T");
    for (const char* text : {"b2", "a1", "b1", "a2"})
        top->AppendChild(text);
    // The comparator ranks by first letter only, so b2 and b1 are equal, and so are a1 and a2.
    top->SortChildren(
        [](const TTreeNode& x, const TTreeNode& y) { return x.Text()[0] < y.Text()[0]; });
    std::string order;
    for (size_t i = 0; i < top->ChildCount(); ++i) {
        order += top->Child(i)->Text() + " ";
        EXPECT_EQ(top->Child(i)->Index(), i);
    }
    // Equal ranks keep the order they were appended in: a1 before a2, and b2 before b1.
    EXPECT_EQ(order, "a1 a2 b2 b1 ");
}

} // namespace
} // namespace ostero::report
