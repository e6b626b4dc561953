// Checks the sources of one unity-built target against each other, whatever batches they fall
// into. The build compiles a target's files a few at a time in one translation unit, so what one
// file declares at file scope is seen by the files after it in its batch, and which files share a
// batch changes as files are added. Two checks:
//  1. the target's batches joined into one unit and compiled with their own command, syntax
//     only: two files that define one name (a type, a variable, a function of one signature)
//     fail here, in whatever batches they would fall;
//  2. the names each file declares at file scope with internal linkage and its using-directives
//     (FileScope.h): two files that declare one name, which a batch would take as overloads of
//     one another, fail here, and so does a using-directive that another file's code would see.
//
// Usage: unity_check <compile_commands.json> <the target's object folder> [<source folder>...]
//        unity_check --names <source>...   lists what check 2 reads in each source
// The object folder is build/<folder>/CMakeFiles/<target>.dir; its Unity/unity_<n>_cxx.cxx are
// the batches, each a list of #include lines. The batches are written when CMake runs; the
// source folders are those whose .cpp files the target takes by a glob, and a .cpp there that no
// target's batch holds was added since CMake last ran: the next build puts it into the target,
// and both checks take it in now, so that a new file is checked before anything is built. A
// batch's file removed since is left out the same way.

#include "FileScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void say(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

std::optional<QString> readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

struct Batch
{
    int number = 0;
    QString file;
    QString directory;
    QString command;
};

// The target's batches as compile_commands.json lists them, in their order.
std::vector<Batch> batchesOf(const QString &compileCommands, const QString &objectDir)
{
    std::vector<Batch> batches;
    const auto json = readText(compileCommands);
    if (!json)
        return batches;
    const QRegularExpression batchFile(u"^"_s + QRegularExpression::escape(objectDir) +
                                       uR"(/Unity/unity_(\d+)_cxx\.cxx$)"_s);
    for (const QJsonValue &v : QJsonDocument::fromJson(json->toUtf8()).array()) {
        const QJsonObject e = v.toObject();
        const QString file = QDir::cleanPath(e.value(u"file").toString());
        if (const auto m = batchFile.match(file); m.hasMatch())
            batches.push_back({m.captured(1).toInt(),
                               file,
                               e.value(u"directory").toString(),
                               e.value(u"command").toString()});
    }
    std::sort(batches.begin(), batches.end(), [](const Batch &a, const Batch &b) {
        return a.number < b.number;
    });
    return batches;
}

// Compiles `unit` with the batch's command less its output, syntax only. False when it fails.
bool compiles(const Batch &batch, const QString &unit)
{
    static const QRegularExpression tail(uR"(^(.*) -o \S+ -c \S+$)"_s);
    const auto m = tail.match(batch.command);
    if (!m.hasMatch()) {
        say(u"error: the command of %1 does not end in -o <object> -c <source>"_s.arg(batch.file));
        return false;
    }
    QProcess cc;
    cc.setWorkingDirectory(batch.directory);
    cc.setProcessChannelMode(QProcess::MergedChannels);
    cc.start(u"/bin/sh"_s, {u"-c"_s, m.captured(1) + u" -fsyntax-only "_s + unit});
    if (!cc.waitForFinished(-1) || cc.exitStatus() != QProcess::NormalExit) {
        say(u"error: the compiler did not run: %1"_s.arg(cc.errorString()));
        return false;
    }
    if (const QString output = QString::fromLocal8Bit(cc.readAll()).trimmed(); !output.isEmpty())
        say(output);
    return cc.exitCode() == 0;
}

const QRegularExpression &includeLine()
{
    static const QRegularExpression include(uR"re(^#include\s+"(.+)"\s*$)re"_s,
                                            QRegularExpression::MultilineOption);
    return include;
}

// Every source some target of the build compiles, as compile_commands.json and the batches it
// lists name them.
QSet<QString> compiledSources(const QString &compileCommands)
{
    QSet<QString> out;
    const auto json = readText(compileCommands);
    if (!json)
        return out;
    static const QRegularExpression anyBatch(uR"(/Unity/unity_\d+_cxx\.cxx$)"_s);
    for (const QJsonValue &v : QJsonDocument::fromJson(json->toUtf8()).array()) {
        const QString file = QDir::cleanPath(v.toObject().value(u"file").toString());
        if (!anyBatch.match(file).hasMatch()) {
            out.insert(file);
            continue;
        }
        if (const auto text = readText(file))
            for (const auto &m : includeLine().globalMatch(*text))
                out.insert(QDir::cleanPath(m.captured(1)));
    }
    return out;
}

