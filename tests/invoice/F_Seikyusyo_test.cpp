#include "ColumnFit.h"
#include "ScriptedUi.h"
#include "SharedLockProbe.h"
#include "SqlRows.h"
#include "UserInput.h"
#include "app/Db.h"
#include "app/Kingaku.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/SalesFixture.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/F_Seikyusyo_Kakunin.h"
#include "invoice/Rpt_Seikyusyo.h"
#include "invoice/Seikyu.h"
#include "invoice/Windows.h"
#include "platform/db/Error.h"
#include "platform/report/Fonts.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"
#include "sales/F_Yoyaku_Nyukin.h"
#include "sales/F_Yoyaku_Uriage.h"
#include "sales/Windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A checked-in three-night stay of reception 000100: a lodging line over the three nights, a
// dinner and a discount; a payment and a refund; room 201 each night.
struct FSeikyusyoTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        auto &g = app::G;
        g.Jisisetu_Code = 1;
        g.Jitanmatu_Code = 1;
        g.Select_Ukeban = u"000100"_s;
        exec(uR"(
            INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "ステータス", "顧客KEY", "電話番号",
              "チェックイン", "泊数", "人数１", "人数２", "人数３", "人数４", "連泊１行", "使用中")
              VALUES (1, '000100', 2, 0, '0311112222', '2026/05/01', 3, 2, 1, 0, 5, 0, 0);
            INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "受付番号", "ステータス")
              VALUES (0, 201, '2026/05/01', '000100', 2), (0, 201, '2026/05/02', '000100', 2),
                     (0, 201, '2026/05/03', '000100', 2);
            UPDATE "M_部屋マスタ" SET "略称" = '萩', "名称" = '萩の間'
              WHERE "施設CODE" = 0 AND "部屋CODE" = 201;
            INSERT OR REPLACE INTO "M_担当者マスタ" ("担当CODE", "担当名") VALUES (7, '佐藤');
            INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "削除", "売上CODE",
              "数量", "単価", "金額", "基本金額", "消費税（内）", "売上日", "泊数", "人数")
              VALUES (1, '000100', 1, 0, 1, 1, 16500, 16500, 15000, 1500, '2026/05/01', 3, 1),
                     (1, '000100', 2, 0, 11, 2, 5500, 5500, 5000, 500, '2026/05/02', 1, 2),
                     (1, '000100', 3, 0, 21, 1, -1100, -1100, -1000, -100, '2026/05/02', 1, 1);
            INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除",
              "入金CODE", "数量", "単価", "入金日", "枝番")
              VALUES (1, '000100', 1, 0, 1, 1, 30000, '2026/05/03', 0),
                     (1, '000100', 2, 0, 5, 1, -500, '2026/05/03', 0);)"_s);
    }

    // The row of a grid whose column `col` holds `text`.
    static int rowOf(Grid *g, int col, const QString &text)
    {
        for (int r = 1; r <= g->maxRows(); ++r)
            if (g->text(col, r) == text)
                return r;
        return 0;
    }

    static void selectSplit(F_Seikyusyo &w, int k)
    {
        w.Spread5->setActiveRow(k);
        w.Command5_Click();
    }

    // Assigns the unassigned sales row dated `date` of line `gyo` to the current split.
    static void assignSales(F_Seikyusyo &w, const QString &gyo, const QString &date)
    {
        for (int r = 1; r <= w.Spread6->maxRows(); ++r)
            if (w.Spread6->text(5, r) == gyo && w.Spread6->text(4, r) == date) {
                w.Spread6->setActiveRow(r);
                w.Cmd_Uwarituke_Click();
                return;
            }
        ADD_FAILURE() << "no unassigned row of line " << gyo.toStdString();
    }

    // Two splits, the lodging line's first night on split 1 (selected), its second on split 2,
    // its third on none.
    static void lodgingOnTwoSplits(F_Seikyusyo &w)
    {
        w.Command3_Click();
        selectSplit(w, 2);
        assignSales(w, u"1"_s, u"2026/05/02"_s);
        selectSplit(w, 1);
        assignSales(w, u"1"_s, u"2026/05/01"_s);
        EXPECT_EQ(w.Spread5->text(3, 2), u"16500"_s);
        EXPECT_EQ(w.Seikyu2->text(), u"33,000"_s);
    }

    // Assigns every unassigned sales row of line `gyo` to the current split.
    static void assignLine(F_Seikyusyo &w, const QString &gyo)
    {
        while (const int r = rowOf(w.Spread6, 5, gyo)) {
            w.Spread6->setActiveRow(r);
            w.Cmd_Uwarituke_Click();
        }
    }

    static void assignPayment(F_Seikyusyo &w, const QString &gyo)
    {
        w.Spread7->setActiveRow(rowOf(w.Spread7, 4, gyo));
        w.Cmd_Nwarituke_Click();
    }

    QString stored()
    {
        return rows(uR"(SELECT "枝番" || ':' || "あて先表記" || ':' || "請求額" || ':' ||
                               "入金額" || ':' || "請求金額"
                        FROM "T_請求書" WHERE "受付番号" = '000100' ORDER BY "枝番")"_s)
            .join(u' ');
    }

    // Registers the window under staff 7 and returns the invoices stored.
    QString registerAndRead(F_Seikyusyo &w)
    {
        w.Tanto->setText(u"7"_s);
        w.Command1_Click();
        EXPECT_TRUE(w.registered());
        return stored();
    }

    QStringList everything()
    {
        QStringList out;
        for (
            const auto *q :
            {uR"(SELECT * FROM "T_請求書" ORDER BY "枝番")",
             uR"(SELECT "行番号", "集計グループ", "売上日", "請求書枝番" FROM "T_売上データ（請求）"
                  ORDER BY 1, 2, 3)",
             uR"(SELECT "行番号", "単価", "枝番" FROM "T_請求明細データ（入金）" ORDER BY 1)",
             uR"(SELECT "行番号", "売上CODE" FROM "T_売上データ（通常）" ORDER BY 1)",
             uR"(SELECT count(*) FROM "T_売上データ（集計）")",
             uR"(SELECT "ステータス", "連泊１行" FROM "T_ヘッダ")",
             uR"(SELECT "ステータス" FROM "T_部屋予約" ORDER BY "日付")",
             uR"(SELECT "履歴" FROM "T_操作履歴")"})
            out << rows(QString::fromUtf16(q));
        return out;
    }
};

// The totals under the split list follow every change of the current split's lines, assigning
// and releasing a payment included.
TEST_F(FSeikyusyoTest, SplitTotalsFollowEveryLineChange)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    EXPECT_EQ(w.Seikyu2->text(), u"16,500"_s);
    EXPECT_EQ(w.Nyukin2->text(), u"0"_s);

    assignPayment(w, u"1"_s);
    EXPECT_EQ(w.Nyukin2->text(), u"30,000"_s);
    w.Spread4->setActiveRow(rowOf(w.Spread4, 4, u"1"_s));
    w.Cmd_NKaijo_Click();
    EXPECT_EQ(w.Nyukin2->text(), u"0"_s);
}

