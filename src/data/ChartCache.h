#pragma once

// The chart cache: the in-memory copy of the room-booking chart that the boards, the room-night
// editor, the bulk-move room chooser and the vacancy search read, and the room-night procedures
// of module Master that fill it and read, add and delete single room-night rows.
//
// Heya_Chart holds 1000 room rows; a room sits in the row whose index is its room code, and a
// row without a room keeps room code 0, empty texts and zero numbers. Each row carries, for the
// period of the last Yoyaku_Kikan_Load, one entry per day: entries 0 to days - 1 hold the
// room-night of start + d (or are vacant), entries days and days + 1 are always vacant. Before
// the first period load every row has eight vacant entries. Readers copy values out and never
// write back; only Heya_List_Load and Yoyaku_Kikan_Load fill the table.
//
// The class can be filled row by row from any source of named fields, so the load rules are
// tested without a database or a display; the module procedures feed it from the stored
// queries on app::mainDb().

#include "data/Records.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// One day of one room in the chart cache. A vacant day has status 0, empty texts (the reception
// number included) and zero counts.
struct Chart_Day
{
    qint16 ステータス = 0; // 0 vacant, 1 reserved, 2 checked in, 3 checked out
    QString 受付番号;      // "000000", or the temporary "ffTT??" of a booking being entered
    QString 氏名;
    QString 会社;
    qint16 人数１ = 0;
    qint16 人数２ = 0;
    qint16 人数３ = 0;
    qint16 人数４ = 0;
    QString 備考１;
    QString 備考２;
    QString F1Name; // texts of the customer's free items 1 to 6
    QString F2Name;
    QString F3Name;
    QString F4Name;
    QString F5Name;
    QString F6Name;
    qint16 何泊目 = 0;
    qint16 全体泊数 = 0;
    QString 日付; // "yyyy/mm/dd"; empty for a day no row was stored on
};

// One room row of the chart cache: the room head as in the room master, and the booking values
// of the room's last row read by the period load (one value per room, not per day).
struct Chart_Rec : Heya_Rec
{
    qint32 色表示 = 0; // booking colour 0x00BBGGRR, 0 = none
    QString チェックイン;
    QString チェックアウト; // check-in plus the stay's total nights, "yyyy/mm/dd"
};

// One room on one day, as windows handle a chart cell. The room head comes first (as Heya_Rec),
// so the room lookup takes either record.
struct Heya_Yoyaku_Rec : Heya_Rec
{
    qint16 ステータス = 0; // 0 vacant, 1 reserved, 2 checked in, 3 checked out
    QString 受付番号;      // "0" when a cell read finds no row; empty for a vacant cached day
    QString 氏名;
    QString 会社;
    qint16 人数１ = 0;
    qint16 人数２ = 0;
    qint16 人数３ = 0;
    qint16 人数４ = 0;
    QString 備考１;
    QString 備考２;
    QString F1Name;
    QString F2Name;
    QString F3Name;
    QString F4Name;
    QString F5Name;
    QString F6Name;
    qint16 何泊目 = 0;
    qint16 全体泊数 = 0;
    qint32 色表示 = 0;
    QString チェックイン;
    QString チェックアウト;
    QString 日付;

    // The vacant night a cell read gives: status 0, 受付番号 "0", names, counts and remarks
    // cleared; every other field kept.
    void setVacant()
    {
        ステータス = 0;
        受付番号 = QStringLiteral("0");
        氏名.clear();
        会社.clear();
        人数１ = 人数２ = 人数３ = 人数４ = 0;
        備考１.clear();
        備考２.clear();
    }
};

namespace Master {

// A source of named fields: one row of a stored query, or a test's hand-made row. A field is
// found by name once (column()) and read by that position on every row of the source (at()),
// so a reader of many rows never looks a name up again.
class FieldSource
{
public:
    virtual ~FieldSource() = default;

    // The position of `field` in this source, the same for every row it holds; -1 when it has
    // no such field.
    virtual int column(QStringView field) const = 0;
    // The current row's value at a position column() gave: nullptr for -1 (no such field) or
    // when there is no current row; an invalid QVariant is a null value.
    virtual const QVariant *at(int column) const = 0;

