#include "platform/chart/series_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace tarvo::chart {
namespace {

constexpr double H = kNoValue;

// Holes compare alike, a signed zero only with itself.
void expectValues(const SeriesValues& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    const std::vector<double> all = got.values();
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        if (std::isnan(want[k])) {
            EXPECT_TRUE(std::isnan(got[k]));
            EXPECT_TRUE(std::isnan(all[k]));
        } else {
            EXPECT_EQ(got[k], want[k]);
            EXPECT_EQ(all[k], want[k]);
            EXPECT_EQ(std::signbit(got[k]), std::signbit(want[k]));
        }
    }
    std::vector<double> walked(want.size(), H);
    got.forEachValue([&walked](std::size_t k, double v) { walked[k] = v; });
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_EQ(std::isnan(walked[k]), std::isnan(want[k])) << k;
    // Every point walked once, in order; a stretch copied out; the same values as the list.
    std::vector<double> points;
    got.forEachPoint([&points](std::size_t k, double v) {
        EXPECT_EQ(k, points.size());
        points.push_back(v);
    });
    EXPECT_TRUE(SeriesValues(points).sameValues(got));
    EXPECT_TRUE(got.sameValues(SeriesValues(want)));
    std::vector<double> stretch(want.size() + 2, 0.0);
    got.copyTo(1, stretch.size(), stretch.data());
    for (std::size_t k = 0; k < stretch.size(); ++k) {
        const double w = k + 1 < want.size() ? want[k + 1] : H;
        EXPECT_TRUE(std::isnan(w) ? std::isnan(stretch[k]) : stretch[k] == w) << k;
    }
}

// Whatever form a series is held in, it answers like the plain list of its values: a limit line,
// a few marks, a list that changes everywhere, and each turned into another by writes.
TEST(SeriesValues, EveryFormAnswersLikeTheListOfItsValues) {
    SeriesValues limit(40, 12.5);
    std::vector<double> want(40, 12.5);
    expectValues(limit, want);
    limit.set(3, -0.0);  // a point apart from the line
    want[3] = -0.0;
    expectValues(limit, want);
    limit.set(3, 12.5);  // back on the line
    want[3] = 12.5;
    expectValues(limit, want);

    SeriesValues marks(40, H);
    std::vector<double> wantMarks(40, H);
    for (std::size_t k : {30u, 2u, 17u}) {  // out of order
        marks.set(k, static_cast<double>(k));
        wantMarks[k] = static_cast<double>(k);
    }
    expectValues(marks, wantMarks);
    for (std::size_t k = 0; k < 40; k += 3) {  // many: held whole from some point on
        marks.set(k, 1.0 + static_cast<double>(k));
        wantMarks[k] = 1.0 + static_cast<double>(k);
    }
    expectValues(marks, wantMarks);

    std::vector<double> list;
    for (int k = 0; k < 40; ++k) list.push_back(k % 5 == 0 ? H : k * 0.5);
    SeriesValues whole = list;
    expectValues(whole, list);
    whole.set(0, 7);
    list[0] = 7;
    expectValues(whole, list);

    // A list that is one value with few exceptions is as good as the line it is.
    std::vector<double> nearlyFlat(64, 3.0);
    nearlyFlat[10] = H;
    nearlyFlat[50] = 4.0;
    expectValues(SeriesValues(nearlyFlat), nearlyFlat);
}

TEST(SeriesValues, GrowingShrinkingAndAHoleInFront) {
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat);
        std::vector<double> want = flat ? std::vector<double>(20, 2.0) : std::vector<double>{};
        if (!flat)
            for (int k = 0; k < 20; ++k) want.push_back(k * 1.5);
        SeriesValues s = flat ? SeriesValues(20, 2.0) : SeriesValues(want);
        s.prependHole();
        want.insert(want.begin(), H);
        expectValues(s, want);
        s.resize(25);
        want.resize(25, H);
        expectValues(s, want);
        s.resize(5);
        want.resize(5);
        expectValues(s, want);
    }
    SeriesValues none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(std::isnan(none.back()));
    EXPECT_TRUE(std::isnan(none[3]));
    EXPECT_THROW(none.set(0, 1), std::out_of_range);
}

// A copy shares the values held whole until one of the two changes; neither sees the other's
// change, and a changed copy no longer has the same values.
TEST(SeriesValues, CopiesAreIndependent) {
    std::vector<double> list;
    for (int k = 0; k < 50; ++k) list.push_back(k * 0.25);
    const SeriesValues original(list);
    ASSERT_TRUE(original.isDense());
    SeriesValues copy = original;
    EXPECT_TRUE(copy.sameValues(original));
    copy.resize(50);  // the same length: nothing changes
    copy.set(7, -1.0);
    EXPECT_EQ(original[7], 1.75);
    EXPECT_EQ(copy[7], -1.0);
    EXPECT_FALSE(copy.sameValues(original));
    SeriesValues grown = original;
    grown.prependHole();
    EXPECT_EQ(original.size(), 50u);
    EXPECT_EQ(original[0], 0.0);
    EXPECT_TRUE(std::isnan(grown[0]));
    // Different forms with the same values are the same; one point or length apart they are not.
    SeriesValues line(10, 2.0);
    EXPECT_TRUE(line.sameValues(SeriesValues(std::vector<double>(10, 2.0))));
    EXPECT_FALSE(line.sameValues(SeriesValues(11, 2.0)));
    SeriesValues bent = line;
    bent.set(9, H);
    EXPECT_FALSE(bent.sameValues(line));
}

}  // namespace
}  // namespace tarvo::chart
