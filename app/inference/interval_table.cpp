/*
 * Lays out the interval table: column 1 holds the level labels and column 2 the intervals, under a
 * header row 0. When statistics are given, they follow in a block whose heading row sits one past
 * the last level row, with one row per statistic after it. Styles are appended as entries
 * alongside the cell texts.
 */
#include "app/inference/interval_table.h"

namespace tarvo::inference {

namespace {

constexpr float kIntervalFontSize = 10;
constexpr double kIntervalRowHeight = 18;
constexpr double kLevelColumnWidth = 15;
constexpr double kIntervalColumnWidth = 35;

}  // namespace

ResultTable intervalTable(const std::string& heading, const std::vector<IntervalRow>& levels,
                          const std::vector<StatisticRow>& statistics) {
    ResultTable table;
    table.cols = 2;
    const int levelRows = static_cast<int>(levels.size());
    // For example, three levels give `statisticsRow` 4, and four statistics then give 8 rows; with
    // no statistics the table ends at row 3.
    const int statisticsRow = levelRows + 1;
    table.rows =
        statistics.empty() ? levelRows : statisticsRow + static_cast<int>(statistics.size());

    table.put(1, 0, "신뢰수준");
    table.put(2, 0, heading);
    table.styles.push_back({2, 0, std::nullopt, kIntervalFontSize});
    for (int i = 0; i < levelRows; ++i) {
        table.put(1, i + 1, levels[static_cast<std::size_t>(i)].label);
        table.put(2, i + 1, levels[static_cast<std::size_t>(i)].interval);
    }
    table.styles.push_back({1, -1, kCentre, kIntervalFontSize});
    table.styles.push_back({2, -1, kLeft, kIntervalFontSize});

    if (!statistics.empty()) {
        table.put(2, statisticsRow, "기초통계량");
        table.styles.push_back({2, statisticsRow, kCentre, std::nullopt, true});
        table.styles.push_back({1, statisticsRow, std::nullopt, std::nullopt, true});
        for (std::size_t i = 0; i < statistics.size(); ++i) {
            const int row = statisticsRow + 1 + static_cast<int>(i);
            table.put(1, row, statistics[i].label);
            // An empty value leaves the cell unwritten rather than writing an empty string.
            if (!statistics[i].value.empty()) table.put(2, row, statistics[i].value);
            // Rows with `leftAligned` false get no left style, so they keep column 1's centred
            // style.
            if (statistics[i].leftAligned) table.styles.push_back({1, row, kLeft});
        }
    }

    // The height range spans row 0 through `rows`, so the header and every data row get
    // `kIntervalRowHeight`.
    table.heightFirstRow = 0;
    table.heightLastRow = table.rows;
    table.rowHeight = kIntervalRowHeight;
    table.colWidths = {kLevelColumnWidth, kIntervalColumnWidth};
    return table;
}

}  // namespace tarvo::inference
