#pragma once

// The annual summary's rules, shared by the window F_Nendo_Bumon, its aggregation dialog
// F_Nendo_Bumon2 and the layout 年間集計表縦: fiscal periods and month positions, month headings,
// titles and the queries of lines and codes by kind, the naming of lines and their gathering into
// one work row per code, and the grid listing of the work table with its ratios and colours.
// Plain functions: the dialog and the window read and write the databases, as for every report
// (Build.h).

#include "reports/Build.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Recordset;
class RowReader;
} // namespace db

namespace reports {
class GridSink;
}

namespace NendoBuild {

// ---- fiscal year -------------------------------------------------------------------------------

// The fiscal start month 1-12 of Nendo_Kaisi ("04/01" gives 4); 1 when it cannot be read.
int startMonth(const QString &nendoKaisi);

// The first and last month of this and last fiscal year, each "yymm" (two-digit year).
struct Periods
{
    QString Honnen_P1, Honnen_P2, Sakunen_P1, Sakunen_P2;
};

// The years the two-digit periods can name: 2000 to 2099. A year outside them would read the
// figures of the year with the same last two digits.
inline constexpr int firstYear = 2000;
inline constexpr int lastYear = 2099;
// The last year whose months the periods can name: a fiscal year that starts after January
// (`start`, its first month) ends in the next calendar year, so 2098 is its last.
int lastYearFor(int start);
// The year of a year label ("2026") when it is digits only and within firstYear and
// lastYearFor(start).
std::optional<int> yearInRange(const QString &yearLabel, int start);
// What a refused year is told: the years that can be summed.
QString yearRangeText(int start);

// The periods of the fiscal year named by `yearLabel` (its last two digits count) with fiscal
// start month `start`.
Periods periods(const QString &yearLabel, int start);

// The fiscal month position 1-12 of a month text ("yymm": its last two digits are the month);
// a month outside 01-12 gives a position outside 1-12.
int Tuki_Index(const QString &yymm, int start);

// The calendar month of fiscal month n (1-12).
int calendarMonth(int start, int n);
// The heading of fiscal month n as the grid and the layout show it: a blank, the calendar month
// and "月" (" 4月", " 12月").
QString monthHeading(int start, int n);

// ---- kinds -------------------------------------------------------------------------------------

// The title of a kind (0 sales items, 1 departments, 2-7 free items 1-6): "年間・売上科目集計",
// "年間・売上部門集計", "年間・" + the free item's name + "集計"; "" for any other kind.
QString title(int kind);
// The query of the stored rows every kind's fill reads: Q_年度・売上行（売上科目）.
QString rowQuery();
// Whether a kind's lines are keyed by their stay's customer (the free items, kinds 2-7) rather
// than by their sales item: its rows are read bare, and the stays they span with their
// customers' free item (stayQuery, pItem kind - 1) after them in the same read scope.
bool byStay(int kind);
QString stayQuery();
// The query of the codes and names a kind's lines are summed under: Q_年度・売上科目名 for kinds
// 0 and 1, Q_年度・自由項目名 (pItem kind - 1) for the free items.
QString codeQuery(int kind);
// pGroup of a pass: the "分散集計" box for the live passes, and for the archive passes of the
// free items; 0 for the archive passes of kinds 0 and 1.
int passGroup(int kind, int check, bool archive);

// ---- ratios ------------------------------------------------------------------------------------

// this × 100 ÷ last rounded down (towards minus infinity); 0 when last is 0.
qint64 ratioDown(qint64 thisYear, qint64 lastYear);
// A code's year ratio in the grid: 0 when either sum is 0, else rounded down.
qint64 codeRatio(qint64 thisYear, qint64 lastYear);
// A ratio of the grid's total block: 0 when either total is 0, else rounded half to even.
qint64 totalRatio(qint64 thisYear, qint64 lastYear);

// The back colour (0x00BBGGRR) of a ratio cell: grey when both are 0, pink when this year is below
// last year, blue otherwise.
inline constexpr qint32 BothZeroColor = 0xE0E0E0; // RGB(224,224,224)
inline constexpr qint32 BelowColor = 0xC0C0FF;    // RGB(255,192,192)
inline constexpr qint32 NotBelowColor = 0xFFC0C0; // RGB(192,192,255)
inline constexpr qint32 LabelColor = 0xC0C0C0;    // RGB(192,192,192)
qint32 ratioColor(qint64 thisYear, qint64 lastYear);

// ---- gathering ---------------------------------------------------------------------------------

// One row as a kind's source query (Q_年度・売上科目 …) gives it: the code, the amount, the
// month, the code's name and the sales date.
struct SourceRow
{
    qint64 CODE1 = 0;
    qint64 金額 = 0;
    QString YYMM;
    QString 名称;
    QString 売上日;
};

// The progress line of a source row: 売上日, CODE1, 名称 and 金額, two blanks apart.
QString progressText(const SourceRow &row);

// One line of a pass as the fill names and gathers it, made from a stored row (SoldRow) after
// the read scope: its key as stored (the sales item, or the customer's free item), read as a
// code is (a null 0), and whether it is stored as a whole number, which alone a master's code
// can equal; its amount; and its month and sales date, as the place of the pair in
// Lines::texts. A line holds no text of its own: a year's lines take a third of the memory two
// texts a line would, and move as plain bytes when their vector grows.
struct Line
{
    qint64 key = 0;
    qint64 金額 = 0;
    quint32 text = 0;
    bool keyed = false;
};

// A line's month ("yymm") and sales date.
struct LineText
{
    QString YYMM;
    QString 売上日;
};

// The lines of one pass, and the month and date texts they point to: a pair is kept once for
// the lines that follow each other with it (the lines come by date).
struct Lines
{
    std::vector<Line> rows;
    std::vector<LineText> texts;
};

// A number as SQLite computes with it: a whole number (64 bits) or a real. A sum or a product of
// two whole numbers is whole unless it overflows, and then real, as in SQLite, so that an amount
// worked out here is the one the line queries' SQL gives.
struct SqlNumber
{
    qint64 whole = 0;
    double real = 0;
    bool isReal = false;

