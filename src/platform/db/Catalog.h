#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {

// One stored query as written in the SQL sources:
//   -- query: Q_ヘッダ_GET
//   -- file: kelvane.imp
//   -- params: Sisetu LONG, Uke TEXT
//   -- updates: T_ヘッダ
//   SELECT rowid AS _rowid_, * FROM "T_ヘッダ" WHERE ...;
struct CatalogEntry
{
    QString name;
    QString file;   // the local database file that holds the query
    QString params; // declarations, "name TYPE" separated by commas
    QString baseTable;
    QString sql;
    QString origin; // source file and line, for error messages
};

// A piece of SQL several stored queries share, written once in a source as a block of its own:
//   -- fragment: アウト前日
//   replace(date(replace(h."チェックイン", '/', '-'), ...), '-', '/')
// A query writes {{アウト前日}} where the piece belongs; parsing puts the piece there, in
// parentheses, so each stored query holds plain SQL that runs on the files as it stands. A
// fragment with arguments writes $1, $2 ... and is used as {{name: s, "T_x"}}; a fragment may use
// others. A fragment without arguments names the aliases it reads in its comment.
using Fragments = QHash<QString, QString>;

// The fragment blocks of a source text; throws db::Error on one defined twice.
Fragments parseFragments(const QString &text, const QString &sourceName);

// Parses every query block of a source text, putting in the fragments of `shared` and of the
// text itself; throws db::Error on a malformed block or an unknown fragment.
std::vector<CatalogEntry>
parseCatalog(const QString &text, const QString &sourceName, const Fragments &shared = {});

// Replaces the file's catalog by the entries meant for it (matched by file name), in one
// transaction.
void installCatalog(Database &db, const QString &fileName, const std::vector<CatalogEntry> &all);

// Prepares every stored query of the file and reports each that does not compile or holds more
// than one statement, an updatable query without _rowid_ or whose _rowid_ is not the rowid of its
// base table, and two result fields whose names collide when looked up by name.
QStringList validateCatalog(Database &db);

} // namespace db
