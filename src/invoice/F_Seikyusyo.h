#pragma once

// F_Seikyusyo: the invoice and checkout window of one reception (Select_Ukeban). It holds the
// reservation header under this terminal's mark while it is open, works on copies of the stay's
// sales and payment lines, splits the bill into invoices (splits, numbered 1 to n by their row
// in the split list), assigns each line to a split or to none, and on "登録(&Y)" stores the
// splits, the lines, the header and room-night status and the operation history in one
// transaction. Prints the split being edited through the confirmation window, or every split.
// The form is built in F_Seikyusyo_Form.cpp; the split list and the putting of lines on splits
// are Seikyu::SplitList's, the printing Seikyu's: the window shows them and passes its fields.

#include "invoice/Seikyu.h"
#include "invoice/SplitList.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Grid.h"

#include <array>
#include <exception>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class F_Seikyusyo final : public FormBase
{
public:
    explicit F_Seikyusyo(QWidget *parent = nullptr);
    ~F_Seikyusyo() override;

    // Opens the window for Select_Ukeban modally; refuses (with the in-use message) when another
    // terminal holds the reservation.
    static void run(QWidget *parent);

    // ---- controls ----
    std::array<QLabel *, 39> Label1{};
    QLabel *Ukeban = nullptr;
    QLineEdit *Tanto = nullptr;
    QPushButton *Cmd_Tanto = nullptr;
    QLabel *TantoMei = nullptr;
    QLabel *Dymd1 = nullptr;
    QLabel *Dymd2 = nullptr;
    QLabel *HakuLbl = nullptr;
    QLabel *Kokyaku = nullptr;
    QLabel *Shimei = nullptr;
    QLabel *Kaisya = nullptr;
    std::array<QLabel *, 6> FreeLbl{};
    // Never shown: they only carry values.
    QLabel *Kkey = nullptr;
    QLabel *Bango = nullptr;
    std::array<QLabel *, 5> Nin{}; // Nin1..Nin4 at 1..4
    QLabel *SeikyuBi = nullptr;
    QLabel *HakkouBi = nullptr;
    QLabel *Nyutozei = nullptr;

    Grid *Spread5 = nullptr;
    QPushButton *Command3 = nullptr; // 分割追加↓
    QPushButton *Command4 = nullptr; // 分割解除↑
    QPushButton *Command5 = nullptr; // 選択行を編集 →
    QLabel *Seikyu2 = nullptr;
    QLabel *Nyukin2 = nullptr;

    QLineEdit *Shimei2 = nullptr;
    QLineEdit *Kaisya2 = nullptr;
    std::array<QRadioButton *, 4> Option1{};
    QLineEdit *Heya_Name = nullptr;
    QLineEdit *sNin = nullptr;
    QLineEdit *sNin2 = nullptr;
    QLineEdit *sBiko = nullptr;
    QLabel *Ukeban2 = nullptr;
    QLabel *Seikyu_Num = nullptr;
    QCheckBox *Check1 = nullptr; // 連泊１行
    QCheckBox *Check3 = nullptr; // 泊数とアウト日を印字しない
    QCheckBox *Check4 = nullptr; // 英字で印字

    Grid *Spread3 = nullptr; // sales lines of the current split
    Grid *Spread6 = nullptr; // unassigned sales lines
    QPushButton *Cmd_Uwarituke = nullptr;
    QPushButton *Cmd_UKaijo = nullptr;
    QPushButton *Command6 = nullptr;  // sales 追加
    QPushButton *Command10 = nullptr; // sales 変更
    QPushButton *Command8 = nullptr;  // sales 削除
    QLabel *Mi_Uri = nullptr;
    Grid *Spread4 = nullptr; // payment lines of the current split
    Grid *Spread7 = nullptr; // unassigned payment lines
    QPushButton *Cmd_Nwarituke = nullptr;
    QPushButton *Cmd_NKaijo = nullptr;
    QPushButton *Command7 = nullptr;  // payment 追加
    QPushButton *Command11 = nullptr; // payment 変更
    QPushButton *Command9 = nullptr;  // payment 削除
    QLabel *Mi_Nyu = nullptr;

    QLabel *Kihon = nullptr;
    QLabel *Syohizei = nullptr;
    QLabel *Services = nullptr;
    QLabel *Uriage = nullptr;
    QLabel *Nyukin = nullptr;
    QLabel *Maeuke = nullptr;
    QLabel *Credit = nullptr;
    QLabel *NyukinKei = nullptr;
    QLabel *SeikyuZan = nullptr;

    QPushButton *Command2 = nullptr;  // 閉じる(&N)
    QPushButton *Command13 = nullptr; // 編集中の請求書を印刷
    QPushButton *Command12 = nullptr; // 分割した請求書をすべて印刷
    QCheckBox *Check2 = nullptr;      // チェックアウト
    QPushButton *Command1 = nullptr;  // 登録(&Y)

    // ---- handlers and procedures ----
    // False (nothing shown but the in-use message, nothing marked) when another terminal holds
    // the reservation.
    [[nodiscard]] bool Form_Load();
    void Command2_Click();
    void Form_Unload();
    void Command1_Click();
    // What the staff read of a registration that failed: the refusal and, where known, why
    // (an amount too large to bill, the data file busy, full or damaged...).
    static QString registrationFailure(const std::exception &e);
    // Why a split cannot be registered or printed: its total passes what an invoice can bill.
    static QString tooLargeText();
    // The same of the splits (numbers from 1) whose totals pass it, named: "請求書 1、3 の…".
    static QString splitsTooLargeText(const std::vector<int> &splits);
    // A print refused for the splits (numbers from 1) whose totals pass what an invoice can bill.
    static QString printTooLargeText(const std::vector<int> &splits);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Check1_Click();
    void Check3_Click();
    void Check4_Click();
    void Option1_Click(int Index);
    void Cmd_Uwarituke_Click();
    void Cmd_UKaijo_Click();
    void Cmd_Nwarituke_Click();
    void Cmd_NKaijo_Click();
    void Command6_Click();
    void Command10_Click();
    void Command8_Click();
    void Command7_Click();
    void Command11_Click();
    void Command9_Click();
    void Command13_Click();
    void Command12_Click();
    void Cmd_Tanto_Click();
    void Tanto_LostFocus();

    void Seikyu_Row_Put();
    // Writes 請求額 and 入金額 of every split but `except` as their lines add up now.
    void Seikyu_Kingaku_Put(int except);
    void Gokei_Disp();
    QString Riyo_Heya_Get() const;
    void Uriage_Grid_Set(Grid *grid, int edaban);
    void Nyukin_Grid_Set(Grid *grid, int edaban);

    // The splits as the list holds them, in list order.
    std::vector<Seikyu::Split> splits() const;

    // The split being edited (a row of the list), 0 when none is.
    int Now_Edaban = 0;
    qint64 Seikyu_Gokei = 0; // sums of 32-bit lines: 64 bits so they never wrap
    qint32 Old_Status = 0;

    bool registered() const { return m_registered; }

protected:
    void closeRequested() override;

private:
    // Split list columns.
    enum SplitCol {
        cName = 2,
        cSeikyu = 3,
        cNyukin = 4,
        cKaisya = 5,
        cHeyaMei = 6,
        cAtesaki = 7,
        cSeikyuBi = 8,
        cHakkouBi = 9,
        cKubun = 10,
        cHeya = 11,
        cNinzu = 12,
        cBiko = 13,
        cKojin = 14,
        cDantai = 15,
        cHaku = 16,
        cEiji = 17,
        cLast = 18
    };

    // A print refused before it starts: these splits' totals pass what an invoice can bill.
    void refusePrintTooLarge(const std::vector<int> &splits);
    void buildForm();
    void buildCaptions();
    QLayout *buildStay();
    void buildCarriers();
    QWidget *buildSplitList();
    QLayout *buildSplitHeader();
    QLayout *buildAmounts();
    void buildLinePanels(QBoxLayout *top);
    QWidget *buildButtonBar();
    void setupGrids();
    void connectHandlers();
    void Header_Load();
    void Seikyu_List_Load();
    void Seikyu_Select();
    // Shows the split list as m_list holds it.
    void Split_List_Show();
    void Grids_Refill();
    void Uriage_Refresh();
    void Nyukin_Refresh();
    void Split_Fields_Enable(bool on);
    void Meisai_Renumber();
    // Opens the sales-line (true) or payment-line dialog for this window; true when it registered.
    bool Line_Dialog(bool sales);
    void Uriage_Line_Done(const QString &button);
    int Next_Gyo(const QString &query, bool payments);
    // The stay as the window shows it, for printing.
    Seikyu::Stay stay() const;

    Seikyu::SplitList m_list;
    bool Select_Chu = false;
    bool m_marked = false;
    QString m_markedUkeban; // the reception this window marked, released when it closes
    bool m_registered = false;
    qint64 Uriage_Kei = 0;
    qint64 Nyukin_Kei = 0;
    qint64 Nyukin_Kei2 = 0;
    qint32 m_focusColor = 0x00FFFF;
};
