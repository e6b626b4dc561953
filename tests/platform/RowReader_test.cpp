// The forward reader, the row appender and the steps built on them (emptying, moving rows).

#include "DbFixture.h"
#include "platform/db/Catalog.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;
using dbtest::dump;
using dbtest::openError;

namespace {

// Every row of a table as SQLite quotes its values (so that 2 and '2' differ), in rowid order.
QStringList quotedRows(db::Database &d, const QString &table)
{
    auto names = d.prepare(u"SELECT name FROM pragma_table_info('"_s + table + u"')"_s);
    QStringList cols;
    while (sqlite3_step(names.get()) == SQLITE_ROW)
        cols << u"quote(\""_s +
                    QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(names.get(), 0))) +
                    u"\")"_s;
    auto st = d.prepare(u"SELECT "_s + cols.join(u" || '|' || "_s) + u" FROM \""_s + table +
                        u"\" ORDER BY rowid"_s);
    QStringList out;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// What a write throws, as "code/message"; empty when it does not throw.
template <class Write> QString thrown(Write &&write)
{
    try {
        write();
    } catch (const db::Error &e) {
        return QString::number(e.code()) + u'/' + e.message();
    }
    return {};
}

} // namespace

TEST_F(DbFixture, EmptyingAWorkTableTakesWhatTheQueryShows)
{
    db::Database l(localPath);
    // A stored text may close with a comment inside the statement and more after its ';'.
    db::installCatalog(
        l,
        u"local.imp"_s,
        db::parseCatalog(QString::fromUtf16(queries) +
                             u"\n-- query: Q_作業\n-- file: local.imp\n"
                             u"-- updates: W_作業\n"
                             u"SELECT rowid AS _rowid_, * FROM \"W_作業\" -- all\n;\n"
                             u"\n-- ---- the next section\n"_s,
                         u"t"_s));
    l.reloadCatalog();
    l.exec(u"INSERT INTO \"W_作業\"(\"名称\") VALUES ('a'), ('b')"_s);
    db::RowAppender work(l, u"Q_作業"_s, {u"名称"_s});
    work.deleteAll();
    work.add({u"c"_s});
    auto st = l.prepare(u"SELECT group_concat(\"名称\") FROM \"W_作業\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)), "c");
}

TEST_F(DbFixture, EmptyingTakesTheWholeTableOnlyWhereTheQueryShowsIt)
{
    // Three rows; each query's emptying leaves exactly the rows it does not show. A query that
    // shows its whole table empties it with a DELETE of no condition, which SQLite clears at
    // once, instead of collecting the rowids the query shows.
    const struct
    {
        const char *name;
        const char16_t *select;
        const char *left;
        bool whole;
    } cases[] = {
        {"the whole table", u"SELECT rowid AS _rowid_, * FROM \"W_作業\"", "", true},
        {"the whole table in an order, lower case",
         u"select rowid as _rowid_, *, \"名称\" AS \"別名\" from W_作業 order by \"名称\" desc",
         "",
         true},
        {"the whole table after comment lines of its own",
         u"-- the work rows\n  -- in name order\nSELECT rowid AS _rowid_, * FROM \"W_作業\"\n"
         u"ORDER BY \"名称\"",
         "",
         true},
        {"a filter",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" WHERE \"名称\" <> 'b'",
         "b",
         false},
        {"a filter after comment lines",
         u"-- all but b\nSELECT rowid AS _rowid_, * FROM \"W_作業\" WHERE \"名称\" <> 'b'",
         "b",
         false},
        {"a limit after the order",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" ORDER BY \"名称\" LIMIT 2",
         "c",
         false},
        {"an offset", u"SELECT rowid AS _rowid_, * FROM \"W_作業\" LIMIT -1 OFFSET 1", "a", false},
        {"a filter on its own line after a comment",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" -- not b\nWHERE \"名称\" <> 'b'",
         "b",
         false},
        {"a filter with a sub-query",
         u"SELECT rowid AS _rowid_, * FROM \"W_作業\" WHERE \"key\" IN (SELECT min(\"key\") "
         u"FROM \"W_作業\")",
         "b,c",
         false},
        {"a limit in lower case",
         u"select rowid as _rowid_, * from \"W_作業\" order by \"名称\" limit 1",
         "b,c",
         false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database l(localPath);
        db::installCatalog(l,
                           u"local.imp"_s,
                           db::parseCatalog(QString::fromUtf16(queries) +
                                                u"\n-- query: Q_作業\n-- file: local.imp\n"
                                                u"-- updates: W_作業\n"_s +
                                                QString::fromUtf16(c.select) + u";\n"_s,
                                            u"t"_s));
        l.reloadCatalog();
        l.exec(
            u"DELETE FROM \"W_作業\"; INSERT INTO \"W_作業\"(\"名称\") VALUES ('a'), ('b'), ('c')"_s);
        db::RowAppender work(l, u"Q_作業"_s, {});
        QStringList deletes; // the DELETE statements the emptying ran
        sqlite3_trace_v2(
            l.handle(),
            SQLITE_TRACE_STMT,
            [](unsigned, void *to, void *, void *sql) {
                const QString text = QString::fromUtf8(static_cast<const char *>(sql));
                if (text.startsWith(u"DELETE"_s))
                    static_cast<QStringList *>(to)->append(text);
                return 0;
            },
            &deletes);
        work.deleteAll();
        sqlite3_trace_v2(l.handle(), 0, nullptr, nullptr);
        ASSERT_EQ(deletes.size(), 1);
        EXPECT_EQ(!deletes.front().contains(u"WHERE"_s), c.whole) << deletes.front().toStdString();
        auto st = l.prepare(u"SELECT group_concat(\"名称\") FROM (SELECT \"名称\" FROM \"W_作業\" "
                            u"ORDER BY 1)"_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        const auto *left = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
        EXPECT_STREQ(left ? left : "", c.left);
    }
}

TEST_F(DbFixture, ReadingForwardGivesWhatTheRecordsetHolds)
{
    db::Database l(localPath);

    const struct
    {
        QString query;
        db::Params params;
    } queries[] = {
        {u"Q_GET"_s, {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}}},
        {u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"999999"_s}}}, // empty
        {u"Q_ALL"_s, {}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*%*"_s}}},
    };

    for (int round = 0; round < 2; ++round) // the second round on kept statements and shapes
        for (const auto &q : queries) {
            SCOPED_TRACE(q.query.toStdString());
            db::Recordset rs(l, q.query, q.params);
            db::RowReader rd(l, q.query, q.params);
            const QStringList names = rs.fieldNames();
            std::vector<int> cols;
            for (const QString &n : names) {
                cols.push_back(rd.fieldIndex(n));
                EXPECT_EQ(cols.back(), rs.fieldIndex(n)) << n.toStdString();
            }
            EXPECT_EQ(rd.valueAt(cols.front()), QVariant()); // before the first row
            EXPECT_TRUE(rd.isNullAt(cols.front()));
            EXPECT_EQ(rd.integerAt(cols.front()), 0);
            EXPECT_EQ(rd.textAt(cols.front()), QString());
            int rows = 0;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++rows) {
                ASSERT_TRUE(rd.next());
                for (size_t k = 0; k < cols.size(); ++k) {
                    const QVariant a = rd.valueAt(cols[k]), b = *rs.valueAt(cols[k]);
                    EXPECT_EQ(a.typeId(), b.typeId()) << names[qsizetype(k)].toStdString();
                    EXPECT_EQ(a, b) << names[qsizetype(k)].toStdString();
                    // The typed reads give the same value without a QVariant.
                    EXPECT_EQ(rd.isNullAt(cols[k]), b.isNull());
                    if (b.typeId() == QMetaType::LongLong) {
                        EXPECT_EQ(rd.integerAt(cols[k]), b.toLongLong());
                    }
                    if (b.typeId() == QMetaType::Double) {
                        EXPECT_EQ(rd.realAt(cols[k]), b.toDouble());
                    }
                    if (b.typeId() == QMetaType::QString) {
                        EXPECT_EQ(rd.textAt(cols[k]), b.toString());
                    }
                }
            }
            EXPECT_FALSE(rd.next());
            EXPECT_FALSE(rd.next()); // stays at the end
            EXPECT_EQ(rows, rs.RecordCount());
        }

    // Fields found as the Recordset finds them; the same failures at the open.
    db::RowReader rd(l, u"Q_ALL"_s);
    EXPECT_EQ(rd.fieldIndex(u"人数1"), rd.fieldIndex(u"人数１"));
    EXPECT_GE(rd.fieldIndex(u"施設code"), 0);
    EXPECT_EQ(rd.fieldIndex(u"SISETUcode"), -1);
    for (const auto &[query, params] : std::vector<std::pair<QString, db::Params>>{
             {u"Q_GET"_s, {{u"Sisetu"_s, 0}}},                          // one not set
             {u"Q_GET"_s, {{u"Sisetu"_s, u"x"_s}, {u"Uke"_s, u"1"_s}}}, // not a number
             {u"Q_ALL"_s, {{u"Sisetu"_s, 0}}},                          // not declared
             {u"Q_NONE"_s, {}}}) {                                      // no such query
        SCOPED_TRACE(query.toStdString());
        QString reader;
        try {
            db::RowReader r(l, query, params);
        } catch (const db::Error &e) {
            reader = QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
                     e.message() + u'/' + e.where();
        }
        EXPECT_FALSE(reader.isEmpty());
        EXPECT_EQ(reader, openError(l, query, params));
    }
}

