#include "app/Links.h"

#include "app/Log.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Links {

namespace {

// The 47 shared tables linked into kelvane.imp, with the step at which each is also linked into
// kelvane_p.imp (0: not linked there).
struct SharedTable
{
    const char16_t *name;
    int printStep;
};

constexpr SharedTable sharedTables[] = {
    {u"D_サービス区分", 49},
    {u"D_システム規定値", 50},
    {u"D_施設定義", 51},
    {u"D_消費税区分", 52},
    {u"D_税額区分", 53},
    {u"D_入湯税区分", 54},
    {u"M_タイプマスタ", 55},
    {u"M_県名", 56},
    {u"M_項目区分", 57},
    {u"M_自由項目マスタ１", 58},
    {u"M_自由項目マスタ２", 59},
    {u"M_自由項目マスタ３", 60},
    {u"M_自由項目マスタ４", 61},
    {u"M_自由項目マスタ５", 62},
    {u"M_自由項目マスタ６", 63},
    {u"M_担当者マスタ", 64},
    {u"M_入金マスタ", 65},
    {u"M_入金部門", 66},
    {u"M_売上科目", 67},
    {u"M_売上部門", 68},
    {u"M_部屋マスタ", 69},
    {u"M_部屋備考", 70},
    {u"M_分散セット", 71},
    {u"M_郵便番号", 72},
    {u"M_横軸設定", 73},
    {u"M_勤務マスタ", 0},
    {u"T_勤務データ", 0},
    {u"T_ヘッダ", 74},
    {u"TMP_ヘッダ", 0},
    {u"T_メモ", 75},
    {u"T_顧客", 76},
    {u"T_顧客KEY", 77},
    {u"T_受付番号", 78},
    {u"T_請求書", 79},
    {u"T_請求書（印字明細）", 80},
    {u"T_請求明細データ（入金）", 81},
    {u"TMP_請求明細データ（入金）", 0},
    {u"T_操作履歴", 82},
    {u"T_部屋予約", 83},
    {u"T_明細データ", 84},
    {u"T_売上データ（通常）", 85},
    {u"T_売上データ（集計）", 86},
    {u"T_売上データ（請求）", 87},
    {u"TMP_売上データ（通常）", 0},
    {u"TMP_売上データ（集計）", 0},
    {u"TMP_売上データ（請求）", 0},
    {u"T_端末定義", 0},
};

// Tables of the archive front-end: live tables (steps 91-111) and archive tables (112-120),
// each with the label its failure message shows.
struct LabelledTable
{
    const char16_t *name;
    const char16_t *label;
};

constexpr LabelledTable archiveLive[] = {
    {u"T_売上データ（通常）", u"T_売上データ（通常）Save"},
    {u"T_売上データ（集計）", u"T_売上データ（集計）Save"},
    {u"T_売上データ（請求）", u"T_売上データ（請求）Save"},
    {u"T_請求書", u"T_請求書Save"},
    {u"T_請求書（印字明細）", u"T_請求書（印字明細）Save"},
    {u"T_請求明細データ（入金）", u"T_請求明細データ（入金）Save"},
    {u"T_操作履歴", u"T_操作履歴Save"},
    {u"T_部屋予約", u"T_部屋予約Save"},
    {u"T_ヘッダ", u"T_ヘッダSave"},
    {u"M_部屋マスタ", u"M_部屋マスタ"},
    {u"M_自由項目マスタ１", u"M_自由項目マスタ１"},
    {u"M_自由項目マスタ２", u"M_自由項目マスタ２"},
    {u"M_自由項目マスタ３", u"M_自由項目マスタ３"},
    {u"M_自由項目マスタ４", u"M_自由項目マスタ４"},
    {u"M_自由項目マスタ５", u"M_自由項目マスタ５"},
    {u"M_自由項目マスタ６", u"M_自由項目マスタ６"},
    {u"M_入金部門", u"M_入金部門"},
    {u"M_売上科目", u"M_売上科目"},
    {u"M_売上部門", u"M_売上部門"},
    {u"T_顧客", u"T_顧客"},
    {u"M_入金マスタ", u"M_入金マスタ"},
};

constexpr LabelledTable archiveSaved[] = {
    {u"T_売上データ（通常）_save", u"T_売上データ（通常）Save"},
    {u"T_売上データ（集計）_save", u"T_売上データ（集計）Save"},
    {u"T_売上データ（請求）_save", u"T_売上データ（請求）Save"},
    {u"T_請求書_save", u"T_請求書Save"},
    {u"T_請求書（印字明細）_save", u"T_請求書（印字明細）Save"},
    {u"T_請求明細データ（入金）_save", u"T_請求明細データ（入金）Save"},
    {u"T_操作履歴_save", u"T_操作履歴Save"},
    {u"T_部屋予約_save", u"T_部屋予約Save"},
    {u"T_前回", u"T_前回"},
};

constexpr const char16_t *localWorkTables[] = {
    u"W_明細データ",
    u"W_売上データ（請求）",
    u"W_請求明細データ（入金）",
};

std::vector<Step> buildSteps()
{
    const QString main = u"kelvane.imp"_s, pc = u"kelvane_pc.imp"_s, print = u"kelvane_p.imp"_s,
                  archive = u"kelvane_s.imp"_s;
    std::vector<Step> out;
    int n = 0;
    for (const auto &t : sharedTables) {
        const QString name = QString::fromUtf16(t.name);
        out.push_back({++n, main, name, Source::DataFile, name});
    }
    out.push_back({++n, pc, u"M_部屋マスタ"_s, Source::DataFile, u"M_部屋マスタ"_s});
    for (const auto &t : sharedTables) {
        if (!t.printStep)
            continue;
        const QString name = QString::fromUtf16(t.name);
        out.push_back({++n, print, name, Source::DataFile, name});
        Q_ASSERT(n == t.printStep);
    }
    for (const auto *t : localWorkTables) {
        const QString name = QString::fromUtf16(t);
        out.push_back({++n, print, name, Source::LocalMain, name});
    }
    for (const auto &t : archiveLive)
        out.push_back({++n,
                       archive,
                       QString::fromUtf16(t.name),
                       Source::DataFile,
                       QString::fromUtf16(t.label)});
    for (const auto &t : archiveSaved)
        out.push_back({++n,
                       archive,
                       QString::fromUtf16(t.name),
                       Source::SaveFile,
                       QString::fromUtf16(t.label)});
    return out;
}

} // namespace

