/*
 * Tests the defaults dialog F_Kiteiti and the info window F_Joho against a temporary install with
 * both connections open. The Kiteiti cases type into the three fields and press the OK button.
 * They then read the stored values back from the per-PC file and the data file, or check for a
 * beep and the focus on the refused field. The Joho tests set the globals it shows and register
 * recording functions under the names of the windows it opens. They then drive it with Ctrl key
 * presses and check what it showed, opened and left in Dlg_Kekka.
 */
#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/F_Joho.h"
#include "app/F_Kiteiti.h"
#include "app/Globals.h"
#include "app/WindowOpener.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct DialogsTest : ::testing::Test
{
    TempInstall inst;
    ScriptedUi ui;

    // Globals are reset before the connections open, and TearDown closes the connections before
    // resetting, so no value from an earlier test reaches the dialogs.
    void SetUp() override
    {
        app::resetGlobals();
        app::openConnections();
    }

    void TearDown() override
    {
        app::closeConnections();
        app::resetGlobals();
    }

    QString scalar(const QString &file, const QString &sql)
    {
        db::Database d(file);
        auto st = d.prepare(sql);
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return u"<none>"_s;
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
        return t ? QString::fromUtf8(t) : u"<null>"_s;
    }
};

} // namespace

TEST_F(DialogsTest, KiteitiStoresOrRefuses)
{
    const struct
    {
        const char *name;
        QString terminal, interval, month;
        // A pointer to the member line edit that must hold the focus after a refusal. For the
        // accepted cases, marked by nullptr, the stored values are compared instead.
        QLineEdit *F_Kiteiti::*refusedIn; // nullptr: accepted
        QString terminalStored, intervalStored, startStored;
    } cases[] = {
        {"Accepted", u"3"_s, u"10"_s, u"4"_s, nullptr, u"3"_s, u"10"_s, u"04/01"_s},
        {"EmptyTerminalIsMainPc", u""_s, u"0"_s, u"12"_s, nullptr, u"0"_s, u"0"_s, u"12/01"_s},
        {"IntervalSixtyAccepted", u"1"_s, u"60"_s, u"1"_s, nullptr, u"1"_s, u"60"_s, u"01/01"_s},
        {"MonthTakesItsLeadingNumber",
         u"2"_s,
         u"5"_s,
         u"4x"_s,
         nullptr,
         u"2"_s,
         u"5"_s,
         u"04/01"_s},
        {"IntervalTooLong", u"1"_s, u"61"_s, u"4"_s, &F_Kiteiti::Text2, {}, {}, {}},
        {"DecimalTerminal", u"1.5"_s, u"1"_s, u"4"_s, &F_Kiteiti::Text1, {}, {}, {}},
        {"FullWidthInterval", u"1"_s, u"１"_s, u"4"_s, &F_Kiteiti::Text2, {}, {}, {}},
        {"TerminalTooLarge", u"99999999999"_s, u"1"_s, u"4"_s, &F_Kiteiti::Text1, {}, {}, {}},
        {"MonthZero", u"1"_s, u"1"_s, u"0"_s, &F_Kiteiti::Text3, {}, {}, {}},
        {"MonthThirteen", u"1"_s, u"1"_s, u"13"_s, &F_Kiteiti::Text3, {}, {}, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Dlg_Kekka and the beep count are cleared for each case, so a result left by the case
        // before cannot pass this one.
        app::G.Dlg_Kekka = 0;
        ui.beeps = 0;
        F_Kiteiti w;
        // The dialog is shown and made active, because hasFocus() holds only in the active window.
        // The focus starts on Command1, so focus found on a field shows that the dialog moved it
        // there.
        w.show();
        QApplication::setActiveWindow(&w);
        w.Command1->setFocus();
        w.Text1->setText(c.terminal);
        w.Text2->setText(c.interval);
        w.Text3->setText(c.month);
        w.Command1_Click();
        // The values are read from the files, not from the globals: the terminal number from the
        // per-PC file, and the interval and year start from the data file.
        const QString terminal = scalar(inst.terminalFile(u"kelvane_pc.imp"_s),
                                        u"SELECT \"自端末CODE\" FROM \"PC_端末規定値\""_s);
        const QString interval = scalar(inst.dataFile(u"kelvane_d.imp"_s),
                                        u"SELECT \"監視間隔\" FROM \"D_システム規定値\""_s);
        const QString start = scalar(inst.dataFile(u"kelvane_d.imp"_s),
                                     u"SELECT \"年度開始日\" FROM \"D_システム規定値\""_s);
        // A refusal beeps once and leaves Dlg_Kekka at 0. Acceptance sets it to -1 and stores the
        // month as a date, for example "4" as "04/01", both in the file and in Nendo_Kaisi.
        if (c.refusedIn) {
            EXPECT_EQ(ui.beeps, 1);
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_TRUE((w.*c.refusedIn)->hasFocus());
        } else {
            EXPECT_EQ(ui.beeps, 0);
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
            EXPECT_EQ(terminal, c.terminalStored);
            EXPECT_EQ(interval, c.intervalStored);
            EXPECT_EQ(start, c.startStored);
            EXPECT_EQ(app::G.Nendo_Kaisi, c.startStored);
        }
    }
}

TEST_F(DialogsTest, KiteitiShowsTheLoadedValuesAndChecksTheMonthOnLeaving)
{
    app::G.Jitanmatu_Code = 2;
    app::G.Kansi_Kankaku = 5;
    app::G.Nendo_Kaisi = u"04/01"_s;
    F_Kiteiti w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <規定値>"_s);
    EXPECT_EQ(w.Text1->text(), u"2"_s);
    EXPECT_EQ(w.Text2->text(), u"5"_s);
    // The stored year start "04/01" is shown as the month "4".
    EXPECT_EQ(w.Text3->text(), u"4"_s);
    w.Text3->setText(u"13"_s);
    EXPECT_FALSE(w.Text3_LostFocus());
    w.Text3->setText(u"12"_s);
    EXPECT_TRUE(w.Text3_LostFocus());
}

TEST_F(DialogsTest, JohoShowsSettingsAndOpensHousekeepingWindows)
{
    app::G.Free_Name[1] = u"地域"_s;
    app::G.Nin_Name[4] = u"幼児"_s;
    app::G.Syohizei_Ritu = 5;
    app::G.Kansi_Kankaku = 10;
    app::G.Jitanmatu_Code = 2;
    app::G.Nendo_Kaisi = u"04/01"_s;
    QStringList opened;
    app::registerWindow(u"F_HedDel"_s, [&](QWidget *) { opened << u"F_HedDel"_s; });
    app::registerWindow(u"F_Kako_Seiri"_s, [&](QWidget *) { opened << u"F_Kako_Seiri"_s; });

    F_Joho w;
    // Label4 rows follow the shown mapping: row 0 is Free_Name[1], row 9 is Nin_Name[4], rows 10
    // and 11 are the tax rate and the interval, and Label6 shows the month as "04".
    EXPECT_EQ(w.Label4[0]->text(), u"地域"_s);
    EXPECT_EQ(w.Label4[1]->text(), QString()); // an empty free-item name shows an empty row
    EXPECT_EQ(w.Label4[9]->text(), u"幼児"_s);
    EXPECT_EQ(w.Label4[10]->text(), u"5"_s);
    EXPECT_EQ(w.Label4[11]->text(), u"10"_s);
    EXPECT_EQ(w.Label5->text(), u"2"_s);
    EXPECT_EQ(w.Label6->text(), u"04"_s);

    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, u"\x03"_s);
    QKeyEvent ctrlX(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, u"\x18"_s);
    QKeyEvent plainC(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, u"c"_s);
    QCoreApplication::sendEvent(&w, &ctrlC);
    // The plain C sent between the two control keys must open nothing, so only Ctrl+C and Ctrl+X
    // are seen.
    QCoreApplication::sendEvent(&w, &plainC);
    QCoreApplication::sendEvent(&w, &ctrlX);
    EXPECT_EQ(opened, (QStringList{u"F_HedDel"_s, u"F_Kako_Seiri"_s}));
}

