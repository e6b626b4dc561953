#include "app/F_Backup.h"

#include "app/Globals.h"
#include "app/Kyotu.h"
#include "app/Module2.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString backupTxtPath()
{
    return Paths::programPath(u"backup.txt"_s);
}

bool writeBackupTxt(const QString &folder)
{
    QSaveFile f(backupTxtPath());
    return f.open(QIODevice::WriteOnly) && f.write(folder.toUtf8() + "\r\n") >= 0 && f.commit();
}

// Moves a file, across file systems too: there as copy, flush to disk, compare, remove.
bool moveFile(const QString &from, const QString &to, QString &why)
{
    std::error_code ec;
    const std::filesystem::path src(QFile::encodeName(from).toStdString());
    const std::filesystem::path dst(QFile::encodeName(to).toStdString());
    std::filesystem::rename(src, dst, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link) {
        why = QString::fromStdString(ec.message());
        return false;
    }
    if (!std::filesystem::copy_file(
            src, dst, std::filesystem::copy_options::overwrite_existing, ec)) {
        why = QString::fromStdString(ec.message());
        return false;
    }
    const int fd = ::open(dst.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || QFileInfo(from).size() != QFileInfo(to).size()) {
        std::filesystem::remove(dst, ec);
        why = u"the copy could not be verified"_s;
        return false;
    }
    std::filesystem::remove(src, ec);
    return true;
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
    if (Kyotu::Len_Byte(Kyotu::Null_Trim(chosen)) < 1)
        return;
    if (!chosen.endsWith(u'/'))
        chosen += u'/';
    Label1->setText(chosen);
}

void F_Backup::Command1_Click()
{
    app::G.Dlg_Text[1] = Kyotu::Null_Trim(Label1->text());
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
    if (!Presence::Alone(folder)) {
        const QString msg =
            u"他の端末がKelvaneを使用中のため、バックアップと最適化を行いませんでした。"_s;
        ui::services().message(msg, ui::Icon::Information, ui::Buttons::Ok);
        return msg;
    }
    const QString target = app::G.Dlg_Text[1];
    const QString data = Paths::inFolder(folder, u"kelvane_d.imp"_s);
    const QString compacted = Paths::inFolder(folder, u"kelvane_d3.imp"_s);
    const QString dated = Paths::inFolder(
        folder, u"kelvane"_s + txt::formatAs(ui::services().now(), u"yymmddhhnn") + u".mdb"_s);
    const QString previous = Paths::inFolder(target, u"kelvane_dbak.imp"_s);

    WaitCursor hourglass;
    // A stale compacted copy from an interrupted run must not become the data file.
    QFile::remove(compacted);
    try {
        db::Database::compactFile(data, compacted);
    } catch (const db::Error &e) {
        QFile::remove(compacted);
        return u"compaction failed: "_s + e.message();
    }
    // The dated copy: a second backup in the same minute finds the name taken and skips it.
    if (!QFileInfo::exists(dated)) {
        try {
            db::Database::compactFile(data, dated);
        } catch (const db::Error &) {
        }
    }
    // The old backup goes only once the new one can take its place: park it, move, then drop.
    const QString parked = previous + u".old"_s;
    QFile::remove(parked);
    const bool hadPrevious = QFileInfo::exists(previous);
    QString why;
    if (hadPrevious && !moveFile(previous, parked, why)) {
        QFile::remove(compacted);
        return u"the previous backup could not be set aside: "_s + why;
    }
    if (!moveFile(data, previous, why)) {
        if (hadPrevious)
            moveFile(parked, previous, why);
        QFile::remove(compacted);
        return u"the data file could not be moved to the backup folder: "_s + why;
    }
    if (!moveFile(compacted, data, why)) {
        // Put the original back: the data folder must never be left without its data file.
        QString back;
        moveFile(previous, data, back);
        if (hadPrevious)
            moveFile(parked, previous, back);
        return u"the compacted file could not replace the data file: "_s + why;
    }
    QFile::remove(parked);
    return {};
}
