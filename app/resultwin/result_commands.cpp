#include "app/resultwin/result_commands.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/grid_printer.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// The chart page of a result window's tab control.
constexpr int kChartPage = 0;
constexpr int kDataPage = 1;
// Pictures are written at the best JPEG quality.
constexpr int kJpegQuality = 100;

const QString kJpegSuffix = QStringLiteral(".jpeg");

void preparePrinter(TarvoMainMDI& main, QPrinter& printer) {
    const ResultWindowServices& services = resultServices(main);
    if (services.preparePrinter) services.preparePrinter(printer);
}

// A sheet or result table: the print dialog, then one print run per copy,
// each of the chosen pages when the range fits the sheet, else of all pages.
// A cancelled dialog or a failed run ends the command quietly.
void printGrid(TarvoMainMDI& main, const grid::Sheet& sheet) {
    QPrinter printer(QPrinter::HighResolution);
    const GridPrinter gridPrinter(sheet);
    const int pages = gridPrinter.PrintPageCount(printer);
    const std::optional<ui::PrintAnswer> answer = ui::printDialog(printer, 1, std::max(1, pages));
    if (!answer) return;
    // Each copy is a run of its own; the printer must not repeat them.
    printer.setCopyCount(1);
    for (int copy = 1; copy <= answer->copies; ++copy) {
        preparePrinter(main, printer);
        if (!gridPrinter.PrintSheet(printer, answer->fromPage, answer->toPage)) return;
    }
}

void printChart(TarvoMainMDI& main, chart::ChartView& view) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(main, printer);
    if (!view.PrintChart(printer)) {
        ui::messageBox(QStringLiteral("챠트를 인쇄할 수 없습니다"), QStringLiteral("결과 확인"),
                       ui::Icon::Information);
    }
}

// Asks before printing one of two shown control charts, naming it by its
// y-axis title.
bool confirmChartPrint(const chart::ChartView& view) {
    const QString text =
        view.Chart().Axes(2).Title.Text + QStringLiteral(" 관리도를 인쇄하시겠습니까?");
    return ui::messageBox(text, QStringLiteral("확인"), ui::Icon::Information,
                          ui::Buttons::YesNo) == ui::Answer::Yes;
}

void printControlChartPage(TarvoMainMDI& main, ControlForm& form) {
    const bool one = form.chartOneShown();
    const bool two = form.chartTwoShown();
    if (one && !two) {
        printChart(main, *form.ChartOne());
    } else if (two && !one) {
        printChart(main, *form.ChartTwo());
    } else {
        if (confirmChartPrint(*form.ChartOne())) printChart(main, *form.ChartOne());
        if (confirmChartPrint(*form.ChartTwo())) printChart(main, *form.ChartTwo());
    }
}

// The grid of a worksheet or design sheet window, if the window is one.
grid::SheetView* sheetGrid(ChildWindow& window) {
    if (auto* doc = qobject_cast<TarvoDoc*>(&window)) return doc->TarvoSheet();
    if (window.kind() == WindowKind::DesignSheet)
        return window.findChild<grid::SheetView*>(QStringLiteral("DOESheet"));
    return nullptr;
}

// Writes the picture beside the target first and moves it over the target
// only when complete, so a failed write leaves an existing file as it was.
bool writeJpeg(chart::ChartView& view, const QString& path) {
    QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.tarvo-XXXXXX.jpeg"));
    if (!temp.open()) return false;
    const QString tempPath = temp.fileName();
    temp.close();
    if (!view.SaveImageAsJpeg(tempPath, kJpegQuality)) return false;
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(tempPath.toStdString()),
                            std::filesystem::path(QFileInfo(path).absoluteFilePath().toStdString()),
                            error);
    if (error) return false;
    temp.setAutoRemove(false);
    return true;
}

}  // namespace

