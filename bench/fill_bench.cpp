// Report-fill benchmarks: 1,000 rows written into the work table W_Prt of a terminal's
// kelvane.imp, the shared rows they come from read in between (the sample inn's room list, read
// once per 20-odd rows written, as a report reads one group after another), and the registration
// of a second terminal issued while such a fill runs, against the same registration alone.
// Then the reports themselves: on the generated inn, a registration of one terminal while another
// process, a second terminal, runs one report's build over and over, against the registration
// alone. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "BenchUi.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Paths.h"
#include "data/Keys.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "reports/Build.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei2.h"
#include "reports/GridSink.h"
#include "reports/NendoBuild.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 1000;
constexpr int kStartedAfter = 100; // rows written before the fill counts as running

// The sample inn in a data folder with two terminal folders linked to it: the first has the
// program's connections open (it runs the fills), the second registers.
struct DataSet
{
    QTemporaryDir dir;
    QString second;

    DataSet()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString data = dir.filePath(u"data"_s);
        const QString first = dir.filePath(u"terminal1"_s);
        second = dir.filePath(u"terminal2"_s);
        install::makeData(data, true);
        install::makeTerminal(first, true);
        install::makeTerminal(second, true);
        Paths::setProgramFolder(second);
        install::connectTerminal(second, data, 2);
        Paths::setProgramFolder(first);
        install::connectTerminal(first, data, 1);
        app::resetGlobals();
        app::openConnections();
    }

    ~DataSet() { app::closeConnections(); }
};

DataSet *g_data = nullptr;

// How a fill's writes are scoped.
enum class Scope {
    Work,       // db::WorkTransaction: one transaction over the local file only
    Write,      // db::Transaction on the program's connection: locks the shared file too
    Autocommit, // no transaction: every row commits alone
};

// One fill through the program's main connection, as a report run does it: empty the work
// table, then read a group of shared rows and write a work row for each, until 1,000 are written.
// `started` is called once the first rows are written.
void fill(Scope scope, const std::function<void()> &started = {})
{
    db::Database &main = *app::DB.Db_Main;
    std::unique_ptr<db::WorkTransaction> work;
    std::unique_ptr<db::Transaction> write;
    db::Database *out = &main;
    if (scope == Scope::Work) {
        work = std::make_unique<db::WorkTransaction>(main);
        out = &work->db();
    } else if (scope == Scope::Write) {
        write = std::make_unique<db::Transaction>(main);
    }
    out->exec(u"DELETE FROM \"W_Prt\""_s);
    db::Recordset rs(*out, u"QW_Prt"_s);
    int written = 0;
    for (int group = 1; written < kRows; ++group) {
        db::Recordset rooms(main, u"Q_部屋マスタ_ALLLIST"_s, {Keys::heyaSisetu(0)});
        for (rooms.MoveFirst(); !rooms.Eof() && written < kRows; rooms.MoveNext()) {
            const bool ok = rs.AddNew() && rs.Set(u"code1", group) &&
                            rs.Set(u"code2", rooms.number(u"部屋CODE")) &&
                            rs.Set(u"name2", rooms.text(u"略称")) && rs.Set(u"数量", 1) &&
                            rs.Set(u"金額", 10000 + written) && rs.Update();
            if (!ok)
                throw std::runtime_error(rs.lastError().toStdString());
            if (++written == kStartedAfter && started)
                started();
        }
    }
    rs.Close();
    if (work)
        work->commit();
    if (write)
        write->commit();
}

