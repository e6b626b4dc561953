// The figures of the summaries over one small inn whose stays, sales lines and payments are
// written by the program's own stores: each report counts every line once, on the day its basis
// gives it, and the reports that cover the same lines agree with each other and with the hand
// count.

#include "../data/SalesFixture.h"
#include "app/Db.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "platform/db/Recordset.h"
#include "reports/FreeItemBuild.h"
#include "reports/Getuji1Build.h"
#include "reports/Getuji2Build.h"
#include "reports/NikkeiBuild.h"
#include "reports/NitijiBuild.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The report date: the second night of a three-night stay.
const QString Day = u"2026/12/13"_s;
const QString MonthStart = u"2026/12/01"_s;

struct StoreFigures : SalesFixture
{
    // The set of package 101 as the distribution leaves it: 11 at 9,500 (8,636 + tax 864),
    // 12 at 300, 21 at 200.
    const std::vector<Uriage::Bunsan_Part> set{{11, 9500, {8636, 0, 864, 0, 0}},
                                               {12, 300, {273, 0, 27, 0, 0}},
                                               {21, 200, {182, 0, 18, 0, 0}}};

    void SetUp() override
    {
        SalesFixture::SetUp();
        app::G.Jisisetu_Code = 0; // the facility the day ledgers read
        for (int item = 1; item <= 6; ++item)
            for (int code = 1; code <= 2; ++code)
                exec(QStringLiteral("INSERT OR REPLACE INTO \"M_自由項目マスタ%1\" (\"CODE\", "
                                    "\"名称\") VALUES (%2, 'f%3-%2')")
                         .arg(QChar(u'０' + item))
                         .arg(code)
                         .arg(item));
        fillInn();
    }

    // A customer whose free items 1 to 3 all hold `code`.
    qint32 customer(const QString &name, qint16 code)
    {
        Kokyaku_Rec k;
        k.電話番号 = k.inkey = name;
        k.shimei = name;
        k.free[0] = k.free[1] = k.free[2] = code;
        EXPECT_TRUE(Master::Kokyaku_Add(k));
        return k.key;
    }

    // A reception of two adults and a child, registered with its sales lines: the header, then
    // the lines through the sales store's work tables and the registration's replace.
    struct Sale
    {
        Uriage_Rec rec;
        bool lodging = false;
        bool package = false;
    };

    void reception(const QString &uke,
                   qint32 customerKey,
                   const QString &checkin,
                   qint16 nights,
                   const std::vector<Sale> &sales)
    {
        Header_Rec h;
        h.施設CODE = app::G.Jisisetu_Code;
        h.受付番号 = uke;
        h.ステータス = 1;
        h.人数１ = 2;
        h.人数３ = 1;
        h.顧客KEY = customerKey;
        h.チェックイン = checkin;
        h.泊数 = nights;
        h.区分 = nights == 0 ? 1 : 0;
        ASSERT_TRUE(Master::Header_Add(h));
        app::G.Old_Ukeban = uke;
        clearWork();
        for (Sale s : sales) {
            s.rec.受付番号 = uke;
            Uriage::Uriage_Line_Put(s.rec,
                                    s.lodging,
                                    s.package,
                                    s.package ? set : std::vector<Uriage::Bunsan_Part>{},
                                    0);
        }
        Uriage::Uriage_Toroku(uke);
    }

    void payment(const QString &uke, qint32 gyo, qint32 amount, const QString &date)
    {
        Nyukin_Rec p;
        p.入金CODE = 1;
        p.単価 = amount;
        p.数量 = 1;
        p.入金日 = date;
        p.受付番号 = uke;
        p.行番号 = gyo;
        app::G.Old_Ukeban = uke;
        Master::Nyukin_Meisai_Put(p);
    }

