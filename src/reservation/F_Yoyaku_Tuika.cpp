/*
 * A dialog that adds vacant rooms to a reservation. The user gives a room type, or any type, plus
 * a first date and a number of nights, then searches. The grid lists the rooms with one column per
 * night, coloured where the room is taken, and marks can go only on free rooms. 登録 writes every
 * marked room's nights in one transaction, then sets app::G.Dlg_Kekka to -1. Closing sets it to 0.
 * m_first and m_nights hold the period the grid was built for. Leaving the type, month, day or
 * nights box clears them, so 登録 adds nothing until the next search.
 */
#include "reservation/F_Yoyaku_Tuika.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "reservation/Edit.h"
#include "reservation/EditForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The column of mark buttons. Night columns start right after it, so night i (from 0) sits in
// column 4 + i.
constexpr int markCol = 3;
constexpr int firstNightCol = 4;

} // namespace

// The dialog's title bar has no control box.
F_Yoyaku_Tuika::F_Yoyaku_Tuika(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
}

void F_Yoyaku_Tuika::buildForm()
{
    setKeyPreview(true);
    // Caption labels use a grey fill with white text.
    const auto caption = [this](const QString &text) {
        auto *l = reservation::filledLabel(body(), 0x808080, 0xFFFFFF);
        l->setText(text);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // Each entry box gets a byte limit, a fixed width in twips, centred text and half-width entry.
    const auto box = [this](int bytes, int width) {
        auto *b = new QLineEdit(body());
        limitBytes(b, bytes);
        b->setFixedWidth(twips(width));
        b->setAlignment(Qt::AlignCenter);
        ui::setEntry(b, ui::Entry::HalfWidth);
        return b;
    };
    Label1 = caption(u"タイプ"_s);
    Label2 = new QLabel(u"年"_s, body());
    Label3 = new QLabel(u"月"_s, body());
    Label4 = new QLabel(u"日から"_s, body());
    Label5 = new QLabel(u"泊"_s, body());
    Label55 = caption(u"自動追加数"_s);
    Keyin_Type = box(2, 500);
    YY = box(2, 450);
    MM = box(2, 450);
    DD = box(2, 450);
    Haku = box(3, 450);
    JidoKen = box(3, 500);
    Frame1 = new QGroupBox(body());
    Option1[0] = new QRadioButton(u"部屋タイプにこだわらず"_s, Frame1);
    Option1[1] = new QRadioButton(u"部屋タイプを指定"_s, Frame1);
    auto *opts = new QHBoxLayout(Frame1);
    opts->addWidget(Option1[0]);
    opts->addWidget(Option1[1]);
    // The two options work as one radio group.
    makeOptionGroup({Option1.begin(), Option1.end()});
    Cmd_Type = new QPushButton(u"▼"_s, body());
    Cmd_Type->setFixedWidth(twips(375));
    Lbl_Type = reservation::filledLabel(body(), reservation::kGrey);
    Lbl_Type->setMinimumWidth(twips(2400));
    Label6 = new QLabel(body());
    Command3 = new QPushButton(u"この条件で空室検索する"_s, body());
    Command6 = new QPushButton(u"室を自動選択"_s, body());
    Command5 = new QPushButton(u"すべてチェック"_s, body());
    Command4 = new QPushButton(u"チェックを解除"_s, body());
    Spread1 = new Grid(body());

    auto *type = new QHBoxLayout;
    type->addWidget(Frame1);
    type->addWidget(Label1);
    type->addWidget(Keyin_Type);
    type->addWidget(Cmd_Type);
    type->addWidget(Lbl_Type);
    type->addStretch();
    auto *period = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{YY, Label2, MM, Label3, DD, Label4, Haku, Label5})
        period->addWidget(w);
    period->addSpacing(twips(300));
    period->addWidget(Command3);
    period->addStretch();
    auto *marks = new QHBoxLayout;
    marks->addWidget(Label55);
    marks->addWidget(JidoKen);
    marks->addWidget(Command6);
    marks->addWidget(Command5);
    marks->addWidget(Command4);
    marks->addStretch();
    marks->addWidget(Label6);

    // The panel creates Command1 (close) and Command2 (register).
    SSPanel1 = ui::buttonPanel(*this, Command1, u"閉じる(&N)"_s, Command2, u"登録(&Y)"_s);
    setCloseOnly(Command1);
    auto *v = new QVBoxLayout(body());
    v->addLayout(type);
    v->addLayout(period);
    v->addLayout(marks);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();

    // Lets the three boxes be read as one date; the search uses this.
    m_date = ui::DateBoxes(YY, MM, DD);
    using reservation::inputBox;
    inputBox(*this, Keyin_Type, u"部屋タイプコードをキーイン"_s, [this] {
        return Keyin_Type_LostFocus();
    });
    inputBox(*this, YY, u"日付（年）をキーイン"_s, [this] { return YY_LostFocus(); });
    inputBox(*this, MM, u"日付（月）をキーイン"_s, [this] { return MM_LostFocus(); });
    inputBox(*this, DD, u"日付（日）をキーイン"_s, [this] { return DD_LostFocus(); });
    inputBox(*this, Haku, u"宿泊数をキーイン"_s, [this] { return Haku_LostFocus(); });
    // Haku's rule shows its own warning.
    refuseSilently(Haku);
    inputBox(*this, JidoKen, u"確保室数をキーイン"_s);
    // Clicking a caption moves the focus to its box.
    const std::pair<QLabel *, QLineEdit *> captions[] = {{Label1, Keyin_Type},
                                                         {Label2, YY},
                                                         {Label3, MM},
                                                         {Label4, DD},
                                                         {Label5, Haku},
                                                         {Label55, JidoKen}};
    for (const auto &[label, target] : captions)
        reservation::onClick(label, [target] { target->setFocus(); });
    for (int k = 0; k < 2; ++k)
        connect(Option1[std::size_t(k)], &QRadioButton::clicked, this, [this, k] {
            guard([this, k] { Option1_Click(k); });
        });
    // The inner guard captures by reference, which works because this and handler are copies held
    // by the outer lambda.
    const auto click = [this](QPushButton *b, void (F_Yoyaku_Tuika::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            guard([&] { (this->*handler)(); });
        });
    };
    click(Cmd_Type, &F_Yoyaku_Tuika::Cmd_Type_Click);
    click(Command3, &F_Yoyaku_Tuika::Command3_Click);
    click(Command4, &F_Yoyaku_Tuika::Command4_Click);
    click(Command5, &F_Yoyaku_Tuika::Command5_Click);
    click(Command6, &F_Yoyaku_Tuika::Command6_Click);
    click(Command2, &F_Yoyaku_Tuika::Command2_Click);
    click(Command1, &F_Yoyaku_Tuika::Command1_Click);
    // The grid reports the column and row of the button clicked.
    connect(Spread1, &Grid::ButtonClicked, this, [this](int col, int row) {
        guard([&] { Spread1_ButtonClicked(col, row); });
    });
    setFocusChain({Keyin_Type,
                   YY,
                   MM,
                   DD,
                   Haku,
                   Command3,
                   JidoKen,
                   Command6,
                   Command5,
                   Command4,
                   Command2,
                   Command1,
                   Cmd_Type,
                   Option1[0],
                   Option1[1],
                   Spread1});
    resize(twips(11000), twips(8000));
}

