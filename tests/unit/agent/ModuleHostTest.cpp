// The agent's batches of sub entries ("ENUMSUBINFOLINES:") against the line-by-line answers
// ("ENUMSUBINFOS:") of the staged modules: the same lines in the same order at any block size,
// no batch larger than its block unless one line alone is, and an error line ending a batch.
#include "ModuleHost.h"

#include "sources/AgentProtocol.h"
#include "support/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using ostero::vigant::TModuleHost;

namespace {

// Field 4 of a sub-entry line is "1" while more entries follow; any other value, a missing field
// included, marks the last line of the list.
bool More(const std::string& line) {
    return ostero::support::GetSeparatedField(line, 4) == "1";
}

// Each test gets its own host over the staged Shared folder, with SysFacts.dll initialised and its
// number kept in Module_ for the questions that follow.
class ModuleHostBatches : public ::testing::Test {
protected:
    void SetUp() override {
        // OSTERO_STAGE_DIR must point at the staged build; without it SetUp fails before any test
        // body runs.
        const char* stage = std::getenv("OSTERO_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        Host_ = std::make_unique<TModuleHost>(std::string(stage) + "/Shared");
        std::string error;
        const auto module = Host_->Initialize("SysFacts.dll", error);
        ASSERT_TRUE(module.has_value()) << error;
        Module_ = *module;
    }
    // The root entry whose fourth field (its keyword) is `keyword`.
    int Root(const std::string& keyword) {
        // Scans at most 127 root entries and stops at the first line whose field 5 is not "1",
        // since no root follows it; -1 means the keyword was not found.
        for (int index = 0; index < 127; ++index) {
            const std::string line = Host_->RootInfoLine(Module_, index, false);
            if (ostero::support::GetSeparatedField(line, 4) == keyword)
                return index;
            if (ostero::support::GetSeparatedField(line, 5) != "1")
                break;
        }
        return -1;
    }
    std::vector<std::string> LineByLine(int root) {
        std::vector<std::string> lines;
        // The line without the more-flag is kept too, so the final entry, or an error line, is
        // part of the expected answer; 32768 bounds a list that never ends.
        for (int index = 0; index < 32768; ++index) {
            lines.push_back(Host_->SubInfoLine(Module_, root, index));
            if (!More(lines.back()))
                break;
        }
        return lines;
    }
    // Asks for a batch starting at `first`, which advances by the number of lines each batch held,
    // so every batch picks up right after the last line of the one before.
    std::vector<std::string> InBatches(int module, int root, size_t limit, size_t& batches) {
        std::vector<std::string> lines;
        batches = 0;
        for (int first = 0; first < 32768;) {
            const std::string batch = Host_->SubInfoBatch(module, root, first, limit);
            ++batches;
            EXPECT_FALSE(batch.empty());
            EXPECT_EQ(batch.back(), '\n');
            const size_t count = static_cast<size_t>(std::count(batch.begin(), batch.end(), '\n'));
            // With a limit of 1 every batch is larger than its block, which is allowed only
            // because each then carries exactly one line.
            EXPECT_TRUE(batch.size() <= limit || count == 1)
                << batch.size() << " bytes in a block of " << limit;
            size_t start = 0;
            for (size_t end = batch.find('\n'); end != std::string::npos;
                 start = end + 1, end = batch.find('\n', start)) {
                lines.push_back(batch.substr(start, end - start));
                ++first;
            }
            // Stops on the same condition as LineByLine, so both lists end at the same line.
            if (lines.empty() || !More(lines.back()))
                break;
        }
        return lines;
    }

    std::unique_ptr<TModuleHost> Host_;
    int Module_ = -1;
};

TEST_F(ModuleHostBatches, GiveTheLineByLineAnswersAtAnyBlockSize) {
    const int packages = Root("PACKAGES");
    ASSERT_GE(packages, 0);
    const std::vector<std::string> expected = LineByLine(packages);
    ASSERT_GT(expected.size(), 10u) << "a list long enough for several small blocks";
    for (const size_t limit :
         {size_t{1}, size_t{200}, size_t{4096}, ostero::sources::kMaxAgentAnswer}) {
        size_t batches = 0;
        EXPECT_EQ(InBatches(Module_, packages, limit, batches), expected) << limit;
        // No line fits in one byte, so each block holds a single line and there are as many
        // batches as lines.
        if (limit == 1) {
            EXPECT_EQ(batches, expected.size()) << "one line per block when none fits";
        }
    }
}

TEST_F(ModuleHostBatches, AnErrorLineEndsTheBatch) {
    size_t batches = 0;
    // Module_ + 7 was never initialised, so the first batch is the error line alone; it has no
    // more-flag, and the loop ends after one batch.
    const std::vector<std::string> lines =
        InBatches(Module_ + 7, 0, ostero::sources::kMaxAgentAnswer, batches);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), "Module " + std::to_string(Module_ + 7) + " is not initialised");
    // The environment is not served through the agent: one note, then the end.
    const int environment = Root("ENVIRONMENT");
    // The environment root is checked only where SysFacts.dll lists it, and its batch must still
    // equal the line-by-line answer.
    if (environment >= 0) {
        EXPECT_EQ(InBatches(Module_, environment, ostero::sources::kMaxAgentAnswer, batches),
                  LineByLine(environment));
    }
}

} // namespace
