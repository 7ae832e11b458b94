/*
 * Checks NormaliseSelection against a table of raw selections, each paired with one kind of
 * command's rules and either an expected refusal text or the six range fields it must produce. The
 * rule builders build on one another: the one-column and counting readers start from the block
 * analysis, the subgroup reader from the counting reader, and the sample chart entry from the
 * dialog entry. Each builder changes only what sets it apart, and one test walks the whole table.
 */
#include "app/shell/normalise_selection.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

struct Case {
    const char* what;
    RawSelection raw;
    SelectionRules rules;
    // Expected: refusal text, or the six fields.
    const char* refusal;
    // Read only when refusal is null; a refusing case leaves it value-initialised and it is never
    // compared.
    NormalisedSelection expected;
};

// Two columns needed, the whole sheet counted against that, and a header row or half -1 pair
// ending quietly; whole rows stay refused since wholeRowsAccepted keeps its false default.
SelectionRules dialogEntry() {
    SelectionRules r;
    r.columnsNeeded = 2;
    r.tooFewColumnsText = kTwoColumnsText;
    r.dialogEntry = true;
    r.wholeSheetColumnsCounted = true;
    return r;
}

// Its own too-few text replaces the shared one, so a case shows which text reached the refusal.
SelectionRules blockAnalysis() {
    SelectionRules r;
    r.blockRequired = true;
    r.wholeRowsAccepted = true;
    r.columnsNeeded = 2;
    r.tooFewColumnsText = QStringLiteral("시료군의 크기가 1인 경우에는 x-MR 관리도를 그려야 합니다");
    return r;
}

// The commands reading one column take a block as selected.
SelectionRules oneColumnReader() {
    // blockTakenWhole skips both the beyond-the-data test and clipping, so column 2, rows 3 to 9
    // on 5 data rows stays rows 3 to 9.
    SelectionRules r = blockAnalysis();
    r.columnsNeeded = 1;
    r.blockTakenWhole = true;
    return r;
}

// The histogram lets its own count of values refuse a block beyond the data.
SelectionRules countingReader() {
    // With bothEmpty true, columns 1..2 beyond 3 data columns become 4 to 3 and rows 8..12 beyond
    // 5 data rows become 8 to 5, both with step +1, so a loop walks nothing.
    SelectionRules r = blockAnalysis();
    r.columnsNeeded = 1;
    r.beyondDataRefused = false;
    return r;
}

// Commands reading rows as subgroups: only the direction beyond the data walks nothing.
SelectionRules subgroupReader() {
    // Only the direction beyond the data is emptied: columns 5..6 past 3 data columns become 5 to
    // 3, while rows 2..9 are clipped to 2..5.
    SelectionRules r = countingReader();
    r.beyondDataKeepsOtherDirection = true;
    return r;
}

// The sample-size charts refuse anything beyond the data before its shape.
SelectionRules sampleChartEntry() {
    // Whole columns right of the data or whole rows below it are refused before the shape; whole
    // rows within the data still meet wholeRowsAccepted false and get this chart's text.
    SelectionRules r = dialogEntry();
    r.tooFewColumnsText = QStringLiteral("p 관리도는 두 열 이상의 선택이 필요합니다");
    r.beyondDataTestedFirst = true;
    return r;
}

