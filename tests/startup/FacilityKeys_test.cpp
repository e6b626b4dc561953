// The two facility keys. A facility's room side (its room-nights, their work and archive copies,
// the room and type masters) is kept under the facility's index; everything else (headers,
// sales, payments, invoices, history, the reception counter) under its code. A stored query
// names the parameter it compares a room-side row's facility with `HeyaSisetu` and never gives
// that name to the code, so that a caller handing it the other key fails by the parameter's
// name; and the callers take either key from data/Keys.h only.

#include "install/Install.h"
#include "platform/db/Catalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The tables kept under the facility's index.
const QStringList kRoomSide{u"T_部屋予約"_s,
                            u"T_部屋予約_save"_s,
                            u"W_部屋予約"_s,
                            u"WW_部屋予約"_s,
                            u"M_部屋マスタ"_s,
                            u"M_タイプマスタ"_s};

const QString kNightKey = u"HeyaSisetu"_s;

struct TableRef
{
    qsizetype at;
    QString table;
    QString alias; // the table's own name when it has no alias
};

// The tables a statement reads, in the order they are named.
std::vector<TableRef> tablesOf(const QString &sql)
{
    static const QRegularExpression ref(
        // "T" AS a, "T" a or "T" alone, a keyword after the name being no alias.
        uR"re(\b(?:FROM|JOIN)\s+"([^"]+)"(?:\s+(?:AS\s+)?)re"
        uR"re((?!(?:ON|WHERE|LEFT|INNER|CROSS|JOIN|ORDER|GROUP|UNION|USING|LIMIT|WHEN|THEN|AND|OR)\b))re"
        uR"re(([A-Za-z_]\w*))?)re"_s,
        QRegularExpression::CaseInsensitiveOption);
    std::vector<TableRef> out;
    for (auto it = ref.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.capturedStart(),
                       m.captured(1),
                       m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)});
    }
    return out;
}

// The table a facility column at `at` belongs to: the nearest table named before it under that
// alias (any alias when the column is not qualified), else the first named after it.
QString tableAt(const std::vector<TableRef> &tables, qsizetype at, const QString &alias)
{
    const TableRef *before = nullptr;
    const TableRef *after = nullptr;
    for (const auto &t : tables) {
        if (!alias.isEmpty() && t.alias != alias && t.table != alias)
            continue;
        if (t.at < at)
            before = &t;
        else if (!after)
            after = &t;
    }
    const TableRef *t = before ? before : after;
    return t ? t->table : QString();
}

// One comparison of a table's 施設CODE with a parameter.
struct KeyUse
{
    QString table;
    QString param;
};

std::vector<KeyUse> keyUses(QString sql)
{
    sql.remove(QRegularExpression(u"--[^\n]*"_s));
    const auto tables = tablesOf(sql);
    static const QRegularExpression columnFirst(
        uR"((?:\b([A-Za-z_]\w*)\.)?"施設CODE"\s*(?:=|<>|IN\s*\()\s*:(\w+))"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paramFirst(
        uR"(:(\w+)\s*=\s*\+?(?:\b([A-Za-z_]\w*)\.)?"施設CODE")"_s);
    std::vector<KeyUse> out;
    for (auto it = columnFirst.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out.push_back({tableAt(tables, m.capturedStart(), m.captured(1)), m.captured(2)});
    }
    for (auto it = paramFirst.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out.push_back({tableAt(tables, m.capturedStart(), m.captured(2)), m.captured(1)});
    }
    return out;
}

// What is wrong with the facility keys of one statement: a room-side row compared with a
// parameter of another name, or another row compared with the room-side key's name.
QStringList keyFaults(const QString &sql)
{
    QStringList out;
    for (const auto &u : keyUses(sql)) {
        const bool roomSide = kRoomSide.contains(u.table);
        if (roomSide != (u.param == kNightKey))
            out << u.table + u" by :"_s + u.param;
    }
    return out;
}

std::vector<db::CatalogEntry> allQueries()
{
    std::vector<db::CatalogEntry> out;
    const db::Fragments fragments = install::queryFragments();
    for (const QString &src : install::querySources()) {
        auto part = db::parseCatalog(install::sqlText(src), src, fragments);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

// The check itself: which comparisons it takes for a room-side key and which it refuses.
TEST(FacilityKeys, AKeyUnderTheWrongNameIsCaught)
{
    const struct
    {
        const char *name;
        QString sql;
        int faults;
    } cases[] = {
        {"room-nights by the code's name",
         uR"(SELECT 1 FROM "T_部屋予約" WHERE "受付番号" = :Uke AND "施設CODE" = :Sisetu)"_s,
         1},
        {"aliased, kept off the index",
         uR"(SELECT 1 FROM "T_部屋予約" AS r WHERE +r."施設CODE" = :Sisetu)"_s,
         1},
        {"a room master by the code's name",
         uR"(SELECT 1 FROM "M_部屋マスタ" AS m WHERE m."施設CODE" = :Sisetu)"_s,
         1},
        {"a type master, parameter first",
         uR"(SELECT 1 FROM "M_タイプマスタ" WHERE :Sisetu = "施設CODE")"_s,
         1},
        {"headers by the room-side name",
         uR"(SELECT 1 FROM "T_ヘッダ" WHERE "施設CODE" = :HeyaSisetu)"_s,
         1},
        {"each by its own key",
         uR"(SELECT 1 FROM "T_ヘッダ" AS h
             JOIN "T_部屋予約" AS r ON r."受付番号" = h."受付番号" AND r."施設CODE" = :HeyaSisetu
             LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE"
             WHERE h."施設CODE" = :Sisetu)"_s,
         0},
        {"room-nights in a subquery of the headers",
         uR"(SELECT 1 FROM "T_ヘッダ" AS h WHERE h."施設CODE" = :Sisetu
             AND EXISTS (SELECT 1 FROM "T_部屋予約" WHERE "施設CODE" = :Sisetu))"_s,
         1},
        {"one alias for two tables",
         uR"(SELECT 1 FROM "T_ヘッダ" AS x WHERE x."施設CODE" = :Sisetu UNION ALL
             SELECT 1 FROM "T_部屋予約" AS x WHERE x."施設CODE" = :HeyaSisetu)"_s,
         0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyFaults(c.sql).size(), c.faults)
            << keyFaults(c.sql).join(u", "_s).toStdString();
    }
}

