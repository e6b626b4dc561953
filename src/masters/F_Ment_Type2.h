#pragma once

#include "masters/MasterFrame.h"

class QCheckBox;

namespace masters {

class ColorSample;

// Detail window of a room type: short name, name, and whether the chart paints the type in its
// colour pair, shown on the samples Col (背景: picks the back colour of both) and Col2 (文字:
// picks their caption colour). The samples show only while the box is ticked; ticking or
// clearing it brings back the colours the window opened with. The colours are stored as the
// samples show them, hidden or not.
// In and out: Dlg_Code, Dlg_Text1 (short name), Dlg_Text2 (name), Dlg_Text3 (mark),
// Dlg_Value1 (back colour), Dlg_Value2 (text colour).
class F_Ment_Type2 final : public MasterDetail
{
public:
    explicit F_Ment_Type2(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr;
    ColorSample *Col = nullptr;
    ColorSample *Col2 = nullptr;

    void Check1_Click();

protected:
    void loadExtra() override;
    void takeExtra() override;
    void blankExtra() override;
    bool writeExtra(db::Recordset &rs) override;

private:
    void showSamples(bool on);
};

} // namespace masters
