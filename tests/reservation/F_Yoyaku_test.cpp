#include "ChosenBoxes.h"
#include "ColumnFit.h"
#include "SqlRows.h"
#include "UserInput.h"
#include "app/Kingaku.h"
#include "app/WindowNames.h"
#include "chart/ChartFixture.h"
#include "chart/Hyoji.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/Windows.h"
#include "sales/F_Yoyaku_Uriage.h"
#include "sales/Windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <sqlite3.h>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The sample inn on terminal 0 of a facility of own code 0 and of code 1 (its room-nights under
// the facility's index 0), the clock on 2030/12/30, far from its bookings (receptions 000001 to
// 000014; the counter is put at 100).
struct FYoyakuTest : ChartFixture, ::testing::WithParamInterface<int>
{
    std::unique_ptr<F_Yoyaku> y;

    void SetUp() override
    {
        ChartFixture::SetUp();
        ownFacility(GetParam());
        // New receptions get 000100 on: clear of the sample's own numbers.
        exec(u"UPDATE \"T_受付番号\" SET \"受付番号\" = 100"_s);
    }

    void TearDown() override
    {
        y.reset();
        ChartFixture::TearDown();
    }

    // The own facility code, as rows kept under it store it.
    QString code() const { return QString::number(GetParam()); }

    // The temporary reception number of a new booking on terminal `terminal`: the facility code
    // as "00", the terminal as "00", then "??".
    QString temp(int terminal = 0) const
    {
        return u"%1%2??"_s.arg(GetParam(), 2, 10, QChar(u'0')).arg(terminal, 2, 10, QChar(u'0'));
    }

    QStringList rows(const QString &sql)
    {
        auto st = app::DB.Db_Main->prepare(sql);
        QStringList out;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
                cols << (t ? QString::fromUtf8(t) : u"NULL"_s);
            }
            out << cols.join(u'|');
        }
        return out;
    }

    void refuse(const QString &kind, const QString &table)
    {
        exec(u"CREATE TEMP TRIGGER \"refuse_%1\" BEFORE %1 ON \"%3\".\"%2\" "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
                 kind, table, app::DB.Db_Main->schemaOf(table)));
    }

    // Chart boxes chosen for a new booking: each room on each night from 2030/12/30.
    void chosen(std::initializer_list<int> rooms, int nights) { chosen::rooms(rooms, nights); }

    bool open(int mode, int nyuryoku = 0, const QString &ukeban = {})
    {
        auto &g = app::G;
        g.Yoyaku_Mode = mode;
        g.Nyuryoku_Mode = nyuryoku;
        g.Select_Ukeban = ukeban;
        g.Dlg_Kekka = 0;
        y = std::make_unique<F_Yoyaku>();
        return y->Form_Load();
    }

    static void type(QLineEdit *e, const QString &text) { e->setText(text); }

    void staffAndCustomer(const QString &customer = u"0312345678"_s)
    {
        type(y->Tanto, u"1"_s);
        y->Tanto_LostFocus();
        type(y->Kokyaku, customer);
        y->Kokyaku_LostFocus();
    }

    // The sales-line and payment-line dialogs, as they write when they are confirmed.
    void fakeLineDialogs()
    {
        app::registerWindow(win::F_Yoyaku_Uriage, [](QWidget *) {
            auto &g = app::G;
            Uriage_Rec rec;
            rec.受付番号 = g.Old_Ukeban;
            rec.行番号 = g.Uriage_Gyo;
            rec.売上CODE = 1;
            rec.名称 = u"夕食"_s;
            rec.数量 = 2;
            rec.泊数 = 1;
            rec.人数 = 2;
            rec.単価 = 5000;
            rec.金額 = 5000;
            rec.基本金額 = 5000;
            rec.売上日 = u"2030/12/30"_s;
            Uriage::Uriage_Line_Put(rec, false, false, {}, 0);
            g.Kamoku_Name = rec.名称;
            g.Dlg_Kekka = -1;
        });
        app::registerWindow(win::F_Yoyaku_Nyukin, [](QWidget *) {
            auto &g = app::G;
            Nyukin_Rec rec;
            rec.受付番号 = g.Now_Ukeban;
            rec.行番号 = g.Nyukin_Gyo;
            rec.入金CODE = 1;
            rec.数量 = 1;
            rec.単価 = 3000;
            rec.入金日 = u"2030/12/31"_s;
            Master::Nyukin_Meisai_Put(rec);
            g.Kamoku_Name = u"現金"_s;
            g.Dlg_Kekka = -1;
        });
    }

    QStringList roomRows(const QString &uke)
    {
        return rows(
            u"SELECT \"部屋CODE\", \"日付\", \"ステータス\", \"氏名\", \"何泊目\", "
            "\"全体泊数\", \"使用中\", ifnull(\"使用中の端末CODE\", 'N') FROM "
            "\"T_部屋予約\" WHERE \"受付番号\" = '%1' ORDER BY \"部屋CODE\", \"日付\""_s.arg(uke));
    }

    QString counter() { return value(u"SELECT \"受付番号\" FROM \"T_受付番号\""_s); }

    // 登録 of a new reservation, refused with one warning `text`: the window keeps its
    // temporary number and no number is handed out or stored.
    void registrationRefused(const QString &text)
    {
        y->Command2_Click(0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().text, text);
        EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(y->Ukeban->text(), temp());
        EXPECT_EQ(counter(), u"100"_s);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s),
                  u"0"_s);
    }

    // The room editor opened from the window removes the night of room row `slot`, column `day`
    // and is registered.
    void removeNight(int slot, int day)
    {
        ui.onModal = [this, slot, day](QDialog &d) {
            auto &e = dynamic_cast<F_Yoyaku_Edit &>(d);
            ui.answer(ui::Answer::Yes);
            ui.popupChoice = u"この日を削除"_s;
            e.Waku_Click(slot * 7 + day, 2, 0);
            e.Command2_Click(0);
            return e.result();
        };
        y->Cmd_Hensyu_Click();
        ui.onModal = nullptr;
    }

    // Header, room-night rows and payment lines of reception `uke`, every field that matters.
    QStringList reservation(const QString &uke)
    {
        return rows(u"SELECT \"受付番号\", \"チェックイン\", \"泊数\", \"人数１\", "
                    "\"ステータス\", \"使用中\", ifnull(\"使用中の端末CODE\", 'N') FROM "
                    "\"T_ヘッダ\" WHERE \"受付番号\" = '%1'"_s.arg(uke))
               << rows(u"SELECT \"部屋CODE\", \"日付\", \"ステータス\", \"氏名\", \"人数１\", "
                       "\"人数２\", \"備考１\", \"何泊目\", \"全体泊数\", \"使用中\", "
                       "ifnull(\"使用中の端末CODE\", 'N') FROM \"T_部屋予約\" WHERE \"受付番号\" "
                       "= '%1' ORDER BY \"部屋CODE\", \"日付\""_s.arg(uke))
               << rows(u"SELECT \"行番号\", \"入金CODE\", \"数量\", \"単価\", \"入金日\", "
                       "\"枝番\" FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" = '%1' "
                       "ORDER BY \"行番号\""_s.arg(uke));
    }

    int held()
    {
        return value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"使用中\" <> 0"_s).toInt();
    }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode, FYoyakuTest, ::testing::Values(0, 1), ownFacilityName);

} // namespace

TEST_P(FYoyakuTest, NewReservationWithTwoRoomsAndTwoNightsIsStoredWhole)
{
    fakeLineDialogs();
    chosen({101, 102}, 2);
    ASSERT_TRUE(open(0));
    EXPECT_EQ(y->windowTitle(), u"Kelvane2 <新規予約>"_s);
    EXPECT_EQ(y->Ukeban->text(), temp());
    EXPECT_EQ(y->Spread1->maxRows(), 2);
    EXPECT_EQ(y->CinLbl->text(), u"30/12/30"_s);
    EXPECT_EQ(y->HakuLbl->text(), u"2"_s);
    EXPECT_FALSE(y->Cmd_Massyo->isEnabled());
    EXPECT_TRUE(ui.shown.empty()); // every night was free: no warning
    staffAndCustomer();
    EXPECT_EQ(y->Shimei->text(), u"鈴木 一郎"_s);
    y->Command11_Click();
    y->Command14_Click();
    EXPECT_EQ(y->Urikin->text(), u"10,000"_s);
    EXPECT_EQ(y->Nyukin->text(), u"3,000"_s);

    y->Command2_Click(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().text, u"受付番号(000100)で新規登録しました"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(counter(), u"101"_s);
    EXPECT_EQ(rows(u"SELECT \"受付番号\", \"顧客KEY\", \"電話番号\", \"氏名\", \"チェックイン\", "
                   "\"泊数\", \"ステータス\", \"使用中\", \"区分\" FROM \"T_ヘッダ\" WHERE "
                   "\"受付番号\" = '000100'"_s),
              QStringList{u"000100|2|0312345678|鈴木 一郎|2030/12/30|2|0|0|0"_s});
    EXPECT_EQ(roomRows(u"000100"_s),
              (QStringList{u"101|2030/12/30|1|鈴木 一郎|1|2|0|N"_s,
                           u"101|2030/12/31|1|鈴木 一郎|2|2|0|N"_s,
                           u"102|2030/12/30|1|鈴木 一郎|1|2|0|N"_s,
                           u"102|2030/12/31|1|鈴木 一郎|2|2|0|N"_s}));
    for (const QString &view : {u"通常"_s, u"集計"_s, u"請求"_s}) {
        SCOPED_TRACE(view.toStdString());
        EXPECT_GT(value(u"SELECT count(*) FROM \"T_売上データ（%1）\" WHERE \"受付番号\" = "
                        "'000100'"_s.arg(view))
                      .toInt(),
                  0);
    }
    EXPECT_EQ(rows(u"SELECT \"受付番号\", \"行番号\", \"単価\" FROM \"T_請求明細データ（入金）\" "
                   "WHERE \"受付番号\" IN ('000100', '%1')"_s.arg(temp())),
              QStringList{u"000100|1|3000"_s});
    EXPECT_EQ(rows(u"SELECT \"担当CODE\", \"履歴\" FROM \"T_操作履歴\" WHERE \"受付番号\" = "
                   "'000100' ORDER BY \"id\""_s),
              (QStringList{u"01|新規予約開始"_s,
                           u"01|売上科目追加ボタン <夕食>"_s,
                           u"01|入金科目追加ボタン <現金>"_s,
                           u"01|操作完了"_s}));
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(temp())),
              u"0"_s);
}