    // Both steps at once: nullopt means the row has no such field.
    std::optional<QVariant> value(QStringView field) const
    {
        const QVariant *v = at(column(field));
        return v ? std::optional<QVariant>(*v) : std::nullopt;
    }
};

// A hand-made row (tests, generators): fields by exact name; setting a field again replaces it.
class FieldMap final : public FieldSource
{
public:
    FieldMap() = default;
    FieldMap(std::initializer_list<std::pair<QString, QVariant>> fields);

    void set(const QString &field, const QVariant &v);

    int column(QStringView field) const override;
    const QVariant *at(int column) const override;

private:
    std::vector<QString> m_names;
    std::vector<QVariant> m_values;
};

// The key by which a single room-night row is deleted.
struct Heya_Yoyaku_Key
{
    qint32 施設CODE = 0;
    qint32 部屋CODE = 0;
    QString 日付;
    qint32 削除 = 0;
    qint32 種別 = 0;
};

class ChartCache
{
public:
    static constexpr int rowCount = 1000;
    static constexpr int initialSpan = 8; // entries per row before the first period load

    ChartCache();

    // Back to the program-start state: no rooms, no period, eight vacant entries per row.
    void reset();

    // ---- reading ----------------------------------------------------------------------------

    // Row i (0 to 999); throws std::out_of_range outside.
    const Chart_Rec &row(int i) const;
    // Entry d of row i: 0 <= d < span(); throws std::out_of_range outside. Entries never
    // stored read as a vacant day.
    const Chart_Day &day(int i, int d) const;

    // Entries per row: the last load's days + 2 (8 before the first load).
    int span() const { return m_span; }

    // Days and first day of the last period load (0 and an invalid date before the first).
    int days() const { return m_days; }

    QDate start() const { return m_start; }

    // The readers' lookup: the first row whose room code equals `code`, -1 when none does.
    int findFirst(qint32 code) const;
    // The load's lookup: the highest row whose room code equals `code`, -1 when none does. Room
    // code 0 thus finds the highest row without a room.
    int findLast(qint32 code) const;

    // ---- filling ----------------------------------------------------------------------------

    // Room table build: fresh vacant entries for every row (span 8), then addRoom per room.
    // Room heads of rows that no room is added to keep what they held.
    void beginRoomTable();
    // One row of the room list (部屋CODE, 略称, 名称, タイプCODE, タイプ略称, タイプ名称, 表示色,
    // 文字色, 色表示する). A room code that is empty, not a number or outside 0 to 999 stores
    // nothing; any other field that cannot be read keeps what the row held.
    void addRoom(const FieldSource &room);

    // Period load: every row gets `days` + 2 vacant entries, booking colour 0 and empty check-in
    // and check-out; room heads stay. A negative count loads as 0.
    void beginPeriod(QDate start, int days);

    // One room-night row of the period query. A left-over of an abandoned new booking (temporary
    // number ending in "??", in-use mark 0) is not cached: its key and number come back for the
    // caller to delete (key nullopt when the key itself cannot be read). Any other row updates
    // the room's check-in and check-out and, when it falls before start + days, its booking
    // colour, names and (from start on) the day's entry; values that cannot be read keep what
    // the load had so far. The later of two rows for one room and day wins.
    struct Purge
    {
        std::optional<Heya_Yoyaku_Key> key;
        QString 受付番号; // the temporary number the left-over carried
    };

    std::optional<Purge> addPeriodRow(const FieldSource &row);

    // The positions of the period query's fields in one source, found once for all its rows.
    struct PeriodFields
    {
        explicit PeriodFields(const FieldSource &source);

        int 受付番号, 使用中, 施設CODE, 部屋CODE, 日付, 削除, 種別, チェックイン, 全体泊数,
            ステータス, 氏名, 会社, 略称, 名称, 色表示, 人数１, 人数２, 人数３, 人数４, 備考１,
            備考２, F1Name, F2Name, F3Name, F4Name, F5Name, F6Name, 何泊目;
    };

    // The same for a row of a source whose positions `fields` holds.
    std::optional<Purge> addPeriodRow(const FieldSource &row, const PeriodFields &fields);

private:
    Chart_Day &dayForWrite(int i, int d);
    void recountZeroRow();

