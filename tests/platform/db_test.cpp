#include "SqlRows.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A VFS over the default one that fails every write to a file whose name contains `target` with
// `code` while armed: a disk error or a full disk on demand. Registered as the default while it
// lives, so that connections opened meanwhile (and the files they attach) go through it.
class FaultyDisk
{
public:
    explicit FaultyDisk(QByteArray target)
    {
        s_target = std::move(target);
        s_base = sqlite3_vfs_find(nullptr);
        m_vfs = *s_base;
        m_vfs.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        m_vfs.zName = "k2_faulty_disk";
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &open;
        m_vfs.xDelete = [](sqlite3_vfs *, const char *n, int sync) {
            return s_base->xDelete(s_base, n, sync);
        };
        m_vfs.xAccess = [](sqlite3_vfs *, const char *n, int f, int *out) {
            return s_base->xAccess(s_base, n, f, out);
        };
        m_vfs.xFullPathname = [](sqlite3_vfs *, const char *n, int size, char *out) {
            return s_base->xFullPathname(s_base, n, size, out);
        };
        sqlite3_vfs_register(&m_vfs, 1);
    }

    ~FaultyDisk()
    {
        s_code = 0;
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_base, 1);
    }

    FaultyDisk(const FaultyDisk &) = delete;
    FaultyDisk &operator=(const FaultyDisk &) = delete;

    static void arm(int code) { s_code = code; }

private:
    struct File
    {
        sqlite3_file base;
        sqlite3_file *real;
        bool target;
    };

    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *w = reinterpret_cast<File *>(f);
        w->real = reinterpret_cast<sqlite3_file *>(w + 1);
        w->target = name && std::strstr(name, s_target.constData());
        const int rc = s_base->xOpen(s_base, name, w->real, flags, outFlags);
        w->base.pMethods = w->real->pMethods ? &s_methods : nullptr;
        return rc;
    }

    static inline sqlite3_vfs *s_base = nullptr;
    static inline QByteArray s_target;
    static inline std::atomic<int> s_code = 0;
    sqlite3_vfs m_vfs{};

    static inline const sqlite3_io_methods s_methods = {
        1,
        [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), b, n, o);
        },
        [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            if (s_code != 0 && reinterpret_cast<File *>(f)->target)
                return int(s_code);
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        },
        [](sqlite3_file *f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
        [](sqlite3_file *f, int fl) { return real(f)->pMethods->xSync(real(f), fl); },
        [](sqlite3_file *f, sqlite3_int64 *n) { return real(f)->pMethods->xFileSize(real(f), n); },
        [](sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); },
        [](sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
        [](sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
        [](sqlite3_file *f, int op, void *a) {
            return real(f)->pMethods->xFileControl(real(f), op, a);
        },
        [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        nullptr, // version 1: no shared memory, no memory mapping
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
};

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

-- query: Q_履歴
-- file: local.imp
-- updates: T_履歴
SELECT rowid AS _rowid_, * FROM "T_履歴" ORDER BY "id";
)";

    static constexpr const char16_t *rowsSql =
        uR"(INSERT INTO "T_予約" VALUES (0, '000001', 1, 2, '山田', 1000, 50, 0),
                                        (0, '000001', 2, NULL, NULL, NULL, NULL, 0),
                                        (0, '000002', 1, 1, '100%_OK', 2000, 0, 0);)";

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
                   CREATE TABLE "T_履歴"("id" INTEGER PRIMARY KEY, "内容" TEXT);
                   INSERT INTO "T_履歴" VALUES (1, 'a'), (2, 'b');)"_s);
            d.exec(QString::fromUtf16(rowsSql));
        }
        db::Database::create(localPath);
        db::Database l(localPath);
        l.exec(
            uR"(CREATE TABLE "W_作業"("key" INTEGER PRIMARY KEY AUTOINCREMENT, "名称" TEXT);)"_s);
        l.link(u"T_予約"_s, dataPath);
        l.link(u"T_履歴"_s, dataPath);
        db::installCatalog(
            l, u"local.imp"_s, db::parseCatalog(QString::fromUtf16(queries), u"t"_s));
    }

    int count(const QString &sql)
    {
        db::Database d(dataPath);
        auto st = d.prepare(sql);
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : -1;
    }

    // The rows of T_予約 as "受付番号/行/氏名/金額", nulls empty.
    QStringList rows()
    {
        db::Database d(dataPath);
        auto st = d.prepare(uR"(SELECT "受付番号", "行", "氏名", "金額" FROM "T_予約"
                                ORDER BY "受付番号", "行")"_s);
        QStringList out;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            QStringList f;
            for (int i = 0; i < 4; ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
                f << (t ? QString::fromUtf8(t) : QString());
            }
            out << f.join(u'/');
        }
        return out;
    }

    void restoreRows()
    {
        db::Database d(dataPath);
        d.exec(u"DELETE FROM \"T_予約\";"_s + QString::fromUtf16(rowsSql));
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
            [](db::Recordset &r) { EXPECT_TRUE(r.Set(u"氏名", u"佐藤"_s)); },
            [](db::Recordset &r) {
                EXPECT_TRUE(r.Set(u"施設CODE", 0));
                EXPECT_TRUE(r.Set(u"受付番号", u"000003"_s));
                EXPECT_TRUE(r.Set(u"行", 1));
                EXPECT_TRUE(
                    r.Set(u"人数1", u""_s)); // empty text into a number column is stored as null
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
                EXPECT_TRUE(r.Set(u"行", 2));
                EXPECT_TRUE(r.Set(u"受付番号", u"000001"_s));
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
        // A field the result lacks is the program's error, named with the query: the edit
        // under way is not written as if saved.
        try {
            (void)rs.Set(u"存在しない", 1);
            ADD_FAILURE() << "an unknown field was set";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(u"存在しない"_s)) << e.what();
            EXPECT_EQ(e.where(), u"Q_ALL"_s);
        }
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
        EXPECT_TRUE(rs.Set(u"氏名", u"x"_s));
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
        EXPECT_TRUE(rs.Set(u"名称", u"a"_s));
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
        db::ErrorKind kind;
    } cases[] = {
        {"MissingQuery", u"Q_NONE"_s, {}, db::ErrorKind::MissingQuery},
        {"UnknownParameter",
         u"Q_GET"_s,
         {{u"Sisetu"_s, 0}, {u"Uke"_s, u"1"_s}, {u"x"_s, 1}},
         db::ErrorKind::Parameter},
        {"ParameterNotSet", u"Q_GET"_s, {{u"Sisetu"_s, 0}}, db::ErrorKind::Parameter},
        {"NotANumber",
         u"Q_GET"_s,
         {{u"Sisetu"_s, u"abc"_s}, {u"Uke"_s, u"1"_s}},
         db::ErrorKind::Parameter},
        {"WidthMatters", u"Q＿GET"_s, {}, db::ErrorKind::MissingQuery},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db::Recordset(l, c.query, c.params);
            ADD_FAILURE() << "expected an error";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
    try {
        db::Database(dir.filePath(u"missing.imp"_s));
        ADD_FAILURE() << "expected an error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Unreachable);
    }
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
    EXPECT_EQ(l.links().size(), 2u); // T_予約 and T_履歴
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
        EXPECT_EQ(e.kind(), db::ErrorKind::Unreachable);
    }
    EXPECT_TRUE(again.dropTable(u"T_予約"_s));
    again.link(u"T_予約"_s, dir.filePath(u"moved.imp"_s));
    db::Recordset rs(again, u"Q_ALL"_s);
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(DbFixture, ASourceLinkedAfterAnotherWasDetachedGetsANameOfItsOwn)
{
    // Three sources attached one after the other; the first loses its last links and is
    // detached, then a fourth is linked: its name must not be that of one still attached.
    const auto source = [&](const QString &file, const QString &table) {
        const QString path = dir.filePath(file);
        db::Database::create(path);
        db::Database s(path);
        s.exec(u"CREATE TABLE \""_s + table + u"\"(\"x\"); INSERT INTO \""_s + table +
               u"\" VALUES ('"_s + file + u"')"_s);
        return path;
    };
    db::Database l(localPath); // T_予約 and T_履歴 of data.imp
    l.link(u"T_A"_s, source(u"a.imp"_s, u"T_A"_s));
    l.link(u"T_B"_s, source(u"b.imp"_s, u"T_B"_s));
    ASSERT_TRUE(l.dropTable(u"T_予約"_s));
    ASSERT_TRUE(l.dropTable(u"T_履歴"_s)); // data.imp is detached
    l.link(u"T_C"_s, source(u"c.imp"_s, u"T_C"_s));
    for (const QString &t : {u"T_A"_s, u"T_B"_s, u"T_C"_s}) {
        auto st = l.prepare(u"SELECT \"x\" FROM \""_s + t + u'"');
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW) << t.toStdString();
        EXPECT_EQ(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))),
            t.mid(2).toLower() + u".imp"_s);
    }
    EXPECT_EQ(l.schemaOf(u"T_予約"_s), QString());
}

