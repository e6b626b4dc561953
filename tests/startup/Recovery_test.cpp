#include "ChosenBoxes.h"
#include "app/Db.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "chart/ChartFixture.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit_Input.h"
#include "reservation/Windows.h"
#include "startup/F_Version.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The room editor's night of the stay of 000100 a change works on.
struct Night
{
    int slot; // the room's row in the editor: 0 room 101, 1 room 102
    int day;  // the column, from 2030/12/30
};

// Room 101's last night, which the change removes (kept aside), and room 102's second night,
// which it adds.
constexpr Night removed{0, 2};
constexpr Night added{1, 1};

// What the change does: a night kept aside, a night added, both; or, without either, a change
// made in place: a payment line added, changed or deleted, a night's counts and remarks edited.
enum class Change {
    KeptAside,
    Added,
    Both,
    PaymentAdded,
    PaymentChanged,
    PaymentDeleted,
    NightEdited,
    None
};
enum class Lock { Free, HeldOnce, Held };
// Which folder starts: the stopped one, a replacement PC's, or a replacement PC's after a change
// left open by a build that kept no copy of the reservation in the shared file (only the marks
// of the nights kept aside and added tell what the change did).
enum class Folder { Same, Replacement, ReplacementAfterOlderBuild };

using Param = std::tuple<int, Change, Lock, Folder>;

// The program stops (kill -9) inside a change of reception 000100 and starts again through the
// whole start-up sequence and the main window's first load, on its own folder or on a
// replacement PC's new folder with the same terminal number; another program may hold the data
// file exclusively from the end of the start-up sequence on (as a compaction or backup of a large
// file does), for one busy wait or for good. Reception 000100 is registered through the
// reservation window in SetUp: room 101 on 2030/12/30, 12/31 and 2031/01/01, room 102 on
// 2030/12/30.
struct RecoveryTest : ChartFixture, ::testing::WithParamInterface<Param>
{
    std::unique_ptr<F_Yoyaku> y;
    std::optional<db::Database> holder; // the other program holding the data file
    QTemporaryDir other;
    int savedTimeout = 0;

    int code() const { return std::get<0>(GetParam()); }

    void SetUp() override
    {
        ChartFixture::SetUp();
        ownFacility(code());
        setOwnFacility(inst.terminal());
        exec(u"UPDATE \"T_受付番号\" SET \"受付番号\" = 100"_s);
        reservation::registerWindows();
        // Short busy waits: the table runs in seconds.
        savedTimeout = std::exchange(db::Database::busyTimeoutMs, 150);
        book();
    }

    void TearDown() override
    {
        y.reset();
        holder.reset();
        ChartFixture::TearDown();
        Presence::Leave();
        db::Database::busyTimeoutMs = savedTimeout;
    }

    void setOwnFacility(const QString &folder) const
    {
        db::Database pc(QDir(folder).filePath(u"kelvane_pc.imp"_s));
        pc.exec(u"UPDATE \"PC_端末規定値\" SET \"自施設CODE\" = "_s + QString::number(code()));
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
        y->Tanto->setText(u"1"_s);
        y->Tanto_LostFocus();
        y->Command2_Click(0);
        ASSERT_EQ(app::G.Dlg_Kekka, -1) << ui.texts().join(u'\n').toStdString();
        y.reset();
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

    // One room editor session on `night`: "この日を削除" or "予約追加", then 登録.
    void editorSession(const Night &night, bool remove)
    {
        ui.onModal = [&](QDialog &d) {
            if (auto *input = dynamic_cast<F_Yoyaku_Edit_Input *>(&d)) {
                input->Command2_Click();
                return input->result();
            }
            auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
            if (remove)
                ui.answer(ui::Answer::Yes);
            ui.popupChoice = remove ? u"この日を削除"_s : u"予約追加"_s;
            e.Waku_Click(night.slot * 7 + night.day, 2, 0);
            e.Command2_Click(0);
            return e.result();
        };
        y->Cmd_Hensyu_Click();
        ui.onModal = nullptr;
        ASSERT_EQ(app::G.Dlg_Kekka, -1) << ui.texts().join(u'\n').toStdString();
    }

    // Reads the shared file on a connection of its own (the program's may be closed or blocked).
    QStringList dataRows(const QString &sql) const
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        return sqlRows(d, sql);
    }

