#include "../data/SalesFixture.h"
#include "ReportsFixture.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/GridSink.h"
#include "reports/SeisanBuild.h"
#include "reports/Windows.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct FPrtSeisanTest : ReportsFixture
{
    QStringList opened; // windows opened by name, with the reception handed over

    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::clearWindows();
        reports::registerWindows();
        for (QStringView name : {win::F_Yoyaku, win::F_Seikyusyo, win::F_Calendar}) {
            const QString n = name.toString();
            app::registerWindow(name, [this, n](QWidget *) {
                ++ui.modalsOpened;
                opened << n + u' ' + app::G.Select_Ukeban + u' ' +
                              QString::number(app::G.Yoyaku_Mode);
            });
        }
        app::G.Hyoji_Hiduke = u"2005/01/31"_s;
    }

    void TearDown() override
    {
        app::clearWindows();
        ReportsFixture::TearDown();
    }

    // A stay of reception 000001 in rooms 101 and 102 from 2005/01/30 for 3 nights, with one
    // lodging line of 2 × (10000 + 1000 + 550); and 000002 in room 103 for one night.
    void twoStays()
    {
        exec(
            u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '萩' WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 101"_s);
        header(u"000001"_s, u"山田"_s, u"2005/01/30"_s, 3);
        nights(u"000001"_s, 101, u"2005/01/30"_s, 3);
        nights(u"000001"_s, 102, u"2005/01/30"_s, 3, 2, 3);
        sale(u"000001"_s, 1, 1, 2, 1, 10000, 1000, 550);
        header(u"000002"_s, u"佐藤"_s, u"2005/01/31"_s, 1);
        nights(u"000002"_s, 103, u"2005/01/31"_s, 1);
    }

    static QString rowText(const Grid &g, int row, int first = 1, int last = 15)
    {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << g.text(c, row);
        return cells.join(u'|');
    }
};

TEST_F(FPrtSeisanTest, PeriodEndIsOneMonthLessOneDay)
{
    const struct
    {
        const char *name;
        QString chart;
        std::vector<int> clicks;
        QString start, end;
    } cases[] = {
        {"FromJan31", u"2005/01/31"_s, {}, u"2005/01/31"_s, u"2005/02/27"_s},
        {"LeapYear", u"2004/01/31"_s, {}, u"2004/01/31"_s, u"2004/02/28"_s},
        {"PreviousDayMovesEnd", u"2005/03/01"_s, {0}, u"2005/02/28"_s, u"2005/03/27"_s},
        {"NextDay", u"2005/12/31"_s, {2}, u"2006/01/01"_s, u"2006/01/31"_s},
        {"TodayFromClock", u"2005/01/31"_s, {1}, u"2026/12/12"_s, u"2027/01/11"_s},
    };

    app::G.Prt_Syubetu = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Hyoji_Hiduke = c.chart;
        F_Prt_Seisan w;
        w.Form_Load();
        for (int i : c.clicks)
            w.Cmd_Hiduke_Click(i);
        EXPECT_EQ(w.Prt_Dymd, c.start);
        EXPECT_EQ(w.Prt_Dymd2, c.end);
        EXPECT_EQ(w.L_Dymd2->text(), F_Prt_Seisan::dateCaption(c.end));
    }
    EXPECT_EQ(F_Prt_Seisan::dateCaption(u"2024/02/29"_s), u"24/02/29 木"_s);
}

TEST_F(FPrtSeisanTest, PickedStartLeavesPeriodEnd)
{
    app::G.Prt_Syubetu = 0;
    F_Prt_Seisan w;
    w.Form_Load();
    ui.onModal = [](QDialog &) {
        app::G.Dlg_Text[1] = u"2005/03/10"_s;
        app::G.Dlg_Kekka = -1;
        return 1;
    };
    w.L_Dymd_Click();
    EXPECT_EQ(w.Prt_Dymd, u"2005/03/10"_s);
    EXPECT_EQ(w.Prt_Dymd2, u"2005/02/27"_s);
    EXPECT_EQ(w.L_Dymd->text(), u"05/03/10 木"_s);
}

