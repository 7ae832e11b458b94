#include "app/ctlchart/run_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Centre line 5, limits 0 and 10, 2σ lines 2 and 8. Values 6 and 7 lie above the centre line,
// 4 below it, none of them in a zone.
const ControlLines kLines{10, 5, 0, 8, 2};

struct Outcome {
    std::vector<std::string> codes;
    std::vector<double> marks;
};

Outcome run(const std::vector<double>& values, bool zones = true, const ControlLines& l = kLines,
            std::vector<std::string> codes = {}) {
    codes.resize(values.size());
    std::vector<double> marks = applyRunRules(values, l, zones, codes);
    return {codes, marks};
}

// Alternating 6 and 7 above the line (no trend) and 4 below it; `below` lists 1-based points.
std::vector<double> sides(int n, std::vector<int> below) {
    std::vector<double> v;
    for (int k = 1; k <= n; ++k) {
        bool isBelow = false;
        for (int b : below) isBelow = isBelow || b == k;
        v.push_back(isBelow ? 4 : (k % 2 ? 6 : 7));
    }
    return v;
}

TEST(RunRules, NoPointsOrOnePointChangeNothing) {
    EXPECT_TRUE(run({}).codes.empty());
    const Outcome one = run({9.5});
    EXPECT_EQ(one.codes[0], "");
    EXPECT_TRUE(std::isnan(one.marks[0]));
}

TEST(RunRules, RuleARunsOnOneSide) {
    const Outcome seven = run(std::vector<double>(7, 6));
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(seven.codes[k], "A ") << k;  // equal values make no trend
        EXPECT_EQ(seven.marks[k], 6);
    }
    const Outcome nine = run(std::vector<double>(9, 4));
    for (const auto& c : nine.codes) EXPECT_EQ(c, "A ");

    // Three above, one on the centre line, four above: no run of seven.
    const Outcome broken = run({6, 7, 6, 5, 7, 6, 7, 6});
    for (const auto& c : broken.codes) EXPECT_EQ(c, "");
    // A run that starts after a point on the other side counts from its own first point.
    const Outcome late = run({4, 6, 7, 6, 7, 6, 7, 6});
    EXPECT_EQ(late.codes[0], "");
    EXPECT_EQ(late.codes[1], "A ");
    EXPECT_EQ(late.codes[7], "A ");
}

TEST(RunRules, RuleBTrendsIgnoreTies) {
    const ControlLines l{10, 4.5, 0, 8, 2};
    const Outcome rising = run({1, 2, 3, 3, 4, 5, 6, 7}, false, l);
    EXPECT_EQ(rising.codes[0], "");
    EXPECT_TRUE(std::isnan(rising.marks[0]));
    for (int k = 1; k < 8; ++k) EXPECT_EQ(rising.codes[k], "B ") << k;

    const Outcome falling = run({9.5, 9, 8.5, 8.1, 7.5, 7, 6.5}, false);
    for (const auto& c : falling.codes) EXPECT_NE(c.find("B "), std::string::npos);
}

TEST(RunRules, RulesCToFCountEachSideInTheirWindow) {
    const struct {
        int n;
        std::vector<int> below;
        const char* token;
    } cases[] = {
        {11, {5}, "C "},             // 10 of 11 above
        {14, {4, 11}, "D "},         // 12 of 14, no 10 of 11, no run of 7
        {17, {4, 9, 14}, "E "},      // 14 of 17
        {20, {4, 8, 12, 16}, "F "},  // 16 of 20
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        const Outcome r = run(sides(c.n, c.below), false);
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(r.codes[k], c.token) << k;  // the points below are marked too
            EXPECT_FALSE(std::isnan(r.marks[k]));
        }
    }
    // With ten points, windows of 11 and more never fire.
    for (const auto& c : run(sides(10, {}), false).codes) EXPECT_EQ(c.find('C'), std::string::npos);
}

TEST(RunRules, ZoneBoundsAreInclusiveAndZonesAddUp) {
    const struct {
        std::vector<double> values;
        bool fires;
    } cases[] = {
        {{10, 8, 5}, true},   // on the limit and on the 2σ line
        {{11, 9, 5}, false},  // beyond the limit counts in no zone
        {{9, 5, 1}, true},    // one point in each zone
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.values);
        EXPECT_EQ(r.codes[2] == "G ", c.fires) << r.codes[2];
        EXPECT_EQ(run(c.values, false).codes[2], "");
    }
}

// A 2σ line on its limit leaves a zone of no width, which holds no point: all values 0 on
// limits of 0 (a p chart without nonconforming items), or zeros on an LCL and a lower 2σ line
// of 0.
TEST(RunRules, ZonesOfNoWidthHoldNoPoint) {
    const Outcome allZero = run(std::vector<double>(10, 0), true, ControlLines{0, 0, 0, 0, 0});
    for (const auto& c : allZero.codes) EXPECT_EQ(c.find_first_of("GHI"), std::string::npos) << c;
    const Outcome zeros = run({0, 0, 0.3}, true, ControlLines{0.4, 0.1, 0, 0.3, 0});
    EXPECT_EQ(zeros.codes[2], "");
}

TEST(RunRules, ZoneWindowsHAndI) {
    // Zone points 1, 4, 7 and 10 (9 in the upper zone, 1 in the lower), the others alternating
    // around the centre line: never 2 in 3, H at k = 7 and k = 10, I at k = 10.
    const Outcome r = run({9, 4, 6, 1, 6, 4, 9, 4, 6, 1});
    for (int k = 0; k < 10; ++k) EXPECT_EQ(r.codes[k], "H I ") << k;
    const Outcome six = run({9, 4, 6, 1, 6, 4});
    for (const auto& c : six.codes) EXPECT_EQ(c, "");
}

