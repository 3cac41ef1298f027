// Helpers that change the user's locale for a while and put it back.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <clocale>

// A variable of the user's environment that the C library's locale reads, changed for a
// while; the process's locale is set again from the environment at both ends, as a program
// started under it runs, which also lets the library forget the words it looked up meanwhile.
class UserLocaleVariable {
public:
    UserLocaleVariable(const char* name, const char* value)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name_, value);
        std::setlocale(LC_ALL, "");
    }
    ~UserLocaleVariable()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
        std::setlocale(LC_ALL, "");
    }
    UserLocaleVariable(const UserLocaleVariable&) = delete;
    UserLocaleVariable& operator=(const UserLocaleVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
    bool wasSet_;
};

// The user's locale (LC_ALL), and the process's with it (the C library's texts follow it).
class UserLocale : public UserLocaleVariable {
public:
    explicit UserLocale(const char* locale) : UserLocaleVariable("LC_ALL", locale) {}
};

// The user's list of message languages (LANGUAGE): the C library looks there before the
// locale for the words of any locale but C.
class UserLanguageList : public UserLocaleVariable {
public:
    explicit UserLanguageList(const char* languages) : UserLocaleVariable("LANGUAGE", languages) {}
};
