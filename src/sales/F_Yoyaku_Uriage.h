#pragma once

#include "data/Records.h"
#include "data/Uriage.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"
#include "sales/SalesForm.h"

#include <array>
#include <vector>

class Grid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The sales-line dialog ("<売上入力>"): adds a sales line to the reception its opener holds, or
// changes one, and writes it into the three work views. A package item's price is spread over
// the parts of its set in the grid below (the tall layout).
//
// In (app::G): Uriage_Mode (0 add, 1 change), Uriage_Gyo, Yobidasi_Moto ("0" the reservation
// window, else the invoice window), Old_Ukeban, Nyuryoku_Mode, Seikyu_Edaban, Hanyo_Kensu and
// Hanyo_Name, and the opener's stay (Yoyaku_CinLbl …, Seikyu_Dymd1 …) for the default date.
// Out: Dlg_Kekka -1 when the line was written, else 0; Kamoku_Name, the item's name.
class F_Yoyaku_Uriage final : public FormBase
{
public:
    explicit F_Yoyaku_Uriage(QWidget *parent = nullptr);

    // Captions by index; unused indexes stay null.
    std::array<QLabel *, 28> Label1{};

    QLineEdit *Code = nullptr;
    QPushButton *Command7 = nullptr; // "▼": item picker
    QLabel *Uname = nullptr;
    QLabel *BName = nullptr;
    QLabel *sBunsan = nullptr;   // package flag "-1" / "0"
    QLabel *SYukuhaku = nullptr; // lodging flag, hidden
    QLineEdit *UTanka = nullptr;
    QLabel *RoomChage = nullptr;
    QLabel *Kihon = nullptr;
    QLineEdit *USuryo = nullptr;
    QLabel *Services_Code = nullptr; // hidden
    QLabel *Services_N = nullptr;
    QLabel *Services_R = nullptr;
    QLabel *Services = nullptr;
    QLabel *Services2 = nullptr;
    QLabel *Uking2 = nullptr;
    QLabel *Uking = nullptr;         // hidden: subtotal of one unit
    QLabel *Syohizei_Code = nullptr; // hidden
    QLabel *Zei_N = nullptr;
    QLabel *Zei = nullptr;
    QLabel *Services_z = nullptr;
    QLineEdit *Y1 = nullptr;
    QLineEdit *M1 = nullptr;
    QLineEdit *D1 = nullptr;
    QLineEdit *Inp_Haku = nullptr;
    QLineEdit *sHeya = nullptr;
    QPushButton *Command3 = nullptr; // "▼": room notation
    QLabel *Syokei = nullptr;
    QLabel *Gokei = nullptr;

    Grid *Spread1 = nullptr; // package distribution
    QLabel *K_Kihon = nullptr;
    QLabel *K_Services = nullptr;
    QLabel *K_Syohizei = nullptr;
    QLabel *K_Syokei = nullptr;
    QLabel *K_Services2 = nullptr;
    QLabel *K_Syohizei2 = nullptr;
    QLabel *K_Gokei = nullptr;

    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr;   // "閉じる(&N)"
    QPushButton *Cmd_Bunsan = nullptr; // "分散計算"
    QPushButton *Command2 = nullptr;   // "登録(&Y)"

    // False when change mode found no such line (the window then has nothing to show).
    bool Form_Load();

    // Lost-focus rules; false refuses the value (focus back). Each box says what it takes, a
    // date box after a beep; a line past what an invoice can bill is told once (sales::LineLimit).
    bool Code_LostFocus();
    bool UTanka_LostFocus();
    bool USuryo_LostFocus();
    bool Inp_Haku_LostFocus();
    bool Date_LostFocus(QLineEdit *box);

    void Command7_Click();
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();
    void Cmd_Bunsan_Click();

    // Computes and shows the amounts of one unit and the line total; false (labels emptied)
    // when a figure does not fit in 32 bits.
    bool Kingaku_Disp();
    // -1 when the line can be registered (a base amount above 0 and an item name), else 0.
    int Uriage_Check() const;

    // Package distribution.
    void Bunsan_Disp();
    void Bunsan_Set();
    // False when the remainder left for the first part is negative.
    bool Bunsan_Keisan();

    // The parts of the package as the grid holds them.
    std::vector<Uriage::Bunsan_Part> parts() const;

    // The caller's side: Dlg_Kekka = 0, the dialog shown modally. True when a line was written.
    static bool run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    struct Rows;
    void buildForm();
    void buildItemRows(const Rows &r);
    void buildAmountRows(const Rows &r);
    void buildDateRow(const Rows &r);
    QWidget *buildDistribution();
    void buildButtonBar();
    void connectBoxes();
    void applyItemKind(bool lodging, bool roomCharge);
    void proposeDate();
    // The quantity or nights box (caption `name`) left: false, said, unless it holds a whole
    // number not below 0 (empty passes when `emptyOk`); then the amounts afresh, and a line
    // passing what an invoice can bill is told with the focus sent to the price box
    // (sales::LineLimit). A line already told of passes on quietly: any factor may be the one
    // to put right.
    bool factorLeft(QLineEdit *box, const QString &name, bool emptyOk);
    void Bunsan_Gyo_Keisan(qint32 price, int row);
    // The price a part whose set price is 0 had when the line was last registered, or 0.
    qint32 Bunsan_Tanka_Get(qint32 code, qint32 position) const;
    qint32 multiplier() const;
    bool lodging() const;
    bool package() const;
    bool roomCharge() const;

    Uriage_Rec m_rec;
    ui::DateBoxes m_dates;
    QWidget *m_bunsanArea = nullptr; // grid and totals of the tall layout
    sales::LineLimit m_limit;        // what an invoice can bill
};