TEST_F(DbFixture, AddingManyRowsStoresWhatRecordsetWritesStore)
{
    // Each case adds its rows once through Recordset steps and once through a RowAppender, from
    // the fixture's rows: the tables must end the same, value types included, or both fail with
    // the same error.
    using Row = std::vector<std::pair<QString, QVariant>>;

    const struct
    {
        const char *name;
        QString query;
        std::vector<Row> rows;
        bool fails;
    } cases[] = {
        {"ConvertedByColumnType",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0},
           {u"受付番号"_s, 3},       // a number into a text column
           {u"行"_s, u" 2 "_s},      // numeric text into an integer column
           {u"人数1"_s, true},       // a flag, found by its half-width name
           {u"氏名"_s, u" 山田 "_s}, // text kept as it is
           {u"料金"_s, u"1.5"_s}},   // an alias of 金額
          {{u"施設CODE"_s, 0},
           {u"受付番号"_s, u"000003"_s},
           {u"行"_s, 3},
           {u"人数１"_s, QVariant()},
           {u"氏名"_s, QVariant()},
           {u"料金"_s, u""_s}}, // empty text into a number column: null
          {{u"施設CODE"_s, 0},
           {u"受付番号"_s, u"000004"_s},
           {u"行"_s, qint64(4)},
           {u"人数1"_s, false},
           {u"氏名"_s, u"川"_s},
           {u"料金"_s, 2.25}}}, // a fraction into a number column
         false},
        {"TextsAndWholeNumbersOfEveryShape",
         u"Q_ALL"_s,
         // Digit texts into number columns, whole numbers into a text column, texts of ASCII
         // and of other characters: each row in its own reception, so the unique key holds.
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"000010"_s}, {u"行"_s, u"007"_s},
           {u"氏名"_s, u"Yamada"_s}, {u"料金"_s, u"-0"_s}},
          {{u"施設CODE"_s, 0}, {u"受付番号"_s, qint64(-11)}, {u"行"_s, u"-12"_s},
           {u"氏名"_s, u""_s}, {u"料金"_s, u"123456789012345"_s}},
          {{u"施設CODE"_s, 0}, {u"受付番号"_s, 12}, {u"行"_s, u"+5"_s},
           {u"氏名"_s, u"山田 a"_s}, {u"料金"_s, u"1234567890123456"_s}},
          {{u"施設CODE"_s, 0}, {u"受付番号"_s, qint64(1234567890123)}, {u"行"_s, u"12 "_s},
           {u"氏名"_s, u"\u00e9"_s}, {u"料金"_s, u"0"_s}}},
         false},
        {"FieldNamedTwiceTakesTheLast",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"a"_s}, {u"行"_s, 1}, {u"受付番号"_s, u"b"_s}}},
         false},
        {"DefaultsOnly", u"Q_LOCAL"_s, {{}, {}}, false},
        {"NoRows", u"Q_ALL"_s, {}, false},
        {"TextThatIsNoNumber",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"x"_s}, {u"行"_s, u"abc"_s}}},
         true},
        {"ComputedField", u"Q_ALL"_s, {{{u"倍額"_s, 1}}}, true},
        {"NoSuchField", u"Q_ALL"_s, {{{u"備考"_s, 1}}}, true},
        {"UniqueKeyTwice",
         u"Q_ALL"_s,
         {{{u"施設CODE"_s, 0}, {u"受付番号"_s, u"z"_s}, {u"行"_s, 1}},
          {{u"施設CODE"_s, 0}, {u"受付番号"_s, u"z"_s}, {u"行"_s, 1}}},
         true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.query == u"Q_LOCAL"_s ? u"W_作業"_s : u"T_予約"_s;
        QStringList ends[2];
        QString errors[2];
        for (int way = 0; way < 2; ++way) {
            restoreRows();
            db::Database l(localPath);
            l.exec(u"DELETE FROM \"W_作業\"; DELETE FROM sqlite_sequence"_s);
            errors[way] = thrown([&] {
                db::Transaction t(l);
                if (way == 0) {
                    db::Recordset rs(l, c.query);
                    db::steps::deleteAll(rs);
                    for (const Row &row : c.rows) {
                        db::steps::addNew(rs);
                        for (const auto &[f, v] : row)
                            db::steps::set(rs, f, v);
                        db::steps::update(rs);
                    }
                } else {
                    QStringList fields;
                    for (const auto &f : c.rows.empty() ? Row{} : c.rows.front())
                        fields << f.first;
                    db::RowAppender a(l, c.query, fields);
                    a.deleteAll();
                    for (const Row &row : c.rows) {
                        std::vector<QVariant> values;
                        for (const auto &f : row)
                            values.push_back(f.second);
                        a.add(values);
                    }
                }
                t.commit();
            });
            ends[way] = quotedRows(l, table);
        }
        EXPECT_EQ(ends[1], ends[0]);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(!errors[1].isEmpty(), c.fails) << errors[1].toStdString();
    }

    // Deleting takes exactly the rows the query shows, not the others of the table; a query that
    // is not updatable takes no rows.
    {
        restoreRows();
        db::Database l(localPath);
        db::installCatalog(l,
                           u"local.imp"_s,
                           db::parseCatalog(QString::fromUtf16(queries) + uR"(
-- query: Q_一件目
-- file: local.imp
-- updates: T_予約
SELECT rowid AS _rowid_, * FROM "T_予約" WHERE "受付番号" = '000001' -- the first reception
)"_s,
                                            u"t"_s));
        EXPECT_EQ(thrown([&] { db::RowAppender(l, u"Q_LIKE"_s, {}); }).section(u'/', 1),
                  u"the query is not updatable"_s);
        db::RowAppender first(l, u"Q_一件目"_s, {});
        first.deleteAll();
        EXPECT_EQ(rows(), QStringList{u"000002/1/100%_OK/2000"_s});
    }
}

