// Copying the rows of one stored query into another's table: fields by name, the per-row hook,
// moving (deleting each source row once it is copied) and what a failure leaves.

#include "DataFixture.h"
#include "data/CopyRows.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace {

// Payment lines of reception "A" (three, stored out of line order) and "B" (one).
struct CopyRowsTest : DataFixture
{
    void SetUp() override
    {
        // Runs first: it opens mainDb and sets app::DB, and source() and target() reach their
        // stored queries through mainDb.
        DataFixture::SetUp();
        exec(u"INSERT INTO \"T_請求明細データ（入金）\" "
             "(\"施設CODE\", \"受付番号\", \"行番号\", \"削除\", \"入金CODE\", \"数量\", \"単価\", "
             "\"入金日\", \"枝番\") VALUES "
             "(1, 'A', 3, 0, 13, 1, 3000, '2026/12/03', 0), "
             "(1, 'A', 1, 0, 11, 2, 1000, '2026/12/01', 1), "
             "(1, 'A', 2, 0, 12, 1, 2000, '2026/12/02', 0), "
             "(1, 'B', 1, 0, 21, 1, 9000, '2026/12/09', 0)"_s);
    }

    // Lines of one reception of facility 1, read through the stored query; the tests expect them
    // in line order 1, 2, 3.
    db::Recordset source(const QString &ukeban)
    {
        return db::Recordset(
            *mainDb, u"Q_請求明細データ（入金）_GET2"_s, {{u"Sisetu"_s, 1}, {u"Ukeban"_s, ukeban}});
    }

    // In another order than the table's, so that a field taken by its place shows.
    const QStringList fields{u"入金日"_s,
                             u"単価"_s,
                             u"受付番号"_s,
                             u"行番号"_s,
                             u"施設CODE"_s,
                             u"入金CODE"_s,
                             u"数量"_s,
                             u"枝番"_s,
                             u"削除"_s};

    // Appends through the work query with the columns in the order of `fields`, so the hook's row
    // vector follows that order.
    db::RowAppender target()
    {
        return db::RowAppender(*mainDb, u"QTMP_請求明細データ（入金）"_s, fields);
    }

    // The work table's rows in the order they were added, as "A|1|0|11|…" strings.
    QStringList copied()
    {
        return rows(u"SELECT \"受付番号\", \"行番号\", \"削除\", \"入金CODE\", \"数量\", \"単価\", "
                    "\"入金日\", \"枝番\" FROM \"TMP_請求明細データ（入金）\" ORDER BY \"id\""_s);
    }

    // What is still in the source table, as "reception|line".
    QStringList left()
    {
        return rows(
            u"SELECT \"受付番号\", \"行番号\" FROM \"T_請求明細データ（入金）\" ORDER BY \"受付番号\", \"行番号\""_s);
    }
};

TEST_F(CopyRowsTest, MovesEveryRowInSourceOrderWithWhatTheHookSets)
{
    auto from = source(u"A"_s);
    auto to = target();
    QList<qint32> seen;
    const qint32 n = CopyRows::copy(
        from,
        to,
        [&](std::vector<QVariant> &row, qint32 k) {
            seen << k;
            // Index 8 is the ninth name in `fields`, 削除; the -1 appears as the third column of
            // copied().
            row[8] = -1; // 削除
            return true;
        },
        CopyRows::Source::Delete);

    EXPECT_EQ(n, 3);
    // The hook's second argument counts the rows from 1 upward.
    EXPECT_EQ(seen, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(copied(),
              (QStringList{u"A|1|-1|11|2|1000|2026/12/01|1"_s,
                           u"A|2|-1|12|1|2000|2026/12/02|0"_s,
                           u"A|3|-1|13|1|3000|2026/12/03|0"_s}));
    EXPECT_EQ(left(), QStringList{u"B|1"_s}); // exactly the rows copied are gone
}

TEST_F(CopyRowsTest, AHookReturningFalseStopsAfterItsRowAndKeptSourcesStay)
{
    auto from = source(u"A"_s);
    auto to = target();
    const qint32 n =
        CopyRows::copy(from, to, [](std::vector<QVariant> &, qint32) { return false; });

    // A false return still keeps the row it was handed: one row is copied. Without Source::Delete
    // no source row is removed.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(copied(), QStringList{u"A|1|0|11|2|1000|2026/12/01|1"_s});
    EXPECT_EQ(left(), (QStringList{u"A|1"_s, u"A|2"_s, u"A|3"_s, u"B|1"_s}));
}

TEST_F(CopyRowsTest, AFieldTheSourceLacksThrowsBeforeAnyRowIsAdded)
{
    auto from = source(u"A"_s);
    // "id" is not a field of the source query, and the check happens before any row is appended.
    db::RowAppender to(*mainDb, u"QTMP_請求明細データ（入金）"_s, {u"受付番号"_s, u"id"_s});
    try {
        CopyRows::copy(from, to, {}, CopyRows::Source::Delete);
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::MissingField);
    }
    EXPECT_TRUE(copied().isEmpty());
    EXPECT_EQ(left().size(), 4);
}

TEST_F(CopyRowsTest, ARefusedRowStopsTheMoveWithItsSourceRowKept)
{
    exec(u"CREATE TEMP TRIGGER \"refuse_second\" BEFORE INSERT ON "
         u"\"%1\".\"TMP_請求明細データ（入金）\" "
         "WHEN NEW.\"行番号\" = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
             mainDb->schemaOf(u"TMP_請求明細データ（入金）"_s)));
    auto from = source(u"A"_s);
    auto to = target();
    EXPECT_THROW(CopyRows::copy(from, to, {}, CopyRows::Source::Delete), db::Error);

    EXPECT_EQ(copied(), QStringList{u"A|1|0|11|2|1000|2026/12/01|1"_s});
    EXPECT_EQ(left(), (QStringList{u"A|2"_s, u"A|3"_s, u"B|1"_s}));
}

TEST_F(CopyRowsTest, IdentificationCodesStopAt16Bits)
{
    EXPECT_EQ(CopyRows::code(1), 1);
    EXPECT_EQ(CopyRows::code(32767), 32767);
    // 32768 is one past the largest qint16.
    EXPECT_THROW(CopyRows::code(32768), txt::Overflow);
}

} // namespace
