/*
 * Shows the invoice being edited in the opener window as a read-only "ご 会 計 書" form with print and
 * preview. buildForm creates and lays out the widgets. Form_Load copies the header from the
 * opener's controls, loads the banner image, and then calls Insatsu_Meisai_Set. Insatsu_Meisai_Set
 * fills the list from the print-line query and totals it. Each list line is fixed-width cp932
 * bytes, and the headings above it are placed at the same byte offsets. Both report buttons
 * prepare Rpt_Seikyusyo from the stored query named by recordSource on the print database.
 */
#include "invoice/F_Seikyusyo_Kakunin.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Paths.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/Rpt_Seikyusyo.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Text filled with blanks and cut to n cp932 bytes.
QString padRight(const QString &s, int n)
{
    // Appending n blanks lets short text fill the field, and leftByte then cuts it to exactly n
    // bytes; for example "ABC" with n = 5 becomes "ABC  ", and longer text loses its tail.
    return txt::leftByte(QString(s + QString(n, u' ')), n);
}

// Right-aligned in n bytes: the last n bytes of blanks followed by the text.
QString padLeft(const QString &s, int n)
{
    // rightByte keeps the last n bytes, so "1,000" with n = 8 gives "   1,000", and text longer
    // than n bytes loses its leading characters.
    return txt::rightByte(QString(QString(2 * n, u' ') + s), n);
}

// The bytes of each amount field of a list line: the widest text a print line puts there, the
// largest amount an invoice bills below zero in brackets (an outside service charge), so that no
// amount loses its leading digits.
int kakuninAmountBytes()
{
    // The parentheses count toward the width because a below-zero amount is printed bracketed.
    return txt::lenByte(QString(u"("_s + Kingaku::widestAmount(u"#,##0") + u")"_s));
}

// Where the room field of a list line begins, in bytes, and how long it is; the two amounts
// follow it.
constexpr int kakuninHeyaAt = 48;
constexpr int kakuninHeyaBytes = 10;

} // namespace

// The opener is held by reference and read again in Form_Load, so it must outlive this form.
F_Seikyusyo_Kakunin::F_Seikyusyo_Kakunin(const F_Seikyusyo &opener, QWidget *parent)
    : FormBase(parent)
    , m_opener(opener)
{
    buildForm();
}