TEST_F(DbFixture, TransactionSpansTheAttachedFiles)
{
    db::Database l(localPath);
    try {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        EXPECT_TRUE(w.AddNew());
        EXPECT_TRUE(w.Set(u"名称", u"a"_s));
        ASSERT_TRUE(w.Update());
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_TRUE(rs.Delete());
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
            EXPECT_TRUE(rs.Delete());
        }
        db::Recordset rs(l, u"Q_ALL"_s);
        EXPECT_EQ(rs.RecordCount(), 3);
        rs.MoveFirst();
        EXPECT_TRUE(rs.Edit());
        EXPECT_TRUE(rs.Set(u"氏名", u"確定"_s));
        EXPECT_TRUE(rs.Update());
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
        read.end();
        EXPECT_FALSE(l.inTransaction());
        EXPECT_NO_THROW(insert());
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 4);
    // Inside an open write transaction it does nothing: the write scope keeps its rows.
    {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        EXPECT_TRUE(w.AddNew());
        EXPECT_TRUE(w.Set(u"名称", u"b"_s));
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

TEST_F(DbFixture, AWriteScopeIsRefusedInsideAReadScope)
{
    // Inside a read scope the shared file is read-locked; a write there would have to grow that
    // lock while another terminal holds the write lock, which SQLite refuses at once. The scope
    // is refused before anything is written, and the read scope goes on.
    db::Database l(localPath);
    db::Database other(dataPath);
    {
        db::ReadTransaction read(l);
        EXPECT_EQ(db::Recordset(l, u"Q_ALL"_s).RecordCount(), 3);
        other.exec(u"BEGIN IMMEDIATE"_s);
        try {
            db::Transaction write(l);
            db::Recordset rs(l, u"Q_ALL"_s);
            ADD_FAILURE() << "a write scope began inside a read scope";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(u"read scope"_s)) << e.what();
        }
        try {
            db::Transaction write(l, db::Transaction::Begin::Deferred);
            ADD_FAILURE() << "a write scope began inside a read scope";
        } catch (const db::Error &) {
        }
        EXPECT_TRUE(l.inTransaction());
        EXPECT_EQ(db::Recordset(l, u"Q_ALL"_s).RecordCount(), 3);
        other.exec(u"ROLLBACK"_s);
    }
    // Ended, a write scope begins, and a read scope inside it changes nothing.
    db::Transaction write(l);
    {
        db::ReadTransaction read(l);
        db::Transaction inner(l);
        inner.commit();
    }
    db::Recordset rs(l, u"Q_ALL"_s);
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Delete());
    write.commit();
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 2);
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
        EXPECT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000010"_s));
        EXPECT_TRUE(rs.Set(u"行", 1));
        ASSERT_TRUE(rs.Update());
    }
    std::thread writer([&] {
        db::Transaction txB(b);
        db::Recordset rs(b, u"Q_ALL"_s);
        EXPECT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000011"_s));
        EXPECT_TRUE(rs.Set(u"行", 1));
        EXPECT_TRUE(rs.Update());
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

TEST_F(DbFixture, WalFilesOfTheOwnFolderStayWalSharedFilesOfOthersAreRollback)
{
    // A file of another folder that something outside this program put in WAL mode.
    const QString shared = dir.filePath(u"shared/s.imp"_s);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"shared"_s)));
    db::Database::create(shared);
    {
        db::Database s(shared);
        s.exec(u"CREATE TABLE \"T_共有\"(\"x\"); PRAGMA journal_mode=WAL"_s);
    }
    ASSERT_TRUE(db::Database::isWal(shared));
    {
        db::Database l(localPath);
        l.link(u"T_共有"_s, shared);
    }
    ASSERT_FALSE(db::Database::isWal(localPath));
    ASSERT_TRUE(db::Database::switchToWal(localPath));
    EXPECT_TRUE(db::Database::switchToWal(localPath)); // already WAL

    // A second file of the same folder that links the WAL file's table.
    const QString other = dir.filePath(u"other.imp"_s);
    db::Database::create(other);
    {
        db::Database o(other);
        o.link(u"W_作業"_s, localPath);
    }

    db::Database l(localPath);
    EXPECT_EQ(journalOf(l, u"main"_s), u"wal/1"_s);
    EXPECT_EQ(journalOf(l, l.schemaOf(u"T_予約"_s)), u"delete/2"_s);
    EXPECT_EQ(journalOf(l, l.schemaOf(u"T_共有"_s)), u"delete/2"_s);
    EXPECT_FALSE(db::Database::isWal(shared));
    EXPECT_FALSE(db::Database::isWal(dataPath));

    // Attached from the same folder the WAL file keeps its mode, and each connection reads what
    // the other committed.
    db::Database o(other);
    EXPECT_EQ(journalOf(o, o.schemaOf(u"W_作業"_s)), u"wal/1"_s);
    o.exec(u"INSERT INTO \"W_作業\"(\"名称\") VALUES ('from other')"_s);
    {
        auto st = l.prepare(u"SELECT \"名称\" FROM \"W_作業\""_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)),
                     "from other");
    }
    l.exec(u"UPDATE \"W_作業\" SET \"名称\" = 'from local'"_s);
    auto st = o.prepare(u"SELECT \"名称\" FROM \"W_作業\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)), "from local");
    st.reset();
    o.close();
    l.close();
    EXPECT_TRUE(db::Database::isWal(localPath));
}

