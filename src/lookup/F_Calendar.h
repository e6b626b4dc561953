#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QWidget;

// The date picker. In: Dlg_Text1 = the date to show ("yyyy/mm/dd"; an empty or invalid text shows
// today). "OK" writes the chosen date to Dlg_Text1 as "yyyy/mm/dd" and sets Dlg_Kekka = -1;
// "キャンセル", Esc and every other close set Dlg_Kekka = 0 and leave Dlg_Text1 alone. On the
// days, Enter is "OK"; digits typed there ("yyyymmdd" or "yymmdd") and Enter take that date.
class F_Calendar final : public FormBase
{
public:
    explicit F_Calendar(QWidget *parent = nullptr);

    QCalendarWidget *Calendar1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    // The caller's side of the dialog protocol: Dlg_Kekka = 0, a new picker on Dlg_Text1 shown
    // modally through ui::services(). True when a date was chosen (Dlg_Text1 then holds it).
    static bool pick(QWidget *parent);

protected:
    void closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    // The digits typed on the days, shown over them ("2026/12/2"); none hides them.
    void showTyped(const QString &digits);
    // Enter on the days: the typed date when digits were typed, else the selected day.
    void takeTyped();

    QLabel *m_typed = nullptr;
    QString m_digits;
};
