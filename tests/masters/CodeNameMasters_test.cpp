/*
 * Tests the code-and-name master windows: a list window opened with `openList`, and a detail
 * window that `edit` opens on a code and drives from a callback. Each test checks the stored row,
 * the list's column text, Kekka and the messages recorded by `ui`. One table drives register,
 * delete and close across several masters, with globals such as Dlg_Value[1] and Prt_Syubetu
 * choosing which master a window serves. The other tests cover a refused write, a data file locked
 * by another connection, missing stored queries, the name box's byte limit, window registration,
 * and keyboard handling in windows that are actually shown.
 */
#include "MasterFixture.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;
using masters::MasterDetail;

namespace {

struct CodeNameMastersTest : MasterFixture
{
};

enum class Act { Register, Delete, Close };

// Registering, deleting and closing on every code-and-name master: what is stored, and what the
// list row shows afterwards.
TEST_F(CodeNameMastersTest, SaveRoundTrip)
{
    // Known names for later cases to overwrite, plus a staff code above 99 that the table
    // registers.
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '山田' WHERE \"担当CODE\" = 7"_s);
    exec(u"INSERT INTO \"M_担当者マスタ\" VALUES (123, '新人')"_s);
    exec(u"UPDATE \"M_自由項目マスタ３\" SET \"名称\" = '旧' WHERE \"CODE\" = 4"_s);
    exec(u"UPDATE \"M_部屋備考\" SET \"備考\" = '禁煙' WHERE \"備考CODE\" = 2"_s);
    exec(u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '現金' WHERE \"入金部門CODE\" = 1"_s);
    app::G.Free_Name[3] = u"地域"_s;