    // Header and room-nights of 000100, with the marks and the nights kept aside.
    QStringList stay() const
    {
        return dataRows(u"SELECT \"施設CODE\", \"チェックイン\", \"泊数\", \"使用中\" FROM "
                        "\"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s)
               << dataRows(u"SELECT \"受付番号\", \"部屋CODE\", \"日付\", \"何泊目\", "
                           "\"全体泊数\", \"使用中\", ifnull(\"退避元受付番号\", 'N') FROM "
                           "\"T_部屋予約\" WHERE \"受付番号\" = '000100' OR \"受付番号\" LIKE "
                           "'%-??' ORDER BY \"部屋CODE\", \"日付\", \"受付番号\""_s);
    }

    QStringList before() const
    {
        return {QString::number(code()) + u"|2030/12/30|3|0"_s,
                u"000100|101|2030/12/30|1|3|0|N"_s,
                u"000100|101|2030/12/31|2|3|0|N"_s,
                u"000100|101|2031/01/01|3|3|0|N"_s,
                u"000100|102|2030/12/30|1|3|0|N"_s};
    }

    // Every in-use mark of the shared file and the copies of the folder that starts.
    QStringList marks() const
    {
        return dataRows(u"SELECT \"受付番号\", \"部屋CODE\", \"日付\" FROM \"T_部屋予約\" WHERE "
                        "coalesce(\"使用中\", 0) <> 0 ORDER BY 1, 2, 3"_s)
               << dataRows(u"SELECT \"受付番号\", \"使用中\" FROM \"T_ヘッダ\" WHERE "
                           "coalesce(\"使用中\", 0) <> 0"_s);
    }

    // The copies of the reservation the shared file keeps for a change, with their terminal.
    QStringList sharedCopies() const
    {
        return dataRows(u"SELECT \"控えの施設CODE\", \"控えの端末CODE\", \"受付番号\", "
                        "\"部屋CODE\", \"日付\" FROM \"T_変更前部屋予約\" ORDER BY 1, 2, 3, 4, 5"_s)
               << dataRows(u"SELECT \"控えの施設CODE\", \"控えの端末CODE\", \"受付番号\", "
                           "\"行番号\" FROM \"T_変更前入金\" ORDER BY 1, 2, 3, 4"_s);
    }

    QStringList copies(const QString &folder) const
    {
        db::Database d(QDir(folder).filePath(u"kelvane.imp"_s));
        return sqlRows(d,
                       u"SELECT \"受付番号\", \"部屋CODE\", \"日付\" FROM \"W_部屋予約\" "
                       "ORDER BY 1, 2, 3"_s);
    }

    // The program stops and starts on `folder`: the start-up sequence, then the main window's
    // first load, with the data file held from the end of the sequence on when `hold`. Returns
    // whether the main window came up.
    bool start(const QString &folder, bool hold)
    {
        y.reset();
        w.reset();
        app::closeConnections();
        Presence::Leave();
        app::resetGlobals();
        reservation::registerWindows();
        db::Database::busyTimeoutMs = 150;
        Paths::setProgramFolder(folder);
        F_Version::Heya_List_Load = [] {
            Master::Heya_List_Load();
        };
        F_Version::Show_Main = [this] {
            auto m = std::make_unique<F_Main>();
            m->Form_Load();
            w = std::move(m);
        };
        F_Version v;
        if (!v.Form_Activate())
            return false;
        if (hold) {
            holder.emplace(inst.dataFile(u"kelvane_d.imp"_s));
            holder->exec(u"BEGIN EXCLUSIVE"_s);
        }
        v.Timer1_Timer();
        return !v.ended();
    }

    void release()
    {
        if (holder) {
            holder->exec(u"ROLLBACK"_s);
            holder.reset();
        }
    }
};

const char *changeName(Change c)
{
    switch (c) {
    case Change::KeptAside:
        return "KeptAside";
    case Change::Added:
        return "Added";
    case Change::Both:
        return "Both";
    case Change::PaymentAdded:
        return "PaymentAdded";
    case Change::PaymentChanged:
        return "PaymentChanged";
    case Change::PaymentDeleted:
        return "PaymentDeleted";
    case Change::NightEdited:
        return "NightEdited";
    case Change::None:
        return "NoChange";
    }
    return "";
}

const char *lockName(Lock l)
{
    switch (l) {
    case Lock::Free:
        return "FileFree";
    case Lock::HeldOnce:
        return "HeldPastOneWait";
    case Lock::Held:
        return "HeldThroughout";
    }
    return "";
}

// What the test lists show of a case.
void PrintTo(Change c, std::ostream *os)
{
    *os << changeName(c);
}

void PrintTo(Lock l, std::ostream *os)
{
    *os << lockName(l);
}

const char *folderName(Folder f)
{
    switch (f) {
    case Folder::Same:
        return "SameFolder";
    case Folder::Replacement:
        return "ReplacementFolder";
    case Folder::ReplacementAfterOlderBuild:
        return "ReplacementFolderAfterOlderBuild";
    }
    return "";
}

void PrintTo(Folder f, std::ostream *os)
{
    *os << folderName(f);
}

std::string paramName(const ::testing::TestParamInfo<Param> &info)
{
    const auto &[code, change, lock, folder] = info.param;
    return "Code" + std::to_string(code) + changeName(change) + lockName(lock) + folderName(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Starts,
    RecoveryTest,
    ::testing::Combine(
        ::testing::Values(0, 1),
        ::testing::Values(Change::KeptAside, Change::Added, Change::Both),
        ::testing::Values(Lock::Free, Lock::HeldOnce, Lock::Held),
        ::testing::Values(Folder::Same, Folder::Replacement, Folder::ReplacementAfterOlderBuild)),
    paramName);

const QString busyQuestion = u"待ってもう一度試しますか？"_s;

} // namespace

// A start after a stop inside a change puts the reservation back exactly as it was before the
// change, whatever the start meets; while the recovery has not run nothing is released, no copy
// is dropped and no night kept aside is lost; once it has run no mark and no night kept aside is
// left, and the desk is told which reception was put back.
TEST_P(RecoveryTest, StopInsideAChangeComesBackWholeAtTheNextStart)
{
    const auto &[code, change, lock, folder] = GetParam();
    ASSERT_TRUE(open(1, u"000100"_s));
    if (change != Change::Added)
        editorSession(removed, true);
    if (change != Change::KeptAside)
        editorSession(added, false);
    ASSERT_NE(stay(), before());
    const QStringList stopped = stay();
    const QStringList heldAtStop = marks();

    QString starting = inst.terminal();
    if (folder != Folder::Same) {
        starting = other.filePath(u"terminal"_s);
        install::makeTerminal(starting, true);
        install::connectTerminal(starting, inst.data(), 0);
        setOwnFacility(starting);
    }
    if (folder == Folder::ReplacementAfterOlderBuild) {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(u"DELETE FROM \"T_変更前部屋予約\""_s);
        d.exec(u"DELETE FROM \"T_変更前入金\""_s);
    }
    const QStringList copiesAtStop = copies(starting);
    const QStringList sharedAtStop = sharedCopies();
    ui.clearRecord();

    if (lock == Lock::HeldOnce) {
        // The other program lets go while the desk is asked whether to wait once more; nothing
        // was released or dropped in the first wait.
        ui.onMessage = [&, asked = 0](const ui::Message &m) mutable {
            if (!m.text.contains(busyQuestion))
                return;
            EXPECT_EQ(++asked, 1) << "asked again after the file was let go";
            if (asked > 1)
                ui.answer(ui::Answer::No);
            release();
            EXPECT_EQ(stay(), stopped);
            EXPECT_EQ(marks(), heldAtStop);
            EXPECT_EQ(copies(starting), copiesAtStop);
            EXPECT_EQ(sharedCopies(), sharedAtStop);
        };
        ui.answer(ui::Answer::Yes);
    } else if (lock == Lock::Held) {
        ui.answer(ui::Answer::No); // the desk gives the start up
    }
    bool started = start(starting, lock != Lock::Free);
    ui.onMessage = nullptr;

    if (lock == Lock::Held) {
        EXPECT_FALSE(started);
        release();
        EXPECT_EQ(ui.texts().filter(busyQuestion).size(), 1)
            << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(stay(), stopped);
        EXPECT_EQ(marks(), heldAtStop);
        EXPECT_EQ(copies(starting), copiesAtStop);
        EXPECT_EQ(sharedCopies(), sharedAtStop);
        // The chart of any terminal purges left-overs: the nights kept aside are still held.
        app::closeConnections(); // the program has ended
        app::openConnections();
        app::G.Sisetu_Index = 0;
        Master::Yoyaku_Kikan_Load(u"2030/12/29"_s, 7);
        EXPECT_EQ(stay(), stopped);
        // The next start, on a free file, puts the change back.
        ui.clearRecord();
        started = start(starting, false);
    }
    ASSERT_TRUE(started) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(
        dataRows(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"退避元受付番号\" IS NOT NULL"_s),
        QStringList{u"0"_s});
    EXPECT_EQ(copies(starting), QStringList{});
    EXPECT_EQ(sharedCopies(), QStringList{});
    const QStringList told = ui.texts().filter(u"変更前の状態に戻しました"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(u"受付番号: 000100"_s)) << told[0].toStdString();
}

namespace {

// The same stop inside a change of 000100 on own facility code 0 and 1, with what an older
// build left behind.
struct LeftOverTest : RecoveryTest
{
    void nightsTakenMeanwhile(const std::vector<Night> &removedNights,
                              const QStringList &taken,
                              QStringList after);

