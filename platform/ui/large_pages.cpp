#include "platform/ui/large_pages.h"

#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarvo::ui {

namespace {
constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kHugePagesName = "glibc.malloc.hugetlb";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Carries the user's GLIBC_TUNABLES across the restart: "-" when it was unset,
// "=" followed by its value when it was set.
constexpr const char* kUserTunables = "TARVO_USER_GLIBC_TUNABLES";

std::optional<FileIdentity> identityOf(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0) return std::nullopt;
    return FileIdentity{major(info.st_dev), minor(info.st_dev), info.st_ino};
}

// An address inside the program's own image. The dynamic linker lists the
// program first, however it was started: directly, through the loader, or by a
// tool that loads it into its own process.
unsigned long programImageAddress() {
    unsigned long address = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
                *static_cast<unsigned long*>(data) = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                break;
            }
            return 1;
        },
        &address);
    return address;
}

std::string readMaps() {
    std::ifstream file("/proc/self/maps");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The path of the program's own file, when the kernel runs that very file; nullopt when what runs
// is another image (the dynamic loader named on the command line, a checking tool's own binary):
// restarting that image would run whatever it was given, not the program.
std::optional<std::string> ownProgramFile() {
    const std::optional<FileIdentity> image = mappedFileAt(readMaps(), programImageAddress());
    if (!image || identityOf("/proc/self/exe") != image) return std::nullopt;
    // By its name, so that the process keeps its name in process lists; the file of that name
    // must still be the one running (it is not, once the program was replaced on disk).
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return std::nullopt;
    path[length] = '\0';
    if (identityOf(path) != image) return std::nullopt;
    return std::string(path);
}

// Puts GLIBC_TUNABLES back as the user gave it; false when no restart carried it.
bool restoreUserTunables() {
    const char* saved = std::getenv(kUserTunables);
    if (!saved) return false;
    if (saved[0] == '=')
        setenv(kVariable, saved + 1, 1);
    else if (saved[0] == '-')
        unsetenv(kVariable);
    unsetenv(kUserTunables);
    return true;
}
}  // namespace

std::optional<std::string> tunablesWithLargePages(const char* present) {
    const std::string value = present ? present : "";
    if (value.find(kHugePagesName) != std::string::npos) return std::nullopt;
    return value.empty() ? std::string(kHugePages) : value + ":" + kHugePages;
}

std::optional<FileIdentity> mappedFileAt(const std::string& maps, unsigned long address) {
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned long low = 0, high = 0, inode = 0;
        unsigned major = 0, minor = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %x:%x %lu", &low, &high, &major, &minor,
                        &inode) != 5)
            continue;
        if (address < low || address >= high) continue;
        if (inode == 0) return std::nullopt;
        return FileIdentity{major, minor, static_cast<ino_t>(inode)};
    }
    return std::nullopt;
}

void restartWithLargePages(char** argv) {
    // The restarted program: glibc has read its tunables, the rest of the process and every program
    // it starts get the user's environment.
    if (restoreUserTunables()) return;
    // A program run with raised rights has GLIBC_TUNABLES taken from it at every start: it would
    // restart for ever.
    if (getauxval(AT_SECURE) != 0) return;
    const char* present = std::getenv(kVariable);
    const std::optional<std::string> wanted = tunablesWithLargePages(present);
    if (!wanted || !argv || !argv[0]) return;
    const std::optional<std::string> program = ownProgramFile();
    if (!program) return;
    const std::string saved = present ? std::string("=") + present : std::string("-");
    if (setenv(kUserTunables, saved.c_str(), 1) == 0 && setenv(kVariable, wanted->c_str(), 1) == 0)
        execv(program->c_str(), argv);
    // No restart: the environment goes back to what the user gave us.
    restoreUserTunables();
}

}  // namespace tarvo::ui
