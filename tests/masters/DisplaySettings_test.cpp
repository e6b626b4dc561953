/*
 * Tests the colour window and the display-item window, whose settings live in a separate
 * per-terminal database opened in SetUp. Each test loads the in-memory settings through PCDef,
 * drives F_Ment_Color or F_Ment_Hyoji, and compares the per-PC tables before and after.
 * Command2_Click(0) saves and leaves Dlg_Kekka at -1, while Command2_Click(1) closes and leaves it
 * at 0. refuseInsert adds an SQLite trigger that makes saving fail, so the tests can check that a
 * refused save reports one message and leaves both table and memory unchanged.
 */
#include "MasterFixture.h"
#include "app/PCDef.h"
#include "masters/ColorSample.h"
#include "masters/F_Ment_Color.h"
#include "masters/F_Ment_Hyoji.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace display_settings_test {
using namespace masters;

namespace {

struct DisplaySettingsTest : MasterFixture
{
    // Own connection to the per-terminal file, used to seed rows, read them back and add triggers.
    std::unique_ptr<db::Database> pc;

    void SetUp() override
    {
        MasterFixture::SetUp();
        pc = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_pc.imp"_s));
    }

    QStringList pcRows(const QString &sql) { return rowsOf(*pc, sql); }

    // Makes the per-PC table refuse inserts, as a full disk would.
    void refuseInsert(const QString &table)
    {
        // RAISE(ABORT) in a BEFORE INSERT trigger fails every insert into the table; the table
        // name is used in the trigger name too, so each table can get its own trigger.
        pc->exec(u"CREATE TRIGGER \"refuse_%1\" BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(ABORT, "
                 u"'refused'); END"_s.arg(table));
    }
};

// 0x00FF00 is 65280 in decimal, the value the checks below read back from the table.
constexpr qint32 pickedGreen = 0x00FF00;

TEST_F(DisplaySettingsTest, ColoursRegisterCodesZeroToThirteen)
{
    PCDef::Color_Get();
    // Code 20 lies outside the codes 0 to 13 that the window edits; the check after saving expects
    // this row to be gone.
    pc->exec(u"INSERT INTO \"PC_表示色\" VALUES (20, 1, 2, 3, 4)"_s);
    pc->exec(u"UPDATE \"PC_表示色\" SET \"Col1\" = 7, \"Col3\" = 9 WHERE \"code\" = 3"_s);
    PCDef::Color_Get(); // code 3 as stored now; code 20 is never loaded
    const QStringList before = pcRows(u"SELECT * FROM \"PC_表示色\" ORDER BY \"code\""_s);

    // 閉じる after a change stores nothing.
    {
        F_Ment_Color w;
        w.Form_Load();
        ui.colorAnswer = pickedGreen;
        // ui.colorAnswer scripts the colour dialog's answer, so the click picks pickedGreen
        // without any user input.
        emit w.Lbl_Col2[0]->clicked();
        EXPECT_EQ(w.Lbl_Col2T[0]->backColor(), pickedGreen); // both samples of the pair
        w.Command2_Click(1);
        // Closing after a change leaves Dlg_Kekka at 0, and the table is compared with the
        // snapshot below.
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
    }
    EXPECT_EQ(pcRows(u"SELECT * FROM \"PC_表示色\" ORDER BY \"code\""_s), before);

    F_Ment_Color w;
    w.Form_Load();
    // Row 3 and the Col1 sample are hidden, and their loaded values must come back unchanged after
    // the save.
    EXPECT_FALSE(w.Label1[3]->isVisibleTo(&w));
    EXPECT_FALSE(w.Lbl_Col1[0]->isVisibleTo(&w));
    // ui.colorAnswer still holds pickedGreen from the block above, so both of these clicks pick it
    // again.
    emit w.Lbl_Col2T[0]->clicked(); // text colour of both
    emit w.Lbl_Col3[6]->clicked();
    w.Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    // After saving, exactly the codes 0 to 13 are left, one row each; the seeded code 20 is gone.
    EXPECT_EQ(pcRows(u"SELECT group_concat(\"code\") FROM \"PC_表示色\" ORDER BY \"code\""_s),
              QStringList{u"0,1,2,3,4,5,6,7,8,9,10,11,12,13"_s});
    EXPECT_EQ(pcRows(u"SELECT \"Col2t\" FROM \"PC_表示色\" WHERE \"code\" = 0"_s),
              QStringList{u"65280"_s});
    EXPECT_EQ(pcRows(u"SELECT \"Col3\" FROM \"PC_表示色\" WHERE \"code\" = 6"_s),
              QStringList{u"65280"_s});
    // Hidden rows and hidden samples go back as they were loaded.
    EXPECT_EQ(pcRows(u"SELECT * FROM \"PC_表示色\" WHERE \"code\" = 3"_s), before.mid(3, 1));
    // The expected values come from a SELECT of constants, so both sides are in rowsOf's string
    // format.
    EXPECT_EQ(pcRows(u"SELECT \"Col1\", \"Col3\" FROM \"PC_表示色\" WHERE \"code\" = 0"_s),
              rowsOf(*pc, u"SELECT '16777215', '65535'"_s));
}

TEST_F(DisplaySettingsTest, ColoursThatCannotBeStoredKeepTheTable)
{
    PCDef::Color_Get();
    const QStringList before = pcRows(u"SELECT * FROM \"PC_表示色\" ORDER BY \"code\""_s);
    // The trigger is added after the snapshot, so before holds the real rows.
    refuseInsert(u"PC_表示色"_s);
    F_Ment_Color w;
    w.Form_Load();
    ui.colorAnswer = pickedGreen;
    emit w.Lbl_Col1[5]->clicked();
    w.Command2_Click(0);
    // One message, Dlg_Kekka 0 and a window that is not accepted: the failure is reported once and
    // the window stays open.
    EXPECT_EQ(ui.texts(), QStringList{u"表示色を保存できませんでした。"_s});
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(pcRows(u"SELECT * FROM \"PC_表示色\" ORDER BY \"code\""_s), before);
    // The picked colour stays on its sample even though nothing was written.
    EXPECT_EQ(w.Lbl_Col1[5]->backColor(), pickedGreen);
}

TEST_F(DisplaySettingsTest, ItemsReachEveryBoardAfterARestart)
{
    // A file with rows for two boards only.
    pc->exec(u"DELETE FROM \"PC_表示項目\" WHERE \"表示順\" >= 2"_s);
    // Slot 0 is left empty; the combo's item 18 below reads 小人, so these names feed the item list.
    app::G.Nin_Name = {QString(), u"大人"_s, u"小人"_s, u"幼児"_s, u"乳児"_s};
    // Loaded from a file that only holds rows for boards 0 and 1, before the window reads it.
    PCDef::Komoku_Get(0);
    F_Ment_Hyoji w;
    w.Form_Load();
    EXPECT_EQ(w.Hyoji[0]->count(), 24);
    EXPECT_EQ(w.Hyoji[0]->itemText(18), u"小人"_s);
    EXPECT_EQ(w.Hyoji[0]->currentText(), u"部屋番号"_s);
    // Hyoji, Hyoji2 and Hyoji3 feed Hyoji_Komoku[0], [2] and [3], as the checks after the restart
    // show.
    w.Hyoji[2]->setCurrentIndex(21); // 人数計
    // The spaces around the text are trimmed before it is stored.
    w.Hyoji2[3]->setEditText(u"  自由入力  "_s);
    w.Hyoji3[3]->setCurrentIndex(18);
    w.Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Hyoji_Komoku[0][2], u"人数計"_s);

