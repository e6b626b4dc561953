/*
 * Builds the search that finds a customer to take the place of one being deleted, on top of the
 * customer search of KokyakuSearch. The constructor adds a message line, colours, a focus order
 * and loads the list; choosing goes through Command4_Click, which refuses the customer being
 * deleted.
 */
#include "lookup/F_Select_Kokyaku_Okikae.h"

#include "app/Globals.h"
#include "platform/text/Color.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Services.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Kokyaku_Okikae::F_Select_Kokyaku_Okikae(QWidget *parent, qint32 deleting)
    : KokyakuSearch(parent)
    , m_deleting(deleting)
{
    setPlacement(ui::Placement::OpenerCentre);
    Label2 = new QLabel(u"削除する顧客と置き換える新しい顧客を選択して下さい"_s, body());
    // The message line goes above everything else in the body; the cast takes for granted that the
    // body's layout is a box layout.
    static_cast<QBoxLayout *>(body()->layout())->insertWidget(0, Label2);

    // Light-blue window, caption labels blue with black text.
    QPalette p = palette();
    p.setColor(QPalette::Window, txt::fromBgr(0x00FFC0C0));
    setPalette(p);
    for (auto *l : Label3) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, txt::fromBgr(0x00FF8080));
        lp.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(lp);
    }

    std::vector<QWidget *> chain{Command4, Command3, Command1, Command2};
    // Free items go from 5 down to 0, each picker button before its code box.
    for (int i = 5; i >= 0; --i) {
        chain.push_back(FreeBut[std::size_t(i)]);
        chain.push_back(FreeTxt[std::size_t(i)]);
    }
    chain.insert(chain.end(), {Keyin_Name, Keyin_JUSYO, Keyin_KAISYA, Spread1});
    setFocusChain(chain);
    Form_Load();
}

void F_Select_Kokyaku_Okikae::Form_Load()
{
    setWindowTitle(u"Kelvane2 <削除顧客の置き換え>"_s);
    setUpList();
}

QString F_Select_Kokyaku_Okikae::listQuery() const
{
    return u"Q_顧客_LIST"_s;
}

void F_Select_Kokyaku_Okikae::Command4_Click()
{
    const int row = selectedRow();
    // A selected row of 0 chooses nothing.
    if (row == 0)
        return;
    // With a key of 0 no row is refused, since no customer being deleted is known.
    if (m_deleting != 0 && keyOf(row) == m_deleting) {
        ui::services().warn(u"削除する顧客を置き換え先に選ぶことはできません"_s);
        return;
    }
    chooseRow(row);
}