TEST_P(FYoyakuTest, NightTakenMeanwhileWarnsAndStillOpens)
{
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"ステータス\") VALUES (0, 102, '2030/12/31', '000099', 1)"_s);
    chosen({101, 102}, 2);
    ASSERT_TRUE(open(0));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().text, u"指定の泊数を確保できません"_s);
    EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
    EXPECT_EQ(y->Spread1->maxRows(), 2);
    EXPECT_EQ(y->Spread1->text(4, 2), u"1"_s);
}

TEST_P(FYoyakuTest, ChangeWithAnotherCustomerReplacesTheRoomUsersOnYes)
{
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    EXPECT_EQ(y->windowTitle(), u"Kelvane2 <予約変更>"_s);
    EXPECT_EQ(y->Kokyaku->text(), u"0752223333"_s);
    EXPECT_EQ(y->Old_Kkey, 7);
    EXPECT_TRUE(y->Cmd_Massyo->isEnabled());
    EXPECT_EQ(y->Spread1->maxRows(), 2);
    EXPECT_EQ(held(), 4);             // the reservation's rows, claimed at opening
    EXPECT_EQ(app::G.Hanyo_Kensu, 2); // its rooms for the sales lines' room notation
    EXPECT_EQ(app::G.Hanyo_Name, u"桜"_s);
    staffAndCustomer(u"0661234567"_s);
    EXPECT_EQ(y->Shimei->text(), u"山本 花子"_s);

    ui.answer({ui::Answer::Yes, ui::Answer::Yes});
    y->Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_TRUE(ui.shown.size() == 2u); // the two questions, no registration message
    EXPECT_EQ(rows(u"SELECT DISTINCT \"氏名\", \"会社\", \"使用中\" FROM \"T_部屋予約\" WHERE "
                   "\"受付番号\" = '000007'"_s),
              QStringList{u"山本 花子|株式会社山海商事|0"_s});
    EXPECT_EQ(value(u"SELECT \"顧客KEY\" || '|' || \"氏名\" || '|' || \"使用中\" FROM \"T_ヘッダ\" "
                    "WHERE \"受付番号\" = '000007'"_s),
              u"3|山本 花子|0"_s);
    EXPECT_EQ(counter(), u"100"_s);
    EXPECT_EQ(rows(u"SELECT \"履歴\" FROM \"T_操作履歴\" WHERE \"受付番号\" = '000007' ORDER "
                   "BY \"id\""_s),
              (QStringList{u"予約変更開始"_s,
                           u"顧客変更により部屋使用者一括更新"_s,
                           u"顧客氏名変更により部屋使用者一括更新"_s,
                           u"操作完了"_s}));
}

TEST_P(FYoyakuTest, CheckInSetsStatusTwoOnEveryRow)
{
    ASSERT_TRUE(open(2, 0, u"000007"_s));
    EXPECT_EQ(y->windowTitle(), u"Kelvane2 <チェックイン>"_s);
    EXPECT_TRUE(y->Check2->isChecked());
    EXPECT_EQ(Master::Heya_Row.Heya_Status, 2);
    staffAndCustomer(u"0752223333"_s);
    y->Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(rows(u"SELECT DISTINCT \"ステータス\", \"使用中\" FROM \"T_部屋予約\" WHERE "
                   "\"受付番号\" = '000007'"_s),
              QStringList{u"2|0"_s});
    EXPECT_EQ(value(u"SELECT \"ステータス\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000007'"_s),
              u"0"_s);
}

// Changing the details of a stay already checked out ("内容変更" opens it with the check-in box
// ticked) leaves it checked out; unticking the box still makes the stay reserved again.
TEST_P(FYoyakuTest, CheckedOutStayStaysCheckedOutWhenChanged)
{
    exec(u"UPDATE \"T_部屋予約\" SET \"ステータス\" = 3 WHERE \"受付番号\" = '000007'"_s);
    ASSERT_TRUE(open(2, 0, u"000007"_s));
    EXPECT_TRUE(y->Check2->isChecked());
    staffAndCustomer(u"0752223333"_s);
    type(y->Jusyo2, u"別館"_s);
    y->Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(rows(u"SELECT DISTINCT \"ステータス\", \"使用中\" FROM \"T_部屋予約\" WHERE "
                   "\"受付番号\" = '000007'"_s),
              QStringList{u"3|0"_s});

    ASSERT_TRUE(open(2, 0, u"000007"_s));
    staffAndCustomer(u"0752223333"_s);
    y->Check2->setChecked(false);
    y->Command2_Click(0);
    EXPECT_EQ(rows(u"SELECT DISTINCT \"ステータス\" FROM \"T_部屋予約\" WHERE "
                   "\"受付番号\" = '000007'"_s),
              QStringList{u"1"_s});
}

TEST_P(FYoyakuTest, NewSalesOnlyEntryIsStoredWithTheSalesDate)
{
    fakeLineDialogs();
    app::G.Hyoji_Hiduke = u"2030/12/30"_s;
    ASSERT_TRUE(open(0, 1));
    EXPECT_EQ(y->windowTitle(), u"Kelvane2 <新規入力>"_s);
    EXPECT_TRUE(y->SSPanel1[1]->isHidden());
    EXPECT_EQ(y->Kokyaku->text(), u"99999999999"_s);
    EXPECT_EQ(y->Shimei->text(), u"科目入力"_s);
    EXPECT_FALSE(y->Kokyaku->isEnabled());
    EXPECT_EQ(y->Cmd_Massyo->text(), u"売上の削除"_s);
    // The customer's boxes are hidden, all but the name that says what the entry is.
    EXPECT_FALSE(y->Shimei->isHidden());
    for (QWidget *w : std::initializer_list<QWidget *>{
             y->Kaisya, y->Denwa3, y->Mail, y->SeinenDD, y->Jusyo2, y->KenLbl, y->Command10})
        EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(y->U_Nen->text() + y->U_Gat->text() + y->U_Nit->text(), u"301230"_s);
    type(y->Tanto, u"2"_s);
    y->Tanto_LostFocus();
    y->Command11_Click();

    // An impossible sales date is refused at registration, focus in the bad box.
    type(y->U_Nit, u"31"_s);
    type(y->U_Gat, u"02"_s);
    y->Command2_Click(0);
    EXPECT_EQ(ui.last().text, u"売上日付を確認して下さい"_s);
    EXPECT_EQ(counter(), u"100"_s);
    type(y->U_Gat, u"12"_s);
    ui.clearRecord();

    y->Command2_Click(0);
    EXPECT_EQ(ui.last().text, u"受付番号(000100)で新規登録しました"_s);
    EXPECT_EQ(value(u"SELECT \"区分\" || '|' || \"泊数\" || '|' || \"チェックイン\" || '|' || "
                    "\"顧客KEY\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s),
              u"1|0|2030/12/31|1"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_売上データ（通常）\" WHERE \"受付番号\" = "
                    "'000100'"_s),
              u"1"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '000100'"_s),
              u"0"_s);
}

