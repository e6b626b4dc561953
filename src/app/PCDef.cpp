/*
 * Reads and writes the terminal's settings in kelvane_pc.imp: its terminal and facility codes, the
 * room tabs laid out per facility, display colours and display items. The readers fill fields of
 * app::G from stored queries. Each writer opens its own connection, and those that replace several
 * rows do their deletes and adds in one transaction, returning false before the commit at the
 * first row that fails. PC_Kiteiti_Get searches Sisetu_Teigi for the own facility code, so that
 * table must be loaded before it runs.
 */
#include "app/PCDef.h"

#include "app/Globals.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PCDef {

namespace {

QString pcFile()
{
    return Paths::programPath(u"kelvane_pc.imp"_s);
}

// The display-item fields, as the reader spells them; the lookup ignores digit width, so they
// find the full-width columns for reading and writing alike.
const std::array<QString, komokuItems> komokuFields{
    u"表示項目1"_s,
    u"表示項目２"_s,
    u"表示項目３"_s,
    u"表示項目４"_s,
    u"表示項目５"_s,
    u"表示項目６"_s,
    u"表示項目７"_s,
    u"表示項目８"_s,
    u"表示項目９"_s,
    u"表示項目1０"_s,
};

} // namespace

void PC_Kiteiti_Get()
{
    auto &g = app::G;
    db::Database pc(pcFile());
    db::Recordset rs(pc, u"Q_端末規定値"_s);
    rs.MoveFirst();
    qint32 n = 0;
    rs.getWholeOfValue(u"最大施設数", n);
    rs.getWholeOfValue(u"自施設CODE", g.Jisisetu_Code);
    // A 最大施設数 beyond the table searches the whole table and no further.
    const int last = std::min<qint32>(n, qint32(g.Sisetu_Teigi.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (g.Sisetu_Teigi[i].施設CODE == g.Jisisetu_Code) {
            g.Sisetu_Index = i;
            g.Jisisetu_Name = g.Sisetu_Teigi[i].施設名称;
            break;
        }
    }
    rs.getWholeOfValue(u"自端末CODE", g.Jitanmatu_Code);
}

std::optional<qint32> Tanmatu_Code_Stored()
{
    db::Database pc(pcFile(), db::Database::Attach::SameFolder);
    db::Recordset rs(pc, u"Q_端末規定値"_s);
    qint32 code = 0;
    // Nullopt when the table has no row or the field does not read as a whole number, so a caller
    // can tell an unset code from 0.
    if (!rs.MoveFirst() || !rs.getWholeOfValue(u"自端末CODE", code))
        return std::nullopt;
    return code;
}

bool Tanmatu_Code_Put(qint32 code)
{
    db::Database pc(pcFile());
    db::Recordset rs(pc, u"Q_端末規定値"_s);
    bool stored = false;
    // False when there is no row to edit: the code is never stored by adding a row.
    if (rs.MoveFirst() && rs.Edit())
        stored = rs.Set(u"自端末CODE", code) && rs.Update();
    rs.Close();
    pc.close();
    return stored;
}

void Tab_Settei_Get(qint32 sisetu)
{
    auto &tabs = app::G.Tab_Settei;
    db::Database pc(pcFile());
    db::Recordset rs(pc, u"Q_表示タブ設定_施設指定"_s, {{u"Sisetu"_s, sisetu}});
    // Every tab is cleared first, so tabs without stored rows come back empty instead of keeping
    // an earlier facility's layout.
    tabs.fill(Tab_Rec{});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 t = -1, p = -1, n = -1;
        if (!rs.getWholeOfValue(u"表示タブ", t) || t < 0 || t >= tabCount)
            continue;
        Tab_Rec &tab = tabs[t];
        const bool pageRead = rs.getWholeOfValue(u"ページ", p);
        if (!pageRead || p < 0 || p >= Tab_Rec::pageCount)
            continue; // a page the table cannot hold is neither stored nor counted
        // ページ数 keeps the highest page index seen, not a count: rows on pages 0 and 2 give 2.
        tab.ページ数 = std::max(tab.ページ数, p);
        Page_Rec &page = tab.Page[p];
        // A row with an unusable 表示場所 still raises ページ数 and may set the page name, but stores no
        // room; each stored position gets 使用 -1.
        if (rs.getWholeOfValue(u"表示場所", n) && n >= 0 && n < Tab_Rec::positionCount) {
            rs.getWholeOfValue(u"部屋CODE", page.部屋CODE[n]);
            page.使用[n] = -1;
        }
        if (const auto name = rs.value(u"ページ名称"); name && name->isValid() && !name->isNull())
            page.ページ名称 = name->toString(); // as stored, not trimmed
    }
}

void Tab_Settei_Del(qint32 sisetu)
{
    db::Database pc(pcFile());
    // One transaction: one write to the file instead of one per row, and no half-deleted layout
    // is left behind.
    db::Transaction tx(pc);
    if (Tab_Settei_Del(pc, sisetu))
        tx.commit();
}

// Works on the caller's connection and transaction, so Tab_Settei_Save can delete and add in one;
// returns false at the first row that cannot be deleted.
bool Tab_Settei_Del(db::Database &pc, qint32 sisetu)
{
    db::Recordset rs(pc, u"Q_表示タブ設定_施設指定_更新用"_s, {{u"Sisetu"_s, sisetu}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!rs.Delete())
            return false;
    }
    return true;
}

