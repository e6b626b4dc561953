#include "ScriptedUi.h"
#include "UserInput.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/IntervalTimer.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using input::settle;
using input::showActive;

// Runs the event loop until `done` holds or `capMs` has passed.
template <class Done> void runUntil(Done done, int capMs = 5000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(capMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
}

// Sends a key press and release to the control with focus, as the keyboard would.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no control has focus";
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &up);
    settle();
}

// A window in the shape the system's windows take: controls in body(), a focus chain, an
// accepting button and the window's own close path.
class TestForm : public FormBase
{
public:
    explicit TestForm(int &kekka, bool closes = true)
        : m_kekka(kekka)
        , m_closes(closes)
    {
        auto *band = new QVBoxLayout(body());
        band->addWidget(Text1 = new QLineEdit(this));
        band->addWidget(Text2 = new QLineEdit(this));
        band->addWidget(Memo = new QPlainTextEdit(this));
        band->addWidget(Command1 = new QPushButton(u"登録"_s, this));
        connect(
            Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
        setFocusChain({Text1, Text2, Memo, Command1});
        resize(twips(6000), twips(4500));
    }

    void Command1_Click()
    {
        ++clicks;
        m_kekka = -1;
        accept();
    }

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *Command1 = nullptr;
    int clicks = 0;
    int closeRequests = 0;

protected:
    void closeRequested() override
    {
        ++closeRequests;
        if (m_closes)
            closeWindow();
    }

private:
    int &m_kekka;
    bool m_closes;
};

struct FormTest : ::testing::Test
{
    ScriptedUi ui;
    int kekka = 0; // the caller's result, as a modal window's caller keeps it
};

} // namespace

// ---- keys ---------------------------------------------------------------------------------

TEST_F(FormTest, EnterMovesAlongTheChainAndPressesNoButton)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    w.Memo->setPlainText(u"ab"_s);
    w.Memo->moveCursor(QTextCursor::End);
    showActive(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);

    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget *focusAfter;
    } steps[] = {
        {"ReturnFromLineEdit", Qt::Key_Return, Qt::NoModifier, w.Text2},
        {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, w.Memo},
        {"CtrlEnterBreaksLineAndStays", Qt::Key_Return, Qt::ControlModifier, w.Memo},
        {"ReturnLeavesMultiLineBox", Qt::Key_Return, Qt::NoModifier, w.Command1},
        {"ReturnOnButtonMovesOnWithoutClick", Qt::Key_Return, Qt::NoModifier, w.Text1},
    };

    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        press(s.key, s.modifiers, u"\r"_s);
        EXPECT_EQ(QApplication::focusWidget(), s.focusAfter);
    }
    EXPECT_EQ(w.Memo->toPlainText(), u"ab\n"_s);
    EXPECT_EQ(w.clicks, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(kekka, 0);
}

TEST_F(FormTest, WithoutKeyPreviewEnterDoesNothing)
{
    TestForm w(kekka);
    w.Command1->setDefault(true); // even a button made default by the window stays unpressed
    showActive(w);

    w.Text1->setFocus();
    settle();
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);

    w.Command1->setFocus();
    settle();
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    press(Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s);
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.Command1);
    EXPECT_FALSE(w.Command1->isDefault());
    EXPECT_FALSE(w.Command1->autoDefault());

    // A button made while the window is open is not pressed either.
    auto *later = new QPushButton(u"追加"_s, w.body());
    w.body()->layout()->addWidget(later);
    later->show();
    int laterClicks = 0;
    QObject::connect(later, &QPushButton::clicked, [&] { ++laterClicks; });
    later->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), later);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(laterClicks, 0);

    // The buttons themselves work: Space presses them.
    press(Qt::Key_Space, Qt::NoModifier, u" "_s);
    EXPECT_EQ(laterClicks, 1);
    w.Command1->setFocus();
    settle();
    press(Qt::Key_Space, Qt::NoModifier, u" "_s);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(kekka, -1);
}

TEST_F(FormTest, EnterInAGridCellEditorBelongsToTheGrid)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    auto *grid = new QTableWidget(2, 2, w.body());
    w.body()->layout()->addWidget(grid);
    w.setFocusChain({w.Text1, grid, w.Text2});
    showActive(w);

    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->setItem(0, 0, new QTableWidgetItem);
    grid->editItem(grid->item(0, 0));
    settle();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(u"101"_s);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(grid->item(0, 0)->text(), u"101"_s);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // The grid itself, not editing, passes Enter on like any control.
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Text2);
}

// ---- closing ------------------------------------------------------------------------------

