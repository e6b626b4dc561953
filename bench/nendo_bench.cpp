// Annual summary benchmark on the generated inn, its first quarter moved into the archive tables
// so that both files deliver: the aggregation of fiscal year 2026 (April start) by sales
// department and by free item 1, each run as the aggregation dialog runs it (four passes over
// kelvane.imp and kelvane_s.imp, the work table written), against the bare read of the same
// four source queries. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "ReportBuilds.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/NendoBuild.h"

#include <QApplication>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kYear = u"2026"_s;

// Moves the sales lines of January to March 2026 (both views) into the archive tables, as the
// archiving run leaves them.
void archiveFirstQuarter()
{
    db::Database archive(Paths::programPath(u"kelvane_s.imp"_s));
    archive.exec(uR"(BEGIN IMMEDIATE;
INSERT INTO "T_売上データ（通常）_save" SELECT * FROM "T_売上データ（通常）"
  WHERE "売上日" < '2026/04/01';
DELETE FROM "T_売上データ（通常）" WHERE "売上日" < '2026/04/01';
INSERT INTO "T_売上データ（集計）_save" SELECT * FROM "T_売上データ（集計）"
  WHERE "売上日" < '2026/04/01';
DELETE FROM "T_売上データ（集計）" WHERE "売上日" < '2026/04/01';
COMMIT;)"_s);
}

// The aggregation of one kind, as "集計開始" runs it.
void BM_Aggregate(benchmark::State &state, int kind)
{
    state.counters["codes"] = bench::aggregateYear(state, kind, kYear);
}

// The floor of one kind: the sales lines (normal view) of this and last fiscal year, live and
// archived, by each table's sales-date index, each with the code it is summed under (the item's
// department, or free item 1 of the stay's customer) and the figures of its amount. The sums
// are the build's.
const char *const kDepartmentLinesSql = R"(SELECT k."部門CODE", s."売上日", s."金額", s."数量",
  s."泊数" FROM "%1" AS s INDEXED BY "%2"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
WHERE s."売上日" BETWEEN ?1 AND ?2 AND s."削除" = 0)";

const char *const kFreeItem1LinesSql = R"(SELECT c."free1", s."売上日", s."金額", s."数量",
  s."泊数" FROM "%1" AS s INDEXED BY "%2"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = s."施設CODE" AND h."受付番号" = s."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
WHERE s."売上日" BETWEEN ?1 AND ?2 AND s."削除" = 0)";

// The first and last day of a period given as "yymm" months.
QString firstDay(const QString &yymm)
{
    return u"20"_s + yymm.left(2) + u'/' + yymm.mid(2, 2) + u"/01"_s;
}

QString lastDay(const QString &yymm)
{
    return u"20"_s + yymm.left(2) + u'/' + yymm.mid(2, 2) + u"/31"_s;
}

void BM_Floor(benchmark::State &state, bench::FloorDbs &dbs, int kind)
{
    const auto p = NendoBuild::periods(kYear, NendoBuild::startMonth(app::G.Nendo_Kaisi));
    const QString sql = QString::fromUtf8(kind == 1 ? kDepartmentLinesSql : kFreeItem1LinesSql);
    std::vector<bench::Floor> reads;
    for (const bool archive : {false, true}) {
        const QString table = archive ? u"T_売上データ（通常）_save"_s : u"T_売上データ（通常）"_s;
        const QByteArray text = sql.arg(table, u"IX_"_s + table + u"_売上日"_s).toUtf8();
        for (const bool last : {false, true})
            reads.emplace_back(dbs.get(archive ? "kelvane_s.imp" : "kelvane.imp"), text.constData())
                .bind(1, firstDay(last ? p.Sakunen_P1 : p.Honnen_P1))
                .bind(2, lastDay(last ? p.Sakunen_P2 : p.Honnen_P2));
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (bench::Floor &f : reads)
            rows += f.read();
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::GeneratedInn inn;
    const auto &s = inn.stats;
    archiveFirstQuarter();
    std::printf("generated: %d rooms, %d reservations, sales %d lines (normal), %d rows "
                "(summary); January-March moved to the archive\n",
                s.rooms,
                s.headers,
                s.salesLines,
                s.summaryRows);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0;
    app::G.Nendo_Kaisi = u"04/01"_s;

    bench::Pairs pairs;
    for (const auto &[name, kind] : {std::pair{"Departments", 1}, std::pair{"FreeItem1", 2}})
        pairs.add(
            name,
            [kind](benchmark::State &s) { BM_Aggregate(s, kind); },
            [kind](benchmark::State &s, bench::FloorDbs &dbs) { BM_Floor(s, dbs, kind); });
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
}