TEST_F(DbFixture, SwitchToWalLeavesAFileInUseAsItIs)
{
    {
        db::Database reader(dataPath);
        reader.exec(u"BEGIN; SELECT count(*) FROM \"T_予約\""_s);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(db::Database::switchToWal(dataPath));
        EXPECT_LT(clock.elapsed(), 2000); // no busy wait
        reader.exec(u"COMMIT"_s);
    }
    EXPECT_FALSE(db::Database::isWal(dataPath));
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 3);
    EXPECT_FALSE(db::Database::switchToWal(dir.filePath(u"none.imp"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"none.imp"_s)));
}

TEST_F(DbFixture, CompactionOfAWalFileKeepsItsModeAndIsRefusedWhileItIsOpen)
{
    ASSERT_TRUE(db::Database::switchToWal(dataPath));
    const QString target = dir.filePath(u"copy.imp"_s);
    {
        // Another connection with a row committed to its -wal only.
        db::Database other(dataPath);
        other.exec(u"INSERT INTO \"T_予約\"(\"施設CODE\", \"受付番号\", \"行\") "
                   u"VALUES (0, '000009', 1)"_s);
        ASSERT_TRUE(QFile::exists(dataPath + u"-wal"_s));
        try {
            db::Database::compactFile(dataPath, target);
            ADD_FAILURE() << "compacted a file another connection has open";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
        }
        EXPECT_FALSE(QFile::exists(target));
    }
    db::Database::compactFile(dataPath, target);
    EXPECT_TRUE(db::Database::isWal(target));
    EXPECT_TRUE(db::Database::isWal(dataPath));
    for (const QString &f : {dataPath, target})
        for (const char16_t *end : {u"-wal", u"-shm"})
            EXPECT_FALSE(QFile::exists(f + QString::fromUtf16(end))) << qPrintable(f);
    db::Database c(target);
    auto st = c.prepare(u"SELECT count(*) FROM \"T_予約\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st.get(), 0), 4);
}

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

TEST_F(DbFixture, WritingCases)
{
    // Every case starts from the three rows of the fixture, on a connection of its own that
    // waits 50 ms for a lock instead of the program's ten seconds.
    enum class Env { Free, OtherTerminalWrites, DiskError, DiskFull };
    enum class Outcome { Written, StepFails, Throws };
    const QStringList before = rows();
    const QStringList unchanged = before;
    using Step = std::function<bool(db::Recordset &)>;
    auto editFirst = [](db::Recordset &rs) {
        return rs.MoveFirst() && rs.Edit() && rs.Set(u"氏名", u"佐藤"_s);
    };
    auto addRow = [](db::Recordset &rs) {
        return rs.AddNew() && rs.Set(u"施設CODE", 0) && rs.Set(u"受付番号", u"000003"_s) &&
               rs.Set(u"行", 1);
    };

    const struct
    {
        const char *name;
        Env env;
        Step step; // the result of its last step is the outcome
        Outcome outcome;
        db::ErrorKind kind;
        QStringList after;
    } cases[] = {
        {"EditUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Written,
         {},
         {u"000001/1/佐藤/1000"_s, before[1], before[2]}},
        // A move ends the edit: the value is never written into the next row.
        {"EditMoveNextUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.MoveNext() && rs.Update(); },
         Outcome::StepFails,
         {},
         unchanged},
        {"EditMoveToTheEndUpdate",
         Env::Free,
         [&](db::Recordset &rs) {
             if (!editFirst(rs))
                 return true;
             while (!rs.Eof())
                 rs.MoveNext();
             return rs.Update(); // no current row: fails, no crash
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"EditMoveFirstUpdate",
         Env::Free,
         [](db::Recordset &rs) {
             return rs.MoveFirst() && rs.MoveNext() && rs.Edit() && rs.Set(u"氏名", u"x"_s) &&
                    rs.MoveFirst() && rs.Update();
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"AddNewMoveFirstUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return addRow(rs) && rs.MoveFirst() && rs.Update(); },
         Outcome::StepFails,
         {},
         unchanged},
        // Delete ends the edit too: the row goes, its pending value is not written anywhere.
        {"EditDeleteUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Delete() && rs.Update(); },
         Outcome::StepFails,
         {},
         {before[1], before[2]}},
        // Logical failures of the row stay step failures.
        {"KeyBroken",
         Env::Free,
         [](db::Recordset &rs) {
             return rs.MoveFirst() && rs.MoveNext() && rs.Edit() && rs.Set(u"行", 1) && rs.Update();
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"ComputedField",
         Env::Free,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Edit() && rs.Set(u"倍額", 1); },
         Outcome::StepFails,
         {},
         unchanged},
        {"NotANumber",
         Env::Free,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Edit() && rs.Set(u"料金", u"abc"_s); },
         Outcome::StepFails,
         {},
         unchanged},
        // Failures of the file are thrown, never a skipped step.
        {"BusyUpdate",
         Env::OtherTerminalWrites,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"BusyDelete",
         Env::OtherTerminalWrites,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Delete(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"BusyAddNew",
         Env::OtherTerminalWrites,
         [&](db::Recordset &rs) { return addRow(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"DiskErrorUpdate",
         Env::DiskError,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Io,
         unchanged},
        {"DiskErrorDelete",
         Env::DiskError,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Delete(); },
         Outcome::Throws,
         db::ErrorKind::Io,
         unchanged},
        {"DiskFullAddNew",
         Env::DiskFull,
         [&](db::Recordset &rs) { return addRow(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Full,
         unchanged},
    };

    FaultyDisk disk("data.imp");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        restoreRows();
        db::Database l(localPath);
        sqlite3_busy_timeout(l.handle(), 50);
        db::Recordset rs(l, u"Q_ALL"_s);
        std::unique_ptr<db::Database> other;
        if (c.env == Env::OtherTerminalWrites) {
            other = std::make_unique<db::Database>(dataPath);
            other->exec(u"BEGIN IMMEDIATE"_s);
        }
        FaultyDisk::arm(c.env == Env::DiskError  ? SQLITE_IOERR_WRITE
                        : c.env == Env::DiskFull ? SQLITE_FULL
                                                 : 0);
        std::optional<bool> result;
        std::optional<db::ErrorKind> thrown;
        try {
            result = c.step(rs);
        } catch (const db::Error &e) {
            thrown = e.kind();
        }
        FaultyDisk::arm(0);
        other.reset();
        switch (c.outcome) {
        case Outcome::Written:
            EXPECT_EQ(result, std::optional<bool>(true));
            break;
        case Outcome::StepFails:
            EXPECT_EQ(result, std::optional<bool>(false));
            break;
        case Outcome::Throws:
            EXPECT_FALSE(result.has_value());
            EXPECT_EQ(thrown, std::optional<db::ErrorKind>(c.kind));
            break;
        }
        EXPECT_EQ(rows(), c.after);
    }
}

// A failure of a file names the file that failed, not the terminal's own file that attaches it:
// the staff and the administrator must be sent to the file another terminal actually holds.
TEST_F(DbFixture, AFileFailureNamesTheFileThatIsHeld)
{
    enum class Holder { DataFile, LocalFile, DiskError };
    using Step = std::function<void(db::Database &)>;
    const Step beginWrite = [](db::Database &l) {
        db::Transaction tx(l);
    };
    const Step editShared = [](db::Database &l) {
        db::Recordset rs(l, u"Q_ALL"_s);
        if (rs.MoveFirst() && rs.Edit() && rs.Set(u"氏名", u"佐藤"_s)) {
            EXPECT_TRUE(rs.Update());
        }
    };
    const Step addLocal = [](db::Database &l) {
        db::Recordset rs(l, u"Q_LOCAL"_s);
        if (rs.AddNew() && rs.Set(u"名称", u"a"_s)) {
            EXPECT_TRUE(rs.Update());
        }
    };

    const struct
    {
        const char *name;
        Holder holder;
        Step step;
        db::ErrorKind kind;
        QString file;  // the file the error names
        QString query; // the stored query the log still names, if any
    } cases[] = {
        {"TransactionOnHeldDataFile",
         Holder::DataFile,
         beginWrite,
         db::ErrorKind::Busy,
         dataPath,
         {}},
        {"SharedRowOnHeldDataFile",
         Holder::DataFile,
         editShared,
         db::ErrorKind::Busy,
         dataPath,
         u"Q_ALL"_s},
        // Another connection of this program writing the local file: that file is the one held.
        {"TransactionOnHeldLocalFile",
         Holder::LocalFile,
         beginWrite,
         db::ErrorKind::Busy,
         localPath,
         {}},
        {"LocalRowOnHeldLocalFile",
         Holder::LocalFile,
         addLocal,
         db::ErrorKind::Busy,
         localPath,
         u"Q_LOCAL"_s},
        {"SharedRowOnFailingDisk",
         Holder::DiskError,
         editShared,
         db::ErrorKind::Io,
         dataPath,
         u"Q_ALL"_s},
    };

    FaultyDisk disk("data.imp");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database l(localPath);
        sqlite3_busy_timeout(l.handle(), 50);
        std::unique_ptr<db::Database> other;
        std::unique_ptr<db::WorkTransaction> work;
        if (c.holder == Holder::DataFile) {
            other = std::make_unique<db::Database>(dataPath);
            other->exec(u"BEGIN IMMEDIATE"_s);
        } else if (c.holder == Holder::LocalFile) {
            // A fill under way: it locks local.imp at its first write, never data.imp.
            work = std::make_unique<db::WorkTransaction>(l);
            work->db().exec(u"DELETE FROM \"W_作業\""_s);
        }
        FaultyDisk::arm(c.holder == Holder::DiskError ? SQLITE_IOERR_WRITE : 0);
        std::optional<db::Error> thrown;
        try {
            c.step(l);
        } catch (const db::Error &e) {
            thrown = e;
        }
        FaultyDisk::arm(0);
        work.reset();
        other.reset();
        ASSERT_TRUE(thrown.has_value());
        EXPECT_EQ(thrown->kind(), c.kind) << thrown->what();
        EXPECT_EQ(thrown->where(), c.file) << thrown->what();
        EXPECT_TRUE(QString::fromUtf8(thrown->what()).contains(c.query)) << thrown->what();
    }
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(DbFixture, AWriteByRowidNeverLandsOnAnotherTerminalsNewRow)
{
    // Without AUTOINCREMENT, deleting the last row frees its rowid for the next new row. Terminal
    // A still shows the deleted row; terminal B adds a row that takes the same rowid. A's edit or
    // delete of "its" row must not touch B's.
    const struct
    {
        const char *name;
        QString query;
        QString field;                                // the field A writes
        std::function<void(db::Recordset &)> fillNew; // B's new row
        QString check;                                // counts B's row as B wrote it
    } cases[] = {
        {"KeyedTable",
         u"Q_ALL"_s,
         u"氏名"_s,
         [](db::Recordset &rs) {
             EXPECT_TRUE(rs.Set(u"施設CODE", 0));
             EXPECT_TRUE(rs.Set(u"受付番号", u"000009"_s));
             EXPECT_TRUE(rs.Set(u"行", 1));
             EXPECT_TRUE(rs.Set(u"氏名", u"別端末"_s));
         },
         uR"(SELECT count(*) FROM "T_予約" WHERE "受付番号" = '000009' AND "氏名" = '別端末')"_s},
        {"RowidKeyedTable",
         u"Q_履歴"_s,
         u"内容"_s,
         [](db::Recordset &rs) { EXPECT_TRUE(rs.Set(u"内容", u"別端末"_s)); },
         uR"(SELECT count(*) FROM "T_履歴" WHERE "内容" = '別端末')"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database a(localPath);
        db::Database b(localPath);
        db::Recordset shown(a, c.query);
        // A stands on its last row.
        ASSERT_TRUE(shown.MoveFirst());
        for (int i = 1; i < shown.RecordCount(); ++i)
            shown.MoveNext();
        const qint64 lastRowid = shown.value(u"_rowid_").value_or(QVariant()).toLongLong();
        {
            db::Recordset rs(b, c.query);
            rs.MoveFirst();
            for (int i = 1; i < rs.RecordCount(); ++i)
                rs.MoveNext();
            ASSERT_TRUE(rs.Delete());
            ASSERT_TRUE(rs.AddNew());
            c.fillNew(rs);
            ASSERT_TRUE(rs.Update());
            ASSERT_EQ(rs.lastInsertRowid(), lastRowid); // the rowid was handed out again
        }
        ASSERT_TRUE(shown.Edit());
        ASSERT_TRUE(shown.Set(c.field, u"上書き"_s));
        EXPECT_FALSE(shown.Update());
        EXPECT_FALSE(shown.Delete());
        EXPECT_EQ(count(c.check), 1);

        // A row of A that is still there is written as before.
        ASSERT_TRUE(shown.MoveFirst());
        ASSERT_TRUE(shown.Edit());
        ASSERT_TRUE(shown.Set(c.field, u"更新"_s));
        EXPECT_TRUE(shown.Update());
        ASSERT_TRUE(shown.Edit()); // and again, matching the value it wrote
        ASSERT_TRUE(shown.Set(c.field, u"再更新"_s));
        EXPECT_TRUE(shown.Update());
    }
}

TEST_F(DbFixture, ClosingLeavesLiveStatementsToTheirOwners)
{
    db::Database l(localPath);
    db::StmtPtr st = l.prepare(u"SELECT 41 + 1"_s);
    l.close(); // the connection lives on until the statement is finalised by its owner
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st.get(), 0), 42);
    st.reset();
    l.close();
}

namespace {

// Every row of a result as "field=value|…", nulls as "∅", for comparing two opens.
QStringList dump(db::Recordset &rs)
{
    QStringList out{rs.fieldNames().join(u'|')};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const QString &n : rs.fieldNames()) {
            const QVariant v = rs.value(n).value_or(QVariant());
            f << n + u'=' + (v.isNull() ? u"∅"_s : v.toString());
        }
        out << f.join(u'|');
    }
    return out;
}

// The error an open throws, as "kind/code/message/where"; empty when it opens.
QString openError(db::Database &d, const QString &query, const db::Params &params = {})
{
    try {
        db::Recordset rs(d, query, params);
    } catch (const db::Error &e) {
        return QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
               e.message() + u'/' + e.where();
    }
    return {};
}

} // namespace

TEST_F(DbFixture, CachedStatementsAreLentToOneUserAtATime)
{
    db::Database l(localPath);
    const QString sql = u"SELECT ?1"_s;
    sqlite3_stmt *lent[2] = {};
    {
        auto a = l.cached(sql);
        auto b = l.cached(sql); // the text is lent twice at once: two statements
        EXPECT_FALSE(a.reused());
        EXPECT_FALSE(b.reused());
        EXPECT_NE(a.get(), b.get());
        lent[0] = a.get();
        lent[1] = b.get();
        sqlite3_bind_int(a.get(), 1, 7);
        ASSERT_EQ(sqlite3_step(a.get()), SQLITE_ROW); // a is given back mid-way
    }
    {
        auto again = l.cached(sql);
        EXPECT_TRUE(again.reused());
        EXPECT_TRUE(again.get() == lent[0] || again.get() == lent[1]);
        // It comes back reset, its old binding cleared.
        ASSERT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(again.get(), 0), SQLITE_NULL);

        // A lease replaced by another (a forward reader letting go after its last row) goes
        // back as well, reset, instead of being finalised.
        sqlite3_stmt *held = again.get();
        again = db::CachedStatement();
        EXPECT_EQ(again.get(), nullptr);
        auto next = l.cached(sql);
        EXPECT_TRUE(next.reused());
        EXPECT_EQ(next.get(), held);
        ASSERT_EQ(sqlite3_step(next.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(next.get(), 0), SQLITE_NULL);
    }

    // Two results of one query open at once each keep their own rows and write their own rows.
    db::Recordset one(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    db::Recordset two(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
    EXPECT_EQ(one.RecordCount(), 2);
    EXPECT_EQ(two.RecordCount(), 1);
    ASSERT_TRUE(one.MoveFirst() && one.Edit() && one.Set(u"氏名", u"一"_s));
    ASSERT_TRUE(two.MoveFirst() && two.Edit() && two.Set(u"氏名", u"二"_s));
    ASSERT_TRUE(two.Update());
    ASSERT_TRUE(one.Update());
    EXPECT_EQ(rows(), (QStringList{u"000001/1/一/1000"_s, u"000001/2//"_s, u"000002/1/二/2000"_s}));
    db::Recordset w1(l, u"Q_LOCAL"_s), w2(l, u"Q_LOCAL"_s);
    ASSERT_TRUE(w1.AddNew() && w2.AddNew());
    ASSERT_TRUE(w1.Set(u"名称", u"甲"_s) && w2.Set(u"名称", u"乙"_s));
    ASSERT_TRUE(w2.Update() && w1.Update());
    db::Recordset all(l, u"Q_LOCAL"_s);
    EXPECT_EQ(dump(all), (QStringList{u"key|名称"_s, u"key=1|名称=乙"_s, u"key=2|名称=甲"_s}));
}

TEST_F(DbFixture, CachedResultsEqualFreshOnesAndFollowSchemaChanges)
{
    // A connection that has opened each query before (its statement and shape kept) gives what a
    // new connection's first open gives.
    const struct
    {
        QString query;
        db::Params params;
    } queries[] = {
        {u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}}},
        {u"Q_GET"_s, {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, 2}}},
        {u"Q_ALL"_s, {}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*%*"_s}}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*"_s}}},
        {u"Q_履歴"_s, {}},
    };

    db::Database warm(localPath);
    for (int round = 0; round < 2; ++round)
        for (const auto &q : queries) {
            SCOPED_TRACE(q.query.toStdString());
            db::Database fresh(localPath);
            db::Recordset a(fresh, q.query, q.params);
            db::Recordset b(warm, q.query, q.params);
            EXPECT_EQ(dump(a), dump(b));
        }

    // A column added by another connection shows at the next open and is written by its type.
    {
        db::Recordset before(warm, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
        EXPECT_FALSE(before.hasField(u"備考"));
        db::Database other(dataPath);
        other.exec(u"ALTER TABLE \"T_予約\" ADD COLUMN \"備考\" TEXT"_s);
    }
    {
        db::Recordset after(warm, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
        ASSERT_TRUE(after.hasField(u"備考"));
        ASSERT_TRUE(after.MoveFirst() && after.Edit() && after.Set(u"備考", 12) && after.Update());
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"備考\" = '12'"_s), 1);
    }

    // A TEMP table of the base table's name shadows it on this connection from then on, for
    // reading and writing, as it does for a statement prepared afresh.
    {
        db::Recordset before(warm, u"Q_LOCAL"_s);
        EXPECT_FALSE(before.hasField(u"影"));
    }
    warm.exec(uR"(CREATE TEMP TABLE "W_作業"("key" INTEGER PRIMARY KEY, "名称" TEXT, "影" TEXT);
                  INSERT INTO temp."W_作業" VALUES (5, '一時', 'x');)"_s);
    {
        db::Recordset shadowed(warm, u"Q_LOCAL"_s);
        EXPECT_EQ(dump(shadowed), (QStringList{u"key|名称|影"_s, u"key=5|名称=一時|影=x"_s}));
        ASSERT_TRUE(shadowed.AddNew() && shadowed.Set(u"名称", u"新"_s) && shadowed.Update());
    }
    warm.exec(u"DROP TABLE temp.\"W_作業\""_s);
    {
        db::Recordset local(warm, u"Q_LOCAL"_s);
        EXPECT_EQ(local.RecordCount(), 0); // the write went to the TEMP table only
        EXPECT_FALSE(local.hasField(u"影"));
    }

    // A base table dropped by another connection fails as it fails a first open.
    {
        db::Database other(localPath);
        other.exec(u"DROP TABLE \"W_作業\""_s);
    }
    db::Database fresh(localPath);
    const QString expected = openError(fresh, u"Q_LOCAL"_s);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(openError(warm, u"Q_LOCAL"_s), expected);
    EXPECT_EQ(openError(warm, u"Q_LOCAL"_s), expected); // and again: nothing stale was kept
}


