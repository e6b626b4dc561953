#include "data/SalesFixture.h"
#include "data/Nyukin.h"
#include "invoice/SplitList.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Seikyu::SplitList;

// A stay of reception 000100 in the work tables as the invoice window loads it: the lodging
// line 1 over the two nights from 2026/05/01, the dinner line 2 for two on 2026/05/02, a cash
// payment (line 1, 30,000) and an advance (line 2, 5,000), all on no split yet.
struct SplitListTest : SalesFixture
{
    void SetUp() override
    {
        SalesFixture::SetUp();
        app::G.Jisisetu_Code = 1;
        clearWork();
        Uriage::Uriage_Line_Put(line(1, 1, 16500, 1, 2, u"2026/05/01"_s), true, false, {}, 0);
        Uriage::Uriage_Line_Put(line(2, 11, 5500, 2, 1, u"2026/05/02"_s), false, false, {}, 0);
        exec(uR"(UPDATE "M_入金マスタ" SET "前受け" = -1 WHERE "入金CODE" = 5;
                 INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除",
                   "入金CODE", "数量", "単価", "入金日", "枝番")
                 VALUES (1, '000100', 1, 0, 1, 1, 30000, '2026/05/03', 0),
                        (1, '000100', 2, 0, 5, 1, 5000, '2026/05/01', 0))"_s);
        Nyukin::Work_Load(u"000100"_s);
    }

    // "line@date" of each billed row of split `edaban` in view `group`.
    static QStringList sales(int group, int edaban)
    {
        QStringList out;
        for (const auto &l : Seikyu::Uriage_Lines_Get(group, edaban).rows)
            out << l.gyo + u"@"_s + l.date;
        return out;
    }

    // The line numbers of the payments of split `edaban`.
    static QStringList payments(int edaban)
    {
        QStringList out;
        for (const auto &l : Seikyu::Nyukin_Lines_Get(u"000100"_s, edaban).rows)
            out << l.gyo;
        return out;
    }

    // The identification code of the billed row of line `gyo` dated `date` in view `group`.
    static qint32 row(int group, const QString &gyo, const QString &date)
    {
        for (int e = 0; e <= 9; ++e)
            for (const auto &l : Seikyu::Uriage_Lines_Get(group, e).rows)
                if (l.gyo == gyo && l.date == date)
                    return qint32(l.shikibetu.toInt());
        ADD_FAILURE() << "no billed row " << gyo.toStdString() << "@" << date.toStdString();
        return 0;
    }

    static void addSplits(SplitList &list, int n)
    {
        for (int i = 1; i <= n; ++i)
            list.add(u"客%1"_s.arg(i), QString(), u"萩の間"_s, 2, 0);
    }
};

// Putting a line on a split moves that one row, in the view by night as in the one-row view, and
// taking it off puts it back on none; the split's figures count every night of the row.
TEST_F(SplitListTest, AssignAndReleaseMoveOneRow)
{
    const struct
    {
        int group;
        QStringList rest;
        qint64 count;
    } cases[] = {
        {0, {u"1@2026/05/02"_s, u"2@2026/05/02"_s}, 1},
        {1, {u"2@2026/05/02"_s}, 2},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const qint32 lodging = row(c.group, u"1"_s, u"2026/05/01"_s);
        SplitList::assignSales(lodging, 2);
        const auto on2 = Seikyu::Uriage_Lines_Get(c.group, 2);
        ASSERT_EQ(on2.rows.size(), 1u);
        EXPECT_EQ(on2.rows[0].count, c.count);
        EXPECT_EQ(on2.amount, 16500 * c.count);
        EXPECT_EQ(on2.kihon + on2.service + on2.zei, on2.amount);
        EXPECT_EQ(sales(c.group, 0), c.rest);
        EXPECT_EQ(Seikyu::Uriage_Lines_Get(c.group, 0).amount, 11000 + 16500 * (2 - c.count));

        SplitList::assignSales(lodging, 0);
        EXPECT_TRUE(sales(c.group, 2).isEmpty());
        EXPECT_EQ(Seikyu::Uriage_Lines_Get(c.group, 0).amount, 44000);
    }

    // Payments: an advance counts apart from the rest.
    SplitList::assignPayment(u"000100"_s, 2, 1);
    SplitList::assignPayment(u"000100"_s, 1, 1);
    const auto paid = Seikyu::Nyukin_Lines_Get(u"000100"_s, 1);
    EXPECT_EQ(payments(1), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(paid.amount, 35000);
    EXPECT_EQ(paid.nyukin, 30000);
    EXPECT_EQ(paid.maeuke, 5000);
    SplitList::assignPayment(u"000100"_s, 2, 0);
    EXPECT_EQ(payments(1), QStringList{u"1"_s});
    EXPECT_EQ(payments(0), QStringList{u"2"_s});
}

// Removing a split takes its lines off and moves the lines of the splits after it down with
// their split; the last split left, or one that is not there, is never removed.
TEST_F(SplitListTest, RemoveRenumbersTheLinesOfLaterSplits)
{
    SplitList list;
    addSplits(list, 3);
    SplitList::assignSales(row(0, u"2"_s, u"2026/05/02"_s), 1);
    SplitList::assignSales(row(0, u"1"_s, u"2026/05/01"_s), 2);
    SplitList::assignSales(row(0, u"1"_s, u"2026/05/02"_s), 3);
    SplitList::assignPayment(u"000100"_s, 2, 2);
    SplitList::assignPayment(u"000100"_s, 1, 3);

    for (int k : {0, 4})
        EXPECT_FALSE(list.remove(k)) << k;
    ASSERT_TRUE(list.remove(2));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.rows()[0].氏名, u"客1"_s);
    EXPECT_EQ(list.rows()[1].氏名, u"客3"_s);
    EXPECT_EQ(sales(0, 0), QStringList{u"1@2026/05/01"_s});
    EXPECT_EQ(sales(0, 1), QStringList{u"2@2026/05/02"_s});
    EXPECT_EQ(sales(0, 2), QStringList{u"1@2026/05/02"_s});
    EXPECT_TRUE(sales(0, 3).isEmpty());
    EXPECT_EQ(payments(0), QStringList{u"2"_s});
    EXPECT_EQ(payments(2), QStringList{u"1"_s});

    ASSERT_TRUE(list.remove(1));
    const QStringList billed = seikyu();
    EXPECT_FALSE(list.remove(1));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(seikyu(), billed);
}

