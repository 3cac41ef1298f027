// A helper that points the user's home folder elsewhere for a while and puts it back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The home folder (HOME) is the given folder while it lives.
class HomeFolder {
public:
    explicit HomeFolder(const QString& folder)
        : saved_(qgetenv("HOME")), wasSet_(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", folder.toLocal8Bit());
    }
    ~HomeFolder()
    {
        if (wasSet_)
            qputenv("HOME", saved_);
        else
            qunsetenv("HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    QByteArray saved_;
    bool wasSet_;
};
