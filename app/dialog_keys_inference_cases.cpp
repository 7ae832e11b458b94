// The parameter dialogs of the interval and test commands, for the keyboard tests.

#include <memory>

#include "app/dialog_keys_cases.h"
#include "app/regression/normality_variable.h"
#include "app/inference/proportion_dialogs.h"
#include "app/inference/sigma_dialogs.h"

namespace tarvo {

using testing::Harness;

// Returns the eight parameter dialogs of the interval and test commands. Each is built with the
// main window as parent and wrapped by owned, which deletes it once the check has run. The second
// and third fields are object names, taken as they stand, that the key test looks up with
// findChild.
std::vector<DialogCase> inferenceDialogCases() {
    // All cases but NormalityVariable expect the shared kChoiceCancelled line on cancel.
    // NormalityVariable logs its own line, so its count is checked against that text instead.
    return {
        {"Estimation", owned([](Harness& h) { return new Estimation(h.main()); }), "SelectOk",
         "SelectCanlce", kChoiceCancelled},
        {"TwoEstimation", owned([](Harness& h) { return new TwoEstimation(h.main()); }), "SelectOk",
         "SelectCanlce", kChoiceCancelled},
        {"MeanHypoth", owned([](Harness& h) { return new MeanHypoth(h.main()); }), "cmdOk",
         "cmdCancle", kChoiceCancelled},
        {"NormalityVariable", owned([](Harness& h) { return new NormalityVariable(h.main()); }),
         "cmdOk", "cmdCancle", QStringLiteral("정규성검정의 변수 선택이 취소되었습니다")},
        {"Proportions", owned([](Harness& h) { return new Proportions(h.main()); }), "CmdOk",
         "CmdCancle", kChoiceCancelled},
        {"HypothProportion", owned([](Harness& h) { return new HypothProportion(h.main()); }),
         "cmdOk", "cmdCanlce", kChoiceCancelled},
        {"TwoProportions", owned([](Harness& h) { return new TwoProportions(h.main()); }), "CmdOk",
         "CmdCancle", kChoiceCancelled},
        {"TwoHypothProportion", owned([](Harness& h) { return new TwoHypothProportion(h.main()); }),
         "cmdOk", "cmdCancle", kChoiceCancelled},
    };
}

}  // namespace tarvo
