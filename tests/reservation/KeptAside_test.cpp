#include "ChosenBoxes.h"
#include "app/Db.h"
#include "app/Paths.h"
#include "chart/ChartFixture.h"
#include "data/Master.h"
#include "install/Install.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "reservation/Edit.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit_Input.h"
#include "reservation/Windows.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The nights a change of a reservation keeps aside, on a terminal of own facility code 0 and of
// code 1 (whose room-nights are kept under the facility's index 0, its headers and payment lines
// under code 1). Reception 000100 is registered through the reservation window in SetUp: room 101
// on 2030/12/30, 12/31 and 2031/01/01, room 102 on 2030/12/30 only.
struct KeptAsideTest : ChartFixture, ::testing::WithParamInterface<int>
{
    std::unique_ptr<F_Yoyaku> y;

    // A step of one room editor session, on a night of the stay.
    enum class Step { Delete, ReAdd };
    enum class End { Register, Close };

    struct Night
    {
        int slot; // the room's row in the editor: 0 room 101, 1 room 102
        int day;  // the column, from 2030/12/30
        int room;
        QString date;
    };

    static inline const Night lastNight{0, 2, 101, u"2031/01/01"_s};
    // Room 102's only night: when it is kept aside the room has no night of the reservation.
    static inline const Night onlyNight{1, 0, 102, u"2030/12/30"_s};

    void SetUp() override
    {
        ChartFixture::SetUp();
        ownFacility(GetParam());
        exec(u"UPDATE \"T_受付番号\" SET \"受付番号\" = 100"_s);
        reservation::registerWindows();
        book();
    }

    void TearDown() override
    {
        y.reset();
        ChartFixture::TearDown();
    }

    void book()
    {
        chosen::boxes({{101, u"2030/12/30"_s},
                       {101, u"2030/12/31"_s},
                       {101, u"2031/01/01"_s},
                       {102, u"2030/12/30"_s}},
                      3);
        ASSERT_TRUE(open(0));
        y->Kokyaku->setText(u"0312345678"_s);
        y->Kokyaku_LostFocus();
        registerChange();
        ASSERT_EQ(stay(), before());
    }

    bool open(int mode, const QString &ukeban = {})
    {
        auto &g = app::G;
        g.Yoyaku_Mode = mode;
        g.Nyuryoku_Mode = 0;
        g.Select_Ukeban = ukeban;
        g.Dlg_Kekka = 0;
        y = std::make_unique<F_Yoyaku>();
        return y->Form_Load();
    }

    void registerChange()
    {
        y->Tanto->setText(u"1"_s);
        y->Tanto_LostFocus();
        ui.clearRecord();
        y->Command2_Click(0);
        ASSERT_EQ(app::G.Dlg_Kekka, -1) << ui.texts().join(u'\n').toStdString();
        y.reset();
    }

    void closeChange()
    {
        ui.clearRecord();
        y->Command2_Click(1);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        y.reset();
    }

    // One session of the room editor, opened from the window: `steps` on `night`, then `end`.
    void editorSession(const Night &night, std::initializer_list<Step> steps, End end)
    {
        const std::vector<Step> todo(steps);
        ui.onModal = [&](QDialog &d) {
            if (auto *input = dynamic_cast<F_Yoyaku_Edit_Input *>(&d)) {
                input->Command2_Click(); // 登録 of the input dialog
                return input->result();
            }
            auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
            for (Step s : todo) {
                if (s == Step::Delete)
                    ui.answer(ui::Answer::Yes);
                ui.popupChoice = s == Step::Delete ? u"この日を削除"_s : u"予約追加"_s;
                e.Waku_Click(night.slot * 7 + night.day, 2, 0);
            }
            e.Command2_Click(end == End::Register ? 0 : 1);
            return e.result();
        };
        y->Cmd_Hensyu_Click();
        ui.onModal = nullptr;
    }

    // The reception numbers of every row of a room and night ("" when it has none).
    static QString rowsOf(const Night &n)
    {
        return value(u"SELECT ifnull(group_concat(\"受付番号\"), '') FROM \"T_部屋予約\" WHERE "
                     "\"施設CODE\" = 0 AND \"部屋CODE\" = %1 AND \"日付\" = '%2'"_s.arg(n.room)
                         .arg(n.date));
    }

    // Header, room-nights and payment lines of 000100 as the reservation is stored.
    static QStringList stay()
    {
        return rows(
                   u"SELECT \"施設CODE\", \"チェックイン\", \"泊数\", \"使用中\" FROM \"T_ヘッダ\" "
                   "WHERE \"受付番号\" = '000100'"_s)
               << rows(u"SELECT \"施設CODE\", \"部屋CODE\", \"日付\", \"何泊目\", \"全体泊数\", "
                       "\"使用中\", ifnull(\"退避元受付番号\", 'N') FROM \"T_部屋予約\" WHERE "
                       "\"受付番号\" = '000100' ORDER BY \"部屋CODE\", \"日付\""_s);
    }

