// The sales-line dialog: lines written through it, the input rules of its boxes and the package
// distribution.

#include "ColumnFit.h"
#include "ScriptedUi.h"
#include "UserInput.h"
#include "app/Kingaku.h"
#include "data/SalesFixture.h"
#include "data/Uriage.h"
#include "platform/ui/Grid.h"
#include "sales/F_Yoyaku_Uriage.h"
#include "sales/F_Yoyaku_Uriage_Tanka.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

struct FYoyakuUriageTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        auto &g = app::G;
        g.Uriage_Mode = 0;
        g.Uriage_Gyo = 1;
        g.Yobidasi_Moto = u"0"_s;
        g.Yoyaku_CinLbl = u"26/12/30"_s;
        g.Yoyaku_HakuLbl = u"3"_s;
    }

    // Types the item code and leaves the box, as the user does first.
    static void item(F_Yoyaku_Uriage &w, const QString &code)
    {
        w.Code->setText(code);
        ASSERT_TRUE(w.Code_LostFocus());
    }

    // Types `text` into `box`, which has the focus, and leaves it by Enter, as the clerk does.
    static void enter(QLineEdit *box, const QString &text)
    {
        EXPECT_EQ(QApplication::focusWidget(), box) << "the cursor is elsewhere";
        input::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        input::settle();
    }

    // Answers each base-price question with the next price.
    void answerPrices(std::vector<QString> prices)
    {
        ui.onModal = [prices = std::move(prices), i = std::size_t(0)](QDialog &d) mutable {
            auto &t = dynamic_cast<F_Yoyaku_Uriage_Tanka &>(d);
            // The parts list behind the question is painted, not frozen mid-fill.
            if (auto *owner = dynamic_cast<F_Yoyaku_Uriage *>(t.parentWidget())) {
                EXPECT_TRUE(owner->Spread1->table()->updatesEnabled());
            }
            t.UTanka->setText(i < prices.size() ? prices[i++] : QString());
            t.Command2_Click();
            return int(t.result());
        };
    }

    void setOf(const QString &values)
    {
        exec(u"DELETE FROM \"M_分散セット\"; "_s +
             (values.isEmpty() ? QString()
                               : u"INSERT INTO \"M_分散セット\" (\"売上CODE1\", \"行番号\", "
                                 "\"売上CODE2\", \"単価\") VALUES "_s +
                                     values + u";"_s));
    }
};

TEST_F(FYoyakuUriageTest, OneLineOfEachKindThroughTheDialog)
{
    const struct
    {
        const char *name;
        QString code;
        QString quantity;
        QStringList syukei;
        QStringList seikyu;
    } cases[] = {
        {"Plain",
         u"21"_s,
         u"3"_s,
         {u"1|2026/12/30|0|0|21|700|2100|1"_s, u"1|2026/12/30|1|0|21|700|2100|1"_s},
         {u"1|2026/12/30|0|21|1|0"_s, u"1|2026/12/30|1|21|1|0"_s}},
        {"LodgingOverThreeNightsAcrossTheYearEnd",
         u"1"_s,
         u"2"_s,
         lodgingAcrossTheYearEndSyukei(),
         lodgingAcrossTheYearEndSeikyu()},
        {"PackageWithASetOfThree",
         u"101"_s,
         u"1"_s,
         {u"1|2026/12/30|0|0|101|10000|10000|1"_s,
          u"1|2026/12/30|1|1|11|9500|9500|1"_s,
          u"1|2026/12/30|1|2|12|300|300|1"_s,
          u"1|2026/12/30|1|3|21|200|200|1"_s},
         {u"1|2026/12/30|0|101|1|0"_s, u"1|2026/12/30|1|101|1|0"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.Y1->text() + w.M1->text() + w.D1->text(), u"261230"_s);
        item(w, c.code);
        w.USuryo->setText(c.quantity);
        ASSERT_TRUE(w.USuryo_LostFocus());
        w.Command2_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(syukei(), c.syukei);
        EXPECT_EQ(seikyu(), c.seikyu);
    }
    EXPECT_EQ(app::G.Kamoku_Name, u"会席パック"_s);
    EXPECT_EQ(ui.beeps, 0);
}

// A lodging item shows its nights box after "から": no caption of the row lies over it, and no
// text of the row is cut.
TEST_F(FYoyakuUriageTest, TheNightsBoxIsNotHiddenByTheRoomNotation)
{
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    item(w, u"1"_s);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.Inp_Haku->isVisible());
    const QRect nights = w.Inp_Haku->geometry().united(w.Label1[14]->geometry());
    EXPECT_FALSE(nights.intersects(w.Label1[27]->geometry()));
    EXPECT_FALSE(nights.intersects(w.sHeya->geometry()));
    // Every caption of the date row has the room its text needs.
    for (QLabel *x : {w.Label1[6], w.Label1[7], w.Label1[8], w.Label1[13], w.Label1[14]})
        EXPECT_GE(x->width(), x->minimumSizeHint().width()) << x->text().toStdString();
    w.hide();
}

