// The payment-line dialog from the reservation window and from the invoice window.

#include "ColumnFit.h"
#include "ScriptedUi.h"
#include "UserInput.h"
#include "data/SalesFixture.h"
#include "sales/F_Yoyaku_Nyukin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

struct FYoyakuNyukinTest : SalesFixture
{
    ScriptedUi ui;

    QString shownDate(const F_Yoyaku_Nyukin &w)
    {
        return w.Y1->text() + u'/' + w.M1->text() + u'/' + w.D1->text();
    }

    // Opened to add line 1 from the reservation window, over a stay of one night from 2026/12/01.
    static void fromReservation()
    {
        auto &g = app::G;
        g.Yobidasi_Moto = u"0"_s;
        g.Nyukin_Mode = 0;
        g.Nyukin_Gyo = 1;
        g.Yoyaku_CinLbl = u"26/12/01"_s;
        g.Yoyaku_HakuLbl = u"1"_s;
    }

    // A case begins: no payment line stored, Dlg_Kekka 0, nothing shown yet.
    void freshCase()
    {
        exec(uR"(DELETE FROM "T_請求明細データ（入金）")"_s);
        app::G.Dlg_Kekka = 0;
        ui.clearRecord();
    }

    // The dialog loaded and shown, the item `code` typed into the code box and left by Enter.
    static void openWithItem(F_Yoyaku_Nyukin &w, const QString &code)
    {
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        input::typeInto(w.Code, code);
        QTest::keyClick(w.Code, Qt::Key_Return);
        input::settle();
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
    fromReservation();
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
    EXPECT_EQ(ui.texts(), QStringList{u"入金科目コードを確認して下さい。"_s});
    w.Code->setText(u"1"_s);
    ASSERT_TRUE(w.Code_LostFocus());
    w.M1->setText(u"13"_s);
    w.Command2_Click();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ui.last().text, u"入金日の月は1～12で入力して下さい。"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\""_s), 0);
}

// Register, by its access key or a click, acts after the look-up of the code box: the payment
// stored carries the item and price looked up, and a code that is no number stores nothing.
TEST_F(FYoyakuNyukinTest, RegisterActsAfterTheItemLookUp)
{
    auto &g = app::G;
    fromReservation();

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
        freshCase();
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        input::typeInto(w.Code, c.typed);
        input::command(w.Command2, c.accessKey);
        EXPECT_EQ(rows(uR"(SELECT "入金CODE", "単価" FROM "T_請求明細データ（入金）")"_s),
                  c.stored);
        EXPECT_EQ(g.Dlg_Kekka, c.stored.isEmpty() ? 0 : -1);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(ui.texts(), QStringList{u"コードは数字で入力して下さい。"_s});
            EXPECT_EQ(ui.beeps, 0);
            EXPECT_EQ(QApplication::focusWidget(), w.Code);
        } else {
            EXPECT_EQ(g.Kamoku_Name, u"売掛金"_s);
        }
    }
}

// A number box of the payment dialog that refuses what was typed says what it takes when it is
// left by Enter (typing alone says nothing), and again when 登録 meets it; the cursor stays in
// the box. The quantity box, entered again, offers 1 for what is below 1, as it does on every
// entry. A refund's negative price is taken.
TEST_F(FYoyakuNyukinTest, ANumberBoxThatRefusesSaysWhatItTakes)
{
    auto &g = app::G;
    fromReservation();

    const struct
    {
        const char *name;
        QString price;
        QString quantity; // typed when the price is taken
        bool byAccessKey;
        QString said;       // "": nothing refused
        std::size_t told;   // messages once 登録 has been given
        QStringList stored; // 数量|単価
    } cases[] = {
        {"LettersInThePrice", u"abc"_s, {}, false, u"単価は整数で入力して下さい。"_s, 2, {}},
        {"NegativeQuantity",
         u"1000"_s,
         u"-1"_s,
         true,
         u"数量は0以上の整数で入力して下さい。"_s,
         1,
         {u"1|1000"_s}},
        {"Refund", u"-1000"_s, u"2"_s, true, {}, 0, {u"2|-1000"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshCase();
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        QLineEdit *last = nullptr;
        for (const auto &[box, text] : {std::pair{w.Code, u"1"_s},
                                        std::pair{w.UTanka, c.price},
                                        std::pair{w.USuryo, c.quantity}}) {
            if (box == w.USuryo && c.quantity.isEmpty())
                break;
            ASSERT_EQ(QApplication::focusWidget(), box);
            input::typeInto(box, text);
            EXPECT_TRUE(ui.shown.empty()); // typing alone says nothing
            QTest::keyClick(box, Qt::Key_Return);
            input::settle();
            last = box;
        }
        if (!c.said.isEmpty()) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text, c.said);
            EXPECT_EQ(QApplication::focusWidget(), last);
        }
        input::command(w.Command2, c.byAccessKey);
        ASSERT_EQ(ui.shown.size(), c.told);
        for (const auto &shown : ui.shown)
            EXPECT_EQ(shown.message.text, c.said);
        EXPECT_EQ(rows(uR"(SELECT "数量", "単価" FROM "T_請求明細データ（入金）")"_s), c.stored);
        EXPECT_EQ(g.Dlg_Kekka, c.stored.isEmpty() ? 0 : -1);
        EXPECT_EQ(ui.beeps, 0);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), last);
            w.close();
        }
    }
}

