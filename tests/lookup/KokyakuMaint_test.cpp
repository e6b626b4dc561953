/*
 * Exercises the customer maintenance window F_Select_Kokyaku3 on the lookup fixture's customers.
 * The window loads customer app::G.Dlg_Code into its boxes and checks the boxes as focus leaves
 * them. It registers the customer to T_顧客 with its phone index in T_顧客KEY, and it can delete the
 * customer. A customer still used by reception headers can be deleted only after
 * F_Select_Kokyaku_Okikae picks a replacement, to which every T_ヘッダ reference moves. Questions get
 * canned answers, nested dialogs are played by onModal callbacks, and the messages shown are read
 * back. Dlg_Kekka reads -1 after a stored register or delete, 0 after a refusal or a No, and -1
 * when the window of a customer deleted meanwhile is closed.
 */
#include "LookupFixture.h"
#include "UserInput.h"
#include "lookup/F_Select_Kokyaku.h"
#include "lookup/F_Select_Kokyaku3.h"
#include "lookup/F_Select_Kokyaku_Okikae.h"
#include "lookup/F_Select_Nengo.h"
#include "lookup/F_Select_Yubin2.h"
#include "lookup/KokyakuBoxes.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

struct KokyakuMaintTest : LookupFixture
{
    // The phone numbers indexed for customer `key`, in id order, with duplicates kept.
    QStringList index(int key)
    {
        return rows(
            u"SELECT \"電話番号\" FROM \"T_顧客KEY\" WHERE \"顧客KEY\" = %1 ORDER BY \"id\""_s.arg(
                key));
    }

    QStringList headerKeys()
    {
        // Gives reception:customer pairs for headers pointing at customer 3 or 4, so a move from 3
        // to 4 shows in one list.
        return rows(u"SELECT \"受付番号\" || ':' || \"顧客KEY\" FROM \"T_ヘッダ\" "
                    "WHERE \"顧客KEY\" IN (3, 4) ORDER BY \"受付番号\""_s);
    }

    // In the replacement search: search everything, then take the row of customer `key`.
    static void take(F_Select_Kokyaku_Okikae &w, int key)
    {
        w.Command2_Click();
        // Column 11 holds the customer key, and the last matching row becomes the active one.
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            if (w.Spread1->text(11, r) == QString::number(key))
                w.Spread1->setActiveRow(r);
        w.Command4_Click();
    }

    // "削除(&D)" of a customer in use, answered Yes, taking customer `key` as the replacement;
    // a replacement search the take leaves open is then closed.
    void deleteReplacingWith(F_Select_Kokyaku3 &w, int key)
    {
        ui.answer(ui::Answer::Yes);
        ui.onModal = [key](QDialog &d) {
            auto &r = dynamic_cast<F_Select_Kokyaku_Okikae &>(d);
            take(r, key);
            // When the take is refused, as for the customer being deleted, the search stays open
            // and Cancel closes it.
            if (r.result() != QDialog::Accepted)
                r.Command1_Click();
            return int(r.result());
        };
        w.Command3_Click();
    }
};

