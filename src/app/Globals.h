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
    int Dlg_Kekka = 0;
    QString Dlg_Code;
    QString Dlg_Name;
    std::array<QString, 6> Dlg_Value{}; // Dlg_Value1..5 at indexes 1..5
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
    qint16 Printer_Dialog = 0;    // "ダイアログ": 1 shows the printer dialog first
    qint16 Printer_Footer = 0;    // "フッタ高さ"
    qint32 Printer_Cin_Left = 0;  // "チェックイン:LEFT"
    qint32 Printer_Gokei_Top = 0; // "合計欄:TOP"
};

inline Globals G;

inline void resetGlobals()
{
    G = Globals{};
}

// The two connections that stay open from start-up to exit.
struct Connections
{
    db::Database *Db_Main = nullptr;
    db::Database *Db_Print = nullptr;
};

inline Connections DB;

} // namespace app