// The .cpp files of `folders` that no target compiles: added since CMake last ran.
QStringList addedSources(const QStringList &folders, const QSet<QString> &compiled)
{
    QStringList out;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({u"*.cpp"_s}, QDir::Files, QDir::Name)) {
            const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
            if (!compiled.contains(path))
                out << path;
        }
    }
    return out;
}

int listNames(const QStringList &paths)
{
    for (const QString &path : paths) {
        const auto text = readText(path);
        if (!text) {
            say(u"%1: error: cannot be read"_s.arg(path));
            return 2;
        }
        const unity::FileScope scan = unity::scanSource(path, *text);
        for (const unity::Name &n : scan.names)
            say(u"%1:%2: %3"_s.arg(path).arg(n.line).arg(n.key));
        for (const unity::Directive &d : scan.directives)
            say(u"%1:%2: using namespace %3 in '%4'"_s.arg(path).arg(d.line).arg(d.used, d.scope));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == u"--names")
        return listNames(args.mid(2));
    if (args.size() < 3) {
        say(u"usage: unity_check <compile_commands.json> <target's object folder> "
            u"[<source folder>...]"_s);
        return 2;
    }
    const QString objectDir = QDir(args[2]).absolutePath();
    const QString target = QDir(objectDir).dirName().chopped(4); // <target>.dir
    const std::vector<Batch> batches = batchesOf(args[1], objectDir);
    if (batches.empty()) {
        say(u"error: %1 lists no unity batch in %2: configure and build first"_s.arg(args[1],
                                                                                     objectDir));
        return 2;
    }

    // The target's sources in the order of its batches, then those added since CMake last ran;
    // the joined unit includes each of them.
    QStringList sources;
    bool changed = false; // the sources differ from the batches the build compiled
    for (const Batch &b : batches) {
        const auto text = readText(b.file);
        if (!text) {
            say(u"error: cannot read %1"_s.arg(b.file));
            return 2;
        }
        for (const auto &m : includeLine().globalMatch(*text)) {
            const QString source = QDir::cleanPath(m.captured(1));
            if (QFileInfo::exists(source)) {
                sources << source;
            } else {
                say(u"note: %1 was removed since CMake last ran: left out"_s.arg(source));
                changed = true;
            }
        }
    }
    for (const QString &added : addedSources(args.mid(3), compiledSources(args[1]))) {
        say(u"note: %1 was added since CMake last ran: checked with the others (the next build "
            u"puts it in a batch)"_s.arg(added));
        sources << added;
        changed = true;
    }

    QString joined;
    std::vector<unity::FileScope> files;
    for (const QString &path : sources) {
        const auto source = readText(path);
        if (!source) {
            say(u"error: cannot read %1"_s.arg(path));
            return 2;
        }
        joined += u"#include \""_s + path + u"\"\n"_s;
        files.push_back(unity::scanSource(path, *source));
    }

    const QStringList faults = unity::clashes(files, target);
    for (const QString &f : faults)
        say(f);
    bool joinedCompiles = true;
    if (batches.size() > 1 || changed) { // one batch as built is the unit the build compiled
        const QString unit = objectDir + u"/unity_check_cxx.cxx"_s;
        QFile out(unit);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(joined.toUtf8()) < 0) {
            say(u"error: cannot write %1"_s.arg(unit));
            return 2;
        }
        out.close();
        joinedCompiles = compiles(batches.front(), unit);
        if (!joinedCompiles)
            say(u"error: the %1 files of %2 do not compile as one unit"_s.arg(sources.size())
                    .arg(target));
    }
    say(u"%1: %2 files in %3 batches: %4"_s.arg(target)
            .arg(files.size())
            .arg(batches.size())
            .arg(faults.isEmpty() && joinedCompiles ? u"no clash"_s : u"clashes"_s));
    return faults.isEmpty() && joinedCompiles ? 0 : 1;
}