const std::vector<Step> &steps()
{
    static const std::vector<Step> all = buildSteps();
    return all;
}

QString sourcePath(const Step &step, const QString &dataFolder)
{
    switch (step.source) {
    case Source::DataFile:
        return Paths::inFolder(dataFolder, u"kelvane_d.imp"_s);
    case Source::SaveFile:
        return Paths::inFolder(dataFolder, u"kelvane_save.imp"_s);
    case Source::LocalMain:
        break;
    }
    return Paths::programPath(u"kelvane.imp"_s);
}

namespace {

using StepIt = std::vector<Step>::const_iterator;

// Calls `each` with the steps of one target file at a time, [first, last), in order, until it
// returns a non-empty text; returns that text, or an empty one.
template <class F> QString byFile(F &&each)
{
    const auto &all = steps();
    for (auto first = all.begin(); first != all.end();) {
        auto last = first;
        while (last != all.end() && last->target == first->target)
            ++last;
        if (QString out = each(first, last); !out.isEmpty())
            return out;
        first = last;
    }
    return {};
}

// Makes the links of one target file, steps [first, last), on one connection and in one
// transaction: a failure leaves the file as it was, never half-linked. Returns the label of the
// step that failed, or an empty text.
QString Link_File(StepIt first,
                  StepIt last,
                  const QString &dataFolder,
                  const std::function<void(const Step &)> &progress)
{
    auto at = first;
    try {
        db::Database target(Paths::programPath(first->target));
        // ATTACH cannot run inside a transaction: reach every source first.
        for (; at != last; ++at)
            target.attachSource(sourcePath(*at, dataFolder));
        at = first;
        db::Transaction tx(target);
        for (; at != last; ++at) {
            if (progress)
                progress(*at);
            try {
                target.dropTable(at->table); // an older link or a local table of that name
            } catch (const db::Error &e) {
                // It could not be dropped: the link below then fails and reports it too.
                Module1::Error_Put(u"unlink "_s + at->table, QString::fromUtf8(e.what()));
            }
            target.link(at->table, sourcePath(*at, dataFolder));
        }
        at = last - 1; // a failed commit fails the file's last step
        tx.commit();
        target.close();
        return {};
    } catch (const db::Error &e) {
        Module1::Error_Put(u"link "_s + QString::number(at->number) + u' ' + at->table,
                           QString::fromUtf8(e.what()));
        return at->label;
    }
}

} // namespace

