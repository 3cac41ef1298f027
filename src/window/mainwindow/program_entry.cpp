// Starting the program: taking the lock, making the windows and running the event loop.
#include "mainwindow/program_entry.h"

#include "dialogs/setting_assembler_dialog.h"
#include "mainwindow/tmform.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform_ui/guarded_application.h"
#include "platform_ui/program_icon.h"
#include "timemachine/run_windows.h"

#include <QApplication>

using namespace Qt::StringLiterals;

QString singleInstanceName()
{
    return u"{DDD86778-135F-409D-9282-E10EA71466F5}"_s;
}

bool ensureSingleInstance(SingleInstanceLock& lock)
{
    if (lock.tryLock())
        return true;
    MessageBoxW(u"既に起動しています。\nWe have been already working on your PC.\n"_s,
                applicationTitle(), MsgIcon::None, BtnOk);
    return false;
}

void SetUpApplication()
{
    // The name also names the configuration folder. No display name is set: Qt would add it
    // to every window title on screen, and each title is exactly what its window sets.
    QApplication::setApplicationName(u"vorkenta"_s);
    // Every window and box shows the program's icon, also where the window manager does not
    // match the window to the desktop menu entry.
    QApplication::setWindowIcon(programIcon());
}

TMForm* MakeStartWindows()
{
    auto* form = new TMForm;
    // Made once for the whole run: its first reading sets the options of the first assembly.
    SettingAssemblerDialog20 = new TSettingAssemblerDialog20(form);
    form->setAttribute(Qt::WA_DeleteOnClose);
    CreateRunWindows(form);
    return form;
}

int WinMain(int& argc, char** argv)
{
    GuardedApplication app(argc, argv);
    SetUpApplication();
    // The lock lives as long as the process: a second start is refused until this one ends.
    static SingleInstanceLock lock(singleInstanceName());
    if (!ensureSingleInstance(lock))
        return 1;

    // An exception that escapes the making of the windows or the loop is shown, then the
    // program ends normally.
    try {
        MakeStartWindows()->showMaximized();
        return app.exec();
    } catch (...) {
        ShowCurrentException();
        return 0;
    }
}
