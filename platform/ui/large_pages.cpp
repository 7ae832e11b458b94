#include "platform/ui/large_pages.h"

#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace tarvo::ui {

namespace {
constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kHugePagesName = "glibc.malloc.hugetlb";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Carries the user's GLIBC_TUNABLES across the restart: "-" when it was unset,
// "=" followed by its value when it was set.
constexpr const char* kUserTunables = "TARVO_USER_GLIBC_TUNABLES";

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

std::string readText(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The program's own file, opened; -1 when what runs is another image (the dynamic loader named on
// the command line, a checking tool's own binary): restarting that image would run whatever it
// was given, not the program. /proc/self/exe names the file the kernel started; a checking tool
// may hand out its program's file in its place when it is opened, so the file the kernel started
// is found by the code it loaded.
int openOwnProgramFile() {
    const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    // A page of the opened file, for the maps to name it beside the program's image.
    void* page = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, file, 0);
    bool own = false;
    if (page != MAP_FAILED) {
        const std::optional<unsigned long> started = startedCodeAddress(readText("/proc/self/stat"));
        own = started && startedFromOwnFile(readText("/proc/self/maps"),
                                            {programImageAddress(), *started,
                                             reinterpret_cast<unsigned long>(page)});
        munmap(page, 1);
    }
    if (own) return file;
    close(file);
    return -1;
}

// A process started from an open file is named in process lists by the file's number on older
// kernels: the restarted program takes its file's name back, as it had before the restart.
void nameAfterOwnFile() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    std::string_view name(path, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (name.ends_with(kDeleted)) name.remove_suffix(kDeleted.size());
    const std::string base(name.substr(name.rfind('/') + 1));
    prctl(PR_SET_NAME, base.c_str());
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

std::optional<MappedFile> mappedFileAt(const std::string& maps, unsigned long address) {
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned long low = 0, high = 0, inode = 0;
        unsigned major = 0, minor = 0;
        int end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %x:%x %lu%n", &low, &high, &major, &minor,
                        &inode, &end) != 5)
            continue;
        if (address < low || address >= high) continue;
        if (inode == 0) return std::nullopt;
        const std::size_t path = line.find_first_not_of(' ', static_cast<std::size_t>(end));
        return MappedFile{major, minor, static_cast<ino_t>(inode),
                          path == std::string::npos ? std::string() : line.substr(path)};
    }
    return std::nullopt;
}

std::optional<unsigned long> startedCodeAddress(const std::string& stat) {
    // The process name in parentheses may hold spaces and parentheses itself; the fields after
    // it start with the state (the third), and the start of the code is the 26th.
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    for (int i = 3; i < 26; ++i)
        if (!(fields >> field)) return std::nullopt;
    unsigned long address = 0;
    if (!(fields >> address)) return std::nullopt;
    return address;
}

bool startedFromOwnFile(const std::string& maps, const RestartAddresses& at) {
    const std::optional<MappedFile> program = mappedFileAt(maps, at.program);
    return program && mappedFileAt(maps, at.started) == program &&
           mappedFileAt(maps, at.opened) == program;
}

void restartWithLargePages(char** argv) {
    // A program run with raised rights has GLIBC_TUNABLES taken from it at every start (it would
    // restart for ever), and takes nothing from an environment its user wrote.
    if (getauxval(AT_SECURE) != 0) return;
    // The restarted program: glibc has read its tunables, the rest of the process and every program
    // it starts get the user's environment.
    if (restoreUserTunables()) {
        nameAfterOwnFile();
        return;
    }
    const char* present = std::getenv(kVariable);
    const std::optional<std::string> wanted = tunablesWithLargePages(present);
    if (!wanted || !argv || !argv[0]) return;
    const int program = openOwnProgramFile();
    if (program < 0) return;
    const std::string saved = present ? std::string("=") + present : std::string("-");
    if (setenv(kUserTunables, saved.c_str(), 1) == 0 && setenv(kVariable, wanted->c_str(), 1) == 0)
        execveat(program, "", argv, environ, AT_EMPTY_PATH);
    // No restart: the environment goes back to what the user gave us.
    close(program);
    restoreUserTunables();
}

}  // namespace tarvo::ui