TEST_F(FYoyakuUriageTest, AChangedItemIsStoredWithItsOwnAmounts)
{
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    item(w, u"11"_s); // 5500, service inside
    w.USuryo->setText(u"2"_s);
    ASSERT_TRUE(w.USuryo_LostFocus());
    w.UTanka->clear(); // an empty price takes the next item's
    item(w, u"21"_s);  // 700, no service charge
    w.Command2_Click();
    ASSERT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(
        rows(uR"(SELECT "売上CODE", "単価", "金額", "基本金額", "サービス料（内）", "消費税（内）"
                       FROM "W_売上データ（通常）")"_s),
        QStringList{u"21|700|700|637|0|63"_s});
    EXPECT_EQ(w.Uking2->text(), u"1400"_s);
}

TEST_F(FYoyakuUriageTest, InputRulesOfThePriceQuantityAndDateBoxes)
{
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    item(w, u"21"_s);

    const struct
    {
        QString typed;
        bool accepted;
        QString shown;
    } prices[] = {{u"1,000"_s, true, u"1000"_s},
                  {u"１０００"_s, true, u"1000"_s},
                  {u"１，２３４"_s, true, u"1234"_s},
                  {u"-500"_s, false, u"-500"_s},
                  {u"12.5"_s, false, u"12.5"_s},
                  {u"1,00"_s, false, u"1,00"_s},
                  {u""_s, true, u""_s}};

    for (const auto &p : prices) {
        SCOPED_TRACE(p.typed.toStdString());
        w.UTanka->setText(p.typed);
        EXPECT_EQ(w.UTanka_LostFocus(), p.accepted);
        EXPECT_EQ(w.UTanka->text(), p.shown);
    }

    const struct
    {
        QString typed;
        bool accepted;
        QString shown;
    } quantities[] = {{u""_s, true, u"1"_s},
                      {u"2.5"_s, false, u"2.5"_s},
                      {u"-1"_s, false, u"-1"_s},
                      {u"３"_s, true, u"3"_s}};

    for (const auto &q : quantities) {
        SCOPED_TRACE(q.typed.toStdString());
        w.USuryo->setText(q.typed);
        EXPECT_EQ(w.USuryo_LostFocus(), q.accepted);
        EXPECT_EQ(w.USuryo->text(), q.shown);
    }

    const struct
    {
        QString y, m, d;
        bool accepted;
    } dates[] = {{u"26"_s, u"02"_s, u"29"_s, false},
                 {u"28"_s, u"2"_s, u"29"_s, true},
                 {u"00"_s, u"01"_s, u"01"_s, true},
                 {u"26"_s, u"13"_s, u"01"_s, false},
                 {u"26"_s, u"04"_s, u"31"_s, false},
                 {u"26"_s, u"00"_s, u"10"_s, false}};

    for (const auto &d : dates) {
        SCOPED_TRACE(QString(d.y + u'/' + d.m + u'/' + d.d).toStdString());
        w.Y1->setText(d.y);
        w.M1->setText(d.m);
        w.D1->setText(d.d);
        const bool ok = w.Date_LostFocus(w.Y1) && w.Date_LostFocus(w.M1) && w.Date_LostFocus(w.D1);
        EXPECT_EQ(ok, d.accepted);
    }
    // Registering checks the date again: 31 April is refused with the focus in the day box.
    w.UTanka->setText(u"700"_s);
    w.Y1->setText(u"26"_s);
    w.M1->setText(u"04"_s);
    w.D1->setText(u"31"_s);
    const int beeps = ui.beeps;
    w.Command2_Click();
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 0);
}

TEST_F(FYoyakuUriageTest, ALineTotalPast32BitsIsToldOnLeavingTheQuantity)
{
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    item(w, u"21"_s);
    w.UTanka->setText(u"2000000000"_s);
    w.USuryo->setText(u"2"_s);
    EXPECT_TRUE(w.USuryo_LostFocus()); // the quantity stands; the price is to put right
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, u"金額が大きすぎます。"_s + Kingaku::billingLimitText());
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(w.Uking2->text(), QString());
}

TEST_F(FYoyakuUriageTest, RefusedRegistrationsWriteNothing)
{
    const struct
    {
        const char *name;
        QString code;
        QString price;
        QString nights;
        QString said;
        int beeps; // the item check beeps as it refuses
    } cases[] = {
        {"LodgingWithoutNights",
         u"1"_s,
         u"16500"_s,
         u"0"_s,
         u"泊数は1以上の整数で入力して下さい。"_s,
         0},
        {"UnknownItem", u"999"_s, u"100"_s, u"1"_s, u"売上科目コードを確認して下さい。"_s, 1},
        {"LineTotalPast32Bits",
         u"1"_s,
         u"2000000000"_s,
         u"3"_s,
         u"金額が大きすぎます。"_s + Kingaku::billingLimitText(),
         0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        item(w, c.code);
        w.UTanka->setText(c.price);
        w.Inp_Haku->setText(c.nights);
        const int beeps = ui.beeps;
        const auto shown = ui.shown.size();
        w.Command2_Click();
        EXPECT_EQ(ui.beeps, beeps + c.beeps);
        ASSERT_EQ(ui.shown.size(), shown + 1);
        EXPECT_EQ(ui.shown.back().message.text, c.said);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 0);
    }
}

