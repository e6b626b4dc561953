// The stored-query catalog: parsing the query files and validating what is installed.

#include "DbFixture.h"
#include "platform/db/Catalog.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;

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
