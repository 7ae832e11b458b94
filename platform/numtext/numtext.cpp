#include "platform/numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tarvo::numtext {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Saturation bound for exponents read from text: far beyond any double's
// range, and small enough that adding a digit count cannot overflow an int.
constexpr long kExponentCap = 100000;

// What scanNumber found at the start of a text.
struct Scanned {
    std::size_t begin = 0;  // first character of the number (its sign, if any)
    std::size_t end = 0;    // one past its last character
    bool found = false;
    bool negative = false;
    bool allZero = true;  // no nonzero digit in the mantissa
    // Decimal order of the leading nonzero digit: the value lies in
    // [10^(order-1), 10^order). Meaningful only when !allZero.
    long order = 0;
};

// Reads the longest prefix of text[pos..] that is a number by the program's
// grammar. Blanks before the number are skipped by the caller.
Scanned scanNumber(std::string_view text, std::size_t pos) {
    Scanned s;
    s.begin = pos;
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }
    std::size_t digits = 0;
    long intDigitsAfterLeadingZeros = 0;
    long zerosAfterPointBeforeFirst = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (text[i] != '0' || !s.allZero) {
            s.allZero = false;
            ++intDigitsAfterLeadingZeros;
        }
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            if (s.allZero) {
                if (text[i] == '0')
                    ++zerosAfterPointBeforeFirst;
                else
                    s.allZero = false;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return s;  // a sign or a point alone is no number
    s.found = true;
    s.end = i;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                exponent = std::min(kExponentCap, exponent * 10 + (text[j] - '0'));
                ++j;
            }
            if (expNegative) exponent = -exponent;
            s.end = j;
        }
    }
    s.order = intDigitsAfterLeadingZeros > 0 ? intDigitsAfterLeadingZeros + exponent
                                             : exponent - zerosAfterPointBeforeFirst;
    return s;
}

// Largest decimal order a finite double reaches (DBL_MAX ~ 1.8e308).
constexpr long kMaxFiniteOrder = 309;

