// Chart benchmarks on a generated inn of 200 rooms with a year of bookings at about 80 %
// occupancy: the period load of the chart cache and the redraw of the main window's boards
// (offscreen, painting included), each against the bare SQLite read of the same rows.
// Run: see bench/README.md. Each result is also printed as a ratio to its floor.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "chart/BoxText.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "chart/Kusitu.h"
#include "data/ChartCache.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Style.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace bench;

// The generated inn with the chart's room table built and the settings the boards draw with.
struct DataSet : bench::GeneratedInn
{
    DataSet()
    {
        // K2_BENCH_CACHE_KB=n gives every file of the main connection an n KiB page cache, to
        // see what the platform's default cache (about 2 MB per file) costs.
        if (const int kb = qEnvironmentVariableIntValue("K2_BENCH_CACHE_KB"); kb > 0) {
            auto list = app::DB.Db_Main->prepare(u"SELECT name FROM pragma_database_list"_s);
            QStringList schemas;
            while (sqlite3_step(list.get()) == SQLITE_ROW)
                schemas << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
            list.reset();
            for (const QString &schema : schemas)
                app::DB.Db_Main->exec(u"PRAGMA \"%1\".cache_size = -%2"_s.arg(schema).arg(kb));
            std::printf("page cache: %d KiB per file\n", kb);
        }
        // The settings the boards draw with, loaded as the start-up loads them.
        Kiteiti::System_Kiteiti_Get();
        Kiteiti::Sisetu_Teigi_Get();
        PCDef::PC_Kiteiti_Get();
        PCDef::Color_Get();
        PCDef::Tab_Settei_Get(0);
        PCDef::Komoku_Get(0);
        Master::Heya_List_Load();
    }
};

QString periodSql()
{
    return app::DB.Db_Main->query(u"Q_部屋予約_GET期間"_s).sql;
}

// The period query prepared once, bound to the period of `days` from `start`.
db::StmtPtr preparePeriod(int days, QDate start = kChartDate)
{
    auto st = app::DB.Db_Main->prepare(periodSql());
    sqlite3_stmt *s = st.get();
    sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":HeyaSisetu"), app::G.Sisetu_Index);
    sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":Sisetu"), app::G.Jisisetu_Code);
    bindText(s, sqlite3_bind_parameter_index(s, ":Dymd1"), txt::ymd(start.addDays(-1)));
    bindText(s, sqlite3_bind_parameter_index(s, ":Dymd2"), txt::ymd(start.addDays(days)));
    return st;
}

// The chart dates of a measured run: every read or draw on the chart date, or, for a run named
// ..._DayChange or ..._MonthChange, the chart date and the next day (month) in turn, so that every
// draw shows other bookings than the one before, as after the date buttons.
enum class Change { None, Day, Month };

std::array<QDate, 2> datesOf(Change change)
{
    switch (change) {
    case Change::Day:
        return {kChartDate, kChartDate.addDays(1)};
    case Change::Month:
        return {kChartDate, kChartDate.addMonths(1)};
    case Change::None:
        break;
    }
    return {kChartDate, kChartDate};
}

// ---- the chart cache ---------------------------------------------------------------------------

void BM_Yoyaku_Kikan_Load(benchmark::State &state)
{
    const auto days = qint16(state.range(0));
    const QString start = txt::ymd(kChartDate);
    for (auto _ : state)
        Master::Yoyaku_Kikan_Load(start, days);
    int booked = 0;
    for (int i = 0; i < Master::ChartCache::rowCount; ++i)
        for (int d = 0; d < days; ++d)
            booked += Master::Heya_Chart.day(i, d).ステータス != 0;
    state.counters["booked"] = booked;
}

// Floor of a period: the same SQL over the same tables as a bare prepared statement (prepared
// once per date).
void BM_Floor_SQLite(benchmark::State &state, Change change)
{
    const int days = int(state.range(0));
    const auto dates = datesOf(change);
    const std::array<db::StmtPtr, 2> st{preparePeriod(days, dates[0]),
                                        preparePeriod(days, dates[1])};
    int rows = 0;
    std::size_t i = 0;
    for (auto _ : state)
        rows = bench::readAll(st[i++ % 2].get());
    state.counters["rows"] = rows;
}

