#pragma once

// The customer boxes as the reservation window and the customer maintenance form both have them:
// a customer shown and read back, and for the postal-code, prefecture and birth-date boxes their
// look-ups, their pickers and the rules run when one of them is left. The window owns the
// controls; this only points at them.

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class FormBase;
struct Kokyaku_Rec;

class QLabel;
class QLineEdit;
class QWidget;

struct KokyakuBoxes
{
    QWidget *form = nullptr; // the window, opener of the pickers
    QLineEdit *Yubin = nullptr;
    QLineEdit *Jusyo1 = nullptr;
    QLineEdit *Kenmei = nullptr;
    QLabel *KenLbl = nullptr;
    QLineEdit *SeinenYY = nullptr;
    QLineEdit *SeinenMM = nullptr;
    QLineEdit *SeinenDD = nullptr;
    QLabel *NenLbl = nullptr;
    QLineEdit *Shimei = nullptr;
    QLineEdit *Kaisya = nullptr;
    QLineEdit *Denwa1 = nullptr;
    QLineEdit *Denwa2 = nullptr;
    QLineEdit *Denwa3 = nullptr;
    QLineEdit *Seibetu = nullptr;
    QLabel *SeibetuLbl = nullptr;
    QLineEdit *Jusyo2 = nullptr;
    QLineEdit *Mail = nullptr;
    QLabel *Zenkai = nullptr;
    std::array<QLineEdit *, 6> FreeTxt{};
    std::array<QLabel *, 6> FreeLbl{};

    // The boxes of customer window `w`, whose controls carry the names above.
    template <class Window> static KokyakuBoxes of(Window &w)
    {
        return {&w,         w.Yubin,      w.Jusyo1, w.Kenmei, w.KenLbl, w.SeinenYY, w.SeinenMM,
                w.SeinenDD, w.NenLbl,     w.Shimei, w.Kaisya, w.Denwa1, w.Denwa2,   w.Denwa3,
                w.Seibetu,  w.SeibetuLbl, w.Jusyo2, w.Mail,   w.Zenkai, w.FreeTxt,  w.FreeLbl};
    }

    // A text box as the customer forms make them: at most `bytes` bytes of cp932; `digits`
    // centres it and keeps the input method off; a `width` above 0 fixes its width in pixels.
    static QLineEdit *makeBox(QWidget *parent, int bytes, bool digits, int width);

    // The text boxes above in the order the customer forms tab through them.
    std::array<QLineEdit *, 14> textBoxes() const;

    // Shows a stored customer in every box above, the birth date as showBirth does.
    void show(const Kokyaku_Rec &rec) const;
    // Empties every box show() fills.
    void clear() const;
    // The typed phones, name, company, postal code, prefecture, sex, mail, address and free
    // items into `rec` (trimmed; codes as numbers). The birth date is the window's to check.
    void read(Kokyaku_Rec &rec) const;

    // Leaving the postal code while the first address line is empty: 1 to 6 bytes open the
    // picker of the codes that begin so, 7 bytes look the code up; the address, prefecture code
    // and prefecture name follow.
    void Yubin_LostFocus() const;
    // "▼" of the postal code: by address when empty, by the beginning of the code up to 6 bytes.
    void Command7_Click() const;
    // Leaving the prefecture code: two digits at least, and its name.
    void Kenmei_LostFocus() const;
    // The sex label of the sex box: "男性" for 0 (an empty box too), "女性" for any other value.
    // The label shows a loaded customer by the same rule.
    void Seibetu_LostFocus() const;
    // "▼" of the prefecture.
    void Command9_Click() const;

    // Birth date: a year from 1900 to this year shows its era, any other year empties all three
    // boxes; month and day take one or two digits and show two; a day the month does not have
    // is refused (false). A refused month or day is said in a message of what the box takes.
    void SeinenYY_LostFocus() const;
    bool SeinenMM_LostFocus() const;
    bool SeinenDD_LostFocus() const;
    // "▼" of the birth year: the era-year picker.
    void Command10_Click() const;

    // Leaving free item `index` (0..5): its code padded and its name, as freeitem::leave does.
    void FreeTxt_LostFocus(int index) const;

    // Wires the boxes above into `window`: while one has the focus it takes the colour
    // `focusColour()` gives at that moment (0x00BBGGRR) and the status bar shows its prompt;
    // leaving it restores the colour, clears the prompt and runs its rule above (sex, postal
    // code, prefecture, birth date, free items); a refusing rule keeps the focus in the box.
    void wire(FormBase &window, const std::function<qint32()> &focusColour) const;

    // The same for one box of a customer window: `prompt()` is read when the box is entered,
    // `entered` runs after it, `rule` when the box is left.
    static void wireBox(FormBase &window,
                        QLineEdit *box,
                        std::function<qint32()> focusColour,
                        std::function<QString()> prompt,
                        std::function<bool()> rule = {},
                        std::function<void()> entered = {});

    // Shows a stored birth date ("yyyy/mm/dd"); anything else shows none.
    void showBirth(const QString &seinen) const;
    // The birth date typed: nullopt when none is; false when the boxes do not make a whole date.
    bool birth(std::optional<QDate> &date) const;
};
