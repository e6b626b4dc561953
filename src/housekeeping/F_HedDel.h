#pragma once

#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace housekeeping {

// Forced deletion of every stored row of one reservation of the own facility, given its
// reception number. A maintenance tool: it ignores in-use marks and writes no history.
// Out: Dlg_Kekka -1 after a deletion, 0 otherwise.
class F_HedDel final : public FormBase
{
public:
    explicit F_HedDel(QWidget *parent = nullptr);

    static void run(QWidget *parent);

    std::array<QLabel *, 2> Label1{};
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // "受付番号"
    QLineEdit *Text1 = nullptr;
    QLabel *Label4 = nullptr; // the reservation found
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void Label3_Click();
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void Header_Disp();
};

} // namespace housekeeping
