// Box selection on the booking boards and the boards' popup menus. Each box keeps its own
// selected flag; a selected box paints the selection colour, and a redraw clears the flag. What a
// press does and which popup a selection calls for are decided over a snapshot of the board
// (chart/Select.h); this file applies the outcome to the boxes and the globals.
#include "app/Globals.h"
#include "chart/BookingMenus.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "chart/Select.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <span>

namespace {

// The button code the chart's press handlers take: 1 left, 2 right, 4 middle.
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The modifier code the chart's press handlers take: 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftCode(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

std::span<ChartBox *const> boxesOf(const F_Main &w, int tab)
{
    switch (tab) {
    case 0:
        return w.Picture1;
    case 1:
        return w.Picture2;
    case 2:
        return w.Picture3;
    default:
        return w.Picture4A;
    }
}

std::vector<bool> selectionOf(std::span<ChartBox *const> boxes)
{
    std::vector<bool> out;
    out.reserve(boxes.size());
    for (const ChartBox *b : boxes)
        out.push_back(b->isSelected());
    return out;
}

void applySelection(std::span<ChartBox *const> boxes, const std::vector<bool> &selected)
{
    for (std::size_t i = 0; i < boxes.size() && i < selected.size(); ++i)
        boxes[i]->setSelected(selected[i]);
}

// Every box of the board, shown or hidden, loses its selection.
void clearSelection(std::span<ChartBox *const> boxes)
{
    for (ChartBox *b : boxes)
        b->setSelected(false);
}

// A press on box Index of board b (1-3 the one-day boards, 4 the weekly board). `heya` is the
// box's room code, read before anything else as the handlers always did.
void press(F_Main &w, int b, int Index, int Button, int Shift, qint32 heya)
{
    auto &g = app::G;
    const int tab = b - 1;
    const auto boxes = boxesOf(w, tab);
    // The weekly board has no move mode.
    const bool moveMode = b != 4 && g.Ido_Mode != 0;
    const auto c = Select::click(selectionOf(boxes), Index, Button, Shift, moveMode);
    switch (c.action) {
    case Select::Action::None:
        return;
    case Select::Action::Move:
        w.Ido_Click(b, Index);
        return;
    case Select::Action::EndMove:
        clearSelection(boxes);
        Hyoji::Ido_Mode_End(w);
        return;
    case Select::Action::Select:
    case Select::Action::Toggle:
    case Select::Action::Menu:
        break;
    }
    if (c.recordBox) {
        g.Waku_Heya = heya;
        g.Waku_Ukeban = txt::nullTrim(boxes[std::size_t(Index)]->Ukeban);
    }
    applySelection(boxes, c.selected);
    if (c.action != Select::Action::Menu)
        return;
    switch (b) {
    case 1:
        w.Menu_Disp1();
        break;
    case 2:
        w.Menu_Disp2();
        break;
    case 3:
        w.Menu_Disp3();
        break;
    default:
        w.Menu_Disp4();
        break;
    }
}

void oneDayPress(F_Main &w, int b, int Index, int Button, int Shift)
{
    const auto boxes = boxesOf(w, b - 1);
    if (Index < 0 || std::size_t(Index) >= boxes.size())
        return;
    press(w, b, Index, Button, Shift, ChartPopup::roomCode(boxes[std::size_t(Index)]->Rid));
}

// The popup the selection of board `tab` calls for, shown at the cursor.
void menuDisp(F_Main &w, int tab)
{
    auto &g = app::G;
    const bool weekly = tab == 3;
    if (weekly)
        g.Shinki_Haku_Skip = 1;
    g.Select_Tab = qint16(tab);
    const auto choice = Select::chooseMenu(ChartPopup::board(w, tab), weekly);
    if (choice.count > 0)
        g.Select_Ukeban = choice.ukeban;
    switch (choice.menu) {
    case Select::Menu::None:
        break;
    case Select::Menu::Beep:
        ui::services().beep();
        break;
    case Select::Menu::Shinki0: {
        F_Main_Menu_Shinki0 menu(w);
        menu.popup();
        break;
    }
    case Select::Menu::Shinki: {
        w.Select_CodeSet4();
        F_Main_Menu_Shinki menu(w);
        menu.popup();
        break;
    }
    case Select::Menu::Henko: {
        F_Menu_Henko menu(w);
        menu.popup();
        break;
    }
    case Select::Menu::Henko1: {
        F_Menu_Henko1 menu(w);
        menu.popup();
        break;
    }
    case Select::Menu::Henko2: {
        F_Menu_Henko2 menu(w);
        menu.popup();
        break;
    }
    case Select::Menu::Checkin: {
        F_Menu_Checkin menu(w);
        menu.popup();
        break;
    }
    }
}

} // namespace

