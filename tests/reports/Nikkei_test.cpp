#include "DayLedgerFixture.h"
#include "OwnFacility.h"
#include "app/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/GridSink.h"
#include "reports/NikkeiBuild.h"
#include "reports/ReportWindow.h"
#include "reports/Rpt_Nikkei.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using NikkeiBuild::NoBumon;

namespace {

// Day ledgers of a terminal of own facility code 0 and 1 (index 0), alone in its data file or
// beside a second facility that has lines and guests of its own on the same days: a ledger shows
// the lines of its own facility (under its code) beside the guests of its own room-nights (under
// its index), never the other's.
struct NikkeiTest : DayLedgerFixture, ::testing::WithParamInterface<FacilityCase>
{
    int line = 0;

    void SetUp() override
    {
        DayLedgerFixture::SetUp();
        facilityCase(GetParam());
        if (!GetParam().second)
            return;
        // The second facility's month: a payment and a sale on every day of March 2009 and
        // December 2008, and guests on every night, all of which would show in any figure.
        const int own = app::G.Jisisetu_Code;
        app::G.Jisisetu_Code = otherFacilityCode(own);
        exec(u"BEGIN"_s);
        for (const QString &month : {u"2008/12"_s, u"2009/03"_s})
            for (int d = 1; d <= 31; ++d) {
                const QString date = month + u"/%1"_s.arg(d, 2, 10, QChar(u'0'));
                pay(date, 1 + d % 3, 1, 70000 + d, u"000001"_s);
                pay(date, 9, 1, 90000, u"000002"_s);
                summary(date, ++line, 0, 1 + d % 3, 50000, 1, 1, 0);
                summary(date, line, 0, 1 + d % 3, 60000, 1, 1, 1);
                guests(date, 101, 7, 7, otherFacilityIndex);
            }
        exec(u"COMMIT"_s);
        app::G.Jisisetu_Code = own;
    }

    void pay(const QString &date, int kind, int qty, int price, const QString &uke = u"000001"_s)
    {
        exec(
            u"INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
            "\"入金CODE\", \"数量\", \"単価\", \"入金日\") VALUES (%7, '%1', %2, %3, %4, %5, '%6')"_s
                .arg(uke)
                .arg(++line)
                .arg(kind)
                .arg(qty)
                .arg(price)
                .arg(date)
                .arg(app::G.Jisisetu_Code));
    }

    // A line as entered, with its one summary row as sold (group 0): `amount` per unit, the
    // row carrying all its nights.
    void sell(const QString &date, int item, int amount, int qty, int nights)
    {
        exec(u"INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上CODE\", \"数量\", \"単価\", \"金額\", \"売上日\", \"泊数\") VALUES (%7, "
             "'000009', "
             "%1, %2, %3, %4, %4, '%5', %6)"_s.arg(++line)
                 .arg(item)
                 .arg(qty)
                 .arg(amount)
                 .arg(date)
                 .arg(nights)
                 .arg(app::G.Jisisetu_Code));
        summary(date, line, 0, item, amount, nights, qty, 0);
    }

    // A summary row (group 1: packages split), `amount` per unit of its night.
    void summary(const QString &date,
                 int gyo,
                 int tuban,
                 int item,
                 int amount,
                 int nights,
                 int qty = 1,
                 int group = 1)
    {
        exec(u"INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", \"数量\", \"単価\", \"金額\", "
             "\"基本金額\", \"泊数\") VALUES (%9, '000009', %1, '%2', %3, %4, %5, %6, %7, %7 * %6, "
             "%7, %8)"_s.arg(gyo)
                 .arg(date)
                 .arg(group)
                 .arg(tuban)
                 .arg(item)
                 .arg(qty)
                 .arg(amount)
                 .arg(nights)
                 .arg(app::G.Jisisetu_Code));
    }

