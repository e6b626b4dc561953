#pragma once

// The customer list both customer searches share: conditions on name, address, company and the
// values of the six free items, the search button, the list and the button bar with
// "閉じる(&N)", "条件をクリア(&C)" and the take button Command4. A search sends every empty
// condition as "*" and every other one as "*" + its text + "*"; the text keeps its own * and ?
// as wildcards, while % and _ match themselves. The free-item condition is the value's name.
// Closing other than by a take, Esc and the title bar included, leaves Dlg_Kekka = 0.

#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QString>

#include <array>

class Grid;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class KokyakuSearch : public FormBase // no Q_OBJECT: it declares no signals
{
public:
    QLineEdit *Keyin_Name = nullptr;
    QLineEdit *Keyin_JUSYO = nullptr;
    QLineEdit *Keyin_KAISYA = nullptr;
    // Caption labels: 0 "氏名", 1 "住所", 8 "会社", 2..7 the free items' names.
    std::array<QLabel *, 9> Label3{};
    std::array<QLineEdit *, 6> FreeTxt{};
    std::array<QPushButton *, 6> FreeBut{};
    std::array<QLabel *, 6> FreeLbl{};
    QPushButton *Command2 = nullptr; // "この条件で検索(&Y)"
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command3 = nullptr; // "条件をクリア(&C)"
    QPushButton *Command4 = nullptr; // "選択(&Y)" / "編集(&Y)"

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    virtual void Command4_Click();
    void Spread1_DblClick(int col, int row);
    void FreeBut_Click(int Index);
    void FreeTxt_LostFocus(int Index);

    // The highlighted list row, 0 for none.
    int selectedRow() const;
    // The customer key of a list row (column 11).
    qint32 keyOf(int row) const;

    // The ten parameters the conditions on screen give, the number as `bango`.
    db::Params searchParams(const QString &bango) const;

protected:
    explicit KokyakuSearch(QWidget *parent = nullptr);

    // The stored query of the list and the number condition of this opening.
    virtual QString listQuery() const = 0;

    virtual QString bango() const { return QStringLiteral("*"); }

    // Takes row `row` as the chosen customer: Dlg_Code, Dlg_Text1, Dlg_Kekka = -1, closes.
    void chooseRow(int row);

    // Captions of the free items and an empty list with its headings.
    void setUpList();

    void closeRequested() override;

    QGridLayout *conditions() const { return m_conditions; }

    QHBoxLayout *bar() const { return m_bar; }

private:
    void buildForm();

    QGridLayout *m_conditions = nullptr;
    QHBoxLayout *m_bar = nullptr;
};
