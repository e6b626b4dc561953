/*
 * Provides the pieces that the database tests share. FaultyDisk wraps the default SQLite VFS: it
 * copies its entries and swaps in its own open, delete, access and full-pathname, and each file it
 * opens keeps the base VFS's file in the same allocation, just after its own wrapper. Once the
 * fault is armed, writes to matching files fail with a chosen code. DbFixture::SetUp builds the
 * data file (two tables and their rows) and the local file (its own table, links to both data
 * tables and the installed query catalog). Its helpers and the free functions open a fresh
 * connection each time and turn results or errors into strings that are easy to compare.
 */
#pragma once

// The fixture of the database layer's tests: a shared file and a local file that links it, and
// a disk that fails on demand.

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace dbtest {

using namespace Qt::StringLiterals;

// A VFS over the default one that fails every write to a file whose name contains `target` with
// `code` while armed: a disk error or a full disk on demand. Registered as the default while it
// lives, so that connections opened meanwhile (and the files they attach) go through it.
class FaultyDisk
{
public:
    explicit FaultyDisk(QByteArray target)
    {
        // The target and the code are static, so every FaultyDisk shares them, and so do the
        // static callbacks, which cannot reach an instance.
        s_target = std::move(target);
        s_base = sqlite3_vfs_find(nullptr);
        m_vfs = *s_base;
        // SQLite allocates this many bytes for each open file: the File wrapper first, then room
        // for the base VFS's own file, which open reaches as w + 1.
        m_vfs.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        m_vfs.zName = "k2_faulty_disk";
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &open;
        // Captureless lambdas convert to the plain function pointers that sqlite3_vfs needs. Each
        // one passes s_base, not the wrapper, so the base implementation gets its own VFS.
        m_vfs.xDelete = [](sqlite3_vfs *, const char *n, int sync) {
            return s_base->xDelete(s_base, n, sync);
        };
        m_vfs.xAccess = [](sqlite3_vfs *, const char *n, int f, int *out) {
            return s_base->xAccess(s_base, n, f, out);
        };
        m_vfs.xFullPathname = [](sqlite3_vfs *, const char *n, int size, char *out) {
            return s_base->xFullPathname(s_base, n, size, out);
        };
        // Passing 1 makes this the default VFS, so connections opened after this point use it
        // without naming it.
        sqlite3_vfs_register(&m_vfs, 1);
    }

    ~FaultyDisk()
    {
        // Unregistering the default promotes another VFS, so the base is registered again as
        // default to restore the state from before construction.
        s_code = 0;
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_base, 1);
    }

    FaultyDisk(const FaultyDisk &) = delete;
    FaultyDisk &operator=(const FaultyDisk &) = delete;

    // Any nonzero SQLite result code, such as SQLITE_IOERR or SQLITE_FULL, is returned by every
    // matching write until arm(0) or destruction.
    static void arm(int code) { s_code = code; }

private:
    struct File
    {
        // base must be the first member so that the sqlite3_file pointer SQLite passes can be cast
        // to File.
        sqlite3_file base;
        sqlite3_file *real;
        bool target;
    };

    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *w = reinterpret_cast<File *>(f);
        w->real = reinterpret_cast<sqlite3_file *>(w + 1);
        // A null name, as SQLite passes for some temporary files, never matches.
        w->target = name && std::strstr(name, s_target.constData());
        const int rc = s_base->xOpen(s_base, name, w->real, flags, outFlags);
        // If the base open left pMethods null, the wrapper's stays null too, so SQLite calls no
        // close on a file that never opened.
        w->base.pMethods = w->real->pMethods ? &s_methods : nullptr;
        return rc;
    }

    static inline sqlite3_vfs *s_base = nullptr;
    static inline QByteArray s_target;
    static inline std::atomic<int> s_code = 0;
    sqlite3_vfs m_vfs{};

    // Version 1 means SQLite never calls the trailing shared-memory and memory-map entries, which
    // is why they are null.
    static inline const sqlite3_io_methods s_methods = {
        1,
        [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), b, n, o);
        },
        [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            // Only writes fail; reads, syncs, truncation and locking still reach the real file
            // while the fault is armed.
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

    // With :p = '%', Q_LIKE returns every row, those with a null 氏名 included. Otherwise the
    // backslash escape lets a pattern match the literal % and _ in '100%_OK'.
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

    // SetUp and restoreRows share these rows, so a restored table is the same as the first one.
    // The second row leaves 人数１, 氏名, 金額 and サービス料（内） null.
    static constexpr const char16_t *rowsSql =
        uR"(INSERT INTO "T_予約" VALUES (0, '000001', 1, 2, '山田', 1000, 50, 0),
                                        (0, '000001', 2, NULL, NULL, NULL, NULL, 0),
                                        (0, '000002', 1, 1, '100%_OK', 2000, 0, 0);)";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataPath = dir.filePath(u"data.imp"_s);
        localPath = dir.filePath(u"local.imp"_s);
        // The inner scope closes the data file's connection before the local file is created and
        // links to it.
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
        // Only the two data tables are linked; W_作業 stays in the local file.
        l.link(u"T_予約"_s, dataPath);
        l.link(u"T_履歴"_s, dataPath);
        db::installCatalog(
            l, u"local.imp"_s, db::parseCatalog(QString::fromUtf16(queries), u"t"_s));
    }

    // Returns the first column of the first row, or -1 when the statement yields no row. It reads
    // the data file directly, not through the link.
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
                // A null column gives a null QString, which joins as empty: the second row reads
                // "000001/2//".
                f << (t ? QString::fromUtf8(t) : QString());
            }
            out << f.join(u'/');
        }
        return out;
    }

    void restoreRows()
    {
        db::Database d(dataPath);
        // The delete and the insert run in one exec, so the table ends holding exactly rowsSql's
        // three rows.
        d.exec(u"DELETE FROM \"T_予約\";"_s + QString::fromUtf16(rowsSql));
    }
};

// Every row of a result as "field=value|…", nulls as "∅", for comparing two opens.
inline QStringList dump(db::Recordset &rs)
{
    // The first entry holds the field names, so results that differ only in their columns still
    // compare unequal.
    QStringList out{rs.fieldNames().join(u'|')};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const QString &n : rs.fieldNames()) {
            // A value the recordset does not return is shown as ∅, the same as a null.
            const QVariant v = rs.value(n).value_or(QVariant());
            f << n + u'=' + (v.isNull() ? u"∅"_s : v.toString());
        }
        out << f.join(u'|');
    }
    return out;
}

// The error an open throws, as "kind/code/message/where"; empty when it opens.
inline QString openError(db::Database &d, const QString &query, const db::Params &params = {})
{
    try {
        // The recordset is built only for the open to run, and is destroyed at once.
        db::Recordset rs(d, query, params);
    } catch (const db::Error &e) {
        return QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
               e.message() + u'/' + e.where();
    }
    return {};
}

} // namespace dbtest
