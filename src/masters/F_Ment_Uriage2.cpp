/*
 * Builds and runs the sales-item detail window on top of MasterDetail. The descriptor declares the
 * text boxes and the save query. The constructor lays out every field by hand with addCell and
 * adds the picker lines, the price breakdown and the package area. loadExtra fills the extra
 * controls from the dialog globals after the base has filled the described boxes, and each change
 * of price, class or rate reruns Kingaku_Disp. On 登録 the base calls acceptInput, then takeExtra
 * copies the extra controls into the globals, writeExtra puts them on the master row and saveMore
 * rewrites the set lines in the same transaction.
 */
#include "masters/F_Ment_Uriage2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "data/Master.h"
#include "masters/PriceBox.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// Describes the four text boxes, the tab order and the save query for the base. placeFields is
// false, so the base creates and names the boxes but leaves their placement to the constructor.
// Services_R has Slot::None, so the base neither loads nor stores it; loadExtra and takeExtra
// carry it through Dlg_Value4.
DetailDesc uriageDetail()
{
    DetailDesc d;
    d.caption = u" <売上科目メンテナンス>"_s;
    d.codeCaption = u"売上コード"_s;
    d.codeFormat = u"000"_s;
    d.texts = {
        {u"sName"_s, u"売上名"_s, 20, u"名称（半角20桁）を入力"_s, Slot::Text1, u"名称"_s},
        {u"sName2"_s,
         u"英字"_s,
         20,
         u"英字名称（半角20桁）を入力"_s,
         Slot::Text6,
         u"英字名称"_s,
         true},
        {u"sTanka"_s, u"単価"_s, 0, u"入金単価を入力"_s, Slot::Text3, {}, true, 7, true},
        {u"Services_R"_s,
         u"サービス率"_s,
         0,
         u"サービス料率を入力"_s,
         Slot::None,
         {},
         true,
         2,
         true},
    };
    // finishForm skips names that have no registered control, so this order may list controls this
    // window never creates.
    d.focusOrder = {u"sName"_s,
                    u"sName2"_s,
                    u"sTanka"_s,
                    u"Services_R"_s,
                    u"Check1"_s,
                    u"Command1"_s,
                    u"Command2"_s,
                    u"Command3"_s,
                    u"Cmd_Syohizei"_s,
                    u"Cmd_Services"_s,
                    u"Cmd_Bumon"_s,
                    u"Spread1"_s,
                    u"Cmd_Tuika"_s,
                    u"Cmd_Sakujo"_s,
                    u"Cmd_Tanka"_s,
                    u"Cmd_Komoku"_s,
                    u"Check2"_s};
    d.saveQuery = u"Q_メンテ・売上科目_EDIT"_s;
    d.placeFields = false;
    return d;
}

// Window heights with the package area hidden and shown.
constexpr int kShortHeight = 4290;
constexpr int kTallHeight = 6675;

// Set-line grid columns.
enum Col { cCode = 1, cName, cBumon, cTanka, cZei, cService, cBlank, cLast = 15 };

// The service rate a rate box stands for: never 0 once the window shows a breakdown, 10 then.
qint32 serviceRate(const QString &typed)
{
    const qint32 rate = txt::valLong(typed);
    // Example: a box reading as 0 gives 10, and "8" gives 8.
    return rate == 0 ? 10 : rate;
}

// A set price as a picker lists it ("10,800", "-1,500") or the grid shows it ("-1500"), sign
// and all; empty or unreadable text is 0.
qint32 setPrice(const QString &text)
{
    return txt::parseWhole(text, true).value_or(0);
}

} // namespace

