#pragma once

// A terminal and data folder made by the install code, with the two connections a running
// program keeps open, set as app::DB. Tests arrange rows with plain SQL and read them back the
// same way; the procedures under test go through the stored queries.

#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Globals.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

struct DataFixture : ::testing::Test, MainFileSql
{
    TempInstall inst;
    std::unique_ptr<db::Database> mainDb;
    std::unique_ptr<db::Database> printDb;

    void SetUp() override
    {
        app::resetGlobals();
        mainDb = std::make_unique<db::Database>(inst.terminalFile(QStringLiteral("kelvane.imp")));
        printDb =
            std::make_unique<db::Database>(inst.terminalFile(QStringLiteral("kelvane_p.imp")));
        app::DB.Db_Main = mainDb.get();
        app::DB.Db_Print = printDb.get();
    }

    void TearDown() override
    {
        app::DB = app::Connections{};
        app::resetGlobals();
    }

    // Every row of a SELECT on another connection (the print file), as rows() shows them.
    static QStringList rowsOf(db::Database &d, const QString &sql) { return sqlRows(d, sql); }

    int count(const QString &sql) { return value(sql).toInt(); }

    // Makes the shared table refuse the given statement kind (INSERT, UPDATE or DELETE), as a
    // full disk or a lock the busy timeout gave up on would.
    void refuse(const QString &kind, const QString &table)
    {
        exec(QStringLiteral("CREATE TEMP TRIGGER \"refuse_%1_%2\" BEFORE %1 ON \"%3\".\"%2\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(kind, table, mainDb->schemaOf(table)));
    }

    // The same, with the trigger stored in the table's own file, so that every connection meets
    // it: a db::WorkTransaction writes the terminal's work tables through a connection of its own.
    void refuseInFile(const QString &kind, const QString &table)
    {
        exec(QStringLiteral("CREATE TRIGGER \"%3\".\"refuse_%1_%2\" BEFORE %1 ON \"%2\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(kind, table, mainDb->schemaOf(table)));
    }

    // Lets a shared table hold two rows of one key, as old data can.
    void dropUniqueKey(const QString &index)
    {
        exec(QStringLiteral("DROP INDEX \"%1\"").arg(index));
    }
};
