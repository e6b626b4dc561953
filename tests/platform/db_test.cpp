#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A shared file with one table and a local file that links it and holds the stored queries: the
// shape every terminal has, in miniature.
struct DbFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString dataPath, localPath;

    static constexpr const char16_t *queries = uR"(
-- query: Q_GET
-- file: local.imp
-- params: Sisetu LONG, Uke TEXT
-- updates: T_予約
SELECT rowid AS _rowid_, * FROM "T_予約" WHERE "施設CODE" = :Sisetu AND "受付番号" = :Uke ORDER BY "行";

-- query: Q_ALL
-- file: local.imp
-- updates: T_予約
SELECT rowid AS _rowid_, "施設CODE", "受付番号", "行", "人数１", "氏名", "金額" AS "料金", "金額" * 2 AS "倍額"
FROM "T_予約" ORDER BY "受付番号", "行";

-- query: Q_LIKE
-- file: local.imp
-- params: p PATTERN
SELECT "氏名" FROM "T_予約" WHERE (:p = '%' OR "氏名" LIKE :p ESCAPE '\') ORDER BY "氏名";

-- query: Q_LOCAL
-- file: local.imp
-- updates: W_作業
SELECT rowid AS _rowid_, * FROM "W_作業";
)";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataPath = dir.filePath(u"data.imp"_s);
        localPath = dir.filePath(u"local.imp"_s);
        db::Database::create(dataPath);
        {
            db::Database d(dataPath);
            d.exec(uR"(CREATE TABLE "T_予約"("施設CODE" INTEGER, "受付番号" TEXT, "行" INTEGER,
                     "人数１" INTEGER, "氏名" TEXT, "金額" INTEGER, "サービス料（内）" INTEGER,
                     "使用中" INTEGER NOT NULL DEFAULT 0, UNIQUE("施設CODE", "受付番号", "行"));
                   INSERT INTO "T_予約" VALUES (0, '000001', 1, 2, '山田', 1000, 50, 0),
                                               (0, '000001', 2, NULL, NULL, NULL, NULL, 0),
                                               (0, '000002', 1, 1, '100%_OK', 2000, 0, 0);)"_s);
        }
        db::Database::create(localPath);
        db::Database l(localPath);
        l.exec(
            uR"(CREATE TABLE "W_作業"("key" INTEGER PRIMARY KEY AUTOINCREMENT, "名称" TEXT);)"_s);
        l.link(u"T_予約"_s, dataPath);
        db::installCatalog(
            l, u"local.imp"_s, db::parseCatalog(QString::fromUtf16(queries), u"t"_s));
    }

    int count(const QString &sql)
    {
        db::Database d(dataPath);
        auto st = d.prepare(sql);
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : -1;
    }
};

} // namespace

TEST_F(DbFixture, ReadingShapesAndFailureStyles)
{
    db::Database l(localPath);

    // Single-row read on an empty result: cleared text stays empty, numbers keep their value.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"999999"_s}});
        QString name = u"old"_s;
        name.clear();
        qint32 people = 7;
        EXPECT_TRUE(rs.Eof());
        EXPECT_FALSE(rs.MoveFirst());
        EXPECT_FALSE(rs.getText(u"氏名", name));
        EXPECT_FALSE(rs.getWholeOfValue(u"人数１", people));
        EXPECT_EQ(name, QString());
        EXPECT_EQ(people, 7);
        EXPECT_FALSE(rs.Edit());
    }
    // Only the first row counts; a code passed as text converts through the declaration, and
    // a field name found without regard to digit width.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, u"000"_s}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs.text(u"氏名"), u"山田"_s);
        EXPECT_EQ(rs.number(u"人数1"), 2);           // half-width digit finds 人数１
        EXPECT_EQ(rs.number(u"サービス料(内)"), 50); // half-width parentheses too
        EXPECT_EQ(rs.number(u"SISETUcode"), 0);      // no such field: reads as nothing
        EXPECT_FALSE(rs.hasField(u"SISETUcode"));
        EXPECT_TRUE(rs.hasField(u"施設code")); // ASCII case is folded
    }
    // A null field per reading kind: text "", number of text 0, the whole-number kinds fail and
    // leave their target while the next field is still read.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        ASSERT_TRUE(rs.MoveNext());
        QString t = u"x"_s;
        qint32 a = 5, b = 6, c = 7, d = 8;
        EXPECT_TRUE(rs.getText(u"氏名", t));
        EXPECT_TRUE(rs.getNumberOfText(u"金額", a));
        EXPECT_FALSE(rs.getWholeOfText(u"金額", b));
        EXPECT_FALSE(rs.getWholeOfValue(u"金額", c));
        EXPECT_TRUE(rs.getWholeOfValue(u"行", d));
        EXPECT_EQ(t, QString());
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 6);
        EXPECT_EQ(c, 7);
        EXPECT_EQ(d, 2);
        EXPECT_TRUE(rs.MoveNext());
        EXPECT_TRUE(rs.Eof());
        EXPECT_FALSE(rs.MoveNext());
    }
}

