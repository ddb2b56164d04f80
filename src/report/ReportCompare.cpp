/*
 * Merges a second saved report into the shown tree so that the two can be compared, then helps
 * step through the differences. LoadCompareReportFromBytes checks every record first, removes the
 * chart line nodes, and feeds each record to TReportMerger::MergeNode. The context node each call
 * returns becomes the context of the next record. MergeNode either finds a still-unmatched child
 * and marks it same, changed or volatile-changed, or it appends a node marked added. TIndex speeds
 * up that search among many children. FinalPass marks nodes that were never matched (still at a
 * negative state) as removed, and lifts ancestor states. NextDifference and PreviousDifference
 * walk the tree in display order to the next node in a difference state.
 */
#include "report/ReportCompare.h"

#include "report/ReportRecords.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"

#include <new>
#include <unordered_map>
#include <vector>

namespace ostero::report {

using namespace detail;

namespace {

// Below this many children a walk over them is cheaper than building an index.
constexpr size_t kIndexThreshold = 16;

// The name a group is matched by: at depth 0 and 1 the English category name of its image code
// (so categories match across interface languages), else, and without one, its text.
std::string GroupName(const TTreeNode& node) {
    // Levels 0 and 1 try the English category name first.
    if (node.Level() <= 1) {
        std::string english = CategoryName(node.ImageCode(), true);
        if (!english.empty())
            return english;
    }
    return node.Text();
}

// FNV-1a style: each byte is xored in and the hash then multiplied. The four bytes of the image
// code come first, lowest byte first, then the text upper-cased per character. Keys that differ
// only in case share a bucket, matching the case-insensitive AnsiSameText check in KeyMatches.
// Collisions are harmless because that check compares the full key.
uint64_t HashKey(int32_t imageCode, std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>(static_cast<uint32_t>(imageCode) >> shift));
    for (char c : text)
        mix(static_cast<unsigned char>(support::AnsiUpperChar(c)));
    return hash;
}

// The kinds of lookup among a context's children.
enum class TMatch { Property, Group };

// Still open for a record of this kind: a property only matches a node without state, a group
// also one in state 0.
bool Unmatched(const TTreeNode& node, TMatch kind) {
    return kind == TMatch::Property ? node.StateIndex() < 0 : node.StateIndex() <= 0;
}

bool KeyMatches(const TTreeNode& node, TMatch kind, int32_t imageCode, std::string_view key) {
    if (node.ImageCode() != imageCode || !Unmatched(node, kind))
        return false;
    return support::AnsiSameText(kind == TMatch::Property ? node.Text() : GroupName(node), key);
}

// Reaches at most two levels up, and the grandparent only after the parent changed. For example,
// with from1 = ssVolatileChanged, from2 = ssSame and to = ssContainsChanges, a parent in ssSame
// and a grandparent in ssVolatileChanged both become ssContainsChanges.
void MarkAncestors(TTreeNode* node, int32_t from1, int32_t from2, int32_t to) {
    TTreeNode* parent = node->Parent();
    if (parent == nullptr)
        return;
    const int32_t state = parent->StateIndex();
    if (state != from1 && state != from2)
        return;
    parent->SetStateIndex(to);
    TTreeNode* grandparent = parent->Parent();
    if (grandparent == nullptr)
        return;
    const int32_t grandState = grandparent->StateIndex();
    if (grandState == from1 || grandState == from2)
        grandparent->SetStateIndex(to);
}

} // namespace

