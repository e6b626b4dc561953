#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Grid.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/GridSink.h"
#include "reports/NendoBuild.h"
#include "reports/Rpt_Nendo_Tate.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// ---- fiscal periods, positions, headings -------------------------------------------------------

TEST(NendoBuildTest, PeriodsFollowTheFiscalStart)
{
    const struct
    {
        const char *name;
        QString year;
        int start;
        QString p1, p2, s1, s2;
    } cases[] = {
        {"April", u"2005"_s, 4, u"0504"_s, u"0603"_s, u"0404"_s, u"0503"_s},
        {"January", u"2005"_s, 1, u"0501"_s, u"0512"_s, u"0401"_s, u"0412"_s},
        {"December", u"2005"_s, 12, u"0512"_s, u"0611"_s, u"0412"_s, u"0511"_s},
        {"February", u"2010"_s, 2, u"1002"_s, u"1101"_s, u"0902"_s, u"1001"_s},
        // Two-digit years: a fiscal year across a century is not provided for.
        {"Year99", u"2099"_s, 4, u"9904"_s, u"10003"_s, u"9804"_s, u"9903"_s},
        {"Year00", u"2000"_s, 4, u"0004"_s, u"0103"_s, u"-0104"_s, u"0003"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = NendoBuild::periods(c.year, c.start);
        EXPECT_EQ(p.Honnen_P1, c.p1);
        EXPECT_EQ(p.Honnen_P2, c.p2);
        EXPECT_EQ(p.Sakunen_P1, c.s1);
        EXPECT_EQ(p.Sakunen_P2, c.s2);
    }
}

TEST(NendoBuildTest, MonthPositionsAndHeadings)
{
    const struct
    {
        QString yymm;
        int start;
        int position;
    } cases[] = {
        {u"0504"_s, 4, 1},
        {u"0512"_s, 4, 9},
        {u"0601"_s, 4, 10},
        {u"0603"_s, 4, 12},
        {u"0602"_s, 4, 11},
        {u"0507"_s, 1, 7},
        {u"0512"_s, 12, 1},
        {u"0601"_s, 12, 2},
        {u"0611"_s, 12, 12},
        {u"0500"_s, 4, 0},
        {u"0513"_s, 4, 0},
        {u""_s, 4, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.yymm.toStdString() + " start " + std::to_string(c.start));
        EXPECT_EQ(NendoBuild::Tuki_Index(c.yymm, c.start), c.position);
    }
    QStringList april, january;
    for (int n = 1; n <= 12; ++n) {
        april << NendoBuild::monthHeading(4, n);
        january << NendoBuild::monthHeading(1, n);
    }
    EXPECT_EQ(april.join(u','),
              u" 4月, 5月, 6月, 7月, 8月, 9月, 10月, 11月, 12月, 1月, 2月, 3月"_s);
    EXPECT_EQ(january.first(), u" 1月"_s);
    EXPECT_EQ(january.last(), u" 12月"_s);
    EXPECT_EQ(NendoBuild::startMonth(u"04/01"_s), 4);
    EXPECT_EQ(NendoBuild::startMonth(u"12/01"_s), 12);
}

// ---- ratios and colours of the grid ------------------------------------------------------------

NendoBuild::ListRow codeRow(qint64 code, const QString &name, qint64 thisYear, qint64 lastYear)
{
    NendoBuild::ListRow r;
    r.code = code;
    r.name = name;
    r.thisYear[0] = thisYear;
    r.lastYear[0] = lastYear;
    r.ratio[0] = NendoBuild::ratioDown(thisYear, lastYear); // as the list query delivers it
    return r;
}

TEST(NendoBuildTest, GridRatiosAndColours)
{
    using NendoBuild::BelowColor;
    using NendoBuild::BothZeroColor;
    using NendoBuild::NotBelowColor;

    const struct
    {
        const char *name;
        qint64 thisYear, lastYear;
        QString codeRatio, totalRatio;
        qint32 color;
    } cases[] = {
        {"HalfUpInTotalsOnly", 996, 1000, u"99%"_s, u"100%"_s, BelowColor},
        {"AboveLastYear", 1046, 1000, u"104%"_s, u"105%"_s, NotBelowColor},
        {"NoLastYear", 500, 0, u"0%"_s, u"0%"_s, NotBelowColor},
        {"BothZero", 0, 0, u"0%"_s, u"0%"_s, BothZeroColor},
        {"Refund", -1, 3, u"-34%"_s, u"-33%"_s, BelowColor},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reports::RecordingSink grid;
        NendoBuild::listSummary({codeRow(5, u"宿泊"_s, c.thisYear, c.lastYear)}, u"2005"_s, grid);
        ASSERT_EQ(grid.rowCount(), 8);
        EXPECT_EQ(grid.text(1, 1), u"05:宿泊"_s);
        EXPECT_EQ(grid.line(2, 1, 3), u"2005年|"_s + reports::yen(c.thisYear) + u"|0"_s);
        EXPECT_EQ(grid.text(1, 3), u"2004年"_s);
        // The code's year ratio (column 14) rounds down, the total block's to even.
        EXPECT_EQ(grid.text(14, 4), c.codeRatio);
        EXPECT_EQ(grid.backColor(14, 4), c.color);
        EXPECT_EQ(grid.backColor(2, 4), c.color);
        EXPECT_EQ(grid.text(1, 5), u"合計"_s);
        EXPECT_EQ(grid.text(14, 8), c.totalRatio);
        EXPECT_EQ(grid.text(2, 8), c.totalRatio);
        EXPECT_EQ(grid.backColor(14, 8), c.color);
        // A month without figures in either year.
        EXPECT_EQ(grid.text(3, 8), u"0%"_s);
        EXPECT_EQ(grid.backColor(3, 8), BothZeroColor);
    }
}

TEST(NendoBuildTest, EmptyTableListsTheTotalBlockOnly)
{
    reports::RecordingSink grid;
    NendoBuild::listSummary({}, u"2024"_s, grid);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.text(1, 1), u"合計"_s);
    EXPECT_EQ(grid.line(2, 1, 14), u"2024年|0|0|0|0|0|0|0|0|0|0|0|0|0"_s);
    EXPECT_EQ(grid.line(3, 1, 14), u"2023年|0|0|0|0|0|0|0|0|0|0|0|0|0"_s);
    EXPECT_EQ(grid.line(4, 1, 14), u"昨年比|0%|0%|0%|0%|0%|0%|0%|0%|0%|0%|0%|0%|0%"_s);
    for (int c = 2; c <= 14; ++c)
        EXPECT_EQ(grid.backColor(c, 4), NendoBuild::BothZeroColor) << c;
}

