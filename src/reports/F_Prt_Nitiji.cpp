/*
 * Builds and prints the five daily reports of one window, the kind picked by app::G.Prt_Syubetu
 * through the nitijiKinds table and the switches in Prt_Refresh and Prt_Print. Each refresh reads
 * the day's source rows from the print file in a reports::SourceRead scope and turns them into
 * grid lines and print rows with NitijiBuild. It then replaces the stored header, data and print
 * rows in one db::WorkTransaction. Printing only sets captions and runs the kind's layout over
 * NitijiLayout::recordSource(), so it shows whatever the last refresh stored. Form_Load must run
 * before the window opens, since it sets the kind's title, visible controls and date and does the
 * first build.
 */
#include "reports/F_Prt_Nitiji.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/Build.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/NitijiBuild.h"
#include "reports/Rpt_Nitiji.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The settings of one kind, indexed by Prt_Syubetu; the title also heads the stored report header
// of kinds 0 and 1.
struct NitijiKind
{
    const char16_t *title;
    bool check; // "分散集計" shown
    bool frame; // the date-basis options shown
    const char16_t *status;
};

// The order must match the Prt_Syubetu values that Prt_Refresh and Prt_Print switch on: index 1,
// the invoice detail, is the only kind with the date-basis frame, and index 4 is the only one with
// neither box.
const NitijiKind nitijiKinds[] = {
    {u"受付別売上一覧表", true, false, u"受付別売上一覧です"},
    {u"請求明細書", false, true, u"請求明細書です"},
    {u"営業報告書", true, false, u"当日分の営業報告書です"},
    {u"売上明細表", true, false, u"当日分の売上集計表です"},
    {u"入金明細表", false, false, u"当日分の入金集計表です"},
};

// Guards the table lookup in Form_Load; the Set functions index nitijiKinds without it, because
// Prt_Refresh reaches them only for kinds 0 to 4.
bool validKind(int kind)
{
    return kind >= 0 && kind <= 4;
}

} // namespace

F_Prt_Nitiji::F_Prt_Nitiji(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Prt_Nitiji::buildForm()
{
    setObjectName(u"F_Prt_Nitiji"_s);
    Check1 = new QCheckBox(u"分散集計"_s, body());
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([&] { Check1_Click(); }); });

    Frame1 = new QFrame(body());
    auto *options = new QHBoxLayout(Frame1);
    options->setContentsMargins(0, 0, 0, 0);
    const char16_t *captions[] = {
        u"売上日付で集計する", u"チェックアウト日に集約する", u"チェックアウト前日に集約する"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf16(captions[i]), Frame1);
        options->addWidget(Option1[size_t(i)]);
        // i is captured by value so that each button passes its own index; Option1_Click ignores
        // it and rebuilds from whichever option is now checked.
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            guard([&] { Option1_Click(i); });
        });
    }
    makeOptionGroup({Option1.begin(), Option1.end()});

    SSPanel2 = new QFrame(body());
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *notice = new QHBoxLayout(SSPanel2);
    notice->addWidget(new QLabel(u"この日付は集計範囲外です"_s, SSPanel2));
    // Hidden until Prt_Refresh compares the report date with the last closing day.
    SSPanel2->hide();

    optionRow()->addWidget(Check1);
    optionRow()->addWidget(Frame1);
    optionRow()->addStretch();
    optionRow()->addWidget(SSPanel2);

    setFocusChain({L_Dymd,
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Check1,
                   Option1[0],
                   Option1[1],
                   Option1[2],
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command1});
}

