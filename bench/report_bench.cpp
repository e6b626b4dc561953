// Report benchmarks: 500 summary rows of the work table W_Prt, read through the stored query
// QW_Prt_List, laid out in a layout with one group level (first-level code), group-footer sums,
// a running sum and "page / page count"; then the same pages written as a PDF file. Each is
// printed as a ratio to the bare read of the same 500 rows (the stored SQL as one prepared
// statement). Run: see bench/README.md.

#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 500;
constexpr int kGroups = 25; // first-level codes, 20 rows each

// 500 rows of W_Prt in the terminal's kelvane.imp, in one transaction.
void fill(const QString &mainFile)
{
    db::Database d(mainFile);
    db::Transaction tx(d);
    d.exec(uR"(DELETE FROM "W_Prt")"_s);
    auto st = d.prepare(uR"(INSERT INTO "W_Prt" ("code1", "code2", "name1", "name2", "数量",
  "金額", "人数", "基本金額", "消費税（内）", "数量2", "金額2", "人数2")
  VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12))"_s);
    for (int i = 0; i < kRows; ++i) {
        const int code1 = 1 + i / (kRows / kGroups);
        const int code2 = 1 + i % (kRows / kGroups);
        const QByteArray n1 = u"部門%1"_s.arg(code1).toUtf8();
        const QByteArray n2 = u"売上科目%1-%2"_s.arg(code1).arg(code2).toUtf8();
        sqlite3_bind_int(st.get(), 1, code1);
        sqlite3_bind_int(st.get(), 2, code2);
        sqlite3_bind_text(st.get(), 3, n1.constData(), int(n1.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st.get(), 4, n2.constData(), int(n2.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st.get(), 5, 1 + i % 7);
        sqlite3_bind_int64(st.get(), 6, 1000LL * (1 + i % 97));
        sqlite3_bind_int(st.get(), 7, 1 + i % 5);
        sqlite3_bind_int64(st.get(), 8, 900LL * (1 + i % 97));
        sqlite3_bind_int64(st.get(), 9, 90LL * (1 + i % 97));
        sqlite3_bind_int(st.get(), 10, 10 + i % 7);
        sqlite3_bind_int64(st.get(), 11, 30000LL * (1 + i % 97));
        sqlite3_bind_int(st.get(), 12, 30 + i % 5);
        if (sqlite3_step(st.get()) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st.get())));
        sqlite3_reset(st.get());
    }
    st.reset();
    tx.commit();
}

// A terminal folder linked to a data folder, made through the install code, with the work rows
// filled and the program's connections open.
struct DataSet
{
    QTemporaryDir dir;

    DataSet()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString data = dir.filePath(u"data"_s);
        const QString terminal = dir.filePath(u"terminal"_s);
        install::makeData(data);
        install::makeTerminal(terminal);
        Paths::setProgramFolder(terminal);
        install::connectTerminal(terminal, data);
        fill(QDir(terminal).filePath(u"kelvane.imp"_s));
        app::resetGlobals();
        app::openConnections();
    }

    ~DataSet() { app::closeConnections(); }
};

