#include "TempInstall.h"

#include "app/Kiteiti.h"
#include "app/Links.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "install/Install.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Runs the install into root/terminal and root/data.
void runInstall(const QString &root, TempInstall::Data data, bool connect)
{
    const QString dataDir = QDir(root).filePath(u"data"_s);
    const QString terminalDir = QDir(root).filePath(u"terminal"_s);
    install::makeData(dataDir, data == TempInstall::Data::Sample);
    install::makeTerminal(terminalDir, data == TempInstall::Data::Sample);
    if (connect)
        install::connectTerminal(terminalDir, dataDir);
}

// The install of one kind, made once for this build of the test program: beside the executable,
// under a name that changes with every new build of it (the SQL and the install code are compiled
// in). Other test processes of the same program wait on the lock while it is made.
QString templateFolder(TempInstall::Data data, bool connect)
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString base = exe.absoluteFilePath() + u".installs"_s;
    const QString build = QString::number(exe.lastModified().toMSecsSinceEpoch()) + u'-' +
                          QString::number(exe.size());
    const QString kind = (data == TempInstall::Data::Sample ? u"sample"_s : u"empty"_s) +
                         (connect ? u"-linked"_s : u""_s);
    const QString ready = QDir(base).filePath(build + u'/' + kind);
    if (QFileInfo::exists(ready))
        return ready;
    if (!QDir().mkpath(base))
        fail(u"cannot create "_s + base);
    QLockFile lock(QDir(base).filePath(kind + u".lock"_s));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        fail(u"cannot lock "_s + base);
    if (QFileInfo::exists(ready))
        return ready;
    // Templates of earlier builds of this program are of no further use.
    for (const QString &old : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (old != build)
            QDir(QDir(base).filePath(old)).removeRecursively();
    const QString making = ready + u".making"_s;
    QDir(making).removeRecursively();
    runInstall(making, data, connect);
    // Made under another name and renamed when complete: a test never copies half a template.
    if (!QDir().rename(making, ready))
        fail(u"cannot rename "_s + making);
    return ready;
}

void copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        fail(u"cannot create "_s + to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            fail(u"cannot copy "_s + name + u" to "_s + to);
}

// Points the links of a copied local file from the template's folders to the copy's.
void moveLinks(const QString &file, const QString &oldRoot, const QString &newRoot)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK)
        fail(u"cannot open "_s + file);
    // A test's own copy: nothing survives a crash of the test anyway.
    sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(raw,
                       "UPDATE \"_Link\" SET \"source\" = ?2 || substr(\"source\", length(?1) + 1) "
                       "WHERE substr(\"source\", 1, length(?1)) = ?1",
                       -1,
                       &st,
                       nullptr);
    const QByteArray o = oldRoot.toUtf8(), n = newRoot.toUtf8();
    sqlite3_bind_text(st, 1, o.constData(), int(o.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(st);
    sqlite3_finalize(st);
    if (step != SQLITE_DONE)
        fail(u"cannot move the links of "_s + file + u": "_s +
             QString::fromUtf8(sqlite3_errmsg(raw)));
    // Every link must now lead into the copy: a test must never write into the template.
    sqlite3_prepare_v2(
        raw,
        "SELECT count(*) FROM \"_Link\" WHERE substr(\"source\", 1, length(?1)) <> ?1",
        -1,
        &st,
        nullptr);
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    step = sqlite3_step(st);
    const int outside = step == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    if (outside != 0)
        fail(u"links of "_s + file + u" lead outside "_s + newRoot);
}

} // namespace

TempInstall::TempInstall(Data data, bool connect, Make make)
{
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (make == Make::Fresh) {
        runInstall(dir.path(), data, connect);
    } else {
        const QString from = templateFolder(data, connect);
        copyFolder(QDir(from).filePath(u"data"_s), dir.filePath(u"data"_s));
        copyFolder(QDir(from).filePath(u"terminal"_s), terminal());
        const QString making = from + u".making/"_s; // the folder the template was linked in
        for (const QString &name : QDir(terminal()).entryList({u"*.imp"_s}, QDir::Files))
            moveLinks(terminalFile(name), making, dir.path() + u'/');
    }
    Paths::setProgramFolder(terminal());
    if (connect && make == Make::Copy)
        Links::Ini_Write(this->data());
}

QString TempInstall::terminal() const
{
    return dir.filePath(u"terminal"_s);
}

QString TempInstall::data() const
{
    return dir.filePath(u"data"_s) + u'/';
}

QString TempInstall::terminalFile(const QString &name) const
{
    return QDir(terminal()).filePath(name);
}

QString TempInstall::dataFile(const QString &name) const
{
    return QDir(dir.filePath(u"data"_s)).filePath(name);
}

void loadBoardSettings()
{
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    PCDef::PC_Kiteiti_Get();
    PCDef::Color_Get();
    PCDef::Tab_Settei_Get(0);
    PCDef::Komoku_Get(0);
}
