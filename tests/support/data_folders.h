// Helpers that point the program's data file search and the user's data folder elsewhere.
#pragma once

#include "platform/data_files.h"

#include <QStringList>

// The program's data files are looked for in the given folders while it lives.
class DataFolders {
public:
    explicit DataFolders(const QStringList& folders) : previous_(setDataFolders(folders)) {}
    ~DataFolders() { setDataFolders(previous_); }
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

private:
    QStringList previous_;
};

// The user's own data folder is the given folder while it lives.
class UserDataFolder {
public:
    explicit UserDataFolder(const QString& folder) : previous_(setUserDataFolder(folder)) {}
    ~UserDataFolder() { setUserDataFolder(previous_); }
    UserDataFolder(const UserDataFolder&) = delete;
    UserDataFolder& operator=(const UserDataFolder&) = delete;

private:
    QString previous_;
};
