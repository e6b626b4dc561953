/*
 * Builds the shared customer search window and runs its search. The condition boxes and free-item
 * pickers sit in one grid of conditions. Command2 turns them into ten wildcard parameters and
 * fills the list from the stored query that a subclass names in listQuery. A take through
 * Command4, a double-click on the list or chooseRow hands back the customer key and the first
 * column through app::G, with Dlg_Kekka = -1. Subclasses extend the grid and the button bar
 * through conditions() and bar(). setUpList captions the free items and the list from
 * app::G.Free_Name.
 */
#include "lookup/KokyakuSearch.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "lookup/FreeItemEntry.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// "*" for an empty condition (blanks alone count as empty), else the text between two "*".
QString pattern(const QString &source)
{
    const QString t = txt::nullTrim(source);
    if (txt::lenByte(t) < 1)
        return u"*"_s;
    // "  田中 " gives "*田中*", so the stored query sees the trimmed text between the wildcards.
    return u'*' + t + u'*';
}

struct Column
{
    QString header;
    double width;
    const char16_t *field;
};

} // namespace

KokyakuSearch::KokyakuSearch(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void KokyakuSearch::buildForm()
{
    auto *area = new QWidget(body());
    m_conditions = new QGridLayout(area);
    m_conditions->setContentsMargins(0, 0, 0, 0);

    // Captions are kept in Label3 by index, so setUpList can later rename 2..7 with the free-item
    // names.
    const auto caption = [this, area](int index, const QString &text) {
        auto *l = new QLabel(text, area);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(twips(900));
        l->setAutoFillBackground(true);
        Label3[std::size_t(index)] = l;
        return l;
    };
    // Every condition box gets the focus colour and an empty prompt on entry; the leaving side is
    // wired separately for each box below.
    const auto textBox = [this, area](int bytes) {
        auto *e = new QLineEdit(area);
        limitBytes(e, bytes);
        e->setAlignment(Qt::AlignCenter);
        onGotFocus(e, [this, e] { Module1::Focus_Set(e, 1, 0x00FFFF, QString(), statusPanel()); });
        return e;
    };
    const auto contains = [area] {
        return new QLabel(u"を含む"_s, area);
    };

    Keyin_Name = textBox(40);
    Keyin_JUSYO = textBox(40);
    Keyin_KAISYA = textBox(40);
    // Leaving a name, address or company box only restores its colour and never refuses.
    for (QLineEdit *e : {Keyin_Name, Keyin_JUSYO, Keyin_KAISYA}) {
        e->setMinimumWidth(twips(3000));
        onLostFocus(e, [this, e] {
            Module1::Focus_Set(e, 0, 0x00FFFF, QString(), statusPanel());
            return true;
        });
    }

    // Each line: caption, input, trailer (4 columns) twice.
    auto &g = *m_conditions;
    g.addWidget(caption(0, u"氏名"_s), 0, 0);
    g.addWidget(Keyin_Name, 0, 1, 1, 2);
    g.addWidget(contains(), 0, 3);
    g.addWidget(caption(1, u"住所"_s), 0, 4);
    g.addWidget(Keyin_JUSYO, 0, 5, 1, 2);
    g.addWidget(contains(), 0, 7);
    g.addWidget(caption(8, u"会社"_s), 1, 0);
    g.addWidget(Keyin_KAISYA, 1, 1, 1, 2);
    g.addWidget(contains(), 1, 3);

    // Spare width goes to the name labels of the free items.
    g.setColumnStretch(2, 1);
    g.setColumnStretch(6, 1);
    for (int i = 0; i < 6; ++i) {
        const auto k = std::size_t(i);
        FreeTxt[k] = textBox(3);
        ui::setEntry(FreeTxt[k], ui::Entry::HalfWidth);
        FreeTxt[k]->setFixedWidth(twips(600));
        FreeBut[k] = new QPushButton(u"▼"_s, area);
        FreeBut[k]->setFixedWidth(twips(375));
        FreeLbl[k] = new QLabel(area);
        FreeLbl[k]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        FreeLbl[k]->setAlignment(Qt::AlignCenter);
        FreeLbl[k]->setMinimumWidth(twips(2200));
        FreeLbl[k]->setAutoFillBackground(true);
        auto *cell = new QWidget(area);
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(FreeTxt[k]);
        h->addWidget(FreeBut[k]);
        h->addStretch();
        const int line = 2 + i / 2;
        const int col = (i % 2) * 4;
        g.addWidget(caption(i + 2, QString()), line, col);
        g.addWidget(cell, line, col + 1);
        g.addWidget(FreeLbl[k], line, col + 2, 1, 2);
        // This leave rule never refuses. It pads the code and shows the value's name, which is the
        // text the search sends.
        onLostFocus(FreeTxt[k], [this, i] {
            FreeTxt_LostFocus(i);
            return true;
        });
        connect(FreeBut[k], &QPushButton::clicked, this, [this, i] {
            guard([&] { FreeBut_Click(i); });
        });
    }

    Command2 = new QPushButton(u"この条件で検索(&Y)"_s, body());
    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command3 = new QPushButton(u"条件をクリア(&C)"_s, SSPanel1);
    Command4 = new QPushButton(u"選択(&Y)"_s, SSPanel1);
    for (auto *b : {Command1, Command3, Command4})
        b->setMinimumSize(twips(1500), twips(450));
    m_bar = new QHBoxLayout(SSPanel1);
    m_bar->addWidget(Command1);
    m_bar->addWidget(Command3);
    m_bar->addStretch();
    m_bar->addWidget(Command4);

    auto *v = new QVBoxLayout(body());
    v->addWidget(area);
    v->addWidget(Command2);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { guard([this] { Command4_Click(); }); });
    connect(Spread1, &Grid::DblClick, this, [this](int col, int row) {
        guard([&] { Spread1_DblClick(col, row); });
    });
    resize(twips(17000), twips(8500));
}

