/*
 * Tests the chart window's box presses and right-click popups on the one-day boards and the weekly
 * board. It covers selection by button and modifier, new bookings handed over through the Shinki
 * globals, items on existing reservations, refusals when another terminal holds a reservation,
 * move mode and the bulk move through the room chooser. Three fake windows, registered by name,
 * record a snapshot of the globals each time they open and then run that test's onOpen action. The
 * action plays the dialog's result through Dlg_Kekka and Dlg_Text. Every test runs once for each
 * FacilityCase.
 */
#include "ChartFixture.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/WindowOpener.h"
#include "chart/BookingMenus.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "data/ChartCache.h"
#include "platform/db/Database.h"
#include "platform/ui/IntervalTimer.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// Room codes of the sample layout: boards 1-3 hold the twenty rooms in this order from box 0,
// the weekly board the first twelve from row 0.
constexpr int rooms[] = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                         301, 302, 303, 304, 305, 306, 401, 402, 403, 404};

// What a fake window saw of the globals when it was opened.
struct BookingOpened
{
    QString name;
    // -9 matches the value the item tests preload into the globals, so an item that sets no mode
    // shows -9 in its snapshot.
    int yoyakuMode = -9;
    int nyuryokuMode = -9;
    QString selectUkeban;
    // Whether Timer1 was running while the window was open; every opening checked expects it off.
    bool timerOn = true;
    int shinkiKensu = 0;
    QStringList shinki; // "yyyy/mm/dd room" per entry 1..Shinki_Kensu
    int shinkiHaku = 0;
    int shinkiHakuSkip = 0;
    qint32 wakuHeya = 0;
    QString wakuHiduke;
    int idoHaku = 0;
};

// The sample inn on chart date 2030/12/30 (a Monday), far from the sample's own bookings, with
// fake reservation, invoice and room-chooser windows; popups choose ui.popupChoice.
// On own facility code 0 and 1, alone in the data file or beside a second facility with rooms of
// its own under its index.
struct BookingMenusTest : ChartFixture, ::testing::WithParamInterface<FacilityCase>
{
    // One snapshot per window opening, in order of opening.
    std::vector<BookingOpened> opened;
    std::map<QString, std::function<void()>> onOpen; // what each fake window does, by name

    void SetUp() override
    {
        ChartFixture::SetUp();
        facilityCase(GetParam());
        // The chart date is set before F_Main is created; every date column traced below counts
        // from it.
        app::G.Hyoji_Hiduke = u"2030/12/30"_s;
        w = std::make_unique<F_Main>();
        w->Tab_Page.fill(1);

        // All three names share one recorder. The lambda captures `this`, so `w` and `opened` are
        // read when the window opens, not at registration.
        for (const QString &name : {u"F_Yoyaku"_s, u"F_Seikyusyo"_s, u"F_Ido_Select"_s})
            app::registerWindow(name, [this, name](QWidget *) {
                const auto &g = app::G;
                BookingOpened o;
                o.name = name;
                o.yoyakuMode = g.Yoyaku_Mode;
                o.nyuryokuMode = g.Nyuryoku_Mode;
                o.selectUkeban = g.Select_Ukeban;
                o.timerOn = w->Timer1->isEnabled();
                o.shinkiKensu = g.Shinki_Kensu;
                // Shinki_Waku is read from index 1 to Shinki_Kensu; an entry reads as date, space,
                // room, e.g. "2030/12/30 104".
                for (int k = 1; k <= g.Shinki_Kensu; ++k)
                    o.shinki << u"%1 %2"_s.arg(g.Shinki_Waku[std::size_t(k)].Hiduke)
                                    .arg(g.Shinki_Waku[std::size_t(k)].Heya);
                o.shinkiHaku = g.Shinki_Haku;
                o.shinkiHakuSkip = g.Shinki_Haku_Skip;
                o.wakuHeya = g.Waku_Heya;
                o.wakuHiduke = g.Waku_Hiduke;
                o.idoHaku = g.Ido_Haku;
                opened.push_back(o);
                // The count check keeps operator[] from inserting an empty action for names that
                // have none.
                if (onOpen.count(name) && onOpen[name])
                    onOpen[name]();
            });
    }

    // One room-night row; `pc` the terminal holding it ("NULL" for none).
    void night(const QString &uke,
               int room,
               const QString &day,
               int status = 1,
               int inUse = 0,
               const QString &pc = u"NULL"_s)
    {
        // The holding facility is set only when `pc` names a terminal, e.g. night(u, 101, d, 1, 1,
        // u"5"_s) marks the row held by terminal 5 of the own facility; "NULL" leaves both columns
        // NULL.
        exec(
            u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
            u"\"削除\", "
            "\"受付番号\", \"ステータス\", \"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\", "
            "\"氏名\", \"何泊目\", \"全体泊数\") "
            "VALUES (0, %1, '%2', 0, 0, '%3', %4, %5, %6, %7, '客', 1, 1)"_s.arg(room)
                .arg(day, uke)
                .arg(status)
                .arg(inUse)
                .arg(pc, pc == u"NULL"_s ? u"NULL"_s : QString::number(app::G.Jisisetu_Code)));
    }

