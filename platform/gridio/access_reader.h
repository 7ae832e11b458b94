// Reads tables of an Access database (.mdb, .accdb) through the helper
// program tarvo-mdb-reader, started afresh for each request: the database
// library runs there, so a damaged file can crash, hang or exhaust only the
// helper, never the program. Tables are found by their catalog entry: no
// query text is ever built from a table name.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

struct AccessTable {
    std::vector<std::string> fields;  // column names, in table order
    CellTable rows;                   // one row per record; NULL fields are empty
};

// What one helper run may take before it is stopped and the request fails.
struct AccessReaderLimits {
    int timeoutMs = 30'000;
    qint64 memoryBytes = qint64(1) << 30;  // address space of the helper
    qint64 replyBytes = qint64(2) << 30;   // what it may hand back
};

// The helper program; by default tarvo-mdb-reader beside the running program.
void setAccessReaderProgram(const QString& path);
QString accessReaderProgram();

// The database's ordinary tables (no system tables, queries or links),
// sorted by name; nullopt with an error text when the file cannot be read or
// the helper fails.
std::optional<QStringList> listAccessTables(const QString& path, QString* error = nullptr,
                                            const AccessReaderLimits& limits = {});

// The records of the ordinary table of exactly that name. Dates are written
// "yyyy-MM-dd HH:mm:ss", yes/no fields 1 and 0, binary (OLE) fields empty.
// False with an error text, `table` unchanged, on any failure.
bool readAccessTable(const QString& path, const QString& tableName, AccessTable& table,
                     QString* error = nullptr, const AccessReaderLimits& limits = {});

}  // namespace tarvo::gridio
