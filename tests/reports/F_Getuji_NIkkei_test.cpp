#include "ReportsFixture.h"
#include "UserInput.h"
#include "app/Db.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji5.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Getuji_NIkkei2.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct FGetujiNIkkeiTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2009/03/15"_s;
        for (int i = 0; i <= 12; ++i)
            exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = 'name%1' WHERE \"部門CODE\" = %2"_s
                     .arg(i, 2, 10, QChar(u'0'))
                     .arg(i));
        for (int i = 0; i <= 6; ++i)
            exec(
                u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = 'pay%1' WHERE \"入金部門CODE\" = %1"_s
                    .arg(i));
        exec(u"UPDATE \"M_横軸設定\" SET \"横軸1\" = 1, \"横軸2\" = 2, \"横軸3\" = 3, \"横軸4\" = "
             u"4, "
             "\"横軸5\" = 5, \"横軸6\" = 6"_s);
    }

    QString stored(const QString &fields, int kind)
    {
        return printRows(
                   u"SELECT %1 FROM \"M_横軸設定\" WHERE \"横軸種別\" = %2"_s.arg(fields).arg(kind))
            .value(0);
    }
};

void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

// The ledger as its user drives it: month buttons by mouse, Enter along the focus order.
TEST_F(FGetujiNIkkeiTest, MonthButtonsAndEnterFollowTheWindowOrder)
{
    F_Getuji_NIkkei w(0);
    w.Form_Load();
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(w.windowTitle(), u"月次・入金部門日計表"_s);
    EXPECT_EQ(w.statusPanel()->text(), u"当月の入金部門ごとの日計表です"_s);
    EXPECT_EQ(w.L_Dymd->text(), u"2009年03月"_s);
    EXPECT_TRUE(w.Check1->isHidden());
    EXPECT_TRUE(w.Option1[2]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.Cmd_Hiduke[0]);
    EXPECT_EQ(w.Spread1->text(2, 0), u"pay1"_s);
    EXPECT_EQ(w.Spread1->text(9, 0), u"それ以外"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 32);

    QTest::keyClick(w.Cmd_Hiduke[0], Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Cmd_Hiduke[1]);
    EXPECT_EQ(w.L_Dymd->text(), u"2009年03月"_s); // Enter presses nothing

    QTest::mouseClick(w.Cmd_Hiduke[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(w.L_Dymd->text(), u"2009年02月"_s);
    EXPECT_EQ(w.Getuji_Hiduke(), u"2009/02/01"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 29);
    QTest::mouseClick(w.Cmd_Hiduke[2], Qt::LeftButton);
    QTest::mouseClick(w.Cmd_Hiduke[2], Qt::LeftButton);
    settle();
    EXPECT_EQ(w.L_Dymd->text(), u"2009年04月"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 31);
    QTest::mouseClick(w.Cmd_Hiduke[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(w.Getuji_Hiduke(), u"2009/03/15"_s);

    // Preview by its access key: the print rows of the last build, nothing rebuilt.
    QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    settle();
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"月次・入金部門日計表"_s);
    EXPECT_TRUE(ui.prints.empty());
    QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
    settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
}

TEST_F(FGetujiNIkkeiTest, SalesLedgerOpensOnItsCloseButton)
{
    F_Getuji_NIkkei w(1);
    w.Form_Load();
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(w.windowTitle(), u"月次・売上部門日計表"_s);
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.Command1);
    EXPECT_EQ(w.Spread1->text(2, 0), u"人1"_s);
    EXPECT_EQ(w.Spread1->text(7, 0), u"name01"_s);
    EXPECT_EQ(w.Spread1->text(13, 0), u"それ以外"_s);
    EXPECT_EQ(w.Spread1->text(14, 0), u"横計"_s);
    QTest::keyClick(w.Command1, Qt::Key_Enter);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Command2[1]);
    EXPECT_TRUE(w.isVisible());
}

// "横軸の設定": a save in the editor reloads the columns and rebuilds; a close changes nothing.
TEST_F(FGetujiNIkkeiTest, EditorSaveRebuildsTheLedger)
{
    F_Getuji_NIkkei w(1);
    w.Form_Load();
    int opened = 0;
    ui.onModal = [&](QDialog &d) {
        auto &e = dynamic_cast<F_Getuji_NIkkei2 &>(d);
        ++opened;
        EXPECT_EQ(e.windowTitle(), u"月次・売上部門日計表<横軸の設定>"_s);
        if (opened == 1) {
            e.Command1_Click();
            return 0;
        }
        e.Yoko[0]->setText(u"9"_s);
        e.Option2[1]->setChecked(true);
        e.Opt_Set(1);
        e.Yoko2[1]->setText(u"12"_s);
        e.Command2_Click();
        return 0;
    };
    w.Command3_Click();
    EXPECT_EQ(w.Spread1->text(7, 0), u"name01"_s);
    w.Command3_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(w.Spread1->text(7, 0), u"name09"_s);
    EXPECT_EQ(w.Spread1->text(8, 0), u"name02・name12"_s);
    EXPECT_EQ(w.Yoko.Yoko_Code2[1], 12);
    EXPECT_EQ(stored(u"\"横軸1\", \"opt1\", \"横軸1b\", \"opt2\", \"横軸2b\""_s, 1),
              u"9|0|100|1|12"_s);
}

TEST_F(FGetujiNIkkeiTest, EditorShowsTheStoredDefinition)
{
    exec(u"UPDATE \"M_横軸設定\" SET \"横軸1\" = 3, \"opt1\" = 1, \"横軸1b\" = 12, "
         "\"opt2\" = NULL, \"横軸2b\" = NULL WHERE \"横軸種別\" = 1"_s);
    F_Getuji_NIkkei2 e(1);
    e.Form_Load();
    EXPECT_EQ(e.Yoko[0]->text(), u"03"_s);
    EXPECT_EQ(e.Yoko2[0]->text(), u"12"_s);
    EXPECT_TRUE(e.Option2[0]->isChecked());
    EXPECT_FALSE(e.Yoko2[0]->isHidden());
    EXPECT_FALSE(e.Butt2[0]->isHidden());
    EXPECT_EQ(e.pName[0]->text(), u"name03・name12"_s);
    // A Null kind opens single-code, as the ledger reads it.
    EXPECT_TRUE(e.Option1[1]->isChecked());
    EXPECT_TRUE(e.Yoko2[1]->isHidden());
    EXPECT_EQ(e.pName[1]->text(), u"name02"_s);
    EXPECT_EQ(e.Yoko[6], nullptr);

    const QString before = stored(u"\"横軸2\", coalesce(\"opt2\", 0), \"横軸2b\""_s, 1);
    e.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(before, u"2|0|NULL"_s);
    // Still single-code: code B is the no-department code, never a Null that department 0 meets.
    EXPECT_EQ(stored(u"\"横軸2\", \"opt2\", \"横軸2b\""_s, 1), u"2|0|100"_s);
    EXPECT_EQ(stored(u"\"横軸1\", \"opt1\", \"横軸1b\""_s, 1), u"3|1|12"_s);

    // Switched to two codes with code B left empty: no department, never department 0.
    F_Getuji_NIkkei2 again(1);
    again.Form_Load();
    again.Option2[2]->setChecked(true);
    again.Opt_Set(2);
    EXPECT_EQ(again.pName[2]->text(), u"name03・"_s);
    again.Command2_Click();
    EXPECT_EQ(stored(u"\"横軸3\", \"opt3\", \"横軸3b\""_s, 1), u"3|1|100"_s);
}

TEST_F(FGetujiNIkkeiTest, EditorAddsAMissingRowAndKeepsFailuresOpen)
{
    exec(u"DELETE FROM \"M_横軸設定\" WHERE \"横軸種別\" = 0"_s);
    {
        F_Getuji_NIkkei2 e(0);
        e.Form_Load();
        // No row: every column opens single-code and undefined, its code box empty.
        EXPECT_EQ(e.Yoko[3]->text(), QString());
        EXPECT_EQ(e.pName[3]->text(), QString());
        for (int i = 0; i < 7; ++i)
            e.Yoko[size_t(i)]->setText(QString::number(i + 1));
        e.Yoko[6]->setText(u"9"_s); // the seventh column may name no department
        for (int i = 0; i < 7; ++i)
            e.Opt_Set(i); // the labels of the codes set
        e.Command2_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
    }
    EXPECT_EQ(stored(u"\"横軸1\", \"横軸6\", \"横軸7\", \"opt7\", \"横軸7b\""_s, 0),
              u"1|6|9|0|100"_s);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"M_横軸設定\""_s), QStringList{u"2"_s});

    // A refused save: one message, the editor stays open, Dlg_Kekka 0, nothing changed.
    printDb->exec(
        u"CREATE TEMP TRIGGER \"refuse_yoko\" BEFORE UPDATE ON \"%1\".\"M_横軸設定\" "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(printDb->schemaOf(u"M_横軸設定"_s)));
    F_Getuji_NIkkei2 e(0);
    e.Form_Load();
    e.show();
    QApplication::setActiveWindow(&e);
    settle();
    e.Yoko[0]->setText(u"2"_s);
    QTest::keyClick(&e, Qt::Key_Y, Qt::AltModifier);
    settle();
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(stored(u"\"横軸1\""_s, 0), u"1"_s);
}

