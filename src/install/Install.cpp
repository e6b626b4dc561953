#include "install/Install.h"

#include "app/Links.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/SafeFile.h"
#include "app/Schema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace install {

namespace {

struct LocalFile
{
    const char16_t *name;
    const char16_t *ddl;
    bool wal; // WAL mode: a file of work rows only, which every run rewrites
};

constexpr LocalFile localFiles[] = {
    {u"kelvane.imp", u"main.sql", false},
    {u"kelvane_p.imp", u"print.sql", true},
    {u"kelvane_pc.imp", u"pc.sql", false},
    {u"kelvane_s.imp", u"archive.sql", false},
};

std::vector<db::CatalogEntry> allQueries()
{
    std::vector<db::CatalogEntry> all;
    const db::Fragments fragments = queryFragments();
    for (const QString &src : querySources()) {
        auto part = db::parseCatalog(sqlText(src), src, fragments);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Runs a compiled-in SQL source inside one transaction: a half-made file is never left behind.
// A new shared file is stamped with its version in the same transaction.
void runSql(db::Database &d, const QString &source, int version = -1)
{
    db::Transaction tx(d);
    d.exec(sqlText(source));
    if (version >= 0)
        d.exec(u"PRAGMA \"main\".user_version = "_s + QString::number(version));
    tx.commit();
}

// The columns of every table of a schema, each as "name type notnull default pk", in order.
std::map<QString, QStringList> tableShapes(sqlite3 *db, const char *schema)
{
    std::map<QString, QStringList> out;
    const QByteArray sql =
        QByteArray("SELECT m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk FROM \"") +
        schema +
        "\".sqlite_master m, pragma_table_info(m.name, ?1) p WHERE m.type = 'table' "
        "ORDER BY m.name, p.cid";
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        throw db::Error(
            sqlite3_extended_errcode(db), db::lastErrorText(db), QString::fromUtf8(schema));
    db::StmtPtr st(raw);
    sqlite3_bind_text(raw, 1, schema, -1, SQLITE_STATIC);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        QStringList column;
        for (int i = 1; i < 6; ++i) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(raw, i));
            column << (t ? QString::fromUtf8(t) : u"NULL"_s);
        }
        out[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0)))]
            << column.join(u' ');
    }
    return out;
}

bool isWorkTable(const QString &name)
{
    return name.startsWith(u"W_"_s) || name.startsWith(u"WW_"_s) || name.startsWith(u"WP_"_s);
}

// The work tables the next start puts an unfinished change back from: the room-night and payment
// copies the reservation window and the room editor take when a change begins.
bool holdsChangeCopies(const QString &name)
{
    return name == u"W_部屋予約"_s || name == u"W_請求明細データ（入金）"_s;
}

