/*
 * Reads the sales lines of a forward reader into Line values, works out the key pair of each line,
 * and books them in a FreeItemBuild::Accumulator. It also lays out the grid and turns the
 * accumulator's key rows and receptions into work rows. A caller reads with readLines, picks the
 * level with secondLevel, and passes that level to accumulate, which calls keyOf on every line.
 * gridPlan, summaryRows and receptionRows only shape what the accumulator and the window hand
 * them.
 */
#include "reports/Getuji1Build.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QVariant>

#include <utility>

using namespace Qt::StringLiterals;
using reports::whole;

namespace Getuji1Build {

// Every column index is resolved once through requiredField before the loop. Each row is then read
// by index, numbers with realAt and texts with shownAt.
std::vector<Line> readLines(db::RowReader &rd)
{
    const auto col = [&](QStringView field) {
        return rd.requiredField(field);
    };
    const auto num = [&](int c) {
        return rd.realAt(c);
    };
    const auto str = [&](int c) {
        return FreeItemBuild::shownAt(rd, c);
    };
    // The arrays have seven slots so that free items 1..6 sit at their own numbers; slot 0 stays 0
    // and is never read.
    std::array<int, 7> freeCol{}, nameCol{};
    for (int i = 1; i <= 6; ++i) {
        // Builds the field names FREE1..FREE6 and NAME1..NAME6.
        freeCol[size_t(i)] = col(QString(u"FREE"_s + QString::number(i)));
        nameCol[size_t(i)] = col(QString(u"NAME"_s + QString::number(i)));
    }
    const int uriage = col(u"URIAGE"), name = col(u"部門名称"), uke = col(u"UKE"),
              day = col(u"DDYMD"), suryoCol = col(u"SURYO"), kihonCol = col(u"基本金額"),
              zeiUCol = col(u"消費税(内)"), zeiSCol = col(u"消費税(外)"),
              serUCol = col(u"サービス料（内）"), serSCol = col(u"サービス料（外）");
    const std::array<int, 4> people{col(u"人数１"), col(u"人数２"), col(u"人数３"), col(u"人数４")};

    std::vector<Line> lines;
    while (rd.next()) {
        Line l;
        l.部門CODE = whole(num(uriage));
        l.部門名称 = str(name);
        for (size_t i = 1; i <= 6; ++i) {
            l.free[i] = whole(num(freeCol[i]));
            l.freeName[i] = str(nameCol[i]);
        }
        l.受付番号 = str(uke);
        l.売上日 = str(day);
        // The amounts are those of one unit; the quantity may be a night's share of a line.
        l.figures = FreeItemBuild::unitFigures(
            num(suryoCol), num(kihonCol), num(zeiUCol), num(zeiSCol), num(serUCol), num(serSCol));
        // The four counts are added as reals and taken whole once, so counts 2, 1, 0 and 0 give 3.
        l.人数 = whole(num(people[0]) + num(people[1]) + num(people[2]) + num(people[3]));
        lines.push_back(std::move(l));
    }
    return lines;
}

// A disabled second level wins over byDepartment. The free items are then tried from 1 upward with
// exact equality against the nullTrim'd entry, so when names[2] and names[5] both equal it, the
// result is 2.
int secondLevel(bool twoLevels,
                bool byDepartment,
                const QString &entry,
                const std::array<QString, 7> &names)
{
    if (!twoLevels)
        return NoSecondLevel;
    if (byDepartment)
        return DepartmentLevel;
    const QString trimmed = txt::nullTrim(entry);
    for (int i = 1; i <= 6; ++i)
        if (trimmed == names[size_t(i)])
            return i;
    return NoSecondLevel;
}

Key keyOf(const Line &line, int level)
{
    Key k{line.部門CODE, 0, line.部門名称, QString()};
    if (level == DepartmentLevel) {
        k.code2 = line.部門CODE;
        k.name2 = line.部門名称;
    } else if (level >= 1 && level <= 6) {
        k.code2 = line.free[size_t(level)];
        k.name2 = line.freeName[size_t(level)];
    }
    return k;
}

// Every line is added, so every line counts for the month. The day flag compares the sale-date
// text with reportDate as plain strings, so both must be in the same format. The third code is
// fixed at 0 and the third name is empty.
FreeItemBuild::Accumulator
accumulate(const std::vector<Line> &lines, int level, const QString &reportDate)
{
    FreeItemBuild::Accumulator acc;
    for (const Line &line : lines) {
        const Key key = keyOf(line, level);
        FreeItemBuild::Line booked;
        booked.codes = {key.code1, key.code2, 0};
        booked.names = {key.name1, key.name2, QString()};
        booked.figures = line.figures;
        booked.people = line.人数;
        booked.ukeban = line.受付番号;
        booked.today = line.売上日 == reportDate;
        acc.add(booked);
    }
    return acc;
}

// The 13 widths give one per grid column. The headings are the two level names, 人数, 組数, the amount
// headings, 構成比 and two blanks.
FreeItemBuild::GridPlan gridPlan(const QString &level1, const QString &level2)
{
    FreeItemBuild::GridPlan p;
    p.names = 2;
    p.first = 3;
    p.monthZero = 13;
    p.totalZero = 13;
    p.shadeFirst = 3;
    p.shadeLast = 11;
    p.widths = {4, 18, 18, 5, 5, 8, 8, 8, 8, 8, 8, 8, 40};
    p.headings = QStringList{level1, level2, u"人数"_s, u"組数"_s} + reports::amountHeadings() +
                 QStringList{u"構成比"_s, u" "_s, u" "_s};
    return p;
}

namespace {

// Appends eight fields named as listed plus the suffix, so an empty suffix gives 金額 and "2" gives
// 金額2. Every value is stored as qlonglong.
void addFigures(reports::WorkRow &row,
                const FreeItemBuild::Figures &f,
                qint64 people,
                const QString &suffix)
{
    const std::pair<const char16_t *, qint64> fields[] = {
        {u"数量", f.suryo},
        {u"金額", f.king},
        {u"人数", people},
        {u"基本金額", f.parts.基本金額},
        {u"サービス料（内）", f.parts.サービス料内},
        {u"サービス料（外）", f.parts.サービス料外},
        {u"消費税（内）", f.parts.消費税内},
        {u"消費税（外）", f.parts.消費税外},
    };
    for (const auto &[name, value] : fields)
        row.emplace_back(QString(QString::fromUtf16(name) + suffix), QVariant(qlonglong(value)));
}

} // namespace

// Gives one row per key row in input order. Only the first two codes and names are kept, then the
// day figures, the month figures and the shares present.
std::vector<reports::WorkRow> summaryRows(const std::vector<FreeItemBuild::KeyRow> &rows)
{
    std::vector<reports::WorkRow> out;
    out.reserve(rows.size());
    for (const FreeItemBuild::KeyRow &r : rows) {
        reports::WorkRow row{{u"code1"_s, qlonglong(r.codes[0])},
                             {u"code2"_s, qlonglong(r.codes[1])},
                             {u"name1"_s, r.names[0]},
                             {u"name2"_s, r.names[1]}};
        addFigures(row, r.day, r.dayPeople, QString());
        addFigures(row, r.month, r.monthPeople, u"2"_s);
        // A share that could not be computed leaves the column empty.
        if (r.kosei)
            row.emplace_back(u"構成比"_s, *r.kosei);
        if (r.kosei2)
            row.emplace_back(u"構成比2"_s, *r.kosei2);
        out.push_back(std::move(row));
    }
    return out;
}

// Stores the today flag as the integer 1 or 0.
std::vector<reports::WorkRow> receptionRows(const std::vector<FreeItemBuild::Reception> &receptions)
{
    std::vector<reports::WorkRow> out;
    out.reserve(receptions.size());
    for (const FreeItemBuild::Reception &r : receptions)
        out.push_back({{u"code1"_s, qlonglong(r.codes[0])},
                       {u"code2"_s, qlonglong(r.codes[1])},
                       {u"受付番号"_s, r.ukeban},
                       {u"当日"_s, r.today ? 1 : 0},
                       {u"人数"_s, qlonglong(r.ninzu)},
                       {u"人数2"_s, qlonglong(r.ninzu2)}});
    return out;
}

} // namespace Getuji1Build
