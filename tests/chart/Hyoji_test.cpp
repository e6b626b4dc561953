#include "ChartFixture.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "chart/BoxText.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/F_Memo.h"
#include "chart/Hyoji.h"
#include "data/ChartCache.h"
#include "platform/db/Database.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// The sample inn (twenty rooms placed on every board, the seeded colours and display items)
// with a chart date far from the sample's own bookings, so that each test's rows are the only
// ones on screen.
struct HyojiTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2030/12/30"_s;
        w = std::make_unique<F_Main>();
        w->Tab_Page.fill(1);
    }

    int count(const QString &sql)
    {
        auto st = app::DB.Db_Main->prepare(sql);
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : -1;
    }

    // One room-night row as the reservation window stores it.
    struct Night
    {
        QString uke = {};
        int room = 0;
        QString day = {};
        int status = 1;
        QString name = {};
        int night = 1;
        int nights = 1;
        int n1 = 0;
        int n2 = 0;
        QString company = {};
        QString biko1 = {};
        int inUse = 0;
        QString pc = u"NULL"_s;
    };

    void add(const Night &n)
    {
        exec(
            u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
            u"\"削除\", "
            "\"受付番号\", \"ステータス\", \"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\", "
            "\"人数１\", \"人数２\", \"人数３\", \"人数４\", \"氏名\", \"会社\", \"備考１\", "
            "\"備考２\", "
            "\"何泊目\", \"全体泊数\") VALUES (0, %1, '%2', 0, 0, '%3', %4, %5, %6, %7, %8, %9, 0, "
            "0, "
            "'%10', '%11', '%12', '', %13, %14)"_s.arg(n.room)
                .arg(n.day, n.uke)
                .arg(n.status)
                .arg(n.inUse)
                .arg(n.pc, n.pc == u"NULL"_s ? u"NULL"_s : u"0"_s)
                .arg(n.n1)
                .arg(n.n2)
                .arg(n.name, n.company, n.biko1)
                .arg(n.night)
                .arg(n.nights));
    }

    // A reservation header carrying the booking colour (0x00BBGGRR).
    void header(const QString &uke, qint32 colour)
    {
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", "
             u"\"チェックイン\", "
             "\"泊数\", \"色表示\") VALUES (0, '%1', 1, '2030/12/30', 1, %2)"_s.arg(uke)
                 .arg(colour));
    }

    void show(int tab)
    {
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(tab);
        Hyoji::Hyoji_Main(*w);
    }

    static QColor back(int row) { return txt::fromBgr(app::G.Hyoji_Color[row].Col2); }

    static QColor fore(int row) { return txt::fromBgr(app::G.Hyoji_Color[row].Col2t); }

    static QStringList texts(const ChartBox &b)
    {
        QStringList out;
        for (int k = 0; k < b.lineCount(); ++k)
            out << b.line(k).text;
        return out;
    }

    static int shown(std::span<ChartBox *const> boxes)
    {
        return int(
            std::count_if(boxes.begin(), boxes.end(), [](auto *b) { return !b->isHidden(); }));
    }
};

constexpr qint32 bookingColour = 255 + 256 * 255 + 65536 * 160;

} // namespace

TEST(HyojiWakuUkeban, BoxKeepsSixDigitsOrTheTemporaryNumber)
{
    const struct
    {
        const char *stored;
        const char *kept;
    } cases[] = {
        {"", ""},
        {"0", ""},            // a vacant cell read
        {"123", "000123"},    // short numbers are widened
        {"000123", "000123"}, // the stored form
        {" 42 ", "000042"},
        {"12ab", "000012"},   // leading digits only
        {"0102??", "0102??"}, // being entered on terminal 02 of facility 01: never "000102"
        {"??", "??"},
        {"?", ""}, // one question mark is no temporary number
        {"99999999999", "99999999999"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Hyoji::Waku_Ukeban(QString::fromUtf8(c.stored)), QString::fromUtf8(c.kept));
    }
}

