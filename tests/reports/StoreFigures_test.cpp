// The figures of the summaries over one small inn whose stays, sales lines and payments are
// written by the program's own stores: each report counts every line once, on the day its basis
// gives it, and the reports that cover the same lines agree with each other and with the hand
// count.

#include "../data/SalesFixture.h"
#include "app/Db.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "platform/db/Recordset.h"
#include "reports/FreeItemBuild.h"
#include "reports/Getuji1Build.h"
#include "app/Paths.h"
#include "housekeeping/KakoSeiri.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/Getuji2Build.h"
#include "reports/NikkeiBuild.h"
#include "reports/NitijiBuild.h"
#include "reports/SeisanBuild.h"

#include "OwnFacility.h"
#include "ScriptedUi.h"

#include <array>
#include <map>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The report date: the second night of a three-night stay.
const QString FigureDay = u"2026/12/13"_s;
const QString MonthStart = u"2026/12/01"_s;

// The inn is written on own facility code 0 and 1 (index 0), alone in its data file or beside a
// second facility whose own stay, written through the same stores under its code, would show in
// any figure that read it.
struct StoreFigures : SalesFixture, ::testing::WithParamInterface<FacilityCase>
{
    // The set of package 101 as the distribution leaves it: 11 at 9,500 (8,636 + tax 864),
    // 12 at 300, 21 at 200.
    const std::vector<Uriage::Bunsan_Part> set{{11, 9500, {8636, 0, 864, 0, 0}},
                                               {12, 300, {273, 0, 27, 0, 0}},
                                               {21, 200, {182, 0, 18, 0, 0}}};

    void SetUp() override
    {
        SalesFixture::SetUp();
        facilityCase(GetParam());
        for (int item = 1; item <= 6; ++item)
            for (int code = 1; code <= 2; ++code)
                exec(QStringLiteral("INSERT OR REPLACE INTO \"M_自由項目マスタ%1\" (\"CODE\", "
                                    "\"名称\") VALUES (%2, 'f%3-%2')")
                         .arg(QChar(u'０' + item))
                         .arg(code)
                         .arg(item));
        if (GetParam().second)
            otherFacilitysStay();
        fillInn();
    }

