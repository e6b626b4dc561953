#include "install/Install.h"

#include "app/Links.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace install {

namespace {

struct LocalFile
{
    const char16_t *name;
    const char16_t *ddl;
};

constexpr LocalFile localFiles[] = {
    {u"kelvane.imp", u"main.sql"},
    {u"kelvane_p.imp", u"print.sql"},
    {u"kelvane_pc.imp", u"pc.sql"},
    {u"kelvane_s.imp", u"archive.sql"},
};

std::vector<db::CatalogEntry> allQueries()
{
    std::vector<db::CatalogEntry> all;
    for (const QString &src : querySources()) {
        auto part = db::parseCatalog(sqlText(src), src);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Runs a compiled-in SQL source inside one transaction: a half-made file is never left behind.
void runSql(db::Database &d, const QString &source)
{
    db::Transaction tx(d);
    d.exec(sqlText(source));
    tx.commit();
}

QString ensureFolder(const QString &dir)
{
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QString(u"cannot create the folder "_s + dir).toStdString());
    return QDir(dir).absolutePath();
}

} // namespace

QString sqlText(const QString &name)
{
    QFile f(u":/db/"_s + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(u"missing SQL source "_s + name).toStdString());
    return QString::fromUtf8(f.readAll());
}

QStringList querySources()
{
    QStringList out;
    QDirIterator it(u":/db/queries"_s, {u"*.sql"_s}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        out << u"queries/"_s + it.fileName();
    }
    out.sort();
    return out;
}

void makeTerminal(const QString &dirIn, bool sampleLayout)
{
    const QString dir = ensureFolder(dirIn);
    const auto queries = allQueries();
    for (const auto &lf : localFiles) {
        const QString name = QString::fromUtf16(lf.name);
        const QString path = QDir(dir).filePath(name);
        const bool isNew = !QFileInfo::exists(path);
        if (isNew)
            db::Database::create(path);
        try {
            db::Database d(path);
            runSql(d, QString::fromUtf16(lf.ddl));
            if (isNew && name == u"kelvane_pc.imp"_s) {
                runSql(d, u"pc_seed.sql"_s);
                if (sampleLayout)
                    runSql(d, u"pc_sample.sql"_s);
            }
            db::installCatalog(d, name, queries);
            d.close();
        } catch (...) {
            if (isNew)
                QFile::remove(path);
            throw;
        }
    }
}

bool makeData(const QString &dirIn, bool sample)
{
    const QString dir = ensureFolder(dirIn);
    const QString dataPath = QDir(dir).filePath(u"kelvane_d.imp"_s);
    const QString savePath = QDir(dir).filePath(u"kelvane_save.imp"_s);
    const bool isNew = !QFileInfo::exists(dataPath);
    if (isNew) {
        // Built under a temporary name and renamed at the end: a failed install leaves no data
        // file that a terminal could take for a real one.
        const QString temp = dataPath + u".new"_s;
        QFile::remove(temp);
        db::Database::create(temp);
        try {
            db::Database d(temp);
            runSql(d, u"data.sql"_s);
            runSql(d, u"seed.sql"_s);
            if (sample)
                runSql(d, u"sample.sql"_s);
            d.close();
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
        if (!QFile::rename(temp, dataPath)) {
            QFile::remove(temp);
            throw std::runtime_error(QString(u"cannot create "_s + dataPath).toStdString());
        }
    } else {
        db::Database d(dataPath);
        runSql(d, u"data.sql"_s);
        d.close();
    }
    if (!QFileInfo::exists(savePath))
        db::Database::create(savePath);
    db::Database s(savePath);
    runSql(s, u"save.sql"_s);
    s.close();
    return isNew;
}

void connectTerminal(const QString &terminalDir,
                     const QString &dataDir,
                     std::optional<qint32> terminalNumber,
                     const std::function<void(const Links::Step &)> &progress)
{
    Paths::setProgramFolder(terminalDir);
    QString folder = QDir(dataDir).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!Links::Data_File_Check(folder))
        throw std::runtime_error(QString(u"no kelvane_d.imp in "_s + folder).toStdString());
    if (terminalNumber && !PCDef::Tanmatu_Code_Put(*terminalNumber))
        throw std::runtime_error("the terminal number cannot be stored in kelvane_pc.imp");
    const QString failed = Links::Set_Up(folder, progress);
    if (!failed.isEmpty())
        throw std::runtime_error(
            QString(u"データファイルをLINKできません("_s + failed + u')').toStdString());
}

} // namespace install