void F_Prt_Nitiji::run(QWidget *parent)
{
    // Form_Load runs before the window opens, so the first build is done and the grid is filled
    // before it is shown.
    F_Prt_Nitiji w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Prt_Nitiji::Form_Load()
{
    const int kind = app::G.Prt_Syubetu;
    // An out-of-range kind leaves the title empty and both boxes as they were built, and
    // Prt_Refresh builds nothing for it.
    if (validKind(kind)) {
        Prt_Title = QString::fromUtf16(nitijiKinds[kind].title);
        Check1->setVisible(nitijiKinds[kind].check);
        Frame1->setVisible(nitijiKinds[kind].frame);
    }
    // The check-out-eve basis is the default; it is set for every kind, even where Frame1 is
    // hidden.
    Option1[2]->setChecked(true);
    setWindowTitle(u"Kelvane2 日次 <"_s + Prt_Title + u'>');
    // The chart's displayed date becomes the report date when it parses; otherwise today's date is
    // used.
    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    Spread1->setMaxRows(0);
    Nitiji_Disp();
}

void F_Prt_Nitiji::Check1_Click()
{
    Nitiji_Disp();
}

void F_Prt_Nitiji::Option1_Click(int)
{
    Nitiji_Disp();
}

int F_Prt_Nitiji::group() const
{
    return Check1->isChecked() ? 1 : 0;
}

void F_Prt_Nitiji::Nitiji_Disp()
{
    Prt_Refresh();
}

void F_Prt_Nitiji::Prt_Refresh()
{
    switch (app::G.Prt_Syubetu) {
    case 0:
        Uketuke_Ichiran_Set();
        break;
    case 1:
        Seikyu_Meisai_Set();
        break;
    case 2:
    case 3:
    case 4:
        Eigyo_Hokoku_Set();
        break;
    default:
        break;
    }
    // Runs after the build for every kind, an unknown one included, so the notice follows each
    // date change.
    SSPanel2->setVisible(beforeCutOff(Prt_Dymd, app::G.Zenkai_SeiriBi));
}

void F_Prt_Nitiji::Prt_Print()
{
    switch (app::G.Prt_Syubetu) {
    case 0: {
        Rpt_Uketuke_Ichiran r;
        printLayout(r, groupNote());
        break;
    }
    case 1: {
        Rpt_Seikyu_Meisai r;
        // The note comes from the basis ticked now. It agrees with the stored rows because every
        // option click rebuilds them.
        printLayout(
            r, NitijiBuild::invoiceBasis(Option1[0]->isChecked(), Option1[1]->isChecked()).note);
        break;
    }
    case 2: {
        Rpt_Eigyo_Hokoku r;
        printLayout(r, groupNote());
        break;
    }
    case 3: {
        Rpt_Uriage_Meisai r;
        printLayout(r, groupNote());
        break;
    }
    case 4: {
        Rpt_Nyukin_Meisai r;
        // The payment detail passes no note, so Comm1 keeps the layout's own text.
        printLayout(r, std::nullopt);
        break;
    }
    default:
        break;
    }
}

QString F_Prt_Nitiji::groupNote() const
{
    return group() == 1 ? u"<分散集計>"_s : QString();
}

template <class Layout>
void F_Prt_Nitiji::printLayout(Layout &r, const std::optional<QString> &note)
{
    r.control(u"XTitl").text = r.caption;
    r.control(u"Comm2").text = L_Dymd->text();
    if (note)
        r.control(u"Comm1").text = *note;
    r.control(u"Pymd").text = reports::printTime();
    // The layout reads the rows the last build stored, not a fresh build.
    r.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    runReport(r);
}

void F_Prt_Nitiji::gridLayout(const std::vector<double> &widths, const QStringList &headings)
{
    // Sixteen columns for every kind, whatever the width list holds. Widths start at column 0,
    // headings at column 1.
    Spread1->setMaxCols(16);
    for (size_t c = 0; c < widths.size(); ++c)
        Spread1->setColWidth(int(c), widths[c]);
    // Heading c-1 goes to column c, so headings.at(0) titles column 1.
    for (int c = 1; c <= headings.size(); ++c)
        Spread1->setText(c, 0, headings.at(c - 1));
}

// ---- sales by reception ----------------------------------------------------------------------

void F_Prt_Nitiji::Uketuke_Ichiran_Set()
{
    statusPanel()->setText(QString::fromUtf16(nitijiKinds[0].status));
    gridLayout(
        {4, 6, 18, 5, 22, 12, 4, 5, 8, 7, 6, 6, 6, 6, 6},
        QStringList{u"受付"_s, u"氏名"_s, u"CODE"_s, u"科目"_s, u"部門"_s, u"数量"_s, u"単価"_s} +
            reports::amountHeadings() + QStringList{u"日付"_s, u" "_s});
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {6, 7, 8, 9, 10, 11, 12, 13}, {1, 2, 3, 4, 5});
        Uketuke_Ichiran_Build(grid);
    });
}