TEST(HyojiChartBox, PaintsSelectionBehindPlainLinesAndReportsPresses)
{
    app::resetGlobals();
    app::G.Hyoji_Color[5].Col1 = 0x00C8FF; // amber
    ChartBox box(3, {{0, 1}, {2}});
    box.resize(120, 60);
    box.setBackColor(Qt::white);
    box.line(0).text = u"101"_s;
    box.line(1).back = Qt::blue;
    box.line(1).opaque = true;
    box.line(2).back = Qt::green; // not opaque: never painted

    const auto pixel = [&](int k) {
        const QRect r = box.lineRect(k);
        return box.grab().toImage().pixelColor(r.right() - 2, r.center().y());
    };
    const QColor amber = txt::fromBgr(0x00C8FF);
    EXPECT_EQ(pixel(0), QColor(Qt::white));
    EXPECT_EQ(pixel(1), QColor(Qt::blue));
    EXPECT_EQ(pixel(2), QColor(Qt::white));
    box.setSelected(true);
    EXPECT_EQ(box.shownBackColor(), amber);
    EXPECT_EQ(box.backColor(), QColor(Qt::white));
    EXPECT_EQ(pixel(0), amber);
    EXPECT_EQ(pixel(1), QColor(Qt::blue)); // lines keep their own colours
    EXPECT_EQ(pixel(2), amber);
    EXPECT_EQ(box.grab().toImage().pixelColor(2, 2), amber); // the frame inside the border

    // Lines sit in their rows: 0 and 1 side by side, 2 below them.
    EXPECT_LT(box.lineRect(0).right(), box.lineRect(1).left());
    EXPECT_LT(box.lineRect(0).bottom(), box.lineRect(2).top());
    EXPECT_EQ(box.lineAt(box.lineRect(2).center()), 2);
    EXPECT_EQ(box.lineAt(QPoint(1, 1)), -1);

    struct Press
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        int line;
    };

    std::vector<Press> got;
    QObject::connect(
        &box, &ChartBox::pressed, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int l) {
            got.push_back({b, m, l});
        });
    const auto press = [&](QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), box.mapToGlobal(QPointF(at)), b, b, m);
        QCoreApplication::sendEvent(&box, &e);
    };
    press(box.lineRect(1).center(), Qt::RightButton, Qt::NoModifier);
    press(box.lineRect(0).center(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    press(QPoint(1, 1), Qt::MiddleButton, Qt::NoModifier);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].button, Qt::RightButton);
    EXPECT_EQ(got[0].line, 1);
    EXPECT_EQ(got[1].mods, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(got[1].line, 0);
    EXPECT_EQ(got[2].button, Qt::MiddleButton);
    EXPECT_EQ(got[2].line, -1);
}

