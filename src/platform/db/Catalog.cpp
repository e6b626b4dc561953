/*
 * Turns SQL source texts, marked up by "--" tag lines, into stored-query entries, writes one
 * database file's share of them into its _StoredQuery table, and checks the installed queries.
 * parseCatalog gathers the text's own fragments via parseFragments, merges them over the shared
 * ones, and then splits the text into query blocks. Each query's SQL has its fragment uses
 * expanded inline. installCatalog replaces the table's rows and reloads the connection's catalog.
 * validateCatalog then prepares every query the catalog names, collecting problems instead of
 * stopping at the first.
 */
#include "platform/db/Catalog.h"

#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// The tag must follow the "--" directly as a word with a colon. Example: tag "file" on "-- file:
// kelvane.imp" gives "kelvane.imp", while "-- files: x" and a bare "-- file" give false. Matching
// is case-sensitive.
bool takeTag(const QString &line, QStringView tag, QString &value)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u"--"_s))
        return false;
    const QString rest = t.mid(2).trimmed();
    if (!rest.startsWith(tag) || rest.size() <= tag.size() || rest.at(tag.size()) != u':')
        return false;
    value = rest.mid(tag.size() + 1).trimmed();
    return true;
}

// Trailing semicolons go, with any blanks between them: "SELECT 1 ; ;" becomes "SELECT 1".
QString cleanSql(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return sql;
}

// Drops a trailing carriage return so that sources with CRLF line ends parse like LF ones.
QString lineAt(const QStringList &lines, int i)
{
    QString line = lines.at(i);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

// Puts each {{name}} or {{name: a, b}} of `sql` in as the fragment's text in parentheses, its
// $1, $2 ... replaced by the arguments; a fragment may use others.
QString expand(const QString &sql, const Fragments &fragments, const QString &origin, int depth = 0)
{
    // A limit of 8 levels stops fragments that use each other in a cycle from recursing without
    // end.
    if (depth > 8)
        throw Error(0, u"fragments nested too deep"_s, origin);
    static const QRegularExpression placeholder(u"\\$[0-9]"_s);
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = sql.indexOf(u"{{"_s, from);
        if (open < 0)
            break;
        const qsizetype close = sql.indexOf(u"}}"_s, open + 2);
        if (close < 0)
            throw Error(0, u"unclosed fragment in stored query"_s, origin);
        const QString use = sql.mid(open + 2, close - open - 2);
        const qsizetype colon = use.indexOf(u':');
        const QString name = (colon < 0 ? use : use.left(colon)).trimmed();
        const auto it = fragments.constFind(name);
        if (it == fragments.cend())
            throw Error(0, u"unknown fragment "_s + name, origin);
        QString body = *it;
        if (colon >= 0) {
            const QStringList args = use.mid(colon + 1).split(u',');
            // Arguments are put in from the highest number down. Example: with twelve arguments,
            // $12 is replaced before $1 can eat its first digit.
            for (qsizetype i = args.size(); i >= 1; --i)
                body.replace(u'$' + QString::number(i), args.at(i - 1).trimmed());
        }
        // A $ followed by a digit left over means the use gave fewer arguments than the fragment
        // reads, or none at all.
        if (body.contains(placeholder))
            throw Error(0, u"fragment "_s + name + u" lacks an argument"_s, origin);
        out += QStringView(sql).mid(from, open - from);
        // The substituted body is expanded in turn, so nested uses resolve. The parentheses keep
        // the fragment one operand wherever it lands.
        out += u'(' + expand(body, fragments, origin, depth + 1) + u')';
        from = close + 2;
    }
    out += QStringView(sql).mid(from);
    return out;
}

} // namespace

