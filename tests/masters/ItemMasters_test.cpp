/*
 * Tests the payment-item and sales-item windows opened from their master lists: the whole-yen
 * price rule, the seven-digit limit, the department picker and flags, the amount breakdown and the
 * package set. Each case edits one seeded row through MasterFixture::edit, which drives the modal
 * detail window. It then checks the database with value, rows or count, checks the messages and
 * beeps recorded by ScriptedUi, and checks the list grid. Picker windows are replaced through
 * app::registerWindow by lambdas that fill the global Dlg_* fields and set Dlg_Kekka to -1. refuse
 * makes inserts fail, to show that a failed save keeps the old rows.
 */
#include "MasterFixture.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "masters/F_Ment_Nyukin2.h"
#include "masters/F_Ment_Uriage2.h"
#include "masters/PriceBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace item_masters_test {
using namespace masters;

namespace {

// The two settings windows with a price box: the payment item 01 and the sales item 005, and
// the query that reads the price each stores.
struct PriceWindow
{
    // Label used only in the SCOPED_TRACE output.
    const char *name;
    // Called once per case, so every openList gets its own list description.
    ListDesc (*list)();
    // The code as the list shows it, zero-padded: "01" for payment item 1 and "005" for sales item
    // 5, matching the WHERE clauses in stored.
    QString code;
    // Query whose single value is compared with what the box should have stored.
    QString stored;
};

// Both windows run the same price cases; only the list, the row code and the stored column differ.
std::vector<PriceWindow> priceWindows()
{
    return {
        {"PaymentItem",
         nyukinList,
         u"01"_s,
         u"SELECT \"入金単価\" FROM \"M_入金マスタ\" WHERE \"入金CODE\" = 1"_s},
        {"SalesItem",
         uriageList,
         u"005"_s,
         u"SELECT \"単価\" FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s},
    };
}

struct ItemMastersTest : MasterFixture
{
    void SetUp() override
    {
        MasterFixture::SetUp();
        // Tax rate for the breakdown cases; the names below are what the lists show for sales
        // department 2, item type 3 and payment department 1.
        app::G.Syohizei_Ritu = 10;
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '料理' WHERE \"部門CODE\" = 2"_s);
        exec(u"UPDATE \"M_項目区分\" SET \"項目区分名称\" = '食事' WHERE \"項目区分CODE\" = 3"_s);
        exec(u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '現金' WHERE \"入金部門CODE\" = 1"_s);
    }
};

// Tests readPrice on its own, without a window.
TEST(PriceBox, WholeYenOnly)
{
    const struct
    {
        QString typed;
        // nullopt marks a refused input. Commas count only as thousands separators: "1,500" and
        // "１，５００" give 1500, while ",500" and "1,50" are refused. Empty reads as 0, and
        // 99999999999, beyond the qint32 range, is refused.
        std::optional<qint32> price;
    } cases[] = {
        {u"1500"_s, 1500},
        {u"1,500"_s, 1500},
        {u"１５００"_s, 1500},
        {u""_s, 0},
        {u"-500"_s, std::nullopt},
        {u"12.5"_s, std::nullopt},
        {u"1a"_s, std::nullopt},
        {u",500"_s, std::nullopt},
        {u"1,50"_s, std::nullopt},
        {u"１，５００"_s, 1500},
        {u"99999999999"_s, std::nullopt},
    };

    // The typed text is streamed with each failure, so the failing case can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(readPrice(c.typed), c.price) << c.typed.toStdString();
}

// The price box of the payment-item window: stored as whole yen, or refused with a message of
// what it takes while the window stays open and nothing is written.
TEST_F(ItemMastersTest, PaymentPriceIsStoredOrRefused)
{
    // Price 300 is the baseline that every refused case must leave in place.
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金', \"入金単価\" = 300, \"入金部門CODE\" "
         u"= 1 "
         u"WHERE \"入金CODE\" = 1"_s);

    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {u"1500"_s, u"1500"_s},
        {u"1,500"_s, u"1500"_s},
        {u"１５００"_s, u"1500"_s},
        {u""_s, u"0"_s},
        {u"-500"_s, u"300"_s},
        {u"12.5"_s, u"300"_s},
        {u"1a"_s, u"300"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Reset for each case, so a price stored by the previous case does not carry over.
        exec(u"UPDATE \"M_入金マスタ\" SET \"入金単価\" = 300 WHERE \"入金CODE\" = 1"_s);
        ui.clearRecord();
        auto w = openList(nyukinList());
        // A case counts as refused exactly when its expected value is the baseline 300; no
        // accepted case here types 300.
        const bool refused = c.stored == u"300"_s;
        edit<F_Ment_Nyukin2>(*w, u"01"_s, [&](F_Ment_Nyukin2 &d) {
            EXPECT_EQ(d.text(u"sTanka"_s)->text(), u"300"_s);
            d.text(u"sTanka"_s)->setText(c.typed);
            d.registerClick();
            // An accepted window has closed itself; a refused one stays open and is ended with
            // closeClick, which ends the modal run.
            EXPECT_EQ(d.result() == QDialog::Accepted, !refused);
            if (refused)
                d.closeClick();
        });
        EXPECT_EQ(value(u"SELECT \"入金単価\" FROM \"M_入金マスタ\" WHERE \"入金CODE\" = 1"_s),
                  c.stored);
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(ui.texts(),
                  refused ? QStringList{u"単価は0以上の整数で入力して下さい。"_s} : QStringList{});
        // List column 2 shows the stored price after a save and keeps 300 after a refusal.
        EXPECT_EQ(w->Spread1->text(2, rowOf(*w, u"01"_s)), refused ? u"300"_s : c.stored);
    }
}

