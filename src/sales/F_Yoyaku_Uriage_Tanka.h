#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The base price of one package part ("<基準単価の設定>"). In: Dlg_Text1, the part's name.
// "登録(&Y)" sets Dlg_Value1 to the price (a whole number, not negative; an empty box is 0) and
// Dlg_Kekka = -1; "閉じる(&N)" and every other close set Dlg_Kekka = 0 and leave Dlg_Value1.
class F_Yoyaku_Uriage_Tanka final : public FormBase
{
public:
    explicit F_Yoyaku_Uriage_Tanka(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *UTanka = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    void Form_Load();
    void Command2_Click();
    void Command1_Click();

    // The caller's side: Dlg_Kekka = 0, the dialog shown modally. True when a price was given.
    static bool run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
};
