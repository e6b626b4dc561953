#include "platform/ui/InputRules.h"

#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace ui {

bool dayStorable(QDate d)
{
    return d.isValid() && d >= QDate(1, 1, 1) && d <= QDate(9999, 12, 31);
}

bool refuseDay(QDate d)
{
    if (dayStorable(d))
        return false;
    services().warn(u"この日付は指定できません（0001/01/01～9999/12/31）。"_s);
    return true;
}

namespace {

// Keeps the input method away from a half-width box. Qt 6's line edit answers an input method's
// question whether it takes one (Qt::ImEnabled) by whether it is enabled and editable, whatever
// its Qt::WA_InputMethodEnabled says, and the input methods of Linux (IBus, Fcitx) ask that
// question, not the attribute: the answer is given here instead. The attribute is kept off as
// well, as setReadOnly(false) turns it back on. One instance serves every box.
class HalfWidthKeeper final : public QObject
{
public:
    using QObject::QObject;

    static HalfWidthKeeper *instance()
    {
        static QPointer<HalfWidthKeeper> keeper;
        if (!keeper)
            keeper = new HalfWidthKeeper(QCoreApplication::instance());
        return keeper;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::ReadOnlyChange) {
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            return false;
        }
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        // Answered as the box answers, but for Qt::ImEnabled.
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        const auto asked = uint(query->queries());
        for (uint bit = 1; bit != 0; bit <<= 1) {
            if (!(asked & bit))
                continue;
            const auto q = Qt::InputMethodQuery(bit);
            query->setValue(q, q == Qt::ImEnabled ? QVariant(false) : box->inputMethodQuery(q));
        }
        query->accept();
        return true;
    }
};

bool isReadOnly(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->isReadOnly();
    return false;
}

// One or two digits (half- or full-width) within [lo, hi].
std::optional<int> twoDigits(const QString &text, int lo, int hi)
{
    const QString t = txt::nullTrim(text);
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    const auto n = txt::parseWhole(t, false);
    if (!n || *n < lo || *n > hi || t.contains(u','))
        return std::nullopt;
    return *n;
}

// Digits (half- or full-width, with group commas and a minus when `sign` allows one) whose value
// passes 32 bits: a whole number the box would take but for its size.
bool pastWhole(const QString &text, Sign sign)
{
    QString t = txt::nullTrim(text);
    if (sign == Sign::Signed && !t.isEmpty() &&
        (t.front() == u'-' || t.front() == u'－' || t.front() == u'−'))
        t.remove(0, 1);
    qint64 v = 0;
    int digits = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'，')
            continue;
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'０' && u <= u'９')
            d = u - u'０';
        if (d < 0)
            return false;
        ++digits;
        v = std::min<qint64>(v * 10 + d, qint64(1) << 40);
    }
    return digits > 0 && v > std::numeric_limits<qint32>::max();
}

QString pad2(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

void setEntry(QWidget *box, Entry entry)
{
    // A spin box answers for the line edit inside it, which takes its keys.
    std::vector<QWidget *> boxes{box};
    if (qobject_cast<QAbstractSpinBox *>(box)) {
        if (auto *edit = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            boxes.push_back(edit);
    }
    HalfWidthKeeper *keeper = HalfWidthKeeper::instance();
    for (QWidget *w : boxes) {
        if (entry == Entry::Japanese) {
            w->removeEventFilter(keeper);
            w->setAttribute(Qt::WA_InputMethodEnabled, !isReadOnly(w));
            w->setInputMethodHints(Qt::ImhNone);
        } else {
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
            w->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferNumbers);
            w->installEventFilter(keeper);
        }
    }
}

bool wholeBox(QLineEdit *box, Sign sign, bool emptyOk)
{
    const QString t = txt::nullTrim(box->text());
    if (t.isEmpty())
        return emptyOk;
    const auto n = txt::parseWhole(t, sign == Sign::Signed);
    if (!n)
        return false;
    box->setText(QString::number(*n));
    return true;
}

bool wholeBoxTold(QLineEdit *box, const QString &name, Sign sign, bool emptyOk)
{
    if (wholeBox(box, sign, emptyOk))
        return true;
    if (pastWhole(box->text(), sign))
        services().warn(name + u"が大きすぎます。"_s);
    else if (sign == Sign::Signed)
        services().warn(name + u"は整数で入力して下さい。"_s);
    else
        services().warn(name + u"は0以上の整数で入力して下さい。"_s);
    return false;
}

qint32 wholeOf(const QLineEdit *box)
{
    return txt::parseWhole(box->text(), true).value_or(0);
}

DateBoxes::DateBoxes(QLineEdit *yy, QLineEdit *mm, QLineEdit *dd)
    : m_yy(yy)
    , m_mm(mm)
    , m_dd(dd)
{
}

void DateBoxes::set(QDate d)
{
    m_yy->setText(pad2(d.year() % 100));
    m_mm->setText(pad2(d.month()));
    m_dd->setText(pad2(d.day()));
}

bool DateBoxes::leave(QLineEdit *box)
{
    const int hi = box == m_yy ? 99 : box == m_mm ? 12 : 31;
    const int lo = box == m_yy ? 0 : 1;
    const auto n = twoDigits(box->text(), lo, hi);
    if (!n)
        return false;
    box->setText(pad2(*n));
    if (box != m_dd)
        return true;
    const auto y = twoDigits(m_yy->text(), 0, 99);
    const auto m = twoDigits(m_mm->text(), 1, 12);
    return !y || !m || QDate(2000 + *y, *m, *n).isValid();
}

std::optional<QDate> DateBoxes::date(QLineEdit **bad) const
{
    const auto y = twoDigits(m_yy->text(), 0, 99);
    const auto m = twoDigits(m_mm->text(), 1, 12);
    const auto d = twoDigits(m_dd->text(), 1, 31);
    QLineEdit *wrong = !y ? m_yy : !m ? m_mm : !d ? m_dd : nullptr;
    if (!wrong) {
        const auto parsed = txt::parseDate(u"%1/%2/%3"_s.arg(pad2(*y), pad2(*m), pad2(*d)));
        if (parsed)
            return parsed;
        wrong = m_dd;
    }
    if (bad)
        *bad = wrong;
    return std::nullopt;
}

void DateBoxes::tell(QLineEdit *box, const QString &name) const
{
    QString takes;
    if (box == m_yy) {
        takes = u"年は西暦の下2桁で入力して下さい。"_s;
    } else if (box == m_mm) {
        takes = u"月は1～12で入力して下さい。"_s;
    } else {
        const auto y = twoDigits(m_yy->text(), 0, 99);
        const auto m = twoDigits(m_mm->text(), 1, 12);
        const auto d = twoDigits(m_dd->text(), 1, 31);
        if (y && m && d) {
            const QDate first(2000 + *y, *m, 1);
            takes = u"日は1～%1で入力して下さい（%2年%3月）。"_s.arg(first.daysInMonth())
                        .arg(first.year())
                        .arg(first.month());
        } else {
            takes = u"日は1～31で入力して下さい。"_s;
        }
    }
    services().warn(name + u"の"_s + takes);
}

QString DateBoxes::text() const
{
    const auto d = date();
    return d ? txt::ymd(*d) : QString();
}

} // namespace ui
