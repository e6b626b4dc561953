/*
 * Builds the payment item detail window: nyukinDetail() describes the name, English name, unit
 * price and four flag checks. The constructor adds a department picker line and attaches priceRule
 * to the sTanka box. acceptInput blocks the save unless priceTold accepts the price box. takeExtra
 * puts the price, as a plain number, into Dlg_Text[1], and puts the department code and name into
 * Dlg_Text[6] and Dlg_Text[7]. writeExtra writes the price, which is 0 when deleting, and the
 * department code taken from the window.
 */
#include "masters/F_Ment_Nyukin2.h"

#include "app/Globals.h"
#include "app/WindowNames.h"
#include "masters/PriceBox.h"
#include "platform/text/Text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

DetailDesc nyukinDetail()
{
    DetailDesc d;
    d.caption = u"<入金科目メンテナンス>"_s;
    d.codeCaption = u"入金コード"_s;
    d.codeFormat = u"00"_s;
    d.texts = {
        {u"sName"_s, u"入金名"_s, 20, u"入金名称（半角20桁）を入力"_s, Slot::Name, u"入金名称"_s},
        {u"sName2"_s,
         u"英字"_s,
         20,
         u"英字名称（半角20桁）を入力"_s,
         Slot::Text8,
         u"入金英字名称"_s,
         true},
        {u"sTanka"_s, u"単価"_s, 0, u"入金単価を入力"_s, Slot::Text1, {}, true, 7, true},
    };
    d.checks = {
        {u"Check1"_s, u"この科目は前受け金とする"_s, Slot::Text2, u"前受け"_s},
        {u"Check2"_s, u"この科目は予約金とする"_s, Slot::Text3, u"予約"_s},
        {u"Check3"_s, u"この科目はクレジットとする"_s, Slot::Text4, u"クレジット"_s},
        {u"Check4"_s, u"この科目は売り掛け金とする"_s, Slot::Text5, u"売掛金"_s},
    };
    d.focusOrder = {u"sName"_s,
                    u"sName2"_s,
                    u"sTanka"_s,
                    u"Command2"_s,
                    u"Check2"_s,
                    u"Check1"_s,
                    u"Command3"_s,
                    u"Command1"_s,
                    u"Check3"_s,
                    u"Check4"_s,
                    u"Cmd_Bumon"_s};
    d.saveQuery = u"Q_メンテ・入金_GET"_s;
    return d;
}

} // namespace

F_Ment_Nyukin2::F_Ment_Nyukin2(QWidget *parent)
    : MasterDetail(nyukinDetail(), parent)
{
    const PickerLine line = addPickerLine(u"入金部門"_s,
                                          {u"Bumon"_s, u"Cmd_Bumon"_s, u"Bumon_Name"_s},
                                          [this] { Cmd_Bumon_Click(); });
    Bumon = line.code;
    Cmd_Bumon = line.button;
    Bumon_Name = line.name;
    // The price rule is attached to the sTanka box created from the descriptor's third text entry.
    priceRule(*this, text(u"sTanka"_s));
}

void F_Ment_Nyukin2::loadExtra()
{
    // The department labels show Dlg_Text[6] and Dlg_Text[7] untrimmed, as given.
    Bumon->setText(app::G.Dlg_Text[6]);
    Bumon_Name->setText(app::G.Dlg_Text[7]);
}

void F_Ment_Nyukin2::Cmd_Bumon_Click()
{
    pickClass(4, Bumon, Bumon_Name); // payment departments
}

bool F_Ment_Nyukin2::acceptInput()
{
    return priceTold(text(u"sTanka"_s));
}

void F_Ment_Nyukin2::takeExtra()
{
    // The price as stored, its plain number; the box stays as typed should the save be refused.
    app::G.Dlg_Text[1] = QString::number(readPrice(text(u"sTanka"_s)->text()).value_or(0));
    app::G.Dlg_Text[6] = txt::nullTrim(Bumon->text());
    app::G.Dlg_Text[7] = txt::nullTrim(Bumon_Name->text());
}

bool F_Ment_Nyukin2::writeExtra(db::Recordset &rs)
{
    // The price is read back from Dlg_Text[1], not from the box; deleting always writes 0, and an
    // unreadable value also gives 0.
    const qint32 price = deleting() ? 0 : readPrice(app::G.Dlg_Text[1]).value_or(0);
    // The price column is written first, and its result is combined after the department column
    // has been written as well.
    const bool ok = rs.Set(u"入金単価", price);
    // The department the window shows; none stays none.
    return rs.Set(u"入金部門CODE", txt::nullTrim(Bumon->text())) && ok;
}

} // namespace masters