void F_Yoyaku_Tuika::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s + u"<予約の追加>"_s);
    // The auto-select count starts at 1, and a type is required by default. setChecked does not
    // emit clicked, so Option1_Click does not run here and the type controls keep their current
    // visibility.
    JidoKen->setText(u"1"_s);
    Option1[1]->setChecked(true);
    clearGrid();
    Keyin_Type->setFocus();
}

// Resets the grid to columns 0 to 4 with no rows. It also forgets the searched period, and with
// m_first invalid, 登録's loop adds nothing.
void F_Yoyaku_Tuika::clearGrid()
{
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(4);
    Spread1->setColWidth(0, 5);
    Spread1->setColWidth(1, 10);
    Spread1->setColWidth(2, 10);
    Spread1->setColWidth(markCol, 7);
    Spread1->setText(1, 0, u"略称"_s);
    Spread1->setText(2, 0, u"TYPE"_s);
    Spread1->setText(markCol, 0, u" "_s);
    Spread1->setText(firstNightCol, 0, u" "_s);
    m_first = QDate();
    m_nights = 0;
}

// ---- leaving the boxes
// ----------------------------------------------------------------------------

bool F_Yoyaku_Tuika::DD_LostFocus()
{
    // An empty day box takes the day of app::G.Kikan_Cin. This rule never refuses.
    clearGrid();
    if (txt::lenByte(txt::nullTrim(DD->text())) < 1)
        DD->setText(txt::formatAs(app::G.Kikan_Cin, u"dd"));
    return true;
}