    // Customer 1 (free-item code 1): a three-night room line from the 12th with a meal line of
    // two nights in one row, drinks and a dinner with outside service charge and tax; a
    // two-night package from the 12th; a stay from 11/30 crossing into the month. Customer 2
    // (code 2): a one-night stay on the 13th and a sales-only entry on the 13th.
    void fillInn()
    {
        const qint32 c1 = customer(u"会員"_s, 1);
        const qint32 c2 = customer(u"一般"_s, 2);
        Uriage_Rec dinner = line(4, 11, 5000, 1, 1, u"2026/12/12"_s);
        dinner.サービス料_外 = 500;
        dinner.消費税_外 = 550;
        reception(u"000001"_s,
                  c1,
                  u"2026/12/12"_s,
                  3,
                  {{line(1, 1, 10000, 2, 3, u"2026/12/12"_s), true},
                   {line(2, 21, 700, 3, 1, u"2026/12/12"_s)},
                   {line(3, 12, 1650, 2, 2, u"2026/12/13"_s)},
                   {dinner}});
        reception(u"000002"_s, c2, Day, 1, {{line(1, 1, 12000, 1, 1, Day), true}});
        reception(u"000003"_s,
                  c1,
                  u"2026/12/12"_s,
                  2,
                  {{line(1, 101, 10000, 2, 2, u"2026/12/12"_s), true, true}});
        reception(u"000004"_s, c2, Day, 0, {{line(1, 21, 700, 2, 1, Day)}});
        reception(
            u"000005"_s, c1, u"2026/11/30"_s, 3, {{line(1, 1, 8000, 1, 3, u"2026/11/30"_s), true}});
        payment(u"000004"_s, 1, 1400, Day);
        payment(u"000005"_s, 1, 24000, u"2026/12/02"_s);
        payment(u"000001"_s, 1, 10000, u"2026/12/12"_s);
        payment(u"000003"_s, 1, 40000, Day);
    }

    // ---- the reports' totals over these lines -------------------------------------------------

    // 売上計 of the business report of `date`.
    static qint64 businessReport(const QString &date, int group)
    {
        qint64 sum = 0;
        for (const auto &l : reports::readRows(
                 app::printDb(),
                 u"Q_日次・営業報告（売上）"_s,
                 {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Dymd"_s, date}, {u"Group"_s, group}},
                 NitijiBuild::readSalesSource))
            sum += l.金額;
        return sum;
    }

    // The monthly sales summary from the 1st to `date` by `basis` ("", "(当日)", "(前日)"), by
    // department; department -1 holds the total.
    static std::map<qint64, qint64>
    monthlySales(const QString &date, int group, const QString &basis = {})
    {
        db::Recordset rs(app::mainDb(),
                         u"Q_月次・売上科目集計"_s + basis,
                         {{u"Sisetu"_s, app::G.Jisisetu_Code},
                          {u"Dymd1"_s, MonthStart},
                          {u"Dymd2"_s, date},
                          {u"Group"_s, group}});
        Getuji2Build::SourceReader reader(rs, true);
        std::map<qint64, qint64> out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const auto l = reader.line();
            out[l.bumon] += l.figures[Getuji2Build::Kingaku];
            out[-1] += l.figures[Getuji2Build::Kingaku];
        }
        return out;
    }
};

struct Totals
{
    qint64 day = 0;
    qint64 month = 0;
    std::map<qint64, std::pair<qint64, qint64>> byKey; // first code → day, month

    void add(qint64 key, qint64 d, qint64 m)
    {
        day += d;
        month += m;
        byKey[key].first += d;
        byKey[key].second += m;
    }
};

} // namespace

// The free-item summary at one, two and three levels, and the monthly summary by department at
// one level, by department twice and by a free item, in both kinds (as sold and distributed):
// each night counts once on its own date, so the day's totals are the business report's 売上計
// and the month's the monthly sales summary's.
TEST_F(StoreFigures, FreeItemSummariesCountEachNightOnceOnItsDate)
{
    // Hand count. Day: 20,000 (room) + 6,600 (meal, 2 × 2 nights × 1,650) + 20,000 (package)
    // under code 1; 12,000 + 1,400 under code 2. Month adds the 12th (20,000 + 2,100 + 6,050
    // + 20,000) and the nights of 12/1 and 12/2 (16,000) to code 1.
    const qint64 day1 = 46600, month1 = 110750, day2 = 13400, month2 = 13400;
    for (int group : {0, 1}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(businessReport(Day, group), day1 + day2);
        EXPECT_EQ(monthlySales(Day, group)[-1], month1 + month2);
    }

    for (int levels = 1; levels <= 3; ++levels) {
        SCOPED_TRACE(levels);
        FreeItemBuild::Request req;
        req.facility = app::G.Jisisetu_Code;
        req.date = Day;
        req.firstDay = MonthStart;
        req.items = {1, 2, 3};
        req.levels = levels;
        Totals t;
        for (const auto &r : FreeItemBuild::readLines(app::printDb(), req).rows())
            t.add(r.codes[0], r.day.king, r.month.king);
        EXPECT_EQ(t.day, businessReport(Day, 0));
        EXPECT_EQ(t.month, monthlySales(Day, 0)[-1]);
        EXPECT_EQ(t.byKey[1], std::make_pair(day1, month1));
        EXPECT_EQ(t.byKey[2], std::make_pair(day2, month2));
    }

    const struct
    {
        const char *name;
        int level;
    } levels[] = {{"one level", Getuji1Build::NoSecondLevel},
                  {"department", Getuji1Build::DepartmentLevel},
                  {"free item 1", 1}};

    for (int group : {0, 1})
        for (const auto &l : levels) {
            SCOPED_TRACE(std::string(l.name) + " group " + std::to_string(group));
            db::RowReader rd(app::mainDb(),
                             u"Q_月次・自由項目集計"_s,
                             {{u"Sisetu"_s, app::G.Jisisetu_Code},
                              {u"Dymd1"_s, MonthStart},
                              {u"Dymd2"_s, Day},
                              {u"Group"_s, group},
                              {u"Item"_s, l.level}});
            const auto acc = Getuji1Build::accumulate(Getuji1Build::readLines(rd), l.level, Day);
            Totals t;
            for (const auto &r : acc.rows())
                t.add(r.codes[0], r.day.king, r.month.king);
            EXPECT_EQ(t.day, businessReport(Day, group));
            const auto monthly = monthlySales(Day, group);
            EXPECT_EQ(t.month, monthly.at(-1));
            for (const auto &[dept, sums] : t.byKey)
                EXPECT_EQ(sums.second, monthly.at(dept)) << "department " << dept;
        }
}