TEST_P(FYoyakuTest, RefusedRegistrationStoresNothingAndKeepsEverythingHeld)
{
    fakeLineDialogs();

    const struct
    {
        const char *name;
        QString kind, table;
    } cases[] = {
        {"Header", u"INSERT"_s, u"T_ヘッダ"_s},
        {"SalesView", u"INSERT"_s, u"T_売上データ（集計）"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chosen({103}, 2);
        ASSERT_TRUE(open(0));
        staffAndCustomer();
        y->Command11_Click();
        y->Command14_Click();
        refuse(c.kind, c.table);
        ui.clearRecord();
        app::G.Dlg_Kekka = 0; // the line dialogs left their -1

        registrationRefused(u"登録できませんでした。"_s);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_売上データ（通常）\" WHERE \"受付番号\" = "
                        "'000100'"_s),
                  u"0"_s);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_操作履歴\" WHERE \"受付番号\" = '000100'"_s),
                  u"0"_s);
        EXPECT_EQ(held(), 2);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" = "
                        "'%1'"_s.arg(temp())),
                  u"1"_s);

        // Closing after the failure leaves nothing of the new reservation behind.
        exec(u"DROP TRIGGER \"refuse_%1\""_s.arg(c.kind));
        y->Command2_Click(1);
        EXPECT_EQ(held(), 0);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" = "
                        "'%1'"_s.arg(temp())),
                  u"0"_s);
        y.reset();
    }
}

TEST_P(FYoyakuTest, MissingCounterRowRefusesRegistration)
{
    exec(u"DELETE FROM \"T_受付番号\""_s);
    chosen({103}, 1);
    ASSERT_TRUE(open(0));
    staffAndCustomer();
    y->Command2_Click(0);
    EXPECT_EQ(ui.last().text,
              u"この施設（施設CODE %1）の受付番号の行がデータファイルにないため、登録できませんでした。"_s
                  .arg(code()));
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000000'"_s), u"0"_s);
}

TEST_P(FYoyakuTest, AnotherTerminalsReservationDoesNotOpenAndClosingReleasesOwnMarksOnly)
{
    exec(u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 5, "
         "\"使用中の施設CODE\" = %1 WHERE \"受付番号\" = '000009'"_s.arg(code()));
    // The refusal is shown with nothing locked: the backups taken before it are rolled back.
    bool lockedAtMessage = false;
    ui.onMessage = [&](const ui::Message &) {
        lockedAtMessage |= app::mainDb().inTransaction();
    };
    EXPECT_FALSE(open(1, 0, u"000009"_s));
    ui.onMessage = nullptr;
    EXPECT_FALSE(lockedAtMessage);
    EXPECT_EQ(ui.last().text, u"このデータは他の端末で使用中です"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"使用中の端末CODE\" = 0"_s),
              u"0"_s);
    EXPECT_EQ(value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000009'"_s),
              u"0"_s);

    // Opening 000007 and closing it: its rows and header come back free and as they were; the
    // other terminal's marks stay.
    const QStringList before = roomRows(u"000007"_s);
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    EXPECT_EQ(value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000007'"_s),
              u"1"_s);
    y->Command2_Click(1);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(roomRows(u"000007"_s), before);
    EXPECT_EQ(value(u"SELECT \"使用中\" || ifnull(\"使用中の端末CODE\", 'N') FROM \"T_ヘッダ\" "
                    "WHERE \"受付番号\" = '000007'"_s),
              u"0N"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"使用中の端末CODE\" = 5"_s),
              u"3"_s);
}

TEST_P(FYoyakuTest, LeftOversOfThisTerminalAreGoneAfterStartUp)
{
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\") VALUES "
         "(0, 101, '2030/12/30', '%1', 1, 0, %3), (0, 102, '2030/12/30', '%2', 1, 2, %3);"
         "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\") VALUES "
         "(%3, '%1', 1), (%3, '%2', 1)"_s.arg(temp(), temp(2), code()));
    w = std::make_unique<F_Main>();
    w->Form_Load();
    EXPECT_EQ(rows(u"SELECT \"受付番号\" FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%??'"_s),
              QStringList{temp(2)});
    EXPECT_EQ(rows(u"SELECT \"受付番号\" FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" LIKE "
                   "'%??'"_s),
              QStringList{temp(2)});
}

TEST_P(FYoyakuTest, TypingTheOpeningNumberAgainReloadsTheOpeningCustomer)
{
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    type(y->Kokyaku, u"0661234567"_s);
    y->Kokyaku_LostFocus();
    EXPECT_EQ(y->Shimei->text(), u"山本 花子"_s);
    type(y->Kokyaku, u"0752223333"_s);
    y->Kokyaku_LostFocus();
    EXPECT_EQ(y->Shimei->text(), u"小林 由美"_s);
    EXPECT_EQ(y->Kkey->text(), u"7"_s);
    EXPECT_EQ(y->Kokyaku_Flag, 2);

    // The same number again keeps what was typed since.
    type(y->Shimei, u"小林 由美様"_s);
    y->Kokyaku_LostFocus();
    EXPECT_EQ(y->Shimei->text(), u"小林 由美様"_s);

    // A reception stored without customer key gets one by its number.
    y->Command2_Click(1);
    exec(u"UPDATE \"T_ヘッダ\" SET \"顧客KEY\" = NULL WHERE \"受付番号\" = '000010'"_s);
    ASSERT_TRUE(open(1, 0, u"000010"_s));
    EXPECT_EQ(y->Kkey->text(), u""_s);
    y->Kokyaku_LostFocus();
    EXPECT_EQ(y->Kkey->text(), u"4"_s);
    EXPECT_EQ(y->Shimei->text(), u"佐々木 健"_s);

    // The sales-only number is refused in a reservation with rooms.
    type(y->Kokyaku, u"99999999999"_s);
    EXPECT_FALSE(y->Kokyaku_LostFocus());
    y->Command2_Click(1);
}

// A number no customer has starts a new customer: nothing of the one shown before is left.
TEST_P(FYoyakuTest, UnknownNumberEmptiesEveryCustomerBox)
{
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    std::vector<QLineEdit *> boxes{y->Shimei,
                                   y->Kaisya,
                                   y->Denwa1,
                                   y->Denwa2,
                                   y->Denwa3,
                                   y->Seibetu,
                                   y->Yubin,
                                   y->Kenmei,
                                   y->Jusyo1,
                                   y->Jusyo2,
                                   y->SeinenYY,
                                   y->SeinenMM,
                                   y->SeinenDD,
                                   y->Mail};
    boxes.insert(boxes.end(), y->FreeTxt.begin(), y->FreeTxt.end());
    std::vector<QLabel *> labels{y->KenLbl, y->SeibetuLbl, y->NenLbl, y->Zenkai, y->L_Kaisu};
    labels.insert(labels.end(), y->FreeLbl.begin(), y->FreeLbl.end());
    for (QLineEdit *e : boxes)
        e->setText(u"1"_s);
    for (QLabel *l : labels)
        l->setText(u"1"_s);
    y->Memo->setPlainText(u"1"_s);

    type(y->Kokyaku, u"0123000000"_s);
    y->Kokyaku_LostFocus();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->text(), QString()) << "box " << i;
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), QString()) << "label " << i;
    EXPECT_EQ(y->Memo->toPlainText(), QString());
    EXPECT_EQ(y->Kokyaku_Flag, 1);
    y->Command2_Click(1);
}

