/*
 * Applies the dialog's rules as pure functions. checkCpkForm checks the limits first and the
 * subgroup size second, and stops at the first refusal. The other three helpers give each box's
 * text after focus loss and the spin value after a text change.
 */
#include "app/capability/cpk_form_check.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::capability {

CpkFormDecision checkCpkForm(const CpkFormFields& fields, std::size_t acceptedCount) {
    CpkFormDecision decision;
    decision.hasSubgroups = fields.subgroups;

    const auto upper = numtext::parseNumber(fields.upperText);
    const auto lower = numtext::parseNumber(fields.lowerText);
    bool limitsValid = false;
    switch (fields.kind) {
        case LimitKind::TwoSided:
            // The test is strictly below, so equal limits such as 0 and 0 are refused.
            limitsValid = upper && lower && *lower < *upper;
            break;
        case LimitKind::UpperOnly:
            limitsValid = upper.has_value();
            break;
        case LimitKind::LowerOnly:
            limitsValid = lower.has_value();
            break;
    }
    if (!limitsValid) {
        decision.message = kSpecInvalidMessage;
        return decision;
    }

    if (fields.subgroups) {
        const auto size = numtext::parseNumber(fields.subsizeText);
        // isfinite rules out infinities and NaN before the whole-number test; 2.5 fails here.
        const bool whole = size && std::isfinite(*size) && *size == std::floor(*size);
        const bool inRange = whole && *size >= 2 &&
                             (acceptedCount < 3 || *size <= static_cast<double>(acceptedCount));
        if (!inRange) {
            decision.message = subgroupSizeMessage(acceptedCount);
            return decision;
        }
        decision.subgroupSize = static_cast<long long>(*size);
    }

    SpecLimits& limits = decision.limits;
    limits.kind = fields.kind;
    // Only the sides the kind needs are copied; the other side keeps its default.
    if (limits.hasUpper()) limits.usl = *upper;
    if (limits.hasLower()) limits.lsl = *lower;
    return decision;
}

std::string limitTextAfterFocusLoss(std::string_view text) {
    return text.empty() ? std::string("0") : std::string(text);
}

std::string subsizeTextAfterFocusLoss(std::string_view text) {
    return numtext::leadingNumber(text) < kSubsizeSpinMin ? std::string("2") : std::string(text);
}

std::optional<int> spinValueForSubsizeText(std::string_view text) {
    const double value = numtext::leadingNumber(text);
    // The negated comparison also turns NaN away. Examples: 3.5 rounds to 4, 4.5 rounds to 4 (half
    // to even), and 250000 is held at kSubsizeSpinMax.
    if (!(value >= 3)) return std::nullopt;
    const double whole = numtext::roundHalfEven(value, 0);
    return static_cast<int>(std::min<double>(whole, kSubsizeSpinMax));
}

}  // namespace tarvo::capability
