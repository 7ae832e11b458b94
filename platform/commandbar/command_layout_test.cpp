/*
 * Checks the stored command-bar layout returned by bandLayout, findBandDef, shortcutLayout and
 * libraryAliases. It covers band order, kinds, captions and tool counts, per-placement captions
 * and texts, state flags, sub-band links, categories, palette colours, shortcut keys and alias
 * targets. The helper findTool resolves a tool by band name and tool name through findBandDef, so
 * each check addresses one placement rather than one tool name; the same name can stand on several
 * bands with different captions. Most tests compare against literal tables, so any edit to the
 * stored layout must be mirrored here.
 */
#include "platform/commandbar/command_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace tarvo {
namespace {

// Returns the first tool of that name on that band, or null when either the band or the tool is
// absent. Most callers ASSERT_NE on the result before dereferencing it, so a missing placement
// fails the test instead of crashing it.
const ToolDef* findTool(std::string_view band, std::string_view name) {
    const BandDef* b = findBandDef(band);
    if (!b) return nullptr;
    for (const ToolDef& t : b->tools) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

// Bands are compared index by index. Inserting or reordering one band shifts every later row and
// fails the test, even when the band set is unchanged.
TEST(CommandLayout, BandsInStoredOrderWithKindsCaptionsAndToolCounts) {
    struct Row {
        std::string_view name;
        std::string_view caption;
        BandKind kind;
        std::size_t tools;  // separators included
    };
    const Row expected[] = {
        {"mnuChildDoc", "", BandKind::MenuBar, 7},
        {"mnuFile", "파일", BandKind::DropDown, 15},
        {"mnuEdit", "편집", BandKind::DropDown, 19},
        {"mnuView", "보기", BandKind::DropDown, 5},
        {"mnuInsert", "삽입", BandKind::DropDown, 4},
        {"mnuFormat", "서식", BandKind::DropDown, 13},
        {"mnuHelp", "도움말", BandKind::DropDown, 2},
        {"barStandard", "기본 도구바", BandKind::Toolbar, 34},
        {"barFormat", "서식 도구바", BandKind::Toolbar, 34},
        {"sb", "상태 바", BandKind::StatusBar, 5},
        {"mnuContext", "", BandKind::Popup, 0},
        {"barColor", "색상", BandKind::Palette, 17},
        {"mnuWindow", "창", BandKind::DropDown, 5},
        {"barTaskbar", "작업 표시줄", BandKind::Toolbar, 1},
        {"mnuMain", "메뉴 바", BandKind::MenuBar, 8},
        {"mnuPreview", "미리보기", BandKind::Other, 0},
        {"mnuBasicTool", "", BandKind::DropDown, 11},
        {"mnuControl", "관리도", BandKind::DropDown, 21},
        {"mnuAnalysisMenu", "", BandKind::DropDown, 26},
        {"mnuAutoReg", "", BandKind::SubMenu, 2},
        {"mnuDOEAnalysis", "", BandKind::SubMenu, 3},
        {"mnuProperty", "속성창", BandKind::Popup, 6},
        {"mnuWorkSheetMenu", "", BandKind::Popup, 20},
        {"mnuDiffMeanSub", "모평균차의 추정", BandKind::SubMenu, 2},
        {"mnuHypotheses", "모평균차의 검정", BandKind::SubMenu, 2},
        {"mnuFactorialDesigns", "", BandKind::SubMenu, 3},
        {"mnuChartDataMenu", "", BandKind::Popup, 1},
    };
    const auto bands = bandLayout();
    // ASSERT stops the test when the counts differ, so expected[i] is never read past its end in
    // the loop below.
    ASSERT_EQ(bands.size(), std::size(expected));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Tags every failure inside the loop with the band name, since an index alone would not
        // say which band broke.
        SCOPED_TRACE(std::string(expected[i].name));
        EXPECT_EQ(bands[i].name, expected[i].name);
        EXPECT_EQ(bands[i].caption, expected[i].caption);
        EXPECT_EQ(bands[i].kind, expected[i].kind);
        EXPECT_EQ(bands[i].tools.size(), expected[i].tools);
    }
    // A name absent from the stored layout gives null rather than some default band.
    EXPECT_EQ(findBandDef("SysCustomize"), nullptr);
}

// The analyses title their windows with these captions, read from the menus.
TEST(CommandLayout, MenuCaptionsThatTitleResultWindows) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"mnuControl", "mnuBarX-R", "xbar-R 관리도"},
        {"mnuControl", "mnuX-Rs", "x-MR 관리도"},
        {"mnuControl", "mnuBarXS", "xbar-s 관리도"},
        {"mnuControl", "mnuRun", "Run 챠트"},
        {"mnuControl", "mnuPn", "np 관리도"},
        {"mnuControl", "mnuCV", "CV 관리도"},
        {"mnuControl", "mnuDotGraphPlot", "꺽은선 그래프"},
        {"mnuBasicTool", "mnuPCR", "공정능력분석"},
        {"mnuBasicTool", "mnuBoxPlot", "Box-plot"},
        {"mnuBasicTool", "mnuDotplot", "산점도"},
        {"mnuAnalysisMenu", "mnuBasicStat", "기초통계량"},
        {"mnuAnalysisMenu", "mnuRatioProEst", "모비율차의 추정"},
        {"mnuAnalysisMenu", "mnuVarDiffHypoth", "모분산비의 검정"},
        {"mnuAnalysisMenu", "mnuNormalTest", "정규성 검정"},
        {"mnuAnalysisMenu", "mnuGageRR", "측정시스템 분석"},
        {"mnuAutoReg", "mnuSimpleReg", "단순회귀분석"},
        {"mnuDOEAnalysis", "mnuOneway", "일원분산분석"},
        {"mnuDOEAnalysis", "mnuFactorialAnalysis", "요인설계분석"},
        {"mnuDiffMeanSub", "mnuPaired", "대응비교"},
        {"mnuHypotheses", "mnuIndependent", "독립비교"},
        // The toolbar copies carry other captions, never used as titles.
        {"barFormat", "mnuX-Rs", "X-MR 관리도"},
        {"barFormat", "mnuBarXS", "xbar-S 관리도"},
        {"barFormat", "mnuRun", "Run 관리도"},
        {"barFormat", "mnuColor", "배경색"},
        {"mnuFormat", "mnuColor", "글자색"},
        {"barStandard", "mnuPaste", "붙여넣기"},
        {"mnuEdit", "mnuPaste", "붙이기(&P)"},
        {"mnuProperty", "mnuCopy", "그래프 복사하기(&C)"},
        {"mnuProperty", "mnuChartPrint", "관리도 인쇄하기(&P)"},
        {"mnuWorkSheetMenu", "mnuDate", "날짜 입력하기"},
        {"sb", "mnuDate", "2011-03-26"},
    };
    // Each case resolves one placement and compares its caption exactly, including case and
    // accelerator markers such as (&P). The menu and toolbar copies of one tool name therefore
    // stay distinct.
    for (const auto& [band, name, caption] : cases) {
        SCOPED_TRACE(std::string(band) + "." + std::string(name));
        const ToolDef* t = findTool(band, name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->caption, caption);
    }
    // Names the command table knows but no band holds.
    EXPECT_EQ(findTool("mnuControl", "mnuBarX"), nullptr);
    EXPECT_EQ(findTool("mnuControl", "mnuR"), nullptr);
}

