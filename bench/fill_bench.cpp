// Report-fill benchmarks: 1,000 rows written into the work table W_Prt of a terminal's
// kelvane.imp, the shared rows they come from read in between (the sample inn's room list, read
// once per 20-odd rows written, as a report reads one group after another), and the registration
// of a second terminal issued while such a fill runs, against the same registration alone.
// Run: see bench/README.md.

#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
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
        db::Recordset rooms(main, u"Q_部屋マスタ_ALLLIST"_s, {{u"Sisetu"_s, 0}});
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    DataSet data;
    g_data = &data;
    benchmark::RegisterBenchmark("Fill_Work", BM_Fill, Scope::Work)->Unit(benchmark::kMillisecond);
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
    benchmark::Shutdown();
    return 0;
}