// An empty month box likewise takes Kikan_Cin's month.
bool F_Yoyaku_Tuika::MM_LostFocus()
{
    clearGrid();
    if (txt::lenByte(txt::nullTrim(MM->text())) < 1)
        MM->setText(txt::formatAs(app::G.Kikan_Cin, u"mm"));
    return true;
}

bool F_Yoyaku_Tuika::YY_LostFocus()
{
    // The grid stands for the period it was searched for, whatever the year box says later:
    // 登録 adds that period.
    if (txt::lenByte(txt::nullTrim(DD->text())) < 1) {
        YY->setText(txt::formatAs(app::G.Kikan_Cin, u"yy"));
        clearGrid();
    }
    return true;
}

// An empty nights box becomes 1. A value that fails sujiCheck warns and returns false.
bool F_Yoyaku_Tuika::Haku_LostFocus()
{
    clearGrid();
    if (txt::lenByte(txt::nullTrim(Haku->text())) < 1)
        Haku->setText(u"1"_s);
    if (txt::sujiCheck(Haku->text()))
        return true;
    ui::services().warn(u"泊数は数字で入力して下さい。"_s);
    return false;
}

bool F_Yoyaku_Tuika::Keyin_Type_LostFocus()
{
    // typeBoxCheck checks the typed code against Lbl_Type.
    clearGrid();
    reservation::typeBoxCheck(Keyin_Type, Lbl_Type);
    return true;
}

// Index 1 means a type is given: the type controls show and take the focus. Index 0 hides them and
// moves the focus to the year.
void F_Yoyaku_Tuika::Option1_Click(int Index)
{
    const bool oneType = Index == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Keyin_Type, Lbl_Type, Cmd_Type})
        w->setVisible(oneType);
    (oneType ? Keyin_Type : YY)->setFocus();
}

void F_Yoyaku_Tuika::Cmd_Type_Click()
{
    // Moves on to the year only when a type was picked.
    if (reservation::typeBoxPick(this, Keyin_Type, Lbl_Type))
        YY->setFocus();
}

// ---- search
// ---------------------------------------------------------------------------------------

void F_Yoyaku_Tuika::Command3_Click()
{
    const auto &g = app::G;
    // Each refusal beeps and says what the search takes.
    const auto refuse = [this](QLineEdit *box, const QString &why) {
        ui::services().beep();
        ui::services().warn(why);
        clearGrid();
        box->setFocus();
    };
    const auto empty = [](const QLineEdit *box) {
        return txt::lenByte(txt::nullTrim(box->text())) < 1;
    };
    const QString noDate = u"日付を入力して下さい。"_s;
    const QString outOfRange = u"日付は今日から365日後までの日を入力して下さい。"_s;
    // An empty day is checked first. It refills only the year from Kikan_Cin and puts the focus
    // there.
    if (empty(DD)) {
        ui::services().beep();
        ui::services().warn(noDate);
        YY->setText(txt::formatAs(g.Kikan_Cin, u"yy"));
        YY->setFocus();
        return;
    }
    const QDate today = ui::services().today();
    // The two-digit year may be at most today's two-digit year plus 2. Anything higher is refused
    // before any other check runs.
    if (txt::val(YY->text()) > today.year() % 100 + 2)
        return refuse(YY, outOfRange);
    if (Option1[1]->isChecked() && empty(Keyin_Type))
        return refuse(Keyin_Type, u"部屋タイプコードを入力して下さい。"_s);
    if (empty(YY))
        return refuse(YY, noDate);
    if (empty(MM))
        return refuse(MM, noDate);
    // Nights are read as a number and checked against 1 to 99 before rounding. 1.4 passes, and
    // roundHalfEven then gives 1; 2.5 gives 2.
    const double nights = txt::val(Haku->text());
    if (nights < 1 || nights > 99)
        return refuse(Haku, u"泊数は1～99で入力して下さい。"_s);
    // A date that does not exist (31 April, month 13) is refused like the other faults.
    const auto first = m_date.date();
    if (!first)
        return refuse(YY, u"日付を正しく入力して下さい。"_s);
    // The first night may fall on today (0 days) up to 365 days ahead.
    const qint64 ahead = today.daysTo(*first);
    if (ahead < 0 || ahead > 365)
        return refuse(YY, outOfRange);
    Kusitu_List(*first, txt::roundHalfEven(nights));
}