TEST(NendoBuildTest, ThreeDigitCodesAndSumsPast32Bits)
{
    reports::RecordingSink grid;
    auto big = codeRow(123, u"大口"_s, 0, 0);
    big.thisYear.fill(400'000'000); // 4.8 billion over the year
    NendoBuild::listSummary({big}, u"2024"_s, grid);
    EXPECT_EQ(grid.text(1, 1), u"123:大口"_s);
    EXPECT_EQ(grid.text(14, 2), u"4,800,000,000"_s);
    EXPECT_EQ(grid.text(14, 6), u"4,800,000,000"_s);
}

// ---- the aggregation over the live and the archive file ----------------------------------------

struct FNendoBumonTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Nendo_Kaisi = u"04/01"_s;
        app::G.Nendo_Syubetu = 0;
        app::G.Free_Name[3] = u"地域"_s;
        ui.clock = QDateTime(QDate(2005, 2, 10), QTime(10, 0));
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '宿泊', \"部門CODE\" = 1 "
             "WHERE \"売上CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '夕食', \"部門CODE\" = 2 "
             "WHERE \"売上CODE\" = 5"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊部', \"宿泊部門\" = -1 "
             "WHERE \"部門CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '料飲部' WHERE \"部門CODE\" = 2"_s);
        archive = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_s.imp"_s));
    }

    void TearDown() override
    {
        archive.reset();
        ReportsFixture::TearDown();
    }

    std::unique_ptr<db::Database> archive;

    // A line of the normal view (amount per unit and night, all of it the base amount) in the
    // live or the archive table.
    void line(bool archived,
              const QString &uke,
              int gyo,
              int item,
              qint64 amount,
              int qty,
              int nights,
              const QString &date)
    {
        (archived ? *archive : *mainDb)
            .exec(QStringLiteral("INSERT INTO \"T_売上データ（通常）%1\" (\"施設CODE\", "
                                 "\"受付番号\", \"行番号\", \"売上CODE\", \"数量\", \"単価\", "
                                 "\"金額\", \"基本金額\", \"売上日\", \"泊数\") VALUES (1, '%2', "
                                 "%3, %4, %5, %6, %6, %6, '%7', %8)")
                      .arg(archived ? u"_save"_s : QString(), uke)
                      .arg(gyo)
                      .arg(item)
                      .arg(qty)
                      .arg(amount)
                      .arg(date)
                      .arg(nights));
    }

    // Runs the aggregation as "集計開始" does, without the window.
    std::exception_ptr aggregate(const QString &year, int check = 0)
    {
        F_Nendo_Bumon2 d(year, check);
        d.Form_Load();
        d.Form_Activate();
        EXPECT_TRUE(d.ran());
        return d.failure();
    }

    QStringList work()
    {
        return rows(u"SELECT \"部門CODE\", \"名称\", \"本年1\", \"本年11\", \"横計本年\", "
                    "\"昨年1\", \"昨年11\", \"横計昨年\", \"TMP1\" FROM \"W_年度（部門）\" "
                    "ORDER BY \"部門CODE\""_s);
    }

    void failedRun(const std::function<void()> &fault);

    // What the kind's source query gives over the four passes of fiscal year 2005, summed by
    // code: "code|its first name|this year|last year".
    QStringList sourceSums(int kind, int check)
    {
        const char *const sources[] = {"Q_年度・売上科目", "Q_年度・売上部門", "Q_年度・自由1",
                                       "Q_年度・自由2",    "Q_年度・自由3",    "Q_年度・自由4",
                                       "Q_年度・自由5",    "Q_年度・自由6"};
        const auto p = NendoBuild::periods(u"2005"_s, 4);
        std::map<qint64, std::tuple<QString, qint64, qint64>> sums;
        for (int pass = 0; pass < 4; ++pass) {
            const bool archived = pass >= 2, last = pass % 2 != 0;
            db::RowReader rd(archived ? *archive : *mainDb,
                             QString::fromUtf8(sources[kind]),
                             {{u"P1"_s, last ? p.Sakunen_P1 : p.Honnen_P1},
                              {u"P2"_s, last ? p.Sakunen_P2 : p.Honnen_P2},
                              {u"pGroup"_s, NendoBuild::passGroup(kind, check, archived)}});
            while (rd.next()) {
                const qint64 code = reports::whole(reports::figure(rd, u"CODE1"));
                auto [it, added] = sums.try_emplace(code);
                if (added)
                    std::get<0>(it->second) = reports::text(rd, u"名称");
                (last ? std::get<2>(it->second) : std::get<1>(it->second)) +=
                    reports::whole(reports::figure(rd, u"金額"));
            }
        }
        QStringList out;
        for (const auto &[code, s] : sums)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(code)
                       .arg(std::get<0>(s))
                       .arg(std::get<1>(s))
                       .arg(std::get<2>(s));
        return out;
    }

    // The work table as sourceSums gives it.
    QStringList summed()
    {
        return rows(u"SELECT \"部門CODE\", \"名称\", \"横計本年\", \"横計昨年\" "
                    "FROM \"W_年度（部門）\" ORDER BY \"部門CODE\""_s);
    }

    // ui.onModal: the aggregation dialog runs as it does once shown.
    void runDialogs()
    {
        ui.onModal = [](QDialog &d) {
            if (auto *run = dynamic_cast<F_Nendo_Bumon2 *>(&d))
                run->Form_Activate();
            return int(QDialog::Rejected);
        };
    }
};