TEST_P(FYoyakuTest, BirthDatesFrom1900ToThisYear)
{
    chosen({103}, 1);
    ASSERT_TRUE(open(0));

    const struct
    {
        const char *name;
        QString y, m, d;
        QString shownYear, era;
        bool dayAccepted;
    } cases[] = {
        {"Before1900", u"1899"_s, u"01"_s, u"01"_s, u""_s, u""_s, true},
        {"First", u"1900"_s, u"1"_s, u"1"_s, u"1900"_s, u"明治 33年"_s, true},
        {"ThisYear", u"2030"_s, u"12"_s, u"30"_s, u"2030"_s, u"令和 12年"_s, true},
        {"NextYear", u"2031"_s, u"01"_s, u"01"_s, u""_s, u""_s, true},
        {"ShortMonth", u"1970"_s, u"5"_s, u"20"_s, u"1970"_s, u"昭和 45年"_s, true},
        {"NoSuchDay", u"1970"_s, u"02"_s, u"30"_s, u"1970"_s, u"昭和 45年"_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        type(y->SeinenYY, c.y);
        type(y->SeinenMM, c.m);
        type(y->SeinenDD, c.d);
        y->SeinenYY_LostFocus();
        EXPECT_EQ(y->SeinenYY->text(), c.shownYear);
        EXPECT_EQ(y->NenLbl->text(), c.era);
        if (c.shownYear.isEmpty())
            continue;
        EXPECT_TRUE(y->SeinenMM_LostFocus());
        EXPECT_EQ(y->SeinenMM->text().size(), 2);
        EXPECT_EQ(y->SeinenDD_LostFocus(), c.dayAccepted);
    }
    // Registration refuses the impossible date too.
    staffAndCustomer();
    type(y->SeinenYY, u"1970"_s);
    type(y->SeinenMM, u"02"_s);
    type(y->SeinenDD, u"30"_s);
    ui.clearRecord();
    y->Command2_Click(0);
    EXPECT_EQ(ui.last().text, u"生年月日を確認して下さい"_s);
    EXPECT_EQ(counter(), u"100"_s);
    type(y->SeinenDD, u"28"_s);
    y->Command2_Click(0);
    EXPECT_EQ(value(u"SELECT \"seinen\" FROM \"T_顧客\" WHERE \"key\" = 2"_s), u"1970/02/28"_s);
}

TEST_P(FYoyakuTest, CancelledColourDialogKeepsTheColour)
{
    ASSERT_TRUE(open(1, 0, u"000009"_s));
    const qint32 stored = 255 + 256 * 255 + 65536 * 160;
    EXPECT_EQ(y->iro(), stored);
    ui.colorAnswer.reset();
    y->Lbl_Iro_Click();
    EXPECT_EQ(y->iro(), stored);
    ui.colorAnswer = 0x0000FF;
    y->Lbl_Iro_Click();
    EXPECT_EQ(y->iro(), 0x0000FF);
    // The chooser starts on black both times, not on the reservation's colour.
    EXPECT_EQ(ui.colorsOffered, (std::vector<qint32>{0, 0}));
    y->Command2_Click(1);
}

// The two check boxes are filled with the mode's colours, not the buttons' grey; a customer taken
// from the search enters 氏名 as typing into it does, though the window is not active yet.
TEST_P(FYoyakuTest, CheckBoxesTakeTheModesColoursAndAPickedCustomerEntersTheName)
{
    ASSERT_TRUE(open(2, 0, u"000007"_s));
    const auto fill = [](QWidget *w) {
        return w->grab().toImage().pixelColor(0, 0);
    };
    EXPECT_EQ(fill(y->Check1), txt::fromBgr(y->Form_Color.Col1));
    EXPECT_EQ(fill(y->Check2), txt::fromBgr(y->Form_Color.Col2));

    app::registerWindow(win::F_Select_Kokyaku, [](QWidget *) {
        app::G.Dlg_Code = 2;
        app::G.Dlg_Text[1] = u"0312345678"_s;
        app::G.Dlg_Kekka = -1;
    });
    ASSERT_FALSE(y->isActiveWindow());
    y->Cmd_Kokyaku_Click();
    EXPECT_EQ(y->focusWidget(), y->Shimei);
    EXPECT_EQ(y->Shimei->palette().color(QPalette::Base), txt::fromBgr(y->Form_Color.Col3));
    EXPECT_EQ(y->statusPanel()->text(), u"氏名をキーインして下さい"_s);
    y->Command2_Click(1);
}

TEST_P(FYoyakuTest, DeletionLeavesNoRowOrAllOfThem)
{
    const auto everything = [&](const QString &uke) {
        QStringList counts;
        for (const QString &t : {u"T_ヘッダ"_s,
                                 u"T_部屋予約"_s,
                                 u"T_請求明細データ（入金）"_s,
                                 u"T_請求書"_s,
                                 u"T_操作履歴"_s,
                                 u"T_売上データ（通常）"_s,
                                 u"T_売上データ（集計）"_s,
                                 u"T_売上データ（請求）"_s})
            counts << value(u"SELECT count(*) FROM \"%1\" WHERE \"受付番号\" = '%2'"_s.arg(t, uke));
        return counts.join(u',');
    };
    exec(
        u"INSERT INTO \"T_請求書\" (\"施設CODE\", \"受付番号\", \"枝番\") VALUES (%1, '000009', 1);"
        "INSERT INTO \"T_操作履歴\" (\"施設CODE\", \"受付番号\", \"履歴\") VALUES (%1, '000009', "
        "'x');"
        "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\") VALUES "
        "(%1, '000009', 1)"_s.arg(code()));
    ASSERT_TRUE(open(1, 0, u"000009"_s));
    const QString before = everything(u"000009"_s);

    // Without staff nothing goes.
    ui.answer(ui::Answer::Yes);
    y->Cmd_Massyo_Click();
    EXPECT_EQ(ui.last().text, u"操作担当を確認して下さい"_s);
    EXPECT_EQ(everything(u"000009"_s), before);

    type(y->Tanto, u"1"_s);
    y->Tanto_LostFocus();
    refuse(u"DELETE"_s, u"T_請求書"_s);
    ui.answer(ui::Answer::Yes);
    y->Cmd_Massyo_Click();
    EXPECT_EQ(ui.last().text, u"抹消できませんでした。"_s);
    EXPECT_EQ(everything(u"000009"_s), before);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);

    exec(u"DROP TRIGGER \"refuse_DELETE\""_s);
    ui.answer(ui::Answer::Yes);
    y->Cmd_Massyo_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(everything(u"000009"_s), u"0,0,0,0,0,0,0,0"_s);
}

// A past stay's amount past 32 bits is shown whole, not cut to the largest 32-bit figure.
TEST_P(FYoyakuTest, PastStayAmountPast32BitsIsShownWhole)
{
    exec(u"DELETE FROM \"T_ヘッダ\" WHERE \"顧客KEY\" = 2 AND \"受付番号\" <> '000008';"
         "INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\", \"チェックイン\", "
         "\"泊数\", \"KAKO\") VALUES (%1, '000501', 2, '2020/05/01', 3, 0);"
         "INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", \"数量\", "
         "\"泊数\", \"基本金額\") VALUES (%1, '000501', 1, 3, 1, 1000000000)"_s.arg(code()));
    ASSERT_TRUE(open(1, 0, u"000008"_s));
    ASSERT_EQ(y->Spread6->maxRows(), 1);
    EXPECT_EQ(y->Spread6->text(5, 1), u"3,000,000,000"_s);
    EXPECT_EQ(y->Spread6->align(5, 1), Grid::AlignRight); // amounts "#,##0" stand right
}

// Column 0 of the window's grids numbers the rows; every heading shows whole.
TEST_P(FYoyakuTest, GridsNumberTheirRowsAndShowTheirHeadingsWhole)
{
    ASSERT_TRUE(open(1, 0, u"000008"_s));
    for (Grid *g : {y->Spread1, y->Spread2, y->Spread4, y->Spread5, y->Spread6}) {
        for (int r = 1; r <= g->maxRows(); ++r)
            EXPECT_EQ(g->text(0, r), QString::number(r));
        const QHeaderView *h = g->table()->horizontalHeader();
        for (int c = 1; c <= g->maxCols(); ++c) {
            const QString heading = g->text(c, 0);
            if (heading.isEmpty() || g->isColHidden(c))
                continue;
            EXPECT_GE(g->table()->columnWidth(c), h->fontMetrics().horizontalAdvance(heading))
                << heading.toStdString();
        }
    }
    EXPECT_GE(y->Spread1->maxRows(), 1);
}

TEST_P(FYoyakuTest, PastStaysListTheCustomersOtherReceptionsWithAmountAndRooms)
{
    // Customer 2 keeps reception 000008 (opened below) and two earlier stays: a live one and one
    // moved to the archive file.
    exec(u"DELETE FROM \"T_ヘッダ\" WHERE \"顧客KEY\" = 2 AND \"受付番号\" <> '000008';"
         "INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\", \"チェックイン\", "
         "\"泊数\", \"人数１\", \"人数２\", \"人数３\", \"人数４\", \"KAKO\") VALUES "
         "(%1, '000501', 2, '2020/05/01', 3, 1, 1, 0, 0, 0),"
         "(%1, '000502', 2, '2019/05/01', 1, 2, 0, 0, NULL, 1);"
         "INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", \"数量\", "
         "\"泊数\", \"基本金額\", \"サービス料（内）\", \"消費税（内）\") VALUES "
         "(%1, '000501', 1, 2, 1, 800, 100, 100), (%1, '000501', 2, 1, 1, 400, 50, 50);"
         "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\") VALUES "
         "(0, 101, '2020/05/01', '000501'), (0, 102, '2020/05/01', '000501'),"
         "(0, 101, '2020/05/02', '000501'), (0, 103, '2020/05/02', '000501'),"
         "(0, 104, '2020/05/03', '000501'), (0, 105, '2020/05/03', '000501')"_s.arg(code()));
    {
        db::Database save(inst.dataFile(u"kelvane_save.imp"_s));
        save.exec(u"INSERT INTO \"T_売上データ（通常）_save\" (\"施設CODE\", \"受付番号\", "
                  "\"行番号\", \"数量\", \"泊数\", \"基本金額\", \"消費税（外）\") VALUES "
                  "(%1, '000502', 1, 1, 1, 9000, 900);"
                  "INSERT INTO \"T_部屋予約_save\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                  "\"受付番号\") VALUES (0, 401, '2019/05/01', '000502')"_s.arg(code()));
    }
    ASSERT_TRUE(open(1, 0, u"000008"_s));
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 1; c <= 10; ++c)
            cells << y->Spread6->text(c, r);
        return cells.join(u'|');
    };
    ASSERT_EQ(y->Spread6->maxRows(), 2); // its own reception is not its past stay
    EXPECT_EQ(row(1), u"000501|2020/05/01|3|2|2,500|松|竹|梅|桜|0"_s);
    EXPECT_EQ(row(2), u"000502|2019/05/01|1||9,900|月||||1"_s);

    // "参照" hands the chosen stay over to the past-stay view.
    y->Spread6->setActiveRow(2);
    y->Command1_Click();
    EXPECT_EQ(app::G.Kako_Ukeban, u"000502"_s);
    EXPECT_EQ(app::G.Kako_Flag, 1);

    // At most 21 stays are listed.
    exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
         "INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\", \"チェックイン\") "
         "SELECT %1, printf('%06d', 600 + i), 2, '2018/01/01' FROM n"_s.arg(code()));
    y->Kako_Disp();
    EXPECT_EQ(y->Spread6->maxRows(), 21);

    // The numbers 02 and 99 list nothing and hide the visit fields; 002 does not.
    type(y->Kokyaku, u"02"_s);
    y->Kako_Disp();
    EXPECT_EQ(y->Spread6->maxRows(), 0);
    EXPECT_TRUE(y->L_Kaisu->isHidden());
    type(y->Kokyaku, u"002"_s);
    y->Kako_Disp();
    EXPECT_EQ(y->Spread6->maxRows(), 21);
    EXPECT_FALSE(y->L_Kaisu->isHidden());
    y->Command2_Click(1);
}