// A reservation's registration on the second terminal: its header, three room-nights and five
// history lines in one write transaction, as the reservation window registers them.
void registration(db::Database &t2, int n)
{
    const QString uke = u"9"_s + QString::number(n).rightJustified(5, u'0');
    const QString day = u"2099/"_s + QString::number(n).rightJustified(5, u'0');
    db::Transaction tx(t2);
    t2.exec(
        u"INSERT INTO \"T_ヘッダ\"(\"施設CODE\", \"受付番号\", \"ステータス\", \"泊数\", \"氏名\") "
        u"VALUES (0, '"_s +
        uke + u"', 1, 3, 'bench')"_s);
    for (int room = 0; room < 3; ++room)
        t2.exec(u"INSERT INTO \"T_部屋予約\"(\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
                u"\"ステータス\") VALUES (0, "_s +
                QString::number(901 + room) + u", '"_s + day + u"', '"_s + uke + u"', 1)"_s);
    for (int line = 0; line < 5; ++line)
        t2.exec(u"INSERT INTO \"T_操作履歴\"(\"施設CODE\", \"受付番号\", \"担当CODE\", \"日時\", "
                u"\"履歴\") VALUES (0, '"_s +
                uke + u"', '01', '2099/01/01 10:00:00', 'bench')"_s);
    tx.commit();
}

std::atomic<int> g_registrations{0};

void BM_Fill(benchmark::State &state, Scope scope)
{
    for (auto _ : state)
        fill(scope);
    state.counters["rows"] = kRows;
}

// The registration alone: nothing else runs.
void BM_Registration_Alone(benchmark::State &state)
{
    db::Database t2(QDir(g_data->second).filePath(u"kelvane.imp"_s));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        registration(t2, ++g_registrations);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

// The same registration, issued once the first terminal's fill is running (its first 100 rows
// written); the fill runs on another thread with its own connections, as on another PC.
void BM_Registration_BesideFill(benchmark::State &state, Scope scope)
{
    db::Database t2(QDir(g_data->second).filePath(u"kelvane.imp"_s));
    for (auto _ : state) {
        std::atomic<bool> running{false};
        std::thread filler([&] { fill(scope, [&] { running = true; }); });
        while (!running)
            std::this_thread::yield();
        const auto t0 = std::chrono::steady_clock::now();
        registration(t2, ++g_registrations);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        filler.join();
    }
}

// Each registration against the registration alone.
void printRatios(const bench::TimesReporter &times)
{
    std::string alone;
    for (const auto &name : times.order())
        if (name.rfind("Registration_Alone", 0) == 0)
            alone = name;
    if (alone.empty())
        return;
    std::printf("\n%-60s %12s %9s\n", "registration", "time (ms)", "ratio");
    for (const auto &name : times.order())
        if (name.rfind("Registration_", 0) == 0)
            std::printf("%-60s %12.3f %8.1fx\n",
                        name.c_str(),
                        times.ms(name),
                        times.ms(name) / times.ms(alone));
}

// ---- a registration beside another terminal's report build ----------------------------------

// The day, month and year the reports show: the last day of June 2026 on the generated inn.
const QString kDay = u"2026/06/30"_s;

// Registrations at random moments of the other terminal's builds: each waits 0-kGapMs first
// (outside the timing).
constexpr int kGapMs = 40;
constexpr int kReportRegistrations = 100;

// One report's build as the second terminal runs it, through its window's own build into a
// recording grid; `make` sets the window up once and returns one build.
struct ReportFill
{
    const char *name;
    std::function<std::function<void()>(std::vector<std::shared_ptr<void>> &keep,
                                        reports::RecordingSink &grid)>
        make;
};

template <class W> W &keepWindow(std::vector<std::shared_ptr<void>> &keep, std::shared_ptr<W> w)
{
    keep.push_back(w);
    return *w;
}

// The annual summary by department as "集計開始" runs it; `check` is its "分散集計" box.
void annualSummary(int check)
{
    F_Nendo_Bumon2 run(u"2026"_s, check);
    run.Form_Load();
    run.Form_Activate();
    if (run.failure())
        std::rethrow_exception(run.failure());
}

// What any fill of the split annual summary must hold the shared file's read lock for: one
// read scope stepping the summary view's group 1 rows of this and last fiscal year by their
// date index, every column read once, in bare SQLite; `probe` adds the look-up per row of the
// line's rows on other dates that the figures need (without it the amounts are not the
// report's). Nothing is built or written.
std::function<void()> splitRowsRead(bool probe)
{
    const auto p = NendoBuild::periods(u"2026"_s, NendoBuild::startMonth(app::G.Nendo_Kaisi));
    const std::string sql =
        std::string(R"(SELECT s."施設CODE", s."受付番号", s."行番号", s."売上CODE", s."売上日",
  s."数量", s."泊数", s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
  s."サービス料（外）")") +
        (probe ? ", " + bench::kOtherNightsSql : std::string()) +
        R"( FROM "T_売上データ（集計）" AS s INDEXED BY "IX_T_売上データ（集計）_売上日"
WHERE s."売上日" BETWEEN ?1 AND ?2 AND s."集計グループ" = 1 AND s."削除" = 0)";
    // A "yymm" month's first or last day as the sales dates are written.
    auto day = [](const QString &yymm, const QString &dd) -> QString {
        return u"20"_s + yymm.left(2) + u'/' + yymm.mid(2, 2) + u'/' + dd;
    };
    auto reads = std::make_shared<std::vector<bench::Floor>>();
    for (const bool last : {false, true})
        reads->emplace_back(app::mainDb(), sql.c_str())
            .bind(1, day(last ? p.Sakunen_P1 : p.Honnen_P1, u"01"_s))
            .bind(2, day(last ? p.Sakunen_P2 : p.Honnen_P2, u"31"_s));
    return [reads] {
        reports::SourceRead read{&app::mainDb()};
        for (bench::Floor &f : *reads)
            f.read();
    };
}

