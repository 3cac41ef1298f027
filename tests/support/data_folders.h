// A helper that points the program's data file search at given folders while it lives.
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
