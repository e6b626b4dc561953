#pragma once

#include "app/PCDef.h"
#include "data/Records.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class Grid;

namespace db {
class Database;
}

namespace Uriage {
struct Fill_Gap;
}

namespace Nyukin {
struct Line;
}

namespace Uketuke {
struct Period;
struct Stay;
} // namespace Uketuke
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
struct KokyakuBoxes;

// The reservation window: one reception is entered (new), changed or checked in here, with its
// rooms, customer, people counts, memo, colour, staff, sales and payment lines; a reception
// without rooms (a sales-only entry) too.
//
// In: Yoyaku_Mode (0 new, 1 change, 2 check-in), Nyuryoku_Mode (1 sales-only entry),
// Select_Ukeban (modes 1 and 2), and for a new booking from the chart the new-booking hand-over
// Shinki_Waku / Shinki_Kensu / Shinki_Haku / Shinki_Haku_Skip. Out: Dlg_Kekka = -1 when the
// reception was registered or deleted, 0 otherwise.
//
// While it is open the window holds the reception's room-night rows under this terminal's
// marks (a new reservation under its temporary number) and writes payment lines straight into
// the stored table; sales lines and history lines live in this terminal's work tables until
// registration. The opening, registration, closing and deletion each run in one write
// transaction: a step that fails rolls everything back, one message says so, and the window
// stays as it was.
class F_Yoyaku final : public FormBase
{
public:
    explicit F_Yoyaku(QWidget *parent = nullptr);
    ~F_Yoyaku() override;

    // The opener's side: a new window, its opening and, unless the opening was refused, the
    // modal show. Dlg_Kekka is set by the window as it closes.
    static void run(QWidget *parent);

    // ---- controls ----
    std::array<QLabel *, 45> Label1{}; // captions; missing indexes stay null
    QLabel *Ukeban = nullptr;
    QLineEdit *Tanto = nullptr;
    QPushButton *Cmd_Tanto = nullptr;
    QLabel *TantoMei = nullptr;
    QLineEdit *Kokyaku = nullptr;
    QPushButton *Cmd_Kokyaku = nullptr;
    QCheckBox *Check1 = nullptr; // "同じ番号で追加登録"
    QPushButton *Cmd_KHenko = nullptr;
    QLineEdit *U_Nen = nullptr;
    QLineEdit *U_Gat = nullptr;
    QLineEdit *U_Nit = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    std::array<QFrame *, 2> SSPanel1{}; // 0 button panel, 1 stay panel
    QPushButton *Cmd_Hensyu = nullptr;
    std::array<QLabel *, 4> LblNin{};
    Grid *Spread1 = nullptr; // rooms
    QLabel *CinLbl = nullptr;
    QLabel *HakuLbl = nullptr;
    QLineEdit *Jikoku = nullptr;
    QLabel *Lbl_Iro = nullptr;
    QLabel *Lbl_Status = nullptr; // hidden
    QLineEdit *Shimei = nullptr;
    QLineEdit *Kaisya = nullptr;
    QLineEdit *Denwa1 = nullptr;
    QLineEdit *Denwa2 = nullptr;
    QLineEdit *Denwa3 = nullptr;
    QLineEdit *Seibetu = nullptr;
    QLabel *SeibetuLbl = nullptr;
    QLineEdit *Yubin = nullptr;
    QPushButton *Command7 = nullptr;
    QLineEdit *Jusyo1 = nullptr;
    QLineEdit *Jusyo2 = nullptr;
    QLineEdit *Kenmei = nullptr;
    QPushButton *Command9 = nullptr;
    QLabel *KenLbl = nullptr;
    QLineEdit *SeinenYY = nullptr;
    QLineEdit *SeinenMM = nullptr;
    QLineEdit *SeinenDD = nullptr;
    QPushButton *Command10 = nullptr;
    QLabel *NenLbl = nullptr;
    QLineEdit *Mail = nullptr;
    QLabel *L_Kaisu = nullptr;
    QLabel *Zenkai = nullptr;
    QLabel *Kkey = nullptr;  // hidden: key of the customer on screen
    QLabel *Bango = nullptr; // hidden: number of the customer last loaded
    std::array<QLineEdit *, 6> FreeTxt{};
    std::array<QPushButton *, 6> FreeBut{};
    std::array<QLabel *, 6> FreeLbl{};
    QTabWidget *SSTab1 = nullptr;
    Grid *Spread4 = nullptr; // sales lines
    QPushButton *Command11 = nullptr;
    QPushButton *Command12 = nullptr;
    QPushButton *Command13 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Urikin = nullptr;
    Grid *Spread5 = nullptr; // payment lines
    QPushButton *Command14 = nullptr;
    QPushButton *Command15 = nullptr;
    QPushButton *Command16 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Nyukin = nullptr;
    QPlainTextEdit *Memo = nullptr;          // customer memo
    QPlainTextEdit *Memo2 = nullptr;         // reservation memo
    Grid *Spread2 = nullptr;                 // operation history
    Grid *Spread6 = nullptr;                 // past stays
    QPushButton *Command1 = nullptr;         // "参照"
    std::array<QPushButton *, 2> Command2{}; // 0 "登録(&Y)", 1 "閉じる(&N)"
    QPushButton *Cmd_Massyo = nullptr;
    QCheckBox *Check2 = nullptr; // "チェックイン"

