#include "reports/F_Prt_Seisan.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/Hyoji.h"
#include "data/Master.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/Rpt_Seisan_Meisai.h"
#include "reports/Rpt_Taizaisya.h"
#include "reports/Rpt_Uriage_Syukei.h"
#include "reports/SeisanBuild.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <set>

using namespace Qt::StringLiterals;

namespace {

struct Kind
{
    const char16_t *title;
    const char16_t *status; // status-bar panel 1 of the guest lists
    const char16_t *query;  // source of the guest lists
    const char16_t *printTitle;
};

const Kind kinds[] = {
    {u"予約一覧表", u"予約一覧です", u"Q_データ・予約一覧", u"予約一覧"},
    {u"当日滞在者一覧表", u"当日の滞在者一覧です", u"Q_データ・当日滞在者", u"滞在者一覧"},
    {u"当日チェックイン一覧表",
     u"当日のチェックイン一覧です",
     u"Q_データ・チェックイン一覧",
     u"チェックイン一覧"},
    {u"当日チェックアウト一覧表",
     u"当日のチェックアウト一覧です",
     u"Q_データ・チェックアウト一覧",
     u"チェックアウト一覧"},
    {u"精算明細表", nullptr, nullptr, nullptr},
    {u"売上集計表", nullptr, nullptr, nullptr},
};

bool isGuestList(int kind)
{
    return kind >= 0 && kind <= 3;
}

} // namespace

