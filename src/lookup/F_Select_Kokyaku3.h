#pragma once

#include "data/Records.h"
#include "platform/ui/FormBase.h"

#include <array>

class QGridLayout;
class QLabel;
class QLayout;
struct KokyakuBoxes;
class QLineEdit;
class QPushButton;

// One existing customer shown, changed and registered, or deleted (a customer that reservations
// still use is first replaced by another). In: Dlg_Code = the customer's key. Out: Dlg_Kekka = -1
// after a registration or a deletion, and also when the customer turned out to be deleted by
// another terminal meanwhile (so that the search list is read again); 0 otherwise.
class F_Select_Kokyaku3 final : public FormBase // no Q_OBJECT: it declares no signals
{
public:
    explicit F_Select_Kokyaku3(QWidget *parent = nullptr);

    // Captions: 0 顧客番号, 1 氏名, 2 会社名, 3 電話, 4 性別, 5 郵便, 6 県名, 7 住所, 8 生年月日,
    // 9 月, 10 日, 11 前回, 12 MAIL, 13..18 the free items' names.
    std::array<QLabel *, 19> Label1{};
    QLineEdit *Kokyaku = nullptr;
    QLineEdit *Shimei = nullptr;
    QLineEdit *Kaisya = nullptr;
    QLineEdit *Denwa1 = nullptr;
    QLineEdit *Denwa2 = nullptr;
    QLineEdit *Denwa3 = nullptr;
    QLineEdit *Seibetu = nullptr;
    QLabel *SeibetuLbl = nullptr;
    QLineEdit *Yubin = nullptr;
    QPushButton *Command7 = nullptr; // postal-code picker
    QLineEdit *Kenmei = nullptr;
    QPushButton *Command9 = nullptr; // prefecture picker
    QLabel *KenLbl = nullptr;
    QLineEdit *Jusyo1 = nullptr;
    QLineEdit *Jusyo2 = nullptr;
    QLineEdit *SeinenYY = nullptr;
    QLabel *NenLbl = nullptr;
    QPushButton *Command10 = nullptr; // era-year picker
    QLineEdit *SeinenMM = nullptr;
    QLineEdit *SeinenDD = nullptr;
    QLabel *Zenkai = nullptr;
    QLineEdit *Mail = nullptr;
    std::array<QLineEdit *, 6> FreeTxt{};
    std::array<QPushButton *, 6> FreeBut{};
    std::array<QLabel *, 6> FreeLbl{};
    QLabel *Kkey = nullptr;          // hidden: the key as text
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command3 = nullptr; // "削除(&D)"
    QPushButton *Command2 = nullptr; // "登録(&Y)"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command7_Click();
    void Command9_Click();
    void Command10_Click();
    void FreeBut_Click(int Index);
    void Label1_Click(int Index);

    // Lost-focus rules; false refuses the value (a beep, and the focus goes back).
    bool Seibetu_LostFocus();
    bool Kenmei_LostFocus();
    bool FreeTxt_LostFocus(int Index);
    bool SeinenYY_LostFocus();
    bool SeinenMM_LostFocus();
    bool SeinenDD_LostFocus();
    bool Yubin_LostFocus();

    const Kokyaku_Rec &record() const { return m_rec; }

protected:
    void closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildBoxes(QWidget *area);
    int placeBoxes(QGridLayout *grid);
    QLayout *buildFreeItems(QWidget *area);
    QWidget *buildButtonBar();
    void connectFields();
    KokyakuBoxes boxes();
    // Deletes the customer, moving its references to `replacement` first; true when done.
    bool deleteCustomer(qint32 replacement);

    Kokyaku_Rec m_rec;
    bool m_gone = false; // another terminal deleted the customer meanwhile
};