TEST_F(HyojiTest, OneDayBoardsShowEachRoomsNightInItsStatusColours)
{
    header(u"000021"_s, bookingColour);
    add({.uke = u"000021"_s,
         .room = 101,
         .day = u"2030/12/30"_s,
         .status = 1,
         .name = u"青木 一郎"_s,
         .night = 1,
         .nights = 2,
         .n1 = 2,
         .n2 = 1,
         .company = u"青木商事"_s,
         .biko1 = u"禁煙"_s});
    add({.uke = u"000022"_s, .room = 102, .day = u"2030/12/30"_s, .status = 2, .name = u"井上"_s});
    add({.uke = u"000023"_s, .room = 103, .day = u"2030/12/30"_s, .status = 3, .name = u"上田"_s});
    add({.uke = u"24"_s, .room = 201, .day = u"2030/12/30"_s, .status = 1, .name = u"江藤"_s});
    // Being entered on terminal 03, and a left-over of an abandoned entry on terminal 02.
    add({.uke = u"0003??"_s,
         .room = 202,
         .day = u"2030/12/30"_s,
         .status = 1,
         .name = u"小野"_s,
         .inUse = 1,
         .pc = u"3"_s});
    add({.uke = u"0002??"_s, .room = 203, .day = u"2030/12/30"_s, .status = 1, .name = u"加藤"_s});
    // The next day is not on a one-day board.
    add({.uke = u"000021"_s,
         .room = 101,
         .day = u"2030/12/31"_s,
         .status = 1,
         .name = u"青木 一郎"_s,
         .night = 2,
         .nights = 2});

    const struct
    {
        int tab;
        std::span<ChartBox *const> boxes;
        QStringList booked; // room 101's lines
        QStringList vacant; // room 104's lines
    } cases[] = {
        {0,
         w->Picture1,
         {u"101"_s,
          u"松"_s,
          u"青木 一郎"_s,
          u"和室"_s,
          u" 1/ 2泊"_s,
          u"青木商事"_s,
          u"人数計( 3)"_s,
          u""_s,
          u"禁煙"_s,
          u""_s},
         {u"104"_s, u"桜"_s, u""_s, u"和室"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {1,
         w->Picture2,
         {u"101"_s, u"松"_s, u"青木 一郎"_s, u" 1/ 2泊"_s, u"人数計( 3)"_s},
         {u"104"_s, u"桜"_s, u""_s, u""_s, u""_s}},
        {2,
         w->Picture3,
         {u"101"_s, u"松"_s, u"青木 一郎"_s, u" 1/ 2泊"_s},
         {u"104"_s, u"桜"_s, u""_s, u""_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        w->Cmd_Page[0]->setEnabled(true);
        w->Picture1[0]->setSelected(true);
        show(c.tab);
        const auto &st = w->Waku_Status[std::size_t(c.tab)];
        EXPECT_EQ(shown(c.boxes), 20); // the sample places twenty rooms on page 1
        EXPECT_EQ(w->Lbal_Page->text(), u" 1/ 1"_s);
        EXPECT_FALSE(w->Cmd_Page[0]->isEnabled());
        EXPECT_FALSE(w->Cmd_Page[1]->isEnabled());

        const ChartBox &b101 = *c.boxes[0];
        EXPECT_FALSE(b101.isSelected()); // a draw clears the selection
        EXPECT_EQ(b101.Rid, u"101"_s);
        EXPECT_EQ(b101.Ukeban, u"000021"_s);
        EXPECT_EQ(st[0], 1);
        EXPECT_EQ(texts(b101), c.booked);
        EXPECT_EQ(b101.backColor(), back(1));
        EXPECT_EQ(b101.line(0).fore, fore(1));
        EXPECT_FALSE(b101.line(0).opaque);
        // The room short name takes the booking colour.
        EXPECT_EQ(b101.line(1).back, txt::fromBgr(bookingColour));
        EXPECT_TRUE(b101.line(1).opaque);

        // Status 2 takes colour row 2; status 3 takes row 4, not row 3.
        EXPECT_EQ(st[1], 2);
        EXPECT_EQ(c.boxes[1]->backColor(), back(2));
        EXPECT_EQ(st[2], 3);
        EXPECT_EQ(c.boxes[2]->backColor(), back(4));
        EXPECT_EQ(c.boxes[2]->line(2).fore, fore(4));
        EXPECT_NE(back(3), back(4));

        const ChartBox &b104 = *c.boxes[3];
        EXPECT_EQ(st[3], 0);
        EXPECT_EQ(b104.Ukeban, u""_s);
        EXPECT_EQ(texts(b104), c.vacant);
        EXPECT_EQ(b104.backColor(), back(0));

        EXPECT_EQ(c.boxes[5]->Ukeban, u"000024"_s); // "24" widened

        // Another terminal's entry shows as a booking under its temporary number.
        EXPECT_EQ(st[6], 1);
        EXPECT_EQ(c.boxes[6]->Ukeban, u"0003??"_s);
        EXPECT_TRUE(Master::isTemporaryUkeban(c.boxes[6]->Ukeban));
        EXPECT_EQ(c.boxes[6]->line(2).text, u"小野"_s);
        // The abandoned one is gone from the database and from the board.
        EXPECT_EQ(st[7], 0);
        EXPECT_EQ(c.boxes[7]->Ukeban, u""_s);
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '0002?\?'"_s),
                  0);
    }
    // The type short name line of a type that shows its colours (和洋, line 3 of board 1).
    const auto &type = w->Picture1[5]->line(3);
    EXPECT_EQ(type.text, u"和洋"_s);
    EXPECT_TRUE(type.opaque);
    EXPECT_EQ(type.back, txt::fromBgr(204 + 256 * 236 + 65536 * 255));
    EXPECT_EQ(type.fore, QColor(Qt::black));
    // The other boards' boxes were left alone by each draw.
    EXPECT_EQ(w->Waku_Status[3][0], 0);
}

TEST_F(HyojiTest, PositionTakenOffTheLayoutHidesItsBoxAndKeepsItsValues)
{
    add({.uke = u"000021"_s, .room = 101, .day = u"2030/12/30"_s, .status = 2, .name = u"青木"_s});
    show(0);
    ASSERT_EQ(w->Picture1[0]->Ukeban, u"000021"_s);

    exec(u"DELETE FROM \"T_部屋予約\""_s);
    auto &page = app::G.Tab_Settei[0].Page[1];
    page.使用[1] = 0;
    page.部屋CODE[3] = 7;    // a code the room master does not hold
    page.部屋CODE[4] = 1234; // and one past three digits
    show(0);
    const ChartBox &gone = *w->Picture1[0];
    EXPECT_TRUE(gone.isHidden());
    EXPECT_EQ(gone.Rid, u"101"_s);
    EXPECT_EQ(gone.Ukeban, u"000021"_s);
    EXPECT_EQ(w->Waku_Status[0][0], 2);

    const ChartBox &unknown = *w->Picture1[2];
    EXPECT_FALSE(unknown.isHidden());
    EXPECT_EQ(unknown.Rid, u"007"_s);
    EXPECT_EQ(unknown.line(0).text, u"007"_s);
    EXPECT_EQ(unknown.line(1).text, u""_s);
    EXPECT_EQ(unknown.backColor(), back(0));
    EXPECT_EQ(w->Picture1[3]->Rid, u"1234"_s);
}

TEST_F(HyojiTest, PageLabelAndButtonsFollowTheLayout)
{
    const struct
    {
        const char *name;
        int tab;
        qint32 page;
        bool emptyLayout;
        QString label;
        bool prev, next;
        int shown;
    } cases[] = {
        {"OnePage", 0, 1, false, u" 1/ 1"_s, false, false, 20},
        {"WeekFirstOfTwo", 3, 1, false, u" 1/ 2"_s, false, true, 12},
        {"WeekLastOfTwo", 3, 2, false, u" 2/ 2"_s, true, false, 8},
        // A page beyond a layout that lost pages: drawn empty, both buttons on.
        {"PastTheLayout", 1, 3, false, u" 3/ 1"_s, true, true, 0},
        // No room placed yet: no page, nothing to step to.
        {"NoLayoutRows", 2, 1, true, u" 0/ 0"_s, false, false, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyLayout)
            app::G.Tab_Settei[std::size_t(c.tab)] = PCDef::Tab_Rec{};
        w->Tab_Page[std::size_t(c.tab)] = c.page;
        show(c.tab);
        EXPECT_EQ(w->Lbal_Page->text(), c.label);
        EXPECT_EQ(w->Cmd_Page[0]->isEnabled(), c.prev);
        EXPECT_EQ(w->Cmd_Page[1]->isEnabled(), c.next);
        const std::span<ChartBox *const> boxes[] = {
            w->Picture1, w->Picture2, w->Picture3, w->Picture4};
        EXPECT_EQ(shown(boxes[c.tab]), c.shown);
    }
}

TEST_F(HyojiTest, WeeklyBoardRunsSevenDaysAcrossTheYearEnd)
{
    header(u"000031"_s, bookingColour);
    for (int k = 1; k <= 3; ++k)
        add({.uke = u"000031"_s,
             .room = 101,
             .day = txt::ymd(QDate(2030, 12, 30).addDays(k)),
             .status = 1,
             .name = u"岡田"_s,
             .night = k,
             .nights = 3,
             .n1 = 2});
    add({.uke = u"000032"_s, .room = 102, .day = u"2030/12/30"_s, .status = 2, .name = u"木下"_s});
    add({.uke = u"000033"_s, .room = 103, .day = u"2031/01/06"_s, .status = 1, .name = u"後藤"_s});
    add({.uke = u"000034"_s, .room = 301, .day = u"2031/01/05"_s, .status = 1, .name = u"佐野"_s});
    show(3);

    const QStringList heads{u"30/12/30 月"_s,
                            u"30/12/31 火"_s,
                            u"31/01/01 水"_s,
                            u"31/01/02 木"_s,
                            u"31/01/03 金"_s,
                            u"31/01/04 土"_s,
                            u"31/01/05 日"_s};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(w->Hiduke0[std::size_t(d)]->text(), heads[d]);

    const ChartBox &row = *w->Picture4[0];
    EXPECT_EQ(row.Rid, u"101"_s);
    EXPECT_EQ(texts(row), (QStringList{u"松"_s, u"松の間"_s, u"和室"_s, u"和室10畳"_s}));
    EXPECT_FALSE(row.line(F_Main::RType4).opaque); // type 1 does not show its colours

    const auto &cells = w->Picture4A;
    const auto &st = w->Waku_Status[3];
    // Room 101: vacant on the chart date, then the three nights of one stay.
    EXPECT_EQ(st[0], 0);
    EXPECT_EQ(cells[0]->Ukeban, u""_s);
    EXPECT_EQ(texts(*cells[0]), (QStringList{u""_s, u""_s, u""_s}));
    EXPECT_EQ(cells[0]->backColor(), back(0));
    EXPECT_FALSE(cells[0]->line(0).opaque); // no booking colour on a vacant cell
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        const ChartBox &cell = *cells[std::size_t(d)];
        EXPECT_EQ(st[std::size_t(d)], 1);
        EXPECT_EQ(cell.Ukeban, u"000031"_s);
        EXPECT_EQ(texts(cell), (QStringList{u"岡田"_s, u" %1/ 3泊"_s.arg(d), u"人数計( 2)"_s}));
        EXPECT_EQ(cell.backColor(), back(1));
        EXPECT_TRUE(cell.line(0).opaque);
        EXPECT_EQ(cell.line(0).back, txt::fromBgr(bookingColour));
        EXPECT_FALSE(cell.line(1).opaque);
    }
    EXPECT_EQ(st[4], 0);
    // Room 102 checked in without a booking colour: line 0 in the status colour.
    EXPECT_EQ(st[7], 2);
    EXPECT_EQ(cells[7]->line(0).back, back(2));
    EXPECT_FALSE(cells[7]->line(0).opaque);
    // Room 103's booking starts the day after the week.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(st[std::size_t(14 + d)], 0);
    ASSERT_EQ(w->Picture4[10]->Rid, u"301"_s);
    EXPECT_EQ(cells[10 * 7 + 6]->Ukeban, u"000034"_s);

    // Page 2 holds eight rooms: rows 8 to 11 are hidden, keep their names and room code, and
    // their cells lose their reception numbers.
    w->Tab_Page[3] = 2;
    show(3);
    EXPECT_EQ(w->Picture4[4]->Rid, u"401"_s);
    const auto &type = w->Picture4[4]->line(F_Main::RType4);
    EXPECT_TRUE(type.opaque);
    EXPECT_EQ(type.back, txt::fromBgr(128));
    EXPECT_EQ(type.fore, QColor(Qt::white));
    EXPECT_TRUE(w->Picture4[10]->isHidden());
    EXPECT_EQ(w->Picture4[10]->Rid, u"301"_s);
    EXPECT_EQ(w->Picture4[10]->line(F_Main::Ryaku4).text, u"301"_s);
    EXPECT_TRUE(cells[10 * 7 + 6]->isHidden());
    EXPECT_EQ(cells[10 * 7 + 6]->Ukeban, u""_s);
    EXPECT_EQ(st[10 * 7 + 6], 1);

    // A reserved status painted like a vacant day keeps line 0 in the status colour.
    app::G.Hyoji_Color[1].Col2 = app::G.Hyoji_Color[0].Col2;
    w->Tab_Page[3] = 1;
    show(3);
    EXPECT_EQ(cells[1]->line(0).back, back(0));
    EXPECT_FALSE(cells[1]->line(0).opaque);
}

namespace {

// Everything a booking board shows and keeps for its boxes, one text per box.
QStringList boardShown(F_Main &w, int tab)
{
    auto describe = [](const ChartBox &b) {
        QString out = b.isHidden() ? u"hidden"_s : u"shown"_s;
        out += u" rid=%1 uke=%2 back=%3"_s.arg(b.Rid, b.Ukeban, b.backColor().name());
        for (int k = 0; k < b.lineCount(); ++k) {
            const auto &l = b.line(k);
            out += u" | %1 %2/%3%4"_s.arg(
                l.text, l.back.name(), l.fore.name(), l.opaque ? u" opaque"_s : QString());
        }
        return out;
    };
    QStringList out;
    auto add = [&](std::span<ChartBox *const> boxes) {
        for (const ChartBox *b : boxes)
            out << describe(*b);
    };
    switch (tab) {
    case 0:
        add(w.Picture1);
        break;
    case 1:
        add(w.Picture2);
        break;
    case 2:
        add(w.Picture3);
        break;
    default:
        add(w.Picture4);
        add(w.Picture4A);
        for (const QLabel *day : w.Hiduke0)
            out << day->text();
        break;
    }
    for (qint16 status : w.Waku_Status[std::size_t(tab)])
        out << QString::number(status);
    out << w.Lbal_Page->text();
    return out;
}

} // namespace

TEST_F(HyojiTest, BoardsReadTheirPageAndShowWhatReadingEveryRoomShows)
{
    // Every room of the inn booked around the chart date: stays running into the period and out
    // of it, every status, booking colours, names, counts and remarks, and a left-over of an
    // abandoned booking. The weekly board's second page holds rooms the first page does not.
    std::vector<qint32> rooms;
    for (int i = 0; i < Master::ChartCache::rowCount; ++i)
        if (const qint32 code = Master::Heya_Chart.row(i).部屋CODE; code != 0)
            rooms.push_back(code);
    ASSERT_EQ(rooms.size(), 20u);
    int reception = 100;
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        QDate day = QDate(2030, 12, 27).addDays(qint64(k % 4));
        for (int stay = 0; stay < 3; ++stay) {
            const QString uke = u"%1"_s.arg(++reception, 6, 10, QChar(u'0'));
            const int nights = 1 + int((k + std::size_t(stay)) % 3);
            if ((k + std::size_t(stay)) % 2 == 0)
                header(uke, bookingColour + int(k));
            for (int n = 1; n <= nights; ++n)
                add({.uke = uke,
                     .room = rooms[k],
                     .day = txt::ymd(day.addDays(n - 1)),
                     .status = 1 + int((k + std::size_t(stay)) % 3),
                     .name = u"客%1-%2"_s.arg(k).arg(stay),
                     .night = n,
                     .nights = nights,
                     .n1 = 1 + stay,
                     .n2 = int(k % 2),
                     .company = k % 3 == 0 ? u"山海商事"_s : QString(),
                     .biko1 = stay == 1 ? u"禁煙"_s : QString()});
            day = day.addDays(nights + qint64(k % 2));
        }
    }
    add({.uke = u"0102??"_s, .room = rooms[5], .day = u"2031/01/08"_s, .name = u"入力中"_s});

    auto compare = [&](const char *when) {
        for (const auto &[tab, pages] : {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 2}}) {
            for (int page = 1; page <= pages; ++page) {
                SCOPED_TRACE(testing::Message() << when << ": tab " << tab << " page " << page);
                w->Tab_Page[std::size_t(tab)] = page;
                show(tab);
                const QStringList drawn = boardShown(*w, tab);
                // The page read holds the page's rooms only.
                const QDate start = Master::Heya_Chart.start();
                EXPECT_EQ(start, QDate(2030, 12, 30));

                Master::Yoyaku_Kikan_Load(u"2030/12/30"_s, tab == 3 ? 7 : 1);
                Hyoji::Waku_Fill(*w, tab);
                EXPECT_EQ(drawn, boardShown(*w, tab));
            }
        }
    };
    compare("first draw");
    w->Tab_Page[3] = 1;
    show(3);
    EXPECT_TRUE(texts(*w->Picture4A[0]).contains(u"客0-2"_s));
    EXPECT_EQ(w->Waku_Status[3][7 + 2], 3); // room 2's second stay: checked out

    // Another terminal cancels, changes and adds bookings: the next draw shows them all.
    {
        db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
        other.exec(u"DELETE FROM \"T_部屋予約\" WHERE \"部屋CODE\" = %1"_s.arg(rooms[0]));
        other.exec(u"UPDATE \"T_部屋予約\" SET \"氏名\" = '変更', \"ステータス\" = 2 "
                   u"WHERE \"部屋CODE\" = %1"_s.arg(rooms[1]));
        other.exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
                   u"\"削除\", \"受付番号\", \"ステータス\", \"使用中\", \"氏名\") "
                   u"VALUES (0, %1, '2031/01/02', 0, 0, '000999', 1, 0, '追加')"_s.arg(rooms[0]));
    }
    compare("after another terminal's changes");
    w->Tab_Page[3] = 1;
    show(3);
    EXPECT_FALSE(texts(*w->Picture4A[0]).contains(u"客0-2"_s)); // cancelled
    EXPECT_EQ(w->Waku_Status[3][0], 0);
    EXPECT_TRUE(texts(*w->Picture4A[3]).contains(u"追加"_s));
    EXPECT_EQ(w->Waku_Status[3][7 + 2], 2); // room 2, changed to checked in
}

