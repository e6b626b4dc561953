#include "startup/F_Version.h"

#include "app/Db.h"
#include "app/F_Kiteiti.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Links.h"
#include "app/Log.h"
#include "app/Module2.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/SafeFile.h"
#include "app/Schema.h"
#include "data/Master.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/IntervalTimer.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::function<void()> F_Version::Heya_List_Load;
std::function<void()> F_Version::Show_Main;

namespace {
// The splash's line while the start goes on.
const QString startingLine = u"起動しています…"_s;

const app::ResetRegistration resetStartup([] {
    F_Version::Heya_List_Load = nullptr;
    F_Version::Show_Main = nullptr;
});
} // namespace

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
    Label1 = new QLabel(startingLine, body());
    Label1->setAlignment(Qt::AlignCenter);
    v->addWidget(Picture1);
    v->addWidget(Label1);
    Timer1 = new IntervalTimer(this);
    Timer1->setInterval(2800);
    Timer1->setEnabled(false);
    connect(Timer1, &IntervalTimer::Timer, this, [this] { guard([this] { Timer1_Timer(); }); });
}

F_Version::~F_Version() = default;

namespace {

void stopWith(const QString &text, ui::Icon icon = ui::Icon::Critical)
{
    ui::services().message(text, icon, ui::Buttons::Ok);
}

QString numberInUseText(qint32 code, const QString &holder)
{
    return u"端末番号 "_s + QString::number(code) + u" は "_s +
           (holder.isEmpty() ? u"他のPC"_s : holder) +
           u" が使用中です。\n端末番号が他の端末と重複していないか確かめて下さい。"_s;
}

// The number the defaults dialog is about to store, taken for this run unless another running
// terminal holds it.
QString takeNumber(qint32 code)
{
    QString holder;
    if (Presence::HoldNumber(app::G.Data_Folder, code, Master::PC_Name_Get(), holder) ==
        Presence::Number::InUse)
        return numberInUseText(code, holder);
    return {};
}

// A terminal whose links lead into another data folder than kelvane.ini names: both folders, and
// the command that links it to the folder kelvane.ini names.
QString linksElsewhereText(const QString &iniFolder, const QString &linkedFolder)
{
    const auto number = PCDef::Tanmatu_Code_Stored();
    return u"kelvane.ini のデータフォルダとテーブルのリンク先が違います。\n"_s +
           u"kelvane.ini: "_s + iniFolder + u"\nリンク先: "_s + linkedFolder +
           u"\n次のコマンドでこの端末をリンクし直してから起動してください。\n"_s +
           u"kelvane2-setup --terminal "_s + Paths::commandArg(Paths::programFolder()) +
           u" --data "_s + Paths::commandArg(iniFolder) + u" --number "_s +
           (number ? QString::number(*number) : u"N"_s);
}

QString dataFilePath()
{
    return Paths::inFolder(app::G.Data_Folder, u"kelvane_d.imp"_s);
}

// A failure of the data files at start-up: the cause in the desk's words (ui::deskCause) and
// the file; the data file held locked by another terminal or program for longer than a start
// waits adds that the start is to be tried later.
QString startText(db::ErrorKind kind, const QString &path)
{
    const QString later =
        kind == db::ErrorKind::Busy ? u"しばらくしてから起動して下さい。"_s : QString();
    return ui::deskCause(kind) + later + u'\n' + path;
}

// What is wrong with a shared file at the start: the message for the desk (empty: nothing), and
// whether the file is only held by another terminal or program past the wait, which waiting
// again may mend.
struct FileProblem
{
    QString text;
    QString file;
    bool busy = false;
};

// Tries the shared data file the way the first write of the run will use it, so that what is
// wrong with it is said before anything is loaded: missing, empty or not a database, not to be
// read or written for lack of permission, read-only, in a folder that cannot be written (SQLite
// writes its journal beside it), or locked by another program for longer than the wait.
FileProblem fileProblem(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return {u"データファイルが見つかりません。\n"_s + path, path};
    if (fi.size() == 0)
        return {startText(db::ErrorKind::Corrupt, path), path};
    if (!SafeFile::readable(path))
        return {startText(db::ErrorKind::Denied, path), path};
    if (!SafeFile::writable(path))
        return {startText(db::ErrorKind::ReadOnly, path), path};
    if (!SafeFile::writable(fi.absolutePath()))
        return {u"データフォルダに書き込めません。\n"_s + fi.absolutePath(), path};
    try {
        db::Database::tryWrite(path);
        return {};
    } catch (const db::Error &e) {
        Module1::Error_Put(path, QString::fromUtf8(e.what()));
        switch (e.kind()) {
        case db::ErrorKind::Busy:
        case db::ErrorKind::ReadOnly:
        case db::ErrorKind::Denied:
        case db::ErrorKind::Corrupt:
        case db::ErrorKind::Full:
        case db::ErrorKind::Io:
            return {startText(e.kind(), path), path, e.kind() == db::ErrorKind::Busy};
        default:
            return {startText(db::ErrorKind::Unreachable, path), path};
        }
    }
}

// fileProblem for the shared data file, then for the archive file beside it when there is one
// (another program archiving or backing it up holds it as a compaction holds the data file).
FileProblem dataFileProblem()
{
    if (FileProblem problem = fileProblem(dataFilePath()); !problem.text.isEmpty())
        return problem;
    const QString archive = Paths::inFolder(app::G.Data_Folder, u"kelvane_save.imp"_s);
    return QFileInfo::exists(archive) ? fileProblem(archive) : FileProblem{};
}

// The file a failure of the start is about: the one the error names, else the shared data file
// behind the links.
QString failingFile(const db::Error &e)
{
    return e.where().contains(u'/') || app::G.Data_Folder.isEmpty() ? e.where() : dataFilePath();
}

// The question when the start found a data file held past the wait: the cause in the desk's
// words, the file, and whether to wait for it once more or give the start up.
QString busyQuestion(const QString &file)
{
    return ui::deskCause(db::ErrorKind::Busy) + u'\n' + file +
           u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s;
}

// Asks busyQuestion; true for はい (wait again).
bool waitAgain(const QString &file)
{
    return ui::services().message(busyQuestion(file), ui::Icon::Question, ui::Buttons::YesNo) ==
           ui::Answer::Yes;
}

// While it lives, every wait of a connection for another's lock is said on the splash's line
// until the start goes on past it, and the program's windows are painted all through the wait:
// the splash shown just before its first wait, and what a closed question leaves to repaint.
// Between the tries of the lock only what the window system asks and the windows' own updates
// are handled: no key or mouse input (it waits for the end of the wait) and no timer, so that
// nothing the clerk or the program starts runs inside the wait.
class SplashWaitLine
{
public:
    // `waiting` is set while the window events are handled inside a wait.
    SplashWaitLine(QLabel *line, bool &waiting)
    {
        db::Database::lockWaitNotice = [line] {
            line->setText(u"他の端末が使用中のデータファイルが空くのを待っています…"_s);
            line->repaint();
        };
        db::Database::lockWaitPause = [&waiting] {
            if (waiting) // a wait met inside the handling does not handle the events again
                return;
            const QScopedValueRollback inside(waiting, true);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::X11ExcludeTimers);
        };
    }

