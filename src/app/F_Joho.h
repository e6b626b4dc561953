#pragma once

#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

// The information window: the system defaults and this terminal's settings as loaded at start,
// read-only. Ctrl+C opens the deletion of one reservation, Ctrl+X the archiving of old stays.
// It closes with Dlg_Kekka -1 when a reservation was deleted meanwhile (the chart is then drawn
// again), else 0.
class F_Joho final : public FormBase
{
public:
    explicit F_Joho(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    std::array<QLabel *, 15> Label3{}; // captions; 12 is not used
    std::array<QLabel *, 12> Label4{}; // values of rows 0..11
    QLabel *Label5 = nullptr;          // terminal number
    QLabel *Label6 = nullptr;          // fiscal-year start month
    QPushButton *Command1 = nullptr;

    void Form_Load();
    void Command1_Click();
    // Key codes as the keyboard gives them: 3 is Ctrl+C, 24 Ctrl+X.
    void Form_KeyPress(int keyAscii);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    bool m_deleted = false;
};
