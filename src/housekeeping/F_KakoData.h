#pragma once

#include "platform/ui/FormBase.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class Grid;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Database;
}

namespace housekeeping {

// One room-night as the rooms query returns it.
struct RoomNight
{
    qint32 room = 0;
    QString shortName;
    QDate date;
    std::array<qint32, 4> people{};
};

// A run of consecutive nights in one room: one row of the viewer's room grid.
struct RoomRun
{
    qint32 room = 0;
    QString shortName;
    QDate first;
    qint32 nights = 0;
    std::array<qint32, 4> people{}; // of the first night
};

// Groups room-nights, ordered by room and then night, into runs of consecutive nights. A last
// run without a date or a room code of at least 1 is dropped.
std::vector<RoomRun> roomRuns(const std::vector<RoomNight> &nights);

// The viewer of one earlier stay of a customer: header, rooms, sales, payments, history and
// invoices. In: Kako_Ukeban, Kako_Flag (non-zero: the stay's lines are read from the archive).
// It changes nothing but the line numbers of the payment lines it lists.
class F_KakoData final : public FormBase
{
public:
    explicit F_KakoData(QWidget *parent = nullptr);
    ~F_KakoData() override;

    static void run(QWidget *parent);

    std::array<QLabel *, 14> Label1{};
    QLabel *Ukeban = nullptr;
    QLabel *Kokyaku = nullptr;
    QLabel *Shimei = nullptr;
    QLabel *Kaisya = nullptr;
    QWidget *SSPanel7 = nullptr; // notice: the stay is archived
    QLabel *CinLbl = nullptr;
    QLabel *HakuLbl = nullptr;
    std::array<QLabel *, 4> LblNin{};
    QLabel *Uking = nullptr;
    QLabel *NKing = nullptr;
    QLabel *Seikyu2 = nullptr;
    QLabel *Nyukin2 = nullptr;
    Grid *Spread1 = nullptr; // rooms
    Grid *Spread4 = nullptr; // sales
    Grid *Spread5 = nullptr; // payments
    Grid *Spread2 = nullptr; // history
    Grid *Spread7 = nullptr; // invoices
    QPushButton *Command1 = nullptr;

    void Form_Load();
    void Spread1_Set();
    void Command1_Click();

private:
    void buildForm();
    void layGrids();
    void Kako_Header_Set();
    void Kako_Uriage_Set();
    void Kako_Nyukin_Set();
    void Kako_Rireki_Set();
    void Kako_Seikyusyo_Set();
    // kelvane_s.imp for an archived stay, else the main file.
    db::Database &stayDb();

    std::unique_ptr<db::Database> m_archive; // open only while the window loads
};

} // namespace housekeeping
