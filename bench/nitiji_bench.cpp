// Daily report benchmarks on the generated inn: the builds of the five daily reports of a busy day
// (sales by reception, invoice detail, business report, sales detail, payment detail), each run
// through the window's own build (source reads, grid rows into a RecordingSink, work-table writes
// and the read-back of what it lists), against the bare read of the source queries it reads.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/GridSink.h"
#include "reports/Rpt_Nitiji.h"

#include <QApplication>
#include <QRadioButton>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString busyDay; // the date with the most sales and payment lines

// The window of one kind on the busy day, set as its opening sets it, without building.
struct Window
{
    F_Prt_Nitiji w;

    explicit Window(int kind)
    {
        app::G.Prt_Syubetu = kind;
        w.Prt_Dymd = busyDay;
        w.Option1[2]->setChecked(true); // the day before check-out, as the window opens
    }
};

// A build of one kind through the window's build function, into a recording grid.
void BM_Build(benchmark::State &state, int kind, void (F_Prt_Nitiji::*build)(reports::GridSink &))
{
    Window win(kind);
    reports::RecordingSink grid;
    for (auto _ : state)
        (win.w.*build)(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// ---- floors: the day's rows and the columns each build consumes, by the date indexes ----------

using bench::kOtherNightsSql;

// The day's summary rows as sold (?1 the day, ?2 the facility), by the sales-date index.
const std::string kDayRows = R"(
FROM "T_売上データ（集計）" AS s INDEXED BY "IX_T_売上データ（集計）_売上日")";
const std::string kOnTheDay = R"(
WHERE s."売上日" = ?1 AND s."集計グループ" = 0 AND s."施設CODE" = ?2 AND s."削除" = 0)";

const std::string kReceptionSql = R"(SELECT s."受付番号", h."氏名", s."売上CODE", k."名称",
  b."部門名称", s."数量", s."泊数", s."単価", s."基本金額", s."消費税（内）", s."サービス料（内）",
  s."消費税（外）", s."サービス料（外）", s."売上日", )" +
                                  kOtherNightsSql + kDayRows + R"(
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = s."施設CODE" AND h."受付番号" = s."受付番号"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE")" +
                                  kOnTheDay + R"(
ORDER BY s."受付番号", s."行番号", s."通番")";

const std::string kBusinessSalesSql = R"(SELECT s."売上CODE", k."部門CODE", b."部門名称",
  k."項目区分CODE", c."項目区分名称", k."名称", s."数量", s."泊数", s."基本金額", s."消費税（内）",
  s."サービス料（内）", s."消費税（外）", s."サービス料（外）", )" +
                                      kOtherNightsSql + kDayRows + R"(
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "M_項目区分" AS c ON c."項目区分CODE" = k."項目区分CODE")" +
                                      kOnTheDay;

// The day's payment lines by the payment-date index.
const std::string kBusinessPaymentsSql = R"(SELECT p."入金CODE", n."入金部門CODE",
  d."入金部門名称", n."入金名称", p."数量", p."単価"
FROM "T_請求明細データ（入金）" AS p INDEXED BY "IX_T_請求明細データ（入金）_入金日"
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS d ON d."入金部門CODE" = n."入金部門CODE"
WHERE p."入金日" = ?1 AND p."施設CODE" = ?2 AND p."削除" = 0)";

// The stays whose day before check-out is the day, by the index on that expression, with their
// sales lines (normal view) or payment lines by the reception's key.
const std::string kStayColumns = R"(SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン",
  h."泊数", h."人数１", h."人数２", h."人数３", h."人数４", )";
const std::string kStaysBeforeOut = R"(
FROM "T_ヘッダ" AS h INDEXED BY "IX_T_ヘッダ_アウト前日_日次")";
const std::string kBeforeOutIsDay = R"(
WHERE replace(date(replace(h."チェックイン", '/', '-'), (coalesce(h."泊数", 0) - 1) || ' days'),
              '-', '/') = ?1
  AND h."施設CODE" = ?2 AND h."削除" = 0)";

const std::string kInvoiceSalesSql = kStayColumns + R"(s."売上CODE", k."名称", s."数量", s."泊数",
  s."基本金額", s."消費税（内）", s."サービス料（内）", s."消費税（外）", s."サービス料（外）")" +
                                     kStaysBeforeOut + R"(
CROSS JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号" AND s."削除" = 0
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE")" +
                                     kBeforeOutIsDay + R"(
ORDER BY h."受付番号", s."行番号")";

const std::string kInvoicePaymentsSql =
    kStayColumns + R"(p."入金CODE", n."入金名称", p."数量", p."単価")" + kStaysBeforeOut + R"(
CROSS JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE")" +
    kBeforeOutIsDay + R"(
ORDER BY h."受付番号", p."行番号")";

// The floor of one build: its statements on the print file's connection, each bound to the busy
// day (?1) and the facility (?2).
void BM_Floor(benchmark::State &state,
              bench::FloorDbs &dbs,
              const std::vector<const std::string *> &sqls)
{
    std::vector<bench::Floor> floors;
    for (const std::string *sql : sqls)
        floors.emplace_back(dbs.get("kelvane_p.imp"), sql->c_str())
            .bind(1, busyDay)
            .bind(2, app::G.Jisisetu_Code);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (bench::Floor &f : floors)
            rows += f.read();
    }
    state.counters["rows"] = rows;
}

// The date of 2026 with the most sales lines as sold and payment lines together.
QString busiestSalesDay()
{
    return bench::busyDay(uR"(SELECT s."売上日", count(*) + (SELECT count(*)
  FROM "T_請求明細データ（入金）" AS p WHERE p."入金日" = s."売上日" AND p."削除" = 0) AS n
FROM "T_売上データ（集計）" AS s
WHERE s."集計グループ" = 0 AND s."削除" = 0 AND s."売上日" BETWEEN '2026/01/01' AND '2026/12/31'
GROUP BY s."売上日" ORDER BY n DESC, s."売上日" LIMIT 1)"_s,
                          "sales rows and payment lines");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::GeneratedInn inn;
    bench::openForReports(inn);
    busyDay = busiestSalesDay();

    struct Kind
    {
        std::string name;
        int kind;
        void (F_Prt_Nitiji::*build)(reports::GridSink &);
        std::vector<const std::string *> floor;
    };

    const std::vector<Kind> kinds{
        {"SalesByReception", 0, &F_Prt_Nitiji::Uketuke_Ichiran_Build, {&kReceptionSql}},
        {"InvoiceDetail",
         1,
         &F_Prt_Nitiji::Seikyu_Meisai_Build,
         {&kInvoiceSalesSql, &kInvoicePaymentsSql}},
        {"BusinessReport",
         2,
         &F_Prt_Nitiji::Eigyo_Hokoku_Build,
         {&kBusinessSalesSql, &kBusinessPaymentsSql}},
        {"SalesDetail", 3, &F_Prt_Nitiji::Eigyo_Hokoku_Build, {&kBusinessSalesSql}},
        {"PaymentDetail", 4, &F_Prt_Nitiji::Eigyo_Hokoku_Build, {&kBusinessPaymentsSql}},
    };
    bench::Pairs pairs;
    for (const Kind &k : kinds)
        pairs.add(
            k.name,
            [k](benchmark::State &s) { BM_Build(s, k.kind, k.build); },
            [k](benchmark::State &s, bench::FloorDbs &dbs) { BM_Floor(s, dbs, k.floor); });
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
