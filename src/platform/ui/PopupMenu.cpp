/*
 * Builds a QMenu while pairing each created QAction with its handler in m_items. popup() calls
 * choose(), which shows the menu through services(), and then calls dispatch() under guard();
 * dispatch() looks the chosen action up in that list.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/Services.h"

#include <QAction>
#include <QMenu>

namespace ui {

PopupMenu::PopupMenu(const QString &title)
    : m_menu(std::make_unique<QMenu>(title))
{
}

PopupMenu::~PopupMenu() = default;

QAction *PopupMenu::add(const QString &caption, std::function<void()> handler, QMenu *parent)
{
    QAction *const a = (parent ? parent : m_menu.get())->addAction(caption);
    m_items.emplace_back(a, std::move(handler));
    return a;
}

QMenu *PopupMenu::addMenu(const QString &caption)
{
    return m_menu->addMenu(caption);
}

void PopupMenu::popup(const QPoint &globalPos)
{
    QAction *const item = choose(globalPos);
    guard([&] { dispatch(item); });
}

QAction *PopupMenu::choose(const QPoint &globalPos)
{
    return services().popup(*m_menu, globalPos);
}

void PopupMenu::dispatch(QAction *item) const
{
    if (!item)
        return;
    // Linear search: the first entry for this action with a non-empty handler runs.
    for (const auto &[action, handler] : m_items)
        if (action == item && handler) {
            handler();
            return;
        }
}

} // namespace ui