    void registerChange()
    {
        y->Tanto->setText(u"1"_s);
        y->Tanto_LostFocus();
        y->Command2_Click(0);
        ASSERT_EQ(app::G.Dlg_Kekka, -1) << ui.texts().join(u'\n').toStdString();
        y.reset();
    }

    // Another terminal books room 101 on 2031/01/01; false when the file refuses it.
    bool otherTerminalBooksTheNight() const
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        try {
            d.exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                   "\"受付番号\", \"ステータス\", \"使用中\") VALUES (0, 101, '2031/01/01', "
                   "'000999', 1, 0)"_s);
        } catch (const db::Error &) {
            return false;
        }
        d.exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000999'"_s);
        return true;
    }

    static void dataExec(const TempInstall &i, const QString &sql)
    {
        db::Database d(i.dataFile(u"kelvane_d.imp"_s));
        d.exec(sql);
    }

    // What a change left open under a build before the shared copies leaves in the shared
    // file: its nights kept aside name no reception, and no copy of the reservation is there.
    static void asAnOlderBuildLeftIt(const TempInstall &i)
    {
        dataExec(i, u"UPDATE \"T_部屋予約\" SET \"退避元受付番号\" = NULL"_s);
        dataExec(i, u"DELETE FROM \"T_変更前部屋予約\""_s);
        dataExec(i, u"DELETE FROM \"T_変更前入金\""_s);
    }
};

