// The main window's controller as the time machine's windows reach it.
#include "timemachine/time_machine_side.h"

namespace {

TimeMachineController* registeredTimeMachineController = nullptr;

} // namespace

TimeMachineController* timeMachineController()
{
    return registeredTimeMachineController;
}

void setTimeMachineController(TimeMachineController* controller)
{
    registeredTimeMachineController = controller;
}