// Per context and kind: hash of image code and folded key -> the children with that hash, in
// order, with a head that skips the ones matched since.
class TReportMerger::TIndex {
public:
    // Contexts_[0] serves properties and [1] groups. A holder with up to 16 children is just
    // walked. A larger holder gets its index built on the first lookup and cached by address for
    // the merger's lifetime.
    TTreeNode* Find(TTreeNode* holder, TMatch kind, int32_t imageCode, std::string_view key) {
        auto& contexts = Contexts_[kind == TMatch::Property ? 0 : 1];
        auto found = contexts.find(holder);
        if (found == contexts.end()) {
            if (holder->ChildCount() <= kIndexThreshold)
                return Walk(holder, kind, imageCode, key);
            found = contexts.emplace(holder, Build(holder, kind)).first;
        }
        auto bucket = found->second.find(HashKey(imageCode, key));
        if (bucket == found->second.end())
            return nullptr;
        TBucket& nodes = bucket->second;
        // Head only moves forward, past bucket nodes matched since the build, so the open nodes
        // are not checked again on every later lookup.
        while (nodes.Head < nodes.Nodes.size() && !Unmatched(*nodes.Nodes[nodes.Head], kind))
            ++nodes.Head;
        // The remaining nodes are still compared in full, because a bucket can hold other keys or
        // image codes with the same hash.
        for (size_t i = nodes.Head; i < nodes.Nodes.size(); ++i) {
            if (KeyMatches(*nodes.Nodes[i], kind, imageCode, key))
                return nodes.Nodes[i];
        }
        return nullptr;
    }

private:
    struct TBucket {
        std::vector<TTreeNode*> Nodes;
        size_t Head = 0;
    };
    using TBuckets = std::unordered_map<uint64_t, TBucket>;

    static TTreeNode* Walk(TTreeNode* holder, TMatch kind, int32_t imageCode,
                           std::string_view key) {
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            if (KeyMatches(*holder->Child(i), kind, imageCode, key))
                return holder->Child(i);
        }
        return nullptr;
    }

    // Only children still open are indexed, each keyed by what KeyMatches compares: its text for
    // properties, its GroupName for groups.
    static TBuckets Build(TTreeNode* holder, TMatch kind) {
        TBuckets buckets;
        buckets.reserve(holder->ChildCount());
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            TTreeNode* child = holder->Child(i);
            if (!Unmatched(*child, kind))
                continue;
            const uint64_t hash = HashKey(
                child->ImageCode(), kind == TMatch::Property ? child->Text() : GroupName(*child));
            buckets[hash].Nodes.push_back(child);
        }
        return buckets;
    }

    // Keyed by the holder's address, so a holder must not be deleted while this merger is in use.
    std::unordered_map<const TTreeNode*, TBuckets> Contexts_[2];
};

TReportMerger::TReportMerger(TReportTree& tree) : Tree_(tree), Index_(std::make_unique<TIndex>()) {}

TReportMerger::~TReportMerger() = default;

TTreeNode* TReportMerger::MergeNode(TTreeNode* context, int32_t imageCode, const std::string& text,
                                    uint32_t flags, uint32_t code) {
    // Codes above kMaxTypeCode are rejected. Codes from kMinTypeCode upwards are properties, and
    // lower codes are group levels.
    if (code > static_cast<uint32_t>(kMaxTypeCode))
        throw TReportError("level-or-type code " + std::to_string(code) + " is out of range");
    bool difference = false;
    TTreeNode* result;
    TTreeNode* holder;
    if (code >= static_cast<uint32_t>(kMinTypeCode)) {
        result = MergeProperty(context, imageCode, text, flags, code, difference);
        holder = result;
    } else {
        result = MergeGroup(context, imageCode, text, static_cast<int>(code), difference);
        holder = result->Parent();
    }
    // A difference lifts the holder from ssSame to ssContainsChanges. For a property the holder is
    // its context group; for a group it is the group's parent.
    if (difference && holder != nullptr && holder->StateIndex() == ssSame)
        holder->SetStateIndex(ssContainsChanges);
    return result;
}

