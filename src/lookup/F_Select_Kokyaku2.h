#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

#include <array>

class PieChart;
class QFrame;
class QPushButton;
class QRadioButton;

// How the customers divide over the values of one free item, as a pie: one slice per value code
// with the number of its customers. A customer without a value of the item has a slice of its
// own, "未設定". The counts are rebuilt in the terminal's work table at every choice of item.
class F_Select_Kokyaku2 final : public FormBase // no Q_OBJECT: it declares no signals
{
public:
    explicit F_Select_Kokyaku2(QWidget *parent = nullptr);

    QFrame *Frame1 = nullptr;
    std::array<QRadioButton *, 6> Option1{};
    PieChart *MSChart1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"

    void Form_Load();
    void Option1_Click(int Index);
    void Command1_Click();
    void Bunseki_Make();

    // The name and code of a customer without a value of the item.
    static constexpr qint32 noValueCode = -1;
    static QString noValueName();

private:
    void buildForm();
};
