#pragma once

// The main window: the room-booking chart of the chart date on six tabs, the date buttons and
// the date picker, the page buttons, the memo marker, the move-mode prompt and the menu bar.
// It is the program's top-level window, not a dialog; closing it runs Form_Unload.
//
// Controls are public members; the boards' boxes are ChartBox widgets that keep their room code
// (Rid) and reception number (Ukeban) and report mouse presses with the button, the modifier
// keys and the line pressed. "Shown" for a box means !isHidden(): a
// box on a tab that is not current is shown but not visible.

#include "app/PCDef.h"
#include "data/Yoyaku.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ChartBox;
class F_Dummy_Memo;
class F_Dummy_Memo2;
class Grid;
class IntervalTimer;
class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

class F_Main final : public QMainWindow
{
public:
    explicit F_Main(QWidget *parent = nullptr);
    ~F_Main() override;

    // The main window of this run (the last one made and not yet destroyed), or nullptr.
    static F_Main *current();

    // What closing the window runs after its own clean-up: the program's exit sequence. Empty
    // in tests.
    static std::function<void(F_Main &)> Exit_Hook;

    static constexpr int tabCount = 6;
    static constexpr int boxCount = 193; // box indexes a board may use, per tab

    // ---- controls ----
    QLabel *LblSisetu = nullptr; // own facility name; never shown
    QLabel *L_Dymd = nullptr;    // chart date "yy/mm/dd aaa"; a click opens the date picker
    std::array<QPushButton *, 3> Cmd_Hiduke{}; // "前日", "本日", "翌日"
    QTabWidget *SSTab1 = nullptr;
    std::array<QPushButton *, 2> Cmd_Page{}; // "前頁", "次頁"
    QLabel *Lbal_Page = nullptr;             // " 1/ 3"
    QLabel *L_Memo = nullptr;                // "MEMO": the chart date has memos
    QLabel *Lbl_Move = nullptr;              // move-mode prompt
    IntervalTimer *Timer1 = nullptr;

    // Top-level menus of the menu bar, left to right, and the item "情報(&J)" that stands in it
    // on its own. Their items are added by the menu commands.
    QMenu *Menu_Top_Syuryo = nullptr; // "終了(&E)"
    QMenu *Menu_Top_Seisan = nullptr; // "精算帳票(&D)"
    QMenu *Menu_Top_Nitiji = nullptr; // "日次帳票(&N)"
    QMenu *Menu_Top_Getuji = nullptr; // "月次帳票(&G)"
    QMenu *Menu_Top_Nendo = nullptr;  // "年間帳票(&N)"
    QMenu *Menu_Top_Settei = nullptr; // "設定(&S)"
    QMenu *Menu_Top_Sonota = nullptr; // "その他(&H)"
    QAction *Joho = nullptr;          // "情報(&J)"

    // One-day boards (tabs 0, 1, 2): box i is layout position i + 1, arranged as PCDef::boards
    // describes. Lines are Data10..Data19, Data20..Data24 and Data30..Data33 in order.
    std::array<ChartBox *, PCDef::boards[0].boxes> Picture1{};
    std::array<ChartBox *, PCDef::boards[1].boxes> Picture2{};
    std::array<ChartBox *, PCDef::boards[2].boxes> Picture3{};

    // Weekly board (tab 3). Picture4(r): the head of room row r, its Rid the room code (Rid4) and
    // its lines Ryaku4, Seisiki4, RType4 and RtypeName. Picture4A(c): the cell of row c / 7 and
    // day column c % 7, its lines Data40..Data42, its Ukeban Ukeban4. Hiduke0(d): column dates.
    std::array<ChartBox *, PCDef::boards[3].boxes> Picture4{};
    std::array<ChartBox *, PCDef::boards[3].boxes * 7> Picture4A{};
    std::array<QLabel *, 7> Hiduke0{};

    enum RowHeadLine { Ryaku4 = 0, Seisiki4 = 1, RType4 = 2, RtypeName = 3 };

    // Month vacancy chart (tab 4).
    Grid *Spread_Kusitu = nullptr;

    // Memo list (tab 5): box, text and staff; the memo key and colour code the box shows.
    std::array<QFrame *, 8> M_Waku{};
    std::array<QLabel *, 8> M_Memo{};
    std::array<QLabel *, 8> M_Tanto{};
    std::array<QString, 8> M_KEY{};
    std::array<QString, 8> M_Col{};

    // ---- state ----
    std::array<qint32, 11> Tab_Page{}; // page of each tab on show, from 1 (entries 0..6 used)
    qint16 Kansi_Count = 0;            // timer ticks since the last timed redraw
    // Status each board last drew in box i: rows 0-2 the one-day boards, 3 the weekly board.
    std::array<std::array<qint16, boxCount>, tabCount> Waku_Status{};

    // ---- handlers ----
    // Runs the start-up recovery of a change left open and its message before anything else;
    // a recovery that fails throws db::Error with none of this terminal's marks released.
    void Form_Load();
    void Form_Unload();
    void Cmd_Hiduke_Click(int Index);
    void L_Dymd_Click();
    void Cmd_Page_Click(int Index);
    void SSTab1_Click();
    // A press on the tab strip or the free area of a tab page.
    void SSTab1_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void L_Memo_Click();
    void M_Memo_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void M_Tanto_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void M_Waku_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void Timer1_Timer();

