#pragma once

// A terminal and data folder made by the install code, with the two connections a running
// program keeps open, set as app::DB. Tests arrange rows with plain SQL and read them back the
// same way; the procedures under test go through the stored queries.

#include "TempInstall.h"
#include "app/Globals.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

struct DataFixture : ::testing::Test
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

    // Runs statements on the main file, whose links reach the shared tables.
    void exec(const QString &sql) { mainDb->exec(sql); }

    // Every row of a SELECT as "a|b|c", a null shown as "NULL".
    static QStringList rowsOf(db::Database &d, const QString &sql)
    {
        auto st = d.prepare(sql);
        QStringList out;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
                cols << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            out << cols.join(u'|');
        }
        return out;
    }

    QStringList rows(const QString &sql) { return rowsOf(*mainDb, sql); }

    // The single value of a SELECT as text ("NULL" for null, "" when there is no row).
    QString value(const QString &sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first();
    }

    int count(const QString &sql) { return value(sql).toInt(); }

    // Makes the shared table refuse the given statement kind (INSERT, UPDATE or DELETE), as a
    // full disk or a lock the busy timeout gave up on would.
    void refuse(const QString &kind, const QString &table)
    {
        exec(QStringLiteral("CREATE TEMP TRIGGER \"refuse_%1_%2\" BEFORE %1 ON \"%3\".\"%2\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(kind, table, mainDb->schemaOf(table)));
    }

    // Lets a shared table hold two rows of one key, as old data can.
    void dropUniqueKey(const QString &index)
    {
        exec(QStringLiteral("DROP INDEX \"%1\"").arg(index));
    }
};
