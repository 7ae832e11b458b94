/*
 * Tests checkCpkForm for each limit kind and for the subgroup size, the order of the two checks,
 * and the focus-loss and spin helpers.
 */
#include "app/capability/cpk_form_check.h"

#include <gtest/gtest.h>

namespace tarvo::capability {
namespace {

TEST(CpkFormCheck, ToleranceLimits) {
    struct Case {
        LimitKind kind;
        const char* upper;
        const char* lower;
        bool accepted;
        double usl;
        double lsl;
    };
    // Refused cases expect both limits at 0. Accepted one-sided cases expect the unused side at 0,
    // even when its box holds text.
    const std::vector<Case> cases = {
        {LimitKind::TwoSided, "10.5", "9.5", true, 10.5, 9.5},
        {LimitKind::TwoSided, "0", "0", false, 0, 0},   // equal limits
        {LimitKind::TwoSided, "9", "10", false, 0, 0},  // lower above upper
        {LimitKind::TwoSided, "", "1", false, 0, 0},
        {LimitKind::TwoSided, "10x", "1", false, 0, 0},    // not numeric as a whole
        {LimitKind::UpperOnly, "10", "abc", true, 10, 0},  // the lower box is not read
        {LimitKind::UpperOnly, "", "1", false, 0, 0},
        {LimitKind::LowerOnly, "abc", "-3", true, 0, -3},
        {LimitKind::LowerOnly, "5", "", false, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.upper) + " / " + t.lower);
        CpkFormFields fields;
        fields.kind = t.kind;
        fields.upperText = t.upper;
        fields.lowerText = t.lower;
        // Subgroups stay off here, so the count of 10 plays no part.
        const CpkFormDecision d = checkCpkForm(fields, 10);
        EXPECT_EQ(!d.message.has_value(), t.accepted);
        if (!t.accepted) EXPECT_EQ(*d.message, "규격값이 비어있거나 유효하지 않습니다");
        EXPECT_EQ(d.limits.usl, t.usl);
        EXPECT_EQ(d.limits.lsl, t.lsl);
        if (t.accepted) {
            EXPECT_EQ(d.limits.kind, t.kind);
        }
    }
}

// The size used to pass unchecked: 2.5, 1 or more than the values were taken as they stood.
TEST(CpkFormCheck, SubgroupSizeMustBeAWholeNumberFrom2ToN) {
    struct Case {
        const char* text;
        std::size_t values;
        bool accepted;
    };
    // With 10 values the bound is 10, so 11 fails. With 2 values there is no upper bound, so 4
    // passes while 1 still fails.
    const std::vector<Case> cases = {
        {"5", 10, true},   {"2", 10, true},     {"10", 10, true}, {"11", 10, false},
        {"1", 10, false},  {"2.5", 10, false},  {"", 10, false},  {"7x", 10, false},
        {"-3", 10, false}, {"1e30", 10, false}, {"4", 2, true},   {"1", 2, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        CpkFormFields fields;
        // Valid two-sided limits, so only the size decides each case.
        fields.upperText = "10";
        fields.lowerText = "1";
        fields.subgroups = true;
        fields.subsizeText = t.text;
        const CpkFormDecision d = checkCpkForm(fields, t.values);
        EXPECT_EQ(!d.message.has_value(), t.accepted);
        EXPECT_TRUE(d.hasSubgroups);
        // Which message appears depends only on the count: with three or more values it states the
        // upper bound, which is 10 here.
        if (!t.accepted)
            EXPECT_EQ(*d.message, t.values >= 3 ? "부분군 크기는 2 이상 10 이하의 정수이어야 합니다"
                                                : "부분군 크기는 2 이상의 정수이어야 합니다");
    }
}

TEST(CpkFormCheck, SizeIsIgnoredWithoutSubgroupsAndLimitsAreCheckedFirst) {
    CpkFormFields fields;
    fields.upperText = "10";
    fields.lowerText = "1";
    fields.subsizeText = "abc";
    // Without subgroups the unreadable size is never read, so the form is accepted.
    CpkFormDecision d = checkCpkForm(fields, 10);
    EXPECT_FALSE(d.message);
    EXPECT_FALSE(d.hasSubgroups);

    fields.subgroups = true;
    // An upper limit of 0 below a lower of 1 fails the limit check, and that message comes before
    // the bad size. hasSubgroups still reflects the choice.
    fields.upperText = "0";
    d = checkCpkForm(fields, 10);
    ASSERT_TRUE(d.message);
    EXPECT_EQ(*d.message, "규격값이 비어있거나 유효하지 않습니다");
    EXPECT_TRUE(d.hasSubgroups);
}

TEST(CpkFormCheck, BoxesOnFocusLossAndTheSpinButton) {
    EXPECT_EQ(limitTextAfterFocusLoss(""), "0");
    EXPECT_EQ(limitTextAfterFocusLoss("1.5"), "1.5");
    EXPECT_EQ(limitTextAfterFocusLoss("abc"), "abc");

    // A leading number below 2, or none at all, becomes "2". "2.5" and "7a" lead with 2.5 and 7,
    // so they stay as typed.
    EXPECT_EQ(subsizeTextAfterFocusLoss("1"), "2");
    EXPECT_EQ(subsizeTextAfterFocusLoss("abc"), "2");
    EXPECT_EQ(subsizeTextAfterFocusLoss(""), "2");
    EXPECT_EQ(subsizeTextAfterFocusLoss("2"), "2");
    EXPECT_EQ(subsizeTextAfterFocusLoss("2.5"), "2.5");
    EXPECT_EQ(subsizeTextAfterFocusLoss("7a"), "7a");

    // 2 gives no value even though the spin range starts at 2.
    EXPECT_EQ(spinValueForSubsizeText("2"), std::nullopt);
    EXPECT_EQ(spinValueForSubsizeText("abc"), std::nullopt);
    EXPECT_EQ(spinValueForSubsizeText("7"), 7);
    EXPECT_EQ(spinValueForSubsizeText("3.5"), 4);
    EXPECT_EQ(spinValueForSubsizeText("4.5"), 4);
    EXPECT_EQ(spinValueForSubsizeText("250000"), kSubsizeSpinMax);
}

}  // namespace
}  // namespace tarvo::capability
