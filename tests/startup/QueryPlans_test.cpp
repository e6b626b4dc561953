// Every stored query of every file reads the stay tables (headers, room-nights, the three sales
// views, payment lines, invoices and their print lines, detail lines, the operation history, the
// day memos, and their archive copies) by the index that bounds the rows it returns: a
// day, a month, a period, a reception. Without statistics SQLite takes a match on the facility
// code alone for a near-unique key and would walk every stay of the facility through the
// (施設CODE, ...) keys; a query that also names a reception, a day or a month keeps the facility
// off the index choice ("+" before 施設CODE) so that the bounding index is taken.
//
// The plans are taken on an inn filled through the program's own writers (headers, room-nights,
// sales lines through the sales store, payment lines) over two years, the first year archived by
// the archiving run, each query on the connection that holds it.

#include "data/SalesFixture.h"
#include "housekeeping/KakoSeiri.h"
#include "install/Install.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Listed
{
    const char16_t *file;
    const char16_t *query;
    const char *why;
};

// Queries that may step a stay table from end to end, and why.
const Listed kExempt[] = {
    {u"kelvane.imp", u"Q_ヘッダ", "WHERE 0: opened to add headers, reads no row"},
    {u"kelvane.imp", u"Q_部屋予約", "WHERE 0: opened to add room-nights, reads no row"},
    {u"kelvane.imp", u"Q_請求明細データ（入金）", "WHERE 0: opened to add payment lines"},
    {u"kelvane.imp", u"Q_売上データ（通常）", "WHERE 0: the sales store appends"},
    {u"kelvane.imp", u"Q_売上データ（集計）", "WHERE 0: the sales store appends"},
    {u"kelvane.imp", u"Q_売上データ（請求）", "WHERE 0: the sales store appends"},
    {u"kelvane.imp", u"Q_請求書", "WHERE 0: opened to add invoice records"},
    {u"kelvane.imp", u"Q_操作履歴", "WHERE 0: opened to add history lines"},
    {u"kelvane.imp", u"Q_メモ", "WHERE 0: opened to add a memo"},
    {u"kelvane_s.imp",
     u"Q_ヘッダ",
     "every header of every facility: kept in the catalog, the archiving run no longer opens it"},
    {u"kelvane_s.imp", u"Q_部屋予約_Save", "WHERE 0: the archive move appends, reads no row"},
    {u"kelvane_s.imp", u"Q_売上データ（通常）_Save", "WHERE 0: appends only"},
    {u"kelvane_s.imp", u"Q_売上データ（集計）_Save", "WHERE 0: appends only"},
    {u"kelvane_s.imp", u"Q_売上データ（請求）_Save", "WHERE 0: appends only"},
    {u"kelvane_s.imp", u"Q_請求明細データ（入金）_Save", "WHERE 0: appends only"},
    {u"kelvane_s.imp", u"Q_請求書_Save", "WHERE 0: appends only"},
    // The archive extracts are bounded by a range of reception numbers that spans the stays the
    // run archives. Headers have no key on the reception number alone; with one, SQLite carries
    // the range over to the stay table's key and searches the whole range once per header.
    {u"kelvane_s.imp",
     u"Q_抽出・請求書入金",
     "the archived range: one walk of the key in order, each row read once"},
    {u"kelvane_s.imp", u"Q_抽出・売上データ（通常）", "the archived range, one walk in key order"},
    {u"kelvane_s.imp", u"Q_抽出・売上データ（集計）", "the archived range, one walk in key order"},
    {u"kelvane_s.imp", u"Q_抽出・売上データ（請求）", "the archived range, one walk in key order"},
    {u"kelvane_s.imp", u"Q_抽出・請求書", "the archived range, one walk in key order"},
    {u"kelvane_s.imp",
     u"Q_抽出・予約",
     "the archived range of headers, grouped by reception number: one walk of the headers"},
};

const QStringList kStayTables{u"T_ヘッダ"_s,
                              u"T_部屋予約"_s,
                              u"T_売上データ（通常）"_s,
                              u"T_売上データ（集計）"_s,
                              u"T_売上データ（請求）"_s,
                              u"T_請求明細データ（入金）"_s,
                              u"T_請求書"_s,
                              u"T_請求書（印字明細）"_s,
                              u"T_明細データ"_s,
                              u"T_操作履歴"_s,
                              u"T_メモ"_s};

bool isStayTable(const QString &table)
{
    return kStayTables.contains(table) ||
           (table.endsWith(u"_save"_s) && kStayTables.contains(table.chopped(5)));
}