    // Guests of a night of the facility of index `index` (the own facility's by default).
    void guests(const QString &date, int room, int n1, int n2, int index = 0)
    {
        exec(
            u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
            "\"ステータス\", \"人数１\", \"人数２\", \"人数３\", \"人数４\") VALUES (%5, %1, '%2', "
            "'000009', 1, %3, %4, 0, NULL)"_s.arg(room)
                .arg(date)
                .arg(n1)
                .arg(n2)
                .arg(index));
    }

    static QStringList column(const Grid &g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r)
            out << g.text(col, r);
        return out;
    }

    static QString row(const Grid &g, int r, int first, int last)
    {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << g.text(c, r);
        return cells.join(u'|');
    }
};

} // namespace

// The chart date cuts off by full dates and a line counts only in the month of its 集計日.
TEST_P(NikkeiTest, CutOffAndMonthByFullDates)
{
    app::G.Hyoji_Hiduke = u"2009/03/10"_s;
    pay(u"2008/12/05"_s, 1, 1, 1000);
    pay(u"2008/12/31"_s, 2, 1, 2000);
    pay(u"2009/03/01"_s, 1, 1, 100);
    pay(u"2009/03/03"_s, 9, 3, 1200); // no department: the rest column, 3 x 1,200
    pay(u"2009/03/10"_s, 3, 1, 200);
    pay(u"2009/03/11"_s, 1, 1, 400); // after the chart date
    pay(u"2010/01/05"_s, 1, 1, 5000);
    // Entered on 03/05, counted on the check-out day 04/02.
    header(u"000002"_s, u"客"_s, u"2009/04/01"_s, 1);
    exec(u"UPDATE \"T_ヘッダ\" SET \"施設CODE\" = %1 WHERE \"受付番号\" = '000002'"_s.arg(
        app::G.Jisisetu_Code));
    pay(u"2009/03/05"_s, 2, 1, 700, u"000002"_s);

    const struct
    {
        const char *name;
        QString month;
        int basis;
        int shown;
        QString total; // columns 2..10 of the total row
        QString day2;
    } cases[] = {
        {"PastMonthComplete", u"2008/12/01"_s, 2, 31, u"1,000|2,000|0|0|0|0|0|0|3,000"_s, u"0"_s},
        {"ThisMonthUpToTheChartDate",
         u"2009/03/01"_s,
         2,
         10,
         u"100|700|200|0|0|0|0|3,600|4,600"_s,
         u"0"_s},
        {"CheckOutDayLeavesTheAprilLineOut",
         u"2009/03/01"_s,
         1,
         10,
         u"100|0|200|0|0|0|0|3,600|3,900"_s,
         u"0"_s},
        {"LaterMonthEmpty", u"2010/01/01"_s, 2, 0, u"0|0|0|0|0|0|0|0|0"_s, QString()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        F_Getuji_NIkkei w(0);
        w.Form_Load();
        w.Option1[size_t(c.basis)]->setChecked(true);
        w.setReportMonth(c.month);
        w.Prt_Refresh();
        ASSERT_TRUE(w.built());
        const int days = int(NikkeiBuild::dayFrame(c.month).size());
        EXPECT_EQ(w.Spread1->maxRows(), days + 1);
        EXPECT_EQ(w.Nikkei.shown, c.shown);
        EXPECT_EQ(row(*w.Spread1, days + 1, 2, 10), c.total);
        EXPECT_EQ(w.Spread1->text(10, 2), c.day2);
        if (c.shown < days) {
            EXPECT_EQ(w.Spread1->text(10, c.shown + 1), QString());
        }
        EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_日計表\""_s),
                  QStringList{QString::number(c.shown)});
        EXPECT_EQ(w.Spread1->backColor(2, days + 1), NikkeiBuild::TotalColor);
    }
}