    double value() const { return isReal ? real : double(whole); }
};

SqlNumber operator+(SqlNumber a, SqlNumber b);
SqlNumber operator*(SqlNumber a, SqlNumber b);

// One stored row of a year's sales lines as the fill reads it inside its read scope
// (Q_年度・売上行（売上科目）): its sales item as Line keeps a key (not read for a kind keyed by
// stay), its unit amount (the five amounts added up in SQL, fragment 単位売上), its
// quantity and nights as stored, its sales date (a place in Sold::dates) and, for a split row or
// a kind keyed by stay, its line (facility, reception and line number).
struct SoldRow
{
    qint64 key = 0;
    bool keyed = false;
    bool nightsNull = false;
    quint32 date = 0;
    SqlNumber unit;
    SqlNumber quantity; // null read as 0
    SqlNumber nights;   // null read as 0; nightsNull tells it apart
    qint64 facility = 0;
    qint64 lineNo = 0;
    std::string reception; // UTF-8, as stored
};

// A line's row on a day just outside the year (Q_年度・分散行).
struct Neighbour
{
    qint64 facility = 0;
    qint64 lineNo = 0;
    std::string reception;
};

// A stay as Q_年度・受付顧客 gives it: its facility and reception (UTF-8, as stored), and its
// customer's free item (0 for none) read as a line's key is.
struct StayCode
{
    qint64 facility = 0;
    std::string reception;
    qint64 key = 0;
    bool keyed = false;
};

// The rows of one pass as read, and the dates they point to (a date is kept once for the rows
// that follow each other with it: they come by date). For a split pass (pGroup 1) also the rows
// of the days just outside the year that their lines may have.
struct Sold
{
    std::vector<SoldRow> rows;
    std::vector<QString> dates;
    bool split = false;
    bool byStay = false;
    // The most nights a split row of more than one night carries (0 when none does).
    qint64 maxNights = 0;
    std::vector<Neighbour> neighbours;
};

// Every row of a row query, in its order; `byStay` says whether the rows are keyed by their
// stay (the sales item is then not read), `split` whether they are the summary view's split
// rows. Each column is found once.
Sold readSold(db::RowReader &rd, bool byStay, bool split);

// The receptions the rows of one facility span: the lowest and the highest, as SQLite orders
// texts (their bytes). The stays numbered between them are what Q_年度・受付顧客 reads for them:
// one range of the header index instead of a header and a customer searched per row, bounded by
// the numbers the year's stays were given.
struct ReceptionSpan
{
    qint64 facility = 0;
    std::string first, last;
};

// Widens `spans` (one a facility) to cover the receptions of the rows of `sold`: the passes of
// one file share one read of their stays.
void widenSpans(std::vector<ReceptionSpan> &spans, const Sold &sold);

// Reads the stays of facility `facility` (Q_年度・受付顧客 over `rd`) into `stays`.
void readStays(db::RowReader &rd, qint64 facility, std::vector<StayCode> &stays);

// The days next to a fiscal year from the first of month p1 to the end of month p2 ("yymm") on
// which a split row of the year may have its line's other rows: a line's rows lie on the nights
// of its stay, one a night, so another row of a row carrying n nights lies within n - 1 days of
// it. Empty (first > last) when no row carries more than one night.
struct Band
{
    QString first, last;
};

Band bandBefore(const QString &p1, qint64 maxNights);
Band bandAfter(const QString &p2, qint64 maxNights);

// Reads the rows of `band` (Q_年度・分散行 over `rd`) into sold.neighbours.
void readNeighbours(db::RowReader &rd, Sold &sold);

// The lines of the rows read, each with its amount, after the read scope: a whole row's amount
// is its unit amount times its quantity times its nights (fragment 年度明細); a split row stands
// for its quantity when its line has rows on other dates (among the rows read and their
// neighbours), or when it carries one night or none given, and otherwise for its quantity times
// its nights (fragment 行数量). A row keyed by stay takes its stay's code among `stays`, 0 where
// no stay of its facility has its reception (as the header and customer joined to it would give).
Lines lines(const Sold &sold, const std::vector<StayCode> &stays = {});

// The codes and names the lines of one kind are summed under, read once from the masters of the
// file the lines come from (codeQuery), so that each line is named without a master joined to it.
class Codes
{
public:
    explicit Codes(int kind = 0);

