#include "EditFixture.h"
#include "platform/db/Recordset.h"
#include "reservation/Edit.h"

using namespace Qt::StringLiterals;

namespace {

using EditQueriesTest = EditFixture;

// The rooms of the rows a stored query returns, in its order.
QList<qint32> roomsOf(const QString &query, const db::Params &params)
{
    db::Recordset rs(*app::DB.Db_Main, query, params);
    QList<qint32> rooms;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 room = 0;
        EXPECT_TRUE(rs.getWholeOfValue(u"部屋CODE", room));
        rooms << room;
    }
    return rooms;
}

} // namespace

// One reception number in two facilities is two reservations: the room editor's reception
// queries return the rows of the facility they are given only, and the editor asks for the
// facility key its room-night rows are stored under.
TEST_F(EditQueriesTest, ReceptionQueriesKeepToTheGivenFacility)
{
    night(u"000777"_s, 101, u"2030/12/30"_s);
    exec(u"UPDATE \"T_部屋予約\" SET \"人数１\" = 2 WHERE \"受付番号\" = '000777'"_s);
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", \"削除\", "
         u"\"受付番号\", \"ステータス\", \"使用中\", \"人数１\") "
         u"VALUES (1, 102, '2030/12/30', 0, 0, '000777', 1, 0, 5)"_s);

    const struct
    {
        const char *name;
        QString query;
        bool byNight;
        bool withAside;
    } queries[] = {
        {"Rows", u"Q_部屋予約_編集"_s, false, false},
        {"WithTypes", u"Q_部屋予約_編集(タイプ含む)"_s, false, true},
        {"PeopleOfANight", u"Q_部屋予約_編集(人数集計)"_s, true, false},
    };

    for (const auto &q : queries) {
        SCOPED_TRACE(q.name);
        for (const auto &[sisetu, room] : {std::pair{0, 101}, std::pair{1, 102}}) {
            db::Params params{{u"pUke"_s, u"000777"_s}, {u"HeyaSisetu"_s, sisetu}};
            if (q.byNight)
                params.push_back({u"Pymd"_s, u"2030/12/30"_s});
            if (q.withAside)
                params.push_back({u"Taihi"_s, u"0000-??"_s});
            EXPECT_EQ(roomsOf(q.query, params), QList<qint32>{room}) << sisetu;
        }
    }

    // A PC of facility 1 stores its room nights under key 0, as the chart writes them.
    app::G.Jisisetu_Code = 1;
    app::G.Sisetu_Index = 0;
    app::G.Old_Ukeban = u"000777"_s;
    EXPECT_EQ(Edit::Heya_Count(), 1);
    EXPECT_EQ(Edit::Edit_Ninzu_Sum(u"000777"_s, u"2030/12/30"_s),
              (std::array<qint32, 4>{2, 0, 0, 0}));
}
