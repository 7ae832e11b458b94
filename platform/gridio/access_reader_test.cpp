#include "platform/gridio/access_reader.h"

#include <gtest/gtest.h>

namespace tarvo::gridio {
namespace {

QString fixture(const char* name) {
    return QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + QStringLiteral("/access/") +
           QString::fromUtf8(name);
}

TEST(AccessReader, ListsOrdinaryTablesOnly) {
    const struct {
        const char* file;
        const char* table;
    } cases[] = {{"nwind.mdb", "Order Details"},
                 {"nwind.mdb", "Umsätze"},
                 {"DateTestDatabase.mdb", "DateTest"},
                 {"ASampleDatabase.accdb", "Asset Items"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        const auto tables = listAccessTables(fixture(c.file), &error);
        ASSERT_TRUE(tables.has_value()) << error.toStdString();
        EXPECT_TRUE(tables->contains(QString::fromUtf8(c.table)));
        for (const QString& t : *tables)
            EXPECT_FALSE(t.startsWith(QStringLiteral("MSys"))) << t.toStdString();
        QStringList sorted = *tables;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(*tables, sorted);
    }
    EXPECT_EQ(listAccessTables(fixture("nwind.mdb"))->size(), 9);
}

TEST(AccessReader, ReadsATableByItsCatalogName) {
    const struct {
        const char* file;
        const char* table;
        std::size_t columns;
    } cases[] = {{"nwind.mdb", "Order Details", 0},
                 {"nwind.mdb", "Umsätze", 0},
                 {"DateTestDatabase.mdb", "DateTest", 0},
                 {"ASampleDatabase.accdb", "Asset Items", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        AccessTable t;
        QString error;
        ASSERT_TRUE(readAccessTable(fixture(c.file), QString::fromUtf8(c.table), t, &error))
            << error.toStdString();
        EXPECT_FALSE(t.fields.empty());
        if (c.columns) {
            EXPECT_EQ(t.fields.size(), c.columns);
        }
        for (const auto& row : t.rows.rows) EXPECT_EQ(row.size(), t.fields.size());
    }
    AccessTable details;
    ASSERT_TRUE(readAccessTable(fixture("nwind.mdb"), QStringLiteral("Order Details"), details));
    EXPECT_GT(details.rows.rows.size(), 100u);
}

TEST(AccessReader, NamesAreNeverQueries) {
    // Names that a query text would have run or choked on find no table.
    for (const char* name : {"Order Details; DROP TABLE Orders", "[Order Details]", "order details",
                             "MSysObjects", ""}) {
        SCOPED_TRACE(name);
        AccessTable t;
        EXPECT_FALSE(readAccessTable(fixture("nwind.mdb"), QString::fromUtf8(name), t));
    }
    EXPECT_FALSE(listAccessTables(fixture("missing.mdb")).has_value());
    AccessTable t;
    EXPECT_FALSE(
        readAccessTable(QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + "/excel/profiles.xls",
                        QStringLiteral("x"), t));
}

}  // namespace
}  // namespace tarvo::gridio
