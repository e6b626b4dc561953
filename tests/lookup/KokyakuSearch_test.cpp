#include "LookupFixture.h"
#include "lookup/F_Select_Kokyaku.h"
#include "lookup/F_Select_Kokyaku_Okikae.h"
#include "platform/ui/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The customer names the list shows (column 2), in its order.
QStringList namesOf(const KokyakuSearch &w)
{
    QStringList out;
    for (int r = 1; r <= w.Spread1->maxRows(); ++r)
        out << w.Spread1->text(2, r);
    return out;
}

struct KokyakuSearchTest : LookupFixture
{
    // Customers whose names hold LIKE's own wildcards, beside the six of the sample inn.
    void addWildNames()
    {
        exec(u"INSERT INTO \"T_顧客\" (\"key\", \"inkey\", \"shimei\", \"kaisya\", \"jusyo1\") "
             u"VALUES "
             "(20, '0100000020', '50%引き', '', ''), (21, '0100000021', '50引き', '', ''), "
             "(22, '0100000022', 'A_B', '', ''), (23, '0100000023', 'AxB', '', ''), "
             "(24, '0100000024', 'AB', '', '')"_s);
    }

    void openAs(int mode, int numberSearch = 0, const QString &number = {})
    {
        app::G.Dlg_Value[2] = mode;
        app::G.Dlg_Value[1] = numberSearch;
        app::G.Dlg_Name = number;
    }
};

TEST_F(KokyakuSearchTest, TypedNameMatchesPercentAndUnderscoreLiterallyAndKeepsStarAndQuery)
{
    addWildNames();

    const struct
    {
        QString typed;
        QStringList names;
    } cases[] = {
        {u"%"_s, {u"50%引き"_s}},
        {u"_"_s, {u"A_B"_s}},
        {u"  50%  "_s, {u"50%引き"_s}},            // outer blanks are not searched
        {u"A?B"_s, {u"A_B"_s, u"AxB"_s}},          // ? stays one character
        {u"50*き"_s, {u"50%引き"_s, u"50引き"_s}}, // * stays any run
    };

    openAs(0);
    F_Select_Kokyaku w;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        w.Keyin_Name->setText(c.typed);
        w.Command2_Click();
        EXPECT_EQ(namesOf(w), c.names);
    }
}

TEST_F(KokyakuSearchTest, EmptyConditionsSendStarsAndListEveryCustomer)
{
    openAs(0);
    F_Select_Kokyaku w;
    w.Keyin_KAISYA->setText(u"   "_s); // blanks alone are no condition
    for (const auto &[name, value] : w.searchParams(u"*"_s)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(value.toString(), u"*"_s);
    }
    w.Command2_Click();
    // The six guests of the sample inn; the customer of sales-only entries is not one.
    EXPECT_EQ(namesOf(w),
              (QStringList{u"鈴木 一郎"_s,
                           u"山本 花子"_s,
                           u"佐々木 健"_s,
                           u"伊藤 美咲"_s,
                           u"渡辺 修"_s,
                           u"小林 由美"_s}));
    EXPECT_EQ(w.Spread1->text(1, 2), u"0661234567"_s);
    EXPECT_EQ(w.Spread1->text(3, 2), u"株式会社山海商事"_s);
    EXPECT_EQ(w.Spread1->text(5, 2), u"法人"_s);
    EXPECT_EQ(w.Spread1->text(11, 2), u"3"_s);
}

TEST_F(KokyakuSearchTest, FreeItemCodeShowsItsNameAndSearchesByIt)
{
    openAs(0);
    F_Select_Kokyaku w;
    w.FreeTxt[0]->setText(u"2"_s);
    w.FreeTxt_LostFocus(0);
    EXPECT_EQ(w.FreeTxt[0]->text(), u"02"_s);
    EXPECT_EQ(w.FreeLbl[0]->text(), u"会員"_s);
    EXPECT_EQ(w.searchParams(u"*"_s)[1].second.toString(), u"*会員*"_s);
    w.Command2_Click();
    EXPECT_EQ(namesOf(w), (QStringList{u"鈴木 一郎"_s, u"伊藤 美咲"_s}));

    // A code the master does not hold is no condition; the code stays.
    w.FreeTxt[0]->setText(u"77"_s);
    w.FreeTxt_LostFocus(0);
    EXPECT_EQ(w.FreeLbl[0]->text(), QString());
    EXPECT_EQ(w.searchParams(u"*"_s)[1].second.toString(), u"*"_s);
}

