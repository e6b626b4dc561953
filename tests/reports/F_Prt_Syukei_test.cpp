/*
 * Exercises the free-item summary set-up dialog F_Prt_Syukei and the summary window F_Prt_Syukei2,
 * which talk only through the app::G globals. On confirm the dialog checks the chosen combo boxes
 * and writes the item numbers, the depth and a title into Dlg_Value and Dlg_Text; the window's
 * Form_Load reads those slots to build its grid, its work tables and its notice. The fixture seeds
 * six free-item names and their master rows, guest and sale insert customers, reception headers
 * and sales lines, and handOver stands in for the dialog so the window tests can start without it.
 */
#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Syukei.h"
#include "reports/F_Prt_Syukei2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct FPrtSyukeiTest : ReportsFixture
{
    void SetUp() override
    {
        // The base set-up runs first so the database and the recording UI exist before the rows
        // and globals below are written.
        ReportsFixture::SetUp();
        // Item 4 has no name; item 6 shares item 1's.
        const QString names[] = {u"地域"_s, u"年代"_s, u"紹介"_s, QString(), u"会員"_s, u"地域"_s};
        // Free_Name is read from index 1, so name i goes to i + 1; the empty fourth name and the
        // repeated sixth feed the dialog's "no name" and "same name" cases.
        for (int i = 0; i < 6; ++i)
            app::G.Free_Name[size_t(i + 1)] = names[i];
        // The report date: sales on 2024/03/15 count for the day, earlier March sales only toward
        // the month to date.
        app::G.Hyoji_Hiduke = u"2024/03/15"_s;
        // Each master table is named with a full-width digit, the full-width zero plus the item
        // number, and gets codes 1 and 2 named f<item>-<code>; item 2 code 2 gives 'f2-2', the
        // text the summary grid shows.
        for (int item = 1; item <= 6; ++item)
            for (int code = 1; code <= 2; ++code)
                exec(QStringLiteral(
                         "INSERT OR REPLACE INTO \"M_自由項目マスタ%1\" (\"CODE\", \"名称\") "
                         "VALUES (%2, 'f%3-%2')")
                         .arg(QChar(u'０' + item))
                         .arg(code)
                         .arg(item));
    }

    // The focus checks read QApplication::focusWidget, which needs the window shown and active;
    // processEvents lets the activation land before any click.
    static void showActive(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
    }

    // Each guest is one reception of facility 1 with 2 + 0 guests, so two receptions under one key
    // show 4 guests in 2 parties.
    void guest(const QString &uke, int key, int free1, int free2, int free3)
    {
        exec(QStringLiteral(
                 "INSERT OR REPLACE INTO \"T_顧客\" (\"key\", \"free1\", \"free2\", \"free3\") "
                 "VALUES (%1, %2, %3, %4)")
                 .arg(key)
                 .arg(free1)
                 .arg(free2)
                 .arg(free3));
        exec(QStringLiteral("INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", "
                            "\"顧客KEY\", \"人数１\", \"人数２\") VALUES (1, '%1', 2, %2, 2, 0)")
                 .arg(uke)
                 .arg(key));
    }

    // One sales line of quantity 1 whose unit price and base amount are both base; base 3000 shows
    // as 3,000 in the key's amount column.
    void sale(const QString &uke, int gyo, const QString &date, int base)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", "
                 "\"行番号\", \"売上日\", \"集計グループ\", \"通番\", \"数量\", \"単価\", "
                 "\"基本金額\", \"泊数\") VALUES (1, '%1', %2, '%3', 0, 0, 1, %4, %4, 1)")
                 .arg(uke)
                 .arg(gyo)
                 .arg(date)
                 .arg(base));
    }

    // The hand-over of the set-up dialog for `levels` levels of items 1, 2, 3.
    static void handOver(int levels)
    {
        auto &g = app::G;
        const QString names[] = {u"地域"_s, u"年代"_s, u"紹介"_s};
        g.Dlg_Text[9] = u"title"_s;
        for (int i = 0; i < 3; ++i) {
            g.Dlg_Value[size_t(i + 1)] = i + 1;
            g.Dlg_Text[size_t(i + 1)] = i < levels ? names[i] : QString();
        }
        // Dlg_Value[4] holds the depth as the dialog's option index, so two levels hand over 1.
        g.Dlg_Value[4] = levels - 1;
    }
};

} // namespace