// A payment past what price × quantity may reach, typed as the clerk types it: the limit is
// said once, whichever way the box that passes it is left, and the cursor waits in the price box
// (the first to put right). After that either factor may be entered and left without a word or
// a beep; 登録 is refused with a beep and stores nothing while the payment stays past the limit,
// and stores it once, by a click or Alt+Y, when one factor has been put right.
TEST_F(FYoyakuNyukinTest, APaymentPastTheLimitIsToldOnceAndEitherFactorMayPutItRight)
{
    auto &g = app::G;
    fromReservation();
    const QString limit =
        u"金額が大きすぎます。入金の金額（単価×数量）は2,147,483,647円までです。"_s;
    using Box = QLineEdit *F_Yoyaku_Nyukin::*;
    const Box price = &F_Yoyaku_Nyukin::UTanka;
    const Box quantity = &F_Yoyaku_Nyukin::USuryo;
    enum class Leave { Enter, Tab, ClickIntoThePrice, Register, RegisterByAltY };

    // How the payment comes past the limit (typed after the item, each box left by Enter but
    // the last), and the factor that then puts it right.
    struct Route
    {
        std::vector<std::pair<Box, QString>> typed;
        std::pair<Box, QString> putRight;
        QString stored; // 数量|単価
    };

    const Route quantityLast{{{price, u"2000000000"_s}, {quantity, u"2"_s}},
                             {price, u"1000000000"_s},
                             u"2|1000000000"_s};
    // The price passes the limit last and keeps the cursor; the quantity puts it right.
    const Route priceLast{{{price, u"1"_s}, {quantity, u"2"_s}, {price, u"2000000000"_s}},
                          {quantity, u"1"_s},
                          u"1|2000000000"_s};
    const Route refund{
        {{price, u"-2000000000"_s}, {quantity, u"2"_s}}, {quantity, u"1"_s}, u"1|-2000000000"_s};

    const struct
    {
        const char *name;
        const Route &route;
        Leave leave;      // how the last box typed is left
        bool byAccessKey; // the last 登録; the refused one before it the other way
    } cases[] = {
        {"QuantityLeftByEnter", quantityLast, Leave::Enter, false},
        {"QuantityLeftByTab", quantityLast, Leave::Tab, true},
        {"QuantityLeftByAClickIntoThePrice", quantityLast, Leave::ClickIntoThePrice, false},
        // Said by the quantity's rule, then refused by 登録 itself: the beep of a refusal said.
        {"QuantityLeftByRegister", quantityLast, Leave::Register, true},
        {"QuantityLeftByAltY", quantityLast, Leave::RegisterByAltY, false},
        {"PriceTypedLast", priceLast, Leave::Enter, true},
        {"RefundPastTheLimitBelowZero", refund, Leave::Enter, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Route &r = c.route;
        const int beeps = c.leave == Leave::Register || c.leave == Leave::RegisterByAltY ? 1 : 0;
        freshCase();
        F_Yoyaku_Nyukin w;
        openWithItem(w, u"1"_s);
        for (std::size_t i = 0; i < r.typed.size(); ++i) {
            QLineEdit *box = w.*r.typed[i].first;
            input::typeInto(box, r.typed[i].second);
            if (i + 1 < r.typed.size() || c.leave == Leave::Enter)
                QTest::keyClick(box, Qt::Key_Return);
            else if (c.leave == Leave::Tab)
                QTest::keyClick(box, Qt::Key_Tab);
            else if (c.leave == Leave::ClickIntoThePrice)
                QTest::mouseClick(w.UTanka, Qt::LeftButton);
            else
                input::command(w.Command2, c.leave == Leave::RegisterByAltY);
            input::settle();
        }
        const auto nothingStored = [&] {
            EXPECT_EQ(rows(uR"(SELECT "数量", "単価" FROM "T_請求明細データ（入金）")"_s),
                      QStringList{});
            EXPECT_EQ(g.Dlg_Kekka, 0);
            EXPECT_TRUE(w.isVisible());
        };
        ASSERT_EQ(ui.texts(), QStringList{limit});
        EXPECT_EQ(ui.beeps, beeps);
        EXPECT_EQ(QApplication::focusWidget(), w.UTanka);
        EXPECT_EQ(w.statusPanel()->text(), u"単価を入力して下さい"_s);
        nothingStored();

        // Either factor may be entered and left now: no second message, no beep.
        QTest::mouseClick(w.USuryo, Qt::LeftButton);
        input::settle();
        EXPECT_EQ(QApplication::focusWidget(), w.USuryo);
        QTest::mouseClick(w.UTanka, Qt::LeftButton);
        input::settle();
        EXPECT_EQ(QApplication::focusWidget(), w.UTanka);
        QTest::keyClick(w.UTanka, Qt::Key_Tab);
        input::settle();
        EXPECT_EQ(QApplication::focusWidget(), w.USuryo);
        EXPECT_EQ(ui.texts(), QStringList{limit});
        EXPECT_EQ(ui.beeps, beeps);

        // 登録 while the payment is past the limit: a beep, the cursor to the price.
        input::command(w.Command2, !c.byAccessKey);
        EXPECT_EQ(ui.texts(), QStringList{limit});
        EXPECT_EQ(ui.beeps, beeps + 1);
        EXPECT_EQ(QApplication::focusWidget(), w.UTanka);
        nothingStored();

        input::typeInto(w.*r.putRight.first, r.putRight.second);
        input::command(w.Command2, c.byAccessKey);
        EXPECT_EQ(rows(uR"(SELECT "数量", "単価" FROM "T_請求明細データ（入金）")"_s),
                  QStringList{r.stored});
        EXPECT_EQ(g.Dlg_Kekka, -1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ui.texts(), QStringList{limit});
        EXPECT_EQ(ui.beeps, beeps + 1);
    }
}

// The code and date boxes of the payment dialog, and the item check of 登録, say what they take
// when they refuse, once per refusal: the cursor goes where the value is to be put right and
// nothing is stored. Only the item check beeps. Each box is typed into and left by Enter; the
// last one typed is left by 登録 when the case gives it (by a click or Alt+Y).
TEST_F(FYoyakuNyukinTest, ARefusedEntrySaysWhatItTakes)
{
    auto &g = app::G;
    fromReservation();
    using Box = QLineEdit *F_Yoyaku_Nyukin::*;
    using Then = input::Ending;

    const struct
    {
        const char *name;
        std::vector<std::pair<Box, QString>> typed;
        Then then;
        QString said;
        int beeps;
        Box cursor;
    } cases[] = {
        {"LettersInTheCode",
         {{&F_Yoyaku_Nyukin::Code, u"5x"_s}},
         Then::Enter,
         u"コードは数字で入力して下さい。"_s,
         0,
         &F_Yoyaku_Nyukin::Code},
        {"UnknownCode",
         {{&F_Yoyaku_Nyukin::Code, u"50"_s}, {&F_Yoyaku_Nyukin::UTanka, u"100"_s}},
         Then::Click,
         u"入金科目コードを確認して下さい。"_s,
         1,
         &F_Yoyaku_Nyukin::Code},
        {"MonthThirteen",
         {{&F_Yoyaku_Nyukin::Code, u"5"_s}, {&F_Yoyaku_Nyukin::M1, u"13"_s}},
         Then::Enter,
         u"入金日の月は1～12で入力して下さい。"_s,
         0,
         &F_Yoyaku_Nyukin::M1},
        {"ThirtyFirstOfApril",
         {{&F_Yoyaku_Nyukin::Code, u"5"_s},
          {&F_Yoyaku_Nyukin::M1, u"4"_s},
          {&F_Yoyaku_Nyukin::D1, u"31"_s}},
         Then::AccessKey,
         u"入金日の日は1～30で入力して下さい（2026年4月）。"_s,
         0,
         &F_Yoyaku_Nyukin::D1},
        // The month is changed after the day and left by 登録: the registration's date check.
        {"ThirtyFirstOfAprilAtRegistration",
         {{&F_Yoyaku_Nyukin::Code, u"5"_s},
          {&F_Yoyaku_Nyukin::D1, u"31"_s},
          {&F_Yoyaku_Nyukin::M1, u"4"_s}},
         Then::AccessKey,
         u"入金日の日は1～30で入力して下さい（2026年4月）。"_s,
         0,
         &F_Yoyaku_Nyukin::D1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.Dlg_Kekka = 0;
        ui.clearRecord();
        F_Yoyaku_Nyukin w;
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
        EXPECT_EQ(g.Dlg_Kekka, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\""_s), 0);
        w.close();
    }
}

// 閉じる closes the dialog over a value a box refuses, by a click or by Alt+N, as Esc does: the
// box's message is not said again, no payment line is stored and the opener hears that none was.
TEST_F(FYoyakuNyukinTest, CloseClosesOverARefusedValue)
{
    auto &g = app::G;
    fromReservation();
    using Box = QLineEdit *F_Yoyaku_Nyukin::*;

    const struct
    {
        const char *name;
        std::vector<std::pair<Box, QString>> typed; // after the item; the last is refused
        QString said;
    } kinds[] = {
        {"LettersInThePrice",
         {{&F_Yoyaku_Nyukin::UTanka, u"abc"_s}},
         u"単価は整数で入力して下さい。"_s},
        {"AmountPast32Bits",
         {{&F_Yoyaku_Nyukin::UTanka, u"1000000000"_s}, {&F_Yoyaku_Nyukin::USuryo, u"3"_s}},
         u"金額が大きすぎます。入金の金額（単価×数量）は2,147,483,647円までです。"_s},
        {"MonthOutOfRange",
         {{&F_Yoyaku_Nyukin::UTanka, u"1000"_s},
          {&F_Yoyaku_Nyukin::USuryo, u"1"_s},
          {&F_Yoyaku_Nyukin::Y1, u"26"_s},
          {&F_Yoyaku_Nyukin::M1, u"13"_s}},
         u"入金日の月は1～12で入力して下さい。"_s},
    };

    for (const auto &k : kinds) {
        for (const bool byAccessKey : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (byAccessKey ? " by Alt+N" : " by a click"));
            freshCase();
            F_Yoyaku_Nyukin w;
            openWithItem(w, u"1"_s);
            for (const auto &[box, text] : k.typed) {
                ASSERT_EQ(QApplication::focusWidget(), w.*box);
                input::typeInto(w.*box, text);
                QTest::keyClick(w.*box, Qt::Key_Return);
                input::settle();
            }
            ASSERT_EQ(ui.texts(), QStringList{k.said});
            ASSERT_TRUE(w.isVisible());
            input::command(w.Command1, byAccessKey);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(g.Dlg_Kekka, 0);
            EXPECT_EQ(ui.texts(), QStringList{k.said}); // said once, on Enter
            EXPECT_EQ(rows(uR"(SELECT "数量", "単価" FROM "T_請求明細データ（入金）")"_s),
                      QStringList{});
        }
    }
}

// At each face the program is drawn with, the price box and the amount show any amount of 32
// bits whole, a refund's minus sign included, as the dialog writes them (plain digits).
TEST_F(FYoyakuNyukinTest, ThePriceAndAmountShowWholeAtTheShippedFaces)
{
    app::G.Yobidasi_Moto = u"0"_s;
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Yoyaku_Nyukin w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        for (const QString &amount : columns::testAmounts(u"0")) {
            w.UTanka->setText(amount);
            w.Uking->setText(amount);
            EXPECT_TRUE(columns::showsWhole(*w.UTanka, amount));
            EXPECT_TRUE(columns::showsWhole(*w.Uking, amount));
        }
        w.close();
    }
}