std::string codeName(const ::testing::TestParamInfo<Param> &info)
{
    return "Code" + std::to_string(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         LeftOverTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Change::KeptAside),
                                            ::testing::Values(Lock::Free),
                                            ::testing::Values(Folder::Same)),
                         codeName);

} // namespace

// A night kept aside that names no reception (an older build wrote such rows, and no copy has
// it: a replacement PC starts) cannot be put back: it stays held, so no other booking takes it,
// even past any terminal's purge of left-overs, and the desk is told the night and the
// reception of the nights beside it. The reservation's own nights are released, and the desk
// can take the night back in the room editor.
TEST_P(LeftOverTest, NightKeptAsideWithoutItsReceptionStaysHeldAndIsNamed)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(removed, true);
    asAnOlderBuildLeftIt(inst);
    const QString replacement = other.filePath(u"terminal"_s);
    install::makeTerminal(replacement, true);
    install::connectTerminal(replacement, inst.data(), 0);
    setOwnFacility(replacement);
    ui.clearRecord();
    ASSERT_TRUE(start(replacement, false)) << ui.texts().join(u'\n').toStdString();

    const QString aside = QString::number(code()).rightJustified(2, u'0') + u"00-??"_s;
    EXPECT_EQ(marks(), QStringList{aside + u"|101|2031/01/01"_s});
    const QStringList told = ui.texts().filter(u"どの予約の泊か分かりません"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(u"(101) 2031/01/01（隣の泊: 受付番号 000100）"_s))
        << told[0].toStdString();
    Master::Yoyaku_Kikan_Load(u"2030/12/29"_s, 7); // the purge of left-overs
    EXPECT_EQ(marks(), QStringList{aside + u"|101|2031/01/01"_s});
    EXPECT_FALSE(otherTerminalBooksTheNight());

    // The desk takes the night back into 000100.
    ui.clearRecord();
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(removed, false);
    registerChange();
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(marks(), QStringList{});
}

// A change was left open under the previous build, which kept its copies in work tables of an
// older shape, kept none in the shared file and marked neither the night it removed with its
// reception nor the night it added.
// `kelvane2-setup --terminal` brings the folder up to date (its work tables made anew) without
// dropping the copies, and the next start puts the reservation back from them as it was.
TEST_P(LeftOverTest, TerminalUpdateKeepsTheCopiesOfAChangeLeftOpen)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(removed, true);
    editorSession(added, false);
    y.reset();
    app::closeConnections();
    asAnOlderBuildLeftIt(inst);
    const QStringList copiesLeft = copies(inst.terminal());
    ASSERT_FALSE(copiesLeft.isEmpty());
    {
        db::Database m(inst.terminalFile(u"kelvane.imp"_s));
        m.exec(u"ALTER TABLE \"W_部屋予約\" DROP COLUMN \"退避元受付番号\""_s);
    }
    install::makeTerminal(inst.terminal());
    EXPECT_EQ(copies(inst.terminal()), copiesLeft);

    ui.clearRecord();
    ASSERT_TRUE(start(inst.terminal(), false)) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(ui.texts().filter(u"受付番号: 000100"_s).size(), 1)
        << ui.texts().join(u'\n').toStdString();
}

// A night of the copy that another reservation took meanwhile (the night kept aside was freed
// behind the change's back, and another terminal booked it) cannot come back: the rest of the
// reservation is put back and released, its header counts the nights it kept (its last night
// gone, two nights from the same check-in, as a registration of those nights would leave it),
// and the desk is told which night could not come back and which reservation holds it, never
// that the reservation is as it was.
// A change that removed `removedNights` (kept aside) stops; meanwhile reception 000999 takes
// the nights `taken` ("(101) 2031/01/01"). The start puts 000100 back without them, names each
// with its holder, and the nights that came back count as a registration of them would count
// them: from the first night that came back (何泊目 1..n, 全体泊数 n), as the header now does.
void LeftOverTest::nightsTakenMeanwhile(const std::vector<Night> &removedNights,
                                        const QStringList &taken,
                                        QStringList after)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    for (const Night &night : removedNights)
        editorSession(night, true);
    y.reset();
    dataExec(inst, u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%-??'"_s);
    for (const QString &night : taken)
        dataExec(inst,
                 u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                 "\"受付番号\", \"何泊目\", \"全体泊数\", \"ステータス\", \"使用中\") VALUES "
                 "(0, %1, '%2', '000999', 1, 1, 1, 0)"_s.arg(night.mid(1, 3), night.mid(6)));
    ui.clearRecord();
    ASSERT_TRUE(start(inst.terminal(), false)) << ui.texts().join(u'\n').toStdString();

    after[0].prepend(QString::number(code()));
    EXPECT_EQ(stay(), after);
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(ui.texts().filter(u"変更前の状態に戻しました"_s), QStringList{})
        << ui.texts().join(u'\n').toStdString();
    const QStringList told = ui.texts().filter(u"戻せませんでした"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(u"受付番号: 000100"_s)) << told[0].toStdString();
    for (const QString &night : taken)
        EXPECT_TRUE(told[0].contains(night + u"（使用中の予約: 受付番号 000999）"_s))
            << told[0].toStdString();
}

