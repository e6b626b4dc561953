#pragma once

#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"

#include <QDate>

#include <array>

class Grid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The vacancy search that adds rooms to the reservation being edited ("<予約の追加>"): a first
// night, a number of nights and a room type (or any type) list every room with the state of
// each night; rooms free on every night are marked and added by "登録(&Y)".
//
// In (app::G): Kikan_Cin (default date), Now_Ukeban and Master::Heya_Row.Heya_Status for the new
// rows, the reservation window's guest name. Out: Dlg_Kekka -1 after "登録(&Y)", 0 after
// "閉じる(&N)". The rows added are the period the grid was searched for, in one transaction; a
// room one of whose nights was booked meanwhile is left out and named.
class F_Yoyaku_Tuika final : public FormBase
{
public:
    explicit F_Yoyaku_Tuika(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;  // "タイプ"
    QLabel *Label2 = nullptr;  // "年"
    QLabel *Label3 = nullptr;  // "月"
    QLabel *Label4 = nullptr;  // "日から"
    QLabel *Label5 = nullptr;  // "泊"
    QLabel *Label55 = nullptr; // "自動追加数"
    QLineEdit *Keyin_Type = nullptr;
    QLineEdit *YY = nullptr;
    QLineEdit *MM = nullptr;
    QLineEdit *DD = nullptr;
    QLineEdit *Haku = nullptr;
    QLineEdit *JidoKen = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 2> Option1{}; // 0 any type, 1 one type
    QPushButton *Cmd_Type = nullptr;
    QLabel *Lbl_Type = nullptr;
    QLabel *Label6 = nullptr;        // rooms marked
    QPushButton *Command3 = nullptr; // "この条件で空室検索する"
    QPushButton *Command6 = nullptr; // "室を自動選択"
    QPushButton *Command5 = nullptr; // "すべてチェック"
    QPushButton *Command4 = nullptr; // "チェックを解除"
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    void Form_Load();
    bool DD_LostFocus();
    bool MM_LostFocus();
    bool YY_LostFocus();
    bool Haku_LostFocus();
    bool Keyin_Type_LostFocus();
    void Option1_Click(int Index);
    void Cmd_Type_Click();
    void Command3_Click();
    void Spread1_ButtonClicked(int col, int row);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command2_Click();
    void Command1_Click();

    static void run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    void clearGrid();
    void Kusitu_List(QDate first, int nights);
    void showCount(int count);
    bool markable(int row) const;

    ui::DateBoxes m_date;
    QDate m_first; // the period the grid stands for (invalid: no search result)
    int m_nights = 0;
};