    // The second facility's reception 000001: two nights from the 12th at 33,333 a night, paid
    // 44,444 on the report date.
    void otherFacilitysStay()
    {
        const int own = app::G.Jisisetu_Code;
        app::G.Jisisetu_Code = otherFacilityCode(own);
        reception(
            u"000001"_s, 0, u"2026/12/12"_s, 2, {{line(1, 1, 33333, 1, 2, u"2026/12/12"_s), true}});
        payment(u"000001"_s, 1, 44444, FigureDay);
        app::G.Jisisetu_Code = own;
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

    // A cash payment (kind 1).
    void payment(const QString &uke, qint32 gyo, qint32 amount, const QString &date)
    {
        SalesFixture::payment(uke, gyo, 1, amount, date);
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
        reception(u"000002"_s, c2, FigureDay, 1, {{line(1, 1, 12000, 1, 1, FigureDay), true}});
        reception(u"000003"_s,
                  c1,
                  u"2026/12/12"_s,
                  2,
                  {{line(1, 101, 10000, 2, 2, u"2026/12/12"_s), true, true}});
        reception(u"000004"_s, c2, FigureDay, 0, {{line(1, 21, 700, 2, 1, FigureDay)}});
        reception(
            u"000005"_s, c1, u"2026/11/30"_s, 3, {{line(1, 1, 8000, 1, 3, u"2026/11/30"_s), true}});
        payment(u"000004"_s, 1, 1400, FigureDay);
        payment(u"000005"_s, 1, 24000, u"2026/12/02"_s);
        payment(u"000001"_s, 1, 10000, u"2026/12/12"_s);
        payment(u"000003"_s, 1, 40000, FigureDay);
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

    // The monthly sales summary from `from` (the 1st) to `date` by `basis` ("", "(当日)",
    // "(前日)"), by department; department -1 holds the total.
    static std::map<qint64, qint64> monthlySales(const QString &date,
                                                 int group,
                                                 const QString &basis = {},
                                                 const QString &from = MonthStart)
    {
        db::Recordset rs(app::mainDb(),
                         u"Q_月次・売上科目集計"_s + basis,
                         {{u"Sisetu"_s, app::G.Jisisetu_Code},
                          {u"Dymd1"_s, from},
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
TEST_P(StoreFigures, FreeItemSummariesCountEachNightOnceOnItsDate)
{
    // Hand count. Day: 20,000 (room) + 6,600 (meal, 2 × 2 nights × 1,650) + 20,000 (package)
    // under code 1; 12,000 + 1,400 under code 2. Month adds the 12th (20,000 + 2,100 + 6,050
    // + 20,000) and the nights of 12/1 and 12/2 (16,000) to code 1.
    const qint64 day1 = 46600, month1 = 110750, day2 = 13400, month2 = 13400;
    for (int group : {0, 1}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(businessReport(FigureDay, group), day1 + day2);
        EXPECT_EQ(monthlySales(FigureDay, group)[-1], month1 + month2);
    }

    for (int levels = 1; levels <= 3; ++levels) {
        SCOPED_TRACE(levels);
        FreeItemBuild::Request req;
        req.facility = app::G.Jisisetu_Code;
        req.date = FigureDay;
        req.firstDay = MonthStart;
        req.items = {1, 2, 3};
        req.levels = levels;
        Totals t;
        for (const auto &r : FreeItemBuild::readLines(app::printDb(), req).rows())
            t.add(r.codes[0], r.day.king, r.month.king);
        EXPECT_EQ(t.day, businessReport(FigureDay, 0));
        EXPECT_EQ(t.month, monthlySales(FigureDay, 0)[-1]);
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
                              {u"Dymd2"_s, FigureDay},
                              {u"Group"_s, group},
                              {u"Item"_s, l.level}});
            const auto acc =
                Getuji1Build::accumulate(Getuji1Build::readLines(rd), l.level, FigureDay);
            Totals t;
            for (const auto &r : acc.rows())
                t.add(r.codes[0], r.day.king, r.month.king);
            EXPECT_EQ(t.day, businessReport(FigureDay, group));
            const auto monthly = monthlySales(FigureDay, group);
            EXPECT_EQ(t.month, monthly.at(-1));
            for (const auto &[dept, sums] : t.byKey)
                EXPECT_EQ(sums.second, monthly.at(dept)) << "department " << dept;
        }
}

namespace {

// The day ledger of December by date basis (0 the day before check-out, 1 the check-out day, 2
// the entered date) up to the chart date, with the lodging department in column 1 and the food
// department in column 2 (sales; payments put everything in the rest column).
NikkeiBuild::Ledger storedLedger(int pCode, int basis, int group, const QString &chart)
{
    const auto &k = NikkeiBuild::kind(pCode);
    NikkeiBuild::Yoko y;
    if (k.sales) {
        y.Yoko_Code[0] = 1;
        y.Yoko_Code[1] = 2;
    }
    const db::Params params = NikkeiBuild::amountParams(k, u"2026/12"_s, group == 1);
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
TEST_P(StoreFigures, DayLedgersCountEveryLineOnOneDayByEachBasis)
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
        {2, FigureDay, 124150, 75400},
        {1, FigureDay, 25400, 25400},
        {0, FigureDay, 77400, 65400},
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
            const auto sales = storedLedger(1, c.basis, group, c.chart);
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

            EXPECT_EQ(storedLedger(0, c.basis, 0, c.chart).crossTotal(), c.payments);
        }
}

namespace {

// The sales and payment totals of the invoice detail of `date` under the basis of the options.
std::pair<qint64, qint64> invoiceDetail(const QString &date, bool option0, bool option1)
{
    const auto basis = NitijiBuild::invoiceBasis(option0, option1);
    const db::Params params{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Dymd"_s, date}};
    std::pair<qint64, qint64> out;
    db::RowReader sales(app::printDb(), basis.salesQuery, params);
    while (sales.next())
        out.first += NitijiBuild::readInvoiceSales(sales).amount;
    db::RowReader paid(app::printDb(), basis.paymentQuery, params);
    while (paid.next())
        out.second += NitijiBuild::readInvoicePayment(paid).amount;
    return out;
}

// The monthly payment summary from Dymd1 to Dymd2 by `basis`.
qint64 monthlyPayments(const QString &from, const QString &to, const QString &basis)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_月次・入金科目集計"_s + basis,
                     {{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Dymd1"_s, from}, {u"Dymd2"_s, to}});
    Getuji2Build::SourceReader reader(rs, false);
    qint64 sum = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        sum += reader.line().figures[Getuji2Build::Kingaku];
    return sum;
}

// The monthly sales summary's total from `from` to `to` by `basis`, as sold or distributed
// (`group`).
qint64 monthlySalesOf(const QString &from, const QString &to, const QString &basis, int group = 0)
{
    const auto byDepartment = StoreFigures::monthlySales(to, group, basis, from);
    const auto total = byDepartment.find(-1);
    return total == byDepartment.end() ? 0 : total->second;
}

} // namespace

// The invoice detail files a stay on the day its basis gives it, as the monthly summaries and the
// day ledgers do: under "the day before check-out" a sales-only entry (no nights) of the 13th is
// the 13th's, not the 12th's. Every day from 11/30 to 12/31 agrees with the monthly summaries of
// that one day under the same basis.
TEST_P(StoreFigures, InvoiceDetailFilesEachStayOnTheDayOfItsBasis)
{
    // By hand, the day before check-out: nothing on the 12th; on the 13th 000002 (12,000),
    // 000003 (the package, 40,000) and the sales-only 000004 (1,400), paid 1,400 and 40,000.
    EXPECT_EQ(invoiceDetail(u"2026/12/12"_s, false, false), std::make_pair(0LL, 0LL));
    EXPECT_EQ(invoiceDetail(FigureDay, false, false), std::make_pair(53400LL, 41400LL));

    const struct
    {
        bool option0, option1;
        QString basis;
    } bases[] = {{false, false, u"(前日)"_s}, {false, true, u"(当日)"_s}, {true, false, QString()}};

    for (const auto &b : bases)
        for (QDate d(2026, 11, 30); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
            const QString date = d.toString(u"yyyy/MM/dd"_s);
            SCOPED_TRACE(QString(b.basis + u' ' + date).toStdString());
            const auto detail = invoiceDetail(date, b.option0, b.option1);
            EXPECT_EQ(detail.second, monthlyPayments(date, date, b.basis));
            // The entered date spreads a lodging line over its nights in the summaries; the
            // invoice detail lists it whole on its date, so only the check-out bases compare.
            if (!b.basis.isEmpty()) {
                EXPECT_EQ(detail.first, monthlySalesOf(date, date, b.basis));
            }
        }
}

namespace {

// The work rows of the annual summary of fiscal year 2026 (April to March) of `kind`, summed over
// the codes: this year's and last year's twelve months.
std::pair<std::array<qint64, 12>, std::array<qint64, 12>> annual(int kind, int check)
{
    app::G.Nendo_Kaisi = u"04/01"_s;
    app::G.Nendo_Syubetu = kind;
    F_Nendo_Bumon2 d(u"2026"_s, check);
    d.Form_Load();
    d.Form_Activate();
    EXPECT_TRUE(d.ran());
    EXPECT_FALSE(d.failure());
    std::pair<std::array<qint64, 12>, std::array<qint64, 12>> out{};
    db::Recordset rs(app::mainDb(), u"QW_年度(部門)_LIST"_s);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        for (int n = 1; n <= 12; ++n) {
            out.first[size_t(n - 1)] += reports::whole(reports::figure(rs, u"本年%1"_s.arg(n)));
            out.second[size_t(n - 1)] += reports::whole(reports::figure(rs, u"昨年%1"_s.arg(n)));
        }
    return out;
}

// The first and last day of the calendar month of fiscal month n (1 is April) of fiscal year
// `year`.
std::pair<QString, QString> fiscalMonth(int year, int n)
{
    const QDate first = QDate(year, 4, 1).addMonths(n - 1);
    return {first.toString(u"yyyy/MM/dd"_s),
            first.addMonths(1).addDays(-1).toString(u"yyyy/MM/dd"_s)};
}

} // namespace

// The annual summaries by item and by department count a line's sales amount as the monthly
// summaries do, the service charge and tax outside added on top: with "分散集計" on every month
// of this year equals the monthly sales summary of that month, and last year's archived stay
// equals what the monthly summary showed before the archiving run moved it. With the box off a
// line counts whole on its sales date (the stay across 11/30 all in November), so the year's
// total is the months' total.
TEST_P(StoreFigures, AnnualSummariesCountTheMonthlySummariesSales)
{
    ScriptedUi ui;
    // Last fiscal year: a stay of two nights in November 2025 with a dinner charged on top and a
    // package, archived below.
    Uriage_Rec dinner = line(2, 11, 5000, 2, 1, u"2025/11/10"_s);
    dinner.サービス料_外 = 500;
    dinner.消費税_外 = 550;
    reception(u"000006"_s,
              0,
              u"2025/11/10"_s,
              2,
              {{line(1, 1, 12000, 2, 2, u"2025/11/10"_s), true},
               {dinner},
               {line(3, 101, 10000, 1, 2, u"2025/11/10"_s), true, true}});

    // The annual summaries are the whole house's: no query of theirs takes a facility, so in a
    // file of two facilities a month is the two facilities' monthly summaries together.
    const auto house = [this](const QString &from, const QString &to, int group) {
        qint64 sum = monthlySalesOf(from, to, {}, group);
        if (GetParam().second) {
            const int own = app::G.Jisisetu_Code;
            app::G.Jisisetu_Code = otherFacilityCode(own);
            sum += monthlySalesOf(from, to, {}, group);
            app::G.Jisisetu_Code = own;
        }
        return sum;
    };
    std::array<qint64, 12> thisYear[2]{}, lastYear[2]{};
    for (int group : {0, 1})
        for (int n = 1; n <= 12; ++n) {
            const auto [f, l] = fiscalMonth(2026, n);
            thisYear[group][size_t(n - 1)] = house(f, l, group);
            const auto [lf, ll] = fiscalMonth(2025, n);
            lastYear[group][size_t(n - 1)] = house(lf, ll, group);
        }
    // By hand: November 2025 holds 48,000 of rooms, 12,100 of dinners (2,100 of it on top) and
    // 20,000 of the package.
    ASSERT_EQ(lastYear[1][7], 80100);

    // The archiving run moves the stays that checked in before 2026.
    {
        db::Database kako(Paths::programPath(u"kelvane_s.imp"_s));
        const KakoSeiri::Report quiet{[](const QString &) {}, [](const QString &) {}};
        ASSERT_EQ(KakoSeiri::Header_Select(kako, u"2026/01/01"_s, QString(), quiet), 1);
        const auto range = KakoSeiri::Range_Get(kako);
        ASSERT_TRUE(range);
        for (const auto &m : KakoSeiri::moves())
            KakoSeiri::Move_Run(kako, m, *range, quiet);
    }
    ASSERT_EQ(monthlySalesOf(u"2025/11/01"_s, u"2025/11/30"_s, {}, 1), 0);

    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const auto split = annual(kind, 1);
        EXPECT_EQ(split.first, thisYear[1]);
        EXPECT_EQ(split.second, lastYear[1]);
        const auto sold = annual(kind, 0);
        const auto total = [](const std::array<qint64, 12> &a) {
            return std::accumulate(a.begin(), a.end(), qint64(0));
        };
        EXPECT_EQ(total(sold.first), total(thisYear[0]));
        EXPECT_EQ(sold.second, lastYear[0]);
    }
}

// The settlement detail reads the day's check-outs in one statement per source; the queries of
// one reception give, for each reception listed, the room and the two totals the detail shows.
TEST_P(StoreFigures, SettlementDetailAgreesWithItsQueriesOfOneReception)
{
    ScriptedUi ui;
    exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '萩' WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 201"_s);
    // A two-night stay in room 201 checking out on the 14th with 000002 and 000003: the rooms
    // 66,000, the dinner 5,000 and 1,050 on top.
    Uriage_Rec dinner = line(2, 11, 5000, 1, 1, u"2026/12/13"_s);
    dinner.サービス料_外 = 500;
    dinner.消費税_外 = 550;
    stay(u"000007"_s, u"2026/12/12"_s, 2, 201, {line(1, 1, 16500, 2, 2, u"2026/12/12"_s), dinner});

    app::G.Prt_Syubetu = 4;
    app::G.Hyoji_Hiduke = u"2026/12/13"_s; // "明日チェックアウト分": the check-outs of the 14th
    F_Prt_Seisan w;
    w.Form_Load();
    const QStringList listed = rowsOf(*printDb,
                                      u"SELECT \"受付番号\", \"部屋CODE\", \"略称\", \"売上金額\", "
                                      "\"集計値\" FROM \"WP_精算明細表\" ORDER BY \"id\""_s);
    ASSERT_EQ(listed.size(), 3) << listed.join(u'\n').toStdString();
    EXPECT_TRUE(listed.contains(u"000007|201|萩|72050|72050"_s)) << listed.join(u'\n').toStdString();

    for (const QString &row : listed) {
        const QStringList f = row.split(u'|');
        const QString uke = f.at(0);
        SCOPED_TRACE(uke.toStdString());
        db::Recordset room(app::printDb(),
                           u"Q_精算・精算明細表（１ヘッダ抽出）部屋"_s,
                           {Keys::heyaSisetu(), {u"Uke"_s, uke}});
        room.MoveFirst();
        // A reception without room-nights: no row, room 0 and no name.
        EXPECT_EQ(room.Eof() ? 0 : reports::whole(reports::figure(room, u"部屋CODE")),
                  f.at(1).toLongLong());
        EXPECT_EQ(room.Eof() ? QString() : reports::text(room, u"略称"), f.at(2));
        const db::Params one{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Ukeban"_s, uke}};
        db::Recordset sold(app::printDb(), u"Q_精算・当日滞在者_売上金額"_s, one);
        EXPECT_EQ(SeisanBuild::receptionTotal(sold), f.at(3).toLongLong());
        db::Recordset checked(app::printDb(), u"Q_精算・当日滞在者_集計値"_s, one);
        EXPECT_EQ(SeisanBuild::receptionTotal(checked), f.at(4).toLongLong());
    }
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         StoreFigures,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);