    void header(const QString &uke, int inUse = 0, const QString &pc = u"NULL"_s)
    {
        // arg() fills the lowest-numbered placeholders first: uke goes to %1, inUse to %2, the
        // terminal pair to %3 and %4, and the facility code last to %5.
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", \"使用中\", "
             "\"使用中の端末CODE\", \"使用中の施設CODE\", \"チェックイン\", \"泊数\") "
             "VALUES (%5, '%1', 1, %2, %3, %4, '2030/12/30', 1)"_s.arg(uke)
                 .arg(inUse)
                 .arg(pc, pc == u"NULL"_s ? u"NULL"_s : QString::number(app::G.Jisisetu_Code))
                 .arg(app::G.Jisisetu_Code));
    }

    // Rooms of reception `uke` by night: "2030/12/30 101, ...".
    QString nightsOf(const QString &uke)
    {
        // The ordered subquery gives the list the date-then-room order that the expected strings
        // assume.
        return value(
            u"SELECT group_concat(\"日付\" || ' ' || \"部屋CODE\", ', ') FROM "
            "(SELECT * FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' ORDER BY \"日付\", \"部屋CODE\")"_s
                .arg(uke));
    }

    QString headerMark(const QString &uke)
    {
        // Reads as "inUse|terminal", with NULL spelled out, e.g. "1|0" when terminal 0 holds the
        // header and "0|NULL" when it is free.
        return value(u"SELECT \"使用中\" || '|' || ifnull(\"使用中の端末CODE\", 'NULL') FROM "
                     "\"T_ヘッダ\" WHERE \"受付番号\" = '%1'"_s.arg(uke));
    }

    void show(int tab)
    {
        // Blocking SSTab1's signals means setting the tab starts no handler; the board is then
        // drawn once by Hyoji_Main.
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(tab);
        Hyoji::Hyoji_Main(*w);
    }

    // Indices of the selected boxes, in ascending order.
    std::vector<int> selected(std::span<ChartBox *const> boxes)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isSelected())
                out.push_back(int(i));
        return out;
    }

    static QStringList items(std::initializer_list<QString> l) { return QStringList(l); }
};

// Offered on a vacant box of a one-day board; one item per stay length.
const QStringList shinki0Items{u"新規予約/１泊"_s,
                               u"新規予約/２泊"_s,
                               u"新規予約/３泊"_s,
                               u"新規予約/４泊"_s,
                               u"新規予約/５泊"_s};
// Offered when several boxes of one reservation are selected.
const QStringList henkoItems{u"チェックイン"_s, u"予約変更"_s};
// Offered for a single box of a reservation on a one-day board.
const QStringList henko1Items{u"チェックイン"_s,
                              u"予約変更"_s,
                              u"部屋移動/この日だけ移動"_s,
                              u"部屋移動/この日以降を全泊移動"_s};
// Offered for a single box of a reservation on the weekly board.
const QStringList henko2Items{u"チェックイン"_s, u"予約変更"_s, u"この日以降を全泊移動"_s};
// Offered for a reservation of status 2 or 3.
const QStringList checkinItems{u"請求書作成"_s, u"内容変更"_s};

// ---- selection ----------------------------------------------------------------------------------

TEST_P(BookingMenusTest, PressesSelectAndRecordTheBox)
{
    // Room 103 is box 2 of the first board.
    night(u"000123"_s, 103, u"2030/12/30"_s);
    show(0);
    auto &g = app::G;

    // Arguments are box, button and shift state as the tests use them: button 1 left, 2 right, 4
    // middle; shift 0 none, 1 Shift, 2 Ctrl.
    w->Select_Waku1(2, 1, 0);
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{2}));
    EXPECT_EQ(g.Waku_Heya, 103);
    EXPECT_EQ(g.Waku_Ukeban, u"000123"_s);

    w->Select_Waku1(5, 1, 2); // Ctrl adds, the recorded box stays
    w->Select_Waku1(7, 1, 2);
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(g.Waku_Heya, 103);

    w->Select_Waku1(5, 1, 2); // and removes; the box shows its own colour again
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{2, 7}));
    // A deselected box shows its own colour again, while one still selected keeps the selection
    // colour.
    EXPECT_EQ(w->Picture1[5]->shownBackColor(), w->Picture1[5]->backColor());
    EXPECT_EQ(w->Picture1[7]->shownBackColor(), ChartBox::selectionColor());

    w->Select_Waku1(9, 1, 1); // Shift: nothing
    w->Select_Waku1(9, 4, 0); // middle: nothing
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{2, 7}));

    // A plain left press replaces the whole selection and clears Waku_Ukeban, since box 0 holds no
    // reservation.
    w->Select_Waku1(0, 1, 0); // a vacant box
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{0}));
    EXPECT_EQ(g.Waku_Heya, 101);
    EXPECT_EQ(g.Waku_Ukeban, u""_s);
    EXPECT_TRUE(ui.popups.empty());
}