    // The cases share one database and run in order, so StaffCloseWritesNothing expects 佐藤 because
    // StaffRegisterTrims stored it, and StaffDeleteBlanks then blanks that same row. In the
    // free-item case, the union joins both masters' names for code 4, so getting 関東 alone shows
    // the name went to only one master.
    const struct
    {
        const char *name;
        std::function<masters::ListDesc()> list;
        std::function<void()> setUp;
        QString code;
        Act act;
        QString typed;
        QString stored;   // SELECT of the stored name
        QString expected; // stored name afterwards
        QString shown;    // list column 1 afterwards
    } cases[] = {
        {"StaffRegisterTrims",
         masters::tantoList,
         {},
         u"07"_s,
         Act::Register,
         u"  佐藤  "_s,
         u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s,
         u"佐藤"_s,
         u"佐藤"_s},
        {"StaffCodeAbove99",
         masters::tantoList,
         {},
         u"123"_s,
         Act::Register,
         u"鈴木"_s,
         u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 123"_s,
         u"鈴木"_s,
         u"鈴木"_s},
        {"StaffCloseWritesNothing",
         masters::tantoList,
         {},
         u"07"_s,
         Act::Close,
         u"別人"_s,
         u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s,
         u"佐藤"_s,
         u"佐藤"_s},
        {"StaffDeleteBlanks",
         masters::tantoList,
         {},
         u"07"_s,
         Act::Delete,
         u"無視"_s,
         u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s,
         QString(),
         QString()},
        {"FreeItem3OnlyItsOwnMaster",
         masters::freeList,
         [] { app::G.Dlg_Value[1] = 2; },
         u"04"_s,
         Act::Register,
         u"関東"_s,
         u"SELECT group_concat(\"名称\", '') FROM (SELECT \"名称\" FROM \"M_自由項目マスタ３\" "
         u"WHERE "
         u"\"CODE\" = 4 UNION ALL SELECT \"名称\" FROM \"M_自由項目マスタ２\" WHERE \"CODE\" = 4)"_s,
         u"関東"_s,
         u"関東"_s},
        {"RemarkDelete",
         masters::bikoList,
         {},
         u"02"_s,
         Act::Delete,
         QString(),
         u"SELECT \"備考\" FROM \"M_部屋備考\" WHERE \"備考CODE\" = 2"_s,
         QString(),
         QString()},
        {"PaymentDepartment",
         masters::nyukinBumonList,
         [] { app::G.Prt_Syubetu = 0; },
         u"1"_s,
         Act::Register,
         u"カード"_s,
         u"SELECT \"入金部門名称\" FROM \"M_入金部門\" WHERE \"入金部門CODE\" = 1"_s,
         u"カード"_s,
         u"カード"_s},
        {"ItemCategory",
         masters::nyukinBumonList,
         [] { app::G.Prt_Syubetu = 1; },
         u"3"_s,
         Act::Register,
         u"料理"_s,
         u"SELECT \"項目区分名称\" FROM \"M_項目区分\" WHERE \"項目区分CODE\" = 3"_s,
         u"料理"_s,
         u"料理"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setUp)
            c.setUp();
        // A new list for each case, so column 1 reflects only what this case's detail window did.
        auto w = openList(c.list());
        edit(*w, c.code, [&](MasterDetail &d) {
            d.text(u"sName"_s)->setText(c.typed);
            switch (c.act) {
            case Act::Register:
                d.registerClick();
                break;
            case Act::Delete:
                d.deleteClick();
                break;
            case Act::Close:
                d.closeClick();
                break;
            }
        });
        // Closing leaves Kekka 0; both register and delete set it to -1, even when delete only
        // blanks the name.
        EXPECT_EQ(app::G.Dlg_Kekka, c.act == Act::Close ? 0 : -1);
        EXPECT_EQ(value(c.stored), c.expected);
        // The list row must be updated in place, so its name column matches what was stored.
        EXPECT_EQ(w->Spread1->text(1, rowOf(*w, c.code)), c.shown);
        // A save that succeeds shows no message.
        EXPECT_TRUE(ui.shown.empty());
    }
    // Payment departments list their one-digit codes; ten and above show all digits.
    exec(u"INSERT INTO \"M_入金部門\" VALUES (12, '外貨')"_s);
    app::G.Prt_Syubetu = 0;
    auto w = openList(masters::nyukinBumonList());
    EXPECT_EQ(w->windowTitle(), u"Kelvane2<入金部門メンテナンス>"_s);
    EXPECT_EQ(w->Spread1->text(1, rowOf(*w, u"12"_s)), u"外貨"_s);
}