// What any fill of the year's reservation list must hold the shared file's read lock for: one
// read scope stepping, in bare SQLite, the year's room-nights of the facility by their date key,
// the headers of their stays and those stays' sales lines, every column the list reads once.
std::function<void()> reservationRowsRead()
{
    const char *const sql[] = {
        R"(SELECT r."受付番号", r."部屋CODE", r."日付", r."全体泊数", r."何泊目", r."人数１",
  r."人数２", r."人数３", r."人数４", r."備考１", r."備考２", r."ステータス"
FROM "T_部屋予約" AS r WHERE r."施設CODE" = 0 AND r."削除" = 0 AND r."日付" BETWEEN ?1 AND ?2)",
        R"(SELECT h."受付番号", h."氏名", h."チェックイン", h."泊数", h."電話番号", h."会社"
FROM "T_ヘッダ" AS h WHERE h."施設CODE" = 0 AND h."削除" = 0 AND h."区分" = 0
  AND h."チェックイン" <= ?2 AND h."受付番号" IN (SELECT r."受付番号" FROM "T_部屋予約" AS r
    WHERE r."施設CODE" = 0 AND r."削除" = 0 AND r."日付" BETWEEN ?1 AND ?2))",
        R"(SELECT s."受付番号", s."基本金額", s."サービス料（内）", s."サービス料（外）",
  s."消費税（内）", s."消費税（外）", s."数量" * s."泊数"
FROM "T_売上データ（通常）" AS s WHERE s."施設CODE" = 0 AND s."削除" = 0
  AND s."受付番号" IN (SELECT r."受付番号" FROM "T_部屋予約" AS r
    WHERE r."施設CODE" = 0 AND r."削除" = 0 AND r."日付" BETWEEN ?1 AND ?2)
ORDER BY s."受付番号", s."行番号", s.rowid)"};
    auto reads = std::make_shared<std::vector<bench::Floor>>();
    for (const char *q : sql)
        reads->emplace_back(app::mainDb(), q).bind(1, u"2026/01/01"_s).bind(2, u"2026/12/31"_s);
    return [reads] {
        reports::SourceRead read{&app::mainDb()};
        for (bench::Floor &f : *reads)
            f.read();
    };
}

