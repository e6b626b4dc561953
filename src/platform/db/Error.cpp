#include "platform/db/Error.h"

namespace db {

static std::string composeWhat(int code, const QString &message, const QString &where)
{
    QString text = message;
    if (!where.isEmpty())
        text += QStringLiteral(" [") + where + QStringLiteral("]");
    if (code != 0)
        text += QStringLiteral(" (") + QString::number(code) + QStringLiteral(")");
    return text.toStdString();
}

Error::Error(int code, const QString &message, const QString &where)
    : std::runtime_error(composeWhat(code, message, where))
    , m_code(code)
    , m_message(message)
    , m_where(where)
{
}

} // namespace db