TEST_F(FNendoBumonTest, FourPassesEndInOneWorkRowPerCode)
{
    line(false, u"000001"_s, 1, 1, 1000, 2, 3, u"2006/02/10"_s);  // this year, live: 6,000
    line(false, u"000002"_s, 1, 1, 700, 1, 1, u"2005/02/10"_s);   // last year, live
    line(true, u"000003"_s, 1, 1, 50, 1, 1, u"2005/04/01"_s);     // this year, archived
    line(true, u"000004"_s, 1, 1, 9, 1, 1, u"2004/04/30"_s);      // last year, archived
    line(false, u"000005"_s, 1, 5, 0, 1, 1, u"2005/06/01"_s);     // amount 0
    line(false, u"000006"_s, 1, 1, 99999, 1, 1, u"2006/04/01"_s); // outside both years
    line(true, u"000007"_s, 1, 1, 99999, 1, 1, u"2004/03/31"_s);
    ASSERT_FALSE(aggregate(u"2005"_s));
    EXPECT_EQ(work(),
              (QStringList{u"1|宿泊|50|6000|6050|9|700|709| 2005 年間・売上科目集計"_s,
                           u"5|夕食|0|0|0|0|0|0| 2005 年間・売上科目集計"_s}));

    // A second run with another year keeps nothing of the first.
    line(false, u"000008"_s, 1, 5, 300, 1, 1, u"2006/04/05"_s);
    ASSERT_FALSE(aggregate(u"2006"_s));
    EXPECT_EQ(work(),
              (QStringList{u"1|宿泊|99999|0|99999|50|6000|6050| 2006 年間・売上科目集計"_s,
                           u"5|夕食|300|0|300|0|0|0| 2006 年間・売上科目集計"_s}));
}

