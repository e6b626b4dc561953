/*
 * Checks how a board turns one room's chart cell into a line of text and colours. The fixture
 * fills the people and free-field captions, loads room 7, and loads a seven-day period from kStart
 * whose only row lies on day offset 1. Each test reads a cell through cell(), which runs
 * Heya_Chart_Find and then Chart_Cell_Get in that order. It renders the cell through lineFor(),
 * which writes the item into setting slot [2][4] before calling Waku_Text_Set. Further tests cover
 * the status colour rows and the page buttons and label.
 */
#include "app/Globals.h"
#include "chart/BoxText.h"
#include "platform/text/Color.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Hyoji::LineLook;

namespace {

// Day offset 0 of the loaded period. The row's 日付 of 2026/05/11 falls on offset 1, so cell(1) is
// booked and cell(0) is vacant.
const QDate kStart(2026, 5, 10);

struct BoxTextTest : ::testing::Test
{
    void SetUp() override
    {
        // Globals are reset first so that settings written by an earlier test, such as
        // Hyoji_Komoku, Hyoji_Color or Free_Name, start afresh.
        app::resetGlobals();
        auto &g = app::G;
        // Index 0 is left empty so that indices 1 to 4 pair with 人数１ to 人数４: the cases expect 大人
        // to show 人数１'s 2 and 子供 to show 人数２'s 1.
        g.Nin_Name = {u""_s, u"大人"_s, u"子供"_s, u"幼児"_s, u"乳児"_s};
        // Indices 1 to 6 pair with F1Name to F6Name: 顧客区分 reads 会員 from F1Name and 案内状 reads 要
        // from F6Name.
        g.Free_Name = {
            u""_s, u"顧客区分"_s, u"来館目的"_s, u"予約経路"_s, u"地域"_s, u"年代"_s, u"案内状"_s};

        // The room table is begun and filled before beginPeriod, and the period rows are added
        // after it.
        auto &c = Master::Heya_Chart;
        c.beginRoomTable();
        c.addRoom(Master::FieldMap{{u"部屋CODE"_s, 7},
                                   {u"略称"_s, u"松"_s},
                                   {u"名称"_s, u"松の間"_s},
                                   {u"タイプ略称"_s, u"特別"_s},
                                   {u"タイプ名称"_s, u"特別室"_s},
                                   {u"表示色"_s, 128},      // dark red
                                   {u"文字色"_s, 16777215}, // white
                                   {u"色表示する"_s, -1}});
        // Seven days from kStart; a read at offset 9 throws out_of_range in the cell test.
        c.beginPeriod(kStart, 7);
        // The row is the second night (何泊目 2) of a three-night stay (全体泊数 3) that checked in on
        // kStart, so the 宿泊数 item renders it as " 2/ 3泊" and 人数計 sums 2 + 1 + 0 + 0 = 3.
        c.addPeriodRow(Master::FieldMap{{u"受付番号"_s, u"000042"_s},
                                        {u"使用中"_s, 0},
                                        {u"部屋CODE"_s, 7},
                                        {u"日付"_s, u"2026/05/11"_s},
                                        {u"チェックイン"_s, u"2026/05/10"_s},
                                        {u"全体泊数"_s, 3},
                                        {u"ステータス"_s, 2},
                                        {u"氏名"_s, u"山田 太郎"_s},
                                        {u"会社"_s, u"山海商事"_s},
                                        {u"略称"_s, u"松"_s},
                                        {u"名称"_s, u"松の間"_s},
                                        {u"色表示"_s, 0xA0FFFF},
                                        {u"人数１"_s, 2},
                                        {u"人数２"_s, 1},
                                        {u"人数３"_s, 0},
                                        {u"人数４"_s, 0},
                                        {u"備考１"_s, u"禁煙"_s},
                                        {u"備考２"_s, u"早着"_s},
                                        {u"F1Name"_s, u"会員"_s},
                                        {u"F2Name"_s, u"観光"_s},
                                        {u"F3Name"_s, u"電話"_s},
                                        {u"F4Name"_s, u"関東"_s},
                                        {u"F5Name"_s, u"50代"_s},
                                        {u"F6Name"_s, u"要"_s},
                                        {u"何泊目"_s, 2}});
    }

