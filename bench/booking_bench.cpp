// How the booking path scales with the history stored: on the generated inn with 1, 2 and 4 years
// of bookings (2026 and the years before it), the reservation window opened on a stay of 2026
// and registered, one room edit inside it, and the invoice window opened on the stay and
// registered. The stays are the same in every inn (reservations checking in on the days after the
// chart date), a fresh one for each iteration, so that no stay's history grows with the runs. A
// step of the booking path should cost its stay's rows, not the years kept.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "BenchUi.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Paths.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/Windows.h"
#include "platform/db/Database.h"
#include "platform/ui/Services.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit_Input.h"
#include "reservation/Windows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bench::BenchUi g_ui;

// The stays every inn measures: reservations of one room and two nights or more checking in
// from the day after the chart date, by reception number (the same numbers in every inn). Each
// step takes the stays of its own block, one a run, and its floor the same stays.
std::vector<QString> g_stays;
constexpr int kIterations = 50;

std::vector<QString> staysOfTheSummer()
{
    std::vector<QString> out;
    auto st = app::mainDb().prepare(uR"(SELECT h."受付番号" FROM "T_ヘッダ" AS h
WHERE h."チェックイン" BETWEEN '2026/06/16' AND '2026/08/31' AND h."泊数" >= 2
  AND h."施設CODE" = 0 ORDER BY h."受付番号" LIMIT 400)"_s);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out.push_back(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
    if (out.size() < 400)
        throw std::runtime_error("too few stays in the summer of 2026");
    return out;
}

// The stays of block `block` (a step and its floor), one after the other.
class Stays
{
public:
    explicit Stays(int block)
        : m_next(std::size_t(block) * kIterations)
    {
    }

    const QString &next() { return g_stays[m_next++ % g_stays.size()]; }

private:
    std::size_t m_next;
};

using Clock = std::chrono::steady_clock;

// CPU seconds of this thread so far.
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The commits of the program's connections, counted by SQLite's commit hook while a step runs,
// and the commits of one run of each step (by block), for its floor.
int g_commits = 0;
int g_stepCommits[5] = {1, 1, 1, 1, 1};

int countCommit(void *)
{
    ++g_commits;
    return 0;
}

void hookCommits(sqlite3 *h)
{
    sqlite3_commit_hook(h, &countCommit, nullptr);
}

// The real time of one measured step, and its CPU time summed into `cpu` (the rest of the real
// time is waiting, for the disk's syncs above all).
struct Timed
{
    Clock::time_point t0 = Clock::now();
    double c0 = threadCpu();
    int n0 = g_commits;