template <std::size_t N> const Listed *find(const Listed (&list)[N], const db::CatalogEntry &q)
{
    for (const Listed &l : list)
        if (q.file == QString::fromUtf16(l.file) && q.name == QString::fromUtf16(l.query))
            return &l;
    return nullptr;
}

// The lines of a query's plan.
QStringList planOf(db::Database &d, const QString &sql)
{
    auto st = d.prepare(u"EXPLAIN QUERY PLAN "_s + sql);
    QStringList lines;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        lines << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 3)));
    return lines;
}

// Index name -> table, over every schema of the connection.
std::map<QString, QString> indexTables(db::Database &d)
{
    std::map<QString, QString> out;
    QStringList schemas;
    {
        auto st = d.prepare(u"PRAGMA database_list"_s);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            schemas << QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
    }
    for (const QString &s : schemas) {
        auto st = d.prepare(u"SELECT name, tbl_name FROM \""_s + s +
                            u"\".sqlite_master WHERE type = 'index'"_s);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            out[QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)))] =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
    }
    return out;
}

// The plan lines that step a stay table from end to end: a scan (in index order or not), an
// automatic index (built by a scan), or a search bounded by the facility code alone.
QStringList
walks(const QString &sql, const QStringList &plan, const std::map<QString, QString> &indexes)
{
    // Names the query gives its tables: "T" AS a, or the bare "T".
    std::map<QString, QString> alias;
    static const QRegularExpression named(u"\"([^\"]+)\"(?:\\s+AS\\s+(\\w+))?"_s);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        alias.emplace(m.captured(2).isEmpty() ? m.captured(1) : m.captured(2), m.captured(1));
    }
    static const QRegularExpression step(
        u"^(SCAN|SEARCH) (\\S+)(?: USING (AUTOMATIC )?(?:PARTIAL )?(?:COVERING )?INDEX (\\S+))?(.*)$"_s);
    static const QRegularExpression subquery(u"^(?:MATERIALIZE|CO-ROUTINE) (\\S+)"_s);
    std::set<QString> subqueries;
    QStringList out;
    for (const QString &line : plan) {
        if (const auto m = subquery.match(line); m.hasMatch()) {
            subqueries.insert(m.captured(1));
            continue;
        }
        const auto m = step.match(line);
        if (!m.hasMatch())
            continue;
        QString table;
        if (const auto ix = indexes.find(m.captured(4)); ix != indexes.end())
            table = ix->second;
        else if (!subqueries.count(m.captured(2)))
            if (const auto a = alias.find(m.captured(2)); a != alias.end())
                table = a->second;
        if (!isStayTable(table))
            continue;
        const bool scan = m.captured(1) == u"SCAN"_s;
        const bool automatic = !m.captured(3).isEmpty();
        // A search of the inner table of a LEFT JOIN carries the join after its terms.
        QString terms = m.captured(5).trimmed();
        if (terms.endsWith(u" LEFT-JOIN"_s))
            terms.chop(10);
        const bool facilityOnly = terms == u"(施設CODE=?)"_s;
        if (scan || automatic || facilityOnly)
            out << line;
    }
    return out;
}

struct QueryPlans : SalesFixture
{
    std::unique_ptr<db::Database> saveDb;
    std::unique_ptr<db::Database> pcDb;
    std::map<QString, db::Database *> files;