TEST_F(FNendoBumonTest, KindsReadTheirCodesAndGroups)
{
    // A two-night lodging line and a dinner line of a customer with free item 3 = 7.
    exec(u"INSERT INTO \"T_顧客\" (\"key\", \"shimei\", \"free3\") VALUES (10, '山田', 7)"_s);
    exec(u"UPDATE \"M_自由項目マスタ３\" SET \"名称\" = '県内' WHERE \"CODE\" = 7"_s);
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\") "
         "VALUES (1, '000001', 10)"_s);
    line(false, u"000001"_s, 1, 1, 10000, 1, 2, u"2005/05/01"_s);
    line(false, u"000001"_s, 2, 5, 3000, 2, 1, u"2005/05/01"_s);
    // The summary view's group 1: the lodging line a row per night, the dinner split into a
    // part of item 1 and one of item 5; live and archived.
    auto summary = [&](db::Database &d,
                       const QString &suffix,
                       const QString &date,
                       int item,
                       int gyo,
                       int tuban,
                       int amount,
                       int nights) {
        d.exec(QStringLiteral("INSERT INTO \"T_売上データ（集計）%1\" (\"施設CODE\", \"受付番号\", "
                              "\"行番号\", \"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", "
                              "\"数量\", \"単価\", \"金額\", \"基本金額\", \"泊数\") VALUES (1, "
                              "'000001', %2, '%3', 1, %4, %5, 1, %6, %6, %6, %7)")
                   .arg(suffix)
                   .arg(gyo)
                   .arg(date)
                   .arg(tuban)
                   .arg(item)
                   .arg(amount)
                   .arg(nights));
    };
    summary(*mainDb, {}, u"2005/05/01"_s, 1, 1, 0, 10000, 2);
    summary(*mainDb, {}, u"2005/05/02"_s, 1, 1, 1, 10000, 2);
    summary(*mainDb, {}, u"2005/05/01"_s, 1, 2, 1, 1000, 1);
    summary(*mainDb, {}, u"2005/05/01"_s, 5, 2, 2, 5000, 1);
    summary(*archive, u"_save"_s, u"2005/06/01"_s, 5, 1, 0, 400, 3); // a line with one date

    const struct
    {
        const char *name;
        int kind;
        int check;
        QStringList rows;
    } cases[] = {
        {"ItemsAsSold",
         0,
         0,
         {u"1|宿泊|0|0|20000|0|0|0| 2005 年間・売上科目集計"_s,
          u"5|夕食|0|0|6000|0|0|0| 2005 年間・売上科目集計"_s}},
        // Live passes read the split lines; the archive passes of kinds 0 and 1 never do.
        {"DepartmentsSplit",
         1,
         1,
         {u"1|宿泊部|0|0|21000|0|0|0| 2005 年間・売上部門集計"_s,
          u"2|料飲部|0|0|5000|0|0|0| 2005 年間・売上部門集計"_s}},
        {"FreeItemAsSold", 4, 0, {u"7|県内|0|0|26000|0|0|0| 2005 年間・地域集計"_s}},
        // Free items pass the box to the archive too (its one-date line counts all three
        // nights), and archived lines reach the customer through the live header.
        {"FreeItemSplit", 4, 1, {u"7|県内|0|0|27200|0|0|0| 2005 年間・地域集計"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Nendo_Syubetu = c.kind;
        ASSERT_FALSE(aggregate(u"2005"_s, c.check));
        EXPECT_EQ(work(), c.rows);
    }
}

// The fill reads its lines without their names and names them from the masters once: every
// kind, with and without the split lines, must come out as the kind's source query (lines joined
// to their masters) gives them, also where a master, a header or a customer lacks the code.
TEST_F(FNendoBumonTest, LinesAreNamedAsTheSourceQueriesNameThem)
{
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = 'ゼロ' WHERE \"売上CODE\" = 0"_s);
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '売店', \"部門CODE\" = 77 WHERE \"売上CODE\" = 88"_s);
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '雑', \"部門CODE\" = NULL WHERE \"売上CODE\" = 89"_s);
    exec(u"DELETE FROM \"M_売上科目\" WHERE \"売上CODE\" = 99"_s);
    exec(u"DELETE FROM \"M_売上部門\" WHERE \"部門CODE\" = 77"_s);
    for (int n = 1; n <= 6; ++n) {
        const QString master = u"M_自由項目マスタ"_s + QChar(u'０' + n);
        exec(QStringLiteral("UPDATE \"%1\" SET \"名称\" = 'なし%2' WHERE \"CODE\" = 0").arg(master).arg(n));
        exec(QStringLiteral("UPDATE \"%1\" SET \"名称\" = '項目%2' WHERE \"CODE\" = 7").arg(master).arg(n));
        exec(QStringLiteral("DELETE FROM \"%1\" WHERE \"CODE\" = 55").arg(master));
    }
    // Customer 10 has 7 in every free item, customer 11 has 55 (no longer in the masters), or
    // nothing at all; reception 000004 has no header.
    exec(u"INSERT INTO \"T_顧客\" (\"key\", \"free1\", \"free2\", \"free3\", \"free4\", \"free5\", "
         "\"free6\") VALUES (10, 7, 7, 7, 7, 7, 7), (11, 55, NULL, 55, NULL, 55, NULL)"_s);
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\") VALUES "
         "(1, '000001', 10), (1, '000002', 11), (1, '000003', NULL)"_s);
    line(false, u"000001"_s, 1, 1, 1000, 2, 3, u"2005/05/10"_s);
    line(false, u"000002"_s, 1, 88, 300, 1, 1, u"2005/06/01"_s);  // department gone
    line(false, u"000003"_s, 1, 89, 20, 1, 1, u"2005/07/01"_s);   // no department
    line(false, u"000004"_s, 1, 99, 4, 1, 1, u"2004/08/01"_s);    // item gone, last year
    line(false, u"000001"_s, 2, 5, 50000, 1, 1, u"2004/12/31"_s); // last year
    line(true, u"000002"_s, 1, 0, 6, 1, 1, u"2005/04/01"_s);
    line(true, u"000004"_s, 1, 5, 700, 1, 2, u"2004/05/01"_s);
    exec(u"INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
         "\"売上CODE\", \"数量\", \"基本金額\", \"売上日\", \"泊数\") VALUES "
         "(1, '000001', 3, NULL, 1, 8, '2005/09/09', 1), "
         "(1, '000002', 4, 5, 3, 2.5, '2005/10/10', 1)"_s); // no item at all; a real amount
    // The summary view's group 1: a two-night line of item 88, a one-date line, two two-night
    // lines whose nights fall in two fiscal years (each year holds one of them, the other is
    // just outside it), and a one-date line of three nights on the year's second day.
    for (const char *row : {"1, '000002', 1, '2005/06/01', 0, 88, 2",
                            "1, '000002', 1, '2005/06/02', 1, 88, 2",
                            "1, '000003', 1, '2005/07/01', 0, 99, 3",
                            "1, '000001', 5, '2005/03/31', 0, 5, 2",
                            "1, '000001', 5, '2005/04/01', 1, 5, 2",
                            "1, '000003', 2, '2006/03/31', 0, 88, 2",
                            "1, '000003', 2, '2006/04/01', 1, 88, 2",
                            "1, '000001', 6, '2005/04/02', 0, 1, 3"})
        exec(QStringLiteral("INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", "
                            "\"行番号\", \"売上日\", \"通番\", \"売上CODE\", \"泊数\", "
                            "\"集計グループ\", \"数量\", \"基本金額\") VALUES (%1, 1, 1, 100)")
                 .arg(QLatin1String(row)));

    for (int kind = 0; kind <= 7; ++kind)
        for (int check = 0; check <= 1; ++check) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", check " << check);
            app::G.Nendo_Syubetu = kind;
            ASSERT_FALSE(aggregate(u"2005"_s, check));
            const QStringList want = sourceSums(kind, check);
            EXPECT_FALSE(want.isEmpty());
            EXPECT_EQ(summed(), want);
        }
}

