/*
 * Runs every lookup picker through each way of leaving it and checks what the shared dialog
 * globals hold afterwards. For each member and action, the globals are reset to `before` with
 * Kekka at -1, the member's inputs run, and `app::openWindow` opens the picker by name.
 * `ui.onModal` then drives the modal dialog: it notes whether the dialog finished, and whether
 * Kekka stayed put while the dialog stayed open. When row 2 was accepted, `Out::read` must match
 * `chosen` with Kekka -1; otherwise it must match `untouched` with Kekka 0. A department picker
 * opened from inside the sales-item picker is answered in the same handler by choosing row 2.
 */
#include "LookupFixture.h"
#include "lookup/F_Select_Kubun.h"
#include "lookup/F_Select_Uriage.h"
#include "lookup/PickerForm.h"
#include "platform/ui/Grid.h"

#include <QLabel>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// The dialog globals a picker may write.
struct Out
{
    qint32 kekka = 0;
    qint32 code = 0;
    QString name, t1, t2, t3, t4;

    // Copies the globals in field order; only Text slots 1 to 4 are compared, so slot 0 may hold
    // anything.
    static Out read()
    {
        const auto &g = app::G;
        return {g.Dlg_Kekka,
                g.Dlg_Code,
                g.Dlg_Name,
                g.Dlg_Text[1],
                g.Dlg_Text[2],
                g.Dlg_Text[3],
                g.Dlg_Text[4]};
    }

    // The defaulted equality compares every field, so each expected value must carry the Kekka it
    // wants as well.
    bool operator==(const Out &) const = default;
};

// Google Test calls this to print an Out when EXPECT_EQ fails, so the message shows all seven
// values.
void PrintTo(const Out &o, std::ostream *os)
{
    *os << "Kekka " << o.kekka << ", Code " << o.code << ", Name \"" << o.name.toStdString()
        << "\", Text1..4 \"" << o.t1.toStdString() << "\" \"" << o.t2.toStdString() << "\" \""
        << o.t3.toStdString() << "\" \"" << o.t4.toStdString() << '"';
}

// What an opener had in the globals before it opened the picker.
const Out before{0, 4321, u"前の名"_s, u"前1"_s, u"前2"_s, u"前3"_s, u"前4"_s};

enum class Action {
    SelectFirst,       // 選択 before any row is highlighted
    SelectRow2,        // highlight row 2, 選択
    DoubleClickRow2,   // a double-click on row 2 (which highlights it first)
    DoubleClickHeader, // row 2 highlighted, then a double-click on the heading row
    Close,             // 閉じる
    Esc,               // Esc, the title bar's close, Alt+F4
};

const char *nameOf(Action a)
{
    switch (a) {
    case Action::SelectFirst:
        return "SelectFirst";
    case Action::SelectRow2:
        return "SelectRow2";
    case Action::DoubleClickRow2:
        return "DoubleClickRow2";
    case Action::DoubleClickHeader:
        return "DoubleClickHeader";
    case Action::Close:
        return "Close";
    case Action::Esc:
        return "Esc";
    }
    // Reached only for a value outside the enumerators, and gives an empty trace label.
    return "";
}

struct Member
{
    QString window;
    std::function<void()> inputs; // what the opener sets first
    Out untouched;                // the globals after a close: the opener's, or a nested picker's
    Out chosen;                   // the globals after row 2 was accepted
    // False for a picker that stays open on a double-click of row 2, so that action then expects
    // `untouched` and an open window.
    bool doubleClickAccepts = true;
};

struct PickerProtocolTest : LookupFixture
{
};

