#pragma once

// The rules of the tolerance-limit dialog `CpkForm` as pure functions: the check of OK and what
// its boxes do when they lose the focus or change.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/capability/capability_compute.h"

namespace tarvo::capability {

inline constexpr const char* kCpkFormCaption = "규격 입력";
inline constexpr const char* kSpecInvalidMessage = "규격값이 비어있거나 유효하지 않습니다";

// Subgroup sizes the spin button `UpDown` can hold.
inline constexpr int kSubsizeSpinMin = 2;
inline constexpr int kSubsizeSpinMax = 99999;

// The dialog's fields at the moment OK is clicked.
struct CpkFormFields {
    LimitKind kind = LimitKind::TwoSided;  // `TwoOpt`, or `OneOpt` with `UpOpt` / `LowOpt`
    std::string upperText = "0";           // `Uppertxt`
    std::string lowerText = "0";           // `Lowertxt`
    bool subgroups = false;                // `SubYes` selected
    std::string subsizeText = "5";         // `Subsize`
};

// What OK hands over, or the message that keeps the dialog open.
struct CpkFormDecision {
    // Shown with the title "자료 확인" and the warning icon; the dialog stays open as it is.
    std::optional<std::string> message;
    // The limits when accepted; both 0 when refused.
    SpecLimits limits;
    // Set whether accepted or not (the option as chosen).
    bool hasSubgroups = false;
    // The subgroup size when accepted with subgroups.
    long long subgroupSize = 0;
};

// The check of OK. The limits the kind of limits needs must be numeric texts, and
// two-sided the lower below the upper; the box of an absent limit is not read. With subgroups
// the size must be a whole number from 2 up to `acceptedCount`, the number of values the
// selection holds (no upper bound when it holds fewer than three: the study refuses those).
CpkFormDecision checkCpkForm(const CpkFormFields& fields, std::size_t acceptedCount);

// `Uppertxt` or `Lowertxt` losing the focus: an empty text becomes "0".
std::string limitTextAfterFocusLoss(std::string_view text);

// `Subsize` losing the focus: a text whose value (its leading number) is below 2 becomes "2";
// any other text stays as typed.
std::string subsizeTextAfterFocusLoss(std::string_view text);

// The value the spin button takes when the text of `Subsize` changes: a value of 3 or more,
// rounded to a whole number halves to even and held within the spin range; none (the spin button
// keeps its value) below 3.
std::optional<int> spinValueForSubsizeText(std::string_view text);

}  // namespace tarvo::capability
