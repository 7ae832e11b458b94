// Starts as the program starts and tells what happened: a line "start" before the restart (a
// restart keeps the process and writes it again), then the environment it runs with and the
// arguments it was given. The large-page tests run it in each way a program can be started.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/large_pages.h"

int main(int argc, char** argv) {
    constexpr char kStart[] = "start\n";
    // Unbuffered: a restart replaces the process image before a buffer would be written.
    if (write(STDOUT_FILENO, kStart, sizeof kStart - 1) < 0) return 2;
    // The program's file replaced on disk while it starts: the file named here takes its place
    // (once; in the restarted probe it is gone).
    if (const char* replacement = std::getenv("LARGE_PAGES_PROBE_REPLACED_BY")) {
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length > 0) {
            self[length] = '\0';
            std::rename(replacement, self);
        }
    }
    tarvo::ui::restartWithLargePages(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables=%s\n", tunables ? tunables : "(unset)");
    if (std::getenv("TARVO_USER_GLIBC_TUNABLES")) std::printf("the restart's note is left over\n");
    for (int i = 1; i < argc; ++i) std::printf("argument=%s\n", argv[i]);
    return 0;
}
