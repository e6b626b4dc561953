/*
 * Exercises the customer breakdown window F_Select_Kokyaku2 and its PieChart. Choosing a free item
 * counts customers by that item's value into the work table W_顧客分析, and the chart draws one slice
 * per value. Slice spans are in sixteenths of a degree, so a whole chart's spans add to 5760.
 */
#include "LookupFixture.h"
#include "UserInput.h"
#include "lookup/F_Select_Kokyaku2.h"
#include "lookup/PieChart.h"

#include <QRadioButton>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

struct KokyakuBunsekiTest : LookupFixture
{
    QStringList work()
    {
        // Each work row is rendered as CODE:NAME:DATA, in id order.
        return rows(u"SELECT \"CODE\" || ':' || \"NAME\" || ':' || \"DATA\" FROM \"W_顧客分析\" "
                    "ORDER BY \"id\""_s);
    }

    static QStringList labels(const PieChart &c)
    {
        QStringList out;
        for (const auto &s : c.slices())
            out << s.label;
        return out;
    }
};

TEST_F(KokyakuBunsekiTest, CustomersWithoutAValueGetTheirOwnSlice)
{
    exec(u"DELETE FROM \"T_顧客\" WHERE \"key\" > 1"_s);
    exec(
        u"INSERT INTO \"T_顧客\" (\"key\", \"shimei\", \"free1\", \"free2\") VALUES "
        "(10, 'a', 2, 1), (11, 'b', NULL, 1), (12, 'c', 2, 3), (13, 'd', 5, 1), (14, 'e', 2, 1)"_s);
    F_Select_Kokyaku2 w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <顧客分析>"_s);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_EQ(w.Option1[0]->text(), app::G.Free_Name[1]);
    // The free1 values 2, NULL, 2, 5, 2 give code 2 three customers, a -1 未設定 slice for the null
    // one, and code 5 one; counts in the labels are padded to two places.
    EXPECT_EQ(work(), (QStringList{u"2:会員:3"_s, u"-1:未設定:1"_s, u"5:団体:1"_s}));
    EXPECT_EQ(labels(*w.MSChart1), (QStringList{u"会員 ( 3)"_s, u"未設定 ( 1)"_s, u"団体 ( 1)"_s}));
    EXPECT_EQ(w.MSChart1->title(), app::G.Free_Name[1]);
    const auto spans = w.MSChart1->spans();
    EXPECT_EQ(std::accumulate(spans.begin(), spans.end(), 0), 360 * 16);
    EXPECT_EQ(spans[0], 3 * spans[1]);

    // Another item: the work table is emptied first and holds that item's values only.
    w.Option1[1]->setChecked(true);
    // The work table is refilled from free2, which holds 1 four times and 3 once.
    w.Option1_Click(1);
    EXPECT_EQ(work(), (QStringList{u"1:観光:4"_s, u"3:法事:1"_s}));
    EXPECT_EQ(w.MSChart1->title(), app::G.Free_Name[2]);
}

TEST_F(KokyakuBunsekiTest, SlicesOfAnyShareMakeTheWholeCircle)
{
    // Spans are shares of 5760: for 7, 3, 2, 2, 1 the total of 15 gives 384 a unit, so 7 gets
    // 2688. A zero value gets a zero span, and values that do not divide evenly need only sum to
    // 5760.
    const struct
    {
        std::vector<qint64> values;
        std::vector<int> spans; // empty: only the sum is checked
    } cases[] = {
        {{1}, {5760}},
        {{7, 3, 2, 2, 1}, {2688, 1152, 768, 768, 384}},
        {{1, 1, 1}, {1920, 1920, 1920}},
        {{0, 5}, {0, 5760}},
        {{1, 2, 4}, {}},
        {{1, 1000000}, {}},
    };

    PieChart c;
    for (const auto &k : cases) {
        std::vector<PieChart::Slice> s;
        for (const qint64 v : k.values)
            s.push_back({u"x"_s, v});
        c.setData({}, s);
        const auto spans = c.spans();
        EXPECT_EQ(std::accumulate(spans.begin(), spans.end(), 0), 5760);
        if (!k.spans.empty()) {
            EXPECT_EQ(spans, k.spans);
        }
    }
    // With no slices, there are no spans.
    c.setData({}, {});
    EXPECT_TRUE(c.spans().empty());
}

} // namespace

// The free-item options are one stop of the tab order, entered on the item shown.
TEST_F(KokyakuBunsekiTest, TabEntersTheItemOptionsOnTheSelectedItem)
{
    F_Select_Kokyaku2 w;
    input::showActive(w);
    // Option 2 is checked and its click handler run, so the selected item is not the first one.
    w.Option1[2]->setChecked(true);
    w.Option1_Click(2);
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}
