#include "reports/F_Getuji1.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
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
    Bunsan_Flag = 0;
    Syukei_Name = u"売上部門"_s;
    if (app::G.Prt_Syubetu == 11) {
        Syukei_Name = u"売上部門(分散)"_s;
        Bunsan_Flag = 1;
    }
    setWindowTitle(u"Kelvane2 月次<"_s + Syukei_Name + u"・集計表>"_s);
    statusPanel()->setText(Syukei_Name + u"別の売上集計表です  上段:当日　下段:月初からの累計"_s);
    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    Label1->setText(Syukei_Name + u" ごと"_s);

    // The second level starts at the first free item that has a name.
    Combo1->clear();
    int first = -1;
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
    Bunsan_Flag = (Check1->isChecked() && comboText() == u"売上部門(分散)"_s) ? 1 : 0;
    Spread_Title();
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 13});
        grid.clear();
        Syukei_Build(grid);
        for (int r = 1; r <= Spread1->maxRows(); ++r) {
            Spread1->setAlign(1, r, Grid::AlignCenter);
            Spread1->setAlign(2, r, Grid::AlignCenter);
        }
    });
}

void F_Getuji1::Spread_Title()
{
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(13);
    const double widths[] = {4, 18, 18, 5, 5, 8, 8, 8, 8, 8, 8, 8, 40};
    for (int c = 0; c <= 12; ++c)
        Spread1->setColWidth(c, widths[c]);
    QStringList headings{
        Syukei_Name, Check1->isChecked() ? comboText() : u" "_s, u"人数"_s, u"組数"_s};
    headings << reports::amountHeadings() << u"構成比"_s << u" "_s << u" "_s;
    for (int c = 1; c <= 13; ++c)
        Spread1->setText(c, 0, headings[c - 1]);
}

void F_Getuji1::Syukei_Build(reports::GridSink &grid)
{
    const Getuji1Build::Work work = Syukei_Work();
    std::vector<reports::WorkRow> printRows;
    {
        db::WorkTransaction wt(app::mainDb());
        reports::replaceRows(wt.db(), u"QW_Prt"_s, Getuji1Build::summaryRows(work));
        reports::replaceRows(wt.db(), u"QW_PrtUke"_s, Getuji1Build::receptionRows(work));
        printRows = Spread_Set(wt.db(), grid);
        wt.commit();
    }
    reports::storeRows(app::printDb(), u"QWP_自由項目集計2"_s, printRows);
}

Getuji1Build::Work F_Getuji1::Syukei_Work()
{
    if (app::G.Prt_Syubetu == 11)
        Bunsan_Flag = 1;
    const db::Params params{{u"Sisetu"_s, app::G.Jisisetu_Code},
                            {u"Dymd1"_s, QString(txt::leftByte(Prt_Dymd, 8) + u"01"_s)},
                            {u"Dymd2"_s, Prt_Dymd},
                            {u"Group"_s, int(Bunsan_Flag)}};
    std::vector<Getuji1Build::Line> lines;
    {
        // The month's lines are many: read forward, without keeping every value of every row.
        reports::SourceRead read{&app::mainDb()};
        db::RowReader rd(app::mainDb(), u"Q_月次・自由項目集計"_s, params);
        lines = Getuji1Build::readLines(rd);
    }
    return Getuji1Build::accumulate(lines, secondLevel(), Prt_Dymd);
}

void F_Getuji1::Kumisu_Get(db::Database &work,
                           qint64 code1,
                           qint64 code2,
                           qint64 &dayGuests,
                           qint64 &dayParties,
                           qint64 &monthGuests,
                           qint64 &monthParties)
{
    // Zero first: a key whose receptions cannot be read never shows another key's counts.
    dayGuests = dayParties = monthGuests = monthParties = 0;
    db::Recordset rs(work,
                     u"QW_PrtUke_Get"_s,
                     {{u"pCode1"_s, qlonglong(code1)}, {u"pCode2"_s, qlonglong(code2)}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++monthParties;
        monthGuests += reports::whole(reports::figure(rs, u"人数2"));
        if (reports::whole(reports::figure(rs, u"当日")) == 1) {
            ++dayParties;
            dayGuests += reports::whole(reports::figure(rs, u"人数"));
        }
    }
}

std::vector<reports::WorkRow> F_Getuji1::Spread_Set(db::Database &work, reports::GridSink &grid)
{
    const bool zeroDays = Check3->isChecked();
    db::Recordset list(work, u"QW_Prt_List"_s);
    std::vector<Getuji1Build::Listed> rows;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
        rows.push_back(Getuji1Build::readListed(list));

    std::vector<Getuji1Build::Counts> counts(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!Getuji1Build::isListed(rows[i].summary, zeroDays))
            continue;
        auto &c = counts[i];
        Kumisu_Get(work,
                   rows[i].summary.key.code1,
                   rows[i].summary.key.code2,
                   c.dayGuests,
                   c.dayParties,
                   c.monthGuests,
                   c.monthParties);
    }

    auto result = Getuji1Build::listing(rows, counts, zeroDays, grid);

    // The shares go back into the listed work rows; a share over a zero total keeps the row's.
    size_t i = 0;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext(), ++i) {
        const auto &day = result.dayShares[i];
        const auto &month = result.monthShares[i];
        if (!day && !month)
            continue;
        db::steps::edit(list);
        if (day)
            db::steps::set(list, u"構成比", *day);
        if (month)
            db::steps::set(list, u"構成比2", *month);
        db::steps::update(list);
    }
    list.Close();
    return std::move(result.printRows);
}

void F_Getuji1::Prt_Print()
{
    if (Check1->isChecked()) {
        const QString entry = comboText();
        bool accepted = entry.left(4) == u"売上部門"_s;
        for (int i = 1; i <= 6 && !accepted; ++i)
            accepted = entry == app::G.Free_Name[size_t(i)];
        if (!accepted) {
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
    Rpt_Jiyu_Syukei r(levels);
    r.caption = title;
    r.control(u"XTitl").text = title;
    r.control(u"Comm2").text = L_Dymd->text();
    r.control(u"Comm1").text = Check3->isChecked() ? u"当日０も含む"_s : u"当日０は含まず"_s;
    r.control(u"Pymd").text = reports::printTime();
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Jiyu_Syukei::recordSource()));
    runReport(r);
}