void F_Prt_Nitiji::Uketuke_Ichiran_Build(reports::GridSink &grid)
{
    grid.clear();
    std::vector<NitijiBuild::ReceptionLine> lines;
    {
        // Reading ends with this block, before the work transaction below writes to the same print
        // file.
        reports::SourceRead read{&app::printDb()};
        lines = reports::readRows(
            app::printDb(),
            u"Q_日次・受付別売上一覧"_s,
            {Keys::sisetu(), {u"Dymd"_s, Prt_Dymd}, {u"Group"_s, group()}},
            NitijiBuild::readReceptionLine);
    }
    const auto print = NitijiBuild::receptionListing(lines, grid);
    // Header, emptied data table and print rows go in one transaction. Kind 0 stores no data rows,
    // so rows left by an earlier invoice build are removed along with the rest.
    db::WorkTransaction wt(app::printDb());
    reports::replaceRows(wt.db(),
                         u"Q_帳票ヘッダ"_s,
                         {NitijiBuild::reportHeader(QString::fromUtf16(nitijiKinds[0].title),
                                                    Prt_Dymd,
                                                    group() == 1 ? u"<<分散>>"_s : QString())});
    reports::replaceRows(wt.db(), u"Q_帳票データ"_s, {});
    reports::replaceRows(wt.db(), NitijiLayout::recordSource(), print);
    wt.commit();
}

// ---- invoice detail --------------------------------------------------------------------------

void F_Prt_Nitiji::Seikyu_Meisai_Set()
{
    statusPanel()->setText(QString::fromUtf16(nitijiKinds[1].status));
    gridLayout({4, 7, 25, 5, 6, 6, 5, 22, 8, 22, 8, 20, 20},
               {u"受付"_s,
                u"氏名"_s,
                u"泊数"_s,
                u"IN"_s,
                u"OUT"_s,
                u"人数"_s,
                u"売上科目"_s,
                u"金額"_s,
                u"入金科目"_s,
                u"金額"_s,
                u" "_s});
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        Seikyu_Meisai_Build(grid);
    });
}

void F_Prt_Nitiji::Seikyu_Meisai_Build(reports::GridSink &grid)
{
    // Read from the buttons at build time: the basis picks both source queries and the header
    // remark.
    const auto basis = NitijiBuild::invoiceBasis(Option1[0]->isChecked(), Option1[1]->isChecked());
    grid.clear();
    const db::Params params{Keys::sisetu(), {u"Dymd"_s, Prt_Dymd}};
    std::vector<NitijiBuild::InvoiceSource> sales, payments;
    {
        reports::SourceRead read{&app::printDb()};
        // Each line is read with the line before it, whose stay it shares within a reception;
        // the source's columns are found on its first row.
        using NitijiBuild::InvoiceColumns;
        using NitijiBuild::InvoiceSource;
        // Wraps a line reader in a stateful functor. The column positions are looked up from the
        // first row only, and each later row is read together with the line made from the row
        // before it (nullptr for the first). Sales and payments each get their own functor, so
        // neither's state reaches the other.
        auto withPrevious = [](bool payment, auto readLine) {
            return [payment, readLine, columns = std::optional<InvoiceColumns>(),
                    previous = InvoiceSource()](const db::RowReader &rs) mutable {
                const bool first = !columns;
                if (first)
                    columns.emplace(rs, payment);
                // previous is overwritten before it is returned, so the next row sees this one.
                previous = readLine(rs, *columns, first ? nullptr : &previous);
                return previous;
            };
        };
        sales = reports::readRows(app::printDb(),
                                  basis.salesQuery,
                                  params,
                                  withPrevious(false,
                                               [](const db::RowReader &rs,
                                                  const InvoiceColumns &c,
                                                  const InvoiceSource *p) {
                                                   return NitijiBuild::readInvoiceSales(rs, c, p);
                                               }));
        payments = reports::readRows(app::printDb(),
                                     basis.paymentQuery,
                                     params,
                                     withPrevious(true,
                                                  [](const db::RowReader &rs,
                                                     const InvoiceColumns &c,
                                                     const InvoiceSource *p) {
                                                      return NitijiBuild::readInvoicePayment(
                                                          rs, c, p);
                                                  }));
    }

    // The report rows are stored as they always were; the listing takes their lines in the
    // order they are read back in, without reading them back.
    const auto print =
        NitijiBuild::invoiceListing(NitijiBuild::invoiceLinesByReception(sales, payments), grid);
    db::WorkTransaction wt(app::printDb());
    reports::replaceRows(
        wt.db(),
        u"Q_帳票ヘッダ"_s,
        {NitijiBuild::reportHeader(QString::fromUtf16(nitijiKinds[1].title), Prt_Dymd, basis.remark)});
    // Unlike kind 0, the data table is filled here, from the sales and payments as read.
    reports::replaceRows(wt.db(), u"Q_帳票データ"_s, NitijiBuild::invoiceDataRows(sales, payments));
    reports::replaceRows(wt.db(), NitijiLayout::recordSource(), print);
    wt.commit();
}

