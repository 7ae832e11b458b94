// Reads tables of an Access database (.mdb, .accdb) by their catalog entry:
// no query text is ever built from a table name.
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

// The database's ordinary tables (no system tables, queries or links),
// sorted by name; nullopt with an error text when the file cannot be read.
std::optional<QStringList> listAccessTables(const QString& path, QString* error = nullptr);

// The records of the ordinary table of exactly that name. Dates are written
// "yyyy-MM-dd HH:mm:ss", yes/no fields 1 and 0, binary (OLE) fields empty.
bool readAccessTable(const QString& path, const QString& tableName, AccessTable& table,
                     QString* error = nullptr);

}  // namespace tarvo::gridio
