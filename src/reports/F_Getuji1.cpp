/*
 * Builds the monthly summary window by sales department, optionally with a second level picked
 * from the six free item names. Form_Load sets the name and the distribution flag, then fills the
 * list. Every option change goes through Syukei_Refresh, which lays out the grid and then runs
 * Syukei_Build. Syukei_Build reads and books the month's lines (Syukei_Work), lists them into the
 * grid (Spread_Set), replaces both work tables in one transaction, and then stores the print rows.
 * Printing checks the second level and runs a one- or two-level layout over the stored print rows
 * without rebuilding.
 */
#include "reports/F_Getuji1.h"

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
#include "reports/Rpt_Jiyu_Syukei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

F_Getuji1::F_Getuji1(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Getuji1::buildForm()
{
    setObjectName(u"F_Getuji1"_s);
    const QString days[] = {u"前日(&A)"_s, u"本日(&B)"_s, u"翌日(&C)"_s};
    // Cmd_Hiduke holds the three date-step buttons relabelled here in order.
    for (int i = 0; i < 3; ++i)
        Cmd_Hiduke[size_t(i)]->setText(days[i]);

    Check1 = new QCheckBox(u"二層集計する(&D)"_s, body());
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([&] { Check1_Click(); }); });
    Label1 = new QLabel(body());
    Label1->hide();
    // The list is all the second level takes: a typed text could name no free item.
    Combo1 = new QComboBox(body());
    Combo1->setEditable(false);
    Combo1->setMinimumContentsLength(12);
    Combo1->hide();
    connect(Combo1, &QComboBox::activated, this, [this] { guard([&] { Combo1_Click(); }); });
    Check2 = new QCheckBox(u"部門"_s, body());
    Check2->hide();
    Check3 = new QCheckBox(u"当日売上０のデータも含む(&E)"_s, body());
    Check3->setChecked(true);
    connect(Check3, &QCheckBox::clicked, this, [this] { guard([&] { Check3_Click(); }); });
    Label2 = new QLabel(u"月初からの合計"_s, body());

    auto *row = dateRow();
    // Inserting at an index that increases after each widget keeps the five widgets in the listed
    // order, all ahead of the row's last item.
    int at = row->count() - 1; // before the closing stretch
    for (QWidget *w : {static_cast<QWidget *>(Check1),
                       static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Check3),
                       static_cast<QWidget *>(Label2)})
        row->insertWidget(at++, w);

    Label3 = new QLabel(u"チェックアウト日に関係なく入力した売上日で集計しています"_s, SSPanel1);
    closeAtLeft({Command2[1], Command2[0]}, Label3);

    setFocusChain({L_Dymd,
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Check1,
                   Combo1,
                   Check3,
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command1});
}

