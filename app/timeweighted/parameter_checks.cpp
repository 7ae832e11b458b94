/*
 * Turns the texts of a time-weighted chart's parameter dialog into checked values plus a list of
 * failing boxes, and checks the CV chart's typed CV. checkParameters parses each field through
 * number or positive and records a FieldFailure (box name, message) for each rejected one. It
 * keeps every value that passed, so the caller can store it even when the whole check fails.
 * Failures are appended in the order target, σ, weight, width.
 */
#include "app/timeweighted/parameter_checks.h"

#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// A number at all; then a positive one.
std::optional<double> number(const std::string& text) { return numtext::parseNumber(text); }

// Unparsable text, zero and negatives all give nullopt, so "0" fails here.
std::optional<double> positive(const std::string& text) {
    const std::optional<double> v = number(text);
    return v && *v > 0 ? v : std::nullopt;
}

}  // namespace

ParameterCheck checkParameters(ParameterDialog dialog, const ParameterTexts& t) {
    ParameterCheck out;
    const auto fail = [&out](const char* field, const char* message) {
        out.failures.push_back({field, message});
    };

    out.target = number(t.target);
    if (!out.target) fail("Targettxt", kMsgValidNumber);

    // A disabled σ box is never read: σ becomes kEstimateSigma and cannot fail.
    if (t.sigmaEnabled) {
        out.sigma = positive(t.sigma);
        if (!out.sigma) fail("sigmatxt", kMsgValidNumber);
    } else {
        out.sigma = kEstimateSigma;
    }

    switch (dialog) {
        case ParameterDialog::Cusum:
            out.weight = positive(t.weight);
            if (!out.weight) fail("Ktxt", kMsgValidNumber);
            out.width = positive(t.width);
            if (!out.width) fail("Htxt", kMsgValidNumber);
            break;
        case ParameterDialog::Ewma:
            // λ meets two tests, each with its own message: non-positive text gets
            // kMsgValidNumber, above 1 gets kMsgWeightRange. Only λ in (0, 1] is kept, so "1.5"
            // stores no weight.
            if (const std::optional<double> lambda = positive(t.weight); !lambda)
                fail("Lamdatxt", kMsgValidNumber);
            else if (*lambda > 1)
                fail("Lamdatxt", kMsgWeightRange);
            else
                out.weight = lambda;
            out.width = positive(t.width);
            if (!out.width) fail("Ltxt", kMsgValidNumber);
            break;
        case ParameterDialog::MovingAverage: {
            // A positive fractional span such as 2.5 is still stored as the weight; only the
            // whole-number test below rejects it.
            out.weight = positive(t.weight);
            if (!out.weight) fail("Lamdatxt", kMsgValidNumber);
            // The span as the text begins, whole and at least 1, whether or not it passed above.
            const double span = numtext::leadingNumber(t.weight);
            // The negated comparison also fails a NaN span. "12abc" yields 12 here and passes,
            // although number() rejected it above.
            if (!(span >= 1) || std::trunc(span) != span) fail("Lamdatxt", kMsgWholeNumber);
            break;
        }
    }
    return out;
}

// Unlike positive, zero passes here.
std::optional<double> checkTypedCv(const std::string& text) {
    const std::optional<double> v = number(text);
    return v && *v >= 0 ? v : std::nullopt;
}

}  // namespace tarvo