TEST_F(FormTest, EscAndCloseRunTheWindowsClosePathAndLeaveTheResult)
{
    const struct
    {
        const char *name;
        std::function<void(TestForm &)> act;
    } cases[] = {
        {"Esc",
         [](TestForm &) {
             press(Qt::Key_Escape);
         }},
        {"WindowManagerClose",
         [](TestForm &w) {
             w.close();
         }},
        {"Reject",
         [](TestForm &w) {
             w.reject();
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kekka = 0;
        TestForm w(kekka);
        showActive(w);
        c.act(w);
        EXPECT_EQ(w.closeRequests, 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(kekka, 0);
    }
}

TEST_F(FormTest, CloseRequestedMayKeepTheWindowOpen)
{
    TestForm w(kekka, /*closes=*/false);
    showActive(w);
    w.close();
    press(Qt::Key_Escape);
    EXPECT_EQ(w.closeRequests, 2);
    EXPECT_TRUE(w.isVisible());

    w.Command1->click(); // the accepting path still closes
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(kekka, -1);
}

TEST_F(FormTest, NoControlBoxHasTitleOnly)
{
    TestForm w(kekka);
    w.setTitleBar(FormBase::TitleBar::NoControlBox);
    const auto flags = w.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
}

TEST_F(FormTest, StatusPanelStretchesAlongTheBottom)
{
    TestForm w(kekka);
    QLabel *panel = w.statusPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w.statusPanel(), panel);
    panel->setText(u"受付番号"_s);
    showActive(w);
    const QRect bar = w.statusBar()->geometry();
    EXPECT_EQ(bar.bottom(), w.rect().bottom());
    EXPECT_GE(w.body()->geometry().bottom(), 0);
    EXPECT_LE(w.body()->geometry().bottom(), bar.top());
    EXPECT_GT(panel->width(), w.width() / 2);
}

// ---- focus rules --------------------------------------------------------------------------

TEST_F(FormTest, RefusedBoxBeepsOnceAndKeepsFocus)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    int rule1 = 0, rule2 = 0, got1 = 0, got2 = 0;
    // Both boxes refuse empty text: focus must not bounce between them.
    w.onLostFocus(w.Text1, [&] {
        ++rule1;
        return !w.Text1->text().isEmpty();
    });
    w.onLostFocus(w.Text2, [&] {
        ++rule2;
        return !w.Text2->text().isEmpty();
    });
    w.onGotFocus(w.Text1, [&] { ++got1; });
    w.onGotFocus(w.Text2, [&] { ++got2; });
    showActive(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);
    got1 = 0;

    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(rule1, 1);
    EXPECT_EQ(rule2, 0);
    EXPECT_EQ(got2, 0);
    EXPECT_EQ(got1, 1); // focus came back to it

    // Once valid, focus moves on and the next box's hook runs.
    w.Text1->setText(u"12"_s);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Text2);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(got2, 1);

    // A mouse click elsewhere is refused the same way.
    w.Command1->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Text2);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(w.clicks, 0);
}

TEST_F(FormTest, ARuleMayRefuseWithoutABeep)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    w.onLostFocus(w.Text1, [&] { return !w.Text1->text().isEmpty(); });
    w.refuseSilently(w.Text1);
    showActive(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Text1); // refused all the same
    EXPECT_EQ(ui.beeps, 0);
}

// ---- placement ----------------------------------------------------------------------------

// Whatever size a window asks for, it opens within the screen's available area (given through
// the UI services), placed by its rule, with its buttons inside it.
TEST_F(FormTest, WindowsOpenWhollyOnTheScreenByTheirPlacement)
{
    QWidget main;
    main.setGeometry(0, 0, 700, 500);
    main.show();
    using Where = std::function<QPoint(QSize frame)>;
    const struct
    {
        const char *name;
        QRect screen;
        QSize asked;
        ui::Placement placement;
        Where expected; // top-left of the frame, given the frame's size
    } cases[] = {
        {"CentredSmall",
         {0, 0, 1024, 768},
         {400, 300},
         ui::Placement::ScreenCentre,
         [](QSize f) { return QPoint((1024 - f.width()) / 2, (768 - f.height()) / 2); }},
        {"CentredOnPanelledScreen",
         {0, 30, 1280, 994},
         {400, 300},
         ui::Placement::ScreenCentre,
         [](QSize f) { return QPoint((1280 - f.width()) / 2, 30 + (994 - f.height()) / 2); }},
        {"TooWideAndTall",
         {0, 0, 1024, 768},
         {1280, 820},
         ui::Placement::ScreenCentre,
         [](QSize) { return QPoint(0, 0); }},
        {"MainWindowMiddle",
         {0, 0, 1280, 1024},
         {400, 300},
         ui::Placement::MainWindowMiddle,
         [&main](QSize f) {
             return QPoint((1280 - f.width()) / 2,
                           (main.frameGeometry().height() - f.height()) / 2);
         }},
        {"MainWindowMiddleNeverAboveTheScreen",
         {0, 0, 1024, 768},
         {400, 600},
         ui::Placement::MainWindowMiddle,
         [](QSize f) { return QPoint((1024 - f.width()) / 2, 0); }},
        {"OverOpener",
         {0, 0, 1280, 1024},
         {300, 200},
         ui::Placement::OpenerCentre,
         [](QSize) { return QPoint(0, 0); }}, // checked against the opener below
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.screen = c.screen;
        QDialog opener(&main); // opened from the main window, as every window is
        opener.setGeometry(100, 100, 500, 400);
        opener.show();
        TestForm w(kekka);
        w.setParent(&opener, w.windowFlags());
        w.setPlacement(c.placement);
        w.resize(c.asked);
        showActive(w);
        EXPECT_TRUE(c.screen.contains(w.frameGeometry()))
            << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
            << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        if (c.placement == ui::Placement::OpenerCentre)
            EXPECT_EQ(w.frameGeometry().center(), opener.frameGeometry().center());
        else
            EXPECT_EQ(w.frameGeometry().topLeft(), c.expected(w.frameGeometry().size()));
        EXPECT_TRUE(w.rect().contains(QRect(w.Command1->mapTo(&w, QPoint()), w.Command1->size())));

        // A window that grows while shown moves back onto the screen.
        w.move(c.screen.right() - w.width(), c.screen.bottom() - w.height());
        w.resize(w.width() + 50, w.height() + 50);
        settle();
        EXPECT_TRUE(c.screen.contains(w.frameGeometry()));
    }
}

