#pragma once

#include <QString>

// The settings file: the program file's path with the extension ".ini".
QString programIniPath();
// Points the settings file elsewhere (tests); an empty path restores the default.
void setProgramIniPath(const QString& path);
