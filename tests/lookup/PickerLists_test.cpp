/*
 * Drives each lookup picker over the sample inn and checks what it lists, how it titles and heads
 * the list, and what a choice writes back into the shared app::G dialog fields. Pickers are built
 * directly, or through app::openWindow and PickerForm::pick, so the fixture must have opened the
 * main connection and registered the windows first. A choice is made by setting the active row and
 * calling a button or double-click handler, or by sending real keys. Nested pickers are answered
 * through ui.onModal, which stands in for running the dialog and returns its result.
 */
#include "LookupFixture.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "chart/F_Memo.h"
#include "lookup/F_Select_Free.h"
#include "lookup/F_Select_Hanyo.h"
#include "lookup/F_Select_Heya.h"
#include "lookup/F_Select_HeyaBiko.h"
#include "lookup/F_Select_Kubun.h"
#include "lookup/F_Select_Nyukin.h"
#include "lookup/F_Select_Tanto.h"
#include "lookup/F_Select_Type.h"
#include "lookup/F_Select_Uriage.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every data row of a picker's list as "col0|col1|...".
QStringList listOf(const PickerForm &w)
{
    // Row 0 holds the headings, so data starts at row 1, while columns run from 0 through maxCols
    // inclusive so the code column is kept; a two-column staff row becomes "07|七".
    QStringList out;
    const Grid &g = *w.Spread1;
    for (int r = 1; r <= g.maxRows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= g.maxCols(); ++c)
            cells << g.text(c, r);
        out << cells.join(u'|');
    }
    return out;
}

// Reads row 0 across the same columns as listOf; a column without a heading gives an empty string,
// as the staff list's code column shows.
QStringList headingsOf(const PickerForm &w)
{
    QStringList out;
    for (int c = 0; c <= w.Spread1->maxCols(); ++c)
        out << w.Spread1->text(c, 0);
    return out;
}

struct PickerListsTest : LookupFixture
{
    // A small master of codes 7, 12 and 101 beside one code without a name, for each list.
    void smallMasters()
    {
        // Only codes 7 and 12 keep a name; every other code gets an empty one. The blanks around 七
        // check that names are trimmed.
        exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = CASE \"担当CODE\" WHEN 7 THEN ' 七 ' "
             "WHEN 12 THEN '十二' ELSE '' END"_s);
        exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = CASE \"入金CODE\" WHEN 7 THEN '七' "
             "WHEN 12 THEN '十二' ELSE '' END, \"入金単価\" = 12000"_s);
        // Blanks every room of facility 0, then names only rooms 7, 12 and 101 under type 1, so
        // the room picker's starting type lists exactly those three.
        exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '', \"名称\" = '' WHERE \"施設CODE\" = 0"_s);
        exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = 'r' || \"部屋CODE\", \"名称\" = 'n', "
             "\"タイプCODE\" = 1 WHERE \"部屋CODE\" IN (7, 12, 101)"_s);
    }
};

TEST_F(PickerListsTest, CodesShowZeroFilledByMemberAndUnnamedCodesAreLeftOut)
{
    smallMasters();
    F_Select_Tanto tanto;
    // Staff codes are zero-filled to two digits, payment and room codes to three, and codes with
    // an empty name are dropped.
    EXPECT_EQ(listOf(tanto), (QStringList{u"07|七"_s, u"12|十二"_s}));
    EXPECT_EQ(headingsOf(tanto), (QStringList{QString(), u"担当者"_s}));
    EXPECT_EQ(tanto.windowTitle(), u"Kelvane2<担当の選択>"_s);
    EXPECT_EQ(tanto.statusPanel()->text(), u"目的の担当を選択して下さい"_s);

    F_Select_Nyukin nyukin;
    EXPECT_EQ(listOf(nyukin), (QStringList{u"007|七|12,000|"_s, u"012|十二|12,000|"_s}));
    EXPECT_EQ(headingsOf(nyukin), (QStringList{u"ID"_s, u"科目名"_s, u"単価"_s, QString()}));
    // The payment picker's grid is the member List rather than Spread1; its price column is
    // right-aligned and shows 12000 as "12,000".
    EXPECT_EQ(nyukin.List->align(2, 1), Grid::AlignRight);

    F_Select_Heya heya;
    EXPECT_EQ(listOf(heya), (QStringList{u"007|r7|n"_s, u"012|r12|n"_s, u"101|r101|n"_s}));

    // The code comes back as its number.
    app::G.Dlg_Kekka = 0;
    tanto.Spread1->setActiveRow(1);
    // Row 1 is code 7. Dlg_Code receives the number 7, not the text "07", and Dlg_Name receives
    // the trimmed name.
    tanto.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Code, 7);
    EXPECT_EQ(app::G.Dlg_Name, u"七"_s);
    nyukin.List->setActiveRow(2);
    nyukin.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Code, 12);
}