TEST(ScreenFitPlace, MovesAsLittleAsBringsTheFrameInside)
{
    const QRect area(0, 30, 1024, 738);
    EXPECT_EQ(ui::framePlace(area, {100, 100}, {400, 300}), QPoint(100, 100));
    EXPECT_EQ(ui::framePlace(area, {900, 600}, {400, 300}), QPoint(624, 468));
    EXPECT_EQ(ui::framePlace(area, {-50, 0}, {400, 300}), QPoint(0, 30));
    // Larger than the area: the caption bar's corner stays on the screen.
    EXPECT_EQ(ui::framePlace(area, {200, 200}, {1300, 900}), QPoint(0, 30));
}

TEST_F(FormTest, WindowSwitchAndPopupsRunNoRule)
{
    TestForm w(kekka);
    int rule = 0, got = 0;
    w.onLostFocus(w.Text1, [&] {
        ++rule;
        return false;
    });
    w.onGotFocus(w.Text1, [&] { ++got; });
    showActive(w);
    got = 0;

    for (const auto reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(w.Text1, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(w.Text1, &in);
    }
    settle();
    EXPECT_EQ(rule, 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(ui.beeps, 0);

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.Text1, &out);
    settle();
    EXPECT_EQ(rule, 1);
    EXPECT_EQ(ui.beeps, 1);
}

// A box the focus is given to while the window is inactive (behind a message the desktop has not
// yet given the window back from) is entered when the window comes back; the box that had the
// focus when the clerk switched away is not entered a second time on coming back.
TEST_F(FormTest, ABoxGivenTheFocusWhileTheWindowWasInactiveIsEnteredWhenItComesBack)
{
    TestForm w(kekka);
    int got1 = 0, got2 = 0;
    w.onGotFocus(w.Text1, [&] { ++got1; });
    w.onGotFocus(w.Text2, [&] { ++got2; });
    showActive(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_EQ(got1, 1); // the first box, entered as the window opens

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    settle();
    w.Text2->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(got2, 0); // not yet: the window is inactive
    QApplication::setActiveWindow(&w);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), w.Text2);
    EXPECT_EQ(got2, 1);

    QApplication::setActiveWindow(&other);
    settle();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(got2, 1);
    EXPECT_EQ(got1, 1);
}

TEST_F(FormTest, FocusChainGivesFirstFocusAndSkipsDisabledControls)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    w.setFocusChain({w.Text2, w.Text1, w.Command1, w.Memo});
    w.Command1->setEnabled(false);
    showActive(w);
    EXPECT_EQ(QApplication::focusWidget(), w.Text2);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.Memo);
}

// ---- commands after leave rules ----------------------------------------------------------

namespace {

// A look-up box and a register button reached by Alt+Y: the rule looks the code up (through a
// picker for a code of one digit) and refuses what is not digits.
class LookupForm : public FormBase
{
public:
    LookupForm()
    {
        auto *band = new QVBoxLayout(body());
        band->addWidget(Code = new QLineEdit(this));
        band->addWidget(Name = new QLabel(this));
        band->addWidget(Command2 = new QPushButton(u"登録(&Y)"_s, this));
        onLostFocus(Code, [this] {
            const QString code = Code->text();
            log << u"leave "_s + code;
            bool digits = !code.isEmpty();
            for (const QChar c : code)
                digits = digits && c.isDigit();
            if (!digits)
                return false;
            if (code.size() == 1) {
                log << u"picker"_s;
                if (picker)
                    picker();
            }
            Name->setText(u"品目"_s + code);
            return true;
        });
        connect(Command2, &QPushButton::clicked, this, [this] {
            log << u"register "_s + Name->text();
        });
        setFocusChain({Code, Command2});
        resize(twips(6000), twips(3000));
    }