    void stop(benchmark::State &state, double &cpu, int &commits) const
    {
        cpu += threadCpu() - c0;
        commits += g_commits - n0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
};

// The mean CPU milliseconds and commits of a measured step, as the counters "step_cpu_ms" and
// "commits".
void cpuCounter(benchmark::State &state, double cpu, int commits)
{
    if (state.iterations() > 0) {
        state.counters["step_cpu_ms"] = cpu * 1e3 / double(state.iterations());
        state.counters["commits"] = double(commits) / double(state.iterations());
    }
}

// Stops the run when a step was refused or told a failure.
bool refused(benchmark::State &state)
{
    if (g_ui.refused.isEmpty())
        return false;
    state.SkipWithError(qPrintable(g_ui.refused.join(u" / "_s)));
    return true;
}

// The reservation window opened on `uke` to change it, as the chart's menu opens it.
std::unique_ptr<F_Yoyaku> openReservation(const QString &uke)
{
    auto &g = app::G;
    g.Yoyaku_Mode = 1;
    g.Nyuryoku_Mode = 0;
    g.Select_Ukeban = uke;
    g.Dlg_Kekka = 0;
    auto y = std::make_unique<F_Yoyaku>();
    if (!y->Form_Load())
        throw std::runtime_error("the reservation window did not open on " + uke.toStdString());
    return y;
}

// The staff member of the registration, typed and left.
void staff(F_Yoyaku &y)
{
    y.Tanto->setText(u"1"_s);
    y.Tanto_LostFocus();
}

void BM_ReservationOpen(benchmark::State &state)
{
    double cpu = 0;
    int commits = 0;
    Stays stays(0);
    for (auto _ : state) {
        const QString &uke = stays.next();
        const Timed t;
        auto y = openReservation(uke);
        t.stop(state, cpu, commits);
        y->Command2_Click(1); // closed unchanged
        if (refused(state))
            break;
    }
    cpuCounter(state, cpu, commits);
    g_stepCommits[0] =
        (commits + int(state.iterations()) / 2) / std::max<int>(1, int(state.iterations()));
}

void BM_ReservationRegister(benchmark::State &state)
{
    double cpu = 0;
    int commits = 0;
    Stays stays(1);
    for (auto _ : state) {
        auto y = openReservation(stays.next());
        staff(*y);
        const Timed t;
        y->Command2_Click(0);
        t.stop(state, cpu, commits);
        if (refused(state))
            break;
        if (app::G.Dlg_Kekka != -1) {
            state.SkipWithError("the registration was not stored");
            break;
        }
    }
    cpuCounter(state, cpu, commits);
    g_stepCommits[1] =
        (commits + int(state.iterations()) / 2) / std::max<int>(1, int(state.iterations()));
}

// The room editor opened from the window, the first room's first night changed to 2 or 3 adults
// through its input dialog, and the edit registered; the reservation is then closed unchanged.
void BM_RoomEdit(benchmark::State &state)
{
    double cpu = 0;
    int commits = 0;
    Stays stays(2);
    int adults = 2;
    g_ui.onModal = [&adults](QDialog &d) {
        if (auto *input = dynamic_cast<F_Yoyaku_Edit_Input *>(&d)) {
            input->Nin[0]->setText(QString::number(adults));
            input->Command2_Click();
            return int(QDialog::Accepted);
        }
        auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
        g_ui.popupChoice = u"内容変更"_s;
        e.Waku_Click(0, 2, 0);
        e.Command2_Click(0);
        return e.result();
    };
    for (auto _ : state) {
        auto y = openReservation(stays.next());
        adults = adults == 2 ? 3 : 2;
        const Timed t;
        y->Cmd_Hensyu_Click();
        t.stop(state, cpu, commits);
        const bool edited = app::G.Dlg_Kekka == -1;
        y->Command2_Click(1);
        if (refused(state))
            break;
        if (!edited) {
            state.SkipWithError("the room edit was not registered");
            break;
        }
    }
    g_ui.onModal = nullptr;
    cpuCounter(state, cpu, commits);
    g_stepCommits[2] =
        (commits + int(state.iterations()) / 2) / std::max<int>(1, int(state.iterations()));
}

// The invoice window on `uke`, as the reservation window's button opens it.
std::unique_ptr<F_Seikyusyo> openInvoice(const QString &uke)
{
    app::G.Select_Ukeban = uke;
    app::G.Dlg_Kekka = 0;
    auto w = std::make_unique<F_Seikyusyo>();
    if (!w->Form_Load())
        throw std::runtime_error("the invoice window did not open on " + uke.toStdString());
    return w;
}

void BM_InvoiceOpen(benchmark::State &state)
{
    double cpu = 0;
    int commits = 0;
    Stays stays(3);
    for (auto _ : state) {
        const QString &uke = stays.next();
        const Timed t;
        auto w = openInvoice(uke);
        t.stop(state, cpu, commits);
        w->Command2_Click(); // closed unchanged
        if (refused(state))
            break;
    }
    cpuCounter(state, cpu, commits);
    g_stepCommits[3] =
        (commits + int(state.iterations()) / 2) / std::max<int>(1, int(state.iterations()));
}

void BM_InvoiceRegister(benchmark::State &state)
{
    double cpu = 0;
    int commits = 0;
    Stays stays(4);
    for (auto _ : state) {
        auto w = openInvoice(stays.next());
        w->Tanto->setText(u"1"_s);
        const Timed t;
        w->Command1_Click();
        t.stop(state, cpu, commits);
        if (refused(state))
            break;
        if (!w->registered()) {
            state.SkipWithError("the invoice was not registered");
            break;
        }
    }
    cpuCounter(state, cpu, commits);
    g_stepCommits[4] =
        (commits + int(state.iterations()) / 2) / std::max<int>(1, int(state.iterations()));
}

// ---- floors: the same stays' rows read and written in bare SQL, with the same commits --------

// The floor's own connection to the terminal's file (the shared files attached as a terminal
// attaches them), its statements prepared once and run through the bare SQLite API with the
// reception bound as ?1. The stay tables are read and written by the reception's index.
class StayFloor
{
public:
    explicit StayFloor(const QString &path)
        : m_db(path)
    {
        for (const Copy &c : kCopies) {
            QStringList cols;
            auto st = m_db.prepare(u"SELECT name FROM pragma_table_info('%1')"_s.arg(c.work));
            while (sqlite3_step(st.get()) == SQLITE_ROW)
                cols << u'"' +
                            QString::fromUtf8(
                                reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) +
                            u'"';
            m_columns.push_back(cols.join(u", "_s));
            const QString code = u"\"識別コード\""_s;
            m_selects.push_back(c.numbered
                                    ? QString(m_columns.back())
                                          .replace(code, u"row_number() OVER (ORDER BY rowid)"_s)
                                    : m_columns.back());
        }
    }