// Leaving a single-code box: two digits, the name; no name beeps and keeps the focus.
TEST_F(FGetujiNIkkeiTest, EditorCodeBoxesByKeys)
{
    exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '' WHERE \"部門CODE\" = 0"_s);
    F_Getuji_NIkkei2 e(1);
    e.Form_Load();
    e.show();
    QApplication::setActiveWindow(&e);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), e.Yoko[0]);

    const struct
    {
        const char *name;
        QString typed;
        QString shown;
        QString label;
        bool refused;
    } cases[] = {
        {"PaddedToTwoDigits", u"5"_s, u"05"_s, u"name05"_s, false},
        {"DigitsThenLetter", u"1a"_s, u"01"_s, u"name01"_s, false},
        {"LetterFirstIsZero", u"a1"_s, u"00"_s, QString(), true},
        {"NoDepartment", u"77"_s, u"77"_s, QString(), true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        e.Yoko[0]->setFocus();
        settle();
        e.Yoko[0]->selectAll();
        QTest::keyClicks(e.Yoko[0], c.typed);
        QTest::keyClick(e.Yoko[0], Qt::Key_Return);
        settle();
        EXPECT_EQ(e.Yoko[0]->text(), c.shown);
        EXPECT_EQ(e.pName[0]->text(), c.label);
        EXPECT_EQ(ui.beeps, c.refused ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), c.refused ? e.Yoko[0] : e.Yoko[1]);
    }
    // 登録 with a column of no name beeps and saves nothing.
    const QString before = stored(u"\"横軸1\""_s, 1);
    ui.clearRecord();
    e.Command2_Click();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(stored(u"\"横軸1\""_s, 1), before);
}

