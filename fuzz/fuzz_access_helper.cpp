// Access databases, read the way the import reads them: through the helper
// process, which may crash, hang or run out of memory on a damaged file
// while the program goes on. Each input is written to a file and listed,
// then the first tables it lists are read.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

#include "fuzz/accept.h"
#include "fuzz/qt_init.h"
#include "platform/gridio/access_reader.h"

namespace {
QTemporaryDir* workDir = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tarvo::fuzz::ensureApplication(argc, argv);
    tarvo::gridio::setAccessReaderProgram(QStringLiteral(TARVO_ACCESS_READER));
    workDir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = workDir->filePath(QStringLiteral("input.mdb"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    // A damaged file may keep the helper busy: a shorter wait keeps the run going.
    tarvo::gridio::AccessReaderLimits limits;
    limits.timeoutMs = 5000;
    QString error;
    const auto tables = tarvo::gridio::listAccessTables(path, &error, limits);
    bool accepted = tables && !tables->isEmpty();
    if (tables && tables->isEmpty()) error = QStringLiteral("no tables");
    // A few tables are enough to reach every kind of record; each read may
    // take the whole wait.
    constexpr qsizetype kTablesRead = 3;
    for (const QString& name : tables.value_or(QStringList()).mid(0, kTablesRead)) {
        tarvo::gridio::AccessTable table;
        if (!tarvo::gridio::readAccessTable(path, name, table, &error, limits)) accepted = false;
    }
    tarvo::fuzz::expectAccepted(size, accepted, error.toStdString());
    return 0;
}
