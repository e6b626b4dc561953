/*
 * Shows the desktop's folder browser through ui services; root and flags are accepted and ignored.
 */
#include "app/Module2.h"

#include "platform/ui/Services.h"

namespace Module2 {

QString
Folder_Select(const QString &title, QWidget *owner, int root, int flags, const QString &initial)
{
    Q_UNUSED(root)
    Q_UNUSED(flags)
    return ui::services().browseFolder(owner, title, initial);
}

} // namespace Module2
