#include "app/Log.h"

#include "app/Globals.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace Module1 {

namespace {

void toStderr(const QString &where, const QString &why) noexcept
{
    try {
        const QByteArray line = QString(u"kelvane2: "_s + where + u": "_s + why + u'\n').toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    } catch (...) {
    }
}

// Appends one line to the named log file; any failure drops the line (and says so on stderr,
// the only place left).
void appendLog(const QString &fileName, const QString &text) noexcept
{
    try {
        const auto &g = app::G;
        if (g.Log_Flag != 1)
            return;
        if (g.Data_Folder.isEmpty())
            return; // no data folder yet: there is no log folder to write into
        const QString folder = Paths::inFolder(g.Data_Folder, u"log"_s);
        if (!QDir().mkpath(folder)) {
            toStderr(u"log line dropped"_s, u"cannot make "_s + folder);
            return;
        }
        QFile f(QDir(folder).filePath(g.Log_Prefix + fileName));
        const QByteArray bytes =
            txt::toCp932(QString(logLine(ui::services().now(), text) + u"\r\n"_s));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() ||
            !f.flush())
            toStderr(u"log line dropped"_s, f.fileName() + u": "_s + f.errorString());
    } catch (...) {
        toStderr(u"log line dropped"_s, u"unexpected failure"_s);
    }
}

template <class Int> void setFromValueLine(const QString &line, Int &target)
{
    qint32 v = 0;
    try {
        v = txt::valLong(line);
    } catch (const txt::Overflow &) {
        return; // a value past 32 bits is not a setting: keep the one before
    }
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return;
    target = Int(v);
}

} // namespace

QString logPrefixFor(qint32 terminalCode, const QDate &day)
{
    const int d = day.day();
    const QChar letter = d < 11 ? u'A' : d < 21 ? u'B' : u'C';
    return txt::formatAs(terminalCode, u"00") + letter + txt::formatAs(day, u"yyyymm");
}

QString logLine(const QDateTime &at, const QString &text)
{
    return txt::formatAs(at, u"yyyy/mm/dd hh:nn") + u',' + text;
}

void LogA_Put(const QString &msg)
{
    appendLog(u"LOGA.TXT"_s, msg);
}

void LogB_Put(const QString &a, const QString &b)
{
    appendLog(u"LOGB.TXT"_s, a + u',' + b);
}

void Error_Put(const QString &where, const QString &why) noexcept
{
    toStderr(where, why);
    try {
        // Before the prefix is fixed the file name would lack the terminal and month.
        if (!app::G.Log_Prefix.isEmpty())
            appendLog(u"LOGA.TXT"_s, u"ERROR,"_s + where + u": "_s + why);
    } catch (...) {
    }
}

namespace {

QtMessageHandler &previousHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}

void routeQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (previousHandler())
            previousHandler()(type, context, msg);
        return;
    }
    Error_Put(context.category && std::strcmp(context.category, "default") != 0
                  ? QString::fromUtf8(context.category)
                  : u"qt"_s,
              msg);
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void Route_Qt_Messages()
{
    const QtMessageHandler before = qInstallMessageHandler(routeQtMessage);
    if (before != routeQtMessage)
        previousHandler() = before;
}

void Printer_Txt_Read()
{
    QFile f(Paths::currentPath(u"printer.txt"_s));
    if (!f.open(QIODevice::ReadOnly))
        return; // no file: the invoice keeps the settings it has
    const QStringList lines = txt::splitLines(txt::fromCp932(f.readAll()));
    auto &g = app::G;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &key = lines.at(i);
        const bool known = key == u"ダイアログ"_s || key == u"フッタ高さ"_s ||
                           key == u"チェックイン:LEFT"_s || key == u"合計欄:TOP"_s;
        if (!known)
            continue;
        if (++i >= lines.size())
            break; // a key on the last line has no value
        const QString &value = lines.at(i);
        if (key == u"ダイアログ"_s)
            setFromValueLine(value, g.Printer_Dialog);
        else if (key == u"フッタ高さ"_s)
            setFromValueLine(value, g.Printer_Footer);
        else if (key == u"チェックイン:LEFT"_s)
            setFromValueLine(value, g.Printer_Cin_Left);
        else
            setFromValueLine(value, g.Printer_Gokei_Top);
    }
}

void Zenkai_Get()
{
    db::Database s(Paths::programPath(u"kelvane_s.imp"_s));
    db::Recordset rs(s, u"Q_前回"_s);
    if (!rs.MoveFirst())
        return;
    if (const auto v = rs.value(u"前回整理日"); v && v->isValid() && !v->isNull())
        app::G.Zenkai_SeiriBi = v->toString(); // as stored, not trimmed
}

bool Zenkai_Put(const QString &d)
{
    db::Database s(Paths::programPath(u"kelvane_s.imp"_s));
    db::Recordset rs(s, u"Q_前回"_s);
    // The run has happened whether or not its date can be stored.
    app::G.Zenkai_SeiriBi = d;
    const auto result = db::editOrAdd(
        rs,
        [&](db::Recordset &r) { db::steps::set(r, u"前回整理日", d); },
        [](db::Recordset &r) { db::steps::set(r, u"id", 1); }); // the table keeps exactly one row
    return result != db::EditOrAdd::Failed;
}

} // namespace Module1