void F_Yoyaku_Tuika::Kusitu_List(QDate first, int nights)
{
    const auto &g = app::G;
    // Loads the period into Master first; the chart read below comes from it.
    Master::Yoyaku_Kikan_Load(txt::ymd(first), qint16(nights));
    clearGrid();
    GridFill fill(*Spread1);
    // Three nights give columns 4, 5 and 6, each headed with its date in yy/mm/dd form.
    Spread1->setMaxCols(markCol + nights);
    for (int i = 1; i <= nights; ++i) {
        Spread1->setColWidth(markCol + i, 7);
        Spread1->setText(markCol + i, 0, txt::formatAs(first.addDays(i - 1), u"yy/mm/dd"));
    }
    const bool anyType = Option1[0]->isChecked();
    const auto &chart = Master::Heya_Chart;
    for (const Heya_Rec &room :
         Master::Heya_List(anyType ? std::nullopt : std::optional(Keyin_Type->text()))) {
        const qint32 heya = room.部屋CODE;
        // Each room is appended as a new row, with its code in column 0 formatted as three digits.
        const int row = Spread1->maxRows() + 1;
        Spread1->setMaxRows(row);
        Spread1->setText(0, row, txt::formatAs(heya, u"000"));
        Spread1->setText(1, row, room.略称);
        Spread1->setText(2, row, room.タイプ略称);
        for (int c = 1; c <= 2; ++c)
            Spread1->setLocked(c, row, true);
        const int r = chart.findFirst(heya); // a room the chart lacks counts as vacant
        bool occupied = false;
        for (int i = 0; i < nights; ++i) {
            const int col = firstNightCol + i;
            Spread1->setLocked(col, row, true);
            // Night i of the period is read from the chart. Statuses 1 to 3 count as taken and are
            // painted in that status's colour. Every other status, and a room the chart lacks,
            // counts as free.
            const qint16 status = r < 0 ? 0 : chart.day(r, i).ステータス;
            // Checked out paints in the "checked out due" colour of the colour table.
            if (status >= 1 && status <= 3) {
                Spread1->setBackColor(col, row, g.Hyoji_Color[std::size_t(status)].Col2);
                occupied = true;
            }
        }
        // Only a room free on every night gets an unlocked mark button. A room taken on any night
        // is locked without one.
        Spread1->setButton(markCol, row, !occupied);
        Spread1->setLocked(markCol, row, occupied);
        Spread1->setText(markCol, row, QString());
    }
    // The period is recorded only after the grid is filled.
    m_first = first;
    m_nights = nights;
}

// ---- marks
// ----------------------------------------------------------------------------------------

bool F_Yoyaku_Tuika::markable(int row) const
{
    // A row can be marked only when its mark cell is a button and is not locked.
    return Spread1->isButton(markCol, row) && !Spread1->isLocked(markCol, row);
}

void F_Yoyaku_Tuika::showCount(int count)
{
    Label6->clear();
    // With no marks the label stays empty; otherwise it shows the count, for example 3室を選択中.
    if (count > 0)
        Label6->setText(txt::str(count) + u"室を選択中"_s);
}

void F_Yoyaku_Tuika::Spread1_ButtonClicked(int col, int row)
{
    // Clicks outside the mark column, and clicks on locked rows, do nothing.
    if (col != markCol || !markable(row))
        return;
    const bool marked = !txt::nullTrim(Spread1->text(markCol, row)).isEmpty();
    Spread1->setText(markCol, row, marked ? QString() : u"*"_s);
    // The count is taken again over every row after each toggle.
    int count = 0;
    for (int r = 1; r <= Spread1->maxRows(); ++r)
        count += Spread1->text(markCol, r) == u"*"_s ? 1 : 0;
    showCount(count);
}

