/*
 * Keeps the design dialog's last numbers per main window and lays a design sheet out as the
 * study's entry form. GageState lives in a GageHolder, a QObject child of the main window found by
 * its object name, so gageState creates it on the first call and returns the same state after
 * that. GageDesign checks the stored numbers against the dialog's ranges, then opens a design
 * sheet and lets layOutGageSheet write the Tag, the headers and the button row.
 */
#include "app/msa/gage_sheet.h"

#include <QObject>
#include <QString>
#include <cmath>

#include "app/design_sheet/doe_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

using grid::headerColumn;
using grid::kHeaderCol;
using grid::kHeaderRow1;

// Sizes in the grid's units (widths in characters, heights in points).
constexpr double kColumnWidth = 11;
constexpr double kRowHeight = 15;
constexpr double kButtonRowHeight = 25;

const char* const kButtonCaption = "분석 실행";

// Lives as a child of the main window, so it goes with it.
class GageHolder : public QObject {
public:
    explicit GageHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("GageState"));
    }
    GageState state;
};

}  // namespace

GageState& gageState(TarvoMainMDI& main) {
    // Only direct children named "GageState" are searched, so a later call finds the holder the
    // first call made.
    auto* h = main.findChild<GageHolder*>(QStringLiteral("GageState"), Qt::FindDirectChildrenOnly);
    if (!h) h = new GageHolder(&main);
    return h->state;
}

void layOutGageSheet(grid::Sheet& s, const msa::GageDesignNumbers& d) {
    s.setTag(msa::gageTag(d));
    s.setHeaderColumnCount(2);
    s.setColHeaderRows(1);
    s.setColHeadersAutoText(0);
    s.setRowHeadersAutoText(0);
    s.setColWidth(headerColumn(2), kColumnWidth);
    s.setRowHeight(kHeaderRow1, kRowHeight);
    s.setText(kHeaderCol, kHeaderRow1, msa::kCornerText);
    s.setMaxCols(d.parts);
    for (int c = 1; c <= d.parts; ++c) {
        s.setText(c, kHeaderRow1, msa::partHeader(c));
        s.setColWidth(c, kColumnWidth);
    }
    // Each operator's name shows once across the rows of its block.
    s.setMergeDown(kHeaderCol, true);
    s.setColWidth(kHeaderCol, kColumnWidth);
    // Rows run on through all blocks: operator i, replicate j lands on row (i - 1) * reps + j;
    // with reps 3, operator B's replicate 2 is row 5.
    int row = 0;
    for (int i = 1; i <= d.operators; ++i) {
        const std::string op = msa::operatorHeader(i);
        for (int j = 1; j <= d.reps; ++j) {
            ++row;
            s.setText(kHeaderCol, row, op);
            s.setText(headerColumn(2), row, msa::replicateHeader(j));
            s.setRowHeight(row, kRowHeight);
        }
    }
    // The row after the last block holds the button, giving reps * operators + 1 rows, the count
    // gageSheetDesign later requires.
    const int buttonRow = row + 1;
    s.setRowHeight(buttonRow, kButtonRowHeight);
    // Columns 1 to parts - 1 of the button row are fillers; the last part column carries the
    // button.
    setFillerCells(s, 1, d.parts - 1, buttonRow);
    setButtonCell(s, d.parts, buttonRow, QString::fromUtf8(kButtonCaption));
    s.setMaxRows(buttonRow);
}

void GageDesign(TarvoMainMDI& main, int kind) {
    if (kind != kGageDesignKind) return;
    const GageState& state = gageState(main);
    // GageReps and GageParts are doubles, so wholeNumberIn also refuses fractions; a state still
    // at 0 makes no sheet.
    const auto reps = msa::wholeNumberIn(state.GageReps, msa::kMinReps, msa::kMaxReps);
    const auto parts = msa::wholeNumberIn(state.GageParts, msa::kMinParts, msa::kMaxParts);
    const auto ops =
        msa::wholeNumberIn(state.GageOperators, msa::kMinOperators, msa::kMaxOperators);
    if (!reps || !parts || !ops) return;
    msa::GageDesignNumbers design{*reps, *parts, *ops, std::nullopt};
    // The study's tolerance stays with its sheet.
    if (state.GageTolerance > 0 && std::isfinite(state.GageTolerance))
        design.tolerance = state.GageTolerance;
    DOEDoc* doc = beginDesignSheet(main, QString::fromUtf8(msa::kGageSheetCaption));
    layOutGageSheet(doc->sheet(), design);
    showDesignSheet(main, *doc);
}

}  // namespace tarvo