F_Ment_Uriage2::F_Ment_Uriage2(QWidget *parent)
    : MasterDetail(uriageDetail(), parent)
{
    sTanka = text(u"sTanka"_s);
    Services_R = text(u"Services_R"_s);
    // Wraps makePickerLine and copies its three widgets into the member pointers passed by
    // reference. The click reaches the handler through a member-function pointer, and
    // makePickerLine already runs it under guard.
    const auto line = [this](const QStringList &names,
                             QLabel *&code,
                             QPushButton *&button,
                             QLabel *&name,
                             void (F_Ment_Uriage2::*click)()) {
        const PickerLine l = makePickerLine(names, [this, click] { (this->*click)(); });
        code = l.code;
        button = l.button;
        name = l.name;
    };
    // The four picker lines are only created here; addCell places them further down.
    line({u"Kubun"_s, u"Cmd_Komoku"_s, u"KubunName"_s},
         Kubun,
         Cmd_Komoku,
         KubunName,
         &F_Ment_Uriage2::Cmd_Komoku_Click);
    line({u"BCode"_s, u"Cmd_Bumon"_s, u"BName"_s},
         BCode,
         Cmd_Bumon,
         BName,
         &F_Ment_Uriage2::Cmd_Bumon_Click);
    line({u"Services_Code"_s, u"Cmd_Services"_s, u"Services_Name"_s},
         Services_Code,
         Cmd_Services,
         Services_Name,
         &F_Ment_Uriage2::Cmd_Services_Click);
    line({u"Syohizei_Code"_s, u"Cmd_Syohizei"_s, u"Syohizei_Name"_s},
         Syohizei_Code,
         Cmd_Syohizei,
         Syohizei_Name,
         &F_Ment_Uriage2::Cmd_Syohizei_Click);

    // The breakdown of the price, right-aligned.
    const auto amount = [this](const QString &name) {
        auto *l = new QLabel(this);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(twips(1200));
        // Naming the labels lets control() find them; they never get a slot value, only what
        // Kingaku_Disp writes.
        nameControl(name, l);
        return l;
    };
    L_Kihon = amount(u"L_Kihon"_s);
    L_Services = amount(u"L_Services"_s);
    L_Services2 = amount(u"L_Services2"_s);
    L_Syohizei = amount(u"L_Syohizei"_s);
    L_Services2Z = amount(u"L_Services2Z"_s);
    L_Syokei = amount(u"L_Syokei"_s);
    L_Gokei = amount(u"L_Gokei"_s);

    Check1 = new QCheckBox(u"この科目を分散集計する"_s, this);
    Check2 = new QCheckBox(u"この科目はルームチャージ"_s, this);
    nameControl(u"Check1"_s, Check1);
    nameControl(u"Check2"_s, Check2);

    // Seven rows of up to three caption-and-field pairs.
    addCell(0, 0, u"売上コード"_s, {Code});
    addCell(0, 1, u"売上名"_s, {text(u"sName"_s)});
    addCell(0, 2, u"英字"_s, {text(u"sName2"_s)});
    addCell(1, 0, u"単価"_s, {sTanka});
    addCell(1, 1, u"項目区分"_s, {Kubun, Cmd_Komoku, KubunName});
    addCell(2, 0, u"部門コード"_s, {BCode, Cmd_Bumon, BName});
    addCell(2, 1, u"基本金額"_s, {L_Kihon});
    addCell(3, 0, u"サービス料"_s, {Services_Code, Cmd_Services, Services_Name});
    addCell(3, 1, u"サービス料（込）"_s, {L_Services});
    addCell(3, 2, u"サービス料（別）"_s, {L_Services2});
    addCell(4, 0, u"サービス率"_s, {Services_R, new QLabel(u"％"_s, this)});
    addCell(4, 1, u"消費税"_s, {L_Syohizei});
    addCell(4, 2, u"サービス料（税）"_s, {L_Services2Z});
    addCell(5, 0, u"消費税"_s, {Syohizei_Code, Cmd_Syohizei, Syohizei_Name});
    addCell(5, 1, u"小計"_s, {L_Syokei});
    addCell(5, 2, u"合計"_s, {L_Gokei});
    fields()->addWidget(Check1, 6, 0, 1, 2);
    fields()->addWidget(Check2, 6, 2, 1, 4);
    // Undoes the stretch the base gives column 2 for its own two-column rows, and lets the last
    // field column take the spare width instead.
    fields()->setColumnStretch(2, 0);
    fields()->setColumnStretch(5, 1);
    fields()->setVerticalSpacing(2);
    // Caps the rate box at six digit widths and the price box at eleven.
    Services_R->setMaximumWidth(Services_R->fontMetrics().horizontalAdvance(u'0') * 6);
    sTanka->setMaximumWidth(sTanka->fontMetrics().horizontalAdvance(u'0') * 11);

    // The package area: the set lines and their buttons.
    Bunsan = new QWidget(this);
    Spread1 = new Grid(Bunsan);
    Spread1->setMinimumHeight(twips(2200));
    Spread1->setMinimumWidth(twips(9000));
    nameControl(u"Spread1"_s, Spread1->table());
    Cmd_Tuika = new QPushButton(u"行の追加"_s, Bunsan);
    Cmd_Sakujo = new QPushButton(u"行の削除"_s, Bunsan);
    Cmd_Tanka = new QPushButton(u"単価設定"_s, Bunsan);
    nameControl(u"Cmd_Tuika"_s, Cmd_Tuika);
    nameControl(u"Cmd_Sakujo"_s, Cmd_Sakujo);
    nameControl(u"Cmd_Tanka"_s, Cmd_Tanka);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {Cmd_Tuika, Cmd_Sakujo, Cmd_Tanka})
        side->addWidget(b);
    side->addStretch();
    auto *area = new QHBoxLayout(Bunsan);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(Spread1, 1);
    area->addLayout(side);
    // The package area spans all six grid columns below the check boxes, and Bunsan_Disp shows or
    // hides it as a whole.
    fields()->addWidget(Bunsan, 7, 0, 1, 6);

    // Connects a button to a handler through a member-function pointer and runs the handler under
    // guard.
    const auto click = [this](QPushButton *b, void (F_Ment_Uriage2::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };
    click(Cmd_Tuika, &F_Ment_Uriage2::Cmd_Tuika_Click);
    click(Cmd_Sakujo, &F_Ment_Uriage2::Cmd_Sakujo_Click);
    // clicked fires only on user action, so setChecked in loadExtra does not run Check1_Click;
    // loadExtra calls Bunsan_Disp itself.
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([this] { Check1_Click(); }); });

    // priceRule gets Kingaku_Disp as its callback, so the breakdown follows the price box.
    priceRule(*this, sTanka, [this] { Kingaku_Disp(); });
    // Leaving the rate box drops its highlight and recomputes the breakdown, which also turns a
    // rate of 0 into 10.
    onLostFocus(Services_R, [this] {
        Module1::Focus_Set(Services_R, 0, 0x00FFFF, QString(), statusPanel());
        Kingaku_Disp();
        return true;
    });
}