// Every chosen night was taken between the click on the chart and the opening: the window says
// which and does not open; with one night of two held it opens with the nights warning.
TEST_P(FYoyakuTest, NewBookingWithoutOneChosenNightHeldDoesNotOpen)
{
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"ステータス\") VALUES (0, 104, '2030/12/30', '000099', 1), "
         "(0, 104, '2030/12/31', '000099', 1)"_s);
    app::registerWindow(win::F_Yoyaku, [](QWidget *parent) { F_Yoyaku::run(parent); });

    const struct
    {
        const char *name;
        int nights;
        QString text;
    } cases[] = {
        {"OneNight",
         1,
         u"次の泊は他の予約が入ったため確保できませんでした。\n桜の間 (104) 2030/12/30"_s},
        {"TwoNights",
         2,
         u"次の泊は他の予約が入ったため確保できませんでした。\n桜の間 (104) 2030/12/30\n"
         "桜の間 (104) 2030/12/31"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        chosen({104}, c.nights);
        app::G.Yoyaku_Mode = 0;
        app::G.Nyuryoku_Mode = 0;
        app::openWindow(win::F_Yoyaku, nullptr);
        EXPECT_EQ(ui.modalsOpened, 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().text, c.text);
        EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
        EXPECT_EQ(
            value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(temp())),
            u"0"_s);
    }
}

TEST_P(FYoyakuTest, NoRoomHeldIsNoStayToRegister)
{
    // The room editor removed the only night: the grid is empty.
    chosen({104}, 1);
    ASSERT_TRUE(open(0));
    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(temp()));
    y->Spread1_Set();
    EXPECT_EQ(y->Spread1->maxRows(), 0);
    EXPECT_EQ(y->CinLbl->text() + y->HakuLbl->text(), u""_s);
    staffAndCustomer();
    ui.clearRecord();
    y->Command2_Click(0);
    EXPECT_EQ(ui.last().text, u"チェックイン日付を確認して下さい"_s);
    EXPECT_EQ(counter(), u"100"_s);
}

// A night the grid shows is no longer this window's (another terminal's purge took its held row,
// or the night now carries another booking): registration names it and stores nothing.
TEST_P(FYoyakuTest, RegistrationOfANightNoLongerHeldIsRefused)
{
    const struct
    {
        const char *name;
        QString meanwhile;
    } cases[] = {
        {"RowGone",
         u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' AND \"日付\" = '2030/12/31'"_s.arg(
             temp())},
        {"BookedElsewhere",
         u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' AND \"日付\" = '2030/12/31';"
         "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"ステータス\") VALUES (0, 103, '2030/12/31', '000099', 1)"_s.arg(temp())},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chosen({103}, 2);
        ASSERT_TRUE(open(0));
        staffAndCustomer();
        exec(c.meanwhile);
        ui.clearRecord();
        registrationRefused(
            u"次の泊が確保されていないため登録できませんでした。\n梅の間 (103) 2030/12/31"_s);
        EXPECT_EQ(roomRows(temp()), QStringList{u"103|2030/12/30|1||NULL|NULL|1|0"_s});
        y->Command2_Click(1);
        exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000099'"_s);
    }
}

// A sales line of the stay past what an invoice can bill, added from the window's 追加 and typed
// as the clerk types it (every box left by Enter, then 登録 clicked or Alt+Y): the limit is said
// once, the cursor waits in the price box, and neither the stay's lines nor its list change.
TEST_P(FYoyakuTest, AStaysSalesLinePastTheLimitIsToldAndNotAdded)
{
    app::clearWindows();
    sales::registerWindows();
    ASSERT_TRUE(open(1, 0, u"000009"_s)); // three nights
    ASSERT_EQ(y->HakuLbl->text(), u"3"_s);
    input::showActive(*y);
    const int listed = y->Spread4->maxRows();
    const QString lines = value(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s);

    const struct
    {
        const char *name;
        QString code;
        QString quantity;
        bool byAccessKey;
    } cases[] = {
        {"BeerTimesThree", u"21"_s, u"3"_s, false},
        {"RoomOnlyForTheThreeNights", u"2"_s, u"1"_s, true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        bool inPrice = false;
        ui.onModal = [&](QDialog &d) {
            auto *s = dynamic_cast<F_Yoyaku_Uriage *>(&d);
            EXPECT_NE(s, nullptr);
            if (!s)
                return 0;
            input::showActive(*s);
            for (const auto &[box, text] : {std::pair{s->Code, c.code},
                                            std::pair{s->UTanka, u"1000000000"_s},
                                            std::pair{s->USuryo, c.quantity}}) {
                EXPECT_EQ(QApplication::focusWidget(), box);
                input::typeInto(box, text);
                QTest::keyClick(box, Qt::Key_Return);
                input::settle();
            }
            input::command(s->Command2, c.byAccessKey);
            inPrice = QApplication::focusWidget() == s->UTanka;
            QTest::keyClick(s, Qt::Key_Escape);
            input::settle();
            EXPECT_FALSE(s->isVisible());
            return s->result();
        };
        QTest::mouseClick(y->Command11, Qt::LeftButton);
        input::settle();
        ui.onModal = nullptr;
        EXPECT_EQ(ui.modalsOpened, 1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].message.text,
                  u"金額が大きすぎます。"_s + Kingaku::billingLimitText());
        EXPECT_TRUE(inPrice);
        EXPECT_EQ(y->Spread4->maxRows(), listed);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"W_売上データ（通常）\""_s), lines);
    }
    y->Command2_Click(1);
    app::clearWindows();
}

TEST_P(FYoyakuTest, SalesListReadsAmountsSigned)
{
    chosen({103}, 1);
    ASSERT_TRUE(open(0));
    exec(u"INSERT INTO \"W_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
         "\"売上CODE\", \"数量\", \"泊数\", \"単価\", \"金額\", \"基本金額\", \"売上日\") VALUES "
         "(%1, '%2', 1, 1, 2, 3, 1000, 1000, 900, '2030/12/30'), "
         "(%1, '%2', 2, 1, 1, 1, -500, -500, -500, '2030/12/30')"_s.arg(code(), temp()));
    y->Uriage_List();
    EXPECT_EQ(y->Spread4->text(3, 1), u"6"_s);
    EXPECT_EQ(y->Spread4->text(5, 1), u"6000"_s);
    EXPECT_EQ(y->Spread4->text(6, 1), u"5400"_s);
    EXPECT_EQ(y->Spread4->text(5, 2), u"-500"_s);
    EXPECT_EQ(y->Urikin->text(), u"5,500"_s);
    y->Command2_Click(1);
}

// Stored sales lines whose 売上日 is no date: the window still opens, shows the dates as stored
// and names the lodging line whose nights cannot be dated in one message.
TEST_P(FYoyakuTest, SalesDateThatIsNoDateStillOpens)
{
    exec(uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "削除",
               "売上CODE", "数量", "単価", "金額", "基本金額", "売上日", "泊数", "人数")
             VALUES (%1, '000007', 1, 0, 1, 2, 16500, 16500, 15000, '５月１日', 2, 2),
                    (%1, '000007', 2, 0, 21, 1, 700, 700, 637, '5月2日', 1, 1))"_s.arg(code()));
    ui.clearRecord();
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].message.text.endsWith(u"\n　1行目　1泊2食　売上日「５月１日」"_s))
        << ui.shown[0].message.text.toStdString();
    ASSERT_EQ(y->Spread4->maxRows(), 2);
    EXPECT_EQ(y->Spread4->text(9, 1), u"５月１日"_s);
    EXPECT_EQ(y->Spread4->text(9, 2), u"5月2日"_s);
    EXPECT_EQ(rows(uR"(SELECT "行番号", "集計グループ", "売上日", "泊数" FROM "W_売上データ（請求）"
                       ORDER BY 1, 2)"_s),
              (QStringList{
                  u"1|0|５月１日|2"_s, u"1|1|５月１日|2"_s, u"2|0|5月2日|1"_s, u"2|1|5月2日|1"_s}));
    y->Command2_Click(1);
}

