#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class ChartBox;
class QFrame;
class QLabel;
class QPushButton;
class F_Yoyaku_Edit_Menu1;
class F_Yoyaku_Edit_Menu2;

// The room editor ("<予約の編集>") of the reservation the reservation window holds: five rooms
// by seven nights a page, room-nights added, changed, deleted through two popup menus and
// rooms added through the vacancy search. Every change is written at once into the held rows;
// a removed night stays held, kept aside for this reservation (shown vacant here, booked to
// every other terminal). A snapshot taken at opening puts the rows back on "閉じる(&N)" (and on
// any other close).
//
// In (app::G): Old_Ukeban (the rows edited), Now_Ukeban (the number new rows carry), and
// Master::Heya_Row.Heya_Status. Out: Dlg_Kekka -1 after "登録(&Y)", with the largest per-night
// totals of the four people counts (Nin_Max1..4) and the editing history appended to the
// reservation window's; 0 after "閉じる(&N)".
class F_Yoyaku_Edit final : public FormBase
{
public:
    explicit F_Yoyaku_Edit(QWidget *parent = nullptr);
    ~F_Yoyaku_Edit() override;

    // ---- controls ----
    std::array<ChartBox *, 35> Waku{}; // cell of room row r and day d: r * 7 + d
    std::array<QFrame *, 5> RWaku{};
    std::array<QLabel *, 5> RId{};
    std::array<QLabel *, 5> RRyaku{};
    std::array<QLabel *, 5> RName{};
    std::array<QLabel *, 5> RType{};
    std::array<QLabel *, 5> RTRyaku{};
    std::array<QLabel *, 5> RTName{};
    std::array<QLabel *, 7> Hiduke0{};
    std::array<QFrame *, 7> AWaku{};
    std::array<std::array<QLabel *, 7>, 4> ANin{}; // ANin1..ANin4 at 0..3
    QLabel *Label1 = nullptr;                      // rooms held
    QLabel *Label7 = nullptr;                      // "室確保中"
    std::array<QPushButton *, 2> Cmd_Page{};       // "前頁", "次頁"
    QLabel *Label2 = nullptr;                      // page label
    std::array<QPushButton *, 2> Cmd_Hiduke{};     // "前日", "翌日"
    QLabel *Label3 = nullptr;
    QLabel *Lbl_Cin = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Lbl_Cout = nullptr;
    QLabel *Lbl_Haku = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;                // legend "その他の予約"
    QLabel *Label8 = nullptr;                // hint
    QPushButton *Command1 = nullptr;         // "部屋を指定して予約追加"
    QPushButton *Command3 = nullptr;         // "縮小表示"
    std::array<QPushButton *, 2> Command2{}; // 0 "登録(&Y)", 1 "閉じる(&N)"
    QFrame *SSPanel1 = nullptr;

    // Lines of a cell (ChartBox lines): Shimei, Nin1..Nin4, Biko1, Biko2.
    enum CellLine { Shimei = 0, Nin1, Nin2, Nin3, Nin4, Biko1, Biko2 };

    // ---- window ----
    void Form_Load();
    void Command2_Click(int Index);
    void Command1_Click();
    void Command3_Click();
    bool Renzoku_Check();

    // The opener's side: Dlg_Kekka = 0, the window opened and shown modally.
    static void run(QWidget *parent);

    // ---- grid ----
    void Heya_Set();
    void Page_Button_Set();
    void Disp_Tate();
    void Disp_Yoko();
    void Cmd_Page_Click(int Index);
    void Cmd_Hiduke_Click(int Index);
    // button 1 left, 2 right; shift 0 none, 2 Ctrl.
    void Waku_Click(int index, int button, int shift);
    void Select_Clear();
    void Menu_Popup();

    // ---- painting (module Edit's window side) ----
    void Edit_Disp();
    void Edit_Kikan_Disp();

    // What the menus act on: the selected cells of room rows shown, in index order.
    std::vector<int> selectedCells() const;
    qint32 roomOfSlot(int slot) const;
    QString nightOfDay(int day) const; // "yyyy/mm/dd"
    // After a change of rows: cells, day totals and the stay's labels from the database again.
    void redraw();

    // The largest per-night totals of the four counts that the last Renzoku_Check found.
    std::array<qint16, 4> Nin_Max{};

    // One room of the reservation, in the order of its first row.
    struct Room
    {
        qint32 code = 0;
        QString ryaku, name;
        qint32 type = 0;
        QString typeRyaku, typeName;
        qint32 showTypeColour = 0, typeBack = 0, typeFore = 0;
    };

    const std::vector<Room> &rooms() const { return m_rooms; }

    int page() const { return m_page; }

    int pages() const { return m_pages; }

protected:
    void closeRequested() override;

private:
    struct Cell
    {
        qint16 status = 0;
        bool other = false; // a night of another reservation
    };

    void buildForm();
    void redrawAll();
    bool shown(int index) const;
    bool foreign(int index) const; // shown in another reservation's colour
    void select(int index, bool on);
    void copyValues(int index);

    std::vector<Room> m_rooms;
    int m_page = 1;
    int m_pages = 0;
    std::array<Cell, 35> m_cells{};
    std::unique_ptr<F_Yoyaku_Edit_Menu1> m_menu1;
    std::unique_ptr<F_Yoyaku_Edit_Menu2> m_menu2;
    bool m_closing = false;
};
