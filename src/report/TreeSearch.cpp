/*
 * Builds image-code bitsets from the vocabulary lists and searches the report tree forward in
 * NextInTree order, without wrapping. A search matches either text or a code set, never both.
 * Starting one kind clears the other, and Matches picks the kind by whether SearchText_ is empty.
 * Current_ holds the last hit, and the next calls resume after it.
 */
#include "report/TreeSearch.h"

namespace ostero::report {

TImageCodeSet MakeImageCodeSet(std::span<const int32_t> codes) {
    TImageCodeSet set;
    for (int32_t code : codes) {
        // Out-of-range codes are dropped. For example, -1 or a category code of 400 never enters
        // the set.
        if (code >= 0 && static_cast<size_t>(code) < set.size())
            set.set(static_cast<size_t>(code));
    }
    return set;
}

const TImageCodeSet& ErrorEntryCodes() {
    // Built once on the first call. C++ guarantees one initialisation even when callers race.
    static const TImageCodeSet set = MakeImageCodeSet(kErrorEntryCodes);
    return set;
}

const TImageCodeSet& ErrorEntrySecondTry() {
    static const TImageCodeSet set = MakeImageCodeSet(kErrorEntrySecondTryCodes);
    return set;
}

const TImageCodeSet& WarningCodes() {
    static const TImageCodeSet set = MakeImageCodeSet(kWarningCodes);
    return set;
}

std::string UpperCaseAscii(std::string text) {
    // Works byte by byte, so the bytes of multi-byte characters pass through unchanged.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool TTreeSearch::Matches(const TTreeNode& node) const {
    if (!SearchText_.empty())
        return UpperCaseAscii(node.Text()).find(SearchText_) != std::string::npos;
    const int32_t code = node.ImageCode();
    // The range check comes first because bitset::test throws std::out_of_range for positions of
    // 256 and above.
    return code >= 0 && code < 256 && CodeSet_.test(static_cast<size_t>(code));
}

bool TTreeSearch::Walk(TTreeNode* from) {
    for (TTreeNode* node = from; node; node = node->NextInTree()) {
        if (Matches(*node)) {
            Current_ = node;
            return true;
        }
    }
    // Reaching the end clears the hit, so the next calls answer false until a new search starts.
    Current_ = nullptr;
    return false;
}

bool TTreeSearch::FindText(const std::string& text) {
    // An empty text leaves both SearchText_ and CodeSet_ empty. Matches then tests the empty set,
    // and FindText("") answers false.
    SearchText_ = UpperCaseAscii(text);
    CodeSet_.reset();
    return Walk(Tree_.First());
}

bool TTreeSearch::FindTextNext() {
    // Continues only if the last search was a text search and it found a hit.
    if (SearchText_.empty() || !Current_)
        return false;
    return Walk(Current_->NextInTree());
}

bool TTreeSearch::FindImageCodes(const TImageCodeSet& codes) {
    SearchText_.clear();
    CodeSet_ = codes;
    return Walk(Tree_.First());
}

bool TTreeSearch::FindImageCodesNext() {
    // Continues only if a code search with a non-empty set found a hit.
    if (CodeSet_.none() || !Current_)
        return false;
    return Walk(Current_->NextInTree());
}

void TTreeSearch::Reset() {
    // The search text and set are kept, but the next calls answer false until a new first search.
    Current_ = nullptr;
}

} // namespace ostero::report
