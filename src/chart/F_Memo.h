#pragma once

#include "platform/ui/FormBase.h"

#include <QColor>

#include <array>
#include <optional>

namespace db {
class Recordset;
}

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The memo window ("メモの登録"): one day memo of the chart date, new or to change.
// In: the memo hand-over Memo_Key (0 = new), Memo_Text, Memo_Tanto, Memo_Iro. "登録(&Y)" adds the
// memo on Hyoji_Hiduke or changes memo Key and sets Dlg_Kekka = -1; "取消(&N)", Esc and every
// other close set Dlg_Kekka = 0 and write nothing. The "毎日表示する" box shows the stored flag of
// the memo being changed, and the flag is written back as the box shows it.
class F_Memo final : public FormBase
{
public:
    explicit F_Memo(QWidget *parent = nullptr);

    QFrame *SSPanel1 = nullptr;
    QLineEdit *Memo = nullptr;
    QLineEdit *Tanto = nullptr;
    QPushButton *Command7 = nullptr;         // "▼": staff picker
    std::array<QLabel *, 7> Picture1{};      // colour swatches, codes 0..6
    std::array<QRadioButton *, 7> Option1{}; // the colour code, one per swatch
    QCheckBox *Check1 = nullptr;             // "毎日表示する"
    QLabel *Key = nullptr;                   // the memo key; "0" for a new memo
    QPushButton *Command2 = nullptr;         // "登録(&Y)"
    QPushButton *Command1 = nullptr;         // "取消(&N)"

    void Form_Load();
    void Picture1_Click(int Index);
    void Command7_Click();
    void Command2_Click();
    void Command1_Click();

    // The caller's side of the dialog protocol: Dlg_Kekka = 0, a new memo window on the memo
    // hand-over shown modally through ui::services(). True when a memo was stored.
    static bool run(QWidget *parent);

protected:
    void closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    // The first ticked colour option, nullopt when none is.
    std::optional<int> chosenColour() const;
    // False when the database refused the write; a memo gone meanwhile is not a failure.
    bool Memo_Henko();
    bool Memo_Tuika();
    // Sets the memo's fields from the boxes (its day too when it is new) and saves the row; a
    // field that cannot take its value cancels the change.
    bool Memo_Write(db::Recordset &rs, bool isNew);
};

// The colour of memo colour code 0..6 (the swatches and the memo tab's boxes); nullopt for any
// other code.
std::optional<QColor> memoColor(int code);
