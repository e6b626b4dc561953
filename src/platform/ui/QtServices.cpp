#include "platform/ui/QtServices.h"

#include "platform/text/Color.h"
#include "platform/ui/PreviewDialog.h"

#include <QApplication>
#include <QAudioDevice>
#include <QColorDialog>
#include <QDataStream>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QMediaDevices>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QSoundEffect>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr int kSoundWaitCapMs = 5000;

// A window left in the hourglass would show it over a message box or modal window too; the
// arrow is shown while the user is asked, and the hourglass comes back afterwards.
class ArrowWhileAsking
{
public:
    ArrowWhileAsking()
        : m_pushed(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }

    ~ArrowWhileAsking()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }

    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_pushed;
};

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The answer of a box closed without a button: Cancel where offered, else No, else OK.
Answer escapeAnswer(Buttons buttons)
{
    if (offers(buttons, Answer::Cancel))
        return Answer::Cancel;
    if (offers(buttons, Answer::No))
        return Answer::No;
    return Answer::Ok;
}

// A short 880 Hz tone as 16-bit mono PCM WAV, faded in and out so that it does not click.
QByteArray beepToneWav()
{
    constexpr int rate = 44100;
    constexpr int samples = rate / 10;
    constexpr int fade = rate / 200;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&out](const char *fourCc) {
        out.writeRawData(fourCc, 4);
    };
    tag("RIFF");
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double envelope = std::min({1.0, double(i) / fade, double(samples - 1 - i) / fade});
        const double v = std::sin(2.0 * std::numbers::pi * 880.0 * i / rate) * envelope * 0.4;
        out << qint16(std::lround(v * 32767.0));
    }
    return wav;
}

} // namespace

QtServices::QtServices() = default;

QtServices::~QtServices() = default;

Answer QtServices::showMessage(const Message &m)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(toQt(m.icon));
    box.setWindowTitle(m.title);
    // Names and remarks typed by users may hold "<": never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);
    box.setStandardButtons(toQt(m.buttons));
    box.setDefaultButton(toQt(m.defaultButton));
    ArrowWhileAsking arrow;
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return escapeAnswer(m.buttons);
    }
}

int QtServices::openModal(QDialog &dialog)
{
    ArrowWhileAsking arrow;
    return dialog.exec();
}

