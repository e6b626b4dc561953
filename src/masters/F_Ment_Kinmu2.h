#pragma once

#include "masters/MasterFrame.h"

namespace masters {

class ColorSample;

// Detail window of a duty type: its name and the colour pair it shows in, chosen on the two
// samples (背景色 picks the back colour of both, 文字色 their caption colour). No 削除.
// In and out: Dlg_Code, Dlg_Name, Dlg_Value2 (back colour) and Dlg_Value3 (text colour).
class F_Ment_Kinmu2 final : public MasterDetail
{
public:
    explicit F_Ment_Kinmu2(QWidget *parent = nullptr);

    ColorSample *Haikei = nullptr;
    ColorSample *Moji = nullptr;

protected:
    void loadExtra() override;
    void takeExtra() override;
    bool writeExtra(db::Recordset &rs) override;
};

} // namespace masters
