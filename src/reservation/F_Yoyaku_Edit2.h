#pragma once

#include "platform/ui/FormBase.h"

#include <array>

class Grid;
class QFrame;
class QLabel;
class QPushButton;

// The compact view of the reservation in the room editor ("<予約の編集>"): one row per room,
// one column per night of the held stay headed with its date, and the stay period above. It
// reads the rooms from the database and the period from the editor's labels and writes nothing
// but Dlg_Kekka (-1 for "登録(&Y)", 0 for "閉じる(&N)").
class F_Yoyaku_Edit2 final : public FormBase
{
public:
    explicit F_Yoyaku_Edit2(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr; // "チェックイン"
    QLabel *Lbl_Cin = nullptr;
    QLabel *Label5 = nullptr; // "チェックアウト"
    QLabel *Lbl_Cout = nullptr;
    QLabel *Lbl_Haku = nullptr;
    QLabel *Label4 = nullptr; // "泊"
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    std::array<QPushButton *, 2> Command2{}; // 0 "登録(&Y)", 1 "閉じる(&N)"

    // `cin`, `cout`, `haku`: the editor's period labels as they stand.
    void Form_Load(const QString &cin, const QString &cout, const QString &haku);
    void Command2_Click(int Index);

    static void run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
};
