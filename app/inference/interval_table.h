#pragma once

// The two-column interval table of the interval commands on worksheet data: the header row
// "신뢰수준" and the interval heading, one row per confidence level, and below them, in a block
// headed by a grey row "기초통계량", the basic statistics of the data.

#include <string>
#include <vector>

#include "app/inference/result_table.h"

namespace tarvo::inference {

struct IntervalRow {
    std::string label;     // "90.0%"
    std::string interval;  // `IntervalText`
};

struct StatisticRow {
    std::string label;
    std::string value;
    bool leftAligned = true;  // the caption rows of a sample ("모집단 1") stay centred
};

ResultTable intervalTable(const std::string& heading, const std::vector<IntervalRow>& levels,
                          const std::vector<StatisticRow>& statistics);

}  // namespace tarvo::inference