Fragments parseFragments(const QString &text, const QString &sourceName)
{
    Fragments out;
    const QStringList lines = text.split(u'\n');
    QString name, origin;
    QStringList body;
    // Called at each new tag and at the end, so a block runs from its fragment tag to the next
    // fragment or query tag. An empty body and a name seen twice in the same text both throw.
    auto finish = [&] {
        if (name.isEmpty())
            return;
        const QString sql = cleanSql(body.join(u'\n'));
        if (sql.isEmpty())
            throw Error(0, u"fragment without SQL"_s, origin);
        if (out.contains(name))
            throw Error(0, u"fragment defined twice: "_s + name, origin);
        out.insert(name, sql);
        name.clear();
        body.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lineAt(lines, i);
        QString value;
        if (takeTag(line, u"fragment", value)) {
            finish();
            name = value;
            // The origin is 1-based, so error messages name the tag's line in the source.
            origin = sourceName + u':' + QString::number(i + 1);
        } else if (takeTag(line, u"query", value)) {
            finish();
        } else if (!name.isEmpty()) {
            // The fragment's own comment lines stay out of the SQL it gives.
            if (!line.trimmed().startsWith(u"--"_s) && !line.trimmed().isEmpty())
                body << line;
        }
    }
    finish();
    return out;
}

std::vector<CatalogEntry>
parseCatalog(const QString &text, const QString &sourceName, const Fragments &shared)
{
    Fragments fragments = shared;
    // Inserting the text's own fragments over the shared ones lets a source override a shared
    // fragment of the same name without an error.
    const Fragments own = parseFragments(text, sourceName);
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        fragments.insert(it.key(), it.value());
    std::vector<CatalogEntry> out;
    const QStringList lines = text.split(u'\n');
    CatalogEntry *cur = nullptr;
    QStringList body;
    // A block ends at the next query or fragment tag, or at the end of the text. Its SQL is
    // trimmed and expanded, and a block with no SQL or no file tag throws.
    auto finish = [&] {
        if (!cur)
            return;
        cur->sql = expand(cleanSql(body.join(u'\n')), fragments, cur->origin);
        if (cur->sql.isEmpty() || cur->file.isEmpty())
            throw Error(0, u"stored query without SQL or file"_s, cur->origin);
        body.clear();
        cur = nullptr;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lineAt(lines, i);
        QString value;
        if (takeTag(line, u"query", value)) {
            // finish() clears `cur` before push_back can move the vector's storage, so the pointer
            // is never used after it dangles.
            finish();
            out.push_back({});
            cur = &out.back();
            cur->name = value;
            cur->origin = sourceName + u':' + QString::number(i + 1);
            continue;
        }
        if (takeTag(line, u"fragment", value)) {
            finish();
            continue;
        }
        // Lines before the first query, and the lines of fragment blocks, belong to no query and
        // are skipped here.
        if (!cur)
            continue;
        // The file, params and updates tags count only before the first SQL line. After that,
        // lines that look like tags become SQL comments in the body.
        if (body.isEmpty() && takeTag(line, u"file", value)) {
            cur->file = value;
        } else if (body.isEmpty() && takeTag(line, u"params", value)) {
            cur->params = value;
        } else if (body.isEmpty() && takeTag(line, u"updates", value)) {
            cur->baseTable = value;
        } else if (!line.trimmed().isEmpty() || !body.isEmpty()) {
            body << line;
        }
    }
    finish();
    return out;
}