TEST_F(HyojiTest, MemoListShowsTheDatesFirstEightMemos)
{
    // The sample's own memos come first: keys count from after them.
    const int key0 = count(u"SELECT max(\"key\") FROM \"T_メモ\""_s);
    for (int i = 0; i < 9; ++i)
        exec(u"INSERT INTO \"T_メモ\" (\"メモ\", \"担当\", \"日付\", \"色\", \"連日\") "
             "VALUES ('メモ%1', '%2', '2030/12/30', %3, 0)"_s.arg(i)
                 .arg(i == 1 ? u""_s : u"山田"_s)
                 .arg(i == 2 ? u"NULL"_s : QString::number(i % 7)));
    exec(u"INSERT INTO \"T_メモ\" (\"メモ\", \"担当\", \"日付\", \"色\", \"連日\") VALUES "
         "('翌日A', '佐藤', '2030/12/31', 4, 0), ('翌日B', '佐藤', '2030/12/31', 9, 0)"_s);

    w->Cmd_Page[0]->setEnabled(true);
    w->Cmd_Page[1]->setEnabled(true);
    Hyoji::Memo_Disp(*w);
    EXPECT_FALSE(w->L_Memo->isHidden());
    EXPECT_FALSE(w->Cmd_Page[0]->isEnabled());
    EXPECT_FALSE(w->Cmd_Page[1]->isEnabled());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(w->M_Waku[i]->isHidden());
        EXPECT_EQ(w->M_Memo[i]->text(), u"メモ%1"_s.arg(i));
        EXPECT_EQ(w->M_Tanto[i]->text(), i == 1 ? u""_s : u"山田"_s);
        EXPECT_EQ(w->M_KEY[i], QString::number(key0 + i + 1));
        // An empty colour reads as code 0.
        const int code = i == 2 ? 0 : i % 7;
        EXPECT_EQ(w->M_Col[i], i == 2 ? u""_s : QString::number(code));
        EXPECT_EQ(w->M_Waku[i]->palette().color(QPalette::Window), *memoColor(code));
    }

    app::G.Hyoji_Hiduke = u"2030/12/31"_s;
    Hyoji::Memo_Disp(*w);
    EXPECT_EQ(w->M_Memo[0]->text(), u"翌日A"_s);
    EXPECT_EQ(w->M_Waku[0]->palette().color(QPalette::Window), *memoColor(4));
    // A colour code the memo window never writes leaves the box as it was.
    EXPECT_EQ(w->M_Waku[1]->palette().color(QPalette::Window), *memoColor(1));
    for (int i = 2; i < 8; ++i) {
        EXPECT_TRUE(w->M_Waku[i]->isHidden());
        EXPECT_EQ(w->M_KEY[i], QString::number(key0 + i + 1)); // hidden boxes keep their values
    }

    app::G.Hyoji_Hiduke = u"2031/01/01"_s;
    Hyoji::Memo_Disp(*w);
    EXPECT_TRUE(w->L_Memo->isHidden());
    for (QFrame *box : w->M_Waku)
        EXPECT_TRUE(box->isHidden());
}

TEST_F(HyojiTest, NoDrawWithoutAChartDate)
{
    app::G.Hyoji_Hiduke.clear();
    for (int t = 0; t < 6; ++t) {
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(t);
        EXPECT_NO_THROW(Hyoji::Hyoji_Main(*w));
    }
    EXPECT_TRUE(w->Picture1[0]->isHidden());
    EXPECT_EQ(w->Lbal_Page->text(), u""_s);
}