TEST_F(CodeNameMastersTest, DepartmentFlagsTravelAsMarks)
{
    exec(
        u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊', \"宿泊部門\" = -1 WHERE \"部門CODE\" = 1"_s);
    auto w = openList(masters::bumonList());
    // Without a highlighted row, 選択 must not open a detail window.
    w->Command2_Click(); // no row selected: nothing opens
    EXPECT_EQ(ui.modalsOpened, 0);
    const int row = rowOf(*w, u"01"_s);
    // Column 2 shows the fixed-quantity flag and column 3 the lodging flag: a stored -1 shows ○
    // and 0 shows blank. Check1 and Check2 in the detail window map to these two flags.
    EXPECT_EQ(w->Spread1->text(2, row), QString());
    EXPECT_EQ(w->Spread1->text(3, row), u"○"_s);
    edit(*w, u"01"_s, [](MasterDetail &d) {
        EXPECT_FALSE(d.check(u"Check1"_s)->isChecked());
        EXPECT_TRUE(d.check(u"Check2"_s)->isChecked());
        // Code 1 is shown with two digits in the detail window.
        EXPECT_EQ(d.Code->text(), u"01"_s);
        d.check(u"Check1"_s)->setChecked(true);
        d.registerClick();
    });
    EXPECT_EQ(
        rows(
            u"SELECT \"部門名称\", \"数量固定\", \"宿泊部門\" FROM \"M_売上部門\" WHERE \"部門CODE\" = 1"_s),
        QStringList{u"宿泊|-1|-1"_s});
    EXPECT_EQ(w->Spread1->text(2, row), u"○"_s);
    // 削除 blanks the name and clears both flags.
    edit(*w, u"01"_s, [](MasterDetail &d) { d.deleteClick(); });
    EXPECT_EQ(
        rows(
            u"SELECT \"部門名称\", \"数量固定\", \"宿泊部門\" FROM \"M_売上部門\" WHERE \"部門CODE\" = 1"_s),
        QStringList{u"|0|0"_s});
    EXPECT_EQ(w->Spread1->text(3, row), QString());
}

// A save that writes nothing says so, keeps the window open and leaves the list row and the
// stored row as they were.
TEST_F(CodeNameMastersTest, FailedSaveIsReportedAndChangesNothing)
{
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '山田' WHERE \"担当CODE\" IN (7, 8)"_s);
    auto w = openList(masters::tantoList());
    // With updates of this table refused, the save writes no row, which is the failure this test
    // needs.
    refuse(u"UPDATE"_s, u"M_担当者マスタ"_s);
    bool stayedOpen = false;
    edit(*w, u"07"_s, [&](MasterDetail &d) {
        d.text(u"sName"_s)->setText(u"佐藤"_s);
        d.registerClick();
        // Read before closeClick, so the check is that the window stayed open after the failed
        // save.
        stayedOpen = d.result() != QDialog::Accepted;
        d.closeClick();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ui.texts(), QStringList{u"登録できませんでした。"_s});
    EXPECT_EQ(value(u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s),
              u"山田"_s);
    EXPECT_EQ(w->Spread1->text(1, rowOf(*w, u"07"_s)), u"山田"_s);
    // The window was closed without a successful save, so Kekka is 0.
    EXPECT_EQ(app::G.Dlg_Kekka, 0);

    // A code whose row went away meanwhile: nothing is added.
    ui.clearRecord();
    // The row is removed after the list has loaded, so the list still shows code 08 while the
    // table no longer has it.
    exec(u"DELETE FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 8"_s);
    edit(*w, u"08"_s, [&](MasterDetail &d) {
        d.deleteClick();
        d.closeClick();
    });
    EXPECT_EQ(ui.texts(), QStringList{u"削除できませんでした。"_s});
    // A delete against a missing row must not put a blank row in its place.
    EXPECT_EQ(count(u"SELECT count(*) FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 8"_s), 0);
    EXPECT_EQ(w->Spread1->text(1, rowOf(*w, u"08"_s)), u"山田"_s);
}

// Another terminal writing at that moment: the save says so and the window keeps what was
// typed, so that 登録 can simply be pressed again.
TEST_F(CodeNameMastersTest, SaveWhileTheDataFileIsBusyCanBeRepeated)
{
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '山田' WHERE \"担当CODE\" = 7"_s);
    auto w = openList(masters::tantoList());
    // A second connection to the same data file takes the write lock with BEGIN IMMEDIATE. The 50
    // ms busy timeout makes the main connection give up quickly instead of waiting.
    auto other = std::make_unique<db::Database>(inst.dataFile(u"kelvane_d.imp"_s));
    other->exec(u"BEGIN IMMEDIATE"_s);
    sqlite3_busy_timeout(mainDb->handle(), 50);
    QStringList shown;
    bool closed = false, closedWhenRefused = false;
    edit(*w, u"07"_s, [&](MasterDetail &d) {
        QObject::connect(&d, &QDialog::finished, [&closed] { closed = true; });
        d.text(u"sName"_s)->setText(u"佐藤"_s);
        d.registerClick();
        // The message and the closed state are captured between the two presses, before the lock
        // is released.
        shown = ui.texts();
        closedWhenRefused = closed;
        other.reset(); // the other terminal is done
        d.registerClick();
    });
    EXPECT_EQ(shown,
              QStringList{u"データファイルが他の端末に使用されています。保存できませんでした。\n"_s
                          u"しばらくしてからもう一度登録して下さい。"_s});
    EXPECT_FALSE(closedWhenRefused);
    EXPECT_TRUE(closed);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(value(u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s),
              u"佐藤"_s);
    EXPECT_EQ(w->Spread1->text(1, rowOf(*w, u"07"_s)), u"佐藤"_s);

    // A delete says to delete again.
    ui.clearRecord();
    // The lock is taken again, and this time released only after the detail window has closed, so
    // the delete never gets through.
    other = std::make_unique<db::Database>(inst.dataFile(u"kelvane_d.imp"_s));
    other->exec(u"BEGIN IMMEDIATE"_s);
    edit(*w, u"07"_s, [&](MasterDetail &d) {
        d.deleteClick();
        d.closeClick();
    });
    other.reset();
    EXPECT_EQ(ui.texts(),
              QStringList{u"データファイルが他の端末に使用されています。保存できませんでした。\n"_s
                          u"しばらくしてからもう一度削除して下さい。"_s});
    // The name stays 佐藤, so the refused delete changed nothing.
    EXPECT_EQ(value(u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s),
              u"佐藤"_s);
}

