#pragma once

// Input limits counted as the stored data counts them: cp932 bytes, not UTF-16 units.
// Text past the limit is refused (what was just typed or pasted is cut at a character
// boundary), characters cp932 lacks (emoji) are refused, and the JIS forms that input methods
// bring (wave dash U+301C, …) are folded to the cp932 forms. A refusal beeps once.

#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

class Cp932Validator : public QValidator
{
    Q_OBJECT

public:
    // maxBytes <= 0: no byte limit, characters are still checked and folded.
    explicit Cp932Validator(int maxBytes, QObject *parent = nullptr);

    int maxBytes() const { return m_maxBytes; }

    void setMaxBytes(int maxBytes);

    // Always Acceptable: text that breaks a rule is mended in place, with a beep.
    State validate(QString &input, int &pos) const override;

    // The same mending without a beep, cutting from the end.
    void fixup(QString &input) const override;

    // Folds, drops characters cp932 lacks and keeps the text within the limit, removing first
    // the characters just before `pos` (the cursor) and then, if still too long, from the end.
    // `pos` follows the edit. True when anything was removed.
    bool mend(QString &input, int &pos) const;

private:
    int m_maxBytes;
};

// Gives `edit` a byte limit (replacing the limit of one given before).
void limitBytes(QLineEdit *edit, int bytes);

// A limit counted in characters (a full-width digit counts one) in place of the byte limit: a key
// past it is refused with a beep, and the other rules stay.
void limitChars(QLineEdit *edit, int chars);

// The same rules for a box of several lines: every change of its text is mended at once.
void limitBytes(QPlainTextEdit *edit, int bytes);
