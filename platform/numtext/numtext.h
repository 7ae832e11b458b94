// The one reader and writer of number text in the program.
//
// Every place that decides whether a cell, a dialog entry or a list entry is a
// number, or that turns a number into text, goes through these functions, so
// that the numeric test and the value read can never disagree. "." is the
// decimal point whatever the process locale; no thousands separator is read or
// written ("1,000" is not a number, see isNumeric).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::numtext {

// The whole text is one number: optional blanks (space, tab, CR, LF), an
// optional sign, digits with at most one ".", at least one digit, an optional
// exponent ("e" or "E", optional sign, digits), optional blanks. Anything else
// (thousands separators, currency signs, "inf", "nan", hex) is not a number.
// A number too large for a double is rejected; one too small reads as 0.
std::optional<double> parseNumber(std::string_view text);

// True exactly when parseNumber gives a value.
bool isNumeric(std::string_view text);

// The text's leading decimal number by the same grammar (blanks before it are
// skipped; reading stops at the first character that does not continue the
// number), 0 when the text does not begin with one. "12abc" reads 12,
// "1,000" reads 1, "abc" reads 0, "1e" reads 1, "1e999" reads 0 (no finite
// value). Used where the program takes "the number the text begins with".
double leadingNumber(std::string_view text);

// General form: at most 15 significant digits, no trailing zeros, no
// thousands separator, "." as decimal point, integers without a point, "-"
// for negatives, a "0" before the point below 1 ("0.5"). Magnitudes of 1E+15
// and above or below 1E-04 use exponent form: "1.5E+20", "2.5E-07".
// -0 is written "0"; NaN as "NaN", infinities as "Inf" and "-Inf".
std::string formatGeneral(double value);

// A text's shape: the text with every digit 0-9 written as "0" ("12.5 kg" -> "00.0 kg"). Every
// other character stays itself, digits of other scripts and widths ("１２") among them: only
// 0-9 share one width in the fonts the program draws with, so only they may stand for each
// other when a text is measured by its shape. Texts of one shape take one width.
std::string textShape(std::string_view text);
// textShape in place.
void writeShape(std::string& text);

// The shape of formatGeneral's text (textShape of it: "-0.00E+00").
// Numbers of one shape take the same width wherever a font's digits share one width. The key
// is found without writing any digit, so that a million numbers cost little more than reading
// them; numbers of one shape share their key, and generalShapeText turns it into the shape.
std::uint32_t generalShapeKey(double value);
std::string generalShapeText(std::uint32_t key);
inline std::string generalShape(double value) { return generalShapeText(generalShapeKey(value)); }

// As formatGeneral with at most `digits` significant digits (1 to 17; values
// outside are clamped); exponent form from 1E+digits. Used for the font-size
// mirror ("at most 7 significant digits": 8.25 -> "8.25", 10 -> "10").
std::string formatSignificant(double value, int digits);

// The short form: the general form with a leading blank for values >= 0 and
// no "0" before the point (" 12", " .5", "-.25", "-12.34").
std::string formatShort(double value);

// Fixed form with exactly `decimals` digits after the point (0 to 20, clamped;
// 0 gives no point), after half-to-even rounding by roundHalfEven. The rounded
// value shows the digits it holds (its shortest text that reads back as the
// same double, at most 17 significant digits) and zeros after them, not the
// binary value's tail: 0.1 at 20 places is "0.10000000000000000000", 1e23 is
// "100000000000000000000000". A value that rounds to zero is written without a
// sign.
std::string formatFixed(double value, int decimals);

// Rounds to `decimals` places after the point (negative: to tens, hundreds,
// ...), halves to the even neighbour. The half is decided on the binary value
// itself, not on its shortest text: only a value that is exactly half-way
// ties (0.125 -> 0.12, 0.375 -> 0.38, 2.5 -> 2, 12.375 -> 12.38 at two
// places), while 2.675 (stored a little below) gives 2.67 and 0.7071067811865
// (stored a little above) gives 0.707106781187 at twelve places. NaN and
// infinities are returned unchanged; a result of zero is +0.
double roundHalfEven(double value, int decimals);

}  // namespace tarvo::numtext
