#pragma once

#include <QString>

class QWidget;

namespace Module2 {

// The folder browser. `root` and `flags` are the values the callers pass (the computer's drives
// or the desktop; file-system folders only); the desktop's browser starts at `initial`, or at the
// file system's root when it is empty. Returns the chosen folder without a trailing separator
// (the root itself is "/"), or an empty text when the user cancels.
QString
Folder_Select(const QString &title, QWidget *owner, int root, int flags, const QString &initial);

} // namespace Module2