// At each face the program is drawn with, the amount and date columns of the split list and of
// the four line grids show their widest texts whole: any amount an invoice can bill, plain and
// below zero as well (a discount, a refund), and dates as stored.
TEST_F(FSeikyusyoTest, AmountsAndDatesShowWholeAtTheShippedFaces)
{
    using columns::showsWhole;
    const QString amount = Kingaku::widestAmount(u"0");
    const QString date = u"2026/12/31"_s;
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        w.Command3_Click();
        ASSERT_GE(w.Spread5->maxRows(), 1);
        for (const int c : {3, 4}) // 請求額, 入金額
            EXPECT_TRUE(showsWhole(*w.Spread5, c, amount));
        for (const int c : {8, 9}) // 請求日, 発行日
            EXPECT_TRUE(showsWhole(*w.Spread5, c, date));
        for (Grid *g : {w.Spread3, w.Spread6}) {
            EXPECT_TRUE(showsWhole(*g, 3, amount));
            EXPECT_TRUE(showsWhole(*g, 4, date));
        }
        for (Grid *g : {w.Spread4, w.Spread7}) {
            EXPECT_TRUE(showsWhole(*g, 2, amount));
            EXPECT_TRUE(showsWhole(*g, 3, date));
        }
        w.Command2_Click();
    }
}

// A new split shows the name of the reception's first room as its room notation, in the list's
// room-name column too; a room without a name (a fresh inn) leaves both empty, never "0".
TEST_F(FSeikyusyoTest, NewSplitTakesTheFirstRoomsName)
{
    const struct
    {
        QString name;
    } cases[] = {{u"萩の間"_s}, {u""_s}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        exec(
            uR"(UPDATE "M_部屋マスタ" SET "略称" = '', "名称" = '%1' WHERE "部屋CODE" = 201)"_s.arg(
                c.name));
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        w.Command3_Click();
        for (int k : {1, 2}) {
            EXPECT_EQ(w.Spread5->text(6, k), c.name) << k;
            EXPECT_EQ(w.Spread5->text(11, k), c.name) << k;
        }
        selectSplit(w, 2);
        EXPECT_EQ(w.Heya_Name->text(), c.name);
        w.Command2_Click();
    }
}

// The current split's amounts stand on the window below the split header, within its width.
TEST_F(FSeikyusyoTest, SplitAmountsStandBelowTheSplitHeader)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    w.show();
    const auto *panel3 = w.findChild<QWidget *>(u"SSPanel3"_s);
    ASSERT_NE(panel3, nullptr);
    const QRect header(panel3->mapTo(&w, QPoint(0, 0)), panel3->size());
    for (QLabel *l : {w.Kihon,
                      w.Syohizei,
                      w.Services,
                      w.Uriage,
                      w.Nyukin,
                      w.Maeuke,
                      w.Credit,
                      w.NyukinKei,
                      w.SeikyuZan}) {
        const QRect r(l->mapTo(&w, QPoint(0, 0)), l->size());
        EXPECT_TRUE(l->isVisible());
        EXPECT_GE(r.top(), header.bottom());
        EXPECT_GE(r.left(), header.left());
        EXPECT_LE(r.right(), header.right());
    }
    w.hide();
    w.Command2_Click();
}

// A split's totals past 32 bits are shown whole, not wrapped to a negative amount.
TEST_F(FSeikyusyoTest, SplitTotalsPast32BitsStayWhole)
{
    exec(uR"(UPDATE "T_売上データ（通常）" SET "単価" = 1000000000, "金額" = 1000000000,
               "基本金額" = 1000000000, "消費税（内）" = 0 WHERE "行番号" = 1)"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    assignSales(w, u"1"_s, u"2026/05/02"_s);
    assignSales(w, u"1"_s, u"2026/05/03"_s);
    EXPECT_EQ(w.Seikyu2->text(), u"3,000,000,000"_s);
    EXPECT_EQ(w.Uriage->text(), u"3,000,000,000"_s);
    EXPECT_EQ(w.Seikyu_Gokei, 3000000000LL);
}

// Lines that each fit but together pass what one invoice can bill: the registration is refused
// saying why, naming the split, and nothing is written.
TEST_F(FSeikyusyoTest, SplitPastWhatAnInvoiceCanBillIsRefusedSayingWhy)
{
    exec(uR"(UPDATE "T_売上データ（通常）" SET "単価" = 1000000000, "金額" = 1000000000,
               "基本金額" = 1000000000, "消費税（内）" = 0 WHERE "行番号" = 1)"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    assignSales(w, u"1"_s, u"2026/05/02"_s);
    assignSales(w, u"1"_s, u"2026/05/03"_s);
    w.Tanto->setText(u"07"_s);
    w.Check2->setChecked(true);
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0)"_s); // compare the rest without the mark
    const QStringList before = everything();
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 1)"_s);
    ui.shown.clear();
    input::showActive(w);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    input::settle();
    EXPECT_FALSE(w.registered());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text,
              u"登録できませんでした。\n請求書 1 の"_s + F_Seikyusyo::tooLargeText());
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0)"_s);
    EXPECT_EQ(everything(), before);
}

// A bill whose lines each passed entry but whose total passes what an invoice can bill (lodging
// of 700,000,000 for three nights and a beer of 200,000,000): printing the split being edited,
// the way to its preview, and printing every split say what registering says, naming the split,
// and neither a preview nor a print starts.
TEST_F(FSeikyusyoTest, PrintPastWhatAnInvoiceCanBillSaysWhatRegisteringSays)
{
    exec(uR"(UPDATE "T_売上データ（通常）" SET "単価" = 700000000, "金額" = 700000000,
               "基本金額" = 700000000, "消費税（内）" = 0 WHERE "行番号" = 1;
             UPDATE "T_売上データ（通常）" SET "単価" = 200000000, "金額" = 200000000,
               "基本金額" = 200000000, "消費税（内）" = 0 WHERE "行番号" = 3)"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignLine(w, u"1"_s);
    assignLine(w, u"3"_s);
    w.Command3_Click(); // a second split, so that every split can be printed
    selectSplit(w, 1);
    w.Tanto->setText(u"07"_s);
    input::showActive(w);

    ui.clearRecord();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    input::settle();
    ASSERT_FALSE(w.registered());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text,
              u"登録できませんでした。\n請求書 1 の"_s + F_Seikyusyo::tooLargeText());

    for (QPushButton *print : {w.Command13, w.Command12}) {
        SCOPED_TRACE(print->text().toStdString());
        ASSERT_TRUE(print->isEnabled());
        ui.clearRecord();
        QTest::mouseClick(print, Qt::LeftButton);
        input::settle();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].message.text,
                  u"印刷できませんでした。\n請求書 1 の"_s + F_Seikyusyo::tooLargeText());
        EXPECT_TRUE(ui.shown[0].message.text.contains(u"2,147,483,647円"_s));
        EXPECT_EQ(ui.modalsOpened, 0); // no confirmation window, so no preview from it
        EXPECT_TRUE(ui.previews.empty());
        EXPECT_TRUE(ui.prints.empty());
    }
    w.Command2_Click();
}

