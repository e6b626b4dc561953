// kelvane2-setup: makes a terminal folder and a data folder, and connects them.
#include "install/Install.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Makes the local database files of a terminal folder and the shared data folder."_s);
    parser.addHelpOption();
    const QCommandLineOption terminal(
        u"terminal"_s, u"Terminal (program) folder to make or update."_s, u"DIR"_s);
    const QCommandLineOption data(
        u"data"_s,
        u"Data folder to make; existing data files are kept and upgraded to this program's "
        u"version (a copy of each upgraded file is kept beside it)."_s,
        u"DIR"_s);
    const QCommandLineOption sample(u"sample"_s, u"Fill a new data folder with a sample inn."_s);
    const QCommandLineOption number(
        u"number"_s,
        u"Terminal number of this PC, needed with --terminal and --data together: every running "
        u"terminal needs a number of its own (0 is the main PC)."_s,
        u"N"_s);
    parser.addOptions({terminal, data, sample, number});
    parser.process(app);
    if (!parser.isSet(terminal) && !parser.isSet(data)) {
        std::fputs("kelvane2-setup: give --terminal DIR, --data DIR or both\n", stderr);
        return 2;
    }
    const bool linking = parser.isSet(terminal) && parser.isSet(data);
    std::optional<qint32> terminalNumber;
    if (linking) {
        bool ok = false;
        const qint32 n = parser.value(number).toInt(&ok);
        if (!parser.isSet(number) || !ok || n < 0) {
            std::fputs("kelvane2-setup: linking a terminal to a data folder needs its terminal "
                       "number: --number N (a whole number from 0; each PC its own)\n",
                       stderr);
            return 2;
        }
        terminalNumber = n;
    } else if (parser.isSet(number)) {
        std::fputs("kelvane2-setup: --number goes with --terminal and --data together\n", stderr);
        return 2;
    }
    try {
        if (parser.isSet(data)) {
            const auto report = install::makeData(parser.value(data), parser.isSet(sample));
            for (const QString &line : report.upgrades)
                std::printf("%s\n", qUtf8Printable(line));
            std::printf("data folder %s: %s\n",
                        qUtf8Printable(parser.value(data)),
                        report.made ? "made" : "kept, brought up to date");
        }
        if (parser.isSet(terminal)) {
            install::makeTerminal(parser.value(terminal), parser.isSet(sample));
            std::printf("terminal folder %s: ready\n", qUtf8Printable(parser.value(terminal)));
        }
        if (linking) {
            install::connectTerminal(parser.value(terminal), parser.value(data), terminalNumber);
            std::printf("linked to the data folder as terminal %d; kelvane.ini written\n",
                        int(*terminalNumber));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kelvane2-setup: %s\n", e.what());
        return 1;
    }
    return 0;
}
