#pragma once

#include "platform/ui/FormBase.h"

#include <functional>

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
// puts the file as it was into the backup folder as kelvane_dbak.imp. Every copy is written under
// a temporary name, synced and checked before it takes its name, so a backup cut off at any
// moment leaves the data file and the last good backup as they were; the next backup removes
// what it left. The compacted file keeps the data file's mode and group. Stops at the first
// failing step; returns a text saying what failed, or an empty text. Refuses (and says so) while
// another terminal is running, and keeps every terminal from starting until it is done.
QString Data_Backup(const QString &folder, QWidget *parent);

// Called with the name of each completed step ("compacted", "dated", "copied") (tests).
extern std::function<void(const char *step)> Backup_Probe;
