/*
 * Checks where the fields, captions and buttons of three detail windows sit on screen, and how one
 * price box behaves when it is emptied. The DetailLayoutTest helpers find each widget by its
 * caption text or control name and map its left edge and vertical centre into the window's
 * coordinates. expectRows then compares these points with the expected layout, one row at a time.
 * Every window is loaded and shown before its geometry is read, because the helper also requires
 * each widget to be visible. The sales window is checked twice, with its package area hidden and
 * shown, and its height must follow the Check1 toggle both ways.
 */
#include "MasterFixture.h"
#include "masters/F_Ment_Heya2.h"
#include "masters/F_Ment_Nyukin2.h"
#include "masters/F_Ment_Uriage2.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace detail_layout_test {
using namespace masters;

namespace {

struct DetailLayoutTest : MasterFixture
{
    // Vertical centre and left edge of `w` in the window's coordinates.
    static QPoint place(const QWidget &window, const QWidget *w)
    {
        // Takes the point halfway down the widget's left edge, so a tall box and a short caption
        // on one row are compared by their centres rather than their tops.
        return w->mapTo(&window, QPoint(0, w->height() / 2));
    }

    // The caption label reading `text`, or nullptr.
    static QLabel *captionLabel(const QWidget &window, const QString &text)
    {
        // findChildren searches all descendants, so captions inside nested layouts are found; with
        // duplicate texts, the first one in Qt's child order wins.
        for (QLabel *l : window.findChildren<QLabel *>()) {
            if (l->text() == text)
                return l;
        }
        return nullptr;
    }