TEST_F(KokyakuMaintTest, RegisterRewritesTheCustomerAndRebuildsItsPhoneIndex)
{
    app::G.Dlg_Code = 3;
    F_Select_Kokyaku3 w;
    // Customer 3 loads with prefecture 27, birth month 11 and the era label of 1975, Showa 50.
    EXPECT_EQ(w.Shimei->text(), u"山本 花子"_s);
    EXPECT_EQ(w.Kenmei->text(), u"27"_s);
    EXPECT_EQ(w.SeinenMM->text(), u"11"_s);
    EXPECT_EQ(w.NenLbl->text(), u"昭和 50年"_s);
    // The spaces around the number are trimmed when the customer is registered.
    w.Denwa2->setText(u" 0120111222 "_s);
    w.Shimei->setText(u"山本 花"_s);
    w.FreeTxt[0]->setText(u"2"_s);
    // Leaving a free box shows the name of its code, and 2 is 会員.
    w.FreeTxt_LostFocus(0);
    EXPECT_EQ(w.FreeLbl[0]->text(), u"会員"_s);
    w.Seibetu->setText(u"7"_s); // any digit but 0 is female, and is stored as typed
    w.Seibetu_LostFocus();
    EXPECT_EQ(w.SeibetuLbl->text(), u"女性"_s);
    w.Kenmei->clear(); // an emptied code is stored as 0
    w.Kenmei_LostFocus();
    EXPECT_EQ(w.KenLbl->text(), QString());
    w.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(rows(u"SELECT \"shimei\", \"tel2\", \"free1\", \"memo\", \"seinen\", \"seibetu\", "
                   "\"ken\" FROM \"T_顧客\" WHERE \"key\" = 3"_s),
              QStringList{u"山本 花|0120111222|2|請求書は会社宛|1975/11/03|7|0"_s});
    // The index is rebuilt from the boxes on register: two copies of the unchanged number, then
    // the new one.
    EXPECT_EQ(index(3), (QStringList{u"0661234567"_s, u"0661234567"_s, u"0120111222"_s}));
}

