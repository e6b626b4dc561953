/*
 * Opens the detail window of each master in turn and, while another connection holds the data
 * file, presses 削除 (when the window has it) and 登録 so each save is refused as busy. After each
 * refused press it checks that every widget of the window reads as it did on opening. It then
 * releases the hold and presses 登録 again, which must be accepted and leave the stored rows as they
 * were read before the window opened. shown() turns a window into comparable text, and BusyFile
 * provides the hold.
 */
#include "MasterFixture.h"
#include "masters/ColorSample.h"
#include "platform/ui/Grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace refused_press_test {
using namespace masters;

namespace {

// Everything a detail window shows: the text of every box and label, every tick, the colours of
// the samples, every cell of a grid, and which of them are hidden.
QStringList shown(const QWidget &w)
{
    // Every descendant widget is visited, not only direct children, so boxes nested in frames or
    // tabs are compared too.
    QStringList out;
    for (const QWidget *c : w.findChildren<QWidget *>()) {
        QString s;
        if (const auto *e = qobject_cast<const QLineEdit *>(c))
            s = e->text();
        else if (const auto *b = qobject_cast<const QCheckBox *>(c))
            s = b->isChecked() ? u"[x]"_s : u"[ ]"_s;
        else if (const auto *cs = qobject_cast<const ColorSample *>(c))
            s = u"%1/%2"_s.arg(cs->backColor()).arg(cs->foreColor());
        else if (const auto *l = qobject_cast<const QLabel *>(c))
            s = l->text();
        else if (const auto *t = qobject_cast<const QTableWidget *>(c)) {
            // Each cell is followed by '|', and a cell without an item counts as empty, so a 2×2
            // grid holding a, b, nothing, d reads "a|b||d|".
            for (int r = 0; r < t->rowCount(); ++r)
                for (int k = 0; k < t->columnCount(); ++k)
                    s += (t->item(r, k) ? t->item(r, k)->text() : QString()) + u'|';
        } else
            continue;
        // The object name keys each entry, and " (hidden)" is added when the widget is not visible
        // within the window, so a refusal that hides or shows a widget also changes the list.
        out << c->objectName() + u'=' + s + (c->isVisibleTo(&w) ? QString() : u" (hidden)"_s);
    }
    return out;
}

// Another terminal writing to the data file: every save of this one is refused as busy until
// it is done.
struct BusyFile
{
    std::unique_ptr<db::Database> other;

    // The second connection is owned here and lives until release() or destruction, whichever
    // comes first.
    BusyFile(const QString &file, db::Database &mine)
        : other(std::make_unique<db::Database>(file))
    {
        // BEGIN IMMEDIATE takes the file's write lock at once, so any write from the other
        // connection fails as busy instead of succeeding first.
        other->exec(u"BEGIN IMMEDIATE"_s);
        // The own connection waits only 50 ms for the lock before giving up, which keeps each
        // refused save short.
        sqlite3_busy_timeout(mine.handle(), 50);
    }

