#include "app/F_Backup.h"
#include "app/F_Joho.h"
#include "app/F_Kiteiti.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/BookingMenus.h"
#include "chart/ChartFixture.h"
#include "chart/F_Main.h"
#include "chart/F_Memo.h"
#include "chart/Hyoji.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/F_Seikyusyo_Kakunin.h"
#include "masters/MasterFrame.h"
#include "platform/text/Text.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Prt_Syukei.h"
#include "reservation/F_Yoyaku.h"
#include "startup/F_Version.h"
#include "startup/Windows.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <map>
#include <optional>
#include <typeinfo>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The sample inn on a running main window, with the operation log on: a window name that is not
// registered leaves a line there.
struct WindowsTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        app::G.Data_Folder = inst.data();
        app::G.Log_Flag = 1;
        app::G.Log_Prefix = u"00C203012"_s;
        app::G.Hyoji_Hiduke = u"2030/12/30"_s;
    }

    QStringList logLines() const
    {
        QFile f(QDir(inst.data() + u"log"_s).filePath(app::G.Log_Prefix + u"LOGA.TXT"_s));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return txt::fromCp932(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    // The window names the log says were asked for and not registered, by the line's prefix.
    QSet<QString> logged(const QString &prefix) const
    {
        QSet<QString> out;
        for (const QString &line : logLines()) {
            const qsizetype at = line.indexOf(prefix);
            if (at >= 0)
                out.insert(line.mid(at + prefix.size()));
        }
        return out;
    }

    static void chooseEach(const ui::PopupMenu &popup, const QMenu &menu)
    {
        for (QAction *a : menu.actions()) {
            if (a->menu())
                chooseEach(popup, *a->menu());
            else
                popup.dispatch(a);
        }
    }

    static void chooseEach(const ui::PopupMenu &popup) { chooseEach(popup, popup.menu()); }

    // Runs every item of the main menu, every item of the boards' popups and every button that
    // opens a window by name, each in a state in which it reaches its window.
    void openEverything()
    {
        w = std::make_unique<F_Main>();
        w->Form_Load();
        for (QAction *top : w->menuBar()->actions()) {
            if (!top->menu()) {
                top->trigger(); // "情報(&J)"
                continue;
            }
            for (QAction *a : top->menu()->actions())
                if (a != w->Syuryo[0]) // "する" closes the program
                    a->trigger();
        }
        w->Kinmu_Click(); // switched off in the menu

        // A vacant box of the first one-day board selected, and a reservation nobody holds.
        {
            const QSignalBlocker block(w->SSTab1);
            w->SSTab1->setCurrentIndex(0);
            w->Tab_Page.fill(1);
            Hyoji::Hyoji_Main(*w);
        }
        w->Select_Waku1(0, 1, 0);
        app::G.Select_Tab = 0;
        app::G.Select_Ukeban = u"000901"_s;
        app::G.Waku_Ukeban = u"000901"_s;
        app::G.Waku_Heya = 101;
        F_Main_Menu_Shinki0 shinki0(*w);
        chooseEach(shinki0.MENU);
        F_Main_Menu_Shinki shinki(*w);
        chooseEach(shinki.MENU0);
        F_Menu_Henko henko(*w);
        chooseEach(henko.Menu1);
        F_Menu_Henko1 henko1(*w);
        chooseEach(henko1.Menu1);
        Hyoji::Ido_Mode_End(*w);
        F_Menu_Henko2 henko2(*w);
        chooseEach(henko2.Menu2);
        F_Menu_Checkin checkin(*w);
        chooseEach(checkin.MENU);

        F_Joho joho;
        joho.Form_KeyPress(3);
        joho.Form_KeyPress(24);
        F_Memo memo;
        memo.Command7_Click();
        // The reservation window's pickers, line dialogs, room editor and past stay.
        F_Yoyaku yoyaku;
        yoyaku.Cmd_Tanto_Click();
        yoyaku.Cmd_Kokyaku_Click();
        yoyaku.Command7_Click();
        yoyaku.Yubin->setText(u"100"_s);
        yoyaku.Command7_Click();
        yoyaku.Command9_Click();
        yoyaku.Command10_Click();
        yoyaku.FreeBut_Click(0);
        yoyaku.Command11_Click();
        yoyaku.Command14_Click();
        yoyaku.Cmd_Hensyu_Click();
        yoyaku.Spread6->setMaxRows(1);
        yoyaku.Spread6->setActiveRow(1);
        yoyaku.Command1_Click();
    }
};

} // namespace

