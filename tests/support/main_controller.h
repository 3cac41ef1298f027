// A controller installed as MainForm for a scope, and registered where the small windows and the
// time machine's windows reach it, as the main window installs and registers its own.
#pragma once

#include "controller/tmainform.h"
#include "dialogs/main_window_side.h"
#include "timemachine/time_machine_side.h"

class ScopedMainController {
public:
    explicit ScopedMainController(TMainForm* controller)
        : previousForm_(MainForm), previousDialogs_(dialogController()),
          previousTimeMachine_(timeMachineController())
    {
        MainForm = controller;
        setDialogController(controller);
        setTimeMachineController(controller);
    }
    ~ScopedMainController()
    {
        setTimeMachineController(previousTimeMachine_);
        setDialogController(previousDialogs_);
        MainForm = previousForm_;
    }
    ScopedMainController(const ScopedMainController&) = delete;
    ScopedMainController& operator=(const ScopedMainController&) = delete;

private:
    TMainForm* previousForm_;
    DialogController* previousDialogs_;
    TimeMachineController* previousTimeMachine_;
};