TEST_P(NikkeiTest, SalesLedgerSumsWholeLinesGroupsAndGuests)
{
    app::G.Hyoji_Hiduke = u"2009/03/31"_s;
    sell(u"2009/03/02"_s, 2, 1000, 2, 3);        // 1,000 x 2 x 3 nights
    sell(u"2009/03/02"_s, 1, -500, 1, 1);        // a discount
    summary(u"2009/03/02"_s, 20, 0, 1, 2000, 3); // a row per night
    summary(u"2009/03/03"_s, 20, 1, 1, 2000, 3);
    summary(u"2009/03/04"_s, 20, 2, 1, 2000, 3);
    summary(u"2009/03/05"_s, 21, 0, 3, 300, 2); // one row for two nights
    guests(u"2009/03/02"_s, 101, 2, 1);
    guests(u"2009/03/02"_s, 102, 1, 0);
    guests(u"2009/04/01"_s, 101, 5, 5);

    F_Getuji_NIkkei w(1);
    w.Form_Load();
    ASSERT_TRUE(w.built());
    EXPECT_EQ(row(*w.Spread1, 2, 1, 15), u"月|3|1|0|0|4|-500|6,000|0|0|0|0|0|5,500| "_s);
    EXPECT_EQ(row(*w.Spread1, 3, 2, 6), u"0|0|0|0|0"_s);
    EXPECT_EQ(row(*w.Spread1, 32, 2, 14), u"3|1|0|0|4|-500|6,000|0|0|0|0|0|5,500"_s);
    EXPECT_EQ(printRows(u"SELECT \"日付\", \"横軸1\", \"横軸2\", \"人数１\", \"人数２\", \"横軸8\" "
                        "FROM \"WP_日計表\" WHERE \"日付\" = '2009/03/02'"_s),
              QStringList{u"2009/03/02|-500|6000|3|1|0"_s});

    w.Check1->setChecked(true);
    w.Check1_Click();
    ASSERT_TRUE(w.built());
    EXPECT_EQ(w.Spread1->text(7, 32), u"6,000"_s);
    EXPECT_EQ(w.Spread1->text(9, 32), u"600"_s);
    EXPECT_EQ(w.Spread1->text(7, 3), u"2,000"_s);
    EXPECT_EQ(row(*w.Spread1, 32, 2, 6), u"3|1|0|0|4"_s); // guests do not change
}