TEST_F(CodeNameMastersTest, NameBoxTakesTwentyBytes)
{
    auto w = openList(masters::tantoList());
    edit(*w, u"01"_s, [](MasterDetail &d) {
        QLineEdit *box = d.text(u"sName"_s);
        // The limit is 20 bytes: 21 ASCII letters keep 20, and 11 of the wide あ keep 10, at two
        // bytes each.
        box->insert(QString(21, u'a'));
        EXPECT_EQ(box->text(), QString(20, u'a'));
        box->clear();
        box->insert(QString(11, u'あ'));
        EXPECT_EQ(box->text(), QString(10, u'あ'));
        d.registerClick();
    });
    EXPECT_EQ(value(u"SELECT \"担当名\" FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 1"_s),
              QString(10, u'あ'));
}

TEST_F(CodeNameMastersTest, FreeItemCaptionsFollowItsName)
{
    // Dlg_Value[1] = 0 picks the free item whose caption is Free_Name[1]; in the table above, 2
    // picked master ３ with Free_Name[3].
    app::G.Free_Name[1] = u"会員種別"_s;
    app::G.Dlg_Value[1] = 0;
    auto w = openList(masters::freeList());
    EXPECT_EQ(w->windowTitle(), u"Kelvane2 <会員種別メンテナンス>"_s);
    EXPECT_EQ(w->Spread1->text(1, 0), u"会員種別"_s);
    MasterDetail d(masters::freeDetail());
    // The detail window reads the code from Dlg_Code in Form_Load and shows 3 as "03".
    app::G.Dlg_Code = 3;
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), u"Kelvane2 <会員種別メンテナンス>"_s);
    EXPECT_EQ(d.Code->text(), u"03"_s);
}

TEST_F(CodeNameMastersTest, EveryMenuWindowIsRegistered)
{
    // Clearing first means a name is found only if `registerWindows` adds it.
    app::clearWindows();
    masters::registerWindows();
    for (const char *name :
         {"F_Ment_Bumon", "F_Ment_Tanto", "F_Ment_Free", "F_Ment_Biko", "F_Ment_NyukinBumon"})
        EXPECT_TRUE(app::hasWindow(QString::fromLatin1(name))) << name;
}

} // namespace

