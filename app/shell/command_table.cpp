/*
 * Holds the fixed table of tool names with their per-command flags, and the maps that bind names
 * and analysis kinds to callables. The row helpers fill a CommandRow's fields in declaration
 * order, so each helper fixes which flags a tool gets. findCommandRow searches the table, and bind
 * only accepts names found there. Lookups hand back pointers into the table or the maps, or null
 * when nothing matches.
 */
#include "app/shell/command_table.h"

#include <array>

#include "app/shell/analysis_kind.h"

namespace tarvo {

namespace {

// A tool with no pending analysis code and no flags set.
constexpr CommandRow plain(std::string_view name) {
    return {name, std::nullopt, false, false, false};
}
// Sets only the pending analysis code; the dialog flag is left as the command leaves it.
constexpr CommandRow withKind(std::string_view name, int kind) {
    return {name, kind, false, false, false};
}
// Marks a whole-document command such as save or open; it carries no analysis code.
constexpr CommandRow onDocument(std::string_view name) {
    return {name, std::nullopt, false, false, true};
}
// Commands confirmed by the two- or three-column dialog: the flag it sets is
// cleared once the command has returned.
constexpr CommandRow viaDialog(std::string_view name, int kind, bool alpha = false) {
    // alpha becomes showsSignificanceBox: the three hypothesis tests below pass true and get the
    // significance box, while the other dialog tools leave it false.
    return {name, kind, alpha, true, false};
}

// The element type and count are deduced from the initialisers; the order here is the order
// findCommandRow compares in, and the first row whose name matches wins.
constexpr std::array kRows = {
    plain("mnuNew"),
    onDocument("mnuExit"),
    onDocument("mnuSave"),
    onDocument("mnuSaveAs"),
    onDocument("mnuOpen"),
    plain("mnuPrint"),
    plain("mnuSort"),
    plain("mnuCellType"),
    plain("mnuStandardToolbar"),
    plain("mnuFormatToolbar"),
    plain("mnuStatusBar"),
    plain("mnuTileH"),
    plain("mnuTileV"),
    plain("mnuCascade"),
    plain("mnuArrangeIcons"),
    plain("mnuCut"),
    plain("mnuCopy"),
    plain("mnuPaste"),
    plain("mnuChartDataCopy"),
    plain("mnuGraphSave"),
    plain("mnuDel"),
    plain("mnuDataImport"),
    plain("mnuDataExport"),
    plain("mnuDB"),
    plain("mnuInsertRow"),
    plain("mnuInsertCol"),
    plain("mnuDelRow"),
    plain("mnuDelCol"),
    plain("mnuSelectAll"),
    plain("mnuFind"),
    plain("mnuFindNext"),
    plain("mnuReplace"),
    plain("mnuSession"),
    plain("mnuWorkSheetName"),
    plain("mnuSheetHeaderName"),
    plain("mnuItalic"),
    plain("mnuUnderline"),
    plain("mnuBold"),
    plain("mnuLeft"),
    plain("mnuCenter"),
    plain("mnuRight"),
    plain("mnuHistogram"),
    viaDialog("mnuDotplot", akScatter),
    viaDialog("mnuPareto", akPareto),
    plain("mnuBoxPlot"),
    plain("mnuRun"),
    plain("mnuPCR"),
    plain("mnuBasicStat"),
    withKind("mnuBarX-R", akXbarR),
    plain("mnuBarX"),
    plain("mnuR"),
    withKind("mnuBarXS", akXbarS),
    withKind("mnuX-Rs", akXMR),
    plain("mnuS"),
    plain("mnuMR"),
    viaDialog("mnuP", akPChart),
    withKind("mnuPn", akNpChart),
    withKind("mnuC", akCChart),
    viaDialog("mnuU", akUChart),
    plain("mnuCUSUM"),
    plain("mnuEWMA"),
    plain("mnuMA"),
    withKind("mnuCV", akCVChart),
    plain("mnuChartProperty"),
    plain("mnuChartPrint"),
    plain("mnuWorkSheetPrint"),
    plain("mnuMeanEst"),
    plain("mnuVarianceEst"),
    plain("mnuRatioEst"),
    viaDialog("mnuTwoMean", akTwoMeanCI),
    viaDialog("mnuPaired", akPairedMeanCI),
    viaDialog("mnuRatioVarEst", akVarRatioCI),
    plain("mnuRatioProEst"),
    plain("mnuMeanHypoth"),
    plain("mnuVarianceHypoth"),
    plain("mnuRatioHypoth"),
    plain("mnuRatioDiffHypoth"),
    viaDialog("mnuVarDiffHypoth", akVarRatioTest, true),
    viaDialog("mnuIndependent", akTwoMeanTest, true),
    viaDialog("mnuHypoPaired", akPairedMeanTest, true),
    plain("mnuNormalTest"),
    viaDialog("mnuCorrelation", akCorrelation),
    viaDialog("mnuSimpleReg", akRegression),
    viaDialog("mnuOneway", akOneWayANOVA),
    viaDialog("mnuTwoway", akTwoWayANOVA),
    plain("mnuOneDesign"),
    plain("mnuTwoDesign"),
    plain("mnuFactorDesign"),
    plain("mnuInformation"),
    plain("mnuContents"),
    withKind("mnuDotGraphPlot", akLineGraph),
    withKind("mnuBarGraph", akBarGraph),
    viaDialog("mnuPie", akPieChart),
    plain("mnuDistribution"),
    withKind("mnuRader", akRadar),
    plain("mnuCal"),
    plain("mnuMemo"),
    plain("mnuDate"),
    plain("mnuGageRR"),
};

}  // namespace

std::span<const CommandRow> commandRows() { return kRows; }

// The comparison is linear, exact and case-sensitive, so "mnucopy" does not find "mnuCopy". The
// returned pointer refers into the static table and stays valid for the whole run.
const CommandRow* findCommandRow(std::string_view name) {
    for (const CommandRow& row : kRows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

bool CommandTable::bind(std::string_view name, Command command) {
    if (!findCommandRow(name)) return false;
    // Binding a name again replaces its earlier command.
    commands_[std::string(name)] = std::move(command);
    return true;
}

const Command* CommandTable::command(std::string_view name) const {
    // The transparent comparator lets a string_view be looked up without building a std::string
    // first.
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

void CommandTable::bindDialogAnalysis(int analysisKind, DialogAnalysis analysis) {
    // Unlike bind, any kind is accepted here; a second binding for the same kind replaces the
    // first.
    dialogAnalyses_[analysisKind] = std::move(analysis);
}

const DialogAnalysis* CommandTable::dialogAnalysis(int analysisKind) const {
    auto it = dialogAnalyses_.find(analysisKind);
    return it == dialogAnalyses_.end() ? nullptr : &it->second;
}

}  // namespace tarvo