    // The cell of room 7 on day offset d, as a board reads it.
    static Heya_Yoyaku_Rec cell(qint16 d)
    {
        Heya_Yoyaku_Rec c;
        c.部屋CODE = 7;
        // The room fields come with the pair of calls; given an unknown room code, the same pair
        // leaves 略称 empty and 表示色 at 0.
        Hyoji::Heya_Chart_Find(c);
        Hyoji::Chart_Cell_Get(c, d);
        return c;
    }

    static LineLook lineFor(const QString &item, const Heya_Yoyaku_Rec &c)
    {
        app::G.Hyoji_Komoku[2][4] = item;
        // Starts from text "old", black on white and not opaque, so an empty result proves the
        // text was cleared and unchanged colours prove the item left them alone.
        LineLook look{u"old"_s, Qt::black, Qt::white, false};
        Hyoji::Waku_Text_Set(2, 4, c, look);
        return look;
    }
};

} // namespace

TEST_F(BoxTextTest, EachItemOnAVacantAndABookedCell)
{
    // Offset 0 has no row and reads as status 0; offset 1 takes status 2 from the row.
    const Heya_Yoyaku_Rec vacant = cell(0);
    const Heya_Yoyaku_Rec booked = cell(1);
    ASSERT_EQ(vacant.ステータス, 0);
    ASSERT_EQ(booked.ステータス, 2);

    // Room-level items read the same on both cells, while booking items give an empty line on the
    // vacant cell. Room code 7 shows zero-padded as "007", yet code 1234 in the cell test shows in
    // full.
    const struct
    {
        QString item;
        QString onVacant;
        QString onBooked;
    } cases[] = {
        {u"部屋番号"_s, u"007"_s, u"007"_s},
        {u"部屋略称"_s, u"松"_s, u"松"_s},
        {u"部屋名称"_s, u"松の間"_s, u"松の間"_s},
        {u"タイプ略称"_s, u"特別"_s, u"特別"_s},
        {u"タイプ名称"_s, u"特別室"_s, u"特別室"_s},
        {u"氏名"_s, u""_s, u"山田 太郎"_s},
        {u"会社"_s, u""_s, u"山海商事"_s},
        {u"大人"_s, u""_s, u"大人( 2)"_s},
        {u"子供"_s, u""_s, u"子供( 1)"_s},
        {u"幼児"_s, u""_s, u"幼児( 0)"_s},
        {u"乳児"_s, u""_s, u"乳児( 0)"_s},
        {u"人数計"_s, u""_s, u"人数計( 3)"_s},
        {u"備考１"_s, u""_s, u"禁煙"_s},
        {u"備考２"_s, u""_s, u"早着"_s},
        {u"顧客区分"_s, u""_s, u"会員"_s},
        {u"来館目的"_s, u""_s, u"観光"_s},
        {u"予約経路"_s, u""_s, u"電話"_s},
        {u"地域"_s, u""_s, u"関東"_s},
        {u"年代"_s, u""_s, u"50代"_s},
        {u"案内状"_s, u""_s, u"要"_s},
        {u"宿泊数"_s, u""_s, u" 2/ 3泊"_s},
        {u"備考1"_s, u""_s, u""_s}, // items compare exactly: a half-width digit is another item
        {u"不明"_s, u""_s, u""_s},
        {u""_s, u""_s, u""_s},
    };

    for (const auto &c : cases) {
        // One loop runs every case, so the trace names the item in any failure.
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(lineFor(c.item, vacant).text, c.onVacant);
        EXPECT_EQ(lineFor(c.item, booked).text, c.onBooked);
    }
}

