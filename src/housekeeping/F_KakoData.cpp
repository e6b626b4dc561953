/*
 * Read-only view of one earlier stay; the only data it writes is the line numbers of the payment
 * lines. run builds the window, calls Form_Load and opens it as a modal window. Form_Load lays out
 * the grids first, then fills them in a fixed order. The header and the history come from the main
 * file. Rooms, sales, payments and invoices come from stayDb, which is the archive file when
 * Kako_Flag is non-zero. That archive connection is opened on first use and dropped when loading
 * ends. Consecutive room-nights are merged by roomRuns, and each list's total is shown in a label
 * beside its grid.
 */
#include "housekeeping/F_KakoData.h"

#include "app/CaptionLabel.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/Paths.h"
#include "data/Keys.h"
#include "data/Seikyusyo.h"
#include "data/Siyo.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace housekeeping {

namespace {

// setAutoFillBackground is what makes the grey Window colour visible behind the value.
QLabel *valueLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setMargin(2);
    l->setMinimumWidth(60);
    return l;
}

QFrame *panel(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// An amount as stored, signed; an empty or unreadable value counts 0.
qint64 amount(const db::Recordset &rs, QStringView field)
{
    const auto v = rs.value(field);
    // A missing field and an unreadable value both give 0.
    return v ? report::amountOf(*v).value_or(0) : 0;
}

QString yen(qint64 n)
{
    return txt::formatAs(n, u"#,##0");
}

// One grid column: its heading goes in row 0 unless headed is false.
struct Column
{
    QString heading;
    double width; // characters; 0 keeps the grid's own
    bool headed = true;
};

// Column 0 is the row-number column; it never gets a heading here, because c starts heading at 1.
// With 10 Column entries, setMaxCols(9) gives columns 0 to 9. setMaxRows(0) leaves only the
// heading row.
void lay(Grid &g, const std::vector<Column> &cols)
{
    g.setOperationMode(Grid::OperationMode::DisplayList);
    g.setMaxRows(0);
    g.setMaxCols(int(cols.size()) - 1);
    for (int c = 0; c < int(cols.size()); ++c) {
        if (cols[size_t(c)].width > 0)
            g.setColWidth(c, cols[size_t(c)].width);
        if (c > 0 && cols[size_t(c)].headed) {
            g.setText(c, 0, cols[size_t(c)].heading);
            g.setAlign(c, 0, Grid::AlignCenter);
        }
    }
}

// Adds a row at the end of the grid and returns its number.
int addRow(Grid &g)
{
    // Row 0 holds the headings, so the first call on an empty grid returns 1.
    g.setMaxRows(g.maxRows() + 1);
    return g.maxRows();
}

} // namespace

// A night extends the held run when it has the same room and its date is the run's first date plus
// the nights counted so far. For room 101 on 1, 2 and 3 May, 2 May equals 1 May plus 1 and 3 May
// equals 1 May plus 2, giving one run of 3. A night in another room closes the run. A held run
// with no valid date never extends. Runs closed mid-list are pushed without the date and room
// check that the final run gets.
std::vector<RoomRun> roomRuns(const std::vector<RoomNight> &nights)
{
    std::vector<RoomRun> runs;
    RoomRun held;
    bool any = false;
    for (const RoomNight &n : nights) {
        const bool continues = any && n.room == held.room && held.first.isValid() &&
                               n.date == held.first.addDays(held.nights);
        if (continues) {
            ++held.nights;
            continue;
        }
        if (any)
            runs.push_back(held);
        held = RoomRun{n.room, n.shortName, n.date, 1, n.people};
        any = true;
    }
    if (any && held.first.isValid() && held.nights >= 1 && held.room >= 1)
        runs.push_back(held);
    return runs;
}

