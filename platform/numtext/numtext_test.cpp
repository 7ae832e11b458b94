#include "platform/numtext/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::numtext {
namespace {

// One row per text: whether the whole text is a number, the value then, and
// the leading number that dialogs read from the same text.
struct ParseCase {
    const char* text;
    bool numeric;
    double value;  // meaningful when numeric
    double leading;
};

const ParseCase kParseCases[] = {
    {"0", true, 0, 0},
    {"12", true, 12, 12},
    {"-12.34", true, -12.34, -12.34},
    {"+5", true, 5, 5},
    {".5", true, 0.5, 0.5},
    {"5.", true, 5, 5},
    {"-.25", true, -0.25, -0.25},
    {"  3.5\t", true, 3.5, 3.5},
    {"\r\n7\r\n", true, 7, 7},
    {"1e3", true, 1000, 1000},
    {"1.5E-2", true, 0.015, 0.015},
    {"2e+2", true, 200, 200},
    {"000123", true, 123, 123},
    {"0.1", true, 0.1, 0.1},
    {"123456789012345678", true, 123456789012345678.0, 123456789012345678.0},
    // Thousands separators are not numbers; the leading number stops at ",".
    {"1,000", false, 0, 1},
    {"1,234.5", false, 0, 1},
    {"", false, 0, 0},
    {"   ", false, 0, 0},
    {"abc", false, 0, 0},
    {"-", false, 0, 0},
    {".", false, 0, 0},
    {"+.", false, 0, 0},
    {"12abc", false, 0, 12},
    {"1 2", false, 0, 1},
    {"- 5", false, 0, 0},
    {"1e", false, 0, 1},
    {"1e+", false, 0, 1},
    {"1.2.3", false, 0, 1.2},
    {"$5", false, 0, 0},
    {"inf", false, 0, 0},
    {"nan", false, 0, 0},
    {"0x10", false, 0, 0},
    {"1e999", false, 0, 0},   // no finite value
    {"-1e400", false, 0, 0},  // no finite value
    {"1e-999", true, 0, 0},   // below the smallest double: zero
    {"1e99999999999999999999", false, 0, 0},
    {"１２", false, 0, 0},  // full-width digits are not read
};

TEST(NumText, ParseNumericTestAndLeadingNumberAgree) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const auto v = parseNumber(c.text);
        EXPECT_EQ(v.has_value(), c.numeric);
        EXPECT_EQ(isNumeric(c.text), c.numeric);
        if (c.numeric && v) {
            EXPECT_DOUBLE_EQ(*v, c.value);
            // A whole number reads the same as its leading number.
            EXPECT_DOUBLE_EQ(leadingNumber(c.text), *v);
        }
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.leading);
    }
}

TEST(NumText, DecimalPointIsDotWhateverTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // A locale with "," as its decimal point, where installed.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                          std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_FALSE(isNumeric("2,5"));
    EXPECT_EQ(formatGeneral(2.5), "2.5");
    EXPECT_EQ(formatFixed(2.5, 2), "2.50");
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked in C";
}

struct FormatCase {
    double value;
    const char* general;
    const char* shortForm;
};

const FormatCase kFormatCases[] = {
    {0, "0", " 0"},
    {-0.0, "0", " 0"},
    {12, "12", " 12"},
    {-12, "-12", "-12"},
    {12.5, "12.5", " 12.5"},
    {-12.34, "-12.34", "-12.34"},
    {0.5, "0.5", " .5"},
    {-0.25, "-0.25", "-.25"},
    {0.1 + 0.2, "0.3", " .3"},  // 15 significant digits hide the binary tail
    {1.0 / 3.0, "0.333333333333333", " .333333333333333"},
    {100000, "100000", " 100000"},
    {123456789012345, "123456789012345", " 123456789012345"},
    {1e15, "1E+15", " 1E+15"},
    {1.5e20, "1.5E+20", " 1.5E+20"},
    {0.0001, "0.0001", " .0001"},
    {0.00001, "1E-05", " 1E-05"},
    {-2.5e-7, "-2.5E-07", "-2.5E-07"},
    {1e100, "1E+100", " 1E+100"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN", " NaN"},
    {std::numeric_limits<double>::infinity(), "Inf", " Inf"},
    {-std::numeric_limits<double>::infinity(), "-Inf", "-Inf"},
};

TEST(NumText, GeneralAndShortForms) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(formatGeneral(c.value), c.general);
        EXPECT_EQ(formatShort(c.value), c.shortForm);
    }
}

