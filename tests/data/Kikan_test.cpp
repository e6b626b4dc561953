/*
 * Checks how Master::Kikan_Disp works out a stay period from the room-night rows in "T_部屋予約" that
 * this terminal holds. Check-in is the earliest held night and check-out the day after the latest.
 * The night count is the span between those two days, not the number of rows. The fixture gives
 * each test fresh connections and globals, and night() writes rows whose holder defaults match the
 * terminal and facility set in SetUp. Mode 0 writes the globals and both labels, while mode 1 only
 * recomputes the two dates.
 */
#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "data/Kikan.h"
#include "platform/db/Database.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct KikanTest : ::testing::Test
{
    TempInstall inst;
    ScriptedUi ui;

    void SetUp() override
    {
        app::resetGlobals();
        app::openConnections();
        // The defaults of night() (terminal 2, facility 0) match these two values, so a row
        // written without arguments counts as held by this terminal.
        app::G.Jisisetu_Code = 0;
        app::G.Jitanmatu_Code = 2;
    }

    void TearDown() override
    {
        app::closeConnections();
        app::resetGlobals();
    }

    // A room-night with its in-use flag and holder (terminal, facility).
    void night(int room, const QString &day, int flag = 1, int pc = 2, int fac = 0)
    {
        app::DB.Db_Main->exec(
            u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
            "\"ステータス\", \"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\") "
            "VALUES (0, %1, '%2', '000050', 1, %3, %4, %5)"_s.arg(room)
                .arg(day)
                .arg(flag)
                .arg(pc)
                .arg(fac));
    }
};

struct Night
{
    int room;
    const char *day;
    int flag = 1;
    int pc = 2;
    int fac = 0;
};

} // namespace

TEST_F(KikanTest, HeldNightsGiveFirstNightCheckOutAndSpan)
{
    // In AGapCountsIntoTheSpan, nights 06/01 and 06/03 give check-out 06/04 and 3 nights, since
    // the missing 06/02 is counted too. In the two-room case the four rows give only 2. The
    // check-in label drops the century, so 2024/03/30 shows as 24/03/30.
    const struct
    {
        const char *name;
        std::vector<Night> rows;
        QString cin, cout;
        qint16 haku;
        QString cinLabel, hakuLabel;
    } cases[] = {
        {"AcrossMonthEnd",
         {{101, "2024/04/01"}, {101, "2024/03/30"}, {101, "2024/03/31"}},
         u"2024/03/30"_s,
         u"2024/04/02"_s,
         3,
         u"24/03/30"_s,
         u"3"_s},
        {"TwoRoomsOnTheSameNightsCountOnce",
         {{101, "2024/05/01"}, {102, "2024/05/01"}, {101, "2024/05/02"}, {102, "2024/05/02"}},
         u"2024/05/01"_s,
         u"2024/05/03"_s,
         2,
         u"24/05/01"_s,
         u"2"_s},
        {"AGapCountsIntoTheSpan",
         {{101, "2024/06/01"}, {101, "2024/06/03"}},
         u"2024/06/01"_s,
         u"2024/06/04"_s,
         3,
         u"24/06/01"_s,
         u"3"_s},
        {"SingleNight",
         {{101, "2024/07/10"}},
         u"2024/07/10"_s,
         u"2024/07/11"_s,
         1,
         u"24/07/10"_s,
         u"1"_s},
        {"AcrossYearEnd",
         {{101, "2024/12/31"}, {101, "2025/01/01"}},
         u"2024/12/31"_s,
         u"2025/01/02"_s,
         2,
         u"24/12/31"_s,
         u"2"_s},
        {"NothingHeld", {}, u"2999/12/31"_s, u"1900/01/02"_s, 0, u"99/12/31"_s, u"0"_s},
        // Rows another terminal, another facility's terminal 2, or nobody holds are not ours.
        {"OnlyThisTerminalsRows",
         {{101, "2024/08/01", 1, 3, 0},
          {102, "2024/08/05", 1, 2, 1},
          {103, "2024/08/09", 0, 2, 0},
          {104, "2024/08/03"}},
         u"2024/08/03"_s,
         u"2024/08/04"_s,
         1,
         u"24/08/03"_s,
         u"1"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each one clears the nights before writing its own.
        app::DB.Db_Main->exec(u"DELETE FROM \"T_部屋予約\""_s);
        for (const auto &n : c.rows)
            night(n.room, QString::fromUtf8(n.day), n.flag, n.pc, n.fac);
        QLabel cinLbl, hakuLbl;
        // Presetting 77 means a case that expects 0 nights proves the count was written and not
        // left over.
        app::G.Kikan_Haku = 77;
        // The labels are passed check-in first, then the night count.
        Master::Kikan_Disp(0, {&cinLbl, &hakuLbl});
        EXPECT_EQ(app::G.Kikan_Cin, c.cin);
        EXPECT_EQ(app::G.Kikan_Cout, c.cout);
        EXPECT_EQ(app::G.Kikan_Haku, c.haku);
        EXPECT_EQ(cinLbl.text(), c.cinLabel);
        EXPECT_EQ(hakuLbl.text(), c.hakuLabel);

        // Mode 1 works out the period only: labels and nights stay as they were.
        cinLbl.setText(u"x"_s);
        hakuLbl.setText(u"y"_s);
        app::G.Kikan_Haku = 77;
        // The dates are cleared first to show that mode 1 recomputes them rather than keeping the
        // values from mode 0.
        app::G.Kikan_Cin.clear();
        app::G.Kikan_Cout.clear();
        Master::Kikan_Disp(1, {&cinLbl, &hakuLbl});
        EXPECT_EQ(app::G.Kikan_Cin, c.cin);
        EXPECT_EQ(app::G.Kikan_Cout, c.cout);
        EXPECT_EQ(app::G.Kikan_Haku, 77);
        EXPECT_EQ(cinLbl.text(), u"x"_s);
        EXPECT_EQ(hakuLbl.text(), u"y"_s);
    }
}

TEST_F(KikanTest, WithoutLabelsOnlyTheGlobalsChange)
{
    night(101, u"2024/03/30"_s);
    // With no labels passed, the single night 03/30 still sets check-out 03/31 and 1 night in the
    // globals.
    Master::Kikan_Disp(0);
    EXPECT_EQ(app::G.Kikan_Cin, u"2024/03/30"_s);
    EXPECT_EQ(app::G.Kikan_Cout, u"2024/03/31"_s);
    EXPECT_EQ(app::G.Kikan_Haku, 1);
}
