/*
 * Builds the room type detail window: typeDetail() describes the short name and name, and the
 * constructor adds a colour-display check and two paired colour samples in one row. The check's
 * state travels as a mark in Dlg_Text[3], and the colours in Dlg_Value[1] (back) and Dlg_Value[2]
 * (text). loadExtra and Check1_Click show or hide the samples through showSamples, which also
 * resets them to those values. takeExtra stores the mark and Col's colours, blankExtra clears the
 * mark, and writeExtra writes the flag as -1 or 0 together with Col's colours.
 */
#include "masters/F_Ment_Type2.h"

#include "app/Globals.h"
#include "data/Keys.h"
#include "masters/ColorSample.h"
#include "platform/text/Text.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

DetailDesc typeDetail()
{
    DetailDesc d;
    d.caption = u"<部屋タイプメンテナンス>"_s;
    d.codeCaption = u"タイプコード"_s;
    d.codeFormat = u"00"_s;
    d.texts = {
        {u"sRyaku"_s,
         u"略称"_s,
         10,
         u"タイプ略称（半角10桁）を入力"_s,
         Slot::Text1,
         u"タイプ略称"_s},
        {u"sName"_s,
         u"名称"_s,
         20,
         u"タイプ名称（半角20桁）を入力"_s,
         Slot::Text2,
         u"タイプ名称"_s},
    };
    d.focusOrder = {
        u"sRyaku"_s, u"sName"_s, u"Command2"_s, u"Check1"_s, u"Command1"_s, u"Command3"_s};
    d.saveQuery = u"Q_メンテ・タイプ_GET"_s;
    d.saveParams = [](const QString &code) {
        return db::Params{Keys::heyaSisetu(), {u"Code"_s, code}};
    };
    return d;
}

} // namespace

F_Ment_Type2::F_Ment_Type2(QWidget *parent)
    : MasterDetail(typeDetail(), parent)
{
    Check1 = new QCheckBox(u"メイン画面で色表示する"_s, this);
    Col = new ColorSample(u"背景"_s, this);
    Col2 = new ColorSample(u"文字"_s, this);
    nameControl(u"Check1"_s, Check1);
    nameControl(u"Col"_s, Col);
    nameControl(u"Col2"_s, Col2);
    // The check and both samples share one unlabeled row.
    addRow(QString(), {Check1, Col, Col2});
    pairSamples(Col, Col2);
    // Ticking or unticking shows or hides the samples at once.
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([this] { Check1_Click(); }); });
}

void F_Ment_Type2::showSamples(bool on)
{
    // The colours the window opened with, whatever was picked since.
    for (ColorSample *s : {Col, Col2}) {
        s->setVisible(on);
        s->setBackColor(app::G.Dlg_Value[1]);
        s->setForeColor(app::G.Dlg_Value[2]);
    }
}

void F_Ment_Type2::loadExtra()
{
    // The check is on only when the trimmed text equals mark exactly.
    const bool on = txt::nullTrim(app::G.Dlg_Text[3]) == mark;
    Check1->setChecked(on);
    showSamples(on);
}

void F_Ment_Type2::Check1_Click()
{
    showSamples(Check1->isChecked());
}

void F_Ment_Type2::takeExtra()
{
    // Col's colours are taken even when the samples are hidden.
    app::G.Dlg_Text[3] = markOf(Check1->isChecked());
    app::G.Dlg_Value[1] = Col->backColor();
    app::G.Dlg_Value[2] = Col->foreColor();
}

void F_Ment_Type2::blankExtra()
{
    app::G.Dlg_Text[3].clear();
}

bool F_Ment_Type2::writeExtra(db::Recordset &rs)
{
    // The flag is stored as -1 when on and 0 when off; every column is written, and the result is
    // true only when all three succeed.
    bool ok = rs.Set(u"色表示する", app::G.Dlg_Text[3] == mark ? -1 : 0);
    ok = rs.Set(u"表示色", Col->backColor()) && ok;
    return rs.Set(u"文字色", Col->foreColor()) && ok;
}

} // namespace masters