// An undefined column (no department, code 100) opens with empty code boxes and stays undefined
// when they are left empty; it is never department 00, which has a name here ("pay0").
TEST_F(FGetujiNIkkeiTest, UndefinedColumnsOpenEmptyAndStayUndefined)
{
    exec(u"UPDATE \"M_横軸設定\" SET \"横軸6\" = 6, \"opt6\" = 1, \"横軸6b\" = 100, "
         "\"横軸7\" = 100, \"opt7\" = 0, \"横軸7b\" = 100 WHERE \"横軸種別\" = 0"_s);
    const QString fields = u"\"横軸6\", \"opt6\", \"横軸6b\", \"横軸7\", \"opt7\", \"横軸7b\""_s;
    // Enter through the seven codes A (the payments editor's order) to 登録, then Alt+Y; `edit`
    // runs on the seventh box when the Enter presses reach it.
    auto saveByKeys = [&](const std::function<void(F_Getuji_NIkkei2 &)> &edit) {
        F_Getuji_NIkkei2 e(0);
        e.Form_Load();
        e.show();
        QApplication::setActiveWindow(&e);
        settle();
        ui.clearRecord();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(QApplication::focusWidget(), e.Yoko[size_t(i)]) << "column " << i + 1;
            if (i == 6)
                edit(e);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        }
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(QApplication::focusWidget(), e.Command2);
        QTest::keyClick(&e, Qt::Key_Y, Qt::AltModifier);
        settle();
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_FALSE(e.isVisible());
    };

    {
        F_Getuji_NIkkei2 e(0);
        e.Form_Load();
        EXPECT_EQ(e.Yoko[6]->text(), QString());
        EXPECT_EQ(e.pName[6]->text(), QString());
        EXPECT_TRUE(e.Option1[6]->isChecked());
        // A two-code column whose code B names no department shows an empty code B.
        EXPECT_EQ(e.Yoko2[5]->text(), QString());
        EXPECT_EQ(e.pName[5]->text(), u"pay6・"_s);
    }
    // Saved without a change: the definition stays as it was.
    saveByKeys([](F_Getuji_NIkkei2 &e) { EXPECT_EQ(e.Yoko[6]->text(), QString()); });
    EXPECT_EQ(stored(fields, 0), u"6|1|100|100|0|100"_s);

    // A code typed into the undefined column is kept; emptied again, the column is undefined.
    saveByKeys([](F_Getuji_NIkkei2 &e) { QTest::keyClicks(e.Yoko[6], u"3"_s); });
    EXPECT_EQ(stored(fields, 0), u"6|1|100|3|0|100"_s);
    saveByKeys([](F_Getuji_NIkkei2 &e) {
        EXPECT_EQ(e.Yoko[6]->text(), u"03"_s);
        EXPECT_EQ(e.pName[6]->text(), u"pay3"_s);
        e.Yoko[6]->selectAll();
        QTest::keyClick(e.Yoko[6], Qt::Key_Delete);
    });
    EXPECT_EQ(stored(fields, 0), u"6|1|100|100|0|100"_s);
}