// The info window speaks for a deletion made from it, whatever was opened after it and however
// it is closed, so that the chart is drawn again; without one it closes with 0.
TEST_F(DialogsTest, InfoWindowClosesWithMinusOneOnlyAfterADeletion)
{
    const struct
    {
        const char *name;
        std::vector<int> deletions; // Dlg_Kekka left by each deletion window opened
        bool archive;               // the archiving window opened afterwards
        bool byEsc;
        // In the last case the second deletion window leaves 0, yet the window must still close
        // with -1, because it remembers the earlier deletion.
        int kekka;
    } cases[] = {
        {"NothingOpened", {}, false, false, 0},
        {"DeletionCancelled", {0}, false, false, 0},
        {"Deleted", {-1}, false, false, -1},
        {"DeletedThenCancelledThenArchived", {-1, 0}, true, true, -1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t next = 0;
        // Each opening of F_HedDel takes the next entry of deletions into Dlg_Kekka. at() throws
        // if the window is opened more often than the case lists.
        app::registerWindow(u"F_HedDel"_s,
                            [&](QWidget *) { app::G.Dlg_Kekka = c.deletions.at(next++); });
        app::registerWindow(u"F_Kako_Seiri"_s, [](QWidget *) {});
        app::G.Dlg_Kekka = 0;
        F_Joho w;
        for (std::size_t i = 0; i < c.deletions.size(); ++i) {
            QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, u"\x03"_s);
            QCoreApplication::sendEvent(&w, &ctrlC);
        }
        if (c.archive) {
            QKeyEvent ctrlX(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, u"\x18"_s);
            QCoreApplication::sendEvent(&w, &ctrlX);
        }
        // The window is shown only after the key presses, so that both ways of closing it can be
        // checked to hide it.
        w.show();
        if (c.byEsc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &esc);
        } else {
            w.Command1_Click();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(app::G.Dlg_Kekka, c.kekka);
    }
}
