#pragma once

#include "platform/ui/FormBase.h"

#include <QElapsedTimer>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace KakoSeiri {
struct Report;
}

namespace housekeeping {

// The archiving run: the stays that checked in more than 365 days ago are flagged on their
// headers and their room-nights, sales lines, invoices and payments moved from the live tables
// into the archive. Each table moves in a transaction of its own; a failure stops the run with
// one message, keeps the tables already moved and stores no run date, so a later run completes
// the rest.
class F_Kako_Seiri final : public FormBase
{
public:
    explicit F_Kako_Seiri(QWidget *parent = nullptr);

    static void run(QWidget *parent);

    QLabel *SSPanel1 = nullptr; // the cut-off
    QLabel *Label3 = nullptr;   // the last run
    QLabel *Label1 = nullptr;   // the step under way
    QLabel *Label2 = nullptr;   // the detail of the row at hand
    QFrame *SSPanel2 = nullptr; // the button bar
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // The cut-off the window shows and a run uses, taken once when the window loads.
    const QString &cutOff() const { return m_cutOff; }

private:
    void buildForm();
    KakoSeiri::Report report();
    void showStep(const QString &text);
    void showDetail(const QString &text);
    void flushDetail();

    QString m_cutOff;
    QString m_detail;
    QElapsedTimer m_shown;
};

} // namespace housekeeping