TTreeNode* TReportMerger::MergeProperty(TTreeNode* context, int32_t imageCode,
                                        const std::string& text, uint32_t flags, uint32_t code,
                                        bool& difference) {
    // A property arriving before any group is placed under a filler top-level node marked added.
    if (context == nullptr) {
        context = Tree_.AppendTop(std::string(), kFillerImageCode);
        context->SetStateIndex(ssAdded);
    }
    // The text is split at the first '=': "Size=4 GB" gives key "Size" and value "4 GB". Without
    // '=', both key and value are empty.
    const size_t equals = text.find('=');
    const std::string_view key =
        equals == std::string::npos ? std::string_view() : std::string_view(text).substr(0, equals);
    const std::string_view value = equals == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(text).substr(equals + 1);

    TTreeNode* node = Index_->Find(context, TMatch::Property, imageCode, key);
    // An unmatched property is appended and marked added or volatile-added. Returning the context
    // keeps the next record in the same group.
    if (node == nullptr) {
        AddNode(Tree_, context, imageCode, 0, text, code);
        context->LastChild()->SetStateIndex((flags & nfVolatile) != 0 ? ssVolatileAdded : ssAdded);
        return context;
    }
    if (TTreeListObj* property = node->Property()) {
        // The same value, ignoring case, means same. Otherwise the new value is appended after
        // '|', so "4 GB" and "8 GB" become "4 GB|8 GB". A change counts as volatile only when both
        // old and new are volatile, and only a non-volatile change sets difference.
        if (support::AnsiSameText(property->Value, value)) {
            node->SetStateIndex(ssSame);
        } else {
            property->Value.reserve(property->Value.size() + 1 + value.size());
            property->Value += '|';
            property->Value += value;
            if ((property->Flags & nfVolatile) != 0 && (flags & nfVolatile) != 0) {
                node->SetStateIndex(ssVolatileChanged);
            } else {
                node->SetStateIndex(ssChanged);
                difference = true;
            }
        }
    } else if (value.empty()) {
        node->SetStateIndex(ssSame);
    } else {
        node->SetStateIndex(ssChanged);
        difference = true;
    }
    return context;
}

TTreeNode* TReportMerger::MergeGroup(TTreeNode* context, int32_t imageCode, const std::string& text,
                                     int level, bool& difference) {
    // A holder at level L takes children at level L+1. A deeper record gets filler nodes, each
    // marked added: a context at level 0 with a record at level 3 gets fillers at levels 1 and 2.
    // A shallower or equal level climbs to the ancestor at level-1, or to the root for level 0.
    TTreeNode* holder = context != nullptr ? context : Tree_.Root();
    if (holder->Level() + 1 < level) {
        while (holder->Level() + 1 < level) {
            holder = holder->AppendChild(std::string(), kFillerImageCode);
            holder->SetStateIndex(ssAdded);
        }
    } else if (holder->Level() >= level) {
        holder = level == 0 ? Tree_.Root() : holder->AncestorAtLevel(level - 1);
    }
    if (TTreeNode* node = Index_->Find(holder, TMatch::Group, imageCode, text)) {
        node->SetStateIndex(ssSame);
        return node;
    }
    // Non-positive image codes are stored as 0.
    TTreeNode* node = holder->AppendChild(text, imageCode > 0 ? imageCode : 0);
    node->SetStateIndex(ssAdded);
    difference = true;
    return node;
}

void TReportMerger::FinalPass() {
    for (TTreeNode* node = Tree_.First(); node != nullptr; node = node->NextInTree()) {
        const TTreeListObj* property = node->Property();
        bool volatileDifference = false;
        if (node->StateIndex() < 0) {
            if (property == nullptr) {
                // An unmatched childless group without an object at level 0 or 1 is left unmarked
                // rather than shown as removed.
                if (node->ChildCount() > 0 || node->Object() != nullptr || node->Level() > 1)
                    node->SetStateIndex(ssRemoved);
            } else if ((property->Flags & nfVolatile) != 0) {
                node->SetStateIndex(ssVolatileRemoved);
                volatileDifference = true;
            } else {
                node->SetStateIndex(ssRemoved);
            }
        }
        const int32_t state = node->StateIndex();
        // Removed and contains-changes lift ancestors in ssSame or ssVolatileChanged to
        // ssContainsChanges. Volatile differences lift only ssSame ancestors to ssVolatileChanged,
        // so a real change is never downgraded.
        if (state == ssRemoved || state == ssContainsChanges) {
            MarkAncestors(node, ssVolatileChanged, ssSame, ssContainsChanges);
            continue;
        }
        if (state == ssVolatileChanged)
            volatileDifference = true;
        if (volatileDifference)
            MarkAncestors(node, ssSame, ssSame, ssVolatileChanged);
    }
}