// The free items give each line its stay's code after the read: a stay is its facility and its
// reception, and the stays read are those numbered between the lowest and the highest reception
// of each facility's lines, compared as texts (so "10" comes before "9"). Every free item, split
// and not, must match the source queries, which join each line to its header and customer.
TEST_F(FNendoBumonTest, FreeItemsFindEachLinesStayByFacilityAndReception)
{
    for (int n = 1; n <= 6; ++n) {
        const QString master = u"M_自由項目マスタ"_s + QChar(u'０' + n);
        exec(QStringLiteral("UPDATE \"%1\" SET \"名称\" = '項目%2' WHERE \"CODE\" = 7").arg(master).arg(n));
        exec(QStringLiteral("UPDATE \"%1\" SET \"名称\" = '別%2' WHERE \"CODE\" = 8").arg(master).arg(n));
    }
    // Customer 10 has 7 in every free item, 11 has 8, 12 a real and a text value, 13 nothing.
    exec(u"INSERT INTO \"T_顧客\" (\"key\", \"free1\", \"free2\", \"free3\", \"free4\", \"free5\", "
         "\"free6\") VALUES (10, 7, 7, 7, 7, 7, 7), (11, 8, 8, 8, 8, 8, 8), "
         "(12, 2.5, 'x', 2.5, 'x', 2.5, 'x'), (13, NULL, NULL, NULL, NULL, NULL, NULL)"_s);
    // The same numbers in two facilities belong to different customers; reception 8 of
    // facility 1 has no header, and the headers between the lines' numbers that own no line
    // (facility 1's "5", facility 2's "30") must not count.
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\") VALUES "
         "(1, '10', 10), (1, '9', 11), (1, '5', 10), (1, '000002', 12), "
         "(2, '10', 11), (2, '9', 10), (2, '30', 11), (2, 'Ａ１', 13), "
         "(3, '9', 10)"_s);
    int gyo = 0;
    for (const char *stay : {"1, '10'", "1, '9'", "1, '000002'", "1, '8'", "2, '10'", "2, '9'",
                             "2, 'Ａ１'"}) {
        ++gyo;
        exec(QStringLiteral("INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", "
                            "\"行番号\", \"売上CODE\", \"数量\", \"基本金額\", \"売上日\", "
                            "\"泊数\") VALUES (%1, %2, 1, 1, %3, '2005/05/%4', 1)")
                 .arg(QLatin1String(stay))
                 .arg(gyo)
                 .arg(gyo * 100)
                 .arg(gyo, 2, 10, QChar(u'0')));
        exec(QStringLiteral("INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", "
                            "\"行番号\", \"売上日\", \"集計グループ\", \"売上CODE\", \"数量\", "
                            "\"基本金額\", \"泊数\") VALUES (%1, 1, '2004/06/%2', 1, 1, 1, %3, 1)")
                 .arg(QLatin1String(stay))
                 .arg(gyo, 2, 10, QChar(u'0'))
                 .arg(gyo * 1000));
    }
    for (int kind = 2; kind <= 7; ++kind)
        for (int check = 0; check <= 1; ++check) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", check " << check);
            app::G.Nendo_Syubetu = kind;
            ASSERT_FALSE(aggregate(u"2005"_s, check));
            const QStringList want = sourceSums(kind, check);
            // Codes 0, 7 and 8 at least: every customer and the missing header count.
            EXPECT_GE(want.size(), 3);
            EXPECT_EQ(summed(), want);
        }
}