TEST_P(LeftOverTest, NightTakenMeanwhileIsNamedWithItsHolder)
{
    nightsTakenMeanwhile({removed},
                         {u"(101) 2031/01/01"_s},
                         {u"|2030/12/30|2|0"_s,
                          u"000100|101|2030/12/30|1|2|0|N"_s,
                          u"000100|101|2030/12/31|2|2|0|N"_s,
                          u"000100|102|2030/12/30|1|2|0|N"_s});
}

TEST_P(LeftOverTest, FirstNightTakenMeanwhileMovesTheCheckInAndTheCounts)
{
    nightsTakenMeanwhile({Night{0, 0}, Night{1, 0}},
                         {u"(101) 2030/12/30"_s, u"(102) 2030/12/30"_s},
                         {u"|2030/12/31|2|0"_s,
                          u"000100|101|2030/12/31|1|2|0|N"_s,
                          u"000100|101|2031/01/01|2|2|0|N"_s});
}

// The recovery itself fails: the data file refuses the write that puts the reservation back.
// The start stops there and releases nothing: the reservation's marks, the night kept aside,
// the night added and both copies are as the stop left them, so that the next start, on a file
// that takes the write again, still puts the reservation back whole.
TEST_P(LeftOverTest, RecoveryThatFailsLeavesEverythingForTheNextStart)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    editorSession(removed, true);
    editorSession(added, false);
    const QStringList stopped = stay();
    const QStringList heldAtStop = marks();
    ASSERT_EQ(stopped.filter(u"-??|"_s).size(), 1) << stopped.join(u'\n').toStdString();
    const QStringList copiesAtStop = copies(inst.terminal());
    const QStringList sharedAtStop = sharedCopies();
    ASSERT_FALSE(copiesAtStop.isEmpty());
    ASSERT_FALSE(sharedAtStop.isEmpty());
    // What the recovery writes first: the reservation's own nights go before the copies return.
    dataExec(inst,
             u"CREATE TRIGGER \"refuse\" BEFORE DELETE ON \"T_部屋予約\" BEGIN "
             "SELECT RAISE(ABORT, 'the file refuses the write'); END"_s);

    ui.clearRecord();
    EXPECT_FALSE(start(inst.terminal(), false));
    EXPECT_EQ(ui.texts().size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui.texts().filter(u"変更前の状態に戻しました"_s), QStringList{});
    EXPECT_EQ(stay(), stopped);
    EXPECT_EQ(marks(), heldAtStop);
    EXPECT_EQ(copies(inst.terminal()), copiesAtStop);
    EXPECT_EQ(sharedCopies(), sharedAtStop);

    dataExec(inst, u"DROP TRIGGER \"refuse\""_s);
    ui.clearRecord();
    ASSERT_TRUE(start(inst.terminal(), false)) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(stay(), before());
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(ui.texts().filter(u"受付番号: 000100"_s).size(), 1)
        << ui.texts().join(u'\n').toStdString();
}

namespace {

// A change of 000100 made in place, on own facility code 0 and 1, stopped and started on the
// same folder or on a replacement PC's.
struct InPlaceTest : LeftOverTest
{
    // Payment line `gyo` of the reception the window has open (000100, or a new booking's
    // temporary number) as the payment dialog writes it, then the list as the reservation window
    // reads it back (which renumbers the lines).
    void pay(int gyo, int amount)
    {
        Nyukin_Rec rec;
        rec.受付番号 = app::G.Now_Ukeban;
        rec.行番号 = gyo;
        rec.削除 = 0;
        rec.入金CODE = 1;
        rec.数量 = 1;
        rec.単価 = amount;
        rec.入金日 = u"2030/12/30"_s;
        {
            db::Transaction tx(app::mainDb());
            Master::Nyukin_Meisai_Put(rec);
            tx.commit();
        }
        y->Nyukin_List();
    }

    // The window's delete of payment line `gyo`, then the list read back.
    void unpay(int gyo)
    {
        app::G.Nyukin_Gyo = qint16(gyo);
        Master::Nyukin_Meisai_Del();
        y->Nyukin_List();
    }

