#pragma once

#include <QString>

// Replacing and copying the database files so that a crash at any moment leaves either the old
// file or the complete new one under its name, never a half-written one, and so that a file
// keeps what other users rely on: its permission bits, its group and, when its name is a
// symbolic link, the link (the link's target is replaced, not the link).
namespace SafeFile {

// The file that `path` names once symbolic links are followed; `path` itself when it is no link
// or the link leads nowhere.
QString resolved(const QString &path);

// True when this user may write the file or folder. The superuser passes every access test, yet
// a file whose mode lets nobody write it is meant read-only, and the other users' terminals could
// not write it: for the superuser at least one write bit must be set.
bool writable(const QString &path);

// True when this user may read the file, by the same rule: for the superuser at least one read
// bit must be set.
bool readable(const QString &path);

// Flushes the file's data, or the folder's entries, to the disk. False with `why` on failure.
bool sync(const QString &path, QString &why);
bool syncFolder(const QString &folder, QString &why);

// Gives `file` the permission bits of `model` and, where this user may, its group.
bool adoptMode(const QString &file, const QString &model, QString &why);

// Replaces the file `target` names (links followed) by `fresh`, which must lie in that file's
// folder: `fresh` takes the old file's mode and group, is synced and renamed over it in one step.
// False with `why` when any step fails; `target` is then as it was.
bool replace(const QString &fresh, const QString &target, QString &why);

// Copies `from` to `to` through the temporary name `to` + ".tmp": written, synced, compared with
// `from`, then renamed into place. An existing `to` stays until the copy is complete.
bool copyVerified(const QString &from, const QString &to, QString &why);

// Writes a compacted copy of the database `source` to `copy` (which must not exist), with the
// mode and group of `source`, synced to disk. Throws db::Error; on failure nothing is left at
// `copy`.
void compactTo(const QString &source, const QString &copy);

// Compacts the database file `path` (links followed) in place through `tempName` in the same
// folder as the file itself. A stale temporary file is removed first. A file in WAL mode keeps
// it, and is compacted only while no connection has it open. False with `why` on failure; the
// file is then as it was.
bool compactInPlace(const QString &path, const QString &tempName, QString &why);

} // namespace SafeFile
