/*
 * Builds and fills the compact, read-only view of the edited reservation: a row of period labels
 * above a grid with one row per room and one column per night. run looks for the room editor among
 * the parent's ancestors and copies its check-in, check-out and nights labels. Form_Load then
 * sizes the grid from the nights count, heads the night columns with dates counted from
 * G.Kikan_Cin, and lists the rooms the query returns; after that the window opens modally. Either
 * button sets Dlg_Kekka and ends the dialog, and closing the window from its title bar counts as
 * "閉じる(&N)".
 */
#include "reservation/F_Yoyaku_Edit2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "data/Yoyaku.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Grid.h"
#include "reservation/EditForm.h"
#include "reservation/F_Yoyaku_Edit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Yoyaku_Edit2::F_Yoyaku_Edit2(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
}

void F_Yoyaku_Edit2::buildForm()
{
    setKeyPreview(true);
    // Captions are grey labels with white text, centred; value labels below use the plain grey
    // fill.
    const auto caption = [this](const QString &text) {
        auto *l = reservation::filledLabel(body(), 0x808080, 0xFFFFFF);
        l->setText(text);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(twips(1300));
        return l;
    };
    const auto value = [this] {
        auto *l = reservation::filledLabel(body(), reservation::kGrey);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(twips(1400));
        return l;
    };
    Label3 = caption(u"チェックイン"_s);
    Lbl_Cin = value();
    Label5 = caption(u"チェックアウト"_s);
    Lbl_Cout = value();
    Lbl_Haku = value();
    Lbl_Haku->setMinimumWidth(twips(600));
    Label4 = caption(u"泊"_s);
    Label4->setMinimumWidth(twips(400));
    // The grid takes no edits; Form_Load also locks every filled cell once the rows are known.
    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::ReadOnly);
    auto *period = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label3, Lbl_Cin, Label5, Lbl_Cout, Lbl_Haku, Label4})
        period->addWidget(w);
    period->addStretch();

    SSPanel1 = ui::buttonPanel(*this, Command2[1], u"閉じる(&N)"_s, Command2[0], u"登録(&Y)"_s);
    setCloseOnly(Command2[1]);
    for (int k = 0; k < 2; ++k) {
        // k follows the Command2 indices, 0 for "登録(&Y)" and 1 for "閉じる(&N)", which is the only
        // value Command2_Click tests.
        connect(Command2[std::size_t(k)], &QPushButton::clicked, this, [this, k] {
            guard([this, k] { Command2_Click(k); });
        });
    }
    auto *v = new QVBoxLayout(body());
    v->addLayout(period);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();
    setFocusChain({Command2[0], Command2[1]});
    resize(twips(12000), twips(6000));
}

void F_Yoyaku_Edit2::Form_Load(const QString &cin, const QString &cout, const QString &haku)
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2"_s + u"<予約の編集>"_s);
    Lbl_Cin->setText(cin);
    Lbl_Cout->setText(cout);
    Lbl_Haku->setText(haku);

    // A blank, non-numeric or negative nights label gives 0, so the grid keeps only its room
    // columns. With "3", maxCols becomes 4 and columns 2, 3 and 4 carry the first night d, then
    // d+1 and d+2.
    const int nights = std::max(txt::valLong(haku), 0);
    // Rows are emptied first, and each room then grows the grid by one row, so a reload never
    // keeps old rows.
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(1 + nights);
    Spread1->setColWidth(0, 5);
    Spread1->setColWidth(1, 8);
    // Night columns carry their dates: the first night is the held stay's first.
    const auto first = txt::parseDate(g.Kikan_Cin);
    for (int n = 1; n <= nights; ++n) {
        // If G.Kikan_Cin does not parse as a date, the night headings stay blank but the columns
        // are still made.
        Spread1->setText(1 + n, 0, first ? txt::md(first->addDays(n - 1)) : QString());
        Spread1->setColWidth(1 + n, 6);
    }

    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約_編集(タイプ含む)"_s,
                     {{u"pUke"_s, txt::nullTrim(g.Old_Ukeban)},
                      Keys::heyaSisetu(),
                      {u"Taihi"_s, Yoyaku::Taihi_Ukeban()}});
    GridFill fill(*Spread1);
    // The query gives a row per room-night. Only a repeat of the room just before is skipped, so
    // the grid shows one row per room as long as a room's rows come together.
    qint32 last = -1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 heya = 0;
        // A night the change keeps aside is not the reservation's: the compact view lists the
        // rooms the reservation uses.
        if (rs.number(u"退避") != 0 || !rs.getWholeOfValue(u"部屋CODE", heya) || heya == last)
            continue;
        last = heya;
        const int row = Spread1->maxRows() + 1;
        Spread1->setMaxRows(row);
        // Column 0 shows the room code padded to three digits (7 gives "007") and column 1 shows
        // its abbreviation.
        Spread1->setText(0, row, txt::formatAs(heya, u"000"));
        Spread1->setText(1, row, rs.text(u"略称"));
    }
    rs.Close();
    // Locking runs over rows 1..maxRows and columns 1..maxCols, the cells filled above.
    for (int r = 1; r <= Spread1->maxRows(); ++r)
        for (int c = 1; c <= Spread1->maxCols(); ++c)
            Spread1->setLocked(c, r, true);
}

void F_Yoyaku_Edit2::Command2_Click(int Index)
{
    // Index 1 sets 0 and closes; any other index sets -1 and accepts.
    app::G.Dlg_Kekka = Index == 1 ? 0 : -1;
    if (Index == 1)
        closeWindow();
    else
        accept();
}

void F_Yoyaku_Edit2::closeRequested()
{
    // The title-bar close takes the same path as "閉じる(&N)".
    Command2_Click(1);
}

void F_Yoyaku_Edit2::run(QWidget *parent)
{
    F_Yoyaku_Edit2 w(parent);
    QString cin, cout, haku;
    // The parent chain is searched upward to the first room editor. If none is found, the three
    // labels stay empty and the grid gets no night columns.
    for (QWidget *p = parent; p; p = p->parentWidget()) {
        if (const auto *edit = dynamic_cast<const F_Yoyaku_Edit *>(p)) {
            cin = edit->Lbl_Cin->text();
            cout = edit->Lbl_Cout->text();
            haku = edit->Lbl_Haku->text();
            break;
        }
    }
    w.Form_Load(cin, cout, haku);
    ui::services().openModal(w);
}