// The page floor: the rows and columns one page of a board shows and nothing else, i.e. the
// room-nights of the first `positions` rooms (page 1 of the board) for the period, read with the
// page read's stored SQL as a bare prepared statement (prepared once per date).
void BM_Floor_Page(benchmark::State &state,
                   const std::vector<int> *rooms,
                   int positions,
                   int days,
                   Change change)
{
    QStringList codes;
    for (int i = 0; i < positions && i < int(rooms->size()); ++i)
        codes << QString::number((*rooms)[std::size_t(i)]);
    const QString heya = u'[' + codes.join(u',') + u']';
    auto &db = *app::DB.Db_Main;
    const QString sql = db.query(u"Q_部屋予約_GET期間_部屋"_s).sql;
    const auto dates = datesOf(change);
    std::array<db::StmtPtr, 2> st;
    for (std::size_t k = 0; k < st.size(); ++k) {
        st[k] = db.prepare(sql);
        sqlite3_stmt *s = st[k].get();
        sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":HeyaSisetu"), app::G.Sisetu_Index);
        sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":Sisetu"), app::G.Jisisetu_Code);
        bindText(s, sqlite3_bind_parameter_index(s, ":Heya"), heya);
        bindText(s, sqlite3_bind_parameter_index(s, ":Dymd1"), txt::ymd(dates[k].addDays(-1)));
        bindText(s, sqlite3_bind_parameter_index(s, ":Dymd2"), txt::ymd(dates[k].addDays(days)));
    }
    int rows = 0;
    std::size_t i = 0;
    for (auto _ : state)
        rows = bench::readAll(st[i++ % 2].get());
    state.counters["rows"] = rows;
}

// Which part of a draw is measured: both (the default), or with K2_BENCH_DRAW=fill only
// Hyoji_Main, with K2_BENCH_DRAW=paint only the paint of the page as the last fill left it.
enum class Part { Both, Fill, Paint };

Part partToMeasure()
{
    const QString part = qEnvironmentVariable("K2_BENCH_DRAW");
    return part == u"fill"_s ? Part::Fill : part == u"paint"_s ? Part::Paint : Part::Both;
}

// Floor of the month chart's read: the room list (code and short name, by the room master's
// key) and the month's room-nights (room, date and status, by the (施設CODE, 日付) key), in SQL
// written here, prepared once per month.
const char *const kMonthRoomsSql = R"(SELECT "部屋CODE", "略称" FROM "M_部屋マスタ"
WHERE "施設CODE" = ?1 AND (coalesce("略称", '') <> '' OR coalesce("名称", '') <> '')
ORDER BY "部屋CODE")";
const char *const kMonthNightsSql = R"(SELECT "部屋CODE", "日付", "ステータス"
FROM "T_部屋予約" INDEXED BY "UX_T_部屋予約"
WHERE "施設CODE" = ?1 AND "日付" BETWEEN ?2 AND ?3)";

// What the month chart shows, read bare: the rooms' codes and names, each room-day's status and
// each day's vacant rooms.
struct MonthSeen
{
    std::vector<int> codes;
    std::vector<QString> names;
    std::vector<qint16> status; // room line x day
    std::vector<int> vacant;    // per day
    int days = 0;
};

[[gnu::noinline]] void
readMonth(bench::Floor &rooms, bench::Floor &nights, int days, MonthSeen &seen)
{
    seen.codes.clear();
    seen.names.clear();
    std::vector<int> lineOf(1000, -1);
    while (sqlite3_step(rooms.get()) == SQLITE_ROW) {
        const int code = sqlite3_column_int(rooms.get(), 0);
        if (code >= 0 && code < int(lineOf.size()))
            lineOf[std::size_t(code)] = int(seen.codes.size());
        seen.codes.push_back(code);
        seen.names.push_back(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rooms.get(), 1)),
                              sqlite3_column_bytes(rooms.get(), 1)));
    }
    sqlite3_reset(rooms.get());
    seen.days = days;
    seen.status.assign(seen.codes.size() * std::size_t(days), 0);
    while (sqlite3_step(nights.get()) == SQLITE_ROW) {
        const int code = sqlite3_column_int(nights.get(), 0);
        const auto *date = sqlite3_column_text(nights.get(), 1);
        if (code < 0 || code >= int(lineOf.size()) || lineOf[std::size_t(code)] < 0 ||
            sqlite3_column_bytes(nights.get(), 1) != 10)
            continue;
        const int day = (date[8] - '0') * 10 + (date[9] - '0');
        seen.status[std::size_t(lineOf[std::size_t(code)] * days + day - 1)] =
            qint16(sqlite3_column_int(nights.get(), 2));
    }
    sqlite3_reset(nights.get());
    seen.vacant.assign(std::size_t(days), 0);
    for (std::size_t line = 0; line < seen.codes.size(); ++line)
        for (int d = 0; d < days; ++d)
            seen.vacant[std::size_t(d)] +=
                seen.status[line * std::size_t(days) + std::size_t(d)] == 0;
}