    // Releases the room-night rows whose in-use codes name this terminal, but for nights kept
    // aside that the start-up recovery could not put back; errors are ignored.
    void Heya_Siyo_Clear();
    // Deletes what a new reservation this terminal was entering when it stopped left under its
    // temporary number; errors are logged.
    static void Nokori_Release();
    // Puts back a change this terminal number left under facility code `code`, another than the
    // own, with the own code set to it for the run, and tells the desk.
    void Recover_Other_Facility(qint32 code);
    // Tells the desk in one message what the start-up recovery put back and which nights it
    // left held for a look; `first` and `last`, when given, open and close the message, which
    // is then shown even when the recovery found nothing to put back.
    static void Recover_Told(const Yoyaku::Recovered &r,
                             const QString &first = {},
                             const QString &last = {});
    // Hands memo box Index over (Memo_Key, Memo_Text, Memo_Tanto, Memo_Iro) and pops up its menu.
    void Memo_Menu_Disp(int Index);

    // The memo popup hosts (made on first use).
    F_Dummy_Memo &memoMenu();
    F_Dummy_Memo2 &memoMenu2();

    // ---- box selection and the boards' popup menus ----
    // One mouse press on box Index of board 1..4 (button 1 left, 2 right; shift 0 none, 2 Ctrl).
    void Select_Waku1(int Index, int Button, int Shift);
    void Select_Waku2(int Index, int Button, int Shift);
    void Select_Waku3(int Index, int Button, int Shift);
    void Select_Waku4(int Index, int Button, int Shift);
    void Cursol_Reset1();
    void Cursol_Reset2();
    void Cursol_Reset3();
    void Menu_Disp1();
    void Menu_Disp2();
    void Menu_Disp3();
    void Menu_Disp4();
    void Select_CodeSet4();

    // ---- move mode ----
    // A left press on box Index of one-day board 1..3 while move mode is on.
    void Ido_Click(int board, int Index);
    // Moves one room-night row of the reservation being moved.
    void Heya_Ido(qint32 fromRoom, qint32 toRoom, const QString &date);

    // ---- opening other windows from the menus and popups ----
    // The standard sequence: timer off, move mode ended, the command's globals set, the window
    // opened by name (app/WindowNames.h), timer on again, and a redraw when the window returned
    // Dlg_Kekka = -1 and a redraw is asked. A window that is not part of the program yet runs
    // the sequence up to the open and opens nothing (app::openWindow logs it). Returns whether
    // the window was opened.
    struct OpenOptions
    {
        bool stopTimer = true;
        bool endMoveMode = true;
        bool redrawOnOk = false;
        std::function<void()> globals; // runs after move mode ended, before the window opens
    };

    bool Open_Window(QStringView name, OpenOptions options);

    bool Open_Window(QStringView name) { return Open_Window(name, OpenOptions{}); }

    // ---- main menu ----
    // The items under the top-level menus; index gaps of an item array stay nullptr (Getuji1
    // uses 10 and 11 only). Each item's triggered() runs its handler.
    std::array<QAction *, 2> Syuryo{};      // "する(&Y)", "しない(&N)"
    std::array<QAction *, 6> Menu_Seisan{}; // front-desk lists
    std::array<QAction *, 5> Nitiji{};      // daily reports
    QAction *Syukei_Jiyu = nullptr;         // free-item summary
    std::array<QAction *, 12> Getuji1{};    // 10, 11
    std::array<QAction *, 4> Getuji2{};     // payment and sales summaries
    QAction *Getuji_NyukinNikkei = nullptr; // payment department day ledger
    QAction *Getuji_UriageNikkei = nullptr; // sales department day ledger
    std::array<QAction *, 8> Nendo{};       // annual: 0 items, 1 departments, 2..7 free items
    QAction *Menu_Page = nullptr;           // per-PC chart settings
    QAction *Menu_Color = nullptr;
    QAction *Menu_Komoku = nullptr;
    std::array<QAction *, 6> Mente{}; // masters
    std::array<QAction *, 6> free{};  // free-item masters 1..6
    QAction *Htype = nullptr;
    QAction *Heya = nullptr;
    QAction *HeyaBiko = nullptr;
    QAction *Kinmu = nullptr; // switched off: shown greyed out
    QAction *Kokyaku = nullptr;
    QAction *Uriage = nullptr;   // sales-only entry
    QAction *U_Teisei = nullptr; // day list of sales entry

    void Syuryo_Click(int Index);
    void Menu_Seisan_Click(int Index);
    void Nitiji_Click(int Index);
    void Syukei_Jiyu_Click();
    void Getuji1_Click(int Index);
    void Getuji2_Click(int Index);
    void Getuji_NyukinNikkei_Click();
    void Getuji_UriageNikkei_Click();
    void Nendo_Click(int Index);
    void Menu_Page_Click();
    void Menu_Color_Click();
    void Menu_Komoku_Click();
    void Mente_Click(int Index);
    void free_Click(int Index);
    void Htype_Click();
    void Heya_Click();
    void HeyaBiko_Click();
    void Kinmu_Click();
    void Kokyaku_Click();
    void Uriage_Click();
    void U_Teisei_Click();
    void Joho_Click();

    // Adds the items to the top-level menus and connects them (buildMenuBar calls it once).
    void buildMenuItems();
    // Captions that carry the free-item names: free(0..5) and Nendo(2..7) (Form_Load).
    void Menu_Free_Captions();

    // The chart date label's colours for `ymd`: light grey with black text for today and the
    // past, black with white text for a date after today.
    void setDateLabel(const QString &ymd);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildOneDayBoard(int tab,
                              int lines,
                              std::vector<std::vector<int>> rows,
                              ChartBox **boxes,
                              int pointSize);
    QWidget *buildWeeklyBoard();
    QWidget *buildMemoPage();
    void buildMenuBar();
    void connectSelection(); // the boxes' presses to Select_Waku1..4

    std::unique_ptr<F_Dummy_Memo> m_memoMenu;
    std::unique_ptr<F_Dummy_Memo2> m_memoMenu2;
    QWidget *m_memoPage = nullptr;
    bool m_unloaded = false;
};