F_KakoData::F_KakoData(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

F_KakoData::~F_KakoData() = default;

void F_KakoData::run(QWidget *parent)
{
    F_KakoData w(parent);
    // Form_Load reads the globals, so it runs here, after they are set, and not in the
    // constructor.
    w.Form_Load();
    ui::services().openModal(w);
}

void F_KakoData::buildForm()
{
    setObjectName(u"F_KakoData"_s);
    const QStringList captions{u"受付番号"_s,
                               u"チェックイン"_s,
                               u"チェックイン"_s,
                               u"チェックイン"_s,
                               u"チェックイン"_s,
                               u"チェックイン"_s,
                               u"泊"_s,
                               u"売上科目"_s,
                               u"会社名"_s,
                               u"氏名"_s,
                               u"顧客番号"_s,
                               u"入金科目"_s,
                               u"操作履歴"_s,
                               u"請求書"_s};
    // Label1[1] to [4] hold a placeholder caption; Form_Load replaces them with the
    // people-category names. Their indexes also place them in the room line.
    for (int i = 0; i < 14; ++i)
        Label1[size_t(i)] = captionLabel(captions.at(i), body());
    Ukeban = valueLabel(body());
    Kokyaku = valueLabel(body());
    Shimei = valueLabel(body());
    Kaisya = valueLabel(body());
    CinLbl = valueLabel(body());
    HakuLbl = valueLabel(body());
    for (auto &l : LblNin)
        l = valueLabel(body());
    Uking = valueLabel(body());
    NKing = valueLabel(body());
    Seikyu2 = valueLabel(body());
    Nyukin2 = valueLabel(body());
    for (QLabel *l : {Uking, NKing, Seikyu2, Nyukin2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Spread1 = new Grid(body());
    Spread4 = new Grid(body());
    Spread5 = new Grid(body());
    Spread2 = new Grid(body());
    Spread7 = new Grid(body());

    // Header lines and the notice.
    auto *top = new QGridLayout;
    top->addWidget(Label1[0], 0, 0);
    top->addWidget(Ukeban, 0, 1);
    top->addWidget(Label1[10], 1, 0);
    top->addWidget(Kokyaku, 1, 1);
    top->addWidget(Label1[9], 1, 2);
    top->addWidget(Shimei, 1, 3);
    top->addWidget(Label1[8], 1, 4);
    top->addWidget(Kaisya, 1, 5);
    SSPanel7 = panel(body());
    auto *notice = new QHBoxLayout(SSPanel7);
    notice->addWidget(
        new QLabel(u"このデータは常用データベースからは既に整理済みです"_s, SSPanel7));
    // The notice spans both header rows at column 6; Form_Load shows it only when Kako_Flag is 1.
    top->addWidget(SSPanel7, 0, 6, 2, 1);

    // Rooms and invoices.
    auto *rooms = panel(body());
    auto *roomLine = new QHBoxLayout;
    roomLine->addWidget(Label1[5]);
    roomLine->addWidget(CinLbl);
    roomLine->addWidget(HakuLbl);
    roomLine->addWidget(Label1[6]);
    for (int i = 0; i < 4; ++i) {
        roomLine->addWidget(Label1[size_t(1 + i)]);
        roomLine->addWidget(LblNin[size_t(i)]);
    }
    auto *rv = new QVBoxLayout(rooms);
    rv->addLayout(roomLine);
    rv->addWidget(Spread1);
    auto *invoices = panel(body());
    auto *iv = new QVBoxLayout(invoices);
    iv->addWidget(Label1[13]);
    iv->addWidget(Spread7);
    auto *itotals = new QHBoxLayout;
    itotals->addStretch();
    itotals->addWidget(Seikyu2);
    itotals->addWidget(Nyukin2);
    iv->addLayout(itotals);
    auto *upper = new QHBoxLayout;
    upper->addWidget(rooms, 1);
    upper->addWidget(invoices, 1);

    auto *sales = panel(body());
    auto *sv = new QVBoxLayout(sales);
    auto *sl = new QHBoxLayout;
    sl->addWidget(Label1[7]);
    sl->addStretch();
    sl->addWidget(Uking);
    sv->addLayout(sl);
    sv->addWidget(Spread4);

    auto *payments = panel(body());
    auto *pv = new QVBoxLayout(payments);
    auto *pl = new QHBoxLayout;
    pl->addWidget(Label1[11]);
    pl->addStretch();
    pl->addWidget(NKing);
    pv->addLayout(pl);
    pv->addWidget(Spread5);
    auto *history = panel(body());
    auto *hv = new QVBoxLayout(history);
    hv->addWidget(Label1[12]);
    hv->addWidget(Spread2);
    auto *lower = new QHBoxLayout;
    lower->addWidget(payments, 1);
    lower->addWidget(history, 1);

    auto *buttons = panel(body());
    auto *bl = new QHBoxLayout(buttons);
    Command1 = new QPushButton(u"閉じる(&N)"_s, buttons);
    setCloseOnly(Command1);
    bl->addStretch();
    bl->addWidget(Command1);

    auto *v = new QVBoxLayout(body());
    v->addLayout(top);
    v->addLayout(upper, 1);
    v->addWidget(sales, 1);
    v->addLayout(lower, 1);
    v->addWidget(buttons);
    statusPanel();
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Command1});
    resize(twips(15300), twips(10500));
}

void F_KakoData::layGrids()
{
    std::vector<Column> rooms{
        {QString(), 3}, {u"部屋ID"_s, 4}, {u"略称"_s, 12}, {u"日付"_s, 8}, {u"泊数"_s, 5}};
    // The four people-category names from Nin_Name[1] to [4] head columns 5 to 8, and Spread1_Set
    // writes the per-run counts there.
    for (int i = 1; i <= 4; ++i)
        rooms.push_back({txt::nullTrim(app::G.Nin_Name[i]), 4});
    rooms.push_back({u"部屋利用者"_s, 20});
    lay(*Spread1, rooms);
    // Fourteen columns, 0 to 13. Spread4 fills 1 to 9 and leaves the unheaded tail empty.
    lay(*Spread4,
        {{QString(), 5},
         {u" "_s, 6},
         {u"売上科目"_s, 25},
         {u"数量"_s, 6},
         {u"単価"_s, 10},
         {u"金額"_s, 10},
         {u"基本"_s, 10},
         {u"消費税"_s, 10},
         {u"サービス"_s, 10},
         {u"売上日"_s, 10},
         {u" "_s, 10},
         {QString(), 5, false},
         {QString(), 0, false},
         {QString(), 0, false}});
    lay(*Spread5,
        {{QString(), 3},
         {u" "_s, 4},
         {u"入金科目"_s, 18},
         {u"金額"_s, 10},
         {u"日付"_s, 10},
         {QString(), 0, false}});
    lay(*Spread2,
        {{QString(), 3}, {u"日付"_s, 12}, {u"時刻"_s, 8}, {u"担当"_s, 9}, {u"内容"_s, 35}});
    std::vector<Column> invoices{{QString(), 3}, {u" "_s, 2}, {u"氏名"_s, 12}};
    invoices.push_back({u"請求額"_s, 7});
    invoices.push_back({u"入金額"_s, 7});
    for (const char16_t *h : {u"会社",
                              u"部屋名",
                              u"宛先",
                              u"請求日",
                              u"発行日",
                              u"宿泊",
                              u"部屋",
                              u"人数",
                              u"備考",
                              u"個人",
                              u"団体",
                              u"泊印字"})
        invoices.push_back({QString::fromUtf16(h), 0});
    invoices.push_back({QString(), 0, false});
    lay(*Spread7, invoices);
    // The invoice grid is the only one whose row-number column gets a heading.
    Spread7->setText(0, 0, u"No"_s);
}

void F_KakoData::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2 <過去データ>"_s);
    Ukeban->setText(g.Kako_Ukeban);
    for (int i = 0; i < 4; ++i)
        Label1[size_t(1 + i)]->setText(g.Nin_Name[i + 1]);
    // The grids must be laid out before the loaders, which write into fixed column numbers.
    layGrids();
    SSPanel7->setVisible(g.Kako_Flag == 1);
    Kako_Header_Set();
    // This runs after the header, so CinLbl ends up showing the first room-night's date in
    // yy/mm/dd whenever any room rows exist.
    Spread1_Set();
    Kako_Uriage_Set();
    Kako_Nyukin_Set();
    Kako_Rireki_Set();
    Kako_Seikyusyo_Set();
    // The archive connection served every loader of this opening; none stays open.
    m_archive.reset();
}

