// The day list of sales-only entries: totals, days and opening an entry for correction.

#include "ColumnFit.h"
#include "OwnFacility.h"
#include "ScriptedUi.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/SalesFixture.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "sales/F_Uriage_Nyuryoku.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// On own facility code 0 and 1, alone in the data file or beside a second facility whose own
// entries of the same numbers on the same days the list must not show.
struct FUriageNyuryokuTest : SalesFixture, ::testing::WithParamInterface<FacilityCase>
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // Applies the parameter's own facility code before any row is stored, because entry() and
        // sale() stamp every row with app::G.Jisisetu_Code.
        facilityCase(GetParam());
        app::G.Hyoji_Hiduke = u"2026/12/12"_s;
        app::clearWindows();
        // Only the cases with a second facility go on to store the other facility's rows.
        if (!GetParam().second)
            return;
        const int own = app::G.Jisisetu_Code;
        // Switched for the next rows only and put back below: entries 000020 to 000022 and 000030
        // of the same day are stored under the other code, each with one line of 777, so a list
        // that showed them would show numbers and totals the tests do not expect.
        app::G.Jisisetu_Code = otherFacilityCode(own);
        for (const QString &uke : {u"000020"_s, u"000021"_s, u"000022"_s, u"000030"_s}) {
            entry(uke, u"2026/12/12"_s, u"別館"_s);
            sale(uke, 1, 777, 1, 1);
        }
        app::G.Jisisetu_Code = own;
    }

    void TearDown() override
    {
        app::clearWindows();
        SalesFixture::TearDown();
    }

    void entry(const QString &uke, const QString &date, const QString &name)
    {
        // The first arg() call fills %1 to %3 with the number, date and name, and the second fills
        // %4 with the facility code; every entry is stored undeleted, with 0 nights and 区分 1.
        exec(uR"(INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "氏名", "会社",
                   "チェックイン", "泊数", "区分") VALUES (%4, '%1', 0, '%3', '', '%2', 0, 1);)"_s
                 .arg(uke, date, name)
                 .arg(app::G.Jisisetu_Code));
    }

    // A stored normal line: amounts per unit, multiplied by 数量 × 泊数.
    void sale(const QString &uke, int gyo, qint64 kihon, int suryo, int haku)
    {
        // Each arg() call fills the lowest placeholder still open, so the number, line, quantity,
        // nights, basic amount and facility code go to %1 to %6 in turn; the code is always 21 and
        // every service charge and tax is 0.
        exec(uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "売上CODE",
                   "数量", "泊数", "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）",
                   "消費税（外）") VALUES (%6, '%1', %2, 21, %3, %4, %5, 0, 0, 0, 0);)"_s.arg(uke)
                 .arg(gyo)
                 .arg(suryo)
                 .arg(haku)
                 .arg(kihon)
                 .arg(app::G.Jisisetu_Code));
    }

    static QStringList listed(const F_Uriage_Nyuryoku &w)
    {
        QStringList out;
        // The grid's rows are counted from 1; columns 1, 2 and 4 give the number, the name and the
        // day's total.
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            out << w.Spread1->text(1, r) + u'|' + w.Spread1->text(2, r) + u'|' +
                       w.Spread1->text(4, r);
        return out;
    }
};

TEST_P(FUriageNyuryokuTest, ListsTheDaysEntriesWithTheirTotals)
{
    entry(u"000020"_s, u"2026/12/12"_s, u"売店"_s);
    // 000020 totals 1,000,000 + 117,189 × 2 + 63 × 3 = 1,234,567.
    sale(u"000020"_s, 1, 1000000, 1, 1);
    sale(u"000020"_s, 2, 117189, 2, 1);
    sale(u"000020"_s, 3, 63, 3, 1);
    entry(u"000021"_s, u"2026/12/12"_s, u"返金"_s);
    sale(u"000021"_s, 1, -5000, 1, 1);
    entry(u"000022"_s, u"2026/12/12"_s, u"団体"_s);
    // 2,000,000,000 + 147,483,648 = 2,147,483,648, one past the largest 32-bit int, so the list
    // must add the lines in a wider type to show this total.
    sale(u"000022"_s, 1, 2000000000, 1, 1);
    sale(u"000022"_s, 2, 147483648, 1, 1);
    // An entry with no line shows 0; the entry of the day before is not in this day's list.
    entry(u"000023"_s, u"2026/12/12"_s, u"空"_s);
    entry(u"000024"_s, u"2026/12/11"_s, u"前日"_s);
    // An empty amount adds nothing; the others of its row still count.
    exec(uR"(UPDATE "T_売上データ（通常）" SET "サービス料（外）" = NULL
             WHERE "受付番号" = '000020' AND "行番号" = 1)"_s);

    F_Uriage_Nyuryoku w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <その他・売上入力>"_s);
    EXPECT_EQ(w.L_Dymd->text(), u"26/12/12 土"_s);
    EXPECT_EQ(listed(w),
              (QStringList{u"000020|売店|1,234,567"_s,
                           u"000021|返金|-5,000"_s,
                           u"000022|団体|2,147,483,648"_s,
                           u"000023|空|0"_s}));

    // Button 0 goes back one day and button 2 forward one; button 1 brings the list back to
    // 2026/12/12, and none of the three puts up a message.
    w.Cmd_Hiduke_Click(0);
    EXPECT_EQ(w.listDate(), u"2026/12/11"_s);
    EXPECT_EQ(listed(w), QStringList{u"000024|前日|0"_s});
    w.Cmd_Hiduke_Click(2);
    w.Cmd_Hiduke_Click(2);
    EXPECT_EQ(w.listDate(), u"2026/12/13"_s);
    EXPECT_TRUE(listed(w).isEmpty());
    w.Cmd_Hiduke_Click(1);
    EXPECT_EQ(w.listDate(), u"2026/12/12"_s);
    EXPECT_EQ(app::G.Hyoji_Hiduke, u"2026/12/12"_s);
    EXPECT_TRUE(ui.shown.empty());
}

