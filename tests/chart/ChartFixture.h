#pragma once

#include "OwnFacility.h"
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
#include <string>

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

    // The program stops and starts again as a terminal of own facility code `code` (index 0):
    // connections and globals afresh, the board settings and rooms loaded, and the main window's
    // first load, which runs the start-up recovery. Returns what the start wrote to the log.
    QString restart(int code)
    {
        w.reset();
        app::closeConnections();
        app::resetGlobals();
        app::openConnections();
        loadBoardSettings();
        app::G.Jisisetu_Code = code;
        app::G.Sisetu_Index = 0;
        Master::Heya_List_Load();
        testing::internal::CaptureStderr();
        w = std::make_unique<F_Main>();
        w->Form_Load();
        return QString::fromStdString(testing::internal::GetCapturedStderr());
    }

    // This process becomes a terminal of own facility code `code`, the facility's index 0
    // (OwnFacility.h).
    static void ownFacility(int code) { ::ownFacility(code); }
};