// Digits typed into a price box past its seven are refused with a beep, one for each key, and
// what the box then shows is what is stored: never a number cut short without a word.
TEST_F(ItemMastersTest, PriceBoxesRefuseTheEighthDigitWithABeep)
{
    // Both items are given names before their prices are edited.
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金' WHERE \"入金CODE\" = 1"_s);
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '夕食' WHERE \"売上CODE\" = 5"_s);

    const struct
    {
        QString typed;
        QString stored;
        // Number of keys refused: "2147483647" has ten digits, so three beep and the box keeps
        // 2147483; "10000000" loses its eighth digit to one beep.
        int beeps;
    } typings[] = {
        {u"2147483647"_s, u"2147483"_s, 3},
        {u"10000000"_s, u"1000000"_s, 1},
        {u"9999999"_s, u"9999999"_s, 0},
    };

    for (const auto &win : priceWindows()) {
        for (const auto &t : typings) {
            SCOPED_TRACE(std::string(win.name) + " " + t.typed.toStdString());
            ui.clearRecord();
            auto w = openList(win.list());
            QString shownBox;
            edit(*w, win.code, [&](MasterDetail &d) {
                QLineEdit *box = d.text(u"sTanka"_s);
                box->clear();
                // keyClicks sends one key at a time, so the box refuses each extra digit as it
                // arrives.
                QTest::keyClicks(box, t.typed);
                // Read before registerClick, so that what was on screen can be compared with what
                // was stored.
                shownBox = box->text();
                d.registerClick();
            });
            EXPECT_EQ(shownBox, t.stored);
            EXPECT_EQ(ui.beeps, t.beeps);
            EXPECT_EQ(value(win.stored), t.stored);
        }
    }
}

