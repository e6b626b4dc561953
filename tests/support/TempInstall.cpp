#include "TempInstall.h"

#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "install/Install.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

TempInstall::TempInstall(Data data, bool connect)
{
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    install::makeData(dir.filePath(u"data"_s), data == Data::Sample);
    install::makeTerminal(dir.filePath(u"terminal"_s), data == Data::Sample);
    Paths::setProgramFolder(terminal());
    if (connect)
        install::connectTerminal(terminal(), dir.filePath(u"data"_s));
}

QString TempInstall::terminal() const
{
    return dir.filePath(u"terminal"_s);
}

QString TempInstall::data() const
{
    return dir.filePath(u"data"_s) + u'/';
}

QString TempInstall::terminalFile(const QString &name) const
{
    return QDir(terminal()).filePath(name);
}

QString TempInstall::dataFile(const QString &name) const
{
    return QDir(dir.filePath(u"data"_s)).filePath(name);
}

void loadBoardSettings()
{
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    PCDef::PC_Kiteiti_Get();
    PCDef::Color_Get();
    PCDef::Tab_Settei_Get(0);
    PCDef::Komoku_Get(0);
}
