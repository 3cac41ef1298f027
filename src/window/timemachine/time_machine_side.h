// The main window's controller as the time machine's windows reach it: the run the box winds
// back and forwards, the commands it enables and the time machine's settings. The controller
// implements it and registers itself as it is made and goes; with none registered the windows
// act as without a main window. Names are the controller's own.
#pragma once

#include <cstdint>

class QObject;
class comet2;

class TimeMachineController {
public:
    virtual ~TimeMachineController() = default;

    // The controller's language word: 0 Japanese, 1 English.
    virtual int getLanguage() = 0;
    // The machine of the run; none once it has ended.
    virtual comet2* CurrentMachine() = 0;

    // Whether the forced stop is enabled, which going backwards follows.
    virtual bool StopEnabled() const = 0;
    // The time machine's launchers enabled: its tool button and its menu item.
    virtual void EnableRollBackCommands() = 0;
    // The step command and the resume command, each as menu item and tool button.
    virtual void EnableStepCommands(bool oneStep, bool resume) = 0;
    // The window's paused state after the box has closed.
    virtual void EnterPauseState() = 0;
    // The step timer and the IN transfer's timer off while the box winds the run back.
    virtual void DisableUTimer() = 0;
    virtual void StopIN_Timer() = 0;
    // A count of instructions done, never below 0.
    virtual void DecClockCount() = 0;
    // One step forwards, as the box's button asks it.
    virtual int ForwardsExe(QObject* sender) = 0;
    // The run ended as the window's forced stop ends it.
    virtual void EndRunAsStopped() = 0;

    // The time machine's power and how many records it keeps.
    virtual uint8_t GetRBonFlag() const = 0;
    virtual void SetRBonFlag(int flag) = 0;
    virtual int GetMaxRBKazu() const = 0;
    virtual void SetMaxRBKazu(int n) = 0;
};

// The registered controller; none until the main window registers it.
TimeMachineController* timeMachineController();
void setTimeMachineController(TimeMachineController* controller);