    ~SplashWaitLine()
    {
        db::Database::lockWaitNotice = nullptr;
        db::Database::lockWaitPause = nullptr;
    }

    SplashWaitLine(const SplashWaitLine &) = delete;
    SplashWaitLine &operator=(const SplashWaitLine &) = delete;
};

} // namespace

QString F_Version::failureText(const std::exception &e)
{
    const auto *d = dynamic_cast<const db::Error *>(&e);
    Module1::Error_Put(u"start-up"_s, QString::fromUtf8(e.what()));
    if (!d)
        return u"起動できません。\n"_s + QString::fromUtf8(e.what());
    const bool namesFile = d->where().contains(u'/');
    const QString file = failingFile(*d);
    switch (d->kind()) {
    case db::ErrorKind::Busy:
    case db::ErrorKind::ReadOnly:
    case db::ErrorKind::Denied:
    case db::ErrorKind::Unreachable:
    case db::ErrorKind::Corrupt:
    case db::ErrorKind::Full:
    case db::ErrorKind::Io:
        return startText(d->kind(), file);
    default:
        // A stored query or table the program needs is missing from its local files.
        return u"起動できません。"_s + ui::deskCause(db::ErrorKind::MissingQuery) + u'\n' +
               (namesFile ? d->where()
                          : Paths::programPath(u"kelvane.imp"_s) + u" ("_s + d->where() + u')');
    }
}

