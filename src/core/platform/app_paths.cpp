// The settings file's path in the user's configuration folder, and its test override.
#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The first start finds no folder; the settings are written there at once.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("vorkenta.ini"));
}

void setProgramIniPath(const QString& path)
{
    iniPathOverride() = path;
}