TEST_P(FYoyakuTest, FieldsLookUpTheirNamesWhenLeft)
{
    chosen({103}, 1);
    ASSERT_TRUE(open(0));
    type(y->Tanto, u"2"_s);
    y->Tanto_LostFocus();
    EXPECT_EQ(y->Tanto->text() + u"|"_s + y->TantoMei->text(), u"02|佐藤"_s);
    type(y->Tanto, u"77"_s);
    y->Tanto_LostFocus();
    EXPECT_EQ(y->TantoMei->text(), u""_s);

    type(y->Kenmei, u"13"_s);
    y->Kenmei_LostFocus();
    EXPECT_EQ(y->KenLbl->text(), u"東京都"_s);
    type(y->FreeTxt[2], u"5"_s);
    y->FreeTxt_LostFocus(2);
    EXPECT_EQ(y->FreeTxt[2]->text() + u"|"_s + y->FreeLbl[2]->text(), u"05|紹介"_s);

    // A complete postal code fills an empty address, and only an empty one.
    type(y->Kenmei, {});
    type(y->Yubin, u"1000001"_s);
    y->Yubin_LostFocus();
    EXPECT_EQ(y->Jusyo1->text() + u"|"_s + y->Kenmei->text(), u"千代田区千代田|13"_s);
    type(y->Jusyo1, u"手書きの住所"_s);
    type(y->Yubin, u"9800021"_s);
    y->Yubin_LostFocus();
    EXPECT_EQ(y->Jusyo1->text(), u"手書きの住所"_s);

    // Clicking a caption puts the focus into its field; the reception number's does nothing.
    y->show();
    y->Label1_Click(19);
    EXPECT_EQ(y->focusWidget(), y->FreeTxt[5]);
    y->Label1_Click(0);
    EXPECT_EQ(y->focusWidget(), y->FreeTxt[5]);
    y->hide();
    y->Command2_Click(1);
}

// The memos take only what the stored text can hold: characters cp932 lacks are refused, and the
// customer memo keeps at most 255 bytes; the reservation memo has no length limit.
TEST_P(FYoyakuTest, MemosTakeOnlyWhatCanBeStored)
{
    chosen({103}, 1);
    ASSERT_TRUE(open(0));
    y->Memo->insertPlainText(u"会社宛😀て"_s);
    EXPECT_EQ(y->Memo->toPlainText(), u"会社宛て"_s);
    y->Memo->insertPlainText(QString(300, u'a'));
    EXPECT_EQ(txt::lenByte(y->Memo->toPlainText()), 255);
    EXPECT_TRUE(y->Memo->toPlainText().startsWith(u"会社宛て"_s));

    y->Memo2->insertPlainText(u"記念日🎂"_s + QString(300, u'b'));
    EXPECT_EQ(y->Memo2->toPlainText(), u"記念日"_s + QString(300, u'b'));
    y->Command2_Click(1);
}

// The window keeps the size it is designed for (1014 × 721 pixels), so that it fits a screen
// 1024 pixels wide.
TEST_P(FYoyakuTest, WindowKeepsItsDesignedSize)
{
    chosen({103}, 1);
    ASSERT_TRUE(open(0));
    EXPECT_LE(y->minimumSizeHint().width(), 1014);
    y->show();
    EXPECT_LE(y->width(), 1014);
    EXPECT_LE(y->height(), 721);
    y->hide();
    y->Command2_Click(1);
}

// A close that fails (here the room table refuses the rows put back) rolls back and leaves the
// window as its work tables hold it: the sales grid, its total and the next line number, so that
// the next "追加" adds a line instead of writing over line 1.
TEST_P(FYoyakuTest, FailedCloseLeavesTheWindowAsItsWorkTablesHoldIt)
{
    fakeLineDialogs();
    ASSERT_TRUE(open(1, 0, u"000003"_s));
    y->Command14_Click();
    const auto sales = [&] {
        QStringList out;
        for (int r = 1; r <= y->Spread4->maxRows(); ++r)
            out << y->Spread4->text(1, r) + u'|' + y->Spread4->text(5, r);
        return out << y->Urikin->text();
    };
    const QStringList before = sales();
    ASSERT_EQ(y->Spread4->maxRows(), 2);
    const QString payments = y->Nyukin->text() + u'|' + QString::number(y->Spread5->maxRows());
    const QStringList stored = roomRows(u"000003"_s);

    refuse(u"INSERT"_s, u"T_部屋予約"_s);
    ui.clearRecord();
    app::G.Dlg_Kekka = 0;
    y->Command2_Click(1);
    EXPECT_EQ(ui.last().text, u"閉じる処理ができませんでした。"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(sales(), before);
    EXPECT_EQ(y->Nyukin->text() + u'|' + QString::number(y->Spread5->maxRows()), payments);
    EXPECT_EQ(roomRows(u"000003"_s), stored);

    exec(u"DROP TRIGGER \"refuse_INSERT\""_s);
    y->Command11_Click();
    EXPECT_EQ(
        rows(u"SELECT \"行番号\", \"売上CODE\" FROM \"W_売上データ（通常）\" ORDER BY 1, 2"_s),
        (QStringList{u"1|2"_s, u"2|31"_s, u"3|1"_s}));
    y->Command2_Click(1);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
}

// The room editor removed a night that another terminal then booked: closing puts every other
// row back as it was, names the lost night in one message and closes all the same.
TEST_P(FYoyakuTest, CloseRestoresWhatItCanWhenARemovedNightWasBookedMeanwhile)
{
    const QStringList before = roomRows(u"000007"_s);
    ASSERT_EQ(before.size(), 4);
    const QString last =
        value(u"SELECT max(\"日付\") FROM \"T_部屋予約\" WHERE \"受付番号\" = '000007'"_s);
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    y->show();
    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000007' AND \"部屋CODE\" = 105 AND "
         "\"日付\" = '%1';"
         "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"ステータス\") VALUES (0, 105, '%1', '000099', 1)"_s.arg(last));
    ui.clearRecord();

    y->Command2_Click(1);
    EXPECT_TRUE(y->isHidden());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().text,
              u"次の泊は他の予約が入ったため元に戻せませんでした。\n菊の間 (105) "_s + last);
    EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
    QStringList kept = before;
    kept.removeLast(); // room 105's last night
    EXPECT_EQ(roomRows(u"000007"_s), kept);
    EXPECT_EQ(roomRows(u"000099"_s), QStringList{u"105|%1|1|NULL|NULL|NULL|0|N"_s.arg(last)});
    EXPECT_EQ(value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000007'"_s),
              u"0"_s);
    EXPECT_EQ(held(), 0);
}

// A night the room editor removes in a change stays held by this terminal until the change ends:
// another terminal (a second connection) cannot book it meanwhile. Closing the window puts the
// reservation back whole; registering gives the night up, and only then can it be booked.
TEST_P(FYoyakuTest, NightRemovedInAChangeStaysHeldUntilTheChangeEnds)
{
    reservation::registerWindows();
    const QStringList before = reservation(u"000007"_s);
    const QString last =
        value(u"SELECT max(\"日付\") FROM \"T_部屋予約\" WHERE \"受付番号\" = '000007'"_s);
    db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
    const auto book = [&] {
        other.exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                   "\"受付番号\", \"ステータス\", \"使用中\") VALUES (0, 105, '%1', "
                   "'000099', 1, 0)"_s.arg(last));
    };

    ASSERT_TRUE(open(1, 0, u"000007"_s));
    removeNight(1, 1); // room 105, the last night
    ASSERT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(roomRows(u"000007"_s).size(), 3);
    EXPECT_EQ(y->Spread1->text(4, 2), u"1"_s);
    EXPECT_THROW(book(), db::Error);
    ui.clearRecord();
    y->Command2_Click(1);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(reservation(u"000007"_s), before);
    EXPECT_THROW(book(), db::Error);

    ASSERT_TRUE(open(1, 0, u"000007"_s));
    removeNight(1, 1);
    EXPECT_THROW(book(), db::Error);
    type(y->Tanto, u"1"_s);
    y->Tanto_LostFocus();
    y->Command2_Click(0);
    ASSERT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(roomRows(u"000007"_s).size(), 3);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%-??'"_s),
              u"0"_s);
    EXPECT_NO_THROW(book());
    EXPECT_EQ(held(), 0);
}

