/*
 * Implements the test double for ui::Services. Each service call appends to a public record and
 * takes its reply from a scripted queue or field, falling back to a fixed default when the script
 * is empty. Construction installs it as the active services, and destruction restores the previous
 * ones before checking for leftover message answers. A script that does not fit the request is
 * reported with ADD_FAILURE, so the test continues and the call still returns a value.
 */
#include "ScriptedUi.h"

#include <QDialog>
#include <QImage>
#include <QLockFile>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// "?" covers values outside the listed enumerators, such as an integer cast to the enum.
const char *name(ui::Answer a)
{
    switch (a) {
    case ui::Answer::Ok:
        return "Ok";
    case ui::Answer::Cancel:
        return "Cancel";
    case ui::Answer::Yes:
        return "Yes";
    case ui::Answer::No:
        return "No";
    }
    return "?";
}

const char *name(ui::Icon i)
{
    switch (i) {
    case ui::Icon::None:
        return "None";
    case ui::Icon::Information:
        return "Information";
    case ui::Icon::Warning:
        return "Warning";
    case ui::Icon::Critical:
        return "Critical";
    case ui::Icon::Question:
        return "Question";
    }
    return "?";
}

const char *name(ui::Buttons b)
{
    switch (b) {
    case ui::Buttons::Ok:
        return "Ok";
    case ui::Buttons::OkCancel:
        return "OkCancel";
    case ui::Buttons::YesNo:
        return "YesNo";
    case ui::Buttons::YesNoCancel:
        return "YesNoCancel";
    }
    return "?";
}

} // namespace

// Prints e.g. "Warning/Ok [title] text".
void ui::PrintTo(const Message &m, std::ostream *os)
{
    *os << name(m.icon) << '/' << name(m.buttons) << " [" << m.title.toStdString() << "] "
        << m.text.toStdString();
}

void ui::PrintTo(Answer a, std::ostream *os)
{
    *os << name(a);
}

// setServices hands back the services it replaces, which the destructor reinstalls.
ScriptedUi::ScriptedUi()
    : m_previous(ui::setServices(this))
{
}

ScriptedUi::~ScriptedUi()
{
    // The previous services come back whether or not answers remain. Only the first leftover is
    // named, e.g. three left with Yes first reports "3 scripted answer(s) left unused, the next
    // being Yes".
    ui::setServices(m_previous);
    if (expectAllAnswersUsed && !answers.empty()) {
        ADD_FAILURE() << answers.size() << " scripted answer(s) left unused, the next being "
                      << name(answers.front());
    }
}

QStringList ScriptedUi::texts() const
{
    QStringList list;
    for (const auto &s : shown)
        list << s.message.text;
    return list;
}

ui::Message ScriptedUi::last() const
{
    if (shown.empty()) {
        ADD_FAILURE() << "no message was shown";
        // Returns a default-constructed message after the failure, so the caller can still compare
        // fields.
        return {};
    }
    return shown.back().message;
}

int ScriptedUi::count(ui::Icon icon) const
{
    int n = 0;
    for (const auto &s : shown)
        n += s.message.icon == icon;
    return n;
}

void ScriptedUi::clearRecord()
{
    shown.clear();
    beeps = 0;
    sounds.clear();
    colorsOffered.clear();
    folderRequests.clear();
    modalsOpened = 0;
    popups.clear();
    lockPaths.clear();
    previews.clear();
    prints.clear();
    pagesPainted = 0;
    pdfRequests.clear();
    orientationRequests.clear();
}

ui::Answer ScriptedUi::showMessage(const ui::Message &m)
{
    // The hook runs before the answer is taken, so it sees the state while the box is up.
    if (onMessage)
        onMessage(m);
    ui::Answer a = m.defaultButton;
    if (!answers.empty()) {
        const ui::Answer scripted = answers.front();
        // A popped answer is consumed even when it does not fit. For example, Yes queued for an Ok
        // box fails the test, the box gets its default button, and Yes is gone.
        answers.pop_front();
        if (ui::offers(m.buttons, scripted)) {
            a = scripted;
        } else {
            ADD_FAILURE() << "scripted answer " << name(scripted) << " does not fit the box "
                          << name(m.buttons) << ": " << m.text.toStdString();
        }
    }
    shown.push_back({m, a});
    return a;
}

int ScriptedUi::openModal(QDialog &dialog)
{
    ++modalsOpened;
    // Without a handler the dialog is never shown and counts as rejected.
    return onModal ? onModal(dialog) : int(QDialog::Rejected);
}

namespace {

// The items of `menu` and its submenus by caption path ("submenu/item").
void walk(QMenu &menu, const QString &prefix, QStringList &captions, std::vector<QAction *> &items)
{
    // Separators are skipped, and a submenu adds only its leaf items under "caption/". The
    // captions and items therefore share indexes.
    for (QAction *a : menu.actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            walk(*a->menu(), prefix + a->text() + u'/', captions, items);
            continue;
        }
        captions << prefix + a->text();
        items.push_back(a);
    }
}

} // namespace

