#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QPoint;

namespace ui {

// A popup menu and what each of its items runs, declared once per item: add() puts the item in
// the menu (or a submenu) together with its handler. popup() shows the menu through
// ui::services() and runs the chosen item's handler once the menu has closed, so that a window
// the handler opens does not run inside the menu's own loop.
class PopupMenu
{
public:
    explicit PopupMenu(const QString &title = QString());
    ~PopupMenu();
    PopupMenu(const PopupMenu &) = delete;
    PopupMenu &operator=(const PopupMenu &) = delete;

    QMenu &menu() const { return *m_menu; }

    // An item running `handler`, in `parent` (a submenu made by addMenu) or the menu itself.
    QAction *add(const QString &caption, std::function<void()> handler, QMenu *parent = nullptr);
    QMenu *addMenu(const QString &caption);

    // Shows the menu at `globalPos` and runs the chosen item; a failing handler is reported as
    // any handler's failure is (ui::guard).
    void popup(const QPoint &globalPos);
    // Shows the menu at `globalPos` and returns the chosen item (nullptr when dismissed) without
    // running it, for a caller that has something to do between the close and the item.
    QAction *choose(const QPoint &globalPos);
    // Runs the handler of `item`; nullptr (the menu dismissed) or an item of another menu does
    // nothing.
    void dispatch(QAction *item) const;

private:
    std::unique_ptr<QMenu> m_menu;
    std::vector<std::pair<QAction *, std::function<void()>>> m_items;
};

} // namespace ui