TEST_P(BookingMenusTest, WeeklyPressRecordsTheColumnDateWhateverTheButton)
{
    show(3);
    auto &g = app::G;

    // Weekly boxes are row * 7 + column, and the column counts days from the chart date. For
    // example, 7 * 4 + 6 is row 4, column 6, which is 2031/01/05.
    const struct
    {
        const char *name;
        int index;
        int button;
        int shift;
        QString date;
    } cases[] = {
        {"Left", 0, 1, 0, u"2030/12/30"_s},
        {"MiddleStillRecords", 2, 4, 0, u"2031/01/01"_s},
        {"ShiftStillRecords", 7 * 4 + 6, 1, 1, u"2031/01/05"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->Select_Waku4(c.index, c.button, c.shift);
        EXPECT_EQ(g.Waku_Hiduke, c.date);
    }
    // Only the plain left press recorded the room.
    EXPECT_EQ(g.Waku_Heya, 101);
    EXPECT_EQ(selected(w->Picture4A), (std::vector<int>{0}));
}

TEST_P(BookingMenusTest, MousePressesOnTheBoxesReachTheHandlers)
{
    show(0);
    const auto press = [](QWidget *box, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        const QPointF at(3, 3);
        // A synthetic press at (3,3) sent straight to the box, so the path from the Qt event into
        // the handler is exercised.
        QMouseEvent e(QEvent::MouseButtonPress, at, box->mapToGlobal(at), b, b, m);
        QApplication::sendEvent(box, &e);
    };
    press(w->Picture1[1], Qt::LeftButton, Qt::NoModifier);
    press(w->Picture1[3], Qt::LeftButton, Qt::ControlModifier);
    press(w->Picture1[4], Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    press(w->Picture1[5], Qt::MiddleButton, Qt::NoModifier);
    // Ctrl adds box 3, while Ctrl+Shift on box 4 and the middle button on box 5 add nothing.
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{1, 3}));

    // An empty choice stands for a dismissed popup.
    ui.popupChoice = QString();
    press(w->Picture1[3], Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(ui.popups, std::vector<QStringList>{shinki0Items});
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{1, 3})); // dismissed: kept
}

// ---- new bookings -------------------------------------------------------------------------------

