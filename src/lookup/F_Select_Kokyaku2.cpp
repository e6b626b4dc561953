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
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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
    for (int i = 0; i < 6; ++i) {
        auto *o = new QRadioButton(Frame1);
        Option1[std::size_t(i)] = o;
        group->addButton(o);
        options->addWidget(o, i / 3, i % 3);
        connect(o, &QRadioButton::clicked, this, [this, i] { guard([&] { Option1_Click(i); }); });
    }
    MSChart1 = new PieChart(body());

    auto *panel = new QFrame(body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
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
    setFocusChain({Option1[0], Command1});
    resize(twips(10500), twips(8000));
}

void F_Select_Kokyaku2::Form_Load()
{
    setWindowTitle(u"Kelvane2 <顧客分析>"_s);
    for (std::size_t i = 0; i < 6; ++i)
        Option1[i]->setText(app::G.Free_Name[i + 1]);
    Option1[0]->setChecked(true);
    Bunseki_Make();
}

void F_Select_Kokyaku2::Option1_Click(int Index)
{
    Q_UNUSED(Index);
    Bunseki_Make();
}

void F_Select_Kokyaku2::Command1_Click()
{
    // The analysis answers nothing: Dlg_Kekka stays as the opener left it.
    closeWindow();
}

void F_Select_Kokyaku2::Bunseki_Add(db::Database &work, qint32 code, const QString &name)
{
    db::Recordset rs(work, u"QW_顧客分析_GET"_s, {{u"prm"_s, code}});
    if (rs.MoveFirst()) {
        if (!rs.Edit() || !rs.Set(u"DATA", rs.number(u"DATA") + 1) || !rs.Update())
            fail(rs);
    } else {
        if (!rs.AddNew() || !rs.Set(u"CODE", code) || !rs.Set(u"NAME", name) ||
            !rs.Set(u"DATA", 1) || !rs.Update())
            fail(rs);
    }
    rs.Close();
}

void F_Select_Kokyaku2::Bunseki_Make()
{
    const auto chosen = std::find_if(
        Option1.begin(), Option1.end(), [](const QRadioButton *o) { return o->isChecked(); });
    const int k = chosen == Option1.end() ? -1 : int(chosen - Option1.begin());

    // The customers' values, read before the work table is written: no lock on the shared file
    // is held across the count.
    struct Value
    {
        qint32 code;
        QString name;
    };

    std::vector<Value> values;
    if (k >= 0) {
        const QString n = QString::number(k + 1);
        db::Recordset list(app::mainDb(), u"Q_顧客分析_リスト"_s);
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
            Value v{noValueCode, noValueName()};
            if (list.getWholeOfValue(QString(u"FREE" + n), v.code))
                list.getText(QString(u"NAME" + n), v.name);
            else
                v.code = noValueCode;
            values.push_back(std::move(v));
        }
        list.Close();
    }

    {
        db::WorkTransaction work(app::mainDb());
        db::Recordset all(work.db(), u"QW_顧客分析"_s);
        for (all.MoveFirst(); !all.Eof(); all.MoveNext())
            if (!all.Delete())
                fail(all);
        all.Close();
        for (const Value &v : values)
            Bunseki_Add(work.db(), v.code, v.name);
        work.commit();
    }

    std::vector<PieChart::Slice> slices;
    db::Recordset rs(app::mainDb(), u"QW_顧客分析"_s);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint32 data = rs.number(u"DATA");
        slices.push_back({rs.text(u"NAME") + u" ("_s + txt::str(data) + u')', data});
    }
    rs.Close();
    MSChart1->setData(k >= 0 ? app::G.Free_Name[std::size_t(k) + 1] : QString(), std::move(slices));
}
