#pragma once

#include "ScriptedUi.h"
#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "data/ChartCache.h"
#include "platform/db/Database.h"

#include <QDateTime>

#include <gtest/gtest.h>

// The sample inn opened as a running terminal opens it (terminal 0 of facility 0), with the
// board settings and the chart's room table loaded and the clock on 2030/12/30 09:00, far from
// the sample's own bookings.
struct EditFixture : ::testing::Test, MainFileSql
{
    TempInstall inst{TempInstall::Data::Sample};
    ScriptedUi ui;

    void SetUp() override
    {
        app::resetGlobals();
        app::openConnections();
        loadBoardSettings();
        Master::Heya_List_Load();
        ui.clock = QDateTime(QDate(2030, 12, 30), QTime(9, 0));
    }

    void TearDown() override
    {
        app::closeConnections();
        app::resetGlobals();
    }

    // One room-night row of reception `uke`, under the facility's index 0; `pc` the terminal of
    // this facility holding it (-1: none). A null name is written as SQL NULL.
    void night(const QString &uke,
               int room,
               const QString &day,
               const QString &name = QStringLiteral("客"),
               int pc = -1,
               int status = 1)
    {
        const QString nameSql = name.isNull() ? QStringLiteral("NULL") : u'\'' + name + u'\'';
        const QString held =
            pc < 0 ? QStringLiteral("0, NULL, NULL")
                   : QStringLiteral("1, %1, %2").arg(pc).arg(app::G.Jisisetu_Code);
        exec(QStringLiteral(
                 "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
                 "\"削除\", \"受付番号\", \"ステータス\", \"使用中\", \"使用中の端末CODE\", "
                 "\"使用中の施設CODE\", \"氏名\", \"人数１\", \"人数２\", \"人数３\", \"人数４\") "
                 "VALUES (0, %1, '%2', 0, 0, '%3', %4, %5, %6, 1, 0, 0, 0)")
                 .arg(room)
                 .arg(day, uke)
                 .arg(status)
                 .arg(held, nameSql));
    }
};
