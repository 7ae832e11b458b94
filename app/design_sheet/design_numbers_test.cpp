#include "app/design_sheet/design_numbers.h"

#include <gtest/gtest.h>

namespace tarvo::doe {
namespace {

TEST(DesignNumbers, TextsOfTheSheets) {
    EXPECT_EQ(SignedNumberText(3), " 3");
    EXPECT_EQ(SignedNumberText(12), " 12");
    EXPECT_EQ(SignedNumberText(-2), "-2");
    EXPECT_EQ(levelHeaderA(1), "A 인자  1수준");
    EXPECT_EQ(levelHeaderA(10), "A 인자  10수준");
    EXPECT_EQ(levelHeaderB(2), "B 인자  2수준");
    EXPECT_EQ(replicateHeader(3), "실험  3");
    // r = 3, a = 4: exactly five characters.
    EXPECT_EQ(designTag({3, 4}), " 3; 4");
    EXPECT_EQ(designTag({99, 100, 100}), " 99; 100; 100");
}

// Standard order, A fastest: every label agrees with its own signs.
TEST(DesignNumbers, RunsInStandardOrder) {
    const struct {
        int run, factors;
        const char* label;
        const char* signs;  // '+' high, '-' low, A first
    } cases[] = {
        {1, 2, "(1)", "--"},       {2, 2, "a", "+-"},     {3, 2, "b", "-+"},
        {4, 2, "ab", "++"},        {8, 4, "abc", "+++-"}, {15, 4, "bcd", "-+++"},
        {32, 5, "abcde", "+++++"}, {17, 5, "e", "----+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(treatmentLabel(c.run, c.factors), c.label);
        for (int f = 1; f <= c.factors; ++f)
            EXPECT_EQ(factorHigh(c.run, f), c.signs[f - 1] == '+') << "factor " << f;
    }
    EXPECT_EQ(factorLetter(5), "E");
}

TEST(DesignNumbers, OneFactorCountsFromTheTagOrTheSheet) {
    const struct {
        const char* tag;
        SheetSize size;
        std::optional<std::pair<int, int>> counts;
        bool rebuilt;
    } cases[] = {
        {" 3; 4", {4, 4}, std::pair{3, 4}, false},
        {"", {3, 3}, std::pair{2, 3}, true},   // reopened: rebuilt from the size
        {"x", {3, 3}, std::pair{2, 3}, true},  // one character counts as empty
        {" 3", {4, 4}, std::nullopt, false},   // no ";": earlier counts are not kept
        {" 2.5; 3", {3, 4}, std::nullopt, false},
        {" 0; 3", {3, 1}, std::nullopt, false},
        {" a; 3", {3, 4}, std::nullopt, false},
        {" 3; 4", {5, 4}, std::nullopt, false},  // the Tag does not describe the sheet
        {"", {0, 1}, std::nullopt, false},       // no cell to read
        // Counts beyond what the dialog lays out, whatever the sheet's size.
        {" 3; 101", {101, 4}, std::nullopt, false},
        {" 99; 100", {100, 100}, std::pair{99, 100}, false},
        {" 100; 2", {2, 101}, std::nullopt, false},
        {" 10000000; 2", {2, 10000001}, std::nullopt, false},
        {"", {2, 101}, std::nullopt, false},
        {"", {101, 3}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto got = oneFactorCounts(c.tag, c.size);
        ASSERT_EQ(got.has_value(), c.counts.has_value());
        if (!got) continue;
        EXPECT_EQ(got->reps, c.counts->first);
        EXPECT_EQ(got->levels, c.counts->second);
        EXPECT_EQ(got->tagRebuilt, c.rebuilt);
    }
}

TEST(DesignNumbers, TwoFactorCountsFromTheTagOrTheHeaders) {
    const struct {
        const char* tag;
        SheetSize size;
        const char* lastLabel;
        std::optional<std::array<int, 3>> counts;
    } cases[] = {
        {" 2; 2; 2", {2, 5}, "", std::array{2, 2, 2}},
        {"", {2, 5}, "실험  2", std::array{2, 2, 2}},
        {"", {3, 7}, "실험  3", std::array{3, 3, 2}},
        {" 99; 100; 100", {100, 9901}, "", std::array{99, 100, 100}},
        {"", {2, 5}, "실험 ", std::nullopt},    // no replicate number to rebuild from
        {"", {2, 6}, "실험  2", std::nullopt},  // the rows are not whole levels of B
        {" 2; 2", {2, 5}, "", std::nullopt},    // a Tag of fewer than two ";"
        {" 2; 2; 2.5", {2, 6}, "", std::nullopt},
        {" 2; 3; 2", {2, 5}, "", std::nullopt},  // columns and Tag disagree
        {" 0; 2; 2", {2, 1}, "", std::nullopt},
        // Counts beyond what the dialog lays out, whatever the sheet's size.
        {" 100; 2; 2", {2, 201}, "", std::nullopt},
        {" 2; 101; 2", {101, 5}, "", std::nullopt},
        {" 2; 2; 101", {2, 203}, "", std::nullopt},
        {" 1; 1; 10000000", {1, 10000001}, "", std::nullopt},
        {"", {2, 201}, "실험  100", std::nullopt},
        {"", {2, 203}, "실험  2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "|" + c.lastLabel);
        const auto got = twoFactorCounts(c.tag, c.size, c.lastLabel);
        ASSERT_EQ(got.has_value(), c.counts.has_value());
        if (!got) continue;
        EXPECT_EQ(got->reps, (*c.counts)[0]);
        EXPECT_EQ(got->levelsA, (*c.counts)[1]);
        EXPECT_EQ(got->levelsB, (*c.counts)[2]);
    }
}

TEST(DesignNumbers, FactorialCountsNeedTwoToFiveFactorsAndTwoReplicates) {
    const struct {
        const char* tag;
        SheetSize size;
        std::optional<std::pair<int, int>> counts;
    } cases[] = {
        {" 3; 4", {3, 17}, std::pair{3, 4}},
        {"12;3", {12, 9}, std::pair{12, 3}},
        {"", {2, 9}, std::pair{2, 3}},
        {"", {2, 33}, std::pair{2, 5}},
        {"", {2, 10}, std::nullopt},  // no 2^k + 1 rows
        {"", {1, 5}, std::nullopt},   // one replicate leaves no error
        {" 1; 3", {1, 9}, std::nullopt},
        {" 2; 6", {2, 65}, std::nullopt},
        {" 2; 1", {2, 3}, std::nullopt},
        {" 2.5; 3", {2, 9}, std::nullopt},
        {"3", {3, 9}, std::nullopt},  // too short for "n; k"
        {" 2, 3", {2, 9}, std::nullopt},
        {" 2; 3", {3, 9}, std::nullopt},  // columns and Tag disagree
        {" 2; 3", {2, 17}, std::nullopt},
        // Replicates beyond what the dialog lays out, whatever the sheet's width.
        {" 99; 5", {99, 33}, std::pair{99, 5}},
        {" 100; 5", {100, 33}, std::nullopt},
        {" 10000000; 5", {10000000, 33}, std::nullopt},
        {"", {100, 9}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto got = factorialCounts(c.tag, c.size);
        ASSERT_EQ(got.has_value(), c.counts.has_value());
        if (!got) continue;
        EXPECT_EQ(got->reps, c.counts->first);
        EXPECT_EQ(got->factors, c.counts->second);
    }
}

TEST(DesignNumbers, DialogCountsAreWholeNumbersInRange) {
    const struct {
        const char* text;
        int min;
        std::optional<int> count;
    } cases[] = {
        {"1", 1, 1},  {"99", 1, 99},  {" 7 ", 1, 7}, {"2.0", 2, 2},  {"0", 1, {}},   {"100", 1, {}},
        {"1", 2, {}}, {"2.5", 1, {}}, {"", 1, {}},   {"abc", 1, {}}, {"1,0", 1, {}}, {"1e1", 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dialogCount(c.text, c.min, kMaxDialogReps), c.count);
    }
}

}  // namespace
}  // namespace tarvo::doe
