/*
 * Module1's focus helpers recolour a control's background from an integer colour, select an edit
 * box's text and show or clear a prompt in a label, and the Color_Set pair applies the Focus_Color
 * global and then white. Each test resets the globals before and after, because Focus_Color is
 * shared state that one test would otherwise leave for the next.
 */
#include "app/Globals.h"
#include "app/Module1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

struct Module1Test : ::testing::Test
{
    void SetUp() override { app::resetGlobals(); }

    void TearDown() override { app::resetGlobals(); }
};

TEST_F(Module1Test, FocusSetSelectsColoursAndPromptsThenClears)
{
    QLineEdit box(u"abc"_s);
    QLabel bar;
    bar.setText(u"old"_s);

    // A flag of 1 means focus gained. In BGR order 0x00FFFF is red FF, green FF, blue 00, which is
    // the yellow expected below.
    Module1::Focus_Set(&box, 1, 0x00FFFF, u"氏名を入力して下さい"_s, &bar);
    EXPECT_EQ(box.selectedText(), u"abc"_s);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(bar.text(), u"氏名を入力して下さい"_s);

    // The deferred selection (after a focusing click) keeps everything selected.
    box.deselect();
    // Processing events lets the deferred reselection run, and it restores the full selection that
    // deselect() cleared just before.
    QApplication::processEvents();
    EXPECT_EQ(box.selectedText(), u"abc"_s);

    Module1::Focus_Set(&box, 0, 0x00FFFF, u""_s, &bar);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(bar.text(), u""_s);
}

TEST_F(Module1Test, FocusSetUsesTheGivenColour)
{
    QLineEdit box(u"12"_s);
    QLabel bar;
    Module1::Focus_Set(&box, 1, 0x8080FF, u"x"_s, &bar); // a per-PC colour, BGR
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
}

TEST_F(Module1Test, ColorSetUsesTheGlobalsOnAnyControl)
{
    QLineEdit box;
    QLabel label;
    Module1::Focus_Color = 0x0000FF;

    Module1::Color_Set1(&box);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::red));

    Module1::Color_Set1(&label); // a label shows its colour only when it fills its background
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(label.autoFillBackground());

    Module1::Color_Set2(&box);
    Module1::Color_Set2(&label);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::white));
}