TEST_F(FPrtSyukeiTest, ConfirmChecksTheChoiceAndHandsItOver)
{
    // The entries of each combo box are items 1 to 6 in order, so item = entry index + 1. "three
    // levels" picks entries 2, 4 and 1, hands over items 3, 5 and 2, and joins their names in that
    // order into the title.
    const struct
    {
        const char *name;
        int option;              // 0 一層, 1 ニ層, 2 三層
        std::array<int, 3> pick; // entry index of each combo box, -1 none
        int focus;               // combo box that gets the focus, -1: the summary opens
        // The expected Dlg_Value[1..3]; entry 5 (item 6, named like item 1) hands over 1.
        std::array<int, 3> items;
        QString title;
    } cases[] = {
        {"nothing chosen", 0, {-1, -1, -1}, 0, {}, {}},
        {"one level ignores the hidden boxes", 0, {0, 0, 0}, -1, {1, 0, 0}, u"地域・集計表"_s},
        {"level 2 empty", 1, {0, -1, 2}, 1, {}, {}},
        {"level 3 empty", 2, {0, 1, -1}, 2, {}, {}},
        {"items 1 and 2 equal", 2, {0, 0, 1}, 1, {}, {}},
        {"items 2 and 3 equal", 2, {0, 1, 1}, 2, {}, {}},
        {"items 1 and 3 equal", 2, {0, 1, 0}, 2, {}, {}},
        {"an item without a name is empty", 1, {0, 3, -1}, 1, {}, {}},
        {"two items of one name are equal", 1, {0, 5, -1}, 1, {}, {}},
        {"a shared name hands over the lower number",
         0,
         {5, -1, -1},
         -1,
         {1, 0, 0},
         u"地域・集計表"_s},
        {"three levels", 2, {2, 4, 1}, -1, {3, 5, 2}, u"紹介・会員・年代・集計表"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The beep and modal counts and Dlg_Value are reset for each case, so an earlier case's
        // hand-over cannot satisfy this one.
        ui.clearRecord();
        app::G.Dlg_Value = {};
        F_Prt_Syukei w;
        w.Form_Load();
        showActive(w);
        // The click runs the option handler, which shows one combo box per level of the chosen
        // depth.
        QTest::mouseClick(w.Option1[size_t(c.option)], Qt::LeftButton);
        EXPECT_EQ(w.Cmbo_Goto[1]->isVisible(), c.option >= 1);
        EXPECT_EQ(w.Cmbo_Goto[2]->isVisible(), c.option == 2);
        // Hidden boxes are set too; the one-level case picks item 1 in all three and still
        // confirms, so only the visible levels are checked.
        for (int i = 0; i < 3; ++i)
            w.Cmbo_Goto[size_t(i)]->setCurrentIndex(c.pick[size_t(i)]);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // A refused choice beeps once, moves the focus to the box at fault and opens no modal, so
        // the hand-over checks are skipped.
        if (c.focus >= 0) {
            EXPECT_EQ(ui.beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), w.Cmbo_Goto[size_t(c.focus)]);
            EXPECT_EQ(ui.modalsOpened, 0);
            continue;
        }
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(ui.modalsOpened, 1);
        const auto &g = app::G;
        EXPECT_EQ(g.Dlg_Text[9], c.title);
        EXPECT_EQ(g.Dlg_Value[4], c.option);
        // Only the slots within the chosen depth are compared.
        for (int i = 0; i <= c.option; ++i)
            EXPECT_EQ(g.Dlg_Value[size_t(i + 1)], c.items[size_t(i)]);
        // Dlg_Text[2] holds the second level's name, and it is empty only when one level was
        // chosen.
        EXPECT_EQ(g.Dlg_Text[2].isEmpty(), c.option < 1);
    }
}