namespace {

// The day ledger of December by date basis (0 the day before check-out, 1 the check-out day, 2
// the entered date) up to the chart date, with the lodging department in column 1 and the food
// department in column 2 (sales; payments put everything in the rest column).
NikkeiBuild::Ledger ledger(int pCode, int basis, int group, const QString &chart)
{
    const auto &k = NikkeiBuild::kind(pCode);
    NikkeiBuild::Yoko y;
    if (k.sales) {
        y.Yoko_Code[0] = 1;
        y.Yoko_Code[1] = 2;
    }
    db::Params params{{u"Sisetu"_s, 0}, {u"Yymm"_s, u"2026/12"_s}};
    if (k.sales)
        params.emplace_back(u"Group"_s, group);
    NikkeiBuild::Summer summer(k, y, chart, chart);
    db::RowReader rd(app::printDb(), QString::fromUtf16(k.amountQuery[basis]), params);
    NikkeiBuild::readLines(rd, k, summer);
    return summer.finish();
}

const QString MonthEnd = u"2026/12/31"_s;
const QString bases[3] = {u"(前日)"_s, u"(当日)"_s, QString()};

} // namespace

// Under every date basis each sales line and each payment counts on exactly one day: a stay's
// nights each on their own date by the entered date (with "分散集計" off as on), a whole stay on
// its check-out day or the day before it (a sales-only entry, without nights, on its own day);
// the amounts include outside service charge and tax. The department totals are the monthly
// sales summary's for the same month and basis, and the days the business report's.
TEST_F(StoreFigures, DayLedgersCountEveryLineOnOneDayByEachBasis)
{
    const struct
    {
        int basis;
        QString chart;
        qint64 sales;
        qint64 payments;
    } cases[] = {
        // To the 13th: the third night of 000001 (the 14th) is after the chart date; by check-out
        // only 000005 (12/3) and the sales-only 000004 (12/13) have left; the day before
        // check-out adds 000002 and 000003 (12/13), not 000001 (12/14).
        {2, Day, 124150, 75400},
        {1, Day, 25400, 25400},
        {0, Day, 77400, 65400},
        // The whole month: every line and payment of the stays once.
        {2, MonthEnd, 144150, 75400},
        {1, MonthEnd, 152150, 75400},
        {0, MonthEnd, 152150, 75400},
    };

    for (const auto &c : cases)
        for (int group : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("basis %1 to %2 group %3")
                             .arg(c.basis)
                             .arg(c.chart)
                             .arg(group)
                             .toStdString());
            const auto sales = ledger(1, c.basis, group, c.chart);
            const auto monthly = monthlySales(c.chart, group, bases[c.basis]);
            EXPECT_EQ(sales.crossTotal(), c.sales);
            EXPECT_EQ(sales.crossTotal(), monthly.at(-1));
            EXPECT_EQ(sales.totals[0], monthly.at(1));
            EXPECT_EQ(sales.totals[1], monthly.at(2));
            if (c.basis == 2) {
                for (int d = 1; d <= 13; ++d) {
                    const QString date = QStringLiteral("2026/12/%1").arg(d, 2, 10, QChar(u'0'));
                    EXPECT_EQ(sales.dayTotal(d), businessReport(date, group)) << "day " << d;
                }
            }

            EXPECT_EQ(ledger(0, c.basis, 0, c.chart).crossTotal(), c.payments);
        }
}