// Three splits, the first and the third past what an invoice can bill (2,147,512,206 and
// 2,147,500,147), the second just within it (2,147,483,646). Printing the split being edited
// depends on that split's total alone: the second opens its confirmation and prints from there,
// the first and the third are refused naming their own number. Printing every split prints none
// and names both splits over the limit, and so does registering, by a click or Alt+Y, which
// stores nothing.
TEST_F(FSeikyusyoTest, PrintingASplitDependsOnItsOwnTotal)
{
    exec(uR"(UPDATE "T_売上データ（通常）" SET "数量" = 1, "単価" = 2147483646, "金額" = 2147483646,
               "基本金額" = 2147483646, "消費税（内）" = 0 WHERE "行番号" = 2;
             UPDATE "T_売上データ（通常）" SET "単価" = 2147479206, "金額" = 2147479206,
               "基本金額" = 2147479206, "消費税（内）" = 0 WHERE "行番号" = 3;
             INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "削除",
               "売上CODE", "数量", "単価", "金額", "基本金額", "消費税（内）", "売上日", "泊数",
               "人数")
               VALUES (1, '000100', 4, 0, 11, 1, 2147483631, 2147483631, 2147483631, 0,
                       '2026/05/03', 1, 1))"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    assignSales(w, u"1"_s, u"2026/05/02"_s);
    assignLine(w, u"3"_s); // split 1: 16,500 × 2 + 2,147,479,206
    w.Command3_Click();
    selectSplit(w, 2);
    assignLine(w, u"2"_s); // split 2: 2,147,483,646
    w.Command3_Click();
    selectSplit(w, 3);
    assignLine(w, u"1"_s);
    assignLine(w, u"4"_s); // split 3: 16,500 + 2,147,483,631
    ASSERT_EQ(w.Spread5->text(3, 1).toStdString(), "2147512206");
    ASSERT_EQ(w.Spread5->text(3, 2).toStdString(), "2147483646");
    ASSERT_EQ(w.Spread5->text(3, 3).toStdString(), "2147500131");
    w.Tanto->setText(u"07"_s);
    input::showActive(w);
    const QString limit = u"請求金額が大きすぎます。請求できる金額（サービス料・消費税を含む）は"
                          u"2,147,483,647円までです。"_s;

    const QStringList stored = rows(uR"(SELECT * FROM "T_請求書" ORDER BY "枝番")"_s);
    for (const bool byAccessKey : {false, true}) {
        SCOPED_TRACE(byAccessKey ? "registered by Alt+Y" : "registered by a click");
        ui.clearRecord();
        input::command(w.Command1, byAccessKey);
        EXPECT_FALSE(w.registered());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ui.texts(), QStringList{u"登録できませんでした。\n請求書 1、3 の"_s + limit});
        EXPECT_EQ(rows(uR"(SELECT * FROM "T_請求書" ORDER BY "枝番")"_s), stored);
    }

    const struct
    {
        int split;
        QString refusal; // "" when it opens its confirmation
    } edited[] = {
        {1, u"印刷できませんでした。\n請求書 1 の"_s + limit},
        {2, u""_s},
        {3, u"印刷できませんでした。\n請求書 3 の"_s + limit},
    };

    for (const auto &c : edited) {
        SCOPED_TRACE(c.split);
        selectSplit(w, c.split);
        ui.clearRecord();
        QString billed;
        ui.onModal = [&](QDialog &d) {
            auto *k = dynamic_cast<F_Seikyusyo_Kakunin *>(&d);
            EXPECT_NE(k, nullptr);
            if (!k)
                return 0;
            billed = k->L_Seikyu->text();
            input::showActive(*k);
            input::accessKey('Y'); // 印刷(&Y)
            k->Command1_Click();
            return 0;
        };
        QTest::mouseClick(w.Command13, Qt::LeftButton);
        input::settle();
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text.toStdString(), c.refusal.toStdString());
            EXPECT_EQ(ui.modalsOpened, 0);
            EXPECT_TRUE(ui.prints.empty());
            continue;
        }
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(ui.modalsOpened, 1);
        EXPECT_EQ(billed.toStdString(), "\u00A52,147,483,646");
        ASSERT_EQ(ui.prints.size(), 1u);
        EXPECT_TRUE(ui.prints[0].dialogShown);
        // The print header of every split is written, the billed amount only where an invoice
        // can bill it; the invoice laid out is the second.
        EXPECT_EQ(sqlRows(app::printDb(),
                          uR"(SELECT "枝番", "請求金額" FROM "W_請求書" ORDER BY "枝番")"_s)
                      .join(u' ')
                      .toStdString(),
                  "1|NULL 2|2147483646 3|NULL");
        Rpt_Seikyusyo r;
        r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seikyusyo::recordSource()));
        const auto &page = r.layOut().pages.at(0);
        EXPECT_EQ(page.find(u"Field17")->text, u"000100-2"_s);
        EXPECT_EQ(page.find(u"Field14")->text, u"2,147,483,646"_s);
    }
    ui.onModal = nullptr;

    ui.clearRecord();
    QTest::mouseClick(w.Command12, Qt::LeftButton);
    input::settle();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text.toStdString(),
              QString(u"印刷できませんでした。\n請求書 1、3 の"_s + limit).toStdString());
    EXPECT_TRUE(ui.prints.empty());
    w.Command2_Click();
}

// A sales line deleted or changed while some of its nights sit on another split: that split's
// 請求額 and the total under the list are computed again, and registering stores them.
TEST_F(FSeikyusyoTest, DeletedLineRecomputesEverySplit)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    lodgingOnTwoSplits(w);
    w.Spread6->setActiveRow(rowOf(w.Spread6, 5, u"1"_s));
    w.Command8->click();
    EXPECT_EQ(w.Spread5->text(3, 1), u"0"_s);
    EXPECT_EQ(w.Spread5->text(3, 2), u"0"_s);
    EXPECT_EQ(w.Seikyu2->text(), u"0"_s);
    EXPECT_EQ(registerAndRead(w), u"1::0:0:0 2::0:0:0"_s);
}

TEST_F(FSeikyusyoTest, ChangedLineRecomputesEverySplit)
{
    app::clearWindows();
    sales::registerWindows();
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    lodgingOnTwoSplits(w);
    // The line registered again as it is: all its nights go to the split being edited.
    ui.onModal = [](QDialog &d) {
        auto *u = dynamic_cast<F_Yoyaku_Uriage *>(&d);
        EXPECT_NE(u, nullptr);
        if (!u)
            return 0;
        EXPECT_TRUE(u->Code_LostFocus());
        u->Command2_Click();
        return int(u->result());
    };
    w.Spread3->setActiveRow(rowOf(w.Spread3, 5, u"1"_s));
    w.Command10->click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(w.Spread3->maxRows(), 3);
    EXPECT_EQ(w.Spread5->text(3, 1), u"49500"_s);
    EXPECT_EQ(w.Spread5->text(3, 2), u"0"_s);
    EXPECT_EQ(w.Seikyu2->text(), u"49,500"_s);
    EXPECT_EQ(registerAndRead(w), u"1::49500:0:49500 2::0:0:0"_s);
    app::clearWindows();
}

