// Kelvane2: the front-office program of a Japanese inn.
#include "app/Log.h"
#include "app/Paths.h"
#include "chart/F_Main.h"
#include "data/ChartCache.h"
#include "platform/report/Fonts.h"
#include "platform/ui/IntervalTimer.h"
#include "platform/ui/Style.h"
#include "startup/Exit.h"
#include "startup/F_Version.h"
#include "startup/Windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

void setUpLook(QApplication &app)
{
    ui::useProgramStyle(); // Fusion: native styles may ignore the backgrounds of headings and cells
    // The layouts and windows name Japanese font faces; map them to the installed ones.
    report::setUpFonts();
    // Japanese captions on the standard buttons of message boxes ("はい(&Y)").
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Japanese),
                 u"qtbase"_s,
                 u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Kelvane2"_s);
    // Every failure report, Qt's and the platform layer's too, goes to stderr and the log.
    Module1::Route_Qt_Messages();
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folder(
        u"program-folder"_s,
        u"Folder with kelvane.ini and the local database files (default: the program's folder)."_s,
        u"DIR"_s);
    parser.addOption(folder);
    parser.process(app);
    if (parser.isSet(folder))
        Paths::setProgramFolder(parser.value(folder));
    setUpLook(app);

    // Windows that other subsystems open by name.
    startup::registerWindows();

    // The start-up window builds the chart's room table and then hands over to the main window,
    // whose closing runs the exit sequence and ends the program.
    F_Version::Heya_List_Load = [] {
        Master::Heya_List_Load();
    };
    F_Version::Show_Main = [] {
        // A load that fails leaves no half-made window behind; the start-up window reports it.
        auto main = std::make_unique<F_Main>();
        main->Form_Load();
        main->setAttribute(Qt::WA_DeleteOnClose);
        main.release()->show();
    };
    F_Main::Exit_Hook = [](F_Main &w) {
        Exit::Context ctx;
        ctx.Heya_Siyo_Clear = [&w] {
            w.Heya_Siyo_Clear();
        };
        ctx.Timer_Off = [&w] {
            w.Timer1->setEnabled(false);
        };
        ctx.currentTab = w.SSTab1->currentIndex();
        ctx.window = &w;
        Exit::Exit_Sequence(ctx);
        QCoreApplication::exit(0);
    };

    F_Version start;
    if (!start.Form_Load())
        return 0;
    start.show();
    QTimer::singleShot(0, &start, [&start] {
        if (!start.Form_Activate())
            QCoreApplication::exit(0);
    });
    return app.exec();
}
