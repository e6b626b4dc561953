/*
 * Lists the postal rows whose address contains what the user typed. The constructor sets up the
 * columns and a parameter built from the search box. The list fills only when 検索 runs
 * Jusyo_Kensaku, which names the stored query and calls List_Set.
 */
#include "lookup/F_Select_Yubin1.h"

#include "app/Module1.h"
#include "lookup/YubinList.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Yubin1::F_Select_Yubin1(QWidget *parent)
    : PickerForm(parent)
{
    buildSearchRow();

    PickerDesc s;
    yubin::setColumns(s, *this);
    // The list stays empty until the first search names the query.
    s.params = [this] {
        // The box is read each time the list is filled, so typing "中央" gives prm "*中央*".
        return db::Params{{u"prm"_s, QString(u'*' + txt::nullTrim(Jusyo1->text()) + u'*')}};
    };
    s.enterAsTab = true;
    setDesc(std::move(s));
    setFocusChain({Jusyo1, Command3, Command2, Command1, Spread1});
    Form_Load();
}

void F_Select_Yubin1::buildSearchRow()
{
    auto *row = new QWidget(body());
    Label1 = new QLabel(u"住所に"_s, row);
    Jusyo1 = new QLineEdit(row);
    limitBytes(Jusyo1, 40);
    Label2 = new QLabel(u"を含む"_s, row);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Label1);
    h->addWidget(Jusyo1, 1);
    h->addWidget(Label2);

    Command3 = new QPushButton(u"検索"_s, body());
    addTopRow(Command3);
    addTopRow(row);

    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    // While the box has the focus the status bar asks for part of an address; leaving it restores
    // the colour, clears the prompt and never refuses.
    onGotFocus(Jusyo1, [this] {
        Module1::Focus_Set(Jusyo1, 1, 0x00FFFF, u"検索する住所の一部をキーイン"_s, statusPanel());
    });
    onLostFocus(Jusyo1, [this] {
        Module1::Focus_Set(Jusyo1, 0, 0x00FFFF, QString(), statusPanel());
        return true;
    });
}

void F_Select_Yubin1::Command3_Click()
{
    // An empty or all-blank box leaves the list as it is and queries nothing.
    if (txt::lenByte(txt::nullTrim(Jusyo1->text())) < 1)
        return;
    Jusyo_Kensaku();
}

void F_Select_Yubin1::Jusyo_Kensaku()
{
    desc().query = u"Q_郵便番号検索（住所から）"_s;
    List_Set();
}
