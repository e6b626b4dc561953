/*
 * Scans the room-night rows this terminal holds and keeps the earliest and the latest night as
 * text. It stores the first night and the day after the last night in the globals. Any mode other
 * than 1 also computes the night count and writes the two labels.
 */
#include "data/Kikan.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "data/Yoyaku.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QLabel>

#include <limits>

using namespace Qt::StringLiterals;

namespace Master {

void Kikan_Disp(qint16 mode, const Kikan_Labels &labels)
{
    auto &g = app::G;
    // Sentinels that any real night replaces: the earliest starts high and the latest starts low.
    g.Kikan_Cin = u"2999/12/31"_s;
    g.Kikan_Cout = u"1900/01/01"_s;
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約・自分で使用中FULL"_s,
                     {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
    // The nights a change removed and keeps aside are held, but no longer part of the stay.
    const QString aside = Yoyaku::Taihi_Ukeban();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QString text;
        // The reception number is trimmed before it is compared, so padding does not stop a
        // kept-aside night from being skipped.
        if (txt::nullTrim(rs.text(u"受付番号")) == aside || !rs.getText(u"日付", text))
            continue;
        const auto night = txt::parseDate(text);
        if (!night)
            continue;
        // "yyyy/mm/dd": text order is date order.
        const QString d = txt::ymd(*night);
        if (g.Kikan_Cin > d)
            g.Kikan_Cin = d;
        if (g.Kikan_Cout < d)
            g.Kikan_Cout = d;
    }
    rs.Close();
    // With no usable rows the sentinels still parse, so `cin` lies after `last`.
    const QDate cin = *txt::parseDate(g.Kikan_Cin);
    const QDate last = *txt::parseDate(g.Kikan_Cout);
    g.Kikan_Cout = txt::ymd(last.addDays(1));
    if (mode == 1)
        return;

    if (labels.CinLbl)
        labels.CinLbl->setText(txt::formatAs(g.Kikan_Cin, u"yy/mm/dd"));
    // From the first night to the day after the last: held nights on the 3rd and 5th give 3, with
    // the gap counted. The sentinel case gives a negative span, which is clamped to 0.
    const qint64 nights = std::max<qint64>(cin.daysTo(last.addDays(1)), 0);
    if (nights > std::numeric_limits<qint16>::max())
        throw txt::Overflow();
    g.Kikan_Haku = qint16(nights);
    if (labels.HakuLbl)
        labels.HakuLbl->setText(QString::number(g.Kikan_Haku));
}

} // namespace Master