// The invoice bills a line with its service charge and tax on top: a line whose billed amount
// passes what an invoice can bill is refused where it is entered, in words, and nothing is
// stored, even when the amount before the charge would fit.
TEST_F(FYoyakuUriageTest, ALineTheInvoiceCannotBillIsRefusedAtEntry)
{
    // Dinner and lodging with the service charge on top.
    exec(u"UPDATE \"M_売上科目\" SET \"サービス区分\" = 2 WHERE \"売上CODE\" IN (1, 11)"_s);

    const struct
    {
        const char *name;
        QString code;
        QString price;
        QString quantity;
        QString nights;
        bool refused;
    } cases[] = {
        {"ChargeOnTopPastTheLimit", u"11"_s, u"1000000000"_s, u"2"_s, u""_s, true},
        {"LodgingTwoNights", u"1"_s, u"1000000000"_s, u"1"_s, u"2"_s, true},
        {"WithinTheLimit", u"11"_s, u"100000000"_s, u"2"_s, u""_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        ui.shown.clear();
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        item(w, c.code);
        input::typeInto(w.UTanka, c.price);
        if (!c.quantity.isEmpty())
            input::typeInto(w.USuryo, c.quantity);
        if (!c.nights.isEmpty())
            input::typeInto(w.Inp_Haku, c.nights);
        input::command(w.Command2, true);
        if (c.refused) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_TRUE(ui.shown[0].message.text.startsWith(u"金額が大きすぎます。"_s));
            EXPECT_TRUE(ui.shown[0].message.text.contains(u"2,147,483,647円"_s));
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_TRUE(w.isVisible());
            for (const char16_t *table :
                 {u"W_売上データ（通常）", u"W_売上データ（集計）", u"W_売上データ（請求）"})
                EXPECT_EQ(count(u"SELECT count(*) FROM \""_s + QString::fromUtf16(table) + u"\""_s),
                          0);
        } else {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
            EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 1);
        }
        w.close();
    }
}

// A line past what an invoice can bill, typed as the clerk types it (every box left by Enter)
// and then registered by a click or Alt+Y: the limit is said once, when the line first passes
// it, the cursor waits in the price box and nothing is stored. 715,827,882 × 3 is the highest
// price of three that fits.
TEST_F(FYoyakuUriageTest, ALinePastTheLimitTypedAndRegisteredIsToldOnce)
{
    const struct
    {
        const char *name;
        QString code;
        QString price;
        QString quantity;
        QString stayNights; // the opener's nights: the nights box's default
        QString nights;     // typed after the date boxes, when not empty
        bool byAccessKey;
        bool refused;
    } cases[] = {
        {"BeerByClick", u"21"_s, u"1000000000"_s, u"3"_s, u"3"_s, {}, false, true},
        {"BeerByAccessKey", u"21"_s, u"1000000000"_s, u"3"_s, u"3"_s, {}, true, true},
        {"LodgingForTheStaysThreeNights", u"1"_s, u"1000000000"_s, u"1"_s, u"3"_s, {}, false, true},
        {"LodgingNightsTypedLast", u"1"_s, u"1000000000"_s, u"1"_s, u"1"_s, u"3"_s, true, true},
        {"HighestPriceThatFits", u"21"_s, u"715827882"_s, u"3"_s, u"3"_s, {}, false, false},
        {"OneYenMore", u"21"_s, u"715827883"_s, u"3"_s, u"3"_s, {}, true, true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        ui.clearRecord();
        app::G.Dlg_Kekka = 0;
        app::G.Yoyaku_HakuLbl = c.stayNights;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        enter(w.Code, c.code);
        enter(w.UTanka, c.price);
        enter(w.USuryo, c.quantity);
        if (!c.nights.isEmpty()) {
            for (QLineEdit *date : {w.Y1, w.M1, w.D1}) {
                EXPECT_EQ(QApplication::focusWidget(), date);
                QTest::keyClick(date, Qt::Key_Return);
                input::settle();
            }
            enter(w.Inp_Haku, c.nights);
        }
        // Said when the line passes the limit, before any button.
        EXPECT_EQ(ui.shown.size(), c.refused ? 1u : 0u);
        input::command(w.Command2, c.byAccessKey);
        if (c.refused) {
            // Registering again says it no second time.
            input::command(w.Command2, !c.byAccessKey);
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text,
                      u"金額が大きすぎます。"_s + Kingaku::billingLimitText());
            EXPECT_TRUE(ui.shown[0].message.text.contains(u"2,147,483,647円"_s));
            EXPECT_EQ(QApplication::focusWidget(), w.UTanka);
            EXPECT_EQ(w.statusPanel()->text(), u"単価を入力して下さい"_s);
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_TRUE(w.isVisible());
            for (const char16_t *table :
                 {u"W_売上データ（通常）", u"W_売上データ（集計）", u"W_売上データ（請求）"})
                EXPECT_EQ(count(u"SELECT count(*) FROM \""_s + QString::fromUtf16(table) + u"\""_s),
                          0);
        } else {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
            EXPECT_EQ(tujo(), QStringList{u"1|21|3|715827882|1"_s});
        }
        w.close();
    }
}

