#include "reports/F_Prt_Seisan.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/Hyoji.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/Rpt_Seisan_Meisai.h"
#include "reports/Rpt_Taizaisya.h"
#include "reports/Rpt_Uriage_Syukei.h"
#include "reports/SeisanBuild.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct SeisanKind
{
    const char16_t *title;
    const char16_t *status; // status-bar panel 1 of the guest lists
    const char16_t *query;  // source of the guest lists
    const char16_t *printTitle;
};

const SeisanKind seisanKinds[] = {
    {u"予約一覧表", u"予約一覧です", u"Q_データ・予約一覧", u"予約一覧"},
    {u"当日滞在者一覧表", u"当日の滞在者一覧です", u"Q_データ・当日滞在者", u"滞在者一覧"},
    {u"当日チェックイン一覧表",
     u"当日のチェックイン一覧です",
     u"Q_データ・チェックイン一覧",
     u"チェックイン一覧"},
    {u"当日チェックアウト一覧表",
     u"当日のチェックアウト一覧です",
     u"Q_データ・チェックアウト一覧",
     u"チェックアウト一覧"},
    {u"精算明細表", nullptr, nullptr, nullptr},
    {u"売上集計表", nullptr, nullptr, nullptr},
};

bool isGuestList(int kind)
{
    return kind >= 0 && kind <= 3;
}

// Columns of the guest lists whose texts are right-aligned.
const std::set<int> guestAmountColumns{6, 8, 9, 10, 11};

// The room each listed row of a guest list shows (column 7) and its status (column 14): the two
// texts of a row the work table does not hold.
constexpr int KeptColumns[] = {7, 14};

// The listed rows of a guest list as the window's grid shows them. A year's reservation list has
// tens of thousands of rows, so they are read back from the work table a page at a time as they
// are shown; only the room and status of each row are kept here, as indexes into the few texts
// they take.
class ListedRows final : public GridRows
{
public:
    explicit ListedRows(int kind)
        : m_kind(kind)
    {
    }

    QString text(int col, int row) const override
    {
        if (col < 0 || col > 15 || row < 1 || row > int(m_kept.size()))
            return {};
        if (row < m_first || row >= m_first + int(m_page.size()))
            load(row);
        if (row < m_first || row >= m_first + int(m_page.size()))
            return {};
        return m_page[size_t(row - m_first)][size_t(col)];
    }

    int align(int col) const override
    {
        return guestAmountColumns.count(col) ? Grid::AlignRight : Grid::AlignLeft;
    }

    QStringList widestTexts(int col) const override
    {
        QStringList out;
        if (col >= 0 && col <= 15)
            for (const auto &[text, units] : m_widest[size_t(col)])
                out << text;
        return out;
    }

    // What the build wrote into a row's cells: the kept columns' texts and the widest texts.
    void noteRow() { m_kept.push_back({0, 0}); }

    void note(int col, const QString &text)
    {
        if (m_kept.empty() || col < 0 || col > 15)
            return;
        for (size_t k = 0; k < std::size(KeptColumns); ++k)
            if (col == KeptColumns[k])
                m_kept.back()[k] = indexOf(text);
        // The room a text takes, full-width characters counting two: the texts that take the
        // most are kept for the grid to measure (measuring every text would take seconds).
        int units = 0;
        for (const QChar ch : text)
            units += ch.unicode() >= 0x1100 && !(ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F)
                         ? 2
                         : 1;
        auto &widest = m_widest[size_t(col)];
        if (widest.size() < WidestKept) {
            widest.emplace_back(text, units);
        } else {
            auto least = std::min_element(
                widest.begin(), widest.end(), [](auto &a, auto &b) { return a.second < b.second; });
            if (units > least->second)
                *least = {text, units};
        }
    }

    // Drops the row noted last (the total row, which the grid holds itself).
    void dropLast()
    {
        if (!m_kept.empty())
            m_kept.pop_back();
    }

private:
    static constexpr int PageRows = 200;
    static constexpr size_t WidestKept = 8;

    quint32 indexOf(const QString &text)
    {
        const auto [it, added] = m_index.try_emplace(text, quint32(m_texts.size()));
        if (added)
            m_texts.push_back(text);
        return it->second;
    }

