// A helper that changes the current folder for a while and puts it back.
#pragma once

#include <QDir>
#include <QString>

// The current folder changed for a while, as a start from another folder has it.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path)
        : saved_(QDir::currentPath()), ok_(QDir::setCurrent(path))
    {
    }
    ~CurrentFolder() { QDir::setCurrent(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    // False when the folder could not be made current.
    bool ok() const { return ok_; }

private:
    QString saved_;
    bool ok_;
};