TEST_F(KokyakuMaintTest, TabGoesThroughEveryBoxOnceAndClearingEmptiesThemAll)
{
    app::G.Dlg_Code = 3;
    F_Select_Kokyaku3 w;

    // The boxes in screen order, then the free items, then the buttons.
    std::vector<QWidget *> expected;
    // The expected stops are the boxes in screen order, then the free texts, the command buttons,
    // and the free buttons last.
    for (QWidget *b : {w.Kokyaku,
                       w.Shimei,
                       w.Kaisya,
                       w.Denwa1,
                       w.Denwa2,
                       w.Denwa3,
                       w.Seibetu,
                       w.Yubin,
                       w.Kenmei,
                       w.Jusyo1,
                       w.Jusyo2,
                       w.SeinenYY,
                       w.SeinenMM,
                       w.SeinenDD,
                       w.Mail})
        expected.push_back(b);
    for (QLineEdit *b : w.FreeTxt)
        expected.push_back(b);
    for (QWidget *b : {w.Command2, w.Command3, w.Command1, w.Command7, w.Command9, w.Command10})
        expected.push_back(b);
    for (QPushButton *b : w.FreeBut)
        expected.push_back(b);
    std::vector<QWidget *> order{w.Kokyaku};
    // Walks the focus chain from Kokyaku, keeping only widgets that take Tab focus. The 60-step
    // cap ends the walk if the chain never returns, and the result is cut to the expected length
    // so that later stops are not compared.
    for (QWidget *n = w.Kokyaku->nextInFocusChain(); n != w.Kokyaku && order.size() < 60;
         n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            order.push_back(n);
    order.resize(std::min(order.size(), expected.size()));
    EXPECT_EQ(order, expected);

    // The shown customer fills every box; clearing leaves none filled but the number.
    w.Denwa3->setText(u"0300000000"_s);
    w.Jusyo2->setText(u"2-2"_s);
    w.Mail->setText(u"a@b.jp"_s);
    // Clearing empties every QLineEdit except Kokyaku, which keeps the record's inkey, and it also
    // empties the four labels.
    KokyakuBoxes::of(w).clear();
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        EXPECT_EQ(e->text(), e == w.Kokyaku ? w.record().inkey : QString()) << e->x();
    for (QLabel *l : {w.KenLbl, w.SeibetuLbl, w.NenLbl, w.Zenkai})
        EXPECT_TRUE(l->text().isEmpty());
}

// The sex label reads the sex box by one rule, whether the customer is loaded or the box is left.
TEST_F(KokyakuMaintTest, SexLabelFollowsOneRuleOnOpeningAndLeaving)
{
    // On opening, the stored code decides: 0 is male, and 1 or 7 is female. On leaving, the typed
    // text decides: only 1 here is female, while empty, 0 and x are male.
    const struct
    {
        int stored;
        QString typed;
        QString opened;
        QString left;
    } cases[] = {
        {0, u""_s, u"男性"_s, u"男性"_s},
        {1, u"0"_s, u"女性"_s, u"男性"_s},
        {7, u"1"_s, u"女性"_s, u"女性"_s},
        {0, u"x"_s, u"男性"_s, u"男性"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        exec(u"UPDATE \"T_顧客\" SET \"seibetu\" = %1 WHERE \"key\" = 3"_s.arg(c.stored));
        app::G.Dlg_Code = 3;
        F_Select_Kokyaku3 w;
        EXPECT_EQ(w.SeibetuLbl->text(), c.opened);
        w.Seibetu->setText(c.typed);
        w.Seibetu_LostFocus();
        EXPECT_EQ(w.SeibetuLbl->text(), c.left);
    }
}

TEST_F(KokyakuMaintTest, RegisterOfACustomerDeletedMeanwhileWritesNothingAndRefreshesTheList)
{
    // With Dlg_Value[2] set, the search lists six customers, customer 2 first.
    app::G.Dlg_Value[2] = 1;
    F_Select_Kokyaku search;
    search.Command2_Click();
    ASSERT_EQ(search.Spread1->text(11, 1), u"2"_s);
    search.Spread1->setActiveRow(1);

    int shownRows = -1;
    // Inside the window opened by Command4, customer 2 is deleted behind the window's back before
    // register.
    ui.onModal = [&](QDialog &d) {
        auto &w = dynamic_cast<F_Select_Kokyaku3 &>(d);
        exec(u"DELETE FROM \"T_顧客\" WHERE \"key\" = 2"_s); // another terminal
        w.Shimei->setText(u"上書き"_s);
        w.Command2_Click();
        EXPECT_TRUE(w.result() == QDialog::Rejected && app::G.Dlg_Kekka != -1);
        EXPECT_EQ(ui.texts(),
                  QStringList{u"この顧客は他の端末で削除されています。登録できません"_s});
        // While the window is still open, the list keeps its six rows.
        shownRows = search.Spread1->maxRows();
        w.Command1_Click();
        return int(w.result());
    };
    // Command4 opens the window on the active row, and the list is read again once the window
    // returns: five rows, customer 3 first.
    search.Command4_Click();
    EXPECT_EQ(shownRows, 6);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(rows(u"SELECT count(*) FROM \"T_顧客\" WHERE \"key\" = 2"_s), QStringList{u"0"_s});
    EXPECT_EQ(index(2).size(), 3); // the index is as it was
    // The list was read again and no longer shows the customer.
    EXPECT_EQ(search.Spread1->maxRows(), 5);
    EXPECT_EQ(search.Spread1->text(11, 1), u"3"_s);
}

TEST_F(KokyakuMaintTest, BirthDateBoxesFollowTheReservationWindowsRules)
{
    // The clock fixes the current year at 2026, the latest birth year accepted.
    ui.clock = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
    app::G.Dlg_Code = 4; // no birth date stored

    // Years before 1900 or after this year are cleared, and nothing is stored for them; a
    // one-digit month is widened to two. 30 February 1970 is refused with that month's day range,
    // 1 to 28, and month 13 is refused with a further message asking to check the date.
    const struct
    {
        const char *name;
        QString yy, mm, dd;
        bool monthOk, dayOk;
        QString shownYY, shownMM;
        QString stored;   // "" stored, "refused" for a registration refused
        QStringList said; // by the month and day rules
    } cases[] = {
        {"1899", u"1899"_s, u"05"_s, u"20"_s, true, true, u""_s, u""_s, u""_s, {}},
        {"1900", u"1900"_s, u"05"_s, u"20"_s, true, true, u"1900"_s, u"05"_s, u"1900/05/20"_s, {}},
        {"ThisYear",
         u"2026"_s,
         u"12"_s,
         u"12"_s,
         true,
         true,
         u"2026"_s,
         u"12"_s,
         u"2026/12/12"_s,
         {}},
        {"NextYear", u"2027"_s, u"01"_s, u"01"_s, true, true, u""_s, u""_s, u""_s, {}},
        {"OneDigitMonth",
         u"1970"_s,
         u"5"_s,
         u"20"_s,
         true,
         true,
         u"1970"_s,
         u"05"_s,
         u"1970/05/20"_s,
         {}},
        {"NoSuchDay",
         u"1970"_s,
         u"02"_s,
         u"30"_s,
         true,
         false,
         u"1970"_s,
         u"02"_s,
         u"refused"_s,
         {u"生年月日の日は1～28で入力して下さい（1970年2月）。"_s}},
        {"Month13",
         u"1970"_s,
         u"13"_s,
         u"01"_s,
         false,
         false,
         u"1970"_s,
         u"13"_s,
         u"refused"_s,
         {u"生年月日の月は1～12で入力して下さい。"_s, u"生年月日を確認して下さい"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // seinen is set to 'old' before each case, so a refused register visibly keeps it.
        exec(u"UPDATE \"T_顧客\" SET \"seinen\" = 'old' WHERE \"key\" = 4"_s);
        ui.clearRecord();
        app::G.Dlg_Kekka = 0;
        F_Select_Kokyaku3 w;
        w.SeinenYY->setText(c.yy);
        w.SeinenMM->setText(c.mm);
        w.SeinenDD->setText(c.dd);
        w.SeinenYY_LostFocus();
        EXPECT_EQ(w.SeinenMM_LostFocus(), c.monthOk);
        EXPECT_EQ(w.SeinenDD_LostFocus(), c.dayOk);
        EXPECT_EQ(w.SeinenYY->text(), c.shownYY);
        EXPECT_EQ(w.SeinenMM->text(), c.shownMM);
        EXPECT_EQ(ui.texts(), c.said);
        // Register checks the date again; a refused date adds one more message and stores nothing.
        w.Command2_Click();
        const QString stored =
            rows(u"SELECT coalesce(\"seinen\", '') FROM \"T_顧客\" WHERE \"key\" = 4"_s).value(0);
        if (c.stored == u"refused"_s) {
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_EQ(ui.texts(), c.said + QStringList{u"生年月日を確認して下さい"_s});
            EXPECT_EQ(stored, u"old"_s);
        } else {
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
            EXPECT_EQ(stored, c.stored);
        }
    }
    // The era of a typed year is that of its 1 February; of a stored date, the date's own.
    F_Select_Kokyaku3 w;
    // 1989 reads as Heisei 1, the era in force on 1 February 1989.
    w.SeinenYY->setText(u"1989"_s);
    w.SeinenYY_LostFocus();
    EXPECT_EQ(w.NenLbl->text(), u"平成 01年"_s);
}

TEST_F(KokyakuMaintTest, PostalCodeAndEraFillTheirBoxesFromLookUpsAndPickers)
{
    app::G.Dlg_Code = 4;
    F_Select_Kokyaku3 w;
    // Seven bytes are looked up only while the first address line is empty.
    w.Yubin->setText(u"0600042"_s);
    w.Yubin_LostFocus();
    // While the first address line holds customer 4's address, the look-up leaves it alone.
    EXPECT_EQ(w.Jusyo1->text(), u"仙台市青葉区中央1-1"_s);
    w.Jusyo1->clear();
    w.Yubin_LostFocus();
    EXPECT_EQ(w.Jusyo1->text(), u"札幌市中央区大通西"_s);
    // The look-up also sets prefecture code 01, shown as 北海道.
    EXPECT_EQ(w.Kenmei->text(), u"01"_s);
    EXPECT_EQ(w.KenLbl->text(), u"北海道"_s);

    // The beginning of a code opens the picker of the codes that begin so.
    w.Yubin->setText(u"060"_s);
    ui.onModal = [](QDialog &d) {
        auto &p = dynamic_cast<F_Select_Yubin2 &>(d);
        p.Spread1->setActiveRow(1);
        p.Command2_Click();
        return int(d.result());
    };
    w.Jusyo1->setText(u"前の住所"_s);
    // Command7 opens F_Select_Yubin2 on the codes beginning 060, and taking row 1 replaces the
    // code and the filled address line.
    w.Command7_Click();
    EXPECT_EQ(w.Yubin->text(), u"0600042"_s);
    EXPECT_EQ(w.Jusyo1->text(), u"札幌市中央区大通西"_s);

    // The era picker gives the year.
    ui.onModal = [](QDialog &d) {
        auto &p = dynamic_cast<F_Select_Nengo &>(d);
        p.Spread1_DblClick(1, 50); // 昭和 50, 1975
        return int(d.result());
    };
    w.Command10_Click();
    EXPECT_EQ(w.SeinenYY->text(), u"1975"_s);
    // The picker writes the label with a space before 年, unlike the label shown for a loaded date.
    EXPECT_EQ(w.NenLbl->text(), u"昭和 50 年"_s);
}

TEST_F(KokyakuMaintTest, DeleteOfACustomerNotInUseAsksThenRemovesRowAndIndex)
{
    exec(
        u"INSERT INTO \"T_顧客\" (\"key\", \"inkey\", \"shimei\") VALUES (40, '0100000040', '未使用')"_s);
    exec(u"INSERT INTO \"T_顧客KEY\" (\"電話番号\", \"顧客KEY\") VALUES ('0100000040', 40), "
         "('0900000040', 40)"_s);
    app::G.Dlg_Code = 40;
    {
        F_Select_Kokyaku3 w;
        // No leaves the customer and both its index rows in place.
        ui.answer(ui::Answer::No);
        w.Command3_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(index(40).size(), 2);
    }
    F_Select_Kokyaku3 w;
    w.Shimei->setText(u"編集は保存されない"_s);
    ui.answer(ui::Answer::Yes);
    w.Command3_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    // The question is asked once in each of the two windows.
    EXPECT_EQ(ui.texts(),
              (QStringList{u"この顧客を削除しますか？"_s, u"この顧客を削除しますか？"_s}));
    EXPECT_EQ(rows(u"SELECT count(*) FROM \"T_顧客\" WHERE \"key\" = 40"_s), QStringList{u"0"_s});
    EXPECT_TRUE(index(40).isEmpty());
}

TEST_F(KokyakuMaintTest, DeleteOfACustomerDeletedMeanwhileSaysSoAndAnswersMinusOneOnClose)
{
    exec(
        u"INSERT INTO \"T_顧客\" (\"key\", \"inkey\", \"shimei\") VALUES (41, '0100000041', 'x')"_s);
    app::G.Dlg_Code = 41;
    F_Select_Kokyaku3 w;
    exec(u"DELETE FROM \"T_顧客\" WHERE \"key\" = 41"_s); // another terminal
    ui.answer(ui::Answer::Yes);
    w.Command3_Click();
    // The delete finds the row gone, says so and does not accept, yet closing the window
    // afterwards still gives -1.
    EXPECT_EQ(ui.last().text, u"この顧客は他の端末で削除されています"_s);
    EXPECT_NE(w.result(), QDialog::Accepted);
    w.reject();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
}

TEST_F(KokyakuMaintTest, DeleteInUseMovesEveryReferenceToTheReplacement)
{
    app::G.Dlg_Code = 3;
    F_Select_Kokyaku3 w;
    deleteReplacingWith(w, 4);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    // All five receptions of customer 3 move to 4, customer 3 and its index go, and one beep is
    // expected.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(
        headerKeys(),
        (QStringList{u"000002:4"_s, u"000003:4"_s, u"000004:4"_s, u"000009:4"_s, u"000010:4"_s}));
    EXPECT_EQ(rows(u"SELECT count(*) FROM \"T_顧客\" WHERE \"key\" = 3"_s), QStringList{u"0"_s});
    EXPECT_TRUE(index(3).isEmpty());
}

TEST_F(KokyakuMaintTest, DeleteInUseRefusesItselfAsReplacementAndStopsWhenClosed)
{
    const QStringList before = headerKeys();
    app::G.Dlg_Code = 3;
    F_Select_Kokyaku3 w;
    deleteReplacingWith(w, 3);
    // Taking the customer itself is refused, and cancelling the search then stops the delete.
    EXPECT_EQ(ui.texts(),
              (QStringList{
                  u"この顧客は過去データで使用されています。顧客を置き換えて削除を続行しますか？"_s,
                  u"削除する顧客を置き換え先に選ぶことはできません"_s,
                  u"顧客削除を中断しました"_s}));
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(headerKeys(), before);
    EXPECT_EQ(index(3).size(), 2);
}

TEST_F(KokyakuMaintTest, DeleteWhoseMoveFailsChangesNothingAndSaysSoOnce)
{
    const QStringList before = headerKeys();
    // Updates of T_ヘッダ are made to fail, so the move fails; nothing changes, and one failure
    // message follows the question.
    refuse(u"UPDATE"_s, u"T_ヘッダ"_s);
    app::G.Dlg_Code = 3;
    F_Select_Kokyaku3 w;
    deleteReplacingWith(w, 4);
    EXPECT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.last().text, u"顧客を削除できませんでした。何も変更していません"_s);
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(headerKeys(), before);
    EXPECT_EQ(rows(u"SELECT \"shimei\" FROM \"T_顧客\" WHERE \"key\" = 3"_s),
              QStringList{u"山本 花子"_s});
    EXPECT_EQ(index(3).size(), 2);
}

} // namespace

// Register, by its access key or a click right after typing the postal code, acts after the
// code's look-up (through the picker for the beginning of a code): the customer is stored with
// the address found. A refused birth month stores nothing and says what the box takes.
TEST_F(KokyakuMaintTest, RegisterActsAfterThePostalLookUp)
{
    const struct
    {
        const char *name;
        bool accessKey;
        // A pointer to the box member that receives the typed text.
        QLineEdit *F_Select_Kokyaku3::*box;
        QString typed;
        QString stored; // yubin|jusyo1|ken of customer 4
    } cases[] = {
        {"ClickWholeCode",
         false,
         &F_Select_Kokyaku3::Yubin,
         u"0600042"_s,
         u"0600042|札幌市中央区大通西|1"_s},
        {"AccessKeyWholeCode",
         true,
         &F_Select_Kokyaku3::Yubin,
         u"0600042"_s,
         u"0600042|札幌市中央区大通西|1"_s},
        {"ClickBeginningPicked",
         false,
         &F_Select_Kokyaku3::Yubin,
         u"060"_s,
         u"0600042|札幌市中央区大通西|1"_s},
        {"AccessKeyBeginningPicked",
         true,
         &F_Select_Kokyaku3::Yubin,
         u"060"_s,
         u"0600042|札幌市中央区大通西|1"_s},
        {"ClickRefusedMonth", false, &F_Select_Kokyaku3::SeinenMM, u"13"_s, {}},
        {"AccessKeyRefusedMonth", true, &F_Select_Kokyaku3::SeinenMM, u"13"_s, {}},
    };

    const auto customer = [this] {
        return rows(uR"(SELECT "yubin", "jusyo1", "ken" FROM "T_顧客" WHERE "key" = 4)"_s);
    };
    ui.onModal = [](QDialog &d) {
        auto &p = dynamic_cast<F_Select_Yubin2 &>(d);
        p.Spread1->setActiveRow(1);
        p.Command2_Click();
        return int(d.result());
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        app::G.Dlg_Code = 4;
        app::G.Dlg_Kekka = 0;
        const QStringList before = customer();
        F_Select_Kokyaku3 w;
        input::showActive(w);
        // Jusyo1 is emptied so that the look-up fills it.
        input::typeInto(w.Jusyo1, QString());
        input::typeInto(w.*c.box, c.typed);
        // The click or access key comes straight after the typing, while focus is still in the
        // box.
        input::command(w.Command2, c.accessKey);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(customer(), before);
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_EQ(ui.beeps, 0);
            // A refused month stores nothing, gives no beep, shows only the month rule and puts
            // focus back on the month box.
            EXPECT_EQ(ui.texts(), QStringList{u"生年月日の月は1～12で入力して下さい。"_s});
            EXPECT_EQ(QApplication::focusWidget(), w.*c.box);
        } else {
            EXPECT_EQ(customer(), QStringList{c.stored});
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
        }
    }
}
