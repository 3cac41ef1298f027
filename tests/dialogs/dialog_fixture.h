// The machine fixture with the run controls, editor, status bar and settings the dialogs need.
#pragma once

#include "controller/tmainform.h"
#include "dialogs/dialog_support.h"
#include "platform/app_paths.h"
#include "platform/mem_ini_file.h"
#include "platform_ui/panel_status_bar.h"
#include "support/window_machine_fixture.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

// The machine fixture with the run controls the dialogs' guards look at, the editor, the
// main window's lower status bar and a settings file of its own. The dialogs' modal runs go
// to `onModal`, which sees the dialog and gives its result.
class DialogFixture : public WindowMachineFixture {
protected:
    DialogFixture()
    {
        setProgramIniPath(iniPath());
        for (const char* name : {"RunOneStepMenuItem", "RunAutoStepAgainMenuItem", "KExitMenuItem"})
            named(new QAction(&form), name);
        for (const char* name : {"RunOneStepToolButton", "RunAutoStepAgainToolButton",
                                 "KExitToolButton", "RunAutoStepToolButton"})
            named(new QToolButton(&form), name);
        memo = new QPlainTextEdit(&form);
        named(memo, "Memo");
        named(new PanelStatusBar(1, &form), "StatusBar2");
        named(new PanelStatusBar(4, &form), "StatusBar1");
        controller->BindFormControls(&form);
        previousRunner = setModalHook([this](QDialog& dialog) {
            ++modalRuns;
            return onModal ? onModal(&dialog) : 0;
        });
    }

    ~DialogFixture() override
    {
        controller->mm = nullptr;
        setModalHook(previousRunner);
        setProgramIniPath(QString());
    }

    static QObject* named(QObject* o, const char* name)
    {
        o->setObjectName(QString::fromLatin1(name));
        return o;
    }

    // A new machine, which the dialogs reach as the controller's.
    comet2& useNewMachine()
    {
        controller->mm = &newMachine();
        return *machine;
    }

    // The six controls of a paused automatic-step run, all enabled or all disabled.
    void setPaused(bool paused)
    {
        for (QAction* a : {controller->RunOneStepMenuItem, controller->RunAutoStepAgainMenuItem,
                           controller->KExitMenuItem})
            a->setEnabled(paused);
        for (QToolButton* b : {controller->RunOneStepToolButton,
                               controller->RunAutoStepAgainToolButton, controller->KExitToolButton})
            b->setEnabled(paused);
    }

    QString iniPath() const { return dir.filePath(QStringLiteral("vorkenta.ini")); }
    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString iniValue(const char* section, const char* key) const
    {
        MemIniFile ini(iniPath());
        return ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key),
                              QStringLiteral("<missing>"));
    }
    void putIni(const QByteArray& bytes) const
    {
        QFile file(iniPath());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    static QColor textColour(const QLabel* label)
    {
        return label->palette().color(QPalette::WindowText);
    }

    QTemporaryDir dir;
    QPlainTextEdit* memo = nullptr;
    std::function<int(QDialog*)> onModal;
    int modalRuns = 0;

private:
    ModalHook previousRunner;
};