// The layout: a title and column heads on every page, one group per first-level code with its
// name in the header and the sums of its amounts in the footer, a detail line per row with a
// running sum over the report, and "page / pages" at the foot.
std::unique_ptr<report::Report> makeLayout()
{
    auto r = std::make_unique<report::Report>(u"売上科目別集計"_s);
    r->source = report::RowSource::storedQuery(*app::DB.Db_Main, u"QW_Prt_List"_s);
    r->printWidth = r->page.pageWidth() - r->page.leftMargin - r->page.rightMargin;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    r->PageHeader.height = 700;
    r->PageHeader.label(u"Title"_s, {0, 0, 6000, 350}, u"売上科目別集計"_s).font.size = 14;
    r->PageHeader.label(u"H_Name"_s, {0, 400, 3000, 250}, u"科目"_s);
    r->PageHeader.label(u"H_Qty"_s, {3000, 400, 1000, 250}, u"数量"_s).alignment = right;
    r->PageHeader.label(u"H_Amount"_s, {4000, 400, 1600, 250}, u"金額"_s).alignment = right;
    r->PageHeader.label(u"H_Running"_s, {5600, 400, 1800, 250}, u"累計"_s).alignment = right;
    r->PageHeader.line(u"H_Line"_s, {0, 680}, {7400, 680});

    r->setGroupLevels(1);
    auto &gh = r->GroupHeader(1);
    gh.groupField = u"code1"_s;
    gh.height = 300;
    gh.field(u"G_Name"_s, {0, 0, 3000, 250}, u"name1"_s).font.bold = true;

    r->Detail.height = 250;
    r->Detail.field(u"D_Name"_s, {200, 0, 2800, 250}, u"name2"_s);
    auto &qty = r->Detail.field(u"D_Qty"_s, {3000, 0, 1000, 250}, u"数量"_s);
    qty.alignment = right;
    qty.format = u"#,##0"_s;
    auto &amount = r->Detail.field(u"D_Amount"_s, {4000, 0, 1600, 250}, u"金額"_s);
    amount.alignment = right;
    amount.format = u"#,##0"_s;
    auto &running = r->Detail.field(u"D_Running"_s, {5600, 0, 1800, 250}, u"金額"_s);
    running.alignment = right;
    running.format = u"#,##0"_s;
    running.sum = report::Sum::RunningReport;

    auto &gf = r->GroupFooter(1);
    gf.height = 350;
    gf.box(u"G_Shade"_s, {0, 0, 7400, 300}, QColor(0xE0, 0xE0, 0xE0));
    gf.label(u"G_Caption"_s, {200, 0, 2800, 300}, u"小計"_s);
    for (const auto &[name, column, left] :
         {std::tuple{u"G_Qty"_s, u"数量"_s, 3000.0}, {u"G_Amount"_s, u"金額"_s, 4000.0}}) {
        auto &sum = gf.field(name, {left, 0, left == 3000.0 ? 1000.0 : 1600.0, 300}, column);
        sum.alignment = right;
        sum.format = u"#,##0"_s;
        sum.sum = report::Sum::Group;
    }

    r->PageFooter.height = 400;
    r->PageFooter.add(report::ControlKind::PageNumber, u"P_No"_s, {3000, 100, 600, 250})
        .alignment = right;
    r->PageFooter.label(u"P_Slash"_s, {3600, 100, 200, 250}, u"/"_s);
    r->PageFooter.add(report::ControlKind::PageCount, u"P_Count"_s, {3800, 100, 600, 250});
    return r;
}

// The floor: the columns of the work rows the layout shows or groups by, in its order (the
// work table's rows are its only rows).
void BM_Floor_LayOut(benchmark::State &state, bench::FloorDbs &dbs)
{
    bench::Floor rows(dbs.get("kelvane.imp"),
                      R"(SELECT "code1", "name1", "name2", "数量", "金額" FROM "W_Prt"
ORDER BY "code1", "code2")");
    bench::readInLoop(state, rows);
}

// The read of the rows and the layout into the page model, both passes (page count filled).
void BM_LayOut(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        auto r = makeLayout();
        pages = int(r->layOut().pages.size());
    }
    state.counters["pages"] = pages;
}

// The pages of one layout written as a PDF file at 1440 dots per inch (layout not included).
void BM_Pdf(benchmark::State &state, const QString &path)
{
    auto r = makeLayout();
    const int pages = int(r->layOut().pages.size());
    for (auto _ : state) {
        if (!r->SavePdf(path))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(path).size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    report::setUpFonts();

    DataSet data;
    const QString pdf = data.dir.filePath(u"bench.pdf"_s);
    bench::Pairs pairs;
    pairs.add("LayOut", BM_LayOut, BM_Floor_LayOut);
    pairs.registerAll();
    benchmark::RegisterBenchmark("Pdf", BM_Pdf, pdf)->Unit(benchmark::kMillisecond)->UseRealTime();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    if (const double pdfMs = reporter.ms("Pdf/real_time"); pdfMs > 0)
        std::printf("Pdf (12 pages, layout not included): %.1f ms\n", pdfMs);
    benchmark::Shutdown();
    return 0;
}