TEST_F(FPrtSeisanTest, ControlsByKind)
{
    const struct
    {
        int kind;
        QString caption;
        bool period, options, note, edit;
    } cases[] = {
        {0, u"Kelvane2 <予約一覧表>"_s, true, false, true, true},
        {1, u"Kelvane2 <当日滞在者一覧表>"_s, false, false, true, true},
        {3, u"Kelvane2 <当日チェックアウト一覧表>"_s, false, false, true, true},
        {4, u"Kelvane2 <精算明細表>"_s, false, true, false, false},
        {5, u"Kelvane2 <売上集計表>"_s, false, true, false, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        app::G.Prt_Syubetu = c.kind;
        F_Prt_Seisan w;
        w.Form_Load();
        w.show();
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.L_Dymd2->isVisible(), c.period);
        EXPECT_EQ(w.Kara->isVisible(), c.period);
        EXPECT_EQ(w.Frame1->isVisible(), c.options);
        EXPECT_EQ(w.Label1->isVisible(), c.note);
        EXPECT_EQ(w.Command3->isVisible(), c.edit);
        EXPECT_TRUE(w.Option1->isChecked());
    }
}

TEST_F(FPrtSeisanTest, GuestListsShowReceptionOnceAndRoomsEach)
{
    twoStays();

    const struct
    {
        int kind;
        QString chart;
        QStringList rows;
    } cases[] = {
        // Columns 1-15: reception, name, nights, IN, OUT, amount, room, four people counts,
        // two remarks, status, reception number.
        {1,
         u"2005/01/31"_s,
         {u"000001|山田|2/3|01/30|02/02|23,100|萩|2|1|0|0|r101||1|000001"_s,
          u"|||||||3|1|0|0|r102||2|000001"_s,
          u"000002|佐藤|1/1|01/31|02/01|0||2|1|0|0|r103||1|000002"_s,
          u"合計|||||23,100||7|3|0|0||||"_s}},
        {0,
         u"2005/01/31"_s,
         {u"000001|山田|3|01/30|02/02|23,100|萩|2|1|0|0|r101||1|000001"_s,
          u"||||||萩|2|1|0|0|r101||1|000001"_s,
          u"|||||||3|1|0|0|r102||2|000001"_s,
          u"|||||||3|1|0|0|r102||2|000001"_s,
          u"000002|佐藤|1|01/31|02/01|0||2|1|0|0|r103||1|000002"_s,
          u"合計|||||23,100||12|5|0|0||||"_s}},
        {2,
         u"2005/01/30"_s,
         {u"000001|山田|1/3|01/30|02/02|23,100|萩|2|1|0|0|r101||1|000001"_s,
          u"|||||||3|1|0|0|r102||2|000001"_s,
          u"合計|||||23,100||5|2|0|0||||"_s}},
        {3,
         u"2005/02/02"_s,
         {u"000001|山田|3/3|01/30|02/02|23,100|萩|2|1|0|0|r101||1|000001"_s,
          u"|||||||3|1|0|0|r102||2|000001"_s,
          u"合計|||||23,100||5|2|0|0||||"_s}},
        {3, u"2005/02/03"_s, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        app::G.Prt_Syubetu = c.kind;
        app::G.Hyoji_Hiduke = c.chart;
        F_Prt_Seisan w;
        w.Form_Load();
        QStringList got;
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            got << rowText(*w.Spread1, r);
        EXPECT_EQ(got, c.rows);
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(w.Spread1->backColor(13, w.Spread1->maxRows()),
                      192 + 255 * 256 + 255 * 65536);
        }
        // One work row per listed room-night; reception values on a reception's first row only.
        EXPECT_EQ(count(u"SELECT count(*) FROM \"WP_滞在者一覧\""_s),
                  std::max(0, int(c.rows.size()) - 1));
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FPrtSeisanTest, WorkRowsCarryReceptionValuesOnce)
{
    twoStays();
    app::G.Prt_Syubetu = 1;
    F_Prt_Seisan w;
    w.Form_Load();
    db::Recordset rs(*mainDb, u"QWP_滞在者一覧"_s);
    QStringList got;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (const auto *name : {u"受付番号",
                                 u"氏名",
                                 u"チェックイン",
                                 u"売上金額",
                                 u"部屋CODE",
                                 u"人数１",
                                 u"何泊目",
                                 u"全体泊数",
                                 u"泊数",
                                 u"OUT",
                                 u"HAKU"}) {
            const QVariant v = rs.value(name).value_or(QVariant());
            f << (v.isNull() ? u"NULL"_s : v.toString());
        }
        got << f.join(u'|');
    }
    EXPECT_EQ(got,
              QStringList({u"000001|山田|2005/01/30|23100|101|2|2|3|3|2005/02/02|3"_s,
                           u"000001|山田|NULL|NULL|102|3|2|3|3|NULL|NULL"_s,
                           u"000002|佐藤|2005/01/31|0|103|2|1|1|1|2005/02/01|1"_s}));
}

