/*
 * Drives the reception-deletion window F_HedDel with real widget events and checks what it leaves
 * in the data file. A number typed into Text1 and left with Tab is zero-filled and looked up among
 * the own facility's headers. Label4 then shows the guest name and check-in date, and Command1
 * asks before deleting every row of that reception across eight tables. The fixture seeds complete
 * stays and counts their rows table by table, and the tests read beeps, shown messages and
 * scripted answers through ScriptedUi.
 */
#include "ScriptedUi.h"
#include "data/DataFixture.h"
#include "housekeeping/F_HedDel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using housekeeping::F_HedDel;

namespace {

struct FHedDelTest : DataFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        // The own facility becomes 1, so stays seeded under facility 0 play the part of another
        // facility's receptions.
        DataFixture::SetUp();
        app::G.Jisisetu_Code = 1;
    }

    // A stay with rows in every table a reservation is stored in.
    void stay(int facility, const QString &uke, const QString &name)
    {
        // Room-nights are kept under facility 0; each stay takes a room of its own.
        const int room = 100 + count(u"SELECT count(*) FROM \"T_ヘッダ\""_s);
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"氏名\", \"チェックイン\") "
             "VALUES (%1, '%2', '%3', '2027/01/05');"
             "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\") "
             "VALUES (0, %4, '2027/01/05', '%2'), (0, %4, '2027/01/06', '%2');"
             "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\") "
             "VALUES (%1, '%2', 1);"
             "INSERT INTO \"T_請求書\" (\"施設CODE\", \"受付番号\", \"枝番\") VALUES (%1, '%2', 1);"
             "INSERT INTO \"T_操作履歴\" (\"施設CODE\", \"受付番号\", \"履歴\") VALUES "
             "(%1, '%2', 'a');"
             "INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\") "
             "VALUES (%1, '%2', 1);"
             "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上日\") VALUES (%1, '%2', 1, '2027/01/05');"
             "INSERT INTO \"T_売上データ（請求）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上日\") VALUES (%1, '%2', 1, '2027/01/05');"_s.arg(facility)
                 .arg(uke, name)
                 .arg(room));
    }

    // Rows of reception `uke` of `facility`, counted table by table (room-nights by number).
    QString rowsOf(int facility, const QString &uke)
    {
        QStringList counts;
        for (const char *t : {"T_ヘッダ",
                              "T_部屋予約",
                              "T_請求明細データ（入金）",
                              "T_請求書",
                              "T_操作履歴",
                              "T_売上データ（通常）",
                              "T_売上データ（集計）",
                              "T_売上データ（請求）"})
            counts << value(
                u"SELECT count(*) FROM \"%1\" WHERE (\"施設CODE\" = %2 OR '%1' = 'T_部屋予約') "
                "AND \"受付番号\" = '%3'"_s.arg(QString::fromUtf8(t))
                    .arg(facility)
                    .arg(uke));
        return counts.join(u',');
    }

    static void showActive(F_HedDel &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        w.Text1->setFocus();
        QApplication::processEvents();
    }

    // Types into the number field and leaves it with Tab, as the user does.
    static void enter(F_HedDel &w, const QString &typed)
    {
        w.Text1->setFocus();
        QApplication::processEvents();
        for (const QChar c : typed) {
            // keyClick takes a single char, so only ASCII goes that way; other characters are sent
            // as key events that carry their text.
            if (c.unicode() < 0x80)
                QTest::keyClick(w.Text1, char(c.unicode()));
            else // an input method's character
                QTest::sendKeyEvent(QTest::Click, w.Text1, Qt::Key_unknown, QString(c), {});
        }
        // Leaving the field with Tab triggers the lookup.
        QTest::keyClick(w.Text1, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(FHedDelTest, NumberIsZeroFilledByBytesAndLooksUpTheOwnFacility)
{
    stay(1, u"000123"_s, u"山田"_s);
    stay(1, u"000124"_s, QString());
    stay(0, u"000777"_s, u"他館"_s);

    const struct
    {
        const char *name;
        QString typed;
        QString field;
        QString shown;
    } cases[] = {
        {"ZeroFilled", u"123"_s, u"000123"_s, u"山田  27/01/05"_s},
        {"EmptyNameStillShowsTheDate", u"124"_s, u"000124"_s, u"  27/01/05"_s},
        {"FullWidthDigitsTakeTwoBytes", u"１２３"_s, u"１２３"_s, QString()},
        {"OtherFacilityIsNotFound", u"777"_s, QString(), QString()},
        {"UnknownNumberEmptiesTheField", u"9"_s, QString(), QString()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        F_HedDel w;
        showActive(w);
        enter(w, c.typed);
        // Cases with no expected label are the not-found ones; only for the others is the field's
        // filled value compared.
        if (c.shown.isEmpty()) {
            // Not found: silently back into the field, emptied.
            EXPECT_TRUE(w.Text1->hasFocus());
            EXPECT_EQ(w.Text1->text(), QString());
        } else {
            EXPECT_TRUE(w.Command1->hasFocus());
            EXPECT_EQ(w.Text1->text(), c.field);
        }
        EXPECT_EQ(w.Label4->text(), c.shown);
    }
    // Across all five cases, including the not-found ones, nothing beeped and no message was
    // shown.
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FHedDelTest, DeletesEveryRowOfTheReceptionOnYes)
{
    stay(1, u"000123"_s, u"山田"_s);
    stay(1, u"000124"_s, u"鈴木"_s);
    stay(0, u"000777"_s, u"他館"_s);

    // Before a reservation is found, the button only beeps.
    {
        F_HedDel w;
        showActive(w);
        // No reception has been looked up yet, so the click beeps once and shows no message.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_TRUE(ui.shown.empty());
    }

    F_HedDel w;
    showActive(w);
    enter(w, u"123"_s);
    ui.answer(ui::Answer::No);
    // Answering No deletes nothing, keeps the window open and keeps the label.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(rowsOf(1, u"000123"_s), u"1,2,1,1,1,1,1,1"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label4->text(), u"山田  27/01/05"_s);

    app::G.Dlg_Kekka = 0;
    ui.answer(ui::Answer::Yes);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The confirmation is asked with a Question icon.
    EXPECT_EQ(ui.last().text, u"　データを削除しますか？"_s);
    EXPECT_EQ(ui.last().icon, ui::Icon::Question);
    // Only 000123 of facility 1 is removed. The other stay of the same facility and the other
    // facility's stay keep all their rows.
    EXPECT_EQ(rowsOf(1, u"000123"_s), u"0,0,0,0,0,0,0,0"_s);
    EXPECT_EQ(rowsOf(1, u"000124"_s), u"1,2,1,1,1,1,1,1"_s);
    EXPECT_EQ(rowsOf(0, u"000777"_s), u"1,2,1,1,1,1,1,1"_s);
    // The deleted number is left in app::G.Old_Ukeban, and Dlg_Kekka goes from 0 to -1 as the
    // window hides.
    EXPECT_EQ(app::G.Old_Ukeban, u"000123"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FHedDelTest, RefusedDeleteLeavesEverythingAndSaysSoOnce)
{
    stay(1, u"000123"_s, u"山田"_s);
    // Refusing the invoice delete makes the deletion fail part-way through its tables.
    refuse(u"DELETE"_s, u"T_請求書"_s);
    F_HedDel w;
    showActive(w);
    enter(w, u"123"_s);
    app::G.Dlg_Kekka = -1;
    ui.answer(ui::Answer::Yes);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // Every row is still there, so the tables deleted before the refusal were rolled back too.
    EXPECT_EQ(rowsOf(1, u"000123"_s), u"1,2,1,1,1,1,1,1"_s);
    // Two messages: the confirmation, then exactly one Critical error. Dlg_Kekka is set to 0 and
    // the window stays open on the same reception.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label4->text(), u"山田  27/01/05"_s);
}

TEST_F(FHedDelTest, CancelClosesWithoutDeleting)
{
    stay(1, u"000123"_s, u"山田"_s);
    F_HedDel w;
    showActive(w);
    enter(w, u"123"_s);
    app::G.Dlg_Kekka = -1;
    // Command2 sets Dlg_Kekka to 0 and hides the window without deleting anything.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowsOf(1, u"000123"_s), u"1,2,1,1,1,1,1,1"_s);
}
