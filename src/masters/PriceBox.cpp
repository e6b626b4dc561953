#include "masters/PriceBox.h"

#include "app/Module1.h"
#include "platform/text/Text.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The caption of both windows' price box, as a refusal names it.
const QString priceCaption = u"単価"_s;

} // namespace

std::optional<qint32> readPrice(QStringView text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return txt::parseWhole(text, false);
}

void priceRule(FormBase &form, QLineEdit *box, std::function<void()> after)
{
    form.onLostFocus(box, [&form, box, after] {
        Module1::Focus_Set(box, 0, 0x00FFFF, QString(), form.statusPanel());
        if (!ui::wholeBoxTold(box, priceCaption, ui::Sign::NotNegative, true))
            return false;
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0")); // an empty price is no price: 0
        if (after)
            after();
        return true;
    });
    form.refuseSilently(box); // the rule says why
}

bool priceTold(QLineEdit *box)
{
    if (readPrice(box->text()))
        return true;
    // The box holds no price, so the shared rule refuses it too and says why in its words.
    ui::wholeBoxTold(box, priceCaption, ui::Sign::NotNegative, true);
    box->setFocus();
    return false;
}

} // namespace masters