TEST_P(NikkeiTest, LayoutsCopyTheGridHeadingsAndTotalWhatTheyPrint)
{
    app::G.Hyoji_Hiduke = u"2009/03/10"_s;
    pay(u"2009/03/01"_s, 1, 1, 1500);
    pay(u"2009/03/02"_s, 2, 2, -250);
    pay(u"2009/03/02"_s, 9, 1, 1000000);
    exec(u"UPDATE \"M_横軸設定\" SET \"opt2\" = 1, \"横軸2b\" = 3 WHERE \"横軸種別\" = 0"_s);
    F_Getuji_NIkkei w(0);
    w.Form_Load();
    ASSERT_TRUE(w.built());
    Rpt_NyukinNikkei r;
    w.Layout_Set(r);
    const auto &doc = r.layOut();
    EXPECT_EQ(textsOf(doc, u"Label1"), QStringList{u"入金1"_s});
    EXPECT_EQ(textsOf(doc, u"Label2"), QStringList{u"入金2・入金3"_s});
    EXPECT_EQ(textsOf(doc, u"Label4"), QStringList{QString()});
    EXPECT_EQ(textsOf(doc, u"Label8"), QStringList{u"それ以外"_s});
    EXPECT_EQ(textsOf(doc, u"Dymd").mid(0, 2), (QStringList{u"01"_s, u"02"_s}));
    EXPECT_EQ(textsOf(doc, u"Dymd").size(), 10);
    EXPECT_EQ(textsOf(doc, u"Field10"), QStringList{u"1,500"_s});
    EXPECT_EQ(textsOf(doc, u"Field11"), QStringList{u"-500"_s});
    EXPECT_EQ(textsOf(doc, u"Field17"), QStringList{u"1,000,000"_s});
    EXPECT_EQ(textsOf(doc, u"Field18"), QStringList{u"1,001,000"_s});
    EXPECT_EQ(textsOf(doc, u"Field18"), QStringList{w.Spread1->text(10, 32)});
    EXPECT_EQ(textsOf(doc, u"Comm2"), QStringList{u"2009年03月"_s});
    EXPECT_EQ(textsOf(doc, u"XTitl"), QStringList{u"月次・入金部門日計表"_s});

    // The sales layout of an empty month: zeros, people total the sum of the categories.
    app::G.Hyoji_Hiduke = u"2009/03/31"_s;
    guests(u"2009/03/02"_s, 101, 2, 1);
    F_Getuji_NIkkei s(1);
    s.Form_Load();
    s.Check1->setChecked(true);
    s.Check1_Click();
    Rpt_UriageNikkei u;
    s.Layout_Set(u);
    const auto &sales = u.layOut();
    EXPECT_EQ(textsOf(sales, u"Label8"), QStringList{u"人1"_s});
    EXPECT_EQ(textsOf(sales, u"Label12"), QStringList{u"人計"_s});
    EXPECT_EQ(textsOf(sales, u"Label7"), QStringList{u"それ以外"_s});
    EXPECT_EQ(textsOf(sales, u"Label13"), QStringList{u"<分散集計>"_s});
    EXPECT_EQ(textsOf(sales, u"Field15"), QStringList{u"0"_s});
    EXPECT_EQ(textsOf(sales, u"Field22"), QStringList{u"0"_s});
    EXPECT_EQ(textsOf(sales, u"Field23"), QStringList{u"2"_s});
    EXPECT_EQ(textsOf(sales, u"Field27"), QStringList{u"3"_s});
}

TEST_P(NikkeiTest, AWriteRefusedHalfWayStoresNothingAndBlocksPrinting)
{
    app::G.Hyoji_Hiduke = u"2009/03/10"_s;
    pay(u"2009/03/01"_s, 1, 1, 100);
    exec(u"UPDATE \"M_横軸設定\" SET \"横軸1\" = 1"_s);
    // Rows 1-4 go in, the fifth is refused.
    printDb->exec(u"CREATE TRIGGER \"refuse_fifth\" BEFORE INSERT ON \"WP_日計表\" WHEN "
                  "(SELECT count(*) FROM \"WP_日計表\") >= 4 BEGIN SELECT RAISE(ABORT, "
                  "'refused'); END"_s);
    F_Getuji_NIkkei w(0);
    w.Form_Load();
    EXPECT_FALSE(w.built());
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_日計表\""_s), QStringList{u"0"_s});
    w.Command2_Click(0);
    w.Command2_Click(1);
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(ui.prints.empty());
    EXPECT_EQ(ui.texts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         NikkeiTest,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);

namespace {

// Rows of a day ledger whose amounts are all at the billing limit, signs taking turns down each
// column and across each row so that no total passes it: the day, 999 people, ±2,147,483,647.
report::RowSet limitRows(report::Report &r,
                         int days,
                         qlonglong amount = 2147483647,
                         bool bothSigns = true)
{
    report::RowSet set;
    for (const auto &c : r.Detail.controls())
        if (c->kind == report::ControlKind::Field && !c->dataField.isEmpty())
            set.columns << c->dataField;
    for (int d = 1; d <= days; ++d) {
        std::vector<QVariant> row;
        for (int k = 0; k < set.columns.size(); ++k) {
            const QString &column = set.columns.at(k);
            if (column == u"PYMD"_s)
                row.emplace_back(d);
            else if (column.startsWith(u"人数"_s) || column == u"Ninkei"_s)
                row.emplace_back(999);
            else
                row.emplace_back((bothSigns && (d + k) % 2 ? -1 : 1) * amount);
        }
        set.rows.push_back(std::move(row));
    }
    return set;
}

// "Field<first>" to "Field<last>".
QStringList fieldRange(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << u"Field"_s + QString::number(i);
    return out;
}

} // namespace