TEST(NumText, GeneralFormReadsBackToFifteenDigits) {
    const double values[] = {0.1,       2.0 / 3.0,        -1234.5678, 6.02214076e23,
                             1.602e-19, 987654321.123456, 1e-300,     1e308};
    for (double v : values) {
        SCOPED_TRACE(v);
        const std::string t = formatGeneral(v);
        const auto back = parseNumber(t);
        ASSERT_TRUE(back.has_value()) << t;
        EXPECT_NEAR(*back, v, std::abs(v) * 1e-14) << t;
    }
}

TEST(NumText, SignificantDigitsOfTheFontSizeMirror) {
    EXPECT_EQ(formatSignificant(static_cast<float>(8.25), 7), "8.25");
    EXPECT_EQ(formatSignificant(10, 7), "10");
    EXPECT_EQ(formatSignificant(static_cast<float>(8.1), 7), "8.1");  // float's binary tail dropped
    EXPECT_EQ(formatSignificant(12345678, 7), "1.234568E+07");
    EXPECT_EQ(formatSignificant(2.5, 0), "2");  // digits clamped to 1; the exact tie goes to even
}

struct RoundCase {
    double value;
    int decimals;
    double rounded;
    const char* fixed;
};

const RoundCase kRoundCases[] = {
    {0.125, 2, 0.12, "0.12"},
    {0.375, 2, 0.38, "0.38"},
    {2.5, 0, 2, "2"},
    {3.5, 0, 4, "4"},
    {-2.5, 0, -2, "-2"},
    {0.25, 1, 0.2, "0.2"},
    {0.35, 1, 0.3, "0.3"},
    // Halves are decided on the binary value: only an exact binary half ties.
    // 2.675, 1.005, 0.35 and 9.995 are stored a little below the written number,
    // 0.7071067811865 a little above it.
    {2.675, 2, 2.67, "2.67"},
    {1.005, 2, 1.0, "1.00"},
    {0.7071067811865, 12, 0.707106781187, "0.707106781187"},
    {12.375, 2, 12.38, "12.38"},
    {12.25, 1, 12.2, "12.2"},
    {0.05, 1, 0.1, "0.1"},
    {0.5, 1, 0.5, "0.5"},
    {5, -1, 0, "0"},
    {15, -1, 20, "20"},
    {0.0500001, 0, 0, "0"},
    {1.0051, 2, 1.01, "1.01"},
    {0.5, 0, 0, "0"},
    {1.5, 0, 2, "2"},
    {9.995, 2, 9.99, "9.99"},
    {9.9951, 2, 10.0, "10.00"},
    {-0.004, 2, 0, "0.00"},  // no negative zero
    {0.0049, 2, 0, "0.00"},
    {0.006, 1, 0, "0.0"},
    {123.456, 6, 123.456, "123.456000"},
    {1234.5678, 4, 1234.5678, "1234.5678"},
    {0.123456789012, 10, 0.1234567890, "0.1234567890"},
    {1250, -2, 1200, "1200"},
    {1350, -2, 1400, "1400"},
};

TEST(NumText, HalfToEvenRoundingAndFixedForm) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(std::string(c.fixed) + " from " + formatGeneral(c.value));
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.rounded);
        if (c.decimals >= 0) {
            EXPECT_EQ(formatFixed(c.value, c.decimals), c.fixed);
        }
    }
}

// The fixed form writes the digits the value holds (its shortest text that reads back as the
// same double) and zeros after them, never the binary value's own tail: a typed integer beyond
// a double's precision keeps the digits it was typed with as far as they hold, and a value
// shown at more places than it has ends in zeros.
struct FixedCase {
    double value;
    int decimals;
    const char* fixed;
};

