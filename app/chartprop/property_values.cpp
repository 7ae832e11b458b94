/*
 * Sets the dialog's starting values: every page of every tab is enabled except the legend spacing
 * page, the marker is a blue filled circle of size 9, the series line is blue and the limit,
 * centre and auxiliary lines are red. Axes and grids are black, all three areas are white and
 * every font slot holds one face at 9 points. Each line group gets its picker position and its
 * preview pattern separately, so the two need not match.
 */
#include "app/chartprop/property_values.h"

namespace tarvo::chartprop {

namespace {

// Pages per tab, in Tab order, matching the captions listed in the Tab enum: ChartTab 6, InTab1 3,
// C1Tab1 3, InTab3 5, InTab4 5, InTab5 3, C1Tab2 3.
constexpr std::array<int, kTabCount> kPageCounts = {6, 3, 3, 5, 5, 3, 3};

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// Designed picker entries: the series and limit lines short-dashed, the centre line dotted, the
// auxiliary lines without a choice; axis lines short-dashed, grids "none".
constexpr int kShortdash = 5;
constexpr int kDot = 2;
constexpr int kNone = 1;
constexpr int kFillcircle = 2;

// Width text "1" and preview width 1.0. The colour goes to both the label and the preview, while
// position and preview pattern are independent: the axis groups pair a short-dash picker with a
// solid preview.
LineFields lineFields(int position, const QColor& color, int previewPattern) {
    LineFields l;
    l.position = position;
    l.width = QStringLiteral("1");
    l.color = color;
    l.preview = chart::ChartLineStyle{previewPattern, color, 1.0};
    return l;
}

}  // namespace

// No range check; tab must be one of the seven enum values.
int pageCount(Tab tab) { return kPageCounts[static_cast<std::size_t>(tab)]; }

// Every page starts enabled, and current stays at page 0.
Pages::Pages() {
    for (int t = 0; t < kTabCount; ++t)
        tabs[static_cast<std::size_t>(t)].enabled.assign(
            static_cast<std::size_t>(kPageCounts[static_cast<std::size_t>(t)]), true);
}

// A page outside the tab is ignored without notice; page 3 of InTab1, which has 3 pages, changes
// nothing.
void Pages::enable(Tab tab, int page, bool on) {
    std::vector<bool>& e = (*this)[tab].enabled;
    if (page >= 0 && page < static_cast<int>(e.size())) e[static_cast<std::size_t>(page)] = on;
}

bool Pages::enabled(Tab tab, int page) const {
    const std::vector<bool>& e = (*this)[tab].enabled;
    // A page outside the tab reads as disabled.
    return page >= 0 && page < static_cast<int>(e.size()) && e[static_cast<std::size_t>(page)];
}

PropertyValues::PropertyValues() {
    // C1Tab2 page 2 is the spacing page (간격).
    pages.enable(Tab::C1Tab2, 2, false);

    marker.position = kFillcircle;
    marker.size = QStringLiteral("9");
    marker.color = kBlue;
    marker.preview = chart::ChartSymbolStyle{chart::kSymbolFillCircle, kBlue, 9.0};

    lines[kSeriesLine] = lineFields(kShortdash, kBlue, chart::kLineShortDash);
    lines[kLimitLines] = lineFields(kShortdash, kRed, chart::kLineShortDash);
    lines[kCentreLine] = lineFields(kDot, kRed, chart::kLineDot);
    // Position 0 leaves the auxiliary picker without a selection, although its preview is dotted.
    lines[kAuxLines] = lineFields(0, kRed, chart::kLineDot);

    bar.color = kBlue;
    bar.preview = chart::ChartFillStyle{chart::kFillSolid, kBlue};

    axes[kXAxisLine] = lineFields(kShortdash, kBlack, chart::kLineSolid);
    axes[kYAxisLine] = lineFields(kShortdash, kBlack, chart::kLineSolid);
    axes[kXGrid] = lineFields(kNone, kBlack, chart::kLineSolid);
    axes[kYGrid] = lineFields(kNone, kBlack, chart::kLineSolid);

    xMaxCaption = QStringLiteral("최대값: ");
    xMinCaption = QStringLiteral("최소값: ");

    areaColors = {kWhite, kWhite, kWhite};
    // The colour view starts as a copy of the area colours.
    colorView = areaColors;

    for (int i = 0; i < kFontEntries; ++i) {
        fonts[static_cast<std::size_t>(i)] = FontEntry{QStringLiteral("굴림"), 9.0};
        fontLabels[static_cast<std::size_t>(i)] = QStringLiteral("굴림,9");
    }

    legendItem.color = kWhite;
    frameColorCaption = QStringLiteral("배경색");
    slice.angle = QStringLiteral("0");
}

}  // namespace tarvo::chartprop