    // One room editor session: "内容変更" on `night`, its counts and remark changed, 登録.
    void editNight(const Night &night)
    {
        ui.onModal = [&](QDialog &d) {
            if (auto *input = dynamic_cast<F_Yoyaku_Edit_Input *>(&d)) {
                input->Nin[0]->setText(u"7"_s);
                input->Biko1->setText(u"窓側"_s);
                input->Command2_Click();
                return input->result();
            }
            auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
            ui.popupChoice = u"内容変更"_s;
            e.Waku_Click(night.slot * 7 + night.day, 2, 0);
            e.Command2_Click(0);
            return e.result();
        };
        y->Cmd_Hensyu_Click();
        ui.onModal = nullptr;
        ASSERT_EQ(app::G.Dlg_Kekka, -1);
    }

    // 000100 whole: header, nights with their values, payment lines, and whatever is kept aside.
    QStringList whole() const
    {
        return stay()
               << dataRows(u"SELECT \"部屋CODE\", \"日付\", \"ステータス\", \"人数１\", "
                           "\"人数２\", \"人数３\", \"人数４\", ifnull(\"備考１\", ''), "
                           "ifnull(\"備考２\", ''), ifnull(\"氏名\", '') FROM \"T_部屋予約\" WHERE "
                           "\"受付番号\" = '000100' ORDER BY 1, 2"_s)
               << dataRows(u"SELECT \"施設CODE\", \"行番号\", \"削除\", \"入金CODE\", "
                           "\"数量\", \"単価\", \"入金日\", \"枝番\" FROM "
                           "\"T_請求明細データ（入金）\" WHERE \"受付番号\" = '000100' OR "
                           "\"受付番号\" LIKE '%??' ORDER BY \"受付番号\", \"行番号\""_s);
    }
};

INSTANTIATE_TEST_SUITE_P(Starts,
                         InPlaceTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Change::PaymentAdded,
                                                              Change::PaymentChanged,
                                                              Change::PaymentDeleted,
                                                              Change::NightEdited),
                                            ::testing::Values(Lock::Free),
                                            ::testing::Values(Folder::Same, Folder::Replacement)),
                         paramName);

} // namespace

// A change that keeps no night aside and adds none still changed the reservation in the shared
// file (payment lines added, changed or deleted; a night's counts and remarks edited): a start
// after a stop inside it, on the same folder or a replacement PC's, puts the reservation back
// exactly as it was before the change, releases it and says so.
TEST_P(InPlaceTest, ChangeMadeInPlaceComesBackWholeAtTheNextStart)
{
    const auto &[code, change, lock, folder] = GetParam();
    // 000100 with two payment lines, registered.
    ASSERT_TRUE(open(1, u"000100"_s));
    pay(1, 10000);
    pay(2, 5000);
    registerChange();
    const QStringList before = whole();
    ASSERT_EQ(before.filter(u"|10000|"_s).size(), 1) << before.join(u'\n').toStdString();

    ASSERT_TRUE(open(1, u"000100"_s));
    switch (change) {
    case Change::PaymentAdded:
        pay(3, 2000);
        break;
    case Change::PaymentChanged:
        pay(1, 12000);
        break;
    case Change::PaymentDeleted:
        unpay(1);
        break;
    case Change::NightEdited:
        editNight(removed);
        break;
    default:
        FAIL();
    }
    ASSERT_NE(whole(), before);

    QString starting = inst.terminal();
    if (folder == Folder::Replacement) {
        starting = other.filePath(u"terminal"_s);
        install::makeTerminal(starting, true);
        install::connectTerminal(starting, inst.data(), 0);
        setOwnFacility(starting);
    }
    ui.clearRecord();
    ASSERT_TRUE(start(starting, false)) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(copies(starting), QStringList{});
    EXPECT_EQ(sharedCopies(), QStringList{});
    const QStringList told = ui.texts().filter(u"変更前の状態に戻しました"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(u"受付番号: 000100"_s)) << told[0].toStdString();
}

namespace {

// A change of 000100 on own facility code 0 and 1, stopped, and a replacement PC made by the
// set-up tool as the README says (`kelvane2-setup --terminal NEWDIR --data DIR --number N`) but
// of the other facility code: code 0 as the tool gives it, or code 1 set as the README's
// facility step sets it.
struct OtherCodeTest : InPlaceTest
{
    // The replacement's folder, made by the set-up tool itself, with the other facility's code.
    QString replacementOfTheOtherCode(int replacementCode)
    {
        const QString folder = other.filePath(u"terminal"_s);
        QProcess setup;
        setup.start(QString::fromUtf8(K2_SETUP_EXE),
                    {u"--terminal"_s, folder, u"--data"_s, inst.data(), u"--number"_s, u"0"_s});
        EXPECT_TRUE(setup.waitForFinished(60000));
        EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        db::Database pc(QDir(folder).filePath(u"kelvane_pc.imp"_s));
        EXPECT_EQ(sqlValue(pc, u"SELECT \"自施設CODE\" FROM \"PC_端末規定値\""_s), u"0"_s);
        if (replacementCode != 0)
            pc.exec(u"UPDATE \"PC_端末規定値\" SET \"自施設CODE\" = "_s +
                    QString::number(replacementCode));
        return folder;
    }

