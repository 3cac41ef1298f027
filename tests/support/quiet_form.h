// A main window with its own settings file, answered boxes and cancelled dialogs, for tests.
#pragma once

#include "dialogs/find_filename_form.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "printing/print_commands.h"
#include "support/message_recorder.h"
#include "support/modal_recorder.h"
#include "support/start_taken.h"

#include <QTemporaryDir>

// Points the program's settings file into a fresh folder while it lives.
class IsolatedSettings {
public:
    IsolatedSettings() { setProgramIniPath(dir.filePath(QStringLiteral("vorkenta.ini"))); }
    ~IsolatedSettings() { setProgramIniPath(QString()); }
    QString iniPath() const { return dir.filePath(QStringLiteral("vorkenta.ini")); }
    QTemporaryDir dir;
};

// Marks the start-up load as done, so showing a window loads nothing, while it lives.
struct NoStartupLoad {
    NoStartupLoad() : saved(TMForm::firstPaintCount) { TMForm::firstPaintCount = 1; }
    ~NoStartupLoad() { TMForm::firstPaintCount = saved; }
    int saved;
};

// Print and find dialogs that are cancelled at once while it lives.
struct CancelledPrintAndFindDialogs {
    CancelledPrintAndFindDialogs()
        : factory(setPrintTargetFactory([](QWidget*, int) { return nullptr; })),
          dialog(setPrintDialogHook([](const PrintDialogRequest&) { return PrintDialogAnswer(); })),
          find(setFindDialogRunner([](TFindFilenameForm&) { return 0; }))
    {
    }
    ~CancelledPrintAndFindDialogs()
    {
        setPrintTargetFactory(factory);
        setPrintDialogHook(dialog);
        setFindDialogRunner(find);
    }
    PrintTargetFactory factory;
    PrintDialogHook dialog;
    FindDialogRunner find;
};

// A main window that reads and writes its own settings file, answers every
// box with the answer given, whose file, print, find and other modal dialogs are
// cancelled, whose start has found its source folder and sample, and whose first paint loads
// nothing.
class QuietForm : public IsolatedSettings,
                  private NoStartupLoad,
                  private CancelledPrintAndFindDialogs {
public:
    explicit QuietForm(int answer = MsgNo) : boxes(answer)
    {
        form.files().chooseOpenFile() = [](const FileDialogRequest&) { return QString(); };
        form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
        // The start finds its source folder and sample off the window thread, which a busy
        // machine may answer after the window is made. Taken as before the first paint, a late
        // sample only names the current file, as one found at once does, and the test begins
        // on the same window either way.
        const int painted = TMForm::firstPaintCount;
        TMForm::firstPaintCount = 0;
        EXPECT_TRUE(waitForTheStart(form));
        TMForm::firstPaintCount = painted;
    }
    MessageRecorder boxes;
    ModalRecorder dialogs;
    TMForm form;
};
