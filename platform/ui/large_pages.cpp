#include "platform/ui/large_pages.h"

#include <unistd.h>

#include <cstdlib>

namespace tarvo::ui {

namespace {
constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kHugePagesName = "glibc.malloc.hugetlb";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
}  // namespace

std::optional<std::string> tunablesWithLargePages(const char* present) {
    const std::string value = present ? present : "";
    if (value.find(kHugePagesName) != std::string::npos) return std::nullopt;
    return value.empty() ? std::string(kHugePages) : value + ":" + kHugePages;
}

void restartWithLargePages(char** argv) {
    const char* present = std::getenv(kVariable);
    const std::optional<std::string> wanted = tunablesWithLargePages(present);
    if (!wanted || !argv || !argv[0]) return;
    const std::string before = present ? present : "";
    if (setenv(kVariable, wanted->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // No restart: the environment goes back to what the user gave us.
    if (present)
        setenv(kVariable, before.c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace tarvo::ui