TEST_F(DbFixture, EmptyingAWorkTableTakesWhatTheQueryShows)
{
    db::Database l(localPath);
    // A stored text may close with a comment inside the statement and more after its ';'.
    db::installCatalog(l,
                       u"local.imp"_s,
                       db::parseCatalog(QString::fromUtf16(queries) +
                                            u"\n-- query: Q_作業\n-- file: local.imp\n"
                                            u"-- updates: W_作業\n"
                                            u"SELECT rowid AS _rowid_, * FROM \"W_作業\" -- all\n;\n"
                                            u"\n-- ---- the next section\n"_s,
                                        u"t"_s));
    l.reloadCatalog();
    l.exec(u"INSERT INTO \"W_作業\"(\"名称\") VALUES ('a'), ('b')"_s);
    db::RowAppender work(l, u"Q_作業"_s, {u"名称"_s});
    work.deleteAll();
    work.add({u"c"_s});
    auto st = l.prepare(u"SELECT group_concat(\"名称\") FROM \"W_作業\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)), "c");
}

TEST_F(DbFixture, EmptyingTakesTheWholeTableOnlyWhereTheQueryShowsIt)
{
    // Three rows; each query's emptying leaves exactly the rows it does not show.
    const struct
    {
        const char *name;
        const char16_t *select;
        const char *left;
    } cases[] = {
        {"the whole table", u"SELECT rowid AS _rowid_, * FROM \"W_作業\"", ""},
        {"the whole table in an order, lower case",
         u"select rowid as _rowid_, *, \"名称\" AS \"別名\" from W_作業 order by \"名称\" desc",
         ""},
        {"a filter", u"SELECT rowid AS _rowid_, * FROM \"W_作業\" WHERE \"名称\" <> 'b'", "b"},
        {"a limit after the order",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" ORDER BY \"名称\" LIMIT 2",
         "c"},
        {"an offset", u"SELECT rowid AS _rowid_, * FROM \"W_作業\" LIMIT -1 OFFSET 1", "a"},
        {"a filter on its own line after a comment",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" -- not b\nWHERE \"名称\" <> 'b'",
         "b"},
        {"a filter with a sub-query",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" WHERE \"key\" IN (SELECT min(\"key\") "
         u"FROM \"W_作業\")",
         "b,c"},
        {"a limit in lower case",
         u"select rowid as _rowid_, * from \"W_作業\" order by \"名称\" limit 1",
         "b,c"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database l(localPath);
        db::installCatalog(l,
                           u"local.imp"_s,
                           db::parseCatalog(QString::fromUtf16(queries) +
                                                u"\n-- query: Q_作業\n-- file: local.imp\n"
                                                u"-- updates: W_作業\n"_s +
                                                QString::fromUtf16(c.select) + u";\n"_s,
                                            u"t"_s));
        l.reloadCatalog();
        l.exec(
            u"DELETE FROM \"W_作業\"; INSERT INTO \"W_作業\"(\"名称\") VALUES ('a'), ('b'), ('c')"_s);
        db::RowAppender work(l, u"Q_作業"_s, {});
        work.deleteAll();
        auto st = l.prepare(u"SELECT group_concat(\"名称\") FROM (SELECT \"名称\" FROM \"W_作業\" "
                            u"ORDER BY 1)"_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        const auto *left = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
        EXPECT_STREQ(left ? left : "", c.left);
    }
}
namespace {

// Every row of a table as SQLite quotes its values (so that 2 and '2' differ), in rowid order.
QStringList quotedRows(db::Database &d, const QString &table)
{
    auto names = d.prepare(u"SELECT name FROM pragma_table_info('"_s + table + u"')"_s);
    QStringList cols;
    while (sqlite3_step(names.get()) == SQLITE_ROW)
        cols << u"quote(\""_s +
                    QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(names.get(), 0))) +
                    u"\")"_s;
    auto st = d.prepare(u"SELECT "_s + cols.join(u" || '|' || "_s) + u" FROM \""_s + table +
                        u"\" ORDER BY rowid"_s);
    QStringList out;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// What a write throws, as "code/message"; empty when it does not throw.
template <class Write>
QString thrown(Write &&write)
{
    try {
        write();
    } catch (const db::Error &e) {
        return QString::number(e.code()) + u'/' + e.message();
    }
    return {};
}

} // namespace

TEST_F(DbFixture, ReadingForwardGivesWhatTheRecordsetHolds)
{
    db::Database l(localPath);
    const struct
    {
        QString query;
        db::Params params;
    } queries[] = {
        {u"Q_GET"_s, {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}}},
        {u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"999999"_s}}}, // empty
        {u"Q_ALL"_s, {}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*%*"_s}}},
    };
    for (int round = 0; round < 2; ++round) // the second round on kept statements and shapes
        for (const auto &q : queries) {
            SCOPED_TRACE(q.query.toStdString());
            db::Recordset rs(l, q.query, q.params);
            db::RowReader rd(l, q.query, q.params);
            const QStringList names = rs.fieldNames();
            std::vector<int> cols;
            for (const QString &n : names) {
                cols.push_back(rd.fieldIndex(n));
                EXPECT_EQ(cols.back(), rs.fieldIndex(n)) << n.toStdString();
            }
            EXPECT_EQ(rd.valueAt(cols.front()), QVariant()); // before the first row
            EXPECT_TRUE(rd.isNullAt(cols.front()));
            EXPECT_EQ(rd.integerAt(cols.front()), 0);
            EXPECT_EQ(rd.textAt(cols.front()), QString());
            int rows = 0;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++rows) {
                ASSERT_TRUE(rd.next());
                for (size_t k = 0; k < cols.size(); ++k) {
                    const QVariant a = rd.valueAt(cols[k]), b = *rs.valueAt(cols[k]);
                    EXPECT_EQ(a.typeId(), b.typeId()) << names[qsizetype(k)].toStdString();
                    EXPECT_EQ(a, b) << names[qsizetype(k)].toStdString();
                    // The typed reads give the same value without a QVariant.
                    EXPECT_EQ(rd.isNullAt(cols[k]), b.isNull());
                    if (b.typeId() == QMetaType::LongLong) {
                        EXPECT_EQ(rd.integerAt(cols[k]), b.toLongLong());
                    }
                    if (b.typeId() == QMetaType::Double) {
                        EXPECT_EQ(rd.realAt(cols[k]), b.toDouble());
                    }
                    if (b.typeId() == QMetaType::QString) {
                        EXPECT_EQ(rd.textAt(cols[k]), b.toString());
                    }
                }
            }
            EXPECT_FALSE(rd.next());
            EXPECT_FALSE(rd.next()); // stays at the end
            EXPECT_EQ(rows, rs.RecordCount());
        }

    // Fields found as the Recordset finds them; the same failures at the open.
    db::RowReader rd(l, u"Q_ALL"_s);
    EXPECT_EQ(rd.fieldIndex(u"人数1"), rd.fieldIndex(u"人数１"));
    EXPECT_GE(rd.fieldIndex(u"施設code"), 0);
    EXPECT_EQ(rd.fieldIndex(u"SISETUcode"), -1);
    for (const auto &[query, params] : std::vector<std::pair<QString, db::Params>>{
             {u"Q_GET"_s, {{u"Sisetu"_s, 0}}},                                // one not set
             {u"Q_GET"_s, {{u"Sisetu"_s, u"x"_s}, {u"Uke"_s, u"1"_s}}},        // not a number
             {u"Q_ALL"_s, {{u"Sisetu"_s, 0}}},                                // not declared
             {u"Q_NONE"_s, {}}}) {                                            // no such query
        SCOPED_TRACE(query.toStdString());
        QString reader;
        try {
            db::RowReader r(l, query, params);
        } catch (const db::Error &e) {
            reader = QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
                     e.message() + u'/' + e.where();
        }
        EXPECT_FALSE(reader.isEmpty());
        EXPECT_EQ(reader, openError(l, query, params));
    }
}