// The program stops while a change is open (the window goes without being closed): the next
// start puts the header, the room-night rows and the payment lines back as they were before the
// change, and the log names the reception.
TEST_P(FYoyakuTest, ChangeCutShortIsPutBackAtTheNextStart)
{
    reservation::registerWindows();
    fakeLineDialogs();
    const QStringList before = reservation(u"000007"_s);
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    y->Command14_Click(); // a payment line, stored at once
    removeNight(1, 1);
    removeNight(0, 1);
    ASSERT_NE(reservation(u"000007"_s), before);
    y.reset(); // stopped: nothing closes the window

    const QString log = restart(GetParam());
    EXPECT_EQ(reservation(u"000007"_s), before);
    EXPECT_TRUE(log.contains(u"reception 000007 was open for a change"_s)) << log.toStdString();
    EXPECT_EQ(held(), 0);
    for (const QString &copy : {u"W_部屋予約"_s, u"WW_部屋予約"_s, u"W_請求明細データ（入金）"_s})
        EXPECT_EQ(value(u"SELECT count(*) FROM \"%1\""_s.arg(copy)), u"0"_s);

    // A later start finds nothing left to put back.
    w.reset();
    testing::internal::CaptureStderr();
    w = std::make_unique<F_Main>();
    w->Form_Load();
    EXPECT_FALSE(
        QString::fromStdString(testing::internal::GetCapturedStderr()).contains(u"reception"_s));
    EXPECT_EQ(reservation(u"000007"_s), before);
}

// A reservation deleted during its change, after the room editor removed a night, leaves no night
// kept aside and no copy behind: the next start brings nothing of it back.
TEST_P(FYoyakuTest, ReservationDeletedInAChangeStaysDeletedAtTheNextStart)
{
    reservation::registerWindows();
    ASSERT_TRUE(open(1, 0, u"000007"_s));
    removeNight(1, 1);
    type(y->Tanto, u"1"_s);
    y->Tanto_LostFocus();
    ui.answer(ui::Answer::Yes);
    y->Cmd_Massyo_Click();
    ASSERT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%-??'"_s),
              u"0"_s);
    y.reset();
    w = std::make_unique<F_Main>();
    w->Form_Load();
    EXPECT_EQ(reservation(u"000007"_s), QStringList{});
    EXPECT_EQ(held(), 0);
}

// Move mode holds a booking's nights; a sales-only entry opened from the main menu meanwhile,
// closed once and registered once, and then opened for a change and closed (as the sales list
// opens it), leaves them and their marks alone, and the move then completes.
TEST_P(FYoyakuTest, SalesOnlyEntryInMoveModeLeavesTheMovedBookingAlone)
{
    auto &g = app::G;
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", \"使用中\", "
         "\"チェックイン\", \"泊数\", \"顧客KEY\", \"氏名\") VALUES "
         "(%1, '000123', 0, 0, '2030/12/30', 2, 2, '鈴木 一郎')"_s.arg(code()));
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
         "\"ステータス\", \"氏名\") VALUES (0, 102, '2030/12/30', '000123', 1, '客'), "
         "(0, 102, '2030/12/31', '000123', 1, '客')"_s);
    g.Hyoji_Hiduke = u"2030/12/30"_s;
    w = std::make_unique<F_Main>();
    w->Tab_Page.fill(1);
    {
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(0);
        Hyoji::Hyoji_Main(*w);
    }
    ui.popupChoice = u"部屋移動/この日だけ移動"_s;
    w->Select_Waku1(1, 2, 0); // room 102
    ASSERT_EQ(g.Ido_Mode, 1);
    const auto booking = [&] {
        return roomRows(u"000123"_s)
               << value(u"SELECT \"使用中\" || '|' || ifnull(\"使用中の端末CODE\", 'NULL') "
                        "FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000123'"_s);
    };
    const QStringList moving = booking();
    ASSERT_EQ(moving,
              (QStringList{u"102|2030/12/30|1|客|NULL|NULL|1|0"_s,
                           u"102|2030/12/31|1|客|NULL|NULL|1|0"_s,
                           u"1|0"_s}));

    fakeLineDialogs();
    app::registerWindow(win::F_Yoyaku, [](QWidget *parent) { F_Yoyaku::run(parent); });
    int press = 1; // 閉じる, then 登録
    ui.onModal = [&](QDialog &d) {
        auto &entry = static_cast<F_Yoyaku &>(d);
        d.show();
        EXPECT_EQ(entry.Spread1->maxRows(), 0); // the move's nights are not the entry's rooms
        type(entry.Tanto, u"1"_s);
        entry.Tanto_LostFocus();
        entry.Command11_Click();
        entry.Command2[std::size_t(press)]->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.isHidden());
        return d.result();
    };
    w->Uriage->trigger();
    EXPECT_EQ(g.Dlg_Kekka, 0);
    EXPECT_EQ(booking(), moving);
    EXPECT_EQ(g.Ido_Mode, 1);

    press = 0;
    w->Uriage->trigger();
    EXPECT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(ui.last().text, u"受付番号(000100)で新規登録しました"_s);
    EXPECT_EQ(value(u"SELECT \"区分\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s), u"1"_s);
    EXPECT_EQ(booking(), moving);
    EXPECT_EQ(g.Ido_Mode, 1);

    press = 1;
    g.Select_Ukeban = u"000100"_s;
    g.Yoyaku_Mode = 1;
    g.Nyuryoku_Mode = 1;
    app::openWindow(win::F_Yoyaku, w.get());
    EXPECT_EQ(g.Dlg_Kekka, 0);
    EXPECT_EQ(booking(), moving);
    EXPECT_EQ(ui.modalsOpened, 3);

    // The move: a left press on the vacant box of room 103.
    ui.onModal = nullptr;
    w->Select_Waku1(2, 1, 0);
    EXPECT_EQ(g.Ido_Mode, 0);
    EXPECT_EQ(booking(),
              (QStringList{u"102|2030/12/31|1|客|NULL|NULL|0|N"_s,
                           u"103|2030/12/30|1|客|NULL|NULL|0|N"_s,
                           u"0|NULL"_s}));
}

// Register, by its access key or a click right after typing the customer's number, acts after
// the number's look-up: the reservation is stored with the customer found. The number kept for
// sales-only entries is refused in a reservation, and nothing is stored.
TEST_P(FYoyakuTest, RegisterActsAfterTheCustomerLookUp)
{
    const struct
    {
        const char *name;
        bool accessKey;
        QString typed;
        QStringList stored; // the header
        int room;           // a night of its own
    } cases[] = {
        {"AccessKey", true, u"0312345678"_s, {u"2|0312345678|鈴木 一郎"_s}, 101},
        {"Click", false, u"0312345678"_s, {u"2|0312345678|鈴木 一郎"_s}, 102},
        {"AccessKeyRefused", true, u"99999999999"_s, {}, 103},
        {"ClickRefused", false, u"99999999999"_s, {}, 103},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        chosen({c.room}, 1);
        ASSERT_TRUE(open(0));
        const QString uke = u"%1"_s.arg(counter().toInt(), 6, 10, QChar(u'0'));
        input::showActive(*y);
        input::typeInto(y->Tanto, u"1"_s);
        input::typeInto(y->Kokyaku, c.typed);
        input::command(y->Command2[0], c.accessKey);
        EXPECT_EQ(rows(u"SELECT \"顧客KEY\", \"電話番号\", \"氏名\" FROM \"T_ヘッダ\" WHERE "
                       "\"受付番号\" = '%1'"_s.arg(uke)),
                  c.stored);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_EQ(ui.beeps, 1);
            EXPECT_EQ(ui.texts(),
                      QStringList{u"この顧客番号は予約を伴わない科目入力にだけ使えます。"_s});
            EXPECT_EQ(QApplication::focusWidget(), y->Kokyaku);
            y->Command2[1]->click(); // closes, giving the night back
        } else {
            EXPECT_EQ(app::G.Dlg_Kekka, -1);
        }
        y.reset();
    }
}

