/*
 * Shows one month's department day ledger in a grid and prints it, for payments or for sales
 * according to the kind passed to the constructor. The constructor builds the controls. run() then
 * calls Form_Load, which selects the month and makes a first build before the window opens
 * modally. Each rebuild runs inside runBuild: Yoko_Get reloads the column definition when asked,
 * Hiduke_Set lays out the header and one row per day, and Nikkei_Syukei sums the amounts (and, for
 * sales, the guest counts) into Nikkei and stores the print rows. Printing later reads those
 * stored rows and the grid's header texts.
 */
#include "reports/F_Getuji_NIkkei.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji_NIkkei2.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/Rpt_Nikkei.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <set>

using namespace Qt::StringLiterals;

F_Getuji_NIkkei::F_Getuji_NIkkei(int kind, QWidget *parent)
    : ReportWindow(parent)
    , Kind(NikkeiBuild::kind(kind))
{
    buildForm();
}

void F_Getuji_NIkkei::buildForm()
{
    setObjectName(Kind.sales ? u"F_Getuji4_UriageNIkkei"_s : u"F_Getuji3_NyukinNIkkei"_s);
    useMonthBar();

    Check1 = new QCheckBox(u"分散集計"_s, body());
    // For payments the box stays hidden and Form_Load unchecks it, so amountParams and Layout_Set
    // always see it off.
    Check1->setVisible(Kind.sales);
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([&] { Check1_Click(); }); });

    Frame1 = new QFrame(body());
    Option1 = addDateBasis(Frame1, [this](int i) { Option1_Click(i); });
    Frame1->layout()->setContentsMargins(0, 0, 0, 0);
    Command3 = new QPushButton(u"横軸の設定"_s, body());
    connect(Command3, &QPushButton::clicked, this, [this] { guard([&] { Command3_Click(); }); });
    // Indexes 4 to 6 put the three controls, in this order, after the first four items of the date
    // row.
    dateRow()->insertWidget(4, Check1);
    dateRow()->insertWidget(5, Frame1);
    dateRow()->insertWidget(6, Command3);

    // Command2(0) previews, Command2(1) prints; the close button at the left end, printing at
    // the right.
    Command2[0]->setText(u"印刷プレビュー(&V)"_s);
    Command2[1]->setText(u"印刷(&P)"_s);
    closeAtLeft({Command2[0], Command2[1]});

    QWidget *grid = Spread1->table();
    if (Kind.sales)
        setFocusChain({Command1,
                       Command2[1],
                       Command2[0],
                       Cmd_Hiduke[2],
                       Cmd_Hiduke[1],
                       Cmd_Hiduke[0],
                       grid,
                       Check1,
                       Command3,
                       Option1[0],
                       Option1[1],
                       Option1[2]});
    else
        setFocusChain({Cmd_Hiduke[0],
                       Cmd_Hiduke[1],
                       Cmd_Hiduke[2],
                       Command2[0],
                       Command2[1],
                       Command1,
                       grid,
                       Command3,
                       Option1[0],
                       Option1[1],
                       Option1[2]});
    resize(twips(15330), twips(9825));
}

