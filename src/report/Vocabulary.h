#pragma once
// The codes that the report tree, its readers and writers, the view, the information modules and
// the agent share, each defined once. Header-only and free of Qt and of the report library, so a
// module can use it without linking anything.

#include <array>
#include <cstdint>
#include <span>

namespace ostero::report {

// --- Node flags (TTreeListObj::Flags; a module's sub entry carries the same bits).
constexpr uint32_t nfHighlight = 1; // background 0xB0FFFF
constexpr uint32_t nfAlert = 2;     // background 0xD0D0FF; wins over nfHighlight
constexpr uint32_t nfVolatile = 4;  // the value is expected to change
constexpr uint32_t nfPrivate = 8;   // left out by the writers unless private data is kept
constexpr uint32_t nfLink = 16;     // the value is a web address

// --- Level-or-type codes of AddNode and of the report file's node records.
constexpr int kMaxGroupLevel = 9; // 0..9 are group levels
constexpr int kMinTypeCode = 10;  // 10..255 are property type codes
constexpr int kMaxTypeCode = 255; // 256 and above are refused

// --- Property type codes with a meaning; the others are drawn as plain lines.
constexpr uint8_t tcBold = 10;              // bold
constexpr uint8_t tcIndented = 11;          // indented one step
constexpr uint8_t tcBoldIndented = 12;      // bold, indented one step
constexpr uint8_t tcPlain = 20;             // an ordinary line
constexpr uint8_t tcFixed = 30;             // fixed pitch in the view
constexpr uint8_t tcFixedBlanks = 31;       // fixed pitch, the value's blanks kept
constexpr uint8_t tcFixedBold = 32;         // fixed pitch, bold, blanks kept
constexpr uint8_t tcFixedBoldIndented = 40; // fixed pitch, bold, blanks kept, indented
constexpr uint8_t tcFixedIndented = 41;     // fixed pitch, blanks kept, indented

// Whether the name (and value) is drawn in a fixed-pitch font.
constexpr bool IsFixedPitchType(int type) {
    return type == tcFixed || type == tcFixedBlanks || type == tcFixedBold ||
           type == tcFixedBoldIndented || type == tcFixedIndented;
}
// Whether the name (and value) is bold.
constexpr bool IsBoldType(int type) {
    return type == tcBold || type == tcBoldIndented || type == tcFixedBold ||
           type == tcFixedBoldIndented;
}
// Whether the line is indented one step further (a spacer cell in the exported page).
constexpr bool IsIndentedType(int type) {
    return type == tcIndented || type == tcBoldIndented || type == tcFixedBoldIndented ||
           type == tcFixedIndented;
}
// Whether the writers keep runs of blanks in the value (tables of columns).
constexpr bool KeepsBlanksType(int type) {
    return type == tcFixedBlanks || type == tcFixedBold || type == tcFixedBoldIndented ||
           type == tcFixedIndented;
}

// --- State indices (TTreeNode::StateIndex); each is also the state-image entry drawn for it.
constexpr int32_t kNoState = -1;
// Check states of the export wizard's contents nodes and of chart lines.
constexpr int32_t kContentsPartlyChecked = 1;
constexpr int32_t kContentsUnchecked = 2;
constexpr int32_t kContentsDisabled = 3;
constexpr int32_t kContentsChecked = 4;
// Compare states.
constexpr int32_t ssAdded = 5;            // only in the second report
constexpr int32_t ssRemoved = 6;          // only in the first report
constexpr int32_t ssContainsChanges = 7;  // group holding added, removed or changed nodes
constexpr int32_t ssChanged = 8;          // property whose value differs
constexpr int32_t ssVolatileChanged = 18; // differs while both sides are volatile
constexpr int32_t ssVolatileAdded = 19;   // volatile property only in the second report
constexpr int32_t ssVolatileRemoved = 20; // volatile property only in the first report
constexpr int32_t ssSame = 99;            // in both and equal; no picture
// State-image entries of a group's expand button.
constexpr int kStateImageExpanded = 16;
constexpr int kStateImageCollapsed = 17;

// The compare states the navigation stops at and the view colours.
constexpr bool IsDifferenceState(int32_t state) {
    return state == ssAdded || state == ssRemoved || state == ssChanged;
}
// Whether a state is drawn as a picture (ssSame and "no state" are not).
constexpr bool HasStatePicture(int32_t state) {
    return state >= 0 && state < ssSame;
}

// --- Category codes: the image codes of the top-level categories.
constexpr int32_t kCategoryBasic = 400, kCategoryHardware = 401, kCategorySystem = 402,
                  kCategoryTestResults = 403, kCategoryPreinstallation = 404,
                  kCategoryCommentary = 405, kCategorySensors = 406, kCategorySensorLog = 407,
                  kCategoryIamt = 408, kCategoryIpmi = 409, kCategorySnmp = 410,
                  kCategorySystemOverview = 450, kCategoryProgramModules = 451;

// --- Image codes with a meaning of their own.
constexpr int32_t kLastIconNumber = 122; // 1..122 are icon numbers (icon-list entry: number - 1)
constexpr int32_t kFillerImageCode = 14; // filler groups made by AddNode

// --- Image-code sets searched for.
// Error entries; also the failed tests the test results open at.
constexpr std::array<int32_t, 7> kErrorEntryCodes = {19, 20, 32, 36, 41, 42, 44};
// Error entries looked for when none of the first set is found.
constexpr std::array<int32_t, 1> kErrorEntrySecondTryCodes = {110};
// Warnings.
constexpr std::array<int32_t, 2> kWarningCodes = {38, 111};
// Warnings as a folder scan looks for them: the first warning picture only.
constexpr std::array<int32_t, 1> kScanWarningCodes = {38};

constexpr bool InCodeSet(std::span<const int32_t> set, int32_t code) {
    for (int32_t member : set) {
        if (member == code)
            return true;
    }
    return false;
}
constexpr bool IsErrorEntryCode(int32_t code) {
    return InCodeSet(kErrorEntryCodes, code);
}

// --- Root kinds of the live root entries (a module's root record, the agent's answer).
// 1: may be fetched again on demand; 2: live, fetched again every 5 s while open; 3: known to be
// empty; any other number: fetched once.
enum class TRootKind : uint8_t { FetchOnce = 0, OnDemand = 1, Live = 2, Empty = 3 };
// Added to a root record's kind when its sub entries are to be shown sorted.
constexpr uint16_t kRootKindSorted = 256;
// The live root entries are fetched again this often while open.
constexpr int kLiveRootIntervalMs = 5000;

// A root record's kind number: the kind, plus kRootKindSorted when the sub entries are shown
// sorted.
constexpr uint16_t RootKindNumber(TRootKind kind, bool sorted) {
    return static_cast<uint16_t>(static_cast<uint16_t>(kind) + (sorted ? kRootKindSorted : 0));
}

// The kind of a raw kind number (without kRootKindSorted); numbers without a meaning are
// FetchOnce.
constexpr TRootKind RootKindOf(uint32_t raw) {
    switch (raw) {
    case 1:
        return TRootKind::OnDemand;
    case 2:
        return TRootKind::Live;
    case 3:
        return TRootKind::Empty;
    default:
        return TRootKind::FetchOnce;
    }
}

} // namespace ostero::report
