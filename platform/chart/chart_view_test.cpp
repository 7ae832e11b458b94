#include "platform/chart/chart_view.h"

#include <gtest/gtest.h>
TEST(ChartViewSmoke, Builds) {
    tarvo::chart::ChartView v;
    v.Refresh();
}