// "連泊１行" changes only how the lines are shown: in the one-row view a three-night line counts
// its three nights in the amount column, the split list, the totals, the unassigned amount and
// the stored invoice, as in the view by night.
TEST_F(FSeikyusyoTest, OneRowViewCountsEveryNight)
{
    for (const int group : {0, 1}) {
        SCOPED_TRACE(group);
        exec(u"DELETE FROM \"T_請求書\"; UPDATE \"T_ヘッダ\" SET \"使用中\" = 0, "
             "\"連泊１行\" = %1"_s.arg(group));
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        ASSERT_EQ(w.Check1->isChecked(), group == 1);
        EXPECT_EQ(w.Mi_Uri->text(), u"59,400"_s);
        assignLine(w, u"1"_s);
        EXPECT_EQ(w.Spread3->maxRows(), group == 1 ? 1 : 3);
        if (group == 1) {
            EXPECT_EQ(w.Spread3->text(2, 1), u"3"_s);
            EXPECT_EQ(w.Spread3->text(3, 1), u"49500"_s);
        }
        EXPECT_EQ(w.Spread5->text(3, 1), u"49500"_s);
        EXPECT_EQ(w.Seikyu2->text(), u"49,500"_s);
        EXPECT_EQ(w.Uriage->text(), u"49,500"_s);
        EXPECT_EQ(w.Mi_Uri->text(), u"9,900"_s);
        EXPECT_EQ(registerAndRead(w), u"1::49500:0:49500"_s);
    }
}

// With no split current (after "分割解除↑") the current split's grids list nothing and the
// line buttons are locked; selecting a split fills and unlocks them again.
TEST_F(FSeikyusyoTest, NoSplitCurrentEmptiesItsGridsAndLocksTheLineButtons)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"2"_s, u"2026/05/02"_s);
    assignPayment(w, u"1"_s);
    w.Command3_Click();
    w.Spread5->setActiveRow(2);
    w.Command4_Click();
    QPushButton *const buttons[] = {
        w.Command6, w.Command10, w.Command8, w.Command7, w.Command11, w.Command9};
    EXPECT_EQ(w.Spread3->maxRows(), 0);
    EXPECT_EQ(w.Spread4->maxRows(), 0);
    EXPECT_EQ(w.Spread6->maxRows(), 4);
    EXPECT_EQ(w.Spread7->maxRows(), 1);
    for (QPushButton *b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    selectSplit(w, 1);
    EXPECT_EQ(w.Spread3->maxRows(), 1);
    EXPECT_EQ(w.Spread4->maxRows(), 1);
    for (QPushButton *b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

// Deleting a sales line is one step over the three work tables: refused half-way (at the billed
// rows), nothing of it is left done; allowed, the line goes from all three.
TEST_F(FSeikyusyoTest, SalesLineDeletionIsOneStep)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    const QStringList before[] = {tujo(), syukei(), seikyu()};
    exec(uR"(CREATE TRIGGER "refuse_billed_delete" BEFORE DELETE ON "W_売上データ（請求）"
             BEGIN SELECT RAISE(ABORT, 'refused'); END)"_s);
    w.Spread6->setActiveRow(rowOf(w.Spread6, 5, u"2"_s));
    w.Command8->click();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(tujo(), before[0]);
    EXPECT_EQ(syukei(), before[1]);
    EXPECT_EQ(seikyu(), before[2]);
    EXPECT_EQ(w.Spread6->maxRows(), 5);

    exec(uR"(DROP TRIGGER "refuse_billed_delete")"_s);
    w.Spread6->setActiveRow(rowOf(w.Spread6, 5, u"2"_s));
    w.Command8->click();
    EXPECT_EQ(tujo(), (QStringList{u"1|1|1|16500|3"_s, u"2|21|1|-1100|1"_s}));
    EXPECT_EQ(count(uR"(SELECT count(*) FROM "W_売上データ（請求）" WHERE "売上CODE" = 11)"_s), 0);
    EXPECT_EQ(count(uR"(SELECT count(*) FROM "W_売上データ（集計）" WHERE "売上CODE" = 11)"_s), 0);
    EXPECT_EQ(w.Spread6->maxRows(), 4);
}

// A stored sales line whose 売上日 is no date: a line of another item shows it as stored; a
// lodging line, whose nights cannot be dated, stays one row of all its nights and is named in
// one message; the window opens either way.
TEST_F(FSeikyusyoTest, SalesDateThatIsNoDate)
{
    const struct
    {
        const char *name;
        int gyo;
        QString date;
        QString message; // "" for none
        int rows;        // unassigned rows
    } cases[] = {
        {"OtherItem", 2, u"5月2日"_s, QString(), 5},
        {"Lodging",
         1,
         u"５月１日"_s,
         u"売上日が日付でない宿泊の明細があります。泊ごとに分けられないため、泊数分を１行にまとめ"
         "ました。売上日を訂正して下さい。\n　1行目　1泊2食　売上日「５月１日」"_s,
         3},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(uR"(UPDATE "T_売上データ（通常）" SET "売上日" = '2026/05/01' WHERE "行番号" = 1;
                 UPDATE "T_売上データ（通常）" SET "売上日" = '2026/05/02' WHERE "行番号" <> 1;
                 UPDATE "T_ヘッダ" SET "使用中" = 0)"_s);
        exec(uR"(UPDATE "T_売上データ（通常）" SET "売上日" = '%1' WHERE "行番号" = %2)"_s
                 .arg(c.date)
                 .arg(c.gyo));
        ui.clearRecord();
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.shown.empty());
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text, c.message);
        }
        EXPECT_EQ(w.Spread6->maxRows(), c.rows);
        const int r = rowOf(w.Spread6, 5, QString::number(c.gyo));
        ASSERT_GT(r, 0);
        EXPECT_EQ(w.Spread6->text(4, r), c.date);
        EXPECT_EQ(w.Mi_Uri->text(), u"59,400"_s);
        w.Command2_Click();
    }
}

