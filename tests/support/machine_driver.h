// The machine under test and the moves a test makes with it, shared by the
// window-less machine fixture and the window's.
#pragma once

#include "machine/comet2.h"

#include <initializer_list>
#include <memory>

class MachineDriver {
protected:
    // A new machine, as an assemble command makes it.
    comet2& newMachine()
    {
        machine.reset();
        machine = std::make_unique<comet2>();
        return *machine;
    }

    void load(int address, std::initializer_list<int> words)
    {
        for (int w : words)
            machine->SetMryVal(address++, w);
    }

    // PR and its decoded fields, as the run start sets them.
    void startAt(int pr)
    {
        machine->SetPR(pr);
        machine->Decode(pr);
    }

    int step() { return runCode(machine->RunTimer(nullptr)); }

    std::unique_ptr<comet2> machine;
};