void F_Main::connectSelection()
{
    using Handler = void (F_Main::*)(int, int, int);
    const auto hook = [this](ChartBox *box, int i, Handler handler) {
        connect(box,
                &ChartBox::pressed,
                this,
                [this, i, handler](Qt::MouseButton button, Qt::KeyboardModifiers mods, int) {
                    ui::guard([&] { (this->*handler)(i, buttonCode(button), shiftCode(mods)); });
                });
    };
    for (std::size_t i = 0; i < Picture1.size(); ++i)
        hook(Picture1[i], int(i), &F_Main::Select_Waku1);
    for (std::size_t i = 0; i < Picture2.size(); ++i)
        hook(Picture2[i], int(i), &F_Main::Select_Waku2);
    for (std::size_t i = 0; i < Picture3.size(); ++i)
        hook(Picture3[i], int(i), &F_Main::Select_Waku3);
    for (std::size_t i = 0; i < Picture4A.size(); ++i)
        hook(Picture4A[i], int(i), &F_Main::Select_Waku4);
}

void F_Main::Select_Waku1(int Index, int Button, int Shift)
{
    oneDayPress(*this, 1, Index, Button, Shift);
}

void F_Main::Select_Waku2(int Index, int Button, int Shift)
{
    oneDayPress(*this, 2, Index, Button, Shift);
}

void F_Main::Select_Waku3(int Index, int Button, int Shift)
{
    oneDayPress(*this, 3, Index, Button, Shift);
}

void F_Main::Select_Waku4(int Index, int Button, int Shift)
{
    if (Index < 0 || std::size_t(Index) >= Picture4A.size())
        return;
    auto &g = app::G;
    const auto row = std::size_t(Index / Select::weeklyColumns);
    const int column = Index % Select::weeklyColumns;
    const qint32 heya = ChartPopup::roomCode(Picture4[row]->Rid);
    // Every press records the clicked column's date, whatever the button.
    if (const auto day = txt::parseDate(g.Hyoji_Hiduke))
        g.Waku_Hiduke = txt::ymd(day->addDays(column));
    press(*this, 4, Index, Button, Shift, heya);
}

void F_Main::Cursol_Reset1()
{
    clearSelection(Picture1);
}

void F_Main::Cursol_Reset2()
{
    clearSelection(Picture2);
}

void F_Main::Cursol_Reset3()
{
    clearSelection(Picture3);
}

void F_Main::Menu_Disp1()
{
    menuDisp(*this, 0);
}

void F_Main::Menu_Disp2()
{
    menuDisp(*this, 1);
}

void F_Main::Menu_Disp3()
{
    menuDisp(*this, 2);
}

void F_Main::Menu_Disp4()
{
    menuDisp(*this, 3);
}

void F_Main::Select_CodeSet4()
{
    const auto first = txt::parseDate(app::G.Hyoji_Hiduke).value_or(QDate());
    ChartPopup::storeShinki(Select::collectWeekly(ChartPopup::board(*this, 3), first));
}