// Split into two invoices, assign and release, register with checkout, open again.
TEST_F(FSeikyusyoTest, SplitAssignRegisterAndReopen)
{
    {
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(value(uR"(SELECT "使用中" || '/' || "使用中の端末CODE" FROM "T_ヘッダ")"_s),
                  u"1/1"_s);
        EXPECT_EQ(w.Spread5->maxRows(), 1);
        EXPECT_EQ(w.Spread6->maxRows(), 5); // three nights, the dinner, the discount
        EXPECT_EQ(w.Spread7->maxRows(), 2);
        EXPECT_EQ(w.Mi_Uri->text(), u"59,400"_s); // 3 × 16,500 + 2 × 5,500 − 1,100
        EXPECT_EQ(w.Mi_Nyu->text(), u"29,500"_s);
        EXPECT_EQ(w.sNin->text(), u"3"_s);
        EXPECT_EQ(w.sNin2->text(), u"5"_s);
        EXPECT_EQ(w.Heya_Name->text(), u"萩の間"_s);
        EXPECT_EQ(app::G.Hanyo_Kensu, 1);
        EXPECT_EQ(app::G.Hanyo_Name, u"萩"_s);

        // Split 1: the three nights and the payment.
        assignSales(w, u"1"_s, u"2026/05/01"_s);
        assignSales(w, u"1"_s, u"2026/05/02"_s);
        assignSales(w, u"1"_s, u"2026/05/03"_s);
        assignSales(w, u"2"_s, u"2026/05/02"_s); // the dinner, released again below
        assignPayment(w, u"1"_s);
        EXPECT_EQ(w.Uriage->text(), u"60,500"_s);
        w.Spread3->setActiveRow(rowOf(w.Spread3, 5, u"2"_s));
        w.Cmd_UKaijo_Click();
        EXPECT_EQ(w.Uriage->text(), u"49,500"_s);
        EXPECT_EQ(w.SeikyuZan->text(), u"19,500"_s);

        // Split 2 for the company: the dinner, the discount and the refund.
        w.Command3_Click();
        EXPECT_TRUE(w.Command12->isEnabled());
        selectSplit(w, 2);
        w.Kaisya2->setText(u"山海商事"_s);
        w.Option1[1]->setChecked(true);
        w.Option1_Click(1);
        assignSales(w, u"2"_s, u"2026/05/02"_s);
        assignSales(w, u"3"_s, u"2026/05/02"_s);
        assignPayment(w, u"2"_s);
        EXPECT_EQ(w.Spread3->text(3, rowOf(w.Spread3, 5, u"3"_s)), u"-1100"_s);
        EXPECT_EQ(w.Uriage->text(), u"9,900"_s); // the discount counts, signed
        EXPECT_EQ(w.Maeuke->text(), u"0"_s);
        EXPECT_EQ(w.NyukinKei->text(), u"-500"_s);
        EXPECT_EQ(w.SeikyuZan->text(), u"10,400"_s);
        EXPECT_EQ(w.Mi_Uri->text(), u"0"_s);

        w.Tanto->setText(u"7"_s);
        w.Check2->setChecked(true);
        w.Command1_Click();
        EXPECT_TRUE(w.registered());
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
    }
    EXPECT_EQ(stored(), u"1::49500:30000:49500 2:山海商事:9900:-500:9900"_s);
    EXPECT_EQ(rows(uR"(SELECT "行番号", "売上日", "請求書枝番" FROM "T_売上データ（請求）"
                       WHERE "集計グループ" = 0 ORDER BY 1, 2)"_s),
              (QStringList{u"1|2026/05/01|1"_s,
                           u"1|2026/05/02|1"_s,
                           u"1|2026/05/03|1"_s,
                           u"2|2026/05/02|2"_s,
                           u"3|2026/05/02|2"_s}));
    EXPECT_EQ(rows(uR"(SELECT "行番号", "単価", "枝番" FROM "T_請求明細データ（入金）"
                       ORDER BY 1)"_s),
              (QStringList{u"1|30000|1"_s, u"2|-500|2"_s}));
    EXPECT_EQ(rows(uR"(SELECT "ステータス", "使用中" FROM "T_ヘッダ")"_s), QStringList{u"3|0"_s});
    EXPECT_EQ(rows(uR"(SELECT DISTINCT "ステータス" FROM "T_部屋予約")"_s), QStringList{u"3"_s});
    EXPECT_EQ(rows(uR"(SELECT "担当CODE" || ' ' || "履歴" FROM "T_操作履歴" ORDER BY "id")"_s),
              (QStringList{u"07 請求書作成・開始"_s,
                           u"07 請求書作成・チェックアウト"_s,
                           u"07 請求書作成・終了"_s}));

    // Opened again: the splits and the assignments come back.
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(w.Spread5->maxRows(), 2);
    EXPECT_EQ(w.Spread3->maxRows(), 3);
    EXPECT_EQ(w.Spread6->maxRows(), 0);
    selectSplit(w, 2);
    EXPECT_EQ(w.Kaisya2->text(), u"山海商事"_s);
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.Spread3->maxRows(), 2);
    w.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"0"_s);
}

// The reservation window writes the header's status as 0 and keeps the stay's state on the room
// nights: the invoice window then takes the state from the nights, so that the checkout is told
// in the history and a stay checked out stays so when the invoice is registered again.
TEST_F(FSeikyusyoTest, StayStateComesFromTheNightsWhenTheHeaderCarriesNone)
{
    exec(uR"(UPDATE "T_ヘッダ" SET "ステータス" = 0)"_s);
    {
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_FALSE(w.Check2->isChecked());
        w.Tanto->setText(u"7"_s);
        w.Check2->setChecked(true);
        w.Command1_Click();
        ASSERT_TRUE(w.registered());
    }
    EXPECT_EQ(rows(uR"(SELECT "履歴" FROM "T_操作履歴" ORDER BY "id")"_s),
              (QStringList{
                  u"請求書作成・開始"_s, u"請求書作成・チェックアウト"_s, u"請求書作成・終了"_s}));

    // The reservation window changed the stay afterwards: header 0, nights still checked out.
    exec(uR"(UPDATE "T_ヘッダ" SET "ステータス" = 0)"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(w.Check2->isChecked());
    w.Tanto->setText(u"7"_s);
    w.Command1_Click();
    ASSERT_TRUE(w.registered());
    EXPECT_EQ(rows(uR"(SELECT DISTINCT "ステータス" FROM "T_部屋予約")"_s), QStringList{u"3"_s});
}

// A registration refused half-way leaves everything as it was, says so once, keeps the window.
TEST_F(FSeikyusyoTest, RefusedRegistrationChangesNothing)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    w.Tanto->setText(u"07"_s);
    w.Check2->setChecked(true);
    // Without a known operator nothing is written.
    w.Tanto->setText(u"99"_s);
    w.Command1_Click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, u"操作担当を確認して下さい"_s);
    w.Tanto->setText(u"07"_s);
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0)"_s); // compare the rest without the mark
    const QStringList before = everything();
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 1)"_s);
    refuse(u"INSERT"_s, u"T_請求明細データ（入金）"_s);
    w.Command1_Click();
    EXPECT_FALSE(w.registered());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].message.text, u"登録できませんでした。"_s);
    EXPECT_NE(app::G.Dlg_Kekka, -1);
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0)"_s);
    EXPECT_EQ(everything(), before);
}

// Another terminal holds the reservation: the window does not open, and closing it elsewhere
// leaves that terminal's mark.
TEST_F(FSeikyusyoTest, AnotherTerminalsMarkRefusesAndStays)
{
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 1, "使用中の端末CODE" = 2,
               "使用中の施設CODE" = 1)"_s);
    app::clearWindows();
    invoice::registerWindows();
    ui.onModal = [](QDialog &) {
        ADD_FAILURE() << "the window opened";
        return 0;
    };
    EXPECT_TRUE(app::openWindow(win::F_Seikyusyo, nullptr));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, u"このデータは他の端末で使用中です"_s);
    EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Information);
    EXPECT_EQ(value(uR"(SELECT "使用中の端末CODE" FROM "T_ヘッダ")"_s), u"2"_s);

    // Opened while free, then taken over by SQL: closing leaves the other terminal's mark.
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0)"_s);
    {
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 1, "使用中の端末CODE" = 2)"_s);
        w.Command2_Click();
    }
    EXPECT_EQ(value(uR"(SELECT "使用中" || '/' || "使用中の端末CODE" FROM "T_ヘッダ")"_s),
              u"1/2"_s);

    // Closing releases the reception this window marked, whatever the hand-over globals hold by
    // then.
    exec(uR"(UPDATE "T_ヘッダ" SET "使用中" = 0, "使用中の端末CODE" = 0)"_s);
    {
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"1"_s);
        app::G.Select_Ukeban = u"000999"_s;
        w.Command2_Click();
    }
    EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"0"_s);
    app::clearWindows();
}