TEST_F(PickerProtocolTest, EveryMemberOpensByNameAndAnswersItsOpener)
{
    // The general list as the sales dialog's opener fills it.
    exec(u"INSERT INTO \"W_汎用\" (\"CODE\", \"NAME\") VALUES (101, '松'), (5, ' 竹 ')"_s);

    // Takes `o` by value, so each expected Out is a changed copy and `before` itself is never
    // altered.
    auto with = [](Out o, const std::function<void(Out &)> &f) {
        f(o);
        return o;
    };
    // The sales-item picker chooses department 01 first: the class picker then leaves -1, the
    // department's code and name behind.
    const Out afterBumon = with(before, [](Out &o) {
        o.t1 = u"1"_s;
        o.t2 = u"宿泊"_s;
    });
    const std::vector<Member> members{
        {u"F_Select_Tanto"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.code = 2;
                  o.name = u"佐藤"_s;
              })},
        {u"F_Select_Ken"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.code = 2;
                  o.name = u"青森県"_s;
              })},
        {u"F_Select_Free"_s,
         [] { app::G.Dlg_Value[1] = 0; },
         before,
         with(before,
              [](Out &o) {
                  o.code = 2;
                  o.name = u"会員"_s;
              })},
        {u"F_Select_Type"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.code = 1; // row 1 is type 00, listed without a name
                  o.name = u"和室10畳"_s;
              })},
        {u"F_Select_Heya"_s, {}, before, with(before, [](Out &o) { o.code = 102; })},
        {u"F_Select_Uriage"_s,
         {},
         afterBumon,
         with(afterBumon,
              [](Out &o) {
                  o.code = 2;
                  o.name = u"素泊まり"_s;
                  o.t1 = u"8,800"_s;
                  o.t2 = u"込み"_s;
                  o.t3 = u"内税"_s;
                  o.t4 = u"宿泊"_s;
              })},
        {u"F_Select_Nyukin"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.code = 2;
                  o.name = u"クレジットカード"_s;
              }),
         false},
        {u"F_Select_Kubun"_s,
         [] { app::G.Dlg_Value[1] = 3; },
         before,
         with(before,
              [](Out &o) {
                  o.t1 = u"1"_s;
                  o.t2 = u"宿泊"_s;
              })},
        {u"F_Select_Hanyo"_s, {}, before, with(before, [](Out &o) { o.name = u"竹"_s; })},
        {u"F_Select_Yubin2"_s,
         [] { app::G.Dlg_Name.clear(); }, // every postal row: row 2 is the second code
         with(before, [](Out &o) { o.name.clear(); }),
         with(before,
              [](Out &o) {
                  o.name.clear();
                  o.t1 = u"1000001"_s;
                  o.t2 = u"東京都"_s;
                  o.t3 = u"千代田区千代田"_s;
                  o.t4 = u"13"_s;
              })},
        {u"F_Select_Nengo"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.t1 = u" 1927"_s;
                  o.t2 = u"昭和 02 年"_s;
              })},
        {u"F_Select_HeyaBiko"_s,
         {},
         before,
         with(before,
              [](Out &o) {
                  o.name = u"禁煙"_s; // row 1 is remark 00, listed empty
              })},
    };
    // Every member is run through all six actions, giving each picker's trace label as window name
    // plus action name.
    const Action actions[] = {Action::SelectFirst,
                              Action::SelectRow2,
                              Action::DoubleClickRow2,
                              Action::DoubleClickHeader,
                              Action::Close,
                              Action::Esc};

    for (const Member &m : members) {
        for (const Action a : actions) {
            SCOPED_TRACE(m.window.toStdString() + " " + nameOf(a));
            const auto &g = app::G;
            // Puts back the same values as `before`, so `untouched` equals `before` unless a
            // member's inputs change one of them.
            app::G.Dlg_Code = before.code;
            app::G.Dlg_Name = before.name;
            for (int i = 1; i <= 4; ++i)
                app::G.Dlg_Text[std::size_t(i)] = u"前"_s + QString::number(i);
            // A -1 here means that a picker that closes without writing Kekka fails the
            // expectation of 0.
            app::G.Dlg_Kekka = -1; // left by an earlier dialog
            // An empty std::function means the member needs no inputs, and calling it would throw.
            if (m.inputs)
                m.inputs();

            bool closed = false;
            bool stillOpenKekkaKept = true;
            // Stands in for the modal loop; its return value becomes the dialog's result as seen
            // by the opener.
            ui.onModal = [&](QDialog &d) {
                auto &w = dynamic_cast<PickerForm &>(d);
                // Any department picker that shows up while another member is under test was
                // opened by the sales-item picker, and it must not be counted as the tested
                // window.
                if (dynamic_cast<F_Select_Kubun *>(&d) && m.window != u"F_Select_Kubun"_s) {
                    // The department picker inside the sales-item picker: department 01.
                    w.Spread1->setActiveRow(2);
                    w.Command2_Click();
                    return int(d.result());
                }
                // Connected only after the nested case returns, so a nested picker closing never
                // sets `closed`.
                QObject::connect(&w, &QDialog::finished, [&closed] { closed = true; });
                // Opens the nested department picker through this same handler; after it picks row
                // 2, the code box shows 01 and Kekka is still -1, which is why `afterBumon`
                // carries department text in Text1 and Text2.
                if (auto *u = dynamic_cast<F_Select_Uriage *>(&w)) {
                    u->Cmd_Bumon_Click();
                    EXPECT_EQ(u->BCode->text(), u"01"_s);
                    EXPECT_EQ(g.Dlg_Kekka, -1);
                }
                // Kekka before the action, so that an action leaving the window open can be shown
                // not to change it.
                const qint32 kekka = g.Dlg_Kekka;
                switch (a) {
                case Action::SelectFirst:
                    w.Command2_Click();
                    break;
                case Action::SelectRow2:
                    w.Spread1->setActiveRow(2);
                    w.Command2_Click();
                    break;
                case Action::DoubleClickRow2:
                    w.Spread1->setActiveRow(2);
                    w.Spread1_DblClick(1, 2);
                    break;
                case Action::DoubleClickHeader:
                    w.Spread1->setActiveRow(2);
                    // Row 0 is the heading row, so this double-click must take nothing even though
                    // row 2 is highlighted.
                    w.Spread1_DblClick(1, 0);
                    break;
                case Action::Close:
                    w.Command1_Click();
                    break;
                case Action::Esc:
                    w.reject();
                    break;
                }
                // A dialog that is still open must not have written Kekka, whatever it held
                // before.
                if (!closed)
                    stillOpenKekkaKept = g.Dlg_Kekka == kekka;
                return int(d.result());
            };

            // The picker runs inside this call, so every check below reads the state the handler
            // left.
            ASSERT_TRUE(app::openWindow(m.window, nullptr));
            // Only 選択 on row 2, or a double-click on row 2 where the member allows it, counts as
            // choosing; SelectFirst and the heading double-click leave the window open.
            const bool accepts =
                a == Action::SelectRow2 || (a == Action::DoubleClickRow2 && m.doubleClickAccepts);
            const bool closes = accepts || a == Action::Close || a == Action::Esc;
            EXPECT_EQ(closed, closes);
            EXPECT_TRUE(stillOpenKekkaKept);
            Out expected = accepts ? m.chosen : m.untouched;
            expected.kekka = accepts ? -1 : 0;
            Out got = Out::read();
            // Kekka is ignored while the window stays open, because the handler has already
            // checked that it did not change.
            if (!closes)
                got.kekka = 0; // an open picker's result is whatever the opener's pick left
            EXPECT_EQ(got, expected);
        }
    }
}

} // namespace