// A number box that refuses what was typed says what it takes when it is left (typing alone
// says nothing), and again at each refusal after: the cursor stays in the box and nothing is
// stored.
TEST_F(FYoyakuUriageTest, ANumberBoxThatRefusesSaysWhatItTakes)
{
    const struct
    {
        const char *name;
        QString code;
        QLineEdit *F_Yoyaku_Uriage::*box;
        QString typed;
        QString said;
    } cases[] = {
        {"LettersInThePrice",
         u"21"_s,
         &F_Yoyaku_Uriage::UTanka,
         u"abc"_s,
         u"単価は0以上の整数で入力して下さい。"_s},
        {"NegativePrice",
         u"21"_s,
         &F_Yoyaku_Uriage::UTanka,
         u"-500"_s,
         u"単価は0以上の整数で入力して下さい。"_s},
        {"PricePast32Bits",
         u"21"_s,
         &F_Yoyaku_Uriage::UTanka,
         u"3000000000"_s,
         u"単価が大きすぎます。"_s},
        {"NegativeQuantity",
         u"21"_s,
         &F_Yoyaku_Uriage::USuryo,
         u"-1"_s,
         u"数量は0以上の整数で入力して下さい。"_s},
        {"HalfAPerson",
         u"1"_s,
         &F_Yoyaku_Uriage::USuryo,
         u"2.5"_s,
         u"人数は0以上の整数で入力して下さい。"_s},
        {"LettersForNights",
         u"1"_s,
         &F_Yoyaku_Uriage::Inp_Haku,
         u"x"_s,
         u"泊数は0以上の整数で入力して下さい。"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        ui.clearRecord();
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        enter(w.Code, c.code);
        QLineEdit *box = w.*c.box;
        input::typeInto(box, c.typed);
        EXPECT_TRUE(ui.shown.empty());
        QTest::keyClick(box, Qt::Key_Return);
        input::settle();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].message.text, c.said);
        EXPECT_EQ(QApplication::focusWidget(), box);
        input::command(w.Command2, false);
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].message.text, c.said);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 0);
        EXPECT_EQ(ui.beeps, 0);
        w.close();
    }
}

// The code and date boxes, and the checks of 登録, say what they take when they refuse, once
// per refusal: the cursor goes where the value is to be put right and nothing is stored. A date
// box and the item check beep as they refuse. Each box is typed into and left by Enter; the last
// one typed is left by 登録 when the case gives it (by a click or Alt+Y).
TEST_F(FYoyakuUriageTest, ARefusedEntrySaysWhatItTakes)
{
    using Box = QLineEdit *F_Yoyaku_Uriage::*;
    using Then = input::Ending;

    const struct
    {
        const char *name;
        QString set; // the package's set, when the case needs one
        std::vector<std::pair<Box, QString>> typed;
        Then then;
        QString said;
        int beeps;
        Box cursor;
    } cases[] = {
        {"LettersInTheCode",
         {},
         {{&F_Yoyaku_Uriage::Code, u"2x"_s}},
         Then::Enter,
         u"コードは数字で入力して下さい。"_s,
         0,
         &F_Yoyaku_Uriage::Code},
        {"UnknownCode",
         {},
         {{&F_Yoyaku_Uriage::Code, u"999"_s}, {&F_Yoyaku_Uriage::UTanka, u"100"_s}},
         Then::Click,
         u"売上科目コードを確認して下さい。"_s,
         1,
         &F_Yoyaku_Uriage::Code},
        {"NoBaseAmount",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s}, {&F_Yoyaku_Uriage::UTanka, u"0"_s}},
         Then::AccessKey,
         u"基本金額が0円の明細は登録できません。"_s,
         1,
         &F_Yoyaku_Uriage::Code},
        {"LodgingWithoutNights",
         {},
         {{&F_Yoyaku_Uriage::Code, u"1"_s}, {&F_Yoyaku_Uriage::Inp_Haku, u"0"_s}},
         Then::Click,
         u"泊数は1以上の整数で入力して下さい。"_s,
         0,
         &F_Yoyaku_Uriage::Inp_Haku},
        {"LettersInTheYear",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s}, {&F_Yoyaku_Uriage::Y1, u"x"_s}},
         Then::Enter,
         u"売上日の年は西暦の下2桁で入力して下さい。"_s,
         1,
         &F_Yoyaku_Uriage::Y1},
        {"MonthThirteen",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s}, {&F_Yoyaku_Uriage::M1, u"13"_s}},
         Then::Enter,
         u"売上日の月は1～12で入力して下さい。"_s,
         1,
         &F_Yoyaku_Uriage::M1},
        {"DayThirtyTwo",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s}, {&F_Yoyaku_Uriage::D1, u"32"_s}},
         Then::AccessKey,
         u"売上日の日は1～31で入力して下さい。"_s,
         1,
         &F_Yoyaku_Uriage::D1},
        {"ThirtyFirstOfApril",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s},
          {&F_Yoyaku_Uriage::M1, u"4"_s},
          {&F_Yoyaku_Uriage::D1, u"31"_s}},
         Then::Enter,
         u"売上日の日は1～30で入力して下さい（2026年4月）。"_s,
         1,
         &F_Yoyaku_Uriage::D1},
        // The month is changed after the day and left by 登録: the registration's date check.
        {"ThirtyFirstOfAprilAtRegistration",
         {},
         {{&F_Yoyaku_Uriage::Code, u"21"_s},
          {&F_Yoyaku_Uriage::D1, u"31"_s},
          {&F_Yoyaku_Uriage::M1, u"4"_s}},
         Then::Click,
         u"売上日の日は1～30で入力して下さい（2026年4月）。"_s,
         1,
         &F_Yoyaku_Uriage::D1},
        {"PackageBelowItsParts",
         u"(101, 1, 11, 0), (101, 2, 12, 800), (101, 3, 21, 500)"_s,
         {{&F_Yoyaku_Uriage::Code, u"101"_s}, {&F_Yoyaku_Uriage::UTanka, u"1000"_s}},
         Then::AccessKey,
         u"単価はセットの2行目以降の単価の合計（1,300円）以上で入力して下さい。"_s,
         0,
         &F_Yoyaku_Uriage::UTanka},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        if (!c.set.isEmpty())
            setOf(c.set);
        ui.clearRecord();
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        std::vector<std::pair<QLineEdit *, QString>> typed;
        for (const auto &[box, text] : c.typed)
            typed.emplace_back(w.*box, text);
        // Typing alone says nothing.
        input::typeAndEnd(typed, c.then, w.Command2, [&] { EXPECT_TRUE(ui.shown.empty()); });
        EXPECT_EQ(ui.texts(), QStringList{c.said});
        EXPECT_EQ(ui.beeps, c.beeps);
        EXPECT_EQ(QApplication::focusWidget(), w.*c.cursor);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 0);
        w.close();
    }
}

