// tarvo-mdb-reader: reads an Access database for the program, in a process of
// its own. The database library cannot be made safe against damaged files
// (it crashes, exhausts memory or reads past its buffers on some), so the
// program starts this helper for each file, under a time and memory limit,
// and takes only the reply it writes to its standard output
// (access_protocol.h).
//
//   tarvo-mdb-reader list  <file>          the ordinary tables, in catalog order
//   tarvo-mdb-reader table <file> <name>   the records of the table of that name
//
// Exit status 0 with a complete reply, anything else on failure. Tables are
// found by their catalog entry: no query text is ever built from a name.
// The database library's header declares everything, GLib's headers
// included, as C; GLib's C++ parts must be seen first, outside that.
#include <glib.h>
#include <mdbtools.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gridio/access_protocol.h"

namespace {

using tarvo::gridio::access::ReplyWriter;
namespace access = tarvo::gridio::access;

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
// The reply goes out through a large buffer: a table is many small texts.
constexpr std::size_t kOutputBuffer = std::size_t(1) << 20;

struct Database {
    MdbHandle* mdb = nullptr;
    explicit Database(const char* path) {
        mdb = mdb_open(path, MDB_NOFLAGS);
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

std::string entryName(const MdbCatalogEntry* entry) {
    return std::string(entry->object_name, strnlen(entry->object_name, MDB_MAX_OBJ_NAME));
}

// The ordinary tables of the catalog: no system tables, queries or links.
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

int failure(ReplyWriter& out, const char* why) {
    out.begin(access::kFailure);
    out.text(why);
    return 1;
}

int listTables(MdbHandle* mdb, ReplyWriter& out) {
    const std::vector<MdbCatalogEntry*> tables = userTables(mdb);
    out.begin(access::kList);
    out.count(static_cast<std::uint32_t>(tables.size()));
    for (MdbCatalogEntry* entry : tables) out.text(entryName(entry));
    return out.ok() ? 0 : 1;
}

int readTable(MdbHandle* mdb, const std::string& name, ReplyWriter& out) {
    MdbCatalogEntry* found = nullptr;
    for (MdbCatalogEntry* entry : userTables(mdb)) {
        if (entryName(entry) == name) {
            found = entry;
            break;
        }
    }
    if (!found) return failure(out, "the database has no table of that name");
    TableDef def;
    def.def = mdb_read_table(found);
    if (!def.def) return failure(out, "the table cannot be read");
    GPtrArray* columns = mdb_read_columns(def.def);
    if (!columns) return failure(out, "the table's columns cannot be read");
    if (mdb_rewind_table(def.def) != 0 && def.def->num_rows > 0)
        return failure(out, "the table cannot be read");
    const unsigned int cols = std::min<unsigned int>(def.def->num_cols, columns->len);
    if (cols > access::kMaxFields) return failure(out, "the table claims too many fields");

    std::vector<std::vector<char>> buffers(cols, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> lengths(cols, 0);
    std::vector<bool> binary(cols, false);
    out.begin(access::kTable);
    out.count(cols);
    for (unsigned int c = 0; c < cols; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(columns, c));
        out.text(col ? std::string(col->name, strnlen(col->name, MDB_MAX_OBJ_NAME)) : "");
        // Binary (OLE) fields stay empty: a worksheet cell cannot show them.
        binary[c] = col && col->col_type == MDB_OLE;
        mdb_bind_column(def.def, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
    }
    std::uint32_t rows = 0;
    while (mdb_fetch_row(def.def)) {
        if (++rows > access::kMaxRows) return 1;  // the reply stays without its end mark
        out.mark(access::kRow);
        for (unsigned int c = 0; c < cols; ++c) {
            const int len = std::clamp(lengths[c], 0, MDB_BIND_SIZE);
            if (binary[c] || len == 0) {
                out.text({});
                continue;
            }
            out.text(std::string_view(buffers[c].data(),
                                      strnlen(buffers[c].data(), static_cast<std::size_t>(len))));
        }
        if (!out.ok()) return 1;
    }
    out.mark(access::kEnd);
    return out.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The database library prints dumps and warnings on standard output: the
    // reply gets a descriptor of its own, and standard output goes where
    // standard error goes.
    const int replyFd = ::dup(STDOUT_FILENO);
    std::FILE* reply = replyFd >= 0 ? ::fdopen(replyFd, "wb") : nullptr;
    if (!reply || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    static char buffer[kOutputBuffer];
    std::setvbuf(reply, buffer, _IOFBF, sizeof buffer);
    ReplyWriter out(reply);
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 1;
    if ((mode == "list" && argc == 3) || (mode == "table" && argc == 4)) {
        Database db(argv[2]);
        if (!db.mdb)
            status = failure(out, "not a readable Access database");
        else
            status = mode == "list" ? listTables(db.mdb, out) : readTable(db.mdb, argv[3], out);
    } else {
        std::fprintf(stderr, "usage: tarvo-mdb-reader list <file> | table <file> <name>\n");
        return 2;
    }
    if (std::fclose(reply) != 0) status = 1;
    return status;
}
