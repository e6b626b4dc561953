// How the booking path scales with the history stored: on the generated inn with 1, 2 and 4 years
// of bookings (2026 and the years before it), the reservation window opened on a stay of 2026
// and registered, one room edit inside it, and the invoice window opened on the stay and
// registered. The stays are the same in every inn (reservations checking in on the days after the
// chart date), a fresh one for each iteration, so that no stay's history grows with the runs. A
// step of the booking path should cost its stay's rows, not the years kept.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/Windows.h"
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

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The desktop of the benchmark: every message box takes its default button and is counted (a
// warning or a failure stops the run), a popup menu takes the item named in `popupChoice`, a
// modal window runs `onModal`, the clock stands on the chart date.
class BenchUi final : public ui::Services
{
public:
    std::function<int(QDialog &)> onModal;
    QString popupChoice;
    QStringList refused; // warnings and failures shown

    ui::Answer showMessage(const ui::Message &m) override
    {
        if (m.icon == ui::Icon::Warning || m.icon == ui::Icon::Critical)
            refused << m.text;
        return m.defaultButton;
    }
    int openModal(QDialog &dialog) override
    {
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    }
    QAction *popup(QMenu &menu, const QPoint &) override { return find(menu); }
    void beep() override {}
    void playSound(const QString &, bool) override {}
    std::optional<qint32> chooseColor(qint32, QWidget *) override { return std::nullopt; }
    QString browseFolder(QWidget *, const QString &, const QString &) override { return {}; }
    void preview(const ui::PrintJob &, QWidget *) override {}
    ui::PrintResult print(const ui::PrintJob &, bool, QWidget *) override { return {}; }
    QPageLayout::Orientation printerOrientation(const QString &) override
    {
        return QPageLayout::Portrait;
    }
    QString choosePdfFile(const QString &, QWidget *) override { return {}; }
    QString computerName() override { return u"BENCH"_s; }
    bool acquireSingleInstance(const QString &) override { return true; }
    int randomNumber(int low, int) override { return low; }
    QRect screenArea(const QWidget &) override { return {0, 0, 1920, 1080}; }
    QDate today() override { return bench::kChartDate; }
    QDateTime now() override { return QDateTime(bench::kChartDate, QTime(9, 0)); }

private:
    QAction *find(QMenu &menu)
    {
        for (QAction *a : menu.actions()) {
            if (a->menu())
                if (QAction *inner = find(*a->menu()))
                    return inner;
            if (a->text() == popupChoice)
                return a;
        }
        return nullptr;
    }
};

BenchUi g_ui;

// The stays every inn measures: reservations of one room and two nights or more checking in
// from the day after the chart date, by reception number (the same numbers in every inn).
std::vector<QString> g_stays;
std::size_t g_next = 0;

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

const QString &nextStay()
{
    return g_stays[g_next++ % g_stays.size()];
}

using Clock = std::chrono::steady_clock;

// CPU seconds of this thread so far.
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The real time of one measured step, and its CPU time summed into `cpu` (the rest of the real
// time is waiting, for the disk's syncs above all).
struct Timed
{
    Clock::time_point t0 = Clock::now();
    double c0 = threadCpu();

    void stop(benchmark::State &state, double &cpu) const
    {
        cpu += threadCpu() - c0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
};

// The mean CPU milliseconds of a measured step, as the counter "step_cpu_ms".
void cpuCounter(benchmark::State &state, double cpu)
{
    if (state.iterations() > 0)
        state.counters["step_cpu_ms"] = cpu * 1e3 / double(state.iterations());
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
    for (auto _ : state) {
        const QString &uke = nextStay();
        const Timed t;
        auto y = openReservation(uke);
        t.stop(state, cpu);
        y->Command2_Click(1); // closed unchanged
        if (refused(state))
            break;
    }
    cpuCounter(state, cpu);
}

void BM_ReservationRegister(benchmark::State &state)
{
    double cpu = 0;
    for (auto _ : state) {
        auto y = openReservation(nextStay());
        staff(*y);
        const Timed t;
        y->Command2_Click(0);
        t.stop(state, cpu);
        if (refused(state))
            break;
        if (app::G.Dlg_Kekka != -1) {
            state.SkipWithError("the registration was not stored");
            break;
        }
    }
    cpuCounter(state, cpu);
}

// The room editor opened from the window, the first room's first night changed to 2 or 3 adults
// through its input dialog, and the edit registered; the reservation is then closed unchanged.
void BM_RoomEdit(benchmark::State &state)
{
    double cpu = 0;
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
        auto y = openReservation(nextStay());
        adults = adults == 2 ? 3 : 2;
        const Timed t;
        y->Cmd_Hensyu_Click();
        t.stop(state, cpu);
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
    cpuCounter(state, cpu);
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
    for (auto _ : state) {
        const QString &uke = nextStay();
        const Timed t;
        auto w = openInvoice(uke);
        t.stop(state, cpu);
        w->Command2_Click(); // closed unchanged
        if (refused(state))
            break;
    }
    cpuCounter(state, cpu);
}

void BM_InvoiceRegister(benchmark::State &state)
{
    double cpu = 0;
    for (auto _ : state) {
        auto w = openInvoice(nextStay());
        w->Tanto->setText(u"1"_s);
        const Timed t;
        w->Command1_Click();
        t.stop(state, cpu);
        if (refused(state))
            break;
        if (!w->registered()) {
            state.SkipWithError("the invoice was not registered");
            break;
        }
    }
    cpuCounter(state, cpu);
}

struct Step
{
    const char *name;
    void (*run)(benchmark::State &);
};

const Step kSteps[] = {
    {"ReservationOpen", BM_ReservationOpen},
    {"ReservationRegister", BM_ReservationRegister},
    {"RoomEdit", BM_RoomEdit},
    {"InvoiceOpen", BM_InvoiceOpen},
    {"InvoiceRegister", BM_InvoiceRegister},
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
    bench::TimesReporter reporter;
    for (int years : history) {
        std::printf("\n%d year(s) of history\n", years);
        bench::GeneratedInn inn(years);
        bench::openForReports(inn);
        app::mainDb().exec(
            uR"(UPDATE "M_担当者マスタ" SET "担当名" = '予約係' WHERE "担当CODE" = 1)"_s);
        PCDef::PC_Kiteiti_Get();
        PCDef::Color_Get();
        PCDef::Tab_Settei_Get(0);
        PCDef::Komoku_Get(0);
        Master::Heya_List_Load();
        // The inn's start reset the globals, the window registry among them.
        reservation::registerWindows();
        invoice::registerWindows();
        g_stays = staysOfTheSummer();
        g_next = 0;
        for (const Step &s : kSteps)
            benchmark::RegisterBenchmark(
                (std::string(s.name) + "/years:" + std::to_string(years)).c_str(), s.run)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(50)
                ->UseManualTime();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
    }

    // Each step at 1, 2 and 4 years; the goal: flat within 1.3x and under 100 ms at 4 years.
    std::printf("\n%-20s", "step (ms)");
    for (int years : history)
        std::printf(" %9d y", years);
    std::printf(" %10s %s\n", "4 y / 1 y", "met");
    for (const Step &s : kSteps) {
        const std::string base = std::string(s.name) + "/years:";
        const std::string suffix = "/iterations:50/manual_time";
        if (reporter.ms(base + "1" + suffix) < 0)
            continue; // not run (--benchmark_filter)
        std::printf("%-20s", s.name);
        for (int years : history)
            std::printf(" %11.2f", reporter.ms(base + std::to_string(years) + suffix));
        const double at4 = reporter.ms(base + "4" + suffix);
        const double ratio = at4 / reporter.ms(base + "1" + suffix);
        std::printf(" %9.2fx %s\n", ratio, ratio <= 1.3 && at4 < 100 ? "yes" : "no");
    }
    ui::setServices(nullptr);
    benchmark::Shutdown();
    return 0;
}