TEST_F(DbFixture, AddingManyRowsStoresWhatRecordsetWritesStore)
{
    // Each case adds its rows once through Recordset steps and once through a RowAppender, from
    // the fixture's rows: the tables must end the same, value types included, or both fail with
    // the same error.
    using Row = std::vector<std::pair<QString, QVariant>>;
    const struct
    {
        const char *name;
        QString query;
        std::vector<Row> rows;
        bool fails;
    } cases[] = {
        {"ConvertedByColumnType",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0},
           {u"受付番号"_s, 3},          // a number into a text column
           {u"行"_s, u" 2 "_s},         // numeric text into an integer column
           {u"人数1"_s, true},          // a flag, found by its half-width name
           {u"氏名"_s, u" 山田 "_s},    // text kept as it is
           {u"料金"_s, u"1.5"_s}},      // an alias of 金額
          {{u"施設CODE"_s, 0},
           {u"受付番号"_s, u"000003"_s},
           {u"行"_s, 3},
           {u"人数１"_s, QVariant()},
           {u"氏名"_s, QVariant()},
           {u"料金"_s, u""_s}},         // empty text into a number column: null
          {{u"施設CODE"_s, 0},
           {u"受付番号"_s, u"000004"_s},
           {u"行"_s, qint64(4)},
           {u"人数1"_s, false},
           {u"氏名"_s, u"川"_s},
           {u"料金"_s, 2.25}}},         // a fraction into a number column
         false},
        {"FieldNamedTwiceTakesTheLast",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"a"_s}, {u"行"_s, 1}, {u"受付番号"_s, u"b"_s}}},
         false},
        {"DefaultsOnly", u"Q_LOCAL"_s, {{}, {}}, false},
        {"NoRows", u"Q_ALL"_s, {}, false},
        {"TextThatIsNoNumber",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"x"_s}, {u"行"_s, u"abc"_s}}},
         true},
        {"ComputedField", u"Q_ALL"_s, {{{u"倍額"_s, 1}}}, true},
        {"NoSuchField", u"Q_ALL"_s, {{{u"備考"_s, 1}}}, true},
        {"UniqueKeyTwice",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"z"_s}, {u"行"_s, 1}},
          {{u"施設CODE"_s, 0}, {u"受付番号"_s, u"z"_s}, {u"行"_s, 1}}},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.query == u"Q_LOCAL"_s ? u"W_作業"_s : u"T_予約"_s;
        QStringList ends[2];
        QString errors[2];
        for (int way = 0; way < 2; ++way) {
            restoreRows();
            db::Database l(localPath);
            l.exec(u"DELETE FROM \"W_作業\"; DELETE FROM sqlite_sequence"_s);
            errors[way] = thrown([&] {
                db::Transaction t(l);
                if (way == 0) {
                    db::Recordset rs(l, c.query);
                    db::steps::deleteAll(rs);
                    for (const Row &row : c.rows) {
                        db::steps::addNew(rs);
                        for (const auto &[f, v] : row)
                            db::steps::set(rs, f, v);
                        db::steps::update(rs);
                    }
                } else {
                    QStringList fields;
                    for (const auto &f : c.rows.empty() ? Row{} : c.rows.front())
                        fields << f.first;
                    db::RowAppender a(l, c.query, fields);
                    a.deleteAll();
                    for (const Row &row : c.rows) {
                        std::vector<QVariant> values;
                        for (const auto &f : row)
                            values.push_back(f.second);
                        a.add(values);
                    }
                }
                t.commit();
            });
            ends[way] = quotedRows(l, table);
        }
        EXPECT_EQ(ends[1], ends[0]);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(!errors[1].isEmpty(), c.fails) << errors[1].toStdString();
    }

    // Deleting takes exactly the rows the query shows, not the others of the table; a query that
    // is not updatable takes no rows.
    {
        restoreRows();
        db::Database l(localPath);
        db::installCatalog(l,
                           u"local.imp"_s,
                           db::parseCatalog(QString::fromUtf16(queries) + uR"(
-- query: Q_一件目
-- file: local.imp
-- updates: T_予約
SELECT rowid AS _rowid_, * FROM "T_予約" WHERE "受付番号" = '000001' -- the first reception
)"_s,
                                            u"t"_s));
        EXPECT_EQ(thrown([&] { db::RowAppender(l, u"Q_LIKE"_s, {}); }).section(u'/', 1),
                  u"the query is not updatable"_s);
        db::RowAppender first(l, u"Q_一件目"_s, {});
        first.deleteAll();
        EXPECT_EQ(rows(), QStringList{u"000002/1/100%_OK/2000"_s});
    }
}