    sqlite3 *handle() const { return m_db.handle(); }

    // The opening: the reception claimed, its room-nights and lines copied into the local work
    // tables, its header and invoices read; one commit.
    void open(const QString &uke)
    {
        run("BEGIN", uke);
        run(R"(UPDATE "T_ヘッダ" SET "使用中" = 1, "使用中の端末CODE" = 1, "使用中の施設CODE" = 0
WHERE "施設CODE" = 0 AND "受付番号" = ?1)",
            uke);
        run(R"(UPDATE "T_部屋予約" SET "使用中" = 1, "使用中の端末CODE" = 1, "使用中の施設CODE" = 0
WHERE "受付番号" = ?1 AND +"施設CODE" = 0)",
            uke);
        for (std::size_t i = 0; i < std::size(kCopies); ++i) {
            const Copy &c = kCopies[i];
            run(u"DELETE FROM \"%1\""_s.arg(c.work), uke);
            run(u"INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%4\" WHERE %5"_s.arg(
                    c.work, m_columns[i], m_selects[i], c.stored, c.reception),
                uke);
        }
        read(R"(SELECT * FROM "T_ヘッダ" WHERE "施設CODE" = 0 AND "受付番号" = ?1)", uke);
        read(R"(SELECT * FROM "T_請求書" WHERE "施設CODE" = 0 AND "受付番号" = ?1)", uke);
        run("COMMIT", uke);
    }

    // The registration of what open() copied: the stored rows of the reception replaced by the
    // work copies, the marks taken off; one commit, or with `releaseApart` two (the marks
    // taken off in a commit of their own, as the invoice window releases them).
    void registerBack(const QString &uke, bool releaseApart = false)
    {
        run("BEGIN", uke);
        for (std::size_t i = 0; i < std::size(kCopies); ++i) {
            const Copy &c = kCopies[i];
            run(u"DELETE FROM \"%1\" WHERE %2"_s.arg(c.stored, c.reception), uke);
            run(u"INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%4\""_s.arg(
                    c.stored, m_columns[i], m_selects[i], c.work),
                uke);
        }
        if (!releaseApart)
            unmark(uke);
        run("COMMIT", uke);
        if (releaseApart)
            release(uke);
    }

    // The marks taken off, as the windows' closing does; one commit.
    void release(const QString &uke)
    {
        run("BEGIN", uke);
        unmark(uke);
        run("COMMIT", uke);
    }

    // A room edit in `commits` commits: the stay's room-nights copied aside; the nine days of
    // its rooms read; one night's adults changed with a history line; the days read again; the
    // rest of the commits each a line of the local history.
    void roomEdit(const QString &uke, int commits)
    {
        run("BEGIN", uke);
        run(R"(DELETE FROM "W_部屋予約")", uke);
        run(u"INSERT INTO \"W_部屋予約\" (%1) SELECT %1 FROM \"T_部屋予約\" WHERE %2"_s.arg(
                m_columns[0], kCopies[0].reception),
            uke);
        run(R"(DELETE FROM "WW_操作履歴")", uke);
        run("COMMIT", uke);
        const char *days = R"(SELECT r.* FROM "T_部屋予約" AS r
WHERE r."施設CODE" = 0
  AND r."部屋CODE" IN (SELECT s."部屋CODE" FROM "T_部屋予約" AS s
                       WHERE s."受付番号" = ?1 AND +s."施設CODE" = 0)
  AND r."日付" BETWEEN (SELECT replace(date(replace(min(s."日付"), '/', '-'), '-1 day'), '-', '/')
                        FROM "T_部屋予約" AS s WHERE s."受付番号" = ?1 AND +s."施設CODE" = 0)
                   AND (SELECT replace(date(replace(min(s."日付"), '/', '-'), '+7 days'), '-', '/')
                        FROM "T_部屋予約" AS s WHERE s."受付番号" = ?1 AND +s."施設CODE" = 0))";
        read(days, uke);
        run("BEGIN", uke);
        run(R"(UPDATE "T_部屋予約" SET "人数１" = CASE "人数１" WHEN 2 THEN 3 ELSE 2 END
WHERE rowid = (SELECT rowid FROM "T_部屋予約" WHERE "受付番号" = ?1 AND +"施設CODE" = 0
               ORDER BY "日付", "部屋CODE" LIMIT 1))",
            uke);
        run(R"(INSERT INTO "WW_操作履歴" ("日時", "履歴") VALUES ('2026/06/15 09:00:00', ?1))",
            uke);
        run("COMMIT", uke);
        read(days, uke);
        for (int i = 2; i < commits; ++i)
            run(R"(INSERT INTO "W_操作履歴" ("日時", "履歴") VALUES ('2026/06/15 09:00:00', ?1))",
                uke);
    }

