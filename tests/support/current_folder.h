// A helper that changes the current folder for a while and puts it back.
#pragma once

#include <QDir>
#include <QString>

// The current folder changed for a while, as a start from another folder has it.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path) : saved_(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString saved_;
};