TEST_F(DbFixture, MovingRowsByAQueryCopiesAndDeletesExactlyTheRowsItShows)
{
    {
        db::Database d(dataPath);
        d.exec(uR"(CREATE TABLE "T_予約_save"("施設CODE" INTEGER, "受付番号" TEXT, "行" INTEGER,
                     "人数１" INTEGER, "氏名" TEXT, "金額" INTEGER);
                   INSERT INTO "T_予約" VALUES (1, '000001', 1, 9, '他', 9, 0, 0);)"_s);
    }
    db::Database l(localPath);
    l.link(u"T_予約_save"_s, dataPath);
    db::installCatalog(l,
                       u"local.imp"_s,
                       db::parseCatalog(QString::fromUtf16(queries) + uR"(
-- query: Q_SAVE
-- file: local.imp
-- updates: T_予約_save
SELECT rowid AS _rowid_, * FROM "T_予約_save" WHERE 0;
)"_s,
                                        u"t"_s));
    l.reloadCatalog();
    const QStringList fields{
        u"施設CODE"_s, u"受付番号"_s, u"行"_s, u"人数1"_s, u"氏名"_s, u"金額"_s};
    // Facility 0's reception 000001, its parameters converted by their declarations; the same
    // number of facility 1 and reception 000002 are not shown and stay.
    const db::Params shown{{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}};
    const QStringList before = quotedRows(l, u"T_予約"_s);
    {
        db::Transaction t(l);
        db::RowAppender save(l, u"Q_SAVE"_s, fields);
        EXPECT_EQ(save.addAll(u"Q_GET"_s, shown), 2);
        EXPECT_EQ(db::deleteRows(l, u"Q_GET"_s, shown), 2);
        t.commit();
    }
    // Every value as it was (nulls and types too), in the query's order.
    EXPECT_EQ(quotedRows(l, u"T_予約_save"_s),
              (QStringList{u"0|'000001'|1|2|'山田'|1000"_s, u"0|'000001'|2|NULL|NULL|NULL"_s}));
    EXPECT_EQ(quotedRows(l, u"T_予約"_s), (QStringList{before[2], before[3]}));

    // Failures throw before anything is written: a parameter left out, a field the source does
    // not have, a query that shows no rows of a table.
    db::RowAppender save(l, u"Q_SAVE"_s, fields);
    EXPECT_EQ(thrown([&] {
                  save.addAll(u"Q_GET"_s, {{u"Sisetu"_s, 0}});
              }).section(u'/', 1),
              u"parameter not set: Uke"_s);
    EXPECT_EQ(thrown([&] {
                  save.addAll(u"Q_LIKE"_s, {{u"p"_s, u"%"_s}});
              }).section(u'/', 1),
              u"no such field: 施設CODE"_s);
    EXPECT_EQ(thrown([&] {
                  db::deleteRows(l, u"Q_LIKE"_s, {{u"p"_s, u"%"_s}});
              }).section(u'/', 1),
              u"the query is not updatable"_s);
    EXPECT_EQ(quotedRows(l, u"T_予約_save"_s).size(), 2);
    EXPECT_EQ(quotedRows(l, u"T_予約"_s).size(), 2);
}

