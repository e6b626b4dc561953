#pragma once

// The sample inn made by the install code, with the main connection a running program keeps
// open and the system defaults and facility table loaded as start-up loads them. Every picker is
// registered by name; the scripted UI services stand in for the desktop.

#include "../data/DataFixture.h"
#include "ScriptedUi.h"
#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/WindowOpener.h"
#include "lookup/Windows.h"
#include "platform/db/Database.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

struct LookupFixture : ::testing::Test, MainFileSql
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

    // Makes the shared table refuse the given statement kind, as a full disk would.
    void refuse(const QString &kind, const QString &table)
    {
        exec(QStringLiteral("CREATE TEMP TRIGGER \"refuse_%1_%2\" BEFORE %1 ON \"%3\".\"%2\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(kind, table, mainDb->schemaOf(table)));
    }
};
