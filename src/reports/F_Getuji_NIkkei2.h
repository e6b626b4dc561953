#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The column editors of the day ledgers, F_Getuji3_NyukinNIkkei2 (kind 0: seven columns of
// payment departments) and F_Getuji4_UriageNIkkei2 (kind 1: six columns of sales departments),
// one window driven by its kind. A column counts code A alone ("のみ") or code A or code B
// ("または"); its label shows the department names. "登録(&Y)" saves the columns (adding the
// kind's row when it is missing) and returns Dlg_Kekka -1; "閉じる(&N)" returns 0.
class F_Getuji_NIkkei2 final : public FormBase
{
public:
    static constexpr int MaxColumns = 7;

    explicit F_Getuji_NIkkei2(int kind, QWidget *parent = nullptr);

    std::array<QLineEdit *, MaxColumns> Yoko{};
    std::array<QPushButton *, MaxColumns> Butt{};
    std::array<QRadioButton *, MaxColumns> Option1{}; // "のみ"
    std::array<QRadioButton *, MaxColumns> Option2{}; // "または"
    std::array<QLineEdit *, MaxColumns> Yoko2{};
    std::array<QPushButton *, MaxColumns> Butt2{};
    std::array<QLabel *, MaxColumns> pName{};
    QLabel *Label1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    const int pCode;
    const int N; // columns of the kind

    void Form_Load();
    // Shows the stored definition of the kind (a Null kind of column is single-code).
    void Yoko_Disp(int pCode);
    // Writes the columns into the kind's row in one transaction; throws db::Error on failure.
    void Yoko_Save(int pCode);
    // Switches column i to the kind its options show.
    void Opt_Set(int i);
    // The name of the department with the code text, "" when there is none.
    QString Bumon_Name_Get(const QString &code) const;
    // The lookup of code A (second false) or code B of column i.
    void Butt_Click(int i, bool second);
    void Command1_Click();
    void Command2_Click();

    // "5" → "05", "1a" → "01", "a1" → "00"; an empty (or blank) box stays "".
    static QString twoDigits(const QString &text);

private:
    void buildForm();
    bool single(int i) const;
    // Rewrites code A in two digits and sets the label; false for a single-code column whose
    // code names no department (an empty box names none and is no error).
    bool refresh(int i);
    QString names(int i) const;
    bool Yoko_LostFocus(int i);
    bool Yoko2_LostFocus(int i);
};
