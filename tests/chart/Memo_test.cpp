/*
 * Tests the memo window F_Memo and the popup hosts that open it: F_Dummy_Memo2 adds a memo, and
 * F_Dummy_Memo changes, deletes or copies one to the next day. Each test first puts a memo into
 * the globals through handOver, as the memo tab's right click does. ScriptedUi's onModal then
 * takes the place of the modal run, records what the window showed and plays a scripted action on
 * it. Results are read from the T_メモ rows, from Dlg_Kekka and from the messages ScriptedUi
 * collected. The memoDisp callback counts the redraws that a successful write asks for.
 */
#include "ScriptedUi.h"
#include "UserInput.h"
#include "app/Globals.h"
#include "app/WindowOpener.h"
#include "chart/F_Memo.h"
#include "chart/MemoMenus.h"
#include "data/DataFixture.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the memo window showed when it opened.
struct MemoOpened
{
    // Texts of the Key, Memo and Tanto boxes as opened; colour is the index of the ticked option,
    // or nullopt when none of the seven is ticked.
    QString key, memo, tanto;
    std::optional<int> colour;
    bool everyDay = false;
};

struct MemoTest : DataFixture
{
    ScriptedUi ui;
    int redraws = 0;
    // Handed to each host as its redraw callback, so a test can check that a write redraws once
    // and a close without writing redraws never.
    std::function<void()> memoDisp = [this] {
        ++redraws;
    };

    void SetUp() override
    {
        DataFixture::SetUp();
        // The chart date is the day a new memo is stored on; the last day of a year makes copy to
        // tomorrow cross into 2025/01/01.
        app::G.Hyoji_Hiduke = u"2024/12/31"_s;
    }

    qint32
    addMemo(const QString &text, const QString &tanto, const QString &day, int colour, int everyDay)
    {
        // The values go straight into the SQL text, so a text holding a single quote would break
        // the statement.
        exec(u"INSERT INTO \"T_メモ\" (\"メモ\", \"担当\", \"日付\", \"色\", \"連日\") "
             "VALUES ('%1', '%2', '%3', %4, %5)"_s.arg(text, tanto, day)
                 .arg(colour)
                 .arg(everyDay));
        // The largest key, which the tests take as the key of the row just inserted.
        return value(u"SELECT max(\"key\") FROM \"T_メモ\""_s).toInt();
    }

    QStringList memos()
    {
        // Rows in key order, each shown by the expectations as memo, staff, date, colour and
        // every-day flag joined by '|'.
        return rows(u"SELECT \"メモ\", \"担当\", \"日付\", \"色\", \"連日\" FROM \"T_メモ\" "
                    "ORDER BY \"key\""_s);
    }

    // Hands over a memo as a right click on its box of the memo tab does.
    static void handOver(qint32 key, const QString &text, const QString &tanto, qint16 colour)
    {
        app::G.Memo_Key = key;
        app::G.Memo_Text = text;
        app::G.Memo_Tanto = tanto;
        app::G.Memo_Iro = colour;
    }

    // The memo window, as the popup opens it: records what it showed, then lets `act` work it.
    void scriptMemoWindow(MemoOpened &opened, std::function<void(F_Memo &)> act)
    {
        // opened is captured by reference, so it must outlive the host's click; returning
        // w.result() lets the host see Accepted only when act registered.
        ui.onModal = [&opened, act](QDialog &d) {
            auto &w = dynamic_cast<F_Memo &>(d);
            opened.key = w.Key->text();
            opened.memo = w.Memo->text();
            opened.tanto = w.Tanto->text();
            opened.colour.reset();
            // Every option is checked, so when more than one is ticked the highest index is
            // recorded; a handed colour of 9 leaves all seven unticked.
            for (int i = 0; i < 7; ++i) {
                if (w.Option1[i]->isChecked())
                    opened.colour = i;
            }
            opened.everyDay = w.Check1->isChecked();
            act(w);
            return w.result();
        };
    }

    // Keys of the memos the memo tab lists for `day`, in the query's order.
    QList<qint32> listed(const QString &day)
    {
        // Runs the memo tab's stored query with the day as its Pymd parameter.
        db::Recordset rs(*app::DB.Db_Main, u"Q_メモ・日付指定して抽出"_s, {{u"Pymd"_s, day}});
        QList<qint32> keys;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            keys << rs.number(u"key");
        return keys;
    }
};

} // namespace