// Runs after the base has put Dlg_Text1, Dlg_Text3 and Dlg_Text6 into the name, price and English
// boxes. Codes come from Dlg_Value with leading zeros and names come from Dlg_Text. The rate box
// is usable only while a service class is set.
void F_Ment_Uriage2::loadExtra()
{
    const auto &g = app::G;
    BName->setText(txt::nullTrim(g.Dlg_Text[2]));
    Syohizei_Name->setText(txt::nullTrim(g.Dlg_Text[4]));
    Services_Name->setText(txt::nullTrim(g.Dlg_Text[5]));
    Check1->setChecked(txt::nullTrim(g.Dlg_Text[7]) == mark);
    Check2->setChecked(txt::nullTrim(g.Dlg_Text[9]) == mark);
    BCode->setText(txt::formatAs(g.Dlg_Value[1], u"00"));
    Syohizei_Code->setText(txt::formatAs(g.Dlg_Value[2], u"0"));
    Services_Code->setText(txt::formatAs(g.Dlg_Value[3], u"0"));
    Services_R->setEnabled(g.Dlg_Value[3] != 0);
    Kubun->setText(txt::formatAs(g.Dlg_Value[5], u"0"));
    KubunName->setText(txt::nullTrim(g.Dlg_Text[8]));

    // The set grid is laid out on each load: it starts with no rows, the narrow code column 0 and
    // eight headed columns. Columns 9 to cLast exist but carry no heading.
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(cLast);
    Spread1->setColWidth(0, 3);
    const std::array<std::pair<QString, double>, 8> heads{{{u"CODE"_s, 5},
                                                           {u"名称"_s, 30},
                                                           {u"部門"_s, 20},
                                                           {u"単価"_s, 10},
                                                           {u"消費税"_s, 10},
                                                           {u"サービス"_s, 10},
                                                           {QString(), 10},
                                                           {QString(), 10}}};
    for (int c = 1; c <= 8; ++c) {
        Spread1->setText(c, 0, heads[std::size_t(c - 1)].first);
        Spread1->setColWidth(c, heads[std::size_t(c - 1)].second);
    }
    // Shows or hides the package area before the names and amounts are filled in. When the area
    // shows, it reads the stored set lines for the code in Code.
    Bunsan_Disp(Check1->isChecked() ? 1 : 0);

    // Set after Bunsan_Disp and before Kingaku_Disp, which reads it.
    Services_R->setText(txt::formatAs(g.Dlg_Value[4], u"00"));
    // A free code arrives without names: look them up from its codes.
    if (txt::lenByte(BName->text()) < 1) {
        Bumon_Rec rec;
        rec.Code = txt::valLong(BCode->text());
        Master::Bumon_Get(rec);
        BName->setText(rec.部門名称);
    }
    if (txt::lenByte(Services_Name->text()) < 1) {
        QString name;
        Master::Service_Name_Get(txt::valLong(Services_Code->text()), name);
        Services_Name->setText(name);
    }
    if (txt::lenByte(Syohizei_Name->text()) < 1) {
        QString name;
        Master::Zei_Name_Get(txt::valLong(Syohizei_Code->text()), name);
        Syohizei_Name->setText(name);
    }
    // Computes the breakdown once from the loaded price, classes and rate.
    Kingaku_Disp();
}

