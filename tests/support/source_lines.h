// A helper that reads a source file's lines as the editor holds them.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The lines of a source file as the editor holds them: a final line break opens no line.
inline QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}
