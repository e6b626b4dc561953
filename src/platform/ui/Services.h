#pragma once

// Everything that blocks or talks to the desktop goes through ui::services(): message boxes,
// modal windows, popup menus, beeps and sounds, the colour and folder dialogs, report preview,
// printing and the choice of a PDF file, the computer name, the single-instance lock, random
// numbers, the clock and the size of the screen. The program
// runs on QtServices; tests install a ScriptedUi that answers from a script and records what was
// shown.

#include "platform/ui/PrintJob.h"

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <optional>
#include <utility>

namespace db {
class Error;
enum class ErrorKind;
}

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

enum class Answer { Ok, Cancel, Yes, No };

// The title every message box of the system carries unless a window asks for another.
QString appTitle();

// The first button of a set: the default unless the caller names another.
Answer firstButton(Buttons buttons);

// True when `answer` is one of the buttons of `buttons`.
bool offers(Buttons buttons, Answer answer);

// One message box as asked for. `defaultButton` is always one of `buttons`.
struct Message
{
    QString text;
    QString title;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
};

class Services
{
public:
    Services() = default;
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;
    virtual ~Services();

    // A message box. Without a default button the first one is the default; a default that is
    // not among the buttons also falls back to the first.
    Answer message(const QString &text,
                   Icon icon = Icon::Information,
                   Buttons buttons = Buttons::Ok,
                   std::optional<Answer> defaultButton = std::nullopt,
                   const QString &title = appTitle());

    // A check or warning: Warning + OK.
    void warn(const QString &text) { message(text, Icon::Warning, Buttons::Ok); }

    // A question: Question + Yes/No; true for Yes.
    bool ask(const QString &text, Answer defaultButton = Answer::Yes)
    {
        return message(text, Icon::Question, Buttons::YesNo, defaultButton) == Answer::Yes;
    }

    virtual Answer showMessage(const Message &m) = 0;

    // Runs the window modally and returns its result code (QDialog::Accepted/Rejected or done()'s).
    virtual int openModal(QDialog &dialog) = 0;

    // Pops `menu` up at `globalPos` and returns the item chosen (an item of a submenu too), or
    // nullptr when the menu was dismissed. Returns once the menu has closed, so the caller runs
    // the item outside the menu's own loop.
    virtual QAction *popup(QMenu &menu, const QPoint &globalPos) = 0;

    virtual void beep() = 0;

    // Two beeps 150 ms apart; the second comes from a timer, the caller does not wait.
    virtual void beepTwice();

    // Plays a WAV file. With waitToEnd the call returns when the sound has ended (at most 5 s
    // later); a missing file or a machine without sound plays nothing and returns at once.
    virtual void playSound(const QString &path, bool waitToEnd) = 0;

    // The colour dialog, starting at `currentBgr` (0x00BBGGRR); nullopt when cancelled.
    virtual std::optional<qint32> chooseColor(qint32 currentBgr, QWidget *parent) = 0;

    // The folder dialog; an empty `initial` starts at "/". Returns the folder without a
    // trailing "/" (the root stays "/"), or "" when cancelled.
    virtual QString
    browseFolder(QWidget *parent, const QString &prompt, const QString &initial) = 0;

    // The modal preview of a document: page navigation, zoom, print and save as PDF (through the
    // job's own functions). Returns when the user closes it.
    virtual void preview(const PrintJob &job, QWidget *parent) = 0;

    // Prints the document on the job's printer (the default one when it names none or one that
    // does not exist), first through the printer dialog when `showDialog` is set.
    virtual PrintResult print(const PrintJob &job, bool showDialog, QWidget *parent) = 0;

    // The orientation the printer `printerName` prints in by its own setting (the default
    // printer when the name is "" or no printer has it); portrait when there is no printer.
    virtual QPageLayout::Orientation printerOrientation(const QString &printerName) = 0;

    // The file dialog for saving a PDF, starting at `suggestedName`; "" when cancelled.
    virtual QString choosePdfFile(const QString &suggestedName, QWidget *parent) = 0;

    // The host name as the system reports it; callers cut it to the length they store.
    virtual QString computerName() = 0;

    // Takes the lock file at `lockFilePath` for the rest of the run. False when another running
    // copy holds it.
    virtual bool acquireSingleInstance(const QString &lockFilePath) = 0;

    // A whole number from `low` to `high` (both included), drawn afresh at each call.
    virtual int randomNumber(int low, int high) = 0;

    // The area of the screen `w` shows on (or will show on) that windows may take: the screen
    // less panels and docks.
    virtual QRect screenArea(const QWidget &w) = 0;

    virtual QDate today() = 0;
    virtual QDateTime now() = 0;
};

// The services in use: the one installed by setServices(), else the real Qt implementation.
Services &services();

// Installs `s` (nullptr restores the real implementation) and returns the one installed before
// (nullptr when that was the real implementation). The caller keeps ownership.
Services *setServices(Services *s);

// The one table of the words for a failure of the data files: the cause of a failure of `kind`
// in one short Japanese sentence (the file is busy, read-only, not to be read for lack of
// permission, cannot be reached, is empty or damaged, the disk is full, the program folder's
// files are old or damaged), without the file and without what to do; empty for a kind without
// words of its own. Every message about such a failure takes its cause from here and puts its
// own additions around it (which file, what was not done, to start later).
QString deskCause(db::ErrorKind kind);

// What the staff are told of a failure of the data files in a handler, which they can act on:
// the cause, and for a busy file to try again in a while (without the file); empty for an error
// of the program itself.
QString deskText(const db::Error &e);

// Logs a failure of a handler and shows it in one Critical message box.
void reportFailure(const QString &what);

// The same for an exception; a failure of the data files is shown as a short Japanese text with
// the query or file concerned, its technical reason only logged.
void reportFailure(const std::exception &e);

// Runs a handler Qt invoked. An exception must not leave it (throwing out of a slot is undefined
// behaviour in Qt): it is logged and shown once, and the program goes on.
template <class F> void guard(F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception &e) {
        reportFailure(e);
    } catch (...) {
        reportFailure(QString());
    }
}

} // namespace ui