void bindResultWindowCommands(TarvoMainMDI& main) {
    CommandTable& table = main.commands();
    table.bind("mnuPrint", [&main] { FilePrint(main); });
    table.bind("mnuWorkSheetPrint", [&main] { FilePrint(main); });
    table.bind("mnuChartPrint", [&main] { ChartPrint(main); });
    table.bind("mnuGraphSave", [&main] { GraphCopy(main); });
}

ChildWindow* commandTarget(TarvoMainMDI& main) {
    ChildWindow* window = main.activeDocument();
    if (!window || window->kind() == WindowKind::Abandoned) return nullptr;
    return window;
}

chart::ChartView* markedChart(TarvoMainMDI& main, ChildWindow& window, bool requireDataChartMark) {
    const ClassModule& s = main.state();
    if (auto* form = qobject_cast<ControlForm*>(&window)) {
        if (form->ControlTab()->CurrTab() != kChartPage) return nullptr;
        // A mark left from another window may name a chart this one hides.
        if (s.ChartOneSelected && !s.ChartTwoSelected)
            return form->chartOneShown() ? form->ChartOne() : nullptr;
        if (s.ChartTwoSelected && !s.ChartOneSelected)
            return form->chartTwoShown() ? form->ChartTwo() : nullptr;
        return nullptr;
    }
    if (auto* result = qobject_cast<DataChart*>(&window)) {
        if (result->DataChartTab()->CurrTab() != kChartPage) return nullptr;
        if (requireDataChartMark && !s.DataChartSelected) return nullptr;
        return result->DataChartView();
    }
    return nullptr;
}

void FilePrint(TarvoMainMDI& main) {
    ChildWindow* target = commandTarget(main);
    if (!target) return;
    main.activateChild(target);
    if (grid::SheetView* sheet = sheetGrid(*target)) {
        printGrid(main, sheet->sheet());
    } else if (auto* form = qobject_cast<ControlForm*>(target)) {
        const int page = form->ControlTab()->CurrTab();
        if (page == kChartPage) printControlChartPage(main, *form);
        if (page == kDataPage) printGrid(main, form->dataSheet());
    } else if (auto* result = qobject_cast<DataChart*>(target)) {
        const int page = result->DataChartTab()->CurrTab();
        if (page == kChartPage) printChart(main, *result->DataChartView());
        if (page == kDataPage) printGrid(main, result->dataSheet());
    }
}

void ChartPrint(TarvoMainMDI& main) {
    ChildWindow* target = commandTarget(main);
    if (!target) return;
    main.activateChild(target);
    if (chart::ChartView* view = markedChart(main, *target, true)) printChart(main, *view);
}

void GraphCopy(TarvoMainMDI& main) {
    ChildWindow* target = commandTarget(main);
    if (!target || (!qobject_cast<ControlForm*>(target) && !qobject_cast<DataChart*>(target)))
        return;
    main.activateChild(target);
    const std::optional<QString> name =
        ui::getSaveFileName(QStringLiteral("JPEG파일 저장"), QStringLiteral("JPEG 파일(*.jpeg)"),
                            main.fileDialogFolder());
    if (!name || name->isEmpty()) return;
    main.noteFileUsed(*name);
    chart::ChartView* view = markedChart(main, *target, false);
    if (!view) return;

    QString path = *name;
    if (!path.endsWith(kJpegSuffix, Qt::CaseInsensitive)) path += kJpegSuffix;
    if (QFileInfo::exists(path)) {
        const ui::Answer answer =
            ui::messageBox(path + QStringLiteral(" 은 이미있습니다. 바꾸시겠습니까?"),
                           QStringLiteral("확인"), ui::Icon::Information, ui::Buttons::YesNo);
        if (answer != ui::Answer::Yes) return;
    }
    if (!writeJpeg(*view, path)) {
        ui::messageBox(QStringLiteral("JPEG 파일로 저장할 수 없습니다"),
                       QStringLiteral("결과 확인"), ui::Icon::Information);
    }
}

}  // namespace tarvo