void F_Seikyusyo_Kakunin::buildForm()
{
    setObjectName(u"F_Seikyusyo_Kakunin"_s);
    const QStringList captions1 = {u"Room No."_s,
                                   u"様"_s,
                                   u"Arr."_s,
                                   u"Dep."_s,
                                   u"Term"_s,
                                   u"泊"_s,
                                   u"個人"_s,
                                   u"団体"_s,
                                   u"Room Rate."_s,
                                   u"Infomation."_s,
                                   u"ご請求額"_s,
                                   u"TOTAL CHARGES"_s,
                                   u"ご利用金額"_s,
                                   u"お支払金額"_s,
                                   u"ご精算額"_s};
    // Label1 indices follow the caption order; the grid below places each label by that index, for
    // example [10] and [11] as the stacked billed heading.
    for (int i = 0; i < 15; ++i)
        Label1[size_t(i)] = new QLabel(captions1.at(i), this);
    const QStringList captions2 = {u"日付"_s, u"科目名称"_s, u"金額"_s, u"部屋"_s, u"ご入金額"_s};
    for (int i = 0; i < 5; ++i)
        Label2[size_t(i)] = new QLabel(captions2.at(i), this);
    // Sunken panel labels hold the copied values: text is left-aligned, and counts and amounts are
    // right-aligned.
    const auto value = [this](Qt::Alignment a = Qt::AlignLeft) {
        auto *l = new QLabel(this);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(a | Qt::AlignVCenter);
        l->setMinimumWidth(60);
        return l;
    };
    Picture1 = new QLabel(this);
    Picture1->setAlignment(Qt::AlignCenter);
    Label3 = new QLabel(u"ご 会 計 書"_s, this);
    Label3->setAlignment(Qt::AlignCenter);
    QFont title = Label3->font();
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    Label3->setFont(title);
    L_Heya = value();
    L_Name = value();
    L_Checkin = value();
    L_CheckOut = value();
    L_Haku = value(Qt::AlignRight);
    L_Kojin = value(Qt::AlignRight);
    L_Dantai = value(Qt::AlignRight);
    L_Biko = value();
    L_Seikyu = value(Qt::AlignRight);
    L_Goriyo = value(Qt::AlignRight);
    L_Oshiharai = value(Qt::AlignRight);
    L_Goseisan = value(Qt::AlignRight);
    List = new QListWidget(this);
    // A fixed-pitch face keeps the byte columns of listLine aligned; the heading positions below
    // assume each byte is as wide as '0'.
    QFont mono(u"ＭＳ ゴシック"_s);
    mono.setStyleHint(QFont::TypeWriter);
    List->setFont(mono);

    auto *top = new QVBoxLayout(body());
    top->addWidget(Picture1);
    top->addWidget(Label3);
    auto *g = new QGridLayout;
    g->addWidget(Label1[0], 0, 0);
    g->addWidget(L_Heya, 0, 1);
    g->addWidget(L_Name, 0, 2, 1, 5);
    g->addWidget(Label1[1], 0, 7);
    g->addWidget(Label1[2], 1, 0);
    g->addWidget(L_Checkin, 1, 1);
    g->addWidget(Label1[3], 1, 2);
    g->addWidget(L_CheckOut, 1, 3);
    g->addWidget(Label1[4], 1, 4);
    auto *haku = new QHBoxLayout;
    haku->addWidget(L_Haku);
    haku->addWidget(Label1[5]);
    g->addLayout(haku, 1, 5);
    g->addWidget(Label1[6], 2, 0);
    g->addWidget(L_Kojin, 2, 1);
    g->addWidget(Label1[7], 2, 2);
    g->addWidget(L_Dantai, 2, 3);
    g->addWidget(Label1[8], 3, 0);
    g->addWidget(Label1[9], 3, 2);
    g->addWidget(L_Biko, 3, 3, 1, 5);
    auto *billed = new QVBoxLayout;
    billed->addWidget(Label1[10]);
    billed->addWidget(Label1[11]);
    g->addLayout(billed, 4, 0);
    g->addWidget(L_Seikyu, 4, 1, 1, 2);
    top->addLayout(g);
    // The headings stand over the byte columns of the list lines.
    auto *heads = new QWidget(this);
    const int cw = QFontMetrics(List->font()).horizontalAdvance(u'0');
    // An item's text begins the view's text margin inside the list's frame.
    const int x0 = List->frameWidth() +
                   List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List) + 1;
    const int h = fontMetrics().height() + 4;
    heads->setFixedHeight(h);
    // Each heading is reparented into heads and given an absolute position; with cw = 8 and x0 =
    // 3, the room heading at byte 48 sits at x = 387 and is 80 pixels wide.
    const auto at = [&](int i, int firstByte, int bytes, Qt::Alignment a) {
        Label2[size_t(i)]->setParent(heads);
        Label2[size_t(i)]->setGeometry(x0 + cw * firstByte, 0, cw * bytes, h);
        Label2[size_t(i)]->setAlignment(a | Qt::AlignVCenter);
    };
    // These offsets mirror listLine: a leading blank, the date at bytes 1–5, a blank, the item at
    // 7–46, a blank, the room at 48–57, then the two amount fields back to back.
    at(0, 1, 5, Qt::AlignLeft);
    at(1, 7, 40, Qt::AlignLeft);
    at(3, kakuninHeyaAt, kakuninHeyaBytes, Qt::AlignLeft);
    const int amountBytes = kakuninAmountBytes();
    const int kingaku1At = kakuninHeyaAt + kakuninHeyaBytes;
    at(2, kingaku1At, amountBytes, Qt::AlignRight);
    at(4, kingaku1At + amountBytes, amountBytes, Qt::AlignRight);
    // The minimum width fits every column plus two spare characters, with the text margin on both
    // sides.
    List->setMinimumWidth(2 * x0 + cw * (kingaku1At + 2 * amountBytes + 2));
    top->addWidget(heads);
    top->addWidget(List, 1);
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label1[12]);
    totals->addWidget(L_Goriyo);
    totals->addWidget(Label1[13]);
    totals->addWidget(L_Oshiharai);
    totals->addWidget(Label1[14]);
    totals->addWidget(L_Goseisan);
    top->addLayout(totals);
    auto *panel = new QFrame(this);
    panel->setObjectName(u"SSPanel1"_s);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *bar = new QHBoxLayout(panel);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
    setCloseOnly(Command1);
    Command3 = new QPushButton(u"プレビュー"_s, panel);
    Command2 = new QPushButton(u"印刷(&Y)"_s, panel);
    bar->addWidget(Command1);
    bar->addStretch();
    bar->addWidget(Command3);
    bar->addWidget(Command2);
    top->addWidget(panel);
    statusPanel();
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    setFocusChain({Command1, Command3, Command2});
    resize(twips(10800), twips(10000));
}

