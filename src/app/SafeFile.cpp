#include "app/SafeFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace SafeFile {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString errnoText(const QString &what, const QString &path)
{
    return what + u' ' + path + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
}

// Closes the descriptor on every path out.
struct Fd
{
    int fd = -1;

    explicit Fd(int f)
        : fd(f)
    {
    }

    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }

    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

bool syncPath(const QString &path, int flags, QString &why)
{
    Fd f(::open(native(path).constData(), flags | O_CLOEXEC));
    if (f.fd < 0 || ::fsync(f.fd) != 0) {
        why = errnoText(u"cannot sync"_s, path);
        return false;
    }
    return true;
}

bool sameContent(const QString &a, const QString &b, QString &why)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) {
        why = u"cannot read back the copy "_s + b;
        return false;
    }
    if (fa.size() != fb.size()) {
        why = u"the copy "_s + b + u" differs in size from "_s + a;
        return false;
    }
    constexpr qint64 chunk = 1 << 20;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk)) {
            why = u"the copy "_s + b + u" differs from "_s + a;
            return false;
        }
    }
    return true;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString resolved(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink())
        return path;
    const QString target = fi.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

namespace {

// access() for this user. Root passes access() whatever the mode, so for root the file must also
// grant the permission (`bits`) to someone: a file of mode 000 is refused to root as to anyone.
bool filePermits(const QString &path, int mode, mode_t bits)
{
    const QByteArray p = native(path);
    if (::access(p.constData(), mode) != 0)
        return false;
    if (geteuid() != 0)
        return true;
    struct stat st = {};
    return ::stat(p.constData(), &st) == 0 && (st.st_mode & bits) != 0;
}

} // namespace

bool writable(const QString &path)
{
    return filePermits(path, W_OK, 0222);
}

bool readable(const QString &path)
{
    return filePermits(path, R_OK, 0444);
}

bool sync(const QString &path, QString &why)
{
    return syncPath(path, O_RDONLY, why);
}

bool syncFolder(const QString &folder, QString &why)
{
    return syncPath(folder, O_RDONLY | O_DIRECTORY, why);
}

bool adoptMode(const QString &file, const QString &model, QString &why)
{
    struct stat st = {};
    if (::stat(native(model).constData(), &st) != 0) {
        why = errnoText(u"cannot read the mode of"_s, model);
        return false;
    }
    // The group first: a change of group may clear the set-group-ID bit that chmod then restores.
    // Only the owner's group memberships allow it; a failure keeps the folder's group.
    if (::chown(native(file).constData(), uid_t(-1), st.st_gid) != 0) {
    }
    if (::chmod(native(file).constData(), st.st_mode & 07777) != 0) {
        why = errnoText(u"cannot set the mode of"_s, file);
        return false;
    }
    return true;
}

bool replace(const QString &fresh, const QString &target, QString &why)
{
    const QString real = resolved(target);
    if (QFileInfo::exists(real) && !adoptMode(fresh, real, why))
        return false;
    if (!sync(fresh, why))
        return false;
    std::error_code ec;
    std::filesystem::rename(native(fresh).toStdString(), native(real).toStdString(), ec);
    if (ec) {
        why = u"cannot rename "_s + fresh + u" to "_s + real + u": "_s +
              QString::fromStdString(ec.message());
        return false;
    }
    // The rename itself must reach the disk too, or a crash could bring the old name back.
    return syncFolder(folderOf(real), why);
}

bool copyVerified(const QString &from, const QString &to, QString &why)
{
    const QString temp = to + u".tmp"_s;
    QFile::remove(temp);
    std::error_code ec;
    std::filesystem::copy_file(native(from).toStdString(),
                               native(temp).toStdString(),
                               std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) {
        why = u"cannot copy "_s + from + u" to "_s + temp + u": "_s +
              QString::fromStdString(ec.message());
        QFile::remove(temp);
        return false;
    }
    if (!adoptMode(temp, from, why) || !sync(temp, why) || !sameContent(from, temp, why)) {
        QFile::remove(temp);
        return false;
    }
    std::filesystem::rename(native(temp).toStdString(), native(to).toStdString(), ec);
    if (ec) {
        why = u"cannot rename "_s + temp + u" to "_s + to + u": "_s +
              QString::fromStdString(ec.message());
        QFile::remove(temp);
        return false;
    }
    return syncFolder(folderOf(to), why);
}

void compactTo(const QString &source, const QString &copy)
{
    db::Database::compactFile(source, copy);
    QString why;
    // The compaction writes without syncing: a crash could leave a copy that only looks whole.
    if (!adoptMode(copy, source, why) || !sync(copy, why)) {
        QFile::remove(copy);
        throw db::Error(db::ErrorKind::Io, 0, why, copy);
    }
}

bool compactInPlace(const QString &path, const QString &tempName, QString &why)
{
    const QString real = resolved(path);
    const QString temp = QDir(folderOf(real)).filePath(tempName);
    QFile::remove(temp); // left over from an interrupted run: never let it replace a file
    try {
        compactTo(real, temp);
    } catch (const db::Error &e) {
        why = QString::fromUtf8(e.what());
        QFile::remove(temp);
        return false;
    }
    // A -wal beside the file belongs to a connection that opened it after the compaction had
    // read it: its frames would be lost, or, left beside the new file, played onto it. A -shm
    // without its -wal is what a crashed connection left; SQLite would build it anew anyway.
    if (QFileInfo::exists(real + u"-wal"_s)) {
        why =
            u"another connection opened "_s + real + u" during its compaction (its -wal exists)"_s;
        QFile::remove(temp);
        return false;
    }
    QFile::remove(real + u"-shm"_s);
    if (!replace(temp, real, why)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace SafeFile