bool F_Version::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    Timer1->setEnabled(false);
    // A folder that is missing or cannot be written would fail the lock below too: say which.
    const QString folder = Paths::programFolder();
    if (!QFileInfo(folder).isDir()) {
        stopWith(u"プログラムフォルダがありません。\n"_s + folder);
        return false;
    }
    if (!SafeFile::writable(folder)) {
        stopWith(u"プログラムフォルダに書き込めません。\n"_s + folder);
        return false;
    }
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
        // An empty line would put the data folder, its lock files and logs in whatever the
        // current directory is.
        if (folder.isEmpty()) {
            stopWith(u"kelvane.ini にデータフォルダが書かれていません。\n"_s + Links::iniPath());
            return false;
        }
        app::G.Data_Folder = folder;
        return true;
    }
    folder = Module2::Folder_Select(u"<<初期設定>> 接続先のデータフォルダを選択してください"_s,
                                    this,
                                    17,
                                    1,
                                    Paths::programFolder());
    if (txt::lenByte(txt::nullTrim(folder)) < 1) {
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
    app::G.Data_Folder = folder;
    QString failed;
    try {
        // kelvane.ini is written after the last link: a set-up cut off half-way runs again.
        failed = Links::Set_Up(folder, [this](const Links::Step &s) {
            Label1->setText(u"初期設定中 ("_s + QString::number(s.number) + u"/120)"_s);
            Label1->repaint();
        });
    } catch (const std::runtime_error &e) {
        Module1::Error_Put(u"kelvane.ini"_s, QString::fromUtf8(e.what()));
        stopWith(u"kelvane.ini を書き込めません。\n"_s + Links::iniPath());
        return false;
    }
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
    bool started = false;
    const SplashWaitLine waitLine(Label1, m_waiting);
    try {
        started = runSequence();
    } catch (const std::exception &e) {
        // A local file, a stored query or the shared data file could not be reached.
        stopWith(failureText(e));
    }
    if (!started)
        signOff();
    return started;
}

void F_Version::closeRequested()
{
    // The window manager's close while the start waits for the data file would end the program
    // half-started, inside the wait: the splash stays.
    if (m_waiting)
        return;
    FormBase::closeRequested();
}

void F_Version::signOff()
{
    if (!m_signedOnAs)
        return;
    // Under the number the sign-on used, which the defaults dialog may since have changed.
    auto &g = app::G;
    const qint32 now = g.Jitanmatu_Code;
    g.Jitanmatu_Code = *m_signedOnAs;
    try {
        Master::Tanmatu_Set(0);
    } catch (const std::exception &e) {
        Module1::Error_Put(u"sign-off"_s, QString::fromUtf8(e.what()));
    }
    g.Jitanmatu_Code = now;
    m_signedOnAs.reset();
}