    // Clearing memory and reloading acts as a restart, so the values below can only come from the
    // file.
    app::G.Hyoji_Komoku = {};
    PCDef::Komoku_Get(0);
    EXPECT_EQ(app::G.Hyoji_Komoku[0][2], u"人数計"_s);
    EXPECT_EQ(app::G.Hyoji_Komoku[2][3], u"自由入力"_s);
    EXPECT_EQ(app::G.Hyoji_Komoku[3][3], u"小人"_s);
    // Four rows after the save, where the file held two before it.
    EXPECT_EQ(pcRows(u"SELECT count(*) FROM \"PC_表示項目\""_s), QStringList{u"4"_s});
}

TEST_F(DisplaySettingsTest, ItemsThatCannotBeStoredChangeNothing)
{
    // Rows from 3 up are deleted, so saving has to insert them, which the trigger below refuses.
    pc->exec(u"DELETE FROM \"PC_表示項目\" WHERE \"表示順\" >= 3"_s);
    PCDef::Komoku_Get(0);
    const auto before = app::G.Hyoji_Komoku;
    refuseInsert(u"PC_表示項目"_s);
    F_Ment_Hyoji w;
    w.Form_Load();
    w.Hyoji[0]->setEditText(u"氏名"_s);
    w.Command2_Click(0);
    EXPECT_EQ(ui.texts(), QStringList{u"表示項目を保存できませんでした。"_s});
    // Memory is compared as a whole with the snapshot: the failed save changes no board.
    EXPECT_EQ(app::G.Hyoji_Komoku, before);
    EXPECT_EQ(pcRows(u"SELECT \"表示項目１\" FROM \"PC_表示項目\" WHERE \"表示順\" = 0"_s),
              QStringList{u"部屋番号"_s});

    // 閉じる: memory and file as they were.
    ui.clearRecord();
    // Closing after the refused save still leaves memory as it was loaded, and Dlg_Kekka at 0.
    w.Command2_Click(1);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(app::G.Hyoji_Komoku, before);
}

} // namespace

} // namespace display_settings_test