// The base price asked for a part of a package says what it takes too.
TEST_F(FYoyakuUriageTest, TheBasePriceQuestionSaysWhatItTakes)
{
    app::G.Dlg_Kekka = 0;
    F_Yoyaku_Uriage_Tanka t;
    t.Form_Load();
    input::showActive(t);
    input::typeInto(t.UTanka, u"５百"_s);
    input::command(t.Command2, true);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, u"単価は0以上の整数で入力して下さい。"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t.UTanka);
    t.close();
}

TEST_F(FYoyakuUriageTest, PackageDistribution)
{
    const struct
    {
        const char *name;
        QString set;
        QString price;
        std::vector<QString> asked; // prices typed into the base-price dialog
        bool registered;
        QStringList tanka; // grid column 4 after the distribution
    } cases[] = {
        {"OneRowTakesTheWholePrice", u"(101, 1, 11, 0)"_s, u"1000"_s, {}, true, {u"1000"_s}},
        {"FirstRowTakesTheRemainder",
         u"(101, 1, 11, 0), (101, 2, 12, 300), (101, 3, 21, 200)"_s,
         u"1000"_s,
         {},
         true,
         {u"500"_s, u"300"_s, u"200"_s}},
        {"NothingLeftForTheFirstRow",
         u"(101, 1, 11, 0), (101, 2, 12, 600), (101, 3, 21, 400)"_s,
         u"1000"_s,
         {},
         true,
         {u"0"_s, u"600"_s, u"400"_s}},
        {"ANegativeRemainderIsRefused",
         u"(101, 1, 11, 0), (101, 2, 12, 800), (101, 3, 21, 500)"_s,
         u"1000"_s,
         {},
         false,
         {u"-300"_s, u"800"_s, u"500"_s}},
        {"PartsWithoutAPriceAreAskedForFromTheBottom",
         u"(101, 1, 11, 0), (101, 2, 12, 0), (101, 3, 21, 0)"_s,
         u"1000"_s,
         {u"300"_s, u"200"_s},
         true,
         {u"500"_s, u"200"_s, u"300"_s}},
        {"EmptySet", u""_s, u"1000"_s, {}, true, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        setOf(c.set);
        answerPrices(c.asked);
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        w.UTanka->setText(c.price);
        item(w, u"101"_s);
        EXPECT_EQ(w.sBunsan->text(), u"-1"_s);
        EXPECT_FALSE(w.sBunsan->isVisibleTo(&w)); // the flag is state, not a text on show
        w.USuryo->setText(u"2"_s);
        ASSERT_TRUE(w.USuryo_LostFocus());
        w.Command2_Click();
        QStringList tanka;
        for (int r = 1; r <= w.Spread1->maxRows(); ++r) {
            tanka << w.Spread1->text(4, r);
            // The shown amounts follow the quantity typed after the set was loaded.
            EXPECT_EQ(w.Spread1->text(7, r).toInt(), 2 * w.Spread1->text(14, r).toInt());
        }
        EXPECT_EQ(tanka, c.tanka);
        EXPECT_EQ(app::G.Dlg_Kekka, c.registered ? -1 : 0);
        if (!c.registered) {
            EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（集計）\""_s), 0);
            continue;
        }
        // The summary's group 1 holds the parts, or the line itself for an empty set.
        QStringList parts;
        for (const auto &r : rows(uR"(SELECT "売上CODE", "単価", "金額" FROM "W_売上データ（集計）"
                                      WHERE "集計グループ" = 1 ORDER BY "通番")"_s))
            parts << r;
        if (c.tanka.isEmpty()) {
            EXPECT_EQ(parts, QStringList{u"101|1000|2000"_s});
        } else {
            ASSERT_EQ(parts.size(), c.tanka.size());
            EXPECT_TRUE(parts.first().startsWith(u"11|"_s + c.tanka.first() + u'|'));
        }
    }
}

