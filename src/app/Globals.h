#pragma once

#include "app/Kiteiti.h"
#include "app/PCDef.h"

#include <QString>

#include <array>

namespace db {
class Database;
}

namespace app {

// The shared state of one run: the dialog hand-over values, the mode and reception-number
// globals and the settings loaded at start. One struct with defaults, so a reset cannot miss one.
struct Globals
{
    // Dialog hand-over (−1 accepted, 0 closed any other way).
    qint32 Dlg_Kekka = 0;
    qint32 Dlg_Code = 0;
    QString Dlg_Name;
    std::array<qint32, 6> Dlg_Value{}; // Dlg_Value1..5 at indexes 1..5
    std::array<QString, 10> Dlg_Text{}; // Dlg_Text1..9 at indexes 1..9

    // Modes and reception numbers.
    int Yoyaku_Mode = 0;
    int Nyuryoku_Mode = 0;
    int Prt_Syubetu = 0;
    QString Select_Ukeban;
    QString Old_Ukeban;
    QString Now_Ukeban;

    // Where the program runs.
    QString Data_Folder;
    int Log_Flag = 0;
    int Ido_Mode = 0; // 1 while the chart's single-night move mode is on
    QString Log_Prefix;

    // Own facility and terminal.
    int Jisisetu_Code = 0;
    int Jitanmatu_Code = 0;
    int Sisetu_Index = 0;
    QString Jisisetu_Name;

    // System defaults.
    std::array<QString, 7> Free_Name{}; // Free_Name1..6 at indexes 1..6
    std::array<QString, 5> Nin_Name{};  // Nin_Name1..4 at indexes 1..4
    int Syohizei_Ritu = 0;
    int Kansi_Kankaku = 0;
    QString Nendo_Kaisi;
    QString Zenkai_SeiriBi;
    QString Hyoji_Hiduke;

    // Facility table and per-PC settings, loaded at start; invoice print settings from
    // printer.txt, read before each invoice preview or print.
    std::array<Kiteiti::Sisetu_Rec, 21> Sisetu_Teigi{};              // entries 0..20
    std::array<PCDef::Tab_Rec, PCDef::tabCount> Tab_Settei{};        // tabs 0..6
    std::array<PCDef::Color_Rec, PCDef::colorCount> Hyoji_Color{};   // codes 0..50
    std::array<PCDef::Komoku_Row, PCDef::komokuRows> Hyoji_Komoku{}; // boards 0..5
    qint16 Printer_Dialog = 1;    // "ダイアログ": 1 shows the printer dialog first
    qint16 Printer_Footer = 4110; // "フッタ高さ": the invoice's designed page footer height
    qint32 Printer_Cin_Left = 0;  // "チェックイン:LEFT"
    qint32 Printer_Gokei_Top = 0; // "合計欄:TOP"

    // Module Master (data access layer). The payment line the reservation window deletes, and
    // the report line handed to Prt_Kingaku_Put / Prt_Uke_Put: its key pair, reception, whether
    // it falls on the report day, and its day and month-to-date figures.
    qint16 Nyukin_Gyo = 0;
    qint16 Prt_Code1 = 0;
    qint16 Prt_Code2 = 0;
    QString Prt_Name1;
    QString Prt_Name2;
    QString Prt_Ukeban;
    qint32 Prt_Tojitu = 0;
    // Report figures are 64-bit: a month of a large house can pass 2^31 yen.
    qint64 Prt_Suryo = 0, Prt_Kingaku = 0, Prt_Ninzu = 0, Prt_Kihon = 0;
    qint64 Prt_Services_Uti = 0, Prt_Services_Soto = 0, Prt_Syohizei_Uti = 0, Prt_Syohizei_Soto = 0;
    qint64 Prt_Suryo2 = 0, Prt_Kingaku2 = 0, Prt_Ninzu2 = 0, Prt_Kihon2 = 0;
    qint64 Prt_Services_Uti2 = 0, Prt_Services_Soto2 = 0, Prt_Syohizei_Uti2 = 0,
           Prt_Syohizei_Soto2 = 0;

    // Memo hand-over: the memo last right-clicked on the memo tab, read by its popup menu and
    // the memo window. Memo_Key 0 = a new memo; Memo_Iro is the colour code 0..6.
    qint32 Memo_Key = 0;
    QString Memo_Text;
    QString Memo_Tanto;
    qint16 Memo_Iro = 0;

