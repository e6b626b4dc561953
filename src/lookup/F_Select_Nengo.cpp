/*
 * Lets the user pick a year by era: a row of era buttons decides which years Nengo_List puts in
 * the list. Each row holds the Western year and the era text of that year's 31 December. Choosing
 * a row writes both texts to Dlg_Text.
 */
#include "lookup/F_Select_Nengo.h"

#include "app/Globals.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Services.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct EraRange
{
    const char16_t *name;
    int first; // first year listed
    int last;  // last year listed; 0 = this year
};

// A year whose 31 December falls in the next era is listed under both (1989 昭和 and 平成,
// 2019 平成 and 令和), and shows the later era either way.
constexpr std::array<EraRange, 5> eraRanges{{
    {u"明治", 1901, 1911},
    {u"大正", 1912, 1925},
    {u"昭和", 1926, 1989},
    {u"平成", 1989, 2019},
    {u"令和", 2019, 0},
}};

} // namespace

// The options must exist before the picker is set up, since the option row is added above the
// list.
F_Select_Nengo::F_Select_Nengo(QWidget *parent)
    : PickerForm(parent)
{
    buildOptions();

    PickerDesc s;
    s.caption = u"Kelvane2 <年号の選択>"_s;
    s.code = {u"西暦"_s, 10};
    s.columns = {{u"年号"_s, 15}, {}};
    s.doubleClick = PickerDesc::DoubleClick::TakesRow;
    s.accept = [this](int row) {
        auto &g = app::G;
        g.Dlg_Text[1] = Spread1->text(0, row); // leading blank kept
        g.Dlg_Text[2] = Spread1->text(1, row);
    };
    setDesc(std::move(s));
    setPlacement(ui::Placement::MainWindowMiddle);
    Form_Load();
    // setChecked does not emit clicked, so the list is filled by calling Option1_Click directly;
    // 昭和 is the era shown at first.
    Option1[2]->setChecked(true);
    Option1_Click(2);
}

void F_Select_Nengo::buildOptions()
{
    auto *frame = new QFrame(body());
    auto *h = new QHBoxLayout(frame);
    h->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(frame);
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf16(eraRanges[i].name), frame);
        group->addButton(Option1[i]);
        h->addWidget(Option1[i]);
        const int index = int(i);
        connect(Option1[i], &QRadioButton::clicked, this, [this, index] {
            guard([&] { Option1_Click(index); });
        });
    }
    makeOptionGroup({Option1.begin(), Option1.end()});
    h->addStretch();
    addTopRow(frame);
}

void F_Select_Nengo::Option1_Click(int Index)
{
    Q_UNUSED(Index);
    Nengo_List();
}

QString F_Select_Nengo::eraOfYear(int y)
{
    // The era is taken on 31 December, so 1989 gives 平成 1 and shows as "平成 01 年". A year that
    // txt::eraYear cannot place gives an empty text.
    const auto e = txt::eraYear(QDate(y, 12, 31));
    if (!e)
        return {};
    return e->name + u' ' + txt::formatAs(e->year, u"00") + u" 年"_s;
}

void F_Select_Nengo::Nengo_List()
{
    Grid &g = *Spread1;
    // Clearing to 0 rows makes the first year row 1, since each new row is maxRows() + 1.
    g.setMaxRows(0);
    const auto chosen = std::find_if(
        Option1.begin(), Option1.end(), [](const QRadioButton *o) { return o->isChecked(); });
    if (chosen == Option1.end())
        return;
    const EraRange &era = eraRanges[std::size_t(chosen - Option1.begin())];
    const int thisYear = ui::services().today().year();
    // The era's last year is clipped to this year: 令和 has 0 and runs to this year, and an era that
    // ended earlier keeps its own last year.
    const int last = era.last == 0 ? thisYear : std::min(era.last, thisYear);

    GridFill fill(g);
    for (int y = era.first; y <= last; ++y) {
        const int row = g.maxRows() + 1;
        g.setMaxRows(row);
        g.setText(0, row, txt::str(y));
        g.setText(1, row, eraOfYear(y));
    }
    g.setActiveRow(0);
}
