#pragma once

#include "data/Records.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"
#include "sales/SalesForm.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The payment-line dialog ("<入金入力>"): adds a payment line to the reception its opener holds,
// or changes one. From the reservation window (Yobidasi_Moto "0") the line goes straight into the
// stored payment lines; from the invoice window into that window's working copy, a new line on
// the invoice Tuika_Edaban.
//
// In (app::G): Nyukin_Mode (0 add, 1 change), Nyukin_Gyo, Yobidasi_Moto, Tuika_Edaban,
// Now_Ukeban, and the opener's stay for the default date. Out: Dlg_Kekka -1 when the line was
// written, else 0; Kamoku_Name, the payment item's name.
class F_Yoyaku_Nyukin final : public FormBase
{
public:
    explicit F_Yoyaku_Nyukin(QWidget *parent = nullptr);

    std::array<QLabel *, 7> Label1{}; // "コード" "単価" "数量" "金額" "年" "月" "日"
    QLineEdit *Code = nullptr;
    QPushButton *Command7 = nullptr; // "▼": payment item picker
    QLabel *Uname = nullptr;
    QLineEdit *UTanka = nullptr;
    QLineEdit *USuryo = nullptr;
    QLabel *Uking = nullptr;
    QLineEdit *Y1 = nullptr;
    QLineEdit *M1 = nullptr;
    QLineEdit *D1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    // False when change mode found no such line.
    bool Form_Load();

    // Lost-focus rules; false refuses the value (focus back), said in a message of what the
    // box takes. A payment past 32 bits is told once (sales::LineLimit): after that either
    // factor may be put right.
    bool Code_LostFocus();
    bool UTanka_LostFocus();
    void USuryo_GotFocus();
    bool USuryo_LostFocus();
    bool Date_LostFocus(QLineEdit *box);

    void Command7_Click();
    void Command2_Click();
    void Command1_Click();

    // Shows price × quantity; false (amount emptied) past 32 bits.
    bool Nyukin_Kingaku_Disp();

    // The caller's side: Dlg_Kekka = 0, the dialog shown modally. True when a line was written.
    static bool run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    bool fromInvoice() const;
    bool Nyukin_Get();

    Nyukin_Rec m_rec;
    ui::DateBoxes m_dates;
    sales::LineLimit m_limit; // price × quantity within 32 bits
};
