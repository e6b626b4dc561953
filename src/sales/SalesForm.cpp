/*
 * Builds the label styles the sales windows share, hooks an input box's focus prompt to
 * Module1::Focus_Set, reads item codes, and keeps the state LineLimit needs. LineLimit's tell
 * warns once and sets m_told, beeps on later calls, and within() clears the flag so that the next
 * overrun warns again.
 */
#include "sales/SalesForm.h"

#include "app/Module1.h"
#include "platform/text/Text.h"
#include "platform/ui/FormBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

constexpr qint32 yellow = 0x00FFFF;

QLabel *filled(QWidget *parent, const QColor &back, const QColor &text)
{
    auto *l = new QLabel(parent);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
    // Without auto-fill the Window colour of the palette is not painted behind the text.
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = filled(parent, QColor(128, 128, 128), Qt::white);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *valueLabel(QWidget *parent, bool left)
{
    auto *l = filled(parent, QColor(224, 224, 224), Qt::black);
    l->setAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return l;
}

void inputBox(FormBase &form, QLineEdit *box, std::function<QString()> prompt)
{
    // The prompt function is called at each focus, so a prompt that depends on the dialog's
    // current state is read fresh; form is captured by reference and must outlive the box's hook.
    form.onGotFocus(box,
                    [&form, box, prompt = std::move(prompt)] { enterBox(form, box, prompt()); });
}

void inputBox(FormBase &form, QLineEdit *box, const QString &prompt)
{
    inputBox(form, box, [prompt] { return prompt; });
}

void enterBox(FormBase &form, QLineEdit *box, const QString &prompt)
{
    Module1::Focus_Set(box, 1, yellow, prompt, form.statusPanel());
}

void leaveBox(FormBase &form, QLineEdit *box)
{
    Module1::Focus_Set(box, 0, yellow, QString(), form.statusPanel());
}

std::optional<qint32> codeOf(const QLineEdit *box, const QString &name)
{
    const QString typed = txt::nullTrim(box->text());
    // A blank box gives 0, not nullopt, so callers see no code as code 0 and only text that is not
    // a number as a failure.
    if (typed.isEmpty())
        return 0;
    const auto code = txt::parseWhole(typed, false);
    if (!code)
        ui::services().warn(name + u"は数字で入力して下さい。"_s);
    return code;
}

LineLimit::LineLimit(QLineEdit *price, QString message)
    : m_price(price)
    , m_message(std::move(message))
{
}

bool LineLimit::priceLeft(bool fits)
{
    // Once the clerk has been told, leaving the price box is allowed without a word, so another
    // factor can be corrected.
    if (fits || m_told)
        return true;
    tell();
    return false;
}

void LineLimit::factorLeft(bool fits)
{
    if (fits || m_told)
        return;
    tell();
    // Later: the focus is still on its way to where the clerk sent it.
    QTimer::singleShot(0, m_price, [box = m_price] { box->setFocus(); });
}

void LineLimit::refuse()
{
    tell();
    m_price->setFocus();
}

void LineLimit::tell()
{
    // A second call before within() only beeps.
    if (m_told) {
        ui::services().beep();
        return;
    }
    ui::services().warn(m_message);
    m_told = true;
}

} // namespace sales
