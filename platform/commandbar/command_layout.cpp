/*
 * Holds the entire stored command-bar layout as compile-time constant tables. The helper builders
 * make ToolDef values, and each band's array lists its placements in stored order. kBands then
 * ties each band name, caption, kind and start-up visibility to its tool array. A placement that
 * drops a menu names its target band only as a string through opens(), so the link is resolved by
 * name lookup in kBands, as findBandDef does. Shortcuts and tool-library aliases are separate
 * tables keyed by tool and band names. The public functions only expose these arrays as spans or
 * search them, and nothing here can be changed at run time.
 */
#include "platform/commandbar/command_layout.h"

#include <algorithm>

namespace tarvo {
namespace {

// Builds a plain Button placement from its texts. Any text left out is an empty view, so
// tool("mnuDB", caption) has empty tooltip, description and category. Because it is constexpr,
// every table below can be built at compile time.
constexpr ToolDef tool(std::string_view name, std::string_view caption,
                       std::string_view tooltip = {}, std::string_view description = {},
                       std::string_view category = {}) {
    // Starts from a default ToolDef, so every field not assigned below keeps its in-class default:
    // Button kind, enabled, unchecked, visible, no sub-band, dataValue 0 and no combo text.
    ToolDef t;
    t.name = name;
    t.caption = caption;
    t.tooltip = tooltip;
    t.description = description;
    t.category = category;
    return t;
}

// A separator is a tool with an empty caption and kind Separator. Every call without an argument
// names it "miSep", so that name repeats many times within one band and across bands.
constexpr ToolDef separator(std::string_view name = "miSep") {
    // Going through tool() gives the separator the same defaults as any other placement; only the
    // kind is changed afterwards.
    ToolDef t = tool(name, {});
    t.kind = ToolKind::Separator;
    return t;
}

// Palette tools share caption and tooltip, carry the category "Color" that the
// dispatcher tests before any name, and an empty description.
constexpr ToolDef colour(std::string_view name, std::string_view caption, std::int32_t value) {
    ToolDef t = tool(name, caption, caption, {}, "Color");
    // The colour is stored as rgbValue encodes it, or as kAutomaticColour. For example,
    // rgbValue(128, 0, 0) is 128 and rgbValue(0, 0, 128) is 128 * 65536 = 8388608, so red and blue
    // of equal strength give different values.
    t.dataValue = value;
    return t;
}

// The menu bar.
constexpr ToolDef kMnuMain[] = {
    tool("mnuFile", "파일(&F)", "", "", "Menus").opens("mnuFile"),
    tool("mnuEdit", "편집(&E)", "", "", "Menus").opens("mnuEdit"),
    tool("mnuTool", "도구(&T)", "", "", "Menus").opens("mnuBasicTool"),
    tool("mnuGraph", "그래프(&G)", "", "", "Menus").opens("mnuControl"),
    tool("mnuAnalysis", "분석(&A)", "", "", "Menus").opens("mnuAnalysisMenu"),
    tool("mnuView", "보기(&V)", "", "", "Menus").opens("mnuView"),
    tool("mnuWindow", "창(&W)", "", "", "Menus").opens("mnuWindow"),
    tool("mnuHelp", "도움말(&H)").opens("mnuHelp"),
};

// The drop-down opened by the menu bar's mnuFile placement. The tool names mnuNew, mnuOpen,
// mnuSave and mnuPrint appear again in kBarStandard with shorter captions, and kShortcuts lists
// both placements for each of them.
constexpr ToolDef kMnuFile[] = {
    tool("mnuNew", "새 WorkSheet(&N)", "새 문서", "새로운 WorkSheet를 엽니다.", "File"),
    tool("mnuOpen", "불러오기(&O)...", "불러오기", "기존의 파일을 엽니다.", "File"),
    separator(),
    tool("mnuSave", "저장하기(&S)", "저장하기", "파일을 저장합니다.", "File"),
    tool("mnuSaveAs", "다른 이름으로 저장하기(&A)...", "다른 이름으로 저장하기",
         "다른 이름으로 파일을 저장합니다.", "File"),
    separator(),
    tool("mnuDataImport", "자료 파일 불러오기(&I)...", "자료 파일 불러오기",
         "현재 문서에 자료를 불러들입니다. ", "File"),
    separator(),
    tool("mnuDataExport", "자료 파일 저장하기(&E)...", "자료 파일 저장하기",
         "현재 문서의 자료를 저장합니다. ", "File"),
    separator(),
    tool("mnuDB", "데이터베이스(MDB 파일) 연동하기"),
    separator(),
    tool("mnuPrint", "인쇄(&P)...", "인쇄", "인쇄를 시작합니다.", "File"),
    separator(),
    tool("mnuExit", "종료(&X)", "", "프로그램을 종료합니다.", "File"),
};

// The Edit drop-down. Its first two items and the separator after them appear again, with the same
// texts, at the top of kMnuWorkSheetMenu. mnuDel is built without a category argument, so its
// category is empty.
constexpr ToolDef kMnuEdit[] = {
    tool("mnuWorkSheetName", "WorkSheet 이름 바꾸기(R)", "", "현재 워크시트의 이름을 바꿉니다."),
    tool("mnuSheetHeaderName", "현재 열 제목 바꾸기", "", "현재 워크시트의 열 제목을 바꿉니다."),
    separator(),
    tool("mnuDel", "지우기(&D)", "지우기", "현재 선택된 내용을 삭제합니다."),
    tool("mnuCut", "오려 두기(&T)", "오려 두기", "현재 선택된 내용을 잘라내기 합니다.", "Edit"),
    tool("mnuCopy", "복사하기(&C)", "복사하기", "현재 선택된 내용을 복사합니다.", "Edit"),
    tool("mnuPaste", "붙이기(&P)", "붙이기", "현재 선택된 내용을 붙여넣기 합니다.", "Edit"),
    separator(),
    tool("mnuSelectAll", "모두 선택(&A)", "모두 선택", "모든 워크시트를 선택합니다. ", "Edit"),
    separator(),
    tool("mnuFind", "찾기(&F)...", "찾기", "특정 문자열 찾기를 실행합니다.", "Edit"),
    tool("mnuFindNext", "다음 찾기(&N)...", "다음 찾기", "특정 문자열 계속 찾기를 실행합니다",
         "Edit"),
    tool("mnuReplace", "찾아 바꾸기(&R)...", "찾아 바꾸기",
         "특정 문자열을 찾아 다른문자열로 바꿉니다.", "Edit"),
    separator(),
    tool("mnuInsertRow", "행 삽입하기", "행 삽입하기", "문서에 현재 위치의 행을 삽입합니다.",
         "Edit"),
    tool("mnuDelRow", "행 삭제하기", "행 삭제하기", "문서에서 현재 위치의 행을 삭제합니다.",
         "Edit"),
    separator(),
    tool("mnuInsertCol", "열 삽입하기", "열 삽입하기", "문서에서 현재 위치의 열을 삽입합니다.",
         "Edit"),
    tool("mnuDelCol", "열 삭제하기", "열 삭제하기", "문서에서 현재 위치의 열을 삭제합니다.",
         "Edit"),
};

// The Tool menu.
constexpr ToolDef kMnuBasicTool[] = {
    tool("mnuCal", "Microsoft 계산기", "Microsoft 계산기를 실행", "Microsoft 계산기를 실행합니다."),
    tool("mnuMemo", "메모장", "메모장을 실행", "메모장을 실행합니다."),
    separator(),
    tool("mnuDotplot", "산점도", "산점도", "산점도를 그립니다."),
    tool("mnuHistogram", "히스토그램", "히스토그램", "히스토그램을 그립니다."),
    tool("mnuPareto", "파레토도", "파레토도", "파레토도를 그립니다."),
    tool("mnuBoxPlot", "Box-plot", "Box-plot", "Box-Plot을 그립니다."),
    separator(),
    tool("mnuPCR", "공정능력분석", "공정능력분석", "공정능력분석을 실행합니다."),
    separator(),
    tool("mnuDistribution", "확률 분포", "확률 분포", "확률분포 값을 계산합니다."),
};

// The Graph menu.
constexpr ToolDef kMnuControl[] = {
    tool("mnuDotGraphPlot", "꺽은선 그래프", "꺽은선 그래프", "꺽은선 그래프를 그립니다."),
    tool("mnuBarGraph", "막대 그래프", "막대 그래프", "막대 그래프를 그립니다."),
    tool("mnuPie", "파이 챠트", "파이 챠트", "파이 챠트를 그립니다."),
    tool("mnuRader", "레이더 챠트", "레이더 챠트", "레이더 챠트를 그립니다."),
    separator(),
    tool("mnuRun", "Run 챠트", "Run 챠트", "Run 챠트를 그립니다."),
    separator(),
    tool("mnuBarX-R", "xbar-R 관리도", "xbar-R 관리도", "xbar-R 관리도를 그립니다."),
    tool("mnuX-Rs", "x-MR 관리도", "x-MR 관리도", "x-MR 관리도를 그립니다."),
    tool("mnuBarXS", "xbar-s 관리도", "xbar-s 관리도", "xbar-s 관리도를 그립니다."),
    separator(),
    tool("mnuP", "p 관리도", "p 관리도", "p 관리도를 그립니다."),
    tool("mnuPn", "np 관리도", "np 관리도", "np 관리도를 그립니다."),
    tool("mnuC", "c 관리도", "c 관리도", "c 관리도를 그립니다."),
    tool("mnuU", "u 관리도", "u 관리도", "u 관리도를 그립니다."),
    separator(),
    tool("mnuCUSUM", "CUSUM 관리도", "CUSUM 관리도", "CUSUM 관리도를 그립니다."),
    tool("mnuEWMA", "EWMA 관리도", "EWMA 관리도", "EWMA 관리도를 그립니다."),
    tool("mnuMA", "MA 관리도", "MA 관리도", "MA 관리도를 그립니다."),
    separator(),
    tool("mnuCV", "CV 관리도", "CV 관리도", "CV 관리도를 그립니다."),
};

// The Analysis menu.
constexpr ToolDef kMnuAnalysisMenu[] = {
    tool("mnuBasicStat", "기초통계량", "기초통계량", "선택된 자료의 기초통계량을 계산합니다."),
    separator(),
    tool("mnuMeanEst", "모평균의 추정", "모평균의 추정", "모평균의 추정을 합니다."),
    tool("mnuRatioEst", "모비율의 추정", "모비율의 추정", "모비율의 추정을 합니다."),
    tool("mnuVarianceEst", "모분산의 추정", "모분산의 추정", "모분산의 추정을 합니다."),
    separator(),
    tool("mnuMeanDiffEst", "모평균차의 추정", "모평균차의 추정", "모평균차의 추정을 합니다.")
        .opens("mnuDiffMeanSub"),
    tool("mnuRatioProEst", "모비율차의 추정", "", "모비율차의 추정을 합니다."),
    tool("mnuRatioVarEst", "모분산비의 추정", "모분산비의 추정", "모분산비의 추정을 합니다."),
    separator(),
    tool("mnuMeanHypoth", "모평균의 검정", "모평균의 검정", "모평균의 검정을 합니다."),
    tool("mnuRatioHypoth", "모비율의 검정", "모비율의 검정", "모비율의 검정을 합니다."),
    tool("mnuVarianceHypoth", "모분산의 검정", "모분산의 검정", "모분산의 검정을 합니다."),
    separator(),
    tool("mnuMeanDiffHypoth", "모평균차의 검정", "모평균차의 검정", "모평균차의 검정을 합니다.")
        .opens("mnuHypotheses"),
    tool("mnuRatioDiffHypoth", "모비율차의 검정", "모비율차의 검정", "모비율차의 검정을 합니다."),
    tool("mnuVarDiffHypoth", "모분산비의 검정", "모분산비의 검정", "모분산비의 검정을 합니다."),
    separator(),
    tool("mnuNormalTest", "정규성 검정", "정규성 검정", "선택된 자료의 정규성 검정을 합니다."),
    separator(),
    tool("mnuRegresstion", "상관 및 회귀분석", "상관 및 회귀분석").opens("mnuAutoReg"),
    separator(),
    tool("mnuDOEdesign", "실험계획법").opens("mnuFactorialDesigns"),
    tool("mnuDOE", "분산분석", "분산분석", "분산분석을 수행합니다.").opens("mnuDOEAnalysis"),
    separator(),
    tool("mnuGageRR", "측정시스템 분석", "측정시스템 분석", "측정시스템 분석"),
};

// The sub-menu dropped by mnuMeanDiffEst in the Analysis menu through opens("mnuDiffMeanSub"). Its
// kBands entry has kind SubMenu and a caption equal to that opener's caption.
constexpr ToolDef kMnuDiffMeanSub[] = {
    tool("mnuTwoMean", "독립비교", "두 모집단의 표본", "모평균 차의 추정을 합니다."),
    tool("mnuPaired", "대응비교", "쌍으로 이루어진 표본", "모평균 차의 추정을 합니다"),
};

// The sub-menu dropped by mnuMeanDiffHypoth through opens("mnuHypotheses"). Here each tooltip and
// description carry the same sentence.
constexpr ToolDef kMnuHypotheses[] = {
    tool("mnuIndependent", "독립비교", "모평균차의 검정을 합니다.", "모평균차의 검정을 합니다."),
    tool("mnuHypoPaired", "대응비교", "모평균차의 검정을 합니다.", "모평균차의 검정을 합니다."),
};

// The sub-menu dropped by mnuRegresstion in the Analysis menu. Its kBands entry has an empty
// caption, so any text shown for it must come from the opener.
constexpr ToolDef kMnuAutoReg[] = {
    tool("mnuCorrelation", "상관분석", "상관 관계 분석", "상관 관계 분석을 수행합니다."),
    tool("mnuSimpleReg", "단순회귀분석", "단순회귀분석", "단순회귀분석을 실행합니다."),
};

// The sub-menu dropped by mnuDOEdesign. Like kMnuAutoReg, its band entry has an empty caption.
constexpr ToolDef kMnuFactorialDesigns[] = {
    tool("mnuOneDesign", "일원배치설계", "일원배치설계", "일원배치설계를 수행합니다."),
    tool("mnuTwoDesign", "이원배치설계", "이원배치설계", "이원배치설계를 수행합니다."),
    tool("mnuFactorDesign", "요인배치설계", "요인배치설계", "요인배치설계를 수행합니다."),
};

// The factorial analysis has no command of its own here, but its caption is
// read by the factorial-design analysis and the chart property editor.
constexpr ToolDef kMnuDOEAnalysis[] = {
    tool("mnuOneway", "일원분산분석", "일원분산분석", "일원분산분석을 수행합니다."),
    tool("mnuTwoway", "이원분산분석", "이원분산분석", "이원분산분석을 수행합니다."),
    tool("mnuFactorialAnalysis", "요인설계분석", "요인설계분석", "요인설계분석을 수행합니다.")
        .storedHidden(),
};

// The View drop-down. Its first three tools are also reachable under the tool-library names listed
// in kLibraryAliases, which point at this band by name.
constexpr ToolDef kMnuView[] = {
    tool("mnuStandardToolbar", "기본 도구 상자(&S)", "보이기/숨기기 기본 도구 상자",
         "기본 도구 상자를 보이기/숨기기 합니다.", "View"),
    tool("mnuFormatToolbar", "서식 도구 상자(&F)", "보이기/숨기기 서식 도구 상자",
         "서식 도구 상자를 보이기/숨기기 합니다.", "View"),
    tool("mnuStatusBar", "상황선(&S)", "보이기/숨기기 상황선", "상황선을 보이기/숨기기 합니다.",
         "View"),
    separator(),
    tool("mnuSession", "보이기/숨기기 세션 창(&O)", "보이기/숨기기 세션 창",
         "세션창을 보이기/숨기기 합니다.", "View"),
};

// The Window drop-down. mnuArrangeIcons is stored hidden, so it keeps its texts but does not show.
// The last placement has an empty caption and kind WindowList, standing for the list of open child
// windows rather than a single command.
constexpr ToolDef kMnuWindow[] = {
    tool("mnuTileH", "가로로 배열(&H)", "가로로 배열", "모든 창들을 가로로 배열합니다.", "Window"),
    tool("mnuTileV", "세로로 배열(&V)", "세로로 배열", "모든 창들을 세로로 배열합니다.", "Window"),
    tool("mnuCascade", "겹치게 배열(&O)", "겹치게 배열", "모든 창들을 겹치게 배열합니다.",
         "Window"),
    tool("mnuArrangeIcons", "모두 아이콘으로(&I)", "모두 아이콘으로",
         "모든 창들을 아이콘으로 배열합니다.", "Window")
        .storedHidden(),
    tool("mnuWindowList", "", "", "현재 활성화 된 창을 표시합니다.").windowList(),
};

// The Help drop-down. Both tools also sit on kBarStandard, and kShortcuts binds F1 and Shift+F1
// through both placements.
constexpr ToolDef kMnuHelp[] = {
    tool("mnuContents", "도움말(&C)", "도움말", "도움말을 엽니다.", "Help"),
    tool("mnuInformation", "제품 정보(&H)", "제품 정보", "제품 정보를 보여줍니다.", "Help"),
};

// Placements on the standard toolbar reuse the menu tool names, so one tool can appear in several
// bands. Texts are set per placement, not per tool; for example, mnuPaste reads "붙여넣기" here but
// "붙이기" in the Edit menu. Several entries leave description and category empty, and the array ends
// with a separator.
constexpr ToolDef kBarStandard[] = {
    tool("mnuNew", "새 WorkSheet", "새 WorkSheet", "Creates a new document", "File"),
    tool("mnuOpen", "불러오기", "불러오기", "Opens an existing document", "File"),
    tool("mnuSave", "저장하기", "저장하기", "Saves the active document", "File"),
    separator(),
    tool("mnuPrint", "인쇄", "인쇄", "Prints the active document", "File"),
    separator(),
    tool("mnuDel", "지우기", "지우기"),
    tool("mnuCut", "오려 두기", "오려 두기", "", "Edit"),
    tool("mnuCopy", "복사하기", "복사하기", "", "Edit"),
    tool("mnuPaste", "붙여넣기", "붙여넣기", "", "Edit"),
    separator(),
    tool("mnuFind", "찾기", "찾기"),
    tool("mnuFindNext", "다음 찾기", "다음 찾기"),
    tool("mnuReplace", "바꾸기", "바꾸기",
         "Finds the specified text and replaces it with different text", "Edit"),
    separator(),
    tool("mnuInsertRow", "행 삽입하기", "행 삽입하기"),
    tool("mnuDelRow", "행 삭제하기", "행 삭제하기"),
    separator(),
    tool("mnuInsertCol", "열 삽입하기", "열 삽입하기"),
    tool("mnuDelCol", "열 삭제하기", "열 삭제하기"),
    separator(),
    tool("mnuDotplot", "산점도", "산점도", "산점도를 그립니다.", "Insert"),
    tool("mnuHistogram", "히스토그램", "히스토그램", "히스토그램을 그립니다.", "Insert"),
    tool("mnuPareto", "파레토도", "파레토도", "파레토도를 그립니다.", "Insert"),
    tool("mnuBoxPlot", "Box-plot", "Box-plot", "Box-Plot을 그립니다."),
    separator(),
    tool("mnuPCR", "공정능력분석", "공정능력분석", "공정능력분석을 합니다."),
    separator(),
    tool("mnuContents", "도움말", "도움말", "도움말을 엽니다.", "Help"),
    tool("mnuInformation", "제품 정보", "제품 정보", "Toggles What's this help fucntion", "Help"),
    separator(),
    tool("mnuCal", "Microsoft 계산기", "Microsoft 계산기", "Microsoft 계산기를 실행합니다."),
    tool("mnuMemo", "메모장", "메모장", "메모장을 실행합니다."),
    separator(),
};

// The format toolbar. The two combos start with the texts "MS Sans Serif" and "8.25" through
// combo(). mnuColor drops the barColor palette, and mnuLeft is the only alignment tool stored
// checked. The control-chart tools repeat kMnuControl's names with captions of their own.
constexpr ToolDef kBarFormat[] = {
    tool("mnuFontName", "글꼴", "글꼴", "Set the font name for the current selection", "Format")
        .combo("MS Sans Serif"),
    tool("mnuFontSize", "글자 크기", "글자 크기", "Selects the font size for the current selection",
         "Format")
        .combo("8.25"),
    separator(),
    tool("mnuBold", "진하게", "진하게", "Toggle the font bold setting on/off", "Format"),
    tool("mnuItalic", "기울임", "기울임", "Toggle the font italic setting on/off", "Format"),
    tool("mnuUnderline", "밑줄", "밑줄", "Toggle the font underline setting on/off", "Format"),
    separator(),
    tool("mnuColor", "배경색", "글자색", "현재문서의 글자색을 변경합니다.", "Format")
        .opens("barColor"),
    separator(),
    tool("mnuLeft", "왼쪽 정렬", "왼쪽 정렬", "Left-justifies the current paragraph", "Format")
        .storedChecked(),
    tool("mnuCenter", "가운데 정렬", "가운데 정렬", "Center-justifies the current paragraph",
         "Format"),
    tool("mnuRight", "오른쪽 정렬", "오른쪽 정렬", "Right-justifies the current paragraph",
         "Format"),
    separator(),
    tool("mnuSort", "텍스트 정렬", "텍스트 정렬", "텍스트를 정렬합니다."),
    separator(),
    tool("mnuCellType", "셀 속성", "셀속성", "셀속성을 변경합니다."),
    separator(),
    tool("mnuRun", "Run 관리도", "Run 관리도", "Run 관리도를 그립니다."),
    separator(),
    tool("mnuBarX-R", "xbar-R 관리도", "xbar-R 관리도", "xbar-R 관리도를 그립니다."),
    tool("mnuX-Rs", "X-MR 관리도", "X-MR 관리도", "X-MR 관리도를 그립니다."),
    tool("mnuBarXS", "xbar-S 관리도", "xbar-S 관리도", "xbar-S 관리도를 그립니다."),
    separator(),
    tool("mnuP", "p 관리도", "p 관리도", "p 관리도를 그립니다."),
    tool("mnuPn", "np 관리도", "np 관리도", "np 관리도를 그립니다."),
    tool("mnuC", "c 관리도", "c 관리도", "c 관리도를 그립니다."),
    tool("mnuU", "u 관리도", "u 관리도", "u 관리도를 그립니다."),
    separator(),
    tool("mnuCUSUM", "CUSUM 관리도", "CUSUM 관리도"),
    tool("mnuEWMA", "EWMA 관리도", "EWMA 관리도"),
    tool("mnuMA", "MA 관리도", "MA 관리도", "MA 관리도를 그립니다."),
    separator(),
    tool("mnuCV", "CV 관리도", "CV 관리도", "CV 관리도를 그립니다."),
    separator(),
};

// "회색 50%" carries its own grey and "자 동" the automatic marker, so that
// neither of them paints black like "검정".
constexpr ToolDef kBarColor[] = {
    colour("mnuAutomatic", "자 동", kAutomaticColour),
    colour("mnuBlack", "검정", rgbValue(0, 0, 0)),
    colour("mnuGray50", "회색 50%", rgbValue(128, 128, 128)),
    colour("mnuDarkRed", "어두운 빨간색", rgbValue(128, 0, 0)),
    colour("mnuDarkYellow", "어두운 노란색", rgbValue(128, 128, 0)),
    colour("mnuGreen", "녹색", rgbValue(0, 128, 0)),
    colour("mnuTeal", "밝은 녹색", rgbValue(0, 128, 128)),
    colour("mnuDarkBlue", "어두운 파랑", rgbValue(0, 0, 128)),
    colour("mnuViolet", "보라색", rgbValue(128, 0, 128)),
    colour("mnuWhite", "흰색", rgbValue(255, 255, 255)),
    colour("mnuGray25", "회색 25%", rgbValue(224, 224, 224)),
    colour("mnuRed", "빨간색", rgbValue(255, 0, 0)),
    colour("mnuYellow", "노란색", rgbValue(255, 255, 128)),
    colour("mnuBrightGreen", "밝은 녹색", rgbValue(0, 255, 0)),
    colour("mnuTurquoise", "청록색", rgbValue(0, 255, 255)),
    colour("mnuBlue", "파란색", rgbValue(0, 0, 255)),
    colour("mnuPink", "분홍색", rgbValue(255, 0, 255)),
};

// The status bar. Each pane is a TextPane whose caption is its starting text. The INS and CAPS
// panes start disabled, while the NUM pane and the others start enabled. mnuDate shares its name
// with placements in kMnuWorkSheetMenu and kMnuInsert.
constexpr ToolDef kSb[] = {
    tool("mnuStatus", "준비").textPane(),
    tool("mnuInsertStatus", "INS").textPane().storedDisabled(),
    tool("mnuCAPSStatus", "CAPS").textPane().storedDisabled(),
    tool("mnuNUMStatus", "NUM").textPane(),
    tool("mnuDate", "2011-03-26").textPane(),
};

// The chart pop-up; the chart windows re-caption mnuChartPrint before showing it.
constexpr ToolDef kMnuProperty[] = {
    tool("mnuChartProperty", "속성창 보기..."),
    separator(),
    tool("mnuCopy", "그래프 복사하기(&C)"),
    tool("mnuGraphSave", "그림파일로 저장하기"),
    separator(),
    tool("mnuChartPrint", "관리도 인쇄하기(&P)"),
};

// A pop-up band, in kBands as kind Popup, that gathers Edit, Format and File tool names under the
// worksheet's own captions. Its separator after mnuSort is passed the name "mnuSep", which differs
// from the default "miSep" only in name.
constexpr ToolDef kMnuWorkSheetMenu[] = {
    tool("mnuWorkSheetName", "WorkSheet 이름 바꾸기(R)", "", "현재 워크시트의 이름을 바꿉니다."),
    tool("mnuSheetHeaderName", "현재 열 제목 바꾸기", "", "현재 워크시트의 열 제목을 바꿉니다."),
    separator(),
    tool("mnuSort", "텍스트 정렬", "텍스트 정렬", "텍스트 정렬을 합니다."),
    separator("mnuSep"),
    tool("mnuCellType", "셀 속성", "셀 속성", "셀 속성을 변경합니다."),
    separator(),
    tool("mnuDate", "날짜 입력하기", "", "현재 워크시트에 날짜를 입력합니다."),
    separator(),
    tool("mnuCopy", "복사하기(&C)", "", "현재 선택된 내용을 복사합니다."),
    tool("mnuDel", "지우기(&D)", "", "현재 선택된 내용을 삭제합니다."),
    tool("mnuCut", "오려 두기(&T)", "", "현재 선택된 내용을 잘라냅니다."),
    tool("mnuPaste", "붙이기(&P)", "", "현재 선택된 내용을 붙여넣기 합니다."),
    separator(),
    tool("mnuWorkSheetPrint", "문서 인쇄하기(&P)...", "", "워크시트 내용을 인쇄합니다."),
    separator(),
    tool("mnuDataImport", "자료 파일 불러오기(&I)...", "", "현재 문서에 자료를 불러들입니다. "),
    tool("mnuDataExport", "자료 파일 저장하기(&E)...", "", "현재 문서의 자료를 저장합니다. "),
    separator(),
    tool("mnuDB", "데이터베이스(MDB 파일) 연동하기"),
};

// A pop-up band holding a single tool. Its tooltip is empty and only the description is set.
constexpr ToolDef kMnuChartDataMenu[] = {
    tool("mnuChartDataCopy", "결과 복사하기(&C)", "", "현재 선택된 결과를 복사합니다."),
};

// A second menu bar that nothing addresses; it is kept in the layout but not
// shown, so the Insert and Format menus that only it opens stay out of reach.
constexpr ToolDef kMnuChildDoc[] = {
    tool("mnuFile", "파일(&F)", "", "", "Menus").opens("mnuFile"),
    tool("mnuEdit", "편집(&E)", "", "", "Menus").opens("mnuEdit"),
    tool("mnuView", "보기(&V)", "", "", "Menus").opens("mnuView"),
    tool("mnuInsert", "삽입", "", "", "Menus").opens("mnuInsert"),
    tool("mnuFormat", "서식", "", "", "Menus").opens("mnuFormat"),
    tool("mnuWindow", "창(&W)", "", "", "Menus").opens("mnuWindow"),
    tool("mnuHelp", "도움말(&H)", "", "", "Menus").opens("mnuHelp"),
};

// The Insert drop-down, reached only from the mnuInsert opener in kMnuChildDoc. Its tooltips are
// English words, unlike most bands. Per kShortcuts, its mnuDate placement gets no key.
constexpr ToolDef kMnuInsert[] = {
    tool("mnuDate", "날짜", "Date", "", "Insert"),
    tool("mnuTime", "시간", "Time", "", "Insert"),
    separator(),
    tool("mnuPicture", "그림", "Picture", "", "Insert"),
};

// The Format drop-down, reached only from kMnuChildDoc. Its mnuColor also opens barColor, so the
// palette band has two openers: this one and the one in kBarFormat. As in kBarFormat, mnuLeft is
// the stored-checked alignment.
constexpr ToolDef kMnuFormat[] = {
    tool("mnuFont", "&Font...", "Font", "", "Format"),
    tool("mnuParagraph", "&Paragraph...", "Format paragraph", "", "Format"),
    separator(),
    tool("mnuBold", "&Bold", "Bold", "", "Format"),
    tool("mnuItalic", "&Italic", "Italic", "", "Format"),
    tool("mnuUnderline", "&Underline", "Underline", "", "Format"),
    separator(),
    tool("mnuColor", "글자색", "글자색", "", "Format").opens("barColor"),
    separator(),
    tool("mnuLeft", "&Left", "Left", "", "Format").storedChecked(),
    tool("mnuCenter", "&Center", "Center", "", "Format"),
    tool("mnuRight", "&Right", "Right", "", "Format"),
    separator(),
};

// The taskbar holds one WindowList placement. Its band entry in kBands is marked not visible at
// start.
constexpr ToolDef kBarTaskbar[] = {
    tool("miTaskbarWindowList", "").windowList(),
};

// Bands in stored order. findBandDef returns the first match, so a second band with an existing
// name would never be found. Every opens() target used above has an entry here, and each tools
// field is bound to a whole array, so its length follows that array automatically. mnuContext and
// mnuPreview get {}, an empty span. Only mnuChildDoc, barTaskbar and mnuPreview start hidden.
constexpr BandDef kBands[] = {
    {"mnuChildDoc", "", BandKind::MenuBar, false, kMnuChildDoc},
    {"mnuFile", "파일", BandKind::DropDown, true, kMnuFile},
    {"mnuEdit", "편집", BandKind::DropDown, true, kMnuEdit},
    {"mnuView", "보기", BandKind::DropDown, true, kMnuView},
    {"mnuInsert", "삽입", BandKind::DropDown, true, kMnuInsert},
    {"mnuFormat", "서식", BandKind::DropDown, true, kMnuFormat},
    {"mnuHelp", "도움말", BandKind::DropDown, true, kMnuHelp},
    {"barStandard", "기본 도구바", BandKind::Toolbar, true, kBarStandard},
    {"barFormat", "서식 도구바", BandKind::Toolbar, true, kBarFormat},
    {"sb", "상태 바", BandKind::StatusBar, true, kSb},
    {"mnuContext", "", BandKind::Popup, true, {}},
    {"barColor", "색상", BandKind::Palette, true, kBarColor},
    {"mnuWindow", "창", BandKind::DropDown, true, kMnuWindow},
    {"barTaskbar", "작업 표시줄", BandKind::Toolbar, false, kBarTaskbar},
    {"mnuMain", "메뉴 바", BandKind::MenuBar, true, kMnuMain},
    {"mnuPreview", "미리보기", BandKind::Other, false, {}},
    {"mnuBasicTool", "", BandKind::DropDown, true, kMnuBasicTool},
    {"mnuControl", "관리도", BandKind::DropDown, true, kMnuControl},
    {"mnuAnalysisMenu", "", BandKind::DropDown, true, kMnuAnalysisMenu},
    {"mnuAutoReg", "", BandKind::SubMenu, true, kMnuAutoReg},
    {"mnuDOEAnalysis", "", BandKind::SubMenu, true, kMnuDOEAnalysis},
    {"mnuProperty", "속성창", BandKind::Popup, true, kMnuProperty},
    {"mnuWorkSheetMenu", "", BandKind::Popup, true, kMnuWorkSheetMenu},
    {"mnuDiffMeanSub", "모평균차의 추정", BandKind::SubMenu, true, kMnuDiffMeanSub},
    {"mnuHypotheses", "모평균차의 검정", BandKind::SubMenu, true, kMnuHypotheses},
    {"mnuFactorialDesigns", "", BandKind::SubMenu, true, kMnuFactorialDesigns},
    {"mnuChartDataMenu", "", BandKind::Popup, true, kMnuChartDataMenu},
};

// Ctrl+Shift+D was stored for both the toolbar's scatter plot and the Insert
// menu's date; a key bound twice fires nothing, so it belongs to mnuDotplot
// alone and mnuDate keeps no key.
constexpr ShortcutDef kShortcuts[] = {
    {"mnuNew", {"Ctrl+N"}, {"mnuFile", "barStandard"}},
    {"mnuOpen", {"Ctrl+O", "Ctrl+F12", "Ctrl+Alt+F12"}, {"mnuFile", "barStandard"}},
    {"mnuSave", {"Ctrl+S", "Shift+F12", "Alt+Shift+F12"}, {"mnuFile", "barStandard"}},
    {"mnuSaveAs", {"F12"}, {"mnuFile"}},
    {"mnuPrint", {"Ctrl+P", "Ctrl+Shift+F12"}, {"mnuFile", "barStandard"}},
    {"mnuExit", {"Alt+F4"}, {"mnuFile"}},
    {"mnuCut", {"Ctrl+X", "Shift+Del"}, {"mnuEdit", "barStandard"}},
    {"mnuCopy", {"Ctrl+C", "Ctrl+Num+0"}, {"mnuEdit", "barStandard"}},
    {"mnuPaste", {"Ctrl+V", "Shift+Ins"}, {"mnuEdit", "barStandard"}},
    {"mnuSelectAll", {"Ctrl+A", "Ctrl+Num+5"}, {"mnuEdit"}},
    {"mnuFind", {"Ctrl+F"}, {"mnuEdit"}},
    {"mnuFindNext", {"Shift+F4", "Ctrl+Alt+Y"}, {"mnuEdit"}},
    {"mnuReplace", {"Ctrl+H"}, {"mnuEdit", "barStandard"}},
    {"mnuBold", {"Ctrl+B", "Ctrl+Shift+B"}, {"mnuFormat", "barFormat"}},
    {"mnuItalic", {"Ctrl+I", "Ctrl+Shift+I"}, {"mnuFormat", "barFormat"}},
    {"mnuUnderline", {"Ctrl+U", "Ctrl+Shift+U"}, {"mnuFormat", "barFormat"}},
    {"mnuLeft", {"Ctrl+L"}, {"mnuFormat", "barFormat"}},
    {"mnuCenter", {"Ctrl+E"}, {"mnuFormat", "barFormat"}},
    {"mnuRight", {"Ctrl+R"}, {"mnuFormat", "barFormat"}},
    {"mnuContents", {"F1"}, {"mnuHelp", "barStandard"}},
    {"mnuInformation", {"Shift+F1"}, {"mnuHelp", "barStandard"}},
    {"mnuDotplot", {"Ctrl+Shift+D"}, {"barStandard"}},
    {"mnuFont", {"Ctrl+Shift+F"}, {"mnuFormat"}},
};

// Maps each tool-library name to one placement: the band name plus the tool name within it. The
// band name is needed because tool names repeat across bands, as mnuCopy does in four of them.
constexpr LibraryAlias kLibraryAliases[] = {
    {"miVStandardToolbar", "mnuView", "mnuStandardToolbar"},
    {"miVFormatToolbar", "mnuView", "mnuFormatToolbar"},
    {"miVStatusBar", "mnuView", "mnuStatusBar"},
};

}  // namespace

// Each accessor turns its static constexpr array into a span, so the returned view stays valid for
// the life of the program. Its size is the array's element count; for example, shortcutLayout()
// yields 23 entries.
std::span<const BandDef> bandLayout() { return kBands; }
std::span<const ShortcutDef> shortcutLayout() { return kShortcuts; }
std::span<const LibraryAlias> libraryAliases() { return kLibraryAliases; }

// Linear search over kBands that compares names exactly and is case-sensitive.
// findBandDef("barColor") returns the Palette entry. findBandDef("mnuTool") returns nullptr,
// because mnuTool is a tool placed in kMnuMain, not a band name.
const BandDef* findBandDef(std::string_view name) {
    const auto it = std::find_if(std::begin(kBands), std::end(kBands),
                                 [name](const BandDef& band) { return band.name == name; });
    // Dereferencing the iterator gives the address of the element inside kBands itself, so the
    // returned pointer refers to static storage rather than a copy.
    return it == std::end(kBands) ? nullptr : &*it;
}

}  // namespace tarvo
