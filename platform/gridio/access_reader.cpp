/*
 * Runs the helper once per request and turns its reply into tables. runHelper forks, limits the
 * child's address space, processor time and core files, points its output at a pipe and execs. The
 * parent reads until the pipe closes, the deadline passes or the reply outgrows its cap, then
 * waits for the child or kills it. request turns the run's outcome into one reply or one error
 * text. The public readers check that the path is a file and that the reply's kind matches the
 * request. The program path is shared state guarded by a mutex.
 */
#include "platform/gridio/access_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>

#include "platform/gridio/access_protocol.h"

namespace tarvo::gridio {

namespace {

const QString kHelperName = QStringLiteral("tarvo-mdb-reader");
// Read from the helper's pipe in pieces of this size.
constexpr std::size_t kReadChunk = 64 * 1024;
// The helper's processor time may exceed the wall-clock limit only by this,
// so that a helper whose parent is gone does not spin for ever.
constexpr rlim_t kCpuGraceSeconds = 5;

// Guards programOverride between setAccessReaderProgram and accessReaderProgram, which may run on
// different threads.
std::mutex programMutex;
QString programOverride;

struct HelperRun {
    bool started = false;
    bool completed = false;  // exited by itself with status 0
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray reply;
};

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Runs the helper with `args`, its standard output into a pipe, its standard
// input and error on /dev/null, under the limits; kills it at the deadline or
// when it writes more than the reply may hold.
HelperRun runHelper(const QStringList& args, const AccessReaderLimits& limits) {
    HelperRun run;
    // The whole argv is built before fork, because the child may only make async-signal-safe calls
    // and so cannot allocate. argBytes owns the storage that argv points into.
    const QByteArray program = QFile::encodeName(accessReaderProgram());
    std::vector<QByteArray> argBytes{program};
    for (const QString& a : args) argBytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps these descriptors out of other exec'd programs. The copies that dup2 makes
    // in the child lack the flag, so the helper still gets them as its standard streams.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        closeFd(pipeFds[0]);
        closeFd(pipeFds[1]);
        return run;
    }
    const rlim_t memory = static_cast<rlim_t>(limits.memoryBytes);
    // Whole seconds plus one, plus the grace. For example, 30000 ms gives 30 + 1 + 5 = 36 seconds
    // of processor time.
    const rlim_t cpu = static_cast<rlim_t>(limits.timeoutMs / 1000 + 1) + kCpuGraceSeconds;

    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        const rlimit as{memory, memory};
        const rlimit cpuLimit{cpu, cpu};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_AS, &as);
        ::setrlimit(RLIMIT_CPU, &cpuLimit);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent closes its write end at once. Otherwise read() would never see end of file after
    // the helper exits.
    closeFd(pipeFds[1]);
    closeFd(devNull);
    if (pid < 0) {
        closeFd(pipeFds[0]);
        // fork failed, so no child exists and the run stays not started.
        return run;
    }
    run.started = true;

    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return std::max<qint64>(0, limits.timeoutMs - clock.elapsed()); };
    bool stop = false;
    for (;;) {
        if (left() == 0) {
            run.timedOut = stop = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // Each poll waits at most one second and never past the deadline, so the loop rechecks the
        // time at least once a second.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<qint64>(left(), 1000)));
        // A signal interrupting poll just retries with the time left.
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            stop = true;
            break;
        }
        if (ready == 0) continue;
        char chunk[kReadChunk];
        const ssize_t n = ::read(pipeFds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means end of file. A read error other than EINTR also ends reading, but the
        // child is then waited for rather than killed.
        if (n <= 0) break;  // the helper closed its output
        // Checked before appending, so the buffer never holds more than replyBytes.
        if (run.reply.size() + n > limits.replyBytes) {
            run.tooLarge = stop = true;
            break;
        }
        run.reply.append(chunk, static_cast<qsizetype>(n));
    }
    closeFd(pipeFds[0]);

    int status = 0;
    const auto reap = [&] {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    };
    // Timeout, oversize and poll errors kill the helper and reap it, so no zombie is left;
    // completed stays false.
    if (stop) {
        ::kill(pid, SIGKILL);
        reap();
        return run;
    }
    // The helper has closed its output; it has the rest of the time to exit.
    for (;;) {
        // Checks for exit every millisecond, against the same deadline as the reading.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // A waitpid error other than EINTR gives up with completed false.
        if (done < 0 && errno != EINTR) return run;
        if (left() == 0) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            reap();
            return run;
        }
        ::usleep(1000);
    }
    // Only a normal exit with status 0 counts. Death by a signal, or status 127 after a failed
    // exec, does not.
    run.completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// One request to the helper; the checked reply, or nullopt with the reason.
