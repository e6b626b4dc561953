/*
 * Builds the pieces the room-night windows share. Filled labels keep their back and text colours
 * as widget properties, so later code can read a label's colours back. Focus prompts colour a box
 * and fill the form's status panel. Captions get clicks through an event filter, and the room-type
 * box gets a lookup and a picker. Colours travel as 0x00BBGGRR integers and become Qt colours
 * through txt::fromBgr.
 */
#include "reservation/EditForm.h"

#include "app/Globals.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/FormBase.h"
#include "reservation/F_Yoyaku.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reservation {

namespace {

// Property names under which paintLabel stores the colours that backOf and textOf read back.
constexpr char kBack[] = "k2Back";
constexpr char kText[] = "k2Text";

// Runs a click handler for a left press on the label it watches.
class ClickFilter final : public QObject
{
public:
    // The label becomes the filter's parent, so the filter is deleted with the label and needs no
    // other owner.
    ClickFilter(QLabel *label, std::function<void()> click)
        : QObject(label)
        , m_click(std::move(click))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            ui::guard(m_click);
            // Returning true consumes the press, so the label itself never sees a left press it
            // watches; other buttons and events pass through.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_click;
};

} // namespace

QLabel *filledLabel(QWidget *parent, qint32 back, qint32 text)
{
    auto *l = new QLabel(parent);
    l->setAutoFillBackground(true);
    paintLabel(l, back, text);
    return l;
}

void paintLabel(QLabel *l, qint32 back, std::optional<qint32> text)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, txt::fromBgr(back));
    l->setProperty(kBack, back);
    // Without a text colour only the back changes, and kText keeps the value set last; filledLabel
    // always sets both, so every filled label has both properties.
    if (text) {
        p.setColor(QPalette::WindowText, txt::fromBgr(*text));
        l->setProperty(kText, *text);
    }
    l->setPalette(p);
}

qint32 backOf(const QLabel *l)
{
    // A label never painted has no property, and toInt then gives 0.
    return l->property(kBack).toInt();
}

qint32 textOf(const QLabel *l)
{
    return l->property(kText).toInt();
}

void inputBox(FormBase &form,
              QLineEdit *box,
              const QString &prompt,
              std::function<bool()> leave,
              std::function<void()> entered)
{
    // The handlers hold `form` by reference, so the form must outlive the box's focus handlers.
    form.onGotFocus(box, [&form, box, prompt, entered = std::move(entered)] {
        Module1::Focus_Set(box, 1, kYellow, prompt, form.statusPanel());
        if (entered)
            entered();
    });
    form.onLostFocus(box, [&form, box, leave = std::move(leave)] {
        Module1::Focus_Set(box, 0, kYellow, QString(), form.statusPanel());
        // With no `leave`, the box always lets the focus go.
        return leave ? leave() : true;
    });
}

void onClick(QLabel *label, std::function<void()> click)
{
    new ClickFilter(label, std::move(click));
}

bool typeBoxCheck(QLineEdit *box, QLabel *name)
{
    // The "00" prefix makes empty text parse as 0. For example, "3" becomes "003", which gives 3
    // and is written back as "03".
    const qint32 code = txt::valLong(QString(u"00"_s + txt::nullTrim(box->text())));
    box->setText(txt::formatAs(code, u"00"));
    Type_Rec rec;
    rec.Sisetu = app::G.Sisetu_Index; // types are kept with the rooms, under the index
    rec.Type = code;
    Master::Type_Get(rec);
    name->setText(rec.タイプ名称);
    // A code with no named type, 0 included, empties both the box and the name, so the next lookup
    // starts from what the user types.
    if (txt::nullTrim(name->text()).isEmpty()) {
        name->clear();
        box->clear();
        paintLabel(name, kGrey);
        return false;
    }
    if (rec.色表示する != 0)
        paintLabel(name, rec.表示色, rec.文字色);
    else
        paintLabel(name, kGrey);
    return true;
}

bool typeBoxPick(QWidget *parent, QLineEdit *box, QLabel *name)
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Type, parent);
    // Dlg_Kekka is reset to 0 before the picker opens, so only a picker that sets -1 counts as a
    // choice; any other close leaves the box and name as they were.
    if (g.Dlg_Kekka != -1)
        return false;
    box->setText(txt::formatAs(g.Dlg_Code, u"00"));
    name->setText(g.Dlg_Name);
    return true;
}

QString yoyakuShimei(const QWidget *w)
{
    // Walks up the parent chain and stops at the first reservation window; a widget outside any
    // reservation window gets "".
    for (; w; w = w->parentWidget())
        if (const auto *yoyaku = dynamic_cast<const F_Yoyaku *>(w))
            return txt::nullTrim(yoyaku->Shimei->text());
    return QString();
}

} // namespace reservation
