#include "app/Presence.h"

#include "app/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Presence {

namespace {

struct Held
{
    int fd = -1;
    QString path; // canonical, so that two spellings of one folder are one file
};

// fcntl locks belong to the process, and closing any descriptor of a file drops every lock the
// process holds on it: each lock file is opened once and kept.
Held &presence()
{
    static Held h;
    return h;
}

Held &number()
{
    static Held h;
    return h;
}

void drop(Held &h)
{
    if (h.fd >= 0)
        ::close(h.fd);
    h = Held{};
}

bool setLock(int fd, short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return fcntl(fd, F_SETLK, &fl) == 0;
}

bool heldByOther()
{
    return errno == EAGAIN || errno == EACCES;
}

// Lets every user who may write into the data folder open the lock file for writing too: a file
// made under one user's umask would otherwise shut out the terminals of the other users. Only
// the file's owner can change it; for anyone else this does nothing.
void shareWithFolderUsers(int fd, const QString &path)
{
    struct stat file = {}, folder = {};
    if (fstat(fd, &file) != 0 || file.st_uid != geteuid())
        return;
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0)
        return;
    mode_t wanted = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (folder.st_mode & S_IWGRP)
        wanted |= S_IWGRP;
    if (folder.st_mode & S_IWOTH)
        wanted |= S_IWOTH;
    if (file.st_gid != folder.st_gid && fchown(fd, uid_t(-1), folder.st_gid) != 0) {
        // Not a member of the folder's group: the file keeps this user's group.
    }
    if ((file.st_mode & wanted) != wanted)
        fchmod(fd, (file.st_mode | wanted) & 07777);
}

// Opens (or makes) a lock file. A shared lock needs only reading, so a file this user may not
// write is still opened for it.
int openLockFile(const QString &path, bool forWriting)
{
    const QByteArray p = QFile::encodeName(path);
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) {
        shareWithFolderUsers(fd, path);
        return fd;
    }
    if (!forWriting && errno == EACCES)
        fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

} // namespace

QString lockPath(const QString &dataFolder)
{
    return Paths::inFolder(dataFolder, u"kelvane_use.lck"_s);
}

Joined Join(const QString &dataFolder)
{
    drop(presence());
    const QString path = lockPath(dataFolder);
    const int fd = openLockFile(path, false);
    if (fd < 0)
        return Joined::CannotOpen;
    if (!setLock(fd, F_RDLCK)) {
        const bool backup = heldByOther();
        ::close(fd);
        return backup ? Joined::BackupRunning : Joined::CannotOpen;
    }
    presence() = Held{fd, canonical(path)};
    return Joined::Yes;
}

void Leave()
{
    drop(presence());
    drop(number());
}

Exclusive::Exclusive(const QString &dataFolder)
{
    const QString path = lockPath(dataFolder);
    Held &own = presence();
    if (own.fd >= 0 && QFileInfo::exists(path) && own.path == canonical(path)) {
        // Our own shared lock converts to an exclusive one only when no other process holds
        // any lock on the byte; a failed conversion leaves the shared lock as it was.
        m_usesJoined = true;
        m_held = setLock(own.fd, F_WRLCK);
        // A file this user may only read was opened read-only for the shared lock.
        m_unusable = !m_held && errno == EBADF;
        return;
    }
    m_fd = openLockFile(path, true);
    if (m_fd < 0) {
        m_unusable = true;
        return;
    }
    m_held = setLock(m_fd, F_WRLCK);
    if (!m_held) {
        m_unusable = !heldByOther();
        ::close(m_fd);
        m_fd = -1;
    }
}

Exclusive::~Exclusive()
{
    if (m_usesJoined && m_held && presence().fd >= 0)
        setLock(presence().fd, F_RDLCK);
    if (m_fd >= 0)
        ::close(m_fd);
}

QString numberLockPath(const QString &dataFolder, qint32 code)
{
    return Paths::inFolder(dataFolder,
                           u"kelvane_t"_s + QStringLiteral("%1").arg(code, 2, 10, QChar(u'0')) +
                               u".lck"_s);
}

Number
HoldNumber(const QString &dataFolder, qint32 code, const QString &computerName, QString &holder)
{
    const QString path = numberLockPath(dataFolder, code);
    Held &own = number();
    if (own.fd >= 0 && QFileInfo::exists(path) && own.path == canonical(path))
        return Number::Held;
    drop(own);
    const int fd = openLockFile(path, true);
    if (fd < 0)
        return Number::CannotOpen;
    if (!setLock(fd, F_WRLCK)) {
        const bool inUse = heldByOther();
        ::close(fd);
        if (!inUse)
            return Number::CannotOpen;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            holder = QString::fromUtf8(f.readAll()).trimmed();
        return Number::InUse;
    }
    // Who holds the number, for the message of a terminal refused under it.
    const QByteArray name = computerName.toUtf8() + '\n';
    if (ftruncate(fd, 0) != 0 || pwrite(fd, name.constData(), size_t(name.size()), 0) < 0) {
        // The name is only for the message; the lock itself is what counts.
    }
    own = Held{fd, canonical(path)};
    return Number::Held;
}

} // namespace Presence
