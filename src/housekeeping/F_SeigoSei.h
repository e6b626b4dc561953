#pragma once

#include "platform/ui/FormBase.h"

#include <QHash>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QShowEvent;

namespace housekeeping {

// Checks the month of the chart date and repairs what it finds, listing it: room reservations
// without any room-night are moved to the TMP_ tables, and the left-over summary lines of a
// reception whose summary total differs from its normal total are deleted. The checks run once,
// after the window is first shown.
class F_SeigoSei final : public FormBase
{
public:
    explicit F_SeigoSei(QWidget *parent = nullptr);

    static void run(QWidget *parent);

    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;

    void Form_Load();
    void Form_Activate();
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void addLine(const QString &line);
    void Keturaku_Check();
    // Moves one reception's header and lines to the TMP_ tables in one transaction; false
    // when nothing was moved.
    bool Tmp_Move(const QString &ukeban);
    void Sai_Check();
    // Lists the month's reservations whose number another facility's stay holds as well; it
    // repairs nothing (which nights are whose is for the desk to say).
    void Kyoyu_Check();
    // Each reception's total of one view's lines over the month's reservations: the amounts
    // times the quantity, which with `spread` is each row's share of its line's (the summary
    // view's rows of a line each carry the whole line's).
    static QHash<QString, qint64> kingaku(const QString &query, const QString &month, bool spread);
    void Syukei_Nokori_Del(const QString &ukeban);

    bool m_checked = false;
};

} // namespace housekeeping