// A day report of F_Prt_Nitiji of `kind` on the report day, through its window's `build`.
auto nitijiFill(int kind, void (F_Prt_Nitiji::*build)(reports::GridSink &))
{
    return [kind, build](auto &keep, auto &grid) -> std::function<void()> {
        app::G.Prt_Syubetu = kind;
        auto &w = keepWindow(keep, std::make_shared<F_Prt_Nitiji>());
        w.Prt_Dymd = kDay;
        w.Option1[2]->setChecked(true);
        return [&w, &grid, build] {
            (w.*build)(grid);
        };
    };
}

// A day ledger of the report day's month (`kind` 1 sales, 0 payments), as F_Getuji_NIkkei
// refreshes it.
auto nikkeiFill(int kind)
{
    return [kind](auto &keep, auto &) -> std::function<void()> {
        app::G.Hyoji_Hiduke = kDay;
        auto &w = keepWindow(keep, std::make_shared<F_Getuji_NIkkei>(kind));
        w.Form_Load();
        w.setReportMonth(kDay);
        return [&w] {
            w.Prt_Refresh();
        };
    };
}

// A front-desk list of F_Prt_Seisan of `kind` on the report day (the day's own check-outs),
// through its window's `build`.
auto seisanFill(int kind, void (F_Prt_Seisan::*build)(reports::GridSink &))
{
    return [kind, build](auto &keep, auto &grid) -> std::function<void()> {
        app::G.Prt_Syubetu = kind;
        auto &w = keepWindow(keep, std::make_shared<F_Prt_Seisan>());
        w.Prt_Title = u"bench"_s;
        w.Prt_Dymd = kDay;
        w.Option2->setChecked(true);
        return [&w, &grid, build] {
            (w.*build)(grid);
        };
    };
}

// The annual summary of `kind` (0 sales items, 1 departments, 2-7 free items 1-6) as "集計開始"
// runs it, with "分散集計" `check`.
auto annualFill(int kind, int check)
{
    return [kind, check](auto &, auto &) -> std::function<void()> {
        app::G.Nendo_Syubetu = kind;
        return [check] {
            annualSummary(check);
        };
    };
}

