// A fresh data folder where a test puts the help pages it wants, in both languages.
#pragma once

#include "support/data_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// A fresh data folder of the program while it lives, where a test puts the help pages it wants
// below "Help_html", in both language folders.
class HelpFolder {
public:
    HelpFolder() : folders_({dir_.path()}) {}
    HelpFolder(const HelpFolder&) = delete;
    HelpFolder& operator=(const HelpFolder&) = delete;

    bool putPage(const QString& page) const { return putPage(page, true) && putPage(page, false); }
    bool putPage(const QString& page, bool english) const
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Help_html/") + languageFolder(english));
        QFile file(pagePath(page, english));
        return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
    }
    QString pagePath(const QString& page, bool english = false) const
    {
        return QDir(dir_.path())
            .filePath(QStringLiteral("Help_html/") + languageFolder(english) + u'/' + page);
    }
    QUrl pageUrl(const QString& page, bool english = false) const
    {
        return QUrl::fromLocalFile(pagePath(page, english));
    }

private:
    static QString languageFolder(bool english)
    {
        return english ? QStringLiteral("en") : QStringLiteral("ja");
    }

    QTemporaryDir dir_;
    DataFolders folders_;
};