void F_Getuji_NIkkei::run(int kind, QWidget *parent)
{
    // The window lives on the stack. Form_Load runs before the modal loop so the first build is
    // already shown when the window opens, and w is destroyed when openModal returns.
    F_Getuji_NIkkei w(kind, parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Getuji_NIkkei::Form_Load()
{
    setWindowTitle(QString::fromUtf16(Kind.title));
    statusPanel()->setText(QString::fromUtf16(Kind.status));
    // The third option is the entered-date basis, so the first build uses basis 2.
    Option1[2]->setChecked(true);
    Check1->setChecked(false);
    setReportMonth(app::G.Hyoji_Hiduke);
    // Only this first build and a save in the column editor reload the columns from the database;
    // every other trigger passes false.
    rebuild(true);
}

int F_Getuji_NIkkei::basis() const
{
    return dateBasis(Option1);
}

void F_Getuji_NIkkei::Option1_Click(int)
{
    rebuild(false);
}

void F_Getuji_NIkkei::Check1_Click()
{
    rebuild(false);
}

void F_Getuji_NIkkei::Command3_Click()
{
    // Resetting first keeps a -1 left by an earlier dialog from forcing a reload. The editor sits
    // in its own block, so it is closed and destroyed before the result is read.
    app::G.Dlg_Kekka = 0;
    {
        F_Getuji_NIkkei2 editor(Kind.pCode, this);
        editor.Form_Load();
        ui::services().openModal(editor);
    }
    if (app::G.Dlg_Kekka == -1)
        rebuild(true);
}

void F_Getuji_NIkkei::Prt_Refresh()
{
    rebuild(false);
}

void F_Getuji_NIkkei::rebuild(bool reload)
{
    // The order matters: Hiduke_Set takes the titles from Yoko and creates the day rows that
    // Nikkei_Syukei then fills.
    runBuild([&] {
        if (reload)
            Yoko_Get(Kind.pCode);
        Hiduke_Set();
        Nikkei_Syukei();
    });
}

void F_Getuji_NIkkei::Yoko_Get(int pCode)
{
    // The description is looked up from the argument rather than from Kind, so the caller chooses
    // which kind's columns are read.
    const auto &k = NikkeiBuild::kind(pCode);
    db::Recordset rs(app::printDb(), QString::fromUtf16(k.readQuery), {{u"pCode"_s, pCode}});
    rs.MoveFirst();
    Yoko = NikkeiBuild::readYoko(rs, k);
}

void F_Getuji_NIkkei::Hiduke_Set()
{
    // Clearing the rows first means a shorter month keeps no rows left over from a longer one.
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(Kind.lastCol());
    for (int c = 0; c <= Kind.lastCol(); ++c)
        Spread1->setColWidth(c, Kind.widths[c]);
    const QStringList titles = NikkeiBuild::titles(Kind, Yoko, app::G.Nin_Name);
    for (int c = 0; c <= Kind.lastCol(); ++c)
        Spread1->setText(c, 0, titles.value(c));
    const auto days = NikkeiBuild::dayFrame(Getuji_Hiduke());
    reports::GridOnWindow grid(*Spread1);
    NikkeiBuild::frame(grid, Kind, days);
    // Matujitu is the count of day entries dayFrame returned for the month on show.
    Matujitu = int(days.size());
}

void F_Getuji_NIkkei::Nikkei_Syukei()
{
    const QString yymm = txt::formatAs(Getuji_Hiduke(), u"yyyy/mm");
    // yymm is shared by the amount and guest parameters, so both reads cover the same month.
    const db::Params params = NikkeiBuild::amountParams(Kind, yymm, Check1->isChecked());
    NikkeiBuild::Summer summer(Kind, Yoko, Getuji_Hiduke(), app::G.Hyoji_Hiduke);
    std::vector<NikkeiBuild::Guests> guests;
    {
        reports::SourceRead read{&app::printDb()};
        {
            db::RowReader amounts(
                app::printDb(), QString::fromUtf16(Kind.amountQuery[basis()]), params);
            NikkeiBuild::readLines(amounts, Kind, summer);
        }
        if (Kind.sales)
            guests = reports::readRows(
                app::printDb(),
                u"Q_売上部門日計表（人数）"_s,
                NikkeiBuild::guestParams(yymm),
                [](const db::Recordset &rs) { return NikkeiBuild::readGuests(rs); });
    }
    // The guest rows are added to summer only after the reads have ended, and finish() runs last,
    // after every addition.
    for (const auto &g : guests)
        summer.add(g);
    Nikkei = summer.finish();

    std::set<int> numbers;
    // The range is inclusive. For sales it starts at column 2, otherwise at firstAmountCol; if
    // totalCol were 9, sales would mark columns 2 through 9, eight columns.
    for (int c = Kind.sales ? 2 : Kind.firstAmountCol; c <= Kind.totalCol(); ++c)
        numbers.insert(c);
    reports::GridOnWindow grid(*Spread1, numbers);
    const auto rows = NikkeiBuild::list(grid, Kind, Nikkei);
    // These stored rows are the report source that Layout_Set later points at, so printing shows
    // the last build.
    reports::storeRows(app::printDb(), NikkeiBuild::recordSource(), rows);
}

void F_Getuji_NIkkei::Prt_Print()
{
    Print_Nikkei(Prt_Mode);
}

void F_Getuji_NIkkei::Print_Nikkei(int Index)
{
    auto print = [&](report::Report &r) {
        Layout_Set(r);
        if (Index == 0)
            r.Show(this);
        else
            r.PrintReport(true, this);
    };
    if (Kind.sales) {
        // The report class differs by kind, but both go through the same lambda.
        Rpt_UriageNikkei r;
        print(r);
    } else {
        Rpt_NyukinNikkei r;
        print(r);
    }
}

void F_Getuji_NIkkei::Layout_Set(report::Report &r) const
{
    // Headings: the texts of the grid's header row, copied as they are.
    auto heading = [&](int label, int col) {
        r.control(QString(u"Label"_s + QString::number(label))).text = Spread1->text(col, 0);
    };
    if (Kind.sales) {
        // Sales: Label1-7 take the headers of columns 7-13 (i=1 gives column 7), and Label8-12
        // take those of columns 2-6 (i=8 gives column 2, i=12 gives column 6).
        for (int i = 1; i <= 7; ++i)
            heading(i, 6 + i);
        for (int i = 8; i <= 12; ++i)
            heading(i, i - 6);
        r.control(u"Label13").text = Check1->isChecked() ? u"<分散集計>"_s : QString();
    } else {
        // Payments: Label1-8 take the headers of columns 2-9.
        for (int i = 1; i <= 8; ++i)
            heading(i, i + 1);
    }
    const QString title = QString::fromUtf16(Kind.title);
    r.caption = title;
    r.control(u"XTitl").text = title;
    // Comm2 receives the month label as shown in the window.
    r.control(u"Comm2").text = L_Dymd->text();
    r.control(u"Pdate").text = reports::printTime();
    r.source = report::RowSource::storedQuery(app::printDb(), NikkeiBuild::recordSource());
}