TEST_F(MemoTest, AddStoresANewMemoOnTheChartDate)
{
    // Right after a right click on a memo of colour 5, a new memo starts with that colour.
    handOver(42, u"前のメモ"_s, u"山田"_s, 5);
    MemoOpened opened;
    scriptMemoWindow(opened, [](F_Memo &w) {
        w.Memo->setText(u"  宴会 18時から  "_s);
        w.Tanto->setText(u" 佐藤 "_s);
        // Picking colour 2 after the window opened on the handed colour 5 is what makes the stored
        // colour 2.
        w.Picture1_Click(2);
        w.Check1->setChecked(true);
        w.Command2_Click();
    });
    F_Dummy_Memo2 host(nullptr, memoDisp);
    host.tuika_Click();

    EXPECT_EQ(opened.key, u"0"_s);
    EXPECT_EQ(opened.memo, u""_s);
    EXPECT_EQ(opened.tanto, u""_s);
    EXPECT_EQ(opened.colour, 5);
    EXPECT_FALSE(opened.everyDay);
    // The padding typed around the memo and the staff name is not stored.
    EXPECT_EQ(memos(), QStringList{u"宴会 18時から|佐藤|2024/12/31|2|1"_s});
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MemoTest, AnyCloseButRegisteringWritesNothing)
{
    const struct
    {
        const char *name;
        std::function<void(F_Memo &)> close;
    } ways[] = {
        {"CancelButton",
         [](F_Memo &w) {
             // Three ways to close: the cancel button, Esc in the memo box, and a window close;
             // none of them may write or redraw.
             w.Command1->click();
         }},
        {"Esc",
         [](F_Memo &w) {
             w.show();
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(w.Memo, &esc);
         }},
        {"TitleBarOrAltF4",
         [](F_Memo &w) {
             w.show();
             w.close();
         }},
    };

    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        const qint32 key = addMemo(u"清掃"_s, u"田中"_s, u"2024/12/31"_s, 1, 0);
        redraws = 0;
        MemoOpened opened;
        scriptMemoWindow(opened, [&way](F_Memo &w) {
            w.Memo->setText(u"書き換え"_s);
            w.Check1->setChecked(true);
            way.close(w);
            EXPECT_FALSE(w.isVisible());
        });

        handOver(0, u""_s, u""_s, 0);
        F_Dummy_Memo2(nullptr, memoDisp).tuika_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, 0);

        handOver(key, u"清掃"_s, u"田中"_s, 1);
        // Set to -1 beforehand so the check below shows that closing writes 0 itself rather than
        // leaving the old value.
        app::G.Dlg_Kekka = -1; // left by an earlier dialog
        F_Dummy_Memo(nullptr, memoDisp).Henko_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, 0);

        EXPECT_EQ(memos(), QStringList{u"清掃|田中|2024/12/31|1|0"_s});
        EXPECT_EQ(redraws, 0);
        // Emptied so that the next way starts again from a single memo.
        exec(u"DELETE FROM \"T_メモ\""_s);
    }
}

