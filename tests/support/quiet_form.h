#pragma once

#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "support/message_recorder.h"
#include "support/modal_recorder.h"

#include <QTemporaryDir>

// Points the program's settings file into a fresh folder while it lives.
class IsolatedSettings {
public:
    IsolatedSettings() { setProgramIniPath(dir.filePath(QStringLiteral("vorkenta.ini"))); }
    ~IsolatedSettings() { setProgramIniPath(QString()); }
    QString iniPath() const { return dir.filePath(QStringLiteral("vorkenta.ini")); }
    QTemporaryDir dir;
};

// Marks the start-up load as done, so showing a window loads nothing.
struct NoStartupLoad {
    NoStartupLoad() { TMForm::firstPaintCount = 1; }
};

// A main window that reads and writes its own settings file, answers every
// box with the answer given, whose file dialogs and modal dialogs are
// cancelled and whose first paint loads nothing.
class QuietForm : public IsolatedSettings, private NoStartupLoad {
public:
    explicit QuietForm(int answer = MsgNo) : boxes(answer)
    {
        form.files().window().chooseOpenFile = [](const FileDialogRequest&) { return QString(); };
        form.files().window().chooseSaveFile = [](const FileDialogRequest&) { return QString(); };
    }
    MessageRecorder boxes;
    ModalRecorder dialogs;
    TMForm form;
};
