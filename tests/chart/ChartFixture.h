#pragma once

#include "ScriptedUi.h"
#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "app/WindowOpener.h"
#include "chart/F_Main.h"
#include "data/ChartCache.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// The sample inn opened as a running terminal opens it, with the board settings and the room
// table loaded and the clock on 2030/12/30 (a Monday) 09:00, far from the sample's own bookings.
// `w` is the main window of a test that makes one; it goes before the connections close.
struct ChartFixture : ::testing::Test, MainFileSql
{
    TempInstall inst{TempInstall::Data::Sample};
    ScriptedUi ui;
    std::unique_ptr<F_Main> w;

    void SetUp() override
    {
        app::resetGlobals();
        app::openConnections();
        loadBoardSettings();
        Master::Heya_List_Load();
        ui.clock = QDateTime(QDate(2030, 12, 30), QTime(9, 0));
        QFile::remove(Paths::currentPath(QStringLiteral("tab.txt")));
    }

    void TearDown() override
    {
        w.reset();
        app::closeConnections();
        app::resetGlobals();
    }
};