TEST_F(KokyakuSearchTest, NumberSearchListsThatNumberOnlyForTheWholeOpening)
{
    // A second customer under the same phone, and one whose number begins with it.
    exec(u"INSERT INTO \"T_顧客\" (\"key\", \"inkey\", \"shimei\") VALUES "
         "(30, '0312345678', '鈴木 次郎'), (31, '03123456789', '別人')"_s);
    exec(u"INSERT INTO \"T_顧客KEY\" (\"電話番号\", \"顧客KEY\") VALUES "
         "('0312345678', 30), ('03123456789', 31)"_s);
    openAs(0, 1, u" 0312345678 "_s);
    F_Select_Kokyaku w;
    const QStringList both{u"鈴木 一郎"_s, u"鈴木 次郎"_s};
    EXPECT_EQ(namesOf(w), both);

    w.Command3_Click();
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    w.Command2_Click();
    EXPECT_EQ(namesOf(w), both);

    // The free-item picker writes Dlg_Value1 and Dlg_Name for itself: the opening keeps its own.
    ui.onModal = [](QDialog &) {
        return 0;
    };
    w.FreeBut_Click(2);
    w.Keyin_Name->setText(u"次郎"_s);
    w.Command2_Click();
    EXPECT_EQ(namesOf(w), QStringList{u"鈴木 次郎"_s});

    // The next opening without a number search lists every number again.
    openAs(0);
    F_Select_Kokyaku next;
    next.Command2_Click();
    EXPECT_EQ(next.Spread1->maxRows(), 8);
}

TEST_F(KokyakuSearchTest, ChooseModeTakesTheHighlightedRowAndOtherClosesAnswerZero)
{
    openAs(0);
    {
        F_Select_Kokyaku w;
        EXPECT_EQ(w.windowTitle(), u"Kelvane2<顧客検索>"_s);
        EXPECT_EQ(w.Command4->text(), u"選択(&Y)"_s);
        EXPECT_TRUE(w.Command6->isHidden());
        w.Command2_Click();
        app::G.Dlg_Kekka = 5;
        w.Command4_Click(); // nothing highlighted yet
        EXPECT_EQ(app::G.Dlg_Kekka, 5);
        w.Spread1->setActiveRow(2);
        w.Spread1_DblClick(1, 2);
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(app::G.Dlg_Code, 3);
        EXPECT_EQ(app::G.Dlg_Text[1], u"0661234567"_s);
    }
    {
        F_Select_Kokyaku w;
        w.Command2_Click();
        w.Spread1->setActiveRow(1);
        w.reject(); // Esc or the title bar
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(app::G.Dlg_Code, 3);
    }
}

TEST_F(KokyakuSearchTest, MaintenanceModeShowsItsCaptionAndAnalysisButton)
{
    openAs(1);
    F_Select_Kokyaku w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2<顧客メンテナンス>"_s);
    EXPECT_EQ(w.Command4->text(), u"編集(&Y)"_s);
    EXPECT_FALSE(w.Command6->isHidden());
}

TEST_F(KokyakuSearchTest, ReplacementSearchStartsEmptyAndRefusesTheCustomerBeingDeleted)
{
    F_Select_Kokyaku_Okikae w(nullptr, 3);
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <削除顧客の置き換え>"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_FALSE(w.keyPreview());
    w.Command2_Click();
    ASSERT_EQ(w.Spread1->text(11, 2), u"3"_s); // listed like any other
    app::G.Dlg_Kekka = 0;
    w.Spread1->setActiveRow(2);
    w.Command4_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(ui.texts(), QStringList{u"削除する顧客を置き換え先に選ぶことはできません"_s});
    w.Spread1->setActiveRow(3);
    w.Command4_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Code, 4);
}

} // namespace