TEST_F(MemoTest, ChangeShowsAndKeepsTheEveryDayFlag)
{
    const struct
    {
        const char *name;
        int storedFlag;
        qint16 handedColour;      // 9: no colour option is ticked
        std::optional<bool> tick; // nullopt: the box is left as it opened
        bool shown;
        QString stored;
    } cases[] = {
        {"TickedKeptWhenUntouched", 1, 3, {}, true, u"朝食 6時半|鈴木|2024/12/30|3|1"_s},
        {"OldTrueFormKept", -1, 3, {}, true, u"朝食 6時半|鈴木|2024/12/30|3|1"_s},
        {"Unticked", 1, 3, false, true, u"朝食 6時半|鈴木|2024/12/30|3|0"_s},
        {"Ticked", 0, 3, true, false, u"朝食 6時半|鈴木|2024/12/30|3|1"_s},
        {"NoColourChosenKeepsColour", 0, 9, {}, false, u"朝食 6時半|鈴木|2024/12/30|6|0"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 key = addMemo(u"朝食 7時"_s, u"佐藤"_s, u"2024/12/30"_s, 6, c.storedFlag);
        const qint32 other = addMemo(u"別のメモ"_s, u"佐藤"_s, u"2024/12/30"_s, 0, 0);
        handOver(key, u"朝食 7時"_s, u"佐藤"_s, c.handedColour);
        redraws = 0;
        MemoOpened opened;
        scriptMemoWindow(opened, [&c](F_Memo &w) {
            w.Memo->setText(u"朝食 6時半 "_s);
            w.Tanto->setText(u"鈴木"_s);
            if (c.tick)
                w.Check1->setChecked(*c.tick);
            w.Command2->click();
        });
        F_Dummy_Memo(nullptr, memoDisp).Henko_Click();

        EXPECT_EQ(opened.key, QString::number(key));
        // The window opens on the handed text and staff, not on what the table holds.
        EXPECT_EQ(opened.memo, u"朝食 7時"_s);
        EXPECT_EQ(opened.tanto, u"佐藤"_s);
        EXPECT_EQ(opened.colour,
                  c.handedColour < 7 ? std::optional<int>(c.handedColour) : std::nullopt);
        EXPECT_EQ(opened.everyDay, c.shown);
        EXPECT_EQ(memos(), (QStringList{c.stored, u"別のメモ|佐藤|2024/12/30|0|0"_s}));
        // The other memo keeps its key: a change updates that one row in place.
        EXPECT_EQ(value(u"SELECT \"key\" FROM \"T_メモ\" WHERE \"メモ\" = '別のメモ'"_s),
                  QString::number(other));
        EXPECT_EQ(redraws, 1);
        exec(u"DELETE FROM \"T_メモ\""_s);
    }
}

TEST_F(MemoTest, ChangeOfAMemoDeletedMeanwhileClosesAsStored)
{
    // Key 999 has no row: registering still closes as accepted and redraws, but adds nothing.
    handOver(999, u"他の端末で削除済み"_s, u""_s, 0);
    MemoOpened opened;
    scriptMemoWindow(opened, [](F_Memo &w) { w.Command2_Click(); });
    F_Dummy_Memo(nullptr, memoDisp).Henko_Click();
    EXPECT_FALSE(opened.everyDay);
    EXPECT_TRUE(memos().isEmpty()) << "a change never turns into an added memo";
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MemoTest, DeleteRemovesThatMemoWithoutAQuestion)
{
    const qint32 first = addMemo(u"A"_s, u"山田"_s, u"2024/12/31"_s, 0, 0);
    addMemo(u"B"_s, u"山田"_s, u"2024/12/31"_s, 1, 0);
    handOver(first, u"A"_s, u"山田"_s, 0);
    F_Dummy_Memo host(nullptr, memoDisp);
    // Deleting opens no question and no message; a second delete of the same key finds nothing,
    // yet still redraws.
    host.Sakujo_Click();
    EXPECT_EQ(memos(), QStringList{u"B|山田|2024/12/31|1|0"_s});
    EXPECT_EQ(redraws, 1);

    host.Sakujo_Click(); // already gone: nothing to delete, nothing to say
    EXPECT_EQ(memos(), QStringList{u"B|山田|2024/12/31|1|0"_s});
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.modalsOpened, 0);
}

TEST_F(MemoTest, CopyToTomorrowAddsANewMemoOnTheNextDay)
{
    const qint32 key = addMemo(u"大浴場 点検"_s, u"佐藤"_s, u"2024/12/31"_s, 5, 1);
    handOver(key, u"大浴場 点検"_s, u"佐藤"_s, 5);
    // The copy is a new row on the next day with the same colour, but its every-day flag is 0
    // whatever the original's.
    F_Dummy_Memo(nullptr, memoDisp).ASUHE_Click();
    EXPECT_EQ(
        memos(),
        (QStringList{u"大浴場 点検|佐藤|2024/12/31|5|1"_s, u"大浴場 点検|佐藤|2025/01/01|5|0"_s}));
    EXPECT_GT(value(u"SELECT max(\"key\") FROM \"T_メモ\""_s).toInt(), key);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.modalsOpened, 0);
}

TEST_F(MemoTest, RefusedWritesAreSaidAndTheTypedMemoIsNotLost)
{
    const qint32 key = addMemo(u"A"_s, u"山田"_s, u"2024/12/31"_s, 0, 0);
    // With every write to T_メモ refused, each action can only end in a warning.
    refuse(u"INSERT"_s, u"T_メモ"_s);
    refuse(u"UPDATE"_s, u"T_メモ"_s);
    refuse(u"DELETE"_s, u"T_メモ"_s);
    handOver(key, u"A"_s, u"山田"_s, 0);

    bool stayedOpen = false;
    MemoOpened opened;
    scriptMemoWindow(opened, [&](F_Memo &w) {
        w.Memo->setText(u"新しいメモ"_s);
        w.Command2_Click();
        // A refused register leaves the window open with the typed memo in place, so the cancel
        // below still closes it with Dlg_Kekka 0.
        stayedOpen = w.result() != QDialog::Accepted;
        EXPECT_EQ(w.Memo->text(), u"新しいメモ"_s);
        w.Command1_Click();
    });
    F_Dummy_Memo2(nullptr, memoDisp).tuika_Click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(redraws, 0);

    handOver(key, u"A"_s, u"山田"_s, 0);
    F_Dummy_Memo host(nullptr, memoDisp);
    // Henko_Click reopens the window through the same script, so it adds the second register
    // warning before the delete and copy ones.
    host.Henko_Click();
    host.Sakujo_Click();
    host.ASUHE_Click();
    EXPECT_EQ(ui.texts(),
              (QStringList{u"メモを登録できませんでした。"_s,
                           u"メモを登録できませんでした。"_s,
                           u"メモを削除できませんでした。"_s,
                           u"メモをコピーできませんでした。"_s}));
    EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
    EXPECT_EQ(memos(), QStringList{u"A|山田|2024/12/31|0|0"_s});
}