const FixedCase kFixedCases[] = {
    // Integers beyond 2^53: the held digits, then zeros.
    {-52195569796833052129188.0, 0, "-52195569796833050000000"},
    {1e23, 0, "100000000000000000000000"},
    {9223372036854775808.0, 2, "9223372036854776000.00"},
    {123456789012345678.0, 0, "123456789012345680"},
    // More places than the value holds.
    {0.1, 20, "0.10000000000000000000"},
    {1.0 / 3.0, 20, "0.33333333333333330000"},
    {0.1 + 0.2, 20, "0.30000000000000004000"},
    {2.675, 20, "2.67500000000000000000"},
    {123.456, 20, "123.45600000000000000000"},
    {12345678.9, 10, "12345678.9000000000"},
    {-1e-5, 20, "-0.00001000000000000000"},
    // Ordinary values.
    {0, 3, "0.000"},
    {-0.0, 2, "0.00"},
    {1234.5, 2, "1234.50"},
    {-12.34, 1, "-12.3"},
    {-1234567.125, 10, "-1234567.1250000000"},
    {4503599627370495.5, 1, "4503599627370495.5"},
    {5e-324, 20, "0.00000000000000000000"},
    // Halves, decided on the binary value: only an exact half goes to the even side.
    {0.125, 2, "0.12"},
    {2.5, 0, "2"},
    {-2.5, 0, "-2"},
    {12.375, 2, "12.38"},
    {2.675, 2, "2.67"},
    {9.9951, 2, "10.00"},
    {4503599627370495.5, 0, "4503599627370496"},
};

TEST(NumText, FixedFormWritesTheHeldDigitsThenZeros) {
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(std::string(c.fixed) + " from " + formatSignificant(c.value, 17));
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.fixed);
    }
    EXPECT_EQ(formatFixed(1e300, 2), "1" + std::string(300, '0') + ".00");
}

// Pseudo-random numbers, the same on every run (a linear congruential generator).
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    // 53 random bits.
    std::uint64_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 11;
    }
    // In [0, 1).
    double unit() { return static_cast<double>(next()) / static_cast<double>(1ULL << 53); }

private:
    std::uint64_t state_;
};

// The digits of a number text from its first nonzero digit to its last.
int significantDigits(std::string_view text) {
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const std::size_t last = text.find_last_of("123456789");
    const std::string_view run = text.substr(first, last - first + 1);
    return static_cast<int>(run.size() - std::count(run.begin(), run.end(), '.'));
}

// The library's fixed form rounds the exact binary value, a true tie to the even digit: the
// rounding must agree with it for values of every kind and size, ties and near-ties included.
TEST(NumText, RoundingAgreesWithTheExactFixedForm) {
    Sequence random(2024);
    const auto next = [&random] { return random.next(); };
    const auto unit = [&random] { return random.unit(); };
    std::vector<double> values = {0.125,  2.675,  1.005,    0.7071067811865,
                                  12.375, 9.995,  -2.5,     4503599627370495.5,
                                  1e-300, 5e-324, 0.1 + 0.2};
    for (int i = 0; i < 100000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(next() % 30) - 15);
        switch (i % 4) {
            case 0:  // a half at some place, exactly or nearly
                values.push_back((std::round(unit() * 1e6) + 0.5) /
                                 std::pow(10.0, static_cast<int>(next() % 12)));
                break;
            case 1:  // a decimal as typed
                values.push_back(std::round(unit() * 1e7) /
                                 std::pow(10.0, static_cast<int>(next() % 9)));
                break;
            case 2:  // an integer beyond a double's precision
                values.push_back(unit() * std::pow(10.0, static_cast<int>(next() % 12) + 16));
                break;
            default:
                values.push_back((unit() - 0.5) * scale);
        }
    }
    for (double v : values) {
        for (double x : {v, -v}) {
            for (int d : {0, 1, 2, 4, 6, 8, 12, 15, 20}) {
                char buf[400];
                const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
                double want = 0;
                std::from_chars(buf, r.ptr, want);
                if (want == 0) want = 0;  // no negative zero
                const double got = roundHalfEven(x, d);
                ASSERT_EQ(got, want) << formatSignificant(x, 17) << " to " << d;
                ASSERT_FALSE(got == 0 && std::signbit(got));
                // The fixed form reads back as the rounded value, with exactly d places and no
                // more significant digits than a double holds.
                const std::string text = formatFixed(x, d);
                ASSERT_EQ(parseNumber(text), got) << text;
                const std::size_t point = text.find('.');
                ASSERT_EQ(point == std::string::npos ? 0 : text.size() - point - 1,
                          static_cast<std::size_t>(d))
                    << text;
                ASSERT_LE(significantDigits(text), 17) << text;
            }
        }
    }
}

