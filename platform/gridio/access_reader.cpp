#include "platform/gridio/access_reader.h"

#include <mdbtools.h>

#include <QFile>
#include <algorithm>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {

namespace {

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
// An Access table has at most 255 fields; a file claiming more is damaged.
constexpr unsigned int kMaxFields = 255;

struct Database {
    MdbHandle* mdb = nullptr;
    explicit Database(const QString& path) {
        // The reader fails on a missing file with a message of its own; a
        // check first keeps that quiet.
        if (!QFile::exists(path)) return;
        const QByteArray name = QFile::encodeName(path);
        mdb = mdb_open(name.constData(), MDB_NOFLAGS);
        if (!mdb) return;
        mdb_set_date_fmt(mdb, kDateFormat);
        mdb_set_boolean_fmt_numbers(mdb);
    }
    ~Database() {
        if (mdb) mdb_close(mdb);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
};

struct TableDef {
    MdbTableDef* def = nullptr;
    ~TableDef() {
        if (def) mdb_free_tabledef(def);
    }
};

// The ordinary tables of the catalog, in catalog order.
std::vector<MdbCatalogEntry*> userTables(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> tables;
    GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
    if (!catalog) return tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    return tables;
}

QString entryName(const MdbCatalogEntry* entry) {
    return QString::fromUtf8(entry->object_name,
                             static_cast<qsizetype>(strnlen(entry->object_name, MDB_MAX_OBJ_NAME)));
}

}  // namespace

std::optional<QStringList> listAccessTables(const QString& path, QString* error) {
    Database db(path);
    if (!db.mdb) {
        if (error) *error = QStringLiteral("not a readable Access database");
        return std::nullopt;
    }
    QStringList names;
    for (MdbCatalogEntry* entry : userTables(db.mdb)) names << entryName(entry);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool readAccessTable(const QString& path, const QString& tableName, AccessTable& table,
                     QString* error) {
    auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    Database db(path);
    if (!db.mdb) return fail(QStringLiteral("not a readable Access database"));
    MdbCatalogEntry* found = nullptr;
    for (MdbCatalogEntry* entry : userTables(db.mdb)) {
        if (entryName(entry) == tableName) {
            found = entry;
            break;
        }
    }
    if (!found) return fail(QStringLiteral("the database has no table of that name"));
    TableDef def;
    def.def = mdb_read_table(found);
    if (!def.def) return fail(QStringLiteral("the table cannot be read"));
    GPtrArray* columns = mdb_read_columns(def.def);
    if (!columns) return fail(QStringLiteral("the table's columns cannot be read"));
    if (mdb_rewind_table(def.def) != 0 && def.def->num_rows > 0)
        return fail(QStringLiteral("the table cannot be read"));

    const unsigned int cols = std::min<unsigned int>(def.def->num_cols, columns->len);
    if (cols > kMaxFields)
        return fail(QStringLiteral("the table claims more fields than a table holds"));
    AccessTable out;
    std::vector<std::vector<char>> buffers(cols, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> lengths(cols, 0);
    std::vector<bool> binary(cols, false);
    for (unsigned int c = 0; c < cols; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(columns, c));
        out.fields.emplace_back(col ? col->name : "");
        binary[c] = col && col->col_type == MDB_OLE;
        mdb_bind_column(def.def, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(def.def)) {
        if (out.rows.rows.size() >= static_cast<std::size_t>(grid::kMaxExtent))
            return fail(QStringLiteral("the table has more rows than a worksheet holds"));
        std::vector<std::string> row(cols);
        for (unsigned int c = 0; c < cols; ++c) {
            const int len = std::clamp(lengths[c], 0, MDB_BIND_SIZE);
            if (binary[c] || len == 0) continue;
            row[c].assign(buffers[c].data(),
                          strnlen(buffers[c].data(), static_cast<std::size_t>(len)));
        }
        out.rows.rows.push_back(std::move(row));
    }
    table = std::move(out);
    return true;
}

}  // namespace tarvo::gridio
