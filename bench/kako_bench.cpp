// Housekeeping benchmarks on the generated inn: the archiving run's six moves of the first
// half-year against the same rows copied and deleted by bare SQL in one transaction per table,
// and the month consistency check against its selections run bare. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Paths.h"
#include "housekeeping/F_SeigoSei.h"
#include "housekeeping/KakoSeiri.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The stays that check in before 2026/07/01 are archived: the run's day is 365 days later.
const QString kCutOff = KakoSeiri::cutOff(QDate(2026, 7, 1).addDays(365));
// The month the check runs over.
const QString kMonthDay = u"2026/06/15"_s;

// The files a run writes, kept as generated so that every run starts from the same inn.
struct Pristine
{
    QStringList files;
    QString copyDir;

    void keep(const QString &data, const QString &terminal)
    {
        files = {QDir(data).filePath(u"kelvane_d.imp"_s),
                 QDir(data).filePath(u"kelvane_save.imp"_s),
                 QDir(terminal).filePath(u"kelvane_s.imp"_s)};
        copyDir = QDir(data).filePath(u"../pristine"_s);
        QDir().mkpath(copyDir);
        for (int i = 0; i < files.size(); ++i)
            if (!QFile::copy(files[i], copyOf(i)))
                throw std::runtime_error("cannot keep a copy of the inn");
    }

    QString copyOf(int i) const { return QDir(copyDir).filePath(QString::number(i)); }

    // Puts the generated files back; no connection may be open on them.
    void restore() const
    {
        for (int i = 0; i < files.size(); ++i) {
            QFile::remove(files[i]);
            if (!QFile::copy(copyOf(i), files[i]))
                throw std::runtime_error("cannot restore the inn");
        }
    }
};

Pristine pristine;

std::unique_ptr<db::Database> archiveDb()
{
    return std::make_unique<db::Database>(Paths::programPath(u"kelvane_s.imp"_s));
}

// A fresh inn with the due stays flagged and listed, as the run leaves it before its moves.
KakoSeiri::Range selected(db::Database &kako)
{
    KakoSeiri::Header_Select(kako, kCutOff, {});
    const auto range = KakoSeiri::Range_Get(kako);
    if (!range)
        throw std::runtime_error("nothing to archive");
    return *range;
}

qint64 archivedRows(db::Database &kako)
{
    qint64 n = 0;
    for (const char *t : {"T_請求書_save",
                          "T_請求明細データ（入金）_save",
                          "T_売上データ（集計）_save",
                          "T_売上データ（請求）_save",
                          "T_売上データ（通常）_save",
                          "T_部屋予約_save"}) {
        auto st = kako.prepare(u"SELECT count(*) FROM \"%1\""_s.arg(QString::fromUtf8(t)));
        sqlite3_step(st.get());
        n += sqlite3_column_int64(st.get(), 0);
    }
    return n;
}

// The run's six moves through the stored queries.
void BM_Archive_Moves(benchmark::State &state)
{
    qint64 moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pristine.restore();
        auto kako = archiveDb();
        const auto range = selected(*kako);
        state.ResumeTiming();
        moved = 0;
        for (const KakoSeiri::Move &m : KakoSeiri::moves())
            moved += KakoSeiri::Move_Run(*kako, m, range, {});
        state.PauseTiming();
        if (archivedRows(*kako) != moved)
            state.SkipWithError("archive rows differ from the rows moved");
        kako.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(moved);
}

// The floor: the same rows (the extract query's own SQL) copied by INSERT ... SELECT and deleted
// by one DELETE, one transaction per table.
void BM_Floor_Moves(benchmark::State &state)
{
    qint64 moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pristine.restore();
        auto kako = archiveDb();
        const auto range = selected(*kako);
        std::vector<std::pair<db::StmtPtr, db::StmtPtr>> steps;
        for (const KakoSeiri::Move &m : KakoSeiri::moves()) {
            QString sql = kako->query(QString::fromUtf16(m.extract)).sql.trimmed();
            if (sql.endsWith(u';'))
                sql.chop(1);
            QStringList cols;
            for (const QString &f : m.fields)
                cols << u'"' + f + u'"';
            const QString table = kako->query(QString::fromUtf16(m.save)).baseTable;
            const QString live = kako->query(QString::fromUtf16(m.extract)).baseTable;
            auto copy = kako->prepare(u"INSERT INTO \"%1\" (%2) SELECT %2 FROM (%3)"_s.arg(
                table, cols.join(u", "_s), sql));
            auto drop = kako->prepare(
                u"DELETE FROM \"%1\" WHERE rowid IN (SELECT \"_rowid_\" FROM (%2))"_s.arg(live,
                                                                                          sql));
            for (sqlite3_stmt *s : {copy.get(), drop.get()}) {
                bench::bindText(s, sqlite3_bind_parameter_index(s, ":prm1"), range.first);
                bench::bindText(s, sqlite3_bind_parameter_index(s, ":prm2"), range.last);
            }
            steps.emplace_back(std::move(copy), std::move(drop));
        }
        state.ResumeTiming();
        moved = 0;
        for (auto &[copy, drop] : steps) {
            kako->exec(u"BEGIN IMMEDIATE"_s);
            bench::stepDone(copy.get());
            moved += sqlite3_changes(kako->handle());
            bench::stepDone(drop.get());
            kako->exec(u"COMMIT"_s);
        }
        state.PauseTiming();
        steps.clear();
        kako.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(moved);
}

