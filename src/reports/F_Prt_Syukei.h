#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The set-up dialog of the free-item summary: one, two or three levels, each one of the
// customer's six free items. "確定(&Y)" checks the choice (a beep and the focus on the box at
// fault), hands it over in Dlg_Value1-4, Dlg_Text1-3 and Dlg_Text9 and shows the summary window
// F_Prt_Syukei2 on top of itself; the dialog keeps its choices for another run. The combo boxes
// take only their listed names.
class F_Prt_Syukei final : public FormBase
{
public:
    explicit F_Prt_Syukei(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;             // "集計の層"
    std::array<QRadioButton *, 3> Option1{}; // "一層" "ニ層" "三層"
    std::array<QComboBox *, 3> Cmbo_Goto{};  // the free item of level 1, 2, 3
    std::array<QLabel *, 3> Lbl_Goto{};      // "ごと"
    QPushButton *Command2 = nullptr;         // "確定(&Y)"
    QPushButton *Command1 = nullptr;         // "閉じる(&N)"
    QFrame *SSPanel1 = nullptr;

    void Form_Load();
    void Option1_Click(int Index);
    void Command2_Click();
    void Command1_Click();

    // The number 1-6 of the first free item whose name equals `text` exactly; 0 when none does.
    static int Free_No_Get(const QString &text);

    // The level count chosen: 1, 2 or 3.
    int levels() const;

    static void run(QWidget *parent);

private:
    void buildForm();
    // The check of "確定(&Y)" that fails first: the combo box to focus, or -1 when all pass.
    int failingCheck() const;
};
