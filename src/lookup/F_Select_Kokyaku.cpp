/*
 * Adapts the shared customer search to two modes chosen through the opener's globals: choosing a
 * customer or maintaining one. The constructor adds two buttons to the bar, colours the form and
 * sets the focus order. Form_Load then reads Dlg_Value1, Dlg_Value2 and Dlg_Name into members, and
 * listQuery and bango pass these on to the base search. Command4 either hands the row back or
 * opens the maintenance form, and after that form reports a change it searches again.
 */
#include "lookup/F_Select_Kokyaku.h"

#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Kokyaku::F_Select_Kokyaku(QWidget *parent)
    : KokyakuSearch(parent)
{
    Command5 = new QPushButton(u"CSV出力"_s, SSPanel1);
    Command6 = new QPushButton(u"分析"_s, SSPanel1);
    for (auto *b : {Command5, Command6})
        b->setMinimumSize(twips(1500), twips(450));
    bar()->insertWidget(1, Command5);
    bar()->insertWidget(3, Command6);
    connect(Command6, &QPushButton::clicked, this, [this] { guard([this] { Command6_Click(); }); });

    // Grey window, caption labels grey with white text, free-item names light grey.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    for (std::size_t i = 0; i < Label3.size(); ++i) {
        QPalette lp = Label3[i]->palette();
        lp.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        lp.setColor(QPalette::WindowText, Qt::white);
        Label3[i]->setPalette(lp);
    }
    for (auto *l : FreeLbl) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        l->setPalette(lp);
    }

    setKeyPreview(true);
    std::vector<QWidget *> chain{Keyin_Name, Keyin_JUSYO, Keyin_KAISYA};
    chain.insert(chain.end(), FreeTxt.begin(), FreeTxt.end());
    chain.insert(chain.end(), {Command2, Command1, Command5, Command3, Command6, Command4});
    chain.insert(chain.end(), FreeBut.begin(), FreeBut.end());
    chain.push_back(Spread1);
    setFocusChain(chain);
    Form_Load();
}

void F_Select_Kokyaku::Form_Load()
{
    const auto &g = app::G;
    // Any nonzero Dlg_Value2 means maintenance. Only a Dlg_Value1 of exactly 1 means a number
    // search, and only then is the number taken from Dlg_Name.
    m_maintenance = g.Dlg_Value[2] != 0;
    m_numberSearch = g.Dlg_Value[1] == 1;
    m_number = m_numberSearch ? txt::nullTrim(g.Dlg_Name) : QString();

    if (m_maintenance) {
        setWindowTitle(u"Kelvane2<顧客メンテナンス>"_s);
        Command4->setText(u"編集(&Y)"_s);
    } else {
        setWindowTitle(u"Kelvane2<顧客検索>"_s);
        Command4->setText(u"選択(&Y)"_s);
    }
    Command6->setVisible(m_maintenance);
    setUpList();
    // When a number is given, the search runs at once, so the list opens already filtered.
    if (m_numberSearch)
        Command2_Click();
}

QString F_Select_Kokyaku::listQuery() const
{
    return m_maintenance ? u"Q_顧客_LISTメンテ"_s : u"Q_顧客_LIST"_s;
}

// Without a number search, the pattern "*" lets every number through.
QString F_Select_Kokyaku::bango() const
{
    // The number matches exactly: its own * and ? are not wildcards.
    return m_numberSearch ? db::likeLiteral(m_number) : u"*"_s;
}

void F_Select_Kokyaku::Command4_Click()
{
    const int row = selectedRow();
    // A row of 0 is taken as no selection, and the button then does nothing.
    if (row == 0)
        return;
    if (!m_maintenance) {
        chooseRow(row);
        return;
    }
    auto &g = app::G;
    g.Dlg_Code = keyOf(row);
    // Dlg_Kekka is cleared first, so that only a -1 written by the maintenance form causes the
    // re-read below.
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Kokyaku3, this);
    // A change or a deletion: the list is read again under the same conditions.
    if (g.Dlg_Kekka == -1)
        Command2_Click();
}

void F_Select_Kokyaku::Command6_Click()
{
    // The mode is checked again here, even though the button is hidden outside maintenance mode.
    if (m_maintenance)
        app::openWindow(win::F_Select_Kokyaku2, this);
}