TEST_F(PickerListsTest, FreeItemPickerShowsTheItemItWasOpenedFor)
{
    exec(u"UPDATE \"M_自由項目マスタ５\" SET \"名称\" = CASE \"CODE\" WHEN 1 THEN '若年' "
         "WHEN 3 THEN ' 中年 ' ELSE '  ' END"_s);
    // Set before construction, because the picker reads Dlg_Value[1] when it is built to choose
    // its item, title and status text.
    app::G.Dlg_Value[1] = 4;
    F_Select_Free w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2<年代の選択>"_s);
    EXPECT_EQ(w.statusPanel()->text(), u"目的の年代を選択して下さい"_s);
    EXPECT_EQ(headingsOf(w), (QStringList{QString(), u"年代"_s}));
    // Code 02 and the rest hold blanks only: not offered.
    EXPECT_EQ(listOf(w), (QStringList{u"01|若年"_s, u"03|中年"_s}));
}

TEST_F(PickerListsTest, RoomPickerFollowsTheTypeTypedOrPicked)
{
    F_Select_Heya w;
    // A fresh room picker starts on type 01, with its name and the sample's five rooms of that
    // type.
    EXPECT_EQ(w.txtType->text(), u"01"_s);
    EXPECT_EQ(w.lblTypeName->text(), u"和室10畳"_s);
    EXPECT_EQ(listOf(w).size(), 5);

    w.txtType->setText(u"3"_s);
    // Losing focus zero-fills "3" to "03", looks up the type name and refills the list.
    w.txtType_LostFocus();
    EXPECT_EQ(w.txtType->text(), u"03"_s);
    EXPECT_EQ(w.lblTypeName->text(), u"洋室ツイン"_s);
    EXPECT_EQ(listOf(w).first(), u"301|301|洋室301"_s);
    EXPECT_EQ(listOf(w).size(), 6);

    // An unknown code and a non-number both clear the name and the list without a message or beep;
    // "x" is left in the box as "00".
    for (const QString &typed : {u"99"_s, u"x"_s}) {
        w.txtType->setText(typed);
        w.txtType_LostFocus();
        EXPECT_TRUE(w.lblTypeName->text().isEmpty());
        EXPECT_TRUE(listOf(w).isEmpty());
    }
    EXPECT_EQ(w.txtType->text(), u"00"_s);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.beeps, 0);

    // "▼": a type chosen fills box, name and list; the type picker closed changes nothing.
    ui.onModal = [](QDialog &d) {
        auto &t = dynamic_cast<F_Select_Type &>(d);
        // Row 1 holds type 00, so row 5 is type 04.
        t.Spread1->setActiveRow(5); // type 04
        t.Command2_Click();
        return int(d.result());
    };
    w.Command3_Click();
    EXPECT_EQ(w.txtType->text(), u"04"_s);
    EXPECT_EQ(w.lblTypeName->text(), u"特別室露天付"_s);
    EXPECT_EQ(listOf(w).size(), 4);
    ui.onModal = [](QDialog &d) {
        // Command1_Click closes the type picker without a choice, so box, name and list keep type
        // 04.
        dynamic_cast<PickerForm &>(d).Command1_Click();
        return int(d.result());
    };
    w.Command3_Click();
    EXPECT_EQ(w.txtType->text(), u"04"_s);
    EXPECT_EQ(listOf(w).size(), 4);

    // Opening sets the shared focus colours; the type box takes them.
    EXPECT_EQ(Module1::Focus_Color, 0x00FFFF);
    EXPECT_EQ(Module1::Normal_Color, 0xFFFFFF);
}

