#pragma once

// The UI services for tests: answers come from a script, and everything shown is recorded.
// Constructing one installs it as ui::services(); destroying it puts back the one before.
// Nothing here ever blocks or opens a window.

#include "platform/ui/Services.h"

#include <QDate>
#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

class ScriptedUi : public ui::Services
{
public:
    struct Shown
    {
        ui::Message message;
        ui::Answer answer; // what the script (or the default button) answered
    };

    struct Sound
    {
        QString path;
        bool waitToEnd = false;
    };

    struct FolderRequest
    {
        QString prompt;
        QString initial;
    };

    // A preview or print the program asked for.
    struct PrintRequest
    {
        QString title;
        int pageCount = 0;
        QString printer; // the printer the job names ("" = the default one)
        bool dialogShown = false;
        std::optional<int> paperSource;
        QPageLayout pageLayout;
        bool keepPrinterOrientation = false;
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // ---- the script ----

    // Answers for the next message boxes, in order. A box finding the queue empty gets its
    // default button. An answer that is not one of the box's buttons fails the test.
    void answer(ui::Answer a) { answers.push_back(a); }

    void answer(std::initializer_list<ui::Answer> list) { answers.insert(answers.end(), list); }

    std::deque<ui::Answer> answers;

    // When set (the default), the test fails if scripted answers are left over at the end.
    bool expectAllAnswersUsed = true;

    // Runs at every message box before it is answered, e.g. to check what is held meanwhile.
    std::function<void(const ui::Message &)> onMessage;

    // openModal: gets the dialog (not shown) and returns its result. Default: Rejected.
    std::function<int(QDialog &)> onModal;

    // popup: the item every popup chooses, by its caption, an item of a submenu as
    // "submenu/item" ("部屋移動/この日だけ移動"); "" dismisses the popup. A caption the popup does
    // not offer fails the test.
    QString popupChoice;

    // randomNumber: the next draws, in order; a draw finding the queue empty gets `low`. A draw
    // outside the range asked for fails the test.
    std::deque<int> randomAnswers;

    std::optional<qint32> colorAnswer; // nullopt = the dialog is cancelled
    QString folderAnswer;              // "" = the dialog is cancelled
    QString computerNameValue = QStringLiteral("FRONT01");
    QDateTime clock{QDate(2026, 12, 12), QTime(10, 0)};
    // screenArea: the available area of the screen every window is on.
    QRect screen{0, 0, 1920, 1080};
    std::optional<bool> singleInstanceAnswer; // nullopt = a real QLockFile on the path

    // print: the outcome. Printed paints every page into an image first (a page that fails to
    // paint makes it Failed); Cancelled stands for the printer dialog cancelled.
    ui::PrintStatus printAnswer = ui::PrintStatus::Printed;
    // preview: runs while the preview is "open", e.g. to press its print or PDF button.
    std::function<void(const ui::PrintJob &)> onPreview;
    QString pdfAnswer; // choosePdfFile: "" = the dialog is cancelled
    // printerOrientation: the printers' own orientation.
    QPageLayout::Orientation printerOrientationAnswer = QPageLayout::Portrait;

    // ---- the record ----

    std::vector<Shown> shown;
    int beeps = 0;
    std::vector<Sound> sounds;
    std::vector<qint32> colorsOffered; // the current colour of each colour dialog
    std::vector<FolderRequest> folderRequests;
    int modalsOpened = 0;
    std::vector<QStringList>
        popups;            // the item captions of each popup shown, as popupChoice names them
    QStringList lockPaths; // paths asked of acquireSingleInstance
    std::vector<PrintRequest> previews;
    std::vector<PrintRequest> prints; // every print asked for, whatever the answer
    int pagesPainted = 0;             // pages a Printed answer painted
    QStringList pdfRequests;          // suggested names of choosePdfFile
    QStringList orientationRequests;  // printers asked of printerOrientation

    // Texts of every message shown, in order.
    QStringList texts() const;
    // The last message shown; fails the test (and returns an empty one) when none was.
    ui::Message last() const;
    int count(ui::Icon icon) const;
    // Forgets what was shown (messages, beeps, sounds, dialogs); the script stays.
    void clearRecord();

    // ---- ui::Services ----

    ui::Answer showMessage(const ui::Message &m) override;
    int openModal(QDialog &dialog) override;
    QAction *popup(QMenu &menu, const QPoint &globalPos) override;
    void beep() override;
    void beepTwice() override;
    void playSound(const QString &path, bool waitToEnd) override;
    std::optional<qint32> chooseColor(qint32 currentBgr, QWidget *parent) override;
    QString browseFolder(QWidget *parent, const QString &prompt, const QString &initial) override;
    void preview(const ui::PrintJob &job, QWidget *parent) override;
    ui::PrintResult print(const ui::PrintJob &job, bool showDialog, QWidget *parent) override;
    QPageLayout::Orientation printerOrientation(const QString &printerName) override;
    QString choosePdfFile(const QString &suggestedName, QWidget *parent) override;
    QString computerName() override;
    bool acquireSingleInstance(const QString &lockFilePath) override;
    int randomNumber(int low, int high) override;
    QRect screenArea(const QWidget &w) override;
    QDate today() override;
    QDateTime now() override;

private:
    ui::Services *m_previous = nullptr;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
};

namespace ui {
// Readable failure output: "Warning/Ok [Kelvane2] text".
void PrintTo(const Message &m, std::ostream *os);
void PrintTo(Answer a, std::ostream *os);
} // namespace ui
