#pragma once

// The steps of the archiving run of F_Kako_Seiri, on the run's own connection to kelvane_s.imp
// (where the live tables and the archive tables are both linked). No widgets: the window shows
// progress through the Report it passes in.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace KakoSeiri {

// What a step tells the window: the step under way (the detail line is emptied with it), and the
// detail of the row at hand. Either may be empty.
struct Report
{
    std::function<void(const QString &)> step;
    std::function<void(const QString &)> detail;
};

// The cut-off of a run on `today`: 365 days back (a day count, not a calendar year), as
// "yyyy/mm/dd". Stays that checked in before it are archived.
QString cutOff(const QDate &today);

// Flags the headers of every facility checking in before `cutOff` that this run archives and
// lists them in the work list, and sets the flag of every other header on or after `cutOff` back
// to 0, all in one transaction: afterwards exactly the headers before `cutOff` are flagged. A
// run archives the headers not flagged yet and, when `lastCutOff` is the cut-off of the last run
// that ended (empty for none), those on or after it, which a run stopped halfway may have left
// flagged with rows still live. Returns the number of headers listed. Throws db::Error on any
// failure; nothing is changed then.
qint32 Header_Select(db::Database &kako,
                     const QString &cutOff,
                     const QString &lastCutOff,
                     const Report &report);

// The first and last reception number of the work list; nullopt when it is empty.
struct Range
{
    QString first;
    QString last;
};

std::optional<Range> Range_Get(db::Database &kako);

// One table the run moves into the archive: what the window shows while it runs, the query
// returning the live rows of the flagged stays in a range (prm1, prm2), the query appending to
// the archive table, and the fields an archive row carries.
struct Move
{
    const char16_t *text;
    const char16_t *extract;
    const char16_t *save;
    QStringList fields;
};

// The six moves in the order the run makes them: invoices, their payments, summary, billed and
// normal sales lines, room-nights last.
const std::vector<Move> &moves();

// Copies every row the extract returns for the range into the archive table and deletes exactly
// those live rows, in one transaction, each in one statement inside SQLite: either all of the
// table's rows of the range are moved or, on any failure, none (db::Error is thrown and the
// transaction rolled back). Returns the rows moved; the detail is told the count once moved.
qint32 Move_Run(db::Database &kako, const Move &m, const Range &range, const Report &report);

} // namespace KakoSeiri