const std::vector<ReportFill> &reportFills()
{
    static const std::vector<ReportFill> fills{
        {"BusinessReport",
         [](auto &keep, auto &grid) -> std::function<void()> {
             app::G.Prt_Syubetu = 2;
             auto &w = keepWindow(keep, std::make_shared<F_Prt_Nitiji>());
             w.Prt_Dymd = kDay;
             w.Option1[2]->setChecked(true);
             return [&w, &grid] {
                 w.Eigyo_Hokoku_Build(grid);
             };
         }},
        {"Settlement",
         [](auto &keep, auto &grid) -> std::function<void()> {
             app::G.Prt_Syubetu = 4;
             auto &w = keepWindow(keep, std::make_shared<F_Prt_Seisan>());
             w.Prt_Title = u"bench"_s;
             w.Prt_Dymd = kDay;
             w.Option2->setChecked(true);
             w.NyukinBumon_Name_Set();
             return [&w, &grid] {
                 w.Seisan_Meisai_Build(grid);
             };
         }},
        {"FreeItems",
         [](auto &keep, auto &) -> std::function<void()> {
             auto &g = app::G;
             g.Hyoji_Hiduke = kDay;
             g.Dlg_Value[1] = 1;
             g.Dlg_Value[2] = 2;
             g.Dlg_Value[3] = 3;
             g.Dlg_Value[4] = 2; // three levels
             auto &w = keepWindow(keep, std::make_shared<F_Prt_Syukei2>());
             w.Form_Load();
             return [&w] {
                 w.Jiyu_Start();
             };
         }},
        {"MonthlyFreeItems",
         [](auto &keep, auto &grid) -> std::function<void()> {
             app::G.Prt_Syubetu = 10;
             app::G.Hyoji_Hiduke = kDay;
             auto &w = keepWindow(keep, std::make_shared<F_Getuji1>());
             w.Form_Load();
             w.Check1->setChecked(true);
             return [&w, &grid] {
                 grid.clear();
                 w.Syukei_Build(grid);
             };
         }},
        {"MonthlySales",
         [](auto &keep, auto &grid) -> std::function<void()> {
             app::G.Prt_Syubetu = 1;
             auto &w = keepWindow(keep, std::make_shared<F_Getuji2>());
             w.Syukei_Title = u"月次・売上科目集計表"_s;
             w.Bumon_Flag = 0;
             w.Option1[2]->setChecked(true);
             w.Prt_Dymd = kDay;
             return [&w, &grid] {
                 w.Syukei_Build(grid);
             };
         }},
        {"SalesLedger", nikkeiFill(1)},
        {"SalesByReception", nitijiFill(0, &F_Prt_Nitiji::Uketuke_Ichiran_Build)},
        {"InvoiceDetail", nitijiFill(1, &F_Prt_Nitiji::Seikyu_Meisai_Build)},
        {"SalesDetail", nitijiFill(3, &F_Prt_Nitiji::Eigyo_Hokoku_Build)},
        {"PaymentDetail", nitijiFill(4, &F_Prt_Nitiji::Eigyo_Hokoku_Build)},
        {"GuestsInHouse", seisanFill(1, &F_Prt_Seisan::Taizaisya_List_Build)},
        {"CheckInList", seisanFill(2, &F_Prt_Seisan::Taizaisya_List_Build)},
        {"CheckOutList", seisanFill(3, &F_Prt_Seisan::Taizaisya_List_Build)},
        {"CheckOutSalesSummary", seisanFill(5, &F_Prt_Seisan::Uriage_Syukei_Build)},
        {"PaymentsLedger", nikkeiFill(0)},
        {"ReservationList",
         [](auto &keep, auto &grid) -> std::function<void()> {
             app::G.Prt_Syubetu = 0;
             auto &w = keepWindow(keep, std::make_shared<F_Prt_Seisan>());
             w.Prt_Title = u"bench"_s;
             w.Prt_Dymd = u"2026/01/01"_s;
             w.Prt_Dymd2 = u"2026/12/31"_s;
             return [&w, &grid] {
                 w.Taizaisya_List_Build(grid);
             };
         }},
        {"AnnualSummary", annualFill(1, 0)},
        {"AnnualSummarySplit", annualFill(1, 1)},
        {"AnnualByItem", annualFill(0, 0)},
        {"AnnualByItemSplit", annualFill(0, 1)},
        {"AnnualFreeItem1", annualFill(2, 0)},
        {"AnnualFreeItem1Split", annualFill(2, 1)},
        {"AnnualFreeItem2", annualFill(3, 0)},
        {"AnnualFreeItem2Split", annualFill(3, 1)},
        {"AnnualFreeItem3", annualFill(4, 0)},
        {"AnnualFreeItem3Split", annualFill(4, 1)},
        {"AnnualFreeItem4", annualFill(5, 0)},
        {"AnnualFreeItem4Split", annualFill(5, 1)},
        {"AnnualFreeItem5", annualFill(6, 0)},
        {"AnnualFreeItem5Split", annualFill(6, 1)},
        {"AnnualFreeItem6", annualFill(7, 0)},
        {"AnnualFreeItem6Split", annualFill(7, 1)},
        {"ReservationRowsRead",
         [](auto &, auto &) -> std::function<void()> {
             return reservationRowsRead();
         }},
        {"AnnualSplitRowsRead",
         [](auto &, auto &) -> std::function<void()> {
             return splitRowsRead(false);
         }},
        {"AnnualSplitRowsProbed",
         [](auto &, auto &) -> std::function<void()> {
             return splitRowsRead(true);
         }},
    };
    return fills;
}

