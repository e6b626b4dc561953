/*
 * Turns query results and grid contents into text lines that tests compare. sqlRows steps a
 * prepared statement and joins each row's columns with "|". sqlValue and journalOf build on it,
 * and MainFileSql sends the same calls to app::mainDb(). CommitCount sets a commit hook on the
 * main and print connections when it is built and clears it when it is destroyed, so it counts
 * only during its own lifetime.
 */
#include "SqlRows.h"

#include "app/Db.h"
#include "platform/db/Database.h"
#include "platform/ui/Grid.h"

#include <sqlite3.h>

QStringList sqlRows(db::Database &d, const QString &sql)
{
    auto st = d.prepare(sql);
    QStringList out;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
            // A SQL null gives a null pointer from sqlite3_column_text, so it shows as the word
            // NULL rather than as an empty cell.
            cols << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
        }
        out << cols.join(u'|');
    }
    return out;
}

QString sqlValue(db::Database &d, const QString &sql)
{
    const QStringList r = sqlRows(d, sql);
    return r.isEmpty() ? QString() : r.first();
}

QString journalOf(db::Database &d, const QString &schema)
{
    const QString pragma = QStringLiteral("PRAGMA \"") + schema + QStringLiteral("\".");
    return sqlValue(d, pragma + QStringLiteral("journal_mode")) + u'/' +
           sqlValue(d, pragma + QStringLiteral("synchronous"));
}

QStringList gridRows(const Grid &g, int first, int last)
{
    QStringList out;
    // Grid rows are read from 1 through maxRows inclusive.
    for (int r = 1; r <= g.maxRows(); ++r) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << g.text(c, r);
        out << cells.join(u'|');
    }
    return out;
}

void MainFileSql::exec(const QString &sql)
{
    app::mainDb().exec(sql);
}

QStringList MainFileSql::rows(const QString &sql)
{
    return sqlRows(app::mainDb(), sql);
}

QString MainFileSql::value(const QString &sql)
{
    return sqlValue(app::mainDb(), sql);
}

namespace {

int countCommit(void *count)
{
    // Returning 0 lets the commit go ahead, while a nonzero return would turn it into a rollback.
    ++static_cast<CommitCount *>(count)->n;
    return 0;
}

} // namespace

CommitCount::CommitCount()
{
    // Setting a commit hook replaces any hook the connection already had.
    for (db::Database *d : {&app::mainDb(), &app::printDb()})
        sqlite3_commit_hook(d->handle(), &countCommit, this);
}

CommitCount::~CommitCount()
{
    for (db::Database *d : {&app::mainDb(), &app::printDb()})
        sqlite3_commit_hook(d->handle(), nullptr, nullptr);
}
