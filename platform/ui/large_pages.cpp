#include "platform/ui/large_pages.h"

#include <sys/auxv.h>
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
    // A program run with raised rights has GLIBC_TUNABLES taken from it at every start: it would
    // restart for ever.
    if (getauxval(AT_SECURE) != 0) return;
    const char* present = std::getenv(kVariable);
    const std::optional<std::string> wanted = tunablesWithLargePages(present);
    if (!wanted || !argv || !argv[0]) return;
    const std::string before = present ? present : "";
    if (setenv(kVariable, wanted->c_str(), 1) != 0) return;
    // The program's own file by its name, so that the process keeps its name in process lists.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        execv(path, argv);
    }
    // No restart: the environment goes back to what the user gave us.
    if (present)
        setenv(kVariable, before.c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace tarvo::ui
