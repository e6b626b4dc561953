#pragma once

// Pieces the sales windows share: their caption and value labels, the focus prompt of a box,
// the rule of a line past its amount's limit and the database they write to.

#include "app/Globals.h"
#include "platform/ui/Services.h"

#include <QString>

#include <functional>
#include <optional>

class FormBase;
class QLabel;
class QLineEdit;
class QWidget;

namespace sales {

// A caption: grey back, white text.
QLabel *caption(const QString &text, QWidget *parent);

// A value label: light grey back, right-aligned figures unless `left`.
QLabel *valueLabel(QWidget *parent, bool left = false);

// Yellow back, whole text selected and the prompt in the status bar when `box` gets the focus.
void inputBox(FormBase &form, QLineEdit *box, std::function<QString()> prompt);
void inputBox(FormBase &form, QLineEdit *box, const QString &prompt);

// The same at once: what a box's got-focus hook does.
void enterBox(FormBase &form, QLineEdit *box, const QString &prompt);

// The colour of a box back to white and the prompt cleared, as leaving a box does.
void leaveBox(FormBase &form, QLineEdit *box);

// The code typed into an item-code box with caption `name`; an empty box is code 0. A text that
// is no code is said ("コードは数字で入力して下さい。") and gives nullopt.
std::optional<qint32> codeOf(const QLineEdit *box, const QString &name);

// How a line dialog meets a line whose amount passes its limit (what an invoice can bill, what
// a payment's price × quantity may reach). The limit is said in a message the first time the
// line passes it, and the price box is offered first to put it right; after that the clerk may
// put the line right in any of its factors, leaving each box without a word or a beep, while
// 登録 stays refused (a beep, the cursor in the price box). A line back within the limit
// (within()) that passes it again is said again.
class LineLimit
{
public:
    LineLimit() = default;
    LineLimit(QLineEdit *price, QString message);

    // The line's amounts were worked out and are within the limit.
    void within() { m_told = false; }

    // The price box is left; `fits`, whether the line is within the limit. False (the cursor
    // stays) when the limit is said now.
    bool priceLeft(bool fits);
    // Another factor of the line (quantity, nights) is left; it always may be. A line passing
    // the limit now is said, and the cursor sent to the price box.
    void factorLeft(bool fits);
    // 登録 of a line past the limit: said if it has not been, else a beep; the cursor to the
    // price box.
    void refuse();

private:
    void tell();

    QLineEdit *m_price = nullptr;
    QString m_message;
    bool m_told = false; // the line passed the limit and has been told so
};

// The opener's side of a line dialog: Dlg_Kekka = 0, then the window built and loaded; a line
// it cannot find is said with `missing` and answers false, else the window is shown modally and
// the answer is whether it wrote the line (Dlg_Kekka = -1).
template <class W> bool runLineDialog(QWidget *parent, const QString &missing)
{
    app::G.Dlg_Kekka = 0;
    W w(parent);
    if (!w.Form_Load()) {
        ui::services().warn(missing);
        return false;
    }
    ui::services().openModal(w);
    return app::G.Dlg_Kekka == -1;
}

} // namespace sales
