/*
 * Lists the sales items of one department. A department row above the list shows the code and
 * name, and its picker opens F_Select_Kubun for sales departments. The query reads the department
 * code from BCode each time the list is set, so changing the department reloads the list.
 * Accepting hands back the code, name, service, tax and SET texts, and the department's name.
 */
#include "lookup/F_Select_Uriage.h"

#include "app/Globals.h"
#include "data/Master.h"
#include "lookup/F_Select_Kubun.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Uriage::F_Select_Uriage(QWidget *parent)
    : PickerForm(parent)
    , List(Spread1)
{
    // BCode must exist before the query parameters are read and before the department is looked up
    // below.
    buildBumonRow();

    PickerDesc s;
    s.caption = u"Kelvane2 <売上科目を選択>"_s;
    s.query = u"Q_売上科目_LIST(部門指定)"_s;
    s.params = [this] {
        return db::Params{{u"Code"_s, BCode->text().trimmed()}};
    };
    s.code = {u"ID"_s, 0, u"売上CODE"_s, u"000"_s, Grid::AlignCenter};
    s.columns = {{u"科目名"_s, 25, u"名称"_s, {}, Grid::AlignCenter},
                 {u"単価"_s, 10, u"単価"_s, u"#,##0"_s, Grid::AlignRight},
                 {u"サービス"_s, 8, u"サービス名称"_s, {}, Grid::AlignCenter},
                 {u"消費税"_s, 8, u"消費税名称"_s, {}, Grid::AlignCenter},
                 {u"SET"_s, 4, u"AA"_s, {}, Grid::AlignCenter},
                 {u" "_s, 8}};
    s.accept = [this](int row) {
        auto &g = app::G;
        g.Dlg_Code = codeOf(row);
        g.Dlg_Name = textOf(1, row);
        g.Dlg_Text[1] = textOf(2, row);
        g.Dlg_Text[2] = textOf(3, row);
        g.Dlg_Text[3] = textOf(4, row);
        // Dlg_Text[4] gets the department's name, so the opener learns which department the item
        // was taken under.
        g.Dlg_Text[4] = txt::nullTrim(BName->text());
    };
    setDesc(std::move(s));

    Bumon_Rec bumon;
    // BCode starts as "00", so the first lookup is for department 0.
    bumon.Code = txt::valLong(BCode->text());
    Master::Bumon_Get(bumon);
    BName->setText(bumon.部門名称);
    Form_Load();
}

void F_Select_Uriage::buildBumonRow()
{
    auto *row = new QWidget(body());
    Label1 = new QLabel(u"部門指定"_s, row);
    BCode = new QLabel(u"00"_s, row);
    BName = new QLabel(row);
    for (auto *l : {BCode, BName})
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BCode->setAlignment(Qt::AlignCenter);
    BCode->setFixedWidth(twips(600));
    BName->setMinimumWidth(twips(3000));
    Cmd_Bumon = new QPushButton(u"▼"_s, row);
    Cmd_Bumon->setFixedWidth(twips(375));

    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Label1);
    h->addWidget(BCode);
    h->addWidget(BName);
    h->addWidget(Cmd_Bumon);
    h->addStretch();
    addTopRow(row);
    connect(
        Cmd_Bumon, &QPushButton::clicked, this, [this] { guard([this] { Cmd_Bumon_Click(); }); });
}

void F_Select_Uriage::Cmd_Bumon_Click()
{
    auto &g = app::G;
    g.Dlg_Value[1] = 3; // sales departments
    // The current code is passed so that the picker highlights the row showing it.
    g.Dlg_Text[1] = BCode->text().trimmed();
    if (!PickerForm::pick<F_Select_Kubun>(this))
        return;
    BName->setText(g.Dlg_Text[2].trimmed());
    // The picker gives the code without leading zeros; prefixing "0" turns an empty answer into 0.
    // "7" becomes "07", which is read as 7 and formatted back to "07".
    BCode->setText(txt::formatAs(txt::valLong(QString(u"0"_s + g.Dlg_Text[1].trimmed())), u"00"));
    List_Set();
}