QColor fromBgr(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Paints what the month chart shows into `canvas`, at the places the chart's grid has its cells:
// the day headings, and for the lines and columns its view shows, each cell's colour (status
// colour, or the button face) with a raised edge, and the texts (room code and name, the day's
// vacant rooms, the weekday of the 1st).
[[gnu::noinline]] void paintMonth(const MonthSeen &seen,
                                  const Grid &grid,
                                  QWidget &page,
                                  QImage &canvas,
                                  const Hyoji::Kusitu_Look &weekday)
{
    const QTableWidget &t = *grid.table();
    const QHeaderView &head = *t.horizontalHeader();
    const QPalette pal = t.palette();
    const QColor face = pal.button().color();
    QPainter p(&canvas);
    p.fillRect(canvas.rect(), pal.window());
    p.setFont(t.font());
    const QPoint headAt = head.mapTo(&page, QPoint(0, 0));
    const QPoint cellsAt = t.viewport()->mapTo(&page, QPoint(0, 0));
    const int firstCol = std::max(t.columnAt(0), 0);
    int lastCol = t.columnAt(t.viewport()->width() - 1);
    lastCol = lastCol < 0 ? t.columnCount() - 1 : lastCol;
    const int firstRow = std::max(t.rowAt(0), 0);
    int lastRow = t.rowAt(t.viewport()->height() - 1);
    lastRow = lastRow < 0 ? t.rowCount() - 1 : lastRow;
    const auto raised = [&](const QRect &r) {
        p.fillRect(r.x(), r.y(), r.width() - 1, 1, pal.light());
        p.fillRect(r.x(), r.y(), 1, r.height() - 1, pal.light());
        p.fillRect(r.x(), r.bottom(), r.width(), 1, pal.dark());
        p.fillRect(r.right(), r.y(), 1, r.height() - 1, pal.dark());
    };
    for (int c = firstCol; c <= lastCol; ++c) {
        const QRect r(headAt.x() + head.sectionViewportPosition(c),
                      headAt.y(),
                      head.sectionSize(c),
                      head.height());
        p.fillRect(r, face);
        raised(r);
        if (c >= 2)
            p.drawText(r, Qt::AlignCenter, Hyoji::Kusitu_Model::dayHead(c - 1));
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = cellsAt.y() + t.rowViewportPosition(row);
        const int h = t.rowHeight(row);
        const int line = row - 1; // row 0 is the count line
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect r(cellsAt.x() + t.columnViewportPosition(c), y, t.columnWidth(c), h);
            QString text;
            QColor back = face;
            if (c == 0) {
                text = line < 0 ? u"000"_s : txt::formatAs(seen.codes[std::size_t(line)], u"000");
            } else if (c == 1) {
                text = line < 0 ? weekday.text : seen.names[std::size_t(line)];
                if (line < 0 && weekday.back)
                    back = fromBgr(*weekday.back);
            } else if (line < 0) {
                text = QString::number(seen.vacant[std::size_t(c - 2)]);
            } else {
                back = fromBgr(
                    Hyoji::Kusitu_Status_Color(seen.status[std::size_t(line * seen.days + c - 2)]));
            }
            p.fillRect(r, back);
            raised(r);
            if (!text.isEmpty())
                p.drawText(r, Qt::AlignCenter, text);
        }
    }
}

