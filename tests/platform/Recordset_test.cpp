// The Recordset: reading and writing the rows of a stored query.

#include "DbFixture.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;
using dbtest::FaultyDisk;

TEST_F(DbFixture, ReadingShapesAndFailureStyles)
{
    db::Database l(localPath);

    // Single-row read on an empty result: cleared text stays empty, numbers keep their value.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"999999"_s}});
        QString name = u"old"_s;
        name.clear();
        qint32 people = 7;
        EXPECT_TRUE(rs.Eof());
        EXPECT_FALSE(rs.MoveFirst());
        EXPECT_FALSE(rs.getText(u"氏名", name));
        EXPECT_FALSE(rs.getWholeOfValue(u"人数１", people));
        EXPECT_EQ(name, QString());
        EXPECT_EQ(people, 7);
        EXPECT_FALSE(rs.Edit());
    }
    // Only the first row counts; a code passed as text converts through the declaration, and
    // a field name found without regard to digit width.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, u"000"_s}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs.text(u"氏名"), u"山田"_s);
        EXPECT_EQ(rs.number(u"人数1"), 2);           // half-width digit finds 人数１
        EXPECT_EQ(rs.number(u"サービス料(内)"), 50); // half-width parentheses too
        EXPECT_EQ(rs.number(u"SISETUcode"), 0);      // no such field: reads as nothing
        EXPECT_FALSE(rs.hasField(u"SISETUcode"));
        EXPECT_TRUE(rs.hasField(u"施設code")); // ASCII case is folded
    }
    // A null field per reading kind: text "", number of text 0, the whole-number kinds fail and
    // leave their target while the next field is still read.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        ASSERT_TRUE(rs.MoveNext());
        QString t = u"x"_s;
        qint32 a = 5, b = 6, c = 7, d = 8;
        EXPECT_TRUE(rs.getText(u"氏名", t));
        EXPECT_TRUE(rs.getNumberOfText(u"金額", a));
        EXPECT_FALSE(rs.getWholeOfText(u"金額", b));
        EXPECT_FALSE(rs.getWholeOfValue(u"金額", c));
        EXPECT_TRUE(rs.getWholeOfValue(u"行", d));
        EXPECT_EQ(t, QString());
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 6);
        EXPECT_EQ(c, 7);
        EXPECT_EQ(d, 2);
        EXPECT_TRUE(rs.MoveNext());
        EXPECT_TRUE(rs.Eof());
        EXPECT_FALSE(rs.MoveNext());
    }
}

TEST_F(DbFixture, ReadingKindsOfValues)
{
    const struct
    {
        const char *name;
        QVariant v;
        std::optional<qint32> numberOfText, wholeOfText, wholeOfValue;
    } cases[] = {
        {"Null", QVariant(), 0, std::nullopt, std::nullopt},
        {"Integer", QVariant(qint64(42)), 42, 42, 42},
        {"HalfToEven", QVariant(2.5), 2, 2, 2},
        {"HalfToEvenUp", QVariant(3.5), 4, 4, 4},
        {"SignedText", QVariant(u"-5"_s), -5, -5, -5},
        {"LeadingNumber", QVariant(u"12abc"_s), 12, std::nullopt, std::nullopt},
        {"Padded", QVariant(u" 123 "_s), 123, 123, 123},
        {"Empty", QVariant(u""_s), 0, std::nullopt, std::nullopt},
        {"Overflow", QVariant(qint64(1) << 40), std::nullopt, std::nullopt, std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::readNumberOfText(c.v), c.numberOfText);
        EXPECT_EQ(db::readWholeOfText(c.v), c.wholeOfText);
        EXPECT_EQ(db::readWholeOfValue(c.v), c.wholeOfValue);
    }
}