// Stored texts are compared byte for byte, trailing space included. Any change to a stored text,
// even to its spacing or spelling, fails here.
TEST(CommandLayout, TextsKeptWithTheirOwnSpacingAndSpelling) {
    const ToolDef* import = findTool("mnuFile", "mnuDataImport");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->description, "현재 문서에 자료를 불러들입니다. ");
    const ToolDef* info = findTool("barStandard", "mnuInformation");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->description, "Toggles What's this help fucntion");
    const ToolDef* colour = findTool("barFormat", "mnuColor");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->tooltip, "글자색");
    // Only the presence of this tool is checked; findTool matches names exactly, so the stored
    // name must keep this exact form.
    EXPECT_NE(findTool("mnuAnalysisMenu", "mnuRegresstion"), nullptr);
}

// Collects every placement that is checked, disabled or hidden across the whole layout and
// compares the complete set. A new exception anywhere fails the test, not only a changed one.
TEST(CommandLayout, OnlyTheStoredExceptionsDifferFromTheDefaultState) {
    using Placement = std::tuple<std::string, std::string, std::string>;
    const std::set<Placement> expected = {
        {"mnuFormat", "mnuLeft", "checked"},
        {"barFormat", "mnuLeft", "checked"},
        {"sb", "mnuInsertStatus", "disabled"},
        {"sb", "mnuCAPSStatus", "disabled"},
        {"mnuWindow", "mnuArrangeIcons", "hidden"},
        {"mnuDOEAnalysis", "mnuFactorialAnalysis", "hidden"},
    };
    std::set<Placement> found;
    for (const BandDef& b : bandLayout()) {
        for (const ToolDef& t : b.tools) {
            const std::string band(b.name), name(t.name);
            if (t.checked) found.insert({band, name, "checked"});
            if (!t.enabled) found.insert({band, name, "disabled"});
            if (!t.visible) found.insert({band, name, "hidden"});
        }
    }
    // Set equality makes the comparison independent of band and tool order.
    EXPECT_EQ(found, expected);
}