TEST_F(ItemMastersTest, PaymentDepartmentAndFlags)
{
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = 'カード', \"クレジット\" = -1, "
         u"\"入金部門CODE\" = 1 "
         u"WHERE \"入金CODE\" = 4"_s);
    // Scripted department picker: it checks that Dlg_Value[1] is 4 and that Dlg_Text[1] holds the
    // current department "1", then answers department 2, named 振込.
    app::registerWindow(win::F_Select_Kubun, [](QWidget *) {
        EXPECT_EQ(app::G.Dlg_Value[1], 4);
        EXPECT_EQ(app::G.Dlg_Text[1], u"1"_s);
        app::G.Dlg_Text[1] = u"2"_s;
        app::G.Dlg_Text[2] = u"振込"_s;
        app::G.Dlg_Kekka = -1;
    });
    auto w = openList(nyukinList());
    const int row = rowOf(*w, u"04"_s);
    // Column 5 shows ○ for the stored クレジット of -1, and column 8 shows the department's name.
    EXPECT_EQ(w->Spread1->text(5, row), u"○"_s);
    EXPECT_EQ(w->Spread1->text(8, row), u"現金"_s);
    // An unnamed item lists no price and no department.
    EXPECT_EQ(w->Spread1->text(2, rowOf(*w, u"05"_s)), QString());
    edit<F_Ment_Nyukin2>(*w, u"04"_s, [](F_Ment_Nyukin2 &d) {
        // Check3 opens ticked from クレジット = -1; Check1, ticked below, becomes 前受け = -1.
        EXPECT_TRUE(d.check(u"Check3"_s)->isChecked());
        d.Cmd_Bumon_Click();
        EXPECT_EQ(d.Bumon->text(), u"2"_s);
        d.check(u"Check1"_s)->setChecked(true);
        d.registerClick();
    });
    // A ticked flag is stored as -1, and the department is the 2 chosen in the picker.
    EXPECT_EQ(
        rows(u"SELECT \"前受け\", \"クレジット\", \"入金部門CODE\" FROM \"M_入金マスタ\" WHERE "
             u"\"入金CODE\" = 4"_s),
        QStringList{u"-1|-1|2"_s});
    EXPECT_EQ(w->Spread1->text(8, row), u"振込"_s);

    // 削除 blanks name, price and flags and keeps the department.
    edit<F_Ment_Nyukin2>(*w, u"04"_s, [](F_Ment_Nyukin2 &d) { d.deleteClick(); });
    EXPECT_EQ(
        rows(
            u"SELECT \"入金名称\", \"入金単価\", \"前受け\", \"クレジット\", \"入金部門CODE\" FROM "
            u"\"M_入金マスタ\" WHERE \"入金CODE\" = 4"_s),
        QStringList{u"|0|0|0|2"_s});
    // After the delete, column 7 of the list still shows the kept department code.
    EXPECT_EQ(w->Spread1->text(7, row), u"2"_s);
}