// The column names of table `table` of the main schema, in order.
QStringList columnNames(db::Database &d, const QString &table)
{
    QStringList out;
    auto st = d.prepare(u"SELECT name FROM pragma_table_info(?1, 'main') ORDER BY cid"_s);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st.get(), 1, name.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// Brings an existing local file to the tables of its DDL source, in one transaction: missing
// tables and indexes are added, and a work table (W_, WW_, WP_: rows of the one window or report
// run that is open, emptied when it starts) whose columns differ from the source is made anew.
// The copies of a change (holdsChangeCopies) keep their rows, carried over column by column where
// the names agree (a new column stays null): they are what the next start puts a reservation
// back from when the program stopped inside a change, so they are never dropped. A row the new
// table refuses fails the whole refresh, which then leaves the file as it was. Every other work
// table is made anew empty, so that a report's work rows never hold an upgrade back. Other local
// tables (the per-PC settings) keep their rows.
void refreshLocal(db::Database &d, const QString &source)
{
    const QString ddl = sqlText(source);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, db::SqliteClose> fresh(raw);
    char *err = nullptr;
    if (sqlite3_exec(raw, ddl.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw db::Error(0, msg, source);
    }
    const auto wanted = tableShapes(raw, "main");
    fresh.reset();
    db::Transaction tx(d);
    std::vector<std::pair<QString, QStringList>> carried; // table, its old columns
    for (const auto &[table, columns] : tableShapes(d.handle(), "main")) {
        const auto it = wanted.find(table);
        if (!isWorkTable(table) || it == wanted.end() || it->second == columns)
            continue;
        if (!holdsChangeCopies(table)) {
            d.exec(u"DROP TABLE \"main\"."_s + quoted(table));
            continue;
        }
        const QStringList names = columnNames(d, table);
        d.exec(u"ALTER TABLE \"main\"."_s + quoted(table) + u" RENAME TO "_s +
               quoted(table + u"_k2old"_s));
        carried.emplace_back(table, names);
    }
    d.exec(ddl);
    for (const auto &[table, oldColumns] : carried) {
        QStringList common;
        for (const QString &c : columnNames(d, table))
            if (oldColumns.contains(c))
                common << quoted(c);
        const QString list = common.join(u", "_s);
        if (!common.isEmpty())
            d.exec(u"INSERT INTO \"main\"."_s + quoted(table) + u" ("_s + list + u") SELECT "_s +
                   list + u" FROM \"main\"."_s + quoted(table + u"_k2old"_s));
        d.exec(u"DROP TABLE \"main\"."_s + quoted(table + u"_k2old"_s));
    }
    // A renamed table took its indexes along: they are made again on the new one.
    if (!carried.empty())
        d.exec(ddl);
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

db::Fragments queryFragments()
{
    db::Fragments out;
    for (const QString &src : querySources()) {
        const db::Fragments part = db::parseFragments(sqlText(src), src);
        for (auto it = part.cbegin(); it != part.cend(); ++it) {
            if (out.contains(it.key()))
                throw db::Error(0, u"fragment defined twice: "_s + it.key(), src);
            out.insert(it.key(), it.value());
        }
    }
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
            if (isNew)
                runSql(d, QString::fromUtf16(lf.ddl));
            else
                refreshLocal(d, QString::fromUtf16(lf.ddl));
            if (isNew && name == u"kelvane_pc.imp"_s) {
                runSql(d, u"pc_seed.sql"_s);
                if (sampleLayout)
                    runSql(d, u"pc_sample.sql"_s);
            }
            db::installCatalog(d, name, queries);
            d.close();
            // A file that a running program holds is switched when the program next opens it.
            if (lf.wal && !db::Database::switchToWal(path) && isNew)
                throw std::runtime_error(
                    QString(u"cannot put "_s + path + u" in WAL mode"_s).toStdString());
        } catch (...) {
            if (isNew)
                QFile::remove(path);
            throw;
        }
    }
}

namespace {

// The copy an upgrade keeps of the file as it was: "kelvane_d_v0.imp" for kelvane_d.imp at
// version 0.
QString keptCopyPath(const QString &path, int version)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + u"_v"_s + QString::number(version) +
                               u'.' + info.suffix());
}

} // namespace

std::vector<UpgradeStep> upgradeSteps(const QString &family)
{
    std::vector<UpgradeStep> out;
    const QRegularExpression name(u"^"_s + QRegularExpression::escape(family) +
                                  u"_(\\d+)\\.sql$"_s);
    QDirIterator it(u":/db/upgrade"_s, {u"*.sql"_s}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const auto m = name.match(it.fileName());
        if (m.hasMatch())
            out.push_back({m.captured(1).toInt(), sqlText(u"upgrade/"_s + it.fileName())});
    }
    std::sort(out.begin(), out.end(), [](const UpgradeStep &a, const UpgradeStep &b) {
        return a.version < b.version;
    });
    return out;
}

