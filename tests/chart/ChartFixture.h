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
#include <string>

// Names the instances of a suite run on own facility code 0 and 1 "Code0" and "Code1".
inline std::string ownFacilityName(const ::testing::TestParamInfo<int> &info)
{
    return "Code" + std::to_string(info.param);
}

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

    // The tables whose rows a facility keeps under its code (not under its index).
    static constexpr const char16_t *codeTables[] = {
        u"T_ヘッダ",
        u"T_受付番号",
        u"T_請求書",
        u"T_請求書（印字明細）",
        u"T_請求明細データ（入金）",
        u"T_操作履歴",
        u"T_売上データ（通常）",
        u"T_売上データ（集計）",
        u"T_売上データ（請求）",
    };

    // This process becomes a terminal of own facility code `code`, the facility's index 0. The
    // sample inn is written under code 0: under another code its headers, sales lines, payment
    // lines, invoices, history and reception counter move to that code, while its room-nights and
    // rooms stay under index 0, as a PC of a facility whose code is not its index keeps them.
    static void ownFacility(int code)
    {
        app::G.Jisisetu_Code = code;
        app::G.Sisetu_Index = 0;
        if (code == 0)
            return;
        for (const char16_t *table : codeTables)
            exec(QStringLiteral("UPDATE \"%1\" SET \"施設CODE\" = %2 WHERE \"施設CODE\" = 0")
                     .arg(QString::fromUtf16(table), QString::number(code)));
        exec(QStringLiteral("UPDATE \"D_施設定義\" SET \"施設CODE\" = %1 WHERE \"施設CODE\" = 0")
                 .arg(code));
    }
};