// The day list's 前日 and 翌日 stop at the days its label and the stored dates can hold.
// At each face the program is drawn with, a day's totals show whole on one line up to what an
// invoice can bill, a refund's minus sign included.
TEST_P(FUriageNyuryokuTest, TotalsShowWholeAtTheShippedFaces)
{
    entry(u"000020"_s, u"2026/12/12"_s, u"団体"_s);
    // The largest 32-bit int and its negative stand for the highest bill and the largest refund.
    sale(u"000020"_s, 1, 2147483647, 1, 1);
    entry(u"000021"_s, u"2026/12/12"_s, u"返金"_s);
    sale(u"000021"_s, 1, -2147483647, 1, 1);
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Uriage_Nyuryoku w;
        w.Form_Load();
        EXPECT_EQ(listed(w),
                  (QStringList{u"000020|団体|2,147,483,647"_s, u"000021|返金|-2,147,483,647"_s}));
        // Each face gets a newly loaded window, and every row's total is checked in column 4 at
        // that face.
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            EXPECT_TRUE(columns::showsWhole(*w.Spread1, 4, w.Spread1->text(4, r)));
    }
}

TEST_P(FUriageNyuryokuTest, DayButtonsStopAtTheDatesTheLabelCanHold)
{
    const struct
    {
        const char *name;
        QString day;
        int button;
        QString after;
        bool refused;
    } cases[] = {
        {"LastDayThenNext", u"9999/12/31"_s, 2, u"9999/12/31"_s, true},
        {"DayBeforeLastThenNext", u"9999/12/30"_s, 2, u"9999/12/31"_s, false},
        {"FirstDayThenPrevious", u"0001/01/01"_s, 0, u"0001/01/01"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        app::G.Hyoji_Hiduke = c.day;
        F_Uriage_Nyuryoku w;
        w.Form_Load();
        // The window is shown and clicked with the mouse, and events are settled before the check,
        // so the button's own handler runs as it does for a clerk.
        input::showActive(w);
        QTest::mouseClick(w.Cmd_Hiduke[std::size_t(c.button)], Qt::LeftButton);
        input::settle();
        EXPECT_EQ(w.listDate(), c.after);
        // Whether the day changes or not, the label shows the list's date in the yy/mm/dd form
        // with its weekday.
        EXPECT_EQ(w.L_Dymd->text(), txt::formatAs(c.after, u"yy/mm/dd aaa"));
        ASSERT_EQ(ui.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(ui.shown[0].message.text,
                      u"この日付は指定できません（0001/01/01～9999/12/31）。"_s);
        }
    }
}

TEST_P(FUriageNyuryokuTest, ATotalThatCannotBeReadShowsNoFigureAndIsReportedOnce)
{
    entry(u"000020"_s, u"2026/12/12"_s, u"売店"_s);
    entry(u"000021"_s, u"2026/12/12"_s, u"返金"_s);
    // The stored query that gives the totals is taken out of the print file's catalogue and the
    // catalogue is reloaded, so the window cannot read any total.
    printDb->exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_精算・当日滞在者_売上金額'"_s);
    printDb->reloadCatalog();
    F_Uriage_Nyuryoku w;
    // The list is painted again before the box goes up, not frozen behind it.
    bool frozenAtMessage = false;
    ui.onMessage = [&](const ui::Message &) {
        // The callback runs when a message goes up and notes whether the grid was still frozen at
        // that moment.
        frozenAtMessage |= !w.Spread1->table()->updatesEnabled();
    };
    w.Form_Load();
    ui.onMessage = nullptr;
    EXPECT_FALSE(frozenAtMessage);
    // Both rows stay listed with an empty total, and one message covers both of them.
    EXPECT_EQ(listed(w), (QStringList{u"000020|売店|"_s, u"000021|返金|"_s}));
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_P(FUriageNyuryokuTest, CorrectionOpensTheSelectedEntryAndRefillsAfterARegistration)
{
    entry(u"000020"_s, u"2026/12/12"_s, u"売店"_s);
    int opened = 0;
    app::registerWindow(win::F_Yoyaku, [&](QWidget *) {
        ++opened;
        EXPECT_EQ(app::G.Select_Ukeban, u"000020"_s);
        EXPECT_EQ(app::G.Yoyaku_Mode, 1);
        EXPECT_EQ(app::G.Nyuryoku_Mode, 1);
        sale(u"000020"_s, 1, 800, 1, 1);
        app::G.Dlg_Kekka = -1;
    });
    F_Uriage_Nyuryoku w;
    w.Form_Load();
    // With no row active, 訂正 opens nothing.
    w.Command3_Click(); // nothing selected
    EXPECT_EQ(opened, 0);
    w.Spread1->setActiveRow(1);
    w.Command3_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(listed(w), QStringList{u"000020|売店|800"_s});
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         FUriageNyuryokuTest,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);
