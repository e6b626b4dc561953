// Annual summary benchmark on the generated inn, its first quarter moved into the archive tables
// so that both files deliver: the aggregation of fiscal year 2026 (April start) by sales
// department and by free item 1, each run as the aggregation dialog runs it (four passes over
// kelvane.imp and kelvane_s.imp, the work table written), against the bare read of the same
// four source queries. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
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
    app::G.Nendo_Syubetu = kind;
    for (auto _ : state) {
        F_Nendo_Bumon2 run(kYear, 0);
        run.Form_Load();
        run.Form_Activate();
        if (run.failure())
            std::rethrow_exception(run.failure());
    }
    auto st = app::mainDb().prepare(u"SELECT count(*) FROM \"W_年度（部門）\""_s);
    sqlite3_step(st.get());
    state.counters["codes"] = sqlite3_column_int(st.get(), 0);
}

// The bare read of the kind's source query: this and last year on each file.
void BM_Floor(benchmark::State &state, int kind)
{
    const auto p = NendoBuild::periods(kYear, NendoBuild::startMonth(app::G.Nendo_Kaisi));
    db::Database archive(Paths::programPath(u"kelvane_s.imp"_s));
    std::vector<db::StmtPtr> reads;
    for (db::Database *d : {&app::mainDb(), &archive}) {
        for (int last = 0; last < 2; ++last) {
            auto st = d->prepare(d->query(NendoBuild::sourceQuery(kind)).sql);
            bench::bindText(st.get(),
                            sqlite3_bind_parameter_index(st.get(), ":P1"),
                            last ? p.Sakunen_P1 : p.Honnen_P1);
            bench::bindText(st.get(),
                            sqlite3_bind_parameter_index(st.get(), ":P2"),
                            last ? p.Sakunen_P2 : p.Honnen_P2);
            sqlite3_bind_int(st.get(), sqlite3_bind_parameter_index(st.get(), ":pGroup"), 0);
            reads.push_back(std::move(st));
        }
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (auto &st : reads)
            rows += bench::readAll(st.get());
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

    const std::vector<std::pair<std::string, std::string>> pairs{
        {"Aggregate_Departments", "Floor_Departments"}, {"Aggregate_FreeItem1", "Floor_FreeItem1"}};
    for (const auto &[name, kind] : {std::pair{"Departments", 1}, std::pair{"FreeItem1", 2}}) {
        benchmark::RegisterBenchmark((std::string("Aggregate_") + name).c_str(), BM_Aggregate, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Floor_") + name).c_str(), BM_Floor, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, pairs);
    benchmark::Shutdown();
}
