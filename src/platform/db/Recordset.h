#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {

using Params = std::vector<std::pair<QString, QVariant>>;

// What a Recordset learns of its query's result when it opens it: the columns, where each comes
// from, and how a row of the base table is told apart. It is kept with the connection's cached
// statement of the query, so that later opens skip the look-ups, until a schema change makes
// SQLite prepare the statement again.
struct ResultShape
{
    struct Column
    {
        QString name;
        QString key; // fieldKey(name): what a field name is matched against
        // Read for updatable queries only; empty otherwise.
        QString originTable; // empty for computed or joined columns of other tables
        QString originSchema;
        QString originColumn;
        QString declType; // of the base column
        int affinity = 0; // the column affinity of declType
    };

    QString baseTable; // as the query names it; empty when the query is not updatable
    QString baseSchema;
    int rowidColumn = -1;
    std::vector<Column> columns;
    // Result columns whose values a write matches besides the rowid (found at the first write).
    mutable std::optional<std::vector<int>> identity;
};

// The rows of one stored query, opened as an updatable result. Opening fetches the query by name,
// converts each parameter by its declaration, runs the SELECT and reads every row at once, so no
// statement (and no read lock on the shared file) stays open while the caller works.
//
// Every step after opening reports the failure of its row as `false` (or std::nullopt): no current
// row, a value that does not convert, a field that cannot be written, a broken key or constraint.
// That is how the data procedures express "skip a failing step" and "fall back at the first
// failure". Everything else throws db::Error with its kind, at the open and at every step: a
// missing query, an unknown parameter, an unreachable file, and SQLite's failures of the file
// (busy after the timeout, locked, I/O, full, corrupt, not a database, read-only), which a step
// must never report as a skipped row.
//
// Writes go through at once to the query's base table by rowid (the SELECT returns the base
// table's rowid as _rowid_). Where a table may give a freed rowid to a new row (no
// AUTOINCREMENT), a write also matches the row as it was read: its unique key when the result
// shows it, else every base column the result shows; a row replaced meanwhile is "no longer
// there" rather than overwritten. Fields are found by name without regard to ASCII case, digit
// width or parenthesis width.
class Recordset
{
public:
    Recordset(Database &db, const QString &queryName, const Params &params = {});

    // Positioning. MoveFirst fails on an empty result; MoveNext fails at the end. A move cancels a
    // pending Edit or AddNew.
    bool MoveFirst();
    bool MoveNext();
    bool Eof() const; // true after the last row, and at once for an empty result
    int RecordCount() const;

    // The current row's value of a field: nullopt when there is no current row or no such field;
    // an invalid QVariant for a null field.
    std::optional<QVariant> value(QStringView field) const;
    bool hasField(QStringView field) const;

    // The same in two steps, for readers of many rows: the column of a field, found by name once
    // for all rows of this result (-1 when there is no such field), and the current row's value
    // in that column (nullptr for -1 or when there is no current row; an invalid QVariant for a
    // null field).
    int fieldIndex(QStringView field) const { return columnIndex(field); }

    // The same for a field the caller cannot do without: a field the result lacks throws
    // db::Error (MissingField) naming the field and the query.
    int requiredField(QStringView field) const;

    const QVariant *valueAt(int column) const;
    QStringList fieldNames() const;

    // The four reading kinds. Each assigns `target` only when the reading succeeds and returns
    // whether it did, so a failing step leaves the target as it was.
    bool getText(QStringView field, QString &target) const; // Null_Trim of the field
    bool getNumberOfText(QStringView field,
                         qint32 &target) const; // signed leading number, 0 when null
    bool getWholeOfText(QStringView field, qint32 &target) const;  // whole text must be a number
    bool getWholeOfValue(QStringView field, qint32 &target) const; // stored value, null fails
    bool getWholeOfText(QStringView field, qint16 &target) const;
    bool getWholeOfValue(QStringView field, qint16 &target) const;
    // Shorthands for the common cases: empty text / 0 when the reading fails.
    QString text(QStringView field) const;
    qint32 number(QStringView field) const;