// The reservation list keeps each source row as stored while the shared file is read and names
// its values afterwards: its rows and amounts are those of the joined list query read value by
// value, whatever the values hold: texts with outer blanks or none, figures stored as reals or
// texts, nights of a deleted stay or of none, amounts with fractions, a reception number with
// quotes and backslashes.
TEST_F(FPrtSeisanTest, ReservationListShowsWhatTheJoinedQueryReads)
{
    twoStays();
    header(u"000003"_s, u"削除"_s, u"2005/01/31"_s, 2);
    nights(u"000003"_s, 104, u"2005/01/31"_s, 2);
    exec(u"UPDATE \"T_ヘッダ\" SET \"削除\" = 1 WHERE \"受付番号\" = '000003'"_s);
    nights(u"000009"_s, 105, u"2005/02/01"_s, 1); // no header
    // A reception number with the characters a list of texts must escape.
    header(u"Q\"1\\"_s, u"引用"_s, u"2005/02/01"_s, 1);
    nights(u"Q\"1\\"_s, 106, u"2005/02/01"_s, 1);
    sale(u"Q\"1\\"_s, 1, 1, 1, 1, 700);
    exec(u"UPDATE \"T_ヘッダ\" SET \"氏名\" = ' 山田 ', \"会社\" = NULL, \"電話番号\" = ' 03 ' "
         "WHERE \"受付番号\" = '000001'"_s);
    exec(u"UPDATE \"T_ヘッダ\" SET \"泊数\" = 1.5 WHERE \"受付番号\" = '000002'"_s);
    exec(u"UPDATE \"T_部屋予約\" SET \"備考１\" = '  窓側  ', \"備考２\" = NULL, \"ステータス\" = NULL, "
         "\"人数２\" = 2.5, \"人数３\" = 'x' WHERE \"受付番号\" = '000001' AND \"部屋CODE\" = 101 "
         "AND \"日付\" = '2005/01/31'"_s);
    exec(u"UPDATE \"T_部屋予約\" SET \"人数１\" = 3.5, \"備考２\" = ' b ' "
         "WHERE \"受付番号\" = '000001' AND \"部屋CODE\" = 102"_s);
    sale(u"000002"_s, 1, 1, 1, 1, 1000);
    sale(u"000002"_s, 2, 21, 1, 1, 0);
    exec(u"UPDATE \"T_売上データ（通常）\" SET \"基本金額\" = 1000.5, \"数量\" = 1.5 "
         "WHERE \"受付番号\" = '000002' AND \"行番号\" = 1"_s);
    exec(u"UPDATE \"T_売上データ（通常）\" SET \"基本金額\" = 'x' "
         "WHERE \"受付番号\" = '000002' AND \"行番号\" = 2"_s);

    app::G.Prt_Syubetu = 0;
    F_Prt_Seisan w;
    w.Form_Load();
    reports::RecordingSink got;
    w.Taizaisya_List_Build(got);

    // The same list from the joined and ordered query, each value read as it comes, and each
    // stay's total from its own lines.
    db::RowReader joined(*mainDb,
                         u"Q_データ・予約一覧"_s,
                         {{u"Sisetu"_s, app::G.Jisisetu_Code},
                          {u"Dymd1"_s, w.Prt_Dymd},
                          {u"Dymd2"_s, w.Prt_Dymd2},
                          {u"HeyaSisetu"_s, app::G.Sisetu_Index}});
    const SeisanBuild::GuestRows rows = SeisanBuild::readGuestRows(joined);
    ASSERT_EQ(rows.size(), 6u);
    QHash<QString, qint64> sales;
    for (const auto &r : rows)
        sales.insert(r.受付番号, F_Prt_Seisan::Seisan_Uriage_Get(r.受付番号));
    reports::RecordingSink expected;
    const auto list = SeisanBuild::guestList(0, rows, sales, expected);

    ASSERT_EQ(got.rowCount(), expected.rowCount());
    for (int r = 0; r < expected.rowCount(); ++r)
        EXPECT_EQ(got.line(r, 1, 15), expected.line(r, 1, 15)) << r;
    EXPECT_EQ(w.salesTotal(), list.sales);
    // The fixture's odd values do show: trimmed texts, a rounded real, the fraction's amount.
    EXPECT_EQ(expected.line(1, 1, 15), u"000001|山田|3|01/30|02/02|23,100|萩|2|2|0|0|窓側|||000001"_s);
    EXPECT_EQ(expected.line(3, 1, 15), u"|||||||4|1|0|0|r102|b|2|000001"_s);
    EXPECT_EQ(expected.line(5, 1, 15), u"000002|佐藤|1|01/31|02/02|1,501||2|1|0|0|r103||1|000002"_s);
    EXPECT_EQ(expected.line(6, 1, 6), u"Q\"1\\|引用|1|02/01|02/02|700"_s);
}

