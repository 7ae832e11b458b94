#include "app/window_stores.h"

#include <gtest/gtest.h>

#include "app/document/window_store.h"

namespace tarvo {
namespace {

// Documents open only what has a store: every kind with a layout must have one
// once the program's registration has run, or its windows are refused.
TEST(WindowStores, EveryKindADocumentKeepsCanBeRebuilt) {
    registerWindowStores();
    for (int code = -1; code <= 9; ++code) {
        const document::KindLayout* layout = document::kindLayout(code);
        if (!layout) continue;
        EXPECT_NE(document::windowStore(layout->kind), nullptr) << "kind " << code;
    }
}

}  // namespace
}  // namespace tarvo
