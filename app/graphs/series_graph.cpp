#include "app/graphs/series_graph.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/numtext/numtext.h"

namespace tarvo::graphs {

namespace {

// Digits of precision of a bound as the chart reports it, and of its fractional part.
constexpr int kCompareDigits = 15;
constexpr int kFractionDigits = 7;

double cellValue(const std::string& text) {
    const std::optional<double> v = numtext::parseNumber(text);
    return v ? *v : 0.0;
}

}  // namespace

GraphContent readGraphColumns(const CellText& cell, const GraphColumns& columns) {
    GraphContent g;
    const int step = columns.rowStep < 0 ? -1 : 1;
    const long long span = std::llabs(static_cast<long long>(columns.rowTo) - columns.rowFrom);
    const int n = static_cast<int>(span) + 1;
    const auto rowOf = [&](int i) { return columns.rowFrom + step * i; };
    for (std::size_t s = 0; s < columns.yColumns.size(); ++s) {
        std::vector<double> ys(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            ys[static_cast<std::size_t>(i)] = cellValue(cell(columns.yColumns[s], rowOf(i)));
        g.series.push_back(std::move(ys));
        g.seriesLabels << QString::number(s + 1);
    }
    g.pointLabels.reserve(n);
    for (int i = 0; i < n; ++i) {
        g.pointLabels << (columns.xColumn > 0
                              ? QString::fromStdString(cell(columns.xColumn, rowOf(i)))
                              : QString::number(i + 1));
    }
    return g;
}

double boundStep(double v) {
    if (!std::isfinite(v)) return 1.0;
    const double f = v - std::floor(v);
    if (f == 0.0) return 1.0;
    // Mantissa and exponent of f at seven significant digits; the decimals are the mantissa's
    // digits after trailing zeros are dropped, shifted by the exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", kFractionDigits - 1, f);
    const std::string s(text);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return 1.0;
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa = s.substr(0, e);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    int significant = 0;
    for (char ch : mantissa)
        if (ch >= '0' && ch <= '9') ++significant;
    const int decimals = significant - 1 - exponent;
    return decimals <= 0 ? 1.0 : std::pow(10.0, -decimals);
}

std::optional<double> nudgedBound(double axisBound, double dataExtreme, bool isMax) {
    if (numtext::formatSignificant(axisBound, kCompareDigits) !=
        numtext::formatSignificant(dataExtreme, kCompareDigits))
        return std::nullopt;
    const double step = boundStep(axisBound);
    // The sum is written back at the bound's own precision, so 12.5 + 0.1 is 12.6.
    const double moved = isMax ? axisBound + step : axisBound - step;
    return numtext::leadingNumber(numtext::formatSignificant(moved, kCompareDigits));
}

}  // namespace tarvo::graphs