// The month chart's floor: its read (readMonth) and the paint of what it shows (paintMonth), the
// chart date moving as the draw's does.
void BM_Floor_Month(benchmark::State &state, F_Main *w, Change change)
{
    auto &db = bench::warmFloorDbs().get("kelvane.imp");
    bench::Floor rooms(db, kMonthRoomsSql);
    rooms.bind(1, app::G.Jisisetu_Code);
    const auto dates = datesOf(change);
    std::vector<bench::Floor> nights;
    for (const QDate &d : dates) {
        const QDate first(d.year(), d.month(), 1);
        nights.emplace_back(db, kMonthNightsSql)
            .bind(1, app::G.Jisisetu_Code)
            .bind(2, txt::ymd(first))
            .bind(3, txt::ymd(first.addDays(first.daysInMonth() - 1)));
    }
    {
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(4);
    }
    QWidget *page = w->SSTab1->currentWidget();
    QImage canvas(page->size(), QImage::Format_ARGB32_Premultiplied);
    MonthSeen seen;
    const Part part = partToMeasure();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % 2;
        const QDate first(dates[k].year(), dates[k].month(), 1);
        if (part != Part::Paint || seen.codes.empty())
            readMonth(rooms, nights[k], first.daysInMonth(), seen);
        if (part != Part::Fill)
            paintMonth(seen, *w->Spread_Kusitu, *page, canvas, Hyoji::Kusitu_Weekday(first));
    }
    state.counters["rooms"] = double(seen.codes.size());
}

// ---- board draws -------------------------------------------------------------------------------

// One redraw of the tab on show as the program does it: Hyoji_Main, then back to the event loop,
// which handles the events the draw posted (the layout of the scroll bars and of the view's
// columns) and paints what the draw changed into the window's backing store (the window shows on
// the offscreen screen). With K2_BENCH_DRAW=paint the whole page is marked changed and painted
// so; with K2_BENCH_DRAW=fill the events are left to the end of the run (BM_Draw), so that no
// paint is counted. Not inlined, so that a profiler can count it alone:
// valgrind --tool=callgrind --toggle-collect='*redraw*'.
[[gnu::noinline]] void redraw(F_Main &w, QWidget &page, Part part)
{
    if (part != Part::Paint)
        Hyoji::Hyoji_Main(w);
    else
        page.update();
    if (part != Part::Fill)
        QCoreApplication::processEvents();
}

// Redraws of tab `tab` of an offscreen main window, as a redraw after a booking change, the
// monitoring timer or a date button does it: Hyoji_Main (the tab's reads and the fill of its
// widgets), then the event loop's paint of what it changed into the window's backing store. A
// first draw before the loop lays the window out and builds the month chart's lines.
void BM_Draw(benchmark::State &state, F_Main *w, int tab, Change change)
{
    {
        // Switched without the window's own redraw, as its load selects the last tab.
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(tab);
    }
    const auto dates = datesOf(change);
    const std::array<QString, 2> days{txt::ymd(dates[0]), txt::ymd(dates[1])};
    const Part part = partToMeasure();
    QWidget *page = w->SSTab1->currentWidget();
    app::G.Hyoji_Hiduke = days[1];
    Hyoji::Hyoji_Main(*w);
    QCoreApplication::processEvents();
    std::size_t i = 0;
    for (auto _ : state) {
        app::G.Hyoji_Hiduke = days[i++ % 2];
        redraw(*w, *page, part);
    }
    QCoreApplication::processEvents();
    app::G.Hyoji_Hiduke = txt::ymd(kChartDate);

    // What the board shows, to see that it really drew a full page.
    auto shown = [](const auto &boxes) {
        int n = 0;
        for (const ChartBox *b : boxes)
            n += !b->isHidden() && b->width() > 0;
        return n;
    };
    switch (tab) {
    case 0:
        state.counters["boxes"] = shown(w->Picture1);
        break;
    case 2:
        state.counters["boxes"] = shown(w->Picture3);
        break;
    case 3:
        state.counters["rows"] = shown(w->Picture4);
        state.counters["cells"] = shown(w->Picture4A);
        break;
    case 4:
        state.counters["rooms"] = w->Spread_Kusitu->maxRows() - 1;
        state.counters["days"] = w->Spread_Kusitu->maxCols() - 1;
        break;
    default:
        break;
    }
}

// Each measured name, the floor it is compared with and whether it is a board draw (the ratio
// target of 3x applies to the draws, the 30 ms target to one-day and weekly redraws).
struct Measure
{
    std::string floor;         // what the draw reads: the page floor for the boards
    std::string innFloor = {}; // a board's former floor: the period of every room of the inn
    bool draw = false;
    bool redrawTarget = false; // one-day or weekly board: under 30 ms
};