// The archive file is opened on first use and reused by every later caller until Form_Load resets
// m_archive.
db::Database &F_KakoData::stayDb()
{
    if (app::G.Kako_Flag == 0)
        return app::mainDb();
    if (!m_archive)
        m_archive = std::make_unique<db::Database>(Paths::programPath(u"kelvane_s.imp"_s));
    return *m_archive;
}

void F_KakoData::Kako_Header_Set()
{
    // The header always comes from the main file, even for archived stays. If no row is found, the
    // labels stay empty.
    db::Recordset rs(app::mainDb(),
                     u"Q_過去データ・ヘッダGET"_s,
                     {Keys::sisetu(), {u"Uke"_s, Ukeban->text()}});
    if (!rs.MoveFirst())
        return;
    CinLbl->setText(txt::formatAs(rs.text(u"チェックイン"), u"yyyy/mm/dd"));
    HakuLbl->setText(rs.text(u"泊数"));
    for (int i = 0; i < 4; ++i)
        LblNin[size_t(i)]->setText(rs.text(QString(u"人数"_s + QChar(u'１' + i))));
    Kaisya->setText(rs.text(u"会社"));
    Shimei->setText(rs.text(u"氏名"));
    Kokyaku->setText(rs.text(u"TEL"));
}

void F_KakoData::Spread1_Set()
{
    db::Recordset rs(stayDb(),
                     u"Q_部屋予約・過去履歴（部屋を得る）"_s,
                     Keys::nights(u"Ukeban"_s, Ukeban->text()));
    GridFill fill(*Spread1);
    Spread1->setMaxRows(0);
    std::vector<RoomNight> nights;
    QString guest;
    // A null room code, date or count keeps the value of the night before.
    RoomNight held;
    bool first = true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Starting from a copy of the previous night is what lets a null field keep that night's
        // value.
        RoomNight n = held;
        rs.getWholeOfValue(u"部屋CODE", n.room);
        n.shortName = rs.text(u"略称");
        if (const auto d = txt::parseDate(rs.text(u"日付")))
            n.date = *d;
        for (int i = 0; i < 4; ++i)
            rs.getWholeOfValue(QString(u"人数"_s + QChar(u'１' + i)), n.people[size_t(i)]);
        // The guest name and the check-in label come from the first returned row only.
        if (first) {
            guest = rs.text(u"氏名");
            CinLbl->setText(txt::formatAs(n.date, u"yy/mm/dd"));
            first = false;
        }
        nights.push_back(n);
        held = n;
    }
    // Each run becomes one row. The people counts are those of the run's first night, and the
    // guest name is repeated on every row.
    for (const RoomRun &r : roomRuns(nights)) {
        const int row = addRow(*Spread1);
        Spread1->setText(1, row, txt::formatAs(r.room, u"000"));
        Spread1->setText(2, row, r.shortName);
        Spread1->setText(3, row, txt::formatAs(r.first, u"yy/mm/dd"));
        Spread1->setText(4, row, QString::number(r.nights));
        for (int i = 0; i < 4; ++i)
            Spread1->setText(5 + i, row, QString::number(r.people[size_t(i)]));
        Spread1->setText(9, row, guest);
    }
}