// The second terminal's process: opens the terminal folder as the program does and runs the
// report's build until the stop file appears; "ready" after the first build, the count of builds
// and their mean time at the end.
int runFillChild(const QString &terminal, const QString &report, const QString &stopFile)
{
    Paths::setProgramFolder(terminal);
    app::resetGlobals();
    app::openConnections();
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0;
    std::vector<std::shared_ptr<void>> keep;
    reports::RecordingSink grid;
    std::function<void()> build;
    for (const ReportFill &f : reportFills())
        if (report == QLatin1String(f.name))
            build = f.make(keep, grid);
    if (!build) {
        std::fprintf(stderr, "unknown report %s\n", qPrintable(report));
        return 2;
    }
    build();
    std::printf("ready\n");
    std::fflush(stdout);
    int builds = 0;
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(stopFile)) {
        build();
        ++builds;
    }
    std::printf("builds %d %.3f\n", builds, builds ? double(t.elapsed()) / builds : 0.0);
    std::fflush(stdout);
    keep.clear();
    app::closeConnections();
    return 0;
}

// The generated inn with two more terminal folders linked to its data folder: the first
// terminal builds reports (in a process of its own), the second registers in bare transactions,
// the third opens and registers reservations through the reservation window.
struct ReportInn
{
    bench::GeneratedInn inn;
    QString first;
    QString second;
    QString third;

    ReportInn()
    {
        first = inn.dir.filePath(u"terminal"_s);
        second = inn.dir.filePath(u"terminal2"_s);
        third = inn.dir.filePath(u"terminal3"_s);
        install::makeTerminal(second);
        Paths::setProgramFolder(second);
        install::connectTerminal(second, inn.dir.filePath(u"data"_s), 2);
        install::makeTerminal(third);
        Paths::setProgramFolder(third);
        install::connectTerminal(third, inn.dir.filePath(u"data"_s), 3);
        bench::placeRooms(inn.stats.roomCodes);
        Paths::setProgramFolder(first);
    }
};

ReportInn *g_inn = nullptr;

// The other terminal building one report over and over, in a process of its own.
class FillProcess
{
public:
    explicit FillProcess(const char *report)
        : m_stop(g_inn->inn.dir.filePath(u"stop"_s))
    {
        QFile::remove(m_stop);
        m_p.setProgram(QCoreApplication::applicationFilePath());
        m_p.setArguments({u"--fill-child"_s, g_inn->first, QString::fromLatin1(report), m_stop});
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start();
        while (!m_out.contains("ready\n")) {
            if (!m_p.waitForReadyRead(600000))
                throw std::runtime_error("the report process did not start its builds");
            m_out += m_p.readAllStandardOutput();
        }
    }

    // Stops the builds; the mean time of one build (ms) and their count.
    std::pair<double, int> stop()
    {
        QFile f(m_stop);
        f.open(QIODevice::WriteOnly);
        f.close();
        m_p.waitForFinished(600000);
        m_out += m_p.readAllStandardOutput();
        const int at = m_out.indexOf("builds ");
        int builds = 0;
        double ms = 0;
        if (at >= 0)
            std::sscanf(m_out.constData() + at, "builds %d %lf", &builds, &ms);
        QFile::remove(m_stop);
        return {ms, builds};
    }

    ~FillProcess()
    {
        if (m_p.state() != QProcess::NotRunning) {
            QFile f(m_stop);
            f.open(QIODevice::WriteOnly);
            f.close();
            m_p.waitForFinished(600000);
        }
    }

private:
    QString m_stop;
    QProcess m_p;
    QByteArray m_out;
};

std::atomic<int> g_reportRegistrations{0};

// The time a registration spent waiting for another terminal's lock: the program's own wait
// (db::Database's: tries 1, 1, 2 and 2 ms apart, then every 5 ms, up to its busy timeout),
// timed.
struct BusyClock
{
    std::chrono::steady_clock::duration waited{};

