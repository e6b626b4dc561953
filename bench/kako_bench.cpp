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
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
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

    // Puts the generated files back and waits until they are on disk, so that the run's first
    // commit on each file does not pay for writing out the copy; no connection may be open on
    // them.
    void restore() const
    {
        for (int i = 0; i < files.size(); ++i) {
            QFile::remove(files[i]);
            if (!QFile::copy(copyOf(i), files[i]))
                throw std::runtime_error("cannot restore the inn");
            const int fd = ::open(QFile::encodeName(files[i]).constData(), O_RDONLY);
            if (fd < 0 || ::fsync(fd) != 0)
                throw std::runtime_error("cannot write the restored inn out");
            ::close(fd);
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
    KakoSeiri::Header_Select(kako, kCutOff, QString(), {});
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

// The floor: the same rows, by SQL written here: each table's rows of the flagged stays in the
// range (the headers by their key, the rows by the reception key of each table) copied by one
// INSERT ... SELECT and deleted by one DELETE, one transaction per table. The tables and
// columns are the moves' own.
void BM_Floor_Moves(benchmark::State &state)
{
    qint64 moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pristine.restore();
        auto kako = archiveDb();
        const auto range = selected(*kako);
        const QString flagged = uR"("受付番号" IN (SELECT "受付番号" FROM "T_ヘッダ"
  WHERE "受付番号" BETWEEN ?1 AND ?2 AND "KAKO" = 1))"_s;
        std::vector<std::pair<db::StmtPtr, db::StmtPtr>> steps;
        for (const KakoSeiri::Move &m : KakoSeiri::moves()) {
            QStringList cols;
            for (const QString &f : m.fields)
                cols << u'"' + f + u'"';
            const QString table = kako->query(QString::fromUtf16(m.save)).baseTable;
            const QString live = kako->query(QString::fromUtf16(m.extract)).baseTable;
            auto copy =
                kako->prepare(u"INSERT INTO \"%1\" (%2) SELECT %2 FROM \"%3\" WHERE %4"_s.arg(
                    table, cols.join(u", "_s), live, flagged));
            auto drop = kako->prepare(u"DELETE FROM \"%1\" WHERE %2"_s.arg(live, flagged));
            for (sqlite3_stmt *s : {copy.get(), drop.get()}) {
                bench::bindText(s, 1, range.first);
                bench::bindText(s, 2, range.last);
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

// The time of each step of a run, as the run tells the window its steps: a step lasts until the
// next one begins (the flags' reset from the run's transaction begun, the selection with its
// commit, each move with its commit). Kept per benchmark and printed side by side at the end.
class StepClock
{
public:
    KakoSeiri::Report report()
    {
        return {[this](const QString &text) { begin(text); }, {}};
    }

    void begin(const QString &text)
    {
        end();
        m_steps.push_back({text, 0.0});
        m_clock.start();
    }

    void end()
    {
        if (!m_steps.empty() && m_clock.isValid())
            m_steps.back().second = double(m_clock.nsecsElapsed()) / 1e6;
        m_clock.invalidate();
    }

    const std::vector<std::pair<QString, double>> &steps() const { return m_steps; }

private:
    std::vector<std::pair<QString, double>> m_steps;
    QElapsedTimer m_clock;
};

std::map<std::string, StepClock> stepClocks;

// One timed run on the files as they are: selection, work list's range, the six moves.
qint32 timedRun(db::Database &kako, const QString &lastCutOff, StepClock &clock)
{
    clock = StepClock();
    const KakoSeiri::Report report = clock.report();
    const qint32 n = KakoSeiri::Header_Select(kako, kCutOff, lastCutOff, report);
    clock.begin(u"(range of the work list)"_s);
    const auto range = KakoSeiri::Range_Get(kako);
    for (const KakoSeiri::Move &m : KakoSeiri::moves())
        KakoSeiri::Move_Run(kako, m, *range, report);
    clock.end();
    return n;
}

// The whole run: flags reset, selection and work list, then the six moves.
void BM_Archive_Run(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pristine.restore();
        auto kako = archiveDb();
        state.ResumeTiming();
        const qint32 n = timedRun(*kako, QString(), stepClocks["Archive_Run"]);
        state.counters["headers"] = n;
        state.PauseTiming();
        kako.reset();
        state.ResumeTiming();
    }
}

// The same run with three earlier years already archived by a run that ended (its cut-off
// 2026/01/01): the same stays of 2026's first half are moved, and the headers of the archived
// years stay as that run left them. Runs on an inn of four years of stays (2023-2026, 2026 as in
// the inn of one year), its files kept apart with the earlier run already made.
Pristine pristineArchived;
const QString kEarlierCutOff = u"2026/01/01"_s;

void BM_Archive_Run_ThreeYearsArchived(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pristineArchived.restore();
        auto kako = archiveDb();
        state.ResumeTiming();
        const qint32 n =
            timedRun(*kako, kEarlierCutOff, stepClocks["Archive_Run_ThreeYearsArchived"]);
        state.counters["headers"] = n;
        state.PauseTiming();
        state.counters["rows"] = double(archivedRows(*kako));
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

// The floor: the month's reservations without room-nights (by the check-in month's index, a
// probe of the room-nights' reception index each), then in one pass the month's reservations
// (by the same index) with the figures of their normal lines and of their summary rows as sold,
// each by its reception key.
const char *const kMissingNightsSql = R"(SELECT h."受付番号", h."氏名"
FROM "T_ヘッダ" AS h INDEXED BY "IX_T_ヘッダ_チェックイン年月_yy"
WHERE substr(h."チェックイン", 3, 5) = ?1 AND h."施設CODE" = ?2 AND coalesce(h."区分", 0) = 0
  AND NOT EXISTS (SELECT 1 FROM "T_部屋予約" AS r
                  WHERE r."受付番号" = h."受付番号" AND r."施設CODE" = ?3))";

const char *const kMonthLinesSql = R"(SELECT h."受付番号", 0, s."数量", s."泊数", s."基本金額",
  s."サービス料（内）", s."サービス料（外）", s."消費税（内）", s."消費税（外）", s."行番号"
FROM "T_ヘッダ" AS h INDEXED BY "IX_T_ヘッダ_チェックイン年月"
CROSS JOIN "T_売上データ（通常）" AS s ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
  AND s."削除" = 0
WHERE substr(h."チェックイン", 1, 7) = ?1 AND h."施設CODE" = ?2
UNION ALL
SELECT h."受付番号", 1, s."数量", s."泊数", s."基本金額", s."サービス料（内）",
  s."サービス料（外）", s."消費税（内）", s."消費税（外）", s."行番号"
FROM "T_ヘッダ" AS h INDEXED BY "IX_T_ヘッダ_チェックイン年月"
CROSS JOIN "T_売上データ（集計）" AS s ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
  AND s."集計グループ" = 0 AND s."削除" = 0
WHERE substr(h."チェックイン", 1, 7) = ?1 AND h."施設CODE" = ?2)";

void BM_Floor_Check(benchmark::State &state, bench::FloorDbs &dbs)
{
    bench::Floor missing(dbs.get("kelvane.imp"), kMissingNightsSql);
    missing.bind(1, txt::formatAs(kMonthDay, u"yy/mm"))
        .bind(2, app::G.Jisisetu_Code)
        .bind(3, app::G.Sisetu_Index);
    bench::Floor lines(dbs.get("kelvane_p.imp"), kMonthLinesSql);
    lines.bind(1, txt::formatAs(kMonthDay, u"yyyy/mm")).bind(2, app::G.Jisisetu_Code);
    int rows = 0;
    for (auto _ : state)
        rows = missing.read() + lines.read();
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
    bench::Pairs pairs;
    pairs.add("CheckMonth", BM_Check_Month, BM_Floor_Check);
    pairs.registerAll();
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::warmFloorDbs().close();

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

    // The inn of four years, its three earlier years archived before the timed runs.
    {
        app::closeConnections();
        bench::GeneratedInn older(4);
        app::closeConnections();
        {
            auto kako = archiveDb();
            KakoSeiri::Header_Select(*kako, kEarlierCutOff, QString(), {});
            if (const auto range = KakoSeiri::Range_Get(*kako))
                for (const KakoSeiri::Move &m : KakoSeiri::moves())
                    KakoSeiri::Move_Run(*kako, m, *range, {});
            std::printf("four years: %lld rows of 2023-2025 archived before the timed runs\n",
                        static_cast<long long>(archivedRows(*kako)));
        }
        pristineArchived.keep(older.dir.filePath(u"data"_s), older.dir.filePath(u"terminal"_s));
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark("Archive_Run_ThreeYearsArchived",
                                     BM_Archive_Run_ThreeYearsArchived)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        app::closeConnections();
        Paths::setProgramFolder(inn.dir.filePath(u"terminal"_s));
        app::openConnections();
    }

    bench::printPairs(reporter, pairs.names());
    // Every archiving run starts from the files as generated, on a connection opened for it:
    // each is a first run.
    const auto find = [&](const std::string &name) {
        for (const std::string &n : reporter.order())
            if (n.rfind(name + "/", 0) == 0)
                return reporter.ms(n);
        return -1.0;
    };
    if (const double r = find("Archive_Moves"), f = find("Floor_Moves"); r > 0 && f > 0)
        std::printf("%-22s %10.1f %10.1f %6.2fx (each run a first run) %s\n",
                    "ArchiveMoves",
                    r,
                    f,
                    r / f,
                    r <= 2 * f ? "met" : "missed");
    if (const double none = find("Archive_Run"), three = find("Archive_Run_ThreeYearsArchived");
        none > 0 && three > 0)
        std::printf("%-22s %10.1f %10.1f %6.2fx (the same rows; three years archived / none) %s\n",
                    "ArchiveRunYears",
                    three,
                    none,
                    three / none,
                    three <= 1.2 * none ? "met" : "missed");
    // Each step of the last run of each, with no years and with three archived (ms).
    const auto &none = stepClocks["Archive_Run"].steps();
    const auto &three = stepClocks["Archive_Run_ThreeYearsArchived"].steps();
    if (!none.empty() && none.size() == three.size()) {
        std::printf("\nsteps of the archiving run (ms): none archived / three years archived\n");
        for (size_t i = 0; i < none.size(); ++i)
            std::printf("  %-36s %9.1f %9.1f %6.2fx\n",
                        qPrintable(none[i].first),
                        none[i].second,
                        three[i].second,
                        none[i].second > 0 ? three[i].second / none[i].second : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
