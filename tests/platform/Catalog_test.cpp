// The stored-query catalog: parsing the query files and validating what is installed.

#include "DbFixture.h"
#include "platform/db/Catalog.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;

// A fragment is written once and put, in parentheses, wherever a query names it: with its
// arguments, from another source, or inside another fragment. A name nobody defines, a missing
// argument, an unclosed use or a fragment defined twice in a source stops the parse.
TEST(Catalog, FragmentsArePutInWhereQueriesNameThem)
{
    const db::Fragments shared = db::parseFragments(uR"(
-- fragment: 倍
-- Twice $1.
$1 * 2
-- query: Q_AFTER
-- file: local.imp
SELECT 1;
)"_s, u"shared"_s);
    EXPECT_EQ(shared.value(u"倍"_s), u"$1 * 2"_s);

    const auto entries = db::parseCatalog(uR"(
-- fragment: 四倍
{{倍: $1}} * 2
-- query: Q_USE
-- file: local.imp
SELECT {{倍: x}} AS a, {{四倍: y."z"}} AS b FROM t;
-- query: Q_PLAIN
-- file: local.imp
SELECT 1;
)"_s, u"t"_s, shared);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].sql, u"SELECT (x * 2) AS a, ((y.\"z\" * 2) * 2) AS b FROM t"_s);
    EXPECT_EQ(entries[1].sql, u"SELECT 1"_s);

    const struct
    {
        const char *name;
        QString text;
    } faults[] = {
        {"unknown", u"-- query: Q\n-- file: f\nSELECT {{無い}};"_s},
        {"missing argument", u"-- query: Q\n-- file: f\nSELECT {{倍}};"_s},
        {"unclosed", u"-- query: Q\n-- file: f\nSELECT {{倍: 1;"_s},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.name);
        EXPECT_THROW(db::parseCatalog(f.text, u"f"_s, shared), db::Error);
    }
    EXPECT_THROW(db::parseFragments(u"-- fragment: 倍\n1\n-- fragment: 倍\n2\n"_s, u"f"_s),
                 db::Error);
}

TEST_F(DbFixture, CatalogParsingAndValidation)
{
    const auto entries = db::parseCatalog(QString::fromUtf16(queries), u"t"_s);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, u"Q_GET"_s);
    EXPECT_EQ(entries[0].baseTable, u"T_予約"_s);
    EXPECT_FALSE(entries[0].sql.endsWith(u';'));
    db::Database l(localPath);
    EXPECT_EQ(db::validateCatalog(l), QStringList());

    const QString bad = uR"(
-- query: Q_BAD_SQL
-- file: local.imp
SELECT "nope" FROM "T_予約";
-- query: Q_NO_ROWID
-- file: local.imp
-- updates: T_予約
SELECT * FROM "T_予約";
-- query: Q_UNDECLARED
-- file: local.imp
SELECT * FROM "T_予約" WHERE "行" = :gyo;
-- query: Q_COLLIDE
-- file: local.imp
SELECT "人数１", "人数１" AS "人数1" FROM "T_予約";
-- query: Q_TWO_STATEMENTS
-- file: local.imp
SELECT * FROM "T_予約"; DELETE FROM "T_予約";
-- query: Q_ROWID_OF_ANOTHER_TABLE
-- file: local.imp
-- updates: T_予約
SELECT h.rowid AS _rowid_, y.* FROM "T_予約" AS y JOIN "T_履歴" AS h ON h."id" = y."行";
-- query: Q_ROWID_COMPUTED
-- file: local.imp
-- updates: T_予約
SELECT rowid + 1 AS _rowid_, * FROM "T_予約";
-- query: Q_ONE_STATEMENT_AND_A_COMMENT
-- file: local.imp
-- updates: T_履歴
SELECT "id" AS _rowid_, * FROM "T_履歴"; -- the key is the rowid
)"_s;
    db::installCatalog(l, u"local.imp"_s, db::parseCatalog(bad, u"bad"_s));
    const QStringList problems = db::validateCatalog(l);
    EXPECT_EQ(problems.size(), 7) << problems.join(u'\n').toStdString();
    for (const char *name : {"Q_TWO_STATEMENTS", "Q_ROWID_OF_ANOTHER_TABLE", "Q_ROWID_COMPUTED"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(problems.filter(QString::fromLatin1(name) + u':').size() == 1);
        // Opening refuses them too: the second statement never runs, no write goes astray.
        EXPECT_THROW(db::Recordset(l, QString::fromLatin1(name)), db::Error);
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 3);
    db::Recordset ok(l, u"Q_ONE_STATEMENT_AND_A_COMMENT"_s);
    EXPECT_EQ(ok.RecordCount(), 2);
}