    // Reads the shown window row by row: each row's widgets share one line, left to right, and
    // every row stands below the one before it. A row names controls, or captions as "=text".
    static void expectRows(MasterDetail &d, const std::vector<QStringList> &rows)
    {
        // above is the y value the next row must exceed: -1 lets the first row pass, after which
        // it is the previous row's centre plus 6.
        int above = -1;
        for (const QStringList &row : rows) {
            SCOPED_TRACE(row.join(u' ').toStdString());
            int y = -1;
            int left = -1;
            for (const QString &name : row) {
                // A leading '=' looks up a caption by the text after it; "Code" is taken from the
                // window's Code member, and every other name goes through control().
                const QWidget *w = name.startsWith(u'=') ? captionLabel(d, name.mid(1))
                                   : name == u"Code"_s   ? static_cast<QWidget *>(d.Code)
                                                         : d.control(name);
                // An ASSERT in a void helper only returns from the helper, so a missing widget
                // skips the remaining rows while the test itself continues.
                ASSERT_NE(w, nullptr) << name.toStdString();
                EXPECT_TRUE(w->isVisible()) << name.toStdString();
                const QPoint p = place(d, w);
                // The first widget fixes the row's line, and the others must lie within 6 pixels
                // of it: centres of 40 and 44 share a row, but 40 and 47 do not.
                if (y < 0)
                    y = p.y();
                EXPECT_NEAR(p.y(), y, 6) << name.toStdString();
                // x must rise strictly from left to right; left starts at -1, so a widget at x = 0
                // still passes.
                EXPECT_GT(p.x(), left) << name.toStdString();
                left = p.x();
            }
            EXPECT_GT(y, above);
            // With a row centred at 40, the next row must centre at 47 or lower, which keeps one
            // row's tolerance from overlapping the next.
            above = y + 6;
        }
    }
};

TEST_F(DetailLayoutTest, DetailWindowsStandInTheirRows)
{
    // Set before the windows are built and loaded, so both detail windows start from this dialog
    // code.
    app::G.Dlg_Code = 5;
    F_Ment_Heya2 heya;
    F_Ment_Nyukin2 nyukin;
    const std::pair<MasterDetail *, std::vector<QStringList>> windows[] = {
        {&heya,
         {{u"=部屋コード"_s, u"Code"_s},
          {u"=略称"_s, u"sRyaku"_s},
          {u"=名称"_s, u"sName"_s},
          {u"=タイプコード"_s, u"sType"_s, u"Cmd_Type"_s, u"Tname"_s},
          {u"Check1"_s},
          {u"Command1"_s, u"Command3"_s, u"Command2"_s}}},
        {&nyukin,
         {{u"=入金コード"_s, u"Code"_s},
          {u"=入金名"_s, u"sName"_s},
          {u"=英字"_s, u"sName2"_s},
          {u"=単価"_s, u"sTanka"_s},
          {u"=入金部門"_s, u"Bumon"_s, u"Cmd_Bumon"_s, u"Bumon_Name"_s},
          {u"Check1"_s},
          {u"Check2"_s},
          {u"Check3"_s},
          {u"Check4"_s},
          {u"Command1"_s, u"Command3"_s, u"Command2"_s}}},
    };
    // Each window is loaded, shown, checked and hidden again, so only one is on screen while its
    // positions are read.
    for (const auto &[d, rows] : windows) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->Form_Load();
        d->show();
        expectRows(*d, rows);
        d->hide();
    }
    {
        F_Ment_Uriage2 d;
        d.Form_Load();
        d.show();
        const std::vector<QStringList> fieldRows{
            {u"=売上コード"_s, u"Code"_s, u"=売上名"_s, u"sName"_s, u"=英字"_s, u"sName2"_s},
            {u"=単価"_s, u"sTanka"_s, u"=項目区分"_s, u"Kubun"_s, u"Cmd_Komoku"_s, u"KubunName"_s},
            {u"=部門コード"_s,
             u"BCode"_s,
             u"Cmd_Bumon"_s,
             u"BName"_s,
             u"=基本金額"_s,
             u"L_Kihon"_s},
            {u"=サービス料"_s,
             u"Services_Code"_s,
             u"Cmd_Services"_s,
             u"Services_Name"_s,
             u"=サービス料（込）"_s,
             u"L_Services"_s,
             u"=サービス料（別）"_s,
             u"L_Services2"_s},
            {u"=サービス率"_s,
             u"Services_R"_s,
             u"=％"_s,
             u"L_Syohizei"_s,
             u"=サービス料（税）"_s,
             u"L_Services2Z"_s},
            {u"Syohizei_Code"_s,
             u"Cmd_Syohizei"_s,
             u"Syohizei_Name"_s,
             u"=小計"_s,
             u"L_Syokei"_s,
             u"=合計"_s,
             u"L_Gokei"_s},
            {u"Check1"_s, u"Check2"_s},
        };
        // fieldRows is kept apart so the button row can follow either the collapsed layout or the
        // expanded one that has Spread1 inserted.
        std::vector<QStringList> rows = fieldRows;
        rows.push_back({u"Command1"_s, u"Command3"_s, u"Command2"_s});
        expectRows(d, rows);
        // Short while the package area is hidden (as short as its rows let it be), taller by the
        // area when it shows.
        const int shortHeight = std::max(d.twips(4290), d.minimumSizeHint().height());
        EXPECT_EQ(d.height(), shortHeight);
        d.Check1->setChecked(true);
        // The handler runs after setChecked, so it sees the ticked state; Spread1 then appears
        // between the field rows and the buttons.
        d.Check1_Click();
        rows = fieldRows;
        rows.push_back({u"Spread1"_s});
        rows.push_back({u"Command1"_s, u"Command3"_s, u"Command2"_s});
        expectRows(d, rows);
        EXPECT_EQ(d.height(), std::max(d.twips(6675), d.minimumSizeHint().height()));
        EXPECT_GT(d.height(), shortHeight);
        d.Check1->setChecked(false);
        d.Check1_Click();
        // Unticking must restore exactly the first height, not just any shorter one.
        EXPECT_EQ(d.height(), shortHeight);
    }
}

// An emptied price box shows "0" once it is left, in both item windows.
TEST_F(DetailLayoutTest, EmptiedPriceShowsZeroWhenLeft)
{
    app::G.Dlg_Code = 5;
    // Both text slots are preset to 300, so the price box starts with a value that the clear below
    // removes.
    app::G.Dlg_Text[1] = u"300"_s;
    app::G.Dlg_Text[3] = u"300"_s;
    F_Ment_Nyukin2 nyukin;
    F_Ment_Uriage2 uriage;
    for (MasterDetail *d : std::initializer_list<MasterDetail *>{&nyukin, &uriage}) {
        d->Form_Load();
        d->show();
        // Qt moves keyboard focus only inside the active window, so without these calls setFocus
        // would not reach the box and the ASSERT would fail.
        QApplication::setActiveWindow(d);
        d->activateWindow();
        QLineEdit *box = d->text(u"sTanka"_s);
        box->setFocus();
        // Focus changes arrive as events; processEvents delivers them before focusWidget is
        // compared.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->clear();
        // Moving focus to sName leaves the emptied price box, which must then read "0" without a
        // beep.
        d->text(u"sName"_s)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->text(), u"0"_s);
        EXPECT_EQ(ui.beeps, 0);
        d->hide();
    }
}

} // namespace

} // namespace detail_layout_test
