/*
 * Tests the reading of Access database files through a separate helper program: listing tables,
 * reading one by its exact catalog name, refusing every other name, and coming back from damaged
 * files. A second fixture swaps the helper for shell scripts that end in the ways a damaged file
 * makes the real helper end, and checks that each such end fails the request with an error. The
 * last test writes a table reply with access::ReplyWriter and checks that parseReply refuses every
 * cut of it, a trailing byte and an impossible field count. Each fixture points the reader at its
 * helper in SetUp or before a case, and hands back an empty program path in TearDown so that no
 * test leaks its choice to the next.
 */
#include "platform/gridio/access_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/gridio/access_protocol.h"

namespace tarvo::gridio {
namespace {

// Fixture paths are the TARVO_FIXTURES folder joined with a relative name; with the variable unset
// the result is rooted at "/".
QString fixture(const char* name) {
    return QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + QLatin1Char('/') +
           QString::fromUtf8(name);
}

// The helper is built into the program's folder, not beside the tests.
class AccessReader : public ::testing::Test {
protected:
    // TARVO_ACCESS_READER is a compile-time definition naming the built helper.
    void SetUp() override { setAccessReaderProgram(QStringLiteral(TARVO_ACCESS_READER)); }
    void TearDown() override { setAccessReaderProgram({}); }
};

// For each file the expected table must be listed, no name may begin with "MSys", and the list
// must already be in case-insensitive order.
TEST_F(AccessReader, ListsOrdinaryTablesOnly) {
    const struct {
        const char* file;
        const char* table;
    } cases[] = {{"access/nwind.mdb", "Order Details"},
                 {"access/nwind.mdb", "Umsätze"},
                 {"access/DateTestDatabase.mdb", "DateTest"},
                 {"access/ASampleDatabase.accdb", "Asset Items"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        const auto tables = listAccessTables(fixture(c.file), &error);
        ASSERT_TRUE(tables.has_value()) << error.toStdString();
        EXPECT_TRUE(tables->contains(QString::fromUtf8(c.table)));
        for (const QString& t : *tables)
            EXPECT_FALSE(t.startsWith(QStringLiteral("MSys"))) << t.toStdString();
        // Sorting a copy and comparing checks the order without caring how the reader produced it.
        QStringList sorted = *tables;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(*tables, sorted);
    }
    // The sample database lists exactly nine ordinary tables.
    EXPECT_EQ(listAccessTables(fixture("access/nwind.mdb"))->size(), 9);
}

// A column count of 0 in a case means the count is not checked; only the .accdb case pins it, at
// 13.
TEST_F(AccessReader, ReadsATableByItsCatalogName) {
    const struct {
        const char* file;
        const char* table;
        std::size_t columns;
    } cases[] = {{"access/nwind.mdb", "Order Details", 0},
                 {"access/nwind.mdb", "Umsätze", 0},
                 {"access/DateTestDatabase.mdb", "DateTest", 0},
                 {"access/ASampleDatabase.accdb", "Asset Items", 13}};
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
        // The row block's width is checked only against the field count, never for equality.
        EXPECT_LE(t.rows.width(), t.fields.size());
    }
    AccessTable details;
    ASSERT_TRUE(
        readAccessTable(fixture("access/nwind.mdb"), QStringLiteral("Order Details"), details));
    // More than 100 rows shows that the whole table was read.
    EXPECT_GT(details.rows.rowCount(), 100u);
}

// Each name differs from a catalog entry by punctuation, case or being a system table, so an exact
// lookup finds nothing for any of them.
TEST_F(AccessReader, NamesAreNeverQueries) {
    // Names that a query text would have run or choked on find no table.
    for (const char* name : {"Order Details; DROP TABLE Orders", "[Order Details]", "order details",
                             "MSysObjects", ""}) {
        SCOPED_TRACE(name);
        AccessTable t;
        EXPECT_FALSE(readAccessTable(fixture("access/nwind.mdb"), QString::fromUtf8(name), t));
    }
    // A missing file and a file of another format both fail.
    EXPECT_FALSE(listAccessTables(fixture("access/missing.mdb")).has_value());
    AccessTable t;
    EXPECT_FALSE(readAccessTable(fixture("excel/profiles.xls"), QStringLiteral("x"), t));
}

// Files on which the database library crashes, runs out of memory or reads
// past its buffers: only the helper suffers. Whatever it makes of them, every
// request comes back, and a failed one leaves what the caller handed in.
TEST_F(AccessReader, DamagedDatabasesHarmOnlyTheHelper) {
    const struct {
        const char* file;
        bool listFails;
    } cases[] = {{"damaged/access_numeric_segv.mdb", false},
                 {"damaged/access_props_oom.mdb", true},
                 {"damaged/access_props_overread.mdb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        const std::optional<QStringList> tables = listAccessTables(fixture(c.file), &error);
        // Of the three files only the one that exhausts memory fails the listing; the others list
        // and then are read table by table.
        EXPECT_EQ(!tables.has_value(), c.listFails);
        for (const QString& name : tables.value_or(QStringList())) {
            AccessTable t;
            // The preset field lets a failed read show that it left the caller's table untouched.
            t.fields = {"kept"};
            if (!readAccessTable(fixture(c.file), name, t, &error))
                EXPECT_EQ(t.fields, std::vector<std::string>{"kept"});
        }
    }
}

// Stand-ins for the helper that misbehave in the ways a damaged file makes
// the real one misbehave.
class MisbehavingHelper : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override { setAccessReaderProgram({}); }

    // A helper running the shell script `body`.
    void useScript(const QByteArray& body) {
        // The script gets a shebang line and owner-only execute permission; without the execute
        // bit the helper could not be started.
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("helper.sh"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setAccessReaderProgram(path);
    }
    // A file holding a well-formed list reply naming one table.
    QString listReply() {
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("reply.bin"));
        // The reply names one table; the same file serves both the good case and the cut-short
        // case.
        std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
        access::ReplyWriter w(out);
        w.begin(access::kList);
        w.count(1);
        w.text("Table1");
        std::fclose(out);
        return path;
    }
    QString database() const { return fixture("access/DateTestDatabase.mdb"); }

    QTemporaryDir dir_;
};

TEST_F(MisbehavingHelper, AWellFormedReplyIsTaken) {
    // The script's standard output is exactly the reply's bytes; the path is in single quotes so
    // spaces in it survive the shell.
    useScript("cat '" + QFile::encodeName(listReply()) + "'");
    EXPECT_EQ(listAccessTables(database()), QStringList{QStringLiteral("Table1")});
}

TEST_F(MisbehavingHelper, EveryOtherEndFailsTheRequest) {
    const QByteArray reply = QFile::encodeName(listReply());
    // The short timeout bounds the sleeping case, and the reply cap bounds the case that writes
    // without end.
    AccessReaderLimits limits;
    limits.timeoutMs = 300;
    limits.replyBytes = 1 << 20;
    const struct {
        const char* what;
        QByteArray script;
    } cases[] = {
        {"a crash after a complete reply", "cat '" + reply + "'; kill -SEGV $$"},
        {"a failure status", "cat '" + reply + "'; exit 3"},
        {"no answer in time", "exec sleep 30"},
        {"an answer without end", "exec yes"},
        {"an answer cut short", "head -c 15 '" + reply + "'"},
        {"something else", "echo hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useScript(c.script);
        QString error;
        // Every case must fail and also fill in the error text.
        EXPECT_FALSE(listAccessTables(database(), &error, limits).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    // A helper that cannot be started fails too, and a null error pointer is accepted.
    setAccessReaderProgram(QDir(dir_.path()).filePath(QStringLiteral("missing-helper")));
    EXPECT_FALSE(listAccessTables(database(), nullptr, limits).has_value());
}

// The reply holds two fields, then two rows each with a value and an empty text, then the end
// mark.
TEST(AccessReply, EveryCutOfAReplyIsRefused) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("table.bin"));
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    access::ReplyWriter w(out);
    w.begin(access::kTable);
    w.count(2);
    w.text("번호");
    w.text("값");
    for (const char* v : {"1", "2.5"}) {
        w.mark(access::kRow);
        w.text(v);
        w.text("");
    }
    w.mark(access::kEnd);
    std::fclose(out);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    const std::optional<access::Reply> whole =
        access::parseReply(std::span<const char>(bytes.constData(), bytes.size()));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->table.fields, (std::vector<std::string>{"번호", "값"}));
    EXPECT_EQ(whole->table.rows, (std::vector<std::vector<std::string>>{{"1", ""}, {"2.5", ""}}));
    // Every proper prefix, the empty one included, must be refused.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(access::parseReply(std::span<const char>(bytes.constData(), n)).has_value());
    }
    // One byte past the end mark is refused as well.
    EXPECT_FALSE(
        access::parseReply(std::span<const char>((bytes + "x").constData(), bytes.size() + 1))
            .has_value());
    // A field count the rest of the reply cannot hold.
    QByteArray huge = bytes;
    huge[8] = '\xFF';
    huge[9] = '\xFF';
    EXPECT_FALSE(
        access::parseReply(std::span<const char>(huge.constData(), huge.size())).has_value());
}

}  // namespace
}  // namespace tarvo::gridio
