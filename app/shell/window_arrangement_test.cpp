// The cascade's geometry: a size to work in, every title bar beneath in sight, nothing past
// the workspace.
#include "app/shell/window_arrangement.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// One title-bar height; the staircase moves by this much per window.
constexpr int kStep = 26;

struct CascadeCase {
    const char* what;
    QRect area;
    std::vector<QSize> sizes;
};

// Each case checks containment, the two-thirds least size, and that no later window of the same
// round covers an earlier window's title bar.
TEST(Cascade, WindowsKeepAWorkingSizeInsideTheAreaWithEveryTitleBarBeneathInSight) {
    const QRect wide(0, 0, 1596, 860);
    const CascadeCase cases[] = {
        {"five small charts", wide, std::vector<QSize>(5, QSize(280, 250))},
        {"tiled strips, full width", wide, std::vector<QSize>(5, QSize(1596, 172))},
        {"more windows than stairs", wide, std::vector<QSize>(40, QSize(300, 200))},
        {"larger than the area", QRect(0, 0, 640, 480), std::vector<QSize>(3, QSize(2000, 2000))},
        {"an area that is not at the origin", QRect(10, 20, 800, 600),
         std::vector<QSize>(4, QSize(100, 100))},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRect> placed = cascadeGeometry(c.area, c.sizes, kStep);
        ASSERT_EQ(placed.size(), c.sizes.size());
        // Counts stairs from the height alone; in every case here the height is the tighter limit.
        // (2h+2)/3 is ceil(2h/3) in integers: for h = 860, 574 is left out, 286/26 = 11, so there
        // are 12 stairs.
        const int stairs = 1 + (c.area.height() - (c.area.height() * 2 + 2) / 3) / kStep;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(c.area.contains(placed[i])) << "inside the workspace";
            EXPECT_GE(placed[i].width() * 3, c.area.width() * 2);
            EXPECT_GE(placed[i].height() * 3, c.area.height() * 2);
            // Windows of one round of the staircase do not cover the title bars beneath them.
            const QRect titleBar(placed[i].topLeft(), QSize(placed[i].width(), kStep));
            // j / stairs == i / stairs limits the check to windows of the same round; a new round
            // may cover earlier title bars.
            for (std::size_t j = i + 1; j < placed.size() && j / stairs == i / stairs; ++j)
                EXPECT_FALSE(titleBar.intersects(placed[j])) << "covered by window " << j;
        }
    }
}

TEST(Cascade, AWindowLargerThanTheLeastSizeKeepsItsSize) {
    const QRect area(0, 0, 1596, 860);
    const std::vector<QRect> placed =
        cascadeGeometry(area, {QSize(1200, 700), QSize(1500, 800), QSize(1596, 860)}, kStep);
    // Sizes above two thirds of the area are kept: 1200x700 stays as it is at the origin.
    EXPECT_EQ(placed[0], QRect(0, 0, 1200, 700));
    EXPECT_EQ(placed[1], QRect(kStep, kStep, 1500, 800));
    // The third window starts at 52,52, so its width is clamped to 1596 - 52 = 1544 and its height
    // to 860 - 52 = 808.
    EXPECT_EQ(placed[2], QRect(2 * kStep, 2 * kStep, 1596 - 2 * kStep, 860 - 2 * kStep))
        << "made smaller where it would reach past the area";
}

TEST(Cascade, NothingToPlaceInAnEmptyArea) {
    // An empty area places nothing, even with sizes given.
    EXPECT_TRUE(cascadeGeometry(QRect(), {QSize(100, 100)}, kStep).empty());
    EXPECT_TRUE(cascadeGeometry(QRect(0, 0, 800, 600), {}, kStep).empty());
    // A step of 0 is raised to 1, so the window is still placed.
    EXPECT_EQ(cascadeGeometry(QRect(0, 0, 800, 600), {QSize(100, 100)}, 0).size(), 1u);
}

}  // namespace
}  // namespace tarvo