QAction *QtServices::popup(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

int QtServices::randomNumber(int low, int high)
{
    return low >= high ? low : QRandomGenerator::global()->bounded(low, high + 1);
}

bool QtServices::haveAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

// QApplication::beep() is silent on many Linux desktops, so the beep is played as a short tone
// wherever a sound device exists.
bool QtServices::prepareBeepTone()
{
    if (m_beepToneTried)
        return m_beepTone != nullptr;
    m_beepToneTried = true;
    if (!haveAudioOutput())
        return false;
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        return false;
    const QString path = dir->filePath(u"beep.wav"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(beepToneWav()) < 0)
        return false;
    file.close();
    m_toneDir = std::move(dir);
    m_beepTone = std::make_unique<QSoundEffect>();
    m_beepTone->setSource(QUrl::fromLocalFile(path));
    return true;
}

void QtServices::beep()
{
    if (prepareBeepTone() && m_beepTone->status() != QSoundEffect::Error) {
        m_beepTone->play();
        return;
    }
    QApplication::beep();
}

void QtServices::playSound(const QString &path, bool waitToEnd)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || !haveAudioOutput())
        return;
    // One sound at a time: a new one stops the last.
    m_sound = std::make_unique<QSoundEffect>();
    QPointer<QSoundEffect> effect = m_sound.get();
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (!waitToEnd) {
        effect->play();
        return;
    }

    // QSoundEffect loads and plays asynchronously: wait for the end in a local loop that takes
    // no user input, as the blocking call it stands in for did.
    QEventLoop loop;
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&loop, effect] {
        if (effect && !effect->isPlaying())
            loop.quit();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&loop, effect] {
        if (effect && effect->status() == QSoundEffect::Error)
            loop.quit();
    });
    effect->play();
    if (!effect->isPlaying() || effect->status() == QSoundEffect::Error)
        return;
    cap.start(kSoundWaitCapMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<qint32> QtServices::chooseColor(qint32 currentBgr, QWidget *parent)
{
    // Custom colours are not remembered from one opening to the next: every opening starts with
    // sixteen black ones.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    ArrowWhileAsking arrow;
    const QColor chosen = QColorDialog::getColor(txt::fromBgr(currentBgr), parent, u"カラー選択"_s);
    if (!chosen.isValid())
        return std::nullopt;
    return txt::toBgr(chosen);
}

QString QtServices::browseFolder(QWidget *parent, const QString &prompt, const QString &initial)
{
    ArrowWhileAsking arrow;
    QString folder = QFileDialog::getExistingDirectory(
        parent, prompt, initial.isEmpty() ? u"/"_s : initial, QFileDialog::ShowDirsOnly);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

namespace {

// The printer called `name`, else the default one (null when there is none).
QPrinterInfo printerNamed(const QString &name, bool logMissing)
{
    if (!name.isEmpty()) {
        const QPrinterInfo named = QPrinterInfo::printerInfo(name);
        if (!named.isNull())
            return named;
        if (logMissing)
            qWarning().noquote() << "printer" << name
                                 << "does not exist; printing on the default printer";
    }
    return QPrinterInfo::defaultPrinter();
}

} // namespace

QPageLayout::Orientation QtServices::printerOrientation(const QString &printerName)
{
    const QPrinterInfo info = printerNamed(printerName, false);
    if (info.isNull())
        return QPageLayout::Portrait;
    return QPrinter(info).pageLayout().orientation();
}

void QtServices::preview(const PrintJob &job, QWidget *parent)
{
    ArrowWhileAsking arrow;
    PreviewDialog dialog(job, parent);
    dialog.exec();
}

PrintResult QtServices::print(const PrintJob &job, bool showDialog, QWidget *parent)
{
    PrintResult result;
    result.printer = job.printerName;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        result.status = PrintStatus::NoPrinter;
        result.detail = u"no printer is installed"_s;
        return result;
    }
    QPrinter printer(QPrinter::HighResolution);
    const QPrinterInfo info = printerNamed(job.printerName, true);
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    result.printer = printer.printerName();
    printer.setDocName(job.title);
    const QPageLayout::Orientation own = printer.pageLayout().orientation();
    printer.setPageLayout(job.pageLayout);
    if (job.keepPrinterOrientation)
        printer.setPageOrientation(own);
    printer.setFullPage(true); // positions count from the paper edge (stationery)
    if (job.paperSource) {
        // Print systems often ignore bin requests; the log shows what was asked.
        qInfo().noquote() << "paper source" << *job.paperSource << "asked of" << result.printer;
        printer.setPaperSource(QPrinter::PaperSource(*job.paperSource));
    }
    if (showDialog) {
        ArrowWhileAsking arrow;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            result.status = PrintStatus::Cancelled;
            return result;
        }
        result.printer = printer.printerName();
    }
    QString error;
    if (!paintAll(job, printer, &error) || printer.printerState() == QPrinter::Error) {
        result.status = PrintStatus::Failed;
        result.detail = error.isEmpty() ? u"the printer reported an error"_s : error;
        return result;
    }
    result.status = PrintStatus::Printed;
    return result;
}

QString QtServices::choosePdfFile(const QString &suggestedName, QWidget *parent)
{
    ArrowWhileAsking arrow;
    QString path = QFileDialog::getSaveFileName(
        parent, u"PDFファイルに保存"_s, suggestedName, u"PDF (*.pdf)"_s);
    if (!path.isEmpty() && !path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    return path;
}

QString QtServices::computerName()
{
    return QSysInfo::machineHostName();
}

bool QtServices::acquireSingleInstance(const QString &lockFilePath)
{
    if (m_lock && m_lockPath == lockFilePath)
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath);
    // A live holder keeps its lock; the lock of a copy that died is reclaimed by tryLock.
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    m_lockPath = lockFilePath;
    return true;
}

QRect QtServices::screenArea(const QWidget &w)
{
    // A window not shown yet opens on the screen of the window that opens it.
    QScreen *screen = nullptr;
    if (const QWidget *opener = w.parentWidget())
        screen = opener->window()->screen();
    if (!screen)
        screen = w.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QDate QtServices::today()
{
    return QDate::currentDate();
}

QDateTime QtServices::now()
{
    return QDateTime::currentDateTime();
}

} // namespace ui