// The opening commits the claim on the shared file once, then the working copies of the stay's
// lines (the billed rows made from its lines here) and the window's history once on the
// terminal's file; an opening that fails halfway leaves the mark and every working table as they
// were.
TEST_F(FSeikyusyoTest, OpeningCommitsOnceOrNotAtAll)
{
    const auto work = [this] {
        QStringList out;
        for (const auto *table : {u"W_売上データ（通常）", u"W_売上データ（集計）",
                                  u"W_売上データ（請求）", u"W_請求明細データ（入金）",
                                  u"W_操作履歴", u"W_汎用"})
            out << QString::fromUtf16(table) + u' ' +
                       rows(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table)).join(u' ');
        return out;
    };
    {
        F_Seikyusyo w;
        CommitCount commits;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(commits.n, 1);
        EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"1"_s);
        EXPECT_EQ(value(uR"(SELECT count(*) FROM "W_売上データ（請求）")"_s), u"8"_s);
        w.Command2_Click();
    }
    // Another reception's copies stand in the working tables, as the reservation window leaves
    // them.
    exec(uR"(UPDATE "W_売上データ（通常）" SET "受付番号" = '000200';
             UPDATE "W_売上データ（請求）" SET "受付番号" = '000200';
             DELETE FROM "W_汎用";)"_s);
    const QStringList before = work();
    refuseInFile(u"INSERT"_s, u"W_汎用"_s); // the room list is written last
    {
        F_Seikyusyo w;
        EXPECT_THROW((void)w.Form_Load(), db::Error);
        EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"0"_s);
    }
    EXPECT_EQ(work(), before);
}

// The working copies and the history are written after the claim has let go of the shared file:
// another terminal can take its write lock meanwhile.
TEST_F(FSeikyusyoTest, OpeningWritesItsCopiesWithoutLockingTheSharedFile)
{
    SharedLockProbe probe;
    probe.clock = ui.clock;
    probe.file = mainDb->fileOf(mainDb->schemaOf(u"T_ヘッダ"_s));
    ASSERT_FALSE(probe.file.isEmpty());
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(value(uR"(SELECT "使用中" FROM "T_ヘッダ")"_s), u"1"_s);
    EXPECT_GT(probe.free + probe.locked, 0) << "no history line was written";
    EXPECT_EQ(probe.locked, 0) << "the shared file was write-locked during the copies";
    w.Command2_Click();
}

// After a split is removed no split is current: field edits and assignments change no split
// until one is selected. "連泊１行" keeps an unregistered split and its lines.
TEST_F(FSeikyusyoTest, RemovedSplitLeavesNoneCurrent)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    w.Command3_Click();
    w.Command3_Click();
    selectSplit(w, 3);
    assignSales(w, u"2"_s, u"2026/05/02"_s);
    selectSplit(w, 2);
    assignPayment(w, u"1"_s);
    // Remove split 1: split 2's payment becomes split 1's, split 3's dinner split 2's.
    w.Spread5->setActiveRow(1);
    w.Command4_Click();
    EXPECT_EQ(w.Spread5->maxRows(), 2);
    EXPECT_EQ(w.Seikyu_Num->text(), u"0"_s);
    EXPECT_EQ(w.Now_Edaban, 0);
    EXPECT_FALSE(w.Shimei2->isEnabled());
    EXPECT_FALSE(w.Cmd_Uwarituke->isEnabled());
    const QStringList list = {w.Spread5->text(2, 1), w.Spread5->text(2, 2)};
    w.Shimei2->setText(u"誰か"_s);
    w.Seikyu_Row_Put();
    w.Spread6->setActiveRow(1);
    w.Cmd_Uwarituke_Click();
    EXPECT_EQ((QStringList{w.Spread5->text(2, 1), w.Spread5->text(2, 2)}), list);
    EXPECT_EQ(count(uR"(SELECT count(*) FROM "W_売上データ（請求）" WHERE "請求書枝番" = 2)"_s), 1);
    EXPECT_EQ(
        count(uR"(SELECT count(*) FROM "W_売上データ（請求）" WHERE "請求書枝番" NOT IN (0, 2))"_s),
        0);
    EXPECT_EQ(value(uR"(SELECT "枝番" FROM "W_請求明細データ（入金）" WHERE "行番号" = 1)"_s),
              u"1"_s);

    selectSplit(w, 2);
    EXPECT_EQ(w.Spread3->maxRows(), 1);
    w.Check1->setChecked(true);
    w.Check1_Click();
    EXPECT_EQ(w.Spread5->maxRows(), 2);
    EXPECT_EQ(w.Now_Edaban, 2);
    EXPECT_EQ(w.Spread6->maxRows(), 3); // one row per line in this view
}

// The confirmation window shows the print lines of the split being edited; the invoice laid out
// over the report source carries the same totals.
TEST_F(FSeikyusyoTest, ConfirmationWindowAndLayoutAgree)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignSales(w, u"1"_s, u"2026/05/01"_s);
    assignSales(w, u"3"_s, u"2026/05/02"_s);
    assignPayment(w, u"1"_s);
    assignPayment(w, u"2"_s);
    w.Shimei2->setText(u"山田太郎"_s);
    w.Kaisya2->setText(u"山海商事"_s);
    w.Option1[2]->setChecked(true);
    w.Option1_Click(2);
    QString goriyo, oshiharai, name;
    QStringList lines;
    ui.onModal = [&](QDialog &d) {
        auto *k = dynamic_cast<F_Seikyusyo_Kakunin *>(&d);
        EXPECT_NE(k, nullptr);
        if (!k)
            return 0;
        goriyo = k->L_Goriyo->text();
        oshiharai = k->L_Oshiharai->text();
        name = k->L_Name->text();
        for (int i = 0; i < k->List->count(); ++i)
            lines << k->List->item(i)->text();
        k->Command3_Click();
        return 0;
    };
    w.Command13_Click();
    EXPECT_EQ(goriyo, u"15,400"_s);
    EXPECT_EQ(oshiharai, u"29,500"_s);
    EXPECT_EQ(name, u"山海商事  山田太郎"_s);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(u" 05/01 1泊2食"_s)) << lines[0].toStdString();
    // The amount right-aligned in its field, then the empty payment field: 16 bytes each.
    EXPECT_TRUE(lines[0].endsWith(u"   16,500 "_s + QString(16, u' '))) << lines[0].toStdString();
    EXPECT_EQ(ui.previews.size(), 1u);

    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seikyusyo::recordSource()));
    const auto &page = r.layOut().pages.at(0);
    EXPECT_EQ(page.find(u"Field14")->text, goriyo);
    EXPECT_EQ(page.find(u"Field16")->text, oshiharai);
    EXPECT_EQ(page.find(u"Field18")->text, u"-14,100"_s);
    EXPECT_EQ(page.find(u"Field8")->text, name);
    EXPECT_EQ(page.find(u"Field17")->text, u"000100-1"_s);
}

