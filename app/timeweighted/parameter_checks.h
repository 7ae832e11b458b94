#pragma once

// The checks of the parameter dialogs of the CUSUM, EWMA, moving-average and CV charts on OK:
// which fields pass (and are stored at once) and which fail, in the order the dialog tests them.

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

enum class ParameterDialog { Cusum, Ewma, MovingAverage };

// The texts of the dialog's boxes as the user left them.
struct ParameterTexts {
    std::string target;
    std::string sigma;
    bool sigmaEnabled = true;  // the σ box, not the option buttons, decides
    // k (CUSUM), λ (EWMA) or the span (moving average).
    std::string weight;
    // h (CUSUM) or L (EWMA); the moving average has none.
    std::string width;
};

// The σ slot's marker for "estimate σ from the data".
inline constexpr double kEstimateSigma = -1;
// The σ slot's marker for a cancelled dialog.
inline constexpr double kDialogCancelled = -2;

struct FieldFailure {
    std::string field;  // the box that takes the focus: "Targettxt", "sigmatxt", …
    std::string message;
};

// The values of the fields that passed: T, σ (or kEstimateSigma), the weight (k, λ or span) and
// the width (h or L).
struct ParameterCheck {
    std::optional<double> target;
    std::optional<double> sigma;
    std::optional<double> weight;
    std::optional<double> width;
    std::vector<FieldFailure> failures;

    bool accepted() const { return failures.empty(); }
};

// Every test runs even when an earlier one failed. λ must lie in (0, 1]: λ = 2 would divide by
// zero and a larger λ makes the limits overflow. The span must be a whole number of at least 1.
ParameterCheck checkParameters(ParameterDialog dialog, const ParameterTexts& texts);

// The typed CV of the CV chart's dialog: a number of 0 or more (the chart refuses 0 itself).
std::optional<double> checkTypedCv(const std::string& text);

inline constexpr const char* kMsgValidNumber = "유효한 숫자를 입력하세요";
inline constexpr const char* kMsgWholeNumber = "정수를 입력하세요";
inline constexpr const char* kMsgWeightRange = "가중치는 0보다 크고 1 이하인 숫자를 입력하세요";

}  // namespace tarvo
