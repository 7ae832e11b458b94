// The property dialog's code tables and text rules.
#include "app/chartprop/style_tables.h"

#include <gtest/gtest.h>

namespace tarvo::chartprop {
namespace {

// Each line-style code maps to a one-based list position and a key, and the table is checked in
// both directions. Position order differs from code order: code 2 "Solid" sits at position 6. So a
// lookup has to go through the table rather than index by code. Codes 7 and 0 have no entry, which
// gives position 0 and an empty key.
TEST(StyleTables, LinePatternsBothWays) {
    struct Case {
        int code;
        int position;  // 0: no entry
        const char* key;
    };
    const Case cases[] = {{1, 1, "none"},    {4, 2, "Dot"},       {3, 3, "Longdash"},
                          {6, 4, "Lsldash"}, {5, 5, "Shortdash"}, {2, 6, "Solid"},
                          {7, 0, ""},        {0, 0, ""}};
    for (const Case& c : cases) {
        // Tags any failure with the row's code, so a failing loop row can be told apart.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(linePositionOfCode(c.code), c.position);
        EXPECT_EQ(lineKeyOfPosition(c.position), QString::fromLatin1(c.key));
        // The reverse lookups are only checked for rows that have an entry; position 0 has no key
        // to look up.
        if (c.position) {
            EXPECT_EQ(LineStyleCodeOf(QString::fromLatin1(c.key)), c.code);
            EXPECT_EQ(lineCodeOfPosition(c.position), c.code);
        }
    }
    // Keys compare exactly, capitals included.
    EXPECT_FALSE(LineStyleCodeOf(QStringLiteral("solid")));
}

TEST(StyleTables, MarkerShapesBothWays) {
    struct Case {
        int code;
        int position;
        const char* key;
        const char* text;
    };
    const Case cases[] = {{9, 1, "Cross", "십자"},
                          {2, 2, "Fillcircle", "채움원"},
                          {12, 8, "Fillinvertri", "채움역삼각"},
                          {16, 9, "Invertri", "빈역삼각"},
                          {11, 12, "Box", "빈사각"},
                          {1, 0, "", ""},
                          {7, 0, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(markerPositionOfCode(c.code), c.position);
        EXPECT_EQ(markerKeyOfPosition(c.position), QString::fromLatin1(c.key));
        if (c.position) {
            EXPECT_EQ(ShapeCodeOf(QString::fromLatin1(c.key)), c.code);
            EXPECT_STREQ(MarkerShapeTable[static_cast<std::size_t>(c.position - 1)].text, c.text);
        }
    }
    // As with line keys, the lowercase "box" finds no shape, so matching is exact.
    EXPECT_FALSE(ShapeCodeOf(QStringLiteral("box")));
}

TEST(StyleTables, FillPatternsBothWays) {
    // The fill text of a code is looked up in FillPatternTable; code 6 has no entry and yields an
    // empty QString.
    EXPECT_EQ(fillTextOfCode(13), QStringLiteral("대각선"));
    EXPECT_EQ(fillTextOfCode(1), QStringLiteral("없음"));
    EXPECT_EQ(fillTextOfCode(16), QStringLiteral("수평"));
    EXPECT_EQ(fillTextOfCode(6), QString());
    // Blanks at both ends are removed before the text is looked up.
    EXPECT_EQ(FillCodeOf(QStringLiteral(" 50% ")), 4);
    EXPECT_EQ(FillCodeOf(QStringLiteral("\t25%  ")), 3);
    // "60%" is not one of the table's texts, so no code comes back.
    EXPECT_FALSE(FillCodeOf(QStringLiteral("60%")));
    // A round trip over every entry: if two entries shared a text, FillCodeOf would return one
    // code for both and this loop would fail for the other.
    for (const FillPattern& f : FillPatternTable)
        EXPECT_EQ(FillCodeOf(fillTextOfCode(f.code)), f.code);
}

TEST(StyleTables, LabelDirections) {
    // Code 2 gives "90" and "270" gives 3; code 4 has no text. The match is on the exact text, so
    // "90.0" finds nothing.
    EXPECT_EQ(labelAngleTextOfCode(2), QStringLiteral("90"));
    EXPECT_EQ(labelAngleTextOfCode(4), QString());
    EXPECT_EQ(labelAngleCodeOf(QStringLiteral("270")), 3);
    EXPECT_FALSE(labelAngleCodeOf(QStringLiteral("90.0")));
}

TEST(StyleTables, ColourValuesAndPalette) {
    EXPECT_EQ(colorValue(paletteColor(17)), 255);       // pure red
    EXPECT_EQ(colorValue(paletteColor(22)), 16711680);  // pure blue
    EXPECT_EQ(paletteColor(42), QColor(0x80, 0x40, 0x40));
    // Index 0 is white and 40 is black. 48 lies past the palette and gives an invalid QColor.
    EXPECT_EQ(paletteColor(0), QColor(255, 255, 255));
    EXPECT_EQ(paletteColor(40), QColor(0, 0, 0));
    EXPECT_FALSE(paletteColor(48).isValid());
    EXPECT_EQ(colorOfValue(colorValue(QColor(1, 2, 3))), QColor(1, 2, 3));
}

TEST(StyleTables, FontLabels) {
    FontEntry f{QStringLiteral("굴림"), 9.0};
    EXPECT_EQ(fontLabel(f), QStringLiteral("굴림,9"));
    f.Bold = f.Underline = true;
    EXPECT_EQ(fontLabel(f), QStringLiteral("굴림,9,굵게,밑줄"));
    f.Italic = f.Strikethrough = true;
    f.Size = 9.75;
    EXPECT_EQ(fontLabel(f), QStringLiteral("굴림,9.75,굵게,기울임꼴,취소선,밑줄"));
    f = FontEntry{QStringLiteral("굴림"), 10.5, true};
    EXPECT_EQ(fontLabel(f), QStringLiteral("굴림,10.5,굵게"));
}

// checkedChartOffset clamps to 0…50, and checkedLabelSize clamps to −50…50. Unreadable text ("",
// "-", "9x") gives each function its lower bound, and in-range text such as "12.5" comes back
// unchanged. So "-60" becomes "0" as an offset but "-50" as a label size.
TEST(StyleTables, OffsetDistanceAndDirectionChecks) {
    struct Case {
        const char* text;
        const char* offset;
        const char* distance;
    };
    const Case cases[] = {
        {"", "0", "-50"},    {"-", "0", "-50"},  {"51", "50", "50"},  {"12.5", "12.5", "12.5"},
        {"0", "0", "0"},     {"50", "50", "50"}, {"-60", "0", "-50"}, {"60", "50", "50"},
        {"-50", "0", "-50"}, {"9x", "0", "-50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(checkedChartOffset(QString::fromUtf8(c.text)), QString::fromUtf8(c.offset));
        EXPECT_EQ(checkedLabelSize(QString::fromUtf8(c.text)), QString::fromUtf8(c.distance));
    }
    // 0, 45 and 180 become the no-angle text, which itself stays as it is; "270" and "90abc" pass
    // through unchanged.
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("0")), QStringLiteral("없음"));
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("45")), QStringLiteral("없음"));
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("180")), QStringLiteral("없음"));
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("없음")), QStringLiteral("없음"));
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("270")), QStringLiteral("270"));
    EXPECT_EQ(checkedLabelAngle(QStringLiteral("90abc")), QStringLiteral("90abc"));
}

