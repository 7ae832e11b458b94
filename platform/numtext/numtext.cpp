#include "platform/numtext/numtext.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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
// 10^order with d1 != 0, digits without trailing zeros. Held in place: the
// formatting of a million numbers makes no allocation per number.
template <std::size_t Capacity>
struct Decimal {
    char digits[Capacity];
    std::size_t count = 0;
    int order = 0;
    bool negative = false;

    std::string_view view() const { return {digits, count}; }
};

// Significant digits a number in the shortest or a given precision has at most.
constexpr std::size_t kShortDigits = 17;
// Significant digits that the exact decimal expansion of any double can need (the smallest
// subnormal has 767).
constexpr int kExactDigits = 770;

// Digits and order of a number in the library's scientific form ("-1.25e+02").
template <std::size_t Capacity>
Decimal<Capacity> digitsOf(std::string_view t) {
    Decimal<Capacity> d;
    std::size_t i = 0;
    if (t[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < t.size() && t[i] != 'e'; ++i)
        if (isDigit(t[i]) && d.count < Capacity) d.digits[d.count++] = t[i];
    int exp10 = 0;
    if (i < t.size())
        std::from_chars(t.data() + i + 1 + (t[i + 1] == '+'), t.data() + t.size(), exp10);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    d.order = exp10 + 1;
    return d;
}

using ShortDecimal = Decimal<kShortDigits>;

// precision < 0: shortest round-trip digits; else that many significant
// digits (at most 17), rounded by the library (correctly, on the binary value).
ShortDecimal decompose(double value, int precision) {
    char buf[64];
    std::to_chars_result r;
    if (precision < 0)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    else
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                          std::min(precision, static_cast<int>(kShortDigits)) - 1);
    return digitsOf<kShortDigits>(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// The exact decimal expansion of a finite nonzero value, without trailing zeros.
Decimal<kExactDigits> exactDecimal(double value) {
    char buf[kExactDigits + 16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 kExactDigits - 1);
    return digitsOf<kExactDigits>(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// A text built in place; long enough for any general form (17 digits, sign,
// point, zeros before them and an exponent).
class Text {
public:
    void put(char c) { buf_[size_++] = c; }
    void put(std::string_view s) {
        for (char c : s) put(c);
    }
    void repeat(char c, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(c);
    }
    std::string str() const { return std::string(buf_, size_); }
    std::string_view view() const { return {buf_, size_}; }

private:
    char buf_[64];
    std::size_t size_ = 0;
};

// Lays out significant digits in the general form; exponent form when the
// decimal exponent is below -4 or reaches maxDigits.
std::string layout(const ShortDecimal& d, int maxDigits) {
    Text out;
    if (d.negative) out.put('-');
    const std::string_view digits = d.view();
    const int exp10 = d.order - 1;
    if (exp10 < -4 || exp10 >= maxDigits) {
        out.put(digits[0]);
        if (digits.size() > 1) {
            out.put('.');
            out.put(digits.substr(1));
        }
        out.put(exp10 < 0 ? "E-" : "E+");
        const int a = std::abs(exp10);
        if (a < 10) out.put('0');
        char exp[8];
        const auto r = std::to_chars(exp, exp + sizeof exp, a);
        out.put(std::string_view(exp, static_cast<std::size_t>(r.ptr - exp)));
        return out.str();
    }
    if (d.order <= 0) {
        out.put("0.");
        out.repeat('0', static_cast<std::size_t>(-d.order));
        out.put(digits);
        return out.str();
    }
    const auto intLen = static_cast<std::size_t>(d.order);
    if (digits.size() <= intLen) {
        out.put(digits);
        out.repeat('0', intLen - digits.size());
    } else {
        out.put(digits.substr(0, intLen));
        out.put('.');
        out.put(digits.substr(intLen));
    }
    return out.str();
}

// 10^0 … 10^22, every one exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// Integers up to 2^53 are exact in a double.
constexpr double kLargestExactInteger = 9007199254740992.0;

// roundHalfEven by arithmetic where that is safe: the product v·10^d is off the exact one by at
// most half its ulp, so when it lies more than two ulps away from a half, its nearest integer K
// is that of the exact product; K and 10^d are exact, and K / 10^d is the double nearest the
// decimal K·10^-d, as the text of the rounded digits reads back. A value whose shortest text has
// no more places than d gives itself back the same way. Ties and products too large or too fine
// are left to the digit-by-digit way.
bool roundQuickly(double value, int decimals, double& rounded) {
    if (decimals < 0 || decimals > kLargestExactPower) return false;
    const double scale = kPowersOfTen[decimals];
    const double y = value * scale;
    if (!(std::fabs(y) < kLargestExactInteger)) return false;
    const double error = 2 * std::fabs(std::nextafter(y, INFINITY) - y);
    if (error >= 0.25) return false;
    const double fraction = y - std::floor(y);
    if (std::fabs(fraction - 0.5) <= error) return false;
    const double r = std::nearbyint(y) / scale;
    rounded = r == 0.0 ? 0.0 : r;
    return true;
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

namespace {

// A shape key: the digit count (bits 0-4), the order offset by kKeyOrderBias (bits 5-15) and
// the sign (bit 16). A count of 0 marks a text without digits to count, told apart by its order
// field: zero, an infinity or NaN.
constexpr int kKeyOrderShift = 5;
constexpr int kKeyOrderBias = 1024;
constexpr std::uint32_t kKeyOrderMask = 0x7FF;
constexpr std::uint32_t kKeyNegative = 1u << 16;
enum SpecialOrder : std::uint32_t { kKeyZero = 0, kKeyInfinity = 1, kKeyNaN = 2 };

std::uint32_t shapeKey(bool negative, int order, int count) {
    return (negative ? kKeyNegative : 0u) |
           (static_cast<std::uint32_t>(order + kKeyOrderBias) & kKeyOrderMask) << kKeyOrderShift |
           static_cast<std::uint32_t>(count);
}

// Powers of ten from 1E-08 to 1E+15: the orders the quick way below handles need an exact power
// of ten (at most 10^22) for |value| * 10^(15 - order), so they run from -7 to 15.
constexpr double kOrderBounds[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                   1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kOrderOfFirstBound = -7;
// floor(e * log10(2)) for binary exponents e of either sign up to a few hundred: e * 1233 / 4096.
constexpr int kLog10Of2Times4096 = 1233;
constexpr int kLog10Of2Shift = 12;
// Adding and taking away 2^52 rounds a double below it to the nearest integer (ties to even).
constexpr double kTwoTo52 = 4503599627370496.0;

// The order and the count of the general form's significant digits by arithmetic, where that is
// safe: with the order right, y = |value| * 10^(15 - order) lies in [10^14, 10^15), below 2^50,
// so it is off the exact product by at most 1/16; away from a half its nearest integer holds
// the 15 digits the library would write, and their trailing zeros are those the general form
// drops. False leaves the value to the library.
bool quickGeneralDigits(double a, int& order, int& count) {
    if (!(a >= kOrderBounds[1]) || !(a < kOrderBounds[std::size(kOrderBounds) - 1])) return false;
    // The order from the binary exponent (the value is a normal double here), one too low at
    // most, then checked against the powers of ten. One that is still off by one (1E-03 is not
    // exact) puts y out of its range, and the value goes the library's way.
    constexpr int kMantissaBits = 52, kExponentBias = 1023;
    const int binary =
        static_cast<int>(std::bit_cast<std::uint64_t>(a) >> kMantissaBits) - kExponentBias;
    order = ((binary * kLog10Of2Times4096) >> kLog10Of2Shift) + 1;
    if (order < kOrderOfFirstBound || order > kGeneralDigits) return false;
    if (a >= kOrderBounds[order - kOrderOfFirstBound + 1]) ++order;
    const double y = a * kPowersOfTen[kGeneralDigits - order];
    constexpr double kLow = 1e14 + 1, kHigh = 1e15 - 1;
    if (y < kLow || y > kHigh) return false;
    const double nearest = (y + kTwoTo52) - kTwoTo52;
    constexpr double kNearHalf = 0.125;
    if (std::fabs(y - nearest) > 0.5 - kNearHalf) return false;
    // The trailing zeros of the 15 digits (at most 14), by 8, 4, 2 and 1.
    auto digits = static_cast<std::uint64_t>(nearest);
    count = kGeneralDigits;
    if (digits % 100'000'000 == 0) {
        digits /= 100'000'000;
        count -= 8;
    }
    if (digits % 10'000 == 0) {
        digits /= 10'000;
        count -= 4;
    }
    if (digits % 100 == 0) {
        digits /= 100;
        count -= 2;
    }
    if (digits % 10 == 0) --count;
    return true;
}

}  // namespace

std::uint32_t generalShapeKey(double value) {
    if (std::isnan(value)) return kKeyNaN << kKeyOrderShift;
    if (std::isinf(value)) return (value < 0 ? kKeyNegative : 0u) | kKeyInfinity << kKeyOrderShift;
    if (value == 0.0) return kKeyZero << kKeyOrderShift;
    int order = 0, count = 0;
    if (quickGeneralDigits(std::fabs(value), order, count))
        return shapeKey(value < 0, order, count);
    const ShortDecimal d = decompose(value, kGeneralDigits);
    return shapeKey(d.negative, d.order, static_cast<int>(d.count));
}

std::string generalShapeText(std::uint32_t key) {
    const bool negative = (key & kKeyNegative) != 0;
    const auto order = static_cast<int>((key >> kKeyOrderShift) & kKeyOrderMask);
    const auto count = static_cast<std::size_t>(key & 0x1F);
    if (count == 0) {
        if (order == kKeyInfinity) return negative ? "-Inf" : "Inf";
        if (order == kKeyNaN) return "NaN";
        return "0";
    }
    ShortDecimal d;
    d.count = std::min(count, kShortDigits);
    std::fill(d.digits, d.digits + d.count, '0');
    d.order = order - kKeyOrderBias;
    d.negative = negative;
    std::string shape = layout(d, kGeneralDigits);
    writeShape(shape);
    return shape;
}

void writeShape(std::string& text) {
    // Bytes of a multi-byte character are all 0x80 and above, so no other character's digit is
    // mistaken for one of these.
    for (char& c : text)
        if (isDigit(c)) c = '0';
}

std::string textShape(std::string_view text) {
    std::string shape(text);
    writeShape(shape);
    return shape;
}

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
    const double r = roundHalfEven(value, decimals);  // +0 when it rounds to zero: no "-0.00"
    // The rounded value's own digits, those of its shortest text: the binary value's further
    // digits were never typed or computed, so the places past them show zeros. Being the double
    // nearest a decimal that ends at the last place, the rounded value has a shortest text that
    // ends there or before, so no digit is cut.
    const ShortDecimal d = decompose(r, -1);
    const int count = static_cast<int>(d.count);
    const auto digitAt = [&](int index) {
        return index >= 0 && index < count ? d.digits[index] : '0';
    };
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(d.order, 1) + decimals + 2));
    if (d.negative) out.push_back('-');
    if (d.order <= 0) out.push_back('0');
    for (int i = 0; i < d.order; ++i) out.push_back(digitAt(i));
    if (decimals > 0) out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(digitAt(d.order + i));
    return out;
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return value == 0.0 ? 0.0 : value;
    double quick = 0.0;
    if (roundQuickly(value, decimals, quick)) return quick;
    // Beyond this many places no double has digits left to round.
    constexpr int kMaxPlaces = 400;
    decimals = std::clamp(decimals, -kMaxPlaces, kMaxPlaces);
    // Nothing to round when the shortest text already ends at or before the last kept place.
    const ShortDecimal shortest = decompose(value, -1);
    // Number of leading digits that lie at or before the last kept place.
    const long keep = static_cast<long>(shortest.order) + decimals;
    if (keep >= static_cast<long>(shortest.count)) return value;
    if (keep < 0) return 0.0;
    Text text;
    if (shortest.negative) text.put('-');
    int exponent = 0;
    if (keep > 0) {
        // The library rounds the exact binary value to `keep` significant digits, a true tie
        // (0.125, 2.5, 12.375) to the even digit: 0.7071067811865, stored a little above the
        // written number, rounds up at 12 places, and 2.675, stored a little below, rounds down.
        const ShortDecimal r = decompose(value, static_cast<int>(keep));
        text.put("0.");
        text.put(r.view());
        exponent = r.order;
    } else {
        // Every digit lies below the kept place: the result is 0 or one unit of that place,
        // decided on the exact value against the half.
        const Decimal<kExactDigits> exact = exactDecimal(value);
        const bool above = exact.digits[0] > '5' || (exact.digits[0] == '5' && exact.count > 1);
        text.put(above ? '1' : '0');
        exponent = -decimals;
    }
    text.put('e');
    char exp[16];
    const auto e = std::to_chars(exp, exp + sizeof exp, exponent);
    text.put(std::string_view(exp, static_cast<std::size_t>(e.ptr - exp)));
    const std::string_view t = text.view();
    double out = 0.0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    if (res.ec != std::errc()) return value;  // rounding up past the largest double
    return out == 0.0 ? 0.0 : out;
}

}  // namespace tarvo::numtext