    // The replacement starts under its own code and leaves 000100 as `before`, every mark
    // released and no copy kept in the shared file.
    void startLeavesWhole(const QString &replacement, int ownCode, const QStringList &before)
    {
        ui.clearRecord();
        ASSERT_TRUE(start(replacement, false)) << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(app::G.Jisisetu_Code, ownCode);
        EXPECT_EQ(whole(), before);
        EXPECT_EQ(marks(), QStringList{});
        EXPECT_EQ(sharedCopies(), QStringList{});
    }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         OtherCodeTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Change::Both),
                                            ::testing::Values(Lock::Free, Lock::Held),
                                            ::testing::Values(Folder::Replacement)),
                         paramName);

} // namespace

// The stopped PC's change (a payment line added, a night removed and kept aside) is of its own
// facility's keys; a replacement of the other facility code puts it back under those keys all
// the same, as that facility's own start would, and tells the desk which facility the change
// was of and what code to give the replacement. A later start has nothing more to say. A
// start that meets the data file held by another program and is given up releases nothing: the
// next start still puts the change back.
TEST_P(OtherCodeTest, ReplacementOfAnotherCodePutsTheChangeBackUnderItsFacility)
{
    const Lock lock = std::get<2>(GetParam());
    const int stopped = code();
    const int replacementCode = otherFacilityCode(stopped);
    secondFacility(stopped);
    ASSERT_TRUE(open(1, u"000100"_s));
    pay(1, 10000);
    registerChange();
    const QStringList before = whole();

    ASSERT_TRUE(open(1, u"000100"_s));
    pay(2, 3000);
    editorSession(removed, true);
    ASSERT_NE(whole(), before);
    ASSERT_EQ(marks().filter(u"-??|"_s).size(), 1) << marks().join(u'\n').toStdString();

    const QString replacement = replacementOfTheOtherCode(replacementCode);
    if (lock == Lock::Held) {
        const QStringList stopped = whole();
        const QStringList heldAtStop = marks();
        const QStringList sharedAtStop = sharedCopies();
        ui.clearRecord();
        ui.answer(ui::Answer::No); // the desk gives the start up
        EXPECT_FALSE(start(replacement, true));
        release();
        EXPECT_EQ(ui.texts().filter(busyQuestion).size(), 1)
            << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(whole(), stopped);
        EXPECT_EQ(marks(), heldAtStop);
        EXPECT_EQ(sharedCopies(), sharedAtStop);
    }
    ASSERT_NO_FATAL_FAILURE(startLeavesWhole(replacement, replacementCode, before));
    const QStringList told = ui.texts().filter(u"変更前の状態に戻しました"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    for (const QString &part : {u"受付番号: 000100"_s,
                                u"（施設CODE %1）の端末が変更の途中で終了していました"_s.arg(stopped),
                                u"この端末の施設は「別館」（施設CODE %1）です"_s.arg(replacementCode),
                                u"この端末の施設CODEを %1 にしてから"_s.arg(stopped)})
        EXPECT_TRUE(told[0].contains(part)) << told[0].toStdString();

    ui.clearRecord();
    ASSERT_TRUE(start(replacement, false)) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui.texts().filter(u"施設CODE"_s), QStringList{});
    EXPECT_EQ(whole(), before);
}

namespace {

// A new booking being entered on the stopped PC (room 102 on 2030/12/31 and 2031/01/01, a
// payment of 1,500), never registered; alone (Change::None), or beside a change of 000100 that
// adds a payment line, left open too (a stop in a change after a start that could not clear the
// booking: one terminal has one reservation window open at a time).
struct NewBookingTest : OtherCodeTest
{
    std::unique_ptr<F_Yoyaku> entering; // the new booking's window, left open by the stop

    void TearDown() override
    {
        entering.reset();
        OtherCodeTest::TearDown();
    }

    void enterNewBooking()
    {
        chosen::boxes({{102, u"2030/12/31"_s}, {102, u"2031/01/01"_s}}, 2);
        ASSERT_TRUE(open(0));
        pay(1, 1500);
        entering = std::move(y);
    }

    // What the unregistered booking holds in the shared file: its nights and payment lines.
    QStringList temporary() const
    {
        return dataRows(u"SELECT \"部屋CODE\", \"日付\" FROM \"T_部屋予約\" WHERE \"受付番号\" "
                        "LIKE '%??' AND \"受付番号\" NOT LIKE '%-??' ORDER BY 1, 2"_s)
               << dataRows(u"SELECT \"単価\" FROM \"T_請求明細データ（入金）\" WHERE "
                           "\"受付番号\" LIKE '%??'"_s);
    }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         NewBookingTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Change::None, Change::PaymentAdded),
                                            ::testing::Values(Lock::Free, Lock::Held),
                                            ::testing::Values(Folder::Replacement)),
                         paramName);

} // namespace