// An opener's subBand names the band it drops down. The first loop pins chosen links; the second
// checks that every non-empty subBand in the layout resolves through findBandDef, so no opener
// points at an absent band.
TEST(CommandLayout, OpenersNameStoredBands) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"mnuMain", "mnuFile", "mnuFile"},
        {"mnuMain", "mnuTool", "mnuBasicTool"},
        {"mnuMain", "mnuGraph", "mnuControl"},
        {"mnuMain", "mnuAnalysis", "mnuAnalysisMenu"},
        {"mnuMain", "mnuHelp", "mnuHelp"},
        {"mnuAnalysisMenu", "mnuMeanDiffEst", "mnuDiffMeanSub"},
        {"mnuAnalysisMenu", "mnuMeanDiffHypoth", "mnuHypotheses"},
        {"mnuAnalysisMenu", "mnuRegresstion", "mnuAutoReg"},
        {"mnuAnalysisMenu", "mnuDOEdesign", "mnuFactorialDesigns"},
        {"mnuAnalysisMenu", "mnuDOE", "mnuDOEAnalysis"},
        {"barFormat", "mnuColor", "barColor"},
        {"mnuFormat", "mnuColor", "barColor"},
        {"mnuChildDoc", "mnuInsert", "mnuInsert"},
    };
    for (const auto& [band, name, sub] : cases) {
        SCOPED_TRACE(std::string(band) + "." + std::string(name));
        const ToolDef* t = findTool(band, name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->subBand, sub);
    }
    for (const BandDef& b : bandLayout()) {
        for (const ToolDef& t : b.tools) {
            if (!t.subBand.empty()) EXPECT_NE(findBandDef(t.subBand), nullptr) << t.subBand;
        }
    }
}

// Categories are read per placement. An empty expected string means that placement carries no
// category, even where the same name has one elsewhere.
TEST(CommandLayout, CategoriesPerPlacement) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"mnuMain", "mnuFile", "Menus"},
        {"mnuMain", "mnuHelp", ""},
        {"mnuFile", "mnuNew", "File"},
        {"mnuFile", "mnuDB", ""},
        {"mnuEdit", "mnuDel", ""},
        {"mnuEdit", "mnuDelCol", "Edit"},
        {"barStandard", "mnuDel", ""},
        {"barStandard", "mnuDotplot", "Insert"},
        {"barStandard", "mnuBoxPlot", ""},
        {"barStandard", "mnuContents", "Help"},
        {"barFormat", "mnuFontName", "Format"},
        {"barFormat", "mnuSort", ""},
        {"mnuView", "mnuSession", "View"},
        {"mnuWindow", "mnuWindowList", ""},
        {"mnuControl", "mnuP", ""},
        {"barColor", "mnuPink", "Color"},
    };
    for (const auto& [band, name, category] : cases) {
        SCOPED_TRACE(std::string(band) + "." + std::string(name));
        const ToolDef* t = findTool(band, name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->category, category);
    }
}

