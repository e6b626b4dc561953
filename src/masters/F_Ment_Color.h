#pragma once

#include "app/PCDef.h"
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

namespace masters {

class ColorSample;

// The display colours of this PC ("<表示色の設定>"): one row of samples per colour code, opened
// on the colours in memory (Hyoji_Color). 登録 replaces the stored table with codes 0 to 13 as
// the samples show them (hidden ones keep what they were loaded with) and sets Dlg_Kekka = -1;
// the caller reloads Hyoji_Color. 閉じる stores nothing.
class F_Ment_Color final : public FormBase
{
public:
    explicit F_Ment_Color(QWidget *parent = nullptr);

    static constexpr int codes = PCDef::colorCodeMax + 1;
    std::array<QLabel *, codes> Label1{};
    std::array<ColorSample *, codes> Lbl_Col1{};
    std::array<ColorSample *, codes> Lbl_Col2{};
    std::array<ColorSample *, codes> Lbl_Col2T{};
    std::array<ColorSample *, codes> Lbl_Col3{};
    std::array<QPushButton *, 2> Command2{}; // 0 登録, 1 閉じる

    void Form_Load();
    void Command2_Click(int Index);

    // The table as the samples show it.
    std::array<PCDef::Color_Rec, codes> shown() const;

protected:
    void closeRequested() override;

private:
    void buildForm();
};

} // namespace masters