bool F_Version::holdNumber()
{
    QString holder;
    const auto &g = app::G;
    switch (Presence::HoldNumber(g.Data_Folder, g.Jitanmatu_Code, Master::PC_Name_Get(), holder)) {
    case Presence::Number::Held:
        return true;
    case Presence::Number::InUse:
        stopWith(numberInUseText(g.Jitanmatu_Code, holder));
        return false;
    case Presence::Number::CannotOpen:
        break;
    }
    stopWith(u"端末番号の使用状況ファイルを開けません。\n"_s +
             Presence::numberLockPath(g.Data_Folder, g.Jitanmatu_Code));
    return false;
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
    if (!QFileInfo(app::G.Data_Folder).isDir()) {
        stopWith(u"データフォルダが見つかりません。\n"_s + app::G.Data_Folder);
        return false;
    }
    // Links into another folder would have the terminal work on that folder's data while its
    // locks below stand in this one, where the backup of the data it works on does not see them.
    if (const QString linked = Links::Linked_Elsewhere(app::G.Data_Folder); !linked.isEmpty()) {
        stopWith(linksElsewhereText(app::G.Data_Folder, linked));
        return false;
    }
    // Lets a backup see that this terminal runs; while a backup runs, the data file is not
    // opened at all.
    switch (Presence::Join(app::G.Data_Folder)) {
    case Presence::Joined::Yes:
        break;
    case Presence::Joined::BackupRunning:
        stopWith(u"バックアップ中です。しばらくしてから起動して下さい。"_s, ui::Icon::Information);
        return false;
    case Presence::Joined::CannotOpen:
        stopWith(u"データフォルダの使用状況ファイルを開けません。\n"_s +
                 Presence::lockPath(app::G.Data_Folder));
        return false;
    }
    // A file only held by another terminal past the wait asks whether to wait once more, as
    // the main window's load does; anything else wrong with it stops the start.
    for (;;) {
        WaitCursor loading;
        const FileProblem problem = dataFileProblem();
        if (problem.text.isEmpty())
            break;
        loading.end();
        if (!problem.busy) {
            stopWith(problem.text);
            return false;
        }
        if (!waitAgain(problem.file))
            return false;
    }
    WaitCursor loading;
    Label1->setText(startingLine); // past any wait for the data files
    Label1->repaint();
    // A data file of another version than this program's is never worked on.
    if (const QString refused = Schema::Version_Check(app::G.Data_Folder); !refused.isEmpty()) {
        loading.end();
        stopWith(refused);
        return false;
    }
    app::openConnections();
    Kiteiti::System_Kiteiti_Get();
    PCDef::PC_Kiteiti_Get();
    // The number is known here, except on the first run, whose sign-on uses the PC's old
    // number until the defaults dialog gives the new one.
    if (Syoki_Flag == 0 && !holdNumber())
        return false;
    m_signedOnAs = app::G.Jitanmatu_Code;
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
        dialog.Number_Check = takeNumber;
        ui::services().openModal(dialog);
        if (app::G.Dlg_Kekka == 0)
            return false; // the program ends here, signed off again
        if (!holdNumber())
            return false;
        if (app::G.Jitanmatu_Code != before) {
            // The sign-on ran under the old code: move it to the code just given.
            signOff();
            m_signedOnAs = app::G.Jitanmatu_Code;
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
    // The main window comes first, so the program never stands without a window. Its load puts
    // back a change left open and releases this terminal's marks; a data file another program
    // holds past the wait stops the load before anything is released, and the desk may wait
    // once more or give the start up, which leaves everything for the next start. While the
    // load waits for the file, the splash says so.
    const SplashWaitLine waitLine(Label1, m_waiting);
    for (;;) {
        try {
            if (Show_Main)
                Show_Main();
            break;
        } catch (const std::exception &e) {
            const auto *d = dynamic_cast<const db::Error *>(&e);
            if (d && d->kind() == db::ErrorKind::Busy) {
                Module1::Error_Put(u"start-up"_s, QString::fromUtf8(e.what()));
                if (waitAgain(failingFile(*d))) {
                    Label1->setText(startingLine);
                    continue;
                }
            } else {
                stopWith(failureText(e));
            }
            // A start-up window left on screen would keep the terminal signed on and the
            // program's lock held for good: the program ends after its message.
            signOff();
            m_ended = true;
            close();
            QCoreApplication::exit(1);
            return;
        }
    }
    close();
}