QAction *ScriptedUi::popup(QMenu &menu, const QPoint &)
{
    QStringList captions;
    std::vector<QAction *> items;
    walk(menu, QString(), captions, items);
    // Each popup is recorded, including those that are dismissed.
    popups.push_back(captions);
    if (popupChoice.isEmpty())
        return nullptr;
    // The choice must equal a full caption path exactly.
    const qsizetype at = captions.indexOf(popupChoice);
    if (at < 0) {
        ADD_FAILURE() << "the popup offers no item " << popupChoice.toStdString() << " but "
                      << captions.join(u", "_s).toStdString();
        return nullptr;
    }
    return items[std::size_t(at)];
}

int ScriptedUi::randomNumber(int low, int high)
{
    // An empty queue answers with the lowest value allowed.
    if (randomAnswers.empty())
        return low;
    const int n = randomAnswers.front();
    randomAnswers.pop_front();
    if (n < low || n > high)
        ADD_FAILURE() << "scripted draw " << n << " is outside " << low << ".." << high;
    return n;
}

QRect ScriptedUi::screenArea(const QWidget &)
{
    return screen;
}

void ScriptedUi::beep()
{
    ++beeps;
}

void ScriptedUi::beepTwice()
{
    beeps += 2;
}

void ScriptedUi::playSound(const QString &path, bool waitToEnd)
{
    sounds.push_back({path, waitToEnd});
}

std::optional<qint32> ScriptedUi::chooseColor(qint32 currentBgr, QWidget *)
{
    colorsOffered.push_back(currentBgr);
    return colorAnswer;
}

QString ScriptedUi::browseFolder(QWidget *, const QString &prompt, const QString &initial)
{
    folderRequests.push_back({prompt, initial});
    return folderAnswer;
}

namespace {

ScriptedUi::PrintRequest requestOf(const ui::PrintJob &job, bool dialogShown)
{
    return {job.title,
            job.pageCount,
            job.printerName,
            dialogShown,
            job.paperSource,
            job.pageLayout,
            job.keepPrinterOrientation};
}

} // namespace

void ScriptedUi::preview(const ui::PrintJob &job, QWidget *)
{
    // Previews never show a printer dialog.
    previews.push_back(requestOf(job, false));
    if (onPreview)
        onPreview(job);
}

ui::PrintResult ScriptedUi::print(const ui::PrintJob &job, bool showDialog, QWidget *)
{
    prints.push_back(requestOf(job, showDialog));
    ui::PrintResult r;
    r.printer = job.printerName;
    r.status = printAnswer;
    // The failure is reported, but the Cancelled status is still returned.
    if (r.status == ui::PrintStatus::Cancelled && !showDialog)
        ADD_FAILURE() << "a print without the printer dialog cannot be cancelled";
    if (r.status == ui::PrintStatus::Failed)
        r.detail = u"scripted failure"_s;
    // Only a Printed answer paints, so other outcomes leave pagesPainted unchanged.
    if (r.status != ui::PrintStatus::Printed)
        return r;
    // A small image of the page's proportions: the painter runs as it would on paper.
    const QSizeF size = job.pageLayout.fullRectPoints().size();
    // A quarter of the page's size in points, at least 1 px each way. For example, 595 × 842
    // points gives 148 × 210.
    QImage page(
        qMax(1, int(size.width() / 4)), qMax(1, int(size.height() / 4)), QImage::Format_RGB32);
    for (int i = 0; i < job.pageCount; ++i) {
        page.fill(Qt::white);
        QPainter p(&page);
        // A missing painter function or a false return stops at that page with a 1-based page
        // number in the detail. Earlier pages stay counted.
        if (!job.paintPage || !job.paintPage(p, i)) {
            r.status = ui::PrintStatus::Failed;
            r.detail = u"page %1 could not be painted"_s.arg(i + 1);
            return r;
        }
        ++pagesPainted;
    }
    return r;
}

QPageLayout::Orientation ScriptedUi::printerOrientation(const QString &printerName)
{
    orientationRequests << printerName;
    return printerOrientationAnswer;
}

QString ScriptedUi::choosePdfFile(const QString &suggestedName, QWidget *)
{
    pdfRequests << suggestedName;
    return pdfAnswer;
}

QString ScriptedUi::computerName()
{
    return computerNameValue;
}

bool ScriptedUi::acquireSingleInstance(const QString &lockFilePath)
{
    lockPaths << lockFilePath;
    // A scripted answer touches no file.
    if (singleInstanceAnswer)
        return *singleInstanceAnswer;
    auto lock = std::make_unique<QLockFile>(lockFilePath);
    // tryLock(0) does not wait. The lock is kept in m_locks, so it is held until this object is
    // destroyed.
    if (!lock->tryLock(0))
        return false;
    m_locks.push_back(std::move(lock));
    return true;
}

QDate ScriptedUi::today()
{
    // The date is taken from clock, so setting clock moves both today() and now().
    return clock.date();
}

QDateTime ScriptedUi::now()
{
    return clock;
}
