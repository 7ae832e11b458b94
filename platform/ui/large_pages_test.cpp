#include "platform/ui/large_pages.h"

#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// Maps as btrfs writes them: device numbers other than stat's, and an inode number that files in
// two subvolumes share.
constexpr const char* kMaps =
    "55d46dead000-55d46deae000 r--p 00000000 00:28 257          /home/kim/tarvo/bin/tarvo\n"
    "55d46deae000-55d46df00000 r-xp 00001000 00:28 257          /home/kim/tarvo/bin/tarvo\n"
    "58000000-58001000 r--p 00000000 fe:00 335462               /usr/libexec/valgrind/memcheck\n"
    "58001000-581d4000 r-xp 00001000 fe:00 335462               /usr/libexec/valgrind/memcheck\n"
    "7f6eb1000000-7f6eb1001000 r--p 00000000 00:28 257          /usr/lib/ld-linux-x86-64.so.2\n"
    "7f6eb1001000-7f6eb1020000 r-xp 00001000 00:28 257          /usr/lib/ld-linux-x86-64.so.2\n"
    "7f6eb1088000-7f6eb1089000 rw-p 00000000 00:00 0\n"
    "7f6eb1100000-7f6eb1101000 r--p 00000000 00:28 257          /home/kim/tarvo/bin/tarvo\n"
    "7f6eb1101000-7f6eb1102000 r--p 00000000 00:28 257          /usr/lib/ld-linux-x86-64.so.2\n"
    "7f6eb1102000-7f6eb1103000 r--p 00000000 00:28 4711         /tmp/old tarvo (deleted)\n";

TEST(LargePages, TheFileMappedAtAnAddressIsReadFromTheMaps) {
    const MappedFile program{0x00, 0x28, 257, "/home/kim/tarvo/bin/tarvo"};
    EXPECT_EQ(mappedFileAt(kMaps, 0x55d46dead000), program);
    EXPECT_EQ(mappedFileAt(kMaps, 0x55d46deffff0), program);
    EXPECT_EQ(mappedFileAt(kMaps, 0x58001000),
              (MappedFile{0xfe, 0x00, 335462, "/usr/libexec/valgrind/memcheck"}));
    EXPECT_EQ(mappedFileAt(kMaps, 0x7f6eb1102000),
              (MappedFile{0x00, 0x28, 4711, "/tmp/old tarvo (deleted)"}));
    EXPECT_EQ(mappedFileAt(kMaps, 0x55d46df00000), std::nullopt);  // just past the end
    EXPECT_EQ(mappedFileAt(kMaps, 0x7f6eb1088800), std::nullopt);  // anonymous memory
    EXPECT_EQ(mappedFileAt("", 0x1000), std::nullopt);
}

TEST(LargePages, OnlyTheProgramsOwnFileStartedByTheKernelIsStartedAgain) {
    constexpr unsigned long kProgram = 0x55d46dead000, kProgramCode = 0x55d46deae000;
    constexpr unsigned long kTool = 0x58001000, kLoader = 0x7f6eb1001000;
    constexpr unsigned long kOpenedProgram = 0x7f6eb1100000, kOpenedLoader = 0x7f6eb1101000;
    const struct {
        const char* how;
        RestartAddresses at;
        bool own;
    } cases[] = {
        {"started directly", {kProgram, kProgramCode, kOpenedProgram}, true},
        // The loader shares the program's device and inode numbers in the maps.
        {"through the loader", {kProgram, kLoader, kOpenedLoader}, false},
        // The tool hands out the program's file when its own is opened.
        {"inside a checking tool", {kProgram, kTool, kOpenedProgram}, false},
        {"another file opened", {kProgram, kProgramCode, kOpenedLoader}, false},
        {"nothing mapped where the kernel's code starts", {kProgram, 0x1000, kOpenedProgram}, false},
        {"the program's image not found", {0, kProgramCode, kOpenedProgram}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(startedFromOwnFile(kMaps, c.at), c.own);
    }
}

TEST(LargePages, TheKernelsCodeStartIsReadPastTheProcessName) {
    // The name may hold spaces and parentheses; the start of the code is the 26th field.
    EXPECT_EQ(startedCodeAddress("4242 (tarvo (2) x) S 1 4242 4242 0 -1 4194560 90 0 0 0 0 0 0 0 "
                                 "20 0 1 0 7 2560000 300 18446744073709551615 94000000000000 "
                                 "94000000004096 140730000000000 0 0 0 0 0 0 0 0 0 17 3 0 0\n"),
              94000000000000UL);
    EXPECT_EQ(startedCodeAddress("4242 (tarvo) S 1 4242"), std::nullopt);
    EXPECT_EQ(startedCodeAddress(""), std::nullopt);
}

// The dynamic loader this test was started with, as its program header names it.
QString dynamicLoader() {
    QString loader;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_INTERP) continue;
                *static_cast<QString*>(data) = QString::fromLocal8Bit(
                    reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            }
            return 1;
        },
        &loader);
    return loader;
}