TEST_F(PickerListsTest, TypePickerListsEveryTypeAndShowsTheFacility)
{
    F_Select_Type w;
    // Unlike the staff list, the type list keeps codes without a name, so all 100 codes show.
    EXPECT_EQ(listOf(w).size(), 100); // types without a name too
    EXPECT_EQ(listOf(w).at(1), u"01|和室|和室10畳"_s);
    EXPECT_EQ(w.StatusPanel2->text(), u"湯の宿 山海荘"_s);

    // A double-click takes the row it lands on, whatever row was highlighted.
    bool closed = false;
    QObject::connect(&w, &QDialog::finished, [&closed] { closed = true; });
    w.Spread1->setActiveRow(2);
    // The row given to the double-click wins over the active row. Row 4 is code 3, because row 1
    // is code 00.
    w.Spread1_DblClick(2, 4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Code, 3);
    EXPECT_EQ(app::G.Dlg_Name, u"洋室ツイン"_s);
}

TEST_F(PickerListsTest, ClassPickerKindsChooseListAndTitleAndMarkTheCurrentCode)
{
    const struct
    {
        // kind goes into Dlg_Value[1] and current into Dlg_Text[1]. marked is the row selectedRow
        // reports, or 0 when nothing matches.
        int kind;
        QString current;
        QString title;
        int rows;
        QString row2;
        int marked; // 0: none
    } cases[] = {
        {0, u"2"_s, u"サービス料区分"_s, 3, u"1|込み|"_s, 3},
        {1, u"1"_s, u"消費税区分"_s, 2, u"1|非課税|"_s, 2},
        {2, u"0"_s, u"入湯税区分"_s, 2, u"1|あり|"_s, 1},
        {3, u"03"_s, u"売上部門"_s, 100, u"01|宿泊|"_s, 4},
        {3, u"3"_s, u"売上部門"_s, 100, u"01|宿泊|"_s, 0},
        {4, u"03"_s, u"入金部門"_s, 10, u"1|クレジット|"_s, 0},
        {5, u"7"_s, u"項目区分"_s, 10, u"1|宿泊料|"_s, 8}, // code 7 has no name: listed
    };

    // A row is marked only when current has the list's own digits. For kind 3, "03" marks row 4
    // (code 03, since row 1 is 00), but "3" marks nothing. Kind 4 lists one-digit codes, so "03"
    // marks nothing there. Kind 5 keeps unnamed code 7 at row 8.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        app::G.Dlg_Value[1] = c.kind;
        app::G.Dlg_Text[1] = c.current;
        F_Select_Kubun w;
        EXPECT_EQ(w.windowTitle(), u"Kelvane2 <"_s + c.title + u"の選択>"_s);
        EXPECT_EQ(w.Spread1->text(1, 0), c.title);
        const QStringList rows = listOf(w);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.value(1), c.row2);
        EXPECT_EQ(w.selectedRow(), c.marked);
    }

    // "07" comes back as "7", an empty name as "".
    app::G.Dlg_Value[1] = 3;
    app::G.Dlg_Text[1] = u"07"_s;
    // "07" lands on row 8 (code 07, since row 1 is 00). Choosing it writes the code without its
    // zero fill to Dlg_Text[1], and the empty name to Dlg_Text[2].
    F_Select_Kubun w;
    ASSERT_EQ(w.selectedRow(), 8);
    w.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Text[1], u"7"_s);
    EXPECT_EQ(app::G.Dlg_Text[2], QString());
}

