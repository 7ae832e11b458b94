// The Access table import: one table of a database file into the active
// worksheet, its field names becoming the column titles.
#pragma once

#include <QString>

namespace tarvo {
class TarvoMainMDI;
}
namespace tarvo::grid {
class Sheet;
}
namespace tarvo::gridio {
struct AccessTable;
}

namespace tarvo::document {

class DatabaseImport {
public:
    explicit DatabaseImport(TarvoMainMDI& main) : main_(main) {}

    void DBConnect();
    // The table chosen last.
    const QString& DBTableName() const { return tableName_; }

private:
    TarvoMainMDI& main_;
    QString tableName_;
};

// Writes a table into a sheet: the records replace the data cells, the field
// names become the column titles (second header row), and the first header
// row shows the automatic column numbers again.
void loadAccessTable(grid::Sheet& sheet, const gridio::AccessTable& table);

}  // namespace tarvo::document
