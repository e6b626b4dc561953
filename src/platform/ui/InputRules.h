#pragma once

// Rules of the input boxes that many windows share: which boxes take the input method, whole-number
// boxes read strictly, and a date typed into three boxes (two-digit year, month, day). A refused
// value is reported by returning false from the rule, which FormBase::onLostFocus turns into a
// beep with the focus back; a rule that says what the box takes (wholeBoxTold, DateBoxes::tell)
// goes with refuseSilently.

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace ui {

// What is typed into a box, which decides whether the box takes the input method.
enum class Entry {
    // Names, companies, addresses, remarks, memos, room notations: Japanese. The box takes the
    // input method in the mode the clerk last set it to (Linux input methods offer a program no
    // portable way to switch one to hiragana). A box is made so; nothing need be said of it.
    Japanese,
    // Codes, numbers, prices, counts, dates (year, month, day) and times, reception numbers, phone
    // and postal numbers, the mail address and English names: half-width. The box takes no input
    // method, so that what is typed arrives as half-width characters whatever mode the input
    // method is in, with no composition to confirm before Enter moves on. What the box accepts is
    // its own rule's to say: full-width digits pasted into it are read as before.
    HalfWidth,
};

// Gives `box`, a line edit or a spin box, the entry `entry`: whether an input method is let compose
// in it. The box keeps it when it is made read-only and editable again.
void setEntry(QWidget *box, Entry entry);

// A day that the date labels ("yy/mm/dd aaa") and the stored date texts ("yyyy/mm/dd") can hold:
// 0001/01/01 to 9999/12/31. refuseDay() tells the staff of any other day (a step past either end)
// and returns true; the caller then leaves its date as it was.
bool dayStorable(QDate d);
bool refuseDay(QDate d);

enum class Sign {
    NotNegative, // prices and quantities of sales
    Signed,      // amounts that may go back (refunds)
};

// The rule of a whole-number box: the text must be a whole number as txt::parseWhole reads it
// (an empty box passes when `emptyOk`); the box then shows it as plain digits ("１，０００" →
// "1000"). False, with the text left as typed, for anything else.
bool wholeBox(QLineEdit *box, Sign sign, bool emptyOk);

// wholeBox() as the leave rule of a box the staff types into: a value it refuses is told in one
// message that says what the box takes, under the box's caption `name`: "単価は0以上の整数で入力
// して下さい。" (Sign::Signed: "単価は整数で入力して下さい。"), or "単価が大きすぎます。" for a
// whole number past 32 bits. The caller then refuses the value without a beep of its own.
bool wholeBoxTold(QLineEdit *box, const QString &name, Sign sign, bool emptyOk);

// The number a box holds after wholeBox() accepted it; 0 for an empty box.
qint32 wholeOf(const QLineEdit *box);

// A date in three boxes: the year's last two digits (20yy), the month and the day.
class DateBoxes
{
public:
    DateBoxes() = default;
    DateBoxes(QLineEdit *yy, QLineEdit *mm, QLineEdit *dd);

    // Shows the date as "yy", "mm", "dd".
    void set(QDate d);

    // The rule of one of the boxes on leaving it: one or two digits within the box's range
    // (year 0-99, month 1-12, day 1-31), then shown zero-padded to two. Leaving the day box also
    // refuses a day the month does not have (31 April, 29 February of 2026) once the year and
    // month are set.
    bool leave(QLineEdit *box);

    // The date the boxes hold, or nullopt and `bad` set to the box to put right.
    std::optional<QDate> date(QLineEdit **bad = nullptr) const;

    // Says in one message what `box`, refused by leave() or named by date(), takes, under the
    // date's caption `name`: "売上日の月は1～12で入力して下さい。"; a day the month lacks names
    // the month's last day and the month ("売上日の日は1～30で入力して下さい（2026年4月）。").
    void tell(QLineEdit *box, const QString &name) const;

    // The date as stored, "yyyy/mm/dd"; "" when the boxes hold none.
    QString text() const;

private:
    QLineEdit *m_yy = nullptr;
    QLineEdit *m_mm = nullptr;
    QLineEdit *m_dd = nullptr;
};

} // namespace ui
