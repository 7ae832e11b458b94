// Program-wide state shared between the main window, the dialogs and the
// analyses. Dialogs hand their results back here; analyses read them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/shell/random_colour.h"

namespace tarvo {

struct ClassModule {
    // The pending AnalysisKindCode; empty until the first command sets one.
    std::optional<int> AnalysisKind;
    // True once a column dialog confirmed; cleared by the dispatcher after it.
    bool FromDialogFlag = false;

    double SelectedCol1 = 0;
    double SelectedCol2 = 0;
    double SelectedCol3 = 0;  // -1 x axis by order, -2 cancelled
    double DlgParam0 = 0;
    double DlgParam1 = 0;
    double DlgParam2 = 0;
    double DlgParam3 = 0;
    double DlgParam4 = 0;
    float HypothValue = -1;  // -1: not given
    // Whether the hypothesis box was shown and its value given; -1 is a value a test may take.
    bool HypothGiven = false;
    // Y columns of the graph column choice: slot s (1..100) is GraphYCols[s - 1]; the slots
    // after the last chosen column hold 0.
    std::array<double, 100> GraphYCols{};

    // Typed control limits (texts as typed) and the x-axis settings.
    bool UserLimitsFlag = false;
    QString UserUCL1, UserCL1, UserLCL1, UserUCL2, UserCL2, UserLCL2;
    int XLabelAngle = 0;
    double PnSampleSize = 0;  // -1: the np size dialog was cancelled
    double PnDataCount = 0;   // the largest count of the np chart's column

    // Which chart a click last marked as the target of copy, print and save.
    bool ChartOneSelected = false;
    bool ChartTwoSelected = false;
    bool DataChartSelected = false;

    QString DocumentPath;
    QString DocumentFolder;
    bool CloseWithoutAsking = false;

    // Window id of the document or result window activated last; 0 none.
    int ActiveDocHwnd = 0;

    // The generator of random series colours, shared by every chart that draws them.
    ProgramRandom Random;

    // Rename dialogs' hand-over.
    QString RenameText;
    int HeaderCol = 0;

    // The design of the last two-way analysis of variance: levels of A and B, replication.
    double TwoWayLevelsA = 0;
    double TwoWayLevelsB = 0;
    double TwoWayReps = 0;

    // Titles of the columns of the normalised block, by column number order.
    QStringList ColumnTitles;
    int ColumnTitlesFirstCol = 0;
};

}  // namespace tarvo