TEST_F(ItemMastersTest, SalesItemBreakdown)
{
    const struct
    {
        const char *name;
        int tax, service, rate;
        // The values add up: in ServiceIn 8,926 + 981 + 893 = 10,800, and in ServiceOnTop 10,800 +
        // 982 + 98 gives the total of 11,880.
        QStringList shown; // 基本金額 消費税 込 別 別税 小計 合計
    } cases[] = {
        {"ServiceIn",
         0,
         1,
         10,
         {u"8,926"_s, u"981"_s, u"893"_s, u"0"_s, u"0"_s, u"10,800"_s, u"10,800"_s}},
        {"ServiceOnTop",
         0,
         2,
         10,
         {u"9,819"_s, u"981"_s, u"0"_s, u"982"_s, u"98"_s, u"10,800"_s, u"11,880"_s}},
        {"NoTaxNoService",
         1,
         0,
         0,
         {u"10,800"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"10,800"_s, u"10,800"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites item 5's price, tax kind, service kind and rate before the list is
        // opened.
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '夕食', \"単価\" = 10800, \"消費税区分\" = %1, "
             u"\"サービス区分\" = %2, \"サービス率\" = %3 WHERE \"売上CODE\" = 5"_s.arg(c.tax)
                 .arg(c.service)
                 .arg(c.rate));
        auto w = openList(uriageList());
        edit<F_Ment_Uriage2>(*w, u"005"_s, [&](F_Ment_Uriage2 &d) {
            const QStringList shown{d.L_Kihon->text(),
                                    d.L_Syohizei->text(),
                                    d.L_Services->text(),
                                    d.L_Services2->text(),
                                    d.L_Services2Z->text(),
                                    d.L_Syokei->text(),
                                    d.L_Gokei->text()};
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(d.Services_R->text(), u"10"_s); // a stored 0 opens as 10
            // The rate box can be edited only when a service kind is set.
            EXPECT_EQ(d.Services_R->isEnabled(), c.service != 0);
            d.registerClick();
        });
        // Saving writes the 10 shown in the box, so the case with a stored rate of 0 also ends
        // with 10.
        EXPECT_EQ(value(u"SELECT \"サービス率\" FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s),
                  u"10"_s);
    }
}

TEST_F(ItemMastersTest, SalesItemWithItsPackageSet)
{
    exec(
        u"UPDATE \"M_売上科目\" SET \"名称\" = '一泊二食', \"部門CODE\" = 2, \"項目区分CODE\" = 3, "
        u"\"ルームチャージ\" = -1, \"単価\" = 20000 WHERE \"売上CODE\" = 5"_s);
    int picks = 0;
    // Each pick answers a new code, 11, 12 and then 13, named 部品 plus the pick number, priced
    // 10,800 on the first pick and 0 after that.
    app::registerWindow(win::F_Select_Uriage, [&picks](QWidget *) {
        ++picks;
        app::G.Dlg_Code = 10 + picks;
        app::G.Dlg_Name = u"部品"_s + QString::number(picks);
        app::G.Dlg_Text[1] = picks == 1 ? u"10,800"_s : u"0"_s;
        app::G.Dlg_Text[2] = u"なし"_s;
        app::G.Dlg_Text[3] = u"内税"_s;
        app::G.Dlg_Text[4] = u"料理"_s;
        app::G.Dlg_Kekka = -1;
    });
    auto w = openList(uriageList());
    const int row = rowOf(*w, u"005"_s);
    EXPECT_EQ(w->Spread1->text(2, row), u"料理"_s);
    EXPECT_TRUE(w->Spread1->isColHidden(9));

    edit<F_Ment_Uriage2>(*w, u"005"_s, [](F_Ment_Uriage2 &d) {
        // The package area starts hidden; ticking Check1 and running its handler shows it.
        EXPECT_FALSE(d.Bunsan->isVisibleTo(&d));
        d.Check1->setChecked(true);
        d.Check1_Click();
        for (int i = 0; i < 3; ++i)
            d.Cmd_Tuika_Click();
        EXPECT_EQ(d.Spread1->text(4, 1), u"10800"_s);
        // Removing row 2, which holds code 012, moves 013 up into row 2.
        d.Spread1->setActiveRow(2);
        d.Cmd_Sakujo_Click();
        EXPECT_EQ(d.Spread1->text(1, 2), u"013"_s);
        d.registerClick();
    });
    // The stored lines are numbered 1 and 2 after the removal and hold codes 11 and 13.
    EXPECT_EQ(
        rows(u"SELECT \"売上CODE1\", \"行番号\", \"売上CODE2\", \"単価\" FROM \"M_分散セット\" "
             u"ORDER BY 2"_s),
        (QStringList{u"5|1|11|10800"_s, u"5|2|13|0"_s}));
    // The item's set flag is stored as -1, which list column 6 shows as ○.
    EXPECT_EQ(value(u"SELECT \"分散セット\" FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s),
              u"-1"_s);
    EXPECT_EQ(w->Spread1->text(6, row), u"○"_s);

    // 削除 keeps the category, the room-charge flag and the set lines.
    edit<F_Ment_Uriage2>(*w, u"005"_s, [](F_Ment_Uriage2 &d) {
        EXPECT_EQ(d.Spread1->maxRows(), 2);
        d.deleteClick();
    });
    // The delete blanks the name and sets department, price and set flag to 0, while item type 3,
    // the room-charge flag -1 and both set lines stay.
    EXPECT_EQ(rows(u"SELECT \"名称\", \"部門CODE\", \"単価\", \"項目区分CODE\", \"分散セット\", "
                   u"\"ルームチャージ\" "
                   u"FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s),
              QStringList{u"|0|0|3|0|-1"_s});
    EXPECT_EQ(count(u"SELECT count(*) FROM \"M_分散セット\" WHERE \"売上CODE1\" = 5"_s), 2);
    EXPECT_EQ(w->Spread1->text(7, row), u"食事"_s);
    EXPECT_EQ(w->Spread1->text(8, row), u"○"_s);

    // A set that cannot be stored keeps the item and its old set as they were.
    refuse(u"INSERT"_s, u"M_分散セット"_s);
    edit<F_Ment_Uriage2>(*w, u"005"_s, [](F_Ment_Uriage2 &d) {
        d.text(u"sName"_s)->setText(u"新"_s);
        d.Check1->setChecked(true);
        d.Check1_Click();
        // The failed registerClick gives one message and leaves the window open, so closeClick
        // ends it.
        d.registerClick();
        d.closeClick();
    });
    EXPECT_EQ(ui.texts(), QStringList{u"登録できませんでした。"_s});
    // The typed name 新 is not stored; the row keeps the blank name left by the delete.
    EXPECT_EQ(value(u"SELECT \"名称\" FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s), QString());
    EXPECT_EQ(count(u"SELECT count(*) FROM \"M_分散セット\" WHERE \"売上CODE1\" = 5"_s), 2);
}

// A component listed at a negative price (a discount) keeps its sign on the set line, when it is
// added and when the stored set is saved again.
TEST_F(ItemMastersTest, NegativeComponentPriceGivesANegativeSetLine)
{
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '連泊割' WHERE \"売上CODE\" = 5"_s);
    app::registerWindow(win::F_Select_Uriage, [](QWidget *) {
        app::G.Dlg_Code = 21;
        app::G.Dlg_Name = u"割引"_s;
        // The picker returns a grouped negative price; the set line must show -1500, with the
        // comma removed and the sign kept.
        app::G.Dlg_Text[1] = u"-1,500"_s;
        app::G.Dlg_Kekka = -1;
    });
    auto w = openList(uriageList());
    edit<F_Ment_Uriage2>(*w, u"005"_s, [](F_Ment_Uriage2 &d) {
        d.Check1->setChecked(true);
        d.Check1_Click();
        d.Cmd_Tuika_Click();
        EXPECT_EQ(d.Spread1->text(4, 1), u"-1500"_s);
        d.registerClick();
    });
    const QString line = u"SELECT \"売上CODE2\", \"単価\" FROM \"M_分散セット\" WHERE "
                         u"\"売上CODE1\" = 5"_s;
    EXPECT_EQ(rows(line), QStringList{u"21|-1500"_s});

    // Reopening loads the stored -1500 into the grid, and saving again must keep the sign.
    edit<F_Ment_Uriage2>(*w, u"005"_s, [](F_Ment_Uriage2 &d) {
        EXPECT_EQ(d.Spread1->text(4, 1), u"-1500"_s);
        d.registerClick();
    });
    EXPECT_EQ(rows(line), QStringList{u"21|-1500"_s});
}

} // namespace

// Register, by its access key or a click right after typing the price, acts after the price
// box's rule: a refused price is said once and stores nothing, the window staying open.
TEST_F(ItemMastersTest, RegisterActsAfterThePriceRule)
{
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金', \"入金単価\" = 300 "
         u"WHERE \"入金CODE\" = 1"_s);

    const struct
    {
        const char *name;
        bool accessKey;
        QString typed;
        QString stored;
    } cases[] = {
        {"AccessKey", true, u"1,500"_s, u"1500"_s},
        {"Click", false, u"1,500"_s, u"1500"_s},
        {"AccessKeyRefused", true, u"-500"_s, u"300"_s},
        {"ClickRefused", false, u"-500"_s, u"300"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"UPDATE \"M_入金マスタ\" SET \"入金単価\" = 300 WHERE \"入金CODE\" = 1"_s);
        ui.clearRecord();
        auto w = openList(nyukinList());
        const bool refused = c.stored == u"300"_s;
        edit<F_Ment_Nyukin2>(*w, u"01"_s, [&](F_Ment_Nyukin2 &d) {
            // The window is shown and made active so typing and the access key reach it as real
            // input events.
            input::showActive(d);
            QLineEdit *price = d.text(u"sTanka"_s);
            // No separate focus change follows the typing: the price rule runs only because
            // register is given straight after it.
            input::typeInto(price, c.typed);
            // The second argument chooses the access key instead of a mouse click on 登録.
            input::command(d.Touroku, c.accessKey);
            EXPECT_EQ(d.result() == QDialog::Accepted, !refused);
            if (refused) {
                // After a refusal the cursor is back in the price box.
                EXPECT_EQ(QApplication::focusWidget(), price);
                d.closeClick();
            }
        });
        EXPECT_EQ(value(u"SELECT \"入金単価\" FROM \"M_入金マスタ\" WHERE \"入金CODE\" = 1"_s),
                  c.stored);
        // The rule's message is given once, and there is no beep in either path.
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(ui.texts(),
                  refused ? QStringList{u"単価は0以上の整数で入力して下さい。"_s} : QStringList{});
    }
}

// The price box of the payment-item and the sales-item window says what it takes when it refuses
// what was typed, once per refusal: left by Enter (the cursor stays in the box), and again when
// 登録 is given while it still holds it. Nothing is stored.
TEST_F(ItemMastersTest, APriceBoxThatRefusesSaysWhatItTakes)
{
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金', \"入金単価\" = 300 "
         u"WHERE \"入金CODE\" = 1"_s);
    exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '夕食', \"単価\" = 300 WHERE \"売上CODE\" = 5"_s);

    const struct
    {
        const char *name;
        QString typed;
        bool accessKey;
    } typings[] = {
        {"MinusByClick", u"-500"_s, false},
        {"DecimalByAccessKey", u"12.5"_s, true},
        {"LettersByClick", u"1a"_s, false},
    };

    for (const auto &win : priceWindows()) {
        for (const auto &t : typings) {
            SCOPED_TRACE(std::string(win.name) + " " + t.name);
            ui.clearRecord();
            auto w = openList(win.list());
            edit(*w, win.code, [&](MasterDetail &d) {
                input::showActive(d);
                QLineEdit *price = d.text(u"sTanka"_s);
                input::typeInto(price, t.typed);
                EXPECT_TRUE(ui.shown.empty()); // typing alone says nothing
                // Enter leaves the box, which runs its rule for the first time.
                QTest::keyClick(price, Qt::Key_Return);
                input::settle();
                EXPECT_EQ(ui.texts(), QStringList{u"単価は0以上の整数で入力して下さい。"_s});
                EXPECT_EQ(QApplication::focusWidget(), price);
                input::command(d.Touroku, t.accessKey);
                // Register gives the same message a second time instead of storing or accepting.
                EXPECT_EQ(ui.texts(), QStringList(2, u"単価は0以上の整数で入力して下さい。"_s));
                EXPECT_EQ(QApplication::focusWidget(), price);
                // The refused text is left in the box as typed.
                EXPECT_EQ(price->text(), t.typed);
                EXPECT_NE(d.result(), QDialog::Accepted);
                d.closeClick();
            });
            // Each window keeps 300 in its own table.
            EXPECT_EQ(value(win.stored), u"300"_s);
            EXPECT_EQ(ui.beeps, 0);
        }
    }
}

} // namespace item_masters_test
