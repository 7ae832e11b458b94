/*
 * Holds the dialog's picker tables and converts between picker positions, chart codes and the keys
 * or texts shown for them, plus the field checks and key rules of its number boxes. Marker and
 * line lookups run through positionOf, which gives a 1-based position or 0. markerCodeOfPosition
 * and lineCodeOfPosition then turn 0, or any position past the table, into no code, so an unknown
 * key simply yields none. Number reading uses parseNumber on the whole text and leadingNumber on
 * its start.
 */
#include "app/chartprop/style_tables.h"

#include <algorithm>
#include <cmath>

#include "app/shell/numtext_qt.h"

namespace tarvo::chartprop {

using namespace chart;

// Array order is picker order: entry i is position i + 1, so reordering entries changes the code
// each picker row stands for.
const std::array<MarkerShape, kMarkerShapeCount> MarkerShapeTable = {{
    {"Cross", "십자", kSymbolCross},
    {"Fillcircle", "채움원", kSymbolFillCircle},
    {"Circle", "빈원", kSymbolCircle},
    {"Fillbox", "채움사각", kSymbolFillBox},
    {"Star", "별", kSymbolStar},
    {"Filltri", "채움삼각", kSymbolFillTri},
    {"Tri", "빈삼각", kSymbolTri},
    {"Fillinvertri", "채움역삼각", kSymbolFillInvertTri},
    {"Invertri", "빈역삼각", kSymbolInvertTri},
    {"Filldiamond", "채움마름모", kSymbolFillDiamond},
    {"Diamond", "빈마름모", kSymbolDiamond},
    {"Box", "빈사각", kSymbolBox},
}};

const std::array<LinePattern, kLinePatternCount> LinePatternList = {{
    {"none", kLineNone},
    {"Dot", kLineDot},
    {"Longdash", kLineLongDash},
    {"Lsldash", kLineLslDash},
    {"Shortdash", kLineShortDash},
    {"Solid", kLineSolid},
}};

const std::array<FillPattern, kFillPatternCount> FillPatternTable = {{
    {"100%", kFillSolid},
    {"25%", kFill25},
    {"50%", kFill50},
    {"75%", kFill75},
    {"대각선", kFillDiagonal},
    {"수평", kFillHorizontal},
    {"수직", kFillVertical},
    {"없음", kFillNone},
}};

const std::array<LabelDirection, 3> LabelDirectionTable = {{
    {"없음", kRotateNone},
    {"90", kRotate90},
    {"270", kRotate270},
}};

namespace {

template <typename Table, typename Get>
int positionOf(const Table& table, Get matches) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (matches(table[i])) return static_cast<int>(i) + 1;
    return 0;
}

template <typename Table>
bool validPosition(const Table& table, int position) {
    return position >= 1 && position <= static_cast<int>(table.size());
}

// The palette as #RRGGBB, rows of 8: greys, then red, orange, yellow, green, cyan, blue and
// magenta from light to dark.
constexpr std::array<unsigned, kPaletteColorCount> kPalette = {
    0xFFFFFF, 0xFFC0C0, 0xFFE0C0, 0xFFFFC0, 0xC0FFC0, 0xC0FFFF, 0xC0C0FF, 0xFFC0FF,  //
    0xE0E0E0, 0xFF8080, 0xFFC080, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xFF80FF,  //
    0xC0C0C0, 0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,  //
    0x808080, 0xC00000, 0xC04000, 0xC0C000, 0x00C000, 0x00C0C0, 0x0000C0, 0xC000C0,  //
    0x404040, 0x800000, 0x804000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080,  //
    0x000000, 0x400000, 0x804040, 0x404000, 0x004000, 0x004040, 0x000040, 0x400040,  //
};

// One text is read two ways: its leading number decides the any-key refusal, and its whole-text
// number decides the Enter preview. With bounds 2 to 20, "25" empties the box on any key. Enter on
// "12" previews 12, while Enter on "1" or "9x" empties the box. Any other key on "12" returns an
// empty result, so the caller does nothing.
SizeKeyResult sizeKey(const QString& textBefore, bool enter, int lo, int hi) {
    SizeKeyResult result;
    const double v = leadingNumber(textBefore);
    const std::optional<double> whole = parseNumber(textBefore);
    if (v > hi) {
        result.emptyBox = true;
    } else if (enter) {
        // A text that only begins with a number ("9x") is refused like a value out of range.
        if (whole && *whole >= lo && *whole <= hi)
            result.previewSize = static_cast<int>(numtext::roundHalfEven(*whole, 0));
        else
            result.emptyBox = true;
    }
    return result;
}

}  // namespace

int markerPositionOfCode(int code) {
    return positionOf(MarkerShapeTable, [code](const MarkerShape& m) { return m.code == code; });
}

std::optional<int> markerCodeOfPosition(int position) {
    if (!validPosition(MarkerShapeTable, position)) return std::nullopt;
    return MarkerShapeTable[static_cast<std::size_t>(position - 1)].code;
}

QString markerKeyOfPosition(int position) {
    if (!validPosition(MarkerShapeTable, position)) return {};
    return QString::fromLatin1(MarkerShapeTable[static_cast<std::size_t>(position - 1)].key);
}