    // Reads the page of rows around `row`. A read that fails is logged once for the page, whose
    // rows then show blank (a paint cannot stop for a message).
    void load(int row) const
    {
        m_page.clear();
        m_first = std::max(1, row - PageRows / 2);
        try {
            db::RowReader rd(app::mainDb(),
                             u"Q_データ・滞在者一覧_表示行"_s,
                             {{u"Skip"_s, m_first - 1}, {u"Rows"_s, PageRows}});
            const auto field = [&](QStringView name) {
                return rd.requiredField(name);
            };
            const int uke = field(u"受付番号"), name = field(u"氏名"), in = field(u"チェックイン"),
                      amount = field(u"売上金額"), b1 = field(u"備考１"), b2 = field(u"備考２"),
                      night = field(u"何泊目"), of = field(u"全体泊数"), nights = field(u"泊数");
            const int people[] = {
                field(u"人数１"), field(u"人数２"), field(u"人数３"), field(u"人数４")};
            while (rd.next()) {
                const int at = m_first + int(m_page.size());
                if (at > int(m_kept.size()))
                    break;
                SeisanBuild::GuestRow g;
                g.受付番号 = txt::nullTrim(rd.valueAt(uke));
                g.氏名 = txt::nullTrim(rd.valueAt(name));
                g.チェックイン = txt::nullTrim(rd.valueAt(in));
                g.備考１ = txt::nullTrim(rd.valueAt(b1));
                g.備考２ = txt::nullTrim(rd.valueAt(b2));
                g.何泊目 = reports::whole(reports::figure(rd.valueAt(night)));
                g.全体泊数 = reports::whole(reports::figure(rd.valueAt(of)));
                g.泊数 = reports::whole(reports::figure(rd.valueAt(nights)));
                for (size_t i = 0; i < 4; ++i)
                    g.人数[i] = reports::whole(reports::figure(rd.valueAt(people[i])));
                const auto &kept = m_kept[size_t(at - 1)];
                g.略称 = m_texts[kept[0]];
                g.ステータス = m_texts[kept[1]];
                // Only the first row of a reception carries its sales amount.
                const QVariant sales = rd.valueAt(amount);
                auto texts = SeisanBuild::guestTexts(
                    m_kind, g, !sales.isNull(), reports::whole(reports::figure(sales)));
                texts[0] = QString::number(at);
                m_page.push_back(std::move(texts));
            }
        } catch (const std::exception &e) {
            Module1::Error_Put(u"F_Prt_Seisan"_s, QString::fromUtf8(e.what()));
            m_page.assign(size_t(std::min(PageRows, int(m_kept.size()) - m_first + 1)), {});
        }
    }

    int m_kind;
    std::vector<QString> m_texts{QString()};
    std::map<QString, quint32> m_index{{QString(), 0}};
    std::vector<std::array<quint32, 2>> m_kept;                      // by row: indexes into m_texts
    std::array<std::vector<std::pair<QString, int>>, 16> m_widest{}; // text, room
    mutable int m_first = 0;
    mutable std::vector<std::array<QString, 16>> m_page;
};

// The window's grid for a guest-list build: the listed rows are noted (ListedRows) and shown from
// the work table once it is written; the total row after them is written to the grid itself.
class ListedRowsSink final : public reports::GridSink
{
public:
    ListedRowsSink(Grid &grid, int kind)
        : m_grid(grid)
        , m_kind(kind)
    {
        clear();
    }

    void clear() override
    {
        m_grid.setMaxRows(0);
        m_rows = std::make_shared<ListedRows>(m_kind);
        m_count = 0;
        m_last = {};
    }

    int addRow() override
    {
        m_rows->noteRow();
        // Emptied, not replaced: the room of one row's cells serves the next (a year's list has
        // tens of thousands).
        m_last.texts.clear();
        m_last.colors.clear();
        return ++m_count;
    }

    int rowCount() const override { return m_count; }

    void setText(int col, int row, const QString &text) override
    {
        if (row != m_count)
            return; // a build writes the row it added last
        m_rows->note(col, text);
        m_last.texts.emplace_back(col, text);
    }

    void setBackColor(int col, int row, qint32 bgr) override
    {
        if (row == m_count)
            m_last.colors.emplace_back(col, bgr);
    }