namespace {

// A master whose stored query is gone: the list says so and does not open; a detail window whose
// save query is gone says so and closes with 0.
TEST_F(CodeNameMastersTest, MissingQueryIsReportedAndTheWindowCloses)
{
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '山田' WHERE \"担当CODE\" = 7"_s);
    auto w = openList(masters::tantoList());
    // The list is already open with its rows, so only the detail window's read query and the
    // remark list's query go missing. reloadCatalog makes the database see that they are gone.
    exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" IN ('Q_メンテ・担当者_GET', "
         u"'Q_メンテ・部屋備考_LIST')"_s);
    mainDb->reloadCatalog();
    bool closed = false;
    edit(*w, u"07"_s, [&](MasterDetail &d) {
        d.text(u"sName"_s)->setText(u"佐藤"_s);
        d.registerClick();
        // Checked inside the callback, where the detail window still exists, so the check is that
        // the window closed itself as rejected.
        closed = d.result() == QDialog::Rejected && !d.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(ui.texts(), QStringList{u"マスタを開けないため保存できませんでした。"_s});
    EXPECT_EQ(w->Spread1->text(1, rowOf(*w, u"07"_s)), u"山田"_s);

    ui.clearRecord();
    masters::MasterList list(masters::bikoList());
    // A list whose query is gone reports this and fails to load; `run` then opens no window.
    EXPECT_FALSE(list.Form_Load());
    EXPECT_EQ(ui.texts(), QStringList{u"マスタを読み込めませんでした。"_s});
    masters::MasterList::run(masters::bikoList(), nullptr);
    EXPECT_EQ(ui.modalsOpened, 0);
}

} // namespace

namespace {

// Key events reach a widget only once its window is active, so this waits for activation before
// any key is sent.
void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

// Down, Down and 選択 by its access key open the detail window on the third row: the focus
// coming to the list chose the first row, and each arrow moved the choice.
TEST_F(CodeNameMastersTest, KeyboardChoosesTheRowThatSelectOpens)
{
    auto w = openList(masters::bumonList());
    ASSERT_GE(w->Spread1->maxRows(), 3);
    qint32 opened = -1;
    // Records which code the detail window was opened for, which is the row that 選択 chose.
    ui.onModal = [&](QDialog &d) {
        opened = app::G.Dlg_Code;
        return d.result();
    };
    showActive(*w);
    ASSERT_EQ(QApplication::focusWidget(), w->Spread1->table());
    QTest::keyClick(w->Spread1->table(), Qt::Key_Down);
    QTest::keyClick(w->Spread1->table(), Qt::Key_Down);
    // Alt+Y is 選択's access key, sent to whichever widget has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    // The access key clicks after the button's short press animation.
    for (int i = 0; i < 100 && opened < 0; ++i)
        QTest::qWait(10);
    // The third row's code, parsed from column 0, must be the code the detail window opened on.
    EXPECT_EQ(opened, txt::valLong(w->Spread1->text(0, 3)));

    // End and Home choose the last and the first row.
    w->Spread1->table()->setFocus();
    QTest::keyClick(w->Spread1->table(), Qt::Key_End);
    // End leaves only the last row selected, and Home only row 1, which is also made the active
    // row.
    EXPECT_EQ(w->Spread1->selectedRows(), std::vector<int>{w->Spread1->maxRows()});
    QTest::keyClick(w->Spread1->table(), Qt::Key_Home);
    EXPECT_EQ(w->Spread1->selectedRows(), std::vector<int>{1});
    EXPECT_EQ(w->Spread1->activeRow(), 1);
}

// Esc does nothing in the list and detail windows: what was typed stays, the window stays open.
TEST_F(CodeNameMastersTest, EscapeLeavesTheWindowsOpenWithWhatWasTyped)
{
    auto list = openList(masters::bumonList());
    showActive(*list);
    // Esc on the list's table must not close the list.
    QTest::keyClick(list->Spread1->table(), Qt::Key_Escape);
    EXPECT_TRUE(list->isVisible());

    app::G.Dlg_Code = 1;
    MasterDetail detail(masters::bumonDetail());
    detail.Form_Load();
    showActive(detail);
    QLineEdit *name = detail.text(u"sName"_s);
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"Hall"_s);
    // Esc must neither close the detail window nor undo the text typed over its name.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(name->text(), u"Hall"_s);

    detail.close(); // the window manager's close still closes it, writing nothing
    EXPECT_FALSE(detail.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
}