// Converts a scanned number; nullopt when it is too large for a double.
std::optional<double> valueOf(std::string_view text, const Scanned& s) {
    if (s.allZero) return s.negative ? -0.0 : 0.0;
    if (s.order > kMaxFiniteOrder) return std::nullopt;
    std::size_t b = s.begin;
    if (text[b] == '+') ++b;  // from_chars takes "-" but not "+"
    double v = 0.0;
    auto r = std::from_chars(text.data() + b, text.data() + s.end, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range on the small side reads as zero; on the large side
        // there is no finite value.
        if (s.order < 0) return s.negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::size_t skipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// Decimal digits and exponent of a finite nonzero value: value = 0.d1d2d3... x
// 10^order with d1 != 0, digits without trailing zeros.
struct Decimal {
    std::string digits;
    int order = 0;
    bool negative = false;
};

// Digits and order of a number in the library's scientific form ("-1.25e+02").
Decimal digitsOf(std::string_view t) {
    Decimal d;
    std::size_t i = 0;
    if (t[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < t.size() && t[i] != 'e'; ++i)
        if (isDigit(t[i])) d.digits += t[i];
    int exp10 = 0;
    if (i < t.size())
        std::from_chars(t.data() + i + 1 + (t[i + 1] == '+'), t.data() + t.size(), exp10);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    d.order = exp10 + 1;
    return d;
}

// precision < 0: shortest round-trip digits; else that many significant
// digits, rounded by the library (correctly, on the binary value).
Decimal decompose(double value, int precision) {
    char buf[64];
    std::to_chars_result r;
    if (precision < 0)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    else
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                          precision - 1);
    return digitsOf(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Significant digits that the exact decimal expansion of any double can need (the smallest
// subnormal has 767).
constexpr int kExactDigits = 770;

// The exact decimal expansion of a finite nonzero value, without trailing zeros.
Decimal exactDecimal(double value) {
    char buf[kExactDigits + 16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 kExactDigits - 1);
    return digitsOf(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// Lays out significant digits in the general form; exponent form when the
// decimal exponent is below -4 or reaches maxDigits.
std::string layout(const Decimal& d, int maxDigits) {
    std::string out = d.negative ? "-" : "";
    const int exp10 = d.order - 1;
    if (exp10 < -4 || exp10 >= maxDigits) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += exp10 < 0 ? "E-" : "E+";
        const int a = std::abs(exp10);
        if (a < 10) out += '0';
        out += std::to_string(a);
        return out;
    }
    if (d.order <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.order), '0');
        out += d.digits;
        return out;
    }
    const auto intLen = static_cast<std::size_t>(d.order);
    if (d.digits.size() <= intLen) {
        out += d.digits;
        out.append(intLen - d.digits.size(), '0');
    } else {
        out.append(d.digits, 0, intLen);
        out += '.';
        out.append(d.digits, intLen);
    }
    return out;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    const std::size_t start = skipBlanks(text, 0);
    const Scanned s = scanNumber(text, start);
    if (!s.found) return std::nullopt;
    if (skipBlanks(text, s.end) != text.size()) return std::nullopt;
    return valueOf(text, s);
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

double leadingNumber(std::string_view text) {
    const Scanned s = scanNumber(text, skipBlanks(text, 0));
    if (!s.found) return 0.0;
    return valueOf(text, s).value_or(0.0);
}

std::string formatSignificant(double value, int digits) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0.0) return "0";
    digits = std::clamp(digits, 1, 17);
    return layout(decompose(value, digits), digits);
}

// Significant digits of the general form.
constexpr int kGeneralDigits = 15;

std::string formatGeneral(double value) { return formatSignificant(value, kGeneralDigits); }

std::string formatShort(double value) {
    std::string t = formatGeneral(value);
    if (t.empty() || t[0] != '-') t.insert(t.begin(), ' ');
    if (t.size() >= 3 && t[1] == '0' && t[2] == '.') t.erase(1, 1);
    return t;
}

// Places after the point that formatFixed writes at most.
constexpr int kMaxFixedDecimals = 20;

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    double r = roundHalfEven(value, decimals);
    if (r == 0.0) r = 0.0;  // no "-0.00"
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return value == 0.0 ? 0.0 : value;
    // Beyond this many places no double has digits left to round.
    constexpr int kMaxPlaces = 400;
    decimals = std::clamp(decimals, -kMaxPlaces, kMaxPlaces);
    // Nothing to round when the shortest text already ends at or before the last kept place.
    const Decimal shortest = decompose(value, -1);
    // Number of leading digits that lie at or before the last kept place.
    const long keep = static_cast<long>(shortest.order) + decimals;
    if (keep >= static_cast<long>(shortest.digits.size())) return value;
    if (keep < 0) return 0.0;
    std::string text = shortest.negative ? "-" : "";
    if (keep > 0) {
        // The library rounds the exact binary value to `keep` significant digits, a true tie
        // (0.125, 2.5, 12.375) to the even digit: 0.7071067811865, stored a little above the
        // written number, rounds up at 12 places, and 2.675, stored a little below, rounds down.
        const Decimal r = decompose(value, static_cast<int>(keep));
        text += "0." + r.digits + "e" + std::to_string(r.order);
    } else {
        // Every digit lies below the kept place: the result is 0 or one unit of that place,
        // decided on the exact value against the half.
        const Decimal exact = exactDecimal(value);
        const bool above =
            exact.digits[0] > '5' || (exact.digits[0] == '5' && exact.digits.size() > 1);
        text += (above ? "1e" : "0e") + std::to_string(-decimals);
    }
    double out = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    if (res.ec != std::errc()) return value;  // rounding up past the largest double
    return out == 0.0 ? 0.0 : out;
}

}  // namespace tarvo::numtext