std::optional<access::Reply> request(const QStringList& args, const AccessReaderLimits& limits,
                                     QString* error) {
    auto fail = [error](const QString& text) -> std::optional<access::Reply> {
        if (error) *error = text;
        return std::nullopt;
    };
    const HelperRun run = runHelper(args, limits);
    if (!run.started) return fail(QStringLiteral("the database reader cannot be started"));
    if (run.timedOut) return fail(QStringLiteral("the database reader took too long"));
    if (run.tooLarge) return fail(QStringLiteral("the database reader's answer is too large"));
    std::string why;
    std::optional<access::Reply> reply =
        access::parseReply(std::span<const char>(run.reply.constData(), run.reply.size()), &why);
    // A failure reply is taken even when the helper then exited badly, so the helper's own reason
    // wins over the generic texts below.
    if (reply && reply->kind == access::kFailure) return fail(QString::fromStdString(reply->why));
    if (!run.completed)
        return fail(QStringLiteral("the database reader stopped without finishing"));
    // Reached only after a clean exit: the reply was malformed, and the parser's reason is
    // reported.
    if (!reply) return fail(QString::fromStdString(why));
    return reply;
}

}  // namespace

void setAccessReaderProgram(const QString& path) {
    const std::lock_guard lock(programMutex);
    programOverride = path;
}

QString accessReaderProgram() {
    {
        const std::lock_guard lock(programMutex);
        // A set override wins; the lock is released before any Qt call below.
        if (!programOverride.isEmpty()) return programOverride;
    }
    // Without a QCoreApplication, the directory comes from /proc/self/exe, and section(..., 0, -2)
    // drops the file name.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe"))
                                                           .canonicalFilePath()
                                                           .section(QLatin1Char('/'), 0, -2);
    return QDir(dir).filePath(kHelperName);
}

std::optional<QStringList> listAccessTables(const QString& path, QString* error,
                                            const AccessReaderLimits& limits) {
    // The helper would fail on a missing file as well; this says why.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("no such file");
        return std::nullopt;
    }
    const std::optional<access::Reply> reply =
        request({QStringLiteral("list"), path}, limits, error);
    if (!reply) return std::nullopt;
    // A well-formed reply of the wrong kind is refused as well.
    if (reply->kind != access::kList) {
        if (error) *error = QStringLiteral("the database reader answered something else");
        return std::nullopt;
    }
    QStringList names;
    for (const std::string& name : reply->tables) names << QString::fromStdString(name);
    // Sorted ignoring case, whatever order the helper used.
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool readAccessTable(const QString& path, const QString& tableName, AccessTable& table,
                     QString* error, const AccessReaderLimits& limits) {
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("no such file");
        return false;
    }
    std::optional<access::Reply> reply =
        request({QStringLiteral("table"), path, tableName}, limits, error);
    if (!reply) return false;
    if (reply->kind != access::kTable) {
        if (error) *error = QStringLiteral("the database reader answered something else");
        return false;
    }
    // Built aside and moved in only at the end, so every failure above leaves `table` as it was.
    AccessTable out;
    out.fields = std::move(reply->table.fields);
    auto& rows = reply->table.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Only non-empty texts become cells, each pushed as {row, column, text}; empty ones
            // add nothing to the CellTable.
            if (!rows[r][c].empty()) out.rows.cells.push_back({r, c, std::move(rows[r][c])});
        }
    }
    table = std::move(out);
    return true;
}

}  // namespace tarvo::gridio
