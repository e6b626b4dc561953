// The payment-line dialog from the reservation window and from the invoice window.

#include "ScriptedUi.h"
#include "UserInput.h"
#include "data/SalesFixture.h"
#include "sales/F_Yoyaku_Nyukin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

struct FYoyakuNyukinTest : SalesFixture
{
    ScriptedUi ui;

    QString shownDate(const F_Yoyaku_Nyukin &w)
    {
        return w.Y1->text() + u'/' + w.M1->text() + u'/' + w.D1->text();
    }
};

TEST_F(FYoyakuNyukinTest, DefaultDateIsTheLastNightOfTheOpenersStay)
{
    auto &g = app::G;

    const struct
    {
        const char *name;
        QString moto;
        QString cin;
        QString nights;
        QString shown;
    } cases[] = {
        {"ReservationTwoNights", u"0"_s, u"25/03/10"_s, u"2"_s, u"25/03/11"_s},
        {"ReservationNoNights", u"0"_s, u"25/03/10"_s, u"0"_s, u"25/03/09"_s},
        {"InvoiceOneNight", u"1"_s, u"2025/03/10"_s, u"1"_s, u"25/03/10"_s},
        {"NoStayIsToday", u"0"_s, u""_s, u""_s, u"26/12/12"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.Yobidasi_Moto = c.moto;
        g.Yoyaku_CinLbl = g.Seikyu_Dymd1 = c.cin;
        g.Yoyaku_HakuLbl = g.Seikyu_HakuLbl = c.nights;
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(shownDate(w), c.shown);
    }
}

TEST_F(FYoyakuNyukinTest, FromTheReservationWindowTheStoredLineIsWritten)
{
    auto &g = app::G;
    g.Yobidasi_Moto = u"0"_s;
    g.Nyukin_Gyo = 1;
    g.Yoyaku_CinLbl = u"26/12/01"_s;
    g.Yoyaku_HakuLbl = u"1"_s;
    F_Yoyaku_Nyukin w;
    ASSERT_TRUE(w.Form_Load());
    w.Code->setText(u"5"_s);
    ASSERT_TRUE(w.Code_LostFocus());
    EXPECT_EQ(w.Code->text(), u"05"_s);
    EXPECT_EQ(w.UTanka->text(), u"1000"_s);
    w.USuryo_GotFocus();
    EXPECT_EQ(w.USuryo->text(), u"1"_s);
    // A refund: the price may be negative, and the amount shown is what is stored.
    w.UTanka->setText(u"-1,500"_s);
    ASSERT_TRUE(w.UTanka_LostFocus());
    w.USuryo->setText(u"2"_s);
    ASSERT_TRUE(w.USuryo_LostFocus());
    EXPECT_EQ(w.Uking->text(), u"-3000"_s);
    w.USuryo->setText(u"2.5"_s);
    EXPECT_FALSE(w.USuryo_LostFocus());
    w.USuryo->setText(u"2"_s);
    w.Command2_Click();
    EXPECT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(g.Kamoku_Name, u"売掛金"_s);
    EXPECT_EQ(rows(uR"(SELECT "受付番号", "行番号", "入金CODE", "数量", "単価", "入金日", "枝番"
                       FROM "T_請求明細データ（入金）")"_s),
              QStringList{u"000100|1|5|2|-1500|2026/12/01|0"_s});
}

TEST_F(FYoyakuNyukinTest, FromTheInvoiceWindowTheWorkingCopyIsReadAndWritten)
{
    auto &g = app::G;
    g.Yobidasi_Moto = u"1"_s;
    g.Tuika_Edaban = 2;
    g.Nyukin_Gyo = 3;
    g.Seikyu_Dymd1 = u"2026/12/01"_s;
    g.Seikyu_HakuLbl = u"2"_s;
    {
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        w.Code->setText(u"1"_s);
        ASSERT_TRUE(w.Code_LostFocus());
        w.UTanka->setText(u"5000"_s);
        w.USuryo->setText(u"1"_s);
        w.Command2_Click();
        ASSERT_EQ(g.Dlg_Kekka, -1);
    }
    // The line exists only in the working copy; changing it reads it there and keeps its invoice.
    g.Nyukin_Mode = 1;
    g.Tuika_Edaban = 5;
    F_Yoyaku_Nyukin w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Code->text(), u"001"_s);
    EXPECT_EQ(w.Uname->text(), u"現金"_s);
    EXPECT_EQ(w.Uking->text(), u"5000"_s);
    EXPECT_EQ(shownDate(w), u"26/12/02"_s);
    w.UTanka->setText(u"4000"_s);
    w.Command2_Click();
    ASSERT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(rows(uR"(SELECT "行番号", "入金CODE", "単価", "入金日", "枝番"
                       FROM "W_請求明細データ（入金）")"_s),
              QStringList{u"3|1|4000|2026/12/02|2"_s});
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\""_s), 0);
}

TEST_F(FYoyakuNyukinTest, RegisterRefusesAMissingNameOrDate)
{
    app::G.Yoyaku_CinLbl = u"26/12/01"_s;
    F_Yoyaku_Nyukin w;
    ASSERT_TRUE(w.Form_Load());
    w.Code->setText(u"50"_s); // no such payment kind
    ASSERT_TRUE(w.Code_LostFocus());
    w.Command2_Click();
    EXPECT_EQ(ui.beeps, 1);
    w.Code->setText(u"1"_s);
    ASSERT_TRUE(w.Code_LostFocus());
    w.M1->setText(u"13"_s);
    w.Command2_Click();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\""_s), 0);
}

// Register, by its access key or a click, acts after the look-up of the code box: the payment
// stored carries the item and price looked up, and a code that is no number stores nothing.
TEST_F(FYoyakuNyukinTest, RegisterActsAfterTheItemLookUp)
{
    auto &g = app::G;
    g.Yobidasi_Moto = u"0"_s;
    g.Nyukin_Mode = 0;
    g.Nyukin_Gyo = 1;
    g.Yoyaku_CinLbl = u"26/12/01"_s;
    g.Yoyaku_HakuLbl = u"1"_s;
    const struct
    {
        const char *name;
        bool accessKey;
        QString typed;
        QStringList stored;
    } cases[] = {
        {"AccessKey", true, u"5"_s, {u"5|1000"_s}},
        {"Click", false, u"5"_s, {u"5|1000"_s}},
        {"AccessKeyRefused", true, u"5x"_s, {}},
        {"ClickRefused", false, u"5x"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(uR"(DELETE FROM "T_請求明細データ（入金）")"_s);
        g.Dlg_Kekka = 0;
        ui.clearRecord();
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        input::typeInto(w.Code, c.typed);
        input::command(w.Command2, c.accessKey);
        EXPECT_EQ(rows(uR"(SELECT "入金CODE", "単価" FROM "T_請求明細データ（入金）")"_s),
                  c.stored);
        EXPECT_EQ(g.Dlg_Kekka, c.stored.isEmpty() ? 0 : -1);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(ui.beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), w.Code);
        } else {
            EXPECT_EQ(g.Kamoku_Name, u"売掛金"_s);
        }
    }
}