void F_KakoData::Kako_Uriage_Set()
{
    db::Recordset rs(stayDb(),
                     u"Q_過去データ・受付番号を指定して抽出"_s,
                     {Keys::sisetu(), {u"Ukeban"_s, Ukeban->text()}});
    GridFill fill(*Spread4);
    Spread4->setMaxRows(0);
    qint64 total = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int row = addRow(*Spread4);
        // Amounts are read signed: a discount or refund subtracts.
        const qint64 n = amount(rs, u"数量") * amount(rs, u"泊数");
        const qint64 kingaku = amount(rs, u"金額");
        Spread4->setText(1, row, txt::formatAs(rs.value(u"売上CODE").value_or(QVariant()), u"000"));
        Spread4->setText(2, row, rs.text(u"名称"));
        Spread4->setText(3, row, QString::number(n));
        Spread4->setText(4, row, QString::number(amount(rs, u"単価")));
        Spread4->setText(5, row, QString::number(kingaku * n));
        Spread4->setText(6, row, QString::number(amount(rs, u"基本金額") * n));
        Spread4->setText(
            7, row, QString::number((amount(rs, u"消費税(内)") + amount(rs, u"消費税(外)")) * n));
        Spread4->setText(
            8,
            row,
            QString::number((amount(rs, u"サービス料(内)") + amount(rs, u"サービス料(外)")) * n));
        Spread4->setText(9, row, rs.text(u"売上日"));
        // The total adds 金額 plus the 外 tax and service parts; the 内 parts are not added again.
        // With 金額 10000, 外 tax 1000, no service and n = 2, the total is 22000.
        total += (kingaku + amount(rs, u"消費税(外)") + amount(rs, u"サービス料(外)")) * n;
    }
    Uking->setText(yen(total));
}