// Clears the marks on every free row and empties the count.
void F_Yoyaku_Tuika::Command4_Click()
{
    for (int r = 1; r <= Spread1->maxRows(); ++r)
        if (markable(r))
            Spread1->setText(markCol, r, QString());
    Label6->clear();
}

// Marks every free row and shows how many there are.
void F_Yoyaku_Tuika::Command5_Click()
{
    Label6->clear();
    int count = 0;
    for (int r = 1; r <= Spread1->maxRows(); ++r) {
        if (markable(r)) {
            Spread1->setText(markCol, r, u"*"_s);
            ++count;
        }
    }
    showCount(count);
}

void F_Yoyaku_Tuika::Command6_Click()
{
    // The "0000" prefix turns an empty box into 0, which returns at once; "3" becomes "00003",
    // which is 3.
    const qint32 wanted = txt::valLong(QString(u"0000"_s + txt::nullTrim(JidoKen->text())));
    if (wanted <= 0)
        return;
    // Earlier marks are cleared first. Then the first free rows from the top are marked, up to the
    // count asked for. If fewer rooms are free, the label shows the smaller number.
    Command4_Click();
    int count = 0;
    for (int r = 1; r <= Spread1->maxRows() && count < wanted; ++r) {
        if (markable(r)) {
            Spread1->setText(markCol, r, u"*"_s);
            ++count;
        }
    }
    showCount(count);
}

// ---- register and close
// ---------------------------------------------------------------------------

void F_Yoyaku_Tuika::Command2_Click()
{
    auto &g = app::G;
    // Each added room starts with no persons and empty remarks. It takes the parent's reservation
    // name when there is one; otherwise Heya_Shimei keeps its value.
    auto &v = Master::Heya_Row;
    v.Heya_Nin1 = v.Heya_Nin2 = v.Heya_Nin3 = v.Heya_Nin4 = 0;
    v.Heya_Biko1.clear();
    v.Heya_Biko2.clear();
    if (const QString name = reservation::yoyakuShimei(parentWidget()); !name.isEmpty())
        v.Heya_Shimei = name;

    QStringList taken;
    {
        // tx.commit is reached only if no add throws.
        db::Transaction tx(app::mainDb());
        for (int r = 1; m_first.isValid() && r <= Spread1->maxRows(); ++r) {
            if (!markable(r) || Spread1->text(markCol, r) != u"*"_s)
                continue;
            const qint32 heya = txt::valLong(Spread1->text(0, r));
            // Tested again inside the write lock: a night booked since the search keeps the
            // whole room out.
            bool free = true;
            for (int j = 0; j < m_nights && free; ++j) {
                Heya_Yoyaku_Rec rec;
                rec.部屋CODE = heya;
                Master::Heya_Yoyaku_Get(rec, txt::ymd(m_first.addDays(j)));
                // A night counts as free when its reception number reads "0".
                free = rec.受付番号 == u"0"_s;
            }
            if (!free) {
                taken << Edit::roomName(heya);
                continue;
            }
            // Every night of a free room is added. A failed add throws out to guard before the
            // commit.
            for (int j = 0; j < m_nights; ++j)
                if (!Master::Heya_Yoyaku_Add(heya, txt::ymd(m_first.addDays(j))))
                    throw std::runtime_error("vacancy search: a free room-night cannot be added");
        }
        tx.commit();
    }
    // Set after the commit. Rooms found taken are named in one warning, and the dialog still
    // closes.
    g.Dlg_Kekka = -1;
    if (!taken.isEmpty())
        ui::services().warn(u"次の部屋は他の予約が入ったため追加できませんでした。\n"_s +
                            taken.join(u'\n'));
    accept();
}

void F_Yoyaku_Tuika::Command1_Click()
{
    // 0 tells the caller that nothing was added.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Yoyaku_Tuika::closeRequested()
{
    // Closing the window goes through the close button, so the result is 0 here as well.
    Command1_Click();
}

void F_Yoyaku_Tuika::run(QWidget *parent)
{
    // Shows this dialog modally over parent.
    reservation::showModal<F_Yoyaku_Tuika>(parent);
}