// Fills a Kingaku_Rec from the price box, the tax and service class codes and the rate.
// Kingaku_Keisan then computes it, and each part is shown with thousands separators. An unreadable
// price counts as 0. A rate box reading as 0 is rewritten to 10 before the calculation, so the
// rate shown and the rate used agree; for example "0" becomes "10".
void F_Ment_Uriage2::Kingaku_Disp()
{
    Kingaku::Kingaku_Rec rec;
    rec.金額 = readPrice(sTanka->text()).value_or(0);
    rec.消費税区分 = qint16(txt::valLong(Syohizei_Code->text()));
    rec.サービス区分 = qint16(txt::valLong(Services_Code->text()));
    const qint32 rate = serviceRate(Services_R->text());
    if (txt::valLong(Services_R->text()) == 0)
        Services_R->setText(QString::number(rate));
    rec.サービス率 = qint16(rate);
    Kingaku::Kingaku_Keisan(rec);
    const auto show = [](QLabel *l, qint32 v) {
        l->setText(txt::formatAs(v, u"#,##0"));
    };
    show(L_Kihon, rec.基本金額);
    show(L_Syohizei, rec.消費税内);
    show(L_Services, rec.サービス料内);
    show(L_Services2, rec.サービス料外);
    show(L_Services2Z, rec.サービス料外税);
    show(L_Syokei, rec.小計);
    show(L_Gokei, rec.合計);
}

// Passes kind 3 to the class picker and recomputes only when a department was actually picked.
void F_Ment_Uriage2::Cmd_Bumon_Click()
{
    if (pickClass(3, BCode, BName))
        Kingaku_Disp();
}

// After a new service class is picked, the rate box is enabled only for a non-zero code, the same
// rule loadExtra applies.
void F_Ment_Uriage2::Cmd_Services_Click()
{
    if (!pickClass(0, Services_Code, Services_Name))
        return;
    Services_R->setEnabled(txt::valLong(Services_Code->text()) != 0);
    Kingaku_Disp();
}

void F_Ment_Uriage2::Cmd_Syohizei_Click()
{
    if (pickClass(1, Syohizei_Code, Syohizei_Name))
        Kingaku_Disp();
}

// No recompute here, because Kingaku_Disp does not read the category.
void F_Ment_Uriage2::Cmd_Komoku_Click()
{
    pickClass(5, Kubun, KubunName);
}

// Ticking only shows or hides the set. The package flag that gets stored is decided in takeExtra
// from the line count.
void F_Ment_Uriage2::Check1_Click()
{
    Bunsan_Disp(Check1->isChecked() ? 1 : 0);
}

// Mode 1 shows and enables the package area and reloads the set lines from the database. Any other
// mode hides the area and empties the grid, so an unticked box saves an empty set, and ticking
// again re-reads the stored lines.
void F_Ment_Uriage2::Bunsan_Disp(int mode)
{
    const bool show = mode == 1;
    Bunsan->setVisible(show);
    for (QWidget *w : {static_cast<QWidget *>(Spread1),
                       static_cast<QWidget *>(Cmd_Tuika),
                       static_cast<QWidget *>(Cmd_Sakujo),
                       static_cast<QWidget *>(Cmd_Tanka)})
        w->setEnabled(show);
    if (show)
        Bunsan_Set();
    else
        Spread1->setMaxRows(0);
    // The window is short while the package area is hidden and grows by it when it shows; its
    // rows may need more height than the fixed heights give in the fonts of this desktop.
    for (QLayout *l : {body()->layout(), layout()}) {
        // Activating the layouts first makes sizeHint and minimumSizeHint reflect whether the area
        // is now shown.
        if (l)
            l->activate();
    }
    // Example: showing asks for twips(6675) and hiding asks for twips(4290). The minimum size hint
    // wins when it is taller, and the width never drops below the current one.
    const int height = twips(show ? kTallHeight : kShortHeight);
    resize(std::max(width(), sizeHint().width()), std::max(height, minimumSizeHint().height()));
}