TEST_F(WindowsTest, EveryNameOpenedIsRegistered)
{
    // Nothing registered: every name asked for is logged as unknown.
    openEverything();
    const QSet<QString> asked = logged(u"Unknown window: "_s);
    // The drive reached the reservation, invoice, chooser, picker and housekeeping openers.
    for (const QStringView name : {win::F_Yoyaku,
                                   win::F_Seikyusyo,
                                   win::F_Ido_Select,
                                   win::F_Select_Tanto,
                                   win::F_Select_Kokyaku,
                                   win::F_HedDel,
                                   win::F_Kako_Seiri,
                                   win::F_Joho,
                                   win::F_Nendo_Bumon,
                                   win::F_Uriage_Nyuryoku,
                                   win::F_Select_Yubin1,
                                   win::F_Select_Yubin2,
                                   win::F_Select_Nengo,
                                   win::F_Yoyaku_Uriage,
                                   win::F_Yoyaku_Nyukin,
                                   win::F_Yoyaku_Edit,
                                   win::F_KakoData})
        EXPECT_TRUE(asked.contains(name.toString())) << name.toString().toStdString();
    EXPECT_GE(asked.size(), 30);

    // The program as it starts: each of them opens.
    startup::registerWindows();
    for (const QString &name : asked)
        EXPECT_TRUE(app::hasWindow(name)) << name.toStdString();
}

// Every opener in the program's sources, whatever library or window it sits in, names its window
// by a constant of app/WindowNames.h, and that window is registered.
TEST_F(WindowsTest, EveryOpenerInTheSourcesNamesARegisteredWindow)
{
    startup::registerWindows();
    const QRegularExpression opener(uR"((?:app::openWindow|Open_Window)\(\s*([^,)]*))"_s);
    const QRegularExpression constant(uR"(^win::(F_\w+)$)"_s);
    int openers = 0;
    QDirIterator it(QStringLiteral(K2_SOURCE_DIR),
                    {u"*.cpp"_s, u"*.h"_s},
                    QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = opener.globalMatch(text); m.hasNext();) {
            const QString arg = m.next().captured(1).trimmed();
            if (arg == u"QStringView name"_s || arg == u"name"_s)
                continue; // the opening functions themselves
            ++openers;
            const auto c = constant.match(arg);
            EXPECT_TRUE(c.hasMatch()) << path.toStdString() << ": " << arg.toStdString();
            const QString name = c.captured(1);
            EXPECT_TRUE(app::hasWindow(name))
                << path.toStdString() << ": " << name.toStdString();
        }
    }
    EXPECT_GE(openers, 40);
}

TEST_F(WindowsTest, AnUnregisteredNameOpensNothingAndIsLogged)
{
    startup::registerWindows();
    EXPECT_FALSE(app::openWindow(u"F_Nonesuch", nullptr));
    EXPECT_EQ(logged(u"Unknown window: "_s), QSet<QString>{u"F_Nonesuch"_s});
    EXPECT_EQ(ui.modalsOpened, 0);

    EXPECT_TRUE(app::openWindow(win::F_Calendar, nullptr));
    EXPECT_EQ(ui.modalsOpened, 1);
    EXPECT_EQ(logLines().size(), 1); // a window that opens logs nothing
}

// ---- buttons that only close their window --------------------------------------------------

namespace {

// A button whose caption says it closes its window: 閉じる, キャンセル or 取消, with or without an
// access key ("閉じる(&N)"). These are the words the program's closing buttons carry.
bool closingCaption(const QString &caption)
{
    static const QRegularExpression accessKey(uR"(\(&\w\)$)"_s);
    QString c = caption;
    c.remove(accessKey);
    c.remove(u'&');
    return c == u"閉じる"_s || c == u"キャンセル"_s || c == u"取消"_s;
}

// The class of window `w` without its namespace ("F_HedDel" for housekeeping::F_HedDel).
QString windowClassOf(const QDialog &w)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
    const QString full = QString::fromLatin1(name ? name : typeid(w).name());
    std::free(name);
    return full.section(u"::"_s, -1);
}