    // Writing. A step's `false` must be acted on: db::steps throws it for a caller that has no
    // other answer. A field the result does not have is no failure of the row but of the program:
    // Set throws db::Error naming the field and the query.
    [[nodiscard]] bool Edit(); // fails without a current row
    [[nodiscard]] bool AddNew();
    // Only between Edit/AddNew and Update.
    [[nodiscard]] bool Set(QStringView field, const QVariant &v);
    [[nodiscard]] bool Update(); // writes the edited or added row; false without a current row
    [[nodiscard]] bool Delete(); // cancels a pending Edit or AddNew, then deletes the current row
    void CancelUpdate();
    void Close();

    // The rowid (= INTEGER PRIMARY KEY) that the last added row got.
    qint64 lastInsertRowid() const { return m_lastInsert; }

    // SQLite's extended code and text of the last failing step (0 / empty when none failed).
    int lastErrorCode() const { return m_lastCode; }

    const QString &lastError() const { return m_lastError; }

    bool lastErrorWasConstraint() const;

    const QString &queryName() const { return m_query; }

private:
    using Column = ResultShape::Column;

    struct Row
    {
        std::vector<QVariant> values;
        bool deleted = false;
    };
    enum class EditMode { None, Edit, Add };

    int columnIndex(QStringView field) const;
    const Row *currentRow() const;
    bool failStep(int code, const QString &text);
    // The failure of an SQLite step of a write: `false` for a broken key or type, else thrown.
    bool failSqlite(const QString &where);
    bool isBaseColumn(int i) const;
    const std::vector<int> &identity();
    std::vector<int> findIdentity() const;
    QString rowMatch(int firstParam);
    enum class WriteKind { Update, Insert, ReadBack, Delete };
    template <class Build>
    const QString &
    writeSql(WriteKind kind, const std::vector<std::pair<int, QVariant>> &cols, Build &&build);
    void bindRowMatch(sqlite3_stmt *stmt, int firstParam, const Row &row) const;

    Database *m_db;
    QString m_query;
    QString m_baseTable;
    std::shared_ptr<const ResultShape> m_shape;
    std::vector<Row> m_rows;
    int m_pos = 0; // index into m_rows; == size() means EOF
    EditMode m_mode = EditMode::None;
    std::vector<std::pair<int, QVariant>> m_pending;
    // The SQL texts of the writes built so far, by kind and the columns they write: a result
    // written row after row (a work table) builds each text once.
    std::map<std::vector<int>, QString> m_writeSql;
    qint64 m_lastInsert = 0;
    int m_lastCode = 0;
    QString m_lastError;
    bool m_closed = false;
};

// The rows of one stored query read forward, one at a time, for a reader of many rows that
// converts what it needs as it goes instead of keeping every value of every row. It opens as a
// Recordset opens (the parameters checked and converted by their declarations, the same failures
// thrown) and finds fields by name the same way; a value reads as a Recordset holds it. The
// statement stays lent, and on a shared file its read lock stays held, until next() has passed
// the last row or the reader is destroyed: read the rows in one go and let it go before writing
// through the same connection.
class RowReader
{
public:
    RowReader(Database &db, const QString &queryName, const Params &params = {});

    // Moves to the next row (the first on the first call); false after the last. A failure of
    // SQLite while stepping throws db::Error.
    bool next();

    // The column of a field, found by name once for all rows (-1 when there is no such field).
    int fieldIndex(QStringView field) const;
    // The same for a field the caller cannot do without: a field the result lacks throws
    // db::Error (MissingField) naming the field and the query.
    int requiredField(QStringView field) const;

    // The current row's value in a column: an invalid QVariant for a null field, a column out of
    // range or no current row.
    QVariant valueAt(int column) const;

    // The same value read straight from SQLite, without a QVariant: for builds that read many
    // rows. A null (or no current row, or a column out of range) reads as 0, 0.0 or an empty
    // text; isNullAt tells it apart. A number stored as text converts as SQLite converts it.
    bool isNullAt(int column) const;
    // Whether the value is stored as a number (an integer or a real), not as a text or a null.
    bool isNumberAt(int column) const;
    // How the value is stored, asked of SQLite once: for a reader of many rows that would
    // otherwise ask isNullAt and isNumberAt apart. Null also for no current row or a column out
    // of range.
    enum class Type { Null, Integer, Real, Text, Blob };
    Type typeAt(int column) const;
    qint64 integerAt(int column) const;
    double realAt(int column) const;
    QString textAt(int column) const;
    // A stored text's UTF-8 bytes as SQLite holds them, valid until the next step: for a reader
    // that compares a text with the last row's before converting it. Empty for a null.
    QByteArrayView utf8At(int column) const;

