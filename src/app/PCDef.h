#pragma once

// The per-PC settings of the local file kelvane_pc.imp: which facility and terminal this PC is,
// where the rooms sit on the chart's tabs and pages, the display colours and the items each line
// of a chart box shows. Each operation opens the file, works through one stored query and closes
// it again; opening the file or the query is not guarded, so such a failure reaches the caller.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace PCDef {

// One display colour entry, each colour 0x00BBGGRR.
struct Color_Rec
{
    qint32 Col1 = 0;
    qint32 Col2 = 0;
    qint32 Col2t = 0;
    qint32 Col3 = 0;
};

// One page of a chart tab; box positions count from 1.
struct Page_Rec
{
    QString ページ名称;
    std::array<qint32, 74> 部屋CODE{}; // room placed at each position
    std::array<qint32, 74> 使用{};     // -1 where a room is placed, 0 where none is
};

// The layout of one chart tab; pages count from 1.
struct Tab_Rec
{
    static constexpr int pageCount = 101;    // pages 0 to 100
    static constexpr int positionCount = 74; // positions 0 to 73
    // Held on the heap so that clearing the globals stays cheap.
    std::vector<Page_Rec> Page = std::vector<Page_Rec>(pageCount);
    qint32 ページ数 = 0; // highest page loaded for the tab, 0 without layout rows
};

// How the boxes of a booking board (tabs 0 to 3) are arranged: `boxes` to a page, `columns` to a
// row, positions counting in reading order (position n is box n - 1, in row (n - 1) / columns).
// The chart and the layout editor both lay a board out this way, so a room sits in the same place
// in both. `lastPage`: the last page the editor pages to.
struct Board
{
    int boxes = 0;
    int columns = 1;
    int lastPage = 0;

    constexpr int rows() const { return (boxes + columns - 1) / columns; }

    constexpr int rowOf(int box) const { return box / columns; }

    constexpr int columnOf(int box) const { return box % columns; }
};

// 当日(20): 5 rows of 4; 当日(36): 9 rows of 4; 当日(72): 9 rows of 8; 週間: one column of 12
// room rows.
inline constexpr std::array<Board, 4> boards{{{20, 4, 50}, {36, 4, 28}, {72, 8, 14}, {12, 1, 80}}};

inline constexpr int tabCount = 7;      // Tab_Settei 0 to 6
inline constexpr int colorCount = 51;   // Hyoji_Color 0 to 50
inline constexpr int colorCodeMax = 13; // rows the colour table holds
inline constexpr int komokuRows = 6;    // Hyoji_Komoku rows 0 to 5
inline constexpr int komokuItems = 10;  // items 0 to 9 of each row

using Komoku_Row = std::array<QString, komokuItems>;

// Own facility and terminal from Q_端末規定値: sets Jisisetu_Code and Jitanmatu_Code, and, when
// one of entries 0 to 最大施設数 of Sisetu_Teigi has the own facility code, Sisetu_Index and
// Jisisetu_Name. The search never goes past the table's last entry. A field that cannot be read
// leaves its global as it was.
void PC_Kiteiti_Get();

// Stores `code` as this PC's terminal number (自端末CODE of the first row of Q_端末規定値).
// False when there is no row to store it in.
bool Tanmatu_Code_Put(qint32 code);

// This PC's stored terminal number (自端末CODE of the first row of Q_端末規定値), read without
// opening the shared data file the file links to; nullopt when there is no row or no number.
std::optional<qint32> Tanmatu_Code_Stored();

// Rebuilds Tab_Settei from the layout rows of facility key `sisetu`. Everything is cleared first;
// a row whose tab, page or position lies outside the table changes nothing. A tab's page count is
// its highest stored page (pages past the table are not counted, so the chart never pages into
// them); of two rows for one box the later one wins, and the last row of a page names it.
void Tab_Settei_Get(qint32 sisetu);

// Deletes every layout row of facility key `sisetu`, in one transaction. Tab_Settei is untouched.
void Tab_Settei_Del(qint32 sisetu);
// The same on an open per-PC file, inside the caller's transaction. False when a row could not
// be deleted.
[[nodiscard]] bool Tab_Settei_Del(db::Database &pc, qint32 sisetu);

// One stored layout row: a placed box of a stored page.
struct Tab_Row
{
    qint32 表示タブ = 0;
    qint32 ページ = 0;     // stored page number, 1..n without gaps
    qint32 最大ページ = 0; // stored pages of the tab
    qint32 表示場所 = 0;
    qint32 部屋CODE = 0;
    QString ページ名称;
};

// Replaces the stored layout of facility key `sisetu` by `rows`: the old rows are deleted and
// the new ones added in one transaction on one opening of the file. False, with the stored
// layout as it was, when a row could not be deleted or added. Tab_Settei is untouched.
[[nodiscard]] bool Tab_Settei_Save(qint32 sisetu, const std::vector<Tab_Row> &rows);

// Loads Hyoji_Color from Q_表示色: each row with a code from 0 to 13 sets that entry's four
// colours; other rows are skipped, and entries without a row keep their colours.
void Color_Get();

// Replaces the stored colour table by codes 0 to 13 of `colors`, in one transaction: rows of
// other codes go. False, with the table as it was, when a row could not be deleted or added.
// Hyoji_Color is untouched (Color_Get reloads it).
[[nodiscard]] bool Color_Save(const std::array<Color_Rec, colorCodeMax + 1> &colors);

// Loads Hyoji_Komoku from the display-item rows of facility key `sisetu`, in the query's order:
// the first six rows fill rows 0 to 5, further rows are not read, and rows without a stored row
// are left empty.
void Komoku_Get(qint32 sisetu);

// Stores `rows` as the display items of facility key `sisetu`, in one transaction: row n goes
// into the n-th stored row in reading order; boards 0 to 3 that have no stored row get one added
// after the others, so that every board's items are read back at the next start. Rows 4 and 5
// are written only where stored rows exist. False, with the file as it was, when a row could not
// be written. Hyoji_Komoku is untouched.
[[nodiscard]] bool Komoku_Save(qint32 sisetu, const std::array<Komoku_Row, komokuRows> &rows);

} // namespace PCDef