// Every window class of the sources: each class derived from FormBase, directly or through a
// base of the sources, that is not itself the base of another (PickerForm, ReportWindow and
// their kin are met in the windows made of them).
QSet<QString> windowClassesInSources()
{
    const QRegularExpression declaration(
        uR"(\bclass\s+(\w+)\s+(?:final\s+)?:\s*public\s+(?:\w+::)*(\w+))"_s);
    std::map<QString, QString> baseOf;
    QDirIterator it(
        QStringLiteral(K2_SOURCE_DIR), {u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = declaration.globalMatch(text); m.hasNext();) {
            const auto d = m.next();
            baseOf[d.captured(1)] = d.captured(2);
        }
    }
    QSet<QString> bases;
    for (const auto &[cls, base] : baseOf)
        bases.insert(base);
    QSet<QString> out;
    for (const auto &[cls, base] : baseOf) {
        QString b = base;
        for (int depth = 0; depth < 8 && b != u"FormBase"_s && baseOf.count(b); ++depth)
            b = baseOf.at(b);
        if (b == u"FormBase"_s && !bases.contains(cls))
            out.insert(cls);
    }
    return out;
}

struct ClosingReason
{
    const char *window; // the class
    const char *reason;
};

// The windows whose closing button is not close-only, and why: it does more than close, after
// the rules of the boxes.
const ClosingReason closingButtonTakes[] = {
    {"F_Kiteiti",
     "規定値's 閉じる checks and saves the terminal number, the watch interval and the year's "
     "first month, and closes with them taken"},
};

// The windows with no button that closes them, and why.
const ClosingReason noClosingButton[] = {
    {"F_Version", "the start-up window: it runs the start and closes itself when it is done"},
    {"F_Nendo_Bumon2",
     "the annual summary's aggregation: it runs by itself once shown and closes when done"},
};

template <std::size_t N>
const ClosingReason *closingReasonFor(const QString &window, const ClosingReason (&table)[N])
{
    for (const ClosingReason &r : table) {
        if (window == QLatin1StringView(r.window))
            return &r;
    }
    return nullptr;
}

// The windows that no name opens, opened from the window met as their openers open them, so
// that they are checked in turn.
const std::map<QString, std::function<void(QDialog &)>> &closingChecksOpenFrom()
{
    static const std::map<QString, std::function<void(QDialog &)>> from = {
        // 選択 (編集 for the shifts) on the first row: the detail window of the list.
        {u"MasterList"_s,
         [](QDialog &d) {
             auto &list = dynamic_cast<masters::MasterList &>(d);
             if (list.Spread1->maxRows() > 0) {
                 list.Spread1->setActiveRow(1);
                 list.Command2_Click();
             }
         }},
        // 横軸の設定: the editor of the day ledger's columns.
        {u"F_Getuji_NIkkei"_s,
         [](QDialog &d) {
             dynamic_cast<F_Getuji_NIkkei &>(d).Command3_Click();
         }},
        // 集計開始: the aggregation.
        {u"F_Nendo_Bumon"_s,
         [](QDialog &d) {
             dynamic_cast<F_Nendo_Bumon &>(d).Command3_Click();
         }},
        // 確定 on the last free item: the summary.
        {u"F_Prt_Syukei"_s,
         [](QDialog &d) {
             auto &w = dynamic_cast<F_Prt_Syukei &>(d);
             w.Cmbo_Goto[0]->setCurrentIndex(w.Cmbo_Goto[0]->count() - 1);
             w.Command2_Click();
         }},
        // The print confirmation of 編集中の請求書を印刷, built as the invoice window builds it.
        {u"F_Seikyusyo"_s,
         [](QDialog &d) {
             auto &w = dynamic_cast<F_Seikyusyo &>(d);
             F_Seikyusyo_Kakunin k(w, &w);
             ui::services().openModal(k);
         }},
    };
    return from;
}

// Every window the program registers, the windows those open and the start's own windows, each
// shown to `atOpen` as it opens (its class as `window`) and to `atEnd` once the windows it opens
// have been walked. Fails on a window class of the sources that the walk did not meet, so that a
// window written later is walked too.
struct WindowWalk
{
    std::function<void(QDialog &, const QString &window)> atOpen;
    std::function<void(QDialog &, const QString &window)> atEnd;
    QSet<QString> met;

    void run(ScriptedUi &ui)
    {
        startup::registerWindows();
        int opened = 0;
        ui.onModal = [&](QDialog &d) {
            ++opened;
            const QString window = windowClassOf(d);
            SCOPED_TRACE(window.toStdString());
            met.insert(window);
            if (!dynamic_cast<FormBase *>(&d)) {
                ADD_FAILURE() << "not a FormBase";
                return int(QDialog::Rejected);
            }
            if (atOpen)
                atOpen(d, window);
            if (const auto from = closingChecksOpenFrom().find(window);
                from != closingChecksOpenFrom().end())
                from->second(d);
            if (atEnd)
                atEnd(d, window);
            return d.result();
        };

        const QStringList names = app::windowNames();
        EXPECT_GE(names.size(), 50);
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            const int before = opened;
            app::openWindow(name, nullptr);
            EXPECT_GT(opened, before) << "opened no window: give the check what the window needs";
        }
        // The start's windows: the start-up window, the settings of a first start and the exit's
        // backup folder.
        {
            F_Version d;
            ui::services().openModal(d);
        }
        {
            F_Kiteiti d;
            ui::services().openModal(d);
        }
        {
            F_Backup d;
            ui::services().openModal(d);
        }
        ui.onModal = nullptr;