const std::map<std::string, Measure> kFloors = {
    {"Yoyaku_Kikan_Load/1", {"Floor_SQLite/1"}},
    {"Yoyaku_Kikan_Load/7", {"Floor_SQLite/7"}},
    {"Yoyaku_Kikan_Load/31", {"Floor_SQLite/31"}},
    {"Draw_OneDay20", {"Floor_Page20/1", "Floor_SQLite/1", true, true}},
    {"Draw_OneDay72", {"Floor_Page72/1", "Floor_SQLite/1", true, true}},
    {"Draw_Weekly", {"Floor_Page12/7", "Floor_SQLite/7", true, true}},
    {"Draw_Month", {"Floor_Month", {}, true, false}},
    {"Draw_OneDay20_DayChange", {"Floor_Page20_DayChange/1", "Floor_SQLite_DayChange/1", true, true}},
    {"Draw_OneDay72_DayChange", {"Floor_Page72_DayChange/1", "Floor_SQLite_DayChange/1", true, true}},
    {"Draw_Weekly_DayChange", {"Floor_Page12_DayChange/7", "Floor_SQLite_DayChange/7", true, true}},
    {"Draw_Month_MonthChange", {"Floor_Month_MonthChange", {}, true, false}},
};

// The ratio table: each measurement against its floor, whether a draw meets its target, and for
// a board the former floor (the period of every room of the inn) beside it.
void printRatios(const bench::TimesReporter &times)
{
    std::printf("\n%-28s %12s %12s %8s  %-10s %16s\n",
                "benchmark",
                "time (ms)",
                "floor (ms)",
                "ratio",
                "target met",
                "inn floor (ms)");
    for (const auto &name : times.order()) {
        const double ms = times.ms(name);
        const auto it = kFloors.find(name);
        if (it == kFloors.end())
            continue;
        const double floor = times.ms(it->second.floor);
        if (floor <= 0)
            continue;
        const double ratio = ms / floor;
        const char *met = !it->second.draw                                          ? "-"
                          : ratio <= 3.0 && (!it->second.redrawTarget || ms < 30.0) ? "yes"
                                                                                    : "no";
        std::printf("%-28s %12.3f %12.3f %7.2fx  %-10s", name.c_str(), ms, floor, ratio, met);
        if (const double inn = times.ms(it->second.innFloor); inn > 0)
            std::printf(" %16.3f", inn);
        std::printf("\n");
    }
}

using bench::Memory;
using bench::memoryNow;