// The printed day ledgers show any amount an invoice can bill whole, in the columns the page lays
// out: every amount (each day's and the month's total) inside its box and within the page's
// width, and at least the width of a digit clear of the texts beside it. An everyday amount keeps
// the layout's size.
TEST(NikkeiPrintTest, AmountsAtTheBillingLimitShowWholeAndApart)
{
    report::setUpFonts();

    const struct
    {
        const char *name;
        std::function<std::unique_ptr<report::Report>()> make;
        QStringList amounts; // the boxes of the amount columns, each day's and the totals
    } layouts[] = {
        {"入金部門日計表",
         [] { return std::make_unique<Rpt_NyukinNikkei>(); },
         fieldRange(1, 9) + fieldRange(10, 18)},
        {"売上部門日計表",
         [] { return std::make_unique<Rpt_UriageNikkei>(); },
         fieldRange(1, 7) + fieldRange(9, 9) + fieldRange(15, 22)},
    };

    for (const auto &l : layouts) {
        SCOPED_TRACE(l.name);
        const auto r = l.make();
        r->source = report::RowSource::fixed(limitRows(*r, 3));
        const report::Document &doc = r->layOut();
        ASSERT_EQ(doc.pages.size(), 1u);
        const double pageLeft = doc.page.leftMargin;
        const double pageRight = doc.page.pageWidth() - doc.page.rightMargin;
        int amounts = 0;
        const auto &items = doc.pages.front().items;
        for (const report::Item &it : items) {
            if (!l.amounts.contains(it.name) || it.text.isEmpty())
                continue;
            ++amounts;
            SCOPED_TRACE(it.name.toStdString() + " \"" + it.text.toStdString() + "\"");
            EXPECT_EQ(report::amountOf(it.text).value_or(0) % 2147483647, 0);
            const QRectF box = it.rect.normalized();
            const QRectF text = report::textExtent(it);
            EXPECT_TRUE(box.adjusted(-0.01, 0, 0.01, 0).contains(text))
                << text.width() << " in " << box.width();
            EXPECT_GE(box.left(), pageLeft - 0.01);
            EXPECT_LE(box.right(), pageRight + 0.01);
            const double digit = report::textWidth(it.font, u"0"_s);
            for (const report::Item &other : items) {
                const QRectF beside = report::textExtent(other);
                if (&other == &it || beside.isEmpty() || beside.bottom() <= text.top() ||
                    beside.top() >= text.bottom())
                    continue;
                const double gap = beside.left() >= text.left() ? beside.left() - text.right()
                                                                : text.left() - beside.right();
                EXPECT_GE(gap, digit) << "beside " << other.name.toStdString() << " \""
                                      << other.text.toStdString() << "\"";
            }
        }
        EXPECT_EQ(amounts, int(l.amounts.size()) / 2 * 4); // three days and the total a column
        // A day's people keep their own size.
        for (const report::Item &it : items) {
            if (it.section == u"Detail"_s && it.text == u"999"_s) {
                EXPECT_EQ(it.font.size, 9) << it.name.toStdString();
            }
        }

        // Days of everyday amounts (and their total) print at the layout's 9 points.
        const auto everyday = l.make();
        everyday->source = report::RowSource::fixed(limitRows(*everyday, 3, 123456, false));
        int shown = 0;
        for (const report::Item &it : everyday->layOut().pages.front().items) {
            if (!l.amounts.contains(it.name) || it.text.isEmpty())
                continue;
            ++shown;
            EXPECT_EQ(it.font.size, 9) << it.name.toStdString() << " \"" << it.text.toStdString();
        }
        EXPECT_EQ(shown, int(l.amounts.size()) / 2 * 4);
    }
}
