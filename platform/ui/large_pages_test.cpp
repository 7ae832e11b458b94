#include "platform/ui/large_pages.h"

#include <gtest/gtest.h>

namespace tarvo::ui {
namespace {

TEST(LargePages, TheTunableIsAddedOnceAndTheUsersOwnAreKept) {
    struct Case {
        const char* present;
        std::optional<std::string> wanted;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Set already: by the restart itself (no second restart) or by the user, whose
        // choice (0 included) stands.
        {"glibc.malloc.hugetlb=1", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present ? c.present : "(unset)");
        EXPECT_EQ(tunablesWithLargePages(c.present), c.wanted);
    }
}

}  // namespace
}  // namespace tarvo::ui