TEST_F(DbFixture, WritingShapes)
{
    db::Database l(localPath);

    // Edit or add on an empty result adds one row with the shared and the new-row fields.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000003"_s}});
        const auto r = db::editOrAdd(
            rs,
            [](db::Recordset &r) { EXPECT_TRUE(r.Set(u"氏名", u"佐藤"_s)); },
            [](db::Recordset &r) {
                EXPECT_TRUE(r.Set(u"施設CODE", 0));
                EXPECT_TRUE(r.Set(u"受付番号", u"000003"_s));
                EXPECT_TRUE(r.Set(u"行", 1));
                EXPECT_TRUE(
                    r.Set(u"人数1", u""_s)); // empty text into a number column is stored as null
            });
        EXPECT_EQ(r, db::EditOrAdd::Added);
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000003' AND "
                    u"\"氏名\" = '佐藤' AND \"人数１\" IS NULL"_s),
              1);

    // Edit or add on an existing row whose save fails: reported, never a second row.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000003"_s}});
        const auto r = db::editOrAdd(
            rs,
            [](db::Recordset &r) {
                EXPECT_TRUE(r.Set(u"行", 2));
                EXPECT_TRUE(r.Set(u"受付番号", u"000001"_s));
            },
            [](db::Recordset &) {});
        EXPECT_EQ(r, db::EditOrAdd::Failed);
        EXPECT_TRUE(rs.lastErrorWasConstraint());
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"氏名\" = '佐藤'"_s), 1);

    // Keyed delete: of the two rows returned, only the first goes.
    {
        db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_TRUE(rs.Delete());
        EXPECT_FALSE(rs.value(u"氏名").has_value()); // the deleted row reads as nothing
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 1);
    EXPECT_EQ(count(u"SELECT \"行\" FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 2);

    // Aliased base columns write their base column; computed ones refuse only that set.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        ASSERT_TRUE(rs.Edit());
        EXPECT_TRUE(rs.Set(u"料金", 1500));
        EXPECT_FALSE(rs.Set(u"倍額", 1));
        // A field the result lacks is the program's error, named with the query: the edit
        // under way is not written as if saved.
        try {
            (void)rs.Set(u"存在しない", 1);
            ADD_FAILURE() << "an unknown field was set";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(u"存在しない"_s)) << e.what();
            EXPECT_EQ(e.where(), u"Q_ALL"_s);
        }
        EXPECT_TRUE(rs.Update());
        EXPECT_EQ(rs.number(u"料金"), 1500);
        EXPECT_FALSE(rs.Update()); // no edit under way
    }
    EXPECT_EQ(count(u"SELECT \"金額\" FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 1500);

    // An edit of a row another terminal deleted meanwhile fails instead of passing silently.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        {
            db::Database other(dataPath);
            other.exec(u"DELETE FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s);
        }
        ASSERT_TRUE(rs.Edit());
        EXPECT_TRUE(rs.Set(u"氏名", u"x"_s));
        EXPECT_FALSE(rs.Update());
    }

    // Delete all, walking the rows.
    {
        db::Recordset rs(l, u"Q_ALL"_s);
        while (!rs.Eof()) {
            EXPECT_TRUE(rs.Delete());
            rs.MoveNext();
        }
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 0);

    // An added row takes its autonumber key, readable from the insert itself.
    {
        db::Recordset rs(l, u"Q_LOCAL"_s);
        ASSERT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"名称", u"a"_s));
        ASSERT_TRUE(rs.Update());
        EXPECT_EQ(rs.lastInsertRowid(), 1);
        EXPECT_TRUE(rs.Eof()); // the position stays where it was
    }
}

