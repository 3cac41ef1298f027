// Where the settings file lives, and the override tests point it elsewhere with.
#pragma once

#include <QString>

// The settings file: "vorkenta.ini" in the user's configuration folder of this program
// (QStandardPaths::AppConfigLocation), which is made when it is missing, so that cleaning a
// build keeps the settings and the recent files.
QString programIniPath();
// Points the settings file elsewhere (tests); an empty path restores the default.
void setProgramIniPath(const QString& path);