TEST_F(FNendoBumonTest, NoArchiveFileLeavesTheLiveFiguresWithoutAMessage)
{
    line(false, u"000001"_s, 1, 1, 1000, 1, 1, u"2005/04/10"_s);
    line(true, u"000002"_s, 1, 1, 50, 1, 1, u"2005/04/10"_s);
    archive.reset();
    ASSERT_TRUE(QFile::remove(inst.terminalFile(u"kelvane_s.imp"_s)));
    runDialogs();
    F_Nendo_Bumon w;
    w.Form_Load();
    w.L_Dymd->setText(u"2005"_s);
    w.Command3_Click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(w.Spread1->text(2, 2), u"1,000"_s);
    EXPECT_TRUE(w.Command2[0]->isEnabled());
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane_s.imp"_s)));
}

// A good run, then `fault`, then a run that must fail: nothing of it is stored, the grid stays
// empty, printing is disabled and the user is told once.
void FNendoBumonTest::failedRun(const std::function<void()> &fault)
{
    line(false, u"000001"_s, 1, 1, 1000, 1, 1, u"2005/04/10"_s);
    runDialogs();
    F_Nendo_Bumon w;
    w.Form_Load();
    w.L_Dymd->setText(u"2005"_s);
    w.Command3_Click();
    ASSERT_TRUE(w.Command2[0]->isEnabled());
    exec(u"UPDATE \"W_年度（部門）\" SET \"TMP1\" = 'before'"_s);
    fault();
    line(false, u"000002"_s, 1, 5, 1000, 1, 1, u"2005/04/10"_s);
    w.Command3_Click();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(rows(u"SELECT \"部門CODE\", \"TMP1\" FROM \"W_年度（部門）\""_s),
              QStringList{u"1|before"_s});
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_FALSE(w.Command2[0]->isEnabled());
    EXPECT_FALSE(w.Command2[1]->isEnabled());
}

