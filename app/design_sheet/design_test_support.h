// What the end-to-end tests of the design sheets share: pressing a sheet's
// button cell, typing responses, and finding the result window made last.
#pragma once

#include <vector>

#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_layout.h"
#include "app/resultwin/data_chart.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/numtext/numtext.h"
#include "testing/harness.h"

namespace tarvo::testing {

// Lays out a design sheet of `kind` as its dialog's OK does with these answers.
inline void makeDesign(TarvoMainMDI& main, DesignKind kind, double reps, double a, double b,
                       double factors) {
    DesignState& state = designState(main);
    state.DOEReps = reps;
    state.DOELevelsA = a;
    state.DOELevelsB = b;
    state.DOEFactorCount = factors;
    DOEDesign(main, kind);
}

// Presses the button in the sheet's last cell, as the user would.
inline void pressButton(DOEDoc& doc) {
    emit doc.DOESheet()->ButtonClicked(doc.sheet().MaxCols(), doc.sheet().MaxRows());
}

// Types rows of responses, top-left at cell (1, 1); `byColumn` reads the
// vectors as columns instead.
inline void typeResponses(grid::Sheet& s, const std::vector<std::vector<double>>& values,
                          bool byColumn) {
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = 0; j < values[i].size(); ++j) {
            const int a = static_cast<int>(i) + 1, b = static_cast<int>(j) + 1;
            s.setText(byColumn ? a : b, byColumn ? b : a, numtext::formatGeneral(values[i][j]));
        }
}

// Saves the active window's document to `path` and opens it again; the design sheet read back,
// or null.
inline DOEDoc* saveAndReopenDesign(Harness& h, const QString& path) {
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSaveAs"));
    h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuOpen"));
    DOEDoc* reopened = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* d = qobject_cast<DOEDoc*>(w)) reopened = d;
    return reopened;
}

inline DataChart* lastResult(Harness& h) {
    DataChart* found = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
    return found;
}

}  // namespace tarvo::testing