// raw: DataRowCnt, DataColCnt, IsBlockSelected, col1, row1, col2, row2
const Case kCases[] = {
    {"empty sheet is refused before anything else", {0, 0, true, 1, 1, 1, 1}, dialogEntry(),
     "유효한 자료를 입력하세요", {}},
    {"block dragged right to left keeps its direction", {10, 6, true, 5, 1, 2, 10}, dialogEntry(),
     nullptr, {5, 2, -1, 1, 10, 1}},
    {"whole columns are not clipped to the data", {10, 4, true, 2, -1, 9, -1}, dialogEntry(),
     nullptr, {2, 9, 1, 1, 10, 1}},
    {"a block is clipped to the data in both directions", {10, 4, true, 2, 1, 9, 20},
     dialogEntry(), nullptr, {2, 4, 1, 1, 10, 1}},
    {"a block overhanging downward only is clipped in its rows", {10, 6, true, 2, 3, 4, 50},
     dialogEntry(), nullptr, {2, 4, 1, 3, 10, 1}},
    {"upward block keeps its first corner", {10, 6, true, 1, 8, 3, 2}, dialogEntry(), nullptr,
     {1, 3, 1, 8, 2, -1}},
    {"whole sheet takes the data extent", {7, 3, true, -1, -1, -1, -1}, dialogEntry(), nullptr,
     {1, 3, 1, 1, 7, 1}},
    {"whole sheet with a single data column offers no second column", {7, 1, true, -1, -1, -1, -1},
     dialogEntry(), "두 열 이상의 선택이 필요합니다", {}},
    {"whole rows are refused by the dialog entries", {7, 3, true, -1, 2, -1, 5}, dialogEntry(),
     "두 열 이상의 선택이 필요합니다", {}},
    {"one column is too few", {7, 3, true, 2, 1, 2, 7}, dialogEntry(), "두 열 이상의 선택이 필요합니다",
     {}},
    {"forward block starting below the data is refused", {5, 3, true, 1, 8, 3, 12}, dialogEntry(),
     "유효한 자료를 입력하세요", {}},
    {"forward block starting right of the data is refused", {5, 3, true, 6, 1, 8, 5},
     dialogEntry(), "유효한 자료를 입력하세요", {}},
    {"a header row in a block ends a dialog entry quietly", {5, 3, true, 1, 0, 3, 5},
     dialogEntry(), "", {}},
    {"an analysis without a block is refused with its text", {5, 3, false, 1, 1, 1, 1},
     blockAnalysis(), "유효한 자료를 선택하세요", {}},
    {"whole rows are accepted where the analysis allows it", {5, 3, true, -1, 2, -1, 4},
     blockAnalysis(), nullptr, {1, 3, 1, 2, 4, 1}},
    {"one column gives the analysis's own too-few text", {5, 3, true, 1, 1, 1, 5},
     blockAnalysis(), "시료군의 크기가 1인 경우에는 x-MR 관리도를 그려야 합니다", {}},
    {"the whole sheet of one data column passes an analysis that counts its own columns",
     {5, 1, true, -1, -1, -1, -1}, blockAnalysis(), nullptr, {1, 1, 1, 1, 5, 1}},
    {"a one-column block reaching below the data is read whole", {5, 3, true, 2, 3, 2, 9},
     oneColumnReader(), nullptr, {2, 2, 1, 3, 9, 1}},
    {"a one-column block wholly below the data is read as selected", {5, 3, true, 2, 12, 2, 8},
     oneColumnReader(), nullptr, {2, 2, 1, 12, 8, -1}},
    {"a block wholly below the data walks nothing for a counting reader", {5, 3, true, 1, 8, 2, 12},
     countingReader(), nullptr, {4, 3, 1, 8, 5, 1}},
    {"dragged upward, a block below the data still walks nothing", {5, 3, true, 2, 12, 1, 8},
     countingReader(), nullptr, {4, 3, 1, 8, 5, 1}},
    {"right of the data, a subgroup reader still walks the rows", {5, 3, true, 5, 2, 6, 9},
     subgroupReader(), nullptr, {5, 3, 1, 2, 5, 1}},
    {"right of the data and dragged back, no column is walked", {5, 3, true, 6, 4, 4, 1},
     subgroupReader(), nullptr, {4, 3, 1, 4, 1, -1}},
    {"below the data, a subgroup reader keeps the columns", {5, 3, true, 3, 8, 1, 12},
     subgroupReader(), nullptr, {3, 1, -1, 8, 5, 1}},
    {"right of and below the data, nothing is walked", {5, 3, true, 4, 7, 6, 9},
     subgroupReader(), nullptr, {4, 3, 1, 7, 5, 1}},
    {"whole columns right of the data are refused first", {5, 4, true, 5, -1, 6, -1},
     sampleChartEntry(), "유효한 자료를 입력하세요", {}},
    {"whole rows below the data are refused before their shape", {5, 4, true, -1, 7, -1, 9},
     sampleChartEntry(), "유효한 자료를 입력하세요", {}},
    {"whole rows within the data get the shape refusal", {5, 4, true, -1, 2, -1, 3},
     sampleChartEntry(), "p 관리도는 두 열 이상의 선택이 필요합니다", {}},
};

TEST(NormaliseSelection, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const SelectionOutcome out = NormaliseSelection(c.raw, c.rules);
        // An empty, non-null refusal expects a quiet end, which NormaliseSelection gives by
        // returning a default outcome.
        if (c.refusal) {
            EXPECT_FALSE(out.accepted());
            EXPECT_EQ(out.refusal, QString::fromUtf8(c.refusal));
            continue;
        }
        // ASSERT, not EXPECT, because the optional is dereferenced next; a wrongly refused case
        // stops the test here and prints the refusal text it got.
        ASSERT_TRUE(out.accepted()) << out.refusal.toStdString();
        const NormalisedSelection& s = *out.selection;
        EXPECT_EQ(s.SelColFrom, c.expected.SelColFrom);
        EXPECT_EQ(s.SelColTo, c.expected.SelColTo);
        EXPECT_EQ(s.SelColStep, c.expected.SelColStep);
        EXPECT_EQ(s.SelRowFrom, c.expected.SelRowFrom);
        EXPECT_EQ(s.SelRowTo, c.expected.SelRowTo);
        EXPECT_EQ(s.SelRowStep, c.expected.SelRowStep);
    }
}

}  // namespace
}  // namespace tarvo