F_Prt_Seisan::F_Prt_Seisan(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Prt_Seisan::buildForm()
{
    setObjectName(u"F_Prt_Seisan"_s);
    Kara = new QLabel(u"～"_s, body());
    L_Dymd2 = new QLabel(body());
    L_Dymd2->setFrameStyle(L_Dymd->frameStyle());
    L_Dymd2->setAlignment(Qt::AlignCenter);
    L_Dymd2->setMinimumWidth(twips(1455));
    makeClickable(L_Dymd2, [this] { L_Dymd2_Click(); });
    dateRow()->insertWidget(1, Kara);
    dateRow()->insertWidget(2, L_Dymd2);

    Frame1 = new QGroupBox(body());
    Option1 = new QRadioButton(u"明日チェックアウト分"_s, Frame1);
    Option2 = new QRadioButton(u"本日チェックアウト分"_s, Frame1);
    auto *options = new QHBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    connect(Option1, &QRadioButton::clicked, this, [this] { guard([&] { Option1_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this] { guard([&] { Option2_Click(); }); });
    Label1 = new QLabel(u"その他売上入力でのデータは含まれません"_s, body());
    optionRow()->addWidget(Frame1);
    optionRow()->addWidget(Label1);
    optionRow()->addStretch();

    Command3 = new QPushButton(u"選択行を編集"_s, SSPanel1);
    Command3->setMinimumSize(twips(1815), twips(495));
    Command3->hide();
    buttonRow()->insertWidget(2, Command3);
    connect(Command3, &QPushButton::clicked, this, [this] { guard([&] { Command3_Click(); }); });

    setFocusChain({L_Dymd,
                   L_Dymd2,
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Option1,
                   Option2,
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command3,
                   Command1});
}

void F_Prt_Seisan::run(QWidget *parent)
{
    F_Prt_Seisan w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Prt_Seisan::Form_Load()
{
    const int kind = app::G.Prt_Syubetu;
    Frame1->hide();
    Label1->hide();
    if (kind >= 0 && kind <= 5)
        Prt_Title = QString::fromUtf16(kinds[kind].title);
    if (isGuestList(kind))
        Label1->show();
    if (kind == 4 || kind == 5) {
        Frame1->show();
        NyukinBumon_Name_Set();
    }
    Option1->setChecked(true);
    setWindowTitle(u"Kelvane2 <"_s + Prt_Title + u'>');

    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    dateChanged();
    Spread1->setMaxRows(0);
    Grid_Layout_Set();
    Prt_Refresh();
}

void F_Prt_Seisan::dateChanged()
{
    const auto start = txt::parseDate(Prt_Dymd);
    if (start)
        setPeriodEnd(start->addMonths(1).addDays(-1));
}

void F_Prt_Seisan::setPeriodEnd(const QDate &d)
{
    Prt_Dymd2 = txt::ymd(d);
    L_Dymd2->setText(dateCaption(Prt_Dymd2));
}

void F_Prt_Seisan::L_Dymd2_Click()
{
    const auto d = pickDate(Prt_Dymd2);
    if (!d)
        return;
    setPeriodEnd(*d);
    Prt_Refresh();
}

void F_Prt_Seisan::Option1_Click()
{
    Prt_Refresh();
}

void F_Prt_Seisan::Option2_Click()
{
    Prt_Refresh();
}

void F_Prt_Seisan::Grid_Layout_Set()
{
    const int kind = app::G.Prt_Syubetu;

    struct Column
    {
        QString header;
        double width; // 0: not set
    };

    std::vector<Column> cols;
    if (isGuestList(kind)) {
        const auto &g = app::G;
        cols = {{QString(), 4},
                {u"受付"_s, 7},
                {u"氏名"_s, 20},
                {u"泊数"_s, 5},
                {u"IN"_s, 6},
                {u"OUT"_s, 6},
                {u"売上"_s, 9},
                {u"部屋"_s, 8},
                {g.Nin_Name[1], 5},
                {g.Nin_Name[2], 5},
                {g.Nin_Name[3], 5},
                {g.Nin_Name[4], 5},
                {u"備考１"_s, 18},
                {u"備考２"_s, 18},
                {u"STATUS"_s, 7},
                {u"UKEBAN"_s, 0}};
        statusPanel()->setText(QString::fromUtf16(kinds[kind].status));
        Command3->show();
        Kara->setVisible(kind == 0);
        L_Dymd2->setVisible(kind == 0);
    } else {
        Kara->hide();
        L_Dymd2->hide();
    }
    if (kind == 4) {
        cols = {{QString(), 4},
                {u"受付"_s, 7},
                {u"氏名"_s, 20},
                {u"泊数"_s, 5},
                {u"IN"_s, 6},
                {u"OUT"_s, 6},
                {u"部屋"_s, 6},
                {u"人数"_s, 5},
                {u"利用合計"_s, 7},
                {u"入金合計"_s, 7}};
        for (const QString &name : NyukinBumon_Name)
            cols.push_back({name, 7});
        cols.push_back({QString(), 0});
        cols.push_back({QString(), 0});
    } else if (kind == 5) {
        cols = {{QString(), 4},
                {u" "_s, 25},
                {u" "_s, 25},
                {u"金額"_s, 9},
                {u"基本"_s, 9},
                {u"税(内"_s, 9},
                {u"サ(内"_s, 9},
                {u"税(外"_s, 9},
                {u"サ(外"_s, 9},
                {u"消費税"_s, 9},
                {u" "_s, 40},
                {QString(), 7},
                {QString(), 7},
                {QString(), 7}};
    }
    Spread1->setMaxCols(int(cols.size()) - 1);
    for (int c = 0; c < int(cols.size()); ++c) {
        Spread1->setText(c, 0, cols[size_t(c)].header);
        if (cols[size_t(c)].width > 0)
            Spread1->setColWidth(c, cols[size_t(c)].width);
    }
}

void F_Prt_Seisan::Prt_Refresh()
{
    const int kind = app::G.Prt_Syubetu;
    if (isGuestList(kind))
        Taizaisya_List_Make();
    else if (kind == 4)
        Seisan_Meisai_Make();
    else if (kind == 5)
        Uriage_Syukei_Make();
}

void F_Prt_Seisan::Prt_Print()
{
    const int kind = app::G.Prt_Syubetu;
    if (isGuestList(kind))
        Taizaisya_List_Print();
    else if (kind == 4)
        Seisan_Meisai_Print();
    else if (kind == 5)
        Uriage_Syukei_Print();
}

QString F_Prt_Seisan::checkOutDay() const
{
    return SeisanBuild::checkOutDay(Prt_Dymd, Option1->isChecked());
}

QString F_Prt_Seisan::checkOutCaption() const
{
    return Option1->isChecked() ? u"明日C/Out分"_s : u"本日C/Out分"_s;
}

// ---- guest lists ---------------------------------------------------------------------------

qint64 F_Prt_Seisan::Seisan_Uriage_Get(const QString &ukeban)
{
    db::Recordset rs(app::printDb(),
                     u"Q_精算・当日滞在者_売上金額"_s,
                     {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Ukeban"_s, ukeban}});
    return SeisanBuild::receptionTotal(rs);
}

void F_Prt_Seisan::Taizaisya_List_Make()
{
    m_salesTotal = 0;
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {6, 8, 9, 10, 11});
        Taizaisya_List_Build(grid);
    });
}

void F_Prt_Seisan::Taizaisya_List_Build(reports::GridSink &grid)
{
    const int kind = app::G.Prt_Syubetu;
    grid.clear();
    reports::SourceRead sources{&app::mainDb(), &app::printDb()};
    // Headers under the facility code, their room-nights under the facility's index.
    db::Params params{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"HeyaSisetu"_s, app::G.Sisetu_Index}};
    if (kind == 0) {
        params.emplace_back(u"Dymd1"_s, Prt_Dymd);
        params.emplace_back(u"Dymd2"_s, Prt_Dymd2);
    } else {
        params.emplace_back(u"Dymd"_s, Prt_Dymd);
    }
    const auto rows = reports::readRows(
        app::mainDb(), QString::fromUtf16(kinds[kind].query), params, SeisanBuild::readGuestRow);
    QHash<QString, qint64> sales;
    {
        // One read lock for the sales of every listed stay rather than one per stay (a year's
        // list has tens of thousands); it ends before anything is written.
        db::ReadTransaction read(app::printDb());
        for (const auto &r : rows)
            if (!sales.contains(r.受付番号))
                sales.insert(r.受付番号, Seisan_Uriage_Get(r.受付番号));
    }
    sources.end();
    Master::Prt_Header_Set(Prt_Title, QString(), Prt_Dymd, Prt_Dymd2);
    const auto list = SeisanBuild::guestList(kind, rows, sales, grid);
    reports::storeRows(app::mainDb(), Rpt_Taizaisya::recordSource(), list.work);
    m_salesTotal = list.sales;
}

void F_Prt_Seisan::Taizaisya_List_Print()
{
    Rpt_Taizaisya r;
    Taizaisya_List_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Taizaisya_List_Setup(Rpt_Taizaisya &r) const
{
    const int kind = app::G.Prt_Syubetu;
    const QString title = QString::fromUtf16(kinds[kind].printTitle);
    r.caption = title;
    r.control(u"XTitl").text = title;
    r.control(u"Comm2").text =
        kind == 0 ? L_Dymd->text() + u"～"_s + L_Dymd2->text() : L_Dymd->text();
    r.control(u"Xnin1").text = app::G.Nin_Name[1];
    r.control(u"XNin2").text = app::G.Nin_Name[2];
    r.control(u"XNin3").text = app::G.Nin_Name[3];
    r.control(u"XNin4").text = app::G.Nin_Name[4];
    r.control(u"Pymd").text = reports::printTime();
    r.Prepare(report::RowSource::storedQuery(app::mainDb(), Rpt_Taizaisya::recordSource()));
}

// ---- opening a listed stay -----------------------------------------------------------------

void F_Prt_Seisan::Command3_Click()
{
    auto &g = app::G;
    if (!isGuestList(g.Prt_Syubetu))
        return;
    const auto selected = Spread1->selectedRows();
    if (selected.empty())
        return;
    const int row = selected.front();
    const QString ukeban = txt::nullTrim(Spread1->text(15, row));
    if (ukeban.isEmpty())
        return; // the total row stands for no stay
    g.Select_Ukeban = ukeban;
    g.Yoyaku_Mode = txt::valLong(Spread1->text(14, row)) == 1 ? 1 : 2;
    g.Dlg_Kekka = 0;
    if (g.Prt_Syubetu == 3) {
        app::openWindow(win::F_Seikyusyo, this);
    } else {
        g.Nyuryoku_Mode = 0;
        app::openWindow(win::F_Yoyaku, this);
    }
    if (g.Dlg_Kekka == -1)
        Hyoji::Hyoji_Main();
}

// ---- settlement detail ---------------------------------------------------------------------

void F_Prt_Seisan::NyukinBumon_Name_Set()
{
    NyukinBumon_Name.fill(u" "_s);
    // A list that cannot be read leaves the columns without captions, and is told.
    guard([&] {
        db::Recordset rs(app::mainDb(), u"Q_メンテ・入金部門_LIST"_s);
        NyukinBumon_Name = SeisanBuild::departmentCaptions(rs);
    });
}

void F_Prt_Seisan::Seisan_Heya_Get(const QString &ukeban, qint64 &room, QString &name)
{
    room = 0;
    name.clear();
    db::Recordset rs(app::printDb(),
                     u"Q_精算・精算明細表（１ヘッダ抽出）部屋"_s,
                     {{u"Sisetu"_s, app::G.Sisetu_Index}, {u"Uke"_s, ukeban}});
    if (rs.MoveFirst()) {
        room = reports::whole(reports::figure(rs, u"部屋CODE"));
        name = reports::text(rs, u"略称");
    }
}

std::vector<SeisanBuild::Payment> F_Prt_Seisan::Seisan_Nyukin_Get(const QString &ukeban)
{
    return reports::readRows(app::printDb(),
                             u"Q_精算・精算明細表（２入金）"_s,
                             {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Uke"_s, ukeban}},
                             SeisanBuild::readPayment);
}

qint64 F_Prt_Seisan::Seisan_Syukei_Get(const QString &ukeban)
{
    db::Recordset rs(app::printDb(),
                     u"Q_精算・当日滞在者_集計値"_s,
                     {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Ukeban"_s, ukeban}});
    return SeisanBuild::receptionTotal(rs);
}

void F_Prt_Seisan::Seisan_Meisai_Make()
{
    statusPanel()->setText(u"チェックアウト予定者の精算明細です"_s);
    Frame1->show();
    m_settlement = {};
    runBuild([&] {
        std::set<int> amounts{3, 7, 8, 9, 20};
        for (int c = 10; c <= 19; ++c)
            amounts.insert(c);
        reports::GridOnWindow grid(*Spread1, amounts);
        Seisan_Meisai_Build(grid);
    });
}

void F_Prt_Seisan::Seisan_Meisai_Build(reports::GridSink &grid)
{
    grid.clear();
    const QString day = checkOutDay();
    reports::SourceRead read{&app::printDb()};
    auto list = reports::readRows(app::printDb(),
                                  u"Q_精算・精算明細表（１ヘッダ抽出）"_s,
                                  {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Dymd"_s, day}},
                                  SeisanBuild::readSettlementHeader);
    for (auto &s : list) {
        if (s.区分 == 0) {
            Seisan_Heya_Get(s.受付番号, s.部屋CODE, s.略称);
        } else {
            s.部屋CODE = 999;
            s.略称 = u"9999"_s;
        }
        s.payments = Seisan_Nyukin_Get(s.受付番号);
        s.売上金額 = Seisan_Uriage_Get(s.受付番号);
        s.集計値 = Seisan_Syukei_Get(s.受付番号);
    }
    read.end();
    Master::Prt_Header_Set(Prt_Title, day + u"チェックアウト分"_s, Prt_Dymd, QString());
    reports::storeRows(app::printDb(), u"QWP_精算明細表"_s, SeisanBuild::settlementRows(list));
    const auto lines = reports::readRows(
        app::printDb(), Rpt_Seisan_Meisai::recordSource(), {}, SeisanBuild::readSettlementLine);
    m_settlement = SeisanBuild::settlementGrid(lines, grid);
}

void F_Prt_Seisan::Seisan_Meisai_Print()
{
    Rpt_Seisan_Meisai r;
    Seisan_Meisai_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Seisan_Meisai_Setup(Rpt_Seisan_Meisai &r) const
{
    for (int k = 0; k < 10; ++k) {
        r.control(QString(u"Label"_s + QString::number(8 + k))).text = NyukinBumon_Name[size_t(k)];
        r.control(QString(u"Label"_s + QString::number(19 + k))).text =
            reports::yen(m_settlement.columns[size_t(k)]);
    }
    r.control(u"Label29").text = reports::yen(m_settlement.sales);
    r.control(u"Pymd").text = reports::printTime();
    r.control(u"Comm1").text = checkOutCaption();
    r.control(u"Comm2").text = txt::formatAs(Prt_Dymd, u"yyyy/mm/dd aaa");
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seisan_Meisai::recordSource()));
}

// ---- sales summary -------------------------------------------------------------------------

void F_Prt_Seisan::Uriage_Syukei_Make()
{
    statusPanel()->setText(u"チェックアウト分の売上集計表です"_s);
    m_summary = {};
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {3, 4, 5, 6, 7, 8, 9});
        Uriage_Syukei_Build(grid);
    });
}

void F_Prt_Seisan::Uriage_Syukei_Build(reports::GridSink &grid)
{
    grid.clear();
    const QString day = checkOutDay();
    const db::Params params{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Dymd"_s, day}};
    reports::SourceRead read{&app::mainDb(), &app::printDb()};
    const auto categories = reports::readRows(
        app::mainDb(), u"Q_メンテ・項目区分_LIST"_s, {}, SeisanBuild::readCodeName);
    const auto departments = reports::readRows(
        app::mainDb(), u"Q_メンテ・入金部門_LIST"_s, {}, SeisanBuild::readCodeName);
    const auto sales = reports::readRows(
        app::printDb(), u"Q_精算・売上集計表（１売上）"_s, params, SeisanBuild::readSalesLine);
    const auto payments = reports::readRows(
        app::printDb(), u"Q_精算・売上集計表（３入金）"_s, params, SeisanBuild::readPaymentLine);
    read.end();
    Master::Prt_Header_Set(Prt_Title, day + u"チェックアウト分"_s, Prt_Dymd, QString());
    const auto rows = SeisanBuild::summaryRows(categories, departments, sales, payments);
    {
        db::WorkTransaction wt(app::printDb());
        {
            db::Recordset all(wt.db(), u"QWP_売上集計表"_s);
            db::steps::deleteAll(all);
        }
        for (const auto &row : rows) {
            // One row per key: a key that has a row is edited, never added twice.
            db::Recordset rs(
                wt.db(),
                u"Q_精算・売上集計表（２更新）"_s,
                {{u"prm1"_s, qlonglong(row.code1)}, {u"prm2"_s, qlonglong(row.code2)}});
            const auto fields = row.fields();
            const auto written = db::editOrAdd(
                rs,
                [&](db::Recordset &r) {
                    for (const auto &[field, value] : fields)
                        db::steps::set(r, field, value);
                },
                [](db::Recordset &) {});
            if (written == db::EditOrAdd::Failed)
                db::steps::fail(rs);
        }
        wt.commit();
    }
    const auto lines = reports::readRows(
        app::printDb(), u"Q_精算・売上集計表（４最終）"_s, {}, SeisanBuild::readSummaryLine);
    m_summary = SeisanBuild::summaryGrid(lines, grid);
}

void F_Prt_Seisan::Uriage_Syukei_Print()
{
    Rpt_Uriage_Syukei r;
    Uriage_Syukei_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Uriage_Syukei_Setup(Rpt_Uriage_Syukei &r) const
{
    r.payments().control(u"Comm3").text = reports::yen(m_summary[0]);
    r.control(u"Comm1").text = checkOutCaption();
    r.control(u"Comm2").text = txt::formatAs(Prt_Dymd, u"yyyy/mm/dd aaa");
    for (int k = 1; k <= 7; ++k)
        r.control(QString(u"Kei"_s + QString::number(k))).text = reports::yen(m_summary[size_t(k)]);
    r.control(u"Pymd").text = reports::printTime();
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Uriage_Syukei::recordSource()),
              report::RowSource::storedQuery(app::printDb(), Rpt_Uriage_Syukei2::recordSource()));
}