void F_Seikyusyo_Kakunin::Form_Load()
{
    // Reads the opener's current control values, so it must run after construction and while the
    // opener still holds the edited invoice.
    const F_Seikyusyo &w = m_opener;
    setWindowTitle(u"Kelvane2 <請求書確認>"_s);
    L_Heya->setText(w.Heya_Name->text());
    L_Checkin->setText(w.Dymd1->text());
    L_CheckOut->setText(w.Dymd2->text());
    // When Check3 is checked, a single blank is shown in place of the nights text.
    L_Haku->setText(w.Check3->isChecked() ? u" "_s : w.HakuLbl->text());
    L_Kojin->setText(w.sNin->text());
    L_Dantai->setText(w.sNin2->text());
    L_Biko->setText(w.sBiko->text());
    L_Name->clear();
    // The first checked of the three Option1 buttons chooses the addressee form, passed as its
    // index; if none is checked, the name stays empty from clear().
    for (int i = 0; i < 3; ++i)
        if (w.Option1[size_t(i)]->isChecked()) {
            L_Name->setText(
                Seikyu::Atesaki(QString::number(i), w.Shimei2->text(), w.Kaisya2->text()));
            break;
        }
    // A yen sign (U+00A5): a backslash would show as a backslash in the Noto faces.
    L_Seikyu->setText(u"\u00A5"_s + Seikyu::yen(w.Seikyu_Gokei));
    // The banner: no picture, and no message, when the file is missing or is no picture.
    QImageReader reader(Paths::currentPath(u"kelvane.rub"_s));
    // The banner file's extension is not an image type, so its format must be detected from the
    // content.
    reader.setDecideFormatFromContent(true);
    const QImage banner = reader.read();
    if (!banner.isNull())
        Picture1->setPixmap(QPixmap::fromImage(banner));
    else
        Picture1->hide();
    // Runs last because it may overwrite the check-in and check-out dates taken from the opener.
    Insatsu_Meisai_Set();
}

QString F_Seikyusyo_Kakunin::listLine(const QString &hiduke,
                                      const QString &kamoku,
                                      const QString &heya,
                                      const QString &kingaku1,
                                      const QString &kingaku2)
{
    // For example, date "04/01", item "宿泊料", room "101" and amounts "12,000" and "" become one
    // line whose amounts end at the right edge of their fields.
    return u" "_s + padRight(hiduke, 5) + u" "_s + padRight(kamoku, 40) + u" "_s +
           padRight(heya, kakuninHeyaBytes) + padLeft(kingaku1, kakuninAmountBytes()) +
           padLeft(kingaku2, kakuninAmountBytes());
}

void F_Seikyusyo_Kakunin::Insatsu_Meisai_Set()
{
    List->clear();
    qint64 goriyo = 0, oshiharai = 0;
    db::Recordset rs(app::printDb(), u"QW_請求書（印字明細）"_s);
    // The first print row's dates replace the opener's dates; with no rows, the opener's dates
    // stay.
    if (rs.MoveFirst()) {
        L_Checkin->setText(rs.text(u"チェックイン"));
        L_CheckOut->setText(rs.text(u"チェックアウト"));
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        List->addItem(listLine(rs.text(u"日付欄"),
                               rs.text(u"科目欄"),
                               rs.text(u"部屋欄"),
                               rs.value(u"金額欄１").value_or(QVariant()).toString(),
                               rs.value(u"金額欄２").value_or(QVariant()).toString()));
        // Totals come from the numeric columns, not the display text, and are summed in 64 bits.
        goriyo += rs.number(u"金額１");
        oshiharai += rs.number(u"金額２");
    }
    L_Goriyo->setText(Seikyu::yen(goriyo));
    L_Oshiharai->setText(Seikyu::yen(oshiharai));
    // The balance is use minus payments; for example, 12,000 used and 5,000 paid shows 7,000.
    L_Goseisan->setText(Seikyu::yen(goriyo - oshiharai));
}

void F_Seikyusyo_Kakunin::Command1_Click()
{
    // The shared dialog result is set to 0 before the window closes.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Seikyusyo_Kakunin::Command2_Click()
{
    app::G.Printer_Dialog = 1; // a printer.txt without "ダイアログ" prints through the dialog
    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seikyusyo::recordSource()));
    // Prepare runs before the flag is tested, so whatever its reading of the printer settings
    // leaves in Printer_Dialog decides whether the print dialog appears.
    r.PrintReport(app::G.Printer_Dialog == 1, this);
}

void F_Seikyusyo_Kakunin::Command3_Click()
{
    Rpt_Seikyusyo r;
    // Preview prepares the same query as printing but leaves Printer_Dialog untouched.
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seikyusyo::recordSource()));
    r.Show(this);
}
