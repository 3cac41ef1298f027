// The windows the program makes at start, made by the program's own start-up step, for tests.
#pragma once

#include "mainwindow/program_entry.h"
#include "support/quiet_form.h"

#include <QByteArray>
#include <QFile>
#include <QPointer>

// The start windows as the program makes them, with their own settings file, answered boxes,
// cancelled file, print and find dialogs and no start-up load. The main window is freed at the
// end unless it closed (and so freed) itself.
class StartWindows : public IsolatedSettings,
                     private NoStartupLoad,
                     private CancelledPrintAndFindDialogs {
public:
    explicit StartWindows(int answer = MsgNo) : StartWindows(QByteArray(), answer) {}
    // Made from a settings file holding the text given (none when it is empty).
    explicit StartWindows(const QByteArray& settings, int answer = MsgNo)
        : boxes(answer), window(makeWith(settings))
    {
        form.files().chooseOpenFile() = [](const FileDialogRequest&) { return QString(); };
        form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    }
    ~StartWindows() { delete window.data(); }
    StartWindows(const StartWindows&) = delete;
    StartWindows& operator=(const StartWindows&) = delete;

    MessageRecorder boxes;
    ModalRecorder dialogs;
    QPointer<TMForm> window;
    TMForm& form = *window;

private:
    TMForm* makeWith(const QByteArray& settings) const
    {
        if (!settings.isEmpty()) {
            QFile file(iniPath());
            if (file.open(QIODevice::WriteOnly))
                file.write(settings);
        }
        return MakeStartWindows();
    }
};