QString Link_All(const QString &dataFolder, const std::function<void(const Step &)> &progress)
{
    const QString failed = byFile([&](StepIt first, StepIt last) {
        return Link_File(first, last, dataFolder, progress);
    });
    if (!failed.isEmpty())
        QFile::remove(iniPath()); // the next start sets up again
    return failed;
}

QString Set_Up(const QString &dataFolder, const std::function<void(const Step &)> &progress)
{
    const QString failed = Link_All(dataFolder, progress);
    if (failed.isEmpty())
        Ini_Write(dataFolder);
    return failed;
}

namespace {

// The same file, however the two paths spell it (a doubled "/", a symbolic link on the way).
bool sameFile(const QString &a, const QString &b)
{
    auto normal = [](const QString &path) {
        const QFileInfo fi(path);
        const QString canonical = fi.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
    };
    return normal(a) == normal(b);
}

} // namespace

QString Linked_Elsewhere(const QString &dataFolder)
{
    return byFile([&](StepIt first, StepIt last) -> QString {
        // The shared files are not attached; the terminal's other local files may be.
        const db::Database local(Paths::programPath(first->target),
                                 db::Database::Attach::SameFolder);
        QHash<QString, QString> linked;
        for (const db::Link &l : local.links())
            linked.insert(l.table.toLower(), l.source);
        for (auto at = first; at != last; ++at) {
            if (at->source == Source::LocalMain)
                continue;
            const auto it = linked.constFind(at->table.toLower());
            // A missing link is no other folder: the first read of that table reports it.
            if (it != linked.cend() && !sameFile(*it, sourcePath(*at, dataFolder))) {
                QString folder = QFileInfo(*it).absolutePath();
                if (!folder.endsWith(u'/'))
                    folder += u'/';
                return folder;
            }
        }
        return {};
    });
}

bool Data_File_Check(const QString &folder)
{
    QFile f(Paths::inFolder(folder, u"kelvane_d.imp"_s));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

QString iniPath()
{
    return Paths::programPath(u"kelvane.ini"_s);
}

bool Ini_Read(QString &dataFolder)
{
    QFile f(iniPath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.isEmpty())
        return false;
    QByteArray line = all;
    const qsizetype nl = line.indexOf('\n');
    if (nl >= 0)
        line.truncate(nl);
    if (line.endsWith('\r'))
        line.chop(1);
    dataFolder = QString::fromUtf8(line);
    return true;
}

void Ini_Write(const QString &dataFolder)
{
    QSaveFile f(iniPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(dataFolder.toUtf8() + "\r\n") < 0 || !f.commit())
        throw std::runtime_error(
            QString(u"kelvane.ini cannot be written: "_s + f.errorString()).toStdString());
}

} // namespace Links
