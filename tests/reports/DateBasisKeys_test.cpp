// The monthly windows with the date-basis options, driven by keys: the tab ring of each window
// and the option frame as one stop of it.

#include "ReportsFixture.h"
#include "UserInput.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji_NIkkei.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One of the windows, opened and shown, with the controls its tab ring runs through in order
// while option `selected` is the one selected.
struct Opened
{
    std::unique_ptr<ReportWindow> window;
    std::array<QRadioButton *, 3> options{};
    std::function<std::vector<QWidget *>(int selected)> ring;
    std::function<int()> basis; // the date basis the window builds with
};

struct Window
{
    const char *name;
    std::function<Opened()> open;
};

Opened openedLedger(int kind)
{
    auto w = std::make_unique<F_Getuji_NIkkei>(kind);
    w->Form_Load();
    F_Getuji_NIkkei *l = w.get();
    Opened o;
    o.options = l->Option1;
    o.basis = [l] {
        return l->basis();
    };
    o.ring = [l, kind](int selected) -> std::vector<QWidget *> {
        QWidget *option = l->Option1[size_t(selected)];
        QWidget *grid = l->Spread1->table();
        if (kind == 0)
            return {l->Cmd_Hiduke[0],
                    l->Cmd_Hiduke[1],
                    l->Cmd_Hiduke[2],
                    l->Command2[0],
                    l->Command2[1],
                    l->Command1,
                    grid,
                    l->Command3,
                    option};
        return {l->Command1,
                l->Command2[1],
                l->Command2[0],
                l->Cmd_Hiduke[2],
                l->Cmd_Hiduke[1],
                l->Cmd_Hiduke[0],
                grid,
                l->Check1,
                l->Command3,
                option};
    };
    o.window = std::move(w);
    return o;
}

Opened summary(int kind)
{
    app::G.Prt_Syubetu = kind;
    auto w = std::make_unique<F_Getuji2>();
    w->Form_Load();
    F_Getuji2 *s = w.get();
    Opened o;
    o.options = s->Option1;
    o.basis = [s] {
        const QString q = s->sourceQuery(true);
        return q.endsWith(u"(前日)"_s) ? 0 : q.endsWith(u"(当日)"_s) ? 1 : 2;
    };
    o.ring = [s](int selected) -> std::vector<QWidget *> {
        std::vector<QWidget *> ring{s->L_Dymd,
                                    s->Cmd_Hiduke[0],
                                    s->Cmd_Hiduke[1],
                                    s->Cmd_Hiduke[2],
                                    s->Option1[size_t(selected)]};
        if (!s->Check1->isHidden())
            ring.push_back(s->Check1);
        for (QWidget *c : {static_cast<QWidget *>(s->Spread1->table()),
                           static_cast<QWidget *>(s->Command2[0]),
                           static_cast<QWidget *>(s->Command2[1]),
                           static_cast<QWidget *>(s->Command1)})
            ring.push_back(c);
        return ring;
    };
    o.window = std::move(w);
    return o;
}

const Window windows[] = {
    {"payments ledger",
     [] {
         return openedLedger(0);
     }},
    {"sales ledger",
     [] {
         return openedLedger(1);
     }},
    {"payments by item",
     [] {
         return summary(0);
     }},
    {"sales by department",
     [] {
         return summary(3);
     }},
};

QWidget *press(int key)
{
    QWidget *from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    if (key == Qt::Key_Backtab)
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(from, Qt::Key(key));
    input::settle();
    return QApplication::focusWidget();
}

struct DateBasisKeysTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2009/03/15"_s;
    }
};

} // namespace