int LoadCompareReportFromBytes(TReportDocument& doc, std::string_view bytes) {
    // Returns 1 for a file that is not readable as a report and 2 for an unknown version; the
    // version byte follows the 5-byte signature.
    if (bytes.size() < kHeaderEnd || bytes.substr(0, 5) != kOwnSignature)
        return 1;
    const uint8_t version = static_cast<uint8_t>(bytes[5]);
    if (version > 1)
        return 2;
    // The whole file is checked first: merging is not undoable, and a half-merged tree would
    // show (and could be saved with) wrong values.
    size_t pos = kHeaderEnd;
    while (pos < bytes.size()) {
        TRecord rec;
        if (!ReadRecord(bytes, pos, TFormat::Own, version, rec))
            return 1;
        // Chart records pass the check but are skipped during the merge.
        if (rec.Code > static_cast<uint32_t>(kMaxTypeCode) && rec.Code != kChartHeaderCode &&
            rec.Code != kChartDataCode)
            return 1;
    }

    // Line nodes are rebuilt from the chart only when a report is loaded.
    for (TTreeNode* node = doc.Tree.First(); node != nullptr; node = node->NextInTree()) {
        if (node->ChartObject() == nullptr)
            continue;
        // Walks the children backwards so that each deletion leaves the indices still to visit
        // unchanged.
        for (size_t i = node->ChildCount(); i-- > 0;) {
            if (node->Child(i)->ChartLine() != nullptr)
                node->Child(i)->Delete();
        }
    }

    TReportMerger merger(doc.Tree);
    TTreeNode* context = nullptr;
    pos = kHeaderEnd;
    while (pos < bytes.size()) {
        TRecord rec;
        // The result is not checked because the first pass already read every record successfully.
        ReadRecord(bytes, pos, TFormat::Own, version, rec);
        if (rec.Code == kChartHeaderCode || rec.Code == kChartDataCode)
            continue;
        std::string text = support::UnscrambleText(rec.Text);
        // Codes 0 and 1 are categories. Their English name is used so they match GroupName of the
        // shown tree in any interface language.
        const bool category = rec.Code <= 1;
        if (category) {
            std::string english = CategoryName(static_cast<int32_t>(rec.Image), true);
            if (!english.empty())
                text = std::move(english);
        }
        context =
            merger.MergeNode(context, static_cast<int32_t>(rec.Image), text, rec.Flags, rec.Code);
    }
    merger.FinalPass();
    return 0;
}

int LoadCompareReport(TReportDocument& doc, const std::string& fileName) {
    // Opening for reading never needs another attempt; any read error answers at once.
    std::string bytes;
    bool tooLarge = false;
    try {
        if (!ReadWholeFile(fileName, bytes, tooLarge))
            return 1;
    } catch (const std::bad_alloc&) {
        return 1; // too large for the memory left: a file that cannot be compared
    }
    try {
        return LoadCompareReportFromBytes(doc, bytes);
    } catch (const std::bad_alloc&) {
        // The merge adds a bounded number of nodes per record, so this takes a machine at its
        // very limit; the file is reported as not comparable rather than ending the program.
        return 1;
    }
}

namespace {

// The row above the selection becomes the top row, keeping one row of context visible.
void Select(TViewPosition& view, TTreeNode* node) {
    view.Selected = node;
    TTreeNode* previous = node->PrevInTree();
    view.TopRow = previous != nullptr ? previous : node;
}

} // namespace

bool NextDifference(const TReportTree& tree, TViewPosition& view) {
    if (!view.CompareMode)
        return false;
    TTreeNode* node = tree.First();
    if (view.Selected != nullptr) {
        // Starting after a selection that is already a difference lets repeated calls step on. Any
        // other selection is itself checked first.
        node = IsDifferenceState(view.Selected->StateIndex()) ? view.Selected->NextInTree()
                                                              : view.Selected;
    }
    for (; node != nullptr; node = node->NextInTree()) {
        if (IsDifferenceState(node->StateIndex())) {
            Select(view, node);
            return true;
        }
    }
    return false;
}

bool PreviousDifference(const TReportTree& /*tree*/, TViewPosition& view) {
    // Walks back from the selection only; without one there is nothing to search from.
    if (!view.CompareMode || view.Selected == nullptr)
        return false;
    TTreeNode* node = IsDifferenceState(view.Selected->StateIndex()) ? view.Selected->PrevInTree()
                                                                     : view.Selected;
    for (; node != nullptr; node = node->PrevInTree()) {
        if (IsDifferenceState(node->StateIndex())) {
            Select(view, node);
            return true;
        }
    }
    return false;
}

} // namespace ostero::report
