// The heap on large pages. A result window of a hundred thousand subgroups fills
// a hundred megabytes of fresh memory on its first click; on 4 KiB pages the
// kernel faults in and clears each page apart, which costs more than the
// analysis itself. glibc's allocator asks for transparent huge pages when its
// tunable says so, and it reads its tunables only when a process starts: the
// program therefore restarts itself once, at the very beginning, with the
// tunable added.
//
// The restart runs nothing but the program's own file with its own arguments:
// when the running image is not that file (started through the dynamic loader,
// or inside a checking tool that runs the program on its own image), there is
// no restart and the program runs on the ordinary heap. The file is opened once,
// checked, and that open file is started again: no name is looked up between
// the check and the start. The restarted program puts the environment back as
// the user gave it, so the programs it starts see nothing of the restart.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tarvo::ui {

// The value GLIBC_TUNABLES should have for the heap to use large pages, given
// its present value (null when unset); nullopt when it needs no change, that is
// when the allocator has been told about huge pages already, by us or the user.
std::optional<std::string> tunablesWithLargePages(const char* present);

// A mapped file as /proc/self/maps names it. The device numbers there are not
// always those stat gives (on btrfs they differ), and on a file system with
// subvolumes two files can share them and the inode: files are compared by all
// of device, inode and path, and only with others read from the maps.
struct MappedFile {
    unsigned major = 0;
    unsigned minor = 0;
    ino_t inode = 0;
    std::string path;
    bool operator==(const MappedFile&) const = default;
};

// The file mapped at `address`, read from the text of /proc/self/maps; nullopt
// when no file mapping holds the address.
std::optional<MappedFile> mappedFileAt(const std::string& maps, unsigned long address);

// The start of the code the kernel loaded when it started the process (the
// program's own file, the dynamic loader, or a checking tool), read from the
// text of /proc/self/stat; nullopt when it is not there.
std::optional<unsigned long> startedCodeAddress(const std::string& stat);

// Addresses in the process whose files the restart compares.
struct RestartAddresses {
    unsigned long program = 0;  // the program's image, as the dynamic linker lists it
    unsigned long started = 0;  // the code of the file the kernel started
    unsigned long opened = 0;   // a page of the file opened to be started again
};

// Whether the kernel started the program's own file and the file opened to be
// started again is that file: all three addresses lie in mappings of one file.
bool startedFromOwnFile(const std::string& maps, const RestartAddresses& at);

// Restarts the running program with the tunable set when it is not; returns
// (and the program goes on with the ordinary heap) when no restart is needed or
// none is possible. In the restarted program, puts the environment back as it
// was. Call first thing in main, before any thread or window.
void restartWithLargePages(char** argv);

}  // namespace tarvo::ui
