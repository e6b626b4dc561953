/*
 * Keeps the chart tab across runs in tab.txt under the current path. Tab_Txt_Save writes the index
 * as one decimal line ended by CR LF. Tab_Txt_Load reads the first line back, and gives nullopt
 * when the file cannot be opened, is empty, or holds a number that overflows.
 */
#include "app/TabTxt.h"

#include "app/Paths.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace TabTxt {

void Tab_Txt_Save(int tabIndex)
{
    QSaveFile f(Paths::currentPath(u"tab.txt"_s));
    if (f.open(QIODevice::WriteOnly)) {
        // The index is narrowed to 16 bits before it is written, so 70000 would be stored as 4464.
        f.write(QByteArray::number(qint16(tabIndex)) + "\r\n");
        f.commit();
    }
}

std::optional<int> Tab_Txt_Load()
{
    QFile f(Paths::currentPath(u"tab.txt"_s));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = f.readLine();
    if (line.isEmpty())
        return std::nullopt;
    // Both line ends are stripped, so "3\r\n" parses as "3".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    try {
        return txt::valLong(txt::nullTrim(QString::fromUtf8(line)));
    } catch (const txt::Overflow &) {
        return std::nullopt; // a number past 32 bits is no tab: the strip keeps its own
    }
}

} // namespace TabTxt