TEST_F(PickerListsTest, SalesItemPickerRefillsForTheChosenDepartment)
{
    F_Select_Uriage w;
    // The sales picker starts on department 00, which has neither a name nor items in the sample,
    // so the list is empty.
    EXPECT_EQ(w.BCode->text(), u"00"_s);
    EXPECT_TRUE(w.BName->text().isEmpty()); // department 00 has no name in the sample
    EXPECT_TRUE(listOf(w).isEmpty());
    EXPECT_EQ(headingsOf(w),
              (QStringList{
                  u"ID"_s, u"科目名"_s, u"単価"_s, u"サービス"_s, u"消費税"_s, u"SET"_s, u" "_s}));

    int kind = -1;
    QString current;
    // Records what Cmd_Bumon_Click hands the department picker: kind 3 and the current code. Row 2
    // is department 01.
    ui.onModal = [&](QDialog &d) {
        kind = app::G.Dlg_Value[1];
        current = app::G.Dlg_Text[1];
        auto &k = dynamic_cast<F_Select_Kubun &>(d);
        k.Spread1->setActiveRow(2); // department 01
        k.Command2_Click();
        return int(d.result());
    };
    w.Cmd_Bumon_Click();
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(current, u"00"_s);
    EXPECT_EQ(w.BCode->text(), u"01"_s);
    EXPECT_EQ(w.BName->text(), u"宿泊"_s);
    // Each item row shows the code in three digits, the price with separators, then service, tax
    // and a SET mark.
    EXPECT_EQ(listOf(w),
              (QStringList{u"001|1泊2食|16,500|込み|内税||"_s,
                           u"002|素泊まり|8,800|込み|内税||"_s,
                           u"003|室料|11,000|別|内税||"_s,
                           u"101|宿泊パック|20,000|込み|内税|○|"_s}));

    // The department picker closed: department and list stay.
    ui.onModal = [](QDialog &d) {
        dynamic_cast<PickerForm &>(d).Command1_Click();
        return int(d.result());
    };
    // Closing the department picker with Command1 leaves both the department and its list as they
    // were.
    w.Cmd_Bumon_Click();
    EXPECT_EQ(w.BCode->text(), u"01"_s);
    EXPECT_EQ(listOf(w).size(), 4);
}

TEST_F(PickerListsTest, TextPickersReturnTheTrimmedText)
{
    exec(u"INSERT INTO \"W_汎用\" (\"CODE\", \"NAME\") VALUES (101, ' 松 '), (5, '竹')"_s);
    F_Select_Hanyo hanyo;
    EXPECT_EQ(hanyo.windowTitle(), u"Kelvane2"_s);
    // The list holds the rows in the order they were inserted, not by code, and the name is
    // trimmed.
    EXPECT_EQ(listOf(hanyo), (QStringList{u"101|松|"_s, u"005|竹|"_s}));

    exec(u"UPDATE \"M_部屋備考\" SET \"備考\" = '  窓側  ' WHERE \"備考CODE\" = 3"_s);
    F_Select_HeyaBiko biko;
    EXPECT_EQ(biko.windowTitle(), u"Kelvane2 <部屋備考の選択>"_s);
    const QStringList rows = listOf(biko);
    // The remark picker lists all 100 rows, numbered by row, even those with an empty remark.
    EXPECT_EQ(rows.size(), 100); // empty remarks too, numbered by row
    EXPECT_EQ(rows.at(0), u"1||"_s);
    EXPECT_EQ(rows.at(3), u"4|窓側|"_s);
    biko.Spread1->setActiveRow(4);
    biko.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Name, u"窓側"_s);
}

TEST_F(PickerListsTest, EachOpeningReadsTheMasterAgain)
{
    int rows = 0;
    // Records the row count while the picker is open, then rejects it. Naming code 9 raises the
    // count from 5 to 6, so each opening reads the master again.
    ui.onModal = [&rows](QDialog &d) {
        rows = dynamic_cast<PickerForm &>(d).Spread1->maxRows();
        return int(QDialog::Rejected);
    };
    app::openWindow(win::F_Select_Tanto, nullptr);
    EXPECT_EQ(rows, 5);
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '鈴木' WHERE \"担当CODE\" = 9"_s);
    app::openWindow(win::F_Select_Tanto, nullptr);
    EXPECT_EQ(rows, 6);
}