TEST_P(BookingMenusTest, NewBookingFromAOneDayBoard)
{
    const struct
    {
        const char *name;
        int kekka;
        bool redrawn;
    } cases[] = {
        {"Registered", -1, true},
        {"Closed", 0, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        ui.popups.clear();
        show(1);
        // Dlg_Kekka -1 means the booking was registered, 0 that the window was closed; only the
        // first is expected to redraw.
        onOpen[u"F_Yoyaku"_s] = [k = c.kekka] {
            app::G.Dlg_Kekka = k;
        };
        ui.popupChoice = u"新規予約/３泊"_s;
        // On this board box 3 is room 104 and box 7 room 203.
        w->Select_Waku2(3, 1, 0);
        w->Select_Waku2(7, 1, 2);
        // The right press on a box already selected keeps the two-box selection.
        w->Select_Waku2(7, 2, 0);

        EXPECT_EQ(ui.popups, std::vector<QStringList>{shinki0Items});
        ASSERT_EQ(opened.size(), 1u);
        const BookingOpened &o = opened[0];
        EXPECT_EQ(o.name, u"F_Yoyaku"_s);
        EXPECT_EQ(o.yoyakuMode, 0);
        EXPECT_EQ(o.nyuryokuMode, 0);
        EXPECT_FALSE(o.timerOn);
        EXPECT_EQ(o.shinkiHaku, 3);
        EXPECT_EQ(o.shinkiHakuSkip, 0);
        // Three nights times two rooms gives six entries, ordered by date and then by room.
        EXPECT_EQ(o.shinki,
                  (QStringList{u"2030/12/30 104"_s,
                               u"2030/12/30 203"_s,
                               u"2030/12/31 104"_s,
                               u"2030/12/31 203"_s,
                               u"2031/01/01 104"_s,
                               u"2031/01/01 203"_s}));
        // Select_Tab records the board the booking came from.
        EXPECT_EQ(app::G.Select_Tab, 1);
        EXPECT_TRUE(w->Timer1->isEnabled());
        // A redraw gives every box its status colours again.
        const std::vector<int> kept = c.redrawn ? std::vector<int>{} : std::vector<int>{3, 7};
        EXPECT_EQ(selected(w->Picture2), kept);
    }
}

// Selecting all twenty rooms gives 20 * 4 = 80 entries for four nights, which open the window, and
// 100 for five nights, which only beep.
TEST_P(BookingMenusTest, NewBookingOfMoreRoomNightsThanTheHandOverHoldsOpensNothing)
{
    const struct
    {
        const char *name;
        QString item;
        bool opens;
        int entries;
    } cases[] = {
        {"TwentyRoomsFourNights", u"新規予約/４泊"_s, true, 80},
        {"TwentyRoomsFiveNights", u"新規予約/５泊"_s, false, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        ui.beeps = 0;
        show(0);
        auto &g = app::G;
        g.Shinki_Kensu = 1; // a previous hand-over, left alone when nothing opens
        g.Shinki_Haku = 2;
        w->Select_Waku1(0, 1, 0);
        for (int i = 1; i < 20; ++i)
            w->Select_Waku1(i, 1, 2);
        ui.popupChoice = c.item;
        w->Select_Waku1(19, 2, 0);

        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(ui.beeps, c.opens ? 0 : 1);
        if (c.opens) {
            EXPECT_EQ(opened[0].shinkiKensu, c.entries);
            // The last entry is the fourth night, 2031/01/02, in the last room, 404.
            EXPECT_EQ(opened[0].shinki.back(), u"2031/01/02 404"_s);
        } else {
            EXPECT_EQ(g.Shinki_Kensu, 1);
            EXPECT_EQ(g.Shinki_Haku, 2);
        }
    }
}

TEST_P(BookingMenusTest, NewBookingFromTheWeeklyBoard)
{
    show(3);
    auto &g = app::G;
    g.Shinki_Haku = 4; // from an earlier one-day booking; the weekly board leaves it
    ui.popupChoice = u"新規予約"_s;
    // Row 0, column 3 is room 101 on 2031/01/02; row 5, column 2 is room 201 on 2031/01/01.
    w->Select_Waku4(0 * 7 + 3, 1, 0);
    w->Select_Waku4(5 * 7 + 2, 1, 2);
    w->Select_Waku4(0 * 7 + 2, 1, 2);
    w->Select_Waku4(0 * 7 + 2, 2, 0); // already selected: the selection stays

    EXPECT_EQ(ui.popups, std::vector<QStringList>{{u"新規予約"_s}});
    ASSERT_EQ(opened.size(), 1u);
    const BookingOpened &o = opened[0];
    EXPECT_EQ(o.yoyakuMode, 0);
    EXPECT_EQ(o.nyuryokuMode, 0);
    EXPECT_FALSE(o.timerOn);
    // The weekly board hands over each day separately (Skip 1) and leaves Shinki_Haku as it found
    // it.
    EXPECT_EQ(o.shinkiHakuSkip, 1);
    EXPECT_EQ(o.shinkiHaku, 4);
    // The three selected boxes sorted by date and then by room.
    EXPECT_EQ(o.shinki,
              (QStringList{u"2031/01/01 101"_s, u"2031/01/01 201"_s, u"2031/01/02 101"_s}));
    EXPECT_EQ(g.Select_Tab, 3);
}

TEST_P(BookingMenusTest, RefusedSelectionsBeepWithoutAPopup)
{
    // Box 0 (101) and box 1 (102) belong to different reservations; box 4 (105) stays vacant.
    night(u"000123"_s, 101, u"2030/12/30"_s);
    night(u"000456"_s, 102, u"2030/12/30"_s);

    const struct
    {
        const char *name;
        int tab;
        std::vector<int> boxes; // the last is right-clicked
        QString selectUkeban;
    } cases[] = {
        {"TwoReservations", 0, {0, 1}, u"000123"_s},
        {"ReservationAndVacant", 0, {0, 4}, u"000123"_s},
        {"WeeklyDaysWithAGap", 3, {2 * 7 + 1, 2 * 7 + 3}, u""_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.beeps = 0;
        ui.popups.clear();
        show(c.tab);
        // A member-function pointer picks the weekly or the one-day handler, so both boards share
        // the loop.
        const auto press = c.tab == 3 ? &F_Main::Select_Waku4 : &F_Main::Select_Waku1;
        for (std::size_t k = 0; k < c.boxes.size(); ++k)
            (w.get()->*press)(c.boxes[k], 1, k == 0 ? 0 : 2);
        (w.get()->*press)(c.boxes.back(), 2, 0);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_TRUE(ui.popups.empty());
        EXPECT_EQ(app::G.Select_Ukeban, c.selectUkeban);
    }
}

// ---- booking items ------------------------------------------------------------------------------

TEST_P(BookingMenusTest, BookingItemsOpenTheirWindows)
{
    // 000123 fills box 0 (101) on two nights and box 1 (102). On the weekly board, row 0, columns
    // 0 and 1 are therefore both 000123.
    night(u"000123"_s, 101, u"2030/12/30"_s);
    night(u"000123"_s, 101, u"2030/12/31"_s);
    night(u"000123"_s, 102, u"2030/12/30"_s);
    night(u"000777"_s, 103, u"2030/12/30"_s, 2);
    // Statuses 2 and 3 bring up the checked-in items instead.
    night(u"000888"_s, 104, u"2030/12/30"_s, 3);
    header(u"000123"_s);

    const struct
    {
        const char *name;
        int tab;
        std::vector<int> boxes; // selected in order; the last is right-clicked
        QStringList items;
        QString item;
        QString window;
        // The change item sets 1, check-in and the checked-in change set 2, and the invoice sets
        // none.
        int yoyakuMode; // -9: not set by the item
        QString ukeban;
    } cases[] = {
        {"OneBoxChange", 0, {0}, henko1Items, u"予約変更"_s, u"F_Yoyaku"_s, 1, u"000123"_s},
        {"OneBoxCheckIn", 0, {0}, henko1Items, u"チェックイン"_s, u"F_Yoyaku"_s, 2, u"000123"_s},
        {"WeeklyOneBox", 3, {0}, henko2Items, u"予約変更"_s, u"F_Yoyaku"_s, 1, u"000123"_s},
        {"TwoRooms", 0, {0, 1}, henkoItems, u"チェックイン"_s, u"F_Yoyaku"_s, 2, u"000123"_s},
        {"TwoDaysWeekly", 3, {0, 1}, henkoItems, u"予約変更"_s, u"F_Yoyaku"_s, 1, u"000123"_s},
        {"CheckedInChange", 0, {2}, checkinItems, u"内容変更"_s, u"F_Yoyaku"_s, 2, u"000777"_s},
        {"CheckedOutInvoice",
         0,
         {3},
         checkinItems,
         u"請求書作成"_s,
         u"F_Seikyusyo"_s,
         -9,
         u"000888"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        ui.popups.clear();
        app::G.Yoyaku_Mode = -9;
        app::G.Nyuryoku_Mode = -9;
        show(c.tab);
        const auto press = c.tab == 3 ? &F_Main::Select_Waku4 : &F_Main::Select_Waku1;
        (w.get()->*press)(c.boxes[0], 1, 0);
        for (std::size_t k = 1; k < c.boxes.size(); ++k)
            (w.get()->*press)(c.boxes[k], 1, 2);
        ui.popupChoice = c.item;
        (w.get()->*press)(c.boxes.back(), 2, 0);

        EXPECT_EQ(ui.popups, std::vector<QStringList>{c.items});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].name, c.window);
        EXPECT_EQ(opened[0].yoyakuMode, c.yoyakuMode);
        // Every item that sets a booking mode also sets Nyuryoku_Mode to 0.
        EXPECT_EQ(opened[0].nyuryokuMode, c.yoyakuMode == -9 ? -9 : 0);
        EXPECT_EQ(opened[0].selectUkeban, c.ukeban);
        EXPECT_FALSE(opened[0].timerOn);
        // Off while the window was open and on again after it closed.
        EXPECT_TRUE(w->Timer1->isEnabled());
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST_P(BookingMenusTest, ReservationHeldElsewhereIsRefusedByEveryItem)
{
    const QString held = u"このデータは他の端末で使用中です"_s;
    const QString heldMove = u"他の端末で使用中なので移動できません"_s;

    const struct
    {
        const char *name;
        QString ukeban;
        int status;
        int rowInUse;
        QString rowPc;
        int headerInUse;
        QString headerPc;
        QString item;
        QString message; // "" = not refused
    } cases[] = {
        {"RowHeldChange", u"000123"_s, 1, 1, u"5"_s, 0, u"NULL"_s, u"予約変更"_s, held},
        {"RowHeldCheckIn", u"000123"_s, 1, 1, u"5"_s, 0, u"NULL"_s, u"チェックイン"_s, held},
        {"RowHeldMoveOne",
         u"000123"_s,
         1,
         1,
         u"5"_s,
         0,
         u"NULL"_s,
         u"部屋移動/この日だけ移動"_s,
         heldMove},
        {"RowHeldMoveAll",
         u"000123"_s,
         1,
         1,
         u"5"_s,
         0,
         u"NULL"_s,
         u"部屋移動/この日以降を全泊移動"_s,
         heldMove},
        {"HeaderHeldChange", u"000123"_s, 1, 0, u"NULL"_s, 1, u"5"_s, u"予約変更"_s, held},
        {"HeaderHeldMoveOne",
         u"000123"_s,
         1,
         0,
         u"NULL"_s,
         1,
         u"5"_s,
         u"部屋移動/この日だけ移動"_s,
         heldMove},
        {"HeldInvoice", u"000123"_s, 2, 1, u"5"_s, 0, u"NULL"_s, u"請求書作成"_s, held},
        {"HeldCheckedInChange", u"000123"_s, 2, 1, u"5"_s, 0, u"NULL"_s, u"内容変更"_s, held},
        // A mark this terminal left behind does not stand in its own way.
        {"OwnMarkChange", u"000123"_s, 1, 1, u"0"_s, 1, u"0"_s, u"予約変更"_s, u""_s},
        // Another terminal is still entering this booking: its rows carry a temporary number
        // and have no header. Even marks naming this terminal (a left-over) do not make it one
        // this terminal may change.
        {"OtherTemporaryChange", u"0005??"_s, 1, 1, u"5"_s, -1, u""_s, u"予約変更"_s, held},
        {"OwnTemporaryChange", u"0000??"_s, 1, 1, u"0"_s, -1, u""_s, u"予約変更"_s, held},
        {"OwnTemporaryMoveAll",
         u"0000??"_s,
         1,
         1,
         u"0"_s,
         -1,
         u""_s,
         u"部屋移動/この日以降を全泊移動"_s,
         heldMove},
        {"OwnTemporaryMoveOne",
         u"0000??"_s,
         1,
         1,
         u"0"_s,
         -1,
         u""_s,
         u"部屋移動/この日だけ移動"_s,
         heldMove},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables, so box 0 holds only that case's row.
        exec(u"DELETE FROM \"T_部屋予約\"; DELETE FROM \"T_ヘッダ\";"_s);
        opened.clear();
        ui.clearRecord();
        night(c.ukeban, 101, u"2030/12/30"_s, c.status, c.rowInUse, c.rowPc);
        // -1 means the case has no header row at all.
        if (c.headerInUse >= 0)
            header(c.ukeban, c.headerInUse, c.headerPc);
        show(0);
        ASSERT_EQ(w->Picture1[0]->Ukeban, c.ukeban);
        // Turning the timer off first lets the check below show that a refusal does not turn it
        // back on.
        w->Timer1->setEnabled(false);
        ui.popupChoice = c.item;
        w->Select_Waku1(0, 2, 0);

        // No case, even a move item, leaves move mode on.
        EXPECT_EQ(app::G.Ido_Mode, 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(opened.size(), 1u);
            continue;
        }
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().text, c.message);
        EXPECT_EQ(ui.last().title, u"Kelvane2"_s);
        EXPECT_EQ(ui.last().icon, ui::Icon::Information);
        EXPECT_EQ(ui.last().buttons, ui::Buttons::Ok);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(w->Timer1->isEnabled()); // a refused item leaves the timer alone
        // A refusal leaves the header's mark as it was written.
        if (c.headerInUse >= 0) {
            EXPECT_EQ(headerMark(c.ukeban), u"%1|%2"_s.arg(c.headerInUse).arg(c.headerPc));
        }
    }
}

// ---- move mode ----------------------------------------------------------------------------------

TEST_P(BookingMenusTest, MoveThisNightStartsMoveModeHoldingTheHeader)
{
    // Room 102 is box 1.
    night(u"000123"_s, 102, u"2030/12/30"_s);
    header(u"000123"_s);
    show(0);
    ui.popupChoice = u"部屋移動/この日だけ移動"_s;
    w->Select_Waku1(1, 2, 0);

    auto &g = app::G;
    EXPECT_EQ(g.Ido_Mode, 1);
    // The header is held by terminal 0, the terminal code the fixture gives this terminal, as the
    // own-mark case above shows.
    EXPECT_EQ(headerMark(u"000123"_s), u"1|0"_s);
    EXPECT_FALSE(w->Lbl_Move->isHidden());
    // Move mode shows the move label and hides Cmd_Hiduke[1].
    EXPECT_TRUE(w->Cmd_Hiduke[1]->isHidden());
    EXPECT_EQ(g.Ido_Ukeban, u"000123"_s);
    EXPECT_EQ(g.Ido_Heya, 102);
    EXPECT_EQ(g.Ido_Hiduke, u"2030/12/30"_s);
    EXPECT_TRUE(opened.empty());

    // In move mode a right press opens no popup: it cancels and frees the reservation.
    ui.popups.clear();
    w->Select_Waku1(6, 1, 2); // Ctrl: nothing in move mode
    EXPECT_EQ(selected(w->Picture1), (std::vector<int>{1}));
    w->Select_Waku1(6, 2, 0);
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_EQ(g.Ido_Mode, 0);
    EXPECT_EQ(headerMark(u"000123"_s), u"0|NULL"_s);
    EXPECT_TRUE(w->Lbl_Move->isHidden());
    EXPECT_TRUE(selected(w->Picture1).empty());
    // Cancelling moved nothing.
    EXPECT_EQ(nightsOf(u"000123"_s), u"2030/12/30 102"_s);
}

TEST_P(BookingMenusTest, MoveThisNightWithoutAHeaderHoldsTheRowsAlone)
{
    // Nobody holds a reservation without a header: its rows carry the move's mark.
    night(u"000123"_s, 102, u"2030/12/30"_s);
    night(u"000123"_s, 102, u"2030/12/31"_s);
    show(0);
    ui.popupChoice = u"部屋移動/この日だけ移動"_s;
    w->Select_Waku1(1, 2, 0);
    EXPECT_EQ(app::G.Ido_Mode, 1);
    EXPECT_TRUE(ui.shown.empty());
    const QString marks = u"SELECT group_concat(\"使用中\" || '/' || ifnull(\"使用中の端末CODE\", "
                          "'NULL'), ',') FROM \"T_部屋予約\" WHERE \"受付番号\" = '000123'"_s;
    // Both nights of the reservation carry the mark, not only the one chosen.
    EXPECT_EQ(value(marks), u"1/0,1/0"_s);

    // Ending move mode releases them again.
    w->Select_Waku1(6, 2, 0);
    EXPECT_EQ(app::G.Ido_Mode, 0);
    EXPECT_EQ(value(marks), u"0/NULL,0/NULL"_s);
}

TEST_P(BookingMenusTest, MoveThisNightHeldByAnotherTerminalIsRefused)
{
    // The row is held by terminal 4, so the move is refused before move mode starts.
    night(u"000123"_s, 102, u"2030/12/30"_s, 1, 1, u"4"_s);
    show(0);
    ui.popupChoice = u"部屋移動/この日だけ移動"_s;
    w->Select_Waku1(1, 2, 0);
    EXPECT_EQ(app::G.Ido_Mode, 0);
    EXPECT_EQ(ui.last().text, u"他の端末で使用中なので移動できません"_s);
    EXPECT_TRUE(w->Lbl_Move->isHidden());
}

// ---- bulk move ----------------------------------------------------------------------------------

struct BulkMoveCase
{
    const char *name;
    // Runs inside the fake room chooser, so it can change the data or set the dialog's result.
    std::function<void(BookingMenusTest &)> chooser; // what happens while the chooser is open
    QString nights;                                  // afterwards
    // Expected beep count and, when not empty, the one expected message text.
    int beeps;
    QString message;
};

TEST_P(BookingMenusTest, BulkMoveFromTheWeeklyBoardMovesTheLaterNightsOnly)
{
    for (const QString &day : {u"2030/12/30"_s, u"2030/12/31"_s, u"2031/01/01"_s, u"2031/01/02"_s})
        night(u"000123"_s, 101, day);
    header(u"000123"_s);
    show(3);
    onOpen[u"F_Ido_Select"_s] = [] {
        app::G.Dlg_Kekka = -1;
        // Dlg_Text[1] gives the chosen room code.
        app::G.Dlg_Text[1] = u"105"_s;
        app::G.Dlg_Text[2] = u"105号"_s;
    };
    ui.popupChoice = u"この日以降を全泊移動"_s;
    // Row 0, column 2 is room 101 on 2031/01/01, so the nights from that day on are 2031/01/01 and
    // 2031/01/02, two in all.
    w->Select_Waku4(0 * 7 + 2, 2, 0);

    EXPECT_EQ(ui.popups, std::vector<QStringList>{henko2Items});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, u"F_Ido_Select"_s);
    EXPECT_EQ(opened[0].wakuHeya, 101);
    EXPECT_EQ(opened[0].wakuHiduke, u"2031/01/01"_s);
    EXPECT_EQ(opened[0].idoHaku, 2);
    EXPECT_FALSE(opened[0].timerOn);
    EXPECT_TRUE(w->Timer1->isEnabled());
    EXPECT_EQ(nightsOf(u"000123"_s),
              u"2030/12/30 101, 2030/12/31 101, 2031/01/01 105, 2031/01/02 105"_s);
    // Redrawn: the moved nights show in row 4 (room 105).
    EXPECT_EQ(w->Picture4A[4 * 7 + 2]->Ukeban, u"000123"_s);
    EXPECT_EQ(w->Picture4A[0 * 7 + 2]->Ukeban, u""_s);
    EXPECT_EQ(headerMark(u"000123"_s), u"0|NULL"_s); // the bulk move takes no mark
}

TEST_P(BookingMenusTest, BulkMoveFromAOneDayBoardStartsAtTheChartDate)
{
    for (const QString &day : {u"2030/12/29"_s, u"2030/12/30"_s, u"2030/12/31"_s})
        night(u"000123"_s, 201, day);
    night(u"000123"_s, 202, u"2031/01/01"_s); // the stay's last night is in another room
    header(u"000123"_s);
    show(0);
    // Set to a wrong date to show that the item takes the start date from the chart date.
    app::G.Waku_Hiduke = u"2000/01/01"_s;
    onOpen[u"F_Ido_Select"_s] = [] {
        app::G.Dlg_Kekka = -1;
        app::G.Dlg_Text[1] = u"404"_s;
    };
    ui.popupChoice = u"部屋移動/この日以降を全泊移動"_s;
    // Box 5 is room 201.
    w->Select_Waku1(5, 2, 0);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].wakuHiduke, u"2030/12/30"_s);
    // Only 2030/12/30 and 2030/12/31 of room 201 count; the 2031/01/01 night in 202 stays put.
    EXPECT_EQ(opened[0].idoHaku, 2);
    EXPECT_EQ(nightsOf(u"000123"_s),
              u"2030/12/29 201, 2030/12/30 404, 2030/12/31 404, 2031/01/01 202"_s);
    // Box 19 is room 404.
    EXPECT_EQ(w->Picture1[19]->Ukeban, u"000123"_s);
}