TEST_F(BoxTextTest, OnlyTheShortNamesChangeTheLineColours)
{
    const Heya_Yoyaku_Rec booked = cell(1);
    // A plain item keeps the colours and opacity that lineFor started with.
    const LineLook plain = lineFor(u"部屋名称"_s, booked);
    EXPECT_EQ(plain.back, QColor(Qt::white));
    EXPECT_EQ(plain.fore, QColor(Qt::black));
    EXPECT_FALSE(plain.opaque);

    // The room's booking colour becomes the back colour; the line stays as transparent as it was.
    const LineLook ryaku = lineFor(u"部屋略称"_s, booked);
    // The expectation goes through txt::fromBgr on the stored 色表示 number rather than naming a
    // colour.
    EXPECT_EQ(ryaku.back, txt::fromBgr(0xA0FFFF));
    EXPECT_EQ(ryaku.fore, QColor(Qt::black));
    EXPECT_FALSE(ryaku.opaque);

    // タイプ略称 takes the room table's 表示色 and 文字色 and, with 色表示する nonzero, makes the line opaque.
    const LineLook type = lineFor(u"タイプ略称"_s, booked);
    EXPECT_TRUE(type.opaque);
    EXPECT_EQ(type.back, QColor(128, 0, 0));
    EXPECT_EQ(type.fore, QColor(Qt::white));

    // With the booking colour and the room's flag both at 0, neither short name changes the look.
    Heya_Yoyaku_Rec noColours = booked;
    noColours.色表示 = 0;
    noColours.色表示する = 0;
    EXPECT_EQ(lineFor(u"部屋略称"_s, noColours).back, QColor(Qt::white));
    const LineLook typeOff = lineFor(u"タイプ略称"_s, noColours);
    EXPECT_FALSE(typeOff.opaque);
    EXPECT_EQ(typeOff.back, QColor(Qt::white));
}

TEST_F(BoxTextTest, EmptyCaptionsNeverFillALineWithoutAnItem)
{
    // Blanking Nin_Name[3] and Free_Name[3] makes two captions equal to the empty item, yet an
    // empty item still yields an empty line.
    app::G.Nin_Name[3] = u""_s;
    app::G.Free_Name[3] = u""_s;
    const Heya_Yoyaku_Rec booked = cell(1);
    EXPECT_EQ(lineFor(u""_s, booked).text, u""_s);
    // A caption equal to a fixed word is shadowed by it.
    app::G.Free_Name[1] = u"氏名"_s;
    EXPECT_EQ(lineFor(u"氏名"_s, booked).text, u"山田 太郎"_s);
    // Lines and tabs outside the settings give an empty line.
    LineLook look{u"old"_s, Qt::black, Qt::white, false};
    app::G.Hyoji_Komoku[0].fill(u"氏名"_s);
    Hyoji::Waku_Text_Set(0, 10, booked, look);
    EXPECT_EQ(look.text, u""_s);
    // The text is reset to "old" so that the next check proves tab 6 clears it too.
    look.text = u"old"_s;
    Hyoji::Waku_Text_Set(6, 0, booked, look);
    EXPECT_EQ(look.text, u""_s);
}