TEST_F(FGetujiNIkkeiTest, MonthlyListLaysItsFrameOutOnAMonthStep)
{
    const struct
    {
        const char *name;
        int kind;
        QString caption;
        QString status;
    } kinds[] = {
        {"Payments", 0, u"月次・入金一覧表"_s, u"当月の入金一覧表です"_s},
        {"Sales", 1, u"月次・売上一覧表"_s, u"当月の売上一覧表です"_s},
        {"AnyOther", -1, u"月次・売上一覧表"_s, u"当月の売上一覧表です"_s},
    };

    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        app::G.Dlg_Value[1] = k.kind;
        F_Getuji5 w;
        w.Form_Load();
        EXPECT_EQ(w.windowTitle(), k.caption);
        EXPECT_EQ(w.statusPanel()->text(), k.status);
        EXPECT_EQ(w.L_Dymd->text(), u"2009年03月"_s);
        EXPECT_EQ(w.Spread1->text(0, 0), QString()); // not laid out at load
        w.Cmd_Hiduke_Click(1);
        EXPECT_EQ(w.L_Dymd->text(), u"2009年03月"_s);
        EXPECT_EQ(w.Spread1->maxCols(), 15);
        EXPECT_EQ(w.Spread1->maxRows(), 0);
        EXPECT_EQ(w.Spread1->text(0, 0), u"日付"_s);
        EXPECT_EQ(w.Spread1->text(5, 0), u"人4"_s);
        EXPECT_EQ(w.Spread1->text(6, 0), u"人計"_s);
        EXPECT_EQ(w.Spread1->text(7, 0), QString());
        w.Cmd_Hiduke_Click(0);
        w.Cmd_Hiduke_Click(0);
        w.Cmd_Hiduke_Click(0);
        EXPECT_EQ(w.Prt_Dymd, u"2008/12/01"_s);
        w.Command2_Click(0);
        w.Command2_Click(1);
        EXPECT_TRUE(ui.previews.empty());
        EXPECT_TRUE(ui.prints.empty());
    }
}

// The ledger's date basis and each "のみ"/"または" pair of its editor are option frames: Tab
// enters each on the option selected, and Space there changes nothing.
TEST_F(FGetujiNIkkeiTest, TabEntersEachOptionFrameOnTheSelectedOption)
{
    exec(u"UPDATE \"M_横軸設定\" SET \"opt1\" = 1, \"横軸1b\" = 12 WHERE \"横軸種別\" = 1"_s);
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        F_Getuji_NIkkei w(kind);
        w.Form_Load();
        input::showActive(w);
        input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
    }
    F_Getuji_NIkkei2 e(1);
    e.Form_Load();
    input::showActive(e);
    ASSERT_TRUE(e.Option2[0]->isChecked());
    ASSERT_TRUE(e.Option1[1]->isChecked());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        input::checkOptionFrame({e.Option1[size_t(i)], e.Option2[size_t(i)]});
    }
}
