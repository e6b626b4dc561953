#include "app/F_Backup.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module2.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/SafeFile.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::function<void(const char *step)> Backup_Probe;

namespace {

const app::ResetRegistration resetProbe([] { Backup_Probe = nullptr; });

QString backupTxtPath()
{
    return Paths::programPath(u"backup.txt"_s);
}

bool writeBackupTxt(const QString &folder)
{
    QSaveFile f(backupTxtPath());
    return f.open(QIODevice::WriteOnly) && f.write(folder.toUtf8() + "\r\n") >= 0 && f.commit();
}

} // namespace

F_Backup::F_Backup(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
    Form_Load();
}

void F_Backup::buildForm()
{
    Command1 = new QPushButton(u"実行(&Y)"_s, body());
    Command2 = new QPushButton(u"取消(&N)"_s, body());
    setCloseOnly(Command2);
    for (auto *b : {Command1, Command2})
        b->setMinimumHeight(twips(900));
    Label2 = new QLabel(u"バックアップ先"_s, body());
    Label1 = new QLabel(body());
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setBackgroundRole(QPalette::Base);
    Label1->setAutoFillBackground(true);
    Label1->setMinimumWidth(twips(4000));
    Command3 = new QPushButton(u"変更"_s, body());

    auto *top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(Command2);
    auto *row = new QHBoxLayout;
    row->addWidget(Label2);
    row->addWidget(Label1, 1);
    row->addWidget(Command3);
    auto *v = new QVBoxLayout(body());
    v->addLayout(top);
    v->addLayout(row);

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    setFocusChain({Command1, Command2, Command3});
}

void F_Backup::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s + u" <バックアップ>"_s);
    Label1->setText(app::G.Dlg_Text[1]);
    Backup_Txt_Read(app::G.Dlg_Text[1]);
}

void F_Backup::Backup_Txt_Read(const QString &folder)
{
    QFile f(backupTxtPath());
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // An empty file counts as a missing one: it would otherwise stop every backup.
        if (!line.isEmpty()) {
            app::G.Dlg_Text[1] = QString::fromUtf8(line);
            Label1->setText(app::G.Dlg_Text[1]);
            return;
        }
    }
    f.close();
    writeBackupTxt(folder);
}

void F_Backup::Command3_Click()
{
    QString chosen = Module2::Folder_Select(
        u"<<初期設定>> 接続先のデータフォルダを選択してください"_s, this, 0, 1, app::G.Dlg_Text[1]);
    if (txt::lenByte(txt::nullTrim(chosen)) < 1)
        return;
    if (!chosen.endsWith(u'/'))
        chosen += u'/';
    Label1->setText(chosen);
}

void F_Backup::Command1_Click()
{
    app::G.Dlg_Text[1] = txt::nullTrim(Label1->text());
    app::G.Dlg_Kekka = -1;
    writeBackupTxt(app::G.Dlg_Text[1]);
    accept();
}

void F_Backup::Command2_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Backup::closeRequested()
{
    Command2_Click();
}

namespace {

void probe(const char *step)
{
    if (Backup_Probe)
        Backup_Probe(step);
}

// Removes what an interrupted backup left: the compacted copy and the temporary copies, none
// of which ever carries a name a backup is looked for under.
void removeLeftOvers(const QString &dataFolder, const QString &compacted, const QString &previous)
{
    QFile::remove(compacted);
    QFile::remove(previous + u".tmp"_s);
    const QDir d(dataFolder);
    for (const QString &name : d.entryList({u"kelvane*.mdb.tmp"_s}, QDir::Files))
        QFile::remove(d.filePath(name));
}

// The file steps of a backup, run while this terminal holds the data folder alone. Returns
// why the backup was not made, or an empty text.
QString backUpFiles(const QString &folder, const QString &target)
{
    // A data file that is a symbolic link: its target is backed up and replaced.
    const QString data = SafeFile::resolved(Paths::inFolder(folder, u"kelvane_d.imp"_s));
    const QString compacted = Paths::inFolder(QFileInfo(data).absolutePath(), u"kelvane_d3.imp"_s);
    const QString dated = Paths::inFolder(
        folder, u"kelvane"_s + txt::formatAs(ui::services().now(), u"yymmddhhnn") + u".mdb"_s);
    const QString previous = Paths::inFolder(target, u"kelvane_dbak.imp"_s);

    removeLeftOvers(folder, compacted, previous);
    try {
        SafeFile::compactTo(data, compacted);
    } catch (const db::Error &e) {
        QFile::remove(compacted);
        return u"compaction failed: "_s + QString::fromUtf8(e.what());
    }
    probe("compacted");
    // The dated copy is made under a temporary name and renamed once complete, so a copy under
    // a dated name is always whole. A second backup in the same minute finds the name taken
    // and skips it.
    if (!QFileInfo::exists(dated)) {
        const QString temp = dated + u".tmp"_s;
        QString why;
        try {
            SafeFile::compactTo(data, temp);
            probe("dated");
            if (!SafeFile::replace(temp, dated, why))
                Module1::Error_Put(u"Backup dated copy"_s, why);
        } catch (const db::Error &e) {
            Module1::Error_Put(u"Backup dated copy"_s, QString::fromUtf8(e.what()));
        }
        QFile::remove(temp);
    }
    // The file as it was goes to the backup folder. The previous backup there is replaced only
    // by a complete, verified copy.
    QString why;
    if (!SafeFile::copyVerified(data, previous, why)) {
        QFile::remove(compacted);
        return u"the data file could not be copied to the backup folder: "_s + why;
    }
    probe("copied");
    if (!SafeFile::replace(compacted, data, why)) {
        QFile::remove(compacted);
        return u"the compacted file could not replace the data file: "_s + why;
    }
    return {};
}

} // namespace

QString Data_Backup(const QString &folder, QWidget *parent)
{
    app::G.Dlg_Text[1] = folder;
    app::G.Dlg_Kekka = 0;
    {
        F_Backup dialog(parent);
        ui::services().openModal(dialog);
    }
    if (app::G.Dlg_Kekka != -1)
        return {};
    QString why;
    {
        // Held until the last file step: a terminal starting meanwhile finds it taken and waits,
        // instead of writing into a file that is about to be replaced.
        const Presence::Exclusive alone(folder);
        if (!alone.held()) {
            const QString msg =
                alone.unusable()
                    ? u"使用状況ファイルに書き込めないため、バックアップと最適化を行いませんでした。\n"_s +
                          Presence::lockPath(folder)
                    : u"他の端末がKelvaneを使用中のため、バックアップと最適化を行いませんでした。"_s;
            ui::services().message(msg, ui::Icon::Information, ui::Buttons::Ok);
            return msg;
        }
        WaitCursor hourglass;
        why = backUpFiles(folder, app::G.Dlg_Text[1]);
    }
    // A backup that was not made: the reason goes to the log and the staff are told, since the
    // program closes next and would otherwise look as if the backup were done. The lock is gone
    // by then: a message left standing keeps no terminal from starting.
    if (!why.isEmpty()) {
        Module1::Error_Put(u"Data_Backup"_s, why);
        ui::services().message(
            u"バックアップと最適化を行えませんでした。"_s, ui::Icon::Warning, ui::Buttons::Ok);
    }
    return why;
}