void F_KakoData::Kako_Nyukin_Set()
{
    const QString ukeban = Ukeban->text();
    const bool archived = app::G.Kako_Flag != 0;
    // A live reception another terminal holds keeps its numbers: that terminal writes its
    // payment lines back by the numbers it read.
    const bool renumber = archived || Siyo::Siyo_Check(ukeban);
    db::Database &file = stayDb();
    std::optional<db::Transaction> tx;
    // Only the live file's renumbering runs inside a transaction. Archive lines are updated one by
    // one, each Update standing alone.
    if (renumber && !archived)
        tx.emplace(file);
    db::Recordset rs(file,
                     u"Q_過去データ・受付番号を指定して入金"_s,
                     {Keys::sisetu(), {u"Ukeban"_s, ukeban}});
    GridFill fill(*Spread5);
    Spread5->setMaxRows(0);
    qint64 total = 0;
    bool renumbered = true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int row = addRow(*Spread5);
        const qint64 kingaku = amount(rs, u"数量") * amount(rs, u"単価");
        Spread5->setText(1, row, txt::formatAs(rs.value(u"入金CODE").value_or(QVariant()), u"00"));
        Spread5->setText(2, row, rs.text(u"入金名称"));
        Spread5->setText(3, row, QString::number(kingaku));
        Spread5->setText(4, row, rs.text(u"入金日"));
        total += kingaku;
        // Each line's 行番号 is set to its grid row, 1, 2, 3 and so on. If Edit, Set or Update fails,
        // that line's edit is cancelled and the run is marked as not renumbered.
        if (renumber && !(rs.Edit() && rs.Set(u"行番号", row) && rs.Update())) {
            rs.CancelUpdate();
            renumbered = false;
        }
    }
    // The recordset is closed before the transaction is committed.
    rs.Close();
    NKing->setText(yen(total));
    if (tx) {
        // The live lines are renumbered all together or not at all.
        if (renumbered)
            tx->commit();
        else
            Module1::Error_Put(u"past stay "_s + ukeban, u"payment lines not renumbered"_s);
    }
}

void F_KakoData::Kako_Rireki_Set()
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約・操作履歴"_s,
                     {Keys::sisetu(), {u"Ukeban"_s, Ukeban->text()}});
    GridFill fill(*Spread2);
    Spread2->setMaxRows(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int row = addRow(*Spread2);
        const QString at = rs.text(u"日時");
        // The one 日時 value fills two columns: the date with its weekday, and the time.
        Spread2->setText(1, row, txt::formatAs(at, u"yyyy/mm/dd aaa"));
        Spread2->setText(2, row, txt::formatAs(at, u"hh:nn:ss"));
        Spread2->setText(3, row, rs.text(u"担当名"));
        Spread2->setText(4, row, rs.text(u"履歴"));
    }
}

void F_KakoData::Kako_Seikyusyo_Set()
{
    // The invoice splits are read from the same file as the stay's lines.
    const auto splits = Master::Seikyusyo_List_Get(stayDb(), Ukeban->text());
    GridFill fill(*Spread7);
    Spread7->setMaxRows(0);
    qint64 billed = 0, paid = 0;
    for (const Seikyusyo_Rec &s : splits) {
        const int row = addRow(*Spread7);
        Spread7->setText(2, row, s.氏名);
        Spread7->setText(3, row, s.請求額);
        Spread7->setAlign(3, row, Grid::AlignRight);
        Spread7->setText(4, row, s.入金額);
        Spread7->setAlign(4, row, Grid::AlignRight);
        Spread7->setText(5, row, s.会社);
        Spread7->setText(7, row, s.宛名出力);
        Spread7->setText(8, row, s.請求日);
        Spread7->setText(9, row, s.発行日);
        Spread7->setText(10, row, s.請求書区分);
        Spread7->setText(11, row, s.部屋表記);
        // Column 12 is written empty, and column 6 is never written.
        Spread7->setText(12, row, QString());
        Spread7->setText(13, row, s.備考);
        Spread7->setText(14, row, s.個人);
        Spread7->setText(15, row, s.団体);
        Spread7->setText(16, row, s.泊数印字しない);
        // The totals parse the same text the grid shows; text that cannot be read adds 0.
        billed += report::amountOf(s.請求額).value_or(0);
        paid += report::amountOf(s.入金額).value_or(0);
    }
    Seikyu2->setText(yen(billed));
    Nyukin2->setText(yen(paid));
}

void F_KakoData::Command1_Click()
{
    // The viewer always reports 0.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

} // namespace housekeeping