TEST_F(DbFixture, MovingRowsByAQueryCopiesAndDeletesExactlyTheRowsItShows)
{
    {
        db::Database d(dataPath);
        d.exec(uR"(CREATE TABLE "T_予約_save"("施設CODE" INTEGER, "受付番号" TEXT, "行" INTEGER,
                     "人数１" INTEGER, "氏名" TEXT, "金額" INTEGER);
                   INSERT INTO "T_予約" VALUES (1, '000001', 1, 9, '他', 9, 0, 0);)"_s);
    }
    db::Database l(localPath);
    l.link(u"T_予約_save"_s, dataPath);
    db::installCatalog(l,
                       u"local.imp"_s,
                       db::parseCatalog(QString::fromUtf16(queries) + uR"(
-- query: Q_SAVE
-- file: local.imp
-- updates: T_予約_save
SELECT rowid AS _rowid_, * FROM "T_予約_save" WHERE 0;
)"_s,
                                        u"t"_s));
    l.reloadCatalog();
    const QStringList fields{
        u"施設CODE"_s, u"受付番号"_s, u"行"_s, u"人数1"_s, u"氏名"_s, u"金額"_s};
    // Facility 0's reception 000001, its parameters converted by their declarations; the same
    // number of facility 1 and reception 000002 are not shown and stay.
    const db::Params shown{{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}};
    const QStringList before = quotedRows(l, u"T_予約"_s);
    {
        db::Transaction t(l);
        db::RowAppender save(l, u"Q_SAVE"_s, fields);
        EXPECT_EQ(save.addAll(u"Q_GET"_s, shown), 2);
        EXPECT_EQ(db::deleteRows(l, u"Q_GET"_s, shown), 2);
        t.commit();
    }
    // Every value as it was (nulls and types too), in the query's order.
    EXPECT_EQ(quotedRows(l, u"T_予約_save"_s),
              (QStringList{u"0|'000001'|1|2|'山田'|1000"_s, u"0|'000001'|2|NULL|NULL|NULL"_s}));
    EXPECT_EQ(quotedRows(l, u"T_予約"_s), (QStringList{before[2], before[3]}));

    // Failures throw before anything is written: a parameter left out, a field the source does
    // not have, a query that shows no rows of a table.
    db::RowAppender save(l, u"Q_SAVE"_s, fields);
    EXPECT_EQ(thrown([&] {
                  save.addAll(u"Q_GET"_s, {{u"Sisetu"_s, 0}});
              }).section(u'/', 1),
              u"parameter not set: Uke"_s);
    EXPECT_EQ(thrown([&] {
                  save.addAll(u"Q_LIKE"_s, {{u"p"_s, u"%"_s}});
              }).section(u'/', 1),
              u"no such field: 施設CODE"_s);
    EXPECT_EQ(thrown([&] {
                  db::deleteRows(l, u"Q_LIKE"_s, {{u"p"_s, u"%"_s}});
              }).section(u'/', 1),
              u"the query is not updatable"_s);
    EXPECT_EQ(quotedRows(l, u"T_予約_save"_s).size(), 2);
    EXPECT_EQ(quotedRows(l, u"T_予約"_s).size(), 2);
}