// Each case gives the box text before a keystroke and whether that key was Enter. The marker box
// previews 2 or 20 on Enter, empties on 1, "" or "9x", and empties on 25 even without Enter. The
// line box empties on 0, 12 and 10.5, and its Enter preview rounds halves to even: both 1.5 and
// 2.5 preview 2.
TEST(StyleTables, SizeBoxKeys) {
    struct Case {
        const char* before;
        bool enter;
        bool marker;  // the marker size box, else a line width box
        bool empties;
        int preview;  // 0: none
    };
    const Case cases[] = {
        {"20", true, true, false, 20},  {"2", true, true, false, 2},
        {"1", true, true, true, 0},     {"", true, true, true, 0},
        {"25", false, true, true, 0},   {"20", false, true, false, 0},
        {"9x", true, true, true, 0},    {"12", false, false, true, 0},
        {"0", true, false, true, 0},    {"5", false, false, false, 0},
        {"1.5", true, false, false, 2}, {"2.5", true, false, false, 2},
        {"10", true, false, false, 10}, {"10.5", true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.enter ? " Enter" : " key"));
        const QString text = QString::fromUtf8(c.before);
        const SizeKeyResult r =
            c.marker ? symbolSizeKey(text, c.enter) : lineSizeKey(text, c.enter);
        EXPECT_EQ(r.emptyBox, c.empties);
        EXPECT_EQ(r.previewSize.value_or(0), c.preview);
    }
}

TEST(StyleTables, BoxNumbersForApply) {
    // boxNumber(text, min, max) gives nothing for empty or unreadable text. It clamps the rest: 0
    // with min 1 gives 1.0, 200 with max 20 gives 20.0, and blanks around " 7.5 " are trimmed.
    EXPECT_FALSE(boxNumber(QString(), 1, 20));
    EXPECT_FALSE(boxNumber(QStringLiteral("9x"), 1, 20));
    EXPECT_EQ(boxNumber(QStringLiteral("0"), 1, 20), 1.0);
    EXPECT_EQ(boxNumber(QStringLiteral("200"), 2, 20), 20.0);
    EXPECT_EQ(boxNumber(QStringLiteral(" 7.5 "), 2, 20), 7.5);
}

}  // namespace
}  // namespace tarvo::chartprop
