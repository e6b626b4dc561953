/*
 * Edits this PC's display colours. buildForm creates five widgets for every colour code, shows the
 * ones that the code's kind offers and lays out the rows listed in screenOrder. Form_Load copies
 * Hyoji_Color into the samples, shown() reads the samples back into a Color_Rec table, and 登録
 * saves that table. 閉じる and any close request leave with Dlg_Kekka = 0.
 */
#include "masters/F_Ment_Color.h"

#include "app/Globals.h"
#include "masters/ColorSample.h"
#include "masters/MasterFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// Indexed by colour code, not by screen order.
const std::array<QString, F_Ment_Color::codes> rowCaptions{
    u"空室"_s,
    u"宿泊予約"_s,
    u"チェックイン済み"_s,
    u"チェックアウト予定"_s,
    u"チェックアウト済み"_s,
    u"カーソル色"_s,
    u"新規予約画面"_s,
    u"予約変更画面"_s,
    u"チェックイン画面"_s,
    u"日帰り（昼）"_s,
    u"日帰り（夜）"_s,
    u"その他"_s,
    u"請求書作成画面"_s,
    u"科目入力画面"_s,
};

// Which samples a row offers: the cursor row its first colour, the booking states the pair of
// the boxes, the windows all four; codes 3, 9 and 10 are not offered.
enum class RowKind { Cursor, State, Window, Hidden };

// Any code not listed below comes out as Hidden.
RowKind kindOf(int code)
{
    switch (code) {
    case 5:
        return RowKind::Cursor;
    case 0:
    case 1:
    case 2:
    case 4:
    case 11:
        return RowKind::State;
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
        return RowKind::Window;
    default:
        return RowKind::Hidden;
    }
}

// Screen order of the rows.
constexpr std::array<int, 11> screenOrder{5, 0, 1, 2, 11, 4, 6, 7, 8, 12, 13};

} // namespace

F_Ment_Color::F_Ment_Color(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Ment_Color::buildForm()
{
    auto *grid = new QGridLayout;
    // Every code gets all five widgets, hidden or not, so Form_Load and shown() can index each
    // array without gaps.
    for (int i = 0; i < codes; ++i) {
        const RowKind kind = kindOf(i);
        Label1[i] = new QLabel(rowCaptions[i], body());
        Lbl_Col1[i] =
            new ColorSample(kind == RowKind::Cursor ? u"カーソル"_s : u"背景色"_s, body());
        Lbl_Col2[i] = new ColorSample(kind == RowKind::Window ? u"描画色"_s : u"背景色"_s, body());
        Lbl_Col2T[i] = new ColorSample(u"文字色"_s, body());
        Lbl_Col3[i] = new ColorSample(u"強調色"_s, body());
        pickBackOnClick(Lbl_Col1[i]);
        pairSamples(Lbl_Col2[i], Lbl_Col2T[i]);
        pickBackOnClick(Lbl_Col3[i]);
        // Hidden samples are never laid out or clicked, so shown() gives back the values they were
        // loaded with.
        Label1[i]->setVisible(kind != RowKind::Hidden);
        Lbl_Col1[i]->setVisible(kind == RowKind::Cursor || kind == RowKind::Window);
        Lbl_Col2[i]->setVisible(kind == RowKind::State || kind == RowKind::Window);
        Lbl_Col2T[i]->setVisible(kind == RowKind::State || kind == RowKind::Window);
        Lbl_Col3[i]->setVisible(kind == RowKind::Window);
    }
    int row = 0;
    // Only codes in screenOrder are added to the grid. Column 0 holds the caption and the samples
    // fill columns from 1 upward, so a window row uses columns 1 to 4, a state row 1 to 2 and the
    // cursor row only column 1.
    for (const int i : screenOrder) {
        grid->addWidget(Label1[i], row, 0);
        int col = 1;
        const auto place = [&](ColorSample *s) {
            grid->addWidget(s, row, col++);
        };
        if (kindOf(i) == RowKind::Window || kindOf(i) == RowKind::Cursor)
            place(Lbl_Col1[i]);
        if (kindOf(i) != RowKind::Cursor) {
            place(Lbl_Col2[i]);
            place(Lbl_Col2T[i]);
        }
        if (kindOf(i) == RowKind::Window)
            place(Lbl_Col3[i]);
        ++row;
    }
    // Stretch on the column past the last sample keeps the samples packed to the left.
    grid->setColumnStretch(5, 1);

    QHBoxLayout *buttons =
        registerCloseBar(*this, Command2, [this](int Index) { Command2_Click(Index); });
    auto *v = new QVBoxLayout(body());
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);
    statusPanel();
    // Focus starts on 登録.
    setFocusChain({Command2[0], Command2[1]});
}

void F_Ment_Color::Form_Load()
{
    setWindowTitle(caption(u"<表示色の設定>"_s));
    statusPanel()->setText(u"表示色の定義を設定します"_s);
    // The colours in memory, not the file.
    const auto &colors = app::G.Hyoji_Color;
    for (int i = 0; i < codes; ++i) {
        const PCDef::Color_Rec &c = colors[std::size_t(i)];
        Lbl_Col1[i]->setBackColor(c.Col1);
        // Both samples of the pair get Col2 as their back colour and Col2t as their caption
        // colour, which is what pairSamples keeps in step.
        for (ColorSample *s : {Lbl_Col2[i], Lbl_Col2T[i]}) {
            s->setBackColor(c.Col2);
            s->setForeColor(c.Col2t);
        }
        Lbl_Col3[i]->setBackColor(c.Col3);
    }
    adjustSize();
}

std::array<PCDef::Color_Rec, F_Ment_Color::codes> F_Ment_Color::shown() const
{
    std::array<PCDef::Color_Rec, codes> out{};
    // The fields follow Color_Rec in the order Form_Load reads them: Col1, Col2, Col2t (taken from
    // the caption sample's fore colour) and Col3.
    for (int i = 0; i < codes; ++i)
        out[std::size_t(i)] = {Lbl_Col1[i]->backColor(),
                               Lbl_Col2[i]->backColor(),
                               Lbl_Col2T[i]->foreColor(),
                               Lbl_Col3[i]->backColor()};
    return out;
}

void F_Ment_Color::Command2_Click(int Index)
{
    // Any index other than 0 closes without saving.
    if (Index != 0) {
        app::G.Dlg_Kekka = 0;
        closeWindow();
        return;
    }
    if (!savedOrLogged(u"Q_表示色"_s, [this] { return PCDef::Color_Save(shown()); })) {
        // The samples stay as they are, so the user can try again or close.
        ui::services().warn(u"表示色を保存できませんでした。"_s);
        return;
    }
    app::G.Dlg_Kekka = -1;
    accept();
}

void F_Ment_Color::closeRequested()
{
    // Every close request takes the 閉じる path.
    Command2_Click(1);
}

} // namespace masters