TEST_F(DbFixture, ReadingKindsOfValues)
{
    const struct
    {
        const char *name;
        QVariant v;
        std::optional<qint32> numberOfText, wholeOfText, wholeOfValue;
    } cases[] = {
        {"Null", QVariant(), 0, std::nullopt, std::nullopt},
        {"Integer", QVariant(qint64(42)), 42, 42, 42},
        {"HalfToEven", QVariant(2.5), 2, 2, 2},
        {"HalfToEvenUp", QVariant(3.5), 4, 4, 4},
        {"SignedText", QVariant(u"-5"_s), -5, -5, -5},
        {"LeadingNumber", QVariant(u"12abc"_s), 12, std::nullopt, std::nullopt},
        {"Padded", QVariant(u" 123 "_s), 123, 123, 123},
        {"Empty", QVariant(u""_s), 0, std::nullopt, std::nullopt},
        {"Overflow", QVariant(qint64(1) << 40), std::nullopt, std::nullopt, std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::readNumberOfText(c.v), c.numberOfText);
        EXPECT_EQ(db::readWholeOfText(c.v), c.wholeOfText);
        EXPECT_EQ(db::readWholeOfValue(c.v), c.wholeOfValue);
    }
}

TEST_F(DbFixture, WritingShapes)
{
    db::Database l(localPath);

    // Edit or add on an empty result adds one row with the shared and the new-row fields.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000003"_s}});
        const auto r = db::editOrAdd(
            rs,
            [](db::Recordset &r) { r.Set(u"氏名", u"佐藤"_s); },
            [](db::Recordset &r) {
                r.Set(u"施設CODE", 0);
                r.Set(u"受付番号", u"000003"_s);
                r.Set(u"行", 1);
                r.Set(u"人数1", u""_s); // empty text into a number column is stored as null
            });
        EXPECT_EQ(r, db::EditOrAdd::Added);
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000003' AND "
                    u"\"氏名\" = '佐藤' AND \"人数１\" IS NULL"_s),
              1);

    // Edit or add on an existing row whose save fails: reported, never a second row.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000003"_s}});
        const auto r = db::editOrAdd(
            rs,
            [](db::Recordset &r) {
                r.Set(u"行", 2);
                r.Set(u"受付番号", u"000001"_s);
            },
            [](db::Recordset &) {});
        EXPECT_EQ(r, db::EditOrAdd::Failed);
        EXPECT_TRUE(rs.lastErrorWasConstraint());
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"氏名\" = '佐藤'"_s), 1);

    // Keyed delete: of the two rows returned, only the first goes.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_TRUE(rs.Delete());
        EXPECT_FALSE(rs.value(u"氏名").has_value()); // the deleted row reads as nothing
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 1);
    EXPECT_EQ(count(u"SELECT \"行\" FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 2);

    // Aliased base columns write their base column; computed ones refuse only that set.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        ASSERT_TRUE(rs.Edit());
        EXPECT_TRUE(rs.Set(u"料金", 1500));
        EXPECT_FALSE(rs.Set(u"倍額", 1));
        EXPECT_FALSE(rs.Set(u"存在しない", 1));
        EXPECT_TRUE(rs.Update());
        EXPECT_EQ(rs.number(u"料金"), 1500);
        EXPECT_FALSE(rs.Update()); // no edit under way
    }
    EXPECT_EQ(count(u"SELECT \"金額\" FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 1500);

    // An edit of a row another terminal deleted meanwhile fails instead of passing silently.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        {
            db::Database other(dataPath);
            other.exec(u"DELETE FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s);
        }
        ASSERT_TRUE(rs.Edit());
        rs.Set(u"氏名", u"x"_s);
        EXPECT_FALSE(rs.Update());
    }

    // Delete all, walking the rows.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        while (!rs.Eof()) {
            EXPECT_TRUE(rs.Delete());
            rs.MoveNext();
        }
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 0);

    // An added row takes its autonumber key, readable from the insert itself.
    {
        db::Recordset rs(l, u"Q_LOCAL"_s);
        ASSERT_TRUE(rs.AddNew());
        rs.Set(u"名称", u"a"_s);
        ASSERT_TRUE(rs.Update());
        EXPECT_EQ(rs.lastInsertRowid(), 1);
        EXPECT_TRUE(rs.Eof()); // the position stays where it was
    }
}