    QStringList before() const
    {
        const QString code = QString::number(GetParam());
        return {code + u"|2030/12/30|3|0"_s,
                u"0|101|2030/12/30|1|3|0|N"_s,
                u"0|101|2030/12/31|2|3|0|N"_s,
                u"0|101|2031/01/01|3|3|0|N"_s,
                u"0|102|2030/12/30|1|3|0|N"_s};
    }

    // Another terminal books a room-night on the shared file; false when the file refuses it.
    bool otherTerminalBooks(const Night &n)
    {
        db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
        try {
            other.exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                       "\"受付番号\", \"ステータス\", \"使用中\") VALUES (0, %1, '%2', '000999', "
                       "1, 0)"_s.arg(n.room)
                           .arg(n.date));
        } catch (const db::Error &) {
            return false;
        }
        other.exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000999'"_s);
        return true;
    }

    static int keptAside()
    {
        return value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%-??'"_s)
            .toInt();
    }

    // The program stops and starts again on this terminal's folder (or another's): the main
    // window's first load runs the start-up recovery. Returns what it wrote to the log.
    QString restart(const QString &programFolder = {})
    {
        y.reset();
        if (!programFolder.isEmpty())
            Paths::setProgramFolder(programFolder);
        return ChartFixture::restart(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode, KeptAsideTest, ::testing::Values(0, 1), ownFacilityName);

} // namespace

// Two room editor sessions of one change on one night: the first removes it and is registered;
// the second takes it back and ends, then the change ends. While the change is open no other
// terminal can book the night, and afterwards the night is where the change left it.
TEST_P(KeptAsideTest, SecondEditorSessionNeverLosesANight)
{
    const QString mine = u"000100"_s;

    const struct
    {
        const char *name;
        Night night;
        std::initializer_list<Step> second;
        End editor;
        End change;
        QString after; // the reception numbers of the night's rows once the change ends
    } cases[] = {
        {"ReAddEditorCloseWindowClose", lastNight, {Step::ReAdd}, End::Close, End::Close, mine},
        {"ReAddEditorCloseWindowRegister",
         lastNight,
         {Step::ReAdd},
         End::Close,
         End::Register,
         u""_s},
        {"ReAddEditorRegisterWindowRegister",
         lastNight,
         {Step::ReAdd},
         End::Register,
         End::Register,
         mine},
        {"ReAddEditorRegisterWindowClose",
         lastNight,
         {Step::ReAdd},
         End::Register,
         End::Close,
         mine},
        {"NothingEditorCloseWindowClose", lastNight, {}, End::Close, End::Close, mine},
        {"ReAddDeleteEditorRegisterWindowRegister",
         lastNight,
         {Step::ReAdd, Step::Delete},
         End::Register,
         End::Register,
         u""_s},
        {"OnlyNightReAddEditorRegisterWindowRegister",
         onlyNight,
         {Step::ReAdd},
         End::Register,
         End::Register,
         mine},
        {"OnlyNightReAddEditorCloseWindowClose",
         onlyNight,
         {Step::ReAdd},
         End::Close,
         End::Close,
         mine},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(1, mine));
        editorSession(c.night, {Step::Delete}, End::Register);
        ASSERT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_FALSE(otherTerminalBooks(c.night));
        editorSession(c.night, c.second, c.editor);
        EXPECT_TRUE(ui.texts().filter(u"元に戻せません"_s).isEmpty())
            << ui.texts().join(u'\n').toStdString();
        EXPECT_FALSE(otherTerminalBooks(c.night)) << "while the change is open";
        if (c.change == End::Register)
            registerChange();
        else
            closeChange();
        EXPECT_TRUE(ui.texts().filter(u"元に戻せません"_s).isEmpty())
            << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(rowsOf(c.night), c.after);
        EXPECT_EQ(keptAside(), 0);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"使用中\" <> 0"_s), u"0"_s);
        EXPECT_EQ(otherTerminalBooks(c.night), c.after.isEmpty());
        // The header counts the nights stored, whatever they are now.
        const QStringList now = stay();
        const int nights = c.after.isEmpty() && c.night.room == 101 ? 2 : 3;
        EXPECT_EQ(now.value(0),
                  QString::number(GetParam()) + u"|2030/12/30|"_s + QString::number(nights) +
                      u"|0"_s);
        // The next case starts from the whole stay again.
        if (now != before()) {
            exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000100'"_s);
            y.reset();
            exec(u"DELETE FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100';"
                 "UPDATE \"T_受付番号\" SET \"受付番号\" = 100"_s);
            book();
        }
    }
}