TEST_F(DbFixture, WildcardPatterns)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString pattern;
        QStringList found;
    } cases[] = {
        {"Everything", u"*"_s, {QString(), u"100%_OK"_s, u"山田"_s}}, // nulls too
        {"Prefix", u"山*"_s, {u"山田"_s}},
        {"OneCharacter", u"?田"_s, {u"山田"_s}},
        {"PercentIsLiteral", u"*%*"_s, {u"100%_OK"_s}},
        {"UnderscoreIsLiteral", u"100_*"_s, {}},
        {"TypedStarIsLiteral", db::likeLiteral(u"100*") + u'*', {}},
        {"CaseFolded", u"*ok"_s, {u"100%_OK"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset rs(l, u"Q_LIKE"_s, {{u"p"_s, c.pattern}});
        QStringList found;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            found << rs.text(u"氏名");
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(DbFixture, WritingCases)
{
    // Every case starts from the three rows of the fixture, on a connection of its own that
    // waits 50 ms for a lock instead of the program's ten seconds.
    enum class Env { Free, OtherTerminalWrites, DiskError, DiskFull };
    enum class Outcome { Written, StepFails, Throws };
    const QStringList before = rows();
    const QStringList unchanged = before;
    using Step = std::function<bool(db::Recordset &)>;
    auto editFirst = [](db::Recordset &rs) {
        return rs.MoveFirst() && rs.Edit() && rs.Set(u"氏名", u"佐藤"_s);
    };
    auto addRow = [](db::Recordset &rs) {
        return rs.AddNew() && rs.Set(u"施設CODE", 0) && rs.Set(u"受付番号", u"000003"_s) &&
               rs.Set(u"行", 1);
    };

    const struct
    {
        const char *name;
        Env env;
        Step step; // the result of its last step is the outcome
        Outcome outcome;
        db::ErrorKind kind;
        QStringList after;
    } cases[] = {
        {"EditUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Written,
         {},
         {u"000001/1/佐藤/1000"_s, before[1], before[2]}},
        // A move ends the edit: the value is never written into the next row.
        {"EditMoveNextUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.MoveNext() && rs.Update(); },
         Outcome::StepFails,
         {},
         unchanged},
        {"EditMoveToTheEndUpdate",
         Env::Free,
         [&](db::Recordset &rs) {
             if (!editFirst(rs))
                 return true;
             while (!rs.Eof())
                 rs.MoveNext();
             return rs.Update(); // no current row: fails, no crash
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"EditMoveFirstUpdate",
         Env::Free,
         [](db::Recordset &rs) {
             return rs.MoveFirst() && rs.MoveNext() && rs.Edit() && rs.Set(u"氏名", u"x"_s) &&
                    rs.MoveFirst() && rs.Update();
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"AddNewMoveFirstUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return addRow(rs) && rs.MoveFirst() && rs.Update(); },
         Outcome::StepFails,
         {},
         unchanged},
        // Delete ends the edit too: the row goes, its pending value is not written anywhere.
        {"EditDeleteUpdate",
         Env::Free,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Delete() && rs.Update(); },
         Outcome::StepFails,
         {},
         {before[1], before[2]}},
        // Logical failures of the row stay step failures.
        {"KeyBroken",
         Env::Free,
         [](db::Recordset &rs) {
             return rs.MoveFirst() && rs.MoveNext() && rs.Edit() && rs.Set(u"行", 1) && rs.Update();
         },
         Outcome::StepFails,
         {},
         unchanged},
        {"ComputedField",
         Env::Free,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Edit() && rs.Set(u"倍額", 1); },
         Outcome::StepFails,
         {},
         unchanged},
        {"NotANumber",
         Env::Free,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Edit() && rs.Set(u"料金", u"abc"_s); },
         Outcome::StepFails,
         {},
         unchanged},
        // Failures of the file are thrown, never a skipped step.
        {"BusyUpdate",
         Env::OtherTerminalWrites,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"BusyDelete",
         Env::OtherTerminalWrites,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Delete(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"BusyAddNew",
         Env::OtherTerminalWrites,
         [&](db::Recordset &rs) { return addRow(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Busy,
         unchanged},
        {"DiskErrorUpdate",
         Env::DiskError,
         [&](db::Recordset &rs) { return editFirst(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Io,
         unchanged},
        {"DiskErrorDelete",
         Env::DiskError,
         [](db::Recordset &rs) { return rs.MoveFirst() && rs.Delete(); },
         Outcome::Throws,
         db::ErrorKind::Io,
         unchanged},
        {"DiskFullAddNew",
         Env::DiskFull,
         [&](db::Recordset &rs) { return addRow(rs) && rs.Update(); },
         Outcome::Throws,
         db::ErrorKind::Full,
         unchanged},
    };

    FaultyDisk disk("data.imp");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        restoreRows();
        db::Database l(localPath);
        sqlite3_busy_timeout(l.handle(), 50);
        db::Recordset rs(l, u"Q_ALL"_s);
        std::unique_ptr<db::Database> other;
        if (c.env == Env::OtherTerminalWrites) {
            other = std::make_unique<db::Database>(dataPath);
            other->exec(u"BEGIN IMMEDIATE"_s);
        }
        FaultyDisk::arm(c.env == Env::DiskError  ? SQLITE_IOERR_WRITE
                        : c.env == Env::DiskFull ? SQLITE_FULL
                                                 : 0);
        std::optional<bool> result;
        std::optional<db::ErrorKind> thrown;
        try {
            result = c.step(rs);
        } catch (const db::Error &e) {
            thrown = e.kind();
        }
        FaultyDisk::arm(0);
        other.reset();
        switch (c.outcome) {
        case Outcome::Written:
            EXPECT_EQ(result, std::optional<bool>(true));
            break;
        case Outcome::StepFails:
            EXPECT_EQ(result, std::optional<bool>(false));
            break;
        case Outcome::Throws:
            EXPECT_FALSE(result.has_value());
            EXPECT_EQ(thrown, std::optional<db::ErrorKind>(c.kind));
            break;
        }
        EXPECT_EQ(rows(), c.after);
    }
}

TEST_F(DbFixture, AWriteByRowidNeverLandsOnAnotherTerminalsNewRow)
{
    // Without AUTOINCREMENT, deleting the last row frees its rowid for the next new row. Terminal
    // A still shows the deleted row; terminal B adds a row that takes the same rowid. A's edit or
    // delete of "its" row must not touch B's.
    const struct
    {
        const char *name;
        QString query;
        QString field;                                // the field A writes
        std::function<void(db::Recordset &)> fillNew; // B's new row
        QString check;                                // counts B's row as B wrote it
    } cases[] = {
        {"KeyedTable",
         u"Q_ALL"_s,
         u"氏名"_s,
         [](db::Recordset &rs) {
             EXPECT_TRUE(rs.Set(u"施設CODE", 0));
             EXPECT_TRUE(rs.Set(u"受付番号", u"000009"_s));
             EXPECT_TRUE(rs.Set(u"行", 1));
             EXPECT_TRUE(rs.Set(u"氏名", u"別端末"_s));
         },
         uR"(SELECT count(*) FROM "T_予約" WHERE "受付番号" = '000009' AND "氏名" = '別端末')"_s},
        {"RowidKeyedTable",
         u"Q_履歴"_s,
         u"内容"_s,
         [](db::Recordset &rs) { EXPECT_TRUE(rs.Set(u"内容", u"別端末"_s)); },
         uR"(SELECT count(*) FROM "T_履歴" WHERE "内容" = '別端末')"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database a(localPath);
        db::Database b(localPath);
        db::Recordset shown(a, c.query);
        // A stands on its last row.
        ASSERT_TRUE(shown.MoveFirst());
        for (int i = 1; i < shown.RecordCount(); ++i)
            shown.MoveNext();
        const qint64 lastRowid = shown.value(u"_rowid_").value_or(QVariant()).toLongLong();
        {
            db::Recordset rs(b, c.query);
            rs.MoveFirst();
            for (int i = 1; i < rs.RecordCount(); ++i)
                rs.MoveNext();
            ASSERT_TRUE(rs.Delete());
            ASSERT_TRUE(rs.AddNew());
            c.fillNew(rs);
            ASSERT_TRUE(rs.Update());
            ASSERT_EQ(rs.lastInsertRowid(), lastRowid); // the rowid was handed out again
        }
        ASSERT_TRUE(shown.Edit());
        ASSERT_TRUE(shown.Set(c.field, u"上書き"_s));
        EXPECT_FALSE(shown.Update());
        EXPECT_FALSE(shown.Delete());
        EXPECT_EQ(count(c.check), 1);

        // A row of A that is still there is written as before.
        ASSERT_TRUE(shown.MoveFirst());
        ASSERT_TRUE(shown.Edit());
        ASSERT_TRUE(shown.Set(c.field, u"更新"_s));
        EXPECT_TRUE(shown.Update());
        ASSERT_TRUE(shown.Edit()); // and again, matching the value it wrote
        ASSERT_TRUE(shown.Set(c.field, u"再更新"_s));
        EXPECT_TRUE(shown.Update());
    }
}

TEST_F(DbFixture, AddedRowsJoinTheResultAndEveryRowKeepsItsValues)
{
    db::Database l(localPath);
    db::Recordset rs(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int line = 3; line <= 40; ++line) {
        ASSERT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000001"_s));
        EXPECT_TRUE(rs.Set(u"行", line));
        EXPECT_TRUE(rs.Set(u"氏名", u"客%1"_s.arg(line)));
        ASSERT_TRUE(rs.Update());
    }
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Edit());
    EXPECT_TRUE(rs.Set(u"氏名", u"先頭"_s));
    ASSERT_TRUE(rs.Update());
    ASSERT_TRUE(rs.MoveNext());
    ASSERT_TRUE(rs.Delete());

    QStringList seen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        seen << rs.text(u"行") + u'/' + rs.text(u"氏名") + u'/' + rs.text(u"使用中");
    QStringList expected{u"1/先頭/0"_s};
    for (int line = 3; line <= 40; ++line)
        expected << u"%1/客%1/0"_s.arg(line); // the column default read back
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rs.RecordCount(), 39);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" = '000001'"_s), 39);
    EXPECT_EQ(count(u"SELECT \"行\" FROM \"T_予約\" WHERE \"氏名\" = '先頭'"_s), 1);
}