    static int handler(void *self, int count)
    {
        static constexpr int first[] = {1, 1, 2, 2};
        static constexpr int step = 5;
        static constexpr int kTimeoutMs = 10000;
        int before = 0;
        for (int i = 0; i < std::min(count, 4); ++i)
            before += first[i];
        if (count > 4)
            before += (count - 4) * step;
        if (before >= kTimeoutMs)
            return 0;
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(count < 4 ? first[count] : step));
        static_cast<BusyClock *>(self)->waited += std::chrono::steady_clock::now() - t0;
        return 1;
    }
};

double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Registrations on the second terminal, each after a random pause, timed alone (manual time);
// `report` names the build the other terminal runs meanwhile, none for the registration alone.
// Counters: the median registration, the slowest, the mean time spent waiting for a lock, and
// the other terminal's builds (their mean time and count).
void BM_Registration_Report(benchmark::State &state, const char *report)
{
    db::Database t2(QDir(g_inn->second).filePath(u"kelvane.imp"_s));
    BusyClock busy;
    sqlite3_busy_handler(t2.handle(), &BusyClock::handler, &busy);
    std::unique_ptr<FillProcess> other;
    if (report)
        other = std::make_unique<FillProcess>(report);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gap(0, kGapMs);
    std::vector<double> times;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        const auto t0 = std::chrono::steady_clock::now();
        registration(t2, 50000 + ++g_reportRegistrations);
        const auto t = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        times.push_back(ms(t));
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[(times.size() * 95 - 1) / 100];
        state.counters["max_ms"] = times.back();
        state.counters["lock_ms"] = ms(busy.waited) / double(times.size());
    }
    if (other) {
        const auto [buildMs, builds] = other->stop();
        state.counters["build_ms"] = buildMs;
        state.counters["builds"] = builds;
    }
}

// ---- the reservation window beside another terminal's report build ---------------------------

bench::BenchUi g_ui;
// Stays of the summer of 2026 of two nights or more, one opened and registered after another.
std::vector<QString> g_stays;
std::size_t g_nextStay = 0;
constexpr int kWindowRegistrations = 50;

// The program's connections of this process moved to the third terminal, as a desk PC opens
// them, with the settings the reservation window reads.
void openThirdTerminal()
{
    app::closeConnections();
    Paths::setProgramFolder(g_inn->third);
    app::resetGlobals();
    app::openConnections();
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0;
    app::G.Jitanmatu_Code = 3;
    app::mainDb().exec(
        uR"(UPDATE "M_担当者マスタ" SET "担当名" = '予約係' WHERE "担当CODE" = 1)"_s);
    bench::loadForWindows();
    reservation::registerWindows();
    ui::setServices(&g_ui);
    auto st = app::mainDb().prepare(uR"(SELECT h."受付番号" FROM "T_ヘッダ" AS h
WHERE h."チェックイン" BETWEEN '2026/06/16' AND '2026/08/31' AND h."泊数" >= 2
  AND h."施設CODE" = 0 ORDER BY h."受付番号" LIMIT 600)"_s);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        g_stays.push_back(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
    if (g_stays.empty())
        throw std::runtime_error("no stays in the summer of 2026");
}

// The reservation window opened on the next stay to change it, as the chart's menu opens it, its
// staff member typed, and registered: the desk's own opening and registration, timed together
// after a random pause; `report` names the build the other terminal runs meanwhile.
void BM_Window_Report(benchmark::State &state, const char *report)
{
    std::unique_ptr<FillProcess> other;
    if (report)
        other = std::make_unique<FillProcess>(report);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> gap(0, kGapMs);
    std::vector<double> times;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        auto &g = app::G;
        g.Yoyaku_Mode = 1;
        g.Nyuryoku_Mode = 0;
        g.Select_Ukeban = g_stays[g_nextStay++ % g_stays.size()];
        g.Dlg_Kekka = 0;
        const auto t0 = std::chrono::steady_clock::now();
        {
            F_Yoyaku y;
            if (!y.Form_Load()) {
                state.SkipWithError("the reservation window did not open");
                break;
            }
            y.Tanto->setText(u"1"_s);
            y.Tanto_LostFocus();
            y.Command2_Click(0);
        }
        const auto t = std::chrono::steady_clock::now() - t0;
        if (!g_ui.refused.isEmpty() || g.Dlg_Kekka != -1) {
            state.SkipWithError(qPrintable(u"not registered: "_s + g_ui.refused.join(u" / "_s)));
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        times.push_back(ms(t));
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[(times.size() * 95 - 1) / 100];
        state.counters["max_ms"] = times.back();
    }
    if (other) {
        const auto [buildMs, builds] = other->stop();
        state.counters["build_ms"] = buildMs;
        state.counters["builds"] = builds;
    }
}