    // Chart box selection and the boards' popup menus. Waku_*: the box last clicked (room code,
    // trimmed reception number, and on the weekly board the clicked column's date "yyyy/mm/dd").
    // Select_Tab: board of the last popup (0..2 the one-day boards, 3 the weekly board).
    // Shinki_*: the new-booking hand-over to the reservation window, entries 1..Shinki_Kensu of
    // Shinki_Waku (entry 0 unused); Shinki_Haku the nights chosen (1..5), Shinki_Haku_Skip 1
    // when the boxes come from the weekly board. Ido_Haku: nights of a bulk move. Ido_Ukeban,
    // Ido_Heya, Ido_Hiduke: the reservation, room and night a single-night move takes.
    struct Shinki_Waku_Rec
    {
        QString Ukeban;
        QString Hiduke; // "yyyy/mm/dd"
        qint32 Heya = 0;
    };

    static constexpr int shinkiMax = 99;
    std::array<Shinki_Waku_Rec, shinkiMax + 1> Shinki_Waku{};
    qint16 Shinki_Kensu = 0;
    qint16 Shinki_Haku = 0;
    qint16 Shinki_Haku_Skip = 0;
    qint16 Select_Tab = 0;
    qint32 Waku_Heya = 0;
    QString Waku_Ukeban;
    QString Waku_Hiduke;
    qint16 Ido_Haku = 0;
    QString Ido_Ukeban;
    qint32 Ido_Heya = 0;
    QString Ido_Hiduke;

    // Main menu and held stay period. Nendo_Syubetu: the annual summary the menu asks for (0 sales
    // items, 1 sales departments, 2..7 free items 1..6). Kikan_*: the stay the room-night rows
    // this terminal holds cover: first night "yyyy/mm/dd" ("2999/12/31" when none), check-out
    // day (the day after the last night) and nights.
    qint32 Nendo_Syubetu = 0;
    QString Kikan_Cin;
    QString Kikan_Cout;
    qint16 Kikan_Haku = 0;

    // Sales and payment dialogs. Set by the reservation or invoice window before it opens the
    // sales-line or payment-line dialog: the mode (0 add, 1 change), the line number, the opener
    // (Yobidasi_Moto "0" the reservation window, any other value the invoice window), the
    // invoice split the line's billed rows take (Seikyu_Edaban) and the split a payment added
    // from the invoice window takes (Tuika_Edaban), and the rooms of the reception for the room
    // notation (Hanyo_Kensu rooms, the first one's short name). Kamoku_Name comes back: the
    // name of the item registered, for the opener's history line.
    qint16 Uriage_Mode = 0;
    qint16 Uriage_Gyo = 0;
    qint16 Seikyu_Edaban = 0;
    qint16 Tuika_Edaban = 0;
    QString Yobidasi_Moto;
    qint16 Nyukin_Mode = 0;
    QString Kamoku_Name;
    qint16 Hanyo_Kensu = 0;
    QString Hanyo_Name;
    // The opener's stay, for the dialogs' default dates. Reservation window: first night
    // "yy/mm/dd" (CinLbl), nights (HakuLbl) and, in its sales-only mode, the sales date boxes
    // (U_Nen, U_Gat, U_Nit). Invoice window: check-in "yyyy/mm/dd" (Dymd1) and nights (HakuLbl).
    // Empty when the opener has no stay: the dialogs then propose today.
    QString Yoyaku_CinLbl;
    QString Yoyaku_HakuLbl;
    QString Yoyaku_U_Nen;
    QString Yoyaku_U_Gat;
    QString Yoyaku_U_Nit;
    QString Seikyu_Dymd1;
    QString Seikyu_HakuLbl;

    // Reservation window. The past stay its list opens (Kako_Flag: the stay's KAKO, 1 = read
    // from the archive file), and the largest per-night people counts of the stay that the room
    // editor leaves when it is confirmed.
    QString Kako_Ukeban;
    qint32 Kako_Flag = 0;
    qint16 Nin_Max1 = 0;
    qint16 Nin_Max2 = 0;
    qint16 Nin_Max3 = 0;
    qint16 Nin_Max4 = 0;
};

extern Globals G;

// The one reset: G back to its defaults, then every state kept outside G (the chart cache, the
// month chart's month, the focus colours, the window registrations, the test probes...) back to
// its start value. Tests call it before and after each test and reset nothing else of the kind.
void resetGlobals();

// Registers how a state kept outside G goes back to its start value. Define one at namespace
// scope in the source file that defines the state, so that every program using the state has it.
class ResetRegistration
{
public:
    explicit ResetRegistration(void (*reset)());
};

// The two connections that stay open from start-up to exit.
struct Connections
{
    db::Database *Db_Main = nullptr;
    db::Database *Db_Print = nullptr;
};

inline Connections DB;

} // namespace app