bool Tab_Settei_Save(qint32 sisetu, const std::vector<Tab_Row> &rows)
{
    db::Database pc(pcFile());
    // Delete and add together: a failure keeps the layout that was stored.
    db::Transaction tx(pc);
    if (!Tab_Settei_Del(pc, sisetu))
        return false;
    db::Recordset rs(pc, u"Q_表示タブ"_s);
    for (const Tab_Row &r : rows) {
        if (!rs.AddNew())
            return false;
        // Every Set runs even after one fails, because ok stands on the right of each &&; a failed
        // row then returns false before Update.
        bool ok = rs.Set(u"表示タブ", r.表示タブ);
        ok = rs.Set(u"ページ", r.ページ) && ok;
        ok = rs.Set(u"最大ページ", r.最大ページ) && ok;
        ok = rs.Set(u"表示場所", r.表示場所) && ok;
        ok = rs.Set(u"使用中", -1) && ok;
        ok = rs.Set(u"施設CODE", sisetu) && ok;
        ok = rs.Set(u"部屋CODE", r.部屋CODE) && ok;
        ok = rs.Set(u"ページ名称", r.ページ名称) && ok;
        if (!ok || !rs.Update())
            return false;
    }
    rs.Close();
    tx.commit();
    return true;
}

void Color_Get()
{
    auto &colors = app::G.Hyoji_Color;
    db::Database pc(pcFile());
    db::Recordset rs(pc, u"Q_表示色"_s);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 code = -1;
        // Codes outside 0 to colorCodeMax are passed over, and codes with no row keep their
        // earlier colours, since the array is not cleared first.
        if (!rs.getWholeOfValue(u"code", code) || code < 0 || code > colorCodeMax)
            continue;
        Color_Rec &c = colors[code];
        rs.getWholeOfValue(u"Col1", c.Col1);
        rs.getWholeOfValue(u"Col2", c.Col2);
        rs.getWholeOfValue(u"Col2t", c.Col2t);
        rs.getWholeOfValue(u"Col3", c.Col3);
    }
}

bool Color_Save(const std::array<Color_Rec, colorCodeMax + 1> &colors)
{
    db::Database pc(pcFile());
    // Delete and add together: a failure keeps the table that was stored.
    db::Transaction tx(pc);
    db::Recordset rs(pc, u"Q_表示色"_s);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!rs.Delete())
            return false;
    }
    // Writes one row per code from 0 to colorCodeMax, whatever the table held, so a committed save
    // leaves exactly colorCodeMax + 1 rows.
    for (int code = 0; code <= colorCodeMax; ++code) {
        const Color_Rec &c = colors[std::size_t(code)];
        if (!rs.AddNew())
            return false;
        bool ok = rs.Set(u"code", code);
        ok = rs.Set(u"col1", c.Col1) && ok;
        ok = rs.Set(u"col2", c.Col2) && ok;
        ok = rs.Set(u"col2t", c.Col2t) && ok;
        ok = rs.Set(u"col3", c.Col3) && ok;
        if (!ok || !rs.Update())
            return false;
    }
    rs.Close();
    tx.commit();
    return true;
}

void Komoku_Get(qint32 sisetu)
{
    auto &rows = app::G.Hyoji_Komoku;
    db::Database pc(pcFile());
    db::Recordset rs(pc, u"Q_表示項目"_s, {{u"Sisetu"_s, sisetu}});
    // All rows are cleared first; at most komokuRows stored rows are read in query order, further
    // ones are ignored, and missing ones stay empty.
    rows.fill(Komoku_Row{});
    int r = 0;
    for (rs.MoveFirst(); !rs.Eof() && r < komokuRows; rs.MoveNext(), ++r) {
        for (int i = 0; i < komokuItems; ++i)
            rows[r][i] = rs.text(komokuFields[i]);
    }
}

} // namespace PCDef

namespace PCDef {

bool Komoku_Save(qint32 sisetu, const std::array<Komoku_Row, komokuRows> &rows)
{
    constexpr int boards = 4; // the booking boards, each of which must be read back
    const auto setItems = [&](db::Recordset &rs, const Komoku_Row &row) {
        bool ok = true;
        for (int i = 0; i < komokuItems; ++i)
            ok = rs.Set(komokuFields[std::size_t(i)], txt::nullTrim(row[std::size_t(i)])) && ok;
        return ok;
    };
    db::Database pc(pcFile());
    db::Transaction tx(pc);
    db::Recordset rs(pc, u"Q_表示項目"_s, {{u"Sisetu"_s, sisetu}});
    int n = 0;
    qint32 lastOrder = -1;
    // Stored rows are overwritten in query order with rows[0], rows[1] and so on; lastOrder tracks
    // the highest 表示順 seen, and a row whose 表示順 cannot be read leaves it unchanged.
    for (rs.MoveFirst(); !rs.Eof() && n < komokuRows; rs.MoveNext(), ++n) {
        qint32 order = lastOrder;
        if (rs.getWholeOfValue(u"表示順", order))
            lastOrder = std::max(lastOrder, order);
        if (!rs.Edit() || !setItems(rs, rows[std::size_t(n)]) || !rs.Update())
            return false;
    }
    // Boards without a stored row: added after the stored ones, so that reading order keeps
    // matching board order.
    for (; n < boards; ++n) {
        if (!rs.AddNew())
            return false;
        bool ok = rs.Set(u"施設CODE", sisetu);
        // Stored rows with 表示順 3 and 7 give n = 2 and lastOrder 7, so boards 2 and 3 are added as
        // 8 and 9; with no stored rows they get 0 to 3.
        ok = rs.Set(u"表示順", ++lastOrder) && ok;
        if (!setItems(rs, rows[std::size_t(n)]) || !ok || !rs.Update())
            return false;
    }
    rs.Close();
    tx.commit();
    return true;
}

} // namespace PCDef