        const QSet<QString> sources = windowClassesInSources();
        EXPECT_GE(sources.size(), 55);
        for (const QString &window : sources)
            EXPECT_TRUE(met.contains(window))
                << window.toStdString()
                << ": not checked: open it here, or from the window that opens it "
                   "(closingChecksOpenFrom)";
    }
};

} // namespace

// Every window the walk meets: each button whose caption says it closes the window (閉じる,
// キャンセル, 取消) is marked close-only (FormBase::setCloseOnly), so that it closes over a value
// a box refuses, as Esc does, and clicked it closes the window with nothing taken. A window whose
// closing button does more, or that has none, is named in a table above with the reason.
TEST_F(WindowsTest, EveryButtonThatOnlyClosesItsWindowIsCloseOnly)
{
    app::G.Data_Folder = inst.data();
    std::map<QDialog *, std::vector<QPushButton *>> closingOf;
    WindowWalk walk;
    walk.atOpen = [&](QDialog &d, const QString &window) {
        auto &form = dynamic_cast<FormBase &>(d);
        const ClosingReason *takes = closingReasonFor(window, closingButtonTakes);
        const ClosingReason *none = closingReasonFor(window, noClosingButton);
        std::vector<QPushButton *> &closing = closingOf[&d];
        closing.clear();
        for (QPushButton *b : d.findChildren<QPushButton *>()) {
            if (b->window() != &d)
                continue;
            if (closingCaption(b->text()))
                closing.push_back(b);
            else
                EXPECT_FALSE(form.isCloseOnly(b))
                    << b->text().toStdString()
                    << ": close-only, and its caption does not say it closes";
        }
        if (closing.empty())
            EXPECT_TRUE(none) << "no button closes it: give it one, or name it in "
                                 "noClosingButton with the reason";
        else
            EXPECT_FALSE(none) << "named in noClosingButton (" << none->reason
                               << "), and a button closes it";
        for (QPushButton *b : closing) {
            if (takes)
                EXPECT_FALSE(form.isCloseOnly(b))
                    << b->text().toStdString() << ": close-only, and named in closingButtonTakes ("
                    << takes->reason << ")";
            else
                EXPECT_TRUE(form.isCloseOnly(b))
                    << b->text().toStdString()
                    << ": only closes the window and is not marked close-only "
                       "(FormBase::setCloseOnly)";
        }
    };
    // Clicked, each closes the window: with nothing taken (as Esc does), or with what it took for
    // a window named in closingButtonTakes.
    walk.atEnd = [&](QDialog &d, const QString &window) {
        const bool takes = closingReasonFor(window, closingButtonTakes);
        for (QPushButton *b : closingOf[&d]) {
            std::optional<int> result;
            const auto c =
                QObject::connect(&d, &QDialog::finished, [&result](int r) { result = r; });
            b->click();
            QObject::disconnect(c);
            EXPECT_EQ(result, takes ? QDialog::Accepted : QDialog::Rejected)
                << b->text().toStdString()
                << (result ? ": closed with another result" : ": did not close");
        }
        closingOf.erase(&d);
    };
    walk.run(ui);

    // No row of the tables names a window that is gone.
    for (const ClosingReason &r : closingButtonTakes)
        EXPECT_TRUE(walk.met.contains(QLatin1StringView(r.window))) << r.window;
    for (const ClosingReason &r : noClosingButton)
        EXPECT_TRUE(walk.met.contains(QLatin1StringView(r.window))) << r.window;
}

// ---- which boxes take the input method -----------------------------------------------------