    // Shows the build: rows 1..listed from the work table, then the row written last (the
    // total row) when there is one after them.
    void show(int listed)
    {
        if (m_count > listed)
            m_rows->dropLast();
        m_grid.setSourceRows(m_rows, listed);
        if (m_count > listed) {
            reports::GridOnWindow own(m_grid, guestAmountColumns);
            const int row = own.addRow();
            for (const auto &[col, text] : m_last.texts)
                own.setText(col, row, text);
            for (const auto &[col, bgr] : m_last.colors)
                own.setBackColor(col, row, bgr);
        }
    }

private:
    struct Row
    {
        std::vector<std::pair<int, QString>> texts;
        std::vector<std::pair<int, qint32>> colors;
    };

    Grid &m_grid;
    int m_kind;
    std::shared_ptr<ListedRows> m_rows;
    int m_count = 0;
    Row m_last;
};

// A check-out day's report: its header and its rows in one work transaction of the print file,
// so that both are kept or neither.
void storeCheckOutReport(const QString &title,
                         const QString &day,
                         const QString &reportDate,
                         const QString &query,
                         const std::vector<reports::WorkRow> &rows)
{
    db::WorkTransaction wt(app::printDb());
    Master::Prt_Header_Set(wt.db(), title, day + u"チェックアウト分"_s, reportDate, QString());
    reports::replaceRows(wt.db(), query, rows);
    wt.commit();
}

} // namespace

