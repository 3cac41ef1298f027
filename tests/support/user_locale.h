// A helper that changes the user's locale for a while and puts it back.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <clocale>

// The user's locale (LC_ALL) changed for a while, and the process's with it, as a program
// started under it runs (the C library's texts follow it).
class UserLocale {
public:
    explicit UserLocale(const char* locale)
        : saved_(qgetenv("LC_ALL")), wasSet_(qEnvironmentVariableIsSet("LC_ALL"))
    {
        qputenv("LC_ALL", locale);
        std::setlocale(LC_ALL, "");
    }
    ~UserLocale()
    {
        if (wasSet_)
            qputenv("LC_ALL", saved_);
        else
            qunsetenv("LC_ALL");
        std::setlocale(LC_ALL, "");
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    QByteArray saved_;
    bool wasSet_;
};