TEST_F(FPrtSeisanTest, EditOpensTheSelectedStayAndNotTheTotalRow)
{
    twoStays();

    const struct
    {
        int kind;
        int row;
        QStringList opened;
    } cases[] = {
        {1, 1, {u"F_Yoyaku 000001 1"_s}},
        {1, 2, {u"F_Yoyaku 000001 2"_s}}, // a follow-up row opens its reception too
        {1, 4, {}},                       // the total row
        {3, 1, {}},                       // no row selected: the list is empty on 01/31
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        opened.clear();
        ui.modalsOpened = 0;
        app::G.Select_Ukeban.clear();
        app::G.Prt_Syubetu = c.kind;
        F_Prt_Seisan w;
        w.Form_Load();
        if (c.row <= w.Spread1->maxRows())
            w.Spread1->setActiveRow(c.row);
        w.show();
        w.Command3->click();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(ui.modalsOpened, int(c.opened.size()));
    }
    EXPECT_EQ(app::G.Nyuryoku_Mode, 0);
}

TEST_F(FPrtSeisanTest, CheckOutListOpensTheInvoice)
{
    twoStays();
    app::G.Prt_Syubetu = 3;
    app::G.Hyoji_Hiduke = u"2005/02/02"_s;
    F_Prt_Seisan w;
    w.Form_Load();
    w.Spread1->setActiveRow(2);
    w.Command3_Click();
    EXPECT_EQ(opened, QStringList{u"F_Seikyusyo 000001 2"_s});
}

TEST_F(FPrtSeisanTest, GuestListPreviewsAndPrints)
{
    twoStays();
    app::G.Prt_Syubetu = 0;
    app::G.Hyoji_Hiduke = u"2005/01/31"_s;
    F_Prt_Seisan w;
    w.Form_Load();
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"予約一覧"_s);
    w.Command2_Click(0);
    ASSERT_EQ(ui.prints.size(), 1u);
    EXPECT_TRUE(ui.prints[0].dialogShown);
}

} // namespace

namespace {

// The reservation list over stays written by the program's own stores: the header, the
// room-nights as the reservation window adds them, the sales lines through the sales store.
struct ReservationListTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        app::G.Jisisetu_Code = 1; // headers and sales lines
        app::G.Sisetu_Index = 0;  // room-nights
    }
};