// A number's shape is found without writing its digits: it must be the general text with every
// digit written as 0, for numbers of every size, rounded ones and those whose fifteenth digit
// is a near-tie included.
TEST(NumText, GeneralShapeIsTheGeneralTextWithItsDigitsAsZeros) {
    Sequence random(77);
    const auto next = [&random] { return random.next(); };
    const auto unit = [&random] { return random.unit(); };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values = {0, -0.0, 1, 10, 0.1, 1e-4, 9.9e-5, 1e-5, inf, -inf, nan};
    for (double v : {999999999999999.5, 99999999999999.95, 0.000123456789012345, -123442213.604025,
                     1.5e300, 5e-324})
        values.push_back(v);
    for (int e = -12; e <= 17; ++e) {
        const double p = std::pow(10.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)});
    }
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(next() % 40) - 20);
        switch (i % 4) {
            case 0:  // a statistic rounded to 10 places, as the result grids write them
                values.push_back(roundHalfEven((unit() - 0.5) * scale, 10));
                break;
            case 1:  // a decimal as typed
                values.push_back(std::round(unit() * 1e7) /
                                 std::pow(10.0, static_cast<int>(next() % 12)));
                break;
            case 2:  // a half at the sixteenth digit, exactly or nearly
                values.push_back((std::round(unit() * 1e14) + 1e14 + 0.5) * scale * 1e-15);
                break;
            default:
                values.push_back((unit() - 0.5) * scale);
        }
    }
    for (double v : values) {
        ASSERT_EQ(generalShape(v), textShape(formatGeneral(v))) << formatSignificant(v, 17);
    }
}

// Only the ASCII digits 0-9 share one width in the program's fonts, so only they become "0" in a
// text's shape; digits of other widths and scripts and every other character stay themselves.
struct ShapeCase {
    const char* text;
    const char* shape;
};

const ShapeCase kShapeCases[] = {
    {"", ""},
    {"0123456789", "0000000000"},
    {"12.5 kg", "00.0 kg"},
    {"-1.5E+20", "-0.0E+00"},
    {"abc", "abc"},
    {"x9y", "x0y"},
    {"2024년 3월", "0000년 0월"},
    {"１２", "１２"},    // fullwidth digits
    {"１2", "１0"},      // a fullwidth digit beside an ASCII one
    {"٣.5", "٣.0"},      // an Arabic-Indic digit
    {"३३", "३३"},        // Devanagari digits
    {"Ⅻ ½ ²", "Ⅻ ½ ²"},  // numerals, fractions and superscripts are not digits
};

TEST(NumText, OnlyTheAsciiDigitsBecomeZeroInAShape) {
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textShape(c.text), c.shape);
        std::string inPlace = c.text;
        writeShape(inPlace);
        EXPECT_EQ(inPlace, c.shape);
    }
}

TEST(NumText, RoundingLeavesWhatItCannotRound) {
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(roundHalfEven(big, -308), big);  // rounding up would overflow
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(roundHalfEven(1e300, 2), 1e300);
    EXPECT_EQ(formatFixed(1.5, -3), "2");         // decimals clamped to 0
    EXPECT_EQ(formatFixed(1.5, 99).size(), 22u);  // clamped to 20 places
}

}  // namespace
}  // namespace tarvo::numtext
