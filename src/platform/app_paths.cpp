/*
 * Gives the settings file path, derived from the running executable unless a process-wide override
 * is set.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString& iniPathOverride()
{
    static QString path;
    return path;
}
} // namespace

QString programIniPath()
{
    if (!iniPathOverride().isEmpty())
        return iniPathOverride();
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // For /opt/x/bin/tool this gives /opt/x/bin/tool.ini; completeBaseName keeps inner dots, so
    // a.b.exe gives a.b.ini.
    return exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".ini");
}

void setProgramIniPath(const QString& path)
{
    iniPathOverride() = path;
}