F_Prt_Seisan::F_Prt_Seisan(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Prt_Seisan::buildForm()
{
    setObjectName(u"F_Prt_Seisan"_s);
    Kara = new QLabel(u"～"_s, body());
    L_Dymd2 = new QLabel(body());
    L_Dymd2->setFrameStyle(L_Dymd->frameStyle());
    L_Dymd2->setAlignment(Qt::AlignCenter);
    L_Dymd2->setMinimumWidth(twips(1455));
    makeClickable(L_Dymd2, [this] { L_Dymd2_Click(); });
    dateRow()->insertWidget(1, Kara);
    dateRow()->insertWidget(2, L_Dymd2);

    Frame1 = new QGroupBox(body());
    Option1 = new QRadioButton(u"明日チェックアウト分"_s, Frame1);
    Option2 = new QRadioButton(u"本日チェックアウト分"_s, Frame1);
    auto *options = new QHBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    makeOptionGroup({Option1, Option2});
    connect(Option1, &QRadioButton::clicked, this, [this] { guard([&] { Option1_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this] { guard([&] { Option2_Click(); }); });
    Label1 = new QLabel(u"その他売上入力でのデータは含まれません"_s, body());
    optionRow()->addWidget(Frame1);
    optionRow()->addWidget(Label1);
    optionRow()->addStretch();

    Command3 = new QPushButton(u"選択行を編集"_s, SSPanel1);
    Command3->setMinimumSize(twips(1815), twips(495));
    Command3->hide();
    buttonRow()->insertWidget(2, Command3);
    connect(Command3, &QPushButton::clicked, this, [this] { guard([&] { Command3_Click(); }); });

    setFocusChain({L_Dymd,
                   L_Dymd2,
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Option1,
                   Option2,
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command3,
                   Command1});
}

void F_Prt_Seisan::run(QWidget *parent)
{
    F_Prt_Seisan w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Prt_Seisan::Form_Load()
{
    const int kind = app::G.Prt_Syubetu;
    Frame1->hide();
    Label1->hide();
    if (kind >= 0 && kind <= 5)
        Prt_Title = QString::fromUtf16(seisanKinds[kind].title);
    if (isGuestList(kind))
        Label1->show();
    if (kind == 4 || kind == 5) {
        Frame1->show();
        NyukinBumon_Name_Set();
    }
    Option1->setChecked(true);
    setWindowTitle(u"Kelvane2 <"_s + Prt_Title + u'>');

    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    dateChanged();
    Spread1->setMaxRows(0);
    Grid_Layout_Set();
    Prt_Refresh();
}

void F_Prt_Seisan::dateChanged()
{
    const auto start = txt::parseDate(Prt_Dymd);
    if (start)
        setPeriodEnd(start->addMonths(1).addDays(-1));
}

void F_Prt_Seisan::setPeriodEnd(const QDate &d)
{
    Prt_Dymd2 = txt::ymd(d);
    L_Dymd2->setText(dateCaption(Prt_Dymd2));
}

void F_Prt_Seisan::L_Dymd2_Click()
{
    const auto d = pickDate(Prt_Dymd2);
    if (!d)
        return;
    setPeriodEnd(*d);
    Prt_Refresh();
}

void F_Prt_Seisan::Option1_Click()
{
    Prt_Refresh();
}

void F_Prt_Seisan::Option2_Click()
{
    Prt_Refresh();
}

void F_Prt_Seisan::Grid_Layout_Set()
{
    const int kind = app::G.Prt_Syubetu;

    struct Column
    {
        QString header;
        double width; // 0: not set
    };

    std::vector<Column> cols;
    if (isGuestList(kind)) {
        const auto &g = app::G;
        cols = {{QString(), 4},
                {u"受付"_s, 7},
                {u"氏名"_s, 20},
                {u"泊数"_s, 5},
                {u"IN"_s, 6},
                {u"OUT"_s, 6},
                {u"売上"_s, 9},
                {u"部屋"_s, 8},
                {g.Nin_Name[1], 5},
                {g.Nin_Name[2], 5},
                {g.Nin_Name[3], 5},
                {g.Nin_Name[4], 5},
                {u"備考１"_s, 18},
                {u"備考２"_s, 18},
                {u"STATUS"_s, 7},
                {u"UKEBAN"_s, 0}};
        statusPanel()->setText(QString::fromUtf16(seisanKinds[kind].status));
        Command3->show();
        Kara->setVisible(kind == 0);
        L_Dymd2->setVisible(kind == 0);
    } else {
        Kara->hide();
        L_Dymd2->hide();
    }
    if (kind == 4) {
        cols = {{QString(), 4},
                {u"受付"_s, 7},
                {u"氏名"_s, 20},
                {u"泊数"_s, 5},
                {u"IN"_s, 6},
                {u"OUT"_s, 6},
                {u"部屋"_s, 6},
                {u"人数"_s, 5},
                {u"利用合計"_s, 7},
                {u"入金合計"_s, 7}};
        for (const QString &name : NyukinBumon_Name)
            cols.push_back({name, 7});
        cols.push_back({QString(), 0});
        cols.push_back({QString(), 0});
    } else if (kind == 5) {
        cols = {{QString(), 4},
                {u" "_s, 25},
                {u" "_s, 25},
                {u"金額"_s, 9},
                {u"基本"_s, 9},
                {u"税(内"_s, 9},
                {u"サ(内"_s, 9},
                {u"税(外"_s, 9},
                {u"サ(外"_s, 9},
                {u"消費税"_s, 9},
                {u" "_s, 40},
                {QString(), 7},
                {QString(), 7},
                {QString(), 7}};
    }
    Spread1->setMaxCols(int(cols.size()) - 1);
    for (int c = 0; c < int(cols.size()); ++c) {
        Spread1->setText(c, 0, cols[size_t(c)].header);
        if (cols[size_t(c)].width > 0)
            Spread1->setColWidth(c, cols[size_t(c)].width);
    }
}

void F_Prt_Seisan::Prt_Refresh()
{
    const int kind = app::G.Prt_Syubetu;
    if (isGuestList(kind))
        Taizaisya_List_Make();
    else if (kind == 4)
        Seisan_Meisai_Make();
    else if (kind == 5)
        Uriage_Syukei_Make();
}

void F_Prt_Seisan::Prt_Print()
{
    const int kind = app::G.Prt_Syubetu;
    if (isGuestList(kind))
        Taizaisya_List_Print();
    else if (kind == 4)
        Seisan_Meisai_Print();
    else if (kind == 5)
        Uriage_Syukei_Print();
}

QString F_Prt_Seisan::checkOutDay() const
{
    return SeisanBuild::checkOutDay(Prt_Dymd, Option1->isChecked());
}

QString F_Prt_Seisan::checkOutCaption() const
{
    return Option1->isChecked() ? u"明日C/Out分"_s : u"本日C/Out分"_s;
}

// ---- guest lists ---------------------------------------------------------------------------

qint64 F_Prt_Seisan::Seisan_Uriage_Get(const QString &ukeban)
{
    db::Recordset rs(app::printDb(),
                     u"Q_精算・当日滞在者_売上金額"_s,
                     {Keys::sisetu(), {u"Ukeban"_s, ukeban}});
    return SeisanBuild::receptionTotal(rs);
}

void F_Prt_Seisan::Taizaisya_List_Make()
{
    m_salesTotal = 0;
    runBuild([&] {
        ListedRowsSink grid(*Spread1, app::G.Prt_Syubetu);
        Taizaisya_List_Build(grid);
        grid.show(m_listed);
    });
}

void F_Prt_Seisan::Taizaisya_List_Build(reports::GridSink &grid)
{
    const int kind = app::G.Prt_Syubetu;
    grid.clear();
    reports::SourceRead sources{&app::mainDb(), &app::printDb()};
    SeisanBuild::GuestRows rows;
    SeisanBuild::PeriodRows period;
    QHash<QString, qint64> sales;
    // Headers under the facility code, their room-nights under the facility's index.
    if (kind == 0) {
        // A period's list has tens of thousands of room-nights: the scope reads the nights, their
        // headers and the room names apart, without a join or an order, and the sales lines of
        // every stay in one read, each row kept as stored; they are named, put together and
        // summed after it.
        const db::Params nightParams{
            Keys::heyaSisetu(), {u"Dymd1"_s, Prt_Dymd}, {u"Dymd2"_s, Prt_Dymd2}};
        {
            db::RowReader source(app::mainDb(), u"Q_データ・予約一覧・部屋"_s, nightParams);
            SeisanBuild::readPeriodNights(source, period);
        }
        // The stays are found once, through the nights just read: their headers and sales lines
        // are searched by the reception numbers, not through the period's nights again.
        const QString stays = SeisanBuild::periodStays(period);
        {
            db::RowReader source(app::mainDb(),
                                 u"Q_データ・予約一覧・ヘッダ"_s,
                                 {Keys::sisetu(), {u"Dymd2"_s, Prt_Dymd2}, {u"Stays"_s, stays}});
            SeisanBuild::readPeriodHeaders(source, period);
        }
        {
            db::RowReader source(app::mainDb(), u"Q_データ・予約一覧・部屋名"_s, {Keys::heyaSisetu()});
            period.rooms = SeisanBuild::readRoomNames(source);
        }
        db::RowReader lines(
            app::printDb(), u"Q_精算・予約一覧_売上金額"_s, {Keys::sisetu(), {u"Stays"_s, stays}});
        SeisanBuild::readPeriodSales(lines, period);
    } else {
        {
            const db::Params params{
                Keys::sisetu(), Keys::heyaSisetu(), {u"Dymd"_s, Prt_Dymd}};
            db::RowReader source(app::mainDb(), QString::fromUtf16(seisanKinds[kind].query), params);
            rows = SeisanBuild::readGuestRows(source);
        }
        // A day's list has a few hundred stays at most: each stay's sales are read under the
        // scope's one read lock.
        for (const auto &r : rows)
            if (!sales.contains(r.受付番号))
                sales.insert(r.受付番号, Seisan_Uriage_Get(r.受付番号));
    }
    sources.end();
    if (kind == 0) {
        rows = SeisanBuild::periodList(period);
        sales = SeisanBuild::periodSales(period);
        period = {};
    }
    Master::Prt_Header_Set(Prt_Title, QString(), Prt_Dymd, Prt_Dymd2);
    const auto list = SeisanBuild::guestList(kind, rows, sales, grid);
    {
        // A year's list writes tens of thousands of rows: each goes in from the listed row as it
        // is written, through one statement, rather than from a copy of every row's fields.
        db::WorkTransaction wt(app::mainDb());
        db::RowAppender work(
            wt.db(), Rpt_Taizaisya::recordSource(), SeisanBuild::guestWorkFields());
        work.deleteAll();
        std::vector<QVariant> values;
        for (const auto &w : list.work) {
            SeisanBuild::guestWorkValues(w, values);
            work.add(values);
        }
        wt.commit();
    }
    m_salesTotal = list.sales;
    m_listed = list.listed;
}

void F_Prt_Seisan::Taizaisya_List_Print()
{
    Rpt_Taizaisya r;
    Taizaisya_List_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Taizaisya_List_Setup(Rpt_Taizaisya &r) const
{
    const int kind = app::G.Prt_Syubetu;
    const QString title = QString::fromUtf16(seisanKinds[kind].printTitle);
    r.caption = title;
    r.control(u"XTitl").text = title;
    r.control(u"Comm2").text =
        kind == 0 ? L_Dymd->text() + u"～"_s + L_Dymd2->text() : L_Dymd->text();
    r.control(u"Xnin1").text = app::G.Nin_Name[1];
    r.control(u"XNin2").text = app::G.Nin_Name[2];
    r.control(u"XNin3").text = app::G.Nin_Name[3];
    r.control(u"XNin4").text = app::G.Nin_Name[4];
    r.control(u"Pymd").text = reports::printTime();
    r.Prepare(report::RowSource::storedQuery(app::mainDb(), Rpt_Taizaisya::recordSource()));
}

// ---- opening a listed stay -----------------------------------------------------------------

void F_Prt_Seisan::Command3_Click()
{
    auto &g = app::G;
    if (!isGuestList(g.Prt_Syubetu))
        return;
    const auto selected = Spread1->selectedRows();
    if (selected.empty())
        return;
    const int row = selected.front();
    const QString ukeban = txt::nullTrim(Spread1->text(15, row));
    if (ukeban.isEmpty())
        return; // the total row stands for no stay
    g.Select_Ukeban = ukeban;
    g.Yoyaku_Mode = txt::valLong(Spread1->text(14, row)) == 1 ? 1 : 2;
    g.Dlg_Kekka = 0;
    if (g.Prt_Syubetu == 3) {
        app::openWindow(win::F_Seikyusyo, this);
    } else {
        g.Nyuryoku_Mode = 0;
        app::openWindow(win::F_Yoyaku, this);
    }
    if (g.Dlg_Kekka == -1)
        Hyoji::Hyoji_Main();
}

// ---- settlement detail ---------------------------------------------------------------------

void F_Prt_Seisan::NyukinBumon_Name_Set()
{
    NyukinBumon_Name.fill(u" "_s);
    // A list that cannot be read leaves the columns without captions, and is told.
    guard([&] { NyukinBumon_Name = SeisanBuild::departmentCaptions(Master::Nyukin_Bumon_List()); });
}

void F_Prt_Seisan::Seisan_Meisai_Make()
{
    statusPanel()->setText(u"チェックアウト予定者の精算明細です"_s);
    Frame1->show();
    m_settlement = {};
    runBuild([&] {
        std::set<int> amounts{3, 7, 8, 9, 20};
        for (int c = 10; c <= 19; ++c)
            amounts.insert(c);
        reports::GridOnWindow grid(*Spread1, amounts);
        Seisan_Meisai_Build(grid);
    });
}

void F_Prt_Seisan::Seisan_Meisai_Build(reports::GridSink &grid)
{
    grid.clear();
    const QString day = checkOutDay();
    const db::Params params{Keys::sisetu(), {u"Dymd"_s, day}};
    std::vector<SeisanBuild::Settlement> list;
    QHash<QString, std::vector<SeisanBuild::Payment>> payments;
    QHash<QString, qint64> sales, checks;
    {
        // Each source is read once for all the day's check-outs, by reception.
        reports::SourceRead read{&app::printDb()};
        db::Params headerParams = params;
        headerParams.push_back(Keys::heyaSisetu());
        db::RowReader headers(
            app::printDb(), u"Q_精算・精算明細表（１ヘッダ抽出）"_s, headerParams);
        list = SeisanBuild::readSettlementHeaders(headers);
        db::RowReader paid(app::printDb(), u"Q_精算・精算明細表（２入金）"_s, params);
        payments = SeisanBuild::paymentsByReception(paid);
        db::RowReader sold(app::printDb(), u"Q_精算・精算明細表（売上金額）"_s, params);
        sales = SeisanBuild::receptionTotals(sold);
        db::RowReader checked(app::printDb(), u"Q_精算・精算明細表（集計値）"_s, params);
        checks = SeisanBuild::checkTotals(checked);
    }
    for (auto &s : list) {
        s.payments = payments.take(s.受付番号);
        s.売上金額 = sales.value(s.受付番号, 0);
        s.集計値 = checks.value(s.受付番号, 0);
    }
    storeCheckOutReport(
        Prt_Title, day, Prt_Dymd, u"QWP_精算明細表"_s, SeisanBuild::settlementRows(list));
    m_settlement = SeisanBuild::settlementGrid(SeisanBuild::settlementLines(list), grid);
}

void F_Prt_Seisan::Seisan_Meisai_Print()
{
    Rpt_Seisan_Meisai r;
    Seisan_Meisai_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Seisan_Meisai_Setup(Rpt_Seisan_Meisai &r) const
{
    for (int k = 0; k < 10; ++k) {
        r.control(QString(u"Label"_s + QString::number(8 + k))).text = NyukinBumon_Name[size_t(k)];
        r.control(QString(u"Label"_s + QString::number(19 + k))).text =
            reports::yen(m_settlement.columns[size_t(k)]);
    }
    r.control(u"Label29").text = reports::yen(m_settlement.sales);
    r.control(u"Pymd").text = reports::printTime();
    r.control(u"Comm1").text = checkOutCaption();
    r.control(u"Comm2").text = txt::formatAs(Prt_Dymd, u"yyyy/mm/dd aaa");
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Seisan_Meisai::recordSource()));
}

// ---- sales summary -------------------------------------------------------------------------

void F_Prt_Seisan::Uriage_Syukei_Make()
{
    statusPanel()->setText(u"チェックアウト分の売上集計表です"_s);
    m_summary = {};
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, {3, 4, 5, 6, 7, 8, 9});
        Uriage_Syukei_Build(grid);
    });
}

void F_Prt_Seisan::Uriage_Syukei_Build(reports::GridSink &grid)
{
    grid.clear();
    const QString day = checkOutDay();
    const db::Params params{Keys::sisetu(), {u"Dymd"_s, day}};
    std::vector<SeisanBuild::CodeName> categories, departments;
    std::vector<SeisanBuild::SalesLine> sales;
    std::vector<SeisanBuild::PaymentLine> payments;
    {
        reports::SourceRead read{&app::mainDb(), &app::printDb()};
        categories = Master::Komoku_Kubun_List();
        departments = Master::Nyukin_Bumon_List();
        db::RowReader salesLines(app::printDb(), u"Q_精算・売上集計表（１売上）"_s, params);
        sales = SeisanBuild::readSalesLines(salesLines);
        db::RowReader paymentLines(app::printDb(), u"Q_精算・売上集計表（３入金）"_s, params);
        payments = SeisanBuild::readPaymentLines(paymentLines);
    }
    // summaryRows gives one row per (group, code): each is written once, in key order.
    const auto rows = SeisanBuild::summaryRows(categories, departments, sales, payments);
    std::vector<reports::WorkRow> work;
    for (const auto &row : rows)
        work.push_back(row.fields());
    storeCheckOutReport(Prt_Title, day, Prt_Dymd, u"QWP_売上集計表"_s, work);
    m_summary = SeisanBuild::summaryGrid(SeisanBuild::summaryLines(rows), grid);
}

void F_Prt_Seisan::Uriage_Syukei_Print()
{
    Rpt_Uriage_Syukei r;
    Uriage_Syukei_Setup(r);
    runReport(r);
}

void F_Prt_Seisan::Uriage_Syukei_Setup(Rpt_Uriage_Syukei &r) const
{
    r.payments().control(u"Comm3").text = reports::yen(m_summary[0]);
    r.control(u"Comm1").text = checkOutCaption();
    r.control(u"Comm2").text = txt::formatAs(Prt_Dymd, u"yyyy/mm/dd aaa");
    for (int k = 1; k <= 7; ++k)
        r.control(QString(u"Kei"_s + QString::number(k))).text = reports::yen(m_summary[size_t(k)]);
    r.control(u"Pymd").text = reports::printTime();
    r.Prepare(report::RowSource::storedQuery(app::printDb(), Rpt_Uriage_Syukei::recordSource()),
              report::RowSource::storedQuery(app::printDb(), Rpt_Uriage_Syukei2::recordSource()));
}
