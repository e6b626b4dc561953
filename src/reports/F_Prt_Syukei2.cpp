/*
 * Shows the free-item summary for the levels handed over in app::G. Form_Load copies the level
 * count, items and names, sets the report date, lays out the grid and runs the first build;
 * Jiyu_Start rebuilds again on each click of Check3. A build reads the month's lines from
 * app::printDb() into an Accumulator, lists them into the grid and writes the rows in one work
 * transaction. Prt_Jiyu prints those stored rows under a title made from the level names. A level
 * count of 0 leaves layout, build and print undone.
 */
#include "reports/F_Prt_Syukei2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Services.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/Rpt_Jiyu_Syukei.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

F_Prt_Syukei2::F_Prt_Syukei2(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Prt_Syukei2::buildForm()
{
    setObjectName(u"F_Prt_Syukei2"_s);
    const QString days[] = {u"前日(&A)"_s, u"本日(&B)"_s, u"翌日(&C)"_s};
    for (int i = 0; i < 3; ++i)
        Cmd_Hiduke[size_t(i)]->setText(days[i]);

    Check3 = new QCheckBox(u"当日売上０のデータも含む(&E)"_s, body());
    connect(Check3, &QCheckBox::clicked, this, [this] { guard([&] { Check3_Click(); }); });

    SSPanel2 = new QFrame(body());
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *notice = new QHBoxLayout(SSPanel2);
    notice->addWidget(new QLabel(u"この日付は集計範囲外です"_s, SSPanel2));
    // Hidden at first; Jiyu_Start shows or hides it on every build.
    SSPanel2->hide();

    Label3 = new QLabel(u"チェックアウト日に関係なく入力した売上日で集計しています"_s, body());

    optionRow()->addWidget(Check3);
    optionRow()->addStretch();
    optionRow()->addWidget(Label3);
    optionRow()->addWidget(SSPanel2);

    setFocusChain({Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Check3,
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command1});
}

void F_Prt_Syukei2::run(QWidget *parent)
{
    F_Prt_Syukei2 w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Prt_Syukei2::Form_Load()
{
    const auto &g = app::G;
    const int count = g.Dlg_Value[4];
    // Dlg_Value[4] holds the level count minus one: 0 gives one level, 1 gives two, 2 gives three;
    // any other value gives 0, and then nothing is built or printed.
    m_levels = count >= 0 && count <= 2 ? count + 1 : 0;
    for (int i = 0; i < 3; ++i) {
        // The item of a level beyond m_levels is 0, so the source filters on no free item for it.
        m_items[size_t(i)] = i < m_levels ? g.Dlg_Value[size_t(i + 1)] : 0;
        m_names[size_t(i)] = g.Dlg_Text[size_t(i + 1)];
    }
    setWindowTitle(u"Kelvane2 <"_s + g.Dlg_Text[9] + u'>');
    // Checked before the first build, so the first listing includes keys whose day amount is 0.
    Check3->setChecked(true);
    const auto chart = txt::parseDate(g.Hyoji_Hiduke);
    // The report date comes from Hyoji_Hiduke when it parses as a date, and from today otherwise.
    setReportDate(chart ? *chart : ui::services().today());
    statusPanel()->setText(u"上段；当日　下段：月初から累計"_s);
    // The grid is laid out before the build fills it.
    Jiyu_Spread_Init();
    Jiyu_Start();
}

void F_Prt_Syukei2::Check3_Click()
{
    Jiyu_Start();
}

void F_Prt_Syukei2::Jiyu_Spread_Init()
{
    if (m_levels == 0)
        return;
    // This plan carries the level names as headings; the plan in Jiyu_Start needs only the column
    // sets, so it is made without names.
    const auto plan = FreeItemBuild::GridPlan::forLevels(m_levels, m_names);
    layOutGrid(plan.widths, plan.headings);
}

FreeItemBuild::Request F_Prt_Syukei2::request() const
{
    FreeItemBuild::Request r;
    r.facility = app::G.Jisisetu_Code;
    r.date = Prt_Dymd;
    // The lines read run from the first of the month to the report date, which gives the
    // month-to-date figures.
    r.firstDay = monthStart(Prt_Dymd);
    r.items = m_items;
    r.levels = m_levels;
    r.includeZeroDay = Check3->isChecked();
    return r;
}

void F_Prt_Syukei2::Jiyu_Start()
{
    // The notice compares the full report date; none while no archiving has run.
    SSPanel2->setVisible(beforeCutOff(Prt_Dymd, app::G.Zenkai_SeiriBi));
    if (m_levels == 0)
        return;
    runBuild([&] {
        const auto plan = FreeItemBuild::GridPlan::forLevels(m_levels);
        reports::GridOnWindow grid(*Spread1, plan.figureColumns(), plan.nameColumns());
        Jiyu_Build(request(), grid);
    });
}

void F_Prt_Syukei2::Jiyu_Build(const FreeItemBuild::Request &req, reports::GridSink &grid)
{
    using namespace FreeItemBuild;
    Accumulator acc;
    {
        reports::SourceRead read{&app::printDb()};
        // The SourceRead lives only for the read, so it ends before the listing and the write
        // transaction begin.
        acc = readLines(app::printDb(), req);
    }
    // The same vector goes to list() and then to store(): list() sets each row's listed flag,
    // counts and shares, and store() writes them through keyFields.
    std::vector<KeyRow> rows = acc.rows();
    // Clearing first makes a rebuild replace the earlier lines instead of adding to them.
    grid.clear();
    const auto printRows =
        list(acc, rows, req.includeZeroDay, GridPlan::forLevels(req.levels), grid);
    db::WorkTransaction wt(app::printDb());
    store(wt.db(), rows, acc.receptions(), printRows);
    // The commit comes only after all three tables are written; if store() throws, the commit is
    // never reached.
    wt.commit();
}

QString F_Prt_Syukei2::printTitle() const
{
    // With two levels named "A" and "B" the title is "月次・A/B集計表".
    QString title = u"月次・"_s + m_names[0];
    for (int i = 1; i < m_levels; ++i)
        title += u'/' + m_names[size_t(i)];
    return title + u"集計表"_s;
}

void F_Prt_Syukei2::Prt_Jiyu()
{
    if (m_levels == 0)
        return;
    // The report is built for the level count, so its layout matches the grid's columns.
    Rpt_Jiyu_Syukei r(m_levels);
    const QString title = printTitle();
    r.caption = title;
    r.control(u"XTitl").text = title;
    r.control(u"Comm2").text = L_Dymd->text();
    r.control(u"Comm1").text = Check3->isChecked() ? u"当日０も含む"_s : u"当日０は含まず"_s;
    r.control(u"Pymd").text = reports::printTime();
    // The report prints the rows stored by the last build, not the rows on screen.
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Jiyu_Syukei::recordSource()));
    runReport(r);
}