// Keys compare exactly, case included; an unknown key gives position 0 and therefore no code.
std::optional<int> ShapeCodeOf(const QString& key) {
    const int p = positionOf(MarkerShapeTable,
                             [&key](const MarkerShape& m) { return key == QLatin1String(m.key); });
    return markerCodeOfPosition(p);
}

int linePositionOfCode(int code) {
    return positionOf(LinePatternList, [code](const LinePattern& l) { return l.code == code; });
}

std::optional<int> lineCodeOfPosition(int position) {
    if (!validPosition(LinePatternList, position)) return std::nullopt;
    return LinePatternList[static_cast<std::size_t>(position - 1)].code;
}

QString lineKeyOfPosition(int position) {
    if (!validPosition(LinePatternList, position)) return {};
    return QString::fromLatin1(LinePatternList[static_cast<std::size_t>(position - 1)].key);
}

std::optional<int> LineStyleCodeOf(const QString& key) {
    const int p = positionOf(LinePatternList,
                             [&key](const LinePattern& l) { return key == QLatin1String(l.key); });
    return lineCodeOfPosition(p);
}

// A code the table lacks gives an empty string, which FillCodeOf in turn maps to no code.
QString fillTextOfCode(int code) {
    for (const FillPattern& f : FillPatternTable)
        if (f.code == code) return QString::fromUtf8(f.text);
    return {};
}

std::optional<int> FillCodeOf(const QString& text) {
    // Only blanks at the ends are removed, so " 50% " finds kFill50.
    const QString trimmed = text.trimmed();
    for (const FillPattern& f : FillPatternTable)
        if (trimmed == QString::fromUtf8(f.text)) return f.code;
    return std::nullopt;
}

QString labelAngleTextOfCode(int code) {
    for (const LabelDirection& d : LabelDirectionTable)
        if (d.code == code) return QString::fromUtf8(d.text);
    return {};
}

// Unlike FillCodeOf, this lookup does not trim, so " 90" finds no code.
std::optional<int> labelAngleCodeOf(const QString& text) {
    for (const LabelDirection& d : LabelDirectionTable)
        if (text == QString::fromUtf8(d.text)) return d.code;
    return std::nullopt;
}

int colorValue(const QColor& color) {
    // Red sits in the low byte: (255, 0, 0) gives 255 and (0, 0, 255) gives 16711680; alpha is
    // dropped.
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor colorOfValue(int value) {
    // Each byte is masked out, so bits above the 24th are ignored and the colour comes back fully
    // opaque.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor paletteColor(int index) {
    // Index is row × 8 + column; an index outside 0 to 47 gives a default, invalid QColor.
    if (index < 0 || index >= kPaletteColorCount) return {};
    return QColor::fromRgb(kPalette[static_cast<std::size_t>(index)]);
}

QString fontLabel(const FontEntry& font) {
    // The size as a single-precision number shows it: 9, 9.75, 10.5.
    QString label = font.Name + QLatin1Char(',') +
                    QString::fromStdString(numtext::formatSignificant(font.Size, 7));
    // Styles are appended in this fixed order: bold, italic, strikethrough, underline.
    if (font.Bold) label += QStringLiteral(",굵게");
    if (font.Italic) label += QStringLiteral(",기울임꼴");
    if (font.Strikethrough) label += QStringLiteral(",취소선");
    if (font.Underline) label += QStringLiteral(",밑줄");
    return label;
}

QString numberText(double value) { return formatGeneral(value); }

// A number from 0 to 50 is returned as typed ("12.50" stays "12.50"); "-3" gives "0" and "60"
// gives "50".
QString checkedChartOffset(const QString& text) {
    const std::optional<double> v = parseNumber(text);
    if (!v || *v < 0) return QStringLiteral("0");
    if (*v > 50) return QStringLiteral("50");
    return text;
}

// A non-number counts as the low end: "abc" and "-80" both give "-50", "75" gives "50", and "-20"
// is kept.
QString checkedLabelSize(const QString& text) {
    const std::optional<double> v = parseNumber(text);
    if (!v || *v < -50) return QStringLiteral("-50");
    if (*v > 50) return QStringLiteral("50");
    return text;
}

QString checkedLabelAngle(const QString& text) {
    // Only the leading number is read, so a text starting with 90 or 270 is kept whole; any other
    // text, such as "180", becomes the no-rotation text.
    const double v = leadingNumber(text);
    if (v != 90 && v != 270) return QStringLiteral("없음");
    return text;
}

SizeKeyResult symbolSizeKey(const QString& textBefore, bool enter) {
    return sizeKey(textBefore, enter, 2, 20);
}

SizeKeyResult lineSizeKey(const QString& textBefore, bool enter) {
    // The key preview allows 1 to 10, while kMaxLineWidth lets an applied width reach 20.
    return sizeKey(textBefore, enter, 1, 10);
}

// A whole-text number outside the range moves to the nearer bound: boxNumber("25", 2, 20) gives
// 20. std::clamp needs lo not above hi.
std::optional<double> boxNumber(const QString& text, double lo, double hi) {
    const std::optional<double> v = parseNumber(text);
    if (!v) return std::nullopt;
    return std::clamp(*v, lo, hi);
}

// Both ends are included: numberList(2, 4) gives "2", "3", "4"; from above to gives an empty list.
QStringList numberList(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n) items << QString::number(n);
    return items;
}

}  // namespace tarvo::chartprop