    QLineEdit *Code = nullptr;
    QLabel *Name = nullptr;
    QPushButton *Command2 = nullptr;
    QStringList log;
    std::function<void()> picker;
};

enum class Command { AccessKey, Click, Space };

// Presses the register button the given way with the focus in the look-up box.
void give(LookupForm &w, Command how)
{
    switch (how) {
    case Command::AccessKey:
        input::accessKey('Y');
        break;
    case Command::Click:
        input::click(w.Command2);
        break;
    case Command::Space:
        // Tab and Space typed at once, before any timer of the form has run.
        QTest::keyClick(w.Code, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        break;
    }
}

} // namespace

// However the button is pressed, the command runs after the box's rule and with what the rule
// looked up; a refused value runs no command and keeps the focus in the box.
TEST_F(FormTest, CommandActsAfterTheLeaveRuleOfTheBox)
{
    const struct
    {
        const char *name;
        Command how;
        QString typed;
        QStringList log;
    } cases[] = {
        {"AccessKey", Command::AccessKey, u"12"_s, {u"leave 12"_s, u"register 品目12"_s}},
        {"AccessKeyAfterPicker",
         Command::AccessKey,
         u"7"_s,
         {u"leave 7"_s, u"picker"_s, u"register 品目7"_s}},
        {"AccessKeyRefused", Command::AccessKey, u"1x"_s, {u"leave 1x"_s}},
        {"Click", Command::Click, u"12"_s, {u"leave 12"_s, u"register 品目12"_s}},
        {"ClickAfterPicker",
         Command::Click,
         u"7"_s,
         {u"leave 7"_s, u"picker"_s, u"register 品目7"_s}},
        {"ClickRefused", Command::Click, u"1x"_s, {u"leave 1x"_s}},
        {"Space", Command::Space, u"12"_s, {u"leave 12"_s, u"register 品目12"_s}},
        {"SpaceRefused", Command::Space, u"1x"_s, {u"leave 1x"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        ui.beeps = 0;
        LookupForm w;
        showActive(w);
        ASSERT_EQ(QApplication::focusWidget(), w.Code);
        QTest::keyClicks(w.Code, c.typed);
        give(w, c.how);
        settle();
        EXPECT_EQ(w.log, c.log);
        const bool refused = c.log.size() == 1;
        EXPECT_EQ(ui.beeps, refused ? 1 : 0);
        if (refused) {
            EXPECT_EQ(QApplication::focusWidget(), w.Code);
            EXPECT_FALSE(w.Command2->isDown());
        }
    }
}

// A picker shown by the rule during a mouse press takes that press's release: the press alone
// then runs the command, once the picker is closed.
TEST_F(FormTest, APickerThatTookTheReleaseLeavesThePressToRunTheCommand)
{
    LookupForm w;
    showActive(w);
    w.picker = [&w] {
        QDialog picker(&w);
        QTimer::singleShot(50, &picker, &QDialog::accept);
        picker.exec();
    };
    QTest::keyClicks(w.Code, u"7"_s);
    QTest::mousePress(w.Command2, Qt::LeftButton);
    settle();
    EXPECT_EQ(w.log, (QStringList{u"leave 7"_s, u"picker"_s, u"register 品目7"_s}));
    EXPECT_FALSE(w.Command2->isDown());
    QTest::mouseRelease(w.Command2, Qt::LeftButton);
    EXPECT_EQ(w.log.size(), 3);
}

namespace {

// The look-up form with a close-only 閉じる whose close path may ask to stay open.
class ClosingForm : public LookupForm
{
public:
    ClosingForm()
    {
        Close = new QPushButton(u"閉じる(&N)"_s, this);
        body()->layout()->addWidget(Close);
        setCloseOnly(Close);
        connect(Close, &QPushButton::clicked, this, [this] { reject(); });
        setFocusChain({Code, Command2, Close});
    }

    QPushButton *Close = nullptr;
    bool staysOpen = false; // the close path's question answered "no"
    int closeRequests = 0;

protected:
    void closeRequested() override
    {
        ++closeRequests;
        log << u"close"_s;
        if (!staysOpen)
            closeWindow();
    }
};

} // namespace

// A close-only button closes over a value the box refuses, clicked or by its access key, as Esc
// does: the box's rule does not run (no message, no beep) and the window's close path does. A
// close the window calls off leaves the cursor in the box with what was typed; the register
// button still waits for the rule.
TEST_F(FormTest, ACloseOnlyButtonClosesWithoutTheLeaveRule)
{
    for (const bool byAccessKey : {false, true}) {
        for (const bool staysOpen : {false, true}) {
            SCOPED_TRACE(std::string(byAccessKey ? "Alt+N" : "click") +
                         (staysOpen ? ", stays open" : ""));
            ui.beeps = 0;
            ClosingForm w;
            w.staysOpen = staysOpen;
            showActive(w);
            ASSERT_EQ(QApplication::focusWidget(), w.Code);
            QTest::keyClicks(w.Code, u"1x"_s);
            input::command(w.Close, byAccessKey);
            EXPECT_EQ(w.log, QStringList{u"close"_s});
            EXPECT_EQ(ui.beeps, 0);
            EXPECT_EQ(w.isVisible(), staysOpen);
            if (staysOpen) {
                EXPECT_EQ(QApplication::focusWidget(), w.Code);
                EXPECT_EQ(w.Code->text(), u"1x"_s);
                input::command(w.Command2, byAccessKey);
                EXPECT_EQ(w.log, (QStringList{u"close"_s, u"leave 1x"_s}));
                EXPECT_EQ(ui.beeps, 1);
                EXPECT_EQ(QApplication::focusWidget(), w.Code);
            }
        }
    }
}

// ---- guard --------------------------------------------------------------------------------

TEST_F(FormTest, GuardTurnsAnExceptionIntoOneCriticalMessage)
{
    TestForm w(kekka);
    bool after = false;
    w.guard([&] {
        throw std::runtime_error("Q_ヘッダ_GET: database is locked");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
    EXPECT_EQ(ui.last().buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.last().title, u"Kelvane2"_s);
    EXPECT_EQ(ui.last().text, u"Q_ヘッダ_GET: database is locked"_s);

    ui::guard([] { throw 42; }); // not a std::exception: still one message, never a crash
    EXPECT_EQ(ui.count(ui::Icon::Critical), 2);

    // A figure past what it can hold is told in words the staff understand.
    w.guard([] { txt::addChecked(std::numeric_limits<qint64>::max(), 1); });
    EXPECT_EQ(ui.last().text, u"数値が大きすぎて扱えません。"_s);

    w.guard([] {});
    EXPECT_EQ(ui.shown.size(), 3u);
}

// A failure of the data files reaches the staff as a short Japanese text naming the query or
// file, not as the database layer's own English; an SQL error of the program stays as it is.
TEST_F(FormTest, GuardSaysDataFileFailuresInJapanese)
{
    const struct
    {
        const char *name;
        db::ErrorKind kind;
        QString shown;
    } cases[] = {
        {"Busy",
         db::ErrorKind::Busy,
         u"データファイルが他の端末に使用されています。しばらくしてからもう一度行って下さい。\nQ_x"_s},
        {"MissingQuery",
         db::ErrorKind::MissingQuery,
         u"プログラムフォルダのファイルが古いか壊れています。\nQ_x"_s},
        {"Full", db::ErrorKind::Full, u"ディスクに空きがありません。\nQ_x"_s},
        {"Other", db::ErrorKind::Other, u"no such column: x [Q_x]"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        ui::guard([&c] { throw db::Error(c.kind, 0, u"no such column: x"_s, u"Q_x"_s); });
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
        EXPECT_EQ(ui.last().text, c.shown);
    }
}

TEST_F(FormTest, HandlersFromQtRunGuarded)
{
    TestForm w(kekka);
    w.setKeyPreview(true);
    w.onLostFocus(w.Text1, []() -> bool { throw std::runtime_error("lookup failed"); });
    showActive(w);
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(ui.count(ui::Icon::Critical), 1);
    EXPECT_EQ(ui.beeps, 0); // a failed rule is reported, not taken for a refusal
    EXPECT_EQ(QApplication::focusWidget(), w.Text2);
}

// ---- timers -------------------------------------------------------------------------------

TEST(TimerInterval, ZeroNeverFiresWhilePositiveDoes)
{
    IntervalTimer zero, ticking;
    int zeroFired = 0, ticks = 0;
    QObject::connect(&zero, &IntervalTimer::Timer, [&] { ++zeroFired; });
    QObject::connect(&ticking, &IntervalTimer::Timer, [&] { ++ticks; });
    zero.setInterval(0);
    zero.setEnabled(true);
    ticking.setInterval(5);
    ticking.setEnabled(true);

    runUntil([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(zeroFired, 0);
    EXPECT_TRUE(zero.isEnabled());
    EXPECT_FALSE(zero.isRunning());
}

TEST(TimerInterval, EnabledAndIntervalCombine)
{
    IntervalTimer t;
    EXPECT_FALSE(t.isRunning());
    t.setInterval(50);
    EXPECT_FALSE(t.isRunning()); // not enabled yet
    t.setEnabled(true);
    EXPECT_TRUE(t.isRunning());
    t.setInterval(0);
    EXPECT_FALSE(t.isRunning());
    EXPECT_TRUE(t.isEnabled());
    t.setInterval(50); // enabled all along: starts again
    EXPECT_TRUE(t.isRunning());
    t.setEnabled(false);
    EXPECT_FALSE(t.isRunning());
}

TEST(TimerInterval, PauseStopsAndThenEnables)
{
    for (const bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore ? "WasEnabled" : "WasDisabled");
        IntervalTimer t;
        t.setInterval(20);
        t.setEnabled(enabledBefore);
        int fired = 0;
        QObject::connect(&t, &IntervalTimer::Timer, [&] { ++fired; });
        {
            TimerPause pause(t);
            EXPECT_FALSE(t.isRunning());
            EXPECT_FALSE(t.isEnabled());
        }
        EXPECT_TRUE(t.isEnabled());
        EXPECT_TRUE(t.isRunning());
        runUntil([&] { return fired >= 1; });
        EXPECT_GE(fired, 1);
    }
}

// ---- the cp932 validator ------------------------------------------------------------------

TEST(ValidatorCp932, MendsTypedAndPastedText)
{
    const struct
    {
        const char *name;
        int limit;
        QString before;
        int cursor;
        QString typed;
        QString after;
        int cursorAfter;
        int beeps;
    } cases[] = {
        {"WithinLimit", 6, u"abc"_s, 3, u"d"_s, u"abcd"_s, 4, 0},
        {"FullWidthFillsLimit", 6, u"あい"_s, 2, u"う"_s, u"あいう"_s, 3, 0},
        {"OneByteTooMany", 6, u"あいう"_s, 3, u"a"_s, u"あいう"_s, 3, 1},
        {"DoubleByteIntoOneByteRoom", 5, u"abcd"_s, 4, u"あ"_s, u"abcd"_s, 4, 1},
        {"HalfWidthKanaIsOneByte", 4, u"ｱｲｳ"_s, 3, u"ｴ"_s, u"ｱｲｳｴ"_s, 4, 0},
        {"PasteCutAtCharacter", 5, u"ab"_s, 2, u"あいう"_s, u"abあ"_s, 3, 1},
        {"PasteInMiddleKeepsTail", 6, u"abef"_s, 2, u"cdXYZ"_s, u"abcdef"_s, 4, 1},
        {"EmojiRefused", 10, u"ab"_s, 2, u"😀"_s, u"ab"_s, 2, 1},
        {"EmojiInPasteDropped", 10, u""_s, 0, u"a😀b"_s, u"ab"_s, 2, 1},
        {"WaveDashFolded", 10, u"1"_s, 1, u"〜2"_s, u"1～2"_s, 3, 0},
        {"MinusSignFolded", 10, u""_s, 0, u"−5"_s, u"－5"_s, 2, 0},
        {"NoLimitStillRefusesEmoji",
         0,
         u"x"_s,
         1,
         QString(300, u'あ') + u"😀"_s,
         u"x"_s + QString(300, u'あ'),
         301,
         1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        QLineEdit edit;
        limitBytes(&edit, c.limit);
        edit.setText(c.before);
        edit.setCursorPosition(c.cursor);
        ASSERT_EQ(ui.beeps, 0);
        edit.insert(c.typed);
        EXPECT_EQ(edit.text(), c.after);
        EXPECT_EQ(edit.cursorPosition(), c.cursorAfter);
        EXPECT_EQ(ui.beeps, c.beeps);
    }
}

TEST(ValidatorCp932, FixupCutsFromTheEndWithoutBeeping)
{
    ScriptedUi ui;
    const Cp932Validator v(4);

    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {u"あいう"_s, u"あい"_s},
        {u"aあい"_s, u"aあ"_s},
        {u"〜😀"_s, u"～"_s},
        {u"abcd"_s, u"abcd"_s},
    };

    for (const auto &c : cases) {
        QString s = c.in;
        v.fixup(s);
        EXPECT_EQ(s, c.out) << c.in.toStdString();
    }
    EXPECT_EQ(ui.beeps, 0);
}

TEST(ValidatorCp932, LimitBytesAgainChangesTheLimit)
{
    ScriptedUi ui;
    QLineEdit edit;
    limitBytes(&edit, 2);
    const QValidator *first = edit.validator();
    limitBytes(&edit, 4);
    EXPECT_EQ(edit.validator(), first);
    edit.insert(u"あいう"_s);
    EXPECT_EQ(edit.text(), u"あい"_s);
}

// ---- which boxes take the input method ----------------------------------------------------

namespace {

// What an input method asks of the control with the focus before it composes there, as Qt asks
// it for IBus and Fcitx on every key: an input-method query event.
bool inputMethodMayCompose()
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

// A half-width box tells the input method not to compose, as a box for Japanese does not; it keeps
// that when it is made read-only and editable again, and answers every other question as before.
TEST_F(FormTest, AHalfWidthBoxTellsTheInputMethodNotToCompose)
{
    TestForm w(kekka);
    auto *year = new QSpinBox(w.body());
    w.body()->layout()->addWidget(year);
    ui::setEntry(w.Text1, ui::Entry::HalfWidth);
    ui::setEntry(year, ui::Entry::HalfWidth);
    w.Text1->setText(u"12"_s);
    showActive(w);

    const struct
    {
        const char *name;
        QWidget *box;
        bool composes;
    } boxes[] = {
        {"half-width", w.Text1, false},
        {"spin box", year, false},
        {"Japanese", w.Text2, true},
        {"multi-line Japanese", w.Memo, true},
    };

    const auto check = [&] {
        for (const auto &b : boxes) {
            SCOPED_TRACE(b.name);
            b.box->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_EQ(QGuiApplication::focusObject(), b.box);
            EXPECT_EQ(inputMethodMayCompose(), b.composes);
            EXPECT_EQ(b.box->testAttribute(Qt::WA_InputMethodEnabled), b.composes);
        }
    };
    check();
    for (QLineEdit *box : {w.Text1, w.Text2}) {
        box->setReadOnly(true);
        box->setReadOnly(false);
    }
    year->setReadOnly(true);
    year->setReadOnly(false);
    check();

    w.Text1->setFocus(Qt::TabFocusReason);
    settle();
    const auto hints = Qt::InputMethodHints(
        QGuiApplication::inputMethod()->queryFocusObject(Qt::ImHints, QVariant()).toInt());
    EXPECT_TRUE(hints.testFlag(Qt::ImhLatinOnly));
    EXPECT_EQ(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImSurroundingText, QVariant()),
              QVariant(u"12"_s));

    // What an input method commits all the same goes in, full-width digits read as before.
    input::typeInto(w.Text1, u"３４"_s);
    EXPECT_EQ(w.Text1->text(), u"３４"_s);
    EXPECT_TRUE(ui::wholeBox(w.Text1, ui::Sign::NotNegative, false));
    EXPECT_EQ(w.Text1->text(), u"34"_s);
}

// ---- the scripted services ----------------------------------------------------------------

TEST(ScriptedUiServices, AnswersInOrderThenTheDefaultButton)
{
    ScriptedUi ui;
    ui.answer({ui::Answer::No, ui::Answer::Cancel});
    auto &s = ui::services();
    EXPECT_EQ(s.message(u"削除しますか？"_s, ui::Icon::Question, ui::Buttons::YesNo),
              ui::Answer::No);
    EXPECT_EQ(s.message(u"保存しますか？"_s, ui::Icon::Question, ui::Buttons::YesNoCancel),
              ui::Answer::Cancel);
    EXPECT_TRUE(s.ask(u"印刷しますか？"_s)); // queue empty: the default, Yes
    EXPECT_FALSE(s.ask(u"終了しますか？"_s, ui::Answer::No));
    s.warn(u"日付が正しくありません。"_s);
    // A default that is not one of the buttons falls back to the first button.
    EXPECT_EQ(s.message(u"x"_s, ui::Icon::None, ui::Buttons::OkCancel, ui::Answer::Yes, u"設定"_s),
              ui::Answer::Ok);

    ASSERT_EQ(ui.shown.size(), 6u);
    EXPECT_EQ(ui.texts(),
              QStringList({u"削除しますか？"_s,
                           u"保存しますか？"_s,
                           u"印刷しますか？"_s,
                           u"終了しますか？"_s,
                           u"日付が正しくありません。"_s,
                           u"x"_s}));
    EXPECT_EQ(ui.shown[0].message.title, u"Kelvane2"_s);
    EXPECT_EQ(ui.shown[3].message.defaultButton, ui::Answer::No);
    EXPECT_EQ(ui.shown[3].answer, ui::Answer::No);
    EXPECT_EQ(ui.shown[4].message.icon, ui::Icon::Warning);
    EXPECT_EQ(ui.shown[4].message.buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.last().title, u"設定"_s);
    EXPECT_EQ(ui.count(ui::Icon::Question), 4);
}

TEST(ScriptedUiServices, ScriptMistakesFailTheTest)
{
    const auto wrongBox = [] {
        ScriptedUi ui;
        ui.answer(ui::Answer::Yes);
        ui::services().message(u"x"_s, ui::Icon::Warning, ui::Buttons::Ok);
    };
    EXPECT_NONFATAL_FAILURE(wrongBox(), "does not fit");
    const auto leftOver = [] {
        ScriptedUi ui;
        ui.answer(ui::Answer::No);
    };
    EXPECT_NONFATAL_FAILURE(leftOver(), "left unused");
}

TEST(ScriptedUiServices, InstallsItselfAndRestoresThePrevious)
{
    {
        ScriptedUi outer;
        {
            ScriptedUi inner;
            EXPECT_EQ(&ui::services(), &inner);
            ui::services().beep();
            EXPECT_EQ(inner.beeps, 1);
        }
        EXPECT_EQ(&ui::services(), &outer);
        EXPECT_EQ(outer.beeps, 0);
    }
    EXPECT_NE(dynamic_cast<ui::QtServices *>(&ui::services()), nullptr);
}

TEST(ScriptedUiServices, RecordsDialogsAndAnswersFromTheScript)
{
    ScriptedUi ui;
    auto &s = ui::services();
    EXPECT_EQ(s.today(), QDate(2026, 12, 12));
    ui.clock = QDateTime(QDate(2027, 1, 2), QTime(23, 59));
    EXPECT_EQ(s.today(), QDate(2027, 1, 2));
    EXPECT_EQ(s.now().time(), QTime(23, 59));

    EXPECT_EQ(s.chooseColor(0x00FFFF, nullptr), std::nullopt);
    ui.colorAnswer = 255;
    EXPECT_EQ(s.chooseColor(16777215, nullptr), 255);
    EXPECT_EQ(ui.colorsOffered, (std::vector<qint32>{0x00FFFF, 16777215}));

    ui.folderAnswer = u"/srv/kelvane"_s;
    EXPECT_EQ(s.browseFolder(nullptr, u"データフォルダ"_s, u""_s), u"/srv/kelvane"_s);
    ASSERT_EQ(ui.folderRequests.size(), 1u);
    EXPECT_EQ(ui.folderRequests[0].prompt, u"データフォルダ"_s);

    s.playSound(u"/x/chime.wav"_s, true);
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_TRUE(ui.sounds[0].waitToEnd);

    QDialog dialog;
    EXPECT_EQ(s.openModal(dialog), QDialog::Rejected);
    ui.onModal = [](QDialog &d) {
        d.accept();
        return d.result();
    };
    EXPECT_EQ(s.openModal(dialog), QDialog::Accepted);
    EXPECT_EQ(ui.modalsOpened, 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(UiServices, BeepTwiceSecondBeepComesFromATimer)
{
    ScriptedUi ui;
    ui.Services::beepTwice(); // the shared implementation, not the script's shortcut
    EXPECT_EQ(ui.beeps, 1);
    runUntil([&] { return ui.beeps >= 2; });
    EXPECT_EQ(ui.beeps, 2);
}

TEST(UiServices, SingleInstanceLockRefusesASecondHolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"kelvane2.lock"_s);
    {
        ui::QtServices first;
        ui::QtServices second;
        EXPECT_TRUE(first.acquireSingleInstance(path));
        EXPECT_FALSE(second.acquireSingleInstance(path));
        EXPECT_TRUE(first.acquireSingleInstance(path)); // the holder asking again
        ScriptedUi scripted;                            // real lock behaviour by default
        EXPECT_FALSE(scripted.acquireSingleInstance(path));
        scripted.singleInstanceAnswer = true;
        EXPECT_TRUE(scripted.acquireSingleInstance(path));
        EXPECT_EQ(scripted.lockPaths.size(), 2);
    }
    // The holder is gone: the next copy starts.
    ScriptedUi scripted;
    EXPECT_TRUE(scripted.acquireSingleInstance(path));
    ui::QtServices later;
    EXPECT_FALSE(later.acquireSingleInstance(path));
}

TEST(UiServices, RandomNumbersStayInTheirRangeAndReachItsEnds)
{
    ui::QtServices real;
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = real.randomNumber(1, 60);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 60);
        seen.insert(n);
    }
    EXPECT_TRUE(seen.contains(1));
    EXPECT_TRUE(seen.contains(60));
    EXPECT_EQ(real.randomNumber(7, 7), 7);
}

// Each item runs its own handler, in a submenu too; a dismissed popup runs nothing, and a
// failing handler is reported once like any handler's failure.
TEST(PopupMenu, RunsTheChosenItemsHandlerAfterTheMenuClosed)
{
    ScriptedUi ui;
    ui::PopupMenu popup(u"MENU"_s);
    QStringList ran;
    popup.add(u"変更"_s, [&] { ran << u"変更"_s; });
    QMenu *sub = popup.addMenu(u"部屋移動"_s);
    popup.add(
        u"この日だけ移動"_s, [&] { ran << u"この日だけ移動"_s; }, sub);
    popup.add(u"壊れる"_s, [] { throw std::runtime_error("broken"); });

    for (const QString &choice : {u"変更"_s, u"部屋移動/この日だけ移動"_s, QString()}) {
        ui.popupChoice = choice;
        popup.popup(QPoint(10, 10));
    }
    EXPECT_EQ(ran, (QStringList{u"変更"_s, u"この日だけ移動"_s}));
    const QStringList items{u"変更"_s, u"部屋移動/この日だけ移動"_s, u"壊れる"_s};
    EXPECT_EQ(ui.popups, (std::vector<QStringList>(3, items)));

    ui.popupChoice = u"壊れる"_s;
    popup.popup(QPoint(10, 10));
    EXPECT_EQ(ui.count(ui::Icon::Critical), 1);

    QMenu other;
    popup.dispatch(other.addAction(u"変更"_s)); // an item of another menu
    popup.dispatch(nullptr);
    EXPECT_EQ(ran.size(), 2);
}