// The amounts of every split but the one being edited are computed again from their lines, in
// either view; the totals add up past 32 bits.
TEST_F(SplitListTest, RefigureAndTotals)
{
    for (const int group : {0, 1}) {
        SCOPED_TRACE(group);
        SplitList list;
        addSplits(list, 2);
        for (const auto &l : Seikyu::Uriage_Lines_Get(group, 0).rows)
            SplitList::assignSales(qint32(l.shikibetu.toInt()), l.gyo == u"1" ? 1 : 2);
        SplitList::assignPayment(u"000100"_s, 1, 2);
        list.put(2, list.rows()[1], 7, 7); // as the window last showed it

        list.refigure(group, u"000100"_s, 2);
        EXPECT_EQ(list.rows()[0].請求額, u"33000"_s);
        EXPECT_EQ(list.rows()[0].入金額, u"0"_s);
        EXPECT_EQ(list.rows()[1].請求額, u"7"_s);
        list.refigure(group, u"000100"_s, 0);
        EXPECT_EQ(list.rows()[1].請求額, u"11000"_s);
        EXPECT_EQ(list.rows()[1].入金額, u"30000"_s);
        EXPECT_EQ(list.totals().seikyu, 44000);
        EXPECT_EQ(list.totals().nyukin, 30000);

        for (const auto &l : Seikyu::Uriage_Lines_Get(group, 1).rows)
            SplitList::assignSales(qint32(l.shikibetu.toInt()), 0);
        for (const auto &l : Seikyu::Uriage_Lines_Get(group, 2).rows)
            SplitList::assignSales(qint32(l.shikibetu.toInt()), 0);
        SplitList::assignPayment(u"000100"_s, 1, 0);
    }

    SplitList list;
    addSplits(list, 2);
    list.put(1, list.rows()[0], 3000000000LL, 0);
    list.put(2, list.rows()[1], 3000000000LL, -2500000000LL);
    EXPECT_EQ(list.totals().seikyu, 6000000000LL);
    EXPECT_EQ(list.totals().nyukin, -2500000000LL);
}

// A new split is addressed by name with nothing billed; putting the edited fields keeps the
// split's invoice kind, and its addressee while no addressee is chosen; registering takes the
// texts trimmed.
TEST_F(SplitListTest, NewSplitAndPut)
{
    SplitList list;
    list.add(u"山田太郎"_s, u"山海商事"_s, u"萩の間"_s, 3, 5);
    const Seikyu::Split &s = list.rows()[0];
    EXPECT_EQ((QStringList{s.氏名,
                           s.会社,
                           s.部屋表記,
                           s.部屋名,
                           s.個人,
                           s.団体,
                           s.宛名出力,
                           s.請求額,
                           s.入金額,
                           s.請求書区分,
                           s.泊数印字しない}),
              (QStringList{u"山田太郎"_s,
                           u"山海商事"_s,
                           u"萩の間"_s,
                           u"萩の間"_s,
                           u"3"_s,
                           u"5"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s,
                           u"0"_s}));

    Seikyu::Split edited;
    edited.氏名 = u" 山田花子 "_s;
    edited.請求書区分 = u"4"_s;
    list.put(1, edited, 100, 50);
    EXPECT_EQ(list.rows()[0].宛名出力, u"0"_s);
    EXPECT_EQ(list.rows()[0].請求書区分, u"0"_s);
    EXPECT_EQ(list.rows()[0].請求額, u"100"_s);
    EXPECT_EQ(list.rows()[0].会社, u""_s);
    EXPECT_EQ(list.splits()[0].氏名, u"山田花子"_s);
    edited.宛名出力 = u"2"_s;
    list.put(1, edited, 100, 50);
    list.putPrintOptions(1, true, false);
    EXPECT_EQ(list.rows()[0].宛名出力, u"2"_s);
    EXPECT_EQ(list.rows()[0].泊数印字しない, u"1"_s);
    EXPECT_EQ(list.rows()[0].英字で印字, u"0"_s);
}

} // namespace
