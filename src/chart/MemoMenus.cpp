#include "chart/MemoMenus.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "chart/F_Memo.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

void redraw(const std::function<void()> &memoDisp)
{
    if (memoDisp)
        memoDisp();
}

// Deletes memo `key`. A memo already gone (deleted on another terminal) is no failure.
bool deleteMemo(qint32 key)
{
    db::Recordset rs(app::mainDb(), u"Q_メモ・更新"_s, {{u"Pkey"_s, key}});
    if (!rs.MoveFirst())
        return true;
    const bool deleted = rs.Delete();
    rs.Close();
    return deleted;
}

// Adds a copy of the handed-over memo on `day`; the copy is not an every-day memo.
bool copyMemo(const QString &day)
{
    const auto &g = app::G;
    db::Recordset rs(app::mainDb(), u"Q_メモ"_s);
    if (!rs.AddNew())
        return false;
    bool ok = rs.Set(u"メモ", txt::nullTrim(g.Memo_Text));
    ok = rs.Set(u"担当", txt::nullTrim(g.Memo_Tanto)) && ok;
    ok = rs.Set(u"色", int(g.Memo_Iro)) && ok;
    ok = rs.Set(u"日付", day) && ok;
    if (!ok) {
        rs.CancelUpdate();
        return false;
    }
    const bool added = rs.Update();
    rs.Close();
    return added;
}

} // namespace

// ---- F_Dummy_Memo ---------------------------------------------------------------------------

F_Dummy_Memo::F_Dummy_Memo(QWidget *owner, std::function<void()> memoDisp)
    : m_owner(owner)
    , m_memoDisp(std::move(memoDisp))
{
    Henko = MENU5.add(u"変更"_s, [this] { Henko_Click(); });
    Sakujo = MENU5.add(u"削除"_s, [this] { Sakujo_Click(); });
    ASUHE = MENU5.add(u"明日へコピー"_s, [this] { ASUHE_Click(); });
}

void F_Dummy_Memo::popup(const QPoint &globalPos)
{
    MENU5.popup(globalPos);
}

void F_Dummy_Memo::Henko_Click()
{
    if (F_Memo::run(m_owner))
        redraw(m_memoDisp);
}

void F_Dummy_Memo::Sakujo_Click()
{
    const bool deleted = deleteMemo(app::G.Memo_Key);
    redraw(m_memoDisp);
    if (!deleted)
        ui::services().warn(u"メモを削除できませんでした。"_s);
}

void F_Dummy_Memo::ASUHE_Click()
{
    // The memo stays on its day; the copy is a new memo of the next day, seen when the chart
    // moves there.
    const auto chartDate = txt::parseDate(app::G.Hyoji_Hiduke);
    const bool copied = chartDate && copyMemo(txt::ymd(chartDate->addDays(1)));
    redraw(m_memoDisp);
    if (!copied)
        ui::services().warn(u"メモをコピーできませんでした。"_s);
}

// ---- F_Dummy_Memo2 --------------------------------------------------------------------------

F_Dummy_Memo2::F_Dummy_Memo2(QWidget *owner, std::function<void()> memoDisp)
    : m_owner(owner)
    , m_memoDisp(std::move(memoDisp))
{
    tuika = MENU5.add(u"メモの追加"_s, [this] { tuika_Click(); });
}

void F_Dummy_Memo2::popup(const QPoint &globalPos)
{
    MENU5.popup(globalPos);
}

void F_Dummy_Memo2::tuika_Click()
{
    // The colour is left as it is: a new memo starts with the colour of the memo last
    // right-clicked.
    app::G.Memo_Key = 0;
    app::G.Memo_Text.clear();
    app::G.Memo_Tanto.clear();
    if (F_Memo::run(m_owner))
        redraw(m_memoDisp);
}