// Reads the set lines for the code shown in Code through Q_メンテ・分散セット_GET and appends one grid row
// per record, numbering rows from 1 in column 0. Codes show as three digits and prices as plain
// integers, the form setPrice reads back in saveMore. Column cBlank gets a single space.
void F_Ment_Uriage2::Bunsan_Set()
{
    db::Recordset rs(
        app::mainDb(), u"Q_メンテ・分散セット_GET"_s, {{u"Code"_s, txt::nullTrim(Code->text())}});
    // The GridFill object is held for the whole fill.
    GridFill fill(*Spread1);
    Spread1->setMaxRows(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int row = Spread1->maxRows() + 1;
        Spread1->setMaxRows(row);
        Spread1->setText(0, row, QString::number(row));
        Spread1->setText(
            cCode, row, txt::formatAs(rs.value(u"売上CODE2").value_or(QVariant()), u"000"));
        Spread1->setText(cName, row, rs.text(u"名称"));
        Spread1->setText(cBumon, row, rs.text(u"部門名称"));
        Spread1->setText(cTanka, row, txt::formatAs(rs.value(u"単価").value_or(QVariant()), u"0"));
        Spread1->setText(cZei, row, rs.text(u"消費税名称"));
        Spread1->setText(cService, row, rs.text(u"サービス名称"));
        Spread1->setText(cBlank, row, u" "_s);
        Spread1->setAlign(cCode, row, Grid::AlignCenter);
        Spread1->setAlign(cTanka, row, Grid::AlignRight);
        Spread1->setAlign(cZei, row, Grid::AlignCenter);
        Spread1->setAlign(cService, row, Grid::AlignCenter);
    }
}

// Opens the sales-item picker and, when it returns a pick, appends one line from the globals it
// left: Dlg_Code, Dlg_Name and Dlg_Text1 to 4. The line exists only in the grid until 登録.
void F_Ment_Uriage2::Cmd_Tuika_Click()
{
    if (!picked(win::F_Select_Uriage, this))
        return;
    const auto &g = app::G;
    const int row = Spread1->maxRows() + 1;
    Spread1->setMaxRows(row);
    Spread1->setText(0, row, QString::number(row));
    Spread1->setText(cCode, row, txt::formatAs(g.Dlg_Code, u"000"));
    Spread1->setText(cName, row, txt::nullTrim(g.Dlg_Name));
    // The component's own price as the picker lists it ("10,800").
    Spread1->setText(cTanka, row, QString::number(setPrice(g.Dlg_Text[1])));
    Spread1->setText(cZei, row, txt::nullTrim(g.Dlg_Text[3]));
    Spread1->setText(cService, row, txt::nullTrim(g.Dlg_Text[2]));
    Spread1->setText(cBumon, row, txt::nullTrim(g.Dlg_Text[4]));
    Spread1->setAlign(cCode, row, Grid::AlignCenter);
    Spread1->setAlign(cTanka, row, Grid::AlignRight);
    Spread1->setAlign(cZei, row, Grid::AlignCenter);
    Spread1->setAlign(cService, row, Grid::AlignCenter);
}

// Removes only the first selected row: each later row is copied up one place and the last row is
// dropped. Example: with three lines and row 2 selected, row 3 moves into row 2 and the grid ends
// with two rows. Column 0 still reads 1 and 2, because that column is not copied.
void F_Ment_Uriage2::Cmd_Sakujo_Click()
{
    const auto selected = Spread1->selectedRows();
    if (selected.empty())
        return;
    const int gone = selected.front();
    const int n = Spread1->maxRows();
    for (int r = gone; r < n; ++r) {
        for (int c = 1; c <= cLast; ++c) {
            Spread1->setText(c, r, Spread1->text(c, r + 1));
            Spread1->setAlign(c, r, Spread1->align(c, r + 1));
        }
    }
    Spread1->setMaxRows(n - 1);
}

// A false result stops 登録 before any global is written.
bool F_Ment_Uriage2::acceptInput()
{
    return priceTold(sTanka);
}

