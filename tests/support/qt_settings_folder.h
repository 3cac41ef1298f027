// Qt's own settings read and written in a folder of the test's, never the user's.
#pragma once

#include <QFileInfo>
#include <QSettings>
#include <QString>

// While it lives, Qt's own settings (QtProject), where its dialogs keep what they remember, are
// read and written in folder.
class QtSettingsFolder {
public:
    explicit QtSettingsFolder(const QString& folder)
        : previous_(QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("QtProject"))
                                  .fileName())
                        .absolutePath())
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }
    ~QtSettingsFolder()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, previous_);
    }
    QtSettingsFolder(const QtSettingsFolder&) = delete;
    QtSettingsFolder& operator=(const QtSettingsFolder&) = delete;

private:
    const QString previous_;
};
