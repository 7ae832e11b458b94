#pragma once

// The entries of the commands that compare two worksheet columns: they check the selection,
// fill the two-list dialog `Selection` with its columns and show it; the dialog's OK runs the
// analysis of the pending `AnalysisKind`.

#include <QString>
#include <functional>

namespace tarvo {

class TarvoMainMDI;

// "mnuTwoMean" and "mnuPaired" (codes 5 and 6): the intervals of a difference of means.
void TwoMeanSelect(TarvoMainMDI& main);

// "mnuRatioVarEst", "mnuVarDiffHypoth", "mnuIndependent", "mnuHypoPaired" and "mnuCorrelation"
// (codes 7 to 11). For code 10 the dialog shows the field "평균의 차 = ", for code 11
// "상관계수 = "; the dispatcher shows the level box for codes 8 to 10. `valueCheck`, when
// given, judges that field's text on OK (an empty answer accepts it).
void TwoSampleSelect(TarvoMainMDI& main, std::function<QString(const QString&)> valueCheck = {});

}  // namespace tarvo