// Every listed stay shows the gross total of its own lines, as the settlement detail counts them
// one reception at a time, whatever order the stays were registered in; a stay whose nights all
// fall outside the period is neither listed nor counted, though it has lines.
TEST_F(ReservationListTest, EachListedStayShowsTheTotalOfItsOwnLines)
{
    stay(u"000003"_s,
         u"2026/03/10"_s,
         2,
         101,
         {line(1, 1, 10000, 2, 2, u"2026/03/10"_s), line(2, 21, 700, 3, 1, u"2026/03/11"_s)});
    stay(u"000001"_s, u"2026/03/01"_s, 1, 102, {line(1, 21, 700, 1, 1, u"2026/03/01"_s)});
    stay(u"000002"_s, u"2026/04/01"_s, 2, 101, {line(1, 1, 16500, 2, 2, u"2026/04/01"_s)});
    stay(u"000004"_s, u"2026/03/31"_s, 2, 103, {}); // only its first night is in the period
    stay(u"000005"_s, u"2026/02/27"_s, 3, 103, {line(1, 12, 1650, 2, 1, u"2026/02/28"_s)});

    app::G.Prt_Syubetu = 0;
    app::G.Hyoji_Hiduke = u"2026/03/01"_s; // the list runs to 03/31
    F_Prt_Seisan w;
    w.Form_Load();
    ASSERT_EQ(w.Prt_Dymd2, u"2026/03/31"_s);

    const qint64 s1 = F_Prt_Seisan::Seisan_Uriage_Get(u"000001"_s);
    const qint64 s3 = F_Prt_Seisan::Seisan_Uriage_Get(u"000003"_s);
    const qint64 s5 = F_Prt_Seisan::Seisan_Uriage_Get(u"000005"_s);
    EXPECT_EQ(s1, 700);
    EXPECT_EQ(s3, 42100); // 10,000 × 2 people × 2 nights + 700 × 3
    EXPECT_EQ(s5, 3300);
    EXPECT_GT(F_Prt_Seisan::Seisan_Uriage_Get(u"000002"_s), 0);

    // Reception, amount and room of each row; a further night of a stay shows no amount.
    QStringList got;
    for (int r = 1; r <= w.Spread1->maxRows(); ++r)
        got << w.Spread1->text(1, r) + u'|' + w.Spread1->text(6, r) + u'|' + w.Spread1->text(15, r);
    EXPECT_EQ(got,
              QStringList({u"000001|700|000001"_s,
                           u"000003|42,100|000003"_s,
                           u"||000003"_s,
                           u"000004|0|000004"_s,
                           u"000005|3,300|000005"_s,
                           u"合計|46,100|"_s}));
    EXPECT_EQ(w.salesTotal(), s1 + s3 + s5);
}

// Stays registered through the sales store, lodging lines of several nights among them: the
// settlement detail's check total of each stay (its lines as sold, spread over their nights)
// equals the stay's sales amount, and the sales summary of the same check-outs adds up to the
// settlement's sales total.
TEST_F(ReservationListTest, SettlementAndSalesSummaryAgreeOverTheSameCheckOuts)
{
    stay(u"000001"_s,
         u"2026/03/10"_s,
         2,
         101,
         {line(1, 1, 10000, 2, 2, u"2026/03/10"_s), line(2, 21, 700, 3, 1, u"2026/03/11"_s)});
    stay(u"000002"_s, u"2026/03/09"_s, 3, 102, {line(1, 1, 16500, 1, 3, u"2026/03/09"_s)});
    stay(u"000003"_s, u"2026/03/11"_s, 2, 103, {line(1, 1, 9000, 2, 2, u"2026/03/11"_s)});
    app::G.Hyoji_Hiduke = u"2026/03/11"_s; // "明日チェックアウト分": 03/12, 000001 and 000002

    app::G.Prt_Syubetu = 4;
    F_Prt_Seisan settlement;
    settlement.Form_Load();
    const SeisanBuild::SettlementTotals totals = settlement.settlementTotals();
    EXPECT_EQ(totals.listed, 2);
    EXPECT_EQ(totals.sales,
              F_Prt_Seisan::Seisan_Uriage_Get(u"000001"_s) +
                  F_Prt_Seisan::Seisan_Uriage_Get(u"000002"_s));
    EXPECT_EQ(totals.summary, totals.sales);
    for (int r = 1; r < settlement.Spread1->maxRows(); ++r)
        EXPECT_EQ(settlement.Spread1->text(21, r), QString()) << "row " << r; // no mismatch mark

    app::G.Prt_Syubetu = 5;
    F_Prt_Seisan summary;
    summary.Form_Load();
    EXPECT_EQ(summary.summaryTotals()[1], totals.sales);
}

