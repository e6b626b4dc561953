/*
 * Reads and deletes the stored invoices of one reception through Q_請求書_LIST, keyed with
 * Keys::reception and the reception number, on a given database or on the main one.
 */
#include "data/Seikyusyo.h"

#include "app/Db.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Master {

namespace {

const QString list = u"Q_請求書_LIST"_s;

} // namespace

std::vector<Seikyusyo_Rec> Seikyusyo_List_Get(db::Database &d, const QString &ukeban)
{
    db::Recordset rs(d, list, Keys::reception(u"Ukeban"_s, ukeban));
    std::vector<Seikyusyo_Rec> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Seikyusyo_Rec s;
        s.氏名 = rs.text(u"氏名");
        s.請求額 = rs.text(u"請求額");
        s.入金額 = rs.text(u"入金額");
        s.会社 = rs.text(u"会社");
        s.宛名出力 = rs.text(u"宛名出力");
        s.請求日 = rs.text(u"請求日");
        s.発行日 = rs.text(u"発行日");
        // The text goes through valLong and back to a number's text, so this field always holds
        // whole-number text.
        s.請求書区分 = QString::number(txt::valLong(rs.text(u"請求書区分")));
        s.部屋表記 = rs.text(u"部屋表記");
        s.備考 = rs.text(u"備考");
        s.個人 = rs.text(u"個人");
        s.団体 = rs.text(u"団体");
        s.泊数印字しない = rs.text(u"泊数印字しない");
        s.英字で印字 = rs.text(u"英字で印字");
        out.push_back(std::move(s));
    }
    return out;
}

void Seikyusyo_List_Del(const QString &ukeban)
{
    // Deleting always uses the main database, never the one a caller passed to the reader.
    db::Recordset rs(app::mainDb(), list, Keys::reception(u"Ukeban"_s, ukeban));
    db::steps::deleteAll(rs);
}

} // namespace Master
