/*
 * Draws a pie chart of how the customers spread over the values of one of six free items; a radio
 * button chooses the item. Bunseki_Make counts the rows of the customer query per value. Inside a
 * work transaction it replaces the whole QW_顧客分析 table with one row per value, and then it reads
 * that table back to get the chart's slices and labels. Form_Load names the buttons after the free
 * items, checks the first one and draws once; each click on a button draws again.
 */
#include "lookup/F_Select_Kokyaku2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "lookup/PieChart.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Turns a failed recordset call into a db::Error that carries the error code, the message and the
// query name; it never returns.
[[noreturn]] void fail(const db::Recordset &rs)
{
    throw db::Error(rs.lastErrorCode(), rs.lastError(), rs.queryName());
}

} // namespace

F_Select_Kokyaku2::F_Select_Kokyaku2(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    Form_Load();
}

QString F_Select_Kokyaku2::noValueName()
{
    return u"未設定"_s;
}

void F_Select_Kokyaku2::buildForm()
{
    Frame1 = new QFrame(body());
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *options = new QGridLayout(Frame1);
    auto *group = new QButtonGroup(Frame1);
    // The six buttons sit in two rows of three: i / 3 is the row and i % 3 the column, so button 4
    // is at row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto *o = new QRadioButton(Frame1);
        Option1[std::size_t(i)] = o;
        group->addButton(o);
        options->addWidget(o, i / 3, i % 3);
        connect(o, &QRadioButton::clicked, this, [this, i] { guard([&] { Option1_Click(i); }); });
    }
    makeOptionGroup({Option1.begin(), Option1.end()});
    MSChart1 = new PieChart(body());

    auto *panel = new QFrame(body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
    setCloseOnly(Command1);
    Command1->setMinimumSize(twips(1500), twips(450));
    auto *bar = new QHBoxLayout(panel);
    bar->addWidget(Command1);
    bar->addStretch();

    auto *v = new QVBoxLayout(body());
    v->addWidget(Frame1);
    v->addWidget(MSChart1, 1);
    v->addWidget(panel);
    statusPanel();

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain(
        {Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5], Command1});
    resize(twips(10500), twips(8000));
}

void F_Select_Kokyaku2::Form_Load()
{
    setWindowTitle(u"Kelvane2 <顧客分析>"_s);
    for (std::size_t i = 0; i < 6; ++i)
        Option1[i]->setText(app::G.Free_Name[i + 1]);
    // Checking a button from code does not emit clicked, so the chart is drawn explicitly on the
    // next line.
    Option1[0]->setChecked(true);
    Bunseki_Make();
}

void F_Select_Kokyaku2::Option1_Click(int Index)
{
    Q_UNUSED(Index);
    // The index is not needed, because Bunseki_Make finds out for itself which button is checked.
    Bunseki_Make();
}

void F_Select_Kokyaku2::Command1_Click()
{
    // The analysis answers nothing: Dlg_Kekka stays as the opener left it.
    closeWindow();
}

void F_Select_Kokyaku2::Bunseki_Make()
{
    const auto chosen = std::find_if(
        Option1.begin(), Option1.end(), [](const QRadioButton *o) { return o->isChecked(); });
    // If no button is checked, k is -1: nothing is counted, the table is emptied, and the chart
    // gets no title and no slices.
    const int k = chosen == Option1.end() ? -1 : int(chosen - Option1.begin());

    // The customers counted per value, in the order each value was first met, before the work
    // table is written: no lock on the shared file is held across the count, and the work table
    // takes one row per value.
    struct Count
    {
        qint32 code;
        QString name;
        qint32 data;
    };

    std::vector<Count> counts;
    if (k >= 0) {
        // Button k reads columns FREE(k+1) and NAME(k+1); the third button, with k = 2, reads
        // FREE3 and NAME3.
        const QString n = QString::number(k + 1);
        std::map<qint32, std::size_t> at; // value code -> its place in counts
        db::Recordset list(app::mainDb(), u"Q_顧客分析_リスト"_s);
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
            qint32 code = noValueCode;
            QString name = noValueName();
            // A customer with no whole value in FREEn is counted under noValueCode; the else
            // branch sets code back to noValueCode, whatever the failed read left in it.
            if (list.getWholeOfValue(QString(u"FREE" + n), code))
                list.getText(QString(u"NAME" + n), name);
            else
                code = noValueCode;
            // try_emplace maps a new code to the index its count is about to take; a repeated code
            // increments that count instead. Codes 3, 1, 3 give 3 with 2 and then 1 with 1, in
            // that order.
            const auto [it, added] = at.try_emplace(code, counts.size());
            if (added)
                counts.push_back({code, std::move(name), 1});
            else
                ++counts[it->second].data;
        }
        list.Close();
    }

    {
        db::WorkTransaction work(app::mainDb());
        db::Recordset all(work.db(), u"QW_顧客分析"_s);
        // Every old row is deleted first; any failed delete or write throws through fail, which
        // leaves the block before commit.
        for (all.MoveFirst(); !all.Eof(); all.MoveNext())
            if (!all.Delete())
                fail(all);
        for (const Count &c : counts)
            if (!all.AddNew() || !all.Set(u"CODE", c.code) || !all.Set(u"NAME", c.name) ||
                !all.Set(u"DATA", c.data) || !all.Update())
                fail(all);
        all.Close();
        work.commit();
    }

    std::vector<PieChart::Slice> slices;
    // The slices are read back from the table rather than from counts, so they follow the order of
    // the table's query.
    db::Recordset rs(app::mainDb(), u"QW_顧客分析"_s);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint32 data = rs.number(u"DATA");
        // Each label carries its count, as in "未設定 (12)", and the same count sets the size of the
        // slice.
        slices.push_back({rs.text(u"NAME") + u" ("_s + txt::str(data) + u')', data});
    }
    rs.Close();
    MSChart1->setData(k >= 0 ? app::G.Free_Name[std::size_t(k) + 1] : QString(), std::move(slices));
}