// A box of the reservation window that refuses what was typed says what it takes when it is
// left by Enter, in one message, and the cursor stays in it: the sales date of a sales-only
// entry and the customer number beep first, as they always have; the birth month and day do not.
TEST_P(FYoyakuTest, ARefusedBoxSaysWhatItTakes)
{
    using Box = QLineEdit *F_Yoyaku::*;

    const struct
    {
        const char *name;
        bool salesOnly;
        std::vector<std::pair<Box, QString>> typed; // each left by Enter
        QString said;
        int beeps;
    } cases[] = {
        {"SalesYearLetters",
         true,
         {{&F_Yoyaku::U_Nen, u"x"_s}},
         u"売上日付の年は西暦の下2桁で入力して下さい。"_s,
         1},
        {"SalesMonthThirteen",
         true,
         {{&F_Yoyaku::U_Gat, u"13"_s}},
         u"売上日付の月は1～12で入力して下さい。"_s,
         1},
        {"SalesDayFebruaryLacks",
         true,
         {{&F_Yoyaku::U_Gat, u"2"_s}, {&F_Yoyaku::U_Nit, u"30"_s}},
         u"売上日付の日は1～28で入力して下さい（2030年2月）。"_s,
         1},
        {"SalesOnlyNumberInAReservation",
         false,
         {{&F_Yoyaku::Kokyaku, u"99999999999"_s}},
         u"この顧客番号は予約を伴わない科目入力にだけ使えます。"_s,
         1},
        {"BirthMonthThirteen",
         false,
         {{&F_Yoyaku::SeinenMM, u"13"_s}},
         u"生年月日の月は1～12で入力して下さい。"_s,
         0},
        {"BirthDayFebruaryLacks",
         false,
         {{&F_Yoyaku::SeinenYY, u"1970"_s},
          {&F_Yoyaku::SeinenMM, u"2"_s},
          {&F_Yoyaku::SeinenDD, u"30"_s}},
         u"生年月日の日は1～28で入力して下さい（1970年2月）。"_s,
         0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Hyoji_Hiduke = u"2030/12/30"_s;
        if (!c.salesOnly)
            chosen({103}, 1);
        ASSERT_TRUE(open(0, c.salesOnly ? 1 : 0));
        input::showActive(*y);
        ui.clearRecord();
        for (const auto &[box, text] : c.typed) {
            input::typeInto(y.get()->*box, text);
            EXPECT_TRUE(ui.shown.empty()); // typing alone says nothing
            QTest::keyClick(y.get()->*box, Qt::Key_Return);
            input::settle();
        }
        EXPECT_EQ(ui.texts(), QStringList{c.said});
        EXPECT_EQ(ui.beeps, c.beeps);
        EXPECT_EQ(QApplication::focusWidget(), y.get()->*c.typed.back().first);
        y->Command2[1]->click(); // closes, giving any night back
        y.reset();
    }
}

// An opening and a registration are one user action each: every row they claim, copy or write
// is committed at once, so another terminal sees all of it or none.
TEST_P(FYoyakuTest, OpeningAndRegistrationCommitOnce)
{
    chosen({101}, 3);
    {
        CommitCount commits;
        ASSERT_TRUE(open(0));
        EXPECT_EQ(commits.n, 1) << "new booking opened";
    }
    EXPECT_EQ(held(), 3);
    staffAndCustomer();
    {
        CommitCount commits;
        y->Command2_Click(0);
        EXPECT_EQ(commits.n, 1) << "new booking registered";
    }
    ASSERT_EQ(app::G.Dlg_Kekka, -1);
    y.reset();

    {
        CommitCount commits;
        ASSERT_TRUE(open(1, 0, u"000100"_s));
        EXPECT_EQ(commits.n, 1) << "stored booking opened for a change";
    }
    EXPECT_EQ(held(), 3);
    staffAndCustomer();
    {
        CommitCount commits;
        y->Command2_Click(0);
        EXPECT_EQ(commits.n, 1) << "change registered";
    }
    EXPECT_EQ(held(), 0);
}

// An opening that fails after its nights or marks were written leaves nothing of them behind:
// no held night, no mark on the stored reception, no half-made copy.
TEST_P(FYoyakuTest, OpeningThatFailsHalfwayHoldsNothing)
{
    const QString before = value(u"SELECT group_concat(\"使用中\" || ifnull(\"使用中の端末CODE\", "
                                 "'N')) FROM \"T_部屋予約\" WHERE \"受付番号\" = '000007'"_s);
    // The room list is written last, after the claim. The copies are written on a connection of
    // their own: the trigger lives in the terminal's file, where every connection meets it.
    exec(u"CREATE TRIGGER \"%1\".\"refuse_INSERT\" BEFORE INSERT ON \"W_汎用\" "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(app::mainDb().schemaOf(u"W_汎用"_s)));

    chosen({101}, 3);
    EXPECT_THROW(open(0), db::Error);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(temp())),
              u"0"_s);

    EXPECT_THROW(open(1, 0, u"000007"_s), db::Error);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000007'"_s),
              u"0"_s);
    EXPECT_EQ(value(u"SELECT group_concat(\"使用中\" || ifnull(\"使用中の端末CODE\", 'N')) FROM "
                    "\"T_部屋予約\" WHERE \"受付番号\" = '000007'"_s),
              before);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"W_部屋予約\""_s), u"0"_s);
}

// At each face the program is drawn with, the date and amount columns of the window show their
// widest texts whole, on a new booking and on a check-in: the room list's dates as they are
// filled, the sales and payment dates as stored, the history's date and time, and any amount an
// invoice can bill, below zero as well (plain in the line grids, with separators in the past
// stays).
TEST_P(FYoyakuTest, DatesAndAmountsShowWholeAtTheShippedFaces)
{
    using columns::showsWhole;
    const QString plain = Kingaku::widestAmount(u"0");
    const QString grouped = Kingaku::widestAmount(u"#,##0");
    const QString date = u"2026/12/31"_s;
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        chosen({101}, 2);
        for (const int mode : {0, 2}) {
            SCOPED_TRACE(mode == 0 ? "new booking" : "check-in");
            ASSERT_TRUE(open(mode, 0, mode == 0 ? QString() : u"000007"_s));
            ASSERT_GE(y->Spread1->maxRows(), 1);
            ASSERT_FALSE(y->Spread1->text(3, 1).isEmpty());
            EXPECT_TRUE(showsWhole(*y->Spread1, 3, y->Spread1->text(3, 1)));
            for (const int c : {4, 5, 6, 7, 8})
                EXPECT_TRUE(showsWhole(*y->Spread4, c, plain));
            EXPECT_TRUE(showsWhole(*y->Spread4, 9, date));
            EXPECT_TRUE(showsWhole(*y->Spread5, 3, plain));
            EXPECT_TRUE(showsWhole(*y->Spread5, 4, date));
            EXPECT_TRUE(showsWhole(*y->Spread2, 1, u"2026/12/31 木"_s));
            EXPECT_TRUE(showsWhole(*y->Spread2, 2, u"23:59:59"_s));
            EXPECT_TRUE(showsWhole(*y->Spread6, 2, date));
            EXPECT_TRUE(showsWhole(*y->Spread6, 5, grouped));
            y->Command2_Click(1);
            EXPECT_EQ(held(), 0);
        }
    }
}

// 閉じる closes a new booking over a value a box refuses, by a click or by Alt+N, as Esc does:
// the box's message is not said again, the window's own close runs (the held nights are let go)
// and nothing of the booking or of the refused value is stored.
TEST_P(FYoyakuTest, CloseClosesANewBookingOverARefusedValue)
{
    const struct
    {
        const char *name;
        int nyuryoku; // 1: sales without rooms
        QLineEdit *F_Yoyaku::*box;
        QString typed;
    } kinds[] = {
        {"SalesOnlyCustomerNumber", 0, &F_Yoyaku::Kokyaku, u"99999999999"_s},
        {"BirthMonthOutOfRange", 0, &F_Yoyaku::SeinenMM, u"13"_s},
        {"SalesMonthOutOfRange", 1, &F_Yoyaku::U_Gat, u"13"_s},
    };

    for (const auto &k : kinds) {
        for (const bool byAccessKey : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (byAccessKey ? " by Alt+N" : " by a click"));
            ui.clearRecord();
            if (k.nyuryoku == 0)
                chosen({101}, 2);
            ASSERT_TRUE(open(0, k.nyuryoku));
            input::showActive(*y);
            const int heldOpen = held();
            EXPECT_EQ(heldOpen, k.nyuryoku == 0 ? 2 : 0);
            QLineEdit *box = (*y).*k.box;
            input::typeInto(box, k.typed);
            QTest::keyClick(box, Qt::Key_Return);
            input::settle();
            ASSERT_EQ(ui.shown.size(), 1u);
            const QStringList said = ui.texts();
            ASSERT_EQ(QApplication::focusWidget(), box);
            input::command(y->Command2[1], byAccessKey);
            EXPECT_FALSE(y->isVisible());
            EXPECT_EQ(app::G.Dlg_Kekka, 0);
            EXPECT_EQ(ui.texts(), said); // said once, on Enter
            EXPECT_EQ(held(), 0);
            EXPECT_EQ(counter(), u"100"_s);
            EXPECT_EQ(value(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" >= '000100'"_s),
                      u"0"_s);
            EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(
                          temp())),
                      u"0"_s);
            y.reset();
        }
    }
}

// At each face the program is drawn with, the sales and payment totals show any amount an
// invoice can bill whole, a refund's minus sign included, as the window writes them ("#,##0").
TEST_P(FYoyakuTest, TotalsShowWholeAtTheShippedFaces)
{
    for (const char *face : columns::ShippedFaces) {
        SCOPED_TRACE(face);
        const columns::AppFace shown(face);
        chosen({101}, 1);
        ASSERT_TRUE(open(0));
        input::showActive(*y);
        for (const QString &amount : columns::testAmounts(u"#,##0")) {
            for (QLabel *total : {y->Urikin, y->Nyukin}) {
                total->setText(amount);
                EXPECT_TRUE(columns::showsWhole(*total, amount));
            }
        }
        y->Command2_Click(1);
    }
}