void F_Ment_Uriage2::takeExtra()
{
    // The values as stored, read from the boxes without changing them: a refused save leaves
    // the window as it was.
    auto &g = app::G;
    g.Dlg_Text[2] = txt::nullTrim(BName->text());
    // The price is stored as a plain integer string, and writeExtra parses it again.
    g.Dlg_Text[3] = QString::number(readPrice(sTanka->text()).value_or(0));
    g.Dlg_Text[4] = txt::nullTrim(Syohizei_Name->text());
    g.Dlg_Text[5] = txt::nullTrim(Services_Name->text());
    g.Dlg_Text[8] = txt::nullTrim(KubunName->text());
    // The package flag follows the set: set exactly when it has lines.
    g.Dlg_Text[7] = markOf(Spread1->maxRows() > 0);
    g.Dlg_Text[9] = markOf(Check2->isChecked());
    g.Dlg_Value[1] = txt::valLong(BCode->text());
    g.Dlg_Value[2] = txt::valLong(Syohizei_Code->text());
    g.Dlg_Value[3] = txt::valLong(Services_Code->text());
    // The rate goes through serviceRate, so a rate of 0 is stored as 10.
    g.Dlg_Value[4] = serviceRate(Services_R->text());
    g.Dlg_Value[5] = txt::valLong(Kubun->text());
}

// Runs after the base has emptied the slots of the described boxes. The zeros and empty names set
// here are what writeExtra receives.
void F_Ment_Uriage2::blankExtra()
{
    auto &g = app::G;
    for (int i = 1; i <= 7; ++i)
        g.Dlg_Text[std::size_t(i)].clear();
    for (int i = 1; i <= 4; ++i)
        g.Dlg_Value[std::size_t(i)] = 0;
    // Category, its name and the room-charge mark stay as the window opened with them. The
    // package flag is cleared (Dlg_Text7); the set lines stay stored and shown.
}

// Adds the item's own fields to the master row the base is editing. ok keeps collecting results,
// so every field is still attempted after one fails. On 削除 the price is written as 0 outright.
// Flags are written as -1 when set and 0 when clear. The room-charge column is taken from the box,
// not from a global, so 削除 keeps it as shown.
bool F_Ment_Uriage2::writeExtra(db::Recordset &rs)
{
    const auto &g = app::G;
    const qint32 price = deleting() ? 0 : readPrice(g.Dlg_Text[3]).value_or(0);
    bool ok = rs.Set(u"部門CODE", g.Dlg_Value[1]);
    ok = rs.Set(u"単価", price) && ok;
    ok = rs.Set(u"消費税区分", g.Dlg_Value[2]) && ok;
    ok = rs.Set(u"サービス区分", g.Dlg_Value[3]) && ok;
    ok = rs.Set(u"サービス率", g.Dlg_Value[4]) && ok;
    ok = rs.Set(u"項目区分CODE", g.Dlg_Value[5]) && ok;
    ok = rs.Set(u"分散セット", g.Dlg_Text[7] == mark ? -1 : 0) && ok;
    return rs.Set(u"ルームチャージ", Check2->isChecked() ? -1 : 0) && ok;
}

// Runs inside Master_Save's transaction after the master row has been updated. It deletes every
// stored set line of this code, then adds one row per grid line numbered 1 to n, so the stored
// order follows the grid. Any failed delete, add or update returns false, and Master_Save then
// reports NotWritten without committing.
bool F_Ment_Uriage2::saveMore()
{
    // 削除 leaves the stored set lines as they are.
    if (deleting())
        return true;
    const QString code = txt::nullTrim(Code->text());
    db::Recordset rs(app::mainDb(), u"Q_メンテ・分散セット_EDIT"_s, {{u"Code"_s, code}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!rs.Delete())
            return false;
    }
    for (int r = 1; r <= Spread1->maxRows(); ++r) {
        if (!rs.AddNew())
            return false;
        // 売上CODE1 takes this item's code and 売上CODE2 takes the line's component code.
        bool ok = rs.Set(u"売上CODE1", txt::valLong(code));
        ok = rs.Set(u"行番号", r) && ok;
        ok = rs.Set(u"売上CODE2", txt::valLong(Spread1->text(cCode, r))) && ok;
        ok = rs.Set(u"単価", setPrice(Spread1->text(cTanka, r))) && ok;
        if (!ok || !rs.Update())
            return false;
    }
    return true;
}

} // namespace masters
