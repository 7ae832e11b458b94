#include "app/window_stores.h"

#include <gtest/gtest.h>

#include "app/document/window_store.h"
#include "app/shell/window_kind.h"

namespace tarvo {
namespace {

// Every window kind, each once.
constexpr WindowKind kAllKinds[] = {
    WindowKind::Abandoned,     WindowKind::TableOnly,  WindowKind::ChartOnly,
    WindowKind::ChartAndTable, WindowKind::WorkSheet,  WindowKind::BothCharts,
    WindowKind::UpperChart,    WindowKind::LowerChart, WindowKind::DesignSheet,
};

// Documents open only what has a store: every kind with a layout must have one once the
// program's registration has run, or its windows are refused. A failed analysis window is never
// saved, so it has no layout.
TEST(WindowStores, EveryKindADocumentKeepsCanBeRebuilt) {
    registerWindowStores();
    for (WindowKind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const document::KindLayout* layout = document::kindLayout(static_cast<int>(kind));
        const bool kept = kind != WindowKind::Abandoned;
        ASSERT_EQ(layout != nullptr, kept);
        if (!layout) continue;
        EXPECT_EQ(layout->kind, kind);
        EXPECT_NE(document::windowStore(kind), nullptr);
    }
}

}  // namespace
}  // namespace tarvo