    void SetUp() override
    {
        SalesFixture::SetUp();
        saveDb = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_s.imp"_s));
        pcDb = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_pc.imp"_s));
        files = {{u"kelvane.imp"_s, mainDb.get()},
                 {u"kelvane_p.imp"_s, printDb.get()},
                 {u"kelvane_s.imp"_s, saveDb.get()},
                 {u"kelvane_pc.imp"_s, pcDb.get()}};

        // Two rooms, a stay every two months in each from 2025/01/01 to 2026/12/31, each with
        // a lodging line, a drink and a payment. The plans do not depend on the number of rows
        // (no statistics are gathered), only on the schema and the query.
        int uke = 0;
        for (QDate day(2025, 1, 1); day.year() <= 2026; day = day.addMonths(2))
            for (qint32 room = 101; room <= 102; ++room) {
                const QString number = u"%1"_s.arg(++uke, 6, 10, QChar(u'0'));
                const QString checkIn = txt::ymd(day);
                stay(number,
                     checkIn,
                     2,
                     room,
                     {line(1, 1, 16500, 2, 2, checkIn), line(2, 21, 700, 1, 1, checkIn)});
                Nyukin_Rec pay;
                pay.受付番号 = number;
                pay.行番号 = 1;
                pay.入金CODE = 1;
                pay.数量 = 1;
                pay.単価 = 34400;
                pay.入金日 = txt::ymd(day.addDays(2));
                Master::Nyukin_Meisai_Put(pay);
            }
        // The archiving run moves the stays of 2025.
        ASSERT_EQ(KakoSeiri::Header_Select(*saveDb, u"2026/01/01"_s, QString(), {}), 12);
        const auto range = KakoSeiri::Range_Get(*saveDb);
        ASSERT_TRUE(range);
        for (const auto &m : KakoSeiri::moves())
            KakoSeiri::Move_Run(*saveDb, m, *range, {});
        EXPECT_EQ(rowsOf(*saveDb, u"SELECT count(*) FROM \"T_部屋予約_save\""_s),
                  QStringList{u"24"_s});
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_部屋予約\""_s), 24);
    }

    void TearDown() override
    {
        files.clear();
        pcDb.reset();
        saveDb.reset();
        SalesFixture::TearDown();
    }

    // Every stored query of every source.
    static std::vector<db::CatalogEntry> queries()
    {
        std::vector<db::CatalogEntry> out;
        const db::Fragments fragments = install::queryFragments();
        for (const QString &src : install::querySources()) {
            auto part = db::parseCatalog(install::sqlText(src), src, fragments);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
};

TEST_F(QueryPlans, EveryStoredQueryReadsAStayTableByItsBound)
{
    std::map<QString, std::map<QString, QString>> indexes;
    for (auto &[name, d] : files)
        indexes[name] = indexTables(*d);

    const auto all = queries();
    ASSERT_GT(all.size(), 300u);
    std::set<const Listed *> seen;
    for (const auto &q : all) {
        ASSERT_TRUE(files.count(q.file)) << qPrintable(q.name + u" in "_s + q.file);
        const QStringList plan = planOf(*files[q.file], q.sql);
        const QStringList bad = walks(q.sql, plan, indexes[q.file]);
        const Listed *exempt = find(kExempt, q);
        if (exempt)
            seen.insert(exempt);
        if (exempt)
            continue;
        EXPECT_TRUE(bad.isEmpty())
            << qPrintable(q.name + u" ("_s + q.file + u", "_s + q.origin +
                          u") walks a stay table:\n  "_s + plan.join(u"\n  "_s));
    }
    // Every listed query still exists.
    for (const Listed &l : kExempt)
        EXPECT_TRUE(seen.count(&l))
            << "no stored query " << qPrintable(QString::fromUtf16(l.query));
}

// The check itself, on an empty inn (the plans do not depend on the rows): the plans SQLite gives
// the same day's query with and without the "+" that keeps it off the facility key, and a scan.
using QueryPlanCheck = DataFixture;

TEST_F(QueryPlanCheck, AFacilityWalkIsCaught)
{
    db::Database &p = *printDb;
    const auto ix = indexTables(p);
    const QString walk = uR"(SELECT "受付番号" FROM "T_売上データ（集計）" AS s
WHERE s."施設CODE" = :Sisetu AND s."売上日" = :Dymd ORDER BY s."受付番号", s."行番号")"_s;
    EXPECT_EQ(walks(walk, planOf(p, walk), ix).size(), 1);
    QString bounded = walk;
    bounded.replace(u"WHERE s."_s, u"WHERE +s."_s);
    EXPECT_EQ(walks(bounded, planOf(p, bounded), ix), QStringList());
    const QString scan = uR"(SELECT count(*) FROM "T_請求明細データ（入金）" WHERE "数量" = 2)"_s;
    EXPECT_EQ(walks(scan, planOf(p, scan), ix).size(), 1);
    // The same walk as the inner table of a LEFT JOIN: each header's sales rows looked for by
    // the facility code alone.
    const QString joined = uR"(SELECT h."受付番号", s."売上日" FROM "T_ヘッダ" AS h
LEFT JOIN "T_売上データ（集計）" AS s
  ON s."施設CODE" = :Sisetu AND substr(s."売上日", 1, 7) = substr(h."チェックイン", 1, 7)
WHERE h."施設CODE" = :Sisetu AND h."受付番号" = :Uke)"_s;
    EXPECT_EQ(walks(joined, planOf(p, joined), ix).size(), 1)
        << qPrintable(planOf(p, joined).join(u'\n'));
}

} // namespace