// A list longer than the rows the grid reads at a time shows every row's own texts, whichever
// rows are read first; a work table that cannot be read shows blank rows rather than stopping.
TEST_F(ReservationListTest, LongListShowsEachRowFromTheWorkTable)
{
    constexpr int stays = 260;
    for (int i = 1; i <= stays; ++i)
        stay(u"%1"_s.arg(i, 6, 10, QChar(u'0')),
             txt::ymd(QDate(2026, 3, 1).addDays(i / 20)),
             1,
             101 + i % 20,
             {});
    app::G.Prt_Syubetu = 0;
    app::G.Hyoji_Hiduke = u"2026/03/01"_s;
    F_Prt_Seisan w;
    w.Form_Load();
    ASSERT_EQ(w.Spread1->maxRows(), stays + 1);
    for (int row : {1, 259, 260, 120, 2, 201, 99}) {
        SCOPED_TRACE(row);
        const QString uke = u"%1"_s.arg(row, 6, 10, QChar(u'0'));
        EXPECT_EQ(w.Spread1->text(0, row), QString::number(row));
        EXPECT_EQ(w.Spread1->text(1, row), uke);
        EXPECT_EQ(w.Spread1->text(2, row), u"客"_s + uke);
        EXPECT_EQ(w.Spread1->text(15, row), uke);
    }
    EXPECT_EQ(w.Spread1->text(1, stays + 1), u"合計"_s);

    exec(u"ALTER TABLE \"WP_滞在者一覧\" RENAME TO \"WP_gone\""_s);
    EXPECT_EQ(w.Spread1->text(1, 150), u"000150"_s); // read before, with row 99
    EXPECT_EQ(w.Spread1->text(1, 240), QString());
    EXPECT_EQ(w.Spread1->text(15, 241), QString());
}

// Assistive technology reads every cell of the four front-desk lists as the list shows it, the
// rows it reads back from its work table a page at a time as well as its total row.
TEST_F(ReservationListTest, FrontDeskListsGiveEveryShownCellItsText)
{
    // On 2026/03/02 one stay leaves, one arrives and one stays on.
    stay(u"000001"_s, u"2026/02/28"_s, 2, 101, {});
    stay(u"000002"_s, u"2026/03/02"_s, 1, 102, {});
    stay(u"000003"_s, u"2026/03/01"_s, 3, 103, {});
    app::G.Hyoji_Hiduke = u"2026/03/02"_s;

    // Also with assistive technology at work before the window and its grid are made (as under
    // a screen reader): Qt then asks for the description of each control as it is added, the
    // grid's view included, while the grid is still being built. Without a platform bridge
    // (offscreen) the asking is done here, as the bridge does it.
    struct Bridge final : QObject
    {
        bool on = false;

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // A control told of a part added to it: the grid's view as it gets its headers,
            // scroll bars and viewport.
            if (on && event->type() == QEvent::ChildAdded && watched->isWidgetType())
                QAccessible::queryAccessibleInterface(watched);
            return false;
        }

        ~Bridge() override { QAccessible::setActive(false); }
    } bridge;

    qApp->installEventFilter(&bridge);

    for (const bool active : {false, true})
        for (int kind = 0; kind <= 3; ++kind) {
            SCOPED_TRACE(kind);
            SCOPED_TRACE(active ? "accessibility active" : "accessibility off");
            QAccessible::setActive(active);
            bridge.on = active;
            app::G.Prt_Syubetu = kind;
            F_Prt_Seisan w;
            w.Form_Load();
            input::showActive(w);
            const Grid &g = *w.Spread1;
            ASSERT_GT(g.maxRows(), 1); // a stay and the total
            ASSERT_FALSE(g.text(1, 1).isEmpty());
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(g.table());
            ASSERT_NE(list, nullptr);
            QAccessibleTableInterface *cells = list->tableInterface();
            ASSERT_NE(cells, nullptr);
            for (int row = 1; row <= g.maxRows(); ++row) {
                for (int col = 0; col <= g.maxCols(); ++col) {
                    if (g.isColHidden(col))
                        continue;
                    QAccessibleInterface *cell = cells->cellAt(row - 1, col);
                    ASSERT_NE(cell, nullptr);
                    EXPECT_EQ(cell->text(QAccessible::Name), g.text(col, row))
                        << "column " << col << ", row " << row;
                }
            }
            w.closeWindow();
        }
}

} // namespace
