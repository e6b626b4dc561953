#pragma once

// The desktop implementation of ui::Services: Qt dialogs, QSoundEffect, QPrinter, QLockFile,
// the clock.

#include "platform/ui/Services.h"

#include <QString>

#include <memory>

class QLockFile;
class QSoundEffect;
class QTemporaryDir;

namespace ui {

class QtServices final : public Services
{
public:
    QtServices();
    ~QtServices() override;

    Answer showMessage(const Message &m) override;
    int openModal(QDialog &dialog) override;
    QAction *popup(QMenu &menu, const QPoint &globalPos) override;
    void beep() override;
    void playSound(const QString &path, bool waitToEnd) override;
    std::optional<qint32> chooseColor(qint32 currentBgr, QWidget *parent) override;
    QString browseFolder(QWidget *parent, const QString &prompt, const QString &initial) override;
    void preview(const PrintJob &job, QWidget *parent) override;
    PrintResult print(const PrintJob &job, bool showDialog, QWidget *parent) override;
    QPageLayout::Orientation printerOrientation(const QString &printerName) override;
    QString choosePdfFile(const QString &suggestedName, QWidget *parent) override;
    QString computerName() override;
    bool acquireSingleInstance(const QString &lockFilePath) override;
    int randomNumber(int low, int high) override;
    QRect screenArea(const QWidget &w) override;
    QDate today() override;
    QDateTime now() override;

private:
    static bool haveAudioOutput();
    bool prepareBeepTone();

    std::unique_ptr<QSoundEffect> m_sound;    // the last sound played; a new one replaces it
    std::unique_ptr<QSoundEffect> m_beepTone; // beep through the sound device, made on first use
    std::unique_ptr<QTemporaryDir> m_toneDir; // holds the generated beep WAV
    bool m_beepToneTried = false;
    std::unique_ptr<QLockFile> m_lock;
    QString m_lockPath;
};

} // namespace ui