TEST_F(DbFixture, RowReaderGivesTheValuesOfARecordsetAndReleasesTheFileAtTheEnd)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString query;
        db::Params params;
    } cases[] = {
        {"every row, a renamed and a computed column, nulls", u"Q_ALL"_s, {}},
        {"parameters bound by their declarations",
         u"Q_GET"_s,
         {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, u"000001"_s}}},
        {"no row", u"Q_GET"_s, {{u"Sisetu"_s, 9}, {u"Uke"_s, u"000001"_s}}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset rs(l, c.query, c.params);
        QStringList expected = dump(rs);
        const QStringList names = rs.fieldNames();
        db::RowReader reader(l, c.query, c.params);
        QStringList got{names.join(u'|')};
        while (reader.next()) {
            QStringList f;
            for (const QString &n : names) {
                const QVariant v = reader.valueAt(reader.fieldIndex(n));
                f << n + u'=' + (v.isNull() ? u"∅"_s : v.toString());
            }
            got << f.join(u'|');
        }
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(reader.next()); // stays at the end
        EXPECT_FALSE(reader.valueAt(0).isValid());
    }

    // Fields are found as a Recordset finds them: digit and parenthesis width, ASCII case.
    db::RowReader reader(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    EXPECT_FALSE(reader.valueAt(0).isValid()); // no row before the first next()
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.valueAt(reader.fieldIndex(u"人数1")).toInt(), 2);
    EXPECT_EQ(reader.valueAt(reader.fieldIndex(u"サービス料(内)")).toInt(), 50);
    EXPECT_EQ(reader.fieldIndex(u"ない"), -1);
    EXPECT_FALSE(reader.valueAt(-1).isValid());

    // While rows remain the reader holds the shared file's read lock; past the last row another
    // terminal writes at once.
    db::Database other(dataPath);
    sqlite3_busy_timeout(other.handle(), 0);
    auto tryWrite = [&] {
        return sqlite3_exec(
            other.handle(), "UPDATE \"T_予約\" SET \"金額\" = \"金額\"", nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(tryWrite(), SQLITE_BUSY);
    ASSERT_TRUE(reader.next());
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(tryWrite(), SQLITE_OK);
    // Its statement went back to the cache, prepared, for the next reader of the query.
    EXPECT_TRUE(l.cached(l.query(u"Q_GET"_s).sql).reused());

    // The open checks parameters as a Recordset's does.
    auto readerError = [&](const db::Params &params) -> QString {
        try {
            db::RowReader r(l, u"Q_GET"_s, params);
        } catch (const db::Error &e) {
            return QString::number(int(e.kind())) + u'/' + QString::number(e.code()) + u'/' +
                   e.message() + u'/' + e.where();
        }
        return {};
    };
    const db::Params wrong[] = {
        {{u"Sisetu"_s, 0}},
        {{u"Sisetu"_s, u"x"_s}, {u"Uke"_s, u"1"_s}},
        {{u"Sisetu"_s, 0}, {u"Uke"_s, u"1"_s}, {u"Extra"_s, 1}},
    };
    for (const auto &params : wrong) {
        EXPECT_FALSE(readerError(params).isEmpty());
        EXPECT_EQ(readerError(params), openError(l, u"Q_GET"_s, params));
    }
}

// typeAt asks SQLite once what isNullAt and isNumberAt ask apart, and tells a whole number from
// a real as the value read gives it; no row and a column out of range are null.
TEST_F(DbFixture, TypeAtTellsHowEachValueIsStored)
{
    db::Database l(localPath);
    l.exec(u"CREATE TEMP TABLE kinds (v)"_s);
    l.exec(u"INSERT INTO kinds VALUES (NULL), (7), (2.5), ('七'), (x'07')"_s);
    using Type = db::RowReader::Type;
    db::RowReader all(l, u"Q_ALL"_s);
    EXPECT_EQ(all.typeAt(0), Type::Null); // before the first row
    int cells = 0;
    while (all.next())
        for (int c = 0; c < 8; ++c, ++cells) {
            const Type t = all.typeAt(c);
            EXPECT_EQ(t == Type::Null, all.isNullAt(c)) << c;
            EXPECT_EQ(t == Type::Integer || t == Type::Real, all.isNumberAt(c)) << c;
        }
    EXPECT_GT(cells, 0);
    EXPECT_EQ(all.typeAt(0), Type::Null); // past the last row

    const Type expected[] = {Type::Null, Type::Integer, Type::Real, Type::Text, Type::Blob};
    // The same values through a stored query of their own.
    l.exec(u"INSERT INTO \"_StoredQuery\" (\"name\", \"params\", \"sql\") VALUES "
           "('Q_KINDS', '', 'SELECT v FROM kinds ORDER BY rowid')"_s);
    l.reloadCatalog();
    db::RowReader kinds(l, u"Q_KINDS"_s);
    for (const Type want : expected) {
        ASSERT_TRUE(kinds.next());
        EXPECT_EQ(kinds.typeAt(0), want);
        EXPECT_EQ(kinds.typeAt(1), Type::Null); // no such column
    }
    EXPECT_FALSE(kinds.next());
}

TEST_F(DbFixture, RepeatedTextReadsAsTextAtAndSharesARepeatedText)
{
    // Every column of every row reads as textAt reads it (a repeated and a changed text, a null
    // between texts, whole numbers); the second row's reception number, the same bytes as the
    // first's, is the first's text, not a copy.
    db::Database l(localPath);
    db::RowReader reader(l, u"Q_ALL"_s);
    const int columns = 8;
    std::vector<db::RepeatedText> repeated;
    for (int c = 0; c < columns; ++c)
        repeated.emplace_back(c);
    const int uke = reader.fieldIndex(u"受付番号");
    QStringList receptions;
    int rows = 0;
    while (reader.next()) {
        for (int c = 0; c < columns; ++c)
            EXPECT_EQ(repeated[size_t(c)](reader), reader.textAt(c))
                << "row " << rows << " column " << c;
        receptions << repeated[size_t(uke)](reader);
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(receptions, QStringList({u"000001"_s, u"000001"_s, u"000002"_s}));
    EXPECT_TRUE(receptions[1].isSharedWith(receptions[0]));
    EXPECT_FALSE(receptions[2].isSharedWith(receptions[1]));
}