void F_Getuji1::run(QWidget *parent)
{
    F_Getuji1 w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Getuji1::Form_Load()
{
    // Both values are reset on every load, and Prt_Syubetu 11 switches to the distributed name and
    // flag.
    Bunsan_Flag = 0;
    Syukei_Name = u"売上部門"_s;
    if (app::G.Prt_Syubetu == 11) {
        Syukei_Name = u"売上部門(分散)"_s;
        Bunsan_Flag = 1;
    }
    setWindowTitle(u"Kelvane2 月次<"_s + Syukei_Name + u"・集計表>"_s);
    statusPanel()->setText(Syukei_Name + u"別の売上集計表です  上段:当日　下段:月初からの累計"_s);
    // An unparsable display date falls back to today.
    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    Label1->setText(Syukei_Name + u" ごと"_s);

    // The second level starts at the first free item that has a name.
    Combo1->clear();
    int first = -1;
    // Free_Name entries 1 to 6 become list entries 0 to 5. For example, if names 1 and 2 are blank
    // and name 3 is set, first becomes 2, the third entry. When all names are blank, the list
    // starts at entry 0.
    for (int i = 1; i <= 6; ++i) {
        Combo1->addItem(app::G.Free_Name[size_t(i)]);
        if (first < 0 && !txt::nullTrim(app::G.Free_Name[size_t(i)]).isEmpty())
            first = i - 1;
    }
    Combo1->setCurrentIndex(first < 0 ? 0 : first);

    Spread_Title();
    Syukei_Refresh();
}

void F_Getuji1::Check1_Click()
{
    const bool on = Check1->isChecked();
    Label1->setVisible(on);
    Combo1->setVisible(on);
    Syukei_Refresh();
}

void F_Getuji1::Check3_Click()
{
    Syukei_Refresh();
}

void F_Getuji1::Combo1_Click()
{
    // Check2 is ticked when the trimmed pick starts with the same four characters as the
    // department name, and secondLevel() reads it.
    Check2->setChecked(comboText().left(4) == u"売上部門"_s);
    Syukei_Refresh();
}

QString F_Getuji1::comboText() const
{
    return txt::nullTrim(Combo1->currentText());
}

int F_Getuji1::secondLevel() const
{
    return Getuji1Build::secondLevel(
        Check1->isChecked(), Check2->isChecked(), Combo1->currentText(), app::G.Free_Name);
}

void F_Getuji1::Prt_Refresh()
{
    Syukei_Refresh();
}

void F_Getuji1::Syukei_Refresh()
{
    // The flag is recomputed on each refresh, and it stays set only with two levels and the
    // distributed department entry picked.
    Bunsan_Flag = (Check1->isChecked() && comboText() == u"売上部門(分散)"_s) ? 1 : 0;
    // The grid is laid out before the build so the listing matches the current plan.
    Spread_Title();
    runBuild([&] {
        const auto plan = gridPlan();
        reports::GridOnWindow grid(*Spread1, plan.figureColumns(), plan.nameColumns());
        // The grid is emptied before listing, so a build never adds to the rows of the previous
        // one.
        grid.clear();
        Syukei_Build(grid);
    });
}

FreeItemBuild::GridPlan F_Getuji1::gridPlan() const
{
    // With one level, the second heading is a single space.
    return Getuji1Build::gridPlan(Syukei_Name, Check1->isChecked() ? comboText() : u" "_s);
}

void F_Getuji1::Spread_Title()
{
    const auto plan = gridPlan();
    layOutGrid(plan.widths, plan.headings);
}

void F_Getuji1::Syukei_Build(reports::GridSink &grid)
{
    const FreeItemBuild::Accumulator acc = Syukei_Work();
    // rows is passed on as mutable: Spread_Set completes the rows, and only afterwards does
    // summaryRows store them. Reordering the two steps would store the rows before the listing
    // touches them.
    std::vector<FreeItemBuild::KeyRow> rows = acc.rows();
    const std::vector<reports::WorkRow> printRows = Spread_Set(acc, rows, grid);
    {
        // Both work tables are replaced together and committed at once. The print rows go to the
        // print database only after that commit.
        db::WorkTransaction wt(app::mainDb());
        reports::replaceRows(wt.db(), u"QW_Prt"_s, Getuji1Build::summaryRows(rows));
        reports::replaceRows(
            wt.db(), u"QW_PrtUke"_s, Getuji1Build::receptionRows(acc.receptions()));
        wt.commit();
    }
    reports::storeRows(app::printDb(), u"QWP_自由項目集計2"_s, printRows);
}

FreeItemBuild::Accumulator F_Getuji1::Syukei_Work()
{
    // This restores the flag for the distributed kind, since Syukei_Refresh may have cleared it
    // and the query's Group parameter reads it.
    if (app::G.Prt_Syubetu == 11)
        Bunsan_Flag = 1;
    // The source reads the free item of the second level alone (none for the department or
    // one level).
    const int level = secondLevel();
    // The period runs from the first of the report month (Dymd1) to the report date (Dymd2). Item
    // carries the second level.
    const db::Params params{Keys::sisetu(),
                            {u"Dymd1"_s, monthStart(Prt_Dymd)},
                            {u"Dymd2"_s, Prt_Dymd},
                            {u"Group"_s, int(Bunsan_Flag)},
                            {u"Item"_s, level}};
    std::vector<Getuji1Build::Line> lines;
    {
        // The month's lines are many: read forward, without keeping every value of every row.
        reports::SourceRead read{&app::mainDb()};
        db::RowReader rd(app::mainDb(), u"Q_月次・自由項目集計"_s, params);
        lines = Getuji1Build::readLines(rd);
    }
    return Getuji1Build::accumulate(lines, level, Prt_Dymd);
}

std::vector<reports::WorkRow> F_Getuji1::Spread_Set(const FreeItemBuild::Accumulator &acc,
                                                    std::vector<FreeItemBuild::KeyRow> &rows,
                                                    reports::GridSink &grid)
{
    // Check3's state goes to the listing as its include-zero option.
    return FreeItemBuild::list(acc, rows, Check3->isChecked(), gridPlan(), grid);
}

void F_Getuji1::Prt_Print()
{
    if (Check1->isChecked()) {
        const QString entry = comboText();
        // The entry is accepted if it starts with the department name or exactly equals one of the
        // six free item names.
        bool accepted = entry.left(4) == u"売上部門"_s;
        for (int i = 1; i <= 6 && !accepted; ++i)
            accepted = entry == app::G.Free_Name[size_t(i)];
        if (!accepted) {
            // A rejected entry prints nothing.
            ui::services().beep();
            Combo1->setFocus();
            return;
        }
        Print_Nisou();
    } else {
        Print_Issou();
    }
}

void F_Getuji1::Print_Issou()
{
    printLayout(1, u"月次・売上部門集計表"_s);
}

void F_Getuji1::Print_Nisou()
{
    printLayout(2, u"月次・売上部門/"_s + comboText() + u"集計表"_s);
}

void F_Getuji1::printLayout(int levels, const QString &title)
{
    // The layout is built for the chosen number of levels.
    Rpt_Jiyu_Syukei r(levels);
    r.caption = title;
    r.control(u"XTitl").text = title;
    r.control(u"Comm2").text = L_Dymd->text();
    // The Comm1 note follows Check3, so the print shows which zero-day option the last build used.
    r.control(u"Comm1").text = Check3->isChecked() ? u"当日０も含む"_s : u"当日０は含まず"_s;
    r.control(u"Pymd").text = reports::printTime();
    // The layout reads the stored print rows of the last build from the print database.
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Jiyu_Syukei::recordSource()));
    runReport(r);
}