    // ---- opening ----
    // Runs the opening of the mode. False when a stored reception is held by another terminal,
    // or when not one night chosen for a new booking could be held (taken meanwhile): the
    // message has been shown, nothing is held, and the window must not be shown.
    bool Form_Load();

    // ---- registering, closing, deleting ----
    void Command2_Click(int Index);
    bool Input_Check();
    void Cmd_Massyo_Click();

    // ---- rooms ----
    // The room grid from the rows this window holds under its own number.
    void Spread1_Set();
    void Cin_Haku_Set();
    // The held stay period into CinLbl and HakuLbl.
    void Kikan_Disp();
    void Cmd_Hensyu_Click();

    // ---- customer ----
    void Kokyaku_GotFocus();
    bool Kokyaku_LostFocus();
    void Shimei_GotFocus(); // focus colour, prompt and the customer's past stays
    void Kokyaku_Select(int kind);
    void Kokyaku_New();
    void Kokyaku_Disp(const QString &key);
    void Cmd_Kokyaku_Click();

    // ---- sales and payments ----
    void Uriage_List();
    void Nyukin_Show(const std::vector<Nyukin::Line> &lines);
    void Nyukin_List();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();

    // ---- history and past stays ----
    void Rireki_Disp();
    void Kako_Disp();
    void Command1_Click();

    // ---- single fields ----
    bool Tanto_LostFocus();
    void Cmd_Tanto_Click();
    bool Yubin_LostFocus();
    void Command7_Click();
    bool Kenmei_LostFocus();
    void Command9_Click();
    bool SeinenYY_LostFocus();
    bool SeinenMM_LostFocus();
    bool SeinenDD_LostFocus();
    void Command10_Click();
    bool FreeTxt_LostFocus(int Index);
    void FreeBut_Click(int Index);
    bool U_Nen_LostFocus();
    bool U_Gat_LostFocus();
    bool U_Nit_LostFocus();
    void Lbl_Iro_Click();
    void Label1_Click(int Index);

    // The reservation colour (0x00BBGGRR; white = none).
    qint32 iro() const { return m_iro; }

    // State kept between handlers: the colours of the window's mode; the customer as last settled
    // (Kokyaku_Flag 2 an existing customer, 1 a new one, 0 not settled); the customer number,
    // key and name as they stood when the boxes were entered.
    PCDef::Color_Rec Form_Color{};
    int Kokyaku_Flag = 2;
    QString Old_Kokyaku;
    qint32 Old_Kkey = -1;
    QString Old_Shimei;

protected:
    void closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The customer's postal, prefecture and birth-date boxes, shared with customer maintenance.
    KokyakuBoxes customerBoxes();
    void buildForm();
    void buildTop();
    void buildStay();
    void buildCustomer();
    void buildTabs();
    void buildButtons();
    void connectFields();
    void setupGrids();

    // The stored reception just claimed, shown: rooms, sales and payment lines, header,
    // history and past stays.
    void showStored(const std::vector<Uriage::Fill_Gap> &gaps,
                    const std::vector<Nyukin::Line> &payments);
    void salesOnlyLayout();
    void applyColours();
    void setIro(qint32 bgr);
    void setVisitFieldsVisible(bool on);
    bool visitHidden() const;
    void handOverStay();

    // What registration stores, read from the boxes: the room grid's stays, the customer and
    // the header (all but number and key).
    std::vector<Uketuke::Stay> stays() const;
    Kokyaku_Rec customerRec();
    Header_Rec headerRec(const std::optional<Uketuke::Period> &period) const;
    void Header_Get();
    void Uriage_Clear();
    // A past stay's amount and first four rooms, read from `file` (main or archive).
    static qint64 Kako_Kingaku(db::Database &file, const QString &ukeban);
    static std::array<QString, 4> Kako_Heya(db::Database &file, const QString &ukeban);

    void loadCustomer(const Kokyaku_Rec &rec);
    void logLine(const QString &what);
    void failed(const QString &message, const std::exception &e);
    int chosenRow(const Grid &grid) const;

    qint32 m_iro = 0xFFFFFF;
    bool m_holding = false; // the opening has taken rows that the close path gives back
    ui::DateBoxes m_uDate;  // the sales date of a sales-only entry
    QString m_lastKokyaku;  // the customer number last resolved
};
