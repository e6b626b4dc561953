#pragma once

// The sample inn made by the install code, with the main connection a running program keeps
// open and the system defaults and facility table loaded as start-up loads them. Every picker is
// registered by name; the scripted UI services stand in for the desktop.

#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/WindowOpener.h"
#include "lookup/Windows.h"
#include "platform/db/Database.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

struct LookupFixture : ::testing::Test
{
    TempInstall inst{TempInstall::Data::Sample};
    std::unique_ptr<db::Database> mainDb;
    ScriptedUi ui;

    void SetUp() override
    {
        app::resetGlobals();
        mainDb = std::make_unique<db::Database>(inst.terminalFile(QStringLiteral("kelvane.imp")));
        app::DB.Db_Main = mainDb.get();
        Kiteiti::System_Kiteiti_Get();
        Kiteiti::Sisetu_Teigi_Get();
        lookup::registerWindows();
    }

    void TearDown() override
    {
        app::DB = app::Connections{};
        app::resetGlobals();
    }

    // Runs statements on the main file, whose links reach the shared tables.
    void exec(const QString &sql) { mainDb->exec(sql); }
};