// A replacement of the other facility code that finds only a new booking the stopped PC was
// entering frees its nights and its payment line, and says just that: the booking was never
// registered and is discarded, the nights it held are named, and no reservation is said to be
// put back. Beside a change of a stored reservation, each is told for what it is. Either way the
// desk is told which code to give this PC, and a later start has nothing more to say. A start
// that meets the data file held by another program and is given up discards nothing: the next
// start still finds the booking and tells it.
TEST_P(NewBookingTest, ReplacementOfAnotherCodeTellsANewBookingDiscarded)
{
    const bool withChange = std::get<1>(GetParam()) != Change::None;
    const Lock lock = std::get<2>(GetParam());
    const int stopped = code();
    const int replacementCode = otherFacilityCode(stopped);
    secondFacility(stopped);
    const QStringList before = whole();

    enterNewBooking();
    ASSERT_EQ(temporary(), (QStringList{u"102|2030/12/31"_s, u"102|2031/01/01"_s, u"1500"_s}));
    if (withChange) {
        ASSERT_TRUE(open(1, u"000100"_s));
        pay(1, 3000);
        ASSERT_NE(whole(), before);
    }

    const QString replacement = replacementOfTheOtherCode(replacementCode);
    if (lock == Lock::Held) {
        const QStringList entered = temporary();
        const QStringList heldAtStop = marks();
        ui.clearRecord();
        ui.answer(ui::Answer::No); // the desk gives the start up
        EXPECT_FALSE(start(replacement, true));
        release();
        EXPECT_EQ(ui.texts().filter(busyQuestion).size(), 1)
            << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(temporary(), entered);
        EXPECT_EQ(marks(), heldAtStop);
    }
    ASSERT_NO_FATAL_FAILURE(startLeavesWhole(replacement, replacementCode, before));
    EXPECT_EQ(temporary(), QStringList{});

    const QStringList told = ui.texts().filter(u"施設CODE"_s);
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    const QString &text = told[0];
    for (const QString &part : {
             u"（施設CODE %1）の端末が"_s.arg(stopped),
             u"新規予約（未登録）"_s,
             u"破棄しました"_s,
             u"押さえていた次の泊を空けました"_s,
             u"(102) 2030/12/31"_s,
             u"(102) 2031/01/01"_s,
             u"入金の明細（1行）も削除しました"_s,
             u"この端末の施設は「別館」（施設CODE %1）です"_s.arg(replacementCode),
             u"この端末の施設CODEを %1 にしてから"_s.arg(stopped),
         })
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    if (withChange) {
        // The change is told put back, with its reception; the booking apart from it.
        for (const QString &part : {u"変更の途中で終了していました（受付番号: 000100）"_s,
                                    u"その施設の予約として元に戻しました"_s,
                                    u"受付番号: 000100"_s})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        EXPECT_LT(text.indexOf(u"元に戻しました"_s), text.indexOf(u"新規予約（未登録）"_s));
    } else {
        EXPECT_TRUE(text.contains(u"新規予約の入力の途中で終了していました"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(u"登録済みの予約は変更されていませんでした"_s))
            << text.toStdString();
        for (const QString &untrue : {u"戻し"_s, u"変更の途中"_s, u"受付番号"_s})
            EXPECT_FALSE(text.contains(untrue)) << untrue.toStdString() << "\n"
                                                << text.toStdString();
    }

    ui.clearRecord();
    ASSERT_TRUE(start(replacement, false)) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui.texts().filter(u"施設CODE"_s), QStringList{});
    EXPECT_EQ(whole(), before);
}

namespace {

// The end of a change of 000100 in the window, on own facility code 0 and 1.
struct EndOfChangeTest : InPlaceTest
{
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         EndOfChangeTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Change::PaymentAdded),
                                            ::testing::Values(Lock::Free),
                                            ::testing::Values(Folder::Same)),
                         codeName);

} // namespace

// The shared file keeps the reservation's copies only while the change is open: registering
// and closing (閉じる) leave none, and closing still puts the payment lines and an edited night
// back as they were when the window opened.
TEST_P(EndOfChangeTest, RegisteringOrClosingLeavesNoCopyInTheSharedFile)
{
    ASSERT_TRUE(open(1, u"000100"_s));
    EXPECT_EQ(sharedCopies().size(), 4); // the four nights, no payment line yet
    pay(1, 10000);
    registerChange();
    EXPECT_EQ(sharedCopies(), QStringList{});
    const QStringList before = whole();

    ASSERT_TRUE(open(1, u"000100"_s));
    EXPECT_EQ(sharedCopies().size(), 5); // and the payment line
    pay(2, 3000);
    unpay(1);
    editNight(removed);
    ASSERT_NE(whole(), before);
    y->Command2_Click(1);
    y.reset();
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(marks(), QStringList{});
    EXPECT_EQ(sharedCopies(), QStringList{});
}