namespace {

struct JapaneseBoxes
{
    const char *window; // the class
    int count;
    const char *what; // what they hold
};

// The boxes of each window that take the input method: those for names, companies, addresses,
// remarks and memos. Every other box of every window holds codes, numbers, prices, counts, dates,
// reception numbers, phone and postal numbers, the mail address or an English name, and takes
// none (ui::Entry). A window not named here has no box that takes it.
const JapaneseBoxes japaneseBoxes[] = {
    {"F_Yoyaku", 6, "氏名, 会社, 住所 1 and 2, the customer's and the reservation's memos"},
    {"F_Yoyaku_Uriage", 1, "部屋表記"},
    {"F_Yoyaku_Edit_Input", 3, "氏名, 備考 1 and 2"},
    {"F_Seikyusyo", 4, "氏名, 会社, the room's name, 備考"},
    {"F_Select_Kokyaku", 3, "the name, address and company searched for"},
    {"F_Select_Kokyaku_Okikae", 3, "the name, address and company searched for"},
    {"F_Select_Kokyaku3", 4, "氏名, 会社, 住所 1 and 2"},
    {"F_Select_Yubin1", 1, "the address searched for"},
    {"F_Memo", 2, "the memo and the staff member's name"},
    {"F_Ment_Page", 4, "each board's page name"},
    {"F_Ment_Hyoji", 23, "the item name of each line of the four boards' boxes"},
    {"MasterDetail", 1, "the name of the code (department, staff, class, room remark)"},
    {"F_Ment_Heya2", 2, "the room's short name and name"},
    {"F_Ment_Type2", 2, "the room type's short name and name"},
    {"F_Ment_Kinmu2", 1, "the shift's name"},
    {"F_Ment_Nyukin2", 1, "the payment item's name (not its English name)"},
    {"F_Ment_Uriage2", 1, "the sales item's name (not its English name)"},
};

const JapaneseBoxes *japaneseBoxesOf(const QString &window)
{
    for (const JapaneseBoxes &j : japaneseBoxes) {
        if (window == QLatin1StringView(j.window))
            return &j;
    }
    return nullptr;
}

// The caption a box sits beside: the text of the last label made before it in its parent.
QString captionOf(const QWidget *box)
{
    QString caption;
    for (const QObject *o : box->parentWidget()->children()) {
        if (o == box)
            break;
        if (const auto *l = qobject_cast<const QLabel *>(o); l && !l->text().trimmed().isEmpty())
            caption = l->text().trimmed();
    }
    return caption;
}

// What the input method is told when it asks the box whether it may compose there.
bool answersInputMethod(QWidget *box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

// Every window the walk meets: the boxes that take the input method are those named in
// japaneseBoxes, no more and no fewer, so that a box for digits that takes it fails here, in a
// window written later too. A box takes it both as Qt::WA_InputMethodEnabled says and as the box
// answers an input method that asks (Qt::ImEnabled), and the two agree.
TEST_F(WindowsTest, OnlyBoxesForJapaneseTakeTheInputMethod)
{
    app::G.Data_Folder = inst.data();
    int boxes = 0;
    WindowWalk walk;
    walk.atOpen = [&](QDialog &d, const QString &window) {
        QStringList taking;
        for (QWidget *b : d.findChildren<QWidget *>()) {
            if (b->window() != &d ||
                !(qobject_cast<QLineEdit *>(b) || qobject_cast<QPlainTextEdit *>(b) ||
                  qobject_cast<QAbstractSpinBox *>(b)))
                continue;
            ++boxes;
            const bool takes = b->testAttribute(Qt::WA_InputMethodEnabled);
            const QString box = u"%1 beside \"%2\" holding \"%3\""_s.arg(
                QString::fromLatin1(b->metaObject()->className()),
                captionOf(b),
                qobject_cast<QLineEdit *>(b) ? qobject_cast<QLineEdit *>(b)->text() : QString());
            if (b->isEnabled()) {
                EXPECT_EQ(answersInputMethod(b), takes)
                    << box.toStdString()
                    << ": tells the input method otherwise than its attribute says (ui::setEntry)";
            }
            if (takes)
                taking << box;
        }
        const JapaneseBoxes *japanese = japaneseBoxesOf(window);
        EXPECT_EQ(taking.size(), japanese ? japanese->count : 0)
            << (japanese ? japanese->what : "no box for Japanese") << "; taking it:\n  "
            << taking.join(u"\n  "_s).toStdString()
            << "\nA box for digits takes no input method: ui::setEntry(box, "
               "ui::Entry::HalfWidth). A box for Japanese text: name it in japaneseBoxes.";
    };
    walk.run(ui);
    EXPECT_GE(boxes, 150);

    for (const JapaneseBoxes &j : japaneseBoxes)
        EXPECT_TRUE(walk.met.contains(QLatin1StringView(j.window))) << j.window;
}