// Where a text of the confirmation window stands, in the window's coordinates: the list's lines
// as the view draws an item's text, the headings and value labels as laid out.
struct KakuninGeometry
{
    const F_Seikyusyo_Kakunin &k;

    // The left edge of an item's text in the list.
    double lineLeft(int row) const
    {
        const QListWidget *list = k.List;
        const int textMargin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QRect item = list->visualItemRect(list->item(row));
        return list->viewport()->mapTo(&k, item.topLeft()).x() + textMargin;
    }

    // Where the first `chars` characters of line `row` end.
    double lineAt(int row, int chars) const
    {
        const QString line = k.List->item(row)->text();
        return lineLeft(row) + QFontMetricsF(k.List->font()).horizontalAdvance(line.left(chars));
    }

    QRect onWindow(const QWidget *w) const { return QRect(w->mapTo(&k, QPoint(0, 0)), w->size()); }
};

// The confirmation window at each face the program is drawn with, on a split of amounts from
// eight digits up to what an invoice can bill, below zero as well: every amount of its lines
// (sales line, outside service charge, total, tax, payment) stands whole, right-aligned under its
// heading ("金額" or "ご入金額") within what the list shows, and the amounts above and the totals
// below show whole too.
TEST_F(FSeikyusyoTest, ConfirmationShowsEveryAmountWholeUnderItsHeading)
{
    report::setUpFonts(); // the list's "ＭＳ ゴシック" as the program draws it
    const qint64 amounts[] = {10000000, 999999999, 2147483646, -2147483647};
    for (const qint64 a : amounts) {
        const QString yen = Seikyu::yen(a);
        SCOPED_TRACE(yen.toStdString());
        // Split 1: line 2 billing `a` with `a` of tax in it, and a payment of `a`; split 2: line 3
        // billing nothing but an outside service charge of `a`.
        exec(uR"(UPDATE "T_売上データ（通常）" SET "数量" = 1, "泊数" = 1, "単価" = %1, "金額" = %1,
                   "基本金額" = 0, "消費税（内）" = %1 WHERE "行番号" = 2;
                 UPDATE "T_売上データ（通常）" SET "数量" = 1, "泊数" = 1, "単価" = 0, "金額" = 0,
                   "基本金額" = 0, "消費税（内）" = 0, "サービス料（外）" = %1 WHERE "行番号" = 3;
                 UPDATE "T_請求明細データ（入金）" SET "単価" = %1 WHERE "行番号" = 1)"_s.arg(a));
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        assignLine(w, u"2"_s);
        assignPayment(w, u"1"_s);
        w.Command3_Click();
        selectSplit(w, 2);
        assignLine(w, u"3"_s);
        input::showActive(w);

        // Per split: the amounts expected under each heading, and the three totals.
        const struct
        {
            int split;
            QStringList underKingaku, underNyukin;
            QString goriyo, oshiharai, goseisan;
        } splits[] = {
            {1, {yen + u" "_s, yen + u" "_s, yen + u")"_s}, {yen + u" "_s}, yen, yen, u"0"_s},
            {2, {u"("_s + yen + u")"_s, yen + u" "_s}, {}, yen, u"0"_s, yen},
        };

        for (const char *face : columns::ShippedFaces) {
            SCOPED_TRACE(face);
            const columns::AppFace shown(face);
            for (const auto &s : splits) {
                SCOPED_TRACE(s.split);
                selectSplit(w, s.split);
                ui.clearRecord();
                int checked = 0;
                ui.onModal = [&](QDialog &d) {
                    auto *k = dynamic_cast<F_Seikyusyo_Kakunin *>(&d);
                    EXPECT_NE(k, nullptr);
                    if (!k)
                        return 0;
                    input::showActive(*k);
                    const KakuninGeometry at{*k};
                    const QRect view = at.onWindow(k->List->viewport());
                    // Every field holding one of the amounts: the amount whole with the blank or
                    // bracket that ends it, within the columns of a heading, ending at its right
                    // edge, and within what the list shows.
                    QStringList texts = s.underKingaku + s.underNyukin, found, expected;
                    texts.removeDuplicates();
                    for (const QString &t : s.underKingaku)
                        expected << u"金額:"_s + t;
                    for (const QString &t : s.underNyukin)
                        expected << u"ご入金額:"_s + t;
                    for (int row = 0; row < k->List->count(); ++row) {
                        const QString line = k->List->item(row)->text();
                        for (const QString &t : texts) {
                            for (qsizetype i = line.indexOf(t); i >= 0;
                                 i = line.indexOf(t, i + 1)) {
                                if (i > 0 && line.at(i - 1) != u' ')
                                    continue; // part of a longer text
                                const double left = at.lineAt(row, int(i));
                                const double right = at.lineAt(row, int(i + t.size()));
                                EXPECT_LE(right, view.left() + view.width()) << line.toStdString();
                                const QLabel *under = nullptr;
                                for (const QLabel *h : {k->Label2[2], k->Label2[4]}) {
                                    const QRect head = at.onWindow(h);
                                    if (left >= head.left() &&
                                        right <= head.left() + head.width() + 1)
                                        under = h;
                                }
                                if (!under) {
                                    ADD_FAILURE()
                                        << "under no amount heading: " << line.toStdString();
                                    continue;
                                }
                                const QRect head = at.onWindow(under);
                                EXPECT_NEAR(right, head.left() + head.width(), 1.0)
                                    << line.toStdString();
                                found << under->text() + u':' + t;
                            }
                        }
                    }
                    found.sort();
                    expected.sort();
                    EXPECT_EQ(found.join(u" | "_s).toStdString(),
                              expected.join(u" | "_s).toStdString());
                    for (const QLabel *h : k->Label2)
                        EXPECT_LE(QFontMetrics(h->font()).horizontalAdvance(h->text()), h->width())
                            << h->text().toStdString();
                    const struct
                    {
                        QLabel *label;
                        QString text;
                    } totals[] = {{k->L_Seikyu, u"\u00A5"_s + yen},
                                  {k->L_Goriyo, s.goriyo},
                                  {k->L_Oshiharai, s.oshiharai},
                                  {k->L_Goseisan, s.goseisan}};
                    for (const auto &t : totals) {
                        EXPECT_EQ(t.label->text(), t.text);
                        EXPECT_TRUE(t.label->alignment() & Qt::AlignRight);
                        EXPECT_LE(t.label->fontMetrics().horizontalAdvance(t.text),
                                  t.label->contentsRect().width())
                            << t.text.toStdString();
                    }
                    ++checked;
                    k->Command1_Click();
                    return 0;
                };
                QTest::mouseClick(w.Command13, Qt::LeftButton);
                input::settle();
                EXPECT_EQ(checked, 1);
                EXPECT_TRUE(ui.shown.empty());
            }
        }
        ui.onModal = nullptr;
        w.Command2_Click();
    }
}