TEST_F(FNendoBumonTest, ArchiveQueryMissingStoresNothing)
{
    failedRun([&] {
        archive->exec(
            u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_年度・売上行（売上科目）'"_s);
    });
}

TEST_F(FNendoBumonTest, RefusedWorkRowStoresNothing)
{
    failedRun([&] {
        mainDb->exec(u"CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"W_年度（部門）\" "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
}

// ---- the window, driven by keys and clicks -----------------------------------------------------

TEST_F(FNendoBumonTest, WindowShowsTheYearRunsAndPrints)
{
    line(false, u"000001"_s, 1, 1, 996, 1, 1, u"2005/04/10"_s);
    line(false, u"000002"_s, 1, 1, 1000, 1, 1, u"2004/04/10"_s);
    runDialogs();
    F_Nendo_Bumon w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Opened in February with an April start: the calendar year, with "←" the year running now.
    EXPECT_EQ(w.L_Dymd->text(), u"2005"_s);
    EXPECT_EQ(w.windowTitle(), u"年間・売上科目集計"_s);
    EXPECT_EQ(w.L_Title->text(), u"年間・売上科目集計"_s);
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_EQ(w.Spread1->text(2, 0), u" 4月"_s);
    EXPECT_EQ(w.Spread1->text(10, 0), u" 12月"_s);
    EXPECT_EQ(w.Spread1->text(13, 0), u" 3月"_s);
    EXPECT_EQ(w.Spread1->text(14, 0), u"横計"_s);
    EXPECT_FALSE(w.Command2[0]->isEnabled());

    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(ui.modalsOpened, 1);
    ASSERT_EQ(w.Spread1->maxRows(), 8);
    EXPECT_EQ(w.Spread1->text(1, 1), u"01:宿泊"_s);
    EXPECT_EQ(w.Spread1->table()->columnSpan(0, 1), 4);
    EXPECT_EQ(w.Spread1->text(2, 2), u"996"_s);
    EXPECT_EQ(w.Spread1->text(14, 4), u"99%"_s);
    EXPECT_EQ(w.Spread1->text(14, 8), u"100%"_s);
    EXPECT_EQ(w.Spread1->backColor(14, 8), NendoBuild::BelowColor);
    EXPECT_TRUE(w.Command2[0]->isEnabled());

    // Alt+P prints through the print dialog, Alt+V previews; both over the same layout.
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(ui.prints.size(), 1u);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_TRUE(ui.shown.empty());

    // "→" twice and "←" once: the next year, an empty grid and no printing.
    QTest::mouseClick(w.Cmd_Hiduke[1], Qt::LeftButton);
    QTest::mouseClick(w.Cmd_Hiduke[1], Qt::LeftButton);
    QTest::mouseClick(w.Cmd_Hiduke[0], Qt::LeftButton);
    EXPECT_EQ(w.L_Dymd->text(), u"2006"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_FALSE(w.Command2[0]->isEnabled());
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(ui.prints.size(), 1u);

    // The option empties the grid as well.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    ASSERT_TRUE(w.Command2[0]->isEnabled());
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_FALSE(w.Command2[0]->isEnabled());

    QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
}

// The periods name a year by its last two digits: only 2000-2099 can be summed. A year outside
// them is refused with a message and nothing is built; the arrows stop at both ends.
TEST_F(FNendoBumonTest, YearStaysWithinWhatThePeriodsCanName)
{
    line(false, u"000001"_s, 1, 1, 996, 1, 1, u"2005/04/10"_s);
    runDialogs();

    // A fiscal year from January names the months of its own calendar year; one from April runs
    // into the next, so its last year is 2098 (2099's would end in "0003").
    const struct
    {
        const char *name;
        QString kaisi;
        QString label;
        bool built;
    } cases[] = {
        {"1999", u"01/01"_s, u"1999"_s, false},
        {"2000", u"01/01"_s, u"2000"_s, true},
        {"2099", u"01/01"_s, u"2099"_s, true},
        {"2100", u"01/01"_s, u"2100"_s, false},
        {"10026", u"01/01"_s, u"10026"_s, false},
        {"April2000", u"04/01"_s, u"2000"_s, true},
        {"April2098", u"04/01"_s, u"2098"_s, true},
        {"April2099", u"04/01"_s, u"2099"_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Nendo_Kaisi = c.kaisi;
        const QString refusal = c.kaisi == u"01/01"_s
                                    ? u"集計できる年度は2000年から2099年までです。"_s
                                    : u"集計できる年度は2000年から2098年までです。"_s;
        ui.shown.clear();
        ui.modalsOpened = 0;
        F_Nendo_Bumon w;
        w.Form_Load();
        w.show();
        w.L_Dymd->setText(c.label);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        EXPECT_EQ(ui.modalsOpened, c.built ? 1 : 0);
        EXPECT_EQ(w.Command2[0]->isEnabled(), c.built);
        if (c.built) {
            EXPECT_TRUE(ui.shown.empty());
            ASSERT_EQ(w.Spread1->maxRows(), 4); // no sales in those years: the total block
            EXPECT_EQ(w.Spread1->text(1, 2), c.label + u"年"_s);
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text, refusal);
            EXPECT_EQ(w.Spread1->maxRows(), 0);
        }
    }

    // The arrows: a step past either end is refused and keeps the year and the figures shown.
    const struct
    {
        const char *name;
        QString kaisi;
        QString from;
        int index;
        QString to;
        bool refused;
    } steps[] = {
        {"UpTo2099", u"01/01"_s, u"2098"_s, 1, u"2099"_s, false},
        {"PastLast", u"01/01"_s, u"2099"_s, 1, u"2099"_s, true},
        {"AprilPastLast", u"04/01"_s, u"2098"_s, 1, u"2098"_s, true},
        {"DownTo2000", u"01/01"_s, u"2001"_s, 0, u"2000"_s, false},
        {"PastFirst", u"01/01"_s, u"2000"_s, 0, u"2000"_s, true},
    };

    for (const auto &c : steps) {
        SCOPED_TRACE(c.name);
        app::G.Nendo_Kaisi = c.kaisi;
        ui.shown.clear();
        F_Nendo_Bumon w;
        w.Form_Load();
        w.show();
        w.L_Dymd->setText(c.from);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        ASSERT_TRUE(w.Command2[0]->isEnabled());
        QTest::mouseClick(w.Cmd_Hiduke[size_t(c.index)], Qt::LeftButton);
        EXPECT_EQ(w.L_Dymd->text(), c.to);
        EXPECT_EQ(w.Command2[0]->isEnabled(), c.refused);
        EXPECT_EQ(ui.shown.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(FNendoBumonTest, FreeItemKindsHideTheOption)
{
    app::G.Nendo_Syubetu = 4;
    app::G.Nendo_Kaisi = u"01/01"_s;
    F_Nendo_Bumon w;
    w.Form_Load();
    EXPECT_TRUE(w.Check1->isHidden());
    EXPECT_EQ(w.windowTitle(), u"年間・地域集計"_s);
    EXPECT_EQ(w.Spread1->text(2, 0), u" 1月"_s);
    EXPECT_EQ(w.Spread1->text(13, 0), u" 12月"_s);
}

// ---- the layout --------------------------------------------------------------------------------

TEST_F(FNendoBumonTest, LayoutTotalsAndFooterRatios)
{
    // Column 1: 150,000 / 200,000; column 2: 1 / 3; column 3: -1 / 3; column 4 last year nets 0
    // (+100 and -100); column 5: a code past 2^31 yen.
    auto put = [&](int code, const QString &name, std::vector<std::pair<qint64, qint64>> cols) {
        QStringList names{u"\"部門CODE\""_s, u"\"名称\""_s},
            values{QString::number(code), u"'"_s + name + u"'"_s};
        qint64 sums[2] = {0, 0};
        for (size_t i = 0; i < cols.size(); ++i) {
            names << QStringLiteral("\"本年%1\"").arg(i + 1)
                  << QStringLiteral("\"昨年%1\"").arg(i + 1);
            values << QString::number(cols[i].first) << QString::number(cols[i].second);
            sums[0] += cols[i].first;
            sums[1] += cols[i].second;
        }
        names << u"\"横計本年\""_s << u"\"横計昨年\""_s;
        values << QString::number(sums[0]) << QString::number(sums[1]);
        exec(u"INSERT INTO \"W_年度（部門）\" ("_s + names.join(u", ") + u") VALUES ("_s +
             values.join(u", ") + u")"_s);
    };
    put(5, u"宿泊"_s, {{100'000, 150'000}, {1, 1}, {-1, 1}, {10, 100}, {3'000'000'000, 0}});
    put(12, u"夕食"_s, {{50'000, 50'000}, {0, 2}, {0, 2}, {10, -100}, {0, 0}});

    Rpt_Nendo_Tate r;
    r.Prepare(report::RowSource::storedQuery(*mainDb, Rpt_Nendo_Tate::recordSource()),
              u"年間・売上科目集計"_s,
              u"2024"_s,
              4);
    const auto &doc = r.layOut();
    // Margins a printer prints inside (10 mm at the sides), and the year's column headed.
    EXPECT_EQ(r.page.leftMargin, 567);
    EXPECT_EQ(r.page.rightMargin, 567);
    EXPECT_EQ(r.page.topMargin, 600);
    EXPECT_EQ(textsOf(doc, u"Label53"), QStringList{u"横計"_s});
    EXPECT_EQ(textsOf(doc, u"Field12"), (QStringList{u"05"_s, u"12"_s}));
    EXPECT_EQ(textsOf(doc, u"Field13"), (QStringList{u"宿泊"_s, u"夕食"_s}));
    EXPECT_EQ(textsOf(doc, u"Label52"), QStringList{u"上段:2024年 中段:2023年 下段:昨年比(%)"_s});
    EXPECT_EQ(textsOf(doc, u"Comm2"), QStringList{u"2024"_s});
    EXPECT_EQ(textsOf(doc, u"XTitl"), QStringList{u"年間・売上科目集計"_s});
    EXPECT_EQ(textsOf(doc, u"Label40"), QStringList{u" 4月"_s});
    EXPECT_EQ(textsOf(doc, u"Label51"), QStringList{u" 3月"_s});
    // The detail's ratio line comes from the list query.
    EXPECT_EQ(textsOf(doc, u"Sakunenhi01"), (QStringList{u"66"_s, u"100"_s}));
    EXPECT_EQ(textsOf(doc, u"Sakunenhi03"), (QStringList{u"-100"_s, u"0"_s}));
    EXPECT_EQ(textsOf(doc, u"kotosi05"), (QStringList{u"3,000,000,000"_s, u"0"_s}));

    const struct
    {
        const char *column;
        QString thisYear, lastYear, ratio;
    } totals[] = {
        {"01", u"150,000"_s, u"200,000"_s, u"75"_s},
        {"02", u"1"_s, u"3"_s, u"33"_s},
        {"03", u"-1"_s, u"3"_s, u"-34"_s},
        {"04", u"20"_s, u"0"_s, u"0"_s},
        {"05", u"3,000,000,000"_s, u"0"_s, u"0"_s},
        {"06", u"0"_s, u"0"_s, u"0"_s},
        {"13", u"3,000,150,020"_s, u"200,006"_s, u"1,500,030"_s},
    };

    for (const auto &t : totals) {
        SCOPED_TRACE(t.column);
        const QString k = QString::fromLatin1(t.column);
        EXPECT_EQ(textsOf(doc, QString(u"Sokei"_s + k)), QStringList{t.thisYear});
        EXPECT_EQ(textsOf(doc, QString(u"kyokei"_s + k)), QStringList{t.lastYear});
        EXPECT_EQ(textsOf(doc, QString(u"nenhi"_s + k)), QStringList{t.ratio});
    }
}

TEST(NendoBuildTest, FooterRatioRoundsDown)
{
    EXPECT_EQ(Rpt_Nendo_Tate::footerRatio(150'000, 200'000), 75);
    EXPECT_EQ(Rpt_Nendo_Tate::footerRatio(1, 3), 33);
    EXPECT_EQ(Rpt_Nendo_Tate::footerRatio(-1, 3), -34);
    EXPECT_EQ(Rpt_Nendo_Tate::footerRatio(5, 0), 0);
}

} // namespace