void KokyakuSearch::setUpList()
{
    // Free_Name is 1-based: Free_Name[1..6] caption Label3[2..7] and list columns 5..10.
    const auto &names = app::G.Free_Name;
    for (int i = 0; i < 6; ++i)
        Label3[std::size_t(i) + 2]->setText(names[std::size_t(i) + 1]);

    Grid &g = *Spread1;
    // With no rows only heading row 0 is left. Columns 1..4 carry the fixed headings, 5..10 the
    // free items and 11 the key that keyOf reads.
    g.setMaxRows(0);
    g.setMaxCols(11);
    const Column cols[] = {{u"顧客番号"_s, 10, nullptr},
                           {u"氏名"_s, 19, nullptr},
                           {u"会社"_s, 20, nullptr},
                           {u"住所"_s, 20, nullptr}};
    g.setColWidth(0, 4);
    for (int c = 0; c < 4; ++c) {
        g.setText(c + 1, 0, cols[c].header);
        g.setColWidth(c + 1, cols[c].width);
    }
    for (int i = 1; i <= 6; ++i) {
        g.setText(4 + i, 0, names[std::size_t(i)]);
        g.setColWidth(4 + i, 8);
    }
    g.setText(11, 0, u"KEY"_s);
}

db::Params KokyakuSearch::searchParams(const QString &bango) const
{
    // PBango comes first, then P1..P6, Pshimei, Pkaisya and Pjusyo, in this order.
    db::Params p{{u"PBango"_s, bango}};
    for (int i = 0; i < 6; ++i)
        p.push_back({u"P"_s + QString::number(i + 1), pattern(FreeLbl[std::size_t(i)]->text())});
    p.push_back({u"Pshimei"_s, pattern(Keyin_Name->text())});
    p.push_back({u"Pkaisya"_s, pattern(Keyin_KAISYA->text())});
    p.push_back({u"Pjusyo"_s, pattern(Keyin_JUSYO->text())});
    return p;
}

void KokyakuSearch::Command2_Click()
{
    Grid &g = *Spread1;
    // The list is emptied first, so a search with no hits leaves no old rows.
    g.setMaxRows(0);
    db::Recordset rs(app::mainDb(), listQuery(), searchParams(bango()));
    // fields[c] fills grid column c + 1, so KEY lands in column 11, where keyOf reads it.
    static const char16_t *const fields[] = {
        u"電話番号", u"SHIMEI", u"会社", u"住所", u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"KEY"};
    GridFill fill(g);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Each record grows the grid by one row, so data rows run from 1 to n and row 0 stays the
        // headings.
        const int row = g.maxRows() + 1;
        g.setMaxRows(row);
        for (int c = 0; c < 11; ++c) {
            // A field that cannot be read leaves its cell empty; the row stays.
            const auto v = rs.value(QStringView(fields[c]));
            g.setText(c + 1, row, v ? txt::nullTrim(*v) : QString());
        }
    }
    rs.Close();
    g.setActiveRow(0);
}

void KokyakuSearch::Command3_Click()
{
    // Clears the conditions and the list, but not the free-item captions, which keep what
    // setUpList set.
    for (QLineEdit *e : {Keyin_Name, Keyin_JUSYO, Keyin_KAISYA})
        e->clear();
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i]->clear();
        FreeLbl[i]->clear();
    }
    Spread1->setMaxRows(0);
}

void KokyakuSearch::Command1_Click()
{
    // closeRequested sends every other kind of close through here, so the opener sees 0 unless
    // chooseRow ran.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void KokyakuSearch::closeRequested()
{
    Command1_Click();
}

int KokyakuSearch::selectedRow() const
{
    const auto rows = Spread1->selectedRows();
    // When several rows are selected, the first is used.
    return rows.empty() ? 0 : rows.front();
}

qint32 KokyakuSearch::keyOf(int row) const
{
    return txt::valLong(Spread1->text(11, row));
}

void KokyakuSearch::Command4_Click()
{
    // Row 0 means nothing is highlighted, and then the button does nothing.
    if (const int row = selectedRow())
        chooseRow(row);
}

void KokyakuSearch::chooseRow(int row)
{
    auto &g = app::G;
    // The key is column 11 parsed with valLong; Dlg_Text1 gets column 1, trimmed.
    g.Dlg_Code = keyOf(row);
    g.Dlg_Text[1] = txt::nullTrim(Spread1->text(1, row));
    // Dlg_Kekka is set before accept(), so the opener sees -1 once the window has closed.
    g.Dlg_Kekka = -1;
    accept();
}

void KokyakuSearch::Spread1_DblClick(int col, int row)
{
    Q_UNUSED(col);
    // The heading row 0 and clicks below the last row are ignored. Otherwise the highlighted row
    // is taken through the virtual Command4_Click, so a subclass's own take applies.
    if (row < 1 || row > Spread1->maxRows())
        return;
    Command4_Click();
}

void KokyakuSearch::FreeBut_Click(int Index)
{
    const auto k = std::size_t(Index);
    // freeitem::pick puts the chosen code and name into this item's box and label, and returns the
    // focus to the box.
    freeitem::pick(this, Index, FreeTxt[k], FreeLbl[k]);
}

void KokyakuSearch::FreeTxt_LostFocus(int Index)
{
    const auto k = std::size_t(Index);
    // Restores the colour that textBox set on entry, then pads the code and looks up its name.
    Module1::Focus_Set(FreeTxt[k], 0, 0x00FFFF, QString(), statusPanel());
    freeitem::leave(Index, FreeTxt[k], FreeLbl[k]);
}