// ---- business report, sales detail, payment detail ------------------------------------------

void F_Prt_Nitiji::businessLayout(int kind)
{
    gridLayout({4, 6, 20, 5, 25, 7, 7, 7, 7, 7, 7, 7, 7, 7}, NitijiBuild::businessHeadings(kind));
}

void F_Prt_Nitiji::Eigyo_Hokoku_Set()
{
    const int kind = app::G.Prt_Syubetu;
    statusPanel()->setText(QString::fromUtf16(nitijiKinds[kind].status));
    businessLayout(kind);
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {5, 6, 7, 8, 9, 10, 11, 12});
        Eigyo_Hokoku_Build(grid);
        // Department, code and item of the detail rows stand centred; subtotal and total rows
        // (shaded from column 3 on) keep their captions as written.
        for (int r = 1; r <= Spread1->maxRows(); ++r) {
            if (Spread1->hasBackColor(3, r))
                continue;
            for (int c = 1; c <= 4; ++c)
                Spread1->setAlign(c, r, Grid::AlignCenter);
        }
    });
}

void F_Prt_Nitiji::Eigyo_Hokoku_Build(reports::GridSink &grid)
{
    using NitijiBuild::WorkLine;
    const int kind = app::G.Prt_Syubetu;
    grid.clear();
    // Kind 2 reads both sources, kind 3 only sales and kind 4 only payments. The group parameter
    // applies to the sales query alone.
    const bool sales = kind == 2 || kind == 3;
    const bool payments = kind == 2 || kind == 4;
    std::vector<WorkLine> source;
    reports::SourceRead read{&app::printDb()};
    if (sales)
        source = reports::readRows(
            app::printDb(),
            u"Q_日次・営業報告（売上）"_s,
            {Keys::sisetu(), {u"Dymd"_s, Prt_Dymd}, {u"Group"_s, group()}},
            NitijiBuild::readSalesSource);
    if (payments) {
        const auto lines =
            reports::readRows(app::printDb(),
                              u"Q_日次・営業報告（入金）"_s,
                              {Keys::sisetu(), {u"Dymd"_s, Prt_Dymd}},
                              NitijiBuild::readPaymentSource);
        // Payment lines follow the sales lines in one list, which sumByKey folds together.
        source.insert(source.end(), lines.begin(), lines.end());
    }
    // Ends the read scope before the work transaction on the same print file opens, so the scope
    // is not held while writing.
    read.end();

    // One row per key, each written once: no key gets a second row.
    std::vector<reports::WorkRow> work;
    for (const WorkLine &row : NitijiBuild::sumByKey(source))
        work.push_back(NitijiBuild::newFields(row));
    db::WorkTransaction wt(app::printDb());
    reports::replaceRows(wt.db(), u"QW_PrtWork2"_s, work);
    std::vector<WorkLine> listed[2];
    // The summed rows are read back from QW_PrtWork2 inside the same transaction, once per side:
    // syu 0 for sales, syu 1 for payments. A side is skipped when the kind has none.
    for (int syu = 0; syu < 2; ++syu) {
        if ((syu == 0 && !sales) || (syu == 1 && !payments))
            continue;
        listed[syu] = reports::readRows(
            wt.db(), u"Q_日次・営業報告"_s, {{u"syu"_s, syu}}, [syu](const db::RowReader &rd) {
                return NitijiBuild::readWorkLine(rd, syu);
            });
    }
    // A skipped side reaches businessListing as an empty vector.
    const auto rows = NitijiBuild::businessListing(kind, listed[0], listed[1], grid);
    // Print rows are replaced and committed together with the work table, so both come from this
    // build.
    reports::replaceRows(wt.db(), NitijiLayout::recordSource(), rows);
    wt.commit();
}