TEST_F(BoxTextTest, CellReadsForMissingRoomsVacantDaysAndBookedDays)
{
    // Fields are preset to values other than their defaults so the test can tell which ones the
    // two reads overwrite.
    Heya_Yoyaku_Rec missing;
    missing.部屋CODE = 1234;
    missing.略称 = u"前"_s;
    missing.F1Name = u"前F"_s;
    missing.何泊目 = 5;
    missing.表示色 = 9;
    Hyoji::Heya_Chart_Find(missing);
    Hyoji::Chart_Cell_Get(missing, 1);
    EXPECT_EQ(missing.略称, u""_s);
    EXPECT_EQ(missing.表示色, 0);
    EXPECT_EQ(missing.ステータス, 0);
    // A missing room's cell gets 受付番号 "0", unlike the empty number of a vacant day in the loaded
    // period.
    EXPECT_EQ(missing.受付番号, u"0"_s);
    EXPECT_EQ(missing.F1Name, u"前F"_s); // not part of the vacant defaults
    EXPECT_EQ(missing.何泊目, 5);
    // 部屋番号 is built from 部屋CODE, which the reads leave as set.
    EXPECT_EQ(lineFor(u"部屋番号"_s, missing).text, u"1234"_s);

    const Heya_Yoyaku_Rec vacant = cell(0);
    EXPECT_EQ(vacant.受付番号, u""_s);  // a cached vacant day has no number at all
    EXPECT_EQ(vacant.色表示, 0xA0FFFF); // every day of a room shares its booking colour
    // Check-in 2026/05/10 plus 全体泊数 3 gives 2026/05/13, and the vacant day before the stay carries
    // it too.
    EXPECT_EQ(vacant.チェックアウト, u"2026/05/13"_s);

    const Heya_Yoyaku_Rec booked = cell(1);
    EXPECT_EQ(booked.受付番号, u"000042"_s);
    EXPECT_EQ(booked.日付, u"2026/05/11"_s);
    EXPECT_EQ(booked.全体泊数, 3);
    EXPECT_EQ(booked.タイプ名称, u"特別室"_s);

    Heya_Yoyaku_Rec c;
    c.部屋CODE = 7;
    EXPECT_THROW(Hyoji::Chart_Cell_Get(c, 9), std::out_of_range); // outside the loaded week
}

TEST_F(BoxTextTest, StatusColoursComeFromRows0To2And4)
{
    auto &colours = app::G.Hyoji_Color;
    // Row r gets back 100 + r and fore 200 + r, so each expected value names its row: 104 means
    // row 4.
    for (int r = 0; r <= 5; ++r)
        colours[r] = PCDef::Color_Rec{0, 100 + r, 200 + r, 0};

    const struct
    {
        qint16 status;
        qint32 back, fore;
    } cases[] = {
        {0, 100, 200},
        {1, 101, 201},
        {2, 102, 202},
        {3, 104, 204}, // checked out takes row 4, not row 3
        {4, 0, 0},
        {5, 0, 0},
        {-1, 0, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(Hyoji::Status_BackColor(c.status), c.back);
        EXPECT_EQ(Hyoji::Status_ForeColor(c.status), c.fore);
        // Kusitu_Status_Color is expected to equal the back colour for every status, including 0
        // for the ones with no row.
        EXPECT_EQ(Hyoji::Kusitu_Status_Color(c.status), c.back);
    }
}

TEST_F(BoxTextTest, PageButtonsAndLabel)
{
    const struct
    {
        qint16 page;
        qint32 pages;
        bool prev, next;
        QString label;
    } cases[] = {
        {1, 1, false, false, u" 1/ 1"_s},
        {2, 3, true, true, u" 2/ 3"_s},
        {3, 3, true, false, u" 3/ 3"_s},
        {1, 0, false, false, u" 0/ 0"_s}, // a board with no room placed: nothing to step to
        {12, 12, true, false, u" 12/ 12"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // Only tab 6's page count changes per case; Cmd_Page_Set returns whether previous and next
        // are enabled for that page of that tab.
        app::G.Tab_Settei[6].ページ数 = c.pages;
        const auto b = Hyoji::Cmd_Page_Set(c.page, 6);
        EXPECT_EQ(b.prev, c.prev);
        EXPECT_EQ(b.next, c.next);
        // One space precedes each number whatever its width: page 2 of 3 reads " 2/ 3" and 12 of
        // 12 reads " 12/ 12".
        EXPECT_EQ(Hyoji::pageLabelText(c.page, 6), c.label);
    }
    // Tab 7 is given no page count here and labels as 0 of 0.
    EXPECT_EQ(Hyoji::pageLabelText(1, 7), u" 0/ 0"_s);
}
