#pragma once

// The desktop of the benchmarks that drive windows (booking_bench, fill_bench): every message box
// takes its default button and is counted, a popup menu takes a named item, a modal window runs a
// given function, the clock stands on the chart date.

#include "BenchInn.h"
#include "InnData.h"
#include "app/PCDef.h"
#include "data/ChartCache.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QMenu>
#include <QStringList>

#include <functional>

namespace bench {

// Every message box takes its default button; a warning or a failure is kept in `refused` (a
// benchmark stops on it); a popup menu takes the item named in `popupChoice`; a modal window runs
// `onModal`.
class BenchUi final : public ui::Services
{
public:
    std::function<int(QDialog &)> onModal;
    QString popupChoice;
    QStringList refused; // warnings and failures shown

    ui::Answer showMessage(const ui::Message &m) override
    {
        if (m.icon == ui::Icon::Warning || m.icon == ui::Icon::Critical)
            refused << m.text;
        return m.defaultButton;
    }

    int openModal(QDialog &dialog) override
    {
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    }

    QAction *popup(QMenu &menu, const QPoint &) override { return find(menu); }

    void beep() override {}

    void playSound(const QString &, bool) override {}

    std::optional<qint32> chooseColor(qint32, QWidget *) override { return std::nullopt; }

    QString browseFolder(QWidget *, const QString &, const QString &) override { return {}; }

    void preview(const ui::PrintJob &, QWidget *) override {}

    ui::PrintResult print(const ui::PrintJob &, bool, QWidget *) override { return {}; }

    QPageLayout::Orientation printerOrientation(const QString &) override
    {
        return QPageLayout::Portrait;
    }

    QString choosePdfFile(const QString &, QWidget *) override { return {}; }

    QString computerName() override { return QStringLiteral("BENCH"); }

    bool acquireSingleInstance(const QString &) override { return true; }

    int randomNumber(int low, int) override { return low; }

    QRect screenArea(const QWidget &) override { return {0, 0, 1920, 1080}; }

    QDate today() override { return kChartDate; }

    QDateTime now() override { return QDateTime(kChartDate, QTime(9, 0)); }

private:
    QAction *find(QMenu &menu)
    {
        for (QAction *a : menu.actions()) {
            if (a->menu())
                if (QAction *inner = find(*a->menu()))
                    return inner;
            if (a->text() == popupChoice)
                return a;
        }
        return nullptr;
    }
};

// The per-PC settings and the room list a running terminal loads before its first window.
inline void loadForWindows()
{
    PCDef::PC_Kiteiti_Get();
    PCDef::Color_Get();
    PCDef::Tab_Settei_Get(0);
    PCDef::Komoku_Get(0);
    Master::Heya_List_Load();
}

} // namespace bench
