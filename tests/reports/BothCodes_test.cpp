// One inn written twice through the program's own stores, by a terminal of own facility code 0
// and by one of code 1 (index 0 both times; the facility table and the terminal's own code set as
// the installer leaves them to be set, and read by the start-up readers in the program's order):
// every report window shows the same cells on both, under every date, option and kind.

#include "../data/SalesFixture.h"
#include "OwnFacility.h"
#include "ReportsFixture.h"
#include "ScriptedUi.h"
#include "app/Db.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "chart/F_Main.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "housekeeping/KakoSeiri.h"
#include "platform/db/Database.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei2.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The package 101 as the distribution leaves it: 11 at 9,500, 12 at 300, 21 at 200.
const std::vector<Uriage::Bunsan_Part> kSet{
    {11, 9500, {8636, 0, 864, 0, 0}}, {12, 300, {273, 0, 27, 0, 0}}, {21, 200, {182, 0, 18, 0, 0}}};

// The dates every daily window is shown on, and the months of the monthly ones: a year before,
// a stay across a month end, the days of the busiest nights, the year end.
const QString kDates[] = {u"2025/11/11"_s,
                          u"2026/11/30"_s,
                          u"2026/12/01"_s,
                          u"2026/12/12"_s,
                          u"2026/12/13"_s,
                          u"2026/12/14"_s,
                          u"2026/12/31"_s,
                          u"2027/01/02"_s};

// A terminal of own facility code `code` on a data file of its own, with the inn written through
// the program's stores and the last year archived by the archiving run.
struct Inn : SalesFixture
{
    ScriptedUi ui;
    int code;

    explicit Inn(int own)
        : code(own)
    {
    }

    void TestBody() override {}

    void open()
    {
        SetUp();
        // As the site sets them up: the facility's code in the facility table and the terminal's
        // own code in its per-PC file; the start-up readers then run in the program's order.
        exec(u"UPDATE \"D_施設定義\" SET \"施設CODE\" = %1 WHERE \"施設CODE\" = 0;"
             "UPDATE \"T_受付番号\" SET \"施設CODE\" = %1 WHERE \"施設CODE\" = 0"_s.arg(code));
        {
            db::Database pc(Paths::programPath(u"kelvane_pc.imp"_s));
            pc.exec(u"UPDATE \"PC_端末規定値\" SET \"自施設CODE\" = %1"_s.arg(code));
        }
        Kiteiti::System_Kiteiti_Get();
        PCDef::PC_Kiteiti_Get();
        Kiteiti::Sisetu_Teigi_Get();
        ASSERT_EQ(app::G.Jisisetu_Code, code);
        ASSERT_EQ(app::G.Sisetu_Index, 0);
        app::G.Syohizei_Ritu = 10;
        app::G.Nendo_Kaisi = u"04/01"_s;
        for (int i = 1; i <= 6; ++i)
            app::G.Free_Name[size_t(i)] = u"項目%1"_s.arg(i);
        for (int i = 1; i <= 4; ++i)
            app::G.Nin_Name[size_t(i)] = u"人%1"_s.arg(i);
        masters();
        Master::Heya_List_Load();
        fill();
    }

    void close() { TearDown(); }

    // Room names, free-item names and the day ledgers' columns, as the settings windows keep them.
    void masters()
    {
        exec(uR"(UPDATE "M_部屋マスタ" SET "略称" = 'R' || "部屋CODE", "名称" = '室' || "部屋CODE",
                   "タイプCODE" = 1 WHERE "施設CODE" = 0 AND "部屋CODE" BETWEEN 101 AND 106;
                 UPDATE "M_タイプマスタ" SET "タイプ略称" = '和', "タイプ名称" = '和室'
                   WHERE "施設CODE" = 0 AND "タイプCODE" = 1;
                 UPDATE "M_横軸設定" SET "横軸1" = 1, "横軸2" = 2;)"_s);
        for (int item = 1; item <= 6; ++item)
            for (int c = 1; c <= 2; ++c)
                exec(u"INSERT OR REPLACE INTO \"M_自由項目マスタ%1\" (\"CODE\", \"名称\") VALUES "
                     "(%2, 'f%3-%2')"_s.arg(QChar(u'０' + item))
                         .arg(c)
                         .arg(item));
    }

    qint32 customer(const QString &number, qint16 free)
    {
        Kokyaku_Rec k;
        k.電話番号 = k.inkey = number;
        k.shimei = u"客"_s + number;
        for (auto &f : k.free)
            f = free;
        EXPECT_TRUE(Master::Kokyaku_Add(k));
        return k.key;
    }

    // A reception with its room-nights (none for a sales-only entry) and its sales lines through
    // the sales store, as registration leaves them.
    struct Sale
    {
        Uriage_Rec rec;
        bool lodging = false;
        bool package = false;
    };

