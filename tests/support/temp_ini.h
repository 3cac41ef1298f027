// A test fixture with a settings file of its own in a fresh folder.
#pragma once

#include "platform/app_paths.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// A test with a settings file of its own in a fresh folder, which the
// program's settings accesses use while the test runs.
class TempIniTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramIniPath(path()); }
    void TearDown() override { setProgramIniPath(QString()); }

    QString path() const { return dir.filePath(QStringLiteral("vorkenta.ini")); }

    void putFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file's bytes, which gtest shows readably.
    std::string fileText() const { return fileBytes().toStdString(); }

    QTemporaryDir dir;
};