    // Destroying the other connection ends its open transaction, freeing the file for the
    // following 登録.
    void release() { other.reset(); }
};

using RefusedPressTest = MasterFixture;

// A 削除 or 登録 refused while another terminal holds the data file leaves every box of the
// detail window as it was, so that the 登録 that follows stores the row as it stood: for a
// package item, its flag and its set lines too.
TEST_F(RefusedPressTest, EveryDetailWindowStoresTheRowUnchangedAfterARefusal)
{
    const struct
    {
        const char *name;
        ListDesc (*list)();
        std::function<void()> before; // globals the list needs
        QString code;
        QString arrange;
        QStringList stored; // the master row and what belongs to it
    } cases[] = {
        {"SalesDepartment",
         bumonList,
         {},
         u"02"_s,
         u"UPDATE \"M_売上部門\" SET \"部門名称\" = '料理', \"数量固定\" = -1 WHERE \"部門CODE\" = "
         u"2"_s,
         {u"SELECT * FROM \"M_売上部門\" WHERE \"部門CODE\" = 2"_s}},
        {"Staff",
         tantoList,
         {},
         u"07"_s,
         u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '佐藤' WHERE \"担当CODE\" = 7"_s,
         {u"SELECT * FROM \"M_担当者マスタ\" WHERE \"担当CODE\" = 7"_s}},
        {"FreeItem2",
         freeList,
         [] { app::G.Dlg_Value[1] = 1; },
         u"04"_s,
         u"UPDATE \"M_自由項目マスタ２\" SET \"名称\" = '関東' WHERE \"CODE\" = 4"_s,
         {u"SELECT * FROM \"M_自由項目マスタ２\" WHERE \"CODE\" = 4"_s}},
        {"RoomRemark",
         bikoList,
         {},
         u"02"_s,
         u"UPDATE \"M_部屋備考\" SET \"備考\" = '禁煙' WHERE \"備考CODE\" = 2"_s,
         {u"SELECT * FROM \"M_部屋備考\" WHERE \"備考CODE\" = 2"_s}},
        {"PaymentDepartment",
         nyukinBumonList,
         [] { app::G.Prt_Syubetu = 0; },
         u"1"_s,
         u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '現金' WHERE \"入金部門CODE\" = 1"_s,
         {u"SELECT * FROM \"M_入金部門\" WHERE \"入金部門CODE\" = 1"_s}},
        {"ItemCategory",
         nyukinBumonList,
         [] { app::G.Prt_Syubetu = 1; },
         u"3"_s,
         u"UPDATE \"M_項目区分\" SET \"項目区分名称\" = '食事' WHERE \"項目区分CODE\" = 3"_s,
         {u"SELECT * FROM \"M_項目区分\" WHERE \"項目区分CODE\" = 3"_s}},
        {"DutyType", // no 削除: a refused 登録 only
         kinmuList,
         {},
         u"3"_s,
         u"UPDATE \"M_勤務マスタ\" SET \"勤務名\" = '日勤', \"勤務背景色\" = 255 WHERE "
         u"\"勤務コード\" = 3"_s,
         {u"SELECT * FROM \"M_勤務マスタ\" WHERE \"勤務コード\" = 3"_s}},
        {"RoomType",
         typeList,
         {},
         u"03"_s,
         u"UPDATE \"M_タイプマスタ\" SET \"タイプ略称\" = '和', \"タイプ名称\" = '和室', "
         u"\"色表示する\" = -1, \"表示色\" = 255 WHERE \"タイプCODE\" = 3"_s,
         {u"SELECT * FROM \"M_タイプマスタ\" WHERE \"タイプCODE\" = 3"_s}},
        {"Room",
         heyaList,
         {},
         u"101"_s,
         u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '松', \"名称\" = '松の間', \"タイプCODE\" = 3, "
         u"\"予約状況タブに表示\" = -1 WHERE \"部屋CODE\" = 101"_s,
         {u"SELECT * FROM \"M_部屋マスタ\" WHERE \"部屋CODE\" = 101"_s}},
        {"PaymentItem",
         nyukinList,
         {},
         u"04"_s,
         u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = 'カード', \"入金英字名称\" = 'CARD', "
         u"\"入金単価\" = 1500, \"クレジット\" = -1, \"入金部門CODE\" = 1 WHERE \"入金CODE\" = 4"_s,
         {u"SELECT * FROM \"M_入金マスタ\" WHERE \"入金CODE\" = 4"_s}},
        {"PackageItem",
         uriageList,
         {},
         u"005"_s,
         u"UPDATE \"M_売上科目\" SET \"名称\" = '一泊二食', \"部門CODE\" = 2, \"単価\" = 20000, "
         u"\"サービス区分\" = 1, \"項目区分CODE\" = 3, \"分散セット\" = -1, \"ルームチャージ\" = -1 "
         u"WHERE \"売上CODE\" = 5; "
         u"INSERT INTO \"M_分散セット\" VALUES (5, 1, 11, 15000), (5, 2, 12, 5000)"_s,
         {u"SELECT * FROM \"M_売上科目\" WHERE \"売上CODE\" = 5"_s,
          u"SELECT * FROM \"M_分散セット\" WHERE \"売上CODE1\" = 5 ORDER BY 2"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded messages are cleared per case, so the count checked at the end covers this
        // case's presses only.
        ui.clearRecord();
        if (c.before)
            c.before();
        // The arranged row is read back after it is written, so the expected result includes any
        // set lines inserted with it.
        exec(c.arrange);
        const auto read = [&] {
            QStringList out;
            for (const QString &q : c.stored)
                out << rows(q);
            return out;
        };
        const QStringList stored = read();
        auto w = openList(c.list());
        QStringList opened, afterDelete, afterRegister;
        bool accepted = false;
        edit(*w, c.code, [&](MasterDetail &d) {
            opened = shown(d);
            // The hold starts only after the opening snapshot, so the window loads its row while
            // the file is free.
            BusyFile busy(inst.dataFile(u"kelvane_d.imp"_s), *mainDb);
            // Windows without 削除 leave afterDelete empty, which later selects one expected message
            // instead of two.
            if (d.Sakujo) {
                d.deleteClick();
                afterDelete = shown(d);
            }
            d.registerClick();
            afterRegister = shown(d);
            busy.release();
            // This second press runs with the lock gone and must close the window with Accepted.
            d.registerClick();
            accepted = d.result() == QDialog::Accepted;
        });
        if (!afterDelete.isEmpty()) {
            EXPECT_EQ(afterDelete, opened);
        }
        EXPECT_EQ(afterRegister, opened);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(read(), stored);
        // One message is expected per refused press: 1 for 登録 alone, 2 when 削除 was also refused.
        EXPECT_EQ(ui.texts().size(), afterDelete.isEmpty() ? 1 : 2);
    }
}

} // namespace

} // namespace refused_press_test
