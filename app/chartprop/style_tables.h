// The style tables of the chart property dialog, each in one place: the marker shapes, the line
// patterns and the fill patterns its pickers offer (with the chart codes they stand for), the
// pie-label directions, the palette's 48 colours, and the small text rules the dialog applies
// to its boxes (font labels, the offset, distance and direction checks, the size-box keys).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/chart/chart2d.h"

namespace tarvo::chartprop {

// One entry of the marker picker, in list order (position 1 at the top).
struct MarkerShape {
    const char* key;
    const char* text;
    int code;  // SymBol.Shape
};
inline constexpr int kMarkerShapeCount = 12;
extern const std::array<MarkerShape, kMarkerShapeCount> MarkerShapeTable;

// One entry of a line-pattern picker, in list order.
struct LinePattern {
    const char* key;
    int code;  // Line.Pattern, also of axis lines and grids
};
inline constexpr int kLinePatternCount = 6;
extern const std::array<LinePattern, kLinePatternCount> LinePatternList;

// One entry of the fill boxes, in list order (index 0 at the top).
struct FillPattern {
    const char* text;
    int code;  // Fill.Pattern
};
inline constexpr int kFillPatternCount = 8;
extern const std::array<FillPattern, kFillPatternCount> FillPatternTable;

// Directions of a pie label: the texts of the direction box and ChartLabel.Rotation.
struct LabelDirection {
    const char* text;
    int code;
};
extern const std::array<LabelDirection, 3> LabelDirectionTable;

// Picker positions count from 1; 0 is "no entry". A code or key outside a table gives 0 (or
// no code), and the caller leaves its picker or member as it was.
int markerPositionOfCode(int code);
std::optional<int> markerCodeOfPosition(int position);
QString markerKeyOfPosition(int position);
std::optional<int> ShapeCodeOf(const QString& key);

int linePositionOfCode(int code);
std::optional<int> lineCodeOfPosition(int position);
QString lineKeyOfPosition(int position);
std::optional<int> LineStyleCodeOf(const QString& key);

// The fill text of a code ("" when the table lacks it) and the code of a text (blanks at both
// ends removed).
QString fillTextOfCode(int code);
std::optional<int> FillCodeOf(const QString& text);

// "없음", "90" or "270" for rotation 1, 2, 3; "" for another. The reverse compares exactly.
QString labelAngleTextOfCode(int code);
std::optional<int> labelAngleCodeOf(const QString& text);

// The colour value the dialog speaks of: red + 256 × green + 65536 × blue.
int colorValue(const QColor& color);
QColor colorOfValue(int value);

// The palette's 48 colours, button index 0 to 47 (6 rows of 8).
inline constexpr int kPaletteColorCount = 48;
QColor paletteColor(int index);

// The dialog's own entry of a font: name, size in points (fractions kept) and the styles.
using FontEntry = chart::ChartFont;
inline constexpr int kFontEntries = 5;
enum FontSlot { kFontX = 0, kFontY = 1, kFontFooter = 2, kFontHeader = 3, kFontLegend = 4 };

// The text of a font label: name, size, then ",굵게", ",기울임꼴", ",취소선", ",밑줄" for the
// styles that are on ("굴림,9,굵게,밑줄").
QString fontLabel(const FontEntry& font);

// A number as the dialog writes it into a box: no fraction digits for a whole number.
QString numberText(double value);

// The field checks of the pie pages, run when the box is left, when the dialog is applied and on
// every text the dialog puts into the box.
QString checkedChartOffset(const QString& text);  // not a number or below 0: "0"; above 50: "50"
QString checkedLabelSize(const QString& text);    // not a number or below -50: "-50"; above 50
QString checkedLabelAngle(const QString& text);   // a leading number other than 90, 270: "없음"

// What a key press in a size box does, judged on the text before the key applies.
struct SizeKeyResult {
    bool emptyBox = false;           // empty the box and give it the focus
    std::optional<int> previewSize;  // the preview takes this size or width
};
// The marker size box: Enter previews 2 to 20; a value above 20 (any key) or an Enter below 2
// or on a text that is no number empties the box.
SizeKeyResult symbolSizeKey(const QString& textBefore, bool enter);
// A line width box: the same with 1 to 10.
SizeKeyResult lineSizeKey(const QString& textBefore, bool enter);

// The ranges of the size and width boxes; a typed value is held to them when applied.
inline constexpr double kMinSymbolSize = 2;
inline constexpr double kMaxSymbolSize = 20;
inline constexpr double kMinLineWidth = 1;
inline constexpr double kMaxLineWidth = 20;

// The number of a size or width box for Apply: the whole text must be a number; the value is
// held to [lo, hi]. Empty or non-numeric text gives none: the chart keeps its value.
std::optional<double> boxNumber(const QString& text, double lo, double hi);

// The items of the dialog's fixed lists.
QStringList numberList(int from, int to);

}  // namespace tarvo::chartprop