// The whole run: flags reset, selection and work list, then the six moves.
void BM_Archive_Run(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pristine.restore();
        auto kako = archiveDb();
        state.ResumeTiming();
        const qint32 n = KakoSeiri::Header_Select(*kako, kCutOff, {});
        const auto range = KakoSeiri::Range_Get(*kako);
        for (const KakoSeiri::Move &m : KakoSeiri::moves())
            KakoSeiri::Move_Run(*kako, m, *range, {});
        state.counters["headers"] = n;
        state.PauseTiming();
        kako.reset();
        state.ResumeTiming();
    }
}

// ---- the month consistency check ----------------------------------------------------------------

// The check of the month through its window, on an inn where everything is consistent.
void BM_Check_Month(benchmark::State &state)
{
    for (auto _ : state) {
        housekeeping::F_SeigoSei w;
        w.Form_Activate();
    }
}

// The floor: the check's selections as bare prepared statements: the headers without
// room-nights, the month's reservations and the two totals of each.
void BM_Floor_Check(benchmark::State &state)
{
    auto prepared = [](db::Database &d, const QString &name) {
        return d.prepare(d.query(name).sql);
    };
    auto keturaku = prepared(app::mainDb(), u"Q_整合性_予約欠落のヘッダを抽出"_s);
    auto month = prepared(app::printDb(), u"Q_精算・精算明細表（１ヘッダ抽出）月次"_s);
    auto tujo = prepared(app::printDb(), u"Q_精算・当日滞在者_売上金額"_s);
    auto syukei = prepared(app::printDb(), u"Q_精算・当日滞在者_集計値"_s);
    auto bind = [](sqlite3_stmt *s, const char *name, const QString &v) {
        if (const int i = sqlite3_bind_parameter_index(s, name); i > 0)
            bench::bindText(s, i, v);
    };
    for (sqlite3_stmt *s : {keturaku.get(), month.get(), tujo.get(), syukei.get()})
        if (const int i = sqlite3_bind_parameter_index(s, ":Sisetu"); i > 0)
            sqlite3_bind_int(s, i, app::G.Jisisetu_Code);
    if (const int i = sqlite3_bind_parameter_index(keturaku.get(), ":HeyaSisetu"); i > 0)
        sqlite3_bind_int(keturaku.get(), i, app::G.Sisetu_Index);
    bind(keturaku.get(), ":pmm", txt::formatAs(kMonthDay, u"yy/mm"));
    bind(month.get(), ":Dymd", txt::formatAs(kMonthDay, u"yyyy/mm"));
    int rows = 0;
    int receptions = 0;
    for (auto _ : state) {
        rows = bench::readAll(keturaku.get());
        std::vector<QString> ukes;
        while (sqlite3_step(month.get()) == SQLITE_ROW)
            ukes.push_back(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(month.get(), 0))));
        sqlite3_reset(month.get());
        for (const QString &uke : ukes) {
            bind(tujo.get(), ":Ukeban", uke);
            bind(syukei.get(), ":Ukeban", uke);
            rows += bench::readAll(tujo.get()) + bench::readAll(syukei.get());
        }
        receptions = int(ukes.size());
    }
    state.counters["receptions"] = receptions;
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
    std::printf("generated: %d rooms, %d reservations, %d room-nights, sales %d lines (normal), "
                "%d rows (summary), %d rows (billed), %d payment lines; cut-off %s\n",
                s.rooms,
                s.headers,
                s.roomNights,
                s.salesLines,
                s.summaryRows,
                s.billedRows,
                s.paymentLines,
                qPrintable(kCutOff));
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0; // the generated inn's facility
    app::G.Hyoji_Hiduke = kMonthDay;

    // The check reads through the program's connections; the archive runs restore the files
    // under them, so those run with the connections closed.
    benchmark::RegisterBenchmark("Check_Month", BM_Check_Month)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_Check", BM_Floor_Check)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    app::closeConnections();
    pristine.keep(inn.dir.filePath(u"data"_s), inn.dir.filePath(u"terminal"_s));
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("Archive_Moves", BM_Archive_Moves)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Floor_Moves", BM_Floor_Moves)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Archive_Run", BM_Archive_Run)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    app::openConnections();

    const std::vector<std::pair<std::string, std::string>> pairs{{"Archive_Moves", "Floor_Moves"},
                                                                 {"Check_Month", "Floor_Check"}};
    std::printf(
        "\n%-16s %12s %12s %9s %s\n", "measure", "time (ms)", "floor (ms)", "ratio", "within 2x");
    for (const auto &[run, floor] : pairs) {
        const auto find = [&](const std::string &name) {
            for (const std::string &n : reporter.order())
                if (n.rfind(name + "/", 0) == 0)
                    return reporter.ms(n);
            return -1.0;
        };
        const double r = find(run), f = find(floor);
        if (r > 0 && f > 0)
            std::printf("%-16s %12.1f %12.1f %8.2fx %s\n",
                        run.c_str(),
                        r,
                        f,
                        r / f,
                        r <= 2 * f ? "yes" : "no");
    }
    benchmark::Shutdown();
    return 0;
}