    // Reads every row of codeQuery(kind).
    void read(db::RowReader &rd);

    // The source row of a line, as the kind's source query gives it: by sales item, the item's
    // code and name (an item the master lacks: its code, no name); by department, the item's
    // department and its name (an item the master lacks: 0, no name); by free item, the code and
    // its name (a code the master lacks: no name).
    SourceRow source(const Lines &lines, const Line &line) const;

private:
    struct Named
    {
        qint64 code = 0;
        QString name;
    };

    int m_kind;
    std::map<qint64, Named> m_byKey;
};

// One work row: this and last fiscal year by fiscal month, and the year totals.
struct WorkLine
{
    QString 名称;
    std::array<qint64, 12> 本年{};
    qint64 横計本年 = 0;
    std::array<qint64, 12> 昨年{};
    qint64 横計昨年 = 0;
};

// The work rows of one run, by code.
class Gathering
{
public:
    Gathering(int start, QString title);

    // Adds one amount to its code's row (made by the code's first row, with its name): to the
    // month column of this year (lastYear false) or last year, and to that year's total. A month
    // outside 01-12 adds to the total only.
    void add(const SourceRow &row, bool lastYear);

    const std::map<qint64, WorkLine> &lines() const { return m_lines; }

    // Every row as the work table stores it, by code.
    std::vector<reports::WorkRow> workRows() const;

private:
    int m_start;
    QString m_title;
    std::map<qint64, WorkLine> m_lines;
    // The month index of the last month text added: the rows come by date, so most rows repeat
    // the month of the row before.
    bool m_haveLast = false;
    QString m_lastYymm;
    int m_lastIndex = 0;
};

// ---- listing -----------------------------------------------------------------------------------

// One row of QW_年度(部門)_LIST as the grid reads it.
struct ListRow
{
    qint64 code = 0;
    QString name;
    std::array<qint64, 12> thisYear{};
    std::array<qint64, 12> lastYear{};
    std::array<qint64, 12> ratio{}; // 昨年比1 … 昨年比12 as the query computes them
};

ListRow readList(const db::Recordset &rs);

// Lists the rows in the grid, four lines a code (label, this year, last year, ratios), then the
// total block. Column 1 holds the labels; columns 2-13 the fiscal months; column 14 the year.
// The label lines are the first of every four (1, 5, 9 …). The year lines are labelled with
// `yearLabel` and the year before it, each followed by "年".
void listSummary(const std::vector<ListRow> &rows,
                 const QString &yearLabel,
                 reports::GridSink &grid);

} // namespace NendoBuild
