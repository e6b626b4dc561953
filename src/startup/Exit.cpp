#include "startup/Exit.h"

#include "app/Db.h"
#include "app/F_Backup.h"
#include "app/Globals.h"
#include "app/Links.h"
#include "app/Log.h"
#include "app/Paths.h"
#include "app/SafeFile.h"
#include "app/TabTxt.h"
#include "data/Master.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace Exit {

int Busy_Budget_Ms = 10000;

namespace {

const app::ResetRegistration resetBudget([] { Busy_Budget_Ms = 10000; });

template <class F> void step(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"exit"_s, QString::fromUtf8(e.what()));
    }
}

// The steps that read or write the shared data file share one time budget. With the file locked
// by another program each of them would wait the whole busy timeout, and the window would stand
// frozen for most of a minute: once the budget is spent, or one step found the file busy, the
// remaining ones are skipped. A sign-off skipped so is made good by the next start's sign-on.
class SharedFileSteps
{
public:
    SharedFileSteps() { m_clock.start(); }

    template <class F> void run(F &&f)
    {
        if (m_blocked)
            return;
        const qint64 left = Busy_Budget_Ms - m_clock.elapsed();
        if (left <= 0) {
            m_blocked = true;
            return;
        }
        if (app::connected())
            sqlite3_busy_timeout(app::mainDb().handle(), int(left));
        try {
            f();
        } catch (const db::Error &e) {
            Module1::Error_Put(u"exit"_s, QString::fromUtf8(e.what()));
            if (e.kind() == db::ErrorKind::Busy)
                m_blocked = true;
        } catch (const std::exception &e) {
            Module1::Error_Put(u"exit"_s, QString::fromUtf8(e.what()));
        }
        // A step that swallowed its own failure shows it by the time it took.
        if (m_clock.elapsed() >= Busy_Budget_Ms)
            m_blocked = true;
    }

    bool blocked() const { return m_blocked; }

private:
    QElapsedTimer m_clock;
    bool m_blocked = false;
};

} // namespace

qint16 Ransu_Get()
{
    return qint16(ui::services().randomNumber(1, 60));
}

void Rireki_Seiri()
{
    if (!app::connected())
        return;
    const QString cutoff = txt::formatAs(ui::services().today().addDays(-365), u"yy/mm/dd");
    // All the old lines go, or none: the write lock is taken before they are read.
    db::Transaction tx(app::mainDb());
    db::Recordset rs(app::mainDb(), u"Q_操作履歴（日付指定）"_s, {{u"Dymd"_s, cutoff}});
    db::steps::deleteAll(rs);
    rs.Close();
    tx.commit();
}

bool Compact_Local(const QString &fileName)
{
    QString why;
    if (SafeFile::compactInPlace(Paths::programPath(fileName), u"kelvane3.imp"_s, why))
        return true;
    Module1::Error_Put(u"Compact "_s + fileName, why);
    return false;
}

void Exit_Sequence(const Context &ctx)
{
    SharedFileSteps shared;
    shared.run([&] {
        if (ctx.Heya_Siyo_Clear)
            ctx.Heya_Siyo_Clear();
    });
    step([&] {
        if (ctx.Timer_Off)
            ctx.Timer_Off();
    });
    step([&] { TabTxt::Tab_Txt_Save(ctx.currentTab); });
    shared.run([&] { Rireki_Seiri(); });
    shared.run([&] { Master::Tanmatu_Set(0); });

    int others = 0;
    QString firstOther;
    bool listRead = false;
    shared.run([&] {
        if (!app::connected())
            return;
        db::Recordset rs(app::mainDb(), u"Q_端末定義_LIST"_s, {{u"Code"_s, app::G.Jitanmatu_Code}});
        const QString me = Master::PC_Name_Get();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            qint32 use = 0;
            rs.getWholeOfValue(u"use", use);
            const QString name = rs.text(u"name");
            if (use != 0 && name != me) {
                if (others == 0)
                    firstOther = name;
                ++others;
            }
        }
        rs.Close();
        listRead = true;
    });
    if (shared.blocked()) {
        step([&] {
            ui::services().message(ui::deskCause(db::ErrorKind::Busy) +
                                       u"終了時の処理の一部を行えませんでした。\n"_s +
                                       Paths::inFolder(app::G.Data_Folder, u"kelvane_d.imp"_s),
                                   ui::Icon::Warning,
                                   ui::Buttons::Ok);
        });
    }
    step([&] { app::closeConnections(); });
    step([&] { Module1::LogA_Put(u"DB Close"_s); });

    QString dataFolder;
    step([&] { Links::Ini_Read(dataFolder); });
    step([&] { Compact_Local(u"kelvane.imp"_s); });
    step([&] { Compact_Local(u"kelvane_p.imp"_s); });

    step([&] {
        const qint16 n = Ransu_Get();
        QString sound, question, prefix;
        if (app::G.Jitanmatu_Code == 0) {
            question = u"バックアップと最適化を行いますか？"_s;
            if (n == 3)
                sound = u"kelvane7.kvl"_s;
        } else if (n == 7) {
            sound = u"kelvane7.kvl"_s;
            question = u"できればそろそろ・・バックアップと最適化を実行しましょう"_s;
            prefix = u"せっかくOKもらったのに "_s;
        } else if (n == 6 || n == 17) {
            sound = u"kelvane2.kvl"_s;
            question = u"たまにはこのPCからバックアップと最適化を実行しませんか？"_s;
            prefix = u"申し訳ないっす "_s;
        }
        if (question.isEmpty())
            return;
        // Without the terminal list nobody can tell whether another terminal still works on
        // the shared file, so no backup is offered.
        if (!listRead || dataFolder.isEmpty())
            return;
        if (!sound.isEmpty())
            ui::services().playSound(Paths::currentPath(sound), true);
        if (ui::services().message(question, ui::Icon::Question, ui::Buttons::YesNo) !=
            ui::Answer::Yes)
            return;
        if (others <= 0) {
            const QString failure = Data_Backup(dataFolder, ctx.window);
            if (!failure.isEmpty())
                Module1::LogA_Put(u"Backup failed: "_s + failure);
            Module1::LogA_Put(u"Backup"_s);
        } else {
            ui::services().message(prefix + firstOther +
                                       u" がKelvaneを使用中です。最適化できせんでした"_s,
                                   ui::Icon::Information,
                                   ui::Buttons::Ok);
        }
    });
    step([&] {
        Module1::LogA_Put(u"Program END"_s);
        Module1::LogA_Put(QString(71, u'-'));
    });
}

} // namespace Exit