TEST_F(FPrtSyukeiTest, ComboBoxesTakeOnlyTheirNamesAndKeepThemWhileHidden)
{
    F_Prt_Syukei w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <自由項目別集計>"_s);
    // The boxes take list entries only, six entries for the six items.
    EXPECT_FALSE(w.Cmbo_Goto[0]->isEditable());
    EXPECT_EQ(w.Cmbo_Goto[0]->count(), 6);
    // No item is preselected when the window loads.
    EXPECT_EQ(w.Cmbo_Goto[0]->currentText(), QString());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    // setChecked alone does not run the click handler, so Option1_Click is called by hand after
    // each change.
    w.Option1[2]->setChecked(true);
    w.Option1_Click(2);
    // Entry 2 is item 3; hiding its box on the switch to one level and showing it again keeps the
    // pick.
    w.Cmbo_Goto[2]->setCurrentIndex(2);
    w.Option1[0]->setChecked(true);
    w.Option1_Click(0);
    EXPECT_TRUE(w.Cmbo_Goto[2]->isHidden());
    w.Option1[2]->setChecked(true);
    w.Option1_Click(2);
    EXPECT_EQ(w.Cmbo_Goto[2]->currentText(), u"紹介"_s);
}

TEST_F(FPrtSyukeiTest, SummaryWindowListsTheLevelsAndRebuildsOnChanges)
{
    guest(u"000001"_s, 1, 1, 2, 1);
    guest(u"000002"_s, 2, 1, 2, 2);
    guest(u"000003"_s, 3, 2, 1, 1);
    sale(u"000001"_s, 1, u"2024/03/15"_s, 3000);
    sale(u"000002"_s, 1, u"2024/03/15"_s, 1000);
    sale(u"000003"_s, 1, u"2024/03/02"_s, 4000);

    handOver(2);
    F_Prt_Syukei2 w;
    w.Form_Load();
    // Dlg_Text[9] from the hand-over becomes the caption after the program name.
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <title>"_s);
    EXPECT_EQ(w.L_Dymd->text(), u"24/03/15 金"_s);
    EXPECT_EQ(w.statusPanel()->text(), u"上段；当日　下段：月初から累計"_s);
    // 13 fixed columns plus one name column per level: 13 + 2 = 15.
    EXPECT_EQ(w.Spread1->maxCols(), 15);
    // Two keys with a day row and a month row each, then a day total row and a month total row.
    EXPECT_EQ(::gridRows(*w.Spread1, 1, 1).size(), 0 + 4 + 2);
    EXPECT_EQ(w.Spread1->text(2, 0), u"年代"_s);
    EXPECT_EQ(w.Spread1->text(11, 0), u"構成比"_s);
    // Key (1, 2) holds both day receptions, key (2, 1) month-to-date sales only.
    EXPECT_EQ(::gridRows(*w.Spread1, 1, 11),
              (QStringList{u"f1-1|f2-2|4|2|4,000|4,000|0|0|0|0|100.0"_s,
                           u"||4|2|4,000|4,000|0|0|0|0|50.0"_s,
                           u"f1-2|f2-1|0|0|0|0|0|0|0|0|0.0"_s,
                           u"||2|1|4,000|4,000|0|0|0|0|50.0"_s,
                           u"||4|2|4,000|4,000|0|0|0|0|"_s,
                           u"||6|3|8,000|8,000|0|0|0|0|"_s}));

    // Unticking rebuilds without the key that has no day sales.
    QTest::mouseClick(w.Check3, Qt::LeftButton);
    // The click both unticks the box and runs the rebuild.
    EXPECT_FALSE(w.Check3->isChecked());
    // Key (2, 1) has no day sales, which leaves one key's two rows plus the two total rows.
    EXPECT_EQ(w.Spread1->maxRows(), 4);
    // With key (2, 1) gone, the remaining key's month share is 4000 of 4000.
    EXPECT_EQ(w.Spread1->text(11, 2), u"100.0"_s);
    // The print table keeps only the listed key.
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_自由項目集計2\""_s), QStringList{u"1"_s});

    // The day before: a new month-to-date run without the day's lines.
    w.Cmd_Hiduke_Click(0);
    EXPECT_EQ(w.Prt_Dymd, u"2024/03/14"_s);
    // With the box unticked and no sales on the 14th, only the two total rows remain.
    EXPECT_EQ(w.Spread1->maxRows(), 2); // nothing on the 14th
    w.Check3->setChecked(true);
    // setChecked does not fire the handler, so Check3_Click runs the rebuild.
    w.Check3_Click();
    // Up to the 14th only key (2, 1) has sales, the 4000 of the 2nd: its day row shows 0 and its
    // month row 4,000, and the totals show the same.
    EXPECT_EQ(::gridRows(*w.Spread1, 5, 5), (QStringList{u"0"_s, u"4,000"_s, u"0"_s, u"4,000"_s}));
}

