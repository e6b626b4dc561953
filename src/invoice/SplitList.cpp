/*
 * Keeps the invoice window's splits in a vector where entry k-1 is split k, and keeps the split
 * numbers in the sales and payment work tables in step with that order. load fills the vector from
 * the stored splits. add and remove change it; put, putPrintOptions and refigure rewrite one
 * split's fields or amounts; totals and splits read it. remove renumbers the table rows before it
 * erases the vector entry. assignSales and assignPayment each write one row's split number and
 * leave the list as it is.
 */
#include "invoice/SplitList.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Nyukin.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Seikyu {

namespace {

// Every text of a split, in the order of the list's columns.
constexpr QString Split::*splitTexts[] = {&Split::氏名,
                                          &Split::請求額,
                                          &Split::入金額,
                                          &Split::会社,
                                          &Split::宛名出力,
                                          &Split::請求日,
                                          &Split::発行日,
                                          &Split::請求書区分,
                                          &Split::部屋表記,
                                          &Split::備考,
                                          &Split::個人,
                                          &Split::団体,
                                          &Split::泊数印字しない,
                                          &Split::英字で印字,
                                          &Split::部屋名};

// Writes one field of the first row, when there is one.
void setFirst(db::Recordset &rs, QStringView field, const QVariant &v)
{
    // An empty recordset makes MoveFirst fail, and then nothing is written; setFirst returns
    // nothing, so the caller is not told.
    if (!rs.MoveFirst())
        return;
    db::steps::edit(rs);
    db::steps::set(rs, field, v);
    db::steps::update(rs);
}

} // namespace

void SplitList::load(const QString &ukeban)
{
    m_rows = Seikyu_List_Read(ukeban);
}

std::vector<Split> SplitList::splits() const
{
    // The copy is trimmed, so the list keeps its texts as loaded; each of the fifteen members in
    // splitTexts goes through nullTrim.
    std::vector<Split> out = m_rows;
    for (Split &s : out)
        for (QString Split::*f : splitTexts)
            s.*f = txt::nullTrim(s.*f);
    return out;
}

void SplitList::add(
    const QString &name, const QString &company, const QString &room, qint32 kojin, qint32 dantai)
{
    // 請求日, 発行日 and 備考 keep the Split default; every amount and flag starts as "0".
    Split s;
    s.氏名 = name;
    s.請求額 = u"0"_s;
    s.入金額 = u"0"_s;
    s.会社 = company;
    s.部屋名 = room;
    s.宛名出力 = u"0"_s;
    s.請求書区分 = u"0"_s;
    s.部屋表記 = room;
    s.個人 = QString::number(kojin);
    s.団体 = QString::number(dantai);
    s.泊数印字しない = u"0"_s;
    s.英字で印字 = u"0"_s;
    m_rows.push_back(s);
}

bool SplitList::remove(int k)
{
    // Refuses a list of a single split and any k outside 1..count(); with three splits, only k =
    // 1, 2 or 3 is accepted.
    if (count() < 2 || k < 1 || k > count())
        return false;
    const auto renumber = [k](const QString &query, QStringView field) {
        db::Recordset rs(app::mainDb(), query);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const qint32 e = rs.number(field);
            // Lines on earlier splits keep their number, and so do lines on no split, because 0 is
            // below every valid k.
            if (e < k)
                continue;
            db::steps::edit(rs);
            // With k = 2, lines of split 2 go to 0, lines of split 3 become 2, and lines of split
            // 1 stay as they are.
            db::steps::set(rs, field, e == k ? 0 : e - 1);
            db::steps::update(rs);
        }
    };
    renumber(u"QW_売上データ（請求）"_s, u"請求書枝番");
    renumber(u"QW_請求明細データ（入金）"_s, u"枝番");
    // The list entry is erased only after both tables are renumbered, so the rows after it line up
    // with the new numbers.
    m_rows.erase(m_rows.begin() + (k - 1));
    return true;
}

void SplitList::put(int k, const Split &edited, qint64 seikyu, qint64 nyukin)
{
    Split &s = at(k);
    // The whole-struct assignment below overwrites 請求書区分, so it is saved here and restored after;
    // 宛名出力 keeps its old value only when edited's is empty.
    const QString kubun = s.請求書区分;
    const QString atesaki = edited.宛名出力.isEmpty() ? s.宛名出力 : edited.宛名出力;
    s = edited;
    s.請求書区分 = kubun;
    s.宛名出力 = atesaki;
    // The amounts come from the parameters, whatever edited holds in them.
    s.請求額 = QString::number(seikyu);
    s.入金額 = QString::number(nyukin);
}

void SplitList::putPrintOptions(int k, bool noNights, bool english)
{
    at(k).泊数印字しない = noNights ? u"1"_s : u"0"_s;
    at(k).英字で印字 = english ? u"1"_s : u"0"_s;
}

void SplitList::refigure(int group, const QString &ukeban, int except)
{
    // Rows count from 1 like the splits, so r is both the list position and the split number
    // passed to the line queries.
    for (int r = 1; r <= count(); ++r) {
        if (r == except)
            continue;
        at(r).請求額 = QString::number(Uriage_Lines_Get(group, r).amount);
        at(r).入金額 = QString::number(Nyukin_Lines_Get(ukeban, r).amount);
    }
}

SplitList::Totals SplitList::totals() const
{
    Totals t;
    for (const Split &s : m_rows) {
        // cellAmount turns each row's text into a number, and the number is added into the 64-bit
        // totals.
        t.seikyu += cellAmount(s.請求額);
        t.nyukin += cellAmount(s.入金額);
    }
    return t;
}

void SplitList::assignSales(qint32 shikibetu, int edaban)
{
    db::Recordset rs(
        app::mainDb(), u"QW_売上データ（請求）_識別コードで抽出"_s, {{u"Shikibetu"_s, shikibetu}});
    // Only the first row that the identifier query returns gets the split number.
    setFirst(rs, u"請求書枝番", edaban);
}

void SplitList::assignPayment(const QString &ukeban, qint32 gyo, int edaban)
{
    // Only the payment work line changes; the list's amounts stay as they were until refigure
    // runs.
    Nyukin::Work_Line_Split_Set(ukeban, gyo, edaban);
}

} // namespace Seikyu
