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

// The user's list of message languages (LANGUAGE) set for a while: the C library looks there
// before the locale for the words of any locale but C. The process's locale is set again at
// both ends, which lets the library forget the words it looked up meanwhile.
class UserLanguageList {
public:
    explicit UserLanguageList(const char* languages)
        : saved_(qgetenv("LANGUAGE")), wasSet_(qEnvironmentVariableIsSet("LANGUAGE"))
    {
        qputenv("LANGUAGE", languages);
        std::setlocale(LC_ALL, "");
    }
    ~UserLanguageList()
    {
        if (wasSet_)
            qputenv("LANGUAGE", saved_);
        else
            qunsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "");
    }
    UserLanguageList(const UserLanguageList&) = delete;
    UserLanguageList& operator=(const UserLanguageList&) = delete;

private:
    QByteArray saved_;
    bool wasSet_;
};