// Every stored query of every file compares a room-side row's facility with `HeyaSisetu` and
// nothing else with it: a query over room-nights, rooms or types cannot be handed the reception
// key, nor a query over headers the room-side key.
TEST(FacilityKeys, EveryStoredQueryNamesTheKeyOfTheRowsItCompares)
{
    int roomSide = 0;
    for (const auto &q : allQueries()) {
        for (const auto &u : keyUses(q.sql))
            roomSide += kRoomSide.contains(u.table) ? 1 : 0;
        const QStringList faults = keyFaults(q.sql);
        EXPECT_TRUE(faults.isEmpty())
            << qPrintable(q.name + u" ("_s + q.origin + u"): "_s + faults.join(u", "_s));
    }
    // The check found the room side's queries (the chart, the room editor, the masters...).
    EXPECT_GT(roomSide, 40);
}

// The callers write neither key by hand: every `Sisetu` and `HeyaSisetu` parameter comes from
// data/Keys.h, in the program and in the benchmarks alike. The per-PC settings of app/PCDef (a
// file of this PC alone, below the data layer) take the key their caller hands them.
TEST(FacilityKeys, CallersTakeBothKeysFromOnePlace)
{
    // Any string literal that is a key's whole name, whatever wraps it.
    static const QRegularExpression handWritten(uR"("(?:Heya)?Sisetu")"_s);
    for (const QString &line : {uR"(rs.open(u"Q", {{u"Sisetu"_s, code}});)"_s,
                               uR"(params.insert(QStringLiteral("Sisetu"), code);)"_s,
                               uR"(p[QString("HeyaSisetu")] = index;)"_s,
                               uR"(bind(u"HeyaSisetu", index);)"_s})
        EXPECT_TRUE(handWritten.match(line).hasMatch()) << qPrintable(line);
    EXPECT_FALSE(handWritten.match(uR"(bind(u"SisetuName"_s, name);)"_s).hasMatch());

    const QDir src(QStringLiteral(K2_SOURCE_DIR));
    const QString project = QDir::cleanPath(src.absoluteFilePath(u".."_s));
    QStringList found;
    int files = 0;
    for (const QString &folder : {u"src"_s, u"bench"_s}) {
        for (QDirIterator it(project + u'/' + folder,
                             {u"*.cpp"_s, u"*.h"_s},
                             QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            const QString rel = path.mid(project.size() + 1);
            if (rel == u"src/data/Keys.h"_s || rel == u"src/app/PCDef.cpp"_s)
                continue;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
            ++files;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (handWritten.match(lines[i]).hasMatch())
                    found << rel + u':' + QString::number(i + 1) + u": "_s + lines[i].trimmed();
        }
    }
    EXPECT_GT(files, 300);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}