struct ProbeStart {
    QStringList program;  // what is started: the probe, or a loader or tool followed by it
    QStringList arguments;
    const char* tunables;  // the user's GLIBC_TUNABLES, null for unset
    QString expected;
    QString replacedBy = {};  // the file put in the probe's place on disk before its restart
};

QString runProbe(const ProbeStart& run) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    environment.remove(QStringLiteral("TARVO_USER_GLIBC_TUNABLES"));
    if (run.tunables) environment.insert(QStringLiteral("GLIBC_TUNABLES"), run.tunables);
    if (!run.replacedBy.isEmpty())
        environment.insert(QStringLiteral("LARGE_PAGES_PROBE_REPLACED_BY"), run.replacedBy);
    process.setProcessEnvironment(environment);
    process.start(run.program.first(), run.program.mid(1) + run.arguments);
    if (!process.waitForFinished(60000)) return QStringLiteral("did not finish");
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

TEST(LargePages, OnlyTheProgramsOwnFileRestartsAndItsChildrenGetTheUsersEnvironment) {
    const QString probe = QStringLiteral(LARGE_PAGES_PROBE);
    // A document that is a program in disguise: started in its place, it would write its name.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto executableCopy = [&](const QString& from, const char* name) {
        const QString copy = folder.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QFile::copy(from, copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
        return copy;
    };
    const QString document = executableCopy(QStringLiteral("/bin/echo"), "report.tvo");
    // A copy of the program whose file is replaced by another program while it starts: the file
    // started again is the one running, not whatever now has its name.
    const QString replaced = executableCopy(probe, "tarvo");
    const QString replacement = executableCopy(QStringLiteral("/bin/echo"), "new tarvo");

    const QString restarted = QStringLiteral("start\nstart\n");
    const QString notRestarted = QStringLiteral("start\n");
    const QString argument = QStringLiteral("argument=") + document + QLatin1Char('\n');
    std::vector<ProbeStart> runs = {
        {{probe}, {document}, nullptr, restarted + "tunables=(unset)\n" + argument},
        {{probe}, {}, "", restarted + "tunables=\n"},
        {{probe},
         {document},
         "glibc.malloc.arena_max=2",
         restarted + "tunables=glibc.malloc.arena_max=2\n" + argument},
        // The user's own choice stands, and needs no restart.
        {{probe}, {}, "glibc.malloc.hugetlb=0", notRestarted + "tunables=glibc.malloc.hugetlb=0\n"},
        {{replaced}, {document}, nullptr, restarted + "tunables=(unset)\n" + argument, replacement},
    };
    // Through the loader, the running image is the loader: restarting it would run the document.
    const QString loader = dynamicLoader();
    if (QFile::exists(loader))
        runs.push_back(
            {{loader, probe}, {document}, nullptr, notRestarted + "tunables=(unset)\n" + argument});
    else
        ADD_FAILURE() << "no dynamic loader found for this test";
    // Inside valgrind, a restart would leave the tool. (A sanitized probe cannot run there.)
    const QString valgrind = QStringLiteral("/usr/bin/valgrind");
    if (QFile::exists(valgrind) && !TARVO_SANITIZED)
        runs.push_back({{valgrind, QStringLiteral("-q"), probe},
                        {document},
                        nullptr,
                        notRestarted + "tunables=(unset)\n" + argument});

    for (const ProbeStart& run : runs) {
        SCOPED_TRACE(run.program.join(' ').toStdString() + " / " +
                     (run.tunables ? run.tunables : "(unset)"));
        EXPECT_EQ(runProbe(run).toStdString(), run.expected.toStdString());
    }
}

}  // namespace
}  // namespace tarvo::ui