private:
    struct Copy
    {
        QString work, stored, reception;
        bool numbered; // the copies' 識別コード become 1, 2, 3 … as the program numbers them
    };

    // The room-nights first (by the reception index: the facility kept off the index choice).
    inline static const Copy kCopies[] = {
        {u"W_部屋予約"_s, u"T_部屋予約"_s, uR"("受付番号" = ?1 AND +"施設CODE" = 0)"_s, false},
        {u"W_売上データ（通常）"_s,
         u"T_売上データ（通常）"_s,
         uR"("施設CODE" = 0 AND "受付番号" = ?1)"_s,
         false},
        {u"W_売上データ（集計）"_s,
         u"T_売上データ（集計）"_s,
         uR"("施設CODE" = 0 AND "受付番号" = ?1)"_s,
         false},
        {u"W_売上データ（請求）"_s,
         u"T_売上データ（請求）"_s,
         uR"("施設CODE" = 0 AND "受付番号" = ?1)"_s,
         true},
        {u"W_請求明細データ（入金）"_s,
         u"T_請求明細データ（入金）"_s,
         uR"("施設CODE" = 0 AND "受付番号" = ?1)"_s,
         false},
    };

    void unmark(const QString &uke)
    {
        run(R"(UPDATE "T_ヘッダ" SET "使用中" = 0 WHERE "施設CODE" = 0 AND "受付番号" = ?1)", uke);
        run(R"(UPDATE "T_部屋予約" SET "使用中" = 0 WHERE "受付番号" = ?1 AND +"施設CODE" = 0)",
            uke);
    }

    sqlite3_stmt *statement(const QString &sql)
    {
        auto &st = m_statements[sql];
        if (!st) {
            sqlite3_stmt *raw = nullptr;
            const QByteArray u = sql.toUtf8();
            if (sqlite3_prepare_v3(m_db.handle(),
                                   u.constData(),
                                   int(u.size()),
                                   SQLITE_PREPARE_PERSISTENT,
                                   &raw,
                                   nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(m_db.handle()));
            st.reset(raw);
        }
        return st.get();
    }

    sqlite3_stmt *bound(const QString &sql, const QString &uke)
    {
        sqlite3_stmt *st = statement(sql);
        if (sqlite3_bind_parameter_count(st) > 0) {
            const QByteArray u = uke.toUtf8();
            sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        return st;
    }

    void run(const QString &sql, const QString &uke)
    {
        sqlite3_stmt *st = bound(sql, uke);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(m_db.handle()));
    }

    void run(const char *sql, const QString &uke) { run(QString::fromUtf8(sql), uke); }

    void read(const char *sql, const QString &uke)
    {
        bench::readAll(bound(QString::fromUtf8(sql), uke));
    }

    db::Database m_db;
    std::vector<QString> m_columns; // of each copy's work table
    std::vector<QString> m_selects; // the same, as each copy reads them
    std::map<QString, db::StmtPtr> m_statements;
};

std::unique_ptr<StayFloor> g_floor;

// A floor of step `block`: `prepare` untimed, `measured` timed, `after` untimed, on the stays of
// the step.
void BM_Floor(benchmark::State &state,
              int block,
              void (*prepare)(const QString &),
              void (*measured)(const QString &),
              void (*after)(const QString &))
{
    double cpu = 0;
    int commits = 0;
    Stays stays(block);
    for (auto _ : state) {
        const QString &uke = stays.next();
        if (prepare)
            prepare(uke);
        const Timed t;
        measured(uke);
        t.stop(state, cpu, commits);
        if (after)
            after(uke);
    }
    cpuCounter(state, cpu, commits);
}

void floorOpen(const QString &uke)
{
    g_floor->open(uke);
}

void floorRegister(const QString &uke)
{
    g_floor->registerBack(uke);
}

void floorRegisterApart(const QString &uke)
{
    g_floor->registerBack(uke, true);
}

void floorRelease(const QString &uke)
{
    g_floor->release(uke);
}

void floorRoomEdit(const QString &uke)
{
    g_floor->roomEdit(uke, g_stepCommits[2]);
}

// The real times of TimesReporter, with the step's own CPU time ("step_cpu_ms") of each run.
std::map<std::string, double> g_stepCpu;

