// The integer codes of the chart vocabulary: chart types, line and fill patterns, symbol
// shapes, annotation modes and hit-test results. Documents store these numbers and the
// property editor maps its list keys onto them, so a code the renderer does not know still
// round-trips unchanged; it is only drawn in a neutral way.
#pragma once

#include <span>
#include <string_view>

namespace tarvo::chart {

// ChartGroup.ChartType
inline constexpr int kChartTypePlot = 1;  // lines through symbols
inline constexpr int kChartTypeBar = 2;
inline constexpr int kChartTypePie = 3;
inline constexpr int kChartTypeHiLoOpenClose = 7;  // series 1 high, 2 low, 3 open, 4 close
inline constexpr int kChartTypeCandle = 8;         // same series roles as 7
inline constexpr int kChartTypeRadar = 10;

// ChartData.Layout: one row of x values shared by the group's series (array), or x values of
// each series' own (general).
inline constexpr int kDataLayoutArray = 1;
inline constexpr int kDataLayoutGeneral = 2;

// ChartLabel.Anchor: where a label's text stands around the point it is attached to.
inline constexpr int kAnchorAbove = 0;        // centred above the point
inline constexpr int kAnchorAboveLeft = 33;   // above, its right end at the point
inline constexpr int kAnchorAboveRight = 34;  // above, its left end at the point

// Line.Pattern (also axis lines and grid lines)
inline constexpr int kLineNone = 1;
inline constexpr int kLineSolid = 2;
inline constexpr int kLineLongDash = 3;
inline constexpr int kLineDot = 4;
inline constexpr int kLineShortDash = 5;
inline constexpr int kLineLslDash = 6;  // long-short-long dash

// SymBol.Shape
inline constexpr int kSymbolNone = 1;
inline constexpr int kSymbolFillCircle = 2;
inline constexpr int kSymbolFillBox = 3;
inline constexpr int kSymbolFillTri = 4;
inline constexpr int kSymbolFillDiamond = 5;
inline constexpr int kSymbolStar = 6;
inline constexpr int kSymbolCross = 9;
inline constexpr int kSymbolCircle = 10;
inline constexpr int kSymbolBox = 11;
inline constexpr int kSymbolFillInvertTri = 12;
inline constexpr int kSymbolTri = 14;
inline constexpr int kSymbolDiamond = 15;
inline constexpr int kSymbolInvertTri = 16;

// Fill.Pattern
inline constexpr int kFillNone = 1;
inline constexpr int kFillSolid = 2;
inline constexpr int kFill25 = 3;
inline constexpr int kFill50 = 4;
inline constexpr int kFill75 = 5;
inline constexpr int kFillDiagonal = 13;
inline constexpr int kFillHorizontal = 16;
inline constexpr int kFillVertical = 17;

// Axis.AnnotationMode
inline constexpr int kAnnotateValues = 0;       // the axis's own number scale
inline constexpr int kAnnotatePointLabels = 1;  // group 1's PointLabels at its points' x
inline constexpr int kAnnotateValueLabels = 2;  // only the texts added by AddValueLabel

// Rotation codes of chart labels and axis titles
inline constexpr int kRotateNone = 1;
inline constexpr int kRotate90 = 2;
inline constexpr int kRotate270 = 3;

// Results of ChartView::CoordToDataIndex
inline constexpr int kHitFound = -100;    // series, point and distance are valid
inline constexpr int kHitNoPoint = -101;  // the group draws nothing that could be hit
inline constexpr int kHitBadArgs = -102;  // unknown group or mode

// Modes of ChartView::CoordToDataIndex
inline constexpr int kHitModeInside = 1;   // pie slices and bars: is the pixel on the shape?
inline constexpr int kHitModeNearest = 3;  // the nearest drawn point of the group

// The list keys the property editor shows for a code (its image-combo keys).
struct CodeKey {
    int code;
    std::string_view key;
};

inline constexpr CodeKey kLinePatternKeys[] = {
    {kLineNone, "none"}, {kLineSolid, "Solid"},         {kLineLongDash, "Longdash"},
    {kLineDot, "Dot"},   {kLineShortDash, "Shortdash"}, {kLineLslDash, "Lsldash"},
};

inline constexpr CodeKey kSymbolShapeKeys[] = {
    {kSymbolFillCircle, "Fillcircle"},
    {kSymbolFillBox, "Fillbox"},
    {kSymbolFillTri, "Filltri"},
    {kSymbolFillDiamond, "Filldiamond"},
    {kSymbolStar, "Star"},
    {kSymbolCross, "Cross"},
    {kSymbolCircle, "Circle"},
    {kSymbolBox, "Box"},
    {kSymbolFillInvertTri, "Fillinvertri"},
    {kSymbolTri, "Tri"},
    {kSymbolDiamond, "Diamond"},
    {kSymbolInvertTri, "Invertri"},
};

inline constexpr CodeKey kFillPatternKeys[] = {
    {kFillNone, "없음"},       {kFillSolid, "100%"},    {kFill25, "25%"},
    {kFill50, "50%"},          {kFill75, "75%"},        {kFillDiagonal, "대각선"},
    {kFillHorizontal, "수평"}, {kFillVertical, "수직"},
};

// Key of a code, or an empty view when the table has none.
constexpr std::string_view KeyOfCode(std::span<const CodeKey> table, int code) {
    for (const CodeKey& entry : table)
        if (entry.code == code) return entry.key;
    return {};
}

// Code of a key (exact, case-sensitive), or 0 when the table has none.
constexpr int CodeOfKey(std::span<const CodeKey> table, std::string_view key) {
    for (const CodeKey& entry : table)
        if (entry.key == key) return entry.code;
    return 0;
}

}  // namespace tarvo::chart