TEST(CommandLayout, PaletteColoursWithOwnGreyAndAutomatic) {
    // Colour values are built as red + 256 * green + 65536 * blue. For example, mnuGray50 is 128 +
    // 32768 + 8388608 = 8421504. mnuAutomatic carries kAutomaticColour instead of a colour.
    const std::tuple<std::string_view, std::string_view, std::int32_t> expected[] = {
        {"mnuAutomatic", "자 동", kAutomaticColour},
        {"mnuBlack", "검정", 0},
        {"mnuGray50", "회색 50%", 128 + 256 * 128 + 65536 * 128},
        {"mnuDarkRed", "어두운 빨간색", 128},
        {"mnuDarkYellow", "어두운 노란색", 128 + 256 * 128},
        {"mnuGreen", "녹색", 256 * 128},
        {"mnuTeal", "밝은 녹색", 256 * 128 + 65536 * 128},
        {"mnuDarkBlue", "어두운 파랑", 65536 * 128},
        {"mnuViolet", "보라색", 128 + 65536 * 128},
        {"mnuWhite", "흰색", 0xFFFFFF},
        {"mnuGray25", "회색 25%", 224 + 256 * 224 + 65536 * 224},
        {"mnuRed", "빨간색", 255},
        {"mnuYellow", "노란색", 255 + 256 * 255 + 65536 * 128},
        {"mnuBrightGreen", "밝은 녹색", 256 * 255},
        {"mnuTurquoise", "청록색", 256 * 255 + 65536 * 255},
        {"mnuBlue", "파란색", 65536 * 255},
        {"mnuPink", "분홍색", 255 + 65536 * 255},
    };
    const BandDef* palette = findBandDef("barColor");
    ASSERT_NE(palette, nullptr);
    // The palette is compared entry by entry in stored order, so the count must match before the
    // loop indexes tools[i].
    ASSERT_EQ(palette->tools.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [name, caption, value] = expected[i];
        const ToolDef& t = palette->tools[i];
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(t.name, name);
        EXPECT_EQ(t.caption, caption);
        // Palette tools repeat their caption as tooltip, belong to the Color category and have an
        // empty description.
        EXPECT_EQ(t.tooltip, caption);
        EXPECT_EQ(t.category, "Color");
        EXPECT_EQ(t.description, "");
        EXPECT_EQ(t.dataValue, value);
    }
    // Only palette tools carry a colour.
    EXPECT_EQ(findTool("barFormat", "mnuBold")->dataValue, 0);
}

// Across the whole shortcut table, each non-empty key may appear once: set insert reports false on
// a repeat. Each non-empty placement band must hold a tool of the shortcut's name.
TEST(CommandLayout, ShortcutKeysAreBoundOnceAndNameKeyedPlacements) {
    std::set<std::string_view> keys;
    for (const ShortcutDef& s : shortcutLayout()) {
        SCOPED_TRACE(std::string(s.tool));
        for (std::string_view key : s.keys) {
            if (!key.empty()) EXPECT_TRUE(keys.insert(key).second) << key << " bound twice";
        }
        for (std::string_view band : s.placements) {
            if (!band.empty()) EXPECT_NE(findTool(band, s.tool), nullptr) << band;
        }
    }
    // The key stored for both the scatter plot and the date runs the scatter plot.
    EXPECT_TRUE(keys.count("Ctrl+Shift+D"));
    // No entry names mnuDate, while the key checked above is still bound, so the key belongs to a
    // single tool.
    for (const ShortcutDef& s : shortcutLayout()) EXPECT_NE(s.tool, "mnuDate");
}

// Aliases are compared in stored order. Each must point at the mnuView band and at a tool findTool
// can resolve there.
TEST(CommandLayout, LibraryAliasesAreTheViewItems) {
    const std::tuple<std::string_view, std::string_view> expected[] = {
        {"miVStandardToolbar", "mnuStandardToolbar"},
        {"miVFormatToolbar", "mnuFormatToolbar"},
        {"miVStatusBar", "mnuStatusBar"},
    };
    const auto aliases = libraryAliases();
    ASSERT_EQ(aliases.size(), std::size(expected));
    for (std::size_t i = 0; i < aliases.size(); ++i) {
        EXPECT_EQ(aliases[i].alias, std::get<0>(expected[i]));
        EXPECT_EQ(aliases[i].band, "mnuView");
        EXPECT_EQ(aliases[i].tool, std::get<1>(expected[i]));
        EXPECT_NE(findTool(aliases[i].band, aliases[i].tool), nullptr);
    }
}

}  // namespace
}  // namespace tarvo
