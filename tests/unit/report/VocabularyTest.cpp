#include "report/Vocabulary.h"
#include "report/ReportScan.h"
#include "report/TreeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace ostero::report;

namespace {

struct TRootKindRow {
    const char* Name;
    uint32_t Raw;
    TRootKind Kind;
};

class RootKindOfRaw : public ::testing::TestWithParam<TRootKindRow> {};

TEST_P(RootKindOfRaw, NumbersWithoutAMeaningAreFetchedOnce) {
    EXPECT_EQ(RootKindOf(GetParam().Raw), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, RootKindOfRaw,
    ::testing::Values(TRootKindRow{"Zero", 0, TRootKind::FetchOnce},
                      TRootKindRow{"One", 1, TRootKind::OnDemand},
                      TRootKindRow{"Two", 2, TRootKind::Live},
                      TRootKindRow{"Three", 3, TRootKind::Empty},
                      TRootKindRow{"Four", 4, TRootKind::FetchOnce},
                      TRootKindRow{"Largest16Bit", 0xFFFF, TRootKind::FetchOnce},
                      TRootKindRow{"Largest32Bit", 0xFFFFFFFF, TRootKind::FetchOnce}),
    [](const auto& info) { return std::string(info.param.Name); });

// The numbers a module writes into its root records, as the loader and the agent's answer
// lines read them: the kind, plus 256 for sorted sub entries.
TEST(Vocabulary, RootKindNumberIsWhatTheRecordsCarry) {
    EXPECT_EQ(RootKindNumber(TRootKind::FetchOnce, false), 0);
    EXPECT_EQ(RootKindNumber(TRootKind::Live, false), 2);
    EXPECT_EQ(RootKindNumber(TRootKind::FetchOnce, true), 256);
    EXPECT_EQ(RootKindNumber(TRootKind::Empty, true), 259);
    for (TRootKind kind :
         {TRootKind::FetchOnce, TRootKind::OnDemand, TRootKind::Live, TRootKind::Empty}) {
        EXPECT_EQ(RootKindOf(RootKindNumber(kind, false)), kind);
        EXPECT_EQ(RootKindOf(RootKindNumber(kind, true) - kRootKindSorted), kind);
    }
}

// The test results open at the first error entry, the report search and the folder scan look
// for error entries: all three must agree on what one is.
TEST(Vocabulary, ErrorEntriesAreTheSameForTheTestResultsTheSearchAndTheScan) {
    const std::vector<int> scanned = FileScanCodes(TSearchKind::Errors);
    for (int32_t code = -1; code < 600; ++code) {
        const bool searched = code >= 0 && code < 256 && ErrorEntryCodes().test(code);
        const bool inScan = std::find(scanned.begin(), scanned.end(), code) != scanned.end();
        EXPECT_EQ(IsErrorEntryCode(code), searched) << code;
        EXPECT_EQ(IsErrorEntryCode(code), inScan) << code;
    }
    EXPECT_TRUE(IsErrorEntryCode(19));
    EXPECT_FALSE(IsErrorEntryCode(110)); // the second try only
    EXPECT_FALSE(IsErrorEntryCode(256 + 19));
}

TEST(Vocabulary, TheFolderScanLooksForTheFirstWarningPictureOnly) {
    const std::vector<int> scanned = FileScanCodes(TSearchKind::Warnings);
    EXPECT_EQ(scanned, std::vector<int>{38});
    EXPECT_TRUE(WarningCodes().test(38));
    EXPECT_TRUE(WarningCodes().test(111));
}

} // namespace
