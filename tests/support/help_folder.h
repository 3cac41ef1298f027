#pragma once

#include "support/data_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// A fresh data folder of the program while it lives, where a test puts the help pages it wants
// below "Help_html".
class HelpFolder {
public:
    HelpFolder() : folders_({dir_.path()}) {}
    HelpFolder(const HelpFolder&) = delete;
    HelpFolder& operator=(const HelpFolder&) = delete;

    bool putPage(const QString& page) const
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Help_html"));
        QFile file(pagePath(page));
        return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
    }
    QString pagePath(const QString& page) const
    {
        return QDir(dir_.path()).filePath(QStringLiteral("Help_html/") + page);
    }
    QUrl pageUrl(const QString& page) const { return QUrl::fromLocalFile(pagePath(page)); }

private:
    QTemporaryDir dir_;
    DataFolders folders_;
};
