/*
 * Tests checkParameters and checkTypedCv. The dialogs' starting texts pass, failing boxes come
 * back with their messages in test order, values that passed survive beside failures, and a typed
 * CV accepts zero but not negative or comma-separated text.
 */
#include "app/timeweighted/parameter_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

using Dialog = ParameterDialog;

// Flattens each failure to "field: message", so a whole failure list compares in one EXPECT_EQ.
std::vector<std::string> failures(const ParameterCheck& c) {
    std::vector<std::string> out;
    for (const FieldFailure& f : c.failures) out.push_back(f.field + ": " + f.message);
    return out;
}

TEST(ParameterChecks, InitialTextsPass) {
    // Brace order is target, σ, sigmaEnabled, weight, width.
    const ParameterCheck cusum = checkParameters(Dialog::Cusum, {"0.0", "1.0", true, "0.5", "5.0"});
    EXPECT_TRUE(cusum.accepted());
    EXPECT_EQ(cusum.target, 0);
    EXPECT_EQ(cusum.sigma, 1);
    EXPECT_EQ(cusum.weight, 0.5);
    EXPECT_EQ(cusum.width, 5);

    // σ box disabled: the "1.0" is ignored and σ comes back as kEstimateSigma.
    const ParameterCheck ewma = checkParameters(Dialog::Ewma, {"0.0", "1.0", false, "0.1", "2.7"});
    EXPECT_TRUE(ewma.accepted());
    EXPECT_EQ(ewma.sigma, kEstimateSigma);
    EXPECT_EQ(ewma.weight, 0.1);
    EXPECT_EQ(ewma.width, 2.7);

    const ParameterCheck ma =
        checkParameters(Dialog::MovingAverage, {"0.0", "1.0", false, "3", ""});
    EXPECT_TRUE(ma.accepted());
    EXPECT_EQ(ma.weight, 3);
    EXPECT_FALSE(ma.width);
}

// Every field is tested; the ones that pass are handed back even when another fails.
TEST(ParameterChecks, FailingFieldsInOrder) {
    // Each case lists the expected failures in the order checkParameters appends them. For
    // example, "abc" as a span fails both the number test and the whole-number test.
    const struct {
        Dialog dialog;
        ParameterTexts texts;
        std::vector<std::string> failures;
    } cases[] = {
        {Dialog::Cusum,
         {"", "1", true, "0.5", "0"},
         {"Targettxt: 유효한 숫자를 입력하세요", "Htxt: 유효한 숫자를 입력하세요"}},
        {Dialog::Cusum,
         {"1", "-1", true, "0", "5"},
         {"sigmatxt: 유효한 숫자를 입력하세요", "Ktxt: 유효한 숫자를 입력하세요"}},
        // A disabled σ box is not read at all.
        {Dialog::Cusum, {"-3", "abc", false, "1e-3", "5"}, {}},
        // Thousands separators are no number.
        {Dialog::Cusum, {"1,234", "1", true, "0.5", "5"}, {"Targettxt: 유효한 숫자를 입력하세요"}},
        {Dialog::Ewma, {"0", "0", true, "0.1", "2.7"}, {"sigmatxt: 유효한 숫자를 입력하세요"}},
        {Dialog::Ewma, {"0", "1", false, "1", "0"}, {"Ltxt: 유효한 숫자를 입력하세요"}},
        {Dialog::Ewma,
         {"0", "1", false, "1.5", "2.7"},
         {"Lamdatxt: 가중치는 0보다 크고 1 이하인 숫자를 입력하세요"}},
        {Dialog::Ewma,
         {"0", "1", false, "2", "2.7"},
         {"Lamdatxt: 가중치는 0보다 크고 1 이하인 숫자를 입력하세요"}},
        {Dialog::Ewma, {"0", "1", false, "-0.1", "2.7"}, {"Lamdatxt: 유효한 숫자를 입력하세요"}},
        {Dialog::MovingAverage, {"0", "1", false, "2.5", ""}, {"Lamdatxt: 정수를 입력하세요"}},
        {Dialog::MovingAverage, {"0", "1", false, "0.5", ""}, {"Lamdatxt: 정수를 입력하세요"}},
        {Dialog::MovingAverage,
         {"0", "1", false, "abc", ""},
         {"Lamdatxt: 유효한 숫자를 입력하세요", "Lamdatxt: 정수를 입력하세요"}},
        // The whole-number test reads the number the text begins with.
        {Dialog::MovingAverage,
         {"0", "1", false, "12abc", ""},
         {"Lamdatxt: 유효한 숫자를 입력하세요"}},
    };
    for (const auto& c : cases) {
        // Weight and target identify the case, since several cases share a dialog.
        SCOPED_TRACE(c.texts.weight + " " + c.texts.target);
        EXPECT_EQ(failures(checkParameters(c.dialog, c.texts)), c.failures);
    }
}

TEST(ParameterChecks, PassingFieldsAreKeptBesideFailingOnes) {
    // Target "" and width "0" fail, yet σ 2 and k 0.5 are still handed back.
    const ParameterCheck c = checkParameters(Dialog::Cusum, {"", "2", true, "0.5", "0"});
    EXPECT_FALSE(c.target);
    EXPECT_EQ(c.sigma, 2);
    EXPECT_EQ(c.weight, 0.5);
    EXPECT_FALSE(c.width);
    // 2.5 fails the whole-number test but is still stored as the weight, because it is positive.
    const ParameterCheck ma = checkParameters(Dialog::MovingAverage, {"0", "1", false, "2.5", ""});
    EXPECT_EQ(ma.weight, 2.5);
}

TEST(ParameterChecks, TypedCv) {
    EXPECT_EQ(checkTypedCv("0.15"), 0.15);
    EXPECT_EQ(checkTypedCv("0"), 0);
    EXPECT_EQ(checkTypedCv("1.5"), 1.5);
    // "1,5" is refused like a thousands separator, not read as a decimal comma.
    for (const char* bad : {"", "abc", "-0.1", "1,5"}) EXPECT_FALSE(checkTypedCv(bad)) << bad;
}

}  // namespace
}  // namespace tarvo