TEST_F(DbFixture, OpeningErrorsReachTheCaller)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString query;
        db::Params params;
    } cases[] = {
        {"MissingQuery", u"Q_NONE"_s, {}},
        {"UnknownParameter", u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"1"_s}, {u"x"_s, 1}}},
        {"ParameterNotSet", u"Q_GET"_s, {{u"Sisetu"_s, 0}}},
        {"NotANumber", u"Q_GET"_s, {{u"Sisetu"_s, u"abc"_s}, {u"Uke"_s, u"1"_s}}},
        {"WidthMatters", u"Q＿GET"_s, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(db::Recordset(l, c.query, c.params), db::Error);
    }
    EXPECT_THROW(db::Database(dir.filePath(u"missing.imp"_s)), db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"missing.imp"_s)));
}

TEST_F(DbFixture, WildcardPatterns)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString pattern;
        QStringList found;
    } cases[] = {
        {"Everything", u"*"_s, {QString(), u"100%_OK"_s, u"山田"_s}}, // nulls too
        {"Prefix", u"山*"_s, {u"山田"_s}},
        {"OneCharacter", u"?田"_s, {u"山田"_s}},
        {"PercentIsLiteral", u"*%*"_s, {u"100%_OK"_s}},
        {"UnderscoreIsLiteral", u"100_*"_s, {}},
        {"TypedStarIsLiteral", db::likeLiteral(u"100*") + u'*', {}},
        {"CaseFolded", u"*ok"_s, {u"100%_OK"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset rs(l, u"Q_LIKE"_s, {{u"p"_s, c.pattern}});
        QStringList found;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            found << rs.text(u"氏名");
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(DbFixture, LinksReplaceLocalTablesAndFollowTheSource)
{
    // A local table of a linked name gives way to the link.
    db::Database l(localPath);
    l.exec(u"CREATE TABLE \"T_ローカル\"(\"x\")"_s);
    {
        db::Database d(dataPath);
        d.exec(u"CREATE TABLE \"T_ローカル\"(\"x\"); INSERT INTO \"T_ローカル\" VALUES (1)"_s);
    }
    EXPECT_THROW(l.link(u"T_ローカル"_s, dataPath), db::Error); // must be dropped first
    EXPECT_TRUE(l.dropTable(u"T_ローカル"_s));
    l.link(u"T_ローカル"_s, dataPath);
    EXPECT_EQ(l.schemaOf(u"T_ローカル"_s), u"src1"_s);
    // Dropping a link removes it; dropping it again finds nothing.
    EXPECT_TRUE(l.dropTable(u"T_ローカル"_s));
    EXPECT_FALSE(l.dropTable(u"T_ローカル"_s));
    EXPECT_EQ(l.links().size(), 1u);
    // A table the source lacks, and a source that does not exist, cannot be linked.
    EXPECT_THROW(l.link(u"T_なし"_s, dataPath), db::Error);
    EXPECT_THROW(l.link(u"T_予約"_s, dir.filePath(u"none.imp"_s)), db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"none.imp"_s)));
    l.close();

    // When the data file has gone, the local file still opens (so it can be relinked) and the
    // first query names the unreachable file.
    QDir(dir.path()).rename(u"data.imp"_s, u"moved.imp"_s);
    db::Database again(localPath);
    EXPECT_EQ(again.unreachableSources().size(), 1);
    try {
        db::Recordset rs(again, u"Q_ALL"_s);
        FAIL() << "expected an error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(u"data.imp"_s)) << e.what();
    }
    EXPECT_TRUE(again.dropTable(u"T_予約"_s));
    again.link(u"T_予約"_s, dir.filePath(u"moved.imp"_s));
    db::Recordset rs(again, u"Q_ALL"_s);
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(DbFixture, TransactionSpansTheAttachedFiles)
{
    db::Database l(localPath);
    try {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        w.AddNew();
        w.Set(u"名称", u"a"_s);
        ASSERT_TRUE(w.Update());
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        rs.Delete();
        throw std::runtime_error("fails halfway");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 3);
    db::Recordset w(l, u"Q_LOCAL"_s);
    EXPECT_EQ(w.RecordCount(), 0);
    {
        db::Transaction outer(l);
        {
            db::Transaction inner(l); // a savepoint: rolled back alone
            db::Recordset rs(l, u"Q_ALL"_s);
            rs.MoveFirst();
            rs.Delete();
        }
        db::Recordset rs(l, u"Q_ALL"_s);
        EXPECT_EQ(rs.RecordCount(), 3);
        rs.MoveFirst();
        rs.Edit();
        rs.Set(u"氏名", u"確定"_s);
        rs.Update();
        outer.commit();
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"氏名\" = '確定'"_s), 1);
}

TEST_F(DbFixture, ReadTransactionHoldsOneStateUntilItEnds)
{
    db::Database l(localPath);
    db::Database other(dataPath);
    sqlite3_busy_timeout(other.handle(), 50);
    const auto insert = [&] {
        other.exec(u"INSERT INTO \"T_予約\" VALUES (0, '000003', 1, 1, '追加', 1, 0, 0)"_s);
    };
    {
        db::ReadTransaction read(l);
        EXPECT_TRUE(l.inTransaction());
        db::Recordset rs(l, u"Q_ALL"_s);
        EXPECT_EQ(rs.RecordCount(), 3);
        // Another terminal's commit waits while the rows are being read, then gives up here.
        EXPECT_THROW(insert(), db::Error);
        {
            db::Transaction write(l); // inside the read scope a write scope is a savepoint
            db::Recordset w(l, u"Q_LOCAL"_s);
            w.AddNew();
            w.Set(u"名称", u"a"_s);
            EXPECT_TRUE(w.Update());
        }
        read.end();
        EXPECT_FALSE(l.inTransaction());
        EXPECT_NO_THROW(insert());
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 4);
    // Inside an open write transaction it does nothing: the write scope keeps its rows.
    {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        w.AddNew();
        w.Set(u"名称", u"b"_s);
        ASSERT_TRUE(w.Update());
        {
            db::ReadTransaction read(l);
            EXPECT_EQ(db::Recordset(l, u"Q_LOCAL"_s).RecordCount(), 1);
        }
        EXPECT_TRUE(l.inTransaction());
        tx.commit();
    }
    EXPECT_EQ(db::Recordset(l, u"Q_LOCAL"_s).RecordCount(), 1);
}

TEST_F(DbFixture, SecondWriterWaitsAndNothingIsLost)
{
    db::Database a(localPath);
    db::Database b(localPath);
    std::promise<void> bWaiting;
    auto waiting = bWaiting.get_future();
    bool signalled = false;

    // Wrap b's busy wait so the test learns when b is blocked, without any timing.
    struct Hook
    {
        std::promise<void> *p;
        bool *signalled;
    } hook{&bWaiting, &signalled};

    sqlite3_busy_handler(
        b.handle(),
        [](void *h, int) -> int {
            auto *hk = static_cast<Hook *>(h);
            if (!*hk->signalled) {
                *hk->signalled = true;
                hk->p->set_value();
            }
            sqlite3_sleep(5);
            return 1;
        },
        &hook);

    auto txA = std::make_unique<db::Transaction>(a);
    {
        db::Recordset rs(a, u"Q_ALL"_s);
        rs.AddNew();
        rs.Set(u"施設CODE", 0);
        rs.Set(u"受付番号", u"000010"_s);
        rs.Set(u"行", 1);
        ASSERT_TRUE(rs.Update());
    }
    std::thread writer([&] {
        db::Transaction txB(b);
        db::Recordset rs(b, u"Q_ALL"_s);
        rs.AddNew();
        rs.Set(u"施設CODE", 0);
        rs.Set(u"受付番号", u"000011"_s);
        rs.Set(u"行", 1);
        rs.Update();
        txB.commit();
    });
    waiting.wait(); // b is blocked on a's write lock
    txA->commit();
    txA.reset();
    writer.join();
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" IN ('000010','000011')"_s),
              2);
}

TEST_F(DbFixture, CompactionMakesAVerifiedCopyAndNeverOverwrites)
{
    const QString target = dir.filePath(u"copy.imp"_s);
    db::Database::compactFile(dataPath, target);
    {
        db::Database c(target);
        auto st = c.prepare(u"SELECT count(*) FROM \"T_予約\""_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st.get(), 0), 3);
    }
    EXPECT_THROW(db::Database::compactFile(dataPath, target), db::Error); // stale target refused
    EXPECT_THROW(db::Database::compactFile(dir.filePath(u"none.imp"_s), dir.filePath(u"c2"_s)),
                 db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"c2"_s)));
}

TEST_F(DbFixture, CatalogParsingAndValidation)
{
    const auto entries = db::parseCatalog(QString::fromUtf16(queries), u"t"_s);
    ASSERT_EQ(entries.size(), 4u);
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
)"_s;
    db::installCatalog(l, u"local.imp"_s, db::parseCatalog(bad, u"bad"_s));
    const QStringList problems = db::validateCatalog(l);
    EXPECT_EQ(problems.size(), 4) << problems.join(u'\n').toStdString();
}
