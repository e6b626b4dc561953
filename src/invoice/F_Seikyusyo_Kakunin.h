#pragma once

// F_Seikyusyo_Kakunin ("ご 会 計 書"): the split being edited in the invoice window as it will be
// printed - its header, its print lines and its totals - with preview and print on the layout
// 請求書. It reads the invoice window's controls and the print lines; it changes no data.

#include "platform/ui/FormBase.h"

#include <array>

class F_Seikyusyo;
class QLabel;
class QListWidget;
class QPushButton;

class F_Seikyusyo_Kakunin final : public FormBase
{
public:
    F_Seikyusyo_Kakunin(const F_Seikyusyo &opener, QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, 15> Label1{};
    std::array<QLabel *, 5> Label2{};
    QLabel *L_Heya = nullptr;
    QLabel *L_Name = nullptr;
    QLabel *L_Checkin = nullptr;
    QLabel *L_CheckOut = nullptr;
    QLabel *L_Haku = nullptr;
    QLabel *L_Kojin = nullptr;
    QLabel *L_Dantai = nullptr;
    QLabel *L_Biko = nullptr;
    QLabel *L_Seikyu = nullptr;
    QListWidget *List = nullptr;
    QLabel *L_Goriyo = nullptr;
    QLabel *L_Oshiharai = nullptr;
    QLabel *L_Goseisan = nullptr;
    QPushButton *Command1 = nullptr; // 閉じる(&N)
    QPushButton *Command3 = nullptr; // プレビュー
    QPushButton *Command2 = nullptr; // 印刷(&Y)

    void Form_Load();
    void Insatsu_Meisai_Set();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // One line of the list: cp932 bytes in fixed columns, each amount right-aligned in a field
    // that holds any amount an invoice bills whole.
    static QString listLine(const QString &hiduke,
                            const QString &kamoku,
                            const QString &heya,
                            const QString &kingaku1,
                            const QString &kingaku2);

private:
    void buildForm();

    const F_Seikyusyo &m_opener;
};