class StepReporter : public bench::TimesReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &r : runs)
            if (const auto c = r.counters.find("step_cpu_ms"); c != r.counters.end())
                g_stepCpu[r.run_name.str()] = c->second.value;
        TimesReporter::ReportRuns(runs);
    }
};

// A step, and its floor: `prepare` and `after` untimed around the timed `floor`.
struct Step
{
    const char *name;
    void (*run)(benchmark::State &);
    void (*prepare)(const QString &);
    void (*floor)(const QString &);
    void (*after)(const QString &);
};

const Step kSteps[] = {
    {"ReservationOpen", BM_ReservationOpen, nullptr, floorOpen, floorRelease},
    {"ReservationRegister", BM_ReservationRegister, floorOpen, floorRegister, nullptr},
    {"RoomEdit", BM_RoomEdit, nullptr, floorRoomEdit, nullptr},
    {"InvoiceOpen", BM_InvoiceOpen, nullptr, floorOpen, floorRelease},
    {"InvoiceRegister", BM_InvoiceRegister, floorOpen, floorRegisterApart, nullptr},
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    ui::setServices(&g_ui);

    const std::vector<int> history{1, 2, 4};
    StepReporter reporter;
    for (int years : history) {
        std::printf("\n%d year(s) of history\n", years);
        bench::GeneratedInn inn(years);
        bench::openForReports(inn);
        app::mainDb().exec(
            uR"(UPDATE "M_担当者マスタ" SET "担当名" = '予約係' WHERE "担当CODE" = 1)"_s);
        bench::loadForWindows();
        // The inn's start reset the globals, the window registry among them.
        reservation::registerWindows();
        invoice::registerWindows();
        g_stays = staysOfTheSummer();
        g_floor = std::make_unique<StayFloor>(Paths::programPath(u"kelvane.imp"_s));
        for (sqlite3 *h : {app::mainDb().handle(), app::printDb().handle(), g_floor->handle()})
            hookCommits(h);
        // The steps first (each floor takes the commits of its step), then the floors.
        for (const Step &s : kSteps)
            benchmark::RegisterBenchmark(
                (std::string(s.name) + "/years:" + std::to_string(years)).c_str(), s.run)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kIterations)
                ->UseManualTime();
        for (int block = 0; block < int(std::size(kSteps)); ++block) {
            const Step &s = kSteps[block];
            benchmark::RegisterBenchmark(
                ("Floor_" + std::string(s.name) + "/years:" + std::to_string(years)).c_str(),
                [block, &s](benchmark::State &state) {
                    BM_Floor(state, block, s.prepare, s.floor, s.after);
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kIterations)
                ->UseManualTime();
        }
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        g_floor.reset();
    }

    // Each step at 1, 2 and 4 years, real time and the step's CPU time in brackets; the goals:
    // flat within 1.3x and under 100 ms at 4 years, and within 2x of its floor (bare SQL of the
    // same rows with the same commits).
    const std::string suffix = "/iterations:50/manual_time";
    std::printf("\n%-20s", "step (ms)");
    for (int years : history)
        std::printf(" %17d y", years);
    std::printf(
        " %14s %s %17s %15s %s\n", "4 y / 1 y", "met", "floor at 4 y", "step / floor", "met");
    for (const Step &s : kSteps) {
        const std::string base = std::string(s.name) + "/years:";
        if (reporter.ms(base + "1" + suffix) < 0)
            continue; // not run (--benchmark_filter)
        std::printf("%-20s", s.name);
        for (int years : history) {
            const std::string run = base + std::to_string(years) + suffix;
            std::printf(" %9.2f (%6.2f)", reporter.ms(run), g_stepCpu[run]);
        }
        const std::string at4 = base + "4" + suffix;
        const std::string floor4 = "Floor_" + at4;
        const double ratio = reporter.ms(at4) / reporter.ms(base + "1" + suffix);
        const double cpuRatio = g_stepCpu[at4] / g_stepCpu[base + "1" + suffix];
        const double vsFloor = reporter.ms(at4) / reporter.ms(floor4);
        const double cpuVsFloor = g_stepCpu[at4] / g_stepCpu[floor4];
        std::printf(" %5.2fx (%5.2fx) %s %7.2f (%6.2f) %5.2fx (%5.2fx) %s\n",
                    ratio,
                    cpuRatio,
                    ratio <= 1.3 && reporter.ms(at4) < 100 ? "yes" : "no ",
                    reporter.ms(floor4),
                    g_stepCpu[floor4],
                    vsFloor,
                    cpuVsFloor,
                    vsFloor <= 2 ? "yes" : "no");
    }
    ui::setServices(nullptr);
    benchmark::Shutdown();
    return 0;
}