TEST_F(DbFixture, RowReaderGivesTheValuesOfARecordsetAndReleasesTheFileAtTheEnd)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString query;
        db::Params params;
    } cases[] = {
        {"every row, a renamed and a computed column, nulls", u"Q_ALL"_s, {}},
        {"parameters bound by their declarations",
         u"Q_GET"_s,
         {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}}},
        {"no row", u"Q_GET"_s, {{u"Sisetu"_s, 9}, {u"Uke"_s, u"000001"_s}}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset rs(l, c.query, c.params);
        QStringList expected = dump(rs);
        const QStringList names = rs.fieldNames();
        db::RowReader reader(l, c.query, c.params);
        QStringList got{names.join(u'|')};
        while (reader.next()) {
            QStringList f;
            for (const QString &n : names) {
                const QVariant v = reader.valueAt(reader.fieldIndex(n));
                f << n + u'=' + (v.isNull() ? u"∅"_s : v.toString());
            }
            got << f.join(u'|');
        }
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(reader.next()); // stays at the end
        EXPECT_FALSE(reader.valueAt(0).isValid());
    }

    // Fields are found as a Recordset finds them: digit and parenthesis width, ASCII case.
    db::RowReader reader(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    EXPECT_FALSE(reader.valueAt(0).isValid()); // no row before the first next()
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.valueAt(reader.fieldIndex(u"人数1")).toInt(), 2);
    EXPECT_EQ(reader.valueAt(reader.fieldIndex(u"サービス料(内)")).toInt(), 50);
    EXPECT_EQ(reader.fieldIndex(u"ない"), -1);
    EXPECT_FALSE(reader.valueAt(-1).isValid());

    // While rows remain the reader holds the shared file's read lock; past the last row another
    // terminal writes at once.
    db::Database other(dataPath);
    sqlite3_busy_timeout(other.handle(), 0);
    auto tryWrite = [&] {
        return sqlite3_exec(
            other.handle(), "UPDATE \"T_予約\" SET \"金額\" = \"金額\"", nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(tryWrite(), SQLITE_BUSY);
    ASSERT_TRUE(reader.next());
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(tryWrite(), SQLITE_OK);
    // Its statement went back to the cache, prepared, for the next reader of the query.
    EXPECT_TRUE(l.cached(l.query(u"Q_GET"_s).sql).reused());

    // The open checks parameters as a Recordset's does.
    auto readerError = [&](const db::Params &params) -> QString {
        try {
            db::RowReader r(l, u"Q_GET"_s, params);
        } catch (const db::Error &e) {
            return QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
                   e.message() + u'/' + e.where();
        }
        return {};
    };
    const db::Params wrong[] = {
        {{u"Sisetu"_s, 0}},
        {{u"Sisetu"_s, u"x"_s}, {u"Uke"_s, u"1"_s}},
        {{u"Sisetu"_s, 0}, {u"Uke"_s, u"1"_s}, {u"Extra"_s, 1}},
    };
    for (const auto &params : wrong) {
        EXPECT_FALSE(readerError(params).isEmpty());
        EXPECT_EQ(readerError(params), openError(l, u"Q_GET"_s, params));
    }
}

TEST_F(DbFixture, RepeatedTextReadsAsTextAtAndSharesARepeatedText)
{
    // Every column of every row reads as textAt reads it (a repeated and a changed text, a null
    // between texts, whole numbers); the second row's reception number, the same bytes as the
    // first's, is the first's text, not a copy.
    db::Database l(localPath);
    db::RowReader reader(l, u"Q_ALL"_s);
    const int columns = 8;
    std::vector<db::RepeatedText> repeated;
    for (int c = 0; c < columns; ++c)
        repeated.emplace_back(c);
    const int uke = reader.fieldIndex(u"受付番号");
    QStringList receptions;
    int rows = 0;
    while (reader.next()) {
        for (int c = 0; c < columns; ++c)
            EXPECT_EQ(repeated[size_t(c)](reader), reader.textAt(c))
                << "row " << rows << " column " << c;
        receptions << repeated[size_t(uke)](reader);
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(receptions, QStringList({u"000001"_s, u"000001"_s, u"000002"_s}));
    EXPECT_TRUE(receptions[1].isSharedWith(receptions[0]));
    EXPECT_FALSE(receptions[2].isSharedWith(receptions[1]));
}

TEST_F(DbFixture, AddedRowsJoinTheResultAndEveryRowKeepsItsValues)
{
    db::Database l(localPath);
    db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int line = 3; line <= 40; ++line) {
        ASSERT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000001"_s));
        EXPECT_TRUE(rs.Set(u"行", line));
        EXPECT_TRUE(rs.Set(u"氏名", u"客%1"_s.arg(line)));
        ASSERT_TRUE(rs.Update());
    }
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Edit());
    EXPECT_TRUE(rs.Set(u"氏名", u"先頭"_s));
    ASSERT_TRUE(rs.Update());
    ASSERT_TRUE(rs.MoveNext());
    ASSERT_TRUE(rs.Delete());

    QStringList seen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        seen << rs.text(u"行") + u'/' + rs.text(u"氏名") + u'/' + rs.text(u"使用中");
    QStringList expected{u"1/先頭/0"_s};
    for (int line = 3; line <= 40; ++line)
        expected << u"%1/客%1/0"_s.arg(line); // the column default read back
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rs.RecordCount(), 39);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 39);
    EXPECT_EQ(count(u"SELECT \"行\" FROM \"T_予約\" WHERE \"氏名\" = '先頭'"_s), 1);
}
