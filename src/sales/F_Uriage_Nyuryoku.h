#pragma once

#include "platform/ui/FormBase.h"

#include <QString>

#include <array>
#include <optional>

class Grid;
class QFrame;
class QLabel;
class QPushButton;

// The day list of sales-only entries ("<その他・売上入力>"): for one day, each reception entered
// for sales without rooms with its name, company and sales total; a day can be chosen, and the
// selected reception opened in the reservation window for correction. Reads only.
class F_Uriage_Nyuryoku final : public FormBase
{
public:
    explicit F_Uriage_Nyuryoku(QWidget *parent = nullptr);

    std::array<QPushButton *, 3> Cmd_Hiduke{}; // "前日" "本日" "翌日"
    QLabel *L_Dymd = nullptr;                  // the list date "yy/mm/dd aaa"; click: date picker
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command3 = nullptr; // "選択行を修正(&Y)"

    void Form_Load();
    void Cmd_Hiduke_Click(int Index);
    void L_Dymd_Click();
    void Command3_Click();
    void Command1_Click();

    // Fills the list for the list date.
    void Uriage_Ichiran_Set();
    // The sales total of one reception in 64 bits; nullopt when it cannot be read.
    static std::optional<qint64> Uriage_Kingaku_Get(const QString &ukeban);

    // The list date, "yyyy/mm/dd".
    const QString &listDate() const { return Ichiran_Hiduke; }

    static void run(QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    void showDate(const QString &ymd);

    QString Ichiran_Hiduke;
};