void installCatalog(Database &db, const QString &fileName, const std::vector<CatalogEntry> &all)
{
    // The delete and all the inserts share this one transaction, which commits only after every
    // entry has gone in.
    Transaction tx(db);
    db.exec(u"DELETE FROM \"main\".\"_StoredQuery\""_s);
    auto stmt = db.prepare(u"INSERT INTO \"main\".\"_StoredQuery\"(\"name\", \"params\", \"sql\", "
                           u"\"base_table\") VALUES (?1, ?2, ?3, ?4)"_s);
    QSet<QString> seen;
    for (const auto &e : all) {
        // Entries meant for other files are skipped. A duplicate name within this file throws
        // rather than replacing the earlier row.
        if (e.file != fileName)
            continue;
        if (seen.contains(e.name))
            throw Error(0, u"stored query defined twice for "_s + fileName, e.origin);
        seen.insert(e.name);
        const QByteArray n = e.name.toUtf8(), p = e.params.toUtf8(), s = e.sql.toUtf8(),
                         b = e.baseTable.toUtf8();
        // The one prepared insert is reset and rebound for each entry. SQLITE_TRANSIENT makes
        // SQLite copy the text, so the local byte arrays may go away before the step.
        sqlite3_reset(stmt.get());
        sqlite3_bind_text(stmt.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 2, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 3, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        // An empty base table is stored as NULL.
        if (e.baseTable.isEmpty())
            sqlite3_bind_null(stmt.get(), 4);
        else
            sqlite3_bind_text(stmt.get(), 4, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE)
            throw Error(
                sqlite3_extended_errcode(db.handle()), lastErrorText(db.handle()), e.origin);
    }
    // The insert statement is finalised before the commit and the catalog reload.
    stmt.reset();
    tx.commit();
    // reloadCatalog reads the new rows back into the connection's catalog cache, so query() sees
    // them at once.
    db.reloadCatalog();
}

QStringList validateCatalog(Database &db)
{
    QStringList problems;
    for (const QString &name : db.queryNames()) {
        const StoredQuery &q = db.query(name);
        try {
            // The parameter declarations must parse and name what the SQL uses.
            auto stmt = db.prepare(q.sql, name);
            const int nParams = sqlite3_bind_parameter_count(stmt.get());
            for (int i = 1; i <= nParams; ++i) {
                const char *pn = sqlite3_bind_parameter_name(stmt.get(), i);
                // The bind name keeps its prefix character, which is cut off before the lookup. An
                // unnamed "?" gets an empty name, which is reported unless a parameter with an
                // empty name is declared.
                const QString pname = pn ? QString::fromUtf8(pn).mid(1) : QString();
                if (!q.param(pname))
                    problems << name + u": undeclared parameter "_s + pname;
            }
            QHash<QString, QString> keys;
            bool hasRowid = false;
            for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) {
                const QString col = QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
                if (col == u"_rowid_"_s) {
                    hasRowid = true;
                    // Writes go by this rowid to the base table: it must be that table's.
                    const char *t = sqlite3_column_table_name(stmt.get(), i);
                    const char *s = sqlite3_column_database_name(stmt.get(), i);
                    const char *o = sqlite3_column_origin_name(stmt.get(), i);
                    const QString schema = db.schemaOf(q.baseTable);
                    // The check runs only for updatable queries. The column must come from the
                    // resolved schema and the named table, and must be that table's rowid or its
                    // sole INTEGER PRIMARY KEY.
                    if (!q.baseTable.isEmpty() &&
                        (!t || !s || !o || QString::fromUtf8(s) != schema ||
                         QString::fromUtf8(t).compare(q.baseTable, Qt::CaseInsensitive) != 0 ||
                         !db.isRowidColumn(schema, QString::fromUtf8(t), QString::fromUtf8(o))))
                        problems << name + u": _rowid_ is not the rowid of "_s + q.baseTable;
                }
                // fieldKey folds ASCII capitals and full-width digits and parentheses. Example:
                // "金額１" and "金額1" collide. Only the last column seen is kept under each key.
                const QString key = fieldKey(col);
                if (keys.contains(key))
                    problems << name + u": fields "_s + keys.value(key) + u" and "_s + col +
                                    u" collide"_s;
                keys.insert(key, col);
            }
            if (!q.baseTable.isEmpty()) {
                if (!hasRowid)
                    problems << name + u": updatable query without _rowid_"_s;
                if (db.schemaOf(q.baseTable).isEmpty())
                    problems << name + u": base table not found: "_s + q.baseTable;
            }
        } catch (const Error &e) {
            // Errors from prepare and from the schema lookups become one problem line for the
            // query, and the loop goes on to the next.
            problems << name + u": "_s + e.message();
        }
    }
    return problems;
}

} // namespace db
