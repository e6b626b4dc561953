#include "startup/F_Version.h"

#include "app/Db.h"
#include "app/F_Kiteiti.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Kyotu.h"
#include "app/Links.h"
#include "app/Log.h"
#include "app/Module2.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/Schema.h"
#include "data/Master.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/IntervalTimer.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Version::F_Version(QWidget *parent)
    : FormBase(parent, TitleBar::None)
{
    auto *v = new QVBoxLayout(body());
    Picture1 = new QLabel(body());
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(422, 200);
    Picture1->setText(u"Kelvane2"_s);
    QFont big = Picture1->font();
    big.setPointSize(36);
    big.setBold(true);
    Picture1->setFont(big);
    Label1 = new QLabel(u"起動しています…"_s, body());
    Label1->setAlignment(Qt::AlignCenter);
    v->addWidget(Picture1);
    v->addWidget(Label1);
    Timer1 = new IntervalTimer(this);
    Timer1->setInterval(2800);
    Timer1->setEnabled(false);
    connect(Timer1, &IntervalTimer::Timer, this, [this] { guard([this] { Timer1_Timer(); }); });
}

F_Version::~F_Version() = default;

bool F_Version::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    Timer1->setEnabled(false);
    if (!ui::services().acquireSingleInstance(Paths::programPath(u"kelvane2.lock"_s))) {
        ui::services().message(
            u"Kelvane2"_s + u"は既に起動されています。"_s, ui::Icon::Information, ui::Buttons::Ok);
        return false;
    }
    repaint();
    Timer1->setEnabled(true);
    return true;
}

bool F_Version::What_Log()
{
    QFile f(Paths::currentPath(u"log.txt"_s));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

bool F_Version::Syoki_Settei()
{
    QString folder;
    if (Links::Ini_Read(folder)) {
        app::G.Data_Folder = folder;
        return true;
    }
    folder = Module2::Folder_Select(u"<<初期設定>> 接続先のデータフォルダを選択してください"_s,
                                    this,
                                    17,
                                    1,
                                    Paths::programFolder());
    if (Kyotu::Len_Byte(Kyotu::Null_Trim(folder)) < 1) {
        ui::services().message(u"Kelvaneを終了します"_s, ui::Icon::Warning, ui::Buttons::Ok);
        return false;
    }
    // The root already ends in the separator; every other folder gets one.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!Links::Data_File_Check(folder)) {
        ui::services().message(u"指定のフォルダに "_s + u"kelvane_d.imp"_s + u" がありません"_s,
                               ui::Icon::Information,
                               ui::Buttons::Ok);
        return false;
    }
    Links::Ini_Write(folder); // throws when the program folder cannot be written
    app::G.Data_Folder = folder;
    const QString failed = Links::Link_All(folder, [this](const Links::Step &s) {
        Label1->setText(u"初期設定中 ("_s + QString::number(s.number) + u"/120)"_s);
        Label1->repaint();
    });
    if (!failed.isEmpty()) {
        ui::services().message(u"データファイルをLINKできません("_s + failed + u')',
                               ui::Icon::Information,
                               ui::Buttons::Ok);
        return false;
    }
    Syoki_Flag = 1;
    return true;
}

bool F_Version::Form_Activate()
{
    if (m_activated) // the window becomes active again after a message box or the dialog
        return true;
    m_activated = true;
    try {
        return runSequence();
    } catch (const std::exception &e) {
        // A local file, a stored query or the shared data file could not be reached.
        ui::services().message(u"起動できません。\n"_s + QString::fromUtf8(e.what()),
                               ui::Icon::Critical,
                               ui::Buttons::Ok);
        return false;
    }
}

bool F_Version::runSequence()
{
    WaitCursor hourglass;
    repaint();
    Syoki_Flag = 0;
    app::G.Log_Flag = What_Log() ? 1 : 0;
    Timer1->setEnabled(false);
    app::G.Ido_Mode = 0;
    hourglass.end(); // the set-up's browser and messages take the normal cursor
    if (!Syoki_Settei())
        return false;
    // A data file of another version than this program's is never worked on.
    if (const QString refused = Schema::Version_Check(app::G.Data_Folder); !refused.isEmpty()) {
        ui::services().message(refused, ui::Icon::Critical, ui::Buttons::Ok);
        return false;
    }
    Presence::Join(app::G.Data_Folder); // lets a backup see that this terminal runs
    WaitCursor loading;
    app::openConnections();
    Kiteiti::System_Kiteiti_Get();
    PCDef::PC_Kiteiti_Get();
    Master::Tanmatu_Set(1);
    Kiteiti::Sisetu_Teigi_Get();
    PCDef::Color_Get();
    PCDef::Tab_Settei_Get(app::G.Sisetu_Index);
    PCDef::Komoku_Get(app::G.Sisetu_Index);
    if (Heya_List_Load)
        Heya_List_Load();
    if (Syoki_Flag == 1) {
        loading.end();
        const int before = app::G.Jitanmatu_Code;
        app::G.Dlg_Kekka = 0;
        F_Kiteiti dialog(this);
        ui::services().openModal(dialog);
        if (app::G.Dlg_Kekka == 0) {
            // The program ends here; the terminal signed on above is signed off again.
            Master::Tanmatu_Set(0);
            return false;
        }
        if (app::G.Jitanmatu_Code != before) {
            // The sign-on ran under the old code: move it to the code just given.
            const int now = app::G.Jitanmatu_Code;
            app::G.Jitanmatu_Code = before;
            Master::Tanmatu_Set(0);
            app::G.Jitanmatu_Code = now;
            Master::Tanmatu_Set(1);
        }
    }
    Timer1->setEnabled(true);
    Module1::Zenkai_Get();
    app::G.Log_Prefix = Module1::logPrefixFor(app::G.Jitanmatu_Code, ui::services().today());
    Module1::LogA_Put(u"Init End"_s);
    Label1->setText(QString());
    return true;
}

void F_Version::Timer1_Timer()
{
    Timer1->setEnabled(false);
    // The main window comes first, so the program never stands without a window.
    if (Show_Main)
        Show_Main();
    close();
}
