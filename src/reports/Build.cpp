#include "reports/Build.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace reports {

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

double figure(const db::Recordset &rs, QStringView field)
{
    const auto v = rs.value(field);
    return v ? figure(*v) : 0;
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
    const auto v = rs.value(field);
    return v ? txt::nullTrim(*v) : QString();
}

QString yen(qint64 v)
{
    return txt::formatAs(QVariant(qlonglong(v)), u"#,##0");
}

void replaceRows(db::Database &work, const QString &query, const std::vector<WorkRow> &rows)
{
    // The old rows go in one statement and the new ones are not read back: nothing reads them
    // through this result, and a year's list has tens of thousands of them.
    db::deleteRows(work, query);
    db::Recordset rs(work, query);
    for (const WorkRow &row : rows) {
        db::steps::addNew(rs);
        for (const auto &[field, value] : row)
            db::steps::set(rs, field, value);
        if (!rs.Update(db::Recordset::ReadBack::No))
            db::steps::fail(rs);
    }
    rs.Close();
}

void storeRows(db::Database &file, const QString &query, const std::vector<WorkRow> &rows)
{
    db::WorkTransaction wt(file);
    replaceRows(wt.db(), query, rows);
    wt.commit();
}

} // namespace reports
