#pragma once

// The unit-price boxes of the payment-item and sales-item windows: whole yen only.

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class FormBase;
class QLabel;
class QLineEdit;

namespace masters {

// The price a box holds, read as the whole-number boxes read (half- or full-width digits,
// digit-group commas); empty text is 0. nullopt for anything else (a minus sign, a decimal
// point, letters) or a price past 32 bits.
std::optional<qint32> readPrice(QStringView text);

// Gives `box` the price rule on leaving it: the focus colour goes, then a price is shown as its
// plain digits ("0" for an empty box) and `after` runs, while anything else is refused with the
// focus back in the box and a message of what it takes (priceTold).
void priceRule(FormBase &form, QLineEdit *box, std::function<void()> after = {});

// True when `box` holds a price; else says what it takes ("単価は0以上の整数で入力して下さい。",
// "単価が大きすぎます。") and puts the focus back in it, for a registration to stop.
bool priceTold(QLineEdit *box);

} // namespace masters