TEST_P(BookingMenusTest, BulkMoveIsAllOrNothing)
{
    const QString before = u"2030/12/30 101, 2030/12/31 101, 2031/01/01 101"_s;
    const QString after = u"2030/12/30 105, 2030/12/31 105, 2031/01/01 105"_s;
    const auto accept = [](const QString &room) {
        app::G.Dlg_Kekka = -1;
        app::G.Dlg_Text[1] = room;
    };
    const BulkMoveCase cases[] = {
        {"Accepted", [&](BookingMenusTest &) { accept(u"105"_s); }, after, 0, u""_s},
        {"LastNightTakenMeanwhile",
         [&](BookingMenusTest &t) {
             // Room 105 is taken on the last night only, yet no night moves and it beeps once.
             t.night(u"000999"_s, 105, u"2031/01/01"_s);
             accept(u"105"_s);
         },
         before,
         1,
         u""_s},
        {"TakenByARowUnderAnotherNumber",
         [&](BookingMenusTest &t) {
             // A held row under a temporary number blocks room 105 as well.
             t.night(u"0003??"_s, 105, u"2030/12/31"_s, 1, 1, u"3"_s);
             accept(u"105"_s);
         },
         before,
         1,
         u""_s},
        {"IntoItsOwnRoom", [&](BookingMenusTest &) { accept(u"101"_s); }, before, 1, u""_s},
        {"HeldMeanwhile",
         [&](BookingMenusTest &t) {
             // Another terminal takes the middle night while the chooser is open; this refusal
             // shows a message instead of beeping.
             t.exec(u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 4, "
                    "\"使用中の施設CODE\" = 0 WHERE \"日付\" = '2030/12/31'"_s);
             accept(u"105"_s);
         },
         before,
         0,
         u"他の端末で使用中なので移動できません"_s},
        {"Closed",
         [](BookingMenusTest &) {
             app::G.Dlg_Kekka = 0;
             app::G.Dlg_Text[1] = u"105"_s;
         },
         before,
         0,
         u""_s},
        // An acceptance of an earlier opening must not count for this one.
        {"ClosedFromTheTitleBar",
         [](BookingMenusTest &) { app::G.Dlg_Text[1] = u"105"_s; },
         before,
         0,
         u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM \"T_部屋予約\"; DELETE FROM \"T_ヘッダ\";"_s);
        for (const QString &day : {u"2030/12/30"_s, u"2030/12/31"_s, u"2031/01/01"_s})
            night(u"000123"_s, 101, day);
        header(u"000123"_s);
        opened.clear();
        ui.clearRecord();
        // Preset to -1 each round, so the title-bar case finds an acceptance left over and must
        // still move nothing.
        app::G.Dlg_Kekka = -1;
        show(0);
        // Captures the case by reference; `c` lives until the press below returns.
        onOpen[u"F_Ido_Select"_s] = [this, &c] {
            c.chooser(*this);
        };
        ui.popupChoice = u"部屋移動/この日以降を全泊移動"_s;
        w->Select_Waku1(0, 2, 0);

        ASSERT_EQ(opened.size(), 1u);
        // The three nights from 2030/12/30 on in room 101.
        EXPECT_EQ(opened[0].idoHaku, 3);
        EXPECT_EQ(nightsOf(u"000123"_s), c.nights);
        EXPECT_EQ(ui.beeps, c.beeps);
        EXPECT_EQ(ui.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_P(BookingMenusTest, BulkMoveWithoutTheChooserMovesNothing)
{
    // The room chooser not built: the item runs its opening sequence (the chooser's hand-over
    // set, the timer on again afterwards) and then moves nothing.
    app::clearWindows();
    night(u"000123"_s, 101, u"2030/12/30"_s);
    header(u"000123"_s);
    show(0);
    app::G.Ido_Haku = 7;
    app::G.Waku_Hiduke = u"2000/01/01"_s;
    w->Timer1->setEnabled(false);
    ui.popupChoice = u"部屋移動/この日以降を全泊移動"_s;
    w->Select_Waku1(0, 2, 0);
    // Recomputed to the stay's one night and the chart date even though nothing opened.
    EXPECT_EQ(app::G.Ido_Haku, 1);
    EXPECT_EQ(app::G.Waku_Hiduke, u"2030/12/30"_s);
    EXPECT_TRUE(w->Timer1->isEnabled());
    EXPECT_EQ(nightsOf(u"000123"_s), u"2030/12/30 101"_s);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_P(BookingMenusTest, BulkMoveProceduresCountAndMoveOneRoomOfTheStay)
{
    for (const QString &day : {u"2030/12/30"_s, u"2030/12/31"_s})
        night(u"000123"_s, 101, day);
    night(u"000123"_s, 102, u"2030/12/31"_s);
    night(u"000456"_s, 101, u"2031/01/01"_s);
    // Counts the reservation's nights in the room from the date on: 2030/12/30 and 2030/12/31 give
    // 2, from 2030/12/31 gives 1, and room 103 gives 0.
    EXPECT_EQ(ChartPopup::Ikkatu_Kensu(u"000123"_s, 101, u"2030/12/30"_s), 2);
    EXPECT_EQ(ChartPopup::Ikkatu_Kensu(u"000123"_s, 101, u"2030/12/31"_s), 1);
    EXPECT_EQ(ChartPopup::Ikkatu_Kensu(u"000123"_s, 103, u"2030/12/30"_s), 0);

    // No night of 000123 in room 101 from 2031/01/02 on, so nothing moves.
    EXPECT_EQ(ChartPopup::Ikkatu_Ido(u"000123"_s, u"2031/01/02"_s, 101, 103),
              ChartPopup::BulkMove::Nothing);
    EXPECT_EQ(ChartPopup::Ikkatu_Ido(u"000123"_s, u"2030/12/30"_s, 101, 103),
              ChartPopup::BulkMove::Moved);
    // Only room 101's nights move; the 2030/12/31 night in 102 and the other reservation's night
    // in 101 stay.
    EXPECT_EQ(nightsOf(u"000123"_s), u"2030/12/30 103, 2030/12/31 102, 2030/12/31 103"_s);
    EXPECT_EQ(nightsOf(u"000456"_s), u"2031/01/01 101"_s);
}

} // namespace

// Each test above runs once per facility case, named by facilityCaseName.
INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         BookingMenusTest,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);
