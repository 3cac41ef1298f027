// The one set of machine hooks the program plugs its windows into.
#include "machine/machine_hooks.h"

MachineHooks& machineHooks()
{
    static MachineHooks hooks;
    return hooks;
}
