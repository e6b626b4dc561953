#pragma once

#include "platform/ui/FormBase.h"

class QLabel;
class QPushButton;

// Where the backup of the shared data file goes. In: Dlg_Text1 = the data folder. Out, when
// 実行 is pressed: Dlg_Kekka = -1 and Dlg_Text1 = the backup folder (also kept in backup.txt).
// Any other close is a cancel.
class F_Backup final : public FormBase
{
public:
    explicit F_Backup(QWidget *parent = nullptr);

    QPushButton *Command1 = nullptr; // 実行
    QPushButton *Command2 = nullptr; // 取消
    QPushButton *Command3 = nullptr; // 変更
    QLabel *Label1 = nullptr;        // the backup folder
    QLabel *Label2 = nullptr;

    void Form_Load();
    void Backup_Txt_Read(const QString &folder);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void closeRequested() override;

private:
    void buildForm();
};

// Backs up the shared data file in `folder` (the data folder, ending in "/") after asking for the
// backup folder: compacts it in place, leaves a compacted copy named by the date and time, and
// moves the file as it was to the backup folder as kelvane_dbak.imp. Stops at the first failing
// step so that the data folder always keeps a good kelvane_d.imp; returns a text saying what
// failed, or an empty text. Refuses (and says so) while another terminal is running.
QString Data_Backup(const QString &folder, QWidget *parent);
