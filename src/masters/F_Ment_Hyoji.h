#pragma once

#include "platform/ui/FormBase.h"

#include <QStringList>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace masters {

// The box display items of this PC (" <表項目の設定>"): one tab per booking board, one editable
// combo box per line of a box. Opens on the items in memory (Hyoji_Komoku). 登録 stores them and
// then takes them into memory, Dlg_Kekka = -1 (the caller redraws the chart); 閉じる changes
// nothing.
class F_Ment_Hyoji final : public FormBase
{
public:
    explicit F_Ment_Hyoji(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    std::array<QLabel *, 4> Label1{};
    std::array<QComboBox *, 10> Hyoji{};
    std::array<QComboBox *, 5> Hyoji1{};
    std::array<QComboBox *, 4> Hyoji2{};
    std::array<QComboBox *, 4> Hyoji3{};
    std::array<QPushButton *, 2> Command2{}; // 0 登録, 1 閉じる

    void Form_Load();
    void Command2_Click(int Index);
    // Stores the combo boxes as the items of facility key `sisetu` and, once stored, takes them
    // into Hyoji_Komoku. False when the file could not be written (memory is then unchanged).
    bool Data_Put(qint32 sisetu);

    // The 24 entries every combo box offers.
    static QStringList entries();

protected:
    void closeRequested() override;

private:
    void buildForm();
    // The combo boxes of board b, in line order.
    std::vector<QComboBox *> board(int b) const;
};

} // namespace masters