// At each face the program is drawn with, the distribution's prices and amounts show whole up
// to what an invoice can bill, below zero as well (a part's price may be negative).
TEST_F(FYoyakuUriageTest, DistributionAmountsShowWholeAtTheShippedFaces)
{
    const QString widest = Kingaku::widestAmount(u"0");
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        for (const int c : {4, 7, 8, 9, 10, 11}) // 単価, 基本, サ(内, 税(内, サ(外, 税(外
            EXPECT_TRUE(columns::showsWhole(*w.Spread1, c, widest));
    }
}

TEST_F(FYoyakuUriageTest, ChangeModeRestoresThePricesOfAnItemListedTwice)
{
    setOf(u"(101, 1, 11, 0), (101, 2, 12, 0), (101, 3, 12, 0)"_s);
    answerPrices({u"300"_s, u"200"_s}); // row 3 is asked first
    {
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        w.UTanka->setText(u"1000"_s);
        item(w, u"101"_s);
        w.Command2_Click(); // the quantity box never entered counts 1
        ASSERT_EQ(tujo(), QStringList{u"1|101|1|1000|1"_s});
    }
    app::G.Uriage_Mode = 1;
    ui.onModal = nullptr;
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Code->text(), u"101"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 0); // the set comes with the item lookup
    ASSERT_TRUE(w.Code_LostFocus());
    ASSERT_EQ(w.Spread1->maxRows(), 3);
    EXPECT_EQ(w.Spread1->text(4, 2), u"200"_s);
    EXPECT_EQ(w.Spread1->text(4, 3), u"300"_s);
    EXPECT_EQ(w.Spread1->text(4, 1), u"500"_s);
}

TEST_F(FYoyakuUriageTest, DefaultDatesFollowTheOpener)
{
    auto &g = app::G;

    const struct
    {
        const char *name;
        QString moto;
        int nyuryoku;
        QString date; // yymmdd shown
        QString nights;
    } cases[] = {
        {"ReservationFirstNight", u"0"_s, 0, u"261230"_s, u"3"_s},
        {"SalesOnlyEntry", u"0"_s, 1, u"270105"_s, u"1"_s},
        {"InvoiceCheckOutDay", u"1"_s, 0, u"250312"_s, u"2"_s},
    };

    g.Yoyaku_U_Nen = u"27"_s;
    g.Yoyaku_U_Gat = u"1"_s;
    g.Yoyaku_U_Nit = u"5"_s;
    g.Seikyu_Dymd1 = u"2025/03/10"_s;
    g.Seikyu_HakuLbl = u"2"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.Yobidasi_Moto = c.moto;
        g.Nyuryoku_Mode = c.nyuryoku;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.Y1->text() + w.M1->text() + w.D1->text(), c.date);
        EXPECT_EQ(w.Inp_Haku->text(), c.nights);
    }
    // Without a stay: today.
    g.Yobidasi_Moto = u"0"_s;
    g.Nyuryoku_Mode = 0;
    g.Yoyaku_CinLbl.clear();
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Y1->text() + w.M1->text() + w.D1->text(), u"261212"_s);
}

TEST_F(FYoyakuUriageTest, ChangeModeOnAMissingLineSaysSoAndWritesNothing)
{
    app::G.Uriage_Mode = 1;
    app::G.Uriage_Gyo = 5;
    EXPECT_FALSE(F_Yoyaku_Uriage::run(nullptr));
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
}

