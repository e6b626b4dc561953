/*
 * Sends real key, mouse and input-method events to shown widgets, then pumps the event loop with
 * settle so their effects have run before a test checks them. typeInto, accessKey and click are
 * the basic moves. command, typeThenEnter and typeAndEnd combine them into a complete entry.
 * checkOptionFrame tabs into a group of radio buttons from the tab stop before it and checks,
 * through gtest expectations, that the focus lands on the checked option.
 */
#include "UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace input {

void settle()
{
    // Several passes, so that events posted while the previous pass ran are handled too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    settle();
}

void typeInto(QLineEdit *box, const QString &text)
{
    // The click gives the box the focus as a user would. Select-all and Delete then empty it, so
    // typing "12" over "345" leaves "12".
    if (!box->hasFocus())
        QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        // Below 0x80 toLatin1 is exact, so ASCII travels as ordinary key clicks.
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            // Japanese comes from the input method, committed a character at a time.
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QCoreApplication::sendEvent(box, &commit);
        }
    }
}

void accessKey(char letter)
{
    QWidget *target = QApplication::focusWidget();
    // With no focused widget the key goes to the active window. Key_A plus the offset maps 'C' to
    // Key_C, so the letter must be an uppercase A to Z.
    QTest::keyClick(target ? target : QApplication::activeWindow(),
                    Qt::Key(Qt::Key_A + (letter - 'A')),
                    Qt::AltModifier);
    // A button left to Qt shows itself pressed for 100 ms before it clicks: wait that out.
    QTest::qWait(150);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

int typeThenEnter(QDialog &dialog, const QString &keys)
{
    showActive(dialog);
    QWidget *focus = QApplication::focusWidget();
    // An expectation rather than an assertion, so the function can still return the dialog's
    // current result.
    EXPECT_TRUE(focus && dialog.isAncestorOf(focus)) << "no control of the dialog has the focus";
    if (!focus)
        return dialog.result();
    QTest::keyClicks(focus, keys);
    QTest::keyClick(focus, Qt::Key_Return);
    settle();
    return dialog.result();
}

namespace {

bool isTabStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() &&
           !w->focusProxy();
}

QRadioButton *selectedOf(const std::vector<QRadioButton *> &options)
{
    for (QRadioButton *o : options) {
        if (o->isChecked())
            return o;
    }
    return options.front();
}

// Tab from the control before the frame in the window's tab order.
void tabIntoFrame(const std::vector<QRadioButton *> &options)
{
    QWidget *before = options.front()->previousInFocusChain();
    // Walks backwards through the focus chain, skipping controls that take no Tab and the options
    // themselves. Coming round to the first option again means there is no control before the
    // frame.
    while (
        before && before != options.front() &&
        (!isTabStop(before) || std::find(options.begin(), options.end(), before) != options.end()))
        before = before->previousInFocusChain();
    ASSERT_TRUE(before && before != options.front()) << "no control before the frame";
    before->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), before);
    QTest::keyClick(before, Qt::Key_Tab);
    settle();
}

} // namespace

void checkOptionFrame(const std::vector<QRadioButton *> &options)
{
    ASSERT_FALSE(options.empty());
    QRadioButton *selected = selectedOf(options);
    tabIntoFrame(options);
    EXPECT_EQ(QApplication::focusWidget(), selected)
        << "Tab landed on "
        << (QApplication::focusWidget()
                ? QApplication::focusWidget()->objectName().toStdString() + " " +
                      QApplication::focusWidget()->metaObject()->className()
                : std::string("nothing"));
    if (QApplication::focusWidget() == selected && selected->isChecked()) {
        QTest::keyClick(selected, Qt::Key_Space); // on the selected option: no other is chosen
        settle();
        for (QRadioButton *o : options)
            EXPECT_EQ(o->isChecked(), o == selected);
    }
    // Another option selected: Tab comes to that one now.
    if (options.size() > 1) {
        // The last option, unless it is the selected one, in which case the first. With three
        // options and the last selected, the first is picked.
        QRadioButton *other = options.back() == selected ? options.front() : options.back();
        other->setChecked(true);
        tabIntoFrame(options);
        EXPECT_EQ(QApplication::focusWidget(), other);
    }
}

void command(QAbstractButton *button, bool byAccessKey)
{
    if (byAccessKey) {
        const QString caption = button->text();
        const qsizetype amp = caption.indexOf(u'&');
        // For a caption "&Save", amp is 0 and the key is S. A caption ending in "&" has no letter
        // after it.
        ASSERT_TRUE(amp >= 0 && amp + 1 < caption.size()) << "no access key";
        accessKey(caption.at(amp + 1).toUpper().toLatin1());
    } else {
        click(button);
    }
    settle();
}

void typeAndEnd(const std::vector<std::pair<QLineEdit *, QString>> &typed,
                Ending ending,
                QAbstractButton *commandButton,
                const std::function<void()> &afterTyping)
{
    for (std::size_t i = 0; i < typed.size(); ++i) {
        QLineEdit *box = typed[i].first;
        typeInto(box, typed[i].second);
        if (afterTyping)
            afterTyping();
        // Every box but the last is left by Return. The last gets Return only for Ending::Enter;
        // otherwise the command button ends the entry.
        if (i + 1 < typed.size() || ending == Ending::Enter) {
            QTest::keyClick(box, Qt::Key_Return);
            settle();
        }
    }
    if (ending != Ending::Enter)
        command(commandButton, ending == Ending::AccessKey);
}

} // namespace input
