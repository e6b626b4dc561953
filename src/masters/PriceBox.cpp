#include "masters/PriceBox.h"

#include "app/Module1.h"
#include "platform/ui/FormBase.h"

#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace masters {

std::optional<qint32> readPrice(QStringView text)
{
    const QStringView t = text.trimmed();
    qint64 value = 0;
    bool digitBefore = false;
    for (const QChar c : t) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'０' && c <= u'９')
            d = c.unicode() - u'０';
        else if ((c == u',' || c == u'，') && digitBefore)
            continue; // a digit-group separator
        if (d < 0)
            return std::nullopt;
        value = value * 10 + d;
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        digitBefore = true;
    }
    if (!t.isEmpty() && (t.back() == u',' || t.back() == u'，'))
        return std::nullopt;
    return qint32(value);
}

void priceRule(FormBase &form, QLineEdit *box, std::function<void()> after)
{
    form.onLostFocus(box, [&form, box, after] {
        Module1::Focus_Set(box, 0, 0x00FFFF, QString(), form.statusPanel());
        const auto price = readPrice(box->text());
        if (!price)
            return false;
        box->setText(QString::number(*price));
        if (after)
            after();
        return true;
    });
}

} // namespace masters
