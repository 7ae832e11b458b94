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

TEST(LargePages, TheFileMappedAtAnAddressIsReadFromTheMaps) {
    const std::string maps =
        "55d46dead000-55d46deae000 r-xp 00001000 fe:00 10953445      /opt/tarvo/bin/tarvo\n"
        "7f6eb1088000-7f6eb1089000 rw-p 00000000 00:00 0\n"
        "7f6eb1100000-7f6eb1200000 r-xp 00000000 08:1f 332383        /usr/lib/ld-linux.so.2\n";
    EXPECT_EQ(mappedFileAt(maps, 0x55d46dead000), (FileIdentity{0xfe, 0x00, 10953445}));
    EXPECT_EQ(mappedFileAt(maps, 0x7f6eb11fffff), (FileIdentity{0x08, 0x1f, 332383}));
    EXPECT_EQ(mappedFileAt(maps, 0x55d46deae000), std::nullopt);  // just past the end
    EXPECT_EQ(mappedFileAt(maps, 0x7f6eb1088800), std::nullopt);  // anonymous memory
    EXPECT_EQ(mappedFileAt("", 0x1000), std::nullopt);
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
};

QString runProbe(const ProbeStart& run) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    environment.remove(QStringLiteral("TARVO_USER_GLIBC_TUNABLES"));
    if (run.tunables) environment.insert(QStringLiteral("GLIBC_TUNABLES"), run.tunables);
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
    const QString document = folder.filePath(QStringLiteral("report.tvo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/echo"), document));
    QFile::setPermissions(document, QFile::permissions(document) | QFile::ExeOwner);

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