    void reception(const QString &uke,
                   qint32 key,
                   const QString &checkin,
                   int nights,
                   qint32 room,
                   qint16 status,
                   const std::vector<Sale> &sales)
    {
        Header_Rec h;
        h.施設CODE = app::G.Jisisetu_Code;
        h.受付番号 = uke;
        h.氏名 = u"客"_s + uke;
        h.ステータス = status;
        h.人数１ = 2;
        h.人数３ = 1;
        h.顧客KEY = key;
        h.チェックイン = checkin;
        h.泊数 = qint16(nights);
        h.区分 = nights == 0 ? 1 : 0;
        ASSERT_TRUE(Master::Header_Add(h));
        app::G.Now_Ukeban = uke;
        Master::Heya_Row = {};
        Master::Heya_Row.Heya_Status = status;
        Master::Heya_Row.Heya_Nin1 = 2;
        Master::Heya_Row.Heya_Nin3 = 1;
        Master::Heya_Row.Heya_Shimei = h.氏名;
        for (int n = 0; n < nights; ++n)
            ASSERT_TRUE(
                Master::Heya_Yoyaku_Add(room, txt::ymd(txt::parseDate(checkin)->addDays(n))));
        app::G.Old_Ukeban = uke;
        clearWork();
        for (Sale s : sales) {
            s.rec.受付番号 = uke;
            Uriage::Uriage_Line_Put(s.rec,
                                    s.lodging,
                                    s.package,
                                    s.package ? kSet : std::vector<Uriage::Bunsan_Part>{},
                                    0);
        }
        Uriage::Uriage_Toroku(uke);
    }

    // Stays of 0 to 5 nights, one across a month end and one across the year end, a package, a
    // dinner with service charge and tax outside, a sales-only entry, payments; last year's stay
    // archived.
    void fill()
    {
        const qint32 c1 = customer(u"0311110001"_s, 1);
        const qint32 c2 = customer(u"0311110002"_s, 2);
        Uriage_Rec dinner = line(4, 11, 5000, 1, 1, u"2026/12/12"_s);
        dinner.サービス料_外 = 500;
        dinner.消費税_外 = 550;
        reception(u"000001"_s,
                  c1,
                  u"2026/12/12"_s,
                  3,
                  101,
                  2,
                  {{line(1, 1, 16500, 2, 3, u"2026/12/12"_s), true},
                   {line(2, 21, 700, 3, 1, u"2026/12/12"_s)},
                   {line(3, 12, 1650, 2, 2, u"2026/12/13"_s)},
                   {dinner}});
        reception(u"000002"_s,
                  c2,
                  u"2026/12/13"_s,
                  1,
                  102,
                  1,
                  {{line(1, 1, 12000, 1, 1, u"2026/12/13"_s), true}});
        reception(u"000003"_s,
                  c1,
                  u"2026/12/12"_s,
                  2,
                  103,
                  2,
                  {{line(1, 101, 10000, 2, 2, u"2026/12/12"_s), true, true}});
        reception(
            u"000004"_s, c2, u"2026/12/13"_s, 0, 0, 1, {{line(1, 21, 700, 2, 1, u"2026/12/13"_s)}});
        reception(u"000005"_s,
                  c1,
                  u"2026/11/30"_s,
                  3,
                  104,
                  3,
                  {{line(1, 31, 11000, 1, 3, u"2026/11/30"_s), true}});
        reception(u"000006"_s,
                  c2,
                  u"2026/12/29"_s,
                  5,
                  105,
                  1,
                  {{line(1, 1, 16500, 2, 5, u"2026/12/29"_s), true}});
        reception(u"000007"_s,
                  c1,
                  u"2025/11/10"_s,
                  2,
                  106,
                  3,
                  {{line(1, 1, 12000, 2, 2, u"2025/11/10"_s), true},
                   {line(2, 101, 10000, 1, 2, u"2025/11/10"_s), true, true}});
        payment(u"000004"_s, 1, 1, 1400, u"2026/12/13"_s);
        payment(u"000005"_s, 1, 5, 24000, u"2026/12/02"_s);
        payment(u"000001"_s, 1, 1, 10000, u"2026/12/12"_s);
        payment(u"000003"_s, 1, 1, 40000, u"2026/12/13"_s);
        payment(u"000007"_s, 1, 1, 44000, u"2025/11/11"_s);
        // The nights are registered: no terminal holds them any more.
        F_Main main;
        main.Heya_Siyo_Clear();
        // The archiving run moves the stays that checked in before 2026.
        db::Database kako(Paths::programPath(u"kelvane_s.imp"_s));
        const KakoSeiri::Report quiet{[](const QString &) {},
                                      [](const QString &) {
                                      }};
        ASSERT_EQ(KakoSeiri::Header_Select(kako, u"2026/01/01"_s, QString(), quiet), 1);
        const auto range = KakoSeiri::Range_Get(kako);
        ASSERT_TRUE(range);
        for (const auto &m : KakoSeiri::moves())
            KakoSeiri::Move_Run(kako, m, *range, quiet);
    }
};

