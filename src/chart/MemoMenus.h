#pragma once

// The popup menus of the memo tab. Each host owns its menu (a ui::PopupMenu: each item declared
// once with its click handler) and the handlers; the main window pops it up at the cursor and
// hands over a callback that redraws the memo list (Memo_Disp). The handlers work on the memo
// hand-over (Memo_Key, Memo_Text, Memo_Tanto, Memo_Iro) and the chart date Hyoji_Hiduke.

#include "platform/ui/PopupMenu.h"

#include <QPoint>

#include <functional>

class QAction;
class QWidget;

// A memo box's menu: "変更", "削除", "明日へコピー".
class F_Dummy_Memo
{
public:
    F_Dummy_Memo(QWidget *owner, std::function<void()> memoDisp);

    ui::PopupMenu MENU5;
    QAction *Henko = nullptr;
    QAction *Sakujo = nullptr;
    QAction *ASUHE = nullptr;

    // Shows the menu at `globalPos` and runs the chosen item once the menu has closed, so that a
    // window it opens does not run inside the menu's own loop.
    void popup(const QPoint &globalPos);

    // Opens the memo window for the handed-over memo; redraws the list when it stored it.
    void Henko_Click();
    // Deletes the handed-over memo, without asking, and redraws the list.
    void Sakujo_Click();
    // Adds a copy of the handed-over memo on the day after the chart date, without asking, and
    // redraws the list.
    void ASUHE_Click();

private:
    QWidget *m_owner;
    std::function<void()> m_memoDisp;
};

// The memo tab's menu: "メモの追加".
class F_Dummy_Memo2
{
public:
    F_Dummy_Memo2(QWidget *owner, std::function<void()> memoDisp);

    ui::PopupMenu MENU5;
    QAction *tuika = nullptr;

    void popup(const QPoint &globalPos);

    // Opens the memo window for a new memo of the chart date (text and staff empty, the colour
    // of the memo last handed over); redraws the list when it stored one.
    void tuika_Click();

private:
    QWidget *m_owner;
    std::function<void()> m_memoDisp;
};