// From each control of the ring, Tab visits every control that takes it exactly once, in the
// window's order, and comes back; Shift+Tab runs the same ring the other way. The option frame
// is one stop, the option selected, whichever that is.
TEST_F(DateBasisKeysTest, TabRunsOneClosedRingThroughEveryControl)
{
    for (const Window &win : windows) {
        for (int selected : {2, 0}) {
            SCOPED_TRACE(std::string(win.name) + ", option " + std::to_string(selected));
            Opened o = win.open();
            input::showActive(*o.window);
            o.options[size_t(selected)]->click();
            input::settle();
            const std::vector<QWidget *> ring = o.ring(selected);
            const size_t n = ring.size();
            for (size_t start = 0; start < n; ++start) {
                ring[start]->setFocus(Qt::OtherFocusReason);
                input::settle();
                ASSERT_EQ(QApplication::focusWidget(), ring[start]) << "stop " << start;
                for (size_t step = 1; step <= n; ++step) {
                    QWidget *at = press(Qt::Key_Tab);
                    ASSERT_EQ(at, ring[(start + step) % n])
                        << "Tab " << step << " from stop " << start << " reached "
                        << (at ? at->metaObject()->className() : "nothing");
                }
                for (size_t step = 1; step <= n; ++step) {
                    QWidget *at = press(Qt::Key_Backtab);
                    ASSERT_EQ(at, ring[(start + n - step) % n])
                        << "Shift+Tab " << step << " from stop " << start << " reached "
                        << (at ? at->metaObject()->className() : "nothing") << " "
                        << (at && at->parentWidget() ? at->parentWidget()->metaObject()->className()
                                                     : "");
                }
            }
        }
    }
}

// Tab and Shift+Tab into the option frame land on the option selected; the arrows select the
// next or previous option, which rebuilds on its basis. The three options are the same in every
// window: the same captions, the same bases.
TEST_F(DateBasisKeysTest, TheOptionFrameIsEnteredOnTheSelectedOption)
{
    const QStringList captions{
        u"チェックアウト前日に集約"_s, u"チェックアウト当日に集約"_s, u"入力した日付で集計"_s};
    for (const Window &win : windows) {
        SCOPED_TRACE(win.name);
        Opened o = win.open();
        input::showActive(*o.window);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(o.options[size_t(i)]->text(), captions[i]);
        EXPECT_TRUE(o.options[2]->isChecked());
        EXPECT_EQ(o.basis(), 2);
        {
            // As the window opens: no option has had the focus yet.
            const auto ring = o.ring(2);
            const auto at = std::find(ring.begin(), ring.end(), o.options[2]);
            ASSERT_NE(at, ring.end());
            (at == ring.begin() ? ring.back() : *(at - 1))->setFocus(Qt::OtherFocusReason);
            input::settle();
            EXPECT_EQ(press(Qt::Key_Tab), o.options[2]);
        }

        for (int selected : {1, 2, 0}) {
            SCOPED_TRACE(selected);
            QTest::mouseClick(o.options[size_t(selected)], Qt::LeftButton);
            input::settle();
            ASSERT_EQ(o.basis(), selected);
            const auto ring = o.ring(selected);
            const auto at = std::find(ring.begin(), ring.end(), o.options[size_t(selected)]);
            ASSERT_NE(at, ring.end());
            const size_t pos = size_t(at - ring.begin());
            QWidget *before = ring[(pos + ring.size() - 1) % ring.size()];
            QWidget *after = ring[(pos + 1) % ring.size()];

            before->setFocus(Qt::OtherFocusReason);
            input::settle();
            EXPECT_EQ(press(Qt::Key_Tab), o.options[size_t(selected)]);
            after->setFocus(Qt::OtherFocusReason);
            input::settle();
            EXPECT_EQ(press(Qt::Key_Backtab), o.options[size_t(selected)]);
        }

        // Option 0 is selected and has the focus: Right selects option 1, Left option 0 again.
        ASSERT_EQ(QApplication::focusWidget(), o.options[0]);
        EXPECT_EQ(press(Qt::Key_Right), o.options[1]);
        EXPECT_TRUE(o.options[1]->isChecked());
        EXPECT_EQ(o.basis(), 1);
        EXPECT_EQ(press(Qt::Key_Left), o.options[0]);
        EXPECT_EQ(o.basis(), 0);
    }
}