// Memory growth of the month chart over `redraws` redraws (fill and paint, the chart date going
// back and forth between a month of 30 days and one of 31 as the month buttons move it), reported
// per 1,000 redraws block by block, so that a steady growth shows in every block.
void monthMemory(F_Main &w, int redraws)
{
    {
        const QSignalBlocker block(w.SSTab1);
        w.SSTab1->setCurrentIndex(4);
    }
    QWidget *page = w.SSTab1->currentWidget();
    const std::array<QString, 2> days{txt::ymd(kChartDate), txt::ymd(kChartDate.addMonths(1))};
    for (int i = 0; i < 50; ++i) { // the style's and fonts' caches fill once
        app::G.Hyoji_Hiduke = days[std::size_t(i % 2)];
        redraw(w, *page, Part::Both);
    }
    std::printf("\nmonth chart memory, %d redraws (fill and paint):\n", redraws);
    std::printf("%-16s %12s %12s %14s %14s\n",
                "redraws",
                "RSS (MB)",
                "heap (MB)",
                "RSS +KB/1000",
                "heap +KB/1000");
    const Memory start = memoryNow();
    Memory last = start;
    std::printf("%-16d %12.1f %12.1f\n", 0, start.rssKb / 1024, start.heapKb / 1024);
    for (int done = 0; done < redraws;) {
        const int block = std::min(1000, redraws - done);
        for (int i = 0; i < block; ++i) {
            app::G.Hyoji_Hiduke = days[std::size_t(i % 2)];
            redraw(w, *page, Part::Both);
        }
        done += block;
        const Memory now = memoryNow();
        std::printf("%-16d %12.1f %12.1f %14.1f %14.1f\n",
                    done,
                    now.rssKb / 1024,
                    now.heapKb / 1024,
                    (now.rssKb - last.rssKb) * 1000.0 / block,
                    (now.heapKb - last.heapKb) * 1000.0 / block);
        last = now;
    }
    std::printf("growth per 1,000 redraws over the run: RSS %.1f KB, heap %.1f KB\n",
                (last.rssKb - start.rssKb) * 1000.0 / redraws,
                (last.heapKb - start.heapKb) * 1000.0 / redraws);
    app::G.Hyoji_Hiduke = txt::ymd(kChartDate);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    ui::useProgramStyle(); // the boards paint as in the program
    benchmark::Initialize(&argc, argv);

    DataSet data;
    std::printf("generated: %d rooms, %d reservations, %d room-nights (%.1f %% of %d room-days)\n",
                data.stats.rooms,
                data.stats.headers,
                data.stats.roomNights,
                100.0 * data.stats.roomNights / (data.stats.rooms * kYearDays),
                data.stats.rooms * kYearDays);
    for (const QString &query : {u"Q_部屋予約_GET期間"_s, u"Q_部屋予約_GET期間_部屋"_s}) {
        auto plan = app::DB.Db_Main->prepare(u"EXPLAIN QUERY PLAN "_s +
                                             app::DB.Db_Main->query(query).sql);
        std::printf("plan of %s:\n", qPrintable(query));
        while (sqlite3_step(plan.get()) == SQLITE_ROW)
            std::printf("  %s\n",
                        reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3)));
    }

    for (int days : {1, 7, 31}) {
        benchmark::RegisterBenchmark("Yoyaku_Kikan_Load", BM_Yoyaku_Kikan_Load)
            ->Arg(days)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Floor_SQLite", BM_Floor_SQLite, Change::None)
            ->Arg(days)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Floor_SQLite_DayChange", BM_Floor_SQLite, Change::Day)
        ->Arg(1)
        ->Arg(7)
        ->Unit(benchmark::kMillisecond);
    for (const auto &page : {std::pair{20, 1}, {72, 1}, {12, 7}}) {
        for (Change change : {Change::None, Change::Day}) {
            const int positions = page.first;
            const int days = page.second;
            const std::vector<int> *rooms = &data.stats.roomCodes;
            const std::string name = "Floor_Page" + std::to_string(positions) +
                                     (change == Change::Day ? "_DayChange" : "");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [=](benchmark::State &state) {
                                             BM_Floor_Page(state, rooms, positions, days, change);
                                         })
                ->Arg(days)
                ->Unit(benchmark::kMillisecond);
        }
    }

    // The main window on the chart date, laid out at its own size on the offscreen screen.
    app::G.Hyoji_Hiduke = txt::ymd(kChartDate);
    Hyoji::Kusitu_Reset();
    F_Main w;
    w.Tab_Page.fill(1);
    w.L_Dymd->setText(txt::formatAs(kChartDate, u"yy/mm/dd aaa"));
    w.show();
    QCoreApplication::processEvents();

    const struct
    {
        const char *name;
        int tab;
        Change change;
    } draws[] = {
        {"Draw_OneDay20", 0, Change::None},
        {"Draw_OneDay72", 2, Change::None},
        {"Draw_Weekly", 3, Change::None},
        {"Draw_Month", 4, Change::None},
        {"Draw_OneDay20_DayChange", 0, Change::Day},
        {"Draw_OneDay72_DayChange", 2, Change::Day},
        {"Draw_Weekly_DayChange", 3, Change::Day},
        {"Draw_Month_MonthChange", 4, Change::Month},
    };

    for (const auto &d : draws)
        benchmark::RegisterBenchmark(d.name, BM_Draw, &w, d.tab, d.change)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor_Month", BM_Floor_Month, &w, Change::None)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor_Month_MonthChange", BM_Floor_Month, &w, Change::Month)
        ->Unit(benchmark::kMillisecond);

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);

    // K2_BENCH_MONTH_REDRAWS=n sets the month chart's memory run (default 3,000; 0 skips it).
    const QByteArray redraws = qgetenv("K2_BENCH_MONTH_REDRAWS");
    if (const int n = redraws.isEmpty() ? 3000 : redraws.toInt(); n > 0)
        monthMemory(w, n);

    // K2_BENCH_SHOTS=folder saves a picture of each drawn tab, to see what was measured.
    if (const QString shots = qEnvironmentVariable("K2_BENCH_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        for (int tab : {0, 2, 3, 4}) {
            {
                const QSignalBlocker block(w.SSTab1);
                w.SSTab1->setCurrentIndex(tab);
            }
            Hyoji::Hyoji_Main(w);
            QCoreApplication::processEvents();
            w.grab().save(QDir(shots).filePath(u"tab%1.png"_s.arg(tab)));
        }
        std::printf("pictures saved in %s\n", qPrintable(shots));
    }
    benchmark::Shutdown();
    return 0;
}
