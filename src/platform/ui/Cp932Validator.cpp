/*
 * Mends text so that it can be stored as cp932 and keeps the cursor in step with each removal: it
 * folds the text, drops surrogates and characters cp932 cannot represent, and cuts the text to a
 * byte limit. validate() mends with a beep and always accepts, while fixup() mends silently with
 * the cursor at the end. Line edits get one validator each, which later calls retune. A plain-text
 * box mends its whole text on every change.
 */
#include "platform/ui/Cp932Validator.h"

#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

Cp932Validator::Cp932Validator(int maxBytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

void Cp932Validator::setMaxBytes(int maxBytes)
{
    if (maxBytes == m_maxBytes)
        return;
    m_maxBytes = maxBytes;
    emit changed();
}

bool Cp932Validator::mend(QString &input, int &pos) const
{
    // A cursor beyond the text would let the removal loop below miscount.
    pos = qBound(0, pos, int(input.size()));
    const QString folded = txt::foldJisForms(input);
    if (folded.size() != input.size())
        pos = qMin(pos, int(folded.size()));

    bool removed = false;
    QString kept;
    kept.reserve(folded.size());
    int cursor = pos;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded.at(i);
        if (c.isSurrogate() || !txt::cp932Representable(c)) {
            removed = true;
            // Keeps the cursor on the same character it followed.
            if (i < pos)
                --cursor;
            continue;
        }
        kept.append(c);
    }

    if (m_maxBytes > 0) {
        int excess = txt::lenByte(kept) - m_maxBytes;
        if (excess > 0) {
            removed = true;
            // What was just typed or pasted ends at the cursor: its end goes first.
            int cut = cursor;
            // With a limit of 10, 12 bytes kept and the cursor after two new 2-byte characters,
            // one pass removes 2 bytes and leaves excess 0.
            while (excess > 0 && cut > 0) {
                excess -= txt::lenByte(QStringView(kept).mid(cut - 1, 1));
                --cut;
            }
            kept.remove(cut, cursor - cut);
            cursor = cut;
            // Only reached when the cut hit the start of the text and it is still too long.
            if (excess > 0) {
                kept = txt::leftByte(kept, m_maxBytes);
                cursor = qMin(cursor, int(kept.size()));
            }
        }
    }

    input = kept;
    pos = cursor;
    return removed;
}

QValidator::State Cp932Validator::validate(QString &input, int &pos) const
{
    if (mend(input, pos))
        ui::services().beep();
    return Acceptable;
}

void Cp932Validator::fixup(QString &input) const
{
    int pos = int(input.size());
    mend(input, pos);
}

void limitBytes(QLineEdit *edit, int bytes)
{
    if (!edit)
        return;
    // Reusing the validator already installed keeps one validator per edit across repeated calls.
    if (auto *v = qobject_cast<Cp932Validator *>(const_cast<QValidator *>(edit->validator()))) {
        v->setMaxBytes(bytes);
        return;
    }
    edit->setValidator(new Cp932Validator(bytes, edit));
}

void limitChars(QLineEdit *edit, int chars)
{
    if (!edit)
        return;
    // A limit of 0 turns off only the byte count.
    limitBytes(edit, 0);
    edit->setMaxLength(chars);
    // The line edit refuses a key past its maximum length on its own, and says so.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { ui::services().beep(); });
}

void limitBytes(QPlainTextEdit *edit, int bytes)
{
    if (!edit)
        return;
    // The validator is never installed; the edit owns it, and the lambda calls only mend().
    auto *v = new Cp932Validator(bytes, edit);
    QObject::connect(edit, &QPlainTextEdit::textChanged, v, [edit, v] {
        QString text = edit->toPlainText();
        int pos = edit->textCursor().position();
        if (!v->mend(text, pos))
            return;
        ui::services().beep();
        // Setting the mended text changes it once more; that change has nothing to mend.
        edit->setPlainText(text);
        // setPlainText moves the cursor, so it is put back where mend() left it.
        QTextCursor c = edit->textCursor();
        c.setPosition(pos);
        edit->setTextCursor(c);
    });
}