TEST_F(PickerListsTest, AListThatCannotBeReadIsReportedOnceAndThePickerClosesWithNoChoice)
{
    exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_担当者マスタ_LIST'"_s);
    // The catalog is read when the file is opened.
    mainDb = std::make_unique<db::Database>(inst.terminalFile(u"kelvane.imp"_s));
    app::DB.Db_Main = mainDb.get();
    app::G.Dlg_Kekka = -1;
    // pick fails before any modal opens: Dlg_Kekka is reset from -1 to 0, and exactly one critical
    // message is shown.
    EXPECT_FALSE(PickerForm::pick<F_Select_Tanto>(nullptr));
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(ui.modalsOpened, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
    EXPECT_EQ(ui.last().text, u"一覧を読み込めませんでした。"_s);
}

TEST_F(PickerListsTest, EnterInTheListMovesOnAndNeverChooses)
{
    F_Select_Tanto w;
    w.show();
    w.Spread1->setActiveRow(1);
    w.Spread1->table()->setFocus();
    app::G.Dlg_Kekka = 0;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return sent to the list moves the focus on, leaves the dialog open and leaves Dlg_Kekka
    // unchanged.
    QApplication::sendEvent(w.Spread1->table(), &enter);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_NE(w.focusWidget(), w.Spread1->table());
}

TEST_F(PickerListsTest, MemoStaffButtonFillsTheStaffThroughTheStaffPicker)
{
    app::G.Hyoji_Hiduke = u"2024/12/31"_s;
    F_Memo memo;
    memo.Tanto->setText(u"前"_s);
    // Inside the nested staff picker, row 1 is 01 and row 2 is the staff written into the memo's
    // Tanto, replacing "前".
    ui.onModal = [](QDialog &d) {
        auto &w = dynamic_cast<F_Select_Tanto &>(d);
        EXPECT_EQ(listOf(w).first(), u"01|山田"_s);
        w.Spread1->setActiveRow(2);
        w.Spread1_DblClick(1, 2);
        return int(d.result());
    };
    memo.Command7_Click();
    EXPECT_EQ(memo.Tanto->text(), u"佐藤"_s);

    ui.onModal = [](QDialog &d) {
        // Rejecting the staff picker leaves the name already in Tanto.
        d.reject();
        return int(d.result());
    };
    memo.Command7_Click();
    EXPECT_EQ(memo.Tanto->text(), u"佐藤"_s);
}

} // namespace

// The list is chosen from by keyboard alone: the focus coming to the list chooses its first row,
// Down moves the choice, and 選択 by its access key takes the row chosen.
TEST_F(PickerListsTest, KeyboardChoosesTheRowThatSelectTakes)
{
    F_Select_Tanto w;
    // The two Down presses need at least three rows to reach row 3.
    ASSERT_GE(w.Spread1->maxRows(), 3);
    w.show();
    // The window must be active for keyClick to reach the list.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    app::G.Dlg_Kekka = 0;
    // A Tab-reason focus chooses row 1, so two Downs leave row 3 both selected and active.
    w.Spread1->table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.Spread1->table(), Qt::Key_Down);
    QTest::keyClick(w.Spread1->table(), Qt::Key_Down);
    EXPECT_EQ(w.Spread1->selectedRows(), std::vector<int>{3});
    EXPECT_EQ(w.Spread1->activeRow(), 3);
    // Alt+Y is the access key of the 選択 button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    // The access key clicks after the button's short press animation.
    for (int i = 0; i < 100 && w.isVisible(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    // The values written back must match the picker's own code and text for row 3.
    EXPECT_EQ(app::G.Dlg_Code, w.codeOf(3));
    EXPECT_EQ(app::G.Dlg_Name, w.textOf(1, 3));
}