// The fills the window's opening and registration are timed beside: the five longest, then the
// bare reads of the rows of the year's list and of the split annual summary in one scope, the
// floors of those fills' waits, measured in the same run.
const char *const kWindowFills[] = {"ReservationList",
                                    "AnnualFreeItem1Split",
                                    "AnnualSummarySplit",
                                    "AnnualFreeItem1",
                                    "AnnualSummary",
                                    "ReservationRowsRead",
                                    "AnnualSplitRowsRead"};

// The run of a name's prefix (run names carry the iteration count and "manual_time").
std::string runNamed(const bench::TimesReporter &times, const std::string &prefix)
{
    for (const auto &name : times.order())
        if (name.rfind(prefix, 0) == 0)
            return name;
    return {};
}

void printReportRatios(const bench::TimesReporter &times)
{
    const double alone = times.ms(runNamed(times, "Registration_Alone_Generated"));
    if (alone <= 0)
        return;
    std::printf(
        "\n%-44s %12s %9s %s\n", "registration beside a report", "time (ms)", "ratio", "within 2x");
    for (const ReportFill &f : reportFills()) {
        const std::string name =
            runNamed(times, std::string("Registration_BesideReport_") + f.name + "/");
        if (!name.empty())
            std::printf("%-44s %12.3f %8.2fx %s\n",
                        f.name,
                        times.ms(name),
                        times.ms(name) / alone,
                        times.ms(name) <= 2 * alone ? "yes" : "no");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--fill-child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication qapp(argc, argv);
        return runFillChild(QString::fromLocal8Bit(argv[2]),
                            QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        DataSet data;
        g_data = &data;
        benchmark::RegisterBenchmark("Fill_Work", BM_Fill, Scope::Work)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Fill_Write", BM_Fill, Scope::Write)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Fill_Autocommit", BM_Fill, Scope::Autocommit)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark("Registration_Alone", BM_Registration_Alone)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(50);
        benchmark::RegisterBenchmark(
            "Registration_BesideFill_Work", BM_Registration_BesideFill, Scope::Work)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20);
        benchmark::RegisterBenchmark(
            "Registration_BesideFill_Write", BM_Registration_BesideFill, Scope::Write)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20);

        bench::TimesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
        benchmark::ClearRegisteredBenchmarks();
    }

    ReportInn inn;
    g_inn = &inn;
    benchmark::RegisterBenchmark(
        "Registration_Alone_Generated", BM_Registration_Report, static_cast<const char *>(nullptr))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kReportRegistrations);
    for (const ReportFill &f : reportFills())
        benchmark::RegisterBenchmark((std::string("Registration_BesideReport_") + f.name).c_str(),
                                     BM_Registration_Report,
                                     f.name)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kReportRegistrations);
    openThirdTerminal();
    benchmark::RegisterBenchmark(
        "Window_Alone", BM_Window_Report, static_cast<const char *>(nullptr))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kWindowRegistrations);
    for (const char *f : kWindowFills)
        benchmark::RegisterBenchmark(
            (std::string("Window_BesideReport_") + f).c_str(), BM_Window_Report, f)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kWindowRegistrations);
    bench::TimesReporter reports;
    benchmark::RunSpecifiedBenchmarks(&reports);
    printReportRatios(reports);
    benchmark::Shutdown();
    return 0;
}