    const QString &queryName() const { return m_query; }

private:
    Database *m_db;
    QString m_query;
    CachedStatement m_stmt;
    std::shared_ptr<const ResultShape> m_shape;
    int m_rc = 0;        // SQLite's code of the last step
    bool m_begun = false; // whether next() has been called

    bool onRow(int column) const;
};

// RowReader::textAt of a column whose text mostly repeats from one row to the next (the date of
// rows read in date order, a stay's number over its nights): a stored text is converted from its
// bytes only when they differ from the last stored text's, whose QString is shared otherwise.
// Nulls and numbers read as textAt reads them.
class RepeatedText
{
public:
    explicit RepeatedText(int column)
        : m_column(column)
    {
    }

    QString operator()(const RowReader &rd);

    int column() const { return m_column; }

private:
    int m_column;
    bool m_kept = false;
    QByteArray m_bytes;
    QString m_text;
};

// Adds many rows with the same fields to the base table of an updatable stored query: the
// statement that adds them is prepared once, and an added row is not read back. A value is stored
// as Recordset::Set stores it, and a field is found as Recordset finds it. Every failure throws
// db::Error as db::steps does: a field the result lacks or cannot write, a value that does not
// convert, a broken key or constraint, a failure of the file. Meant for work tables, where a
// build empties the table and writes its rows inside one transaction.
class RowAppender
{
public:
    RowAppender(Database &db, const QString &queryName, const QStringList &fields);

    // Deletes every row the query shows (all or none).
    void deleteAll();

    // Adds one row: values[k] for fields[k].
    void add(const std::vector<QVariant> &values);

    // Adds, in one statement and in the source's order, every row the stored query `source`
    // returns for `params`: each field takes the source's field of that name (found as
    // Recordset finds it), stored as SQLite stores it by the column's type, without the
    // conversion add() makes. For copies between tables of one family, whose values the writers
    // converted already. Returns the rows added; fails as add() and a Recordset open fail.
    qint64 addAll(const QString &source, const Params &params);

    const QStringList &fields() const { return m_fields; }

private:
    // Throws the failure of a write `stmt` just stepped, and resets it.
    [[noreturn]] void fail(sqlite3_stmt *stmt);

    Database *m_db;
    QString m_query;
    QStringList m_fields;
    QString m_table; // the base table, schema-qualified and quoted
    std::shared_ptr<const ResultShape> m_shape;
    std::vector<int> m_columns; // the result column of each field
    std::vector<int> m_slots;   // the INSERT parameter of each field
    QString m_insertInto;       // "INSERT INTO table (columns)" of the written columns
    QStringList m_written;      // the field that gives each written column its value
    CachedStatement m_insert;
    std::vector<std::string> m_ascii; // the bytes of each field's ASCII text, bound in place
};

// Deletes, in one statement, every row the updatable stored query `queryName` returns for
// `params`: the base table's rows whose rowid the query shows as _rowid_, chosen by the query's
// own conditions in the DELETE itself. Returns the rows deleted. Fails as a Recordset open does.
qint64 deleteRows(Database &db, const QString &queryName, const Params &params);

// Reading kinds over a bare value, for fields read outside a Recordset.
QString readText(const QVariant &v);
std::optional<qint32> readNumberOfText(const QVariant &v);
std::optional<qint32> readWholeOfText(const QVariant &v);
std::optional<qint32> readWholeOfValue(const QVariant &v);

// The "edit or add" shape: edits the first row when the query returned one, adds a row otherwise.
// `setFields` sets the fields both cases write, `setNewFields` those only a new row gets. A row
// that exists but cannot be edited or saved is reported as Failed and never turned into a second
// row.
enum class EditOrAdd { Edited, Added, Failed };

template <class SetFields, class SetNewFields>
EditOrAdd editOrAdd(Recordset &rs, SetFields &&setFields, SetNewFields &&setNewFields)
{
    if (rs.MoveFirst()) {
        if (!rs.Edit())
            return EditOrAdd::Failed;
        setFields(rs);
        return rs.Update() ? EditOrAdd::Edited : EditOrAdd::Failed;
    }
    if (!rs.AddNew())
        return EditOrAdd::Failed;
    setFields(rs);
    setNewFields(rs);
    return rs.Update() ? EditOrAdd::Added : EditOrAdd::Failed;
}

} // namespace db