// A change that removed a night and was registered gives the night up: no row is left under
// the terminal's number for nights kept aside, and another terminal can book it at once.
TEST_P(KeptAsideTest, RegisteredRemovalLeavesNoPlaceholder)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(lastNight, {Step::Delete}, End::Register);
    EXPECT_FALSE(otherTerminalBooks(lastNight));
    registerChange();
    EXPECT_EQ(rowsOf(lastNight), u""_s);
    EXPECT_EQ(keptAside(), 0);
    EXPECT_TRUE(otherTerminalBooks(lastNight));
}

// The program stops inside a change that removed one night and added another: the next start
// puts the reservation back as it was before the change, and names no night as taken by
// another booking.
TEST_P(KeptAsideTest, ChangeCutShortComesBackWholeAtTheNextStart)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(lastNight, {Step::Delete}, End::Register);
    const Night added{1, 1, 102, u"2030/12/31"_s};
    editorSession(added, {Step::ReAdd}, End::Register);
    ASSERT_EQ(rowsOf(added), u"000100"_s);
    ASSERT_NE(stay(), before());

    const QString log = restart();
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(rowsOf(added), u""_s);
    EXPECT_EQ(keptAside(), 0);
    EXPECT_TRUE(log.contains(u"reception 000100 was open for a change"_s)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"booked by another reservation"_s)) << log.toStdString();
}

// A PC stopped inside a change with a night kept aside is replaced: a new terminal folder gets
// the same terminal number and starts. It has none of the old one's copies, and the change was
// left open by a build that kept none in the shared file either, yet the night goes back under
// its reservation, the log says so, and the reservation is free again.
TEST_P(KeptAsideTest, ReplacementPcPutsAKeptAsideNightBack)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(lastNight, {Step::Delete}, End::Register);
    ASSERT_EQ(keptAside(), 1);
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(u"DELETE FROM \"T_変更前部屋予約\""_s);
        d.exec(u"DELETE FROM \"T_変更前入金\""_s);
    }

    QTemporaryDir other;
    const QString folder = other.filePath(u"terminal"_s);
    install::makeTerminal(folder, true);
    install::connectTerminal(folder, inst.data(), 0);
    const QString log = restart(folder);
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(keptAside(), 0);
    EXPECT_TRUE(
        log.contains(u"room 101 on 2031/01/01, kept aside by a change of reception 000100"_s))
        << log.toStdString();
    ASSERT_TRUE(open(1, u"000100"_s)); // no mark of the stopped PC is left
    closeChange();
}

// A one-night stay whose night a first editor session removed: the second session shows the
// night kept aside (its dates start there, not at an empty stay's far date), so the night can
// be taken back in the same change and registered as it was.
TEST_P(KeptAsideTest, SecondSessionOfAOneNightStayCanTakeItsNightBack)
{
    auto &g = app::G;
    g.Shinki_Kensu = 1;
    g.Shinki_Waku[1].Heya = 103;
    g.Shinki_Waku[1].Hiduke = u"2030/12/30"_s;
    g.Shinki_Haku = 1;
    g.Shinki_Haku_Skip = 0;
    ASSERT_TRUE(open(0));
    y->Kokyaku->setText(u"0312345678"_s);
    y->Kokyaku_LostFocus();
    registerChange();
    const Night only{0, 0, 103, u"2030/12/30"_s};
    ASSERT_EQ(rowsOf(only), u"000101"_s);

    ASSERT_TRUE(open(1, u"000101"_s));
    editorSession(only, {Step::Delete}, End::Register);
    ASSERT_EQ(g.Dlg_Kekka, -1);
    ASSERT_EQ(keptAside(), 1);
    QString shown;
    ui.onModal = [&](QDialog &d) {
        if (auto *input = dynamic_cast<F_Yoyaku_Edit_Input *>(&d)) {
            input->Command2_Click(); // 登録 of the input dialog
            return input->result();
        }
        auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
        shown = Edit::Edit_Hiduke;
        ui.popupChoice = u"予約追加"_s;
        e.Waku_Click(only.slot * 7 + only.day, 2, 0);
        e.Command2_Click(0);
        return e.result();
    };
    y->Cmd_Hensyu_Click();
    ui.onModal = nullptr;
    EXPECT_EQ(shown, u"2030/12/30"_s);
    ASSERT_EQ(g.Dlg_Kekka, -1) << ui.texts().join(u'\n').toStdString();
    registerChange();
    EXPECT_EQ(rowsOf(only), u"000101"_s);
    EXPECT_EQ(keptAside(), 0);
    EXPECT_EQ(value(u"SELECT \"泊数\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000101'"_s), u"1"_s);
}