TEST(RunRules, TokensKeepTheOrderOfFirstReachAndStandOnce) {
    // Points 1-4 above, 5 below, 6-12 above: C reaches point 6 at k = 11, A at k = 12.
    const Outcome r = run(sides(12, {5}), false);
    EXPECT_EQ(r.codes[5], "C A ");
    EXPECT_EQ(r.codes[11], "A C ");

    std::vector<std::string> marked(7, "* ");
    const Outcome starred = run(std::vector<double>(7, 6), true, kLines, marked);
    EXPECT_EQ(starred.codes[0], "* A ");

    std::string cell = "* A ";
    appendDecisionToken(cell, "A ");
    EXPECT_EQ(cell, "* A ");
    appendDecisionToken(cell, "G ");
    EXPECT_EQ(cell, "* A G ");
}

// The rules read word for word: every step marks its whole run or window again and counts each
// window point by point. The rules as built must mark the same points with the same tokens in
// the same order, however long the runs grow.
Outcome literalRules(const std::vector<double>& v, const ControlLines& l, bool zones) {
    const std::size_t n = v.size();
    Outcome o{std::vector<std::string>(n), std::vector<double>(n, kHole)};
    const auto mark = [&](std::size_t first, std::size_t last, std::string_view token) {
        for (std::size_t j = first; j <= last; ++j) {
            o.marks[j] = v[j];
            appendDecisionToken(o.codes[j], token);
        }
    };
    const auto zone = [&l](double x) {
        return (l.ucl > l.upper2s && x >= l.upper2s && x <= l.ucl) ||
               (l.lower2s > l.lcl && x >= l.lcl && x <= l.lower2s);
    };
    int upper = n && v[0] > l.cl ? 1 : 0, lower = n && v[0] < l.cl ? 1 : 0, rises = 1, falls = 1;
    for (std::size_t k = 1; k < n; ++k) {
        const auto run = [&](int& r, bool previousOnSide) {
            if (r == 0) r = 1;
            if (!previousOnSide) {
                r = 0;
                return;
            }
            if (++r >= 7) mark(k + 1 - r, k, "A ");
        };
        if (v[k] > l.cl) run(upper, v[k - 1] > l.cl);
        if (v[k] < l.cl) run(lower, v[k - 1] < l.cl);
        if (v[k - 1] < v[k]) {
            falls = 1;
            if (++rises >= 7) mark(k + 1 - rises, k, "B ");
        } else if (v[k - 1] > v[k]) {
            rises = 1;
            if (++falls >= 7) mark(k + 1 - falls, k, "B ");
        }
        const struct {
            const char* token;
            std::size_t window;
            int threshold;
            bool zone;
        } windows[] = {{"C ", 11, 10, false}, {"D ", 14, 12, false}, {"E ", 17, 14, false},
                       {"F ", 20, 16, false}, {"G ", 3, 2, true},    {"H ", 7, 3, true},
                       {"I ", 10, 4, true}};
        for (const auto& w : windows) {
            if (k + 1 < w.window || (w.zone && !zones)) continue;
            int a = 0, b = 0, z = 0;
            for (std::size_t j = k + 1 - w.window; j <= k; ++j) {
                a += v[j] > l.cl;
                b += v[j] < l.cl;
                z += zone(v[j]);
            }
            if (w.zone ? z >= w.threshold : (a >= w.threshold || b >= w.threshold))
                mark(k + 1 - w.window, k, w.token);
        }
    }
    return o;
}

TEST(RunRules, AgreeWithTheRulesReadLiterallyOnLongData) {
    std::uint64_t state = 7;
    const auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    // Noise around the centre line, a process that drifts off it for long stretches, slow
    // trends, ties on the line and values in the zones.
    std::vector<std::vector<double>> series(4);
    for (int k = 0; k < 3000; ++k) {
        series[0].push_back(5 + (unit() - 0.5) * 6);
        series[1].push_back((k / 400) % 2 ? 6.5 + unit() : 3.5 - unit());
        series[2].push_back(5 + 4 * std::sin(k / 150.0) + (unit() - 0.5) * 0.2);
        series[3].push_back(std::round(unit() * 4) * 2.5);
    }
    for (const std::vector<double>& v : series) {
        for (bool zones : {true, false}) {
            const Outcome want = literalRules(v, kLines, zones);
            const Outcome got = run(v, zones);
            for (std::size_t k = 0; k < v.size(); ++k) {
                ASSERT_EQ(got.codes[k], want.codes[k]) << k;
                ASSERT_EQ(std::isnan(got.marks[k]), std::isnan(want.marks[k])) << k;
            }
        }
    }
}

TEST(RunRules, LegendRowsUnderTheTable) {
    ResultGrid grid(10, 4);
    appendDecisionCodeLegend(grid, 6);
    ASSERT_EQ(grid.rowCount(), 17);
    EXPECT_EQ(grid.at(5, 6).text, "");
    EXPECT_EQ(grid.at(6, 6).text, "");
    EXPECT_EQ(grid.at(7, 6).text, " [관리도 판정코드] ");
    EXPECT_EQ(grid.at(7, 6).color, CellColor::Blue);
    EXPECT_EQ(grid.at(8, 6).text, " * : 관리한계선을 벗어난 이상점");
    EXPECT_EQ(grid.at(17, 6).text, " I : 연속 10 점 중 적어도 4 점이 2σ와 3σ사이에 있을때");
    EXPECT_EQ(grid.at(17, 6).fontSize, 11);
    EXPECT_EQ(grid.at(7, 1).text, "");
}

}  // namespace
}  // namespace tarvo
