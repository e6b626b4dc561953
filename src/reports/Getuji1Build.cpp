#include "reports/Getuji1Build.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

#include <QVariant>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::text;
using reports::whole;

namespace Getuji1Build {

void Figures::add(const Figures &o)
{
    const auto sum = [](qint64 &a, qint64 b) {
        if (__builtin_add_overflow(a, b, &a))
            throw txt::Overflow();
    };
    sum(数量, o.数量);
    sum(金額, o.金額);
    sum(人数, o.人数);
    sum(基本金額, o.基本金額);
    sum(消費税内, o.消費税内);
    sum(消費税外, o.消費税外);
    sum(サービス料内, o.サービス料内);
    sum(サービス料外, o.サービス料外);
}

std::vector<Line> readLines(db::RowReader &rd)
{
    const auto col = [&](QStringView field) {
        return rd.requiredField(field);
    };
    const auto num = [&](int c) { return figure(rd.valueAt(c)); };
    const auto str = [&](int c) { return txt::nullTrim(rd.valueAt(c)); };
    std::array<int, 7> freeCol{}, nameCol{};
    for (int i = 1; i <= 6; ++i) {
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
        const double suryo = num(suryoCol);
        const double kihon = num(kihonCol) * suryo;
        const double zeiU = num(zeiUCol) * suryo;
        const double zeiS = num(zeiSCol) * suryo;
        const double serU = num(serUCol) * suryo;
        const double serS = num(serSCol) * suryo;
        Figures &f = l.figures;
        f.数量 = whole(suryo);
        f.人数 = whole(num(people[0]) + num(people[1]) + num(people[2]) + num(people[3]));
        f.金額 = whole(kihon + zeiU + zeiS + serU + serS);
        f.基本金額 = whole(kihon);
        f.消費税内 = whole(zeiU);
        f.消費税外 = whole(zeiS);
        f.サービス料内 = whole(serU);
        f.サービス料外 = whole(serS);
        lines.push_back(std::move(l));
    }
    return lines;
}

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

Work accumulate(const std::vector<Line> &lines, int level, const QString &reportDate)
{
    Work w;
    std::map<std::pair<qint64, qint64>, size_t> summaryAt;
    std::map<std::tuple<qint64, qint64, QString>, size_t> receptionAt;
    for (const Line &line : lines) {
        const Key key = keyOf(line, level);
        const bool onDay = line.売上日 == reportDate;

        const auto [s, newKey] = summaryAt.try_emplace({key.code1, key.code2}, w.summaries.size());
        if (newKey)
            w.summaries.push_back(Summary{key, {}, {}});
        Summary &sum = w.summaries[s->second];
        sum.month.add(line.figures);
        if (onDay)
            sum.day.add(line.figures);

        const auto [r, newReception] =
            receptionAt.try_emplace({key.code1, key.code2, line.受付番号}, w.receptions.size());
        if (newReception) {
            w.receptions.push_back(
                Reception{key.code1, key.code2, line.受付番号, 0, 0, line.figures.人数});
        }
        if (onDay) {
            Reception &rec = w.receptions[r->second];
            rec.当日 = 1;
            rec.人数 = line.figures.人数;
        }
    }
    return w;
}

namespace {

void addFigures(reports::WorkRow &row, const Figures &f, const QString &suffix)
{
    const std::pair<const char16_t *, qint64> fields[] = {
        {u"数量", f.数量},
        {u"金額", f.金額},
        {u"人数", f.人数},
        {u"基本金額", f.基本金額},
        {u"サービス料（内）", f.サービス料内},
        {u"サービス料（外）", f.サービス料外},
        {u"消費税（内）", f.消費税内},
        {u"消費税（外）", f.消費税外},
    };
    for (const auto &[name, value] : fields)
        row.emplace_back(QString(QString::fromUtf16(name) + suffix), QVariant(qlonglong(value)));
}

Figures readFigures(const db::Recordset &rs, const QString &suffix)
{
    const auto read = [&](const char16_t *name) {
        return whole(figure(rs, QString(QString::fromUtf16(name) + suffix)));
    };
    Figures f;
    f.数量 = read(u"数量");
    f.金額 = read(u"金額");
    f.人数 = read(u"人数");
    f.基本金額 = read(u"基本金額");
    f.消費税内 = read(u"消費税（内）");
    f.消費税外 = read(u"消費税（外）");
    f.サービス料内 = read(u"サービス料（内）");
    f.サービス料外 = read(u"サービス料（外）");
    return f;
}

std::optional<double> share(const db::Recordset &rs, QStringView field)
{
    const auto v = rs.value(field);
    if (!v || !v->isValid() || v->isNull())
        return std::nullopt;
    return figure(*v);
}

QVariant orNull(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

std::vector<reports::WorkRow> summaryRows(const Work &work)
{
    std::vector<reports::WorkRow> out;
    out.reserve(work.summaries.size());
    for (const Summary &s : work.summaries) {
        reports::WorkRow row{{u"code1"_s, qlonglong(s.key.code1)},
                             {u"code2"_s, qlonglong(s.key.code2)},
                             {u"name1"_s, s.key.name1},
                             {u"name2"_s, s.key.name2}};
        addFigures(row, s.day, QString());
        addFigures(row, s.month, u"2"_s);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<reports::WorkRow> receptionRows(const Work &work)
{
    std::vector<reports::WorkRow> out;
    out.reserve(work.receptions.size());
    for (const Reception &r : work.receptions)
        out.push_back({{u"code1"_s, qlonglong(r.code1)},
                       {u"code2"_s, qlonglong(r.code2)},
                       {u"受付番号"_s, r.受付番号},
                       {u"当日"_s, r.当日},
                       {u"人数"_s, qlonglong(r.人数)},
                       {u"人数2"_s, qlonglong(r.人数2)}});
    return out;
}

Listed readListed(const db::Recordset &rs)
{
    Listed l;
    l.summary.key.code1 = whole(figure(rs, u"code1"));
    l.summary.key.code2 = whole(figure(rs, u"code2"));
    l.summary.key.name1 = text(rs, u"name1");
    l.summary.key.name2 = text(rs, u"name2");
    l.summary.day = readFigures(rs, QString());
    l.summary.month = readFigures(rs, u"2"_s);
    l.構成比 = share(rs, u"構成比");
    l.構成比2 = share(rs, u"構成比2");
    return l;
}

bool isListed(const Summary &s, bool zeroDays)
{
    return zeroDays || s.day.金額 != 0;
}

namespace {

// Columns 3 to 10 of a line: guests, parties, amount, base, tax and service inside and outside.
std::array<qint64, 8> columns(const Figures &f, qint64 guests, qint64 parties)
{
    return {guests,
            parties,
            f.金額,
            f.基本金額,
            f.消費税内,
            f.サービス料内,
            f.消費税外,
            f.サービス料外};
}

void writeColumns(reports::GridSink &grid,
                  int row,
                  const std::array<qint64, 8> &values,
                  std::array<qint64, 8> *totals)
{
    for (size_t i = 0; i < values.size(); ++i) {
        grid.setText(int(i) + 3, row, reports::yen(values[i]));
        if (totals && __builtin_add_overflow((*totals)[i], values[i], &(*totals)[i]))
            throw txt::Overflow();
    }
}

std::optional<double> ratio(qint64 amount, qint64 total)
{
    if (total == 0)
        return std::nullopt;
    return double(amount) / double(total) * 100.0;
}

QString shareText(const std::optional<double> &v)
{
    return v ? txt::formatAs(QVariant(*v), u"#,##0.0") : QString();
}

} // namespace

Listing listing(const std::vector<Listed> &rows,
                const std::vector<Counts> &counts,
                bool zeroDays,
                reports::GridSink &grid)
{
    Listing out;
    out.dayShares.resize(rows.size());
    out.monthShares.resize(rows.size());

    qint64 dayTotal = 0;
    qint64 monthTotal = 0;
    for (const Listed &r : rows) {
        if (!isListed(r.summary, zeroDays))
            continue;
        if (__builtin_add_overflow(dayTotal, r.summary.day.金額, &dayTotal) ||
            __builtin_add_overflow(monthTotal, r.summary.month.金額, &monthTotal))
            throw txt::Overflow();
    }

    std::array<qint64, 8> dayColumns{};
    std::array<qint64, 8> monthColumns{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Summary &s = rows[i].summary;
        if (!isListed(s, zeroDays))
            continue;
        const Counts &c = counts.at(i);
        const auto dayShare = ratio(s.day.金額, dayTotal);
        const auto monthShare = ratio(s.month.金額, monthTotal);
        out.dayShares[i] = dayShare;
        out.monthShares[i] = monthShare;

        const int day = grid.addRow();
        grid.setText(1, day, s.key.name1);
        grid.setText(2, day, s.key.name2);
        writeColumns(grid, day, columns(s.day, c.dayGuests, c.dayParties), &dayColumns);
        grid.setText(11, day, shareText(dayShare));

        const int month = grid.addRow();
        grid.shade(month, 3, 11, MonthColor);
        writeColumns(grid, month, columns(s.month, c.monthGuests, c.monthParties), &monthColumns);
        grid.setText(11, month, shareText(monthShare));
        grid.setText(13, month, u"0"_s);

        // A share that cannot be computed prints what the work row holds.
        out.printRows.push_back({{u"code1"_s, qlonglong(s.key.code1)},
                                 {u"code2"_s, qlonglong(s.key.code2)},
                                 {u"code3"_s, 0},
                                 {u"name1"_s, s.key.name1},
                                 {u"name2"_s, s.key.name2},
                                 {u"name3"_s, QString()},
                                 {u"NINZU"_s, qlonglong(c.dayGuests)},
                                 {u"KUMISU"_s, qlonglong(c.dayParties)},
                                 {u"NINZU2"_s, qlonglong(c.monthGuests)},
                                 {u"KUMISU2"_s, qlonglong(c.monthParties)},
                                 {u"SURYO"_s, qlonglong(s.day.数量)},
                                 {u"KING"_s, qlonglong(s.day.金額)},
                                 {u"KIHON"_s, qlonglong(s.day.基本金額)},
                                 {u"ZEI_U"_s, qlonglong(s.day.消費税内)},
                                 {u"ZEI_S"_s, qlonglong(s.day.消費税外)},
                                 {u"SER_U"_s, qlonglong(s.day.サービス料内)},
                                 {u"SER_S"_s, qlonglong(s.day.サービス料外)},
                                 {u"SURYO2"_s, qlonglong(s.month.数量)},
                                 {u"KING2"_s, qlonglong(s.month.金額)},
                                 {u"KIHON2"_s, qlonglong(s.month.基本金額)},
                                 {u"ZEI_U2"_s, qlonglong(s.month.消費税内)},
                                 {u"ZEI_S2"_s, qlonglong(s.month.消費税外)},
                                 {u"SER_U2"_s, qlonglong(s.month.サービス料内)},
                                 {u"SER_S2"_s, qlonglong(s.month.サービス料外)},
                                 {u"KOSEI"_s, orNull(dayShare ? dayShare : rows[i].構成比)},
                                 {u"KOSEI2"_s, orNull(monthShare ? monthShare : rows[i].構成比2)}});
    }

    const int dayTotalRow = grid.addRow();
    grid.shade(dayTotalRow, 3, 11, TotalColor);
    writeColumns(grid, dayTotalRow, dayColumns, nullptr);
    const int monthTotalRow = grid.addRow();
    grid.shade(monthTotalRow, 3, 11, TotalColor);
    writeColumns(grid, monthTotalRow, monthColumns, nullptr);
    grid.setText(13, monthTotalRow, u"0"_s);
    return out;
}

} // namespace Getuji1Build
