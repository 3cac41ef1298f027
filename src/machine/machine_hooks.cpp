#include "machine/machine_hooks.h"

MachineHooks& machineHooks()
{
    static MachineHooks hooks;
    return hooks;
}