    std::array<Chart_Rec, rowCount> m_rows{};
    // Per-row entries, sized only for rows that got a booking; an empty vector reads as vacant.
    std::array<std::vector<Chart_Day>, rowCount> m_dayData{};
    int m_span = initialSpan;
    int m_days = 0;
    QDate m_start;
    int m_lastZeroRow = rowCount - 1; // highest row with room code 0, -1 when none
};

// The chart cache of this run (app::resetGlobals resets it).
extern ChartCache Heya_Chart;

// True for a temporary reception number: its cp932 form, after "00" in front, ends in "??"
// ("0102??"). Such rows belong to a booking still being entered on some terminal.
bool isTemporaryUkeban(QStringView ukeban);

// ---- module procedures ----------------------------------------------------------------------

// Builds the room part of Heya_Chart from Q_部屋マスタ_ALLLIST (Sisetu = Sisetu_Index). Called
// once at start-up; rooms changed later reach the chart at the next start. A failure to open the
// query throws db::Error; later failing steps are skipped.
void Heya_List_Load();

// Reloads the per-day part of Heya_Chart for the days start to start + days - 1 with one read of
// Q_部屋予約_GET期間 (the room-side and reception keys, Dymd1 = start - 1, Dymd2 = start + days),
// each night with its header under the own facility's code. Left-over rows of abandoned new
// bookings are then deleted in one short write transaction of their own; a purge that fails
// leaves them for the next load. start is "yyyy/mm/dd"; an unreadable start
// throws std::invalid_argument, a failure to open the query db::Error.
void Yoyaku_Kikan_Load(const QString &start, qint16 days);

// The same load for the rooms `rooms` only, as a board draws one page: every row's per-day part
// is emptied as above, and only the room-nights of those rooms are read (Q_部屋予約_GET期間_部屋,
// through the room and date index), so the read costs what the page shows whatever the size of
// the inn. The rows of those rooms then hold what the load of every room gives them; the other
// rows read as vacant. Only those rooms' left-overs are purged.
void Yoyaku_Kikan_Load(const QString &start, qint16 days, const std::vector<qint32> &rooms);

// The booking values every new held room-night row takes (Heya_Yoyaku_Add and the windows that
// add rows); the window that adds rows sets them first. Heya_Status is 1 in new and change mode,
// 2 in check-in mode.
struct Heya_Row_Values
{
    qint16 Heya_Status = 0;
    qint16 Heya_Nin1 = 0;
    qint16 Heya_Nin2 = 0;
    qint16 Heya_Nin3 = 0;
    qint16 Heya_Nin4 = 0;
    QString Heya_Shimei;
    QString Heya_Biko1;
    QString Heya_Biko2;
};

extern Heya_Row_Values Heya_Row;

// Reads the room-night of room rec.部屋CODE on dymd through Q_部屋予約_GET (the room-side and
// reception keys): ステータス to 全体泊数, 略称 and 名称. No row, or a row without a readable
// status, gives the vacant cell: status 0, 受付番号 "0", names, counts and remarks cleared,
// every other field as the caller had it. Counts of a found row that are not stored read as 0.
void Heya_Yoyaku_Get(Heya_Yoyaku_Rec &rec, const QString &dymd);

// Adds one room-night row of room heya on dymd, held by this terminal, under Now_Ukeban with the
// values of Heya_Row. A failing field is skipped; a failing write adds nothing. Returns whether
// the row was written (a second row for the same room and night is refused). `added` marks the
// row as added by the open change of this terminal (Yoyaku::addedByChange); a night taken back
// from those the change keeps aside is no addition.
bool Heya_Yoyaku_Add(qint32 heya, const QString &dymd, bool added = true);

// Deletes the left-overs a period load found, in one short write transaction of its own. A row
// goes only while it is still that left-over: its key, its temporary number and a clear in-use
// mark are the delete's own conditions, so a row another terminal has put under the same key
// since the read (its held row of a new booking) stays. A failure is logged and leaves the rows
// for the next load.
void Nokori_Purge(const std::vector<ChartCache::Purge> &leftOvers);

} // namespace Master