TEST_F(MemoTest, StaffPickerFillsTheStaffNameText)
{
    const struct
    {
        const char *name;
        std::function<void()> picker; // empty: no staff picker in this program
        QString tanto;
    } cases[] = {
        {"Picked",
         [] {
             // A pick sets the picker's result to -1; the name is stored trimmed.
             app::G.Dlg_Code = 3;
             app::G.Dlg_Name = u" 鈴木 "_s;
             app::G.Dlg_Kekka = -1;
         },
         u"鈴木"_s},
        {"PickerClosed", [] { app::G.Dlg_Name = u"鈴木"_s; }, u"佐藤"_s},
        {"NoPicker", {}, u"佐藤"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::clearWindows();
        if (c.picker)
            app::registerWindow(u"F_Select_Tanto"_s, [&c](QWidget *) { c.picker(); });
        handOver(0, u""_s, u"佐藤"_s, 0);
        app::G.Dlg_Kekka = -1; // left by an earlier dialog: the picker's own result decides
        F_Memo w;
        w.Command7_Click();
        EXPECT_EQ(w.Tanto->text(), c.tanto);
        w.Command2_Click();
        // With no memo typed and no colour ticked, the row holds an empty memo and colour 0.
        EXPECT_EQ(memos(), QStringList{u"|"_s + c.tanto + u"|2024/12/31|0|0"_s});
        exec(u"DELETE FROM \"T_メモ\""_s);
    }
}

TEST_F(MemoTest, EnterMovesOnAndRegistersNothing)
{
    F_Memo w;
    w.show();
    w.Memo->setFocus();
    w.Memo->setText(u"メモ"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the memo box only moves focus on; Enter on the register button neither closes the
    // window nor writes.
    QApplication::sendEvent(w.Memo, &enter);
    EXPECT_EQ(w.focusWidget(), w.Tanto);
    QKeyEvent onButton(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    w.Command2->setFocus();
    QApplication::sendEvent(w.Command2, &onButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(memos().isEmpty());
}

TEST_F(MemoTest, DayQueryListsTheDaysMemosThenEveryDayMemosFromTheirOwnDay)
{
    const qint32 today = addMemo(u"当日"_s, u""_s, u"2024/12/31"_s, 0, 0);
    const qint32 daily = addMemo(u"毎日 30日から"_s, u""_s, u"2024/12/30"_s, 0, 1);
    const qint32 yesterday = addMemo(u"前日のみ"_s, u""_s, u"2024/12/30"_s, 0, 0);
    const qint32 later = addMemo(u"毎日 元日から"_s, u""_s, u"2025/01/01"_s, 0, 1);
    const qint32 todayDaily = addMemo(u"毎日 当日から"_s, u""_s, u"2024/12/31"_s, 0, 1);
    const qint32 oldForm = addMemo(u"毎日 29日から"_s, u""_s, u"2024/12/29"_s, 0, -1);
    // A NULL flag counts as not every day, so this row is never listed.
    exec(u"INSERT INTO \"T_メモ\" (\"メモ\", \"日付\", \"連日\") "
         "VALUES ('連日なし', '2024/12/29', NULL)"_s);

    // The day's own memos come first in key order, then every-day memos dated before the day in
    // key order; a flag of -1 counts as every day, and nothing dated later is listed.
    EXPECT_EQ(listed(u"2024/12/31"_s), (QList<qint32>{today, todayDaily, daily, oldForm}));
    EXPECT_EQ(listed(u"2024/12/30"_s), (QList<qint32>{daily, yesterday, oldForm}));
    EXPECT_EQ(listed(u"2024/12/28"_s), QList<qint32>{});
    EXPECT_EQ(listed(u"2025/01/01"_s), (QList<qint32>{later, daily, todayDaily, oldForm}));
}

// The colour options are one stop of the tab order, entered on the colour selected.
TEST_F(MemoTest, TabEntersTheColourOptionsOnTheSelectedColour)
{
    // Colour 3 handed over opens with option 3 ticked, which is where tabbing into the options has
    // to land.
    handOver(0, u""_s, u"佐藤"_s, 3);
    F_Memo w;
    input::showActive(w);
    ASSERT_TRUE(w.Option1[3]->isChecked());
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}
