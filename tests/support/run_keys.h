// The keys of the run commands and the actions they belong to, and a program that never ends,
// for the tests that press them.
#pragma once

#include "mainwindow/tmform.h"

#include <QAction>
#include <QString>

struct RunKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QAction* TMForm::*action;
};

inline const RunKey kRunKeys[] = {
    {"F4", Qt::Key_F4, Qt::NoModifier, &TMForm::AssembleAction},
    {"F5", Qt::Key_F5, Qt::NoModifier, &TMForm::RunAutoStepAction},
    {"F6", Qt::Key_F6, Qt::NoModifier, &TMForm::RunOneStepAction},
    {"F7", Qt::Key_F7, Qt::NoModifier, &TMForm::RunAutoStepAgainAction},
    {"F9", Qt::Key_F9, Qt::NoModifier, &TMForm::KExitAction},
    {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, &TMForm::RunFastAction},
};

// A program that never ends: its run goes on until the test ends it.
inline const QString kEndlessSource = QStringLiteral("ENDLESS\tSTART\n"
                                                     "LOOP\tADDA\tGR1,GR2\n"
                                                     "\tJUMP\tLOOP\n"
                                                     "\tRET\n"
                                                     "\tEND\n");
