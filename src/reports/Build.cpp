#include "reports/Build.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace reports {

SourceRead::SourceRead(std::initializer_list<db::Database *> connections)
{
    for (db::Database *d : connections)
        if (d)
            m_scopes.push_back(std::make_unique<db::ReadTransaction>(*d));
}

SourceRead::~SourceRead() = default;

void SourceRead::end()
{
    m_scopes.clear();
}

double figure(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    const QString t = txt::nullTrim(v);
    bool ok = false;
    const double d = QString(t).remove(u',').toDouble(&ok);
    return ok ? d : 0;
}

QVariant field(const db::Recordset &rs, QStringView name)
{
    const QVariant *v = rs.valueAt(rs.requiredField(name));
    return v ? *v : QVariant();
}

double figure(const db::Recordset &rs, QStringView field)
{
    return figure(reports::field(rs, field));
}

qint64 whole(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= double(std::numeric_limits<qint64>::min()) &&
          r <= double(std::numeric_limits<qint64>::max())))
        throw txt::Overflow();
    return qint64(r);
}

QString text(const db::Recordset &rs, QStringView field)
{
    return txt::nullTrim(reports::field(rs, field));
}

QVariant field(const db::RowReader &rd, QStringView name)
{
    return rd.valueAt(rd.requiredField(name));
}

double figureAt(const db::RowReader &rd, int column)
{
    // A stored number (what the sources hold) is read as it stands; a text or a null takes the
    // value's rules above.
    return rd.isNumberAt(column) ? rd.realAt(column) : figure(rd.valueAt(column));
}

QString textAt(const db::RowReader &rd, int column)
{
    // A stored text is read without a QVariant of its own; a number or a null as the value
    // reads.
    if (rd.isNullAt(column) || rd.isNumberAt(column))
        return txt::nullTrim(rd.valueAt(column));
    return txt::nullTrim(rd.textAt(column));
}

QString RepeatedText::operator()(const db::RowReader &rd)
{
    // Nulls and numbers take textAt's rules. A stored text without outer blanks (the usual one)
    // is trimmed without a copy, so the shared text stays shared.
    const int column = m_stored.column();
    if (const auto t = rd.typeAt(column);
        t != db::RowReader::Type::Text && t != db::RowReader::Type::Blob)
        return textAt(rd, column);
    return txt::nullTrim(m_stored(rd));
}

double figure(const db::RowReader &rd, QStringView field)
{
    return figureAt(rd, rd.requiredField(field));
}

QString text(const db::RowReader &rd, QStringView field)
{
    return textAt(rd, rd.requiredField(field));
}

QString digits(qint64 v, int width)
{
    // The sign stands before the zeros ("-05"), as the format writes it.
    const quint64 magnitude = v < 0 ? 0 - quint64(v) : quint64(v);
    const QString body = QString::number(magnitude).rightJustified(width, u'0');
    return v < 0 ? u'-' + body : body;
}

QString yen(qint64 v)
{
    // What txt::formatAs gives for "#,##0" of a whole number, without reading the format and
    // going through a decimal on every amount of a listing: the digits in groups of three after
    // the sign.
    const quint64 magnitude = v < 0 ? 0 - quint64(v) : quint64(v);
    char digits[32];
    int end = int(sizeof digits);
    quint64 rest = magnitude;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0)
            digits[--end] = ',';
        digits[--end] = char('0' + rest % 10);
        rest /= 10;
        ++n;
    } while (rest != 0);
    if (v < 0)
        digits[--end] = '-';
    return QString::fromLatin1(digits + end, qsizetype(sizeof digits) - end);
}

const QStringList &amountHeadings()
{
    static const QStringList headings{
        u"金額"_s, u"基本"_s, u"税(内"_s, u"サ(内"_s, u"税(外"_s, u"サ(外"_s};
    return headings;
}

void replaceRows(db::Database &work, const QString &query, const std::vector<WorkRow> &rows)
{
    // The rows go in through one prepared statement per list of fields (a build's rows share
    // one, or a few), and nothing written is read back.
    const auto namesOf = [](const WorkRow &row) {
        QStringList names;
        names.reserve(qsizetype(row.size()));
        for (const auto &f : row)
            names << f.first;
        return names;
    };
    const auto sameNames = [](const QStringList &names, const WorkRow &row) {
        if (names.size() != qsizetype(row.size()))
            return false;
        for (size_t k = 0; k < row.size(); ++k)
            if (names[qsizetype(k)] != row[k].first)
                return false;
        return true;
    };
    std::vector<db::RowAppender> appenders;
    appenders.emplace_back(work, query, rows.empty() ? QStringList() : namesOf(rows.front()));
    appenders.front().deleteAll();
    std::vector<QVariant> values;
    for (const WorkRow &row : rows) {
        auto it = std::find_if(appenders.begin(), appenders.end(), [&](const auto &a) {
            return sameNames(a.fields(), row);
        });
        if (it == appenders.end()) {
            appenders.emplace_back(work, query, namesOf(row));
            it = appenders.end() - 1;
        }
        values.clear();
        for (const auto &f : row)
            values.push_back(f.second);
        it->add(values);
    }
}

void storeRows(db::Database &file, const QString &query, const std::vector<WorkRow> &rows)
{
    db::WorkTransaction wt(file);
    replaceRows(wt.db(), query, rows);
    wt.commit();
}

} // namespace reports
