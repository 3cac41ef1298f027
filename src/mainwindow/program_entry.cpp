/*
 * Starts the program. It first takes a lock under a fixed name. If another start already holds
 * that lock, this start shows a notice in two languages and returns 1. Otherwise it names the
 * application, opens the main form maximized and runs the event loop.
 */
#include "mainwindow/program_entry.h"

#include "mainwindow/tmform.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"

#include <QApplication>

using namespace Qt::StringLiterals;

QString singleInstanceName()
{
    // The same fixed name on every start, so every running copy asks for the one lock.
    return u"{DDD86778-135F-409D-9282-E10EA71466F5}"_s;
}

bool ensureSingleInstance(SingleInstanceLock& lock)
{
    if (lock.tryLock())
        return true;
    MessageBoxW(u"既に起動しています。\nWe have been already working on your PC.\n"_s,
                u"CASL2 Vorkenta"_s, MsgIcon::None, BtnOk);
    return false;
}

int WinMain(int& argc, char** argv)
{
    QApplication app(argc, argv);
    // The lock lives as long as the process: a second start is refused until this one ends.
    static SingleInstanceLock lock(singleInstanceName());
    if (!ensureSingleInstance(lock))
        return 1;
    QApplication::setApplicationName(u"CASL2 Vorkenta"_s);
    QApplication::setApplicationDisplayName(u"CASL2 Vorkenta"_s);

    auto* form = new TMForm;
    // The form deletes itself when closed, so nothing else owns or frees it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->showMaximized();
    return app.exec();
}