namespace {

// An upgrade of one shared file under way: its write lock held, the copy of the file as it was
// kept beside it, the steps run but not committed.
struct Upgrade
{
    QString path;
    int from = 0;
    QString copy; // the copy this run made ("" when the file was of the version already)
    std::unique_ptr<db::Database> d;
    std::unique_ptr<db::Transaction> tx;
};

// The failure of the upgrade of `path`, with the file's name and the cause.
std::runtime_error upgradeFailure(const QString &path, const std::exception &e)
{
    return std::runtime_error(
        QString(QFileInfo(path).fileName() + u": "_s + QString::fromUtf8(e.what())).toStdString());
}

// Opens `path` and takes its write lock, checks its version and, for a file to be raised, keeps
// the copy of it as it is. Nothing of the file is changed yet.
std::unique_ptr<Upgrade>
beginUpgrade(const QString &path, int version, const std::vector<UpgradeStep> &steps)
{
    const QFileInfo info(path);
    int expected = 1;
    for (const auto &s : steps)
        if (s.version != expected++)
            throw std::runtime_error(
                QString(u"upgrade steps of "_s + info.fileName() + u" are not numbered 1, 2, ..."_s)
                    .toStdString());
    if (steps.empty() || steps.back().version != version)
        throw std::runtime_error(QString(u"no upgrade step reaches version "_s +
                                         QString::number(version) + u" of "_s + info.fileName())
                                     .toStdString());

    // A file another program holds is waited for once, as the program's start waits for it,
    // before the opening below would wait for it at each of its steps.
    db::Database::tryWrite(path);
    auto u = std::make_unique<Upgrade>();
    u->path = path;
    u->d = std::make_unique<db::Database>(path);
    // The write lock comes first: no other terminal writes while the copy is taken, and the
    // version read below is the one the steps start from.
    u->tx = std::make_unique<db::Transaction>(*u->d);
    u->from = Schema::fileVersion(*u->d);
    if (u->from > version)
        throw std::runtime_error(QString(info.fileName() + u" is of version "_s +
                                         QString::number(u->from) +
                                         u", newer than this program ("_s +
                                         QString::number(version) + u"): install a newer program"_s)
                                     .toStdString());
    if (u->from < version) {
        const QString copy = keptCopyPath(path, u->from);
        QString why;
        if (!SafeFile::copyVerified(path, copy, why)) {
            QFile::remove(copy);
            throw std::runtime_error(
                QString(u"cannot copy "_s + path + u" to "_s + copy + u": "_s + why).toStdString());
        }
        u->copy = copy;
    }
    return u;
}

// Runs the steps above the file's version and its schema source, and sets the version, inside
// the upgrade's transaction.
void runUpgrade(Upgrade &u,
                int version,
                const std::vector<UpgradeStep> &steps,
                const QString &schemaSource)
{
    for (const auto &s : steps)
        if (s.version > u.from)
            u.d->exec(s.sql);
    u.d->exec(sqlText(schemaSource));
    u.d->exec(u"PRAGMA \"main\".user_version = "_s + QString::number(version));
}

// Ends an upgrade that failed before its commit: the transaction rolled back, the file closed
// and the copy this run made removed, so that the folder is exactly as it was.
void abandon(std::unique_ptr<Upgrade> &u)
{
    if (!u)
        return;
    u->tx.reset();
    u->d.reset();
    if (!u->copy.isEmpty())
        QFile::remove(u->copy);
    u.reset();
}

} // namespace

int upgradeFile(const QString &path,
                int version,
                const std::vector<UpgradeStep> &steps,
                const QString &schemaSource)
{
    auto u = beginUpgrade(path, version, steps);
    runUpgrade(*u, version, steps, schemaSource);
    u->tx->commit();
    u->tx.reset();
    u->d->close();
    return u->from;
}

