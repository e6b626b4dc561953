#pragma once

#include "platform/db/Database.h"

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

// Parses every block of a source text; throws db::Error on a malformed block.
std::vector<CatalogEntry> parseCatalog(const QString &text, const QString &sourceName);

// Replaces the file's catalog by the entries meant for it (matched by file name), in one
// transaction.
void installCatalog(Database &db, const QString &fileName, const std::vector<CatalogEntry> &all);

// Prepares every stored query of the file and reports each that does not compile or holds more
// than one statement, an updatable query without _rowid_ or whose _rowid_ is not the rowid of its
// base table, and two result fields whose names collide when looked up by name.
QStringList validateCatalog(Database &db);

} // namespace db