// Printing every split: one invoice per split in split order; a failing print stops the run and
// is reported once.
TEST_F(FSeikyusyoTest, PrintAllSplits)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    w.Command3_Click();
    w.Command3_Click();
    w.Command12_Click();
    ASSERT_EQ(ui.prints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.prints[size_t(i)].title, u"請求書 000100-%1"_s.arg(i + 1));
        EXPECT_FALSE(ui.prints[size_t(i)].dialogShown);
    }
    EXPECT_TRUE(ui.shown.empty());

    ui.prints.clear();
    ui.printAnswer = ui::PrintStatus::Failed;
    w.Command12_Click();
    EXPECT_EQ(ui.prints.size(), 1u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].message.text.contains(u"000100-1"_s));
}

// "変更" of a payment opens the payment dialog on the window's working copy of the line, not on
// the stored line.
TEST_F(FSeikyusyoTest, PaymentChangeReadsTheWorkingCopy)
{
    app::clearWindows();
    sales::registerWindows();
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    assignPayment(w, u"1"_s);
    exec(uR"(UPDATE "W_請求明細データ（入金）" SET "単価" = 12345 WHERE "行番号" = 1)"_s);
    w.Spread4->setActiveRow(1);
    QString shown;
    ui.onModal = [&](QDialog &d) {
        if (auto *n = dynamic_cast<F_Yoyaku_Nyukin *>(&d))
            shown = n->UTanka->text();
        return 0;
    };
    w.Command11_Click();
    EXPECT_EQ(shown, u"12345"_s);
    EXPECT_EQ(app::G.Nyukin_Gyo, 1);
    app::clearWindows();
}

// Stored billed rows whose identification codes are all 0 (old data): each row gets its own code
// when the window opens, so assigning one night moves that night only.
TEST_F(FSeikyusyoTest, AssignMovesOnlyTheClickedRowWhateverTheStoredCodes)
{
    exec(uR"(INSERT INTO "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号", "集計グループ",
               "売上CODE", "数量", "泊数", "金額", "基本金額", "売上日", "請求書枝番", "識別コード")
             VALUES (1, '000100', 1, 0, 1, 1, 1, 16500, 15000, '2026/05/01', 0, 0),
                    (1, '000100', 1, 0, 1, 1, 1, 16500, 15000, '2026/05/02', 0, 0),
                    (1, '000100', 1, 0, 1, 1, 1, 16500, 15000, '2026/05/03', 0, 0),
                    (1, '000100', 1, 1, 1, 1, 3, 16500, 15000, '2026/05/01', 0, 0))"_s);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(codesUnique());
    assignSales(w, u"1"_s, u"2026/05/02"_s);
    EXPECT_EQ(
        rows(uR"(SELECT "集計グループ", "売上日", "請求書枝番" FROM "W_売上データ（請求）"
                       ORDER BY 1, 2)"_s),
        (QStringList{
            u"0|2026/05/01|0"_s, u"0|2026/05/02|1"_s, u"0|2026/05/03|0"_s, u"1|2026/05/01|0"_s}));
    EXPECT_EQ(w.Spread3->maxRows(), 1);
    EXPECT_EQ(w.Spread6->maxRows(), 2);
}

// The window fits the height it is designed for (760 pixels), so that the button bar stays on a
// screen 768 pixels high.
TEST_F(FSeikyusyoTest, WindowFitsItsDesignedHeight)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_LE(w.minimumSizeHint().height(), 760);
    w.show();
    EXPECT_LE(w.height(), 760);
    w.Command2_Click();
}

// On a 1024 x 768 screen the whole frame of the window lies inside the available area. The
// offscreen platform draws no caption bar: a window manager's (about 30 pixels with its borders)
// is taken off the top of the area, so the window must fit below it.
TEST_F(FSeikyusyoTest, FrameLiesInsideA1024By768Screen)
{
    constexpr int captionBar = 30;
    ui.screen = QRect(0, captionBar, 1024, 768 - captionBar);
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    w.show();
    QCoreApplication::processEvents();
    EXPECT_GE(w.frameGeometry().top(), captionBar);
    EXPECT_LE(w.frameGeometry().bottom(), 767);
    EXPECT_LE(w.frameGeometry().right(), 1023);
    w.Command2_Click();
}

} // namespace

// A refused registration says why in words where the cause is known: an amount too large to bill,
// or the data file's state in the words every window uses.
TEST(FSeikyusyoWordsTest, RefusedRegistrationSaysWhy)
{
    const QString limit = u"2,147,483,647円"_s;
    const db::Error busy(db::ErrorKind::Busy, 5, u"database is locked"_s);
    const db::Error other(db::ErrorKind::Other, 19, u"constraint failed"_s);
    const txt::Overflow overflow;
    const Seikyu::TooLarge splits({1, 3});

    const struct
    {
        const char *name;
        const std::exception &e;
        QString text;
    } cases[] = {
        {"AmountTooLarge",
         overflow,
         u"登録できませんでした。\n請求金額が大きすぎます。請求できる金額（サービス料・消費税を含む）は"_s +
             limit + u"までです。"_s},
        {"SplitsTooLarge",
         splits,
         u"登録できませんでした。\n請求書 1、3 の請求金額が大きすぎます。"
         u"請求できる金額（サービス料・消費税を含む）は"_s +
             limit + u"までです。"_s},
        {"Busy", busy, u"登録できませんでした。\n"_s + ui::deskText(busy)},
        {"NoWordsOfItsOwn", other, u"登録できませんでした。"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(F_Seikyusyo::registrationFailure(c.e), c.text);
    }
}

// The addressee options are one stop of the tab order, entered on the option selected.
TEST_F(FSeikyusyoTest, TabEntersTheAddresseeOptionsOnTheSelectedOption)
{
    F_Seikyusyo w;
    ASSERT_TRUE(w.Form_Load());
    input::showActive(w);
    w.Option1[1]->setChecked(true);
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}

// At each face the program is drawn with, the split's totals and amounts and the unassigned
// amounts show any amount an invoice can bill whole, below zero as well, as the window writes
// them ("#,##0").
TEST_F(FSeikyusyoTest, TotalsShowWholeAtTheShippedFaces)
{
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load());
        input::showActive(w);
        const std::pair<const char *, QLabel *> labels[] = {{"合計 請求", w.Seikyu2},
                                                            {"合計 入金", w.Nyukin2},
                                                            {"基本金額", w.Kihon},
                                                            {"消費税", w.Syohizei},
                                                            {"サービス料", w.Services},
                                                            {"売上小計", w.Uriage},
                                                            {"入金", w.Nyukin},
                                                            {"前受け金", w.Maeuke},
                                                            {"クレジット", w.Credit},
                                                            {"入金計", w.NyukinKei},
                                                            {"請求残", w.SeikyuZan},
                                                            {"未割当金額", w.Mi_Uri},
                                                            {"未割当入金", w.Mi_Nyu}};
        for (const auto &[name, label] : labels) {
            SCOPED_TRACE(name);
            for (const QString &amount : columns::testAmounts(u"#,##0")) {
                label->setText(amount);
                EXPECT_TRUE(columns::showsWhole(*label, amount));
            }
        }
        w.Command2_Click();
    }
}