// Register, by its access key or a click, acts after the look-up of the code box: the line
// stored names the item typed last, and a code that is no number stores nothing.
TEST_F(FYoyakuUriageTest, RegisterActsAfterTheItemLookUp)
{
    const struct
    {
        const char *name;
        bool accessKey;
        QString typed;
        QStringList stored; // the line after the change
    } cases[] = {
        {"AccessKey", true, u"21"_s, {u"1|21|2|5500|1"_s}},
        {"Click", false, u"21"_s, {u"1|21|2|5500|1"_s}},
        {"AccessKeyRefused", true, u"2x"_s, {u"1|11|2|5500|1"_s}},
        {"ClickRefused", false, u"2x"_s, {u"1|11|2|5500|1"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        app::G.Uriage_Mode = 0;
        {
            F_Yoyaku_Uriage w;
            ASSERT_TRUE(w.Form_Load());
            item(w, u"11"_s);
            w.USuryo->setText(u"2"_s);
            ASSERT_TRUE(w.USuryo_LostFocus());
            w.Command2_Click();
            ASSERT_EQ(tujo(), QStringList{u"1|11|2|5500|1"_s});
        }
        app::G.Uriage_Mode = 1;
        app::G.Dlg_Kekka = 0;
        ui.clearRecord();
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        ASSERT_EQ(QApplication::focusWidget(), w.Code);
        input::typeInto(w.Code, c.typed);
        input::command(w.Command2, c.accessKey);
        EXPECT_EQ(tujo(), c.stored);
        const bool refused = c.typed == u"2x"_s;
        EXPECT_EQ(app::G.Dlg_Kekka, refused ? 0 : -1);
        EXPECT_EQ(w.isVisible(), refused);
        if (refused) {
            EXPECT_EQ(ui.texts(), QStringList{u"コードは数字で入力して下さい。"_s});
            EXPECT_EQ(ui.beeps, 0);
            EXPECT_EQ(QApplication::focusWidget(), w.Code);
        } else {
            EXPECT_EQ(app::G.Kamoku_Name, u"ビール"_s);
        }
    }
}

// A package line opened for change and registered at once keeps its parts: the focus starts in
// the code box, whose look-up loads the set before the register button acts.
TEST_F(FYoyakuUriageTest, APackageLineRegisteredAtOnceKeepsItsParts)
{
    setOf(u"(101, 1, 11, 0), (101, 2, 12, 300), (101, 3, 21, 200)"_s);
    for (const bool accessKey : {true, false}) {
        SCOPED_TRACE(accessKey ? "AccessKey" : "Click");
        clearWork();
        app::G.Uriage_Mode = 0;
        {
            F_Yoyaku_Uriage w;
            ASSERT_TRUE(w.Form_Load());
            w.UTanka->setText(u"1000"_s);
            item(w, u"101"_s);
            w.Command2_Click();
        }
        const QStringList parts = rows(uR"(SELECT "売上CODE", "単価" FROM "W_売上データ（集計）"
                                           WHERE "集計グループ" = 1 ORDER BY "通番")"_s);
        ASSERT_EQ(parts, (QStringList{u"11|500"_s, u"12|300"_s, u"21|200"_s}));

        app::G.Uriage_Mode = 1;
        app::G.Dlg_Kekka = 0;
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        input::command(w.Command2, accessKey);
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(rows(uR"(SELECT "売上CODE", "単価" FROM "W_売上データ（集計）"
                           WHERE "集計グループ" = 1 ORDER BY "通番")"_s),
                  parts);
    }
}

// 閉じる closes the dialog over a value a box refuses, by a click or by Alt+N, as Esc does: the
// box's message is not said again, nothing of the refused line is stored and the opener hears
// that no line was written.
TEST_F(FYoyakuUriageTest, CloseClosesOverARefusedValue)
{
    using Box = QLineEdit *F_Yoyaku_Uriage::*;

    const struct
    {
        const char *name;
        std::vector<std::pair<Box, QString>> typed; // after the item; the last is refused
        QString said;
    } kinds[] = {
        {"LettersInThePrice",
         {{&F_Yoyaku_Uriage::UTanka, u"abc"_s}},
         u"単価は0以上の整数で入力して下さい。"_s},
        {"LettersInTheQuantity",
         {{&F_Yoyaku_Uriage::UTanka, u"700"_s}, {&F_Yoyaku_Uriage::USuryo, u"x"_s}},
         u"数量は0以上の整数で入力して下さい。"_s},
        {"LinePastTheLimit",
         {{&F_Yoyaku_Uriage::UTanka, u"1000000000"_s}, {&F_Yoyaku_Uriage::USuryo, u"3"_s}},
         u"金額が大きすぎます。"_s + Kingaku::billingLimitText()},
        {"PricePastTheLimitWithTheQuantity",
         {{&F_Yoyaku_Uriage::UTanka, u"1"_s},
          {&F_Yoyaku_Uriage::USuryo, u"3"_s},
          {&F_Yoyaku_Uriage::UTanka, u"1000000000"_s}},
         u"金額が大きすぎます。"_s + Kingaku::billingLimitText()},
    };

    for (const auto &k : kinds) {
        for (const bool byAccessKey : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (byAccessKey ? " by Alt+N" : " by a click"));
            clearWork();
            ui.clearRecord();
            app::G.Dlg_Kekka = 0;
            F_Yoyaku_Uriage w;
            ASSERT_TRUE(w.Form_Load());
            input::showActive(w);
            enter(w.Code, u"21"_s);
            for (const auto &[box, text] : k.typed) {
                input::typeInto(w.*box, text);
                QTest::keyClick(w.*box, Qt::Key_Return);
                input::settle();
            }
            ASSERT_EQ(ui.texts(), QStringList{k.said});
            ASSERT_TRUE(w.isVisible());
            input::command(w.Command1, byAccessKey);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), QDialog::Rejected);
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_EQ(ui.texts(), QStringList{k.said}); // said once, on Enter
            for (const char16_t *table :
                 {u"W_売上データ（通常）", u"W_売上データ（集計）", u"W_売上データ（請求）"})
                EXPECT_EQ(count(u"SELECT count(*) FROM \""_s + QString::fromUtf16(table) + u"\""_s),
                          0);
        }
    }
}