// Every cell of a grid, header row and column included, one text per row.
QStringList cells(const Grid &g)
{
    QStringList out;
    for (int r = 0; r <= g.maxRows(); ++r) {
        QStringList row;
        for (int c = 0; c <= g.maxCols(); ++c)
            row << g.text(c, r);
        out << row.join(u'|');
    }
    return out;
}

// The report cells of one terminal, by window, kind, date and option.
using Shown = std::map<std::string, QStringList>;

// The window as loaded, then after a click on each of its shown options and check boxes in turn.
void collect(ReportWindow &w, const std::string &name, Shown &out)
{
    out[name] = cells(*w.Spread1);
    int n = 0;
    for (auto *o : w.findChildren<QRadioButton *>())
        if (o->isVisibleTo(&w) && o->isEnabled()) {
            o->click();
            out[name + " option " + std::to_string(++n)] = cells(*w.Spread1);
        }
    for (auto *c : w.findChildren<QCheckBox *>())
        if (c->isVisibleTo(&w) && c->isEnabled()) {
            c->click();
            out[name + " check " + std::to_string(++n)] = cells(*w.Spread1);
        }
}

Shown everyReport(Inn &inn)
{
    Shown out;
    auto &g = app::G;
    for (const QString &date : kDates) {
        const std::string on = " on " + date.toStdString();
        g.Hyoji_Hiduke = date;
        for (int kind = 0; kind <= 5; ++kind) {
            g.Prt_Syubetu = kind;
            F_Prt_Seisan w;
            w.Form_Load();
            collect(w, "F_Prt_Seisan " + std::to_string(kind) + on, out);
        }
        for (int kind = 0; kind <= 4; ++kind) {
            g.Prt_Syubetu = kind;
            F_Prt_Nitiji w;
            w.Form_Load();
            collect(w, "F_Prt_Nitiji " + std::to_string(kind) + on, out);
        }
        for (int levels = 1; levels <= 3; ++levels) {
            g.Dlg_Text[9] = u"集計"_s;
            for (int i = 0; i < 3; ++i) {
                g.Dlg_Value[size_t(i + 1)] = i + 1;
                g.Dlg_Text[size_t(i + 1)] = i < levels ? g.Free_Name[size_t(i + 1)] : QString();
            }
            g.Dlg_Value[4] = levels - 1;
            F_Prt_Syukei2 w;
            w.Form_Load();
            collect(w, "F_Prt_Syukei2 " + std::to_string(levels) + on, out);
        }
        for (int kind : {10, 11}) {
            g.Prt_Syubetu = kind;
            F_Getuji1 w;
            w.Form_Load();
            collect(w, "F_Getuji1 " + std::to_string(kind) + on, out);
        }
        for (int kind = 0; kind <= 3; ++kind) {
            g.Prt_Syubetu = kind;
            F_Getuji2 w;
            w.Form_Load();
            collect(w, "F_Getuji2 " + std::to_string(kind) + on, out);
        }
        for (int kind : {0, 1}) {
            F_Getuji_NIkkei w(kind);
            w.Form_Load();
            collect(w, "F_Getuji_NIkkei " + std::to_string(kind) + on, out);
        }
    }
    // The annual summaries of the fiscal year 2026 (the archived year before it included).
    inn.ui.onModal = [](QDialog &d) {
        if (auto *run = dynamic_cast<F_Nendo_Bumon2 *>(&d))
            run->Form_Activate();
        return int(QDialog::Rejected);
    };
    for (int kind = 0; kind <= 7; ++kind)
        for (bool split : {false, true}) {
            g.Nendo_Syubetu = kind;
            F_Nendo_Bumon w;
            w.Form_Load();
            w.L_Dymd->setText(u"2026"_s);
            if (split != w.Check1->isChecked() && w.Check1->isVisibleTo(&w))
                w.Check1->click();
            w.Command3_Click();
            out["F_Nendo_Bumon " + std::to_string(kind) + (split ? " split" : "")] =
                cells(*w.Spread1);
        }
    inn.ui.onModal = nullptr;
    return out;
}

Shown reportsOn(int code)
{
    Inn inn(code);
    inn.open();
    Shown shown = everyReport(inn);
    inn.close();
    return shown;
}

} // namespace

TEST(BothFacilityCodes, EveryReportWindowShowsTheSameCells)
{
    const Shown code0 = reportsOn(0);
    const Shown code1 = reportsOn(1);
    ASSERT_EQ(code0.size(), code1.size());
    int figures = 0;
    for (const auto &[name, grid] : code0) {
        SCOPED_TRACE(name);
        const auto other = code1.find(name);
        ASSERT_NE(other, code1.end());
        EXPECT_EQ(other->second, grid);
        for (const QString &row : grid)
            figures += int(row.count(u'|'));
    }
    // The reports hold the inn: the comparison is not one of empty grids.
    EXPECT_GT(figures, 10000);
    int filled = 0;
    for (const auto &[name, grid] : code0)
        filled += grid.size() > 2 ? 1 : 0;
    EXPECT_GT(filled, int(code0.size()) / 2);
}
