/*
 * Builds the duty type detail window: kinmuDetail() describes a name field with no delete button,
 * and the constructor adds two paired colour samples below it. loadExtra gives both samples the
 * back colour Dlg_Value[2] and the text colour Dlg_Value[3]. takeExtra and writeExtra read the
 * pair from Haikei alone, so Haikei must hold the same colours as Moji; pairSamples is what links
 * them.
 */
#include "masters/F_Ment_Kinmu2.h"

#include "app/Globals.h"
#include "masters/ColorSample.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace masters {

namespace {

DetailDesc kinmuDetail()
{
    DetailDesc d;
    d.caption = u" <勤務マスタ・メンテナンス>"_s;
    d.codeCaption = u"勤務コード"_s;
    d.codeFormat = u"0"_s;
    d.texts = {
        {u"sName"_s, u"勤務名"_s, 30, u"勤務名（半角30桁）を入力"_s, Slot::Name, u"勤務名"_s}};
    d.hasDelete = false;
    d.registerName = u"Command3"_s;
    d.focusOrder = {u"sName"_s, u"Command3"_s, u"Command1"_s};
    d.saveQuery = u"Q_勤務マスタ_Get"_s;
    return d;
}

} // namespace

F_Ment_Kinmu2::F_Ment_Kinmu2(QWidget *parent)
    : MasterDetail(kinmuDetail(), parent)
{
    Haikei = new ColorSample(u"背景色"_s, this);
    Moji = new ColorSample(u"文字色"_s, this);
    nameControl(u"Haikei"_s, Haikei);
    nameControl(u"Moji"_s, Moji);
    addWidgetRow(Haikei);
    addWidgetRow(Moji);
    pairSamples(Haikei, Moji);
}

void F_Ment_Kinmu2::loadExtra()
{
    // Both samples start from the same back and text colours.
    for (ColorSample *s : {Haikei, Moji}) {
        s->setBackColor(app::G.Dlg_Value[2]);
        s->setForeColor(app::G.Dlg_Value[3]);
    }
}

void F_Ment_Kinmu2::takeExtra()
{
    app::G.Dlg_Value[2] = Haikei->backColor();
    app::G.Dlg_Value[3] = Haikei->foreColor();
}

bool F_Ment_Kinmu2::writeExtra(db::Recordset &rs)
{
    const bool ok = rs.Set(u"勤務背景色", Haikei->backColor());
    // Both columns are written even when the first Set fails; the result is true only when both
    // succeed.
    return rs.Set(u"勤務文字色", Haikei->foreColor()) && ok;
}

} // namespace masters
