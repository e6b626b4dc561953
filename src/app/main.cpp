// Kelvane2: the front-office program of a Japanese inn.
#include "app/Paths.h"
#include "app/startup/F_Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

void setUpLook(QApplication &app)
{
    // Native styles may ignore header and item backgrounds that the chart and grids set.
    QApplication::setStyle(u"Fusion"_s);
    // The layouts name the faces of the original's Japanese fonts.
    QFont::insertSubstitution(u"ＭＳ Ｐゴシック"_s, u"Noto Sans CJK JP"_s);
    QFont::insertSubstitution(u"ＭＳ ゴシック"_s, u"Noto Sans Mono CJK JP"_s);
    QFont::insertSubstitution(u"ＭＳ Ｐ明朝"_s, u"Noto Serif CJK JP"_s);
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