DataReport makeData(const QString &dirIn, bool sample)
{
    const QString dir = ensureFolder(dirIn);
    const QString dataPath = QDir(dir).filePath(u"kelvane_d.imp"_s);
    const QString savePath = QDir(dir).filePath(u"kelvane_save.imp"_s);
    DataReport report;
    report.made = !QFileInfo::exists(dataPath);
    auto upgrade = [&report](const QString &path, const QString &family, int version) {
        const int from = upgradeFile(path, version, upgradeSteps(family), family + u".sql"_s);
        if (from < version)
            report.upgrades << QFileInfo(path).fileName() + u": version "_s +
                                   QString::number(from) + u" -> "_s + QString::number(version) +
                                   u", the old file kept as "_s +
                                   QFileInfo(keptCopyPath(path, from)).fileName();
    };
    auto upgraded = [&report](const Upgrade &u, int version) {
        if (u.from < version)
            report.upgrades << QFileInfo(u.path).fileName() + u": version "_s +
                                   QString::number(u.from) + u" -> "_s + QString::number(version) +
                                   u", the old file kept as "_s + QFileInfo(u.copy).fileName();
    };
    if (!report.made && QFileInfo::exists(savePath)) {
        // Both shared files are raised together or neither is: a terminal of either version
        // must never meet one file of each. Both are locked and copied before any step runs,
        // and every step of both runs before either commits; a failure rolls both back and
        // removes the copies this run made.
        std::unique_ptr<Upgrade> data;
        std::unique_ptr<Upgrade> save;
        const auto dataSteps = upgradeSteps(u"data"_s);
        const auto saveSteps = upgradeSteps(u"save"_s);
        QString failing = dataPath;
        try {
            data = beginUpgrade(dataPath, Schema::dataVersion, dataSteps);
            failing = savePath;
            save = beginUpgrade(savePath, Schema::saveVersion, saveSteps);
            failing = dataPath;
            runUpgrade(*data, Schema::dataVersion, dataSteps, u"data.sql"_s);
            failing = savePath;
            runUpgrade(*save, Schema::saveVersion, saveSteps, u"save.sql"_s);
            failing = dataPath;
            data->tx->commit();
        } catch (const std::exception &e) {
            abandon(save);
            abandon(data);
            throw std::runtime_error(std::string(upgradeFailure(failing, e).what()) +
                                     "; neither kelvane_d.imp nor kelvane_save.imp was changed");
        }
        try {
            save->tx->commit();
        } catch (const std::exception &e) {
            // The data file is committed already: it is put back from its copy.
            abandon(save);
            data->tx.reset();
            data->d.reset();
            QString why;
            const bool back = data->copy.isEmpty() ||
                              SafeFile::copyVerified(data->copy, dataPath + u".back"_s, why);
            if (back && !data->copy.isEmpty() &&
                std::rename(QFile::encodeName(dataPath + u".back"_s).constData(),
                            QFile::encodeName(dataPath).constData()) != 0)
                why = u"cannot rename the copy back"_s;
            throw std::runtime_error(
                std::string(upgradeFailure(savePath, e).what()) +
                (why.isEmpty() ? std::string("; kelvane_d.imp was put back as it was")
                               : "; kelvane_d.imp could not be put back (" + why.toStdString() +
                                     "): copy " + data->copy.toStdString() + " over it"));
        }
        data->tx.reset();
        data->d->close();
        save->tx.reset();
        save->d->close();
        upgraded(*data, Schema::dataVersion);
        upgraded(*save, Schema::saveVersion);
        return report;
    }
    if (report.made) {
        // Built under a temporary name and renamed at the end: a failed install leaves no data
        // file that a terminal could take for a real one.
        const QString temp = dataPath + u".new"_s;
        QFile::remove(temp);
        db::Database::create(temp);
        try {
            db::Database d(temp);
            runSql(d, u"data.sql"_s, Schema::dataVersion);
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
        upgrade(dataPath, u"data"_s, Schema::dataVersion);
    }
    if (!QFileInfo::exists(savePath)) {
        db::Database::create(savePath);
        db::Database s(savePath);
        runSql(s, u"save.sql"_s, Schema::saveVersion);
        s.close();
    } else {
        upgrade(savePath, u"save"_s, Schema::saveVersion);
    }
    return report;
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