// Once a line past the limit has been said, any of its factors may be the one put right: a click
// into the quantity stays there without a beep, 登録 is refused while the line stays past the
// limit, and the line is stored once the quantity brings it within.
TEST_F(FYoyakuUriageTest, AfterTheLimitIsSaidAnyFactorMayPutTheLineRight)
{
    F_Yoyaku_Uriage w;
    ASSERT_TRUE(w.Form_Load());
    input::showActive(w);
    enter(w.Code, u"21"_s);
    enter(w.UTanka, u"1000000000"_s);
    enter(w.USuryo, u"3"_s);
    ASSERT_EQ(ui.texts(), QStringList{u"金額が大きすぎます。"_s + Kingaku::billingLimitText()});
    EXPECT_EQ(QApplication::focusWidget(), w.UTanka); // the price is offered first

    QTest::mouseClick(w.USuryo, Qt::LeftButton);
    input::settle();
    EXPECT_EQ(QApplication::focusWidget(), w.USuryo);
    EXPECT_EQ(ui.beeps, 0);

    input::command(w.Command2, true); // still past the limit
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), 0);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.beeps, 1);

    QTest::mouseClick(w.USuryo, Qt::LeftButton);
    input::settle();
    enter(w.USuryo, u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Y1);
    input::command(w.Command2, false);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(tujo(), QStringList{u"1|21|2|1000000000|1"_s});
    EXPECT_EQ(ui.shown.size(), 1u);
}

// The box the cursor is sent back to after a refusal looks and prompts as any box entered does,
// also when the message took the active window with it and the desktop gives the dialog back
// only after the cursor was sent (as a window manager does, a moment later).
TEST_F(FYoyakuUriageTest, TheBoxTheCursorGoesBackToLooksEntered)
{
    using Box = QLineEdit *F_Yoyaku_Uriage::*;

    const struct
    {
        const char *name;
        QString price;
        bool registers; // 登録 refuses; else leaving the price does
        QString said;
        Box cursor;
        QString prompt;
    } cases[] = {
        {"BaseAmountZero",
         u"0"_s,
         true,
         u"基本金額が0円の明細は登録できません。"_s,
         &F_Yoyaku_Uriage::Code,
         u"売上科目コードを入力して下さい"_s},
        {"LettersInThePrice",
         u"abc"_s,
         false,
         u"単価は0以上の整数で入力して下さい。"_s,
         &F_Yoyaku_Uriage::UTanka,
         u"単価を入力して下さい"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        enter(w.Code, u"21"_s);
        input::typeInto(w.UTanka, c.price);
        if (c.registers) {
            QTest::keyClick(w.UTanka, Qt::Key_Return);
            input::settle();
        }
        QWidget message;
        message.resize(200, 80);
        ui.onMessage = [&message](const ui::Message &) {
            message.show();
            QApplication::setActiveWindow(&message);
            input::settle();
        };
        if (c.registers)
            input::command(w.Command2, false);
        else
            QTest::keyClick(w.UTanka, Qt::Key_Return);
        input::settle();
        ui.onMessage = nullptr;
        EXPECT_EQ(ui.texts(), QStringList{c.said});
        message.hide();
        QApplication::setActiveWindow(&w);
        input::settle();
        QLineEdit *box = w.*c.cursor;
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
        EXPECT_EQ(w.statusPanel()->text(), c.prompt);
        w.close();
    }
}

// At each face the program is drawn with, the price box and the amount labels show any amount up
// to what an invoice can bill whole, below zero as well, as the dialog writes them (plain digits).
TEST_F(FYoyakuUriageTest, ThePriceAndAmountsShowWholeAtTheShippedFaces)
{
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Yoyaku_Uriage w;
        ASSERT_TRUE(w.Form_Load());
        item(w, u"101"_s); // a package: the distribution's totals show too
        input::showActive(w);
        ASSERT_TRUE(w.K_Gokei->isVisible());
        const std::pair<const char *, QWidget *> boxes[] = {{"単価", w.UTanka},
                                                            {"基本金額", w.Kihon},
                                                            {"サービス(内)", w.Services},
                                                            {"サービス(外)", w.Services2},
                                                            {"金額", w.Uking2},
                                                            {"消費税(内)", w.Zei},
                                                            {"サービス(税)", w.Services_z},
                                                            {"小計", w.Syokei},
                                                            {"合計", w.Gokei},
                                                            {"分散基本金額", w.K_Kihon},
                                                            {"分散合計", w.K_Gokei}};
        for (const auto &[name, box] : boxes) {
            SCOPED_TRACE(name);
            for (const QString &amount : columns::testAmounts(u"0")) {
                if (auto *edit = qobject_cast<QLineEdit *>(box))
                    edit->setText(amount);
                else
                    static_cast<QLabel *>(box)->setText(amount);
                EXPECT_TRUE(columns::showsWhole(*box, amount));
            }
        }
        w.close();
    }
}
