#pragma once

#include "platform/ui/FormBase.h"

#include <functional>

class QLineEdit;
class QPushButton;

// The first-run defaults: this PC's terminal number, the chart's refresh interval and the first
// month of the fiscal year. Accepting stores them and sets Dlg_Kekka = -1; any other close leaves
// Dlg_Kekka as the caller set it.
class F_Kiteiti final : public FormBase
{
public:
    explicit F_Kiteiti(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr; // terminal number
    QLineEdit *Text2 = nullptr; // monitoring interval in minutes
    QLineEdit *Text3 = nullptr; // fiscal-year start month
    QPushButton *Command1 = nullptr;

    // Set by the start-up: why a terminal number cannot be taken (another running terminal
    // holds it), or an empty text when it can. Such a number is refused while it can still be
    // changed here.
    std::function<QString(qint32)> Number_Check;

    void Form_Load();
    bool Text3_LostFocus();
    void Command1_Click();

private:
    void buildForm();
    void refuse(QLineEdit *box);
};
