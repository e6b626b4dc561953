#include "app/Presence.h"

#include "app/Paths.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Presence {

namespace {

int &heldFd()
{
    static int fd = -1;
    return fd;
}

QString &heldFolder()
{
    static QString folder;
    return folder;
}

QString lockPath(const QString &dataFolder)
{
    return Paths::inFolder(dataFolder, u"kelvane_use.lck"_s);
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

} // namespace

bool Join(const QString &dataFolder)
{
    Leave();
    const QByteArray path = QFile::encodeName(lockPath(dataFolder));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (!setLock(fd, F_RDLCK)) {
        ::close(fd);
        return false;
    }
    heldFd() = fd;
    heldFolder() = dataFolder;
    return true;
}

bool Alone(const QString &dataFolder)
{
    // fcntl locks belong to the process: our own shared lock converts to an exclusive one only
    // when no other process holds any lock on the byte, and converts back afterwards.
    if (heldFd() >= 0 && heldFolder() == dataFolder) {
        const bool alone = setLock(heldFd(), F_WRLCK);
        setLock(heldFd(), F_RDLCK);
        return alone;
    }
    const QByteArray path = QFile::encodeName(lockPath(dataFolder));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool alone = setLock(fd, F_WRLCK);
    ::close(fd);
    return alone;
}

void Leave()
{
    if (heldFd() >= 0)
        ::close(heldFd());
    heldFd() = -1;
    heldFolder().clear();
}

} // namespace Presence