TEST_F(FPrtSyukeiTest, EachDepthPrintsItsLayoutWithTheWindowsCaptions)
{
    guest(u"000001"_s, 1, 1, 2, 1);
    sale(u"000001"_s, 1, u"2024/03/15"_s, 3000);
    const QString titles[] = {
        u"月次・地域集計表"_s, u"月次・地域/年代集計表"_s, u"月次・地域/年代/紹介集計表"_s};
    for (int levels = 1; levels <= 3; ++levels) {
        SCOPED_TRACE(levels);
        ui.clearRecord();
        handOver(levels);
        F_Prt_Syukei2 w;
        w.Form_Load();
        ASSERT_TRUE(w.built());
        // One name column per level on the 13 fixed columns.
        EXPECT_EQ(w.Spread1->maxCols(), 13 + levels);
        EXPECT_EQ(w.printTitle(), titles[levels - 1]);
        // An empty preview hook; the preview is still recorded in ui.previews.
        ui.onPreview = [&](const ui::PrintJob &) {
        };
        // Argument 1 previews and 0 prints, and both carry the title the window built.
        w.Command2_Click(1);
        ASSERT_EQ(ui.previews.size(), 1u);
        EXPECT_EQ(ui.previews[0].title, titles[levels - 1]);
        EXPECT_EQ(ui.previews[0].pageCount, 1);
        w.Command2_Click(0);
        ASSERT_EQ(ui.prints.size(), 1u);
        // Printing goes through the print dialog, and neither path shows a message.
        EXPECT_TRUE(ui.prints[0].dialogShown);
        EXPECT_TRUE(ui.texts().isEmpty());
    }
}

TEST_F(FPrtSyukeiTest, AWriteRefusedHalfWayStoresNothingAndBlocksPrinting)
{
    guest(u"000001"_s, 1, 1, 2, 1);
    sale(u"000001"_s, 1, u"2024/03/15"_s, 3000);
    // Every INSERT into WP_PrtUke fails, so the build breaks after it has started writing.
    refuseInPrintFile(u"INSERT"_s, u"WP_PrtUke"_s);
    handOver(3);
    F_Prt_Syukei2 w;
    w.Form_Load();
    // The failed build leaves the window unbuilt, with an empty grid and one message.
    EXPECT_FALSE(w.built());
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(ui.texts().size(), 1);
    // Neither work table keeps any row from the failed build.
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_自由項目集計\""_s), QStringList{u"0"_s});
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_自由項目集計2\""_s), QStringList{u"0"_s});
    // Preview does nothing on an unbuilt window, and the busy cursor has been restored.
    w.Command2_Click(1);
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FPrtSyukeiTest, NoticeFollowsTheFullReportDate)
{
    handOver(1);

    // The notice shows when the report date falls before the last archiving cut-off in
    // Zenkai_SeiriBi. It stays hidden on the cut-off day itself and when no cut-off is set.
    const struct
    {
        QString cutOff;
        QString date;
        bool shown;
    } cases[] = {
        {u"2024/03/15"_s, u"2024/03/15"_s, false},
        {u"2024/03/16"_s, u"2024/03/15"_s, true},
        {u"2005/01/01"_s, u"1999/12/31"_s, true}, // not read as 2099
        {QString(), u"1999/12/31"_s, false},      // no archiving has run
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toStdString() + " " + c.cutOff.toStdString());
        app::G.Zenkai_SeiriBi = c.cutOff;
        app::G.Hyoji_Hiduke = c.date;
        F_Prt_Syukei2 w;
        w.Form_Load();
        // isHidden reflects only an explicit hide, so it can be read on a window that was never
        // shown.
        EXPECT_EQ(!w.SSPanel2->isHidden(), c.shown);
    }
}
