#pragma once

#include "platform/ui/FormBase.h"

#include <vector>

class Grid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The room chooser of a bulk move ("<一括移動>"): the rooms of one type with the guest of each
// moved night, and only a room free on every one of those nights can be chosen.
//
// In (app::G): Waku_Heya (the room left), Waku_Hiduke (first night "yyyy/mm/dd"), Ido_Haku
// (nights). Out: Dlg_Kekka -1 with Dlg_Text[1] the room code "000" and Dlg_Text[2] its short
// name, or 0 when closed. The window moves nothing itself; it reloads the chart cache for the
// moved nights at opening and at every search.
class F_Ido_Select final : public FormBase
{
public:
    explicit F_Ido_Select(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // first night
    QLabel *Label2 = nullptr; // "から"
    QLabel *Label3 = nullptr; // nights
    QLabel *Label4 = nullptr; // "泊分を一括して移動します"
    QLabel *Label5 = nullptr; // short name of the room left
    QLabel *Label6 = nullptr; // its name
    QLabel *Label7 = nullptr; // "タイプ"
    QLineEdit *Keyin_Type = nullptr;
    QPushButton *Cmd_Type = nullptr;
    QLabel *Lbl_Type = nullptr;
    QPushButton *Command3 = nullptr; // "移動可能な部屋を検索する"
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "選択(&Y)"

    void Form_Load();
    void Keyin_Type_GotFocus();
    bool Keyin_Type_LostFocus();
    void Cmd_Type_Click();
    void Label7_Click();
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();

    // The candidates of the type in the box, each night's guest from a fresh chart cache.
    void Kouho_Set();

    // The caller's side: Dlg_Kekka = 0, then the window shown modally.
    static void run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    void Kuusitu_Set(int row, qint32 heya, int nights);

    std::vector<bool> m_occupied; // per candidate row (index row - 1): some night is taken
};
