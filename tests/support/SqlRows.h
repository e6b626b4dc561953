#pragma once

// A test's files and grids read back as text, to compare with what the test expects.

#include <QString>
#include <QStringList>

class Grid;

namespace db {
class Database;
}

// Every row of a SELECT on `d` as "a|b|c", a null shown as "NULL".
QStringList sqlRows(db::Database &d, const QString &sql);

// The first row of a SELECT on `d` as sqlRows shows it (for one column, its value as text:
// "NULL" for a null), or "" when there is no row.
QString sqlValue(db::Database &d, const QString &sql);

// The journal mode and sync level a connection uses for the file behind its schema `schema`,
// as "wal/1" (1 NORMAL, 2 FULL).
QString journalOf(db::Database &d, const QString &schema);

// Columns `first` to `last` of every row of a grid, joined by "|".
QStringList gridRows(const Grid &g, int first, int last);

// Statements and reads on the terminal's main file (app::DB.Db_Main), for a fixture to inherit.
struct MainFileSql
{
    // Runs statements on the main file, whose links reach the shared tables.
    static void exec(const QString &sql);
    static QStringList rows(const QString &sql);
    static QString value(const QString &sql);
};

// Counts the commits of the terminal's main and print connections (app::mainDb, app::printDb)
// while it lives: SQLite's commit hook fires once per committed write transaction, an
// autocommitted statement included.
struct CommitCount
{
    int n = 0;

    CommitCount();
    ~CommitCount();
    CommitCount(const CommitCount &) = delete;
    CommitCount &operator=(const CommitCount &) = delete;
};
