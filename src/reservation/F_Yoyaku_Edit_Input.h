#pragma once

#include "platform/ui/FormBase.h"

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The room-night input dialog ("<予約の編集>"): the guest name, four people counts and two
// remarks the room editor writes into room-nights, and how far a change reaches.
//
// In: Master::Heya_Row (values of the right-clicked night), the reservation window's guest name
// as the fallback name. Out on "登録(&Y)": Heya_Row's name, counts and remarks, Edit::Tekiyo_Hani
// and Dlg_Kekka -1; "閉じる(&N)" changes nothing but Dlg_Kekka = 0. A count is a whole number
// from 0 to 999 (an empty box is 0); anything else is refused with the focus back in its box.
class F_Yoyaku_Edit_Input final : public FormBase
{
public:
    explicit F_Yoyaku_Edit_Input(QWidget *parent = nullptr);

    std::array<QLabel *, 7> Label1{}; // "氏名", the four people names, "備考１", "備考２"
    QLineEdit *Shimei = nullptr;
    std::array<QLineEdit *, 4> Nin{}; // Nin1..Nin4
    QLineEdit *Biko1 = nullptr;
    QLineEdit *Biko2 = nullptr;
    std::array<QPushButton *, 2> Cmd_Biko{};
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 3> Option1{};
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    void Form_Load();
    void Cmd_Biko_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    // The count a box holds: 0 to 999, empty as 0; nullopt for anything else.
    static std::optional<qint16> countOf(const QString &text);

    static void run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    // The rule of count box `k`; a count it refuses is said (tellCount).
    bool Nin_LostFocus(int k);
    // Says what count box `k` takes, under its people category's name.
    static void tellCount(int k);
};
