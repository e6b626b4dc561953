#include "chart/Hyoji.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "chart/BoxText.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/F_Memo.h"
#include "chart/Kusitu.h"
#include "data/ChartCache.h"
#include "data/Siyo.h"
#include "platform/db/Recordset.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace Hyoji {

namespace {

// The layout page p of tab t, or nullptr for a page the layout table cannot hold.
const PCDef::Page_Rec *layoutPage(int t, qint32 p)
{
    const auto &tab = app::G.Tab_Settei.at(std::size_t(t));
    if (p < 0 || p >= qint32(tab.Page.size()))
        return nullptr;
    return &tab.Page[std::size_t(p)];
}

bool placed(const PCDef::Page_Rec *page, int position)
{
    return page && position < int(page->使用.size()) && page->使用[std::size_t(position)] != 0;
}

void setPageButtons(F_Main &w, PageButtons b)
{
    w.Cmd_Page[0]->setEnabled(b.prev);
    w.Cmd_Page[1]->setEnabled(b.next);
}

// A line shows its own back colour only where it differs from the box's: plain lines let the
// box colour (the selection colour of a selected box) show through.
void showOwnBack(LineLook &l, const QColor &boxBack)
{
    if (l.back != boxBack)
        l.opaque = true;
}

// The status colours on the box and every line of it, lines transparent.
void paintStatus(ChartBox &box, qint16 status)
{
    const QColor back = txt::fromBgr(Status_BackColor(status));
    const QColor fore = txt::fromBgr(Status_ForeColor(status));
    box.setSelected(false);
    box.setBackColor(back);
    for (int k = 0; k < box.lineCount(); ++k) {
        auto &l = box.line(k);
        l.back = back;
        l.fore = fore;
        l.opaque = false;
    }
}

// The rooms placed on positions 1 to `positions` of a layout page, each once.
std::vector<qint32> pageRooms(const PCDef::Page_Rec *page, int positions)
{
    std::vector<qint32> rooms;
    for (int n = 1; n <= positions; ++n) {
        if (!placed(page, n))
            continue;
        const qint32 code = page->部屋CODE[std::size_t(n)];
        if (std::find(rooms.begin(), rooms.end(), code) == rooms.end())
            rooms.push_back(code);
    }
    return rooms;
}

// A board's read: the chart cache loaded for the period of `days` from the chart date, with the
// room-nights of the rooms on the tab's current page only.
void loadPage(F_Main &w, int t, int positions, qint16 days)
{
    const qint32 p = w.Tab_Page[std::size_t(t)];
    Master::Yoyaku_Kikan_Load(app::G.Hyoji_Hiduke, days, pageRooms(layoutPage(t, p), positions));
}

std::span<ChartBox *const> oneDayBoxes(F_Main &w, int t)
{
    switch (t) {
    case 0:
        return w.Picture1;
    case 1:
        return w.Picture2;
    default:
        return w.Picture3;
    }
}

void fillOneDay(F_Main &w, int t)
{
    const std::span<ChartBox *const> boxes = oneDayBoxes(w, t);
    const qint32 p = w.Tab_Page[std::size_t(t)];
    w.Lbal_Page->setText(pageLabelText(qint16(p), qint16(t)));
    const PCDef::Page_Rec *page = layoutPage(t, p);
    for (int n = 1; n <= int(boxes.size()); ++n) {
        const int i = n - 1;
        ChartBox &box = *boxes[std::size_t(i)];
        if (!placed(page, n)) {
            // An empty position keeps its room code, reception number and status.
            box.hide();
            continue;
        }
        box.show();
        const qint32 code = page->部屋CODE[std::size_t(n)];
        box.Rid = txt::formatAs(code, u"000");
        Heya_Yoyaku_Rec rec;
        rec.部屋CODE = code;
        for (int k = 0; k < box.lineCount(); ++k)
            box.line(k).text.clear();
        Heya_Chart_Find(rec);
        Chart_Cell_Get(rec, 0);
        w.Waku_Status[std::size_t(t)][std::size_t(i)] = rec.ステータス;
        box.Ukeban = Waku_Ukeban(rec.受付番号);
        paintStatus(box, rec.ステータス);
        for (int k = 0; k < box.lineCount(); ++k) {
            Waku_Text_Set(qint16(t), qint16(k), rec, box.line(k));
            showOwnBack(box.line(k), box.backColor());
        }
        box.update();
    }
    setPageButtons(w, Cmd_Page_Set(qint16(p), qint16(t)));
}

void fillWeekly(F_Main &w)
{
    constexpr int t = 3;
    auto &g = app::G;
    const qint32 p = w.Tab_Page[t];
    w.Lbal_Page->setText(pageLabelText(qint16(p), qint16(t)));
    const QDate start = txt::parseDate(g.Hyoji_Hiduke).value();
    const PCDef::Page_Rec *page = layoutPage(t, p);
    const qint32 vacantBack = Status_BackColor(0);
    for (int r = 1; r <= int(w.Picture4.size()); ++r) {
        const int b = (r - 1) * 7;
        ChartBox &head = *w.Picture4[std::size_t(r - 1)];
        if (!placed(page, r)) {
            // The row's names and room code stay; its cells lose their reception numbers.
            head.hide();
            for (int c = b; c < b + 7; ++c) {
                w.Picture4A[std::size_t(c)]->hide();
                w.Picture4A[std::size_t(c)]->Ukeban.clear();
            }
            continue;
        }
        const qint32 code = page->部屋CODE[std::size_t(r)];
        head.Rid = txt::formatAs(code, u"000");
        Heya_Yoyaku_Rec rec;
        rec.部屋CODE = code;
        head.show();
        Heya_Chart_Find(rec);
        head.line(F_Main::Ryaku4).text = txt::nullTrim(rec.略称);
        head.line(F_Main::Seisiki4).text = txt::nullTrim(rec.名称);
        head.line(F_Main::RType4).text = txt::nullTrim(rec.タイプ略称);
        head.line(F_Main::RtypeName).text = txt::nullTrim(rec.タイプ名称);
        auto &type = head.line(F_Main::RType4);
        if (rec.色表示する == -1) {
            type.opaque = true;
            type.back = txt::fromBgr(rec.表示色);
            type.fore = txt::fromBgr(rec.文字色);
        } else {
            type.opaque = false;
        }
        head.update();

        for (int d = 0; d < 7; ++d) {
            const int c = b + d;
            ChartBox &cell = *w.Picture4A[std::size_t(c)];
            cell.show();
            cell.Ukeban.clear();
            Chart_Cell_Get(rec, qint16(d));
            w.Waku_Status[t][std::size_t(c)] = rec.ステータス;
            cell.Ukeban = Waku_Ukeban(rec.受付番号);
            paintStatus(cell, rec.ステータス);
            // The booking colour goes to line 0 below, whatever item it shows, and to no other
            // line: the room short name item must not take it here.
            const qint32 booking = rec.色表示;
            rec.色表示 = 0;
            for (int k = 0; k < cell.lineCount(); ++k)
                Waku_Text_Set(t, qint16(k), rec, cell.line(k));
            rec.色表示 = booking;
            const qint32 cellBack = Status_BackColor(rec.ステータス);
            auto &first = cell.line(0);
            if (cellBack != vacantBack && rec.色表示 != 0)
                first.back = txt::fromBgr(rec.色表示);
            else
                first.back = txt::fromBgr(cellBack);
            for (int k = 0; k < cell.lineCount(); ++k)
                showOwnBack(cell.line(k), cell.backColor());
            cell.update();
        }
    }
    for (int d = 0; d < 7; ++d)
        w.Hiduke0[std::size_t(d)]->setText(txt::formatAs(start.addDays(d), u"yy/mm/dd aaa"));
    setPageButtons(w, Cmd_Page_Set(qint16(p), t));
}

QColor readableOn(const QColor &back)
{
    return qGray(back.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

QString Waku_Ukeban(const QString &受付番号)
{
    const QString trimmed = txt::nullTrim(受付番号);
    // A booking still being entered keeps its temporary number: its leading digits
    // (facility and terminal) would read as a real reception number.
    if (Master::isTemporaryUkeban(trimmed))
        return trimmed;
    qint32 n = 0;
    try {
        n = txt::valLong(trimmed);
    } catch (const txt::Overflow &) {
        return trimmed; // no reception number this long exists; show what is stored
    }
    return n > 0 ? txt::formatAs(n, u"000000") : QString();
}

void Hyoji_Main(F_Main &w)
{
    // Before the window's load has set the chart date there is nothing to draw.
    if (!txt::parseDate(app::G.Hyoji_Hiduke))
        return;
    switch (w.SSTab1->currentIndex()) {
    case 0:
        Waku1_Disp(w);
        break;
    case 1:
        Waku2_Disp(w);
        break;
    case 2:
        Waku3_Disp(w);
        break;
    case 3:
        Waku4_Disp(w);
        break;
    case 4:
        Kusitu_Chart_Disp(*w.Spread_Kusitu);
        setPageButtons(w, {});
        break;
    case 5:
        Memo_Disp(w);
        break;
    default:
        break;
    }
}

void Hyoji_Main()
{
    if (F_Main *w = F_Main::current())
        Hyoji_Main(*w);
}

void Waku1_Disp(F_Main &w)
{
    loadPage(w, 0, int(w.Picture1.size()), 1);
    fillOneDay(w, 0);
}

void Waku2_Disp(F_Main &w)
{
    loadPage(w, 1, int(w.Picture2.size()), 1);
    fillOneDay(w, 1);
}

void Waku3_Disp(F_Main &w)
{
    loadPage(w, 2, int(w.Picture3.size()), 1);
    fillOneDay(w, 2);
}

void Waku4_Disp(F_Main &w)
{
    loadPage(w, 3, int(w.Picture4.size()), 7);
    fillWeekly(w);
}

void Waku_Fill(F_Main &w, int tab)
{
    if (tab >= 0 && tab <= 2)
        fillOneDay(w, tab);
    else if (tab == 3)
        fillWeekly(w);
}

void Memo_Disp(F_Main &w)
{
    auto &g = app::G;
    w.Cmd_Page[0]->setEnabled(false);
    w.Cmd_Page[1]->setEnabled(false);
    for (QFrame *box : w.M_Waku)
        box->hide();
    w.L_Memo->hide();
    db::Recordset rs(app::mainDb(),
                     u"Q_メモ・日付指定して抽出"_s,
                     {{u"Pymd"_s, txt::formatAs(g.Hyoji_Hiduke, u"yyyy/mm/dd")}});
    std::size_t i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Rows past the eighth are read and not shown.
        if (i >= w.M_Waku.size())
            continue;
        w.L_Memo->show();
        QString s = w.M_Memo[i]->text();
        if (rs.getText(u"メモ", s))
            w.M_Memo[i]->setText(s);
        rs.getText(u"key", w.M_KEY[i]);
        s = w.M_Tanto[i]->text();
        if (rs.getText(u"担当", s))
            w.M_Tanto[i]->setText(s);
        rs.getText(u"色", w.M_Col[i]);
        // A colour code the memo window never writes leaves the box's colour as it was.
        std::optional<QColor> colour;
        try {
            colour = memoColor(txt::valLong(w.M_Col[i]));
        } catch (const txt::Overflow &) {
        }
        if (colour) {
            QPalette pal = w.M_Waku[i]->palette();
            pal.setColor(QPalette::Window, *colour);
            pal.setColor(QPalette::WindowText, readableOn(*colour));
            w.M_Waku[i]->setPalette(pal);
            w.M_Waku[i]->setAutoFillBackground(true);
        }
        w.M_Waku[i]->show();
        ++i;
    }
    rs.Close();
}

void Ido_Mode_Disp(F_Main &w)
{
    const bool on = app::G.Ido_Mode == 1;
    w.Lbl_Move->setVisible(on);
    for (QPushButton *b : w.Cmd_Hiduke)
        b->setVisible(!on);
}

void Ido_Mode_End(F_Main &w)
{
    auto &g = app::G;
    if (g.Ido_Mode != 1)
        return;
    g.Ido_Mode = 0;
    Ido_Mode_Disp(w);
    // The reservation that move mode holds, even when a window opened meanwhile changed
    // Select_Ukeban.
    Siyo::Siyo_Release(g.Ido_Ukeban.isEmpty() ? g.Select_Ukeban : g.Ido_Ukeban);
}

} // namespace Hyoji
