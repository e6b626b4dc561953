/*
 * Edits, for each of the four booking boards, which item every line of a box shows. buildForm lays
 * out one tab per board and one editable combo box per line, placing them row by row after
 * lineRows. Each combo box is kept in Hyoji, Hyoji1, Hyoji2 or Hyoji3 at its line number minus
 * one, and board() hands them back in that order. Form_Load offers the entries() list in every
 * combo box and shows the text stored in Hyoji_Komoku. Data_Put writes the texts into a copy of
 * Hyoji_Komoku, saves the copy, and replaces memory only when the save succeeds. Command2_Click
 * runs 登録 or 閉じる and reports the outcome in Dlg_Kekka.
 */
#include "masters/F_Ment_Hyoji.h"

#include "app/Globals.h"
#include "masters/MasterFrame.h"
#include "platform/text/Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The lines of a box, row by row as a box of that board shows them.
const std::array<std::vector<std::vector<int>>, 4> lineRows{{
    {{1, 2}, {3}, {4, 5}, {6}, {7, 8}, {9, 10}},
    {{1, 2}, {3}, {4, 5}},
    {{1, 2}, {3}, {4}},
    {{1, 2}, {3}, {4}},
}};

} // namespace

QStringList F_Ment_Hyoji::entries()
{
    const auto &g = app::G;
    QStringList list{u"部屋番号"_s,
                     u"部屋略称"_s,
                     u"部屋名称"_s,
                     u"タイプ略称"_s,
                     u"タイプ名称"_s,
                     u"受付番号"_s,
                     u"氏名"_s,
                     u"会社"_s,
                     u"県名"_s,
                     u"顧客番号"_s,
                     u"宿泊数"_s};
    // Free_Name and Nin_Name are read from index 1 upward, so 11 fixed names plus 6 plus 4 plus 3
    // give the 24 entries.
    for (int i = 1; i <= 6; ++i)
        list << g.Free_Name[std::size_t(i)];
    for (int i = 1; i <= 4; ++i)
        list << g.Nin_Name[std::size_t(i)];
    list << u"人数計"_s << u"備考１"_s << u"備考２"_s;
    return list;
}

F_Ment_Hyoji::F_Ment_Hyoji(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Ment_Hyoji::buildForm()
{
    static const std::array<QString, 4> tabs{
        u"当日(20)"_s, u"当日(36)"_s, u"当日(72)"_s, u"週間"_s};
    static const std::array<QString, 4> headings{u"当日表示(20室)の表示項目"_s,
                                                 u"当日表示(36室)の表示項目"_s,
                                                 u"当日表示(72室)の表示項目"_s,
                                                 u"週間表示の表示項目"_s};
    SSTab1 = new QTabWidget(body());
    // Every board's tab shows: the window is as wide as the tab row, which would otherwise hide
    // a tab behind scroll arrows (themselves stops of the tab order) at the narrower faces.
    SSTab1->setUsesScrollButtons(false);
    // The line counts of lineRows are 10, 5, 4 and 4, which match the sizes of Hyoji, Hyoji1,
    // Hyoji2 and Hyoji3.
    for (int b = 0; b < 4; ++b) {
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        Label1[b] = new QLabel(headings[b], page);
        v->addWidget(Label1[b]);
        auto *grid = new QGridLayout;
        int r = 0;
        for (const auto &line : lineRows[b]) {
            int c = 0;
            for (const int n : line) {
                auto *combo = new QComboBox(page);
                combo->setEditable(true);
                // Typed text is never added to the list; it remains only as the box's current
                // text.
                combo->setInsertPolicy(QComboBox::NoInsert);
                // Each box is at least sixteen '0' characters wide.
                combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(u'0') * 16);
                grid->addWidget(combo, r, c++);
                const int i = n - 1;
                switch (b) {
                case 0:
                    Hyoji[i] = combo;
                    break;
                case 1:
                    Hyoji1[i] = combo;
                    break;
                case 2:
                    Hyoji2[i] = combo;
                    break;
                default:
                    Hyoji3[i] = combo;
                    break;
                }
            }
            ++r;
        }
        // The empty third column takes all spare width, so the combo columns stay at their own
        // size on the left.
        grid->setColumnStretch(2, 1);
        v->addLayout(grid);
        v->addStretch();
        SSTab1->addTab(page, tabs[b]);
    }
    // Bar button 0 is 登録 and button 1 is 閉じる; both go to Command2_Click with their index.
    QHBoxLayout *buttons =
        registerCloseBar(*this, Command2, [this](int Index) { Command2_Click(Index); });
    auto *v = new QVBoxLayout(body());
    v->addWidget(SSTab1);
    v->addLayout(buttons);
    statusPanel();
}

std::vector<QComboBox *> F_Ment_Hyoji::board(int b) const
{
    switch (b) {
    case 0:
        return {Hyoji.begin(), Hyoji.end()};
    case 1:
        return {Hyoji1.begin(), Hyoji1.end()};
    case 2:
        return {Hyoji2.begin(), Hyoji2.end()};
    default:
        return {Hyoji3.begin(), Hyoji3.end()};
    }
}

void F_Ment_Hyoji::Form_Load()
{
    setWindowTitle(caption(u" <表項目の設定>"_s));
    statusPanel()->setText(u"それぞれのタブに表示する項目を設定します"_s);
    SSTab1->setCurrentIndex(0);
    const QStringList list = entries();
    const auto &items = app::G.Hyoji_Komoku;
    for (int b = 0; b < 4; ++b) {
        const auto combos = board(b);
        // Box i of board b shows the stored item Hyoji_Komoku[b][i].
        for (std::size_t i = 0; i < combos.size(); ++i) {
            combos[i]->clear();
            combos[i]->addItems(list);
            // As stored, also when the text is not one of the entries.
            combos[i]->setCurrentIndex(-1);
            combos[i]->setEditText(items[std::size_t(b)][i]);
        }
    }
    adjustSize();
}

bool F_Ment_Hyoji::Data_Put(qint32 sisetu)
{
    auto rows = app::G.Hyoji_Komoku; // items no combo box reaches are stored as they are
    for (int b = 0; b < 4; ++b) {
        const auto combos = board(b);
        for (std::size_t i = 0; i < combos.size(); ++i)
            rows[std::size_t(b)][i] = txt::nullTrim(combos[i]->currentText());
    }
    const bool saved =
        savedOrLogged(u"Q_表示項目"_s, [&] { return PCDef::Komoku_Save(sisetu, rows); });
    // Memory follows the file only after a successful save, which keeps the two alike.
    if (saved)
        app::G.Hyoji_Komoku = rows;
    return saved;
}

void F_Ment_Hyoji::Command2_Click(int Index)
{
    // Any index other than 0 closes with Dlg_Kekka 0 and stores nothing.
    if (Index != 0) {
        app::G.Dlg_Kekka = 0;
        closeWindow();
        return;
    }
    // When the save fails, the user is warned and the window stays open with its edits.
    if (!Data_Put(app::G.Sisetu_Index)) {
        ui::services().warn(u"表示項目を保存できませんでした。"_s);
        return;
    }
    app::G.Dlg_Kekka = -1;
    accept();
}

void F_Ment_Hyoji::closeRequested()
{
    // Closing the window by its frame acts as 閉じる.
    Command2_Click(1);
}

} // namespace masters
